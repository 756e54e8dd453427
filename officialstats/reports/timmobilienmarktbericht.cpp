/*
 * Builds a table of figures whose columns are statements kept in the database, with one row per
 * committee or market segment, and writes it as a CSV file or an Excel workbook.
 * Lese_Einstellungen fixes the number of columns, the separator and the definitions, Zeilen_Laden
 * the row keys, and Erzeuge_Zeitraeume the periods. Berechne_Zeitraum then fills each period cell
 * by cell, and the Schreibe methods only turn the finished cells into a file. Row keys must be
 * loaded before computing, or a run over segments or all committees has no rows. The column
 * statements share one long-lived transaction and a cache of prepared statements, which are
 * renewed together.
 */
#include "officialstats/reports/timmobilienmarktbericht.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "platform/excel/arbeitsmappe.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Also serves as a search text: the postcode step in Setze_SQL_Gutachterausschuss finds its place
// by looking for this exact wording. The names StartDatum and EndDatum must match the parameter
// keys set there and in Setze_SQL_Marktsegment.
const QString kDatum =
    QStringLiteral("((vertragsdaten.vertragsdatum >=:StartDatum) AND (vertragsdaten.vertragsdatum <=:EndDatum))");
// Starts with AND and no blank because it is put straight behind kDatum, whose closing bracket
// already separates the two words. It too is searched for when the postcode is added.
const QString kKennung = QStringLiteral("AND vertragsdaten.gutachterausschusskennung=:IDGAA");

// Ignores case because the statements are typed by administrators, who may write "where", "WHERE"
// or "Avg".
bool Enthaelt(const QString &text, const QString &teil)
{
    return text.contains(teil, Qt::CaseInsensitive);
}

// Replaces every occurrence, so a placeholder used twice in a statement is resolved in both
// places.
void Ersetze(QString &text, const QString &alt, const QString &neu)
{
    text.replace(alt, neu, Qt::CaseInsensitive);
}

// A new line with the condition: "AND" when the statement has a WHERE,
// else "WHERE".
void Bedingung_Anfuegen(QString &sql, const QString &bedingung)
{
    // The line break keeps the condition apart from the statement's last word and out of a "--"
    // remark that may end it.
    sql += (Enthaelt(sql, QStringLiteral("where")) ? QStringLiteral("\nAND ") : QStringLiteral("\nWHERE ")) + bedingung;
}

// Periods carry their bounds as text in this form, and Tag_Lesen turns them back into dates, so
// the two patterns must stay the same.
QString Tag(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate Tag_Lesen(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// A column value as the program's text: numbers with the decimal comma,
// dates in the short date form.
QString Als_Text(const QVariant &v)
{
    // A database null becomes an empty text, so in a CSV line nothing stands between the two
    // separators.
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return qz::text::floatToStr(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A timestamp at midnight is taken as a mere date: 01.03.2023 00:00:00 gives "01.03.2023",
        // while 08:30 keeps its time.
        return t.time() == QTime(0, 0) ? Tag(t.date()) : t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::QDate: return Tag(v.toDate());
    default: return v.toString();
    }
}

// Null counts as 0, but a text that is no number raises. Within Spaltenwert this marks the cell as
// faulty instead of passing off a wrong figure as 0.
double Als_Zahl(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!qz::text::strToFloat(v.toString(), d))
            throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(v.toString()));
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(v.toString()));
    return d;
}

// The number formats of the definitions are written the German way
// ("0,0000", "#.##0,00"); the workbook takes Excel's own notation.
QString Mappenformat(const QString &format)
{
    const int komma = format.lastIndexOf(QLatin1Char(','));
    const int punkt = format.lastIndexOf(QLatin1Char('.'));
    // Only a format whose last comma stands behind its last point is German. "#.##0,00" is
    // converted to "#,##0.00" and "0,0000" to "0.0000"; "0" and "#,##0.00" stay as they are.
    if (komma < 0 || punkt > komma)
        return format;
    QString f = format;
    // Both signs are swapped in one pass. Two replacements in a row would turn the points just
    // made from commas into commas again.
    for (QChar &c : f)
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
    return f;
}

// A cell for the workbook: a text that reads as a German number goes in as
// that number (as a spreadsheet takes a typed value), unless its column is
// text ("@").
QVariant Mappenwert(const QVariant &v, const QString &format)
{
    // Values that are already numbers need no reading. "@" is Excel's text format, so a value such
    // as "01234" keeps its leading zero there.
    if (v.typeId() != QMetaType::QString || format == QLatin1String("@"))
        return v;
    double d = 0;
    const QString t = v.toString().trimmed();
    // Spaltenwert hands over many figures as text, so "12,5" becomes the number 12.5 here and can
    // be summed in the sheet, while an error text stays text.
    if (!t.isEmpty() && qz::text::strToFloat(t, d))
        return d;
    return v;
}

