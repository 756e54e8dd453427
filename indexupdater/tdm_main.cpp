/*
 * Brings the three index tables of a connected database up to a new series and words what changed.
 * Both update calls first check for the DATUM column, then hand a body to Im_Lauf, which starts,
 * commits or rolls back the transaction around it; inside, Reihen_Ersetzen compares, asks and
 * writes. The methods share one connection and one transaction, so DB_Open has to succeed before
 * any of them touches a table. A refusal by the clerk is no error: it leaves the run through
 * m_abgelehnt with an empty list of changes.
 */
#include "indexupdater/tdm_main.h"

#include "indexupdater/bpi_arbeitsmappe.h"

#include "core/dialogs.h"
#include "core/tdbeinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/registry/registry.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "schema/baupreisindex_daten.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qz::indexupdater {

namespace {

// The settings row of the last index workbook.
const char *const kExcelGruppe = "READEXCELFILE";
const char *const kExcelSchluessel = "BPIEXCELFILE";

// Where each target program keeps its database folder: the first key that
// exists holds it; the updater never creates these keys.
struct tm_Ablage {
    Programm programm;
    const char *schluessel;
    const char *wert;
};
// The order counts: for Talvo the key under Talvo2000 is tried before the one under Vossik, so
// when both exist the first is read and written and the second is ignored.
constexpr tm_Ablage kAblagen[] = {
    {Programm::Quendra, "SOFTWARE\\QZSoftware\\Quendra\\Dateiablage", "Datenbank"},
    {Programm::Talvo, "SOFTWARE\\QZSoftware\\Talvo2000\\Dateiablage", "Daten"},
    {Programm::Talvo, "SOFTWARE\\QZSoftware\\Vossik\\Dateiablage", "Daten"},
};

// The result points into the constant table and stays valid; it is null when no key of the program
// exists, which callers must test.
const tm_Ablage *tm_ErsteAblage(const Registry &reg, Programm p)
{
    for (const tm_Ablage &a : kAblagen)
        if (a.programm == p && reg.keyExists(QLatin1String(a.schluessel)))
            return &a;
    return nullptr;
}

// A table name cannot be bound as an SQL parameter. The name given is therefore only used to find
// the series, and the text that enters the SQL is the schema's own constant; an unknown name
// throws before any statement is built.
QString tm_Tabelle(const QString &name)
{
    const auto reihe = schema::Reihe_Aus_Tabelle(name);
    if (!reihe)
        throw std::invalid_argument("Keine Baupreisindextabelle: " + name.toStdString());
    return QLatin1String(schema::Indextabelle(*reihe));
}

// Does not commit: an error travels up to Im_Lauf, whose rollback takes back the statements run
// before it as well.
void tm_Ausfuehren(fb::Database &db, fb::Transaction &t, const QString &sql)
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    s.close();
}

} // namespace

// The transaction takes the raw pointer of the database, so m_db has to stay declared before m_tr
// in the class; that order also destroys the transaction first.
Tdm_Main::Tdm_Main()
    : m_db(std::make_unique<fb::Database>())
    , m_tr(std::make_unique<fb::Transaction>(m_db.get()))
{
    // In dialect 1 the type DATE also carries a time of day and double quotes delimit strings,
    // which matters to any SQL added here.
    m_db->setSqlDialect(1);
    m_db->setDefaultTransaction(m_tr.get());
}

Tdm_Main::~Tdm_Main()
{
    try {
        DB_Close();
    } catch (...) {
        // closing at the end of the run must not throw
    }
}

