#pragma once

#include "core/qzexception.h"

// An object could not be released: "Fehler bei Freigabe von "<name>"", the
// name being the object's name or "???" for an object without one.
class EFreigabeException : public qz::Exception
{
public:
    explicit EFreigabeException(const QString &objektname)
        : qz::Exception(QStringLiteral("Fehler bei Freigabe von \"") + objektname + QLatin1Char('"'))
    { }
};
