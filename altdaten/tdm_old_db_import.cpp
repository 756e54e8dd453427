/*
 * Copies contracts one at a time from an older Access file, read over ODBC, into the Firebird main
 * database. Open_Datenbank loads the contract rows and notes which tables the file has;
 * Kopiere_Vertrag then copies the row at m_position and its dependent rows inside one transaction.
 * Rows are written by Anhaengen, which matches source and target columns by name, converts the
 * values and returns the new ID, so that parents go in before their children. Values that cannot
 * be taken are named in the caller's protocol, reached through m_protokoll, which is set only
 * while a contract is being copied.
 */
#include "altdaten/tdm_old_db_import.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/landvorgaben.h"
#include "core/tdbeinstellungen.h"
#include "core/ungenutzte_spalten.h"
#include "core/utilsstrings.h"
#include "core/vertragsregeln.h"
#include "core/wertebereiche.h"
#include "core/zeichensatzpruefung.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// Column names are spelled in upper case because Lese and Ziel store theirs that way and the
// look-up of a target column compares them exactly.
const QString kID = QStringLiteral("ID");
const QString kVertrag = QStringLiteral("ID_VERTRAGSDATEN");
const QString kGebaeude = QStringLiteral("ID_GEBAEUDE");

// Firebird's column types (RDB$FIELD_TYPE)
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kFloat = 10;
constexpr int kDate = 12;
constexpr int kTime = 13;
constexpr int kChar = 14;
constexpr int kInt64 = 16;
constexpr int kDouble = 27;
constexpr int kTimestamp = 35;
constexpr int kVarchar = 37;
// umwandeln has no case for this type: unless the source column is Boolean or binary, a value for
// a blob column takes the default branch and is handed over as it is, without a length limit.
constexpr int kBlob = 261;

// The columns a new contract row starts with 0 (the contract module's
// defaults of empty columns); the creator, the date, the place of the
// office and the plausibility state follow in Vertragsvorgaben.
const char *const kVertragNull[] = {
    "ART",
    "FLAG_BPI",
    "FLAG_LIEGZINS",
    "FLAG_MARKTANP",
    "FLAG_VERGLEICH",
    "FLAG_WERTFAKT",
    "FLAG_SONST1",
    "FLAG_SONST2",
    "FLAG_SONST3",
    "FLAG_BRW_VORSCHLAG",
    "FLAG_WERTFAKT_2",
    "FLAG_BEMERKUNG",
    "BESONDERHEITEN_FLAG",
    "GEMEINBEDARF_FLAG",
    "GEMEINBEDARF_FELD_1",
    "GEMEINBEDARF_FELD_2",
    "GEMEINBEDARF_FELD_3",
    "VERTRAGABGESCHLOSSEN",
    "ARRONDIERUNG_FLAG",
};

// The tables of the older file the copy reads; a table of the file linked
// to a contract or a building beyond these is not taken over, and its rows
// are named in the protocol.
const char *const kGeleseneTabellen[] = {
    "VERTRAGSDATEN",      "MEMOFELDER",         "KAEUFER_VERKAUEFER", "KAEUFER_KONTAKT",
    "ZUS_OBJEKTE",        "GRUNDBUCH",          "FLURSTUECKE",        "NUTZUNGEN",
    "FREIE_DEFINITION",   "BESONDERHEITEN",     "ABW_TEILBEREICHE",   "VERHAELTNISSE",
    "UNBEBAURLAND",       "LAGE_FL_SONSTIGE",   "GRDST_ABSCHLAG",     "TEILEIGENTUM",
    "STELLPLAETZE",       "SONDERNUTZUNG",      "BAUTEILEINRICHTUNG", "ERBBAU",
    "HEIMFALL",           "GEBAEUDE",           "MIETEINHEITEN",      "BWK",
    "RND_BESTIMMUNG",     "NHK_ZUABSCHLAG",     "AUSSENANLAGEN",      "SACHWERT",
    "NHK_2000",           "NHK2000_MODIFIZIER", "NHK2000_SONSTIGE",   "NHK2000_MOD_GRUNDW",
    "NHK_2000_AUSST_STD",
};

// A value as a protocol line shows it: a long text cut.
QString altAnzeige(const QVariant &Wert)
{
    const QString text = Wert.toString();
    constexpr qsizetype kHoechstens = 60;
    // A text of exactly 60 characters is shown whole; one of 61 is shown as its first 60 and the
    // ellipsis.
    return text.size() > kHoechstens ? text.left(kHoechstens) + QStringLiteral("…") : text;
}

QString altZeilen(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(n);
}

// The ten memos of the remaining-life record, in their copy order.
const QStringList &rndMemos()
{
    // Kopiere_Ein_Gebaeude uses this list twice: as the source columns that must not be copied and
    // as the references to fill with new memo rows. A name added here is therefore handled on both
    // sides.
    static const QStringList m {
        QStringLiteral("ID_MEMO_AUSSENWAENDE"),    QStringLiteral("ID_MEMO_BAEDER"),
        QStringLiteral("ID_MEMO_DACHEINDECKUNG"),  QStringLiteral("ID_MEMO_FENSTER"),
        QStringLiteral("ID_MEMO_GESAMTABSCHLAG"),  QStringLiteral("ID_MEMO_GRUNDRISSGESTALTUNG"),
        QStringLiteral("ID_MEMO_HEIZUNG"),         QStringLiteral("ID_MEMO_INNENAUSBAU"),
        QStringLiteral("ID_MEMO_LEITUNGSSYSTEME"), QStringLiteral("ID_MEMO_MODERN_BAEDER"),
    };
    return m;
}

// A two-digit year in the century that puts the date nearest to today
// without passing it: '14 is 2014, '65 is 1965.
QDate jahrhundertVon(int Jahr, int Monat, int Tag, const QDate &Heute)
{
    int jahr = Heute.year() / 100 * 100 + Jahr % 100;
    QDate d(jahr, Monat, Tag);
    // With today in June 2025, '30 is first tried as 2030, lies ahead and becomes 1930; a date
    // equal to today stays in the current century. A day that does not exist, such as 31 April, is
    // tried a century earlier too and comes back invalid, which alsZeitpunkt checks afterwards.
    if (!d.isValid() || d > Heute) {
        jahr -= 100;
        d = QDate(jahr, Monat, Tag);
    }
    return d;
}

// The month of an abbreviated English name ("JAN", "Feb"), 0 for none.
int monatVon(const QString &Name)
{
    static const QStringList monate {QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                                     QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                                     QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                                     QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    // indexOf gives -1 for an unknown name, so the sum is 0. No month has that number, the QDate
    // built from it is invalid, and alsZeitpunkt rejects the text.
    return static_cast<int>(monate.indexOf(Name.toUpper())) + 1;
}

// A date or time of the source in one of the forms the drivers write:
// ISO, "MM/dd/yy(yy) [HH:mm:ss]" (the Access driver), "dd-MON-yy(yy)
// [HH:mm:ss]" and "dd.MM.yy(yy) [HH:mm:ss]". Invalid when the text is none
// of them or names no real day.
QDateTime alsZeitpunkt(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return dt;
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return QDateTime(iso, QTime(0, 0));
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    // month/day/year, day-month name-year, day.month.year, each with an optional time
    static const QRegularExpression formen(
        QStringLiteral("^(?:(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})|(\\d{1,2})-([A-Za-z]{3})-(\\d{2}|\\d{4})|"
                       "(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4}))"
                       "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,3})?)?)?$"));
    // Groups 1 to 3 hold month/day/year, 4 to 6 day-name-year, 7 to 9 day.month.year and 10 to 12
    // the time, so a match fills just one of the three date groups. "03/07/14 08:30:00" gives 7
    // March 2014 at 08:30, while "03.07.14" gives 3 July 2014 at midnight. A year of three digits
    // does not match.
    const QRegularExpressionMatch m = formen.match(t);
    if (!m.hasMatch())
        return QDateTime();
    int tag = 0, monat = 0;
    QString jahr;
    if (!m.captured(1).isEmpty()) {
        monat = m.captured(1).toInt();
        tag = m.captured(2).toInt();
        jahr = m.captured(3);
    } else if (!m.captured(4).isEmpty()) {
        tag = m.captured(4).toInt();
        monat = monatVon(m.captured(5));
        jahr = m.captured(6);
    } else {
        tag = m.captured(7).toInt();
        monat = m.captured(8).toInt();
        jahr = m.captured(9);
    }
    // Only a year written with two digits has its century worked out; four digits are taken
    // literally, so "1899" stays 1899.
    const QDate d = jahr.size() == 2 ? jahrhundertVon(jahr.toInt(), monat, tag, QDate::currentDate())
                                     : QDate(jahr.toInt(), monat, tag);
    // A time without seconds leaves group 12 empty, and toInt reads that as 0: "8:30" becomes
    // 08:30:00. Fractions of a second are matched but dropped. An hour such as 25 makes the QTime
    // invalid, and the whole value is then refused, not just its time.
    const QTime zeit = m.captured(10).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(10).toInt(), m.captured(11).toInt(), m.captured(12).toInt());
    if (!d.isValid() || !zeit.isValid())
        return QDateTime();
    return QDateTime(d, zeit);
}

} // namespace

// A column the source lacks, a row outside the result and a stored NULL all come back as a null
// QVariant. Callers build on this: they ask row 0 of a result that may be empty, for instance for
// a memo reference, and pass the null on to Kopiere_Memo.
QVariant TDM_Old_DB_Import::Quelle::wert(int Zeile, const QString &Spalte) const
{
    const int i = index(Spalte);
    if (i < 0 || Zeile < 0 || Zeile >= zeilen.size())
        return QVariant();
    return zeilen.at(Zeile).at(i);
}

