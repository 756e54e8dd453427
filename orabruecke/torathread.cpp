/*
 * Brings the Oracle table QZ_QUENDRA in line with the main database on a worker thread. Starten
 * counts and starts a run; run() takes the lock of the shared Oracle connection, opens what is
 * needed and hands both connections to Gleiche_ab. There the rows of both sides become text lines,
 * the two lists are merged, and the differences turn into inserts and deletes with bound values.
 * The comparison holds only because both sides build their lines with Zeile and order them with
 * sortiert. Warte_Auf_Laeufe blocks on the run counter, which run() lowers as its last act.
 */
#include "orabruecke/torathread.h"

#include "orabruecke/oracleverbindung.h"
#include "orabruecke/tdm_ora_bridge.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Guards g_laeufe, and g_laeufeEnde is signalled whenever a run ends. This lock covers the count
// alone; the shared Oracle connection has a lock of its own.
QMutex g_laeufeSperre;
QWaitCondition g_laeufeEnde;
int g_laeufe = 0;

const QString kZeilenumbruch = QStringLiteral("\n\r");

// An integer column as digits (empty for NULL or no number).
QString ganzzahl(const QVariant &Wert)
{
    // The text "12,0" becomes "12.0", is read as 12 and returned as "12", so a number gives the
    // same digits whichever side it comes from. Text that is no number comes back unchanged, and
    // Erzeuge_Anweisungen refuses it if it reaches a change list.
    const QString t = Wert.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (Wert.isNull() || t.isEmpty())
        return QString();
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? QString::number(static_cast<qint64>(std::llround(d))) : t;
}

