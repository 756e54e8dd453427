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
// AWM_WERT: the depreciation as an amount, Runden(1, Runden(2, percent) x
// (IBNK x 0.01)), never more than the cost it is taken from (a building
// depreciated in full keeps a value of 0, not a few cents below).
long double Alterswertminderung_Betrag(double AWM_Proz, double Herstellungswert_IBNK);
// ZEITWERT: IBNK less the depreciation amount, Runden(2, ...), never below 0.
// The value dialog and the recalculation both take it so; the factor of the
// dialog (Alterswertminderungsfaktor) is shown, not multiplied: at 33.33 %
// the cost of 123,456.78 keeps 82,308.68.
long double Zeitwert(double Herstellungswert_IBNK, double AWM_Wert);
// GEBAEUDEWERT: Runden(2, time value + special parts + fittings of the time
// value), never below 0.
long double Gebaeudewert(long double Zeitwert, double BBZ_Wert, double BEZ_Wert);

// The chain of the building row from its production cost to its value,
// written into the row (put into edit state): the special parts and
// fittings given as a percentage, HERSTELLUNGSWERT_OBNK, the incidental
// costs (none for NHK 2010, whose values include them), the regional factor
// (BKFR_Vorgabe where the row has none), HERSTELLUNGSWERT_IBNK, AWM_WERT
// from AWM_PROZ, ZEITWERT and GEBAEUDEWERT. The value dialog and the
// recalculation both run it, so that they agree to the cent; whether the
// chain may run at all (its production cost and depreciation given) the
// declaration of the derived figures says (core/abgeleitete_werte.h).
void Wertkette_Berechnen(data::DataSet &Gebaeude, double BKFR_Vorgabe);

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
