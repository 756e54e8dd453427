/*
 * Adds, subtracts, multiplies, transposes, scales and inverts matrices that are stored in full, as
 * a diagonal or as the upper triangle of a symmetric matrix. Shape checks come before C is
 * touched; the calculation then runs inside inErgebnis, which allows C to be one of the operands.
 * Products of two general matrices become dot products of rows, so that both sides are read along
 * their storage. Where a loop does not depend on one storage type, lies fetches the operands'
 * elements and fuelleGespeicherte visits just the elements the target stores.
 */
#include "statistics/matrixroutinen.h"

#include "core/ematriceexception.h"
#include "core/tmatrix.h"
#include "statistics/matrixkern.h"
#include "statistics/zerlegtematrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fehler(const char *prozedur, const QString &text, const TMatrix &operand)
{
    throw EMatriceException(
        QStringLiteral("Fataler Fehler bei einer TMatrixfunktion (Prozedur %1 meldet Fehlerobjekt(e) :%2, %3)")
            .arg(QLatin1String(prozedur), text, operand.Kennung()));
}

QString falscheDimension()
{
    return QStringLiteral("Falsche Dimension");
}

// Element (z, s), 1-based and inside the matrix, as TMatrix::Element reads
// it, straight from the storage.
long double lies(const TMatrix &m, int z, int s)
{
    const long double *w = m.Speicher();
    switch (m.Matrixtyp()) {
    case TMatrix::Diagonal: return z == s ? w[z - 1] : 0.0L;
    case TMatrix::Symmetrisch: {
        if (s < z)
            std::swap(z, s);
        // The rows of the upper triangle get shorter by one each, which the subtracted term
        // accounts for. With 4 columns, element (3, 2) is swapped to (2, 3), so r = 1 and the
        // index is 4 - 0 + 1 = 5, right behind the four values of row 1 and the diagonal element
        // of row 2.
        const qsizetype r = z - 1;
        return w[r * m.Spaltenanzahl() - r * (r - 1) / 2 + (s - z)];
    }
    default: return w[qsizetype(z - 1) * m.Spaltenanzahl() + (s - 1)];
    }
}

// Writes the result into a fresh matrix when C is an operand, so that the
// operands stay intact while it is computed; sets C's index check.
template<class Rechnung>
void inErgebnis(TMatrix &C, const TMatrix &A, const TMatrix *B, Rechnung rechne)
{
    // Read before the calculation, because C may itself be A or B. The check stays on if at least
    // one operand has it on.
    const bool pruefungAn = !A.Indexpruefung_Aus() || (B && !B->Indexpruefung_Aus());
    if (&C == &A || &C == B) {
        TMatrix zwischen;
        rechne(zwischen);
        C.Kopiere_Werte(zwischen);
    } else {
        rechne(C);
    }
    C.Setze_Indexpruefung(pruefungAn ? 0 : 1);
}

// The result takes the narrowest storage that can hold the sum: two diagonals stay diagonal, a
// symmetric matrix with a diagonal or symmetric one stays symmetric, and a general operand makes
// it general.
int artDerSumme(const TMatrix &A, const TMatrix &B)
{
    const int a = A.Matrixtyp(), b = B.Matrixtyp();
    if (a == TMatrix::Diagonal && b == TMatrix::Diagonal)
        return TMatrix::Diagonal;
    if ((a == TMatrix::Diagonal && b == TMatrix::Symmetrisch)
        || (a == TMatrix::Symmetrisch && (b == TMatrix::Diagonal || b == TMatrix::Symmetrisch)))
        return TMatrix::Symmetrisch;
    return TMatrix::Allgemein;
}

// Each stored element of C (dimensioned) gets f(z, s).
template<class Wert>
void fuelleGespeicherte(TMatrix &C, Wert f)
{
    long double *c = C.Speicher();
    const int zeilen = C.Zeilenanzahl(), spalten = C.Spaltenanzahl();
    switch (C.Matrixtyp()) {
    case TMatrix::Diagonal:
        for (int i = 1; i <= C.Diagonallaenge(); ++i)
            c[i - 1] = f(i, i);
        break;
    case TMatrix::Symmetrisch:
        for (int z = 1; z <= zeilen; ++z)
            for (int s = z; s <= spalten; ++s)
                *c++ = f(z, s);
        break;
    default:
        for (int z = 1; z <= zeilen; ++z)
            for (int s = 1; s <= spalten; ++s)
                *c++ = f(z, s);
    }
}

