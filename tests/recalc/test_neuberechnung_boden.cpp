// The land conversions and the comparison value through the recalculation
// of seeded contracts: the price converted to the standard land value with
// its location, floor-space and plot-shape factors, the adjustment switched
// off, the kinds of conversion, a factor of 0; the land value of a built-up
// plot with date, location and floor-space factors, the federal index, the
// growth rate and the standard plot sizes; the comparison value.

#include "platform/data/field.h"
#include "platform/firebird/statementtrace.h"
#include "tests/recalc/komplettberechnung_fixture.h"

#include <gtest/gtest.h>

using qz::test::KomplettberechnungTest;

namespace {

const QString kNullfaktor = QStringLiteral(
    "Der Faktor '%1' ist 0 und wurde als nicht angegeben behandelt (nicht in das Produkt der Faktoren übernommen).");

class BodenumrechnungTest : public KomplettberechnungTest
{
protected:
    // Undeveloped land of 500 m² sold for 100,000: 200 per m², standard land
    // value 180 plus contributions of 20; an earlier adjustment exists and
    // the price change is wanted.
    void bauland(int id, const QString &spalten, const QString &werte)
    {
        vertrag(id, 1, 100000, 500,
                QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT, BRW_WERT, BRW_NICHTENTHBEITR, BRW_NICHTENTHBEITR_FLAG, "
                               "BODENPREIS_AENDERUNG, BODENPREISAENDERUNG_FLAG, ")
                    + spalten,
                QStringLiteral("500, 180, 20, 1, 1, 1, ") + werte);
    }
    // A built-up plot of 2005 with one building.
    void bebaut(int id, double flaeche, const QString &spalten, const QString &werte)
    {
        vertrag(id, 2, 300000, flaeche, spalten, werte);
        exec(QStringList {QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='2005-01-01' WHERE ID=%1").arg(id),
                          QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG) "
                                         "VALUES (%1, %1, 1, 'Wohnhaus')")
                              .arg(id)});
    }
    void bundesindex()
    {
        exec(QStringList {QStringLiteral("DELETE FROM N_BW_ANP_STICHTAG"),
                          QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                                         "VALUES (2, 'b', '2010-01-01', 1.5)"),
                          QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                                         "VALUES (1, 'a', '2000-01-01', 1.0)")});
    }
    double zahl(int id, const char *spalte) { return land(id, spalte).toDouble(); }
};

} // namespace

TEST_F(BodenumrechnungTest, ThePriceIsConvertedByLocationFloorSpaceAndPlotShape)
{
    // location 1.10 x 0.95, federal-average curve at 0.8 against 1.2, plot shape 1.25
    bauland(1,
            QStringLiteral("BP_ANPASSUNG_FLAG, BP_ANP_LAGE_FLAG, LAGE_RELATIV_FAKT, "
                           "LAGE_HIMMEL_FAKT, BP_ANP_GFZ_FLAG, BP_ANP_GFZ_ART2, MASS_1, MASS_TATS_1, BRW_MASS_TEXT, "
                           "BRW_MASS_FAKT, BP_ANP_GRDSTFORM_FLAG, GRDST_ZUSCHNITT_FAKT"),
            QStringLiteral("1, 1, 1.10, 0.95, 1, 1, 1, 0.8, 1, 1.2, 1, 1.25"));
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_BRW_BAFREI"), 200);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_KAUFPREIS_BAFREI"), 200);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_LAGE_FAKT"), 0.96); // 1 / R3(1.045)
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GFZ_BWO"), 0.89);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GFZ_VGO"), 1.12);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GFZ_FAKT"), 1.26);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GFZ10_NORM"), 1.0);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GFZ10_FAKT"), 1.0 / 0.89); // not rounded
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GRDSTFORM_FAKT"), 0.8);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_PRODUKT"), 0.97); // R2(0.96 x 1.26 x 0.80)
    EXPECT_DOUBLE_EQ(zahl(1, "KAUFPREIS_ANGEPASST"), 194);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_PRODUKT_10"), 0.86); // R2(0.96 x 1.12 x 0.80)
    EXPECT_DOUBLE_EQ(zahl(1, "KAUFPREIS_ANGEPASST_10"), 172);
    EXPECT_DOUBLE_EQ(zahl(1, "BODENPREIS_AENDERUNG"), 0.97);
    // the relative land value the contract carried apart from its inputs is
    // computed anew, and the notes name old and new
    EXPECT_EQ(hinweise, QStringList {QStringLiteral("relativer Bodenwert aus den erfassten Eingaben neu berechnet: "
                                                    "99,00 -> 200,00")});
}