TDM_Old_DB_Import::TDM_Old_DB_Import(qz::Datenbankdienst &Datenbank, qz::Anmeldedienst &Anmeldung,
                                     qz::Vertragssitzung &Vertrag)
    : m_db(Datenbank)
    , m_anmeldung(Anmeldung)
    , m_vertrag(Vertrag)
{ }

TDM_Old_DB_Import::~TDM_Old_DB_Import()
{
    Close_Datenbank();
}

void TDM_Old_DB_Import::Melde(const QString &Text)
{
    // A handler set by the caller takes the place of the dialog, so that errors of Open_Datenbank
    // can also be reported without a message box.
    if (Fehler_Melden)
        Fehler_Melden(Text);
    else
        qz::MessageDlg(Text, qz::MessageType::Error, qz::DialogButton::Ok);
}

bool TDM_Old_DB_Import::Offen() const
{
    return m_quelle && m_quelle->Verbunden();
}

// Path, file and driver are checked in this order before connecting, so that each cause gets its
// own message. When it returns false, no source connection is left and Offen() is false as well.
// An already open file is closed first, even if the new one then turns out to be unusable.
bool TDM_Old_DB_Import::Open_Datenbank(const QString &Datei)
{
    Close_Datenbank();
    // the message names why: no file, a file that is not there, or the
    // driver that reads it
    const auto nicht_offen = [this](const QString &Grund) {
        Melde(QStringLiteral("Die angegebene Datenbank läßt sich nicht öffnen.\n\n") + Grund);
        return false;
    };
    if (Datei.trimmed().isEmpty())
        return nicht_offen(QStringLiteral("Es wurde keine Datei angegeben. Wählen Sie die Access-Datei (*.mdb) der "
                                          "älteren Datenbank."));
    if (!QFileInfo(Datei).isFile())
        return nicht_offen(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(Datei));
    if (!qz::odbc::Treiber_Vorhanden(Treiber))
        return nicht_offen(QStringLiteral("Die Datei wird über die MDB Tools gelesen; ihr ODBC-Treiber \"%1\" ist auf "
                                          "diesem Rechner nicht eingerichtet. Installieren Sie das Debian-Paket "
                                          "odbc-mdbtools, das den Treiber in /etc/odbcinst.ini anmeldet.")
                               .arg(Treiber));
    m_quelle = std::make_unique<qz::odbc::Verbindung>();
    try {
        // read-only: the driver opens the file for reading only
        m_quelle->Verbinden(
            QStringLiteral("DRIVER=%1;%2=%3;ReadOnly=1")
                .arg(qz::odbc::Verbindungswert(Treiber), Dateiattribut, qz::odbc::Verbindungswert(Datei)));
    } catch (const qz::odbc::OdbcError &e) {
        m_quelle.reset();
        return nicht_offen(QStringLiteral("Die MDB Tools (ODBC-Treiber \"%1\") können die Datei \"%2\" nicht lesen: "
                                          "sie ist keine Access-Datenbank oder beschädigt.\n\n")
                               .arg(Treiber, Datei)
                           + e.message());
    }
    try {
        // Loading the contract table is also the test that the file belongs to the older program:
        // another Access file can connect, but fails here. The sort by year and number fixes the
        // row order to which m_position and Vertragswert refer.
        m_vertraege = Lese(QStringLiteral("SELECT * FROM VERTRAGSDATEN ORDER BY REG_JAHR, REG_NR_STR"));
    } catch (const std::exception &e) {
        // the driver's text (English, often without its state) as detail
        QString treiber = QString::fromUtf8(e.what()).trimmed();
        // Takes off leading colons one by one with the blanks after them, so ": : no such table"
        // is shown as "no such table". If nothing remains, the message goes out without the
        // driver's part.
        while (treiber.startsWith(QLatin1Char(':')))
            treiber = treiber.mid(1).trimmed();
        Melde(QStringLiteral("Tabelle Vertragsdaten läßt sich in der Datenbank nicht öffnen. Die Datei \"%1\" ist leer "
                             "oder keine Datenbank einer älteren Programmversion; es wurde nichts übernommen. Bitte "
                             "wählen Sie die Datenbankdatei (.mdb) der älteren Version.")
                  .arg(Datei)
              + (treiber.isEmpty() ? QString() : QStringLiteral("\n\nMeldung des Treibers: ") + treiber));
        Close_Datenbank();
        return false;
    }
    m_position = 0;
    try {
        for (const QString &t : m_quelle->Tabellen())
            m_tabellen << t.trimmed().toUpper();
    } catch (const std::exception &) {
        // An empty list stands for "unknown", not for "no tables". Lese_Optional and Zeilenzahl
        // then try their query instead of treating the table as missing, and the search for unread
        // tables below finds nothing to do.
        m_tabellen.clear();
    }
    // the tables of the file the copy does not read, linked to a contract
    // or a building: their rows are named per contract
    m_fremde_tabellen.clear();
    for (const QString &t : std::as_const(m_tabellen)) {
        bool gelesen = false;
        for (const char *g : kGeleseneTabellen)
            gelesen = gelesen || t == QLatin1String(g);
        // A table name cannot be bound as a parameter, and these names come from the file itself.
        // Only plain upper-case identifiers of up to 63 characters are put into the SQL text
        // below; a name with a blank, such as "ALTE DATEN", is skipped.
        static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]{0,62}$"));
        if (gelesen || !name.match(t).hasMatch())
            continue;
        for (const QString &spalte : {kVertrag, kGebaeude}) {
            try {
                // The query only probes whether the table has this column: the driver's error says
                // no, and the rows of a success are discarded. The key -1 is meant to match no
                // row, which keeps the probe small.
                Lese(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t, spalte), {-1});
                m_fremde_tabellen << qMakePair(t, spalte);
                // A table with both columns is listed for the contract column only, since that one
                // is tried first. Otherwise its rows could be named once for the contract and
                // again for a building.
                break;
            } catch (const std::exception &) {
                // no such column: the table is no part of a contract
            }
        }
    }
    m_kennungen.clear();
    // Without committee codes the list stays empty, and Kopiere_Vertrag uses code 0 without
    // looking anything up. The reading has a transaction of its own, apart from m_t, in which
    // contracts are written. The statement is declared after that transaction and is therefore
    // destroyed before it.
    if (m_anmeldung.GAA_Kennung_Aktiv()) {
        std::unique_ptr<qz::fb::Transaction> t = m_db.Create_IBTransaction();
        qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
        s.setSql(QStringLiteral("SELECT ID, BEZ, SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY SORT_ORDER, ID"));
        s.execute();
        while (!s.eof()) {
            m_kennungen << qMakePair(s.asString(1), static_cast<int>(s.asInteger(0)));
            s.next();
        }
        s.close();
    }
    return true;
}

// Forgets what belongs to the opened file, so that the next one starts afresh and its missing
// tables are reported anew. The office's name and the land defaults go too and are read again by
// the next contract that needs them. The target side (m_ziele, m_anweisungen, m_t) is kept,
// because it depends on the main database and not on the file.
void TDM_Old_DB_Import::Close_Datenbank()
{
    m_fehlende_tabellen.clear();
    m_fremde_tabellen.clear();
    m_ortsname.reset();
    m_landvorgaben.reset();
    m_tabellen.clear();
    m_vertraege = Quelle();
    m_position = 0;
    m_quelle.reset();
}

bool TDM_Old_DB_Import::Tabelle_Vorhanden(const QString &Tabelle) const
{
    return m_tabellen.contains(Tabelle.trimmed().toUpper());
}

QStringList TDM_Old_DB_Import::GAA_Bezeichnungen() const
{
    QStringList l;
    for (const auto &k : m_kennungen)
        l << k.first;
    return l;
}

// Both sides are compared in the form Vergleichsform gives them, not letter by letter. If two
// designations agree in that form, the first in sort order wins. The result -1 means no match, and
// Kopiere_Vertrag then refuses the contract.
int TDM_Old_DB_Import::Get_GAA_Kennung_ID(const QString &Bezeichnung) const
{
    const QString gesucht = ::Vergleichsform(Bezeichnung);
    for (const auto &k : m_kennungen)
        if (::Vergleichsform(k.first) == gesucht)
            return k.second;
    return -1;
}

// Reads any loaded contract row without moving m_position. The name is raised to upper case here
// because the stored column names are, so callers may write it in either case.
QVariant TDM_Old_DB_Import::Vertragswert(int Zeile, const QString &Spalte) const
{
    return m_vertraege.wert(Zeile, Spalte.toUpper());
}

// Drops everything tied to the earlier connection. The statements go first because they were
// created with a pointer to the transaction; Transaktion and Anweisung make both anew on the next
// use. The column descriptions in m_ziele are kept.
void TDM_Old_DB_Import::Verbindung_Erneuert()
{
    m_anweisungen.clear();
    m_t.reset();
}

// --- reading the source ------------------------------------------------------------------

