// Steps 2 and 3 of the Sachwertfaktor derivation: the step count, the grid
// of preliminary cost values, the tables with their formatted values and
// levels, the fits per row and per level and their refusals.

#include "core/qzexception.h"
#include "derivations/sachwertfaktorstufen.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz;
using namespace qz::derivations;

namespace {

// Three groups whose step-1 functions fall with the preliminary cost value
// and rise with the land value level.
const QList<Stufengruppe> kGruppen = {{50, 0.7, -0.12}, {123.4, 0.85, -0.1}, {260, 1.0, -0.08}};

// Builds the table and fits it in place. The range and the four steps give five rows of cost
// values; a test can pass fewer groups to provoke a refusal.
Stufentabelle schritt2(const QList<Stufengruppe> &g = kGruppen)
{
    Stufentabelle t = Sachwertfaktorstufen::Schritt2_Tabelle(Sachwertfaktorstufen::Rasterwerte(123456, 812000, 4), g);
    Sachwertfaktorstufen::Schritt2_Schaetzen(t);
    return t;
}

// Reads a table cell with a decimal comma. It does not handle thousands separators: 130.000,00
// would become 130.000.00 and read as 0, so it suits factors and parameters but not the cost
// values in column 0.
double zahl(const QString &t)
{
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

// The step count is read from text and limited at both ends; the grid then needs one value more
// than there are steps.
TEST(Sachwertfaktorstufen, StepCountAndGridValues)
{
    test::RecordingDialogs d;
    // 3 is just below the smallest valid count and 65536 is too large; each refused text adds one
    // message.
    for (const char *falsch : {"3", "0", "-5", "zwanzig", "65536"})
        EXPECT_FALSE(Sachwertfaktorstufen::Schrittzahl(QString::fromLatin1(falsch)));
    EXPECT_EQ(d.texts().size(), 5);
    EXPECT_EQ(d.texts().first(), QStringLiteral("Ungültiger Wert für Anzahl der Schritte (muss > 3)."));
    EXPECT_EQ(Sachwertfaktorstufen::Schrittzahl(QStringLiteral("4")), 4);
    // the start rounded up to 10 000, an exact multiple by halves to even
    const std::pair<double, double> starts[] = {{123456, 130000}, {120000, 120000}, {130000, 140000}};
    // The start is min / 10000 + 0.5, rounded: 12.85 gives 13, 12.5 gives 12 and 13.5 gives 14. An
    // exact multiple such as 130000 can therefore start one step above the smallest value.
    for (const auto &[min, s] : starts)
        EXPECT_EQ(Sachwertfaktorstufen::Rasterwerte(min, min + 400000, 4).first(), s);
    // (812000 - 123456) / 4 / 10000 + 0.5 = 17.71 -> 18: steps of 180 000
    const QList<double> r = Sachwertfaktorstufen::Rasterwerte(123456, 812000, 4);
    // Four steps of 180000 from 130000 end at 850000, so the grid covers the largest value of
    // 812000.
    EXPECT_EQ(r, (QList<double> {130000, 310000, 490000, 670000, 850000}));
}

// The table is text throughout, so the fits are recomputed here from the formatted cells and not
// from the unrounded functions.
TEST(Sachwertfaktorstufen, Step2TableFitsEveryRowOverTheLevels)
{
    test::RecordingDialogs d;
    const Stufentabelle t = schritt2();
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join(QLatin1Char('|')).toStdString();
    // One heading and five cost values.
    ASSERT_EQ(t.size(), 6);
    ASSERT_EQ(t[0].size(), 3 + 6);
    // The level 123.4 appears as 123,00: levels are rounded to whole euros in the heading, and the
    // fit uses the rounded ones.
    EXPECT_EQ(t[0], (QStringList {QStringLiteral("vorl. SW [€]"), QStringLiteral("50,00 €"), QStringLiteral("123,00 €"),
                                  QStringLiteral("260,00 €"), QStringLiteral("a"), QStringLiteral("Sigma a"),
                                  QStringLiteral("b"), QStringLiteral("Sigma b"), QStringLiteral("Korrel.")}));
    EXPECT_EQ(t[1][0], QStringLiteral("130.000,00"));
    EXPECT_EQ(t[1][1], QStringLiteral("0,8942")); // 0.7 * 0.13^-0.12
    // each row's a and b are the least-squares line of the rounded factors over ln(level)
    for (int r = 1; r < t.size(); ++r) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int g = 1; g <= 3; ++g) {
            // Has to round the level as the table does; with 123.4 instead of 123 the recomputed
            // line would differ from the stored one.
            const double x = std::log(std::round(kGruppen[g - 1].Niveau)), y = zahl(t[r][g]);
            sx += x, sy += y, sxx += x * x, sxy += x * y;
        }
        const double a = (3 * sxy - sx * sy) / (3 * sxx - sx * sx), b = (sy - a * sx) / 3;
        // The tolerance is slightly more than half a unit of the fifth decimal, which leaves room
        // for the rounding of the stored text.
        EXPECT_NEAR(zahl(t[r][4]), a, 6e-6);
        EXPECT_NEAR(zahl(t[r][6]), b, 6e-6);
        EXPECT_FALSE(t[r][5].isEmpty());
        EXPECT_FALSE(t[r][8].isEmpty());
    }
    // Two series for each of the five rows; the second of a pair is the curve, drawn with 100
    // points.
    ASSERT_EQ(Sachwertfaktorstufen::Schritt2_Reihen(t).size(), 10);
    EXPECT_EQ(Sachwertfaktorstufen::Schritt2_Reihen(t)[0].Farbe, 128u); // clMaroon first
    EXPECT_EQ(Sachwertfaktorstufen::Schritt2_Reihen(t)[1].Punkte.size(), 100);
}