TEST_F(BodenumrechnungTest, WithoutAnEarlierAdjustmentOrSwitchedOffThePriceStays)
{
    bauland(1, QStringLiteral("BP_ANPASSUNG_FLAG, KAUFPREIS_ANGEPASST, BP_ANP_PRODUKT"), QStringLiteral("0, 7, 0.5"));
    // never adjusted before: nothing of the conversion is touched
    bauland(2, QStringLiteral("BP_ANPASSUNG_FLAG, KAUFPREIS_ANGEPASST"), QStringLiteral("1, 7"));
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BODENPREIS_AENDERUNG=NULL WHERE ID_VERTRAGSDATEN=2"));
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(rechnen(2)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "KAUFPREIS_ANGEPASST"), 200);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_PRODUKT"), 0.5) << "factors and products keep their values";
    EXPECT_DOUBLE_EQ(zahl(1, "BODENPREIS_AENDERUNG"), 1);
    EXPECT_DOUBLE_EQ(zahl(2, "KAUFPREIS_ANGEPASST"), 7);
    EXPECT_TRUE(land(2, "BP_ANP_BRW_BAFREI").isNull());
}

TEST_F(BodenumrechnungTest, EachKindOfConversionKeepsOrClearsItsFactor)
{
    // floor-space index from a local table without source: coefficients and
    // factors cleared; site coverage typed by hand: kept; plot area by a curve
    // kind that computes nothing for areas: cleared
    bauland(1,
            QStringLiteral("BP_ANPASSUNG_FLAG, BP_ANP_GFZ_FLAG, BP_ANP_GFZ_ART2, BP_ANP_GFZ_BWO, BP_ANP_GFZ_VGO, "
                           "BP_ANP_GFZ_FAKT, BP_ANP_GFZ10_NORM, BP_ANP_GFZ10_FAKT, BP_ANP_GRZ_FLAG, BP_ANP_GRZ_ART2, "
                           "BP_ANP_GRZ_FAKT, BP_ANP_FLAECHE_FLAG, BP_ANP_FLAECHE_ART2, BP_ANP_FLAECHE_FAKT"),
            QStringLiteral("1, 1, 3, 0.9, 1.1, 1.22, 1, 1.1, 1, 4, 1.15, 1, 1, 0.8"));
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    for (const char *s : {"BP_ANP_GFZ_BWO", "BP_ANP_GFZ_VGO", "BP_ANP_GFZ_FAKT", "BP_ANP_GFZ10_NORM",
                          "BP_ANP_GFZ10_FAKT", "BP_ANP_FLAECHE_FAKT"})
        EXPECT_TRUE(land(1, s).isNull()) << s;
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_GRZ_FAKT"), 1.15);
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_PRODUKT"), 1.15);
    EXPECT_DOUBLE_EQ(zahl(1, "KAUFPREIS_ANGEPASST"), 230);
}

TEST_F(BodenumrechnungTest, AFactorOfZeroCountsAsNotGivenWithANote)
{
    // one partial location factor of 0 and a typed site coverage factor of 0
    bauland(1,
            QStringLiteral("BP_ANPASSUNG_FLAG, BP_ANP_LAGE_FLAG, LAGE_RELATIV_FAKT, LAGE_HIMMEL_FAKT, "
                           "BP_ANP_GRZ_FLAG, BP_ANP_GRZ_ART2, BP_ANP_GRZ_FAKT"),
            QStringLiteral("1, 1, 0, 0.95, 1, 4, 0"));
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_LAGE_FAKT"), 1.05); // 1 / 0.95
    EXPECT_DOUBLE_EQ(zahl(1, "BP_ANP_PRODUKT"), 1.05);
    EXPECT_DOUBLE_EQ(zahl(1, "KAUFPREIS_ANGEPASST"), 210);
    EXPECT_DOUBLE_EQ(zahl(1, "BODENPREIS_AENDERUNG"), 1.05);
    EXPECT_TRUE(hinweise.contains(kNullfaktor.arg(QStringLiteral("LAGE_RELATIV_FAKT"))));
    EXPECT_TRUE(hinweise.contains(kNullfaktor.arg(QStringLiteral("BP_ANP_GRZ_FAKT"))));
}

