/*
 * Manages the stored connection data in the Firebird main database, prepares the Oracle side and
 * runs the test area, which changes VERTRAGTEST and then carries the difference over to
 * QZ_QUENDRA. The usual path of a test is Test_Beginnen, the lock of the Oracle connection, a
 * change through Fuehre_Aus and finally Test_Abgleichen, which leaves reading, comparing and
 * writing to the static methods of TOraThread. Most failures are not raised but collected in
 * m_fehlertext, or in the caller's Fehler. Value lists have the fixed order ID, Rechtswert,
 * Hochwert, Reg_Nr, Reg_Jahr.
 */
#include "orabruecke/tdm_ora_bridge.h"

#include "core/dienste.h"
#include "orabruecke/oracleverbindung.h"
#include "orabruecke/torathread.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QLocale>
#include <QMutexLocker>

#include <cmath>

namespace {

const QString kNeueZeile = QStringLiteral("\r\n");
const QString kZeileZurueck = QStringLiteral("\n\r");

// The five values of the test pages, with "," in the coordinates as ".".
QVariantList testwerte(const QStringList &Werte)
{
    QVariantList v;
    for (int i = 0; i < 5; ++i) {
        // value(i) gives an empty string beyond the end, so a short list still yields five values.
        // At positions 1 and 2, "3456789,12" becomes "3456789.12".
        QString t = Werte.value(i).trimmed();
        if (i == 1 || i == 2)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        v << t;
    }
    return v;
}

// The placeholders follow the order of testwerte; changing one without the other would bind values
// to the wrong columns.
const QString kTestbedingung =
    QStringLiteral("ID = ? AND Rechtswert = ? AND Hochwert = ? AND Reg_Nr = ? AND Reg_Jahr = ?");

} // namespace

const QString TDM_Ora_Bridge::kTabelle_QZ_QUENDRA = QStringLiteral(
    "CREATE TABLE QZ_QUENDRA(ID INTEGER, REG_JAHR NUMBER(4), REG_NR INTEGER, RECHTSWERT NUMBER(15,3), HOCHWERT "
    "NUMBER(15,3) )");

TDM_Ora_Bridge::TDM_Ora_Bridge(qz::Datenbankdienst &Datenbank, const QString &Programmbenutzer)
    : m_db(Datenbank)
    , m_benutzer(Programmbenutzer)
{ }

TDM_Ora_Bridge::~TDM_Ora_Bridge() = default;

bool TDM_Ora_Bridge::Verbunden() const
{
    return m_db.Hauptdatenbank().isConnected();
}

// Firebird keeps unquoted names in upper case and the comparison is exact, so Tabelle has to be
// given in upper case. False can also mean that there is no connection or that the query failed.
bool TDM_Ora_Bridge::FBTableExist(const QString &Tabelle)
{
    if (!Verbunden())
        return false;
    try {
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"));
        s.param(0).setValue(Tabelle);
        s.execute();
        const bool da = !s.eof();
        s.close();
        return da;
    } catch (const std::exception &) {
        return false;
    }
}

void TDM_Ora_Bridge::Lege_Verbindungstabelle_an()
{
    if (FBTableExist(QStringLiteral("VERBINDUNGSDATEN")))
        return;
    std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
    try {
        t->start();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("CREATE TABLE VERBINDUNGSDATEN (DBMS VARCHAR(3) PRIMARY KEY, BENUTZER VARCHAR(60), "
                                "PASSWORT VARCHAR(20), HOST VARCHAR(50), PORT INTEGER, DATENBANK VARCHAR(50))"));
        s.execute();
        // Firebird carries out DDL at the commit, so the table has to be committed before the
        // grant can refer to it. If the grant fails, the table therefore remains.
        t->commit();
        // the user name is the program's own, never typed in
        t->start();
        qz::fb::Statement g(&m_db.Hauptdatenbank(), t.get());
        g.setSql(QStringLiteral("grant all on VERBINDUNGSDATEN to %1").arg(m_benutzer));
        g.execute();
        t->commit();
    } catch (const std::exception &e) {
        // An error between the first commit and the second start finds no running transaction, and
        // there is nothing to roll back then.
        if (t->isActive())
            t->rollback();
        m_fehlertext += QStringLiteral("Fehler beim Anlegen von Tabellen:") + kNeueZeile + QString::fromUtf8(e.what());
    }
}

