#pragma once

#include "core/feldlogikhilfen.h"

// Column access of the buildings module's datasets: the field logic's
// helpers, with numbers in double precision as the module computes them.
namespace qz::buildings {

using qz::feldlogik::F;

// The column's number; an empty column reads 0.
inline double Zahl(const data::DataSet &ds, const char *spalte)
{
    return static_cast<double>(qz::feldlogik::Zahl(ds, spalte));
}

} // namespace qz::buildings
