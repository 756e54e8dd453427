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
    // names of unequal length never compare equal unit by unit; a name
    // spelt as declared (the usual case) needs no case folding
    bool operator()(const QString &a, const QString &b) const
    {
        return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
    }
};

} // namespace qz::data
