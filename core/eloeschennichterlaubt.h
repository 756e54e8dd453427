#pragma once

#include "core/qzexception.h"

// The user may not delete contracts.
class ELoeschenNichtErlaubt : public qz::Exception
{
public:
    using Exception::Exception;
};
