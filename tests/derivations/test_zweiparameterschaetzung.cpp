// The two-parameter fits of the market data derivations: exact data give
// their parameters back, the start points come from the first row and the
// ticked rows, unusable start points and too few rows are refused.

#include "derivations/zweiparameterschaetzung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::derivations;
using A = Zweiparameterergebnis::Ausgangsart;

namespace {

const QString kKeine = QStringLiteral("keine Startwerte");

QList<Beobachtung> potenzreihe(const QList<double> &xs, double a, double b)
{
    QList<Beobachtung> l;
    for (double x : xs)
        l << Beobachtung {x, a * std::pow(x, b), true};
    return l;
}

Zweiparameterergebnis schaetzen(Zweiparametermodell m, const QList<Beobachtung> &l, bool eZuerst = true)
{
    return Zweiparameterschaetzung::Schaetzen(m, l, Zweiparameterschaetzung::Startpunkte_Suchen(l), kKeine, eZuerst);
}

} // namespace

TEST(Zweiparameterschaetzung, ExactPowerDataConvergeToTheirParameters)
{
    const QList<Beobachtung> l = potenzreihe({0.12, 0.25, 0.4, 0.6, 0.9, 1.7, 2.5}, 0.8, -0.1);
    const Zweiparameterergebnis r = schaetzen(Zweiparametermodell::Potenz, l);
    ASSERT_EQ(r.Ausgang, A::Ergebnis) << r.Meldung.toStdString();
    EXPECT_EQ(r.Anzahl, 7);
    EXPECT_NEAR(r.a, 0.8, 1e-9);
    EXPECT_NEAR(r.b, -0.1, 1e-9);
    EXPECT_NEAR(*Zweiparameterschaetzung::Korrelation(Zweiparametermodell::Potenz, r.a, r.b, l), 1.0, 1e-12);
    // exact data leave no deviation: the parameters' correlation stays empty
    EXPECT_LT(*r.Sigma_a(), 1e-8);
    EXPECT_FALSE(r.Rho(1e-8));
    EXPECT_TRUE(r.Protokoll.contains(QStringLiteral("****** Schritt:   1                   ******")));
    // the residuals come before the increments
    EXPECT_LT(r.Protokoll.indexOf(QStringLiteral("e:")), r.Protokoll.indexOf(QStringLiteral("beta:")));
}

TEST(Zweiparameterschaetzung, ExactLogarithmicDataAndOneDegreeOfFreedom)
{
    QList<Beobachtung> l;
    for (double x : {20.0, 35.0, 50.0, 70.0})
        l << Beobachtung {x, -1.5 * std::log(x) + 9.0, true};
    Zweiparameterergebnis r = schaetzen(Zweiparametermodell::Logarithmus, l, false);
    ASSERT_EQ(r.Ausgang, A::Ergebnis);
    EXPECT_NEAR(r.a, -1.5, 1e-9);
    EXPECT_NEAR(r.b, 9.0, 1e-9);
    EXPECT_GT(r.Protokoll.indexOf(QStringLiteral("e:")), r.Protokoll.indexOf(QStringLiteral("beta:")));
    // three rows that do not lie on the curve: a variance over one degree of freedom
    const QList<Beobachtung> drei = {{20, 4.6, true}, {40, 3.5, true}, {60, 3.1, true}};
    r = schaetzen(Zweiparametermodell::Logarithmus, drei);
    ASSERT_EQ(r.Ausgang, A::Ergebnis);
    EXPECT_TRUE(r.Sigma_a());
    ASSERT_TRUE(r.Rho(1e-8));
    EXPECT_LT(std::fabs(*r.Rho(1e-8)), 1.0);
    EXPECT_TRUE(r.Protokoll.filter(QStringLiteral("Varianz der Gewichtseinheit:")).size() >= 1);
}

TEST(Zweiparameterschaetzung, StartPointsFromTheFirstRowAndTheTickedRows)
{
    const QList<Beobachtung> l = {{0.1, 2.0, false}, {0.5, 1.0, true}, {0.3, 1.5, true},
                                  {2.0, 0.7, false}, {0.3, 9.0, true}, {1.2, 0.8, true}};
    const Startpunkte s = Zweiparameterschaetzung::Startpunkte_Suchen(l);
    // the unticked first row keeps the smallest x; an unticked larger row does not count
    EXPECT_EQ(s.x_min, 0.1);
    EXPECT_EQ(s.y_1, 2.0);
    EXPECT_EQ(s.x_max, 1.2);
    EXPECT_EQ(s.y_2, 0.8);
    EXPECT_EQ(Zweiparameterschaetzung::Startpunkte_Suchen({}).x_min, 0);
}

TEST(Zweiparameterschaetzung, RefusesUnusableStartPointsAndTooFewRows)
{
    struct Fall {
        Zweiparametermodell m;
        QList<Beobachtung> l;
        A ausgang;
        QString meldung;
    } faelle[] = {
        // the smallest preliminary cost value of exactly one million: ln x_min = 0
        {Zweiparametermodell::Potenz, potenzreihe({1.0, 1.5, 2.0}, 0.8, -0.1), A::Meldung, kKeine},
        // all rows with the same value, a value of 0
        {Zweiparametermodell::Potenz, potenzreihe({0.5, 0.5, 0.5}, 0.8, -0.1), A::Meldung, kKeine},
        {Zweiparametermodell::Potenz, potenzreihe({0.0, 0.5, 0.9}, 0.8, 0.1), A::Meldung, kKeine},
        {Zweiparametermodell::Logarithmus, {{40, 4, true}, {40, 5, true}, {40, 6, true}}, A::Meldung, kKeine},
        // two rows: as many observations as unknowns
        {Zweiparametermodell::Potenz, potenzreihe({0.2, 0.6}, 0.8, -0.1), A::Fehler,
         QStringLiteral(
             "Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM kann nicht gerechnet werden.")},
        // a negative factor at a start point: its logarithm fails
        {Zweiparametermodell::Potenz,
         {{0.2, -1, true}, {0.4, 1, true}, {0.6, 1, true}},
         A::Fehler,
         QStringLiteral("Ungültige Gleitkommaoperation.")},
    };
    for (const Fall &f : faelle) {
        const Zweiparameterergebnis r = schaetzen(f.m, f.l);
        EXPECT_EQ(r.Ausgang, f.ausgang);
        EXPECT_EQ(r.Meldung, f.meldung);
    }
}
