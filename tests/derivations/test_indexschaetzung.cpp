// The land price index function of a group: start values, adjustment with
// and without fix points, the stop rule, the index reference date, the
// mean and the index at a day.

#include "core/calcrout.h"
#include "derivations/fixpunktpruefung.h"
#include "derivations/indexschaetzung.h"
#include "derivations/tagesindex.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::derivations;
using A = Indexergebnis::Ausgangsart;

namespace {

// Turns a date into the day number the estimation works with, for example 43831 for 1 January
// 2020.
double tag(int j, int m, int t)
{
    return Indexschaetzung::Tageszahl(QDate(j, m, t));
}

// four contracts of 2020 around the line 0.5 x - 1.2
QList<Indextreffer> linie()
{
    // The offsets from the line (0.01, -0.02, 0.015, -0.005) add up to zero. The fifth contract is
    // far off at 5.0 and marked as unused, so any test that counts it by mistake fails clearly.
    return {{tag(2020, 1, 15), 0.5 * tag(2020, 1, 15) / 1e4 - 1.2 + 0.01, true, QStringLiteral("1/2020")},
            {tag(2020, 4, 1), 0.5 * tag(2020, 4, 1) / 1e4 - 1.2 - 0.02, true, QStringLiteral("2/2020")},
            {tag(2020, 7, 1), 0.5 * tag(2020, 7, 1) / 1e4 - 1.2 + 0.015, true, QStringLiteral("3/2020")},
            {tag(2020, 11, 20), 0.5 * tag(2020, 11, 20) / 1e4 - 1.2 - 0.005, true, QStringLiteral("4/2020")},
            {tag(2021, 6, 1), 5.0, false, QStringLiteral("5/2020")}};
}

double f(const Indexergebnis &r, int art, double tage)
{
    // The functions take x as the day number divided by 10000, the same scale as in the sample
    // data. Passing plain days would give a wrong value without any error.
    return Indexschaetzung::Funktionswert(art, r.Parameter, tage / 1e4);
}

} // namespace

// Kinds 1, 2 and 3 are fitted to the same contracts and compared with the line they were made
// from; the straight line is then recomputed independently.
TEST(IndexschaetzungTest, FitsEveryKindToTheUsedContracts)
{
    const QList<Indextreffer> t = linie();
    for (int art : {1, 2, 3}) {
        const Indexergebnis r = Indexschaetzung::Schaetzen(art, t, {}, {});
        ASSERT_EQ(r.Ausgang, A::Ergebnis) << art << r.Meldung.toStdString();
        EXPECT_EQ(r.Anzahl, 4);
        // Kind 3 is the function of the second degree and has one parameter more than the other
        // two.
        EXPECT_EQ(r.Unbekannte, art == 3 ? 3 : 2);
        EXPECT_TRUE(r.Sigma[0].has_value());
        // the inactive outlier at 5.0 takes no part
        EXPECT_NEAR(f(r, art, tag(2020, 7, 1)), 0.5 * tag(2020, 7, 1) / 1e4 - 1.2, 0.03) << art;
        EXPECT_TRUE(r.Protokoll.contains(QStringLiteral("********** Schritt:   1 **********")));
        EXPECT_TRUE(r.Protokoll.contains(QStringLiteral("****** Bestimmung der Näherungswerte ******")));
    }
    // the line is the least-squares line of the four used contracts
    const Indexergebnis r = Indexschaetzung::Schaetzen(1, t, {}, {});
    // Sums for the normal equations, taken over the first four entries so that the unused fifth
    // stays out.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = t[i].Datum / 1e4, y = t[i].Wert;
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    // Slope = (n*sxy - sx*sy) / (n*sxx - sx*sx) with n = 4; the intercept follows from the sums as
    // (sy - a*sx) / 4.
    const double a = (4 * sxy - sx * sy) / (4 * sxx - sx * sx);
    // Parameter 0 is the slope and parameter 1 the intercept.
    EXPECT_NEAR(*r.Parameter[0], a, 1e-9);
    EXPECT_NEAR(*r.Parameter[1], (sy - a * sx) / 4, 1e-9);
}

