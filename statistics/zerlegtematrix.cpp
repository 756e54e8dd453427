#include "statistics/zerlegtematrix.h"

#include "core/tmatrix.h"
#include "statistics/matrixkern.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using qz::matrixkern::zeilenprodukte;

// Splits the value into the two doubles. False for values whose parts
// would not hold them: beyond the range of doubles, so small that the rest
// would lose bits, or no number.
inline bool zerlege(long double wert, double &hoch, double &rest)
{
    hoch = static_cast<double>(wert);
    rest = static_cast<double>(wert - hoch);
    const long double betrag = std::fabs(wert);
    return betrag <= std::numeric_limits<double>::max() && (betrag >= 0x1p-960L || wert == 0.0L);
}

// Reads value k of row i.
template<bool mitRest>
struct Leser {
    const double *hoch, *rest;
    int laenge;
    long double operator()(int i, int k) const
    {
        const size_t p = size_t(i) * size_t(laenge) + size_t(k);
        if constexpr (mitRest)
            return static_cast<long double>(hoch[p]) + rest[p];
        else
            return hoch[p];
    }
};

template<class X>
void mitB(const X &x, int zeilenA, const double *hoch, const double *rest, bool mitRest, int zeilenB, int len,
          long double *c, bool obenAllein)
{
    if (mitRest)
        zeilenprodukte(x, zeilenA, Leser<true> {hoch, rest, len}, zeilenB, len, c, obenAllein);
    else
        zeilenprodukte(x, zeilenA, Leser<false> {hoch, rest, len}, zeilenB, len, c, obenAllein);
}

// Storage of split matrices kept for the next one of this thread: an
// adjustment splits the same large design matrix again and again, and
// fresh memory of that size costs a page fault per page. Kept up to a
// bound.
constexpr size_t maxVorrat = size_t(32) << 20; // bytes

struct Vorrat {
    std::vector<std::vector<double>> puffer;
    size_t bytes = 0;
};

Vorrat &vorrat()
{
    thread_local Vorrat v;
    return v;
}

std::vector<double> holePuffer(size_t anzahl)
{
    Vorrat &v = vorrat();
    for (size_t i = 0; i < v.puffer.size(); ++i)
        if (v.puffer[i].capacity() >= anzahl) {
            std::vector<double> p = std::move(v.puffer[i]);
            v.bytes -= p.capacity() * sizeof(double);
            v.puffer.erase(v.puffer.begin() + qsizetype(i));
            p.resize(anzahl); // no new values to clear when it was this large before
            return p;
        }
    return std::vector<double>(anzahl);
}

void gibPuffer(std::vector<double> &&p)
{
    Vorrat &v = vorrat();
    const size_t bytes = p.capacity() * sizeof(double);
    if (bytes == 0 || v.bytes + bytes > maxVorrat)
        return;
    v.bytes += bytes;
    v.puffer.push_back(std::move(p));
}

} // namespace

ZerlegteMatrix::~ZerlegteMatrix()
{
    gibPuffer(std::move(m_hoch));
    gibPuffer(std::move(m_rest));
}

ZerlegteMatrix::ZerlegteMatrix(const long double *werte, int zeilen, int laenge)
    : m_zeilen(zeilen)
    , m_laenge(laenge)
    , m_hoch(holePuffer(size_t(zeilen) * size_t(laenge)))
    , m_rest(holePuffer(size_t(zeilen) * size_t(laenge)))
{
    const size_t anzahl = size_t(zeilen) * size_t(laenge);
    bool exakt = true, mitRest = false;
    for (size_t p = 0; p < anzahl; ++p) {
        exakt &= zerlege(werte[p], m_hoch[p], m_rest[p]);
        mitRest |= m_rest[p] != 0.0;
    }
    m_exakt = exakt;
    m_mitRest = mitRest;
}

ZerlegteMatrix::ZerlegteMatrix(const TMatrix &X, const long double *gewichte)
    : m_zeilen(X.Spaltenanzahl())
    , m_laenge(X.Zeilenanzahl())
    , m_hoch(holePuffer(size_t(m_zeilen) * size_t(m_laenge)))
    , m_rest(holePuffer(size_t(m_zeilen) * size_t(m_laenge)))
{
    // X is general: row i of X is column i here; in blocks of rows, so that
    // both sides stay in the cache
    const long double *x = X.Speicher();
    const int n = m_laenge, u = m_zeilen;
    constexpr int block = 64;
    bool exakt = true, mitRest = false;
    for (int i0 = 0; i0 < n; i0 += block) {
        const int i1 = std::min(i0 + block, n);
        for (int j = 0; j < u; ++j)
            for (int i = i0; i < i1; ++i) {
                const long double wert = x[qsizetype(i) * u + j];
                const size_t p = size_t(j) * size_t(n) + size_t(i);
                exakt &= zerlege(gewichte ? wert * gewichte[i] : wert, m_hoch[p], m_rest[p]);
                mitRest |= m_rest[p] != 0.0;
            }
    }
    m_exakt = exakt;
    m_mitRest = mitRest;
}

void ZerlegteMatrix::Zeilenprodukte(const ZerlegteMatrix &B, long double *c, bool symmetrisch) const
{
    const bool oben = symmetrisch && m_zeilen == B.m_zeilen;
    if (m_mitRest)
        mitB(Leser<true> {m_hoch.data(), m_rest.data(), m_laenge}, m_zeilen, B.m_hoch.data(), B.m_rest.data(),
             B.m_mitRest, B.m_zeilen, m_laenge, c, oben);
    else
        mitB(Leser<false> {m_hoch.data(), m_rest.data(), m_laenge}, m_zeilen, B.m_hoch.data(), B.m_rest.data(),
             B.m_mitRest, B.m_zeilen, m_laenge, c, oben);
}

void ZerlegteMatrix::Produkt_mit_Vektor(const long double *v, long double *c) const
{
    const auto vektor = [v](int, int k) { return v[k]; };
    if (m_mitRest)
        zeilenprodukte(Leser<true> {m_hoch.data(), m_rest.data(), m_laenge}, m_zeilen, vektor, 1, m_laenge, c, false);
    else
        zeilenprodukte(Leser<false> {m_hoch.data(), m_rest.data(), m_laenge}, m_zeilen, vektor, 1, m_laenge, c, false);
}
