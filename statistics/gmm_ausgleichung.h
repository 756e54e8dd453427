#pragma once

// Gauss-Markov adjustment (weighted least squares) of n observations with
// u unknowns, beta = (X'PX)^-1 X'PY, and its variant under r linear
// restrictions H beta = w. Built on the matrix routines; every value is
// extended precision. The results go into matrices the caller owns; they
// are written only when the adjustment succeeds, so on any error (an
// ETeilenDurchNull of the adjustment, an EMatriceException of a matrix
// routine, for instance of a singular normal matrix) the caller's
// matrices and values keep what they held.

class TMatrix;

// Y the observations (n x 1), X the design matrix (n x u), P the weights
// (n x n, usually diagonal). Results: beta (u x 1), D_beta = s0^2 (X'PX)^-1
// (u x u), Omega = e'Pe (1 x 1), Sigma = s0^2 = e'Pe / (n - u) (1 x 1), e =
// X beta - Y (n x 1, fitted minus observed); Hauptprobe the largest
// absolute element of X'Pe, Inversionsprobe the largest deviation of
// (X'PX)^-1 (X'PX) from the identity. n <= u raises ETeilenDurchNull.
void GMM_Ausgleichung(const TMatrix &Y, const TMatrix &X, const TMatrix &P, TMatrix &beta, TMatrix &D_beta,
                      TMatrix &Omega, TMatrix &Sigma, TMatrix &e, long double &Hauptprobe,
                      long double &Inversionsprobe);

// As above with H the restrictions (r x u) and w their values (r x 1).
// Results: the restricted beta (u x 1) and D_beta (u x u); Omega = e'Pe and
// Sigma = e'Pe / (n - u + r). n - u + r <= 0 raises ETeilenDurchNull.
void GMM_Ausgleichung_Restriktionen(const TMatrix &Y, const TMatrix &X, const TMatrix &P, const TMatrix &H,
                                    const TMatrix &w, TMatrix &beta, TMatrix &D_beta, long double &Omega,
                                    long double &Sigma);
