/*
 * Computes tail probabilities of the chi-square, normal and beta distributions and inverts them to
 * quantiles, ending in the F quantile. Parameters are degrees of freedom, so gamma functions are
 * needed at n/2 and come as logarithms from LnGamma_Halbe, which keeps large values from
 * overflowing. The quantile functions start from an estimate and improve it by Newton steps that
 * call the matching probability function. Only F_Quantil checks its arguments; the others expect
 * degrees of freedom of at least 1.
 */
#include "statistics/verteilungen.h"

#include "core/ematherror.h"

#include <cmath>
#include <numbers>

namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

// e^x, 0 where x is at or below -1000 (instead of an underflow).
long double expOderNull(long double x)
{
    return x > -1000.0L ? std::exp(x) : 0.0L;
}

// The Newton iterations converge in a few dozen passes; a limit keeps bad
// input from running forever.
constexpr int maxSchritte = 1000;

[[noreturn]] void keineKonvergenz(const char *funktion)
{
    throw qz::EMathError(QStringLiteral("%1: Die Iteration konvergiert nicht.").arg(QLatin1String(funktion)));
}

} // namespace

// Returns ln Γ(n/2): by Stirling's series above 500, otherwise by stepping down with Γ(z) =
// (z-1)·Γ(z-1). For n = 5 it adds ln 1.5 and ln 0.5, then ln √π since k ends at 1; an even n ends
// at Γ(1) = 1, which adds nothing.
long double LnGamma_Halbe(int n)
{
    if (n > 500) {
        const long double z = n / 2.0L;
        return std::log(2.0L * pi) / 2.0L + (z - 0.5L) * std::log(z) - z + 1.0L / (12.0L * z)
               - (1.0L / 360.0L) / (z * z * z);
    }
    int k = n;
    long double summe = 0.0L;
    while (k > 2) {
        k -= 2;
        summe += std::log(k / 2.0L);
    }
    if (k == 1)
        summe += std::log(pi) / 2.0L;
    return summe;
}

// Upper tail probability for n degrees of freedom, where x is half the chi-square value. For n = 2
// and x = 1 the lower series adds 0.3679 + 0.1839 + 0.0613 and so on to 0.6321, giving 0.3679,
// which is e^-1.
long double ChiQuadrat_Q(int n, long double x)
{
    if (x <= 0.0L)
        return 1.0L;
    long double summe = 0.0L;
    int k = 0;
    if (x >= n / 2.0L && x >= 42.0L) {
        // asymptotic series of the upper tail
        long double term = expOderNull((n / 2.0L - 1.0L) * std::log(x) - x - LnGamma_Halbe(n));
        // Stops once a geometric bound on the remaining terms falls to 1E-20. For even n the
        // series is finite and ends by n - k; for n = 1 no pass runs and the result is 0.
        while (term * x > 5.0E-21L * (2.0L * x - n + k) && n - k > 1) {
            summe += term;
            k += 2;
            term = term * (n - k) / 2.0L / x;
        }
        return std::fabs(summe);
    }
    // power series of the lower part
    long double term = expOderNull((n / 2.0L) * std::log(x) - x - LnGamma_Halbe(n + 2));
    // While n + k is below 2x the right side is negative, so the loop goes on through the part
    // where the terms still grow.
    while ((n + k) * term > 1.0E-20L * (n + k - 2.0L * x)) {
        summe += term;
        term = term * 2.0L * x / (n + k + 2);
        k += 2;
    }
    return std::fabs(1.0L - summe);
}

long double Normal_Q(long double z)
{
    // With one degree of freedom the tail covers both sides of zero, hence the halving: z = 1.96
    // gives 0.05 and so 0.025, z = -1.96 gives 0.975.
    const long double q = ChiQuadrat_Q(1, z * z / 2.0L);
    return z >= 0.0L ? q / 2.0L : 1.0L - q / 2.0L;
}