// True when there is nothing to replace or the clerk says yes. Any other answer leaves the file
// alone, and the callers then return an empty file name.
bool Ersetzen_Erlaubt(const QString &datei, const QString &frage)
{
    if (!QFile::exists(datei))
        return true;
    if (qz::MessageDlg(frage, qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::Cancel)
        != qz::ModalResult::Yes)
        return false;
    return true;
}

} // namespace

// Only keeps the reference and the mode; the database is first used by the later calls. The
// database service must outlive this object, whose destructor may still roll back a transaction on
// it.
TImmobilienmarktbericht::TImmobilienmarktbericht(qz::Datenbankdienst &datenbank, IMBD_Modus modus, bool kennungenAktiv)
    : m_db(datenbank)
    , m_modus(modus)
    , m_kennungenAktiv(kennungenAktiv)
{ }

TImmobilienmarktbericht::~TImmobilienmarktbericht()
{
    // The prepared statements were made on m_lesend, so they go before it is rolled back. A
    // rollback is enough, as the transaction only reads.
    m_anweisungen.clear();
    if (m_lesend && m_lesend->isActive())
        m_lesend->rollback();
}

// The result is joined into the text of a SELECT, because a table name cannot be bound as a
// parameter. It must therefore stay one of these fixed names and never come from input.
QString TImmobilienmarktbericht::Definitionstabelle(IMBD_Modus modus)
{
    switch (modus) {
    case IMBD_Modus::Laender: return QStringLiteral("STATISTIK_DYN_Laender");
    case IMBD_Modus::Marktsegmente: return QStringLiteral("STATISTIK_DYN_MARKTSEGMENTE");
    default: return QStringLiteral("STATISTIK_DYN");
    }
}

// Each mode has its own section, so the number of columns and the separator can differ between the
// reports.
QString TImmobilienmarktbericht::Einstellungsabschnitt(IMBD_Modus modus)
{
    switch (modus) {
    case IMBD_Modus::Laender: return QStringLiteral("IMBD_LAENDER");
    case IMBD_Modus::Marktsegmente: return QStringLiteral("IMBD_MARKTSEGMENTE");
    default: return QStringLiteral("IMBD");
    }
}

QString TImmobilienmarktbericht::Titel(IMBD_Modus modus)
{
    switch (modus) {
    case IMBD_Modus::Laender: return QStringLiteral("Immobilienmarktbericht Bundesländer");
    case IMBD_Modus::Marktsegmente: return QStringLiteral("Immobilienmarktbericht Marktsegmente");
    default: return QStringLiteral("Immobilienmarktbericht Deutschland");
    }
}

QString TImmobilienmarktbericht::Protokolltitel(IMBD_Modus modus)
{
    switch (modus) {
    case IMBD_Modus::Laender: return QStringLiteral("Immobilienmarktbericht Länder Deutschland");
    case IMBD_Modus::Marktsegmente: return QStringLiteral("Immobilienmarktbericht Marktsegmente");
    default: return QStringLiteral("Immobilienmarktbericht Deutschland");
    }
}

// The year text follows directly: "2023" gives IMB_DE_2023, IMB_DE_Laender2023 or
// IMB_DE_Marktsegmente_2023.
QString TImmobilienmarktbericht::Praefix(IMBD_Modus modus)
{
    switch (modus) {
    case IMBD_Modus::Laender: return QStringLiteral("IMB_DE_Laender");
    case IMBD_Modus::Marktsegmente: return QStringLiteral("IMB_DE_Marktsegmente_");
    default: return QStringLiteral("IMB_DE_");
    }
}

