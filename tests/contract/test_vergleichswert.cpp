// The comparison value: factors by table and by formula, the overall
// factor of the ticked characteristics, the adjusted price and the price
// change, with their rounding and their messages.

#include "contract/vergleichswert.h"
#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cmath>
#include <stdexcept>

using namespace qz;
using namespace qz::contract;

namespace {

// Runs the calculation on a single in-memory row, with no database. Messages and coefficient
// requests go to callbacks that record them, so a test can check the results, what was reported
// and what was asked.
class VergleichswertTest : public ::testing::Test
{
protected:
    // The fields have to be defined before open(). The appended row is posted empty, so every
    // field starts as null and each test sets just what it needs. "%1" becomes the number of the
    // characteristic, for example M3_ART or W3_BO.
    void SetUp() override
    {
        using data::FieldType;
        for (const char *f : {"WERT", "VERGLEICHSGROESSE_WERT", "GES_FAKTOR", "ANGEP_KP", "ANGEPKP_IRW"})
            zeile.addFieldDef(QString::fromLatin1(f), FieldType::Float);
        zeile.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 100);
        for (int n = 1; n <= kVergleichsmerkmale; ++n) {
            for (const char *f :
                 {"M%1_ART", "M%1_NSL", "M%1_DATUMSWERT", "M%1_CBRUNDEN", "M%1_STELLENRUNDEN", "M%1_CB"})
                zeile.addFieldDef(QString::fromLatin1(f).arg(n), FieldType::Integer);
            for (const char *f : {"M%1_QUELLE", "M%1_GRUPPE", "M%1_FORMEL", "W%1", "W%1_BO", "M%1_BEZ"})
                zeile.addFieldDef(QString::fromLatin1(f).arg(n), FieldType::String, 100);
            zeile.addFieldDef(QStringLiteral("M%1_FAKTOR").arg(n), FieldType::Float);
        }
        zeile.open();
        zeile.append();
        zeile.post();
        rechnung.Melden = [this](const QString &text, MessageType) { meldungen << text; };
        // a table with the coefficients of its values
        rechnung.Koeffizient = [this](const Koeffizientenanfrage &a) {
            // Recorded before the lookup, so requests that end in an exception are kept as well.
            anfragen << a;
            // A missing entry is reported by an exception and not by 0, because 0 is a possible
            // coefficient with a behaviour of its own.
            if (!koeffizienten.contains(a.Wert))
                throw std::runtime_error("kein Eintrag");
            return koeffizienten.value(a.Wert);
        };
    }

    void setze(const QString &feld, const QVariant &wert)
    {
        zeile.edit();
        zeile.fieldByName(feld).setValue(wert);
        zeile.post();
    }
    // wv is the value of the comparison object and wb that of the object being valued; in a
    // formula they stand for MV and MB. The factor itself is left alone, so a value set before
    // remains until the calculation changes it.
    void merkmal(int n, int art, const QString &wv, const QString &wb, bool an = true)
    {
        setze(QStringLiteral("M%1_ART").arg(n), art);
        setze(QStringLiteral("W%1").arg(n), wv);
        setze(QStringLiteral("W%1_BO").arg(n), wb);
        setze(QStringLiteral("M%1_CB").arg(n), an ? 1 : 0);
    }
    // Gives the characteristic a source and a group, without which a table factor is not
    // calculated.
    void tabelle(int n)
    {
        setze(QStringLiteral("M%1_QUELLE").arg(n), QStringLiteral("Gutachterausschuss"));
        setze(QStringLiteral("M%1_GRUPPE").arg(n), QStringLiteral("Baujahr"));
    }
    // Null is returned as NaN, which equals nothing, so an empty field can never pass for 0 or for
    // an expected number.
    double wert(const QString &feld) const
    {
        const data::Field &f = zeile.fieldByName(feld);
        return f.isNull() ? std::nan("") : f.asFloat();
    }

