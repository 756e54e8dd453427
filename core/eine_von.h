#pragma once

// Whether a code (an object type, a kind, a key of a list) is one of the
// codes given: the one test the rules and tables of every folder share.

#include <algorithm>
#include <initializer_list>

namespace qz {

constexpr bool Eine_Von(int Wert, std::initializer_list<int> Codes)
{
    return std::find(Codes.begin(), Codes.end(), Wert) != Codes.end();
}

} // namespace qz