// Returns five entries, or an empty list both when the row is missing and when reading fails;
// Starte_Oracle_Abgleich tells by the size whether a connection is stored.
QStringList TDM_Ora_Bridge::Lese_Verbindungsdaten(const QString &Art)
{
    try {
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        // "SELECT *" ties the positions below to the column order in Lege_Verbindungstabelle_an: 0
        // is DBMS, 1 BENUTZER, 5 DATENBANK. A column put in between would shift them.
        s.setSql(QStringLiteral("SELECT * FROM Verbindungsdaten WHERE DBMS = ?"));
        s.param(0).setValue(Art);
        s.execute();
        if (s.eof())
            return {};
        QStringList werte;
        // the columns after DBMS by position: user, password, host, port,
        // database
        for (int i = 1; i <= 5; ++i)
            werte << (s.isNull(i) ? QString() : s.asString(i).trimmed());
        s.close();
        return werte;
    } catch (const std::exception &) {
        return {};
    }
}

// Errors are not caught here but passed on to the caller; saveconnectiondata calls it inside its
// own try block.
QStringList TDM_Ora_Bridge::Lese_DBMS_Liste()
{
    QStringList l;
    std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    s.setSql(QStringLiteral("SELECT DBMS FROM Verbindungsdaten"));
    for (s.execute(); !s.eof(); s.next())
        l << s.asString(0).trimmed();
    s.close();
    return l;
}

bool TDM_Ora_Bridge::saveconnectiondata(const QString &Art, const QString &Benutzer, const QString &Passwort,
                                        const QString &Host, const QString &Port, const QString &Datenbank)
{
    Q_UNUSED(Passwort);
    if (!Verbunden()) {
        // Unmet preconditions replace the collected error text, whereas failed commands are
        // appended to it.
        m_fehlertext = QStringLiteral("Sie haben noch keine Verbindung zur QUENDRA-Datenbank.");
        return false;
    }
    std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
    try {
        const QStringList arten = Lese_DBMS_Liste();
        // Case is ignored here just as in the UPPER comparison of the update below, so saving
        // "ora" changes an existing row "ORA" instead of adding a second one.
        const bool neu = !arten.contains(Art, Qt::CaseInsensitive);
        // the password is kept in the secret store: the table keeps none
        const QVariant port = Port.trimmed().isEmpty() ? QVariant() : QVariant(Port);
        t->start();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        if (neu) {
            s.setSql(QStringLiteral("INSERT INTO Verbindungsdaten (DBMS, Benutzer, Passwort, Host, Port, Datenbank) "
                                    "VALUES(?, ?, NULL, ?, ?, ?)"));
            s.param(0).setValue(Art);
            s.param(1).setValue(Benutzer);
            s.param(2).setValue(Host);
            // A blank port is stored as NULL, because the column is an INTEGER and an empty text
            // is no number.
            s.param(3).setValue(port);
            s.param(4).setValue(Datenbank);
        } else {
            // Passwort=NULL also clears a password that the row may still hold.
            s.setSql(QStringLiteral("UPDATE Verbindungsdaten SET Benutzer=?, Passwort=NULL, Host=?, Port=?, "
                                    "Datenbank=? WHERE UPPER(DBMS)=UPPER(?)"));
            s.param(0).setValue(Benutzer);
            s.param(1).setValue(Host);
            s.param(2).setValue(port);
            s.param(3).setValue(Datenbank);
            s.param(4).setValue(Art);
        }
        s.execute();
        t->commit();
        return true;
    } catch (const std::exception &e) {
        if (t->isActive())
            t->rollback();
        m_fehlertext += QStringLiteral("saveconnectiondata: Der Befehl konnt nicht ausgeführt werden.") + kZeileZurueck
                        + QString::fromUtf8(e.what());
        return false;
    }
}

