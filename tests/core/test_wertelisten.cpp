/*
 * Checks an optional number, two number lists and a mean that drops outliers, mostly by running
 * tables of cases. The helpers fill a list from a vector and read it back by index, so a
 * comparison covers both the values and their order. For the mean, the input goes in through
 * Werte() and the bound through Setze_Ausreissergrenze; Berechnen must run before the mean, the
 * deviation and the used values are read. Bad indexes are expected to throw EListError and leave
 * the list unchanged.
 */
#include "core/elisterror.h"
#include "core/textendedliste.h"
#include "core/textendedvalue.h"
#include "core/tintegerliste.h"
#include "core/tmittelwert.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The list is returned by value, so the list class has to stay copyable or movable.
TExtendedListe extendedListe(const std::vector<long double> &werte)
{
    TExtendedListe liste;
    for (const long double w : werte)
        liste.Hinzufuegen(w);
    return liste;
}

// Takes the list as const, so it can also read the used values of a mean. The overload for integer
// lists below is chosen by the type of the list.
std::vector<long double> werteVon(const TExtendedListe &liste)
{
    std::vector<long double> werte;
    for (int i = 0; i < liste.Anzahl(); ++i)
        werte.push_back(liste.Wert(i));
    return werte;
}

TIntegerListe integerListe(const std::vector<qint32> &werte)
{
    TIntegerListe liste;
    for (const qint32 w : werte)
        liste.Hinzufuegen(w);
    return liste;
}

std::vector<qint32> werteVon(const TIntegerListe &liste)
{
    std::vector<qint32> werte;
    for (int i = 0; i < liste.Anzahl(); ++i)
        werte.push_back(liste.Wert(i));
    return werte;
}

} // namespace

// --- TExtendedValue ------------------------------------------------------------------

TEST(TExtendedValue, EmptyUntilSet)
{
    // An empty value also reads as 0, so Wert alone cannot tell "never set" from "set to 0"; only
    // Leer can. That is why 0 is the first value set here.
    TExtendedValue v;
    EXPECT_TRUE(v.Leer());
    EXPECT_EQ(v.Wert(), 0.0L);
    v.Setze_Wert(0);
    EXPECT_FALSE(v.Leer());
    v.Setze_Wert(2.5L);
    EXPECT_EQ(v.Wert(), 2.5L);
    v.Leeren();
    EXPECT_TRUE(v.Leer());
    EXPECT_EQ(v.Wert(), 0.0L);
}

// --- TExtendedListe ----------------------------------------------------------------------

TEST(TExtendedListe, MedianSortsTheList)
{
    // danach is the list after the call, because Median sorts the list itself and not a copy. With
    // an even count it takes the middle of the two central values: 4, 1, 3, 2 becomes 1, 2, 3, 4
    // and gives (2 + 3) / 2 = 2.5. An empty list gives 0.
    const struct {
        std::vector<long double> werte;
        long double median;
        std::vector<long double> danach;
    } faelle[] = {
        {{3, 1, 2}, 2, {1, 2, 3}}, {{4, 1, 3, 2}, 2.5L, {1, 2, 3, 4}}, {{}, 0, {}}, {{-5}, -5, {-5}},
        {{2, 1}, 1.5L, {1, 2}},
    };
    for (const auto &f : faelle) {
        TExtendedListe liste = extendedListe(f.werte);
        EXPECT_EQ(liste.Median(), f.median) << f.werte.size();
        EXPECT_EQ(werteVon(liste), f.danach);
    }
}

TEST(TExtendedListe, SumMinimumMaximum)
{
    // An empty list gives 0 for all three. The all-negative case expects a maximum of -1, which a
    // search starting from 0 would miss.
    const struct {
        std::vector<long double> werte;
        long double summe, minimum, maximum;
    } faelle[] = {
        {{}, 0, 0, 0},
        {{2, -3, 7.5L}, 6.5L, -3, 7.5L},
        {{-1, -2}, -3, -2, -1},
    };
    for (const auto &f : faelle) {
        const TExtendedListe liste = extendedListe(f.werte);
        EXPECT_EQ(liste.Summe(), f.summe);
        EXPECT_EQ(liste.Minimum(), f.minimum);
        EXPECT_EQ(liste.Maximum(), f.maximum);
    }
}

TEST(TExtendedListe, SortsAscendingAlsoCloseValues)
{
    // The close values differ by only 0.00002 to 0.00005 and are entered out of order. A
    // comparison that treated such neighbours as equal could leave 1.00005 ahead of 1.0.
    TExtendedListe liste = extendedListe({1.00005L, 1.0L, 0.5L, 1.00002L, -3});
    liste.Sortieren();
    EXPECT_EQ(werteVon(liste), (std::vector<long double> {-3, 0.5L, 1.0L, 1.00002L, 1.00005L}));
}

