// The Gauss-Markov adjustment of 10,000 observations with 20 unknowns (a
// constant and 19 regressors, unit weights, as the derivations pass them)
// against LAPACK's least squares (dgels, QR in double precision) on the
// same data. The adjustment also gives the covariance matrix, the residuals
// and both probes; dgels only the coefficients. With weights other than 1
// (no caller passes them) the normal matrix is not taken as symmetric:
// that case is shown for information, without a bound.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "core/tmatrix.h"
#include "statistics/gmm_ausgleichung.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

extern "C" void dgels_(const char *trans, const int *m, const int *n, const int *nrhs, double *a, const int *lda,
                       double *b, const int *ldb, double *work, const int *lwork, int *info);

namespace {

const int kBeobachtungen = qz::bench::Umfang(10000, 200);
constexpr int kUnbekannte = 20;

struct Daten {
    TMatrix Y, X, P, P_gewichtet;
    std::vector<double> a, b; // column by column, for dgels
    std::vector<double> wahr;

    Daten()
    {
        std::mt19937 g(20);
        std::uniform_real_distribution<double> v(-1.0, 1.0);
        std::normal_distribution<double> rauschen(0.0, 0.1);
        X.Dimensionieren(TMatrix::Allgemein, kBeobachtungen, kUnbekannte);
        Y.Dimensionieren(TMatrix::Allgemein, kBeobachtungen, 1);
        P.Dimensionieren(TMatrix::Diagonal, kBeobachtungen, kBeobachtungen);
        P_gewichtet.Dimensionieren(TMatrix::Diagonal, kBeobachtungen, kBeobachtungen);
        a.resize(size_t(kBeobachtungen) * kUnbekannte);
        b.resize(kBeobachtungen);
        for (int j = 0; j < kUnbekannte; ++j)
            wahr.push_back(j + 1);
        for (int i = 0; i < kBeobachtungen; ++i) {
            double y = rauschen(g);
            for (int j = 0; j < kUnbekannte; ++j) {
                const double x = j == 0 ? 1.0 : v(g) * 10.0;
                X.Setze_Element(i + 1, j + 1, x);
                a[size_t(j) * kBeobachtungen + size_t(i)] = x;
                y += x * wahr[size_t(j)];
            }
            Y.Setze_Element(i + 1, 1, y);
            b[size_t(i)] = y;
            P.Setze_Element(i + 1, i + 1, 1.0L);
            P_gewichtet.Setze_Element(i + 1, i + 1, 1.0L + i % 4);
        }
    }
};

const Daten &daten()
{
    static const Daten d;
    return d;
}

void ausgleichung(benchmark::State &state, const TMatrix &P)
{
    const Daten &d = daten();
    TMatrix beta, D, Omega, Sigma, e;
    long double hauptprobe = 0, inversionsprobe = 0;
    for (auto _ : state) {
        GMM_Ausgleichung(d.Y, d.X, P, beta, D, Omega, Sigma, e, hauptprobe, inversionsprobe);
        benchmark::DoNotOptimize(beta.Speicher());
    }
    for (int j = 0; j < kUnbekannte; ++j)
        if (std::fabs(double(beta.Element(j + 1, 1)) - d.wahr[size_t(j)]) > 1e-2)
            state.SkipWithError("Die Ausgleichung trifft die Koeffizienten nicht.");
    state.counters["Inversionsprobe"] = double(inversionsprobe);
}

void BM_GMM_Ausgleichung(benchmark::State &state)
{
    ausgleichung(state, daten().P);
}

void BM_GMM_Ausgleichung_gewichtet(benchmark::State &state)
{
    ausgleichung(state, daten().P_gewichtet);
}

void BM_Lapack_dgels(benchmark::State &state)
{
    const Daten &d = daten();
    const int m = kBeobachtungen, n = kUnbekannte, eins = 1;
    int info = 0, lwork = -1;
    double groesse = 0;
    std::vector<double> a = d.a, b = d.b;
    dgels_("N", &m, &n, &eins, a.data(), &m, b.data(), &m, &groesse, &lwork, &info);
    lwork = int(groesse);
    std::vector<double> work(static_cast<size_t>(lwork));
    for (auto _ : state) {
        // dgels overwrites both
        a = d.a;
        b = d.b;
        dgels_("N", &m, &n, &eins, a.data(), &m, b.data(), &m, work.data(), &lwork, &info);
        benchmark::DoNotOptimize(b.data());
    }
    if (info != 0)
        state.SkipWithError("dgels meldet einen Fehler.");
    for (int j = 0; j < kUnbekannte; ++j)
        if (std::fabs(b[size_t(j)] - d.wahr[size_t(j)]) > 1e-2)
            state.SkipWithError("dgels trifft die Koeffizienten nicht.");
}

} // namespace

// dgels and the adjustment in turn, the weighted adjustment after them
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Lapack_dgels", BM_Lapack_dgels},
                           {"BM_GMM_Ausgleichung", BM_GMM_Ausgleichung},
                           {"BM_GMM_Ausgleichung_gewichtet", BM_GMM_Ausgleichung_gewichtet}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });

static const qz::bench::Verhaeltnis kAusgleichung("Ausgleichung 10 000 x 20 gegen dgels", "BM_GMM_Ausgleichung",
                                                  "BM_Lapack_dgels", 1.5);
