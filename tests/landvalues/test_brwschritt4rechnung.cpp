// The arithmetic of step 4 of the derivation: weights reciprocal to age,
// the weighted mean with the exclusion of entries outside the limits, the
// unweighted deviation and the comparison of the two means.

#include "landvalues/ableitung/brwschritt4rechnung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::brw;

namespace {

// One row of the weight tables: the age is measured from tag back to stichtag. Sales and previous
// values share the type but follow different rules, so the same distance can give different
// weights.
struct AlterFall {
    const char *name;
    QDate stichtag;
    QDate tag;
    double gewicht;
};

} // namespace

// The age is the number of full 365-day spans plus one, and the weight is its reciprocal rounded
// to two decimals: 730 days are two spans, age 3, weight 0.33. A reference day of 1 January is
// first moved to 31 December. The row with 1 January 2023 depends on that: 364 days give 1.0,
// where 365 would give 0.5. A missing date or one after the reference day counts as age 1, however
// far ahead it lies.
TEST(Schritt4Gewichte, SalesCountWholeYearsFromOne)
{
    const QDate r(2024, 6, 30);
    const AlterFall faelle[] = {
        {"the day before", r, r.addDays(-1), 1.0},
        {"364 days before", r, r.addDays(-364), 1.0},
        {"365 days before", r, r.addDays(-365), 0.5},
        {"729 days before", r, r.addDays(-729), 0.5},
        {"730 days before", r, r.addDays(-730), 0.33},
        {"1 January counts from 31 December", QDate(2024, 1, 1), QDate(2021, 12, 10), 0.33},
        {"1 January: 364 days before 31 December", QDate(2024, 1, 1), QDate(2023, 1, 1), 1.0},
        {"1 January: the reference day itself is after 31 December", QDate(2024, 1, 1), QDate(2024, 1, 1), 1.0},
        {"on the reference day", r, r, 1.0},
        {"after the reference day", r, r.addDays(10), 1.0},
        {"long after the reference day", r, r.addDays(800), 1.0},
        {"no contract date", r, QDate(), 1.0},
    };
    for (const AlterFall &f : faelle)
        EXPECT_DOUBLE_EQ(Gewicht_Vertrag(f.stichtag, f.tag), f.gewicht) << f.name;
}

TEST(Schritt4Gewichte, RegistrationYearsCountFrom1July)
{
    // The flag decides whether the registration year replaces the contract date; with false the
    // year is ignored.
    EXPECT_EQ(Verkaufstag(QDate(2023, 11, 1), 2022, true), QDate(2022, 7, 1));
    EXPECT_EQ(Verkaufstag(QDate(2023, 11, 1), 2022, false), QDate(2023, 11, 1));
    // 31.12.2023 - 1.7.2022 = 548 days: age 2
    EXPECT_DOUBLE_EQ(Gewicht_Vertrag(QDate(2024, 1, 1), Verkaufstag(QDate(2023, 11, 1), 2022, true)), 0.5);
    // From 1 November to 31 December are 60 days, so the age is 1. The flag alone halves the
    // weight of this sale.
    EXPECT_DOUBLE_EQ(Gewicht_Vertrag(QDate(2024, 1, 1), Verkaufstag(QDate(2023, 11, 1), 2022, false)), 1.0);
}

TEST(Schritt4Gewichte, PreviousValuesCountFractionalYears)
{
    const QDate r(2024, 1, 1);
    const AlterFall faelle[] = {
        {"730 days: 1.9986 years", r, QDate(2022, 1, 1), 0.50},
        {"1461 days: 4 years", r, QDate(2020, 1, 1), 0.25},
        {"365 days: 0.9993 years", r, QDate(2023, 1, 1), 1.0},
        {"184 days: 0.5038 years", r, QDate(2023, 7, 1), 1.99},
        {"after the reference day by a year", r, QDate(2025, 1, 1), 1.0},
        {"on the reference day", r, r, 1.0},
        {"no date", r, QDate(), 1.0},
    };
    for (const AlterFall &f : faelle)
        EXPECT_DOUBLE_EQ(Gewicht_BRW(f.stichtag, f.tag), f.gewicht) << f.name;
}

namespace {

// Builds entries from value, weight and check state, with the outlier flag cleared. The mean
// calculation sets that flag in the vector it is given, so the tests need a named, non-const
// vector.
std::vector<Schritt4Eintrag> eintraege(std::initializer_list<std::tuple<double, double, Qt::CheckState>> l)
{
    std::vector<Schritt4Eintrag> v;
    for (const auto &[x, w, s] : l)
        v.push_back({x, w, s, false});
    return v;
}

std::vector<bool> ausreisser(const std::vector<Schritt4Eintrag> &v)
{
    std::vector<bool> a;
    for (const Schritt4Eintrag &e : v)
        a.push_back(e.Ausreisser);
    return a;
}

// X is always counted, M is counted until it falls outside the limits, and O is neither counted
// nor flagged.
constexpr Qt::CheckState X = Qt::Checked;
constexpr Qt::CheckState M = Qt::PartiallyChecked;
constexpr Qt::CheckState O = Qt::Unchecked;

} // namespace