// A coordinate at the three decimals of the Oracle column, with a point and
// without trailing zeros.
QString koordinate(const QVariant &Wert)
{
    const QString t = Wert.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (Wert.isNull() || t.isEmpty())
        return QString();
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return t;
    // 3456789.1204 is rounded and written as "3456789.120", then cut to "3456789.12"; 100 goes
    // from "100.000" through "100." to "100". The zeros go before the point, and the loop stops at
    // it, so the zeros of a whole number stay.
    QString s = QLocale::c().toString(std::round(d * 1000.0) / 1000.0, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// A sorted list of the lines without repeats.
QStringList sortiert(QStringList zeilen)
{
    // Vergleiche_Listen needs both lists in this text order, in which "10|" comes before "9|",
    // unlike the numeric order of the queries. std::unique drops only equal neighbours, so the
    // sort has to come first.
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    return zeilen;
}

} // namespace

TOraThread::TOraThread(const Auftrag &Auftrag)
    : m_auftrag(Auftrag)
{
    // The object belongs to the thread that made it and is freed once that thread's event loop
    // handles deleteLater. It must therefore be made with new, as Starten does.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TOraThread::Starten(const Auftrag &Auftrag, std::function<void(const QString &)> Melden)
{
    auto *t = new TOraThread(Auftrag);
    if (Melden)
        connect(t, &TOraThread::Meldung, QCoreApplication::instance(), Melden, Qt::QueuedConnection);
    {
        // Counted before start() and not in run(): otherwise Warte_Auf_Laeufe could see zero
        // before the worker takes its first step and return too early.
        QMutexLocker l(&g_laeufeSperre);
        ++g_laeufe;
    }
    t->start();
}

void TOraThread::Warte_Auf_Laeufe()
{
    // wait() gives the mutex up while it sleeps, so ending runs can count down, and the loop
    // checks the count again after each wake. A caller must not hold the lock of the shared Oracle
    // connection, or a run waiting for that lock would never end.
    QMutexLocker l(&g_laeufeSperre);
    while (g_laeufe > 0)
        g_laeufeEnde.wait(&g_laeufeSperre);
}

void TOraThread::run()
{
    // Declared first and so destroyed last: on each way out of run() the count falls only after
    // the Firebird attachment is gone and the Oracle lock is released.
    struct Ende {
        ~Ende()
        {
            QMutexLocker l(&g_laeufeSperre);
            --g_laeufe;
            g_laeufeEnde.wakeAll();
        }
    } ende;
    qz::orabruecke::Oracleverbindung &oracle = qz::orabruecke::Oracleverbindung::Gemeinsam();
    // one run at a time: a second one waits here
    QMutexLocker sperre(&oracle.Sperre());
    if (!m_auftrag.Nur_Abgleich) {
        // Set just before Verbinde_Oracle opens the connection; one that is already open keeps its
        // settings. The lock taken above keeps a second run from changing them in between.
        if (!oracle.Offen()) {
            oracle.Treiber = m_auftrag.Treiber;
            oracle.Datenbankattribut = m_auftrag.Datenbankattribut;
        }
        QString fehler;
        if (!TDM_Ora_Bridge::Verbinde_Oracle(oracle, m_auftrag.DataBase, m_auftrag.Benutzer, m_auftrag.Passwort,
                                             fehler)) {
            emit Meldung(QStringLiteral("Sie haben keine Verbindung zur Oracle-Datenbank, die Daten konnten nicht "
                                        "aktualisiert werden: ")
                         + kZeilenumbruch + fehler);
            return;
        }
    }
    qz::fb::Database db;
    try {
        db.setDatabaseName(m_auftrag.Datenbankname);
        db.setParams(m_auftrag.Datenbankparameter);
        db.setPassword(m_auftrag.Datenbankpasswort);
        db.setSqlDialect(1);
        db.open();
    } catch (const std::exception &) {
        emit Meldung(QStringLiteral("Keine Verbindung zur Firebird-Datenbank."));
        return;
    }
    Gleiche_ab(db, oracle.Odbc());
}

void TOraThread::Gleiche_ab(qz::fb::Database &Datenbank, qz::odbc::Verbindung &Oracle)
{
    // Both checks are needed because FBDaten and ORADaten return an empty list without an error
    // when they have no connection. Taken for real data, an empty Firebird list would put all
    // Oracle rows on the remove list.
    if (!Datenbank.isConnected()) {
        emit Meldung(QStringLiteral("Keine Verbindung zur Firebird-Datenbank."));
        return;
    }
    if (!Oracle.Verbunden()) {
        emit Meldung(QStringLiteral("Keine Verbindung zur Oracle-datenbank."));
        return;
    }
    // a side read only in part would make valid rows look removed: a read
    // error ends the run before anything is written
    QString fehler;
    const QStringList ora = ORADaten(Oracle, fehler);
    if (!fehler.isEmpty()) {
        emit Meldung(fehler);
        return;
    }
    const QStringList fb = FBDaten(Datenbank, true, fehler);
    if (!fehler.isEmpty()) {
        emit Meldung(fehler);
        return;
    }
    QStringList add;
    QStringList remove;
    // A changed coordinate gives two differences, the new line in add and the old one in remove.
    // Double rows in Oracle give none, since sortiert has already dropped the repeats.
    Vergleiche_Listen(fb, ora, add, remove);
    if (add.isEmpty() && remove.isEmpty())
        return;
    // each step commits by itself; a failure stops none of the others
    if (!add.isEmpty() && !InsertNewEntryInOracle(Oracle, add, QStringLiteral("ADD"), fehler))
        emit Meldung(QStringLiteral("TOraThread.InsertNewEntryInOracle: Fehler bei Datenaufnahme.") + kZeilenumbruch
                     + fehler);
    // fehler can be used again because each step clears it at its start. Lines whose step failed
    // stay different and come up again in the next comparison.
    if (!remove.isEmpty() && !InsertNewEntryInOracle(Oracle, remove, QStringLiteral("REMOVE"), fehler))
        emit Meldung(QStringLiteral("TOraThread.InsertNewEntryInOracle: Fehler bei Datenaufnahme.") + kZeilenumbruch
                     + fehler);
    if (!deleteduplicate(Oracle, fehler))
        emit Meldung(QStringLiteral("TOraThread.deleteduplicate: Fehler bei löschen der duplikate.") + kZeilenumbruch
                     + fehler);
}

// The values 12, 2003, 7, 3456789.1204 and 5700000 give "12|2003|7|3456789.12|5700000". NULL
// leaves its field empty but keeps the separator, so the position of a field still tells its
// column.
QString TOraThread::Zeile(const QVariant &ID, const QVariant &Jahr, const QVariant &Nummer, const QVariant &Rechtswert,
                          const QVariant &Hochwert)
{
    return QStringList {ganzzahl(ID), ganzzahl(Jahr), ganzzahl(Nummer), koordinate(Rechtswert), koordinate(Hochwert)}
        .join(QLatin1Char('|'));
}

QStringList TOraThread::FBDaten(qz::fb::Database &Datenbank, bool Obergrenze, QString &Fehler)
{
    Fehler.clear();
    QStringList zeilen;
    if (!Datenbank.isConnected())
        return zeilen;
    try {
        qz::fb::Transaction t(&Datenbank, qz::fb::TransactionOptions::reports());
        qz::fb::Statement s(&Datenbank, &t);
        // A contract with several parcels gives one row for each distinct pair of coordinates.
        // Pairs that differ only beyond the third decimal are still separate here and become one
        // line through Zeile and sortiert. The inserted condition ends with a blank, because the
        // next AND follows %1 directly.
        s.setSql(
            QStringLiteral("SELECT v.id, v.reg_jahr, v.reg_nr, f.gk_r, f.gk_h FROM VERTRAGSDATEN V, GRUNDBUCH G, "
                           "FLURSTUECKE F WHERE V.ID = G.ID_VERTRAGSDATEN AND G.ID = F.ID_GRUNDBUCH AND "
                           "f.gk_r > 0 AND f.gk_h > 0 %1AND f.gk_r IS NOT NULL AND f.gk_h IS NOT NULL group by "
                           "v.id, v.reg_jahr, v.reg_nr, f.gk_r, f.gk_h order by v.id, v.reg_jahr, v.reg_nr, "
                           "f.gk_r, f.gk_h")
                .arg(Obergrenze ? QStringLiteral("AND f.gk_r < 999999999999 AND f.gk_h < 999999999999 ") : QString()));
        for (s.execute(); !s.eof(); s.next())
            zeilen << Zeile(s.value(0), s.value(1), s.value(2), s.value(3), s.value(4));
        s.close();
        // The transaction only reads, so there is nothing to commit.
        t.rollback();
    } catch (const std::exception &e) {
        Fehler = QStringLiteral("function TOraThread.FBDaten: Fehler beim ermitteln der Daten.")
                 + QString::fromUtf8(e.what());
    }
    return sortiert(zeilen);
}

QStringList TOraThread::ORADaten(qz::odbc::Verbindung &Oracle, QString &Fehler)
{
    Fehler.clear();
    QStringList zeilen;
    if (!Oracle.Verbunden())
        return zeilen;
    try {
        // the values arrive as texts through the driver
        const QList<QVariantList> rows = Oracle.Abfrage(QStringLiteral(
            "SELECT id, reg_jahr, reg_nr, rechtswert, hochwert FROM QZ_QUENDRA order by id, reg_jahr, reg_nr, "
            "rechtswert, hochwert"));
        for (const QVariantList &r : rows)
            zeilen << Zeile(r.value(0), r.value(1), r.value(2), r.value(3), r.value(4));
    } catch (const std::exception &e) {
        Fehler = QStringLiteral("function TOraThread.ORADaten: Fehler beim ermitteln der Daten. ")
                 + QString::fromUtf8(e.what());
    }
    return sortiert(zeilen);
}

void TOraThread::Vergleiche_Listen(const QStringList &FB, const QStringList &ORA, QStringList &ADD, QStringList &REMOVE)
{
    // With FB = {A, B, D} and ORA = {B, C}, A is smaller than B and goes to ADD, B matches, C is
    // smaller than D and goes to REMOVE, and the rest loop adds D. ADD and REMOVE are appended to,
    // not cleared, so the caller passes them in empty.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < FB.size() && j < ORA.size()) {
        const int c = FB.at(i).compare(ORA.at(j));
        if (c < 0)
            ADD << FB.at(i++);
        else if (c > 0)
            REMOVE << ORA.at(j++);
        else
            ++i, ++j;
    }
    for (; i < FB.size(); ++i)
        ADD << FB.at(i);
    for (; j < ORA.size(); ++j)
        REMOVE << ORA.at(j);
}

QStringList TOraThread::Zerlege_Text(const QString &Trenner, const QString &Text)
{
    // "7|2001|5||" gives "7", "2001", "5" and one empty part: the loop ends as soon as the rest is
    // blank, so the last empty field is lost and the caller has to pad. Trenner must not be empty,
    // since it would be found at 0 and the rest would never shrink.
    QStringList teile;
    QString rest = Text;
    while (!rest.trimmed().isEmpty()) {
        const qsizetype p = rest.indexOf(Trenner);
        if (p >= 0) {
            teile << rest.left(p).trimmed();
            rest = rest.mid(p + Trenner.size());
        } else {
            teile << rest.trimmed();
            rest.clear();
        }
    }
    return teile;
}

std::vector<TOraThread::Anweisung> TOraThread::Erzeuge_Anweisungen(const QStringList &Zeilen, const QString &Art)
{
    // Same order as the fields in Zeile. The first three are bound as integers and the last two as
    // doubles, hence the tests for i < 3 below.
    static const char *const spalten[] = {"ID", "REG_JAHR", "REG_NR", "RECHTSWERT", "HOCHWERT"};
    std::vector<Anweisung> anweisungen;
    for (const QString &zeile : Zeilen) {
        QStringList teile = Zerlege_Text(QStringLiteral("|"), zeile);
        while (teile.size() < 5)
            teile << QString();
        // the values travel as numbers, never pasted into the statement
        QVariantList werte;
        for (int i = 0; i < 5; ++i) {
            const QString t = teile.at(i).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
            if (t.isEmpty()) {
                werte << QVariant();
                continue;
            }
            bool ok = false;
            const double d = QLocale::c().toDouble(t, &ok);
            if (!ok)
                throw std::runtime_error(QStringLiteral("Ungültiger Wert \"%1\" in Spalte %2.")
                                             .arg(t, QLatin1String(spalten[i]))
                                             .toStdString());
            werte << (i < 3 ? QVariant(static_cast<qint64>(std::llround(d))) : QVariant(d));
        }
        Anweisung a;
        if (Art == QLatin1String("ADD")) {
            // An insert needs all five values, while a delete also takes empty ones as a search
            // for NULL.
            for (int i = 0; i < 5; ++i)
                if (werte.at(i).isNull())
                    throw std::runtime_error(QStringLiteral("Ungültiger Wert \"\" in Spalte %1.")
                                                 .arg(QLatin1String(spalten[i]))
                                                 .toStdString());
            a.Sql = QStringLiteral(
                "INSERT INTO QZ_QUENDRA(ID, Reg_Jahr, Reg_Nr, Rechtswert, Hochwert) VALUES (?, ?, ?, ?, ?)");
            a.Parameter = werte;
        } else {
            QStringList bedingungen;
            for (int i = 0; i < 5; ++i) {
                const QString spalte = QLatin1String(spalten[i]);
                // "= ?" never matches NULL in SQL, so an empty field needs IS NULL and binds no
                // parameter; placeholders and parameters stay equal in number.
                if (werte.at(i).isNull()) {
                    bedingungen << spalte + QStringLiteral(" IS NULL");
                    continue;
                }
                // The line holds the coordinate at three decimals, so the column is rounded the
                // same way before it is compared.
                bedingungen << (i < 3 ? spalte : QStringLiteral("ROUND(%1, 3)").arg(spalte)) + QStringLiteral(" = ?");
                a.Parameter << werte.at(i);
            }
            a.Sql = QStringLiteral("DELETE FROM QZ_QUENDRA WHERE ") + bedingungen.join(QStringLiteral(" AND "));
        }
        anweisungen.push_back(std::move(a));
    }
    return anweisungen;
}

namespace {

// Runs the work in one transaction of the connection; false (rolled back)
// with the error.
bool inTransaktion(qz::odbc::Verbindung &Oracle, QString &Fehler, const std::function<void()> &Arbeit)
{
    Fehler.clear();
    try {
        Oracle.Beginnen();
        Arbeit();
        // A failing commit also lands in the catch below and is rolled back like a failing
        // statement.
        Oracle.Commit();
        return true;
    } catch (const std::exception &e) {
        Fehler = QString::fromUtf8(e.what());
        try {
            // A failing rollback is swallowed so that Fehler keeps the error that caused it.
            Oracle.Rollback();
        } catch (const std::exception &) { }
        return false;
    }
}

} // namespace

bool TOraThread::InsertNewEntryInOracle(qz::odbc::Verbindung &Oracle, const QStringList &Zeilen, const QString &Art,
                                        QString &Fehler)
{
    Fehler.clear();
    if (Zeilen.isEmpty() || !Oracle.Verbunden())
        return true;
    // The whole list is turned into statements before the first one is executed, so an invalid
    // line ends the work with nothing sent. True with an empty list or no connection means only
    // that nothing failed.
    return inTransaktion(Oracle, Fehler, [&] {
        for (const Anweisung &a : Erzeuge_Anweisungen(Zeilen, Art))
            Oracle.Abfrage(a.Sql, a.Parameter);
    });
}

bool TOraThread::deleteduplicate(qz::odbc::Verbindung &Oracle, QString &Fehler)
{
    return inTransaktion(Oracle, Fehler, [&] {
        // Of three equal rows the one with the smallest rowid stays. GROUP BY puts NULLs into one
        // group, so rows with equal gaps count as duplicates too.
        Oracle.Abfrage(QStringLiteral("DELETE FROM QZ_QUENDRA WHERE rowid not in (SELECT MIN(rowid) FROM QZ_QUENDRA "
                                      "GROUP BY ID, Reg_Jahr, Reg_Nr, Rechtswert, Hochwert)"));
    });
}
