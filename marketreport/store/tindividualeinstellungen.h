#pragma once

#include "marketreport/store/baujahrsgruppen.h"

// The construction-year groups of one market report: one block for built-up
// plots and one of the same layout for condominium and part ownership (the
// GMB columns ending in _WTE), and for each whether the groups refer to the
// fictitious construction year. The outline owns one per open report.
class TIndividualeinstellungen
{
public:
    // Both blocks: group 2 from 1975, group 3 from 1950 to 1974, group 6 up to
    // 1949, groups 4 and 5 unset, 2 new-building years; both flags off.
    TIndividualeinstellungen();

    Baujahrsgruppen Bebaut;
    Baujahrsgruppen WTE;
    bool Fiktives_Baujahr = false;
    bool Fiktives_Baujahr_WTE = false;

    Baujahrsgruppen &Gruppen(bool wte) { return wte ? WTE : Bebaut; }
    const Baujahrsgruppen &Gruppen(bool wte) const { return wte ? WTE : Bebaut; }
};