// Power series of the incomplete beta function I_x(m/2, n/2); x must be above 0 for the logarithm.
// For even n the factor n - k becomes 0 and ends it: m = 2, n = 4, x = 0.3 gives 0.6 - 0.09 =
// 0.51.
long double Beta_Reihe(int m, int n, long double x)
{
    long double term =
        std::exp(LnGamma_Halbe(m + n) - LnGamma_Halbe(n) + (m / 2.0L) * std::log(x) - LnGamma_Halbe(m + 2));
    long double summe = 0.0L;
    int k = 0;
    while (k < n || std::fabs(term) > 1.0E-20L) {
        summe += term;
        k += 2;
        term = -term * x * (n - k) * (m + k - 2) / k / (m + k);
    }
    return summe;
}

long double Beta_I(int m, int n, long double x)
{
    if (m == n && x == 0.5L)
        return 0.5L;
    if (x <= 0.0L)
        return 0.0L;
    if (x >= 1.0L)
        return 1.0L;
    // Uses I_x(a, b) = 1 - I_(1-x)(b, a) to keep x at or below 0.5, where the series behave
    // better. The flag must last to the end, where the result is turned back.
    const bool getauscht = x > 1.0L - x;
    if (getauscht) {
        std::swap(m, n);
        x = 1.0L - x;
    }
    long double r = 0.0L;
    if (m + n <= 40) {
        r = Beta_Reihe(m, n, x);
    } else {
        const long double l = (n / 2.0L - 1.0L) * std::log(1.0L - x) + (m / 2.0L) * std::log(x)
                              + LnGamma_Halbe(m + n) - LnGamma_Halbe(m + 2) - LnGamma_Halbe(n);
        long double term = expOderNull(l);
        const long double mitte = static_cast<long double>(m) / (m + n);
        // A first term this small means x lies far from the mean m/(m+n), so the result is taken
        // as 0 below it and 1 above it.
        if (term < 1.0E-35L && x != mitte) {
            r = x < mitte ? 0.0L : 1.0L;
        } else {
            long double summe = 0.0L;
            int k = 0;
            // The second condition keeps the loop running while the terms can still grow, so a
            // tiny first term does not end it early.
            while (std::fabs(term) > 1.0E-25L || (1.0L - x) * (m + k) < (n - k) * x) {
                summe += term;
                k += 2;
                term = term * x * (n - k) / (1.0L - x) / (m + k);
            }
            r = summe;
        }
    }
    if (getauscht)
        r = 1.0L - r;
    return std::fabs(r);
}

// Finds z whose upper tail Normal_Q(z) is p, so p = 0.025 gives about 1.96. g is the reciprocal of
// the density; the first pass from z = 0 moves by 2.5066 · 0.475 = 1.19.
long double Normal_Quantil(long double p)
{
    long double z = 0.0L, q = 0.5L, aenderung = 0.0L;
    int schritte = 0;
    do {
        if (++schritte > maxSchritte)
            keineKonvergenz("Normal_Quantil");
        const long double g = std::exp(std::log(2.0L * pi) / 2.0L + z * z / 2.0L);
        // The logarithmic step divides by z, so near zero, and at the start, the plain Newton step
        // is needed.
        const long double neu =
            std::fabs(z) < 0.01L ? z + g * (q - p) : z + std::log(1.0L + z * g * (q - p)) / z;
        aenderung = std::fabs(neu - z);
        z = neu;
        q = Normal_Q(z);
    } while (aenderung > 1.0E-10L);
    return z;
}

// Returns half the chi-square value whose upper tail is p. For n = 1 this follows from the
// two-sided normal quantile: p = 0.05 gives 1.96² / 2 = 1.92.
long double ChiQuadrat_Quantil(int n, long double p)
{
    if (n == 1) {
        const long double z = Normal_Quantil(p / 2.0L);
        return z * z / 2.0L;
    }
    long double x = n > 100 ? std::pow(std::sqrt(2.0L * n - 1.0L) + Normal_Quantil(p), 2) / 4.0L : n / 2.0L;
    long double q = ChiQuadrat_Q(n, x), aenderung = 0.0L;
    int schritte = 0;
    do {
        if (++schritte > maxSchritte)
            keineKonvergenz("ChiQuadrat_Quantil");
        const long double g = std::exp(LnGamma_Halbe(n) + x - (n / 2.0L - 1.0L) * std::log(x));
        const long double h = (n / 2.0L - 1.0L) / x - 1.0L;
        // h is the slope of the log density and is 0 at its peak; the small-product test then
        // picks the plain step and avoids dividing by zero.
        const long double neu = std::fabs(g * (q - p) * h) < 1.0E-5L ? x + g * (q - p)
                                                                       : x + std::log(1.0L + g * (q - p) * h) / h;
        aenderung = std::fabs(neu - x);
        x = neu;
        q = ChiQuadrat_Q(n, x);
    } while (aenderung > 1.0E-7L);
    return x;
}

