#pragma once

// Arithmetic on TMatrix objects: sum, difference, product, transpose,
// multiple and inverse. Each routine writes its result into the matrix C
// that the caller owns and (re)dimensions it; C may be one of the operands.
// Only the elements the storage kind of C holds are computed. Everything is
// computed in extended precision, in the order of the textbook loops (each
// element of a product is the sum over k in ascending order), so results do
// not depend on how the loops are arranged for speed.
//
// Errors raise EMatriceException with "Fataler Fehler bei einer
// TMatrixfunktion (Prozedur <Add|Sub|Mult|Inv> meldet Fehlerobjekt(e)
// :<text>, <name of the first operand>)"; C is then left as it was.
//
// Index checks: the routines read and write the storage directly; the
// result ends with its index check on when an operand had it on, and off
// otherwise. The operands are not changed.

class TMatrix;

// A + B in the dimensions of A: diagonal when both are diagonal; symmetric
// when one is symmetric and the other diagonal or symmetric; otherwise
// general. "Falsche Dimension" when rows or columns differ.
void Matrix_Addieren(const TMatrix &A, const TMatrix &B, TMatrix &C);
// A - B, kinds and errors as for the sum ("Sub").
void Matrix_Subtrahieren(const TMatrix &A, const TMatrix &B, TMatrix &C);
// A * B, rows of A by columns of B: diagonal when both are diagonal,
// otherwise general. "Falsche Dimension" when the columns of A differ from
// the rows of B.
void Matrix_Multiplizieren(const TMatrix &A, const TMatrix &B, TMatrix &C);
// A' in the kind of A (a symmetric A is copied unchanged; of a diagonal A
// the diagonal).
void Matrix_Transponieren(const TMatrix &A, TMatrix &C);
// faktor * A in the kind of A.
void Matrix_Skalieren(const TMatrix &A, TMatrix &C, long double faktor);
// A^-1: of a diagonal A the reciprocals of its diagonal (a zero stays 0);
// of any other square A by Gauss-Jordan elimination with relative complete
// pivoting (each candidate rated by its size over the sum of the sizes of
// its row). "Matrix nicht quadratisch." for a matrix that is not square,
// "Matrix ist singulär." when no remaining pivot candidate rates above
// Singularitaetsgrenze: the elimination then stops and C is left as it was.
void Matrix_Invertieren(const TMatrix &A, TMatrix &C);

// The smallest rating a pivot of the general inversion must exceed.
inline constexpr long double Singularitaetsgrenze = 1.0E-15L;

// C = A * B' for two general matrices of equal column counts (rows of A by
// rows of B), each element the sum over k in ascending order, as
// Matrix_Multiplizieren(A, B', C) gives it but without forming B'. With
// symmetrisch the caller asserts that A * B' is symmetric as computed (for
// instance A and B hold the same values): only the upper triangle is
// summed and mirrored. Errors as for the product ("Mult").
void Matrix_Multiplizieren_Transponiert(const TMatrix &A, const TMatrix &B, TMatrix &C, bool symmetrisch = false);
