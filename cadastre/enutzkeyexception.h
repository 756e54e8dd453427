#pragma once

#include "core/qzexception.h"

// A lookup statement of the ALB source that is missing, lacks its parameter
// or does not deliver its mandatory column.
class ENutzKeyException : public qz::Exception
{
public:
    using Exception::Exception;
};
