#pragma once

// The formulas of a building's value in the cost approach and the rules of
// its dialogs: age depreciation by model, the incidental costs, and the
// warnings when the clerk switches between a lump sum and a differentiated
// value.

#include <QString>

#include <optional>

namespace qz::data {
class DataSet;
}

namespace qz::buildings {

// --- age depreciation -----------------------------------------------------------------------

// AWM_ART: 0 own estimate, 1 linear, 2 Ross, 3 Vogels, 4 parabolic.
// The depreciation in percent (2 decimals) for total life G and remaining
// life R (whole years); none for the own estimate. G = 0 gives 0.
std::optional<double> AWM_Prozent(int Modell, double G, double R);
// Runden(4, (100 - AWM_PROZ) / 100).
double Alterswertminderungsfaktor(double AWM_Proz);

// Is the building valued by the NHK 2010 model (3) with base year 2010?
bool Ist_NHK2010(const data::DataSet &Gebaeude);

// The incidental costs: OBNK x 0.01 x percent, not rounded; none when one
// of them is not a finite number.
std::optional<double> Baunebenkosten(double Herstellungswert_OBNK, double BNK_Proz);

// --- the value chain -------------------------------------------------------------------------

// The figures from the production cost to the building value, for the
// building module's value dialog and for the recalculation alike; each
// rounds as its column is kept. Both callers read and write the columns
// themselves.

// A special part or fitting given as a percentage of its base (kind 2):
// Runden(2, percent x base / 100).
long double Prozentbetrag(double Prozent, long double Bezug);
// HERSTELLUNGSWERT_OBNK: Runden(2, production cost + special parts + fittings).
long double Herstellungswert_OBNK(double Herstellungswert, double BBW_Wert, double BEW_Wert);
// HERSTELLUNGSWERT_IBNK: Runden(2, regional factor x (OBNK + incidental costs)).
long double Herstellungswert_IBNK(double BKFR, long double Herstellungswert_OBNK, double BNK_Wert);
// AWM_WERT: the depreciation as an amount, Runden(1, Runden(2, percent) x (IBNK x 0.01)).
long double Alterswertminderung_Betrag(double AWM_Proz, double Herstellungswert_IBNK);
// ZEITWERT as the value dialog computes it: IBNK times the depreciation
// factor of four places, Runden(2, ...).
long double Zeitwert_nach_Faktor(double AWM_Proz, double Herstellungswert_IBNK);
// ZEITWERT as the recalculation computes it: IBNK less the depreciation
// amount, Runden(2, ...). The two differ by the factor's rounding: cost
// 123,456.78 at 33.33 % gives 82,308.64 by the factor and 82,308.68 by the
// amount.
long double Zeitwert_nach_Abzug(double Herstellungswert_IBNK, double AWM_Wert);
// GEBAEUDEWERT: Runden(2, time value + special parts + fittings of the time value).
long double Gebaeudewert(long double Zeitwert, double BBZ_Wert, double BEZ_Wert);

// The depreciation of the building row, its age and remaining life and the
// check of the year of construction are operations of the buildings module
// (TDM_Gebaeude).

// --- lump sum and differentiated ----------------------------------------------------------------

// BERECHNUNGSART: 1 lump sum, 2 differentiated. The warning shown at OK of
// the dialog of the new kind when the building had a value of the other
// kind; empty when no question is due.
QString Wechsel_Warnung(double Vorheriger_Wert, int Vorherige_Art, int Neue_Art);

// --- gross volume --------------------------------------------------------------------------------

// The roof input of the gross-volume dialog: either the attic height or
// the roof pitch. Given the two values and whether the pitch edit is
// enabled now, which edits are enabled afterwards.
struct Dacheingabe {
    bool Neigung_Aktiv = true;
    bool Dachgeschoss_Aktiv = true;
    bool Neigung_Gebunden = true;
};
Dacheingabe Dacheingabe_Pruefen(double Hoehe_DG, double Dachneigung, const Dacheingabe &Bisher);

} // namespace qz::buildings