void TImmobilienmarktbericht::Zeilen_Laden()
{
    // Emptied first so that a second call replaces the lists instead of doubling them. IDs and
    // names are filled in step, so the same index means the same committee in both.
    Kennung_IDs.clear();
    Kennung_Namen.clear();
    Segmente.clear();
    auto t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    s.setSql(QStringLiteral("SELECT ID,BEZ,SORT_ORDER FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    for (s.execute(); !s.eof(); s.next()) {
        Kennung_IDs << s.asString(0);
        Kennung_Namen << s.asString(1);
    }
    if (Modus_Marktsegmente()) {
        // The table has a row per Gemarkung, so a segment's name comes up repeatedly; the check
        // below keeps the first and drops the repeats.
        s.setSql(QStringLiteral("SELECT GEMARKUNG,SEGMENT,ID,SORT_ORDER FROM N_MARKTSEGMENTE_GEMARKUNG"));
        for (s.execute(); !s.eof(); s.next())
            if (!Segmente.contains(s.asString(1)))
                Segmente << s.asString(1);
    }
    s.close();
    t->rollback();
}

// von and bis are set before the postcode is checked, so they may be filled although an error text
// comes back. Use them only when the result is empty.
QString TImmobilienmarktbericht::Eingaben_Pruefen(const Auftrag &a, QDate &von, QDate &bis)
{
    const QString nurZahlen = QStringLiteral("Es dürfen nur Zahlen eingegeben werden!");
    if (a.Nach_Jahr) {
        bool ok = false;
        const int jahr = a.Jahr_Text.toInt(&ok);
        // Anything that is no whole number is refused first, so "20x3" gets the message about
        // digits and "23" the one about four places.
        if (a.Jahr_Text.isEmpty() || !ok)
            return nurZahlen;
        // The date test catches four digits that name no year: "0000" fails because QDate knows no
        // year 0.
        if (a.Jahr_Text.size() != 4 || !QDate(jahr, 1, 1).isValid())
            return QStringLiteral("Ungültiges Datumsformat, bitte nur 4 Stellen eingeben!");
        von = QDate(jahr, 1, 1);
        bis = QDate(jahr, 12, 31);
    } else {
        if (!a.Von.isValid() || !a.Bis.isValid())
            return QStringLiteral("Ungültiges Datumsformat!");
        von = a.Von;
        bis = a.Bis;
    }
    // The postcode is optional. Checking it here matters because Setze_SQL_Gutachterausschuss
    // later converts it with toInt and does not look for a failure.
    if (!a.PLZ.trimmed().isEmpty()) {
        bool ok = false;
        a.PLZ.trimmed().toInt(&ok);
        if (!ok)
            return nurZahlen;
    }
    return QString();
}

int TImmobilienmarktbericht::Zaehle_Vertraege(const QDate &von, const QDate &bis)
{
    auto t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    // Both bounds are included, as in kDatum, so the count covers the same range of days as the
    // column statements.
    s.setSql(QStringLiteral("SELECT COUNT(VERTRAGSDATUM) AS Wert FROM VERTRAGSDATEN WHERE ((VERTRAGSDATUM >=:Von) "
                            "AND (VERTRAGSDATUM <=:Bis))"));
    s.param(QStringLiteral("Von")).setAsDate(von);
    s.param(QStringLiteral("Bis")).setAsDate(bis);
    s.execute();
    const int n = s.eof() ? 0 : static_cast<int>(s.asInteger(0));
    s.close();
    t->rollback();
    return n;
}

TZyklus TImmobilienmarktbericht::Erzeuge_Zeitraeume(const Auftrag &a) const
{
    TZyklus z;
    auto neu = [&z](const QString &name, const QString &von, const QString &bis) {
        TZyklusElement e;
        e.Bezeichnung = name;
        e.Von = von;
        e.Bis = bis;
        z.Elemente << e;
    };
    // A range of contract dates is one period whatever cycle is chosen; its name is the range
    // itself, such as "01.03.2023-31.05.2023".
    if (!a.Nach_Jahr) {
        neu(Tag(a.Von) + QLatin1Char('-') + Tag(a.Bis), Tag(a.Von), Tag(a.Bis));
        return z;
    }
    const QString j = a.Jahr_Text;
    // a CSV file holds one period
    const QString zyklus = a.CSV && !a.XLS ? QStringLiteral("Jahr") : a.Zyklus;
    // With CSV alone, a chosen "Quartal" has been overridden by "Jahr" above; with a workbook it
    // yields four periods. Any cycle but the two named here ends in the last branch, the whole
    // year.
    if (zyklus == QLatin1String("Halbjahr")) {
        neu(QStringLiteral("1. Jahreshälfte ") + j, QStringLiteral("01.01.") + j, QStringLiteral("30.06.") + j);
        neu(QStringLiteral("2. Jahreshälfte ") + j, QStringLiteral("01.07.") + j, QStringLiteral("31.12.") + j);
    } else if (zyklus == QLatin1String("Quartal")) {
        neu(QStringLiteral("1. Quartal ") + j, QStringLiteral("01.01.") + j, QStringLiteral("31.03.") + j);
        neu(QStringLiteral("2. Quartal ") + j, QStringLiteral("01.04.") + j, QStringLiteral("30.06.") + j);
        neu(QStringLiteral("3. Quartal ") + j, QStringLiteral("01.07.") + j, QStringLiteral("30.09.") + j);
        neu(QStringLiteral("4. Quartal ") + j, QStringLiteral("01.10.") + j, QStringLiteral("31.12.") + j);
    } else {
        neu(j, QStringLiteral("01.01.") + j, QStringLiteral("31.12.") + j);
    }
    return z;
}

void TImmobilienmarktbericht::Lese_Einstellungen()
{
    auto e = m_db.DB_Einstellungen();
    const QString abschnitt = Einstellungsabschnitt(m_modus);
    const QString spalten = e->ReadString(abschnitt, QStringLiteral("GESAMTSPALTEN"), QStringLiteral("775"));
    bool ok = false;
    // On a bad text toInt leaves 0 in Spaltenanzahl before the exception is raised, and the
    // definitions are not reloaded. The object needs a successful call before it can compute
    // again.
    Spaltenanzahl = spalten.trimmed().toInt(&ok);
    if (!ok)
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(spalten));
    CSV_Trenner = e->ReadString(abschnitt, QStringLiteral("CSVTRENNER"), QStringLiteral(";"));
    // Reloading here starts a new transaction and drops the caches, so a run sees the definitions
    // as they are now and not those of an earlier run.
    Definitionen_Laden();
}