bool Tdm_Main::DB_Open(const QString &S_Gdb, const QString &fSYSDBA_Pwd)
{
    try {
        if (m_db->isConnected())
            m_db->close(); // an open transaction ends with its default action
        m_db->setDatabaseName(S_Gdb);
        m_db->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + fSYSDBA_Pwd,
                         QStringLiteral("lc_ctype=WIN1252")});
        m_db->open();
        // The viewer reads through this transaction, so it has to be active once the connection
        // stands.
        if (!m_tr->isActive())
            m_tr->start();
        return true;
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Indexnachtrag: Verbinden mit der Datenbank");
        try {
            // The connection may already be open when a later step fails, such as starting the
            // transaction; closing it keeps Verbunden() in line with the false returned.
            if (m_db->isConnected())
                m_db->close();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Indexnachtrag: Schließen nach fehlgeschlagenem Verbinden");
        }
        return false;
    }
}

void Tdm_Main::DB_Close()
{
    // The commit comes first because a transaction cannot outlive its connection.
    if (m_tr->isActive())
        m_tr->commit();
    if (m_db->isConnected())
        m_db->close();
}

bool Tdm_Main::Verbunden() const
{
    return m_db->isConnected();
}

QString Tdm_Main::Verbindung() const
{
    return m_db->isConnected() ? m_db->databaseName() : QString();
}

int Tdm_Main::GetWST_NewID(const QString &sTabeleName)
{
    fb::Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("SELECT MAX(ID) AS NEWID FROM ") + tm_Tabelle(sTabeleName));
    m_tr->ensureStarted();
    s.execute();
    // MAX over an empty table still yields one row, holding NULL, which gives 1; a highest ID of
    // 57 gives 58. Gaps below the maximum are not reused, and nothing is reserved: a second call
    // before an insert returns the same number.
    const int neu = s.isNull(0) ? 1 : static_cast<int>(s.asInteger(0)) + 1;
    s.close();
    return neu;
}

bool Tdm_Main::Pruefe_Datenbankstand(const QString &Spalte)
{
    const QString gesucht = Spalte.trimmed().toUpper();
    m_tr->ensureStarted();
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen) {
        fb::Statement s(m_db.get(), m_tr.get());
        // The condition matches no row, yet the result still describes its columns, so the check
        // reads names without fetching data.
        s.setSql(QStringLiteral("SELECT * FROM ") + QLatin1String(schema::Indextabelle(r))
                 + QStringLiteral(" WHERE 1=2"));
        s.execute();
        bool gefunden = false;
        for (int i = s.columnCount() - 1; i >= 0 && !gefunden; --i)
            gefunden = s.column(i).name.toUpper() == gesucht;
        s.close();
        if (!gefunden)
            return false;
    }
    return true;
}

void Tdm_Main::Im_Lauf(const std::function<void()> &Lauf)
{
    // the module's reading transaction ends, so the viewer sees the new rows afterwards
    if (m_tr->isActive())
        m_tr->commit();
    // The body gets a transaction of its own, so a rollback undoes exactly its work. A body that
    // merely returns early is committed like a complete one.
    m_tr->start();
    try {
        Lauf();
        m_tr->commit();
    } catch (...) {
        // The exception may come from the commit itself, so the state is checked before rolling
        // back.
        if (m_tr->isActive())
            m_tr->rollback();
        // Started again before rethrowing, so the viewer can go on reading after a failed run.
        m_tr->start();
        throw;
    }
    m_tr->start();
}

std::vector<Reihenaenderung> Tdm_Main::Reihen_Ersetzen(const schema::Baupreisindexreihen &Reihen)
{
    m_abgelehnt = false;
    std::vector<Reihenaenderung> aenderungen;
    // All series are compared before the first write, so one question covers them all and a
    // refusal leaves every table as it was. A series missing from Reihen is skipped and its table
    // kept.
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        if (Reihen.contains(r))
            aenderungen.push_back(Vergleiche_Reihe(r, schema::Baupreisindex_Tabelle(*m_db, *m_tr, r), Reihen[r]));
    // rows an office entered beyond the series go only when the clerk says so
    if (!Neuere_Entfernen_Erlaubt(aenderungen)) {
        m_abgelehnt = true;
        return {};
    }
    for (const Reihenaenderung &a : aenderungen) {
        if (a.Leer())
            continue; // the table holds the series already: its rows stay untouched
        const QString tabelle = QLatin1String(schema::Indextabelle(a.Reihe));
        // The table is emptied and written anew instead of being patched row by row; until the
        // commit the old rows can still come back by rollback.
        tm_Ausfuehren(*m_db, *m_tr, QStringLiteral("DELETE FROM ") + tabelle);
        schema::Baupreisindex_Schreiben(*m_db, *m_tr, a.Reihe, Reihen[a.Reihe]);
        tm_Ausfuehren(*m_db, *m_tr, QStringLiteral("DELETE FROM ") + tabelle + QStringLiteral(" WHERE DATUM IS NULL"));
    }
    return aenderungen;
}

