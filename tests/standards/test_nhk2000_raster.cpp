// The grid of the NHK 2000 equipment-standard forms without window or
// database: tick rules with combination slots, sums, typed weights, share
// sets, the rating check and the order in which ticked cells are stored.

#include "standards/nhk2000_standardraster.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qz::standards;

namespace {

// Slots 1..n filled, every cell described (key AUSSTD_NR = slot), each slot
// weighing `gewicht` percent; the slots in `kombiniert` are combinations.
TNHK2000_Standardraster raster(int n, double gewicht, std::initializer_list<int> kombiniert = {})
{
    TNHK2000_Standardraster r;
    for (int k = 1; k <= n; ++k) {
        const bool komb = std::find(kombiniert.begin(), kombiniert.end(), k) != kombiniert.end();
        r.Slot_Fuellen(k, {QStringLiteral("Teil %1").arg(k)}, komb);
        r.Standardanteile[k - 1] = gewicht;
        r.Individuelle_Anteile[k - 1] = 2 * gewicht;
        r.Setze_Gewicht(k, gewicht);
        for (int standard = 1; standard <= 5; ++standard)
            r.Beschreibung_Fuellen(k, k, standard, QStringLiteral("Stufe %1").arg(standard));
    }
    r.Calculate();
    return r;
}

} // namespace

TEST(NHK2000Raster, CombinationSlotCountsWithItsPartnersWeightAndThePairCarriesOneTick)
{
    TNHK2000_Standardraster r = raster(4, 10.0, {2});
    r.Setze_Gewicht(3, 8.0);
    EXPECT_FALSE(r.Slot(2).Gewicht_Sichtbar());
    EXPECT_FALSE(r.Slot(2).Bezeichnung5_Sichtbar);
    r.Ankreuzen(2, 4, true);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[3], 8.0);
    EXPECT_DOUBLE_EQ(r.Gesamt, 28.0); // slots 1, 3, 4; slot 3 once
    r.Ankreuzen(3, 1, true);
    EXPECT_FALSE(r.Zelle(2, 4).Haken);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[3], 0.0);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[0], 8.0);
    r.Ankreuzen(2, 5, true);
    EXPECT_FALSE(r.Zelle(3, 1).Haken);
    EXPECT_EQ(r.Spaltentext(5), QStringLiteral("8,0%"));
    EXPECT_EQ(r.Gesamttext(), QStringLiteral("28,0%"));
}

TEST(NHK2000Raster, ASecondTickInASlotReplacesTheFirstAndTheLastSlotOfAPageKeepsItsWeight)
{
    TNHK2000_Standardraster r = raster(8, 12.5, {4, 8});
    EXPECT_TRUE(r.Slot(4).Gewicht_Sichtbar());
    EXPECT_TRUE(r.Slot(8).Gewicht_Sichtbar());
    r.Ankreuzen(1, 1, true);
    r.Ankreuzen(1, 2, true);
    EXPECT_FALSE(r.Zelle(1, 1).Haken);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[0], 0.0);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[1], 12.5);
    // slot 5 starts page 2: slot 4 is no partner of it
    r.Ankreuzen(4, 3, true);
    r.Ankreuzen(5, 3, true);
    EXPECT_TRUE(r.Zelle(4, 3).Haken);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[2], 25.0);
    r.Ankreuzen(5, 3, false);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[2], 12.5);
}

TEST(NHK2000Raster, RatingCheckAcceptsATickedCombinationForItsPartner)
{
    TNHK2000_Standardraster r = raster(4, 25.0, {2});
    for (int k : {1, 2, 4})
        r.Ankreuzen(k, 3, true);
    EXPECT_FALSE(r.Hat_Unbewerteten_Slot());
    r.Ankreuzen(4, 3, false);
    EXPECT_TRUE(r.Hat_Unbewerteten_Slot());
    // an empty grid has nothing to rate
    EXPECT_FALSE(TNHK2000_Standardraster().Hat_Unbewerteten_Slot());
}

TEST(NHK2000Raster, TypedWeightsAndShareSets)
{
    TNHK2000_Standardraster r = raster(2, 10.0);
    r.Ankreuzen(1, 1, true);
    struct Fall {
        const char *text;
        bool gueltig;
        int gewicht;
        double summe;
    };
    const Fall faelle[] = {
        {"12,5", true, 125, 12.5}, {"abc", false, 125, 12.5}, {"-3", true, -30, -3.0},
        {"0,25", true, 2, 0.2},    {"", false, 2, 0.2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(r.Gewicht_Uebernehmen(1, QString::fromUtf8(f.text)), f.gueltig);
        EXPECT_EQ(r.Slot(1).Gewicht, f.gewicht);
        EXPECT_EQ(r.Slot(1).Gewicht_Text, f.gueltig ? QString::fromUtf8(f.text) : QString());
        EXPECT_DOUBLE_EQ(r.Spaltensumme[0], f.summe);
    }
    r.Anteile_Setzen(false);
    EXPECT_EQ(r.Slot(1).Gewicht_Text, QStringLiteral("10,0"));
    EXPECT_DOUBLE_EQ(r.Gesamt, 20.0);
    r.Anteile_Setzen(true);
    EXPECT_DOUBLE_EQ(r.Spaltensumme[0], 20.0);
    EXPECT_DOUBLE_EQ(r.Gesamt, 40.0);
}

TEST(NHK2000Raster, KeysAndStoredCellsFollowTheCheckBoxNumbers)
{
    TNHK2000_Standardraster r = raster(6, 10.0);
    // a level outside 1..5 gets a key but no cell
    r.Beschreibung_Fuellen(6, 6, 7, QStringLiteral("ohne Stufe"));
    EXPECT_EQ(r.Textschluessel.size(), 31);
    EXPECT_EQ(r.Textschluessel.first(), QStringLiteral("00010001"));
    EXPECT_EQ(r.Zelle(1, 5).Schluessel, 1); // level 1 in the last column
    // slot 6 (boxes 31..35) comes before slot 5 (36..40)
    r.Ankreuzen(5, 1, true);
    r.Ankreuzen(6, 2, true);
    r.Ankreuzen(1, 5, true);
    const std::vector<std::pair<int, int>> erwartet {{1, 1}, {6, 4}, {5, 5}};
    EXPECT_EQ(r.Gewaehlte_Zellen(), erwartet);
}

TEST(NHK2000Raster, AGridThatMayNotBeChangedShowsEveryRestoredTick)
{
    TNHK2000_Standardraster r = raster(3, 10.0, {1});
    r.Aenderbar = false;
    r.Haken_Wiederherstellen(1, 5);
    r.Haken_Wiederherstellen(2, 5);
    r.Haken_Wiederherstellen(2, 4);
    r.Haken_Wiederherstellen(2, 9); // no such level
    EXPECT_TRUE(r.Zelle(1, 1).Haken);
    EXPECT_TRUE(r.Zelle(2, 1).Haken);
    EXPECT_TRUE(r.Zelle(2, 2).Haken);
    r.Ankreuzen(3, 1, true);
    EXPECT_FALSE(r.Zelle(3, 1).Haken);
    // with the rules, the last restored tick of a pair survives
    TNHK2000_Standardraster s = raster(3, 10.0, {1});
    s.Haken_Wiederherstellen(1, 5);
    s.Haken_Wiederherstellen(2, 4);
    EXPECT_FALSE(s.Zelle(1, 1).Haken);
    EXPECT_TRUE(s.Zelle(2, 2).Haken);
}
