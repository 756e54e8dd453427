#pragma once

#include "core/qzexception.h"

namespace qz {

// An index outside a list's entries.
class EListError : public Exception
{
public:
    explicit EListError(qsizetype index)
        : Exception(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1).").arg(index))
    { }
};

} // namespace qz
