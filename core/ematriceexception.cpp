/*
 * Builds the message of a matrix error and leaves keeping it to qz::Exception.
 */
#include "core/ematriceexception.h"

EMatriceException::EMatriceException(const QString &message)
    : qz::Exception(message)
{ }

// One arg() call fills all three places, so a "%2" inside a name stays as it is.
EMatriceException::EMatriceException(const QString &matrixName, const QString &text, const QString &detail)
    : qz::Exception(QStringLiteral("Fehler in der Matrix: %1 (%2, %3)").arg(matrixName, text, detail))
{ }