// The target's type is derived from both operands, so only elements that can differ from zero, or
// are not mirrored, are computed. On unequal shapes the error names A as the operand.
void summeOderDifferenz(const char *prozedur, const TMatrix &A, const TMatrix &B, TMatrix &C, long double vorzeichen)
{
    if (A.Zeilenanzahl() != B.Zeilenanzahl() || A.Spaltenanzahl() != B.Spaltenanzahl())
        fehler(prozedur, falscheDimension(), A);
    inErgebnis(C, A, &B, [&](TMatrix &ziel) {
        ziel.Dimensionieren(artDerSumme(A, B), A.Zeilenanzahl(), A.Spaltenanzahl());
        if (vorzeichen > 0)
            fuelleGespeicherte(ziel, [&](int z, int s) { return lies(A, z, s) + lies(B, z, s); });
        else
            fuelleGespeicherte(ziel, [&](int z, int s) { return lies(A, z, s) - lies(B, z, s); });
    });
}

// Reads value k of row i of a row-by-row store.
struct Erweitert {
    const long double *w;
    int len;
    long double operator()(int i, int k) const { return w[qsizetype(i) * len + k]; }
};

// c[i * zeilenB + j] = sum over k of a[i * len + k] * b[j * len + k], k
// ascending. Where every value takes part in several sums, both sides are
// read split into doubles (the same values and sums, loaded quicker).
void produkteDerZeilen(const long double *a, int zeilenA, const long double *b, int zeilenB, int len, long double *c,
                    bool obenAllein)
{
    // Smaller products go straight to the plain loops. If a split reports that it is not exact,
    // its result is not used and the plain loops below work on the unsplit values, so no precision
    // is lost.
    if (zeilenA >= 4 && zeilenB >= 4 && len >= 16) {
        const ZerlegteMatrix za(a, zeilenA, len);
        // The same store on both sides means a matrix times its own transpose, and one split
        // serves for both.
        if (a == b && zeilenA == zeilenB) {
            if (za.Exakt()) {
                za.Zeilenprodukte(za, c, obenAllein);
                return;
            }
        } else {
            const ZerlegteMatrix zb(b, zeilenB, len);
            if (za.Exakt() && zb.Exakt()) {
                za.Zeilenprodukte(zb, c, obenAllein);
                return;
            }
        }
    }
    qz::matrixkern::zeilenprodukte(Erweitert {a, len}, zeilenA, Erweitert {b, len}, zeilenB, len, c, obenAllein);
}

} // namespace

void Matrix_Addieren(const TMatrix &A, const TMatrix &B, TMatrix &C)
{
    summeOderDifferenz("Add", A, B, C, 1.0L);
}

void Matrix_Subtrahieren(const TMatrix &A, const TMatrix &B, TMatrix &C)
{
    summeOderDifferenz("Sub", A, B, C, -1.0L);
}

void Matrix_Multiplizieren(const TMatrix &A, const TMatrix &B, TMatrix &C)
{
    if (A.Spaltenanzahl() != B.Zeilenanzahl())
        fehler("Mult", falscheDimension(), A);
    const int zeilen = A.Zeilenanzahl(), spalten = B.Spaltenanzahl(), laenge = A.Spaltenanzahl();
    const int a = A.Matrixtyp(), b = B.Matrixtyp();
    if (a == TMatrix::Allgemein && b == TMatrix::Allgemein) {
        // each element a dot product of a row of A and a row of B'
        TMatrix BT;
        // Transposed before inErgebnis runs, so BT is independent of C even when C is B.
        Matrix_Transponieren(B, BT);
        inErgebnis(C, A, &B, [&](TMatrix &ziel) {
            ziel.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(zeilen), quint16(spalten));
            if (ziel.Dimensioniert())
                produkteDerZeilen(A.Speicher(), zeilen, BT.Speicher(), spalten, laenge, ziel.Speicher(), false);
        });
        return;
    }
    inErgebnis(C, A, &B, [&](TMatrix &ziel) {
        if (a == TMatrix::Diagonal && b == TMatrix::Diagonal) {
            ziel.Dimensionieren(TMatrix::Diagonal, quint16(zeilen), quint16(spalten));
            fuelleGespeicherte(ziel, [&](int i, int) {
                // The diagonal of C can be longer than those of the operands: 4 x 2 times 2 x 4
                // gives a 4 x 4 matrix from two stored values each. The length test fills the rest
                // with 0 instead of reading past the storage.
                return i <= A.Diagonallaenge() && i <= B.Diagonallaenge() ? lies(A, i, i) * lies(B, i, i) : 0.0L;
            });
        } else if (a == TMatrix::Allgemein && b == TMatrix::Diagonal) {
            // scales the columns of A; B's diagonal may be shorter than C is
            // wide
            const int diagonale = std::min<int>(spalten, B.Diagonallaenge());
            // The zeroing may be left out only if the loop below writes every column. With 3
            // diagonal values and 5 columns in C, columns 4 and 5 get their zeros from
            // Dimensionieren alone.
            if (diagonale == spalten)
                ziel.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(zeilen), quint16(spalten));
            else
                ziel.Dimensionieren(TMatrix::Allgemein, quint16(zeilen), quint16(spalten));
            if (!ziel.Dimensioniert())
                return;
            const long double *x = A.Speicher(), *d = B.Speicher();
            long double *c = ziel.Speicher();
            for (int z = 0; z < zeilen; ++z, x += laenge, c += spalten)
                for (int s = 0; s < diagonale; ++s)
                    c[s] = x[s] * d[s];
        } else {
            ziel.Dimensionieren(TMatrix::Allgemein, quint16(zeilen), quint16(spalten));
            fuelleGespeicherte(ziel, [&](int z, int s) {
                long double summe = 0.0L;
                for (int k = 1; k <= laenge; ++k)
                    summe += lies(A, z, k) * lies(B, k, s);
                return summe;
            });
        }
    });
}

