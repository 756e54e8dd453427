#pragma once

#include "core/qzexception.h"

// A grouping or profile table is used while closed.
class ETabelleGeschlossen : public qz::Exception
{
public:
    using Exception::Exception;
};
