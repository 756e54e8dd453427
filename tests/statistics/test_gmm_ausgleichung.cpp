/*
 * Checks the weighted least-squares fit of GMM_Ausgleichung, and the same fit under linear
 * restrictions, against numbers that can be worked out by hand. Small builders turn lists of long
 * double into the observation column, the design matrix and the weights, and Ergebnis holds the
 * output matrices and the two probe numbers of a call. Tests of refused input fill outputs with
 * marker values before the call and look for them afterwards, so the order of filling, calling and
 * comparing matters. The last test runs the same data with diagonal and with full weights and asks
 * for identical results.
 */
#include "core/ematriceexception.h"
#include "core/tmatrix.h"
#include "statistics/eteilendurchnull.h"
#include "statistics/gmm_ausgleichung.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <random>
#include <vector>

namespace {

using Werte = std::vector<long double>;

// A general matrix with the given rows (all of equal length).
TMatrix matrix(const std::vector<Werte> &zeilen, const QString &name = QString())
{
    TMatrix m(name);
    // The first row sets the number of columns, so the list must hold at least one row. Elements
    // are numbered from 1, hence the + 1 on both indexes below.
    m.Dimensionieren(TMatrix::Allgemein, quint16(zeilen.size()), quint16(zeilen.front().size()));
    for (size_t z = 0; z < zeilen.size(); ++z)
        for (size_t s = 0; s < zeilen[z].size(); ++s)
            m.Setze_Element(int(z + 1), int(s + 1), zeilen[z][s]);
    return m;
}

// Turns n values into an n x 1 matrix by making each value a row of its own. Like matrix() it
// needs at least one value.
TMatrix spalte(const Werte &werte)
{
    std::vector<Werte> zeilen;
    for (long double w : werte)
        zeilen.push_back({w});
    return matrix(zeilen);
}

TMatrix gewichte(const Werte &werte)
{
    TMatrix p;
    // The storage kind Diagonal matters as much as the values: the last-bit comparison further
    // down sets it against the same weights in a matrix of kind Allgemein.
    p.Dimensionieren(TMatrix::Diagonal, quint16(werte.size()), quint16(werte.size()));
    for (size_t i = 0; i < werte.size(); ++i)
        p.Setze_Element(int(i + 1), int(i + 1), werte[i]);
    return p;
}

// The design matrix of the straight line a + b x.
TMatrix gerade(const Werte &x)
{
    // Each x gives the row (1, x), so the first element of beta is the intercept a and the second
    // the slope b.
    std::vector<Werte> zeilen;
    for (long double v : x)
        zeilen.push_back({1, v});
    return matrix(zeilen);
}

Werte spaltenwerte(const TMatrix &m, int spalteNr = 1)
{
    // Rows and columns count from 1 here, while the vector handed back counts from 0.
    Werte w;
    for (int z = 1; z <= m.Zeilenanzahl(); ++z)
        w.push_back(m.Element(z, spalteNr));
    return w;
}

// Both sides are rounded to double before they are compared. Doubles near 1 lie about 2e-16 apart,
// so a tolerance of 1e-17 asks there for the same double on both sides; the tolerance has room of
// its own only where the values are close to 0.
void erwarteNahe(const Werte &ist, const Werte &soll, long double toleranz, const char *was)
{
    // Stops this helper before soll is read beyond its end. An ASSERT leaves just the function it
    // stands in, so the calling test goes on.
    ASSERT_EQ(ist.size(), soll.size()) << was;
    for (size_t i = 0; i < ist.size(); ++i)
        EXPECT_NEAR(double(ist[i]), double(soll[i]), double(toleranz)) << was << " [" << i << "]";
}

struct Ergebnis {
    TMatrix beta, D, Omega, Sigma, e;
    // The start value -1 shows after a refused call that the probes were not written.
    long double hauptprobe = -1, inversionsprobe = -1;

