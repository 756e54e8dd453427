#pragma once

#include "core/feldlogikhilfen.h"
#include "platform/data/dataset.h"

#include <initializer_list>

// Column access of the buildings module's datasets: the field logic's
// helpers, with numbers in double precision as the module computes them.
namespace qz::buildings {

using qz::feldlogik::F;

// The column's number; an empty column reads 0.
inline double Zahl(const data::DataSet &ds, const char *spalte)
{
    return static_cast<double>(qz::feldlogik::Zahl(ds, spalte));
}

// Display formats by column.
struct Format {
    const char *format;
    std::initializer_list<const char *> spalten;
};
constexpr const char *kBetrag = "#,###,##0.00";
constexpr const char *kFlaeche = "#0.##";
constexpr const char *kFaktor = "0.00#";

inline void Setze_Formate(data::DataSet &ds, std::initializer_list<Format> formate)
{
    for (const Format &f : formate)
        for (const char *s : f.spalten)
            ds.declareField(QString::fromLatin1(s)).setDisplayFormat(QString::fromLatin1(f.format));
}

} // namespace qz::buildings