TEST(Schritt4Mittel, WeightedMeanOfCheckedAndMixedWithoutLimit)
{
    auto v = eintraege({{100, 1, M}, {200, 3, X}, {50, 1, O}});
    // A limit of 0 switches the exclusion off; taken literally, it would leave only values equal
    // to the mean. (100 × 1 + 200 × 3) / 4 = 175, and the unchecked 50 stays out.
    const Schritt4Mittel m = Berechne_Schritt4_Mittel(v, 0);
    EXPECT_DOUBLE_EQ(m.Mittelwert, 175);
    EXPECT_EQ(m.Anzahl, 2);
    // unweighted: sqrt((75² + 25²) / 1) / sqrt(2)
    EXPECT_NEAR(m.Sigma, std::sqrt(6250.0) / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(ausreisser(v), (std::vector<bool> {false, false, false}));
}

TEST(Schritt4Mittel, CheckedEntriesStayMixedOnesAreExcluded)
{
    auto gepinnt = eintraege({{100, 1, M}, {100, 1, M}, {100, 1, M}, {100, 1, M}, {130, 1, X}});
    // The mean is 530 / 5 = 106 with bounds 84.8 to 127.2. 130 lies outside, but being checked it
    // is kept and goes on shaping the mean.
    EXPECT_DOUBLE_EQ(Berechne_Schritt4_Mittel(gepinnt, 20).Mittelwert, 106);
    EXPECT_FALSE(gepinnt[4].Ausreisser);
    EXPECT_TRUE(gepinnt[4].Verwendet());

    // Same numbers with 130 merely mixed: it is dropped, and the mean is formed again from the
    // four that remain.
    auto frei = eintraege({{100, 1, M}, {100, 1, M}, {100, 1, M}, {100, 1, M}, {130, 1, M}});
    const Schritt4Mittel m = Berechne_Schritt4_Mittel(frei, 20);
    EXPECT_DOUBLE_EQ(m.Mittelwert, 100);
    EXPECT_DOUBLE_EQ(m.Sigma, 0);
    EXPECT_EQ(m.Anzahl, 4);
    EXPECT_TRUE(frei[4].Ausreisser);
    EXPECT_FALSE(frei[4].Verwendet());
}

TEST(Schritt4Mittel, LimitsAreInclusiveAndExclusionRepeats)
{
    // 80 and 120 lie exactly on the bounds of 100 ± 20 %
    auto rand = eintraege({{80, 1, M}, {120, 1, M}});
    EXPECT_DOUBLE_EQ(Berechne_Schritt4_Mittel(rand, 20).Mittelwert, 100);
    EXPECT_EQ(ausreisser(rand), (std::vector<bool> {false, false}));

    // first pass: mean 125, bounds 100..150 take out 98 and 200; second
    // pass: mean 101, bounds 80.8..121.2, nothing new
    auto zwei = eintraege({{100, 1, M}, {102, 1, M}, {98, 1, M}, {200, 1, M}, {300, 1, O}});
    const Schritt4Mittel m = Berechne_Schritt4_Mittel(zwei, 20);
    EXPECT_DOUBLE_EQ(m.Mittelwert, 101);
    EXPECT_EQ(ausreisser(zwei), (std::vector<bool> {false, false, true, true, false}));

    // first pass: mean 86.33 takes out 0 and 118; the mean moves to 100,
    // whose bounds would hold 118, but a flagged entry is not tested again
    auto weiter = eintraege({{0, 1, M}, {100, 4, M}, {118, 1, M}});
    // The bounds of the first pass are about 69.07 and 103.6. Testing flagged entries again could
    // let one swing in and out without end.
    EXPECT_DOUBLE_EQ(Berechne_Schritt4_Mittel(weiter, 20).Mittelwert, 100);
    EXPECT_EQ(ausreisser(weiter), (std::vector<bool> {true, false, true}));
}

TEST(Schritt4Mittel, EdgeCasesGiveMeanZero)
{
    // Both values are counted, but their weights sum to 0, so the mean is set to 0 instead of
    // being divided.
    auto ohneGewicht = eintraege({{100, 0, M}, {120, 0, X}});
    EXPECT_DOUBLE_EQ(Berechne_Schritt4_Mittel(ohneGewicht, 20).Mittelwert, 0);

    auto alleRaus = eintraege({{100, 1, M}, {200, 1, M}});
    // Mean 150 with bounds 135 to 165 drops both entries. The mean becomes 0 and the flags remain.
    const Schritt4Mittel m = Berechne_Schritt4_Mittel(alleRaus, 10);
    EXPECT_DOUBLE_EQ(m.Mittelwert, 0);
    EXPECT_EQ(ausreisser(alleRaus), (std::vector<bool> {true, true}));

    auto einer = eintraege({{100, 0.5, M}, {500, 1, O}});
    const Schritt4Mittel e = Berechne_Schritt4_Mittel(einer, 20);
    EXPECT_DOUBLE_EQ(e.Mittelwert, 100);
    // With one entry the divisor n - 1 would be 0, so the deviation is given as 0.
    EXPECT_DOUBLE_EQ(e.Sigma, 0);

    std::vector<Schritt4Eintrag> leer;
    EXPECT_DOUBLE_EQ(Berechne_Schritt4_Mittel(leer, 20).Mittelwert, 0);
}

TEST(Schritt4Mittel, RatioAndDifferenceOfTheMeans)
{
    const Schritt4Vergleich c = Vergleiche_Schritt4(100, 300);
    // The ratio is rounded to two decimals; the difference is the first mean minus the second.
    EXPECT_DOUBLE_EQ(c.Verhaeltnis, 0.33);
    EXPECT_DOUBLE_EQ(c.Differenz, -200);
    EXPECT_DOUBLE_EQ(Vergleiche_Schritt4(150, 120).Verhaeltnis, 1.25);
    // A mean of 0 on either side means there is nothing to compare, so the difference is 0 as
    // well, not ±100.
    for (auto [kp, brw] : {std::pair {0.0, 100.0}, std::pair {100.0, 0.0}}) {
        const Schritt4Vergleich n = Vergleiche_Schritt4(kp, brw);
        EXPECT_DOUBLE_EQ(n.Verhaeltnis, 0);
        EXPECT_DOUBLE_EQ(n.Differenz, 0);
    }
}
