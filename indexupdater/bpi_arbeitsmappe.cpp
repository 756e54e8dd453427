/*
 * Reads building price index series from a workbook and names the newest period they cover.
 * Lese_BPI_Arbeitsmappe matches the sheet names against the layouts of ba_Blaetter, loads a
 * matching sheet into a ba_Tabelle and lets ba_Lesen turn its rows into index rows. Cells that
 * cannot be understood raise a lookup::Quellfehler naming sheet, row and column; it is not caught
 * here, so one bad cell ends the whole reading. Rows and columns are counted from 1 throughout, as
 * in the workbook.
 */
#include "indexupdater/bpi_arbeitsmappe.h"

#include "core/calcrout.h"
#include "lookup/arbeitsmappe.h"
#include "platform/text/numberformat.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace qz::indexupdater {

namespace {

// A base-year column of a sheet and the cell whose text names the base year
// (row 3 of the column itself, or a group heading in row 2).
struct ba_Basis {
    int spalte;
    int jahrZeile;
    int jahrSpalte;
};

// The layout of one series. Several series may name the same sheet and differ only in their
// columns.
struct ba_Blatt {
    schema::Baupreisindexreihe reihe;
    const char *blatt;
    int datumSpalte; // 0: two to the left of the last used column
    std::vector<ba_Basis> basen;
};

std::vector<ba_Blatt> ba_Blaetter()
{
    // The residential sheet has one base per column, with the year in row 3 of that column:
    // columns 4 to 18 and 20, leaving out 19.
    ba_Blatt wohn {schema::Baupreisindexreihe::Wohngebaeude, "D - QW (2015)", 0, {}};
    for (int c = 4; c <= 18; ++c)
        wohn.basen.push_back({c, 3, c});
    wohn.basen.push_back({20, 3, 20});
    // Both series share a sheet whose row 2 carries the year once per group: columns 10 and 11
    // take it from column 9, columns 13 and 14 from column 12.
    return {wohn,
            {schema::Baupreisindexreihe::Buero, "D - Gebäudetypen QW (2015)", 2, {{10, 2, 9}, {13, 2, 12}}},
            {schema::Baupreisindexreihe::Gewerbe, "D - Gebäudetypen QW (2015)", 2, {{11, 2, 9}, {14, 2, 12}}}};
}

// One sheet with 1-based cells.
class ba_Tabelle
{
public:
    ba_Tabelle(QString name, QList<QVariantList> zeilen)
        : m_name(std::move(name))
        , m_zeilen(std::move(zeilen))
    {
        // Finds the last row and column with any text, so blank cells at the edge do not count.
        // ba_Lesen derives the date column from this, so a stray entry further right would shift
        // it.
        for (int r = 0; r < m_zeilen.size(); ++r)
            for (int c = 0; c < m_zeilen[r].size(); ++c)
                if (!Text(r + 1, c + 1).isEmpty()) {
                    m_letzteZeile = r + 1;
                    m_letzteSpalte = std::max(m_letzteSpalte, c + 1);
                }
    }
    int LetzteZeile() const { return m_letzteZeile; }
    int LetzteSpalte() const { return m_letzteSpalte; }
    // A position outside the sheet, or beyond the end of a short row, gives an invalid QVariant,
    // so callers need no range check.
    QVariant Wert(int r, int c) const
    {
        return r >= 1 && r <= m_zeilen.size() && c >= 1 ? m_zeilen[r - 1].value(c - 1) : QVariant();
    }
    // The cell as text; a whole number without decimals.
    QString Text(int r, int c) const
    {
        const QVariant v = Wert(r, c);
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            // Whole numbers lose their decimals, so a year stored as 2015.0 reads "2015". Below
            // 1e15 the conversion to qint64 is exact; larger values keep up to 15 significant
            // digits.
            return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(static_cast<qint64>(d))
                                                            : QString::number(d, 'g', 15);
        }
        return v.toString().trimmed();
    }
    [[noreturn]] void Fehler(int r, int c, const QString &was) const
    {
        throw lookup::Quellfehler(
            QStringLiteral("Tabellenblatt \"%1\", Zeile %2, Spalte %3: %4").arg(m_name).arg(r).arg(c).arg(was));
    }

private:
    QString m_name;
    QList<QVariantList> m_zeilen;
    int m_letzteZeile = 0;
    int m_letzteSpalte = 0;
};

bool ba_IstZahl(const QVariant &v)
{
    const auto t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
}

// A date cell: a serial number of the workbook, or a text (dd.mm.yyyy, or
// yyyy-mm-dd as the .xls reader gives date cells). Invalid when it is none.
QDate ba_Datum(const QVariant &v)
{
    if (ba_IstZahl(v)) {
        const double n = v.toDouble();
        // Serial numbers count days from 30 December 1899: 45292 is 1 January 2024. A fraction is
        // the time of day and is dropped; zero and negative numbers give an invalid date.
        return n > 0 ? QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(n))) : QDate();
    }
    const QString t = v.toString().trimmed();
    for (const char *form : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid())
            return d;
    }
    // Only the first ten characters count, so a time after the ISO date does no harm.
    return QDate::fromString(t.left(10), Qt::ISODate);
}

// An index value rounded to two decimals; none for an empty cell.
std::optional<double> ba_Indexwert(const ba_Tabelle &b, int r, int c)
{
    // An empty cell means no value, which is different from 0; text that is not a number is an
    // error. Numbers stored as text are accepted.
    const QVariant v = b.Wert(r, c);
    double w = 0;
    if (ba_IstZahl(v)) {
        w = v.toDouble();
    } else {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        if (!qz::text::strToFloatGrouped(t, w))
            b.Fehler(r, c, QStringLiteral("\"%1\" ist keine Zahl.").arg(t));
    }
    return static_cast<double>(Runden(2, w));
}

