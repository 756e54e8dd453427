#pragma once

// The rules of the building data page that do not need its window: the
// NHK model and base year that make a classification valid, the reference
// unit list, clearing a classification that no longer fits, the rows a
// writable first display creates, and the living or usable area kept in
// step with the rental units.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace qz::data {
class DataSet;
}

namespace qz::buildings {

// --- model and base year -------------------------------------------------------------------

struct NHK_Gueltigkeit {
    bool NHK2000 = false; // model 0 or 1 with base year 2000
    bool NHK2010 = false; // model 3 with base year 2010
};
NHK_Gueltigkeit NHK_Gueltig(const QVariant &Basistabelle, const QVariant &Basisjahr);

const QStringList &NHK_Modelle(); // "Tarnholt", "WertR", "individuell", "NHK 2010"
const QStringList &NHK_Basisjahre(); // 1913 .. 2010

// Clears the NHK 2000 classification (use group, kind, type, standard,
// equipment standard and the five shares) of the row.
void Leere_NHK2000(data::DataSet &NHK2000);
// Clears the NHK 2010 classification (use group, kind, type, standard
// value, standard level and the five shares).
void Leere_NHK2010(data::DataSet &NHK2010);

// What is cleared for a model and base year: the classification of every
// model that is not valid; with model 3 the base year becomes 2010. Each
// dataset may be absent or closed.
void Setze_NHK_Modell_Daten(data::DataSet &Gebaeude, data::DataSet *NHK2000, data::DataSet *NHK2010);

// The model-change note: due when a model or base year was shown before
// (not -1) and differs from the new one.
bool Modellwechsel_Hinweis(int Bisher, int Neu);
// The figures the note asks to check, worked out on the former model or
// base year: useful life, remaining life, age depreciation, production cost.
inline constexpr const char *kModellabhaengigeSpalten[] = {"GND", "RND", "AWM_PROZ", "HERSTELLUNGSWERT", "NHK"};
// Whether the building holds any of them (not empty, not 0).
bool Modellabhaengige_Werte(const data::DataSet &Gebaeude);
// The note as the building's windows give it: only when the model or base
// year changed and there is a figure to check, so never on the first
// choice for a new building.
bool Modellwechsel_Hinweis(int Bisher, int Neu, const data::DataSet &Gebaeude);
inline const char *kModellwechselMeldung = "Sie haben das NHK - Modell geändert.\rBitte überprüfen Sie die "
                                           "Gesamtnutzungsdauer, Restnutzungsdauer,\rAlterswertminderung sowie die "
                                           "ermittelten Herstellungskosten.";

// The note when the base year of a building with an index of the valuation
// date changes: the index was taken on the former base year and stays until
// the production cost is determined anew.
QString Basisjahrwechsel_Hinweis(double Index, int Bisher, int Neu);

// --- reference unit ------------------------------------------------------------------------------

// The list shows BRI, BGF, WF/NF, uR: list index and NHK_BERART run opposite.
inline int Berart_aus_Index(int Index)
{
    return 3 - Index;
}
inline int Index_aus_Berart(int Berart)
{
    return 3 - Berart;
}
// The list entries; entry 3 reads "Wohnfläche (WF)" under model 3.
QStringList Bezugseinheiten(bool Modell_NHK2010);
// "m³" or "m²" and the column (KUBUS or FLAECHE) of a list index.
QString Einheit_aus_Index(int Index);
QString Spalte_aus_Index(int Index);
// The base year that leaving the list with that index sets (BRI 2000, uR
// 1913); none for the others.
std::optional<int> Basisjahr_aus_Index(int Index);
// WF/NF with an NHK 2010 use group other than the keys 1 and 2.
bool WF_Hinweis_Faellig(int Index, const QString &Nutzungsgruppe, int Nutzungsgruppe_ID);
inline const char *kWFMeldung = "Bitte beachten Sie, dass für die Wohnfläche (WF) nur NHK 2010 Werte für die "
                                "Nutzungsgruppen \"Ein-/Zweifamilienhäuser\" und \"Mehrfamilienhäuser\" "
                                "hinterlegt sind.";

// --- first display -----------------------------------------------------------------------------

// A writable first display gives the contract its Sachwert row and a main
// building without designation when it has none; nothing when read-only.
// True when a row was created.
bool Zeilen_Anlegen(bool Nur_Lesen, data::DataSet &Sachwert, data::DataSet &Gebaeude);

// --- area and rental units ----------------------------------------------------------------------

// One rental unit: its kind (1 residential, 0 commercial) and area.
struct Einheit {
    int Nutzung_Privat = 0;
    std::optional<double> Flaeche;
};
// What leaving "Wohnfläche" (Art 1) or "Nutzfläche" (Art 0) does with the
// entered area (none: not a number).
struct Flaechenabgleich {
    enum class Schritt { Nichts, Anlegen, Aendern, Meldung } Was = Schritt::Nichts;
    int Einheit = -1; // the unit to change
    std::optional<double> Flaeche; // the area to write (empty clears)
    QString Meldung;
};
Flaechenabgleich Flaeche_Abgleichen(const std::vector<Einheit> &Einheiten, int Art, std::optional<double> Eingabe);
// Applies it to the open rental units of the building: appends or changes
// a unit and posts it.
void Flaechenabgleich_Ausfuehren(data::DataSet &Mieteinheiten, const Flaechenabgleich &Abgleich, int Art);

} // namespace qz::buildings
