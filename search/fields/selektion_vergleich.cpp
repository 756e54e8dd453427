/*
 * Orders the rows of the selection grid for sorting. Vergleiche_Zeilen takes two rows and a grid
 * column; column 1 goes by registration data, the others pass their two cells to vglWerte, which
 * picks a comparison by value type. Nothing is stored between calls. Results are reduced to -1, 0
 * or 1.
 */
#include "search/fields/selektion_vergleich.h"

#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungswert.h"

#include <cmath>

namespace qz::search {

namespace {

template <class T>
int vglVorzeichen(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The tolerance scales with the smaller magnitude and has a floor of 1e-12 for values near zero.
// Around 1000 it is 1e-9, so 1000 and 1000.0000000001 count as equal.
int vglMitToleranz(double a, double b)
{
    const double toleranz = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    if (std::fabs(a - b) <= toleranz)
        return 0;
    return a < b ? -1 : 1;
}

int vglTexte(const QString &a, const QString &b)
{
    return vglVorzeichen(QString::compare(a, b, Qt::CaseInsensitive), 0);
}

int vglWerte(const TStatistikmodulBerechnungsWert &a, const TStatistikmodulBerechnungsWert &b)
{
    if (a.Werttyp() != b.Werttyp())
        return vglTexte(a.Anzeigetext(), b.Anzeigetext());
    // The casts rely on Werttyp naming the concrete class; the check above makes it the same for
    // both.
    switch (a.Werttyp()) {
    case TStatistikmodulBerechnungsWert::Ganzzahl:
        return vglVorzeichen(static_cast<const TStatistikmodulBerechnungsWertInt &>(a).GetWert(),
                             static_cast<const TStatistikmodulBerechnungsWertInt &>(b).GetWert());
    case TStatistikmodulBerechnungsWert::Dezimal:
        return vglMitToleranz(static_cast<const TStatistikmodulBerechnungsWertFloat &>(a).GetWert(),
                              static_cast<const TStatistikmodulBerechnungsWertFloat &>(b).GetWert());
    case TStatistikmodulBerechnungsWert::Datum:
        return vglMitToleranz(static_cast<const TStatistikmodulBerechnungsWertDatum &>(a).Get_Datum(),
                              static_cast<const TStatistikmodulBerechnungsWertDatum &>(b).Get_Datum());
    // Numeric texts would sort wrongly as text: "1.000" stands before "999", but as numbers 1000
    // follows 999. Decimals are cut, so "12,5" and "12,9" tie.
    default: {
        const QString ta = a.Anzeigetext();
        const QString tb = b.Anzeigetext();
        const std::optional<qint64> za = Text_als_Ganzzahl(ta);
        const std::optional<qint64> zb = Text_als_Ganzzahl(tb);
        if (za && zb)
            return vglMitToleranz(double(*za), double(*zb));
        return vglTexte(ta, tb);
    }
    }
}

} // namespace

std::optional<qint64> Text_als_Ganzzahl(const QString &text)
{
    QString t = text.trimmed();
    const int komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0)
        t.truncate(komma);
    t.remove(QLatin1Char('.'));
    // Eighteen digits still fit into qint64, so the conversion cannot overflow. A sign counts as a
    // non-digit: "-5" gives none.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

int Vergleiche_Zeilen(const TGridLine *erste, const TGridLine *zweite, int spalte)
{
    if (!erste || !zweite)
        return 0;
    if (spalte == 1) {
        if (int v = vglVorzeichen(erste->RegJahr, zweite->RegJahr))
            return v;
        if (int v = vglVorzeichen(erste->RegNr, zweite->RegNr))
            return v;
        return vglTexte(erste->RegNrText, zweite->RegNrText);
    }
    // Grid column 2 reads cell 1, because column 0 holds no data.
    const TStatistikmodulBerechnungsWert *a = erste->Get_Zelle(spalte - 1);
    const TStatistikmodulBerechnungsWert *b = zweite->Get_Zelle(spalte - 1);
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    return vglWerte(*a, *b);
}

} // namespace qz::search