TDM_Old_DB_Import::Quelle TDM_Old_DB_Import::Lese(const QString &Sql, const QVariantList &Parameter)
{
    if (!Offen())
        throw qz::odbc::OdbcError(QStringLiteral("Keine Verbindung zur Datenquelle."));
    Quelle q;
    q.zeilen = m_quelle->Abfrage(Sql, Parameter);
    // Names and types are asked of the connection without naming a query, so they are fetched
    // right after Abfrage, before another query runs. The lists share one index: entry i of
    // spalten and of typen describes value i of each row, and Anhaengen depends on that.
    for (const QString &s : m_quelle->Spalten())
        q.spalten << s.trimmed().toUpper();
    q.typen = m_quelle->Spaltentypen();
    return q;
}

// True means the result can be used, even if it is empty because the table is missing. False means
// the table could not be read: the protocol then says so, and the caller skips this part while the
// rest of the contract is still copied. Tables read with Lese directly have no such tolerance; an
// error there is thrown up to Kopiere_Vertrag and undoes the contract.
bool TDM_Old_DB_Import::Lese_Optional(Quelle &Ergebnis, const QString &Tabelle, const QString &Sql,
                                      const QVariantList &Parameter)
{
    Ergebnis = Quelle();
    // a table the older file does not have reads as empty, said once per file
    if (!m_tabellen.isEmpty() && !Tabelle_Vorhanden(Tabelle)) {
        if (!m_fehlende_tabellen.contains(Tabelle)) {
            // The list is emptied only when a file is closed, so the remark lands in the protocol
            // of the first contract that needs the table and is not repeated for the following
            // ones.
            m_fehlende_tabellen << Tabelle;
            Protokolliere(QStringLiteral("Die ältere Datenbank enthält keine Tabelle %1; sie wird als leer gelesen.")
                              .arg(Tabelle));
        }
        return true;
    }
    try {
        Ergebnis = Lese(Sql, Parameter);
        return true;
    } catch (const qz::odbc::OdbcError &e) {
        Protokolliere(QStringLiteral("Vertrag %1: die Tabelle %2 der älteren Datenbank läßt sich nicht lesen, ihre "
                                     "Zeilen wurden nicht übernommen: %3")
                          .arg(m_vertragsname, Tabelle, e.message().trimmed()));
        return false;
    }
}

void TDM_Old_DB_Import::Protokolliere(const QString &Zeile)
{
    // Outside Kopiere_Vertrag the pointer is null and the line is simply dropped, so helper
    // methods can report without knowing who called them.
    if (m_protokoll)
        *m_protokoll << Zeile;
}

void TDM_Old_DB_Import::Nicht_Genommen(const QString &Tabelle, qsizetype Zeilen, const QString &Grund)
{
    // The test lets callers pass size() - 1 for "all but the one row taken": an empty result gives
    // -1 and one row gives 0, both without a line, while three rows report 2.
    if (Zeilen > 0)
        Protokolliere(QStringLiteral("Vertrag %1: %2 der Tabelle %3 der älteren Datenbank %4 nicht übernommen: %5.")
                          .arg(m_vertragsname, altZeilen(Zeilen), Tabelle,
                               Zeilen == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"), Grund));
}

qsizetype TDM_Old_DB_Import::Zeilenzahl(const QString &Tabelle, const QString &Spalte, const QVariant &Schluessel)
{
    // a table the file lacks or cannot read holds nothing to name here
    if (!m_tabellen.isEmpty() && !Tabelle_Vorhanden(Tabelle))
        return 0;
    try {
        // Table and column go into the SQL text, so callers must pass names fixed in the code;
        // only the key is bound. The matching rows are fetched in full and then counted.
        return Lese(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(Tabelle, Spalte), {Schluessel}).zeilen.size();
    } catch (const std::exception &) {
        return 0;
    }
}

// Names the rows linked to this key in tables that Open_Datenbank found but the copy does not
// read. It runs once per contract with the contract's old ID and once per copied building with
// that building's old ID. An unreadable table gets its own line, and the loop goes on with the
// next.
void TDM_Old_DB_Import::Fremde_Zeilen(const QString &Spalte, const QVariant &Schluessel)
{
    for (const auto &[tabelle, verbindung] : std::as_const(m_fremde_tabellen)) {
        if (verbindung != Spalte)
            continue;
        try {
            const Quelle q = Lese(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabelle, Spalte), {Schluessel});
            Nicht_Genommen(tabelle, q.zeilen.size(), QStringLiteral("die Übernahme kennt diese Tabelle nicht"));
        } catch (const std::exception &e) {
            Protokolliere(QStringLiteral("Vertrag %1: die Tabelle %2 der älteren Datenbank läßt sich nicht lesen, ihre "
                                         "Zeilen wurden nicht übernommen: %3")
                              .arg(m_vertragsname, tabelle, QString::fromUtf8(e.what()).trimmed()));
        }
    }
}

// --- writing the target ------------------------------------------------------------------

const TDM_Old_DB_Import::Zieltabelle &TDM_Old_DB_Import::Ziel(const QString &Tabelle)
{
    // The column description of a table is read from Firebird's system tables once and then kept,
    // as Anhaengen asks for it again with every row.
    auto it = m_ziele.find(Tabelle);
    if (it != m_ziele.end())
        return *it;
    Zieltabelle z;
    // Computed columns are left out because they cannot be written; a source column of that name
    // is then treated as one the database lacks. Firebird pads the names in its system tables,
    // hence TRIM. A column counts as NOT NULL if either it or its domain says so. The table name
    // is compared exactly, so it must be in upper case, and an unknown table gives an empty
    // description.
    qz::fb::Statement &s = Anweisung(
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, "
                       "F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) FROM "
                       "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL"));
    s.param(QStringLiteral("T")).setValue(Tabelle);
    s.execute();
    while (!s.eof()) {
        Zielspalte sp;
        sp.typ = static_cast<int>(s.asInteger(1));
        sp.unterart = static_cast<int>(s.asInteger(2));
        sp.skala = static_cast<int>(s.asInteger(3));
        sp.laenge = static_cast<int>(s.asInteger(4));
        sp.pflicht = s.asInteger(5) != 0;
        z.spalten.insert(s.asString(0).toUpper(), sp);
        s.next();
    }
    s.close();
    return *m_ziele.insert(Tabelle, z);
}

qz::fb::Transaction &TDM_Old_DB_Import::Transaktion()
{
    if (!m_t) {
        // Cached statements still point to the transaction they were made with, so they are
        // dropped before a new one takes its place. The transaction is only created here;
        // Kopiere_Vertrag starts it.
        m_anweisungen.clear();
        m_t = m_db.Create_IBTransaction();
        m_t->setOptions(qz::fb::TransactionOptions::editing());
    }
    return *m_t;
}

// Keeps one statement for each SQL text and hands the same object out again, so inserting a
// hundred similar rows prepares one text. Because the object is shared, a caller that reads a
// result has to finish and close it before the same text is used again, as Ziel and Neue_ID do.
qz::fb::Statement &TDM_Old_DB_Import::Anweisung(const QString &Sql)
{
    qz::fb::Transaction &t = Transaktion();
    auto it = m_anweisungen.find(Sql);
    if (it == m_anweisungen.end()) {
        auto s = std::make_shared<qz::fb::Statement>(&m_db.Hauptdatenbank(), &t);
        s->setSql(Sql);
        it = m_anweisungen.insert(Sql, s);
    }
    return **it;
}

QVariant TDM_Old_DB_Import::Neue_ID(const QString &Tabelle)
{
    // table names come from this file, never from the source's data
    qz::fb::Statement &s = Anweisung(QStringLiteral("SELECT GEN_ID(G_%1, 1) FROM RDB$DATABASE").arg(Tabelle));
    // Firebird generators stand outside transactions: a number drawn for a contract that is later
    // rolled back is not given back. The IDs may therefore have gaps, but the generator does not
    // hand out the same one twice.
    s.execute();
    const QVariant id = static_cast<int>(s.asInteger(0));
    s.close();
    return id;
}

