#pragma once

// The provisional fictitious new year of construction after a core
// renovation: default shares of the preserved building parts, the
// fictitious age and year, as pure functions.

#include <optional>

namespace qz::buildings::kernsanierung {

// Default shares in percent of the foundations, the ceilings and the walls
// for a building of the given age at the renovation: 10, 5, 5 from a
// relative age of 20 percent on, below that in proportion, rounded down.
struct Anteile {
    int Fundamente = 0;
    int Decken = 0;
    int Waende = 0;
};
Anteile Standardanteile(int Alter_bei_Sanierung, int GND);

// The fictitious age in the renovation year: GND times the total share,
// rounded half to even.
int Fiktives_Alter(int GND, int Gesamtanteil);
// Year - fictitious age; 0 when the share or the GND is 0.
int Fiktives_Baujahr(int Jahr, int GND, int Gesamtanteil);

// What NEUES_BAUJAHR becomes after the total share or the renovation year
// changed; no value: it stays as it is.
struct Lage {
    bool Nur_Lesen = false;
    bool Kernsanierung_Erforderlich = false; // CHECK_KERNSAN_ERFORDERLICH = 1: assumed at the valuation date
    bool Assistent_Benutzt = false; // ASSISTENT_KERNSANIERUNG = 1
    bool Kernsaniert = false; // CHECK_KERNSANIERUNG = 1
    bool Kernsanierung_Text_Leer = false; // KERNSANIERUNG empty
    std::optional<int> Jahr_Entkernung;
    int Stichtagsjahr = 0;
    int GND = 0;
    int Gesamtanteil = 0; // PROZENTUALER_GESANTEIL as whole number
};
std::optional<int> Neues_Baujahr(const Lage &l);

} // namespace qz::buildings::kernsanierung
