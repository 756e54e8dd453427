#pragma once

#include "core/qzexception.h"

// The contract does not exist.
class EVertragExistiertNicht : public qz::Exception
{
public:
    using Exception::Exception;
};