TEST_F(BodenumrechnungTest, TheLandValueOfABuiltUpPlotFollowsDateLocationAndFloorSpace)
{
    bundesindex();
    // 200 + 15, federal index 1.25 at the contract date against 1.00, location
    // 0.95, floor-space coefficients typed 1.05 and 1.00; a switch of 2 is off
    bebaut(1, 600,
           QStringLiteral("BRW_WERT, BRW_NICHTENTHBEITR, BRW_STICHTAG, BW_ANPASSUNG_FLAG, BW_ANP_ZEIT_FLAG, "
                          "BW_ANP_ZEIT_ART2, BW_ANP_LAGE_FLAG, LAGE_RELATIV_FAKT, BW_ANP_GFZ_FLAG, BW_ANP_GFZ_ART2, "
                          "BW_ANP_GFZ_BWO, BW_ANP_GFZ_VGO, BW_ANP_GRDSTFORM_FLAG, GRDST_ZUSCHNITT_FAKT"),
           QStringLiteral("200, 15, '2000-01-01', 1, 1, 8, 1, 0.95, 1, 4, 1.05, 1.00, 2, 0.5"));
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "BRW_BAFREI"), 215);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_WERT"), 1.25); // 1.00 + 0.50 x 1827 / 3653
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_BRW"), 1.0);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_FAKT"), 1.25);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_LAGE_FAKT"), 0.95);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_LZK_WERT"), 215 * 1.25 * 0.95);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_GFZ_FAKT"), 1.05);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_BA_ZUST_FREI"), 268.08); // R2(215 x 1.25 x 0.95 x 1.05)
    EXPECT_FALSE(hinweise.contains(QStringLiteral("Schritt 'Calculate_Bodenwert_BebGS': nicht verfügbar")));
}

TEST_F(BodenumrechnungTest, TheDateFactorByFederalIndexGrowthRateAndPlotSizes)
{
    bundesindex();
    exec(QStringLiteral(
        "INSERT INTO N_GRDST_REGELGR (ID, ID_BAULNUTZ, MAXFLAECHE, FAKTORUBERFLAECHE) VALUES (1, 7, 800, "
        "50)"));
    const QString spalten = QStringLiteral("BRW_WERT, BRW_STICHTAG, BW_ANPASSUNG_FLAG, BW_ANP_ZEIT_FLAG, "
                                           "BW_ANP_ZEIT_ART2, BW_ANP_ZEIT_DYNAMIK, BW_ANP_FLAECHE_FLAG, "
                                           "BW_ANP_FLAECHE_ART2, BAUW_TYP");
    // a standard land value dated before the first row of the federal table
    bebaut(1, 600, spalten, QStringLiteral("100, '1990-01-01', 1, 1, 8, NULL, 0, NULL, NULL"));
    // 720 days at 3 % a year; the plot of 1,200 m² above the standard size of 800 m²
    bebaut(2, 1200, spalten, QStringLiteral("100, '2003-01-12', 1, 1, 9, 3, 1, 10, 7"));
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_WERT"), 1.0);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_BRW"), 1.0);
    EXPECT_DOUBLE_EQ(zahl(1, "BW_ANP_ZEIT_FAKT"), 1.0);
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Eine automatische Stichtagsanpassung ist nicht möglich, weil für den "
                                                 "gewählten Stichtag kein Index zur Verfügung steht.")));
    ASSERT_TRUE(rechnen(2)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(2, "BW_ANP_ZEIT_FAKT"), 1.06);
    EXPECT_DOUBLE_EQ(zahl(2, "BW_ANP_FLAECHE_FAKT"), 0.83); // R0(100,000 / 1,200) = 83 over 100
    EXPECT_DOUBLE_EQ(zahl(2, "BW_BA_ZUST_FREI"), 87.98); // R2(100 x 1.06 x 0.83)
}

