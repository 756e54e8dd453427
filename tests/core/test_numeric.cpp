/*
 * Drives the numeric routines with tables of inputs and exact results, and checks the errors they
 * raise. Rounding comes first because later expectations build on it: the products round their
 * factors and their result half to even, on the value as it was passed. Results in extended
 * precision are mostly compared for equality, so expected values carry the L suffix. Where a
 * routine returns through reference parameters, the variables are preset, so a test can tell an
 * untouched output from a written one. The field products run on a one-row table in memory that
 * the fixture builds before each test.
 */
#include "core/calcrout.h"
#include "core/elisterror.h"
#include "core/ematherror.h"
#include "core/qzexception.h"

#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

#include "tests/core/numerictestsupport.h"

#include <cfenv>
#include <cmath>
#include <limits>

// The extended format with its 64-bit mantissa is what the rounding rests on.
static_assert(std::numeric_limits<long double>::digits == 64);

// --- Runden -------------------------------------------------------------------

struct RundenFall {
    // A positive count keeps that many decimals, so 2 turns 0.375 into 0.38; a negative one rounds
    // before the point, so -2 turns 1350 into 1400.
    qint16 stellen;
    double wert; // passed as a double, as the callers do
    // Extended like the result: the double 0.12 and 0.12L are different numbers, and the exact
    // comparison would fail with the former.
    long double erwartet;
};

class RundenTest : public ::testing::TestWithParam<RundenFall>
{ };

TEST_P(RundenTest, RoundsHalfToEvenOnTheValueAsPassed)
{
    const RundenFall &f = GetParam();
    EXPECT_EQ(Runden(f.stellen, f.wert), f.erwartet) << "Runden(" << f.stellen << ", " << f.wert << ")";
}

INSTANTIATE_TEST_SUITE_P(Faelle, RundenTest,
                         ::testing::Values(
                             // halves go to the even neighbour
                             RundenFall {0, 2.5, 2.0L}, RundenFall {0, 3.5, 4.0L}, RundenFall {0, -2.5, -2.0L},
                             RundenFall {0, 0.5, 0.0L}, RundenFall {0, 1.5, 2.0L}, RundenFall {2, 0.125, 0.12L},
                             RundenFall {2, 0.375, 0.38L}, RundenFall {2, -0.125, -0.12L},
                             // negative places: tens, hundreds
                             RundenFall {-2, 1250, 1200.0L}, RundenFall {-2, 1350, 1400.0L}, RundenFall {-1, 15, 20.0L},
                             // the double nearest to 2.675 and to 1.2345 lies below the decimal
                             RundenFall {2, 2.675, 2.67L}, RundenFall {3, 1.2345, 1.234L},
                             // ... and the one nearest to 0.0005 and to 0.45 above it; only the
                             // extended product keeps that excess (in double both become exact
                             // halves and round down to even)
                             RundenFall {3, 0.0005, 0.001L}, RundenFall {1, 0.45, 0.5L},
                             // the whole 64-bit range
                             RundenFall {0, -9223372036854775808.0, -9223372036854775808.0L},
                             RundenFall {4, 0.0, 0.0L}));

TEST(Runden, ScaledValueOutsideTheIntegerRangeRaises)
{
    const QString ungueltig = qz::EMathError::ungueltigeOperation();
    // 2^63 is one more than the largest signed 64-bit integer, while -2^63 still fits and is
    // accepted in the table above.
    EXPECT_EQ(messageOf<qz::EMathError>([] { Runden(0, 9223372036854775808.0L); }), ungueltig);
    // 1e17 fits by itself; scaled by 100 it is 1e19, above the limit of about 9.22e18. The range
    // therefore applies to the scaled value.
    EXPECT_EQ(messageOf<qz::EMathError>([] { Runden(2, 1e17); }), ungueltig);
    EXPECT_EQ(messageOf<qz::EMathError>([] { Runden(2, std::numeric_limits<double>::quiet_NaN()); }), ungueltig);
    EXPECT_EQ(messageOf<qz::EMathError>([] { Runden(0, std::numeric_limits<long double>::infinity()); }), ungueltig);
    // 10^5000 does not fit the extended format
    EXPECT_EQ(messageOf<qz::EMathError>([] { Runden(5000, 1.0L); }), qz::EMathError::ueberlauf());
}

