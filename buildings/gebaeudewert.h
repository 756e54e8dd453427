#pragma once

// The value of a building in the cost approach and the rules of its
// dialogs: the differentiated value chain, age depreciation by model, the
// incidental costs, the age and remaining life, the check of the year of
// construction, and the warnings when the clerk switches between a lump
// sum and a differentiated value. The chain works on the current GEBAEUDE
// row; the formulas are plain functions.

#include <QString>

#include <functional>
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

// --- the differentiated value chain ------------------------------------------------------------

// Is the building valued by the NHK 2010 model (3) with base year 2010?
bool Ist_NHK2010(const data::DataSet &Gebaeude);

// Recomputes the chain of the current building (BERECHNUNGSART 1 is left
// alone); BKFR_Vorgabe is the regional factor taken when BKFR is 0 or
// empty. The row is put into editing.
void Berechne_Gebaeudewert(data::DataSet &Gebaeude, double BKFR_Vorgabe = 1.0);
// AWM_PROZ by the model of AWM_ART (the own estimate keeps it), then the
// chain.
void Berechne_Alterswertminderung(data::DataSet &Gebaeude, double BKFR_Vorgabe = 1.0);
// AWM_WERT := Runden(1, Runden(2, AWM_PROZ) x HERSTELLUNGSWERT_IBNK x 0.01).
void Berechne_AWM_Wert(data::DataSet &Gebaeude);

// The incidental costs: OBNK x 0.01 x percent, not rounded; none when one
// of them is not a finite number.
std::optional<double> Baunebenkosten(double Herstellungswert_OBNK, double BNK_Proz);

// --- age and remaining life ---------------------------------------------------------------------

// GEB_ALTER := Vertragsjahr - year of construction (the fictitious one
// when given) when the age is not positive and BAUJAHR >= 1.
void Setze_Gebaeudealter(data::DataSet &Gebaeude, int Vertragsjahr, std::optional<int> Fiktives_Baujahr);
// The age and remaining life from GND (only when GND is set): the age from
// the contract year when GND = RND_OLD, else GND - RND_OLD; RND_OLD from
// GND - age (0 below 1; a remaining-life model, when one is given, in its
// place); an empty or zero RND takes RND_OLD.
using RND_Modell = std::function<std::optional<double>(data::DataSet &Gebaeude)>;
void Berechne_Alter_RND(data::DataSet &Gebaeude, int Vertragsjahr, const RND_Modell &Modell = {});

// A year of construction that is not zero must have four digits; false
// (and the year emptied) otherwise.
bool Pruefe_Baujahr(data::DataSet &Gebaeude);
inline const char *kBaujahrMeldung = "Ungültige Eingabe für das Feld Baujahr!";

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