TEST_F(BodenumrechnungTest, TheComparisonValueFromItsFeatureFactors)
{
    vertrag(1, 2, 300000, 600);
    // feature 1: lookup table without source (keeps 1.1); 2: formula without
    // the object's value (cleared); 3: another kind (typed 0.9 kept); 4: set
    // but not switched on
    exec(QStringLiteral(
        "INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, WERT, VERGLEICHSGROESSE_WERT, M1_ART, M1_GRUPPE, "
        "M1_FAKTOR, M1_CB, M2_ART, M2_FORMEL, W2, M2_FAKTOR, M2_CB, M3_ART, M3_FAKTOR, M3_CB, M4_ART, M4_FAKTOR, "
        "M4_CB) "
        "VALUES (1, 1, 2500, 2000, 1, 'G', 1.1, 1, 2, 'MV/MB', '120', 5, 1, 7, 0.9, 1, 7, 1.3, 0)"));
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const auto v = [this](const char *s) { return wert("VERGLEICHSWERT", "ID_VERTRAGSDATEN", 1, s); };
    EXPECT_DOUBLE_EQ(v("M1_FAKTOR").toDouble(), 1.1);
    EXPECT_TRUE(v("M2_FAKTOR").isNull());
    EXPECT_DOUBLE_EQ(v("M3_FAKTOR").toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(v("GES_FAKTOR").toDouble(), 0.99);
    EXPECT_DOUBLE_EQ(v("ANGEP_KP").toDouble(), 1980);
    EXPECT_DOUBLE_EQ(v("ANGEPKP_IRW").toDouble(), 0.79);
    EXPECT_TRUE(v("M5_FAKTOR").isNull());
}

// The field choices of the comparison value read the stored rows, so the
// run commits what it wrote before them; a comparison value that names
// none is computed in the run's one transaction, which a failure then
// takes back whole.
TEST_F(BodenumrechnungTest, AComparisonValueWithoutFieldChoicesStaysInTheRunsOneTransaction)
{
    vertrag(1, 2, 300000, 600);
    exec(QStringList {
        QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (1, 1, 1000)"),
        QStringLiteral("INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, WERT, M1, M3_ART, M3_FAKTOR, M3_CB) "
                       "VALUES (1, 1, 2500, '0', 7, 0.9, 1)")});
    {
        qz::fb::StatementTrace spur(dm->IBDatabase_Quendra);
        ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        for (const auto &e : spur.entries())
            EXPECT_NE(e.text, QLatin1String("COMMIT RETAINING"));
    }
    EXPECT_DOUBLE_EQ(zahl(1, "SUMME_BESONDERHEITEN"), 1000);
    EXPECT_DOUBLE_EQ(wert("VERGLEICHSWERT", "ID_VERTRAGSDATEN", 1, "GES_FAKTOR").toDouble(), 0.9);
    // a failing comparison value leaves the contract as it was
    exec(QStringLiteral("UPDATE BESONDERHEITEN SET WERT=3000"));
    TDM_Vertrag_Komplettberechnung::Schritt_Registrieren(
        QStringLiteral("Calc_Vergleichswert"),
        [](TDM_Vertrag_Komplettberechnung &) { throw std::runtime_error("Vergleichswert fehlgeschlagen"); });
    EXPECT_FALSE(rechnen(1));
    TDM_Vertrag_Komplettberechnung::Schritt_Entfernen(QStringLiteral("Calc_Vergleichswert"));
    EXPECT_DOUBLE_EQ(zahl(1, "SUMME_BESONDERHEITEN"), 1000);
}

TEST_F(BodenumrechnungTest, PriceRatiosOfDevelopingLandAndCondominiums)
{
    // the ratio is taken before the cleaned price is recomputed, from the stored one
    vertrag(1, 3, 100000, 1000, QStringLiteral("BRW_WERT, KAUFPREIS_BEREINIGT_QM"), QStringLiteral("80, 100"));
    vertrag(2, 3, 100000, 1000, QStringLiteral("BRW_WERT, BER_KP_BRW"), QStringLiteral("0, 3"));
    vertrag(3, 5, 250000, 1000, QStringLiteral("ANP_ZUSCHLAEGE"), QStringLiteral("4"));
    exec(QStringList {
        QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (1, 3, 10000)"),
        QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, STELLPLAETZE_WERT) VALUES (3, 15000)"),
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, FLAECHE_MEH_P) VALUES (3, 3, 1, 80)")});
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(rechnen(2)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(rechnen(3)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(zahl(1, "BER_KP_BRW"), 1.25); // 100 / 80
    EXPECT_TRUE(land(2, "BER_KP_BRW").isNull());
    EXPECT_DOUBLE_EQ(wert("TEILEIGENTUM", "ID_VERTRAGSDATEN", 3, "REL_KAUFPREIS").toDouble(), 2812.5);
    // 240,000 / 1,000 m² less the surcharges of 4
    EXPECT_DOUBLE_EQ(kopf(3, "BODENWERT_REL_ORT").toDouble(), 236);
}
