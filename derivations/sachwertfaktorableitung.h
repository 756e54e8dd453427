#pragma once

// The Sachwertfaktor derivation on the market-adjustment grouping: step 1
// fits k = a * vSW^b (vSW the preliminary cost value in million euros) to
// each group's ticked sales and stores with it the group's land value level
// (the average standard land value of all its rows, rounded to whole
// euros); step 2 reads the active groups for the tables of the levels.

#include "derivations/funktionsableitung.h"
#include "derivations/sachwertfaktorstufen.h"

#include <optional>

class TDM_Suchprofile;

namespace qz::derivations {

// The active groups of step 2 and the range of their preliminary cost values.
struct Schritt2_Gruppen {
    double MinSW = 0, MaxSW = 0;
    QList<Stufengruppe> Gruppen;
};

class Sachwertfaktor_Ableitung : public Funktionsableitung
{
public:
    Sachwertfaktor_Ableitung(qz::fb::Database *Datenbank, TDM_Suchprofile &Profile);

    // The land value level of a group: its average standard land value rounded.
    double BW_Niveau(int Gruppe) const;
    // The groups with display flag 1 in grouping order; empty (after the
    // information) when one has no step-1 parameters or none is active. The
    // grouping returns to its group.
    std::optional<Schritt2_Gruppen> Schritt2_Lesen();

protected:
    void Ergebnis_Ergaenzen(qz::data::Query &Gruppe) override;

private:
    TDM_Suchprofile &m_profile;
};

} // namespace qz::derivations
