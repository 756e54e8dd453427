#pragma once

#include "core/qzexception.h"

// A mandatory field of the contract is empty.
class ERequiredError : public qz::Exception
{
public:
    using Exception::Exception;
};