TEST(TExtendedListe, EditingAndIndexErrors)
{
    TExtendedListe liste = extendedListe({1, 2, 3});
    // Adding returns the index of the new value, here 3 for the fourth. Setting index 0 then gives
    // 10, 2, 3, 4, and deleting index 1 leaves 10, 3, 4.
    EXPECT_EQ(liste.Hinzufuegen(4), 3);
    liste.Setze_Wert(0, 10);
    liste.Loeschen(1);
    EXPECT_EQ(werteVon(liste), (std::vector<long double> {10, 3, 4}));

    // Three values are left, so 3 is the first index past the end and -1 the last one before the
    // start.
    const std::function<void()> falsch[] = {
        [&] { liste.Wert(3); },     [&] { liste.Wert(-1); },     [&] { liste.Setze_Wert(3, 0); },
        [&] { liste.Loeschen(3); }, [&] { liste.Loeschen(-1); },
    };
    for (const auto &aufruf : falsch)
        EXPECT_THROW(aufruf(), qz::EListError);
    EXPECT_EQ(werteVon(liste), (std::vector<long double> {10, 3, 4}));
    liste.Leeren();
    EXPECT_EQ(liste.Anzahl(), 0);
}

// --- TMittelwert -------------------------------------------------------------------------

struct MittelwertFall {
    // Becomes part of the test's name through the lambda at the end of the instantiation, so it
    // must be unique and consist of letters, digits or underscores.
    const char *name;
    std::vector<long double> werte;
    long double grenze; // NaN: none set
    bool ergebnis;
    long double mittelwert; // NaN: empty
    long double abweichung; // NaN: empty
    std::vector<long double> verwendet;
};

class TMittelwertTest : public ::testing::TestWithParam<MittelwertFall>
{ };

TEST_P(TMittelwertTest, Berechnen)
{
    const MittelwertFall &f = GetParam();
    TMittelwert m;
    for (const long double w : f.werte)
        m.Werte().Hinzufuegen(w);
    // NaN compares unequal even to itself, so "none set" has to be asked with isnan. The setter is
    // then not called at all, which tests the default bound.
    if (!std::isnan(f.grenze))
        m.Setze_Ausreissergrenze(f.grenze);

    EXPECT_EQ(m.Berechnen(), f.ergebnis);
    EXPECT_EQ(m.Mittelwert_Leer(), std::isnan(f.mittelwert));
    if (!std::isnan(f.mittelwert)) {
        // Near 100, neighbouring doubles are about 1.4e-14 apart, so this tolerance demands
        // equality there after the conversion to double.
        EXPECT_NEAR(double(m.Mittelwert()), double(f.mittelwert), 1e-15);
    }
    EXPECT_EQ(m.Standardabweichung_Leer(), std::isnan(f.abweichung));
    if (!std::isnan(f.abweichung)) {
        EXPECT_NEAR(double(m.Standardabweichung()), double(f.abweichung), 1e-15);
    }
    // The used values keep the order of the input: in the case "negativ" a sorted list would begin
    // with -102 and not with -98.
    EXPECT_EQ(werteVon(m.Verwendete_Werte()), f.verwendet);
    EXPECT_EQ(m.Werte().Anzahl(), int(f.werte.size())); // the input stays as it was
}

// Marks both a bound that is not set and a result expected to be empty.
constexpr long double leer = std::numeric_limits<long double>::quiet_NaN();

// The bound is a percentage of the current mean. The expected deviation is the sample deviation
// divided by the root of the count: 2, 4, 6 has squares 4 + 0 + 4 = 8, 8 / 2 = 4, root 2, divided
// by the root of 3. For 98 to 102 it is the root of 10 / 4 / 5 = 0.5. One remaining value gives no
// deviation, two equal ones give 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TMittelwertTest,
    ::testing::Values(
        MittelwertFall {"keineWerte", {}, leer, false, leer, leer, {}},
        // a single value: no deviation, the used values are not touched
        MittelwertFall {"einWert", {7}, 10, true, 7, leer, {}},
        // no bound, or a bound of 0: every value counts
        MittelwertFall {"ohneGrenze", {2, 4, 6}, leer, true, 4, 2 / std::sqrt(3.0L), {2, 4, 6}},
        MittelwertFall {"grenzeNull", {2, 4, 6}, 0, true, 4, 2 / std::sqrt(3.0L), {2, 4, 6}},
        // 112.5 gives the band 101.25 .. 123.75, which keeps 102 alone
        MittelwertFall {"ausreisser", {100, 102, 98, 150}, 10, true, 102, leer, {102}},
        // no value inside the band around 50.5
        MittelwertFall {"keinerImBand", {1, 100}, 10, false, leer, leer, {}},
        // three rounds: 160 goes at 112.29, 126 at 104.33, then all lie
        // inside the band around 100
        MittelwertFall {
            "dreiRunden", {98, 160, 99, 100, 126, 101, 102}, 20, true, 100, std::sqrt(0.5L), {98, 99, 100, 101, 102}},
        // around a negative mean the band is the same, mirrored
        MittelwertFall {
            "negativ", {-98, -99, -100, -101, -102}, 10, true, -100, std::sqrt(0.5L), {-98, -99, -100, -101, -102}},
        MittelwertFall {"negativGleich", {-5, -5}, 10, true, -5, 0, {-5, -5}}),
    [](const ::testing::TestParamInfo<MittelwertFall> &info) { return std::string(info.param.name); });

