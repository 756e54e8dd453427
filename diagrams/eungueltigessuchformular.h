#pragma once

#include "core/qzexception.h"

// A window on the groups of a search (a diagram or derivation window)
// created without a criteria form.
class EUngueltigesSuchformular : public qz::Exception
{
public:
    using Exception::Exception;
};