std::optional<std::vector<Reihenaenderung>> Tdm_Main::BPI_Aktualisieren()
{
    if (!Pruefe_Datenbankstand(QStringLiteral("DATUM")))
        return std::nullopt;
    schema::Baupreisindexreihen lieferung;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        lieferung[r] = schema::Baupreisindex_Lieferung(r);
    std::vector<Reihenaenderung> aenderungen;
    Im_Lauf([&] { aenderungen = Reihen_Ersetzen(lieferung); });
    return aenderungen;
}

std::optional<std::vector<Reihenaenderung>> Tdm_Main::BPI_Einlesen(const schema::Baupreisindexreihen &Reihen,
                                                                   const QString &Datei,
                                                                   const std::function<void()> &Abschluss)
{
    if (!Pruefe_Datenbankstand(QStringLiteral("DATUM")))
        return std::nullopt;
    std::vector<Reihenaenderung> aenderungen;
    Im_Lauf([&] {
        aenderungen = Reihen_Ersetzen(Reihen);
        // Leaves only the body: Im_Lauf then commits without changes, the workbook's name is not
        // stored and Abschluss does not run.
        if (m_abgelehnt)
            return;
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(m_db.get());
        einstellungen.WriteString(QLatin1String(kExcelGruppe), QLatin1String(kExcelSchluessel), Datei);
        // Runs inside the transaction, so an exception from Abschluss also takes back the new
        // rows.
        if (Abschluss)
            Abschluss();
    });
    return aenderungen;
}

QString Tdm_Main::Lese_BPIExceldatei()
{
    try {
        m_tr->ensureStarted();
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(m_db.get());
        const QString datei =
            einstellungen.ReadString(QLatin1String(kExcelGruppe), QLatin1String(kExcelSchluessel), QString());
        return !datei.isEmpty() && QFileInfo::exists(datei) ? datei : QString();
    } catch (const std::exception &) {
        // a database without the settings table (a valuation product's): no workbook
        return QString();
    }
}

