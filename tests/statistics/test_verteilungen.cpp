#include "core/ematherror.h"
#include "statistics/verteilungen.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <cmath>
#include <numbers>
#include <vector>

// Reference values are those of the standard tables (critical values of
// the F, chi-square and normal distributions, to the places the tables
// give) and closed forms of the special cases.

namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

struct FWert {
    int m, n;
    double p, tabelle, toleranz;
};

} // namespace

TEST(Verteilungen, FQuantileMatchTheTables)
{
    const std::vector<FWert> werte = {
        // 5 % points
        {1, 10, 0.05, 4.9646, 5e-5},
        {2, 20, 0.05, 3.4928, 5e-5},
        {5, 100, 0.05, 2.3053, 5e-5},
        {1, 1, 0.05, 161.448, 5e-4},
        {2, 10, 0.05, 4.103, 5e-4},
        {3, 30, 0.05, 2.922, 5e-4},
        {4, 20, 0.05, 2.866, 5e-4},
        {10, 10, 0.05, 2.978, 5e-4},
        {10, 30, 0.05, 2.165, 5e-4},
        {1, 100, 0.05, 3.936, 5e-4},
        {10, 100, 0.05, 1.927, 5e-4},
        // 1 % points
        {2, 2, 0.01, 99.0, 1e-9},
        {1, 5, 0.01, 16.258, 5e-4},
        {1, 10, 0.01, 10.044, 5e-4},
        {3, 10, 0.01, 6.552, 5e-4},
        {10, 10, 0.01, 4.849, 5e-4},
        {3, 30, 0.01, 4.510, 5e-4},
        {1, 100, 0.01, 6.895, 5e-4},
    };
    for (const FWert &w : werte)
        EXPECT_NEAR(double(F_Quantil(w.m, w.n, w.p)), w.tabelle, w.toleranz)
            << "F(" << w.m << ", " << w.n << ", " << w.p << ")";
}

TEST(Verteilungen, ChiSquareQuantilesAreHalfTheTableValues)
{
    struct Wert {
        int n;
        double p, tabelle;
    };
    const std::vector<Wert> werte = {
        {1, 0.05, 3.841},  {2, 0.05, 5.991},     {10, 0.05, 18.307},   {30, 0.05, 43.773},
        {5, 0.01, 15.086}, {100, 0.05, 124.342}, {100, 0.01, 135.807}, {150, 0.05, 179.581},
    };
    for (const Wert &w : werte)
        EXPECT_NEAR(double(2 * ChiQuadrat_Quantil(w.n, w.p)), w.tabelle, 5e-4) << w.n << ", " << w.p;
    // the upper tail of 2 degrees of freedom is e^-x
    EXPECT_NEAR(double(ChiQuadrat_Q(2, 3)), std::exp(-3.0), 1e-18);
    EXPECT_EQ(ChiQuadrat_Q(4, 0), 1.0L);
}

TEST(Verteilungen, NormalTailAndQuantiles)
{
    struct Wert {
        double p, z;
    };
    for (const Wert &w : std::vector<Wert> {{0.05, 1.644854},
                                            {0.025, 1.959964},
                                            {0.01, 2.326348},
                                            {0.005, 2.575829},
                                            {0.001, 3.090232},
                                            {0.5, 0.0},
                                            {0.95, -1.644854}})
        EXPECT_NEAR(double(Normal_Quantil(w.p)), w.z, 1e-6) << w.p;
    EXPECT_EQ(Normal_Q(0), 0.5L);
    EXPECT_NEAR(double(Normal_Q(1)), 0.158655254, 1e-9);
    EXPECT_NEAR(double(Normal_Q(-1)), 1 - 0.158655254, 1e-9);
    EXPECT_NEAR(double(Normal_Q(1.96L)), 0.0249978951, 1e-10);
    EXPECT_NEAR(double(Normal_Q(5) / 2.866515718791946e-07L), 1.0, 1e-11);
    // the asymptotic series (x >= 42): with n = 2a even degrees of freedom
    // the tail is e^-x times the sum of x^j / j! for j < a
    EXPECT_NEAR(double(ChiQuadrat_Q(80, 45)), 0.20838182003259278684, 1e-17);
    EXPECT_NEAR(double(ChiQuadrat_Q(60, 60) / 6.8762649687320966864e-6L), 1.0, 1e-14);
}