// Appends the rows of one series to zeilen. The base years are resolved first, so an unknown
// heading fails before any row is read.
void ba_Lesen(const ba_Tabelle &b, const ba_Blatt &art, std::vector<schema::Baupreisindexzeile> &zeilen)
{
    static const QRegularExpression vierStellen(QStringLiteral("(\\d{4})"));
    // the column of each base
    std::vector<std::pair<int, QString>> spalten;
    for (const ba_Basis &basis : art.basen) {
        // The first four digits in a row within the heading count as the year, whatever text
        // surrounds them.
        const auto m = vierStellen.match(b.Text(basis.jahrZeile, basis.jahrSpalte));
        const std::optional<QString> spalte =
            m.hasMatch() ? schema::Basisjahr_Spalte(m.captured(1).toInt()) : std::nullopt;
        if (!spalte)
            b.Fehler(basis.jahrZeile, basis.jahrSpalte,
                     QStringLiteral("\"%1\" ist kein Basisjahr der Indextabellen.")
                         .arg(b.Text(basis.jahrZeile, basis.jahrSpalte)));
        spalten.emplace_back(basis.spalte, *spalte);
    }
    // With 0 in the layout the position depends on the sheet: a last used column of 24 gives
    // column 22.
    const int datumSpalte = art.datumSpalte > 0 ? art.datumSpalte : b.LetzteSpalte() - 2;
    for (int r = 4; r <= b.LetzteZeile(); ++r) {
        const QString quartalText = b.Text(r, 1);
        if (b.Text(r, 2).isEmpty())
            continue; // an empty row, or a quarter not yet published
        schema::Baupreisindexzeile z;
        // The part before the slash is the quarter: "2/2020" gives 2, "/2020" gives a row without
        // a quarter, and "5/2020" is an error. Text without a slash is not checked and sets no
        // quarter.
        if (quartalText.contains(QLatin1Char('/'))) {
            const QString q = quartalText.section(QLatin1Char('/'), 0, 0).trimmed();
            bool ok = q.isEmpty();
            if (!ok) {
                const int n = q.toInt(&ok);
                ok = ok && n >= 1 && n <= 4;
                z.quartal = n;
            }
            if (!ok)
                b.Fehler(r, 1, QStringLiteral("\"%1\" nennt kein Quartal.").arg(quartalText));
            if (q.isEmpty())
                z.quartal.reset();
        }
        // The year comes from the date in column 2, while z.datum comes from the date column; the
        // two may lie in different years.
        const QDate tag = ba_Datum(b.Wert(r, 2));
        if (!tag.isValid())
            b.Fehler(r, 2, QStringLiteral("\"%1\" ist kein Datum.").arg(b.Text(r, 2)));
        z.jahr = tag.year();
        z.datum = ba_Datum(b.Wert(r, datumSpalte));
        // An empty index cell leaves its base year out of z.werte instead of storing a zero.
        for (const auto &[spalte, name] : spalten)
            if (const auto w = ba_Indexwert(b, r, spalte))
                z.werte.insert(name, *w);
        // This test comes after the values are read, so a malformed number raises an error even in
        // a row that would be skipped.
        if (!z.datum.isValid())
            continue; // a quarter not yet published
        // Ids run from 1 without gaps, as skipped rows never reach this point.
        z.id = static_cast<int>(zeilen.size()) + 1;
        zeilen.push_back(std::move(z));
    }
}

} // namespace

// A workbook lacking one of the known sheets raises no error here; e.Blaetter lists the sheets
// that were read.
BPI_Einlesung Lese_BPI_Arbeitsmappe(const QString &Datei)
{
    BPI_Einlesung e;
    const QStringList namen = lookup::Arbeitsmappe_Blaetter(Datei);
    const std::vector<ba_Blatt> arten = ba_Blaetter();
    // The first two sheets are never looked at, whatever their names.
    for (int i = 2; i < namen.size(); ++i) {
        const QString name = namen[i].trimmed();
        std::optional<ba_Tabelle> tabelle;
        for (const ba_Blatt &art : arten) {
            if (name != QString::fromUtf8(art.blatt))
                continue;
            // The sheet is loaded on its first match and reused for a second series. Names are
            // compared trimmed, but the loading uses the name exactly as the workbook gives it.
            if (!tabelle)
                tabelle.emplace(name, lookup::Arbeitsmappe_Blatt(Datei, namen[i]));
            std::vector<schema::Baupreisindexzeile> zeilen;
            ba_Lesen(*tabelle, art, zeilen);
            e.Reihen[art.reihe] = std::move(zeilen);
        }
        if (tabelle)
            e.Blaetter << name;
    }
    return e;
}

// Looks for the latest date over all series; among equal dates the first one met stays. The result
// is named by that row's year and quarter, not by its date, and is empty when there are no rows.
QString Baupreisindex_Stand(const schema::Baupreisindexreihen &Reihen)
{
    const schema::Baupreisindexzeile *neueste = nullptr;
    for (const auto &zeilen : Reihen)
        for (const schema::Baupreisindexzeile &z : zeilen)
            if (!neueste || z.datum > neueste->datum)
                neueste = &z;
    if (!neueste)
        return QString();
    return schema::Zeilenname(neueste->jahr, neueste->quartal);
}

} // namespace qz::indexupdater
