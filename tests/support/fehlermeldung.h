#pragma once

// The message of the qz::Exception a call raises; empty when it raises none.

#include "core/qzexception.h"

#include <functional>

namespace qz::test {

inline QString Fehlermeldung(const std::function<void()> &f)
{
    try {
        f();
    } catch (const qz::Exception &e) {
        return e.message();
    }
    return {};
}

} // namespace qz::test
