#pragma once

#include "core/qzexception.h"

// An operator of the criteria language that stands inside an element
// instead of at its start ("5<", "1<=3"); the message names the element.
class EUngueltigeBereichssuche : public qz::Exception
{
public:
    explicit EUngueltigeBereichssuche(const QString &Element)
        : qz::Exception(QStringLiteral("\"%1\" ist keine gültige Bereichssuche.").arg(Element))
    { }
};
