#pragma once

#include "core/qzexception.h"

// A row or column outside a result matrix.
class EDynArrayRangeError : public qz::Exception
{
public:
    using Exception::Exception;
};
