/*
 * Searches the protocol for entries of Art 2, in the order they were added; without one the result
 * has Art 0.
 */
#include "cadastre/talkisprotokoll.h"

bool TAlkisProtokoll::Hat_Fehler() const
{
    for (const TProtokollEintrag &e : ListProtokollEintrag)
        if (e.Art == 2)
            return true;
    return false;
}

TProtokollEintrag TAlkisProtokoll::Erster_Fehler() const
{
    for (const TProtokollEintrag &e : ListProtokollEintrag)
        if (e.Art == 2)
            return e;
    return {};
}