// A line over the levels needs at least three groups: one level gives no slope, and two leave
// nothing to adjust.
TEST(Sachwertfaktorstufen, Step2RefusesOneAndTwoGroups)
{
    test::RecordingDialogs d;
    Stufentabelle eins = schritt2({kGruppen[0]});
    // One message in total, although the table has five rows that cannot be fitted.
    EXPECT_EQ(d.texts(), QStringList {QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden.")});
    // The parameter columns start right after the levels, so a is in column 2 with one group and
    // in column 3 with two.
    EXPECT_TRUE(eins[1][2].isEmpty());
    d.messages.clear();
    Stufentabelle zwei = schritt2({kGruppen[0], kGruppen[2]});
    EXPECT_EQ(d.texts(), QStringList {QStringLiteral("Anzahl der Messwerte ist gleich der Anzahl der Unbekannten. GMM "
                                                     "kann nicht gerechnet werden.")});
    EXPECT_TRUE(zwei[1][3].isEmpty());
}

// Step 3 turns the table around: each column is a level, and its fit runs down the cost values.
// The factors come from the a and b of each step-2 row, which is why a gap there refuses the whole
// table.
TEST(Sachwertfaktorstufen, Step3TableLevelsAndFits)
{
    test::RecordingDialogs d;
    const Stufentabelle t2 = schritt2();
    std::optional<Stufentabelle> t3 =
        Sachwertfaktorstufen::Schritt3_Tabelle(t2, QStringLiteral("20"), QStringLiteral("5"));
    ASSERT_TRUE(t3);
    // Five rows for the parameters follow the rows of step 2.
    EXPECT_EQ(t3->size(), t2.size() + 5);
    EXPECT_EQ(t3->at(0),
              (QStringList {QStringLiteral("vorl. SW[Mio. €]"), QStringLiteral("20,00 €"), QStringLiteral("40,00 €"),
                            QStringLiteral("80,00 €"), QStringLiteral("160,00 €"), QStringLiteral("320,00 €")}));
    // The cost value is now in million euros, without a zero before the comma: 130000 becomes
    // ,13000.
    EXPECT_EQ(t3->at(1)[0], QStringLiteral(",13000"));
    EXPECT_EQ(t3->at(6)[0], QStringLiteral("a"));
    EXPECT_EQ(t3->at(10)[0], QStringLiteral("Korrel."));
    Sachwertfaktorstufen::Schritt3_Schaetzen(*t3);
    EXPECT_TRUE(d.texts().isEmpty()) << d.texts().join(QLatin1Char('|')).toStdString();
    for (int c = 1; c <= 5; ++c) {
        // Rows 1 to 5 hold the cost values, so a is in row 6 and b in row 8, each with its
        // standard deviation below.
        EXPECT_FALSE(t3->at(6)[c].isEmpty());
        EXPECT_FALSE(t3->at(8)[c].isEmpty());
    }
    EXPECT_EQ(Sachwertfaktorstufen::Schritt3_Reihen(*t3).size(), 10);

    // a start value of 0 leaves every level cell empty
    const std::optional<Stufentabelle> null =
        Sachwertfaktorstufen::Schritt3_Tabelle(t2, QStringLiteral("0"), QStringLiteral("2"));
    ASSERT_TRUE(null);
    // The logarithm of a level of 0 does not exist, so the cells stay empty, but the table is
    // still returned.
    EXPECT_TRUE(null->at(1)[1].isEmpty());
    // A start value that is no number ends in an exception, unlike the missing parameters below,
    // which lead to a message and an empty result.
    EXPECT_THROW(Sachwertfaktorstufen::Schritt3_Tabelle(t2, QStringLiteral("x"), QStringLiteral("5")), EConvertError);
    // a step-2 row without parameters
    Stufentabelle ohne = t2;
    // Clears a in the second row of values; a single gap is enough for the refusal.
    ohne[2][4].clear();
    EXPECT_FALSE(Sachwertfaktorstufen::Schritt3_Tabelle(ohne, QStringLiteral("20"), QStringLiteral("5")));
    // and without a step-2 table
    EXPECT_FALSE(Sachwertfaktorstufen::Schritt3_Tabelle({}, QStringLiteral("20"), QStringLiteral("5")));
    EXPECT_TRUE(d.texts().last().startsWith(
        QStringLiteral("Die aus Schritt 2 benötigten Funktionsparameter (a, b) wurden nicht vollständig berechnet.")));
}
