#pragma once

#include "cadastre/talkisliste.h"
#include "cadastre/tgrundbuch.h"

#include <vector>

// The land-register entries of a cadastre exchange.
class TGrundbuchList : public TAlkisListe<TGrundbuch>
{
public:
    // A parcel that several entries hold stays only in the first of them;
    // repeats within one entry are removed in the first entry only. Parcels
    // are the same when district name, Flur, numerator and denominator are
    // (each compared by itself, so that district A with Flur 12 is not
    // district A1 with Flur 2). Entries left empty stay.
    void Entferne_Doppelte_Flurstuecke();
    // The same over entries owned elsewhere, in the given order.
    static void Entferne_Doppelte_Flurstuecke(const std::vector<TGrundbuch *> &Grundbuecher);
    std::vector<TGrundbuch *> Eintraege() const;
};
