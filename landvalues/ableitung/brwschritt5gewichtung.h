#pragma once

// The weights of step 5 as the dialog "Schritt 5" keeps them: by count or
// individual, for the price mean and for the mean of the previous values.
// The remembered defaults come first, the group's settings row wins; OK
// stores both.

class TDM_DefaultValues;

namespace qz::brw {

class TDM_Bodenrichtwertableitung;

struct BRWSchritt5Gewichtung {
    bool KP_individuell = false;
    double KP_Gewicht = 1.0;
    bool BRW_individuell = false;
    double BRW_Gewicht = 1.0;

    // Reads the defaults, then the group's settings row (the settings stay
    // open for Speichern; Schliessen closes them).
    void Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben, int Gruppe);
    // Stores the defaults and edits or appends the group's settings row.
    void Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben) const;
    static void Schliessen(TDM_Bodenrichtwertableitung &Ableitung);
};

} // namespace qz::brw
