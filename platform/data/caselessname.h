#pragma once

// Hashing and comparing of names the way QString::compare with
// Qt::CaseInsensitive compares them (field and column names), for hash
// tables keyed by such names.

#include <QString>

#include <cstddef>

namespace qz::data {

struct CaselessNameHash {
    size_t operator()(const QString &name) const;
};

struct CaselessNameEqual {
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

} // namespace qz::data
