/*
 * Keeps the values in a vector in insertion order until Sortieren or Median reorders them. Access
 * by index passes pruefeIndex before the vector is touched, which is why a bad index changes
 * nothing. The evaluations treat an empty list as 0 instead of raising.
 */
#include "core/textendedliste.h"

#include "core/elisterror.h"

#include <algorithm>
#include <cmath>

int TExtendedListe::Hinzufuegen(long double wert)
{
    m_werte.push_back(wert);
    return Anzahl() - 1;
}

void TExtendedListe::pruefeIndex(int index) const
{
    if (index < 0 || index >= Anzahl())
        throw qz::EListError(index);
}

void TExtendedListe::Loeschen(int index)
{
    pruefeIndex(index);
    m_werte.erase(m_werte.begin() + index);
}

void TExtendedListe::Leeren()
{
    m_werte.clear();
}

long double TExtendedListe::Wert(int index) const
{
    pruefeIndex(index);
    return m_werte[size_t(index)];
}

void TExtendedListe::Setze_Wert(int index, long double wert)
{
    pruefeIndex(index);
    m_werte[size_t(index)] = wert;
}

void TExtendedListe::Sortieren()
{
    // A comparison with a tolerance is no ordering a sort may rely on;
    // the exact order is one the tolerance allows. NaN goes to the end.
    std::sort(m_werte.begin(), m_werte.end(), [](long double a, long double b) {
        // NaN is never less than anything, and any number is less than NaN. Without this rule NaN
        // would break the strict ordering that std::sort requires.
        if (std::isnan(a))
            return false;
        return std::isnan(b) || a < b;
    });
}

long double TExtendedListe::Summe() const
{
    long double summe = 0.0L;
    for (const long double w : m_werte)
        summe += w;
    return summe;
}

long double TExtendedListe::Minimum() const
{
    // The empty test must come first, since min_element would return end(), which may not be
    // dereferenced.
    return m_werte.empty() ? 0.0L : *std::min_element(m_werte.begin(), m_werte.end());
}

long double TExtendedListe::Maximum() const
{
    return m_werte.empty() ? 0.0L : *std::max_element(m_werte.begin(), m_werte.end());
}

long double TExtendedListe::Median()
{
    if (m_werte.empty())
        return 0.0L;
    Sortieren();
    const size_t n = m_werte.size();
    // Positions count from 0: five values give index 2, four values give the mean of indexes 1 and
    // 2.
    if (n % 2 == 1)
        return m_werte[(n + 1) / 2 - 1];
    return (m_werte[n / 2 - 1] + m_werte[n / 2]) / 2.0L;
}
