#pragma once

// The settings of step 4 of a group: the exclusion limits of the adjusted
// prices and previous standard land values (percent) and their weighting
// (0 "gleichgewichtig", 1 "reziprok zum Alter"). They come from the
// remembered defaults, overridden by the group's row of
// BRWABLEITUNGEINSTELLUNG, and are written to both.

class TDM_DefaultValues;

namespace qz::brw {

class TDM_Bodenrichtwertableitung;

struct BRWSchritt4Einstellung {
    double Ausschlussgrenze_KP = 20;
    double Ausschlussgrenze_BRW = 30;
    int Gewichtung_KP = 1; // item of the choice
    int Gewichtung_BRW = 1;

    // Reads the defaults (the current values where there are none), then
    // the group's row when it has one.
    void Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, int Gruppe);
    // Writes the defaults and the group's row (appended when missing); the
    // row's changes are applied when the settings are closed.
    void Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, int Gruppe) const;
};

} // namespace qz::brw