TEST(TMittelwert, UsedValuesOfAFailedRunAreThoseOfTheFirstRound)
{
    TMittelwert m;
    for (const long double w : {1.0L, 100.0L})
        m.Werte().Hinzufuegen(w);
    m.Setze_Ausreissergrenze(10);
    // The bound of 10 percent around 50.5 is 45.45 to 55.55 and drops both values. Without this
    // failure the second run would not show that nothing is left over from the first.
    ASSERT_FALSE(m.Berechnen());
    // a later run without bound starts afresh
    m.Setze_Ausreissergrenze(0);
    EXPECT_TRUE(m.Berechnen());
    EXPECT_EQ(m.Mittelwert(), 50.5L);
    // Both values are back, so the second run took them from Werte() again and not from what the
    // first had kept.
    EXPECT_EQ(werteVon(m.Verwendete_Werte()), (std::vector<long double> {1, 100}));
}

// --- TIntegerListe --------------------------------------------------------------------

TEST(TIntegerListe, TextForInLists)
{
    // The separator stands only between values. The smallest qint32 is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const struct {
        std::vector<qint32> werte;
        const char *text;
    } faelle[] = {
        {{3, 17, 5}, "3, 17, 5"},
        {{}, ""},
        {{-2}, "-2"},
        {{2147483647, -2147483647 - 1}, "2147483647, -2147483648"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(integerListe(f.werte).Als_Text(), QString::fromLatin1(f.text));
}

TEST(TIntegerListe, FindsTheLastOccurrence)
{
    const TIntegerListe liste = integerListe({4, 9, 4, 1});
    EXPECT_EQ(liste.Index_von(4), 2);
    EXPECT_EQ(liste.Index_von(9), 1);
    EXPECT_EQ(liste.Index_von(5), -1);
    EXPECT_TRUE(liste.Enthaelt(1));
    EXPECT_FALSE(liste.Enthaelt(5));
    // Starts at 0 so that the -1 below proves that Finde writes the index on a miss too.
    int index = 0;
    EXPECT_FALSE(liste.Finde(5, index));
    EXPECT_EQ(index, -1);
}

TEST(TIntegerListe, FindeIsTheHookOfTheLookups)
{
    // a list that finds the first occurrence instead
    class ErsteFundstelle : public TIntegerListe
    {
    public:
        bool Finde(qint32 wert, int &index) const override
        {
            // The output parameter is the loop counter itself, so it already holds the position
            // when a match returns.
            for (index = 0; index < Anzahl(); ++index)
                if (Wert(index) == wert)
                    return true;
            // Without this a miss would leave the index at Anzahl(), one past the end, instead of
            // the -1 the lookups report.
            index = -1;
            return false;
        }
    };
    ErsteFundstelle liste;
    for (const qint32 w : {4, 9, 4})
        liste.Hinzufuegen(w);
    // The base class would answer 2 here; 0 shows that Index_von goes through the overridden
    // Finde.
    EXPECT_EQ(liste.Index_von(4), 0);
    EXPECT_TRUE(liste.Enthaelt(9));
}

TEST(TIntegerListe, SortAndEdit)
{
    TIntegerListe liste = integerListe({-2, 10, 0});
    liste.Sortieren();
    EXPECT_EQ(werteVon(liste), (std::vector<qint32> {-2, 0, 10}));
    // Inserting moves later values back: 5, -2, 0, 10, then 7 at index 4, which equals the count
    // and appends, then 1 between -2 and 0. The list is not sorted again.
    liste.Einfuegen(0, 5);
    liste.Einfuegen(4, 7); // at the end
    liste.Einfuegen(2, 1);
    EXPECT_EQ(werteVon(liste), (std::vector<qint32> {5, -2, 1, 0, 10, 7}));
    liste.Setze_Wert(5, 8);
    liste.Loeschen(0);
    EXPECT_EQ(werteVon(liste), (std::vector<qint32> {-2, 1, 0, 10, 8}));
    EXPECT_EQ(liste.Hinzufuegen(3), 5);
}

TEST(TIntegerListe, IndexErrorsLeaveTheListAlone)
{
    TIntegerListe liste = integerListe({1, 2, 3});
    // Inserting allows one index more than the other calls, since 3 would append here; its first
    // bad index is therefore 4.
    const std::function<void()> falsch[] = {
        [&] { liste.Einfuegen(4, 0); }, [&] { liste.Einfuegen(-1, 0); }, [&] { liste.Setze_Wert(3, 0); },
        [&] { liste.Loeschen(3); },     [&] { liste.Wert(-1); },         [&] { liste.Wert(3); },
    };
    for (const auto &aufruf : falsch)
        EXPECT_THROW(aufruf(), qz::EListError);
    EXPECT_EQ(werteVon(liste), (std::vector<qint32> {1, 2, 3}));

    // Clearing a list that is already empty must not fail. The name hides the NaN constant above
    // within this test.
    TIntegerListe leer;
    leer.Leeren();
    EXPECT_EQ(leer.Anzahl(), 0);
    EXPECT_EQ(leer.Als_Text(), QString());
}
