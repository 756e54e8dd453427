#pragma once

#include <atomic>

namespace qz::fb {

// A function called before every call into the database engine, from the
// thread that makes it. While a wait window is shown, the program's own
// thread is held by database work and its event loop does not run; the
// window draws its next frames from this hook instead. The hook must be
// cheap when there is nothing to do.
using BusyHook = void (*)();

void setBusyHook(BusyHook hook);
BusyHook busyHook();

namespace detail {
extern std::atomic<BusyHook> g_busyHook;

inline void busy()
{
    if (const BusyHook hook = g_busyHook.load(std::memory_order_relaxed))
        hook();
}
} // namespace detail

} // namespace qz::fb