    void rechne(const TMatrix &Y, const TMatrix &X, const TMatrix &P)
    {
        GMM_Ausgleichung(Y, X, P, beta, D, Omega, Sigma, e, hauptprobe, inversionsprobe);
    }
};

} // namespace

TEST(GMM_Ausgleichung, StraightLineOfTheTextbook)
{
    // y = 2, 4, 5, 4, 5 at x = 1..5: b = 0.6, a = 2.2, residual square sum 2.4
    Ergebnis r;
    // The means are 3 and 4, the products of the deviations sum to 6 and the squares of the x
    // deviations to 10: b = 6 / 10 = 0.6 and a = 4 - 0.6 * 3 = 2.2.
    r.rechne(spalte({2, 4, 5, 4, 5}), gerade({1, 2, 3, 4, 5}), gewichte({1, 1, 1, 1, 1}));
    erwarteNahe(spaltenwerte(r.beta), {2.2L, 0.6L}, 1e-17L, "beta");
    // fitted minus observed
    erwarteNahe(spaltenwerte(r.e), {0.8L, -0.6L, -1.0L, 0.6L, 0.2L}, 1e-17L, "e");
    // 0.64 + 0.36 + 1 + 0.36 + 0.04 = 2.4, the squares of the residuals above with weight 1.
    EXPECT_NEAR(double(r.Omega.Element(1, 1)), 2.4, 1e-17);
    // The square sum over the redundancy: 2.4 / (5 - 2) = 0.8. This is the factor s0^2 in D, e.g.
    // 0.8 * 1.1 = 0.88.
    EXPECT_NEAR(double(r.Sigma.Element(1, 1)), 0.8, 1e-17);
    // s0^2 (X'X)^-1 with (X'X)^-1 = ((1.1, -0.3), (-0.3, 0.1))
    erwarteNahe(spaltenwerte(r.D, 1), {0.88L, -0.24L}, 1e-17L, "D_beta");
    erwarteNahe(spaltenwerte(r.D, 2), {-0.24L, 0.08L}, 1e-17L, "D_beta");
    EXPECT_LT(r.hauptprobe, 1e-16L);
    EXPECT_LT(r.inversionsprobe, 1e-17L);
}

TEST(GMM_Ausgleichung, WeightedMean)
{
    // a constant alone: the weighted mean (1 + 2 + 2 * 4) / 4
    Ergebnis r;
    r.rechne(spalte({1, 2, 4}), spalte({1, 1, 1}), gewichte({1, 1, 2}));
    EXPECT_NEAR(double(r.beta.Element(1, 1)), 2.75, 1e-18);
    erwarteNahe(spaltenwerte(r.e), {1.75L, 0.75L, -1.25L}, 1e-18L, "e");
    // The weight enters the square sum once per observation: 1.75^2 + 0.75^2 + 2 * 1.25^2 = 3.0625
    // + 0.5625 + 3.125 = 6.75.
    EXPECT_NEAR(double(r.Omega.Element(1, 1)), 6.75, 1e-17);
    // Three observations and one unknown leave a redundancy of 2, so 6.75 / 2 = 3.375. The
    // variance of the mean is that over the sum of the weights, 3.375 / 4 = 0.84375.
    EXPECT_NEAR(double(r.Sigma.Element(1, 1)), 3.375, 1e-17);
    EXPECT_NEAR(double(r.D.Element(1, 1)), 0.84375, 1e-17);
}

