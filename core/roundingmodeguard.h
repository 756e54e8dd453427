#pragma once

#include <cfenv>

namespace qz {

// Puts the floating-point unit into a rounding mode for the lifetime of the
// guard and restores the mode it found. The program runs with rounding to
// nearest, halves to even; a routine that needs another mode, or must be
// sure of that one, holds a guard.
class RoundingModeGuard
{
public:
    explicit RoundingModeGuard(int mode = FE_TONEAREST)
        : m_previous(std::fegetround())
    {
        if (m_previous != mode)
            std::fesetround(mode);
    }
    ~RoundingModeGuard()
    {
        if (std::fegetround() != m_previous)
            std::fesetround(m_previous);
    }
    RoundingModeGuard(const RoundingModeGuard &) = delete;
    RoundingModeGuard &operator=(const RoundingModeGuard &) = delete;

private:
    int m_previous;
};

} // namespace qz
