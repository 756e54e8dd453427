#pragma once

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <vector>

// A set of row keys as the marking of repeated rows and cells collects
// them: a bit per key for the small, non-negative keys the generators hand
// out (a few bits per key held at most), a hash for the rest.
class Schluesselmenge
{
public:
    // Adds the key; false when it was there already.
    bool Einfuegen(int schluessel)
    {
        if (schluessel >= 0 && std::uint64_t(schluessel) < Bitgrenze()) {
            const size_t wort = size_t(schluessel) >> 6;
            if (wort >= m_bits.size())
                m_bits.resize(std::max(wort + 1, m_bits.size() * 2), 0);
            const std::uint64_t bit = std::uint64_t(1) << (schluessel & 63);
            if (m_bits[wort] & bit)
                return false;
            if (!m_rest.isEmpty() && m_rest.contains(schluessel))
                return false;
            m_bits[wort] |= bit;
            ++m_anzahl;
            return true;
        }
        if (Enthaelt(schluessel))
            return false;
        m_rest.insert(schluessel);
        ++m_anzahl;
        return true;
    }
    bool Enthaelt(int schluessel) const
    {
        if (schluessel >= 0) {
            const size_t wort = size_t(schluessel) >> 6;
            if (wort < m_bits.size() && (m_bits[wort] >> (schluessel & 63) & 1))
                return true;
        }
        return !m_rest.isEmpty() && m_rest.contains(schluessel);
    }

private:
    // the bits reach as far as 32 per key held (and 64K in any case), so
    // that a few large keys cost no more than a hash would
    std::uint64_t Bitgrenze() const { return std::max<std::uint64_t>(65536, 32 * (m_anzahl + 1)); }

    std::vector<std::uint64_t> m_bits;
    QSet<int> m_rest;
    std::uint64_t m_anzahl = 0;
};