namespace {

// The source value in the form of the target column; false when it cannot
// take it (the target column then keeps its own value).
bool umwandeln(const QVariant &Wert, int Quelltyp, int Zieltyp, int Skala, int Laenge, QVariant &Ergebnis)
{
    if (Wert.isNull()) {
        Ergebnis = QVariant();
        return true;
    }
    const QString text = Wert.toString();
    // The source type is decided before the target type, so a Boolean ends as 1 or 0 whatever
    // column receives it. A number other than 0 counts as true, which turns "-1" into 1; without a
    // number only "true" and "yes" do, and other text gives 0.
    if (qz::odbc::Ist_Wahrheitswert(Quelltyp)) {
        // a Boolean arrives as 1 or 0
        const QString t = text.trimmed().toLower();
        bool zahl = false;
        const double d = QLocale::c().toDouble(t, &zahl);
        Ergebnis = (zahl ? d != 0 : (t == QLatin1String("true") || t == QLatin1String("yes"))) ? 1 : 0;
        return true;
    }
    if (qz::odbc::Ist_Binaer(Quelltyp)) {
        // the driver hands binary data over as hexadecimal text
        Ergebnis = QByteArray::fromHex(text.toLatin1());
        return true;
    }
    switch (Zieltyp) {
    case kSmallint:
    case kInteger:
    case kInt64:
    case kFloat:
    case kDouble: {
        QString t = text.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            t = QStringLiteral("1");
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            t = QStringLiteral("0");
        // An empty text means "no value" and becomes NULL. Read as a number it would either fail
        // or pass for a real 0.
        if (t.isEmpty()) {
            Ergebnis = QVariant();
            return true;
        }
        bool ok = false;
        const double d = QLocale::c().toDouble(t, &ok);
        if (!ok || !std::isfinite(d))
            return false;
        // Firebird keeps decimals with a fixed number of places in integer types with a scale
        // other than 0, so such a column must receive the fraction: 12.34 stays 12.34. With scale
        // 0 the value is rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (Zieltyp == kFloat || Zieltyp == kDouble || Skala != 0)
            Ergebnis = d;
        else
            Ergebnis = static_cast<qint64>(std::llround(d));
        return true;
    }
    case kDate:
    case kTimestamp:
    case kTime: {
        if (text.trimmed().isEmpty()) {
            Ergebnis = QVariant();
            return true;
        }
        const QDateTime dt = alsZeitpunkt(text);
        if (!dt.isValid())
            return false;
        // A time column takes only the time part of the parsed value: "12/30/1899 08:30:00" is
        // stored as 08:30. Date and timestamp columns both receive the full date and time.
        Ergebnis = Zieltyp == kTime ? QVariant(dt.time()) : QVariant(dt);
        return true;
    }
    case kChar:
    // A length of 0 means that no limit is known, and the text is left alone. Otherwise the cut is
    // made silently here, "ABCDEF" becoming "ABCD" for a length of 4; Anhaengen notices it by
    // comparing the lengths and writes the line.
    case kVarchar: Ergebnis = Laenge > 0 && text.size() > Laenge ? text.left(Laenge) : text; return true;
    default: Ergebnis = Wert; return true;
    }
}

// What a source value is not, when its target column cannot take it.
QString unlesbarAls(int Zieltyp)
{
    // umwandeln refuses values only for number, date and time columns, so the default branch
    // speaks for the number types.
    switch (Zieltyp) {
    case kDate:
    case kTimestamp: return QStringLiteral("kein lesbares Datum");
    case kTime: return QStringLiteral("keine lesbare Uhrzeit");
    default: return QStringLiteral("keine lesbare Zahl");
    }
}

} // namespace

// Inserts one row put together in three layers, each overwriting the one before: Vorgaben, the
// source row, Setzen. A contract flag starts as 0 from Vorgaben, a 1 in the source replaces it,
// and an ID in Setzen beats both. With no source, or a row number beyond its end, only Vorgaben
// and Setzen count, which callers use to create a row the older file does not have. Returns the
// row's ID, or null when the table has no ID column and Setzen names none.
QVariant TDM_Old_DB_Import::Anhaengen(const QString &Tabelle, const Quelle *Q, int Zeile, const QStringList &Ausnahmen,
                                      const QVariantMap &Setzen, const QVariantMap &Vorgaben)
{
    if (Vor_Tabelle)
        Vor_Tabelle(Tabelle);
    const Zieltabelle &ziel = Ziel(Tabelle);
    if (ziel.spalten.isEmpty())
        throw std::runtime_error(QStringLiteral("Tabelle %1 fehlt in der Datenbank.").arg(Tabelle).toStdString());
    // the columns in a fixed order, so that one statement serves each
    // table and set of columns
    QMap<QString, QVariant> werte;
    // Defaults for columns the target table does not have are passed over, and so are such entries
    // of Setzen further down. Callers can therefore list a column without asking first whether
    // this table has it.
    for (auto it = Vorgaben.cbegin(); it != Vorgaben.cend(); ++it)
        if (ziel.spalten.contains(it.key()))
            werte.insert(it.key(), it.value());
    if (Q && Zeile >= 0 && Zeile < Q->zeilen.size()) {
        const QVariantList &zeile = Q->zeilen.at(Zeile);
        for (int i = 0; i < Q->spalten.size(); ++i) {
            const QString &name = Q->spalten.at(i);
            // Columns named here are mostly keys of the older file. Copied as they stand, they
            // would point to whatever row happens to bear that number in the target, so callers
            // exclude them and supply the new key through Setzen.
            if (Ausnahmen.contains(name, Qt::CaseInsensitive))
                continue;
            auto sp = ziel.spalten.constFind(name);
            if (sp == ziel.spalten.cend()) {
                // a column only the source has: its value is named
                const QVariant alt = zeile.value(i);
                // Only a value that would really be lost is reported. Null and blank ones are
                // passed over, or the protocol would list the column for each row that leaves it
                // unused.
                if (!alt.isNull() && !alt.toString().trimmed().isEmpty())
                    Protokolliere(QStringLiteral("Vertrag %1: der Wert '%2' der Spalte %3 der Tabelle %4 wurde nicht "
                                                 "übernommen: die Datenbank hat keine solche Spalte.")
                                      .arg(m_vertragsname, altAnzeige(alt), name, Tabelle));
                continue;
            }
            QVariant wert;
            // A value that cannot be converted costs only its own column: the default from
            // Vorgaben stays if there is one, and otherwise the column is missing from the INSERT
            // unless Setzen supplies it. The same holds for the checks below that end in continue.
            if (!umwandeln(zeile.value(i), Q->typen.value(i), sp->typ, sp->skala, sp->laenge, wert)) {
                Protokolliere(QStringLiteral("Vertrag %1: der Wert '%2' der Spalte %3 der Tabelle %4 ist %5 und wurde "
                                             "nicht übernommen.")
                                  .arg(m_vertragsname, zeile.value(i).toString(), name, Tabelle, unlesbarAls(sp->typ)));
                continue;
            }
            // a text with a character the database cannot hold (it keeps
            // WIN1252) stays out, named, instead of failing the contract
            if (wert.typeId() == QMetaType::QString) {
                if (const QString zeichen = qz::Zeichensatzpruefung::Fremdes_Zeichen(wert.toString());
                    !zeichen.isEmpty()) {
                    Protokolliere(QStringLiteral("Vertrag %1: der Text '%2' der Spalte %3 der Tabelle %4 enthält das "
                                                 "Zeichen \"%5\", das die Datenbank nicht speichern kann, und wurde "
                                                 "nicht übernommen.")
                                      .arg(m_vertragsname, altAnzeige(zeile.value(i)), name, Tabelle, zeichen));
                    continue;
                }
            }
            // a value no contract can have (outside its field's range, a text
            // with a control character) is not taken, named by its field
            const QString ort = Tabelle + QLatin1Char('.') + name;
            // (a text as the source holds it, before it is cut to its column)
            if (const QString grund = wert.typeId() == QMetaType::QString
                                          ? qz::Wertebereiche::Textgrund(zeile.value(i).toString(), 0)
                                          : qz::Wertebereiche::Grund(ort, wert);
                !grund.isEmpty()) {
                const QString beschriftung = qz::Wertebereiche::Beschriftung(ort);
                const QString feld = beschriftung.isEmpty() ? name : beschriftung;
                Protokolliere(QStringLiteral("Vertrag %1: der Wert '%2' der Spalte %3 der Tabelle %4 wurde nicht "
                                             "übernommen: %5")
                                  .arg(m_vertragsname, zeile.value(i).toString(), name, Tabelle,
                                       qz::Wertebereiche::Meldung(feld, grund)));
                continue;
            }
            // The cut in umwandeln is what makes a text shorter on its way here, so a smaller
            // length is proof of it. Unlike the cases above there is no continue: the shortened
            // text is stored.
            if (wert.typeId() == QMetaType::QString && wert.toString().size() < zeile.value(i).toString().size())
                Protokolliere(QStringLiteral("Vertrag %1: der Text der Spalte %2 der Tabelle %3 ist länger als %4 "
                                             "Zeichen und wurde gekürzt übernommen.")
                                  .arg(m_vertragsname, name, Tabelle)
                                  .arg(sp->laenge));
            // a column that must hold a value keeps the new row's own
            if (wert.isNull() && sp->pflicht && werte.contains(name))
                continue;
            // A null also gets here if the column may be empty or has no default. A NULL in the
            // source thus replaces the default of a nullable column, while a NOT NULL column keeps
            // it.
            werte.insert(name, wert);
        }
    }
    for (auto it = Setzen.cbegin(); it != Setzen.cend(); ++it)
        if (ziel.spalten.contains(it.key()))
            werte.insert(it.key(), it.value());
    QVariant neu;
    // Draws a number unless the caller brings one, as happens for the contract row, whose ID
    // Kopiere_Vertrag fetched beforehand. This also overwrites an ID that came along from the
    // source because the caller had not excluded it.
    if (ziel.spalten.contains(kID) && !Setzen.contains(kID)) {
        neu = Neue_ID(Tabelle);
        werte.insert(kID, neu);
    } else if (Setzen.contains(kID)) {
        neu = Setzen.value(kID);
    }
    QStringList spalten;
    QStringList platz;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        spalten << it.key();
        platz << QStringLiteral("?");
    }
    qz::fb::Statement &s =
        Anweisung(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Tabelle, spalten.join(QStringLiteral(", ")), platz.join(QStringLiteral(", "))));
    int i = 0;
    // The map is walked in the same key order as when the column list was built, so value i
    // belongs to placeholder i. Nothing may be added to werte between the two loops.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it, ++i)
        s.param(i).setValue(it.value());
    s.execute();
    return neu;
}

// The new IDs returned by Anhaengen are dropped here, so this suits rows to which no other copied
// row refers. Parties, land register entries, parcels and buildings have dependants and are
// therefore inserted in loops of their own.
void TDM_Old_DB_Import::Anhaengen_Alle(const QString &Tabelle, const Quelle &Q, const QStringList &Ausnahmen,
                                       const QVariantMap &Setzen)
{
    for (int i = 0; i < Q.zeilen.size(); ++i)
        Anhaengen(Tabelle, &Q, i, Ausnahmen, Setzen);
}