QString TDM_Ora_Bridge::Teste_Oracle_Verbindung(qz::orabruecke::Oracleverbindung &Oracle, const QString &DataBase,
                                                const QString &Benutzer, const QString &Passwort)
{
    // Held over the whole closing, opening and closing again, so that no run that keeps to the
    // lock loses its connection in the middle of its work.
    QMutexLocker sperre(&Oracle.Sperre());
    try {
        // an open connection of an earlier run is closed too
        Oracle.Schliessen();
        // Oeffnen returns at once on an open connection; without the closing before it, the test
        // would report the old connection and not the given values.
        Oracle.Oeffnen(DataBase, Benutzer, Passwort);
        // Has to be asked before the connection is closed again. An empty result text means
        // success.
        const bool offen = Oracle.Offen();
        Oracle.Schliessen();
        return offen ? QString() : QStringLiteral("Keine Verbindung.");
    } catch (const std::exception &e) {
        Oracle.Schliessen();
        return QString::fromUtf8(e.what());
    }
}

// Takes no lock itself, unlike Teste_Oracle_Verbindung, so the caller has to hold it. True means
// only that the connection is open: creating the table or removing duplicates may still have
// failed, which shows in Fehler alone.
bool TDM_Ora_Bridge::Verbinde_Oracle(qz::orabruecke::Oracleverbindung &Oracle, const QString &DataBase,
                                     const QString &Benutzer, const QString &Passwort, QString &Fehler)
{
    try {
        Oracle.Oeffnen(DataBase, Benutzer, Passwort);
    } catch (const std::exception &e) {
        Fehler +=
            QStringLiteral("Fehler beim Verbinden zur Oracle-Datenbank:") + kNeueZeile + QString::fromUtf8(e.what());
        return false;
    }
    if (!Oracle.Offen())
        return false;
    CreateTableIfNotExist(Oracle, QStringLiteral("QZ_QUENDRA"), kTabelle_QZ_QUENDRA, Fehler);
    // A string of its own, so that the heading can be put before the message in Fehler.
    QString f;
    if (!TOraThread::deleteduplicate(Oracle.Odbc(), f))
        Fehler += QStringLiteral("deleteduplicate: Fehler bei löschen der duplikate.") + kZeileZurueck + f;
    return true;
}

void TDM_Ora_Bridge::CreateTableIfNotExist(qz::orabruecke::Oracleverbindung &Oracle, const QString &Tabelle,
                                           const QString &DDL, QString &Fehler)
{
    if (!Oracle.Offen())
        return;
    // The comparison below ignores case and surrounding blanks, since Oracle keeps unquoted names
    // in upper case.
    bool vorhanden = false;
    try {
        // the catalogue of the driver: the tables the user sees
        for (const QString &t : Oracle.Odbc().Tabellen())
            if (t.trimmed().compare(Tabelle, Qt::CaseInsensitive) == 0)
                vorhanden = true;
    } catch (const std::exception &e) {
        Fehler += QStringLiteral("CreateTableIfNotExist: Fehler beim ermitteln der Tabelle.") + kZeileZurueck
                  + QString::fromUtf8(e.what());
        // If the catalogue cannot be read, it is unknown whether the table exists, so no attempt
        // is made to create it.
        return;
    }
    if (vorhanden)
        return;
    try {
        // Oracle commits DDL by itself, so the rollback below cannot take back a created table; it
        // just ends the transaction.
        Oracle.Odbc().Beginnen();
        Oracle.Odbc().Abfrage(DDL);
        Oracle.Odbc().Commit();
    } catch (const std::exception &e) {
        // The rollback may raise as well, for instance on a lost connection. That error is
        // swallowed so that the first one, which names the cause, gets reported.
        try {
            Oracle.Odbc().Rollback();
        } catch (const std::exception &) { }
        Fehler += QStringLiteral("CreateTableIfNotExist: Fehler beim Erzeugen der Tabelle.") + kZeileZurueck
                  + QString::fromUtf8(e.what());
    }
}

// --- the test area ------------------------------------------------------------------------

bool TDM_Ora_Bridge::Fuehre_Aus(const QString &Sql, const QVariantList &Parameter, const QString &Fehlertext)
{
    std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
    try {
        t->start();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(Sql);
        // Values are bound by position, so the list must match the question marks in Sql; an empty
        // list suits a statement without any.
        for (int i = 0; i < Parameter.size(); ++i)
            s.param(i).setValue(Parameter.at(i));
        s.execute();
        s.close();
        t->commit();
        // True says that the statement ran and was committed, not that it hit a row: a DELETE
        // without a match returns true as well.
        return true;
    } catch (const std::exception &e) {
        if (t->isActive())
            t->rollback();
        m_fehlertext += Fehlertext + kZeileZurueck + QString::fromUtf8(e.what());
        return false;
    }
}

