#pragma once

// The central data module of a test handed to the search engines (as the
// program's link routine hands its own) for the life of the object.

#include "search/engine/tsucheauswertung.h"

#include <functional>
#include <utility>

class TDM_Datenbanken;

namespace qz::test {

class Suchquelle
{
public:
    explicit Suchquelle(std::function<TDM_Datenbanken *()> Quelle)
    {
        TSucheAuswertung::Datenquelle_Setzen(std::move(Quelle));
    }
    ~Suchquelle() { TSucheAuswertung::Datenquelle_Setzen(nullptr); }
    Suchquelle(const Suchquelle &) = delete;
    Suchquelle &operator=(const Suchquelle &) = delete;
};

} // namespace qz::test
