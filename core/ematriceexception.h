#pragma once

#include "core/qzexception.h"

// Every error of a matrix: misuse of a TMatrix (undimensioned, an index
// outside the matrix, a value off the stored part) and the errors of the
// matrix arithmetic of its users.
class EMatriceException : public qz::Exception
{
public:
    // A message as it stands.
    explicit EMatriceException(const QString &message);
    // "Fehler in der Matrix: <name> (<text>, <detail>)"; the detail may be
    // empty.
    EMatriceException(const QString &matrixName, const QString &text, const QString &detail);
};