bool TImmobilienmarktbericht::Spalten_Definiert() const
{
    // Definitions numbered outside 1 to Spaltenanzahl do not count, because Berechne_Zeitraum
    // never reaches them. With 775 columns, a lone definition for column 800 gives false.
    for (const auto &[nr, definitionen] : m_definitionen)
        if (nr >= 1 && nr <= Spaltenanzahl && !definitionen.isEmpty())
            return true;
    return false;
}

QString TImmobilienmarktbericht::Ohne_Spalten()
{
    return QStringLiteral("Es wurde keine Datei geschrieben, weil für diesen Bericht noch keine Spalte definiert ist; "
                          "die Spalten legt der Verwalter im Verwaltungsprogramm DBWart fest.");
}

void TImmobilienmarktbericht::Definitionen_Laden()
{
    // The order matters: the prepared statements depend on the old transaction and must be gone
    // before it is rolled back and replaced. The Gemarkung lists are dropped too, so that changed
    // assignments are read again.
    m_definitionen.clear();
    m_anweisungen.clear();
    m_gemarkungen.clear();
    if (m_lesend && m_lesend->isActive())
        m_lesend->rollback();
    m_lesend = std::make_unique<qz::fb::Transaction>(&m_db.Hauptdatenbank(), qz::fb::TransactionOptions::reports());
    // the definitions are read once for the run; the table name is the
    // mode's own
    qz::fb::Statement s(&m_db.Hauptdatenbank(), m_lesend.get());
    // A row without a column number has no place in the table and is left out. Sorting by ID as
    // well settles which of several rows for one column comes first and lends it its name.
    s.setSql(QStringLiteral("SELECT SPALTENNR, BEZ, SQL, VORGABEWERT, FORMAT FROM ") + Definitionstabelle(m_modus)
             + QStringLiteral(" WHERE SPALTENNR IS NOT NULL ORDER BY SPALTENNR, ID"));
    // Rows with the same number gather in one list; more than one entry later marks the column as
    // ambiguous. The fields are filled by position, so the order of the SELECT must match that of
    // Definition.
    for (s.execute(); !s.eof(); s.next())
        m_definitionen[static_cast<int>(s.asInteger(0))]
            << Definition {s.asString(1), s.asString(2), s.asString(3), s.asString(4)};
    s.close();
}

// The statement text is the key. As committee and dates are bound and not written into the text, a
// column's statement reads the same for every committee and is prepared once: 16 committees and
// 775 columns need at most 775 preparations, not 12400.
qz::fb::Statement &TImmobilienmarktbericht::Vorbereitet(const QString &sql)
{
    auto &s = m_anweisungen[sql];
    if (!s) {
        // Stored only after prepare has succeeded. If it raises, the entry stays empty and the
        // next call tries again instead of getting a half-made statement.
        auto neu = std::make_unique<qz::fb::Statement>(&m_db.Hauptdatenbank(), m_lesend.get());
        neu->setSql(sql);
        neu->prepare();
        s = std::move(neu);
    }
    return *s;
}