// Creates a new memo row in each case and returns its ID, so the caller can store a valid
// reference even if the source had none. Two references to the same old memo end up with a copy
// each. The text is read from F_TEXT and written to TEXT. An unreadable memo table throws and
// thereby ends the copy of the contract.
QVariant TDM_Old_DB_Import::Kopiere_Memo(const QVariant &Nummer)
{
    // a missing reference reads as 0, and so does a missing memo row: the
    // new row then holds an empty text
    const int nummer = Nummer.isNull() ? 0 : Nummer.toInt();
    QString text;
    const Quelle memo = Lese(QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID = ?"), {nummer});
    if (!memo.leer() && memo.wert(0, kID).toInt() == nummer)
        text = memo.wert(0, QStringLiteral("F_TEXT")).toString();
    // The text reaches Anhaengen through Setzen, whose values are not examined there, so the
    // character check has to be made here. The reference stays valid, but to an empty memo.
    if (const QString zeichen = qz::Zeichensatzpruefung::Fremdes_Zeichen(text); !zeichen.isEmpty()) {
        Protokolliere(QStringLiteral("Vertrag %1: der Text '%2' der Spalte F_TEXT der Tabelle MEMOFELDER (ID %3) "
                                     "enthält das Zeichen \"%4\", das die Datenbank nicht speichern kann, und wurde "
                                     "nicht übernommen.")
                          .arg(m_vertragsname, altAnzeige(text))
                          .arg(nummer)
                          .arg(zeichen));
        text.clear();
    }
    return Anhaengen(QStringLiteral("MEMOFELDER"), nullptr, -1, {}, {{QStringLiteral("TEXT"), text}});
}

QVariantMap TDM_Old_DB_Import::Vertragsvorgaben()
{
    // The name is fetched once per opened file. Without a settings object it is taken as empty,
    // and that result is remembered too.
    if (!m_ortsname) {
        const std::unique_ptr<TDBEinstellungen> e = m_db.DB_Einstellungen();
        m_ortsname = e ? e->ReadString(QStringLiteral("ORT"), QStringLiteral("NAME"), QString()) : QString();
    }
    // These are only the lowest layer in Anhaengen: a creator or creation date recorded in the
    // older contract replaces the current user and time.
    QVariantMap v {
        {QStringLiteral("USER_ERSTELLT"), m_anmeldung.Benutzer_Name()},
        {QStringLiteral("DATUM_ERSTELLT"), QDateTime::currentDateTime()},
        {QStringLiteral("GR_ORTSNAME"), *m_ortsname},
        {QStringLiteral("PLAUSI_MELDUNGSART"), QStringLiteral("ungeprüft")},
    };
    for (const char *spalte : kVertragNull)
        v.insert(QString::fromLatin1(spalte), 0);
    return v;
}

const QHash<QString, QString> &TDM_Old_DB_Import::Landvorgaben()
{
    // the office's defaults as they stand when the run starts (the import
    // teaches the store nothing)
    if (!m_landvorgaben)
        m_landvorgaben = qz::landvorgaben::Lies_Gespeicherte(Anweisung(qz::landvorgaben::Abfrage()));
    return *m_landvorgaben;
}

// --- the copy of one contract ----------------------------------------------------------

void TDM_Old_DB_Import::Kopiere_Vertrag(QStringList &Protokoll, bool Neue_Kennung, const QString &Kennung)
{
    // The error list belongs to the contract session. It is emptied first so that what Ende
    // appends to the protocol at the end comes from this copy alone.
    QStringList &fehler = m_vertrag.Fehlerliste();
    fehler.clear();
    Protokoll.clear();
    const QString regNr = Wert(QStringLiteral("REG_NR_STR")).toString();
    const int regJahr = Wert(QStringLiteral("REG_JAHR")).toInt();
    const int altID = Wert(kID).toInt();
    // the lines of the copy (values that could not be read, tables the
    // file lacks) go to this contract's protocol
    m_protokoll = &Protokoll;
    // Heads the lines that the helper methods write, for example "123/1998", and so must be set
    // before the first of them is called.
    m_vertragsname = QStringLiteral("%1/%2").arg(regNr).arg(regJahr);
    // Its destructor runs on each way out of the function, early returns included. It clears
    // m_protokoll through a reference to that pointer, so that no pointer to the caller's list
    // survives the call, and then appends the collected errors and the separator line.
    struct Ende {
        QStringList &protokoll;
        QStringList &fehler;
        QStringList *&offen;
        ~Ende()
        {
            offen = nullptr;
            protokoll << fehler;
            protokoll << QStringLiteral("*****************");
        }
    } ende {Protokoll, fehler, m_protokoll};

    int kennung = 0;
    if (m_anmeldung.GAA_Kennung_Aktiv()) {
        const QString text = Neue_Kennung ? Kennung : Wert(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).toString();
        Protokoll << QStringLiteral("Kopiere Vertrag: %1/%2; GAA-Kennung: %3; ID: %4")
                         .arg(regNr)
                         .arg(regJahr)
                         .arg(text)
                         .arg(altID);
        kennung = Get_GAA_Kennung_ID(text);
        // This refusal and the one for a duplicate number come before the transaction is started
        // and an ID is drawn, so there is nothing to undo.
        if (kennung == -1) {
            Protokoll << QStringLiteral("GAA-Kennung: \"%1\" ist keine gültige Kennung.").arg(text);
            return;
        }
        // the designation the contract had, when the clerk chose another
        const QString alt = Wert(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).toString().trimmed();
        if (Neue_Kennung && !alt.isEmpty() && ::Vergleichsform(alt) != ::Vergleichsform(text))
            Protokolliere(QStringLiteral("Vertrag %1: die Gutachterausschusskennung '%2' der älteren Datenbank wurde "
                                         "durch '%3' ersetzt.")
                              .arg(m_vertragsname, alt, text.trimmed()));
    } else {
        Protokoll << QStringLiteral("Kopiere Vertrag: %1/%2; ID: %3").arg(regNr).arg(regJahr).arg(altID);
        // without committee codes every contract has the code 0: the
        // designation of the older file is named
        const QString alt = Wert(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).toString().trimmed();
        if (!alt.isEmpty() && alt != QLatin1String("0"))
            Protokolliere(QStringLiteral("Vertrag %1: die Gutachterausschusskennung '%2' der älteren Datenbank wurde "
                                         "nicht übernommen: Kennungen sind nicht eingeschaltet, der Vertrag hat die "
                                         "Kennung 0.")
                              .arg(m_vertragsname, alt));
    }
    // The number is checked together with year and committee code, so kennung must be settled
    // before this point; it stays 0 when codes are switched off.
    if (m_vertrag.Check_RegNr_Doppelt(regNr, regJahr, kennung)) {
        Protokoll << QStringLiteral("Vertrag kann nicht importiert werden, da bereits ein Vertrag mit der angegebenen "
                                    "Reg.-Nr. besteht.");
        return;
    }
    // the whole contract, its row included, is one transaction: a copy that
    // fails leaves nothing behind
    int neu = -1;
    try {
        // Starting the transaction and drawing the ID have a try block of their own, so that a
        // failure here is reported as "no new contract could be created" and not as an error of
        // the copy. The ID is needed early, because both the contract row and its dependent rows
        // carry it.
        Transaktion().start();
        neu = Neue_ID(QStringLiteral("VERTRAGSDATEN")).toInt();
    } catch (const std::exception &e) {
        fehler << QStringLiteral("function TDM_Old_DB_Import.Kopiere_Vertrag\r\n") + QString::fromUtf8(e.what());
        Protokoll << QStringLiteral(
            "Vertrag kann nicht importiert werden, da kein neuer Vertrag angelegt werden kann.");
        try {
            // m_t is still null if creating the transaction was what failed. An error of the
            // rollback itself is swallowed, as the actual cause is already in the list.
            if (m_t && m_t->isActive())
                m_t->rollback();
        } catch (...) { }
        return;
    }
    QString neueNr;
    int neuesJahr = 0;
    try {
        Kopiere_Vertragsdaten(neu, kennung);
        // number and year as they were stored
        qz::fb::Statement &s = Anweisung(QStringLiteral("SELECT REG_NR_STR, REG_JAHR FROM VERTRAGSDATEN WHERE ID = ?"));
        // The row is read back within the same transaction, which can see its own uncommitted
        // insert. The comparison thus uses what the database really holds, including any
        // shortening on the way.
        s.param(0).setValue(neu);
        s.execute();
        if (!s.eof()) {
            neueNr = s.asString(0);
            neuesJahr = static_cast<int>(s.asInteger(1));
        }
        s.close();
    } catch (const std::exception &e) {
        // Kopiere_Vertragsdaten and the methods below it let their exceptions pass up to here.
        // Rolling back removes all rows inserted for this contract, whichever table failed; the
        // caller learns of it from the protocol line, as nothing is thrown further.
        Protokoll << QStringLiteral("Fehler:") + QString::fromUtf8(e.what());
        try {
            if (m_t && m_t->isActive())
                m_t->rollback();
        } catch (const std::exception &r) {
            fehler << QStringLiteral("Zurücknehmen: ") + QString::fromUtf8(r.what());
        }
        return;
    }
    // the stored number and year must be those of the source; a difference
    // is reported, the contract kept
    if (regNr.trimmed() != neueNr || regJahr != neuesJahr)
        Protokoll << QStringLiteral("Fehler: Unterschied festgestellt importierter Vertrag unterscheidet sich von "
                                    "Original: %1/%2; ID: %3")
                         .arg(neueNr)
                         .arg(neuesJahr)
                         .arg(neu);
    // Only now does the contract become visible to others. After a commit m_t is kept, so the next
    // contract starts it again and can use the prepared statements once more. A commit that fails
    // is reported and rolled back.
    try {
        m_t->commit();
    } catch (const std::exception &e) {
        Protokoll << QStringLiteral("Fehler:") + QString::fromUtf8(e.what());
        try {
            if (m_t->isActive())
                m_t->rollback();
        } catch (...) { }
    }
}

// Copies the contract and its dependent rows in an order that lets each reference name a row
// already written: memos, contract, then the parts that carry its ID. It neither starts nor ends
// the transaction and passes errors up; Kopiere_Vertrag does both and cleans up. Old IDs are used
// only for reading, new ones only for writing.
void TDM_Old_DB_Import::Kopiere_Vertragsdaten(int Neu_ID, int Kennung)
{
    Quelle vertrag;
    vertrag.spalten = m_vertraege.spalten;
    vertrag.typen = m_vertraege.typen;
    // The current contract becomes row 0 of a result of its own, with the column names and types
    // it was loaded with, so that it can go through Anhaengen like any other source. m_position
    // must therefore name a loaded row.
    vertrag.zeilen << m_vertraege.zeilen.value(m_position);
    const QVariant alt = vertrag.wert(0, kID);
    const QVariant neu(Neu_ID);
    const int art = vertrag.wert(0, QStringLiteral("ART")).toInt();

    // 1. the memos, then the contract row over the values a new contract
    //    starts with; the register number's leading digits give REG_NR
    const QVariant memo = Kopiere_Memo(vertrag.wert(0, QStringLiteral("ID_MEMO")));
    const QVariant historie = Kopiere_Memo(vertrag.wert(0, QStringLiteral("ID_MEMO_HISTORIE")));
    const QVariant erfassung = Kopiere_Memo(vertrag.wert(0, QStringLiteral("ID_MEMO_ERFASSUNG")));
    // The new contract starts with an empty memo here. The source's ID_MEMO_GIS is excluded below,
    // so an old reference is neither followed nor kept.
    const QVariant gis =
        Anhaengen(QStringLiteral("MEMOFELDER"), nullptr, -1, {}, {{QStringLiteral("TEXT"), QString()}});
    // Takes up to nine leading digits, which fit an int: " 0123a" gives 123 and "12-3" gives 12. A
    // number that starts with a letter, such as "A17", leaves REG_NR as NULL.
    static const QRegularExpression fuehrend(QStringLiteral("^\\s*(\\d{1,9})"));
    const QRegularExpressionMatch nummer = fuehrend.match(vertrag.wert(0, QStringLiteral("REG_NR_STR")).toString());
    Anhaengen(QStringLiteral("VERTRAGSDATEN"), &vertrag, 0,
              {kID, QStringLiteral("ID_MEMO"), QStringLiteral("ID_MEMO_ERFASSUNG"), QStringLiteral("ID_MEMO_HISTORIE"),
               QStringLiteral("ID_MEMO_GIS"), QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("REG_NR")},
              {{kID, neu},
               {QStringLiteral("ID_MEMO"), memo},
               {QStringLiteral("ID_MEMO_HISTORIE"), historie},
               {QStringLiteral("ID_MEMO_ERFASSUNG"), erfassung},
               {QStringLiteral("ID_MEMO_GIS"), gis},
               {QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"), Kennung},
               {QStringLiteral("REG_NR"), nummer.hasMatch() ? QVariant(nummer.captured(1).toInt()) : QVariant()}},
              Vertragsvorgaben());

    // 2. parties with their contacts
    Kopiere_Parteien(alt, neu);
    // 3. attached objects
    Quelle objekte;
    if (Lese_Optional(objekte, QStringLiteral("ZUS_OBJEKTE"),
                      QStringLiteral("SELECT * FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {alt}))
        Anhaengen_Alle(QStringLiteral("ZUS_OBJEKTE"), objekte, {kID, kVertrag}, {{kVertrag, neu}});
    // 4. land register and parcels
    Kopiere_Grundbuch(alt, neu, art);
    // 5. the free definitions: a later row overwrites an earlier one
    const Quelle frei = Lese(QStringLiteral("SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = ?"), {alt});
    // With three rows the last is copied and two are named as left out. With none the result stays
    // empty, and Anhaengen still inserts a row that holds just the contract and its ART, so a
    // contract has its row in either case.
    Quelle freiZeile;
    freiZeile.spalten = frei.spalten;
    freiZeile.typen = frei.typen;
    if (!frei.leer())
        freiZeile.zeilen << frei.zeilen.last();
    Nicht_Genommen(QStringLiteral("FREIE_DEFINITION"), frei.zeilen.size() - 1,
                   QStringLiteral("ein Vertrag hat eine Zeile der freien Felder, es gilt die letzte"));
    Anhaengen(QStringLiteral("FREIE_DEFINITION"), &freiZeile, 0, {kVertrag},
              {{kVertrag, neu}, {QStringLiteral("ART"), art}});
    // 6. special features, deviating part areas, relations
    Quelle besonderheiten;
    Quelle teilbereiche;
    Quelle verhaeltnisse;
    // The three tables are linked with &&, so they are copied together or not at all, and nothing
    // is inserted until the last has been read. A table the file does not have counts as read and
    // empty and does not hold the others back.
    if (Lese_Optional(besonderheiten, QStringLiteral("BESONDERHEITEN"),
                      QStringLiteral("SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER"), {alt})
        && Lese_Optional(teilbereiche, QStringLiteral("ABW_TEILBEREICHE"),
                         QStringLiteral("SELECT * FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER"),
                         {alt})
        && Lese_Optional(verhaeltnisse, QStringLiteral("VERHAELTNISSE"),
                         QStringLiteral("SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER"),
                         {alt})) {
        const QStringList ohne {kID, kVertrag, kGebaeude, QStringLiteral("ART")};
        Anhaengen_Alle(QStringLiteral("BESONDERHEITEN"), besonderheiten, ohne, {{kVertrag, neu}});
        Anhaengen_Alle(QStringLiteral("ABW_TEILBEREICHE"), teilbereiche, ohne, {{kVertrag, neu}});
        Anhaengen_Alle(QStringLiteral("VERHAELTNISSE"), verhaeltnisse, ohne, {{kVertrag, neu}});
    }
    // 7.-10. by object type; the rows of a part the type has no place for
    // are named
    Kopiere_Boden(alt, neu, art);
    // These tables have not been read when their branch is skipped, so the rows are counted only
    // now, for the protocol. If there are none, Nicht_Genommen writes nothing.
    const auto ohnePlatz = [&](const char *tabelle, const char *was) {
        const QString t = QString::fromLatin1(tabelle);
        Nicht_Genommen(t, Zeilenzahl(t, kVertrag, alt),
                       QStringLiteral("die Objektart %1 hat %2").arg(art).arg(QString::fromUtf8(was)));
    };
    if (qz::vertragsregeln::Hat_Miteigentumsanteil(art))
        Kopiere_Teileigentum(alt, neu);
    else
        ohnePlatz("TEILEIGENTUM", "kein Wohnungs- oder Teileigentum");
    // This test and the two beside it are independent of each other: a type from 7 to 14 receives
    // its leasehold rows in addition to whatever flat or building rows the other rules grant it.
    if (art >= 7 && art <= 14)
        Kopiere_Erbbau(alt, neu);
    else
        ohnePlatz("ERBBAU", "kein Erbbaurecht");
    if (qz::vertragsregeln::Hat_Gebaeude(art))
        Kopiere_Gebaeude(alt, neu, art);
    else
        ohnePlatz("GEBAEUDE", "keine Gebäude");
    // 11. the rows of tables the copy does not know
    Fremde_Zeilen(kVertrag, alt);
}

void TDM_Old_DB_Import::Kopiere_Parteien(const QVariant &Alt, const QVariant &Neu)
{
    // buyers, sellers, others, each followed by its contacts
    for (int art : {0, 1, 2}) {
        Quelle parteien;
        if (!Lese_Optional(parteien, QStringLiteral("KAEUFER_VERKAUEFER"),
                           QStringLiteral("SELECT * FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN = ? AND ART = ? "
                                          "ORDER BY NUMMER"),
                           {Alt, art}))
            continue;
        for (int i = 0; i < parteien.zeilen.size(); ++i) {
            // The party goes in before its contacts are read, because they need its new ID. The
            // old ID finds the contacts in the source and the new one replaces it in
            // ID_KAEUFER_VERKAUEFER. If the contacts cannot be read, the party stays and the loop
            // continues.
            const QVariant partei = Anhaengen(QStringLiteral("KAEUFER_VERKAUEFER"), &parteien, i, {kID, kVertrag},
                                              {{kVertrag, Neu}, {QStringLiteral("ART"), art}});
            Quelle kontakte;
            if (Lese_Optional(kontakte, QStringLiteral("KAEUFER_KONTAKT"),
                              QStringLiteral("SELECT * FROM KAEUFER_KONTAKT WHERE ID_KAEUFER_VERKAUEFER = ?"),
                              {parteien.wert(i, kID)}))
                Anhaengen_Alle(QStringLiteral("KAEUFER_KONTAKT"), kontakte,
                               {kID, QStringLiteral("ID_KAEUFER_VERKAUEFER")},
                               {{QStringLiteral("ID_KAEUFER_VERKAUEFER"), partei}});
        }
    }
}

// Walks down three levels, from register entry to parcel to use, each time reading with the old
// key and writing with the new one: if entry 17 is stored as 4021, the parcels found under 17 are
// written with ID_GRUNDBUCH 4021. The tables are read with Lese, so an error in one of them ends
// the whole contract.
void TDM_Old_DB_Import::Kopiere_Grundbuch(const QVariant &Alt, const QVariant &Neu, int Art)
{
    const Quelle grundbuch =
        Lese(QStringLiteral("SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {Alt});
    for (int g = 0; g < grundbuch.zeilen.size(); ++g) {
        const QVariant neuerEintrag =
            Anhaengen(QStringLiteral("GRUNDBUCH"), &grundbuch, g, {kID, kVertrag}, {{kVertrag, Neu}});
        const Quelle flurstuecke = Lese(QStringLiteral("SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH = ? ORDER BY ID"),
                                        {grundbuch.wert(g, kID)});
        for (int f = 0; f < flurstuecke.zeilen.size(); ++f) {
            // The contract's key is set although the source's own is not excluded: Setzen is the
            // last layer and overwrites an old value that came along.
            const QVariant neuesFlurstueck =
                Anhaengen(QStringLiteral("FLURSTUECKE"), &flurstuecke, f, {kID, QStringLiteral("ID_GRUNDBUCH")},
                          {{QStringLiteral("ID_GRUNDBUCH"), neuerEintrag}, {kVertrag, Neu}});
            // the uses of agricultural land and other areas (types 4 and 19)
            if (!qz::ungenutzt::Nutzt_Landwirtschaft(Art)) {
                Nicht_Genommen(
                    QStringLiteral("NUTZUNGEN"),
                    Zeilenzahl(QStringLiteral("NUTZUNGEN"), QStringLiteral("ID_FLURSTUECKE"), flurstuecke.wert(f, kID)),
                    QStringLiteral("die Objektart %1 führt keine Nutzungen").arg(Art));
                continue;
            }
            const Quelle nutzungen =
                Lese(QStringLiteral("SELECT * FROM NUTZUNGEN WHERE ID_FLURSTUECKE = ? ORDER BY ID"),
                     {flurstuecke.wert(f, kID)});
            Anhaengen_Alle(QStringLiteral("NUTZUNGEN"), nutzungen, {kID, QStringLiteral("ID_FLURSTUECKE")},
                           {{QStringLiteral("ID_FLURSTUECKE"), neuesFlurstueck}, {kVertrag, Neu}});
        }
    }
}

void TDM_Old_DB_Import::Kopiere_Boden(const QVariant &Alt, const QVariant &Neu, int Art)
{
    // All three tables are read before the type is looked at, since each branch below needs either
    // their rows or their number for the protocol.
    const Quelle land = Lese(QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    const Quelle sonstige =
        Lese(QStringLiteral("SELECT * FROM LAGE_FL_SONSTIGE WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {Alt});
    const Quelle abschlag =
        Lese(QStringLiteral("SELECT * FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN = ? ORDER BY NUMMER"), {Alt});
    // the types with land pages (1 to 14, agricultural land and other areas
    // 4 and 19) keep a land record; object type 0 has none
    const bool landwirtschaft = qz::ungenutzt::Nutzt_Landwirtschaft(Art);
    // A type above 14 gets past this test only if Nutzt_Landwirtschaft accepts it. For type 0 and
    // the other types turned away, the rows are named and no land record is created.
    if ((Art < 1 || Art > 14) && !landwirtschaft) {
        const QString grund = QStringLiteral("die Objektart %1 hat keine Bodenangaben").arg(Art);
        Nicht_Genommen(QStringLiteral("UNBEBAURLAND"), land.zeilen.size(), grund);
        Nicht_Genommen(QStringLiteral("LAGE_FL_SONSTIGE"), sonstige.zeilen.size(), grund);
        Nicht_Genommen(QStringLiteral("GRDST_ABSCHLAG"), abschlag.zeilen.size(), grund);
        return;
    }
    // Deductions and other location features exclude each other: agricultural types take
    // LAGE_FL_SONSTIGE, the others GRDST_ABSCHLAG, and the rows on the wrong side are named.
    if (!landwirtschaft)
        Anhaengen_Alle(QStringLiteral("GRDST_ABSCHLAG"), abschlag, {kID, kVertrag}, {{kVertrag, Neu}});
    else
        Nicht_Genommen(QStringLiteral("GRDST_ABSCHLAG"), abschlag.zeilen.size(),
                       QStringLiteral("land- und forstwirtschaftliche Flächen haben keine Abschläge für Zuschnitt"));
    // Without a land row in the source this reads null and creates an empty memo, and the insert
    // below then makes a row from the office's defaults. A contract that gets this far thus has
    // one land record, built from the first source row if there is one.
    const QVariant bemerkung = Kopiere_Memo(land.wert(0, QStringLiteral("ID_BEMERKUNGEN")));
    Anhaengen(QStringLiteral("UNBEBAURLAND"), &land, 0, {QStringLiteral("ID_BEMERKUNGEN"), kVertrag},
              {{kVertrag, Neu}, {QStringLiteral("ID_BEMERKUNGEN"), bemerkung}},
              qz::landvorgaben::Neue_Zeile(Landvorgaben()));
    Nicht_Genommen(QStringLiteral("UNBEBAURLAND"), land.zeilen.size() - 1,
                   QStringLiteral("ein Vertrag hat eine Zeile der Bodenangaben, es gilt die erste"));
    if (landwirtschaft)
        Anhaengen_Alle(QStringLiteral("LAGE_FL_SONSTIGE"), sonstige, {kID, kVertrag}, {{kVertrag, Neu}});
    else
        Nicht_Genommen(QStringLiteral("LAGE_FL_SONSTIGE"), sonstige.zeilen.size(),
                       QStringLiteral("die Objektart %1 hat keine sonstigen Lagemerkmale").arg(Art));
}

void TDM_Old_DB_Import::Kopiere_Teileigentum(const QVariant &Alt, const QVariant &Neu)
{
    const Quelle teileigentum = Lese(QStringLiteral("SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    const Quelle stellplaetze = Lese(QStringLiteral("SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    const Quelle sondernutzung = Lese(QStringLiteral("SELECT * FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    // Inserts a row even if the source has none, which then holds just the contract's key and
    // whatever the database adds.
    Anhaengen(QStringLiteral("TEILEIGENTUM"), &teileigentum, 0, {kVertrag}, {{kVertrag, Neu}});
    Anhaengen_Alle(QStringLiteral("STELLPLAETZE"), stellplaetze, {kID, kVertrag}, {{kVertrag, Neu}});
    Anhaengen_Alle(QStringLiteral("SONDERNUTZUNG"), sondernutzung, {kID, kVertrag}, {{kVertrag, Neu}});
    // the flat's own parts (not those of a building)
    for (int art : {1, 3, 5}) {
        const Quelle teile =
            Lese(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN = ? AND ART = ? "
                                "AND ID_GEBAEUDE IS NULL ORDER BY ID"),
                 {Alt, art});
        // The query takes only parts without a building, while Kopiere_Ein_Gebaeude selects by
        // building key, so no part is copied twice. The building reference is set to NULL
        // explicitly.
        Anhaengen_Alle(QStringLiteral("BAUTEILEINRICHTUNG"), teile, {kID, kGebaeude, kVertrag},
                       {{kVertrag, Neu}, {kGebaeude, QVariant()}, {QStringLiteral("ART"), art}});
    }
}

void TDM_Old_DB_Import::Kopiere_Erbbau(const QVariant &Alt, const QVariant &Neu)
{
    const Quelle erbbau = Lese(QStringLiteral("SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    const Quelle heimfall = Lese(QStringLiteral("SELECT * FROM HEIMFALL WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    // As with the land record, an empty source still leads to an empty memo and one ERBBAU row.
    // The 0 for KAEUFER is just a default and gives way to a value from the source.
    const QVariant bemerkung = Kopiere_Memo(erbbau.wert(0, QStringLiteral("ID_BEMERKUNGEN")));
    Anhaengen(QStringLiteral("ERBBAU"), &erbbau, 0, {kID, QStringLiteral("ID_BEMERKUNGEN"), kVertrag},
              {{kVertrag, Neu}, {QStringLiteral("ID_BEMERKUNGEN"), bemerkung}}, {{QStringLiteral("KAEUFER"), 0}});
    Anhaengen_Alle(QStringLiteral("HEIMFALL"), heimfall, {kID, kVertrag}, {{kVertrag, Neu}});
}

void TDM_Old_DB_Import::Kopiere_Gebaeude(const QVariant &Alt, const QVariant &Neu, int Art)
{
    const Quelle gebaeude =
        Lese(QStringLiteral("SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {Alt});
    const Quelle sachwert = Lese(QStringLiteral("SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN = ?"), {Alt});
    const Quelle aussen =
        Lese(QStringLiteral("SELECT * FROM AUSSENANLAGEN WHERE ID_VERTRAGSDATEN = ? ORDER BY ID"), {Alt});
    // a condominium has one building: only the first one of the source
    const bool wohnung = qz::vertragsregeln::Hat_Miteigentumsanteil(Art);
    // For a flat the loop ends after the first building in ID order. With three in the source, one
    // is copied and two are named below; other types take them all.
    for (int i = 0; i < gebaeude.zeilen.size() && (!wohnung || i == 0); ++i)
        Kopiere_Ein_Gebaeude(gebaeude, i, Neu);
    if (wohnung)
        Nicht_Genommen(QStringLiteral("GEBAEUDE"), gebaeude.zeilen.size() - 1,
                       QStringLiteral("eine Wohnung oder ein Teileigentum hat ein Gebäude, es gilt das erste"));
    Anhaengen_Alle(QStringLiteral("AUSSENANLAGEN"), aussen, {kID, kVertrag}, {{kVertrag, Neu}});
    // Written once per contract, not per building, and also when the source has no such row.
    Anhaengen(QStringLiteral("SACHWERT"), &sachwert, 0, {kVertrag}, {{kVertrag, Neu}});
}

void TDM_Old_DB_Import::Kopiere_Ein_Gebaeude(const Quelle &Gebaeude, int Zeile, const QVariant &Neu)
{
    // Three keys with similar names meet in this method: alt is the building's ID in the older
    // file, neu further down its new ID, and Neu the new ID of the contract. Dependent rows are
    // read with alt and written with neu, and with Neu where they carry the contract as well.
    const QVariant alt = Gebaeude.wert(Zeile, kID);
    // the operating costs first, so that the building names its new row;
    // their memo texts are not taken over
    QVariant bwk;
    // If GEBAEUDE has no such column in this file, there is nothing to follow. In that case, and
    // also when the cost row is missing or unreadable, bwk stays null and the new building is
    // stored without a reference, not with the old number.
    if (Gebaeude.index(QStringLiteral("ID_BWK")) >= 0) {
        Quelle kosten;
        if (Lese_Optional(kosten, QStringLiteral("BWK"), QStringLiteral("SELECT * FROM BWK WHERE ID = ?"),
                          {Gebaeude.wert(Zeile, QStringLiteral("ID_BWK"))})
            && !kosten.leer())
            bwk = Anhaengen(QStringLiteral("BWK"), &kosten, 0,
                            {kID, QStringLiteral("ID_MEMO_BETRIEB"), QStringLiteral("ID_MEMO_INST"),
                             QStringLiteral("ID_MEMO_MIETA"), QStringLiteral("ID_MEMO_SCHOEN"),
                             QStringLiteral("ID_MEMO_TGR"), QStringLiteral("ID_MEMO_VERW")},
                            {});
    }
    // over the values a new building starts with
    const QVariant neu =
        Anhaengen(QStringLiteral("GEBAEUDE"), &Gebaeude, Zeile, {kID, kVertrag, QStringLiteral("ID_BWK")},
                  {{kVertrag, Neu}, {QStringLiteral("ID_BWK"), bwk}},
                  {{QStringLiteral("CHECK_FOLGENUTZUNG"), 1},
                   {QStringLiteral("HAUPTGEBAEUDE"), 0},
                   {QStringLiteral("RND_AUS_ASSISTENT"), 0},
                   {QStringLiteral("ZUSEINFLUSS_FLAG"), 0},
                   {QStringLiteral("NHK_ZUAB_ART"), 2}});
    // rental units; a unit's own operating costs are made anew by the
    // building module when it needs them (a source key would name a row
    // of another contract)
    const Quelle einheiten =
        Lese(QStringLiteral("SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE = ? ORDER BY ID"), {alt});
    Anhaengen_Alle(QStringLiteral("MIETEINHEITEN"), einheiten, {kGebaeude, kID, kVertrag, QStringLiteral("ID_BWK")},
                   {{kGebaeude, neu}, {kVertrag, Neu}, {QStringLiteral("ID_BWK"), QVariant()}});
    // remaining-life determination with its ten memos
    Quelle rnd;
    if (Lese_Optional(rnd, QStringLiteral("RND_BESTIMMUNG"),
                      QStringLiteral("SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE = ? ORDER BY ID"), {alt})) {
        // The memo references are kept out of the source layer because they hold old IDs; setzen
        // puts the new ones in their place.
        QStringList ohne {kGebaeude, kID};
        ohne << rndMemos();
        for (int i = 0; i < rnd.zeilen.size(); ++i) {
            // Built anew for each row, since each determination gets ten memo rows of its own,
            // empty ones for references the source left open. They are created before the row that
            // names them.
            QVariantMap setzen {{kGebaeude, neu}};
            for (const QString &m : rndMemos())
                setzen.insert(m, Kopiere_Memo(rnd.wert(i, m)));
            Anhaengen(QStringLiteral("RND_BESTIMMUNG"), &rnd, i, ohne, setzen);
        }
    }
    // NHK surcharges and deductions
    Quelle zuabschlag;
    if (Lese_Optional(zuabschlag, QStringLiteral("NHK_ZUABSCHLAG"),
                      QStringLiteral("SELECT * FROM NHK_ZUABSCHLAG WHERE ID_GEBAEUDE = ? ORDER BY ID"), {alt}))
        Anhaengen_Alle(QStringLiteral("NHK_ZUABSCHLAG"), zuabschlag, {kID, kGebaeude}, {{kGebaeude, neu}});
    // the building's parts of the kinds 1, 3, 2 and 4
    for (int art : {1, 3, 2, 4}) {
        const Quelle teile =
            Lese(QStringLiteral("SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE = ? AND ART = ? ORDER BY ID"),
                 {alt, art});
        Anhaengen_Alle(QStringLiteral("BAUTEILEINRICHTUNG"), teile, {kID, kGebaeude, kVertrag},
                       {{kGebaeude, neu}, {kVertrag, Neu}, {QStringLiteral("ART"), art}});
    }
    // Needs the building's new ID and so comes after its insert. The old ID serves to find the
    // record's rows in the source.
    Kopiere_NHK2000(alt, neu);
    // the rows of tables the copy does not know
    Fremde_Zeilen(kGebaeude, alt);
}

void TDM_Old_DB_Import::Kopiere_NHK2000(const QVariant &Altes_Gebaeude, const QVariant &Neues_Gebaeude)
{
    // the tables of the record are optional: a file without one of them
    // reads it as empty
    Quelle nhk;
    // The NHK_2000 row leads the record: without one, this method copies nothing further for the
    // building. Only the first row is taken.
    if (!Lese_Optional(nhk, QStringLiteral("NHK_2000"), QStringLiteral("SELECT * FROM NHK_2000 WHERE ID_GEBAEUDE = ?"),
                       {Altes_Gebaeude})
        || nhk.leer())
        return;
    Anhaengen(QStringLiteral("NHK_2000"), &nhk, 0, {kID, kGebaeude}, {{kGebaeude, Neues_Gebaeude}});
    // per standard level the first modification row with its base value
    // and the other factors
    for (int stufe : {5, 4, 3, 2, 1}) {
        // Each level from 5 down to 1 is looked up on its own, and one without a modification row
        // is passed over, so a building may end up with fewer than five.
        Quelle mod;
        if (!Lese_Optional(mod, QStringLiteral("NHK2000_MODIFIZIER"),
                           QStringLiteral("SELECT * FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE = ? AND ID_STANDARD = ?"),
                           {Altes_Gebaeude, stufe})
            || mod.leer())
            continue;
        Quelle sonstige;
        if (Lese_Optional(sonstige, QStringLiteral("NHK2000_SONSTIGE"),
                          QStringLiteral("SELECT * FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE = ? AND ID_STANDARD = ?"),
                          {Altes_Gebaeude, stufe}))
            Anhaengen_Alle(QStringLiteral("NHK2000_SONSTIGE"), sonstige, {kID, kGebaeude},
                           {{kGebaeude, Neues_Gebaeude}});
        // Stays null if the modification has no base value or the row it refers to is missing; the
        // modification is then stored without a reference. Otherwise the base value is inserted
        // first, because its new ID has to go into the modification row.
        QVariant grundwert;
        const QVariant altGrundwert = mod.wert(0, QStringLiteral("ID_NHK2000_MOD_GRUNDW"));
        Quelle g;
        if (!altGrundwert.isNull()
            && Lese_Optional(g, QStringLiteral("NHK2000_MOD_GRUNDW"),
                             QStringLiteral("SELECT * FROM NHK2000_MOD_GRUNDW WHERE ID = ?"), {altGrundwert})
            && !g.leer())
            grundwert = Anhaengen(QStringLiteral("NHK2000_MOD_GRUNDW"), &g, 0,
                                  {kID, kGebaeude, QStringLiteral("ID_NHK2000_MOD_GRUNDW")}, {});
        // The level is set from the loop, and the old base value key is excluded so that only the
        // new one, or NULL, is stored.
        Anhaengen(QStringLiteral("NHK2000_MODIFIZIER"), &mod, 0,
                  {kID, kGebaeude, QStringLiteral("ID_NHK2000_MOD_GRUNDW")},
                  {{kGebaeude, Neues_Gebaeude},
                   {QStringLiteral("ID_STANDARD"), stufe},
                   {QStringLiteral("ID_NHK2000_MOD_GRUNDW"), grundwert}});
    }
    Quelle ausstattung;
    // Read by building alone and outside the loop over the levels, so these rows are copied even
    // for levels that have no modification row.
    if (Lese_Optional(ausstattung, QStringLiteral("NHK_2000_AUSST_STD"),
                      QStringLiteral("SELECT * FROM NHK_2000_AUSST_STD WHERE ID_GEBAEUDE = ?"), {Altes_Gebaeude}))
        Anhaengen_Alle(QStringLiteral("NHK_2000_AUSST_STD"), ausstattung, {kID, kGebaeude},
                       {{kGebaeude, Neues_Gebaeude}});
}