TEST(GMM_Ausgleichung, ExactDataLeaveNoResiduals)
{
    // with and without weights, on many rows: the exact coefficients, zero
    // residuals and probes
    for (bool gewichtet : {false, true}) {
        const int n = 400, u = 6;
        // The generator is made anew with the same seed in each pass, so the weighted and the
        // unweighted run see the same rows.
        std::mt19937 g(7);
        std::uniform_real_distribution<double> v(-10.0, 10.0);
        std::vector<Werte> zeilen;
        Werte y, w;
        const Werte wahr = {3, -2, 0.5, 7, 1, -4};
        for (int i = 0; i < n; ++i) {
            Werte zeile;
            long double summe = 0;
            for (int j = 0; j < u; ++j) {
                // Rounding to eighths keeps the data exact: times coefficients that are multiples
                // of 0.5 the products are multiples of 1/16, which long double holds without
                // error, and so does their sum. Without it y itself would carry rounding errors,
                // and the tight bounds below would measure those too.
                zeile.push_back(j == 0 ? 1.0L : (long double)(std::round(v(g) * 8) / 8));
                summe += zeile.back() * wahr[size_t(j)];
            }
            zeilen.push_back(zeile);
            y.push_back(summe);
            w.push_back(gewichtet ? 1 + i % 3 : 1);
        }
        Ergebnis r;
        r.rechne(spalte(y), matrix(zeilen), gewichte(w));
        erwarteNahe(spaltenwerte(r.beta), wahr, 1e-15L, "beta");
        EXPECT_LT(r.e.Maximalbetrag(), 1e-14L);
        // Fits the bound on e: with residuals below 1e-14 and weights 1, 2, 3 in turn, which sum
        // to 799, the square sum stays below 8e-26.
        EXPECT_LT(r.Omega.Element(1, 1), 1e-25L);
        EXPECT_LT(r.D.Maximalbetrag(), 1e-25L);
        EXPECT_LT(r.hauptprobe, 1e-11L);
        EXPECT_LT(r.inversionsprobe, 1e-16L);
    }
}

TEST(GMM_Ausgleichung, OneObservationMoreThanUnknownsMakesSigmaTheSquareSum)
{
    Ergebnis r;
    r.rechne(spalte({1, 3, 2}), gerade({0, 1, 2}), gewichte({1, 1, 1}));
    // The fitted values are 1.5, 2 and 2.5, so the square sum is 0.25 + 1 + 0.25 = 1.5. The check
    // keeps the equality below from being met by two zeros.
    EXPECT_GT(r.Omega.Element(1, 1), 0.1L);
    // The redundancy is 3 - 2 = 1. Dividing by 1 changes no bit, so exact equality can be asked
    // for.
    EXPECT_EQ(r.Sigma.Element(1, 1), r.Omega.Element(1, 1));
}

TEST(GMM_Ausgleichung, NoRedundancyIsRefusedAndChangesNothing)
{
    // The same text is expected for both n, also for the single observation.
    const QString text =
        QStringLiteral("Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM kann nicht gerechnet werden.");
    for (int n : {2, 1}) { // two unknowns: as many and fewer observations
        Werte x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(i);
            y.push_back(i * 2 + 1);
        }
        Ergebnis r;
        // A 1 x 1 marker in each output matrix. An output resized or written before the redundancy
        // check would lose its 42.
        const TMatrix vorher = matrix({{42}});
        for (TMatrix *m : {&r.beta, &r.D, &r.Omega, &r.Sigma, &r.e})
            m->Kopiere_Werte(vorher);
        EXPECT_EQ(messageOf<ETeilenDurchNull>([&] { r.rechne(spalte(y), gerade(x), gewichte(Werte(size_t(n), 1))); }),
                  text)
            << n;
        for (TMatrix *m : {&r.beta, &r.D, &r.Omega, &r.Sigma, &r.e})
            EXPECT_EQ(m->Element(1, 1), 42.0L);
        EXPECT_EQ(r.hauptprobe, -1.0L);
        EXPECT_EQ(r.inversionsprobe, -1.0L);
    }
}

