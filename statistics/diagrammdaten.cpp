/*
 * Derives chart data from a calculation matrix that is only read: bars by counting active rows per
 * class, points from the numeric cells of active rows. The axis range works separately, on plain
 * numbers handed in.
 */
#include "statistics/diagrammdaten.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

#include <algorithm>

namespace qz::statistics {

QList<Histogrammbalken> Histogramm(const TStatistikmodulBerechnungspalten &matrix)
{
    const TStatistikmodulKlassenliste &klassen = matrix.Klassenliste();
    QList<Histogrammbalken> balken;
    for (int i = 0; i < klassen.Anzahl(); ++i) {
        const TStatistikmodulKlasseBasis &k = *klassen.Get_Klasse(i);
        Histogrammbalken b;
        b.Bezeichnung = k.Bezeichnung();
        b.X = k.Klassenmitte();
        // Twice the distance from the middle to the upper limit is the full width: middle 15 and
        // limit 20 give 10.
        b.Breite = 2 * (k.Obergrenze_Wert() - b.X);
        balken << b;
    }
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        const int k = matrix.Get_Zeile(i)->Klasse;
        // The class number doubles as the index of the bar, so a number outside the list has to be
        // dropped before indexing.
        if (matrix.IstAktiv(i) && k >= 0 && k < balken.size())
            ++balken[k].Anzahl;
    }
    return balken;
}

QList<Diagrammpunkt> Punkte(const TStatistikmodulBerechnungspalten &matrix, int x, int y, int z)
{
    QList<Diagrammpunkt> punkte;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        if (!matrix.IstAktiv(i))
            continue;
        // c stays 0 for z < 0, where the short-circuit below also keeps GetWert from being called
        // with a negative column.
        long double a, b, c = 0;
        if (!TStatistikmodulBerechnungsWert::Zahlenwert(matrix.GetWert(i, x), a)
            || !TStatistikmodulBerechnungsWert::Zahlenwert(matrix.GetWert(i, y), b)
            || (z >= 0 && !TStatistikmodulBerechnungsWert::Zahlenwert(matrix.GetWert(i, z), c)))
            continue;
        punkte << Diagrammpunkt {double(a), double(b), double(c)};
    }
    return punkte;
}

std::optional<Achsenbereich> Bereich(const QList<double> &werte)
{
    if (werte.isEmpty())
        return std::nullopt;
    const auto [min, max] = std::minmax_element(werte.begin(), werte.end());
    return Achsenbereich {0.98 * *min, 1.02 * *max};
}

} // namespace qz::statistics