// Computes A B' without forming the transpose when both are general. symmetrisch is a promise of
// the caller that the product is symmetric: only the upper half is summed and then mirrored, and
// nothing verifies it. It has no effect on a product that is not square or on the detour for other
// storage types.
void Matrix_Multiplizieren_Transponiert(const TMatrix &A, const TMatrix &B, TMatrix &C, bool symmetrisch)
{
    if (A.Spaltenanzahl() != B.Spaltenanzahl())
        fehler("Mult", falscheDimension(), A);
    if (A.Matrixtyp() != TMatrix::Allgemein || B.Matrixtyp() != TMatrix::Allgemein) {
        TMatrix BT;
        Matrix_Transponieren(B, BT);
        Matrix_Multiplizieren(A, BT, C);
        return;
    }
    const int zeilen = A.Zeilenanzahl(), spalten = B.Zeilenanzahl(), laenge = A.Spaltenanzahl();
    inErgebnis(C, A, &B, [&](TMatrix &ziel) {
        ziel.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(zeilen), quint16(spalten));
        if (ziel.Dimensioniert())
            produkteDerZeilen(A.Speicher(), zeilen, B.Speicher(), spalten, laenge, ziel.Speicher(),
                           symmetrisch && zeilen == spalten);
    });
}

void Matrix_Transponieren(const TMatrix &A, TMatrix &C)
{
    inErgebnis(C, A, nullptr, [&](TMatrix &ziel) {
        if (A.Matrixtyp() == TMatrix::Allgemein) {
            const int zeilen = A.Zeilenanzahl(), spalten = A.Spaltenanzahl();
            ziel.Dimensionieren_ohne_Nullsetzen(TMatrix::Allgemein, quint16(spalten), quint16(zeilen));
            if (!ziel.Dimensioniert())
                return;
            const long double *a = A.Speicher();
            long double *c = ziel.Speicher();
            // in blocks, so that both sides stay in the cache
            constexpr int block = 32;
            for (int z0 = 0; z0 < zeilen; z0 += block)
                for (int s0 = 0; s0 < spalten; s0 += block)
                    for (int z = z0; z < std::min(z0 + block, zeilen); ++z)
                        for (int s = s0; s < std::min(s0 + block, spalten); ++s)
                            std::memcpy(c + qsizetype(s) * zeilen + z, a + qsizetype(z) * spalten + s,
                                        sizeof(long double));
        } else if (A.Matrixtyp() == TMatrix::Symmetrisch) {
            ziel.Kopiere_Werte(A);
        } else {
            ziel.Dimensionieren(TMatrix::Diagonal, A.Spaltenanzahl(), A.Zeilenanzahl());
            fuelleGespeicherte(ziel, [&](int i, int) { return lies(A, i, i); });
        }
    });
}

void Matrix_Skalieren(const TMatrix &A, TMatrix &C, long double faktor)
{
    inErgebnis(C, A, nullptr, [&](TMatrix &ziel) {
        ziel.Kopiere_Werte(A);
        long double *c = ziel.Speicher();
        // Counting the stored values by their bytes makes one loop fit all storage types; a
        // symmetric matrix has each mirrored pair scaled once.
        const size_t anzahl = size_t(ziel.Belegte_Bytes() / qsizetype(sizeof(long double)));
        for (size_t i = 0; i < anzahl; ++i)
            c[i] = faktor * c[i];
    });
}