TEST(GMM_Ausgleichung, SingularNormalMatrixIsRefusedAndChangesNothing)
{
    // two equal columns
    Ergebnis r;
    r.beta = matrix({{42}});
    const QString meldung = messageOf<EMatriceException>([&] {
        // With both columns 1, 2, 3, 4 each element of X'PX is 1 + 4 + 9 + 16 = 30, and the
        // determinant 30 * 30 - 30 * 30 is exactly 0. Small whole numbers keep rounding from
        // hiding the singularity.
        r.rechne(spalte({1, 2, 3, 5}), matrix({{1, 1}, {2, 2}, {3, 3}, {4, 4}}), gewichte({1, 1, 1, 1}));
    });
    // The whole text is compared, including the name XTPX of the matrix whose inversion failed, so
    // renaming that working matrix breaks this test.
    EXPECT_EQ(meldung, QStringLiteral("Fataler Fehler bei einer TMatrixfunktion (Prozedur Inv meldet Fehlerobjekt(e) "
                                      ":Matrix ist singulär., Matrix XTPX)"));
    EXPECT_EQ(r.beta.Element(1, 1), 42.0L);
    EXPECT_EQ(r.hauptprobe, -1.0L);
}

TEST(GMM_Ausgleichung, DimensionErrorNamesTheWorkingMatrix)
{
    Ergebnis r;
    // Y with a row too few
    EXPECT_EQ(messageOf<EMatriceException>([&] {
                  r.rechne(spalte({1, 2, 3}), gerade({1, 2, 3, 4}), gewichte({1, 1, 1, 1}));
              }),
              QStringLiteral("Fataler Fehler bei einer TMatrixfunktion (Prozedur Mult meldet Fehlerobjekt(e) "
                             ":Falsche Dimension, Matrix XTP)"));
}

TEST(GMM_Ausgleichung_Restriktionen, LineThroughAGivenIntercept)
{
    // the textbook line with a = 2 imposed: b = sum x (y - 2) / sum x^2 =
    // 36/55, square sum 26 - 36^2/55 = 134/55, redundancy 5 - 2 + 1 = 4,
    // variance of b sigma^2 / 55, a fixed
    TMatrix beta, D;
    long double omega = -1, sigma = -1;
    // H = (1, 0) and w = 2 say 1 * a + 0 * b = 2. The results omega and sigma are plain numbers
    // here, not 1 x 1 matrices.
    GMM_Ausgleichung_Restriktionen(spalte({2, 4, 5, 4, 5}), gerade({1, 2, 3, 4, 5}), gewichte({1, 1, 1, 1, 1}),
                                   matrix({{1, 0}}), spalte({2}), beta, D, omega, sigma);
    erwarteNahe(spaltenwerte(beta), {2.0L, 36.0L / 55}, 1e-17L, "beta");
    EXPECT_NEAR(double(omega), double(134.0L / 55), 1e-17);
    EXPECT_NEAR(double(sigma), double(134.0L / 55 / 4), 1e-17);
    // The imposed intercept has no variance and no covariance with the slope, so the first column
    // of D vanishes.
    erwarteNahe(spaltenwerte(D, 1), {0, 0}, 1e-17L, "D_beta");
    erwarteNahe(spaltenwerte(D, 2), {0, sigma / 55}, 1e-17L, "D_beta");
}

