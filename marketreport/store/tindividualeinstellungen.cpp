/*
 * Gives both construction-year blocks the same starting groups, clearing groups 3 to 5 before
 * group 3 is set.
 */
#include "marketreport/store/tindividualeinstellungen.h"

TIndividualeinstellungen::TIndividualeinstellungen()
{
    for (Baujahrsgruppen *b : {&Bebaut, &WTE}) {
        for (int gruppe : {3, 4, 5})
            b->Loeschen(gruppe);
        b->Set_GR2_VON(1975);
        b->Set_VON(3, 1950);
        b->Set_BIS(3, 1974);
        b->Set_GR6_BIS(1949);
        b->Set_Neubau(2);
    }
}