TImmobilienmarktbericht::Anweisung TImmobilienmarktbericht::Setze_SQL_Gutachterausschuss(
    const QString &sql, bool kennungenAktiv, int idgaa, const QString &plz, const QDate &von, const QDate &bis)
{
    Anweisung a;
    QString text = sql;
    const bool gaa = Enthaelt(text, QStringLiteral("@GAA@"));
    const bool seldatum = Enthaelt(text, QStringLiteral("@SELDATUM@"));
    if (kennungenAktiv) {
        // With both placeholders the date and committee conditions go in at @GAA@, starting with
        // AND, so the statement must have its WHERE before that point. @SELDATUM@ is then no
        // longer needed and vanishes.
        if (gaa && seldatum) {
            Ersetze(text, QStringLiteral("@GAA@"), QStringLiteral("AND ") + kDatum + kKennung);
            Ersetze(text, QStringLiteral("@SELDATUM@"), QString());
            a.Daten = true;
        } else if (gaa) {
            // @GAA@ alone marks a statement that picks the committee by its ID and not contracts
            // by date. Daten stays false, so no dates are bound.
            Ersetze(text, QStringLiteral("@GAA@"), QStringLiteral("WHERE ID = :IDGAA"));
        } else {
            // A statement without @GAA@ gets the conditions at its end: "SELECT COUNT(*) AS
            // SPALTENWERT FROM vertragsdaten" goes on with a new line "WHERE", the date range and
            // the committee.
            Bedingung_Anfuegen(text, kDatum + kKennung);
            a.Daten = true;
        }
    } else {
        if (gaa && seldatum) {
            // Without committee codes @GAA@ resolves to nothing, and the dates take the place of
            // @SELDATUM@ instead.
            Ersetze(text, QStringLiteral("@GAA@"), QString());
            Ersetze(text, QStringLiteral("@SELDATUM@"), QStringLiteral("AND ") + kDatum);
            a.Daten = true;
        } else if (gaa) {
            Ersetze(text, QStringLiteral("@GAA@"), QString());
        } else {
            Bedingung_Anfuegen(text, kDatum);
            a.Daten = true;
        }
    }
    const QString p = plz.trimmed();
    if (!p.isEmpty()) {
        const QString plzZeile = QStringLiteral(" AND vertragsdaten.gr_postleitzahl=:PLZ");
        const QString datumUnd = QStringLiteral("AND ") + kDatum;
        // The postcode goes directly behind a condition already put in, not simply at the end,
        // since a GROUP BY or ORDER BY may follow there. The committee condition is tried first
        // because it stands behind the date when both are present.
        if (Enthaelt(text, kKennung)) {
            Ersetze(text, kKennung, kKennung + QStringLiteral(" ") + plzZeile);
        } else if (Enthaelt(text, datumUnd)) {
            const int i = text.indexOf(datumUnd, 0, Qt::CaseInsensitive);
            text.insert(i + datumUnd.size(), plzZeile);
        } else if (Enthaelt(text, QStringLiteral("vertragsdaten"))) {
            // Reached among others when the date was appended with WHERE and not AND; it then ends
            // the text, so adding to the end is right.
            text += plzZeile;
        }
    }
    a.SQL = text;
    if (kennungenAktiv)
        a.Parameter[QStringLiteral("IDGAA")] = idgaa;
    if (a.Daten) {
        a.Parameter[QStringLiteral("StartDatum")] = von;
        a.Parameter[QStringLiteral("EndDatum")] = bis;
        // Bound as a number, so "01067" is compared as 1067. A statement that received no postcode
        // condition does no harm here: Spaltenwert passes over parameters the text does not have.
        if (!p.isEmpty())
            a.Parameter[QStringLiteral("PLZ")] = p.toInt();
    }
    return a;
}

TImmobilienmarktbericht::Anweisung TImmobilienmarktbericht::Setze_SQL_Marktsegment(const QString &sql,
                                                                                   const QString &segment,
                                                                                   const QStringList &gemarkungen,
                                                                                   const QDate &von, const QDate &bis)
{
    Anweisung a;
    QString text = sql;
    const bool seg = Enthaelt(text, QStringLiteral("@SEGMENT@"));
    const bool seldatum = Enthaelt(text, QStringLiteral("@SELDATUM@"));
    if (seg && seldatum) {
        QStringList namen;
        // One parameter per name: three Gemarkungen give ":GEMARKUNG1,:GEMARKUNG2,:GEMARKUNG3".
        // The list must not be empty, as SQL accepts no empty IN.
        for (int i = 0; i < gemarkungen.size(); ++i) {
            const QString n = QStringLiteral("GEMARKUNG%1").arg(i + 1);
            namen << QLatin1Char(':') + n;
            a.Parameter[n] = gemarkungen.at(i);
        }
        Ersetze(text, QStringLiteral("@SEGMENT@"), QStringLiteral("AND ") + kDatum);
        Ersetze(text, QStringLiteral("@SELDATUM@"), QString());
        // a contract counts for the segment when the first parcel of its
        // land-register entry lies in one of the segment's Gemarkungen
        Ersetze(text, QStringLiteral("WHERE"),
                QStringLiteral(" INNER JOIN grundbuch g  ON g.id_vertragsdaten=vertragsdaten.id INNER JOIN (SELECT f.* "
                               "FROM FLURSTUECKE f INNER JOIN ( SELECT fl.id_grundbuch, MIN(fl.id) id FROM "
                               "FLURSTUECKE fl GROUP BY fl.id_grundbuch) b ON f.id_grundbuch = b.id_grundbuch AND "
                               "f.id = b.id) AS min_flur ON g.id=min_flur.id_grundbuch @TEMP@ min_flur.GEMARKUNG IN ( ")
                    + namen.join(QLatin1Char(',')) + QStringLiteral(")") + QStringLiteral(" AND"));
        Ersetze(text, QStringLiteral("@TEMP@"), QStringLiteral("WHERE"));
        a.Daten = true;
    } else if (seg) {
        // @SEGMENT@ alone selects by the segment's name and needs neither dates nor Gemarkungen.
        Ersetze(text, QStringLiteral("@SEGMENT@"), QStringLiteral("WHERE SEGMENT = :SEGMENT"));
        a.Parameter[QStringLiteral("SEGMENT")] = segment;
    } else {
        Bedingung_Anfuegen(text, kDatum);
        a.Daten = true;
    }
    a.SQL = text;
    if (a.Daten) {
        a.Parameter[QStringLiteral("StartDatum")] = von;
        a.Parameter[QStringLiteral("EndDatum")] = bis;
    }
    return a;
}