    data::MemoryDataSet zeile;
    // Built from zeile, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    Vergleichswertrechnung rechnung {zeile};
    QStringList meldungen;
    QMap<QString, double> koeffizienten;
    QList<Koeffizientenanfrage> anfragen;
};

} // namespace

// The factors are 1.05 / 0.95 = 1.1053 and 98 / 100 = 0.98. Their product 1.0832 is rounded to
// 1.08, the price is 2300 * 1.08 = 2484, and 2484 / 2500 = 0.9936 is stored as 0.99.
TEST_F(VergleichswertTest, WorkedExample)
{
    setze(QStringLiteral("WERT"), 2500.0);
    setze(QStringLiteral("VERGLEICHSGROESSE_WERT"), 2300.0);
    merkmal(1, 1, QStringLiteral("1990"), QStringLiteral("1975"));
    tabelle(1);
    setze(QStringLiteral("M1_NSL"), 1);
    koeffizienten = {{QStringLiteral("1990"), 1.05}, {QStringLiteral("1975"), 0.95}};
    merkmal(2, 2, QStringLiteral("100"), QStringLiteral("98"));
    setze(QStringLiteral("M2_FORMEL"), QStringLiteral("MB/MV"));
    rechnung.Berechne_Anpassungsfaktoren();
    EXPECT_NEAR(wert(QStringLiteral("M1_FAKTOR")), 1.05 / 0.95, 1e-12); // unrounded
    EXPECT_NEAR(wert(QStringLiteral("M2_FAKTOR")), 0.98, 1e-12);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("GES_FAKTOR")), 1.08);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEP_KP")), 2484.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEPKP_IRW")), 0.99);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
    // the numeric table is asked first for the reference value, then for the sale
    ASSERT_EQ(anfragen.size(), 2);
    // The flag comes from M1_NSL, which was set to 1 above.
    EXPECT_TRUE(anfragen[0].Nummerisch);
    EXPECT_EQ(anfragen[0].Wert, QStringLiteral("1990"));
    EXPECT_EQ(anfragen[1].Wert, QStringLiteral("1975"));
}