void Matrix_Invertieren(const TMatrix &A, TMatrix &C)
{
    if (A.Zeilenanzahl() != A.Spaltenanzahl())
        fehler("Inv", QStringLiteral("Matrix nicht quadratisch."), A);
    const int n = A.Zeilenanzahl();
    if (A.Matrixtyp() == TMatrix::Diagonal) {
        // a zero on the diagonal stays 0
        inErgebnis(C, A, nullptr, [&](TMatrix &ziel) {
            ziel.Kopiere_Werte(A);
            long double *c = ziel.Speicher();
            for (int i = 0; i < ziel.Diagonallaenge(); ++i)
                if (c[i] != 0.0L)
                    c[i] = 1.0L / c[i];
        });
        return;
    }

    // Gauss-Jordan in place on a general copy, with the pivot of each step
    // swapped onto the diagonal; the swaps are undone in reverse at the end.
    TMatrix m;
    // All steps work on m, so a singular matrix found halfway leaves C unchanged, also when C is A
    // itself.
    m.Kopiere_als_Allgemein(A);
    long double *c = m.Speicher();
    auto el = [c, n](int z, int s) -> long double & { return c[qsizetype(z - 1) * n + (s - 1)]; };
    const auto tauscheZeilen = [&](int a, int b) {
        if (a != b)
            for (int j = 1; j <= n; ++j)
                std::swap(el(a, j), el(b, j));
    };
    const auto tauscheSpalten = [&](int a, int b) {
        if (a != b)
            for (int i = 1; i <= n; ++i)
                std::swap(el(i, a), el(i, b));
    };
    // One entry more than n, because the steps count from 1; entry 0 stays unused.
    std::vector<std::pair<int, int>> pivots(size_t(n) + 1);
    for (int s = 1; s <= n; ++s) {
        // Searches the remaining rows and columns for the element that is largest in relation to
        // the absolute sum of its whole row. Multiplying a row by a factor does not change its
        // rating: 3 and 1 rate 0.75 and 0.25, and so do 300 and 100. Of equal ratings the first
        // found wins.
        long double beste = 0.0L;
        int pz = s, ps = s;
        for (int i = s; i <= n; ++i) {
            long double summe = 0.0L;
            for (int j = 1; j <= n; ++j)
                summe += std::fabs(el(i, j));
            for (int j = s; j <= n; ++j) {
                const long double bewertung =
                    summe == 0.0L ? std::numeric_limits<long double>::max() : std::fabs(el(i, j)) / summe;
                if (bewertung > beste) {
                    beste = bewertung;
                    pz = i;
                    ps = j;
                }
            }
        }
        // The limit applies to the relative rating, not to the size of the element itself, so a
        // matrix of uniformly small values is not taken for singular.
        if (!(beste > Singularitaetsgrenze))
            fehler("Inv", QStringLiteral("Matrix ist singulär."), A);
        tauscheZeilen(s, pz);
        tauscheSpalten(s, ps);
        pivots[size_t(s)] = {pz, ps};

        // The order matters: the other rows are reduced with the pivot row still undivided, and
        // column s is left out because its old values are needed until the next loop turns them
        // into the inverse's column. For the rows (2, 1) and (1, 1) the first step has p = 2 and
        // leaves (0.5, 0.5) and (-0.5, 0.5); the second, with p = 0.5, ends at the inverse (1, -1)
        // and (-1, 2).
        const long double p = el(s, s);
        for (int i = 1; i <= n; ++i) {
            if (i == s)
                continue;
            const long double cis = el(i, s);
            for (int j = 1; j <= n; ++j)
                if (j != s)
                    el(i, j) = el(i, j) - cis * el(s, j) / p;
        }
        for (int j = 1; j <= n; ++j) {
            if (j == s)
                continue;
            el(s, j) = el(s, j) / p;
            el(j, s) = -el(j, s) / p;
        }
        // The pivot's own place is overwritten last and from the saved p, as the divisions above
        // still refer to the old value.
        el(s, s) = 1.0L / p;
    }
    // In the inverse, rows and columns change roles: a column swap of the matrix is undone by
    // swapping rows, hence ps for the rows and pz for the columns. Going from the last step to the
    // first is required because later swaps may have moved the same rows again.
    for (int s = n; s >= 1; --s) {
        const auto [pz, ps] = pivots[size_t(s)];
        tauscheZeilen(s, ps);
        tauscheSpalten(s, pz);
    }
    inErgebnis(C, A, nullptr, [&](TMatrix &ziel) { ziel.Kopiere_Werte(m); });
}