QStringList TImmobilienmarktbericht::Ermittle_Gemarkungen(const QString &segment)
{
    // Asked for again with each column that has a statement, so the list is kept per segment until
    // Definitionen_Laden empties the store. An empty list is kept as well and not queried anew.
    auto it = m_gemarkungen.find(segment);
    if (it != m_gemarkungen.end())
        return *it;
    auto t = m_db.Create_IBTransaction();
    qz::fb::Statement s(&m_db.Hauptdatenbank(), t.get());
    s.setSql(QStringLiteral("SELECT GEMARKUNG FROM N_MARKTSEGMENTE_GEMARKUNG WHERE SEGMENT = :MS"));
    s.param(QStringLiteral("MS")).setAsString(segment);
    QStringList namen;
    for (s.execute(); !s.eof(); s.next())
        namen << s.asString(0);
    s.close();
    t->rollback();
    m_gemarkungen.insert(segment, namen);
    return namen;
}

void TImmobilienmarktbericht::Spaltenwert(const Anweisung &anweisung, QVariant &wert, QString &format)
{
    qz::fb::Statement &s = Vorbereitet(anweisung.SQL);
    // The statement comes from the cache and may still be open if its last run broke off with an
    // exception.
    s.close();
    qz::fb::Params &p = s.params();
    // Values left from the previous row must not slip into this one, since a parameter missing
    // from the set below would otherwise keep its old value.
    p.clearValues();
    // The set may hold more than the statement uses, such as a postcode without a place in the
    // text; those are skipped.
    for (auto it = anweisung.Parameter.cbegin(); it != anweisung.Parameter.cend(); ++it)
        if (qz::fb::Param *par = p.find(it.key()))
            par->setValue(it.value());
    s.execute();
    const int spalte = s.columnIndex(QStringLiteral("SPALTENWERT"));
    if (spalte < 0) {
        s.close();
        throw qz::Exception(QStringLiteral("Feld 'SPALTENWERT' nicht gefunden."));
    }
    // Only the first row counts. No row and a null value are treated alike and give 0 below, with
    // the format of the definition.
    const QVariant roh = s.eof() ? QVariant() : s.value(spalte);
    s.close();
    const QString &sql = anweisung.SQL;
    if (roh.isNull()) {
        wert = 0.0;
    } else if (Enthaelt(sql, QStringLiteral("/ 10000")) || Enthaelt(sql, QStringLiteral("/10000"))
               || Enthaelt(sql, QStringLiteral("/1000000")) || Enthaelt(sql, QStringLiteral("/ 1000000"))) {
        // The kind of figure is read from the statement's own text: one that divides by these
        // numbers is rounded to four places, so 12.345678 becomes 12.3457. This test comes before
        // the one for AVG, so a mean with such a division is rounded as well.
        const double d = static_cast<double>(Runden(4, Als_Zahl(roh)));
        wert = d;
        // Only a figure other than 0 gets the four places. A 0 keeps the definition's format and
        // shows as "0" when that is "0".
        if (d != 0)
            format = QStringLiteral("0,0000");
    } else if (Enthaelt(sql, QStringLiteral("AVG"))) {
        // A mean stays an unrounded number; how many places are seen is up to the column's format.
        wert = Als_Zahl(roh);
    } else {
        // Everything else is kept as text, so a column can also deliver names or dates. Mappenwert
        // turns numeric texts back into numbers for the workbook.
        wert = Als_Text(roh);
    }
}

