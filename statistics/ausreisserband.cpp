/*
 * Sets the automatic outlier marks on a matrix's grid lines, either alike for all checked
 * contracts or by testing observed against fitted values. Both runs walk the rows that are not
 * repeats, report progress, poll for an abort, ask Zeile_Ueberspringen and pass the mark to
 * Automatisch_Markieren, which spreads it over the contract's repeated rows. An abort leaves the
 * marks set up to then in place.
 */
#include "statistics/ausreisserband.h"

#include "statistics/berechnungsbaum.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <utility>

namespace qz::statistics {

bool Zeile_Ueberspringen(const TStatistikmodulBerechnungspalten &matrix, int zeile,
                         Regressionseinstellungen::Pruefung pruefung)
{
    const TGridLine *l = matrix.Get_Zeile(zeile);
    switch (pruefung) {
    // Passes over just the rows that are both taken out of the automatic and marked by hand; a row
    // set by hand to no mark is still checked.
    case Regressionseinstellungen::Nicht_Manuell: return !l->Automatik && l->Ausreisser_Manuell;
    case Regressionseinstellungen::Nicht_Markiert: return l->Ist_Ausreisser();
    default: return false;
    }
}

void Automatisch_Markieren(TStatistikmodulBerechnungspalten &matrix, int zeile, bool ausreisser)
{
    const int vertrag = matrix.Get_Zeile(zeile)->VertragsID;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        TGridLine *l = matrix.Get_Zeile(i);
        if (i == zeile || (l->Doppelt && l->VertragsID == vertrag)) {
            // Turning Automatik on takes the row back from a manual choice; Ausreisser_Manuell
            // itself keeps its value.
            l->Automatik = true;
            l->Ausreisser_Auto = ausreisser;
        }
    }
    matrix.Ausreisser_Geaendert = true;
}

bool Alle_Vertraege_Setzen(TStatistikmodulBerechnungspalten &matrix, bool aktiv,
                           Regressionseinstellungen::Pruefung pruefung,
                           const std::function<void(int, int)> &fortschritt, const std::function<bool()> &abbruch)
{
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        if (matrix.Get_Zeile(i)->Doppelt)
            continue;
        if (fortschritt)
            fortschritt(i + 1, matrix.Anzahl_Gridzeilen());
        if (abbruch && abbruch())
            return false;
        if (!Zeile_Ueberspringen(matrix, i, pruefung))
            Automatisch_Markieren(matrix, i, !aktiv);
    }
    return true;
}

bool Band_Markieren(TStatistikmodulBerechnungspalten &matrix, TRegressionsanalyse::Band band,
                    const Regressionseinstellungen &e, const std::function<void(int, int)> &fortschritt,
                    const std::function<bool()> &abbruch,
                    const std::function<bool(int zeile, long double &y, long double &f, long double &s)> &wert)
{
    if (e.Pruefmodus == Regressionseinstellungen::Alle)
        Ausreisser_Zuruecksetzen(matrix);
    const int anzahl = matrix.Anzahl_Gridzeilen();
    for (int i = 0; i < anzahl; ++i) {
        if (matrix.Get_Zeile(i)->Doppelt)
            continue;
        if (fortschritt)
            fortschritt(i + 1, anzahl);
        if (abbruch && abbruch())
            return false;
        long double y = 0, f = 0, s = 0;
        if (Zeile_Ueberspringen(matrix, i, e.Pruefmodus) || !wert(i, y, f, s))
            continue;
        // The run sets marks and removes none: a row inside the band keeps the mark it had, unless
        // the reset above cleared it.
        if (Ausserhalb_Band(y, f, s, band, e))
            Automatisch_Markieren(matrix, i, true);
    }
    return true;
}

bool Ausserhalb_Band(long double y, long double f, long double s, TRegressionsanalyse::Band band,
                     const Regressionseinstellungen &e)
{
    // With f 200, 10 percent gives 180 to 220; with s 5 and Sigma 2 the band is 190 to 210.
    long double unten = band == TRegressionsanalyse::Band::Prozent ? f * (1 - e.Prozent / 100.0L) : f - e.Sigma * s;
    long double oben = band == TRegressionsanalyse::Band::Prozent ? f * (1 + e.Prozent / 100.0L) : f + e.Sigma * s;
    // A negative f turns the percentage bounds round: -200 with 10 percent gives unten -180 and
    // oben -220.
    if (unten > oben)
        std::swap(unten, oben);
    return y < unten || y > oben;
}

} // namespace qz::statistics
