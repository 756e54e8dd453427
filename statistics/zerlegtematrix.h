#pragma once

#include <vector>

class TMatrix;

// A general matrix of extended values held as two doubles per element: the
// upper 53 bits of the mantissa and the remaining 11. Both parts are exact,
// and so is their sum in extended precision, so products formed from them
// are those of the extended values; but two doubles load much quicker than
// one extended value, which pays where each value is read many times (the
// normal equations of an adjustment). Rows are stored one after the other.
class ZerlegteMatrix
{
public:
    // zeilen x laenge values, row by row.
    ZerlegteMatrix(const long double *werte, int zeilen, int laenge);
    // The transpose of the general matrix X, each of its rows i multiplied
    // by gewichte[i] when given (X'P for a diagonal P): the product is
    // rounded to extended precision as the matrix routines round it.
    ZerlegteMatrix(const TMatrix &X, const long double *gewichte);
    // Gives its storage back for the next one (see the .cpp).
    ~ZerlegteMatrix();
    ZerlegteMatrix(const ZerlegteMatrix &) = delete;
    ZerlegteMatrix &operator=(const ZerlegteMatrix &) = delete;

    // false when a value lies beyond the range of doubles or is no number:
    // then the parts do not hold it, and the products must not be used.
    bool Exakt() const { return m_exakt; }
    int Zeilen() const { return m_zeilen; }
    int Laenge() const { return m_laenge; }

    // c[i * B.Zeilen() + j] = sum over k of this(i, k) * B(j, k), k
    // ascending. With symmetrisch (the caller asserts both are the same
    // values) only j >= i is summed and mirrored.
    void Zeilenprodukte(const ZerlegteMatrix &B, long double *c, bool symmetrisch) const;
    // c[i] = sum over k of this(i, k) * v[k], k ascending.
    void Produkt_mit_Vektor(const long double *v, long double *c) const;

private:
    int m_zeilen = 0, m_laenge = 0;
    std::vector<double> m_hoch, m_rest;
    // false when every rest is 0: the values are doubles
    bool m_mitRest = false;
    bool m_exakt = true;
};