// Fills element with one value and one format per row and column and returns an entry per column.
// A faulty statement spoils only its own cell and the run goes on. After each row the first column
// is overwritten with the year text, whatever its definition gave.
QList<TSpalte> TImmobilienmarktbericht::Berechne_Zeitraum(TZyklusElement &element, const Auftrag &a)
{
    if (!m_lesend)
        Definitionen_Laden();
    // the rows: segments, one chosen committee, all committees, or one row
    // while committee codes are not in use
    QStringList zeilen;
    // The committee to bind: a chosen one holds for the single row, -1 makes each row bind its own
    // key, and 0 stands while codes are not in use.
    int gaa = 0;
    if (Modus_Marktsegmente()) {
        zeilen = Segmente;
    } else if (!m_kennungenAktiv) {
        zeilen << QString();
    } else if (a.Gewaehlt >= 0) {
        gaa = a.Gewaehlt;
        zeilen << QString::number(a.Gewaehlt);
    } else {
        gaa = -1;
        zeilen = Kennung_IDs;
    }
    const int n = Spaltenanzahl;
    element.Werte.clear();
    element.Formate.clear();
    for (int i = 0; i < zeilen.size(); ++i) {
        // All cells exist before the loop starts, since it writes to them by index. A cell that is
        // never set stays null and comes out empty.
        element.Werte << QVariantList(n);
        element.Formate << QStringList(n);
    }
    QList<TSpalte> spalten(qMax(n, 0));
    const QDate von = Tag_Lesen(element.Von), bis = Tag_Lesen(element.Bis);
    // The progress callbacks are optional; calling an empty std::function would raise, so each is
    // tested before use.
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(static_cast<int>(zeilen.size()) * n);
    const QString art =
        Modus_Marktsegmente() ? QStringLiteral("   Marktsegment (") : QStringLiteral("   Gutachterausschuss (");
    for (int r = 0; r < zeilen.size(); ++r) {
        const QString &zeile = zeilen.at(r);
        for (int c = 1; c <= n; ++c) {
            if (Fortschritt_Meldung)
                Fortschritt_Meldung(QStringLiteral("Selektiere Daten für ") + element.Bezeichnung
                                    + QStringLiteral(" ... \r\n") + art + QString::number(r + 1) + QLatin1Char('/')
                                    + QString::number(zeilen.size()) + QStringLiteral(")\r\n Spalte (")
                                    + QString::number(c) + QLatin1Char('/') + QString::number(n) + QLatin1Char(')'));
            TSpalte &s = spalten[c - 1];
            s = TSpalte {};
            s.Nr = c;
            QVariant &wert = element.Werte[r][c - 1];
            QString &format = element.Formate[r][c - 1];
            // Looked up with find because the index operator would add an empty entry for each
            // undefined column.
            const auto def = m_definitionen.find(c);
            if (def == m_definitionen.end() || def->second.isEmpty()) {
                // An undefined column keeps its place with -1, so the columns behind it do not
                // move and number 20 is always the twentieth cell.
                wert = QStringLiteral("-1");
                format = QStringLiteral("0");
                s.Status = 1;
            } else if (def->second.size() > 1) {
                // Several definitions for one number: none is preferred, so the cell stays empty
                // and the entry only carries the first one's name.
                s.Bez = def->second.first().Bez;
                s.Status = 4;
            } else {
                const Definition &d = def->second.first();
                s.Bez = d.Bez;
                // Set before the statement runs, because Spaltenwert replaces the format only in
                // one of its cases.
                format = d.Format.isEmpty() ? QStringLiteral("0") : d.Format;
                if (d.SQL.trimmed().isEmpty()) {
                    if (!d.Vorgabewert.isEmpty()) {
                        wert = d.Vorgabewert;
                        s.Status = 3;
                    } else {
                        wert = QStringLiteral("0");
                    }
                } else {
                    try {
                        // With committee 7 chosen, gaa is 7 and is bound; with all committees gaa
                        // is -1 and the row key "12" is bound as 12. Resolving stands inside the
                        // try, so a failed query for the Gemarkungen also marks just this cell.
                        const Anweisung anw =
                            Modus_Marktsegmente()
                                ? Setze_SQL_Marktsegment(d.SQL, zeile, Ermittle_Gemarkungen(zeile), von, bis)
                                : Setze_SQL_Gutachterausschuss(d.SQL, m_kennungenAktiv, gaa >= 0 ? gaa : zeile.toInt(),
                                                               a.PLZ, von, bis);
                        Spaltenwert(anw, wert, format);
                    } catch (const std::exception &e) {
                        // The program's own exceptions carry their text as QString; for others
                        // what() is read as UTF-8.
                        const auto *q = dynamic_cast<const qz::Exception *>(&e);
                        wert = QStringLiteral("Fehlerhaftes SQL Statement");
                        s.Fehler = q ? q->message() : QString::fromUtf8(e.what());
                        s.Status = 2;
                    }
                }
            }
            if (Fortschritt_Schritt)
                Fortschritt_Schritt();
        }
        // the first column carries the year as typed
        if (n > 0)
            element.Werte[r][0] = a.Jahr_Text;
    }
    return spalten;
}

