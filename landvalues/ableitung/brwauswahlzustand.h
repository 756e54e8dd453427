#pragma once

// The choices of the characteristic dialog of steps 2 and 3 of the
// derivation, kept apart from its controls: per characteristic the check
// mark, the range, rounding step and outlier bound of mean mode, and the
// adjustments of adjustment mode. Loads them from the group's rows and the
// remembered defaults and writes all 33 rows back on OK. The report reads
// the mean-mode choices through it without a window.

#include "landvalues/ableitung/brwauswahlzeilen.h"
#include "landvalues/ableitung/tanpassungen.h"

#include <array>

class TDM_DefaultValues;

namespace qz::brw {

class TDM_Bodenrichtwertableitung;

struct BRWAuswahlWert {
    bool gewaehlt = false;
    double bereich = 0;
    double rundung = 0;
    double schranke = 0;
    bool aus_gruppe = false; // the fields came from the group's rows
};

class BRWAuswahlZustand
{
public:
    BRWAuswahlZustand();

    BRWAuswahlWert &Wert(TBRWMerkmal Merkmal);
    const BRWAuswahlWert &Wert(TBRWMerkmal Merkmal) const;
    bool Sichtbar(TBRWMerkmal Merkmal) const;
    // Checks or unchecks every shown characteristic.
    void Setze_Alle(bool Gewaehlt);
    // Adjustment mode without adjusted prices unchecks the rows it hides.
    void Richte_Modus_ein();

    // Opens the group's rows of the mode (they stay open until
    // Schliessen) and fills the choices from the defaults and the rows.
    void Laden(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben);
    // Writes one row per characteristic and remembers the values.
    void Speichern(TDM_Bodenrichtwertableitung &Ableitung, TDM_DefaultValues &Vorgaben);
    // Applies the pending rows and closes them.
    void Schliessen(TDM_Bodenrichtwertableitung &Ableitung);

    bool Preise_angepasst = true;
    int Gruppe = 0;
    bool Mittelwertmodus = true;
    int Objektart = 1;
    TAnpassungen Anpassungen;

private:
    void Lade_Vorgaben(TDM_DefaultValues &Vorgaben);
    std::array<BRWAuswahlWert, kBRWMerkmalAnzahl> m_werte;
};

} // namespace qz::brw