// A fitted function has to pass exactly through each given fix point, whatever the contracts say.
// One point leaves one parameter of the line to adjust, two points leave none.
TEST(IndexschaetzungTest, FixPointsHoldTheLine)
{
    const QList<Indextreffer> t = linie();
    struct Fall {
        const char *name;
        Fixpunkt f1, f2;
        QList<Indextreffer> treffer;
        // Tells whether a standard deviation is expected. Two fix points settle both parameters of
        // the line, so there is no adjustment from which one could come, with or without
        // contracts.
        bool sigma;
    } faelle[] = {
        {"one fix point", {tag(2020, 1, 1), 1.0}, {}, t, true},
        {"the second only", {}, {tag(2020, 12, 31), 1.3}, t, true},
        {"two fix points", {tag(2020, 1, 1), 1.0}, {tag(2021, 1, 1), 1.2}, t, false},
        {"two fix points without contracts", {tag(2021, 1, 1), 1.2}, {tag(2020, 1, 1), 1.0}, {}, false},
    };
    for (const Fall &c : faelle) {
        const Indexergebnis r = Indexschaetzung::Schaetzen(1, c.treffer, c.f1, c.f2);
        ASSERT_EQ(r.Ausgang, A::Ergebnis) << c.name << " " << r.Meldung.toStdString();
        EXPECT_EQ(r.Sigma[0].has_value(), c.sigma) << c.name;
        // Points that are not given are skipped, as they have no value to compare with.
        for (const Fixpunkt *fp : {&c.f1, &c.f2})
            if (fp->Gegeben()) {
                EXPECT_NEAR(f(r, 1, fp->Datum), *fp->Wert, 1e-9) << c.name;
            }
    }
    // Uses the points of the third case but no contracts: the line comes from the points alone,
    // the count is 0 and the protocol says so.
    const Indexergebnis zwei = Indexschaetzung::Schaetzen(1, {}, faelle[2].f1, faelle[2].f2);
    EXPECT_EQ(zwei.Anzahl, 0);
    EXPECT_TRUE(zwei.Protokoll.contains(QStringLiteral("****** Gesuchte Paramter aus Fixpunkten ******")));
    // a fix point of the second degree is held by the restricted adjustment
    const Indexergebnis p = Indexschaetzung::Schaetzen(3, t, {tag(2020, 6, 1), 0.9}, {});
    ASSERT_EQ(p.Ausgang, A::Ergebnis) << p.Meldung.toStdString();
    EXPECT_NEAR(f(p, 3, tag(2020, 6, 1)), 0.9, 1e-9);
    EXPECT_TRUE(p.Protokoll.contains(QStringLiteral("H-Matrix:")));
}

// The cases go from no contract to as many as there are unknowns. Too few contracts already fail
// at the start values. Two contracts give start values for a line but nothing to adjust, which is
// an error and not a message.
TEST(IndexschaetzungTest, MessagesWhenNothingCanBeEstimated)
{
    // A single contract serves as both points of the start values, so x1 equals x2 and no slope
    // can be formed.
    const Indextreffer eins {tag(2020, 3, 1), 1.1, true, {}};
    const QList<Indextreffer> zwei = {eins, {tag(2020, 9, 1), 1.2, true, {}}};
    struct Fall {
        int art;
        QList<Indextreffer> treffer;
        A ausgang;
        const char *meldung;
    } faelle[] = {
        {1, {}, A::Meldung, "da keine Einträge zur Berechnung der Näherungswerte ermittelt werden konnten."},
        {1, {eins}, A::Meldung, "da keine Näherungswerte (x1=x2) berechnet werden können."},
        {2, {eins}, A::Meldung, "da keine Näherungswerte (ln(x1)=ln(x2))berechnet werden können."},
        {3, zwei, A::Meldung, "keine Berechnung der Näherungswerte durchgeführt werden konnte."},
        {1, zwei, A::Fehler,
         "Fehler bei der Ausgleichung: Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM kann nicht "
         "gerechnet werden."},
        {5, zwei, A::Ohne_Funktion, ""},
    };
    for (const Fall &c : faelle) {
        // Kind 5 has no function to estimate and ends without a message, even though contracts are
        // present.
        const Indexergebnis r = Indexschaetzung::Schaetzen(c.art, c.treffer, {}, {});
        EXPECT_EQ(r.Ausgang, c.ausgang) << c.meldung;
        // An empty expected text means that no message may be given at all.
        EXPECT_EQ(r.Meldung.isEmpty(), *c.meldung == 0);
        if (*c.meldung) {
            // Only the end is compared; the text in front of the reason is left open.
            EXPECT_TRUE(r.Meldung.endsWith(QString::fromUtf8(c.meldung))) << r.Meldung.toStdString();
        }
        // No outcome other than a result may leave parameters behind that a caller could store.
        EXPECT_FALSE(r.Parameter[0].has_value());
    }
}