TEST(GMM_Ausgleichung_Restriktionen, RedundancyCountsTheRestrictions)
{
    const QString text = QStringLiteral("Anzahl der Messwerte ist gleich der Anzahl der Unbekannten + Restriktionen. "
                                        "GMM kann nicht gerechnet werden.");
    // three unknowns a + b x + c x^2 with the restriction b = c
    const auto parabel = [](const Werte &x) {
        std::vector<Werte> zeilen;
        for (long double v : x)
            zeilen.push_back({1, v, v * v});
        return matrix(zeilen);
    };
    // H beta = w reads b - c = 0.
    const TMatrix H = matrix({{0, 1, -1}}), w = spalte({0});
    struct Fall {
        Werte x;
        bool laeuft;
    };
    // n = u with one restriction: redundancy 1; n = u - r and n < u - r:
    // refused
    for (const Fall &f : std::vector<Fall> {{{1, 2, 3}, true}, {{1, 2}, false}, {{1}, false}}) {
        Werte y;
        // For x = 1, 2, 3 this gives y = 2, 5, 10. With b = c the curve is a line over x + x^2 =
        // 2, 6, 12, where the data have the slopes 3/4 and 5/6, so residuals remain and omega is
        // above 0.
        for (long double v : f.x)
            y.push_back(v * v + 1);
        TMatrix beta = matrix({{42}}), D = matrix({{42}});
        long double omega = -1, sigma = -1;
        const QString meldung = messageOf<ETeilenDurchNull>([&] {
            GMM_Ausgleichung_Restriktionen(spalte(y), parabel(f.x), gewichte(Werte(f.x.size(), 1)), H, w, beta, D,
                                           omega, sigma);
        });
        if (f.laeuft) {
            // An empty text stands for a run without ETeilenDurchNull.
            EXPECT_EQ(meldung, QString());
            EXPECT_EQ(beta.Zeilenanzahl(), 3);
            EXPECT_NEAR(double(beta.Element(2, 1) - beta.Element(3, 1)), 0.0, 1e-16);
            EXPECT_NEAR(double(sigma), double(omega), 1e-30) << "redundancy 1";
        } else {
            EXPECT_EQ(meldung, text) << f.x.size();
            EXPECT_EQ(beta.Element(1, 1), 42.0L);
            EXPECT_EQ(D.Element(1, 1), 42.0L);
            EXPECT_EQ(omega, -1.0L);
            EXPECT_EQ(sigma, -1.0L);
        }
    }
}

TEST(GMM_Ausgleichung, DiagonalWeightsGiveTheSameNumbersAsAFullWeightMatrix)
{
    // the quick way over diagonal weights sums as the matrix routines do on
    // a full weight matrix: the results agree to the last bit, with values
    // that are doubles and with values that need the extended format
    for (bool erweitert : {false, true})
        for (bool gewichtet : {false, true}) {
            const int n = 60, u = 5;
            std::vector<Werte> zeilen;
            Werte y, w;
            for (int i = 0; i < n; ++i) {
                Werte zeile {1};
                // The extended data are sevenths and thirds, which a double can't hold exactly; a
                // sum that passes through double on one of the two ways would show up as a
                // difference.
                for (int j = 1; j < u; ++j)
                    zeile.push_back(erweitert ? (long double)((i * 7 + j * 3) % 11) / 7.0L + j : (i * j) % 13);
                zeilen.push_back(zeile);
                y.push_back(erweitert ? (i % 5) / 3.0L : i % 5);
                w.push_back(gewichtet ? (erweitert ? 1 + (i % 3) / 3.0L : 1 + i % 3) : 1);
            }
            TMatrix voll;
            // The loop sets the diagonal alone, so the comparison relies on Dimensionieren leaving
            // the other elements at 0.
            voll.Dimensionieren(TMatrix::Allgemein, n, n);
            for (int i = 0; i < n; ++i)
                voll.Setze_Element(i + 1, i + 1, w[size_t(i)]);
            Ergebnis schnell, allgemein;
            schnell.rechne(spalte(y), matrix(zeilen), gewichte(w));
            allgemein.rechne(spalte(y), matrix(zeilen), voll);
            // Compared with == and no tolerance. Floating-point sums depend on the order of their
            // terms, so changing the order of summation on one of the two ways can break this even
            // if both results stay accurate.
            EXPECT_EQ(spaltenwerte(schnell.beta), spaltenwerte(allgemein.beta)) << erweitert << gewichtet;
            EXPECT_EQ(spaltenwerte(schnell.e), spaltenwerte(allgemein.e)) << erweitert << gewichtet;
            for (int s = 1; s <= u; ++s)
                EXPECT_EQ(spaltenwerte(schnell.D, s), spaltenwerte(allgemein.D, s)) << erweitert << gewichtet;
            EXPECT_EQ(schnell.Omega.Element(1, 1), allgemein.Omega.Element(1, 1));
            EXPECT_EQ(schnell.hauptprobe, allgemein.hauptprobe);
            EXPECT_EQ(schnell.inversionsprobe, allgemein.inversionsprobe);
            EXPECT_LT(schnell.hauptprobe, 1e-13L);
        }
}