// Formats play no part here, only Als_Text: the values "2023", 12.5 and null give "2023;12,5;"
// with the default separator.
QStringList TImmobilienmarktbericht::CSV_Zeilen(const TZyklusElement &element) const
{
    QStringList zeilen;
    for (const QVariantList &werte : element.Werte) {
        QStringList zellen;
        for (const QVariant &v : werte)
            zellen << Als_Text(v);
        zeilen << zellen.join(CSV_Trenner);
    }
    return zeilen;
}

QString TImmobilienmarktbericht::Dateiname(const QString &statistikordner, const QString &jahrText) const
{
    // The parts are joined without a separator, so the folder must already end with one.
    return statistikordner + Praefix(m_modus) + jahrText;
}

QString TImmobilienmarktbericht::Schreibe_CSV(const TZyklus &zyklus, const QString &dateiname)
{
    const QString datei = dateiname + QStringLiteral(".csv");
    // Asked before anything is created, so a refusal leaves neither a folder nor a file behind.
    if (!Ersetzen_Erlaubt(datei, QStringLiteral("Die Datei ") + datei + QStringLiteral(" existiert bereits.\r\n")
                                     + QStringLiteral("Soll diese überschrieben werden?")))
        return QString();
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QByteArray inhalt;
    for (const TZyklusElement &e : zyklus.Elemente)
        for (const QString &zeile : CSV_Zeilen(e))
            inhalt += qz::win1252Text(zeile) + "\r\n";
    // written beside the target, then put in its place
    QSaveFile f(datei);
    // The three steps run in order and stop at the first failure. Until commit succeeds an
    // existing file keeps its old content.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        throw qz::Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht geschrieben werden: ")
                            + f.errorString());
    return datei;
}

QString TImmobilienmarktbericht::Schreibe_XLS(const TZyklus &zyklus, const QString &dateiname)
{
    qz::excel::Arbeitsmappe mappe;
    try {
        for (int i = 0; i < zyklus.Elemente.size(); ++i) {
            const TZyklusElement &e = zyklus.Elemente.at(i);
            // The first period takes over the sheet the workbook already has; each later one gets
            // a new sheet.
            if (mappe.Anzahl_Blaetter() < i + 1)
                mappe.Blatt_Hinzufuegen(e.Bezeichnung);
            else
                mappe.Umbenennen(1, e.Bezeichnung);
            // A new sheet goes in at the front, so number 1 is the current period each time. Four
            // quarters thus end up in the order 4, 3, 2, 1.
            qz::excel::Arbeitsblatt &blatt = mappe.Blatt(1);
            QList<QVariantList> werte;
            QList<QStringList> formate;
            for (int r = 0; r < e.Werte.size(); ++r) {
                QVariantList w;
                QStringList f;
                for (int c = 0; c < e.Werte.at(r).size(); ++c) {
                    const QString fmt = e.Formate.value(r).value(c);
                    // Gets the format as defined, for the "@" test, while the sheet itself gets
                    // the converted one.
                    w << Mappenwert(e.Werte.at(r).at(c), fmt);
                    f << Mappenformat(fmt);
                }
                werte << w;
                formate << f;
            }
            // The period goes over as one block from the top left cell, without a heading row.
            blatt.Bereich(1, 1, werte, formate);
            blatt.Spalten_Anpassen();
        }
    } catch (const qz::excel::Mappenfehler &f) {
        // Turned into the program's own exception so that callers need not know the workbook
        // library's error type. Saving has a try of its own because it gives the clerk different
        // advice.
        throw qz::Exception(QStringLiteral("Fehler bei der Übergabe an Excel: ") + f.Text()
                            + QStringLiteral("\r\nBitte beachten Sie das Excel Versionen < 2007 nur 256 Spalten "
                                             "unterstützen!"));
    }
    const QString datei = dateiname + QStringLiteral(".xlsx");
    if (!Ersetzen_Erlaubt(datei, QStringLiteral("Die Datei ") + dateiname + QStringLiteral(" existiert bereits.\r\n")
                                     + QStringLiteral("Soll diese überschrieben werden?")))
        return QString();
    try {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        mappe.Speichern_Unter(datei);
    } catch (const qz::excel::Mappenfehler &f) {
        throw qz::Exception(QStringLiteral("Fehler bei Excel speichern unter: ") + f.Text()
                            + QStringLiteral("\r\nFalls dieser Fehler öfter Auftritt, versuchen Sie bitte geöffnete "
                                             "Excel Instanzen zu schließen."));
    }
    return datei;
}