TEST(IndexschaetzungTest, AnEstimateOfZeroConvergesAndAStopRuleNeverMetEndsAfterFiftySteps)
{
    // equal changes: the slope is 0 and still meets the stop rule
    QList<Indextreffer> flach;
    // Uneven months, but the same value each time, so the exact solution is slope 0 and intercept
    // 1.25.
    for (int m : {1, 3, 5, 8, 11})
        flach << Indextreffer {tag(2020, m, 1), 1.25, true, {}};
    const Indexergebnis r = Indexschaetzung::Schaetzen(1, flach, {}, {});
    ASSERT_EQ(r.Ausgang, A::Ergebnis) << r.Meldung.toStdString();
    // Compared exactly: an estimate of precisely 0 has to count as settled, although no change can
    // be measured relative to it.
    EXPECT_EQ(*r.Parameter[0], 0);
    EXPECT_DOUBLE_EQ(*r.Parameter[1], 1.25);
    EXPECT_FALSE(r.Sigma[0].has_value()); // no scatter: no standard deviation

    // The last argument is the limit of the stop rule. The size of a change is never below -1, so
    // the iteration runs to its maximum of 50.
    const Indexergebnis nie = Indexschaetzung::Schaetzen(1, flach, {}, {}, -1);
    EXPECT_EQ(nie.Ausgang, A::Keine_Konvergenz);
    EXPECT_EQ(nie.Meldung, QStringLiteral("Nach 50 Iterationen konnte kein eindeutiges Ergebnis ermittelt werden."));
    EXPECT_FALSE(nie.Parameter[0].has_value());
    // The protocol of the steps is kept although no parameters are returned.
    EXPECT_TRUE(nie.Protokoll.contains(QStringLiteral("********** Schritt:  50 **********")));
}

// The date is the middle of a period. The period comes from the criterion if that can be read,
// otherwise from the first to the last used contract.
TEST(IndexschaetzungTest, IndexReferenceDateFromTheCriterionOrTheContracts)
{
    const std::array<std::optional<double>, 4> p = {0.5, -1.2, {}, {}};
    const QList<Indextreffer> t = linie();
    // For the year 2020 the days 43831 and 44196 have the middle 44013.5, which falls on 1 July.
    // The contracts give (43845 + 44155) / 2 = 44000, which is 18 June; counting the unused
    // contract of June 2021 would move this into September.
    struct Fall {
        const char *kriterium;
        QDate datum;
    } faelle[] = {
        {"01.01.2020:31.12.2020", QDate(2020, 7, 1)},
        {" 15.03.2021 ", QDate(2021, 3, 15)},
        {"", QDate(2020, 6, 18)}, // 15.01. to 20.11.2020 of the used contracts
        {"kein Datum", QDate(2020, 6, 18)},
    };
    for (const Fall &c : faelle) {
        const auto s = Indexschaetzung::Stichtag(1, p, QString::fromUtf8(c.kriterium), t);
        // A text that is no date is treated like an empty criterion and does not lead to a
        // refusal.
        ASSERT_TRUE(s.has_value()) << c.kriterium;
        EXPECT_EQ(s->Datum, c.datum) << c.kriterium;
    }
    const auto s = Indexschaetzung::Stichtag(1, p, QStringLiteral("01.01.2020:31.12.2020"), t);
    // The value belongs to the middle with its half day, 4.40135 on the scale of the function: 0.5
    // * 4.40135 - 1.2 = 1.000675, rounded to 1.001.
    EXPECT_DOUBLE_EQ(s->Wert, double(Runden(3, 0.5 * 4.40135 - 1.2)));
    // With neither a criterion nor contracts there is no period, so there is no date either.
    EXPECT_FALSE(Indexschaetzung::Stichtag(1, p, QString(), {}).has_value());
}