// Finds x with Beta_I(m, n, x) = p. The smallest parameter pairs have closed solutions; the others
// iterate from the mean, or for m = 1 from a chi-square estimate.
long double Beta_Quantil_Kern(int m, int n, long double p)
{
    if (p <= 0.0L)
        return 0.0L;
    if (p >= 1.0L)
        return 1.0L;
    if (m == 1 && n == 1) {
        const long double s = std::sin(p * pi / 2.0L);
        return s * s;
    }
    if (m == 1 && n == 2)
        return p * p;
    if (m == 2 && n == 1)
        return 1.0L - (1.0L - p) * (1.0L - p);
    if (m == 2 && n == 2)
        return p;
    const long double c = LnGamma_Halbe(m + n) - LnGamma_Halbe(m) - LnGamma_Halbe(n);
    long double x = static_cast<long double>(m) / (m + n);
    if (m == 1) {
        const long double y = ChiQuadrat_Quantil(1, 1.0L - p);
        x = 2.0L * y / (2.0L * y + n - 0.5L);
    }
    long double q = Beta_I(m, n, x), d = 1.0L;
    int schritte = 0;
    while (d > 1.0E-8L) {
        if (++schritte > maxSchritte)
            keineKonvergenz("Beta_Quantil");
        const long double g = std::exp(-(c + (m / 2.0L - 1.0L) * std::log(x) + (n / 2.0L - 1.0L) * std::log(1.0L - x)));
        const long double h = (m / 2.0L - 1.0L) / x - (n / 2.0L - 1.0L) / (1.0L - x);
        const long double schritt = g * std::fabs((q - p) * h) < 1.0E-5L ? -g * (q - p)
                                                                          : std::log(1.0L - g * (q - p) * h) / h;
        x += schritt;
        q = Beta_I(m, n, x);
        // The step is measured against the distance to both 0 and 1, so a result close to either
        // end still gets its relative accuracy.
        d = std::fabs(schritt) / x / (1.0L - x);
    }
    return x;
}

long double Beta_Quantil(int m, int n, long double p)
{
    // Mirrors the arguments so that the core gets the smaller parameter first, which its special
    // start for m = 1 relies on.
    return m <= n ? Beta_Quantil_Kern(m, n, p) : 1.0L - Beta_Quantil_Kern(n, m, 1.0L - p);
}

long double F_Quantil(int m, int n, long double p)
{
    if (m < 1 || n < 1)
        throw qz::EMathError(
            QStringLiteral("F_Quantil: Die Freiheitsgrade müssen mindestens 1 sein (%1, %2).").arg(m).arg(n));
    // Written as a negation so that NaN is refused as well.
    if (!(p > 0.0L && p < 1.0L))
        throw qz::EMathError(QStringLiteral("F_Quantil: Die Irrtumswahrscheinlichkeit muss zwischen 0 und 1 liegen."));
    // p is the upper tail of F, which matches the lower tail of the beta variable n / (n + m·F),
    // hence the swapped parameters. For m = n = 2 and p = 0.05, d is 0.05 and f is 0.95 / 0.05 =
    // 19.
    const long double d = Beta_Quantil(n, m, p);
    const long double f = (static_cast<long double>(n) / m) * (1.0L - d) / d;
    if (!std::isfinite(f))
        throw qz::EMathError(qz::EMathError::ungueltigeOperation());
    return f;
}