TEST_F(VergleichswertTest, FormulaWithRoundingAndGermanNumbers)
{
    struct Fall {
        const char *formel, *wv, *wb;
        int runden, stellen;
        double faktor;
    };
    // The second and third case differ only in the rounding switch: 1 / 3 gives 0.33 with two
    // places and stays unrounded without. In the fourth, "1.000,0" is read as 1000 and "0,5" in
    // the formula as 0.5, so 1 + 100 / 1000 * 0.5 = 1.05.
    const Fall faelle[] = {
        {"MB/MV", "100", "120", 0, 0, 1.2},   {"MB/MV", "3", "1", 1, 2, 0.33},
        {"MB/MV", "3", "1", 0, 0, 1.0 / 3.0}, {"1+(MB-MV)/MV*0,5", "1.000,0", "1.100,0", 0, 0, 1.05},
        {"SQRT(MB/MV)", "4", "9", 1, 1, 1.5},
    };
    for (const Fall &f : faelle) {
        merkmal(3, 2, QString::fromLatin1(f.wv), QString::fromLatin1(f.wb));
        setze(QStringLiteral("M3_FORMEL"), QString::fromLatin1(f.formel));
        // All cases reuse characteristic 3, so both rounding fields are written every time;
        // otherwise the settings of the case before would still apply.
        setze(QStringLiteral("M3_CBRUNDEN"), f.runden);
        setze(QStringLiteral("M3_STELLENRUNDEN"), f.stellen);
        rechnung.Berechne_Anpassungsfaktor(3);
        EXPECT_NEAR(wert(QStringLiteral("M3_FAKTOR")), f.faktor, 1e-12) << f.formel;
    }
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(VergleichswertTest, MessagesPerCharacteristic)
{
    setze(QStringLiteral("M1_FAKTOR"), 0.5);
    merkmal(1, 2, QStringLiteral("alt"), QStringLiteral("1"));
    setze(QStringLiteral("M1_FORMEL"), QStringLiteral("MB/MV"));
    rechnung.Berechne_Anpassungsfaktor(1);
    // A value that is not a number empties the factor, so the old 0.5 cannot go on counting in the
    // overall factor.
    EXPECT_TRUE(std::isnan(wert(QStringLiteral("M1_FAKTOR"))));
    merkmal(2, 2, QStringLiteral("1"), QString());
    rechnung.Berechne_Anpassungsfaktor(2);
    // a formula that cannot be evaluated keeps the factor it had
    setze(QStringLiteral("M4_FAKTOR"), 0.7);
    // With MV = 0 the formula becomes 1/0. Both values are valid numbers, so this is a failure of
    // the formula and not of an input, and it is treated differently.
    merkmal(4, 2, QStringLiteral("0"), QStringLiteral("1"));
    setze(QStringLiteral("M4_FORMEL"), QStringLiteral("MB/MV"));
    rechnung.Berechne_Anpassungsfaktor(4);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("M4_FAKTOR")), 0.7);
    // a missing coefficient empties the factor
    setze(QStringLiteral("M5_FAKTOR"), 0.9);
    merkmal(5, 1, QStringLiteral("A"), QStringLiteral("B"));
    tabelle(5);
    koeffizienten = {{QStringLiteral("A"), 1.0}};
    rechnung.Berechne_Anpassungsfaktor(5);
    EXPECT_TRUE(std::isnan(wert(QStringLiteral("M5_FAKTOR"))));
    // Now both coefficients are missing, but only the comparison object's is reported: the
    // calculation stops at the first one it cannot find.
    koeffizienten.clear();
    rechnung.Berechne_Anpassungsfaktor(5);
    // The list is compared as a whole, which also fixes the order and shows that each failed
    // calculation gives exactly one message.
    EXPECT_EQ(meldungen,
              QStringList({QStringLiteral("Der Wert 1 des Vergleichsobjektes kann zur Berechnung des Anpassungsfaktors "
                                          "nicht herangezogen werden!"),
                           QStringLiteral("Der Wert 2 des Bewertungsobjektes kann zur Berechnung des Anpassungsfaktors "
                                          "nicht herangezogen werden!"),
                           QStringLiteral("Anpassungsfaktor 4 kann nicht berechnet werden!"),
                           QStringLiteral("Kein Umrechnungskoeffizient für Bewertungsobjektmerkmal 5 gefunden!"),
                           QStringLiteral("Kein Umrechnungskoeffizient für Vergleichsobjektmerkmal 5 gefunden!")}));
}

TEST_F(VergleichswertTest, TableFactorKeepsItsValueWithoutSourceOrForAZeroCoefficient)
{
    setze(QStringLiteral("M1_FAKTOR"), 1.3);
    merkmal(1, 1, QStringLiteral("A"), QStringLiteral("B"));
    rechnung.Berechne_Anpassungsfaktor(1); // no source, no group
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("M1_FAKTOR")), 1.3);
    tabelle(1);
    // A coefficient of 0 for the second value would be the divisor. The factor keeps its 1.3, and
    // no message is given.
    koeffizienten = {{QStringLiteral("A"), 1.0}, {QStringLiteral("B"), 0.0}};
    rechnung.Berechne_Anpassungsfaktor(1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("M1_FAKTOR")), 1.3);
    EXPECT_TRUE(meldungen.isEmpty());
    // coefficients are rounded to two places before the division
    koeffizienten = {{QStringLiteral("A"), 1.004}, {QStringLiteral("B"), 0.496}};
    // 1.004 becomes 1.00 and 0.496 becomes 0.50, so the factor is 2.0. Without this rounding it
    // would be about 2.024.
    rechnung.Berechne_Anpassungsfaktor(1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("M1_FAKTOR")), 1.0 / 0.5);
    // an empty kind empties the factor, another kind leaves it
    setze(QStringLiteral("M1_ART"), 7);
    rechnung.Berechne_Anpassungsfaktor(1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("M1_FAKTOR")), 2.0);
    setze(QStringLiteral("M1_ART"), QVariant());
    rechnung.Berechne_Anpassungsfaktor(1);
    EXPECT_TRUE(std::isnan(wert(QStringLiteral("M1_FAKTOR"))));
}