TEST(Runden, RoundsToNearestWhateverModeItFindsAndRestoresThatMode)
{
    // These modes would show in the results: upward turns 2.5 into 3, downward and toward zero
    // turn 37.5 into 37 and so 0.375 into 0.37.
    for (const int modus : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(modus), 0);
        const long double r = Runden(0, 2.5);
        const long double s = Runden(2, 0.375);
        // Read before the reset below, which would otherwise hide the mode that Runden left
        // behind.
        const int danach = std::fegetround();
        // Back to the default before the checks, so that a failing one does not leave later tests
        // in a directed mode.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(r, 2.0L) << "mode " << modus;
        EXPECT_EQ(s, 0.38L) << "mode " << modus;
        EXPECT_EQ(danach, modus);
    }
}

TEST(Runden, ProductRoundsBothFactorsAndTheResult)
{
    // 1.125 -> 1.12 and 2.675 -> 2.67 (double below), 1.12 * 2.67 = 2.9904 -> 2.99
    EXPECT_EQ(Runde_Produkt(2, 1.125, 2.675), 2.99L);
    // 2.5 -> 2 and 3.5 -> 4 give 8; rounding only the product 8.75 would give 9.
    EXPECT_EQ(Runde_Produkt(0, 2.5, 3.5), 8.0L);
}

// --- Ist_Null -------------------------------------------------------------------