TEST(Verteilungen, LnGammaAtHalves)
{
    EXPECT_NEAR(double(LnGamma_Halbe(1)), double(std::log(pi) / 2), 1e-18);
    EXPECT_EQ(LnGamma_Halbe(2), 0.0L);
    EXPECT_NEAR(double(LnGamma_Halbe(6)), std::log(2.0), 1e-18);
    EXPECT_NEAR(double(LnGamma_Halbe(5)), 0.28468287047291918, 1e-16); // ln(3/4 sqrt(pi))
    // the Stirling series above 500: ln Gamma(500.5) and ln 500!
    EXPECT_NEAR(double(LnGamma_Halbe(1001)), 2608.2229044109868, 1e-9);
    EXPECT_NEAR(double(LnGamma_Halbe(1002)), 2611.330458460156, 1e-9);
}

TEST(Verteilungen, IncompleteBetaAndItsQuantiles)
{
    EXPECT_EQ(Beta_I(7, 7, 0.5L), 0.5L);
    EXPECT_EQ(Beta_I(3, 5, 0), 0.0L);
    EXPECT_EQ(Beta_I(3, 5, 1), 1.0L);
    // I_0.3(2, 3) = 6 x^2 (1-x)^2 + 4 x^3 (1-x) + x^4
    EXPECT_NEAR(double(Beta_I(4, 6, 0.3L)), 0.3483, 1e-15);
    EXPECT_NEAR(double(Beta_I(6, 4, 0.7L)), 1 - 0.3483, 1e-15);
    // the series of large degrees of freedom: I_x(20, 1) = x^20, I_x(1, 20)
    // = 1 - (1 - x)^20
    EXPECT_NEAR(double(Beta_I(40, 2, 0.9L)), 0.12157665459056935, 1e-15);
    EXPECT_NEAR(double(Beta_I(2, 40, 0.05L)), 0.6415140775914581, 1e-15);
    EXPECT_EQ(Beta_I(50, 50, 0.5L), 0.5L);

    for (long double p : {0.01L, 0.3L, 0.95L}) {
        EXPECT_EQ(Beta_Quantil_Kern(2, 2, p), p);
        EXPECT_NEAR(double(Beta_Quantil_Kern(1, 1, p)), double(std::pow(std::sin(p * pi / 2), 2)), 1e-18);
        // I_x(1, b) = 1 - (1 - x)^b and I_x(a, 1) = x^a
        EXPECT_NEAR(double(Beta_Quantil(2, 7, p)), double(1 - std::pow(1 - p, 2.0L / 7)), 1e-9) << double(p);
        EXPECT_NEAR(double(Beta_Quantil(7, 2, p)), double(std::pow(p, 2.0L / 7)), 1e-9) << double(p);
        EXPECT_NEAR(double(Beta_Quantil(40, 2, p)), double(std::pow(p, 2.0L / 40)), 1e-9) << double(p);
        // the quantile inverts the function
        EXPECT_NEAR(double(Beta_I(5, 9, Beta_Quantil(5, 9, p))), double(p), 1e-9) << double(p);
    }
}

TEST(Verteilungen, FQuantileRefusesWhatHasNoValue)
{
    struct Fall {
        int m, n;
        long double p;
    };
    for (const Fall &f : std::vector<Fall> {
             {0, 10, 0.05L}, {3, 0, 0.05L}, {-1, 5, 0.05L}, {2, 10, 0}, {2, 10, 1}, {2, 10, -0.5L}, {2, 10, NAN}})
        EXPECT_FALSE(messageOf<qz::EMathError>([&] { F_Quantil(f.m, f.n, f.p); }).isEmpty())
            << f.m << ", " << f.n << ", " << double(f.p);
}