TEST_F(VergleichswertTest, OverallFactorOfTheTickedFactorsThatAreSet)
{
    setze(QStringLiteral("WERT"), 2000.0);
    setze(QStringLiteral("VERGLEICHSGROESSE_WERT"), 1800.0);
    // nothing ticked: no factor, the price is the comparison quantity
    setze(QStringLiteral("M1_FAKTOR"), 1.1);
    rechnung.Berechne_Gesamtfaktor();
    EXPECT_TRUE(std::isnan(wert(QStringLiteral("GES_FAKTOR"))));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEP_KP")), 1800.0);
    // The change is the price over the reference value, 1800 / 2000 = 0.9, and is calculated even
    // when there is no overall factor.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEPKP_IRW")), 0.9);
    // a ticked characteristic without factor does not count
    setze(QStringLiteral("M1_CB"), 1);
    setze(QStringLiteral("M2_CB"), 1);
    setze(QStringLiteral("M3_CB"), 0);
    setze(QStringLiteral("M3_FAKTOR"), 5.0);
    // Characteristic 2 is ticked but has no factor, and 3 has a factor of 5 but is not ticked.
    // Only 1.1 remains, so the price is 1800 * 1.1 = 1980.
    rechnung.Berechne_Gesamtfaktor();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("GES_FAKTOR")), 1.1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEP_KP")), 1980.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEPKP_IRW")), 0.99);
    // the price uses the rounded overall factor
    setze(QStringLiteral("M2_FAKTOR"), 0.987);
    rechnung.Berechne_Gesamtfaktor();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("GES_FAKTOR")), 1.09); // 1.0857
    // 1800 * 1.09 = 1962; with the unrounded 1.0857 it would be 1954.26.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("ANGEP_KP")), 1962.0);
    // without a reference value the change stays empty
    setze(QStringLiteral("WERT"), 0.0);
    // Calls the price step alone, which Berechne_Gesamtfaktor() otherwise brings about. A
    // reference value of 0 cannot be a divisor, so the old 0.99 must be cleared.
    rechnung.Berechne_Angepassten_Kaufpreis();
    EXPECT_TRUE(std::isnan(wert(QStringLiteral("ANGEPKP_IRW"))));
}

TEST(VergleichswertFormel, ValuesArePutInForMBThenMV)
{
    EXPECT_EQ(Formel_Einsetzen(QStringLiteral("MB/MV"), 120, 100), QStringLiteral("120/100"));
    // The values go in as plain text without brackets, so a negative MV after a minus sign gives
    // "--". Whatever evaluates the result has to cope with that.
    EXPECT_EQ(Formel_Einsetzen(QStringLiteral("(MB-MV)*0.5+MB"), 1.5, -2), QStringLiteral("(1.5--2)*0.5+1.5"));
    double z = 0;
    EXPECT_TRUE(Vergleichswert_Zahl(QStringLiteral("1.234,5"), z));
    EXPECT_DOUBLE_EQ(z, 1234.5);
    // Without a comma the point is read as the decimal point; together with a comma, as in
    // "1.234,5", it separates thousands.
    EXPECT_TRUE(Vergleichswert_Zahl(QStringLiteral("1234.5"), z));
    EXPECT_DOUBLE_EQ(z, 1234.5);
    EXPECT_FALSE(Vergleichswert_Zahl(QStringLiteral("gut"), z));
    EXPECT_FALSE(Vergleichswert_Zahl(QString(), z));
}
