// The cost-approach result of a built-up contract through the
// recalculation: the sums of two buildings, the land value, the outdoor
// facilities, the Sachwert and its rounded form, the price ratios, the
// Sachwert factor and the capitalisation rate.

#include "tests/recalc/komplettberechnung_fixture.h"

#include <gtest/gtest.h>

using qz::test::KomplettberechnungTest;

TEST_F(KomplettberechnungTest, TheSachwertOfTwoBuildingsAndTheLand)
{
    // 1,000 m² at a standard land value of 100, sold for 300,000
    vertrag(1, 2, 300000, 1000, QStringLiteral("BRW_WERT"), QStringLiteral("100"));
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, GEBAEUDEWERT, MIETE_ORT_JAHR, BWK_WERT, "
            "RND, FLAECHE_MEH_P, NHK_BERART, FLAECHE) VALUES (1, 1, 1, 150000, 12000, 2000, 30, 100, 1, 200)"),
        // a second building measured by its cubic content: no common size
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, GEBAEUDEWERT, MIETE_ORT_JAHR, BWK_WERT, "
            "RND, FLAECHE_MEH_P, NHK_BERART, KUBUS) VALUES (2, 1, 0, 50000, 6000, 1000, 30, 50, 3, 500)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, AAN_ART, AAN_PROZ, PAUSCH_NGEB) VALUES (1, 1, 5, 0)")});
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const auto s = [this](const char *spalte) { return wert("SACHWERT", "ID_VERTRAGSDATEN", 1, spalte); };
    EXPECT_DOUBLE_EQ(land(1, "BODENWERT").toDouble(), 100000);
    EXPECT_DOUBLE_EQ(s("GEBAEUDEWERT").toDouble(), 200000);
    EXPECT_DOUBLE_EQ(s("MIETE_ORT_JAHR").toDouble(), 18000);
    EXPECT_DOUBLE_EQ(s("BWK_WERT").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(s("FLAECHE_MEH_P").toDouble(), 150);
    EXPECT_DOUBLE_EQ(s("AAN_WERT").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(s("ZEITWERT").toDouble(), 210000);
    EXPECT_DOUBLE_EQ(s("ZWSUMME1").toDouble(), 310000);
    EXPECT_DOUBLE_EQ(s("WERT_RD").toDouble(), 310000);
    EXPECT_DOUBLE_EQ(s("REINERTRAG").toDouble(), 15000);
    EXPECT_DOUBLE_EQ(s("BER_KP_REINERTRAG").toDouble(), 20);
    EXPECT_EQ(s("BER_KP_BRIBGFUR_EINHEIT").toInt(), 3);
    EXPECT_TRUE(s("BER_KP_BRIBGFUR").isNull());
    EXPECT_DOUBLE_EQ(s("BERKP_O_NG_WF").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(s("ANTEIL_BAUL_ANLAGEN").toDouble(), 200000);
    EXPECT_DOUBLE_EQ(s("MARKTANPASSUNGSFAKTOR").toDouble(), 0.97);
    // net income 15,000, remaining useful life 30, land 100,000 of 300,000
    EXPECT_DOUBLE_EQ(s("LIEGENSCHAFTSZINS").toDouble(), 3.76);
    EXPECT_EQ(s("LZS_NEGATIV").toInt(), 0);
}
