#pragma once

#include "core/qzexception.h"

// A derivation window created without a criteria form.
class EUngueltigesSuchformular : public qz::Exception
{
public:
    using Exception::Exception;
};
