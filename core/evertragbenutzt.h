#pragma once

#include "core/qzexception.h"

// The contract is in use, or the read-only switch is refused.
class EVertragBenutzt : public qz::Exception
{
public:
    using Exception::Exception;
};