TEST(IndexschaetzungTest, MeanOfTheUsedContracts)
{
    // A single contract gives no mean, not even its own value.
    EXPECT_FALSE(Indexschaetzung::Mittelwert({{tag(2020, 1, 1), 1.2, true, {}}}).Mittelwert.has_value());
    const auto m =
        Indexschaetzung::Mittelwert({{1, 1.1, true, {}}, {2, 1.3, true, {}}, {3, 1.2, true, {}}, {4, 9.0, false, {}}});
    EXPECT_EQ(m.Anzahl, 3);
    EXPECT_DOUBLE_EQ(*m.Mittelwert, 1.2);
    // This is the standard deviation of the mean, not of a single value: the deviations -0.1, 0.1
    // and 0 give sqrt(0.02 / 2) = 0.1, divided by the root of 3.
    EXPECT_NEAR(*m.Sigma, 0.1 / std::sqrt(3.0), 1e-12);
}

TEST(IndexschaetzungTest, IndexAtADay)
{
    // In the first case day 40000 gives x = 4, so the change is 0.2 * 4 + 0.1 = 0.9 and the index
    // 120 * 0.9 = 108. Kind 5 uses its first parameter as a constant, independent of the date.
    // Kind 4, a missing base and an invalid date give no result.
    struct Fall {
        std::optional<int> art;
        std::array<std::optional<double>, 4> p;
        std::optional<double> basis;
        QDate datum;
        const char *aenderung, *index; // empty: no result
    } faelle[] = {
        {1, {0.2, 0.1, {}, {}}, 120, Indexschaetzung::Datum_aus_Tageszahl(40000), "0,900", "108"},
        {5, {1.23456, {}, {}, {}}, 100, QDate(2020, 1, 1), "1,235", "123,5"},
        {4, {1, 1, 1, {}}, 100, QDate(2020, 1, 1), "", ""},
        {1, {0.2, 0.1, {}, {}}, {}, QDate(2020, 1, 1), "", ""},
        {1, {0.2, 0.1, {}, {}}, 100, QDate(), "", ""},
    };
    for (const Fall &c : faelle) {
        const auto t = Berechne_Tagesindex(c.art, c.p, c.basis, c.datum);
        // The expected text also serves as the flag: an empty one stands for no result.
        EXPECT_EQ(t.has_value(), *c.aenderung != 0);
        if (t) {
            EXPECT_EQ(t->Aenderung_Text(), QString::fromUtf8(c.aenderung));
            EXPECT_EQ(t->Index_Text(), QString::fromUtf8(c.index));
        }
    }
}

// The check returns the message to show, or an empty text if the input can be used. Empty fields
// are allowed, as are spaces around a number and a second value without a date.
TEST(IndexschaetzungTest, FixPointChecksOfTheSelection)
{
    const QDate d(2020, 1, 1);
    // Both values are filled in when the identical dates are refused. The number in the other
    // messages tells which of the two fields could not be read.
    struct Fall {
        const char *w1, *w2;
        QDate d1, d2;
        const char *meldung;
    } faelle[] = {
        {"", "", d, d.addDays(1), ""},
        {"1,05", " 0,9 ", d, QDate(), ""},
        {"abc", "", d, QDate(), "Ungültige Eingabe für das Feld BP-Änderung (1)."},
        {"1", "1.2.3", d, QDate(), "Ungültige Eingabe für das Feld BP-Änderung (2)."},
        {"1", "2", d, d, "Beide Fixpunkte dürfen nicht auf ein identisches Datum fallen."},
    };
    for (const Fall &c : faelle)
        EXPECT_EQ(Fixpunkte_Pruefen(QString::fromUtf8(c.w1), QString::fromUtf8(c.w2), c.d1, c.d2),
                  QString::fromUtf8(c.meldung))
            << c.w1;
    const Fixpunkt f = Fixpunkt_Aus_Eingabe(d, QStringLiteral("1,05"));
    // Ties the day count to a known date: 1 January 2020 is day 43831, counted from 30 December
    // 1899.
    EXPECT_DOUBLE_EQ(f.Datum, 43831);
    EXPECT_DOUBLE_EQ(*f.Wert, 1.05);
    // Without a date and a value the fix point counts as not given, and the estimation leaves it
    // out.
    EXPECT_FALSE(Fixpunkt_Aus_Eingabe(QDate(), QString()).Gegeben());
}