// False stands for "no such row" and also for a failed query; in the second case a message is
// added to m_fehlertext.
bool TDM_Ora_Bridge::IstInFirbirdVorhanden(const QStringList &Werte)
{
    try {
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("SELECT * FROM VERTRAGTEST WHERE ") + kTestbedingung);
        const QVariantList w = testwerte(Werte);
        for (int i = 0; i < 5; ++i)
            s.param(i).setValue(w.at(i));
        s.execute();
        const bool da = !s.eof();
        s.close();
        return da;
    } catch (const std::exception &e) {
        m_fehlertext += QStringLiteral("IstInFirbirdVorhanden: Fehler beim ermitteln der Daten.") + kZeileZurueck
                        + QString::fromUtf8(e.what());
        return false;
    }
}

bool TDM_Ora_Bridge::istinoraclevorhanden(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Werte)
{
    try {
        const QVariantList w = testwerte(Werte);
        // The values are bound as numbers here: "2600123,5" arrives from testwerte as "2600123.5"
        // and is read with the C locale, which expects the point. Text that is no number becomes
        // 0. ROUND to three places matches the NUMBER(15,3) columns of the table.
        QVariantList zahlen;
        for (int i = 0; i < 5; ++i)
            zahlen << (i == 1 || i == 2 ? QVariant(QLocale::c().toDouble(w.at(i).toString()))
                                        : QVariant(w.at(i).toString().toLongLong()));
        return !Oracle.Odbc()
                    .Abfrage(QStringLiteral("SELECT * FROM QZ_QUENDRA WHERE ID = ? AND ROUND(Rechtswert, 3) = ? AND "
                                            "ROUND(Hochwert, 3) = ? AND Reg_Nr = ? AND Reg_Jahr = ?"),
                             zahlen)
                    .isEmpty();
    } catch (const std::exception &e) {
        m_fehlertext += QStringLiteral("istinoraclevorhanden: Daten konnten nicht ermittelt werden.") + kZeileZurueck
                        + QString::fromUtf8(e.what());
        return false;
    }
}

bool TDM_Ora_Bridge::InsertIntoVertragtest(const QStringList &Werte)
{
    // A row counts as a duplicate only if all five values agree; the same ID with another
    // coordinate is inserted.
    if (IstInFirbirdVorhanden(Werte)) {
        m_fehlertext = QStringLiteral("Daten schon vorhanden.");
        return false;
    }
    return Fuehre_Aus(QStringLiteral("INSERT INTO VERTRAGTEST (ID, Rechtswert, Hochwert, Reg_Nr, Reg_Jahr) VALUES(?, "
                                     "?, ?, ?, ?)"),
                      testwerte(Werte),
                      QStringLiteral("InsertIntoVertragtest: Der Befehl konnte nicht ausgeführt werden."));
}

bool TDM_Ora_Bridge::DeleteFromVertragtest(const QStringList &Werte)
{
    return Fuehre_Aus(QStringLiteral("DELETE FROM VERTRAGTEST WHERE ") + kTestbedingung, testwerte(Werte),
                      QStringLiteral("DeleteFromVertragtest: Der Befehl konnte nicht ausgeführt werden."));
}

// Ten values are bound: the five new ones fill the SET part, the five old ones the WHERE part. In
// the reverse order it would search for the new values and write the old ones.
bool TDM_Ora_Bridge::UpdateVertragtest(const QStringList &Alt, const QStringList &Neu)
{
    return Fuehre_Aus(QStringLiteral("UPDATE VERTRAGTEST SET ID=?, Rechtswert=?, Hochwert=?, Reg_Nr=?, Reg_Jahr=? "
                                     "WHERE ")
                          + kTestbedingung,
                      testwerte(Neu) + testwerte(Alt),
                      QStringLiteral("UpdateVertragtest: Fehler bei VERTRAGTEST-Update."));
}