QString Tdm_Main::Datenbank() const
{
    try {
        const Registry reg;
        const tm_Ablage *a = tm_ErsteAblage(reg, m_proArt);
        return a ? reg.readString(QLatin1String(a->schluessel), QLatin1String(a->wert)).trimmed() : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

// Goes through the same lookup as Datenbank() and so writes the entry that one reads; errors pass
// to the caller here, while Datenbank() turns them into an empty path.
void Tdm_Main::SetDatenbankpfad(const QString &sValue)
{
    Registry reg;
    if (const tm_Ablage *a = tm_ErsteAblage(reg, m_proArt))
        reg.writeString(QLatin1String(a->schluessel), QLatin1String(a->wert), sValue);
}

QString Wandle_Unixpfad(const QString &Pfad)
{
    if (Pfad.isEmpty())
        return Pfad;
    QString p = Pfad;
    // Replacing comes before the test of the ending, so "C:\Daten\" becomes "C:/Daten/" without a
    // second slash, and "C:\Daten" gets one.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

namespace {

QString tm_Zeilenname(const schema::Baupreisindexzeile &z)
{
    // A row with neither year nor date has nothing to be named by, so its ID stands in.
    if (z.jahr == 0 && !z.datum.isValid())
        return QStringLiteral("Zeile %1 ohne Jahr und Datum").arg(z.id);
    return schema::Zeilenname(z.jahr, z.quartal);
}

// The rows of a list: up to three by name, more as the span from the first to the last.
QString tm_Zeilen(const QStringList &Namen)
{
    const QString anzahl =
        Namen.size() == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(Namen.size());
    // Five rows give "5 Zeilen (1. Quartal 2022 bis 1. Quartal 2023)". The span takes the first
    // and last entries as they stand, so the list must be in date order; callers pass only lists
    // that are not empty.
    const QString welche = Namen.size() <= 3 ? Namen.join(QStringLiteral(", "))
                                             : QStringLiteral("%1 bis %2").arg(Namen.first(), Namen.last());
    return anzahl + QStringLiteral(" (") + welche + QLatin1Char(')');
}

} // namespace

Reihenaenderung Vergleiche_Reihe(schema::Baupreisindexreihe Reihe,
                                 const std::vector<schema::Baupreisindexzeile> &Bestand,
                                 const std::vector<schema::Baupreisindexzeile> &Neu)
{
    Reihenaenderung a;
    a.Reihe = Reihe;
    // the rows that stay, by date; the others go
    QMap<QDate, const schema::Baupreisindexzeile *> bestand;
    // These lists and maps hold pointers into Bestand and Neu, valid only while the two vectors
    // stay unchanged; the result copies names out of them.
    std::vector<const schema::Baupreisindexzeile *> entfernt;
    QMap<QDate, const schema::Baupreisindexzeile *> neu;
    // The map sorts the new rows by date, which puts Neu and Geaendert in date order. Undated rows
    // are skipped, and of two rows with one date the later one in the list counts.
    for (const schema::Baupreisindexzeile &z : Neu)
        if (z.datum.isValid())
            neu.insert(z.datum, &z);
    for (const schema::Baupreisindexzeile &z : Bestand) {
        // The first stored row of a date that the new rows also have is kept for comparison. A
        // second row of that date goes even if it is identical, so a duplicate alone makes the
        // table count as changed.
        if (z.datum.isValid() && neu.contains(z.datum) && !bestand.contains(z.datum))
            bestand.insert(z.datum, &z);
        else
            entfernt.push_back(&z);
    }
    // Invalid when no new row has a date; Neuer then stays empty.
    const QDate letzte = neu.isEmpty() ? QDate() : neu.lastKey();
    QSet<int> basen;
    for (const schema::Baupreisindexzeile *n : std::as_const(neu)) {
        const schema::Baupreisindexzeile *b = bestand.value(n->datum);
        if (!b) {
            a.Neu << tm_Zeilenname(*n);
            continue;
        }
        const QStringList spalten = schema::Abweichende_Indexspalten(b->werte, n->werte);
        // A differing year or quarter alone also marks the row as changed; no base year is noted
        // for it then.
        if (b->jahr == n->jahr && b->quartal == n->quartal && spalten.isEmpty())
            continue;
        a.Geaendert << tm_Zeilenname(*n);
        // Drops the first character of the column name and reads the rest as the base year, so the
        // names must be one character followed by digits. The set keeps a base once however many
        // rows differ in it.
        for (const QString &spalte : spalten)
            basen.insert(spalte.mid(1).toInt());
    }
    // The removed rows come in the order of the table, but tm_Zeilen needs them by date. A
    // whole-year row counts as quarter 0, so "2019" stands before "1. Quartal 2019".
    std::stable_sort(entfernt.begin(), entfernt.end(), [](const auto *x, const auto *y) {
        return std::pair(x->jahr, x->quartal.value_or(0)) < std::pair(y->jahr, y->quartal.value_or(0));
    });
    // a later row the program's own series lacks is one an office entered
    QSet<QDate> geliefert;
    for (const schema::Baupreisindexzeile &z : schema::Baupreisindex_Lieferung(Reihe))
        geliefert.insert(z.datum);
    for (const schema::Baupreisindexzeile *z : entfernt) {
        a.Entfernt << tm_Zeilenname(*z);
        // If the new rows end with the second quarter of 2023, a stored row of the fourth quarter
        // is listed as removed, and also as newer unless the shipped series has its date. Reading
        // an older workbook thus raises no question about shipped quarters.
        if (letzte.isValid() && z->datum.isValid() && z->datum > letzte && !geliefert.contains(z->datum))
            a.Neuer << tm_Zeilenname(*z);
    }
    // A QSet has no fixed order, so the years are sorted for the report.
    a.Basen = basen.values();
    std::sort(a.Basen.begin(), a.Basen.end());
    return a;
}

bool Neuere_Entfernen_Erlaubt(const std::vector<Reihenaenderung> &Aenderungen)
{
    QStringList zeilen;
    for (const Reihenaenderung &a : Aenderungen)
        if (!a.Neuer.isEmpty())
            zeilen << schema::Reihenname(a.Reihe) + QStringLiteral(": ") + tm_Zeilen(a.Neuer);
    if (zeilen.isEmpty())
        return true;
    // Any result other than Yes counts as a refusal. The question appears while the run's
    // transaction is open, but before its first write.
    return MessageDlg(QStringLiteral("Die Baupreisindextabellen enthalten Zeilen, die neuer sind als die Indexreihe, "
                                     "und die beim Aktualisieren entfernt würden:\n")
                          + zeilen.join(QLatin1Char('\n'))
                          + QStringLiteral("\nSollen sie entfernt werden? Mit \"Nein\" bleiben die "
                                           "Baupreisindextabellen unverändert."),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == ModalResult::Yes;
}

QString Aenderungsbericht(const QString &Titel, const std::vector<Reihenaenderung> &Aenderungen)
{
    // Also true for an empty list, which is what a refused run returns; check Abgelehnt() first,
    // or the message claims the tables are up to date.
    if (std::all_of(Aenderungen.begin(), Aenderungen.end(), [](const Reihenaenderung &a) { return a.Leer(); }))
        return Titel
               + QStringLiteral(": Die Baupreisindextabellen enthalten diesen Stand bereits; es war nichts zu "
                                "ändern.");
    QStringList zeilen {Titel + QStringLiteral(" wurde aktualisiert:")};
    for (const Reihenaenderung &a : Aenderungen) {
        QStringList teile;
        if (!a.Neu.isEmpty())
            teile << QStringLiteral("neu ") + tm_Zeilen(a.Neu);
        if (!a.Geaendert.isEmpty()) {
            QStringList basen;
            for (int b : a.Basen)
                basen << QString::number(b);
            // Reads for example "geändert 1 Zeile (2. Quartal 2023), Werte zur Basis 2010, 2015";
            // the part on bases is dropped when only year or quarter differed.
            teile << QStringLiteral("geändert ") + tm_Zeilen(a.Geaendert)
                         + (basen.isEmpty() ? QString()
                                            : QStringLiteral(", Werte zur Basis ") + basen.join(QStringLiteral(", ")));
        }
        if (!a.Entfernt.isEmpty())
            teile << QStringLiteral("entfernt ") + tm_Zeilen(a.Entfernt);
        zeilen << schema::Reihenname(a.Reihe) + QStringLiteral(": ")
                      + (teile.isEmpty() ? QStringLiteral("unverändert") : teile.join(QStringLiteral("; ")));
    }
    return zeilen.join(QLatin1Char('\n'));
}

QString Baupreisindex_Stand()
{
    schema::Baupreisindexreihen lieferung;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        lieferung[r] = schema::Baupreisindex_Lieferung(r);
    // Calls the overload that takes the series, declared in bpi_arbeitsmappe.h, not itself.
    return Baupreisindex_Stand(lieferung);
}

} // namespace qz::indexupdater
