#pragma once

#include "statistics/regressionsanalyse.h"

#include <functional>

class TStatistikmodulBerechnungspalten;

// The outlier marking the regression and the significance analysis share:
// which rows a run checks, the automatic mark of a contract's rows, all
// contracts at once, and the band around a fitted value.
namespace qz::statistics {

// A row the chosen rows to check pass over.
bool Zeile_Ueberspringen(const TStatistikmodulBerechnungspalten &matrix, int zeile,
                         Regressionseinstellungen::Pruefung pruefung);
// The automatic mark counts and is set for the row and its contract's repeats.
void Automatisch_Markieren(TStatistikmodulBerechnungspalten &matrix, int zeile, bool ausreisser);
// Every contract active or inactive (the rows to check as chosen); false
// when the abort poll ends it.
bool Alle_Vertraege_Setzen(TStatistikmodulBerechnungspalten &matrix, bool aktiv,
                           Regressionseinstellungen::Pruefung pruefung,
                           const std::function<void(int, int)> &fortschritt, const std::function<bool()> &abbruch);
// The band marking over the rows that are not repeated: with the first
// choice of rows every mark is reset first; wert gives a row's observed y,
// fitted f and deviation s (false: the row is passed over). False when the
// abort poll ends it.
bool Band_Markieren(TStatistikmodulBerechnungspalten &matrix, TRegressionsanalyse::Band band,
                    const Regressionseinstellungen &e, const std::function<void(int, int)> &fortschritt,
                    const std::function<bool()> &abbruch,
                    const std::function<bool(int zeile, long double &y, long double &f, long double &s)> &wert);
// y outside the band around f (percentage, or k times the deviation s);
// the bounds count as inside, in whichever order they come.
bool Ausserhalb_Band(long double y, long double f, long double s, TRegressionsanalyse::Band band,
                     const Regressionseinstellungen &e);

} // namespace qz::statistics