bool TDM_Ora_Bridge::UpdateInOracle(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Alt,
                                    const QStringList &Neu)
{
    try {
        // The same order of values as in UpdateVertragtest, new before old, but in a transaction
        // of the Oracle connection.
        Oracle.Odbc().Beginnen();
        Oracle.Odbc().Abfrage(QStringLiteral("UPDATE QZ_QUENDRA SET ID=?, Rechtswert=?, Hochwert=?, Reg_Nr=?, "
                                             "Reg_Jahr=? WHERE ")
                                  + kTestbedingung,
                              testwerte(Neu) + testwerte(Alt));
        Oracle.Odbc().Commit();
        return true;
    } catch (const std::exception &e) {
        try {
            Oracle.Odbc().Rollback();
        } catch (const std::exception &) { }
        m_fehlertext += QStringLiteral("UpdateVertragtest: Fehler bei QZ_QUENDRA-Update.") + kZeileZurueck
                        + QString::fromUtf8(e.what());
        return false;
    }
}

void TDM_Ora_Bridge::InsertFromVertragsdatenToVertragtest()
{
    if (!Verbunden())
        return;
    try {
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("select * from VERTRAGTEST"));
        s.execute();
        const bool leer = s.eof();
        s.close();
        // Test data is only filled into an empty table, so rows entered earlier stay and repeated
        // calls add nothing.
        if (!leer)
            return;
    } catch (const std::exception &e) {
        m_fehlertext += QStringLiteral("InsertFromVertragsdatenToVertragtest: Fehler beim ermitteln der Daten.")
                        + kZeileZurueck + QString::fromUtf8(e.what());
        return;
    }
    // Grouping gives one row per coordinate pair, and FIRST 10 with the sorting keeps those with
    // the lowest IDs. Each MAX is taken on its own: contracts with ID 7, number 12 of 2020 and ID
    // 9, number 3 of 2021 at the same point give 9, 12, 2021. Missing and zero coordinates are
    // left out.
    Fuehre_Aus(QStringLiteral("INSERT INTO VERTRAGTEST (id, rechtswert, hochwert, reg_nr, reg_jahr) SELECT FIRST 10 "
                              "MAX(V.ID), F.GK_R, F.GK_H, MAX(V.REG_NR), MAX(V.REG_JAHR) FROM VERTRAGSDATEN V JOIN "
                              "GRUNDBUCH G ON G.ID_VERTRAGSDATEN = V.ID JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH = G.ID "
                              "WHERE F.GK_R IS NOT NULL AND F.GK_H IS NOT NULL AND F.GK_R <> 0 AND F.GK_H <> 0 GROUP "
                              "BY F.GK_R, F.GK_H ORDER BY 1, 4, 5"),
               {}, QStringLiteral("InsertFromVertragsdatenToVertragtest: Fehler beim Insert."));
}

bool TDM_Ora_Bridge::Test_Beginnen(qz::orabruecke::Oracleverbindung &Oracle, const QStringList &Werte)
{
    // A blank ID ends the test without a message; missing connections are reported.
    if (Werte.value(0).trimmed().isEmpty())
        return false;
    if (!Verbunden() || !Oracle.Offen()) {
        m_fehlertext = QStringLiteral("Bitte bauen Sie zuerst eine Verbindung zu den datenbanken auf.");
        return false;
    }
    return true;
}

// The caller holds the lock of the Oracle connection. Only one direction of the difference is
// applied, chosen by Art, but that one completely: rows left over from earlier differences are
// written too, not just the one entered last.
void TDM_Ora_Bridge::Test_Abgleichen(qz::orabruecke::Oracleverbindung &Oracle, const QString &Art,
                                     const std::function<bool()> &Bedingung)
{
    QString fehler;
    const QStringList fb = TOraThread::FBDaten(m_db.Hauptdatenbank(), false, fehler);
    // Oracle is read only if the Firebird side was read without error, and a failure on either
    // side ends the method. A list cut short by an error would otherwise look like missing rows in
    // the comparison.
    const QStringList ora = fehler.isEmpty() ? TOraThread::ORADaten(Oracle.Odbc(), fehler) : QStringList();
    if (!fehler.isEmpty()) {
        m_fehlertext += fehler;
        return;
    }
    QStringList add;
    QStringList remove;
    TOraThread::Vergleiche_Listen(fb, ora, add, remove);
    const QStringList &liste = Art == QLatin1String("ADD") ? add : remove;
    // The condition comes last, so its Oracle query runs only if there is something to write. An
    // empty function means no condition.
    if (liste.isEmpty() || (Bedingung && !Bedingung()))
        return;
    if (!TOraThread::InsertNewEntryInOracle(Oracle.Odbc(), liste, Art, fehler))
        m_fehlertext += QStringLiteral("InsertNewEntryInOracle: Fehler beim Datenaufnahme.") + kZeileZurueck + fehler;
    TOraThread::deleteduplicate(Oracle.Odbc(), fehler);
}

