#pragma once

#include <initializer_list>

// The object types the recalculation tells apart (the ART of a contract).
namespace qz::recalc::objektarten {

inline bool Ist_In(int art, std::initializer_list<int> arten)
{
    for (int a : arten)
        if (a == art)
            return true;
    return false;
}

// built-up plots, condominiums included
inline bool Bebaut(int art)
{
    return Ist_In(art, {2, 5, 6, 8, 10, 13, 14});
}

// residential and partial ownership and their heritable-right forms
inline bool Wohnungseigentum(int art)
{
    return Ist_In(art, {5, 6, 13, 14});
}

} // namespace qz::recalc::objektarten