TEST(IstNull, ToleranceIsStrict)
{
    // The limit is 1e-5 on either side of zero, and the limit itself no longer counts as zero.
    const struct {
        double wert;
        bool erwartet;
    } faelle[] = {
        {0.0, true}, {9.9e-6, true}, {-9.9e-6, true}, {1e-5, false}, {-1e-5, false}, {0.5, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Ist_Null(f.wert), f.erwartet) << f.wert;
}

TEST(IstNull, PlacesTakeThePowerOfTenAsRundenDoes)
{
    // The limit is 10^-stellen: 1e-12 for 12 places, 1 for none and 100 for -2, so there even 99
    // counts as zero.
    const struct {
        qint16 stellen;
        long double wert;
        bool erwartet;
    } faelle[] = {
        {12, 1e-13L, true}, {12, 1e-12L, false}, {0, 0.999L, true},   {0, 1.0L, false},
        {-2, 99.0L, true},  {-2, 100.0L, false}, {13, -9e-14L, true},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Ist_Null_Stellen(f.stellen, f.wert), f.erwartet) << f.stellen << ", " << double(f.wert);
}

// --- texts ---------------------------------------------------------------------------

TEST(BetragAusText, ReadsGermanMoneyTexts)
{
    // Points are thousands separators and the comma is the decimal sign. Text from DM onwards is
    // ignored, and an empty or blank text reads as 0 instead of raising.
    const struct {
        const char *text;
        long double erwartet;
    } faelle[] = {
        {"", 0.0L},
        {"   ", 0.0L},
        {"12.500 DM", 12500.0L},
        {"7,5", 7.5L},
        {"1.234,56 €", 1234.56L},
        {"  3,25  ", 3.25L},
        {"-1,5 DM", -1.5L},
        {"12,5 DM ist der Preis", 12.5L},
        {"0,1", 0.1L}, // read in extended, not as the double 0.1
        {"2,5E3", 2500.0L},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(Betrag_aus_Text(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(BetragAusText, NoNumberRaisesTheConversionError)
{
    // The message quotes the text without the euro sign and the blank before it.
    EXPECT_EQ(messageOf<qz::EConvertError>([] { Betrag_aus_Text(QStringLiteral("abc €")); }),
              QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
    // Refused are a second comma, a currency word other than DM, an exponent without digits, a
    // comma without digits and a double sign.
    for (const char *text : {"1,2,3", "12 Euro", "1.5e", ",", "--1"})
        EXPECT_THROW(Betrag_aus_Text(QString::fromUtf8(text)), qz::EConvertError) << text;
}

TEST(BetragstextBereinigen, CutsAtDmAndDropsPoints)
{
    EXPECT_EQ(Betragstext_Bereinigen(QStringLiteral("1.234,56 DM")), QStringLiteral("1234,56"));
    // The euro sign and its blank stay in this result, unlike DM, although Betrag_aus_Text accepts
    // such a text.
    EXPECT_EQ(Betragstext_Bereinigen(QStringLiteral("1.234,56 €")), QStringLiteral("1234,56 €"));
    EXPECT_EQ(Betragstext_Bereinigen(QString()), QString());
}

TEST(RoemischZuZahl, SumsNumeralsInFixedOrder)
{
    // MCMXCIV is 1000 + 900 + 90 + 4. What follows the numerals comes back trimmed in rest, and a
    // text without capital numerals gives 0 and comes back whole.
    const struct {
        const char *text;
        int zahl;
        const char *rest;
    } faelle[] = {
        {"MCMXCIV", 1994, ""}, {"XIV Wort", 14, "Wort"},    {"", 0, ""}, {"iv", 0, "iv"}, // case-sensitive
        {"IIII", 4, ""}, // order and repetition are not checked
        {"VX", 15, ""},        {" MM 2008 ", 2000, "2008"},
    };
    for (const auto &f : faelle) {
        // Preset so that a call which never writes rest fails even where an empty rest is
        // expected.
        QString rest = QStringLiteral("vorher");
        EXPECT_EQ(Roemisch_zu_Zahl(QString::fromUtf8(f.text), rest), f.zahl) << f.text;
        EXPECT_EQ(rest, QString::fromUtf8(f.rest)) << f.text;
    }
}

// --- interpolation and functions ------------------------------------------------------

TEST(InterpoliereLinear, InsideOrExtrapolated)
{
    const struct {
        double x, x0, y0, x1, y1;
        // 1 when x lies between the ends or on one of them, 2 when y is extrapolated: x = 5 gives
        // 10 + 3 * 10 / 2 = 25.
        int ergebnis;
        double y;
    } faelle[] = {
        {4, 2, 10, 4, 20, 1, 20}, // x = x1
        {2, 2, 10, 4, 20, 1, 10}, // x = x0
        {3, 2, 10, 4, 20, 1, 15}, {3, 4, 20, 2, 10, 1, 15}, // ends in either order
        {5, 2, 10, 4, 20, 2, 25}, {0, 4, 20, 2, 10, 2, 0},
    };
    for (const auto &f : faelle) {
        double y = -1;
        EXPECT_EQ(Interpoliere_Linear(f.x, f.x0, f.y0, f.x1, f.y1, y), f.ergebnis) << f.x;
        EXPECT_DOUBLE_EQ(y, f.y) << f.x;
    }
}

TEST(InterpoliereLinear, SegmentOfZeroWidthRaises)
{
    // x equals both ends here, yet this is no hit on an end: the zero width raises, and y must
    // keep its 7.
    double y = 7;
    EXPECT_EQ(messageOf<qz::EMathError>([&] { Interpoliere_Linear(2, 2, 1, 2, 5, y); }),
              qz::EMathError::divisionDurchNull());
    EXPECT_EQ(y, 7);
}

TEST(BerechneFunktionswert, FunctionTypes)
{
    // Type 2 is a * ln(x) + b, which is why x is e there; types 3 and 4 are the polynomials of
    // degree two and three, highest power first.
    const struct {
        qint16 typ;
        double x;
        double erwartet;
    } faelle[] = {
        {1, 2, 3 * 2 + 4},   {0, 2, 3 * 2 + 4},         {9, 2, 3 * 2 + 4}, // unknown types are linear
        {2, M_E, 3 * 1 + 4}, {3, 2, 3 * 4 + 4 * 2 + 5}, {4, 2, 3 * 8 + 4 * 4 + 5 * 2 + 6},
        {5, 2, 3},
    };
    // Four different coefficients, so that a mixed-up order changes the result.
    for (const auto &f : faelle)
        EXPECT_DOUBLE_EQ(Berechne_Funktionswert(f.typ, f.x, 3, 4, 5, 6), f.erwartet) << f.typ;
}

TEST(BerechneFunktionswert, LogarithmOfNoPositiveNumberRaises)
{
    EXPECT_THROW(Berechne_Funktionswert(2, 0, 1, 0, 0, 0), qz::EMathError);
    EXPECT_THROW(Berechne_Funktionswert(2, -1, 1, 0, 0, 0), qz::EMathError);
    // 1e200 cubed is 1e600, above the double maximum of about 1.8e308; this raises instead of
    // returning infinity.
    EXPECT_THROW(Berechne_Funktionswert(4, 1e200, 1, 0, 0, 0), qz::EMathError); // beyond double
}

TEST(Naeherungswerte, TypeThreeFitsTheParabolaWhereX2AndX3AreZeroAndOne)
{
    // y = 2x^2 - 3x + 5 at x = 2, 0, 1
    long double a = 0, b = 0, c = 0;
    // The points go in as x, y pairs. ASSERT, because the coefficients are only written on
    // success.
    ASSERT_TRUE(Berechne_Naeherungswerte_3(2, 7, 0, 5, 1, 4, a, b, c));
    EXPECT_NEAR(double(a), 2, 1e-15);
    EXPECT_NEAR(double(b), -3, 1e-15);
    EXPECT_NEAR(double(c), 5, 1e-15);
}

TEST(Naeherungswerte, TypeThreeRefusesDegeneratePoints)
{
    // Refused are x1 at 0 or at 1, x2 equal to x3, and x2 and x3 only 1e-6 apart.
    const struct {
        long double x1, x2, x3;
    } faelle[] = {{0, 2, 3}, {1, 2, 3}, {2, 3, 3}, {2, 3, 3.000001L}};
    for (const auto &f : faelle) {
        long double a = 11, b = 12, c = 13;
        EXPECT_FALSE(Berechne_Naeherungswerte_3(f.x1, 1, f.x2, 2, f.x3, 3, a, b, c)) << double(f.x1);
        EXPECT_EQ(a, 11);
        EXPECT_EQ(b, 12);
        EXPECT_EQ(c, 13);
    }
}

TEST(Naeherungswerte, TypeFourIsTheCubicThroughTheFourPoints)
{
    // y = 2x^3 - x^2 + 3x - 5, points given in no particular order
    long double a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(Berechne_Naeherungswerte_4(1, -1, -1, -11, 2, 13, 0, -5, a, b, c, d));
    EXPECT_NEAR(double(a), 2, 1e-15);
    EXPECT_NEAR(double(b), -1, 1e-15);
    EXPECT_NEAR(double(c), 3, 1e-15);
    EXPECT_NEAR(double(d), -5, 1e-15);
}

TEST(Naeherungswerte, TypeFourRefusesATinyDeterminant)
{
    // differences 1e-5 .. 3e-5: product 1.2e-29
    for (const long double schritt : {0.0L, 1e-5L}) {
        long double a = 1, b = 2, c = 3, d = 4;
        // Step 0 puts the four points on one x. With 1e-5 they are distinct, but the product of
        // their six differences, 12 * step^6, is still too small, so the refusal works by a
        // tolerance.
        EXPECT_FALSE(Berechne_Naeherungswerte_4(0, 1, schritt, 2, 2 * schritt, 3, 3 * schritt, 4, a, b, c, d));
        EXPECT_EQ(a, 1);
        EXPECT_EQ(d, 4);
    }
}

// --- field products --------------------------------------------------------------

class Feldprodukt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order fixes the indexes: setze and felder use 0 to 2 for the factors, ziel uses 3.
        for (const char *name : {"A", "B", "C", "ZIEL"})
            m_tabelle.addFieldDef(QString::fromLatin1(name), qz::data::FieldType::Float);
        m_tabelle.open();
        // Opens a new row for writing; it is never posted, the tests read the fields straight from
        // it.
        m_tabelle.append();
    }
    // null for a NaN
    void setze(double a, double b, double c)
    {
        const double werte[] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            if (std::isnan(werte[i]))
                m_tabelle.fieldAt(i).clear();
            else
                m_tabelle.fieldAt(i).setAsFloat(werte[i]);
        }
    }
    // The pointers refer to fields of m_tabelle. The target is left out, so it never becomes a
    // factor of its own product.
    QList<qz::data::Field *> felder() const
    {
        return {&m_tabelle.fieldAt(0), &m_tabelle.fieldAt(1), &m_tabelle.fieldAt(2)};
    }
    qz::data::Field &ziel() const { return m_tabelle.fieldAt(3); }

    qz::data::MemoryDataSet m_tabelle;
};

TEST_F(Feldprodukt, Cases)
{
    const double leer = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double a, b, c;
        // With zeros skipped 0, 2.5, 4 gives 10, otherwise 0. Nulls are left out in both settings.
        bool nullenUeberspringen;
        long double erwartet;
        // Tells a product that really is 0 from one without a single factor left, which also
        // returns 0.
        bool keinWert;
    } faelle[] = {
        {leer, leer, leer, false, 0.0L, true},     {0, 2.5, 4, true, 10.0L, false},
        {0, 2.5, 4, false, 0.0L, false},           {0, leer, 0, true, 0.0L, true}, // only zeros, skipped
        {leer, 1.125, 3, false, 3.36L, false}, // 1.125 -> 1.12 (half to even)
        {1.005, 1.005, 1.005, false, 1.0L, false}, // each factor 1.0 (double below 1.005)
    };
    for (const auto &f : faelle) {
        setze(f.a, f.b, f.c);
        // Starts as the opposite of the expected flag, so a call that does not set it fails.
        bool keinWert = !f.keinWert;
        EXPECT_EQ(Berechne_Feldprodukt(felder(), 2, 2, f.nullenUeberspringen, keinWert), f.erwartet)
            << f.a << " " << f.b << " " << f.c;
        EXPECT_EQ(keinWert, f.keinWert) << f.a << " " << f.b << " " << f.c;
    }
}

TEST_F(Feldprodukt, ProductOfFieldsKeepsZerosAndSkipsNulls)
{
    setze(std::nan(""), 2.5, 0);
    EXPECT_EQ(Produkt_der_Felder(felder(), 2, 2), 0.0);
    setze(std::nan(""), 2.5, 1.5);
    EXPECT_EQ(Produkt_der_Felder(felder(), 2, 2), 3.75);
    setze(std::nan(""), std::nan(""), std::nan(""));
    // Without any value this function returns 0, where Setze_Feld_auf_Produkt empties its target.
    EXPECT_EQ(Produkt_der_Felder(felder(), 2, 2), 0.0);
}

TEST_F(Feldprodukt, TargetIsClearedWithoutAValue)
{
    // An old value that must be replaced by the product first and by null later.
    ziel().setAsFloat(99);
    setze(0, 2.5, 4);
    Setze_Feld_auf_Produkt(ziel(), felder(), 2, true);
    EXPECT_EQ(ziel().asFloat(), 10.0);
    setze(0, std::nan(""), 0);
    Setze_Feld_auf_Produkt(ziel(), felder(), 2, true);
    EXPECT_TRUE(ziel().isNull());
}
