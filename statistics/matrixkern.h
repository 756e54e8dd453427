#pragma once

// The loops of the matrix products: sums over k in ascending order of
// x(i, k) * y(j, k), two rows of each side at a time so that four sums stay
// in registers. X and Y read value k of row i. Used by the matrix routines
// and ZerlegteMatrix.

#include <QtGlobal>

namespace qz::matrixkern {

// Two rows of each side at once: four sums that stay in registers.
template<class X, class Y>
void zweiMalZwei(const X &x, const Y &y, int i, int j, int len, long double *c, int ldc)
{
    long double s00 = 0.0L, s01 = 0.0L, s10 = 0.0L, s11 = 0.0L;
    for (int k = 0; k < len; ++k) {
        const long double u0 = x(i, k), u1 = x(i + 1, k), v0 = y(j, k);
        s00 += u0 * v0;
        s10 += u1 * v0;
        const long double v1 = y(j + 1, k);
        s01 += u0 * v1;
        s11 += u1 * v1;
    }
    long double *ci = c + qsizetype(i) * ldc + j;
    ci[0] = s00;
    ci[1] = s01;
    ci[ldc] = s10;
    ci[ldc + 1] = s11;
}

// Four rows of x with one row of y: four sums that stay in registers.
template<class X, class Y>
void vierMalEins(const X &x, const Y &y, int i, int j, int len, long double *c, int ldc)
{
    long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
    for (int k = 0; k < len; ++k) {
        const long double v = y(j, k);
        s0 += x(i, k) * v;
        s1 += x(i + 1, k) * v;
        s2 += x(i + 2, k) * v;
        s3 += x(i + 3, k) * v;
    }
    c[qsizetype(i) * ldc + j] = s0;
    c[qsizetype(i + 1) * ldc + j] = s1;
    c[qsizetype(i + 2) * ldc + j] = s2;
    c[qsizetype(i + 3) * ldc + j] = s3;
}

template<class X, class Y>
void einzeln(const X &x, const Y &y, int i, int j, int len, long double *c, int ldc)
{
    long double s = 0.0L;
    for (int k = 0; k < len; ++k)
        s += x(i, k) * y(j, k);
    c[qsizetype(i) * ldc + j] = s;
}

template<class X, class Y>
// c[i * zeilenB + j] for the rows i of x and j of y; with obenAllein
// only j >= i, mirrored below.
void zeilenprodukte(const X &x, int zeilenA, const Y &y, int zeilenB, int len, long double *c, bool obenAllein)
{
    int i = 0;
    if (zeilenB == 1) {
        // a matrix times a vector
        for (; i + 3 < zeilenA; i += 4)
            vierMalEins(x, y, i, 0, len, c, 1);
        for (; i < zeilenA; ++i)
            einzeln(x, y, i, 0, len, c, 1);
        return;
    }
    for (; i + 1 < zeilenA; i += 2) {
        int j = obenAllein ? i : 0;
        for (; j + 1 < zeilenB; j += 2)
            zweiMalZwei(x, y, i, j, len, c, zeilenB);
        for (; j < zeilenB; ++j) {
            einzeln(x, y, i, j, len, c, zeilenB);
            einzeln(x, y, i + 1, j, len, c, zeilenB);
        }
    }
    for (; i < zeilenA; ++i)
        for (int j = obenAllein ? i : 0; j < zeilenB; ++j)
            einzeln(x, y, i, j, len, c, zeilenB);
    if (obenAllein)
        for (int z = 1; z < zeilenA; ++z)
            for (int s = 0; s < z; ++s)
                c[qsizetype(z) * zeilenB + s] = c[qsizetype(s) * zeilenB + z];
}

} // namespace qz::matrixkern
