#pragma once

#include "core/qzexception.h"

namespace qz {

// A floating-point operation without a valid result: an invalid operation
// (a value outside the integer range, the root of a negative number), a
// division by zero or an overflow. Raised instead of storing an infinity
// or NaN.
class EMathError : public Exception
{
public:
    using Exception::Exception;

    // The usual texts of the three cases.
    static QString ungueltigeOperation() { return QStringLiteral("Ungültige Gleitkommaoperation."); }
    static QString divisionDurchNull() { return QStringLiteral("Gleitkommadivision durch Null."); }
    static QString ueberlauf() { return QStringLiteral("Gleitkommaüberlauf."); }
};

} // namespace qz
