#pragma once

// Distribution functions for the hypothesis tests: ln of the gamma function
// at half-integers, the upper tails of the chi-square and the standard
// normal distribution, the regularised incomplete beta function and their
// inverses down to the critical value of the F distribution. Degrees of
// freedom are whole numbers; everything else is extended precision.
//
// Only F_Quantil is meant for the analyses; the others serve it. It refuses
// degrees of freedom below 1 and a probability outside 0 < p < 1 with
// qz::EMathError, as it does when one of the Newton iterations finds no
// solution within its pass limit (instead of looping on): no result is an
// infinity or NaN.

// ln Gamma(n / 2).
long double LnGamma_Halbe(int n);
// Probability that a chi-square variable with n degrees of freedom exceeds
// 2x: Gamma(n/2, x) / Gamma(n/2). 1 for x <= 0.
long double ChiQuadrat_Q(int n, long double x);
// Probability that a standard normal variable exceeds z.
long double Normal_Q(long double z);
// The series for I_x(m/2, n/2) for small degrees of freedom.
long double Beta_Reihe(int m, int n, long double x);
// The regularised incomplete beta function I_x(m/2, n/2).
long double Beta_I(int m, int n, long double x);
// z with Normal_Q(z) = p.
long double Normal_Quantil(long double p);
// x with ChiQuadrat_Q(n, x) = p: half the chi-square quantile.
long double ChiQuadrat_Quantil(int n, long double p);
// x with Beta_I(m, n, x) = p, for m <= n.
long double Beta_Quantil_Kern(int m, int n, long double p);
// x with Beta_I(m, n, x) = p.
long double Beta_Quantil(int m, int n, long double p);
// The critical value f of the F distribution with m numerator and n
// denominator degrees of freedom at significance level p: an F-distributed
// variable exceeds f with probability p.
long double F_Quantil(int m, int n, long double p);
