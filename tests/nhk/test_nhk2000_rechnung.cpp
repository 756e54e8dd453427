// The NHK 2000 computations without windows: ranges and weighting, the
// modified value of a level, the base value, the object-size coefficients,
// the adjustment table and the municipality factor.

#include "nhk/nhk2000_rechnung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::nhk2000;

namespace {

// --- ranges ---------------------------------------------------------------------------------

TEST(Nhk2000Bereiche, LevelsOfEveryRangeAndBackFromTheirWeights)
{
    // Levels count from 1 (luxury) to 5 (simple), and the lists run from the simplest level
    // upwards: range 7 is {5, 4, 3}, "einfach bis gehoben". An index outside 0 to 14, here 15 and
    // -1, gives an empty list and no error.
    const struct {
        int bereich;
        QList<int> stufen;
    } faelle[] = {
        {0, {5}},        {4, {1}},     {5, {5, 4, 3, 2, 1}}, {7, {5, 4, 3}}, {8, {5, 4}},
        {10, {4, 3, 2}}, {11, {4, 3}}, {14, {2, 1}},         {15, {}},       {-1, {}},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(Stufen_des_Bereichs(f.bereich), f.stufen) << f.bereich;
        // Without a level there is no weight, and the way back would only return its fallback.
        if (f.stufen.isEmpty())
            continue;
        // every level of the range weighted: the same range again
        std::array<double, kStufen> gewichte {};
        // Level s sits at index s - 1, so the luxury level is at index 0.
        for (int s : f.stufen)
            gewichte[s - 1] = 10.0;
        // -7 is no range at all. If the weights matched none, it would come back and the
        // comparison would fail.
        EXPECT_EQ(Bereich_aus_Gewichten(gewichte, -7), f.bereich) << f.bereich;
    }
    // Fifteen texts, hence 14 as the last valid index in the table above.
    EXPECT_EQ(Ausstattungsbereiche().size(), 15);
    EXPECT_EQ(Ausstattungsbereiche().at(11), QStringLiteral("mittel bis gehoben"));
}

TEST(Nhk2000Bereiche, RangeFromTheFormsWeights)
{
    // A weight counts when it is greater than 0.001, and the range spans from the lowest to the
    // highest level that counts. {0, 40, 0, 60, 0} weights levels 2 and 4 and gives range 10, {4,
    // 3, 2}, although level 3 has no weight.
    const struct {
        std::array<double, kStufen> gewichte; // luxus ... einfach
        int erwartet;
    } faelle[] = {
        {{0, 0, 30, 50, 20}, 7}, // einfach 20, mittel 50, gehoben 30: einfach bis gehoben
        {{0, 0, 0, 100, 0}, 1}, // a single level
        {{0, 40, 0, 60, 0}, 10}, // gaps inside count as part of the range
        {{0, 0.001, 0, 60, 0}, 1}, // 0.001 itself does not exceed the limit
        {{0, 0, 0, 0, 0}, 9}, // nothing weighted: the range stays
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Bereich_aus_Gewichten(f.gewichte, 9), f.erwartet);
}

// --- weighting ---------------------------------------------------------------------------------

TEST(Nhk2000Gewichtung, WeightsAreNormalisedByTheirSum)
{
    // Each share holds whether the level counts, its weight and its value, from luxury to simple.
    // The value is the sum of weight * value divided by the sum of the weights: (30 * 1000 + 30 *
    // 800) / 60 = 900. The sum is reported as it is, not scaled to 100, and a sum of 0 gives 0 and
    // not a division by zero.
    const struct {
        std::array<Stufenanteil, kStufen> anteile;
        double summe, nhk, ergebnis;
    } faelle[] = {
        // mittel 60 / gehoben 40 at 800 and 1,000
        {{{{}, {}, {true, 40, 1000}, {true, 60, 800}, {}}}, 100, 880, 880},
        // 30 and 30: each counts half
        {{{{}, {}, {true, 30, 1000}, {true, 30, 800}, {}}}, 60, 900, 900},
        // a level that does not count is left out of the sum and the value
        {{{{false, 50, 5000}, {}, {true, 30, 1000}, {true, 30, 800}, {}}}, 60, 900, 900},
        // total 0: result 0
        {{{{}, {}, {true, 0, 1000}, {}, {}}}, 0, 0, 0},
        // whole euros with halves to even
        {{{{}, {}, {}, {true, 50, 801}, {true, 50, 800}}}, 100, 800.5, 800},
        {{{{}, {}, {}, {true, 50, 803}, {true, 50, 800}}}, 100, 801.5, 802},
    };
    for (const auto &f : faelle) {
        const Gewichtung g = Berechne_Gewichtung(f.anteile);
        EXPECT_DOUBLE_EQ(g.summe, f.summe);
        // nhk is the unrounded quotient and gets a tolerance; ergebnis is a whole number of euros
        // and is compared strictly. Ties go to the even neighbour: 800.5 becomes 800, 801.5
        // becomes 802.
        EXPECT_NEAR(g.nhk, f.nhk, 1e-9);
        EXPECT_DOUBLE_EQ(g.ergebnis, f.ergebnis);
    }
    EXPECT_EQ(Gewichtungstext(60), QStringLiteral("Gewichtung des Ausstattungsstandards (insges. 60%)"));
}

// --- modified value ---------------------------------------------------------------------------------

Modifizierung Mod_Grund(int rf)
{
    // The regional factors all differ, so a wrong choice shows in the product. What is common to
    // the kinds is 1000 * 1.1 * 0.9 = 990. The factors at 1.0 have to be set, since a factor left
    // at 0 would make the value 0.
    Modifizierung m;
    m.BNDL_RF = rf;
    m.GRUNDWERT = 1000;
    m.Objektfaktor = 1.1;
    m.GF_FAKTOR = 1.0;
    m.S_FAKTOR = 0.9;
    m.GB_FAKTOR = 1.0;
    m.GT_FAKTOR = 1.0;
    m.BNDL_FAKTOR = 0.8;
    m.GEM_FAKTOR = 1.05;
    m.LANDKREIS_FAKTOR = 1.2;
    m.INDIVIDUELL_FAKTOR = 0.5;
    return m;
}

TEST(Nhk2000Modifizierung, RegionalKindChoosesTheFactors)
{
    // From the common 990: kind 0 gives 990 * 1.2 = 1188, kind 1 gives 990 * 0.8 * 1.05 = 831.6,
    // kind 3 gives 990 * 0.5 = 495. For any other kind there is no value, which tells the caller
    // to leave the old one; it is not the same as 0.
    const struct {
        int rf;
        std::optional<double> wert;
    } faelle[] = {
        {0, 1188.0}, // district only
        {1, 831.6}, // municipality and federal state
        {2, 990.0}, // none
        {3, 495.0}, // individual
        {4, std::nullopt}, // outside 0-3: unchanged
        {-1, std::nullopt},
    };
    for (const auto &f : faelle) {
        const auto w = Modifizierter_Wert(Mod_Grund(f.rf));
        // Compared before the value is read, as an empty optional must not be dereferenced.
        ASSERT_EQ(w.has_value(), f.wert.has_value()) << f.rf;
        if (w) {
            EXPECT_NEAR(*w, *f.wert, 1e-9) << f.rf;
        }
    }
    // the district kind ignores the federal-state factor
    Modifizierung m = Mod_Grund(0);
    m.BNDL_FAKTOR = 3.0;
    EXPECT_NEAR(*Modifizierter_Wert(m), 1188.0, 1e-9);
}

TEST(Nhk2000Modifizierung, CentsHalfEvenAndEmptyFactorsAsZero)
{
    Modifizierung m;
    // Kind 2 uses no regional factor, so those may stay unset. With the remaining factors at 1 the
    // result is the base value after rounding to cents.
    m.BNDL_RF = 2;
    m.Objektfaktor = m.S_FAKTOR = m.GB_FAKTOR = m.GF_FAKTOR = m.GT_FAKTOR = 1.0;
    const struct {
        double grundwert, wert;
    } faelle[] = {
        {0.125, 0.12},
        {0.135, 0.14},
        {123.455, 123.45}, // the double below 123.455
        {123.4551, 123.46},
    };
    for (const auto &f : faelle) {
        m.GRUNDWERT = f.grundwert;
        // 0.125 is exact in binary and a true tie, so it goes to the even cent, 0.12. Half-up
        // rounding would give 0.13.
        EXPECT_DOUBLE_EQ(*Modifizierter_Wert(m), f.wert) << f.grundwert;
    }
    m.GT_FAKTOR = 0.0; // an empty field
    EXPECT_DOUBLE_EQ(*Modifizierter_Wert(m), 0.0);
    // The question is meant for 0; a single cent already passes without it.
    EXPECT_TRUE(Wert_Erfordert_Nachfrage(0.0));
    EXPECT_FALSE(Wert_Erfordert_Nachfrage(0.01));
}

TEST(Nhk2000Modifizierung, ZeroFactorWarnings)
{
    // A factor counts as 0 when its absolute value is below 0.01, so small negative factors are
    // caught too.
    EXPECT_TRUE(Faktor_Ist_Null(0.0099));
    EXPECT_TRUE(Faktor_Ist_Null(-0.0099));
    EXPECT_FALSE(Faktor_Ist_Null(0.01));
    // The table field needs the name of the characteristic for its text; the individual regional
    // factor has a fixed text and takes none.
    EXPECT_EQ(Nullfaktor_Warnung(Faktorfeld::Objekt_Tabelle, QStringLiteral("Geschosszahl")),
              QStringLiteral("Sie haben als Faktor für Geschosszahl 0 eingegeben!"));
    EXPECT_EQ(Nullfaktor_Warnung(Faktorfeld::Individuell),
              QStringLiteral("Sie haben für den individuellen Regionalfaktor 0 eingegeben!"));
}

// --- value-list checks ---------------------------------------------------------------------------------

TEST(Nhk2000Liste, PossibleUnitsAndMissingValues)
{
    // The row is filled step by step and each check builds on the assignments before it, so their
    // order matters.
    Listenzeile z;
    z.gefunden = true;
    z.WERT_2000 = 500;
    // The numbers are unit codes; 0 is BRI, 1 is WF/NF and 2 is BGF. For model 0 the two
    // conversions add units 1 and 2 to the list.
    EXPECT_EQ(Moegliche_Einheiten(0, z), (QList<int> {3, 0}));
    z.BRI_WF_da = z.BRI_BGF_da = true;
    EXPECT_EQ(Moegliche_Einheiten(0, z), (QList<int> {3, 0, 1, 2}));
    z.TARNH_BGF_FLAG = true;
    // The BGF flag overrides the conversions set before: only unit 2 is left.
    EXPECT_EQ(Moegliche_Einheiten(0, z), (QList<int> {2}));
    // Model 1 does not look at that flag but at WERTR_BRI_FLAG: unset it gives unit 2, set to 1 it
    // gives unit 3.
    EXPECT_EQ(Moegliche_Einheiten(1, z), (QList<int> {2}));
    z.WERTR_BRI_FLAG = 1;
    EXPECT_EQ(Moegliche_Einheiten(1, z), (QList<int> {3}));
    EXPECT_TRUE(Moegliche_Einheiten(2, z).isEmpty());

    EXPECT_FALSE(Tabellenwert_Fehlt(0, z));
    EXPECT_TRUE(Tabellenwert_Fehlt(1, z)); // W_2000_WERTR empty
    EXPECT_TRUE(Tabellenwert_Fehlt(0, Listenzeile {})); // no row
    // Model 2 does not report a missing value even when no row was found, whereas model 0 does.
    EXPECT_FALSE(Tabellenwert_Fehlt(2, Listenzeile {}));

    // The building is in unit 1 and the row offers only unit 2; the text names the first as the
    // chosen unit and the second as the possible one.
    const QStringList b = Hinweis_Einheit(
        {QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("mittel")}, 1, 0, {2});
    EXPECT_EQ(b.at(1), QStringLiteral("    Nutzungsgruppe: G"));
    EXPECT_EQ(b.at(5), QStringLiteral("und der Bezugseinheit Wohn-/Nutzfläche (WF/NF)"));
    EXPECT_EQ(b.at(7), QStringLiteral("NHK ´2000 (Tarnholt) möglich,"));
    EXPECT_EQ(b.at(10), QStringLiteral("- Brutto- Grundfläche (BGF)"));
    // An empty list of names is accepted and leaves the place after the label blank.
    EXPECT_EQ(Hinweis_Keine_Ableitung({}).at(2), QStringLiteral("   Gebäudeart: "));
}

TEST(Nhk2000Liste, StandardVolumeAndObjectSizeData)
{
    Listenzeile z;
    z.gefunden = true;
    z.WERT_BRI = 900;
    z.WERT_BRI_EM = 1100;
    EXPECT_DOUBLE_EQ(Standardvolumen(z, false), 900);
    // With the second argument true WERT_BRI_EM is used, but only if it holds a value; at 0 the
    // function falls back to WERT_BRI, as the check two lines on shows.
    EXPECT_DOUBLE_EQ(Standardvolumen(z, true), 1100);
    z.WERT_BRI_EM = 0;
    EXPECT_DOUBLE_EQ(Standardvolumen(z, true), 900);
    EXPECT_FALSE(Objektgroesse_Ohne_Daten(1, z, true));
    // 0.01 still counts as no volume.
    z.WERT_BRI = 0.01;
    EXPECT_TRUE(Objektgroesse_Ohne_Daten(1, z, false));
    // Model 0 judges by WFL and model 1 by the volume, so the same row can lack data for one and
    // not for the other.
    EXPECT_TRUE(Objektgroesse_Ohne_Daten(0, z, false)); // WFL empty
    z.WFL = 120;
    EXPECT_FALSE(Objektgroesse_Ohne_Daten(0, z, false));
    EXPECT_TRUE(Objektgroesse_Ohne_Daten(0, Listenzeile {}, false));
    // For model 2 no data are expected, so nothing is reported even without a row.
    EXPECT_FALSE(Objektgroesse_Ohne_Daten(2, Listenzeile {}, false));
}

// --- base value ------------------------------------------------------------------------------------------

TEST(Nhk2000Grundwert, SurchargesCountOnlyWhenEnabledAndOn)
{
    // The input is a percentage: 1 + 7.5 / 100 = 1.075. A negative one is a deduction.
    EXPECT_DOUBLE_EQ(Standard_Zuschlagsfaktor(7.5), 1.075);
    EXPECT_DOUBLE_EQ(Standard_Zuschlagsfaktor(-10), 0.9);
    std::array<Zuschlag, 18> z {};
    // With no surcharge switched on the product is the neutral 1, not 0.
    EXPECT_EQ(Zuschlagsprodukt(z), 1.0L);
    z[0] = {true, true, 1.1};
    // The flags are "enabled" and "on". For this entry both are needed, while the individual one
    // at index 16 counts as soon as it is on. That leaves 1.1 * 1.5 = 1.65.
    z[1] = {false, true, 2.0}; // description without value: never counts
    z[2] = {true, false, 3.0}; // off
    z[16] = {false, true, 1.5}; // individual: counts when on
    EXPECT_NEAR(static_cast<double>(Zuschlagsprodukt(z)), 1.65, 1e-12);
    // A factor of 0 that counts is not skipped: it makes the whole product 0.
    z[3] = {true, true, 0.0};
    EXPECT_EQ(Zuschlagsprodukt(z), 0.0L);
}

TEST(Nhk2000Grundwert, YearFactor)
{
    // A two-digit year is read as 19xx, so 58 and 1958 give the same factor.
    const struct {
        int jahr;
        double faktor;
    } faelle[] = {{1958, 0.81}, {58, 0.81}, {2000, 1.00}};
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(Baujahrfaktor(f.jahr), f.faktor) << f.jahr;
    // The factor is fixed only for model 1 together with depreciation 1 or none given.
    EXPECT_TRUE(Baujahrfaktor_Fest(1, 1));
    EXPECT_TRUE(Baujahrfaktor_Fest(1, std::nullopt));
    EXPECT_FALSE(Baujahrfaktor_Fest(1, 2)); // other depreciation: the polynomial
    EXPECT_FALSE(Baujahrfaktor_Fest(0, 1));
}

TEST(Nhk2000Grundwert, RoundingOrderByModel)
{
    Grundwertfaktoren f;
    f.GRUNDWERT_TAB = 100.0;
    // 3.125 is a tie and goes to the even 3.12. With the unrounded factor the result would be
    // 253.12 and not 252.72, so the value shows that the factor is rounded before the
    // multiplication.
    f.FAKTOR_UMRECHNUNG = 3.125; // rounded first: 3.12
    f.FAKTOR_BAUJAHR = Baujahrfaktor(1958); // 0.81
    f.FAKTOR_STANDARD = 1.0;
    f.FAKTOR_GEBART = 1.0;
    EXPECT_DOUBLE_EQ(Berechne_Grundwert(0, true, 1.0L, f), 252.72); // 100 * 3.12 * 0.81
    // With the conversion switched off the factor is ignored even though it is set: 100 * 0.81.
    EXPECT_DOUBLE_EQ(Berechne_Grundwert(0, false, 1.0L, f), 81.0);
    // the surcharge product is not rounded: 81 * 1.0049 = 81.3969
    EXPECT_DOUBLE_EQ(Berechne_Grundwert(0, false, 1.0049L, f), 81.40);
    // Set to 2 before model 1 is computed, so that a standard factor wrongly taken in would double
    // the 81.
    f.FAKTOR_STANDARD = 2.0;
    EXPECT_DOUBLE_EQ(Berechne_Grundwert(1, true, 1.0L, f), 81.0); // WertR ignores standard and conversion
    // An unknown model yields 0.
    EXPECT_DOUBLE_EQ(Berechne_Grundwert(2, true, 1.0L, f), 0.0);
}

TEST(Nhk2000Grundwert, ConversionRows)
{
    // The conversion row appears only for model 0, for a list row without the BGF flag and for
    // units 1 and 2. bri_wf then tells the two apart: true for living area, false for BGF.
    const struct {
        int modell;
        bool flag;
        int einheit;
        bool sichtbar, bri_wf;
    } faelle[] = {
        {0, true, 2, false, false},  {0, false, 1, true, true},   {0, false, 2, true, false},
        {0, false, 0, false, false}, {0, false, 3, false, false}, {1, false, 1, false, false},
    };
    for (const auto &f : faelle) {
        const Umrechnung u = Umrechnung_Bestimmen(f.modell, f.flag, f.einheit);
        EXPECT_EQ(u.sichtbar, f.sichtbar);
        EXPECT_EQ(u.aus_liste, f.sichtbar);
        if (u.sichtbar) {
            EXPECT_EQ(u.bri_wf, f.bri_wf);
        }
    }
    // Up to 55 characters stay as they are; a longer name is cut to 52 characters and closed with
    // "...)".
    EXPECT_EQ(Kurzname_Gebaeudeart(QString(56, QLatin1Char('x'))), QString(52, QLatin1Char('x')) + "...)");
    EXPECT_EQ(Kurzname_Gebaeudeart(QString(55, QLatin1Char('x'))).size(), 55);
}

// --- object size -------------------------------------------------------------------------------------------

TEST(Nhk2000Objektgroesse, FlatSizeCoefficient)
{
    // The rows are ascending by size. Between two of them the coefficient is linear and then
    // rounded to two places: 72.5 lies 12.5 of 20 into the first segment, 1.10 - 0.0625 = 1.0375,
    // hence 1.04. Sizes outside the table give no value.
    const std::vector<Wohnungszeile> a {{60, 1.10}, {80, 1.00}, {100, 0.95}};
    // These narrow steps show that the row is searched with the whole part of the size while the
    // interpolation uses the full size. For 75.6 the segment 70-75 is extended: 1.20 - 5.6 / 5 *
    // 0.15 = 1.032, so 1.03; the segment 75-80 would give 1.05.
    const std::vector<Wohnungszeile> b {{70, 1.20}, {75, 1.05}, {80, 1.04}};
    const struct {
        const std::vector<Wohnungszeile> *zeilen;
        double x;
        std::optional<double> koeff;
    } faelle[] = {
        {&a, 60, 1.10}, // the first size exactly
        {&a, 70, 1.05},
        {&a, 72.5, 1.04}, // 1.0375
        {&a, 100, 0.95},
        {&a, 59.9, std::nullopt}, // below the table
        {&a, 100.1, std::nullopt}, // above
        {&b, 75.6, 1.03}, // whole part 75 finds row 75 and extends 70-75
        {&b, 73, 1.11}, // whole part 73 finds row 75: 1.20 + 3/5 * -0.15
        {&b, 70.4, 1.20}, // whole part is the first size: its coefficient
    };
    for (const auto &f : faelle) {
        const auto k = Wohnungskoeffizient(*f.zeilen, f.x);
        ASSERT_EQ(k.has_value(), f.koeff.has_value()) << f.x;
        if (k) {
            EXPECT_DOUBLE_EQ(*k, *f.koeff) << f.x;
        }
    }
    EXPECT_FALSE(Wohnungskoeffizient({}, 70).has_value());
    // The factor is the first coefficient divided by the second, rounded to two places (1 / 3 =
    // 0.33). A divisor of 0 gives 0.
    EXPECT_DOUBLE_EQ(Wohnungsfaktor(1.05, 1.0), 1.05);
    EXPECT_DOUBLE_EQ(Wohnungsfaktor(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Wohnungsfaktor(1.0, 3.0), 0.33);
}

TEST(Nhk2000Objektgroesse, VolumeCoefficientAndFactor)
{
    // Coefficients carry three places. A volume of 0 or less has none.
    const struct {
        double v;
        std::optional<double> k;
    } faelle[] = {{1000, 1.000}, {500, 1.211}, {2000, 0.826}, {0, std::nullopt}, {-3, std::nullopt}};
    for (const auto &f : faelle) {
        const auto k = Volumenkoeffizient(f.v);
        ASSERT_EQ(k.has_value(), f.k.has_value()) << f.v;
        if (k) {
            EXPECT_DOUBLE_EQ(*k, *f.k) << f.v;
        }
    }
    EXPECT_DOUBLE_EQ(Volumenfaktor(*Volumenkoeffizient(500), *Volumenkoeffizient(1000)), 1.211);
    // As with the flats, a divisor of 0 gives 0 and no infinity.
    EXPECT_DOUBLE_EQ(Volumenfaktor(1.2, 0.0), 0.0);
}

TEST(Nhk2000Objektgroesse, AdjustmentTable)
{
    // Three sizes followed by their factors, which makes two straight segments: -0.01 per unit
    // from 10 to 20 and -0.005 from 20 to 40. So 15 gives 1.05 and 30 gives 0.95. Beyond the ends
    // the nearer segment is continued: 5 gives 1.15, and the flag tells the caller to warn.
    const Anpassungszeile a {10, 20, 40, 1.10, 1.00, 0.90};
    const struct {
        double x, faktor;
        bool extrapoliert;
    } faelle[] = {
        {0, 1.0, false},        {0.0009, 1.0, false}, // about 0: 1.0 without the table
        {20, 1.00, false},      {20.0009, 1.00, false}, // within the tolerance
        {20.01, 1.0, false}, // upper segment: 0.9995 -> 1.000
        {15, 1.05, false},      {30, 0.95, false},      {10, 1.10, false},
        {40, 0.90, false},      {5, 1.15, true},        {50, 0.85, true}, // outside: extrapolated, warned
        {12.345, 1.077, false}, // 1.07655 -> three places
    };
    // For x = 0 the continued line would give 1.20, so the expected 1.0 shows that the table is
    // left out there.
    for (const auto &f : faelle) {
        const Tabellenfaktor t = Berechne_Tabellenfaktor(a, f.x);
        EXPECT_DOUBLE_EQ(t.faktor, f.faktor) << f.x;
        EXPECT_EQ(t.extrapoliert, f.extrapoliert) << f.x;
    }
    // a segment of zero width gives 0
    const Anpassungszeile flach {20, 20, 40, 1.10, 1.00, 0.90};
    EXPECT_DOUBLE_EQ(Berechne_Tabellenfaktor(flach, 15).faktor, 0.0);
}

// --- municipality factor ----------------------------------------------------------------------------------

TEST(Nhk2000Regional, MunicipalityFactorClampedAndSorted)
{
    // Receives the BEZ texts that are no numbers. Their rows are dropped from the result, so three
    // classes are left of four; blanks around a number do no harm.
    QStringList ungueltig;
    // unordered, as the database may return them, and one BEZ that is no number
    const auto stufen = Gemeindestufen({{QStringLiteral("100000"), 1.10},
                                        {QStringLiteral("0"), 0.90},
                                        {QStringLiteral("gross"), 2.0},
                                        {QStringLiteral(" 20000 "), 1.00}},
                                       &ungueltig);
    ASSERT_EQ(stufen.size(), 3u);
    // Ascending order is what the interpolation and the clamping below rely on.
    EXPECT_EQ(stufen.front().groesse, 0);
    EXPECT_EQ(ungueltig, QStringList {QStringLiteral("gross")});
    const struct {
        // 33333 lies 13333 of 80000 into the segment from 20000 to 100000: 1.00 + 0.0167, rounded
        // to 1.02. -5 and 250000 take the factors of the first and the last class.
        double g, f;
    } faelle[] = {{60000, 1.05}, {20000, 1.00}, {250000, 1.10}, {-5, 0.90}, {0, 0.90}, {10000, 0.95}, {33333, 1.02}};
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(*Gemeindefaktor_Begrenzt(stufen, f.g), f.f) << f.g;
    // Without classes there is no factor at all, not a neutral 1.
    EXPECT_FALSE(Gemeindefaktor_Begrenzt({}, 100).has_value());
    // two classes of the same size: the earlier one's factor
    EXPECT_DOUBLE_EQ(*Gemeindefaktor_Begrenzt({{0, 0.8}, {100, 0.9}, {100, 1.0}, {200, 1.1}}, 100), 0.9);
}

TEST(Nhk2000Stufen, NamesAndColumns)
{
    EXPECT_EQ(Stufe_Kurz(2), QStringLiteral("stark gehoben"));
    EXPECT_EQ(Stufe_Adjektiv(4), QStringLiteral("mittlerer"));
    // The column name shortens the level's name, so it can't be built from Stufe_Kurz().
    EXPECT_EQ(Gewichtsspalte(2), QStringLiteral("GEWICHT_STARK_G"));
    EXPECT_EQ(Summenspalte(5), QStringLiteral("SUMME_EINFACH"));
    // Levels start at 1; 0 gives an empty text and no error.
    EXPECT_TRUE(Stufe_Kurz(0).isEmpty());
    EXPECT_EQ(Einheit_Suffix(0), QStringLiteral("/m³ BRI"));
}

} // namespace