void TDM_Ora_Bridge::Daten_Uebernehmen(qz::orabruecke::Oracleverbindung &Oracle, QStringList Werte)
{
    // Brings the list to exactly five entries, since the loop below uses fixed positions. {"17",
    // "3456789,5"} becomes "17", "3456789,5", "0", "0", "0". The ID is left out of the filling, so
    // that Test_Beginnen can still refuse a blank one.
    while (Werte.size() < 5)
        Werte << QString();
    while (Werte.size() > 5)
        Werte.removeLast();
    // blank values are written as 0
    for (int i = 1; i < 5; ++i)
        if (Werte.at(i).trimmed().isEmpty())
            Werte[i] = QStringLiteral("0");
    if (!Test_Beginnen(Oracle, Werte))
        return;
    // Held until the method returns, over insert, check and transfer. QMutex is not recursive, so
    // nothing called from here may lock it again.
    QMutexLocker sperre(&Oracle.Sperre());
    // The transfer is dropped if Oracle already holds the entered row.
    if (InsertIntoVertragtest(Werte))
        Test_Abgleichen(Oracle, QStringLiteral("ADD"), [&] { return !istinoraclevorhanden(Oracle, Werte); });
}

void TDM_Ora_Bridge::Daten_Loeschen(qz::orabruecke::Oracleverbindung &Oracle, QStringList Werte)
{
    if (!Test_Beginnen(Oracle, Werte))
        return;
    QMutexLocker sperre(&Oracle.Sperre());
    if (DeleteFromVertragtest(Werte))
        Test_Abgleichen(Oracle, QStringLiteral("REMOVE"), {});
}

void TDM_Ora_Bridge::Median(QString &Anzahl, QString &Median)
{
    // Cleared first, so that an error, which is passed on to the caller, leaves no earlier figures
    // behind.
    Anzahl.clear();
    Median.clear();
    std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    s.setSql(QStringLiteral("SELECT COUNT(KAUFPREIS) FROM VERTRAGSDATEN WHERE KAUFPREIS>0 AND KAUFPREIS IS NOT NULL"));
    s.execute();
    const qint64 n = s.asInteger(0);
    s.close();
    Anzahl = QString::number(n);
    if (n == 0)
        return; // no price, no median
    // Returns the price at position k in ascending order, counted from 0. Its filter has to stay
    // the same as that of the COUNT above, or the positions would no longer fit n.
    const auto preis = [&](qint64 k) {
        qz::fb::Statement p(&m_db.Hauptdatenbank(), t.get());
        p.setSql(QStringLiteral("SELECT FIRST 1 SKIP %1 KAUFPREIS FROM VERTRAGSDATEN where KAUFPREIS > 0 and "
                                "KAUFPREIS is not null order by KAUFPREIS")
                     .arg(k));
        p.execute();
        const double d = p.asDouble(0);
        p.close();
        return d;
    };
    const QLocale de(QLocale::German, QLocale::Germany);
    // With an even count the two middle prices lose their decimals before the mean is formed: for
    // n = 4 and the middle prices 200000.80 and 250000.40, positions 1 and 2 give 200000 and
    // 250000, shown as "225.000,00". Dividing by 2.0 keeps a half. With an odd count, such as n =
    // 5, position 2 is shown with its own decimals.
    if (n % 2 == 0)
        Median = de.toString((std::trunc(preis(n / 2 - 1)) + std::trunc(preis(n / 2))) / 2.0, 'f', 2);
    else
        Median = de.toString(preis((n + 1) / 2 - 1), 'f', 2);
}
