/*
 * Walks one column of the matrix once, gathering count, sum and extremes of the cells that pass
 * the filter, and derives mean and range afterwards.
 */
#include "statistics/spaltenkennzahlen.h"

#include "statistics/tstatistikmodulberechnungspalten.h"

Spaltenkennzahlen Spaltenkennzahlen::Berechnen(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    Spaltenkennzahlen k;
    const TStatistikmodulBerechnungspalte &s = *matrix.GetSpalte(spalte);
    for (int i = 0; i < matrix.Zeilenanzahl(); ++i) {
        if (!matrix.IstAktiv(i))
            continue;
        const TStatistikmodulBerechnungsWert *w = s.Get_Wert(i);
        long double x;
        if (!w || w->Wiederholung || !TStatistikmodulBerechnungsWert::Zahlenwert(w, x))
            continue;
        ++k.Anzahl;
        k.Summe += x;
        if (!k.Minimum || x < *k.Minimum)
            k.Minimum = x;
        if (!k.Maximum || x > *k.Maximum)
            k.Maximum = x;
    }
    // Guards the division and the dereferencing of empty extremes; 2, 4 and 9 give mean 5 and
    // range 7.
    if (k.Anzahl > 0) {
        k.Mittelwert = k.Summe / k.Anzahl;
        k.Spannweite = *k.Maximum - *k.Minimum;
    }
    return k;
}
