#pragma once

// Reading the fields of a dataset row as the record writers need them: a
// missing field or null reads as an empty text, no number or 0.

#include "platform/data/field.h"
#include "platform/data/query.h"

#include <QString>

#include <optional>

namespace qz::officialstats {

inline QString Feldtext(const data::Query &q, const char *feld)
{
    const data::Field *f = q.findField(QString::fromLatin1(feld));
    return !f || f->isNull() ? QString() : f->value().toString();
}

inline std::optional<double> Feldzahl(const data::Query &q, const char *feld)
{
    const data::Field *f = q.findField(QString::fromLatin1(feld));
    if (!f || f->isNull())
        return std::nullopt;
    return f->value().toDouble();
}

inline int Feldganzzahl(const data::Query &q, const char *feld)
{
    return static_cast<int>(Feldzahl(q, feld).value_or(0));
}

} // namespace qz::officialstats
