#pragma once

#include "platform/data/dataset.h"

// Column access of the buildings module's datasets.
namespace qz::buildings {

inline data::Field &F(data::DataSet &ds, const char *spalte)
{
    return ds.fieldByName(QString::fromLatin1(spalte));
}

// The column's number; an empty column reads 0.
inline double Zahl(const data::DataSet &ds, const char *spalte)
{
    const data::Field &f = ds.fieldByName(QString::fromLatin1(spalte));
    return f.isNull() ? 0.0 : f.asFloat();
}

} // namespace qz::buildings
