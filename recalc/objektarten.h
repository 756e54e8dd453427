#pragma once

#include <initializer_list>

// A test of the ART of a contract against a list of object types; the
// sets the rules share are in core/vertragsregeln.h.
namespace qz::recalc::objektarten {

inline bool Ist_In(int art, std::initializer_list<int> arten)
{
    for (int a : arten)
        if (a == art)
            return true;
    return false;
}

} // namespace qz::recalc::objektarten
