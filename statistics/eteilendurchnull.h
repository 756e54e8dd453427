#pragma once

#include "core/qzexception.h"

// An adjustment without redundancy: no more observations than unknowns
// (counting the restrictions), so the variance of unit weight would divide
// by zero or less.
class ETeilenDurchNull : public qz::Exception
{
public:
    using qz::Exception::Exception;
};
