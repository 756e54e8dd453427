// Adjusted price, land value, relative land value and its check, the
// adjusted standard land value, the location and standard-plot-size factors.

#include "core/calcrout.h"
#include "core/ematherror.h"
#include "platform/data/updatesql.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

TEST_F(FeldlogikTest, PricePerSquareMetreIsNotRounded)
{
    struct Fall {
        QVariant flaeche;
        double kaufpreisQm;
    };
    // the rule's cases are in test_vertragsregeln; here the change handler
    // uses it; an area of 0 is none: the price per m² stays as it was
    const Fall faelle[] = {{333, 100000.0 / 333}, {0, 100000.0 / 333}};
    const int id = anlegen(1, 2);
    oeffnen(id);
    setze(v(), "KAUFPREIS", 100000);
    for (const Fall &f : faelle) {
        setze(v(), "GR_GESAMTFLAECHE", f.flaeche);
        EXPECT_TRUE(GleichOderLeer(wert(v(), "KAUFPREIS_QM"), f.kaufpreisQm, 0)) << f.flaeche.toString().toStdString();
    }
}

TEST_F(FeldlogikTest, AdjustedPriceWithFeaturesAndSubAreas)
{
    struct Fall {
        int teilmarkt, objektart;
        double kaufpreis, flaeche;
        double besonderheit, teilflaeche, teilwert, modernisierung;
        // condominium row: parts, fittings, inventory, special use, parking
        double te[5];
        double bereinigt, flaecheBereinigt, qm, summe;
    };
    const Fall faelle[] = {
        // the worked example: 250000 - 10000 over 1000 - 200 m²
        {1, 2, 250000, 1000, 10000, 200, 0, 0, {0, 0, 0, 0, 0}, 240000, 800, 300, 10000},
        // sub-area value and modernisation count among the features
        {1, 2, 250000, 1000, 10000, 200, 5000, 2500, {0, 0, 0, 0, 0}, 232500, 800, 290.62, 17500}, // 290.625 to even
        // condominium: the extras of the condominium row come off as well
        {4, 13, 300000, 100, 0, 0, 0, 0, {1000, 2000, 3000, 4000, 5000}, 285000, 100, 2850, 0},
        // the same extras do not count for undeveloped land
        {1, 2, 300000, 100, 0, 0, 0, 0, {1000, 2000, 3000, 4000, 5000}, 300000, 100, 3000, 0},
        // no area: no cleaned area and no price per m² (not 0)
        {1, 2, 50000, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}, 50000, kLeer, kLeer, 0},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(f.teilmarkt, f.objektart);
        preiszeilen(id, {f.besonderheit,
                         f.modernisierung,
                         f.teilflaeche,
                         f.teilwert,
                         {f.te[0], f.te[1], f.te[2], f.te[3], f.te[4]}});
        oeffnen(id);
        setze(v(), "GR_GESAMTFLAECHE", f.flaeche);
        setze(v(), "KAUFPREIS", f.kaufpreis);
        EXPECT_TRUE(GleichOderLeer(wert(land(), "SUMME_BESONDERHEITEN"), f.summe)) << id;
        EXPECT_TRUE(GleichOderLeer(wert(land(), "FLAECHE_ABW_TEILB"), f.teilflaeche)) << id;
        EXPECT_TRUE(GleichOderLeer(wert(land(), "KAUFPREIS_BEREINIGT"), f.bereinigt)) << id;
        EXPECT_TRUE(GleichOderLeer(wert(land(), "GRUNDSTUECKSFLAECHE_BEREINIGT"), f.flaecheBereinigt)) << id;
        EXPECT_TRUE(GleichOderLeer(wert(land(), "KAUFPREIS_BEREINIGT_QM"), f.qm)) << id;
        // without contributions the price per m² goes to the land price index unchanged
        EXPECT_TRUE(GleichOderLeer(wert(land(), "BP_ANP_KAUFPREIS_BAFREI"), f.qm)) << id;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, FeaturesOfACondominiumCountWithTheShare)
{
    struct Fall {
        int anteil, von;
        double summe, flaeche;
    };
    // 40 m² worth 4000 with a share of 250/1000; without a share the value
    // drops out and the area stays whole
    const Fall faelle[] = {{250, 1000, 1000, 10}, {250, 0, 0, 40}};
    for (const Fall &f : faelle) {
        const int id = anlegen(4, 14);
        exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE, WERT) VALUES "
                            "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 40, 4000)")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(f.anteil)
                 .arg(f.von));
        oeffnen(id);
        EXPECT_TRUE(GleichOderLeer(wert(land(), "SUMME_BESONDERHEITEN"), f.summe));
        EXPECT_TRUE(GleichOderLeer(wert(land(), "FLAECHE_ABW_TEILB"), f.flaeche));
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, ContributionsAndLandPriceChange)
{
    const int id = anlegen(1, 2, QStringLiteral("1000"));
    oeffnen(id);
    // all contributions empty: an old sum is emptied
    setze(land(), "ANP_ZUSCHLAEGE", 7);
    dm->Calc_ANP_Zuschlaege();
    EXPECT_TRUE(std::isnan(wert(land(), "ANP_ZUSCHLAEGE")));
    setze(land(), "ANP_ERSCHL", 12.5);
    land().fieldByName(QStringLiteral("ANP_SONST2_WERT")).setAsFloat(2.25);
    dm->Calc_ANP_Zuschlaege();
    EXPECT_EQ(wert(land(), "ANP_ZUSCHLAEGE"), 14.75);
    // and emptied again once all six are emptied
    land().fieldByName(QStringLiteral("ANP_ERSCHL")).clear();
    land().fieldByName(QStringLiteral("ANP_SONST2_WERT")).clear();
    dm->Calc_ANP_Zuschlaege();
    EXPECT_TRUE(std::isnan(wert(land(), "ANP_ZUSCHLAEGE")));
    setze(land(), "ANP_ERSCHL", 12.5);
    land().fieldByName(QStringLiteral("ANP_SONST2_WERT")).setAsFloat(2.25);
    dm->Calc_ANP_Zuschlaege();

    land().fieldByName(QStringLiteral("BP_ANP_ZUSCHLAEGE_FLAG")).setAsInteger(1);
    land().fieldByName(QStringLiteral("KAUFPREIS_ANGEPASST")).setAsFloat(250);
    land().fieldByName(QStringLiteral("BP_ANP_BRW_BAFREI")).setAsFloat(300);
    setze(v(), "KAUFPREIS", 200000);
    EXPECT_EQ(wert(land(), "KAUFPREIS_BEREINIGT_QM"), 200);
    EXPECT_EQ(wert(land(), "BP_ANP_KAUFPREIS_BAFREI"), 214.75);
    EXPECT_DOUBLE_EQ(wert(land(), "BODENPREIS_AENDERUNG"), 0.833);
    // without an adjusted price the change is emptied
    land().fieldByName(QStringLiteral("KAUFPREIS_ANGEPASST")).clear();
    setze(v(), "KAUFPREIS", 210000);
    EXPECT_TRUE(std::isnan(wert(land(), "BODENPREIS_AENDERUNG")));
}

TEST_F(FeldlogikTest, RatioToTheStandardLandValueOfDevelopingLand)
{
    struct Fall {
        int objektart;
        QVariant brw;
        double verhaeltnis;
    };
    const Fall faelle[] = {{3, 100, 0.5}, {3, 0, kLeer}, {3, QVariant(), kLeer}, {2, 100, kLeer}};
    for (const Fall &f : faelle) {
        const int id = anlegen(1, f.objektart, QStringLiteral("1000"));
        oeffnen(id);
        setze(v(), "KAUFPREIS", 50000);
        setze(land(), "BRW_WERT", f.brw);
        EXPECT_TRUE(GleichOderLeer(wert(land(), "BER_KP_BRW"), f.verhaeltnis)) << f.objektart;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, LandValueWithTheCoOwnershipShare)
{
    struct Fall {
        int teilmarkt, objektart;
        QString anteil, von;
        double zustandsfrei, brw, bodenwert;
    };
    const Fall faelle[] = {
        {4, 13, QStringLiteral("250"), QStringLiteral("1000"), 0, 250, 50000}, // 800 m² × 250 × 0.25
        {4, 13, QStringLiteral("250"), QStringLiteral("0"), 0, 250, 200000}, // no share: whole plot
        {3, 15, QStringLiteral("100"), QStringLiteral("1000"), 0, 250, 20000}, // condominium right, unbuilt
        {1, 2, QStringLiteral("250"), QStringLiteral("1000"), 0, 250, 200000}, // the share only for condominiums
        {1, 2, QStringLiteral("1"), QStringLiteral("1"), 300, 250, 240000}, // the adjusted value wins
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(f.teilmarkt, f.objektart, QStringLiteral("1000"));
        exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE) VALUES "
                            "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 200)")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, %2, %3)")
                 .arg(id)
                 .arg(f.anteil, f.von));
        oeffnen(id);
        setze(land(), "BRW_WERT", f.brw);
        land().fieldByName(QStringLiteral("BW_BA_ZUST_FREI")).setAsFloat(f.zustandsfrei);
        dm->Calc_Bodenwert();
        EXPECT_EQ(wert(land(), "GRUNDSTUECKSFLAECHE_BEREINIGT"), 800);
        EXPECT_EQ(wert(land(), "BODENWERT"), f.bodenwert) << f.objektart << " " << f.von.toStdString();
        dm->Close_Vertragsdaten();
    }
}

// A condominium whose share is not given (its part empty) has no land value
// to compute: the captured one stays, not 0.
TEST_F(FeldlogikTest, LandValueOfACondominiumWithoutItsShareStaysAsCaptured)
{
    const int id = anlegen(4, 13, QStringLiteral("1000"));
    exec({QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, NULL, 1000)")
              .arg(id),
          QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BODENWERT) VALUES (%1, 12345)").arg(id)});
    oeffnen(id);
    setze(land(), "BRW_WERT", 250);
    dm->Calc_Bodenwert();
    EXPECT_EQ(wert(land(), "BODENWERT"), 12345);
    dm->Close_Vertragsdaten();
}

// The land value follows each of its inputs as it is typed: the standard
// land value, the adjusted value and the total area.
TEST_F(FeldlogikTest, LandValueFollowsItsInputsAtOnce)
{
    oeffnen(anlegen(1, 2));
    setze(land(), "BRW_WERT", 180);
    // no area yet: no land value (not 0)
    EXPECT_TRUE(GleichOderLeer(wert(land(), "BODENWERT"), kLeer));
    setze(v(), "GR_GESAMTFLAECHE", 650);
    EXPECT_EQ(wert(land(), "BODENWERT"), 117000);
    setze(land(), "BRW_WERT", 200);
    EXPECT_EQ(wert(land(), "BODENWERT"), 130000);
    setze(land(), "BW_BA_ZUST_FREI", 150);
    EXPECT_EQ(wert(land(), "BODENWERT"), 97500);
    dm->Close_Vertragsdaten();
}

TEST_F(FeldlogikTest, RelativeLandValueOfUndevelopedLand)
{
    const int id = anlegen(1, 2, QStringLiteral("1000"));
    exec(QStringLiteral(
             "INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (GEN_ID(G_BESONDERHEITEN, 1), %1, 10000)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE) VALUES "
                        "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 200)")
             .arg(id));
    oeffnen(id);
    setze(v(), "KAUFPREIS", 250000);
    setze(land(), "ANP_ZUSCHLAEGE", 20);
    dm->Calc_Bodenwert_Relativ();
    EXPECT_EQ(wert(v(), "BODENWERT_RELATIV"), 300);
    EXPECT_EQ(wert(v(), "BODENWERT_REL_ORT"), 280);
    EXPECT_EQ(wert(v(), "BODENWERT_REL_RD"), 300);
    // the whole area a differing sub-area: no area to relate the price to,
    // the values stay as they were (not emptied, not 0)
    setze(v(), "GR_GESAMTFLAECHE", 200);
    dm->Calc_Bodenwert_Relativ();
    EXPECT_EQ(wert(v(), "BODENWERT_RELATIV"), 300);
    EXPECT_EQ(wert(v(), "BODENWERT_REL_ORT"), 280);
    EXPECT_EQ(wert(v(), "BODENWERT_REL_RD"), 300);
}

TEST_F(FeldlogikTest, NoInfinityWhenTheAreaRoundsToZero)
{
    // 0.004 m² left: not zero by the zero test, but zero after rounding to
    // 2 places; the division raises instead of storing an infinity
    const int id = anlegen(1, 2);
    oeffnen(id);
    setze(v(), "KAUFPREIS", 1000);
    setze(v(), "GR_GESAMTFLAECHE", 0.004);
    v().fieldByName(QStringLiteral("BODENWERT_RELATIV")).setAsFloat(5);
    EXPECT_THROW(dm->Calc_Bodenwert_Relativ(), EMathError);
    EXPECT_EQ(wert(v(), "BODENWERT_RELATIV"), 5);
}

TEST_F(FeldlogikTest, RelativePriceOfACondominiumInHalfUnits)
{
    struct Fall {
        int objektart;
        double kaufpreis, stellplaetze;
        QVariant wohnen, gewerbe;
        double relativ;
    };
    const Fall faelle[] = {
        {13, 150000, 0, 70, QVariant(), 2143.0}, // 2142.857 -> 2143.0
        {13, 123425, 0, 100, QVariant(), 1234.0}, // 1234.25: 2468.5 half units -> 2468
        {13, 123475, 0, 100, QVariant(), 1235.0}, // 1234.75: 2469.5 -> 2470 half units
        {13, 123450, 0, 100, QVariant(), 1234.5},
        {13, 160000, 10000, 70, QVariant(), 2143.0}, // parking spaces come off
        {14, 100000, 0, 70, 80, 1250.0}, // part ownership: commercial area
        {14, 100000, 0, 70, QVariant(), 99}, // no commercial area: the captured value stays
        {13, 100000, 0, 0, 50, 99},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(4, f.objektart, QStringLiteral("500"));
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, STELLPLAETZE_WERT, REL_KAUFPREIS) "
                            "VALUES (%1, %2, 99)")
                 .arg(id)
                 .arg(f.stellplaetze));
        gebaeude.setze(f.wohnen, f.gewerbe);
        oeffnen(id);
        setze(v(), "KAUFPREIS", f.kaufpreis);
        dm->Calc_Bodenwert_Relativ();
        ASSERT_TRUE(te().isActive()); // opened for the computation
        EXPECT_TRUE(GleichOderLeer(wert(te(), "REL_KAUFPREIS"), f.relativ)) << f.kaufpreis;
        dm->Close_Vertragsdaten();
        EXPECT_FALSE(te().isActive());
    }
}

TEST_F(FeldlogikTest, DeviationFromTheStandardLandValue)
{
    const QString meldung = QStringLiteral(
        "Der (unangepasste) relative Bodenwert(Kaufpreis/Grundstücksfläche) weicht sehr stark (mehr als 25%) von dem "
        "angegebenen zugehörigen Bodenrichtwert ab.");
    struct Fall {
        int objektart;
        double relativ;
        QVariant brw, br;
        bool meldung;
    };
    const Fall faelle[] = {
        {2, 200, 251, QVariant(), true}, // q = 1.255
        {2, 200, 250, QVariant(), false}, // q = 1.25
        {2, 200, 150, QVariant(), false}, // q = 0.75
        {2, 200, 149, QVariant(), true},  {2, 200, 0, QVariant(), false}, // no standard land value
        {2, 0, 500, QVariant(), false}, // no relative value
        {4, 200, QVariant(), 300, true}, // agricultural land: BR_WERT
        {4, 200, 300, 220, false},        {3, 200, 500, QVariant(), false}, // developing land is not checked
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(1, f.objektart);
        oeffnen(id);
        setze(land(), "BRW_WERT", f.brw);
        land().fieldByName(QStringLiteral("BR_WERT")).setValue(f.br);
        setze(v(), "BODENWERT_RELATIV", f.relativ);
        dialogs.messages.clear();
        dm->Check_RelBodenwert();
        EXPECT_EQ(dialogs.texts().contains(meldung), f.meldung) << f.objektart << " " << f.brw.toString().toStdString();
        if (f.meldung) {
            EXPECT_EQ(dialogs.messages.first().type, MessageType::Information);
            EXPECT_EQ(dialogs.messages.first().buttons, DialogButtons(DialogButton::Ok));
        }
        dm->Close_Vertragsdaten();
    }
    // with the land row closed the stored standard land value counts
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT) VALUES (%1, 400)").arg(id));
    oeffnen(id);
    setze(v(), "BODENWERT_RELATIV", 200);
    land().close();
    dialogs.messages.clear();
    dm->Check_RelBodenwert();
    EXPECT_TRUE(dialogs.texts().contains(meldung));
}

TEST_F(FeldlogikTest, AdjustedStandardLandValueChain)
{
    struct Fall {
        int anpassung;
        QList<int> flags; // ZEIT, LAGE, BAULNUTZ, GFZ, GRZ, FLAECHE, BAUWEISE, GRDSTFORM
        QList<QVariant> faktoren;
        double bafrei, lzk, zustandsfrei;
    };
    const QList<QVariant> faktoren {1.1, 0.9, QVariant(), 1.05, 0.8, 1.2, 1.0, 0.95};
    const Fall faelle[] = {
        // the worked example: only the date with 1.1
        {1, {1, 0, 0, 0, 0, 0, 0, 0}, faktoren, 220, 220 * 1.1, 242.00},
        // date and location give the location-class value; an empty factor is left out
        {1, {1, 1, 1, 0, 0, 0, 0, 0}, faktoren, 220, 220 * 1.1 * 0.9, 217.8},
        // all factors: each rounded to 2 places, the product too
        {1, {1, 1, 1, 1, 1, 1, 1, 1}, faktoren, 220, 220 * 1.1 * 0.9, 220 * 1.1 * 0.9 * 1.05 * 0.8 * 1.2 * 0.95},
        // conversion switched off: the contribution-free value, LZK unchanged
        {0, {1, 1, 1, 1, 1, 1, 1, 1}, faktoren, 220, 17, 220},
    };
    const char *flagNamen[] = {"BW_ANP_ZEIT_FLAG",     "BW_ANP_LAGE_FLAG",     "BW_ANP_BAULNUTZ_FLAG",
                               "BW_ANP_GFZ_FLAG",      "BW_ANP_GRZ_FLAG",      "BW_ANP_FLAECHE_FLAG",
                               "BW_ANP_BAUWEISE_FLAG", "BW_ANP_GRDSTFORM_FLAG"};
    const char *faktorNamen[] = {"BW_ANP_ZEIT_FAKT",     "BW_ANP_LAGE_FAKT",    "BW_ANP_BAULNUTZ_FAKT",
                                 "BW_ANP_GFZ_FAKT",      "BW_ANP_GRZ_FAKT",     "BW_ANP_FLAECHE_FAKT",
                                 "BW_ANP_BAUWEISE_FAKT", "GRDST_ZUSCHNITT_FAKT"};
    for (const Fall &f : faelle) {
        const int id = anlegen(1, 2);
        oeffnen(id);
        setze(land(), "BRW_WERT", 200);
        land().fieldByName(QStringLiteral("BRW_NICHTENTHBEITR")).setAsFloat(20);
        land().fieldByName(QStringLiteral("BW_ANPASSUNG_FLAG")).setAsInteger(f.anpassung);
        land().fieldByName(QStringLiteral("BW_ANP_LZK_WERT")).setAsFloat(17);
        for (int i = 0; i < 8; ++i) {
            land().fieldByName(QString::fromLatin1(flagNamen[i])).setAsInteger(f.flags[i]);
            land().fieldByName(QString::fromLatin1(faktorNamen[i])).setValue(f.faktoren[i]);
        }
        EXPECT_TRUE(dm->Calc_BRW_Angepasst());
        EXPECT_EQ(wert(land(), "BRW_BAFREI"), f.bafrei);
        EXPECT_DOUBLE_EQ(wert(land(), "BW_ANP_LZK_WERT"), f.lzk);
        EXPECT_DOUBLE_EQ(wert(land(), "BW_BA_ZUST_FREI"), Runden(2, f.zustandsfrei)) << f.flags[7];
        dm->Close_Vertragsdaten();
    }
    // read-only: nothing
    const int id = anlegen(1, 2);
    oeffnen(id, true);
    EXPECT_FALSE(dm->Calc_BRW_Angepasst());
}

TEST_F(FeldlogikTest, StandardPlotSizeFactor)
{
    exec(QStringLiteral(
        "INSERT INTO N_GRDST_REGELGR (ID, ID_BAULNUTZ, MAXFLAECHE, FAKTORUBERFLAECHE) VALUES (1, 3, 600, 30)"));
    struct Fall {
        QVariant typ;
        double flaeche, brw;
        double faktor;
    };
    const Fall faelle[] = {
        {3, 1000, 200, 0.72}, // (600·200 + 200·400·0.3) / 1000 = 144 -> 144 / 200
        {3, 500, 200, 1.00}, // within the standard size
        {3, 1000, 210, 0.72}, // 151.2 -> 151 -> 0.719...
        {7, 1000, 200, 0.0}, // no standard size: the whole area above 0 m² is worth nothing extra
        {QVariant(), 1000, 200, kLeer},
        {3, 0, 200, kLeer},
        {3, 1000, 0, kLeer},
    };
    for (const Fall &f : faelle) {
        const int id = anlegen(1, 2, QString::number(f.flaeche));
        oeffnen(id);
        setze(land(), "BAUW_TYP", f.typ);
        land().fieldByName(QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT")).setAsFloat(f.flaeche);
        land().fieldByName(QStringLiteral("BRW_WERT")).setAsFloat(f.brw);
        land().fieldByName(QStringLiteral("BW_ANP_FLAECHE_FAKT")).setAsFloat(9);
        dm->Calc_Regelgrundstueck_Faktor(land(), QStringLiteral("BW_ANP_FLAECHE_FAKT"));
        EXPECT_TRUE(GleichOderLeer(wert(land(), "BW_ANP_FLAECHE_FAKT"), f.faktor, 1e-12))
            << f.typ.toString().toStdString() << " " << f.flaeche << " " << f.brw;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, LocationFactor)
{
    struct Fall {
        QVariant relativ, himmel, erschliess, sonstige;
        double faktor;
    };
    const Fall faelle[] = {
        {1.1, QVariant(), 0.9, QVariant(), 0.99},
        {0, QVariant(), 0, QVariant(), kLeer},
        {QVariant(), QVariant(), QVariant(), QVariant(), kLeer},
        {1.1, 1.0, 0, 1.2, 0}, // a zero is not left out
        {1.234, 1.0, 1.0, 1.0, 1.23}, // factors rounded to 2 places
    };
    const int id = anlegen(1, 2);
    oeffnen(id);
    for (const Fall &f : faelle) {
        setze(land(), "LAGE_RELATIV_FAKT", f.relativ);
        land().fieldByName(QStringLiteral("LAGE_HIMMEL_FAKT")).setValue(f.himmel);
        land().fieldByName(QStringLiteral("LAGE_SONSTIGE_FAKT")).setValue(f.sonstige);
        land().fieldByName(QStringLiteral("LAGE_ERSCHLIESS_FAKT")).setValue(f.erschliess); // only this one recomputes
        EXPECT_TRUE(GleichOderLeer(wert(land(), "BW_ANP_LAGE_FAKT"), f.faktor)) << f.relativ.toString().toStdString();
    }
}

TEST_F(FeldlogikTest, LandValueChangeList)
{
    const int id = anlegen(1, 2, QStringLiteral("1000"));
    oeffnen(id);
    EXPECT_FALSE(dm->Get_Bodenwert_Geaendert(id));
    setze(land(), "BRW_WERT", 100); // no land value before: not changed
    EXPECT_FALSE(dm->Get_Bodenwert_Geaendert(id));
    EXPECT_EQ(wert(land(), "BODENWERT"), 100000); // follows at once
    setze(land(), "BRW_WERT", 110); // a land value that the list has not seen
    EXPECT_EQ(wert(land(), "BODENWERT"), 110000);
    EXPECT_TRUE(dm->Get_Bodenwert_Geaendert(id));
    setze(land(), "BRW_WERT", 110); // the same land value as last time
    EXPECT_FALSE(dm->Get_Bodenwert_Geaendert(id));
    EXPECT_FALSE(dm->Get_Bodenwert_Geaendert(id + 1));
    // one record per contract, after the empty first one
    EXPECT_EQ(dm->BRW_Werte.size(), 2u);
}

TEST_F(FeldlogikTest, AdjustedPriceOfAnyDataset)
{
    const int id = anlegen(4, 13, QStringLiteral("1000"));
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS=300000 WHERE ID=%1").arg(id));
    exec(QStringLiteral("INSERT INTO ABW_TEILBEREICHE (ID, ID_VERTRAGSDATEN, FLAECHE) VALUES "
                        "(GEN_ID(G_ABW_TEILBEREICHE, 1), %1, 250)")
             .arg(id));
    exec(QStringLiteral(
             "INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, STELLPLAETZE_WERT, SONDERNUTZUNG_WERT, INVENTAR_WERT, "
             "BESEINR_WERT, BESBAUT_WERT) VALUES (%1, 1000, 2000, 3000, 4000, 5000)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, SUMME_BESONDERHEITEN, BP_ANP_ZUSCHLAEGE_FLAG, "
                        "ANP_ZUSCHLAEGE) VALUES (%1, 10000, 1, 5)")
             .arg(id));
    std::unique_ptr<fb::Transaction> t = dm->Create_IBTransaction();
    data::Query q(dm->IBDatabase_Quendra, t.get());
    data::UpdateSQL u(QStringLiteral("UNBEBAURLAND"), QStringLiteral("ID_VERTRAGSDATEN"));
    q.setUpdateObject(&u);
    q.sql().setText(
        QStringLiteral("SELECT ID_VERTRAGSDATEN, SUMME_BESONDERHEITEN, KAUFPREIS_BEREINIGT, "
                       "KAUFPREIS_BEREINIGT_QM, GRUNDSTUECKSFLAECHE_BEREINIGT, BP_ANP_ZUSCHLAEGE_FLAG, "
                       "ANP_ZUSCHLAEGE, BP_ANP_KAUFPREIS_BAFREI FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1")
            .arg(id));
    q.open();
    dm->Calc_Kaufpreis_Bereinigt_DataSet(q);
    EXPECT_EQ(wert(q, "KAUFPREIS_BEREINIGT"), 275000);
    EXPECT_EQ(wert(q, "GRUNDSTUECKSFLAECHE_BEREINIGT"), 750);
    EXPECT_DOUBLE_EQ(wert(q, "KAUFPREIS_BEREINIGT_QM"), 366.67);
    EXPECT_DOUBLE_EQ(wert(q, "BP_ANP_KAUFPREIS_BAFREI"), 371.67);
    q.post();
    t->commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAUFPREIS_BEREINIGT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id))
                  .toDouble(),
              275000);
    // a dataset without the columns is left alone
    data::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("ID_VERTRAGSDATEN"), data::FieldType::Integer);
    m.open();
    EXPECT_NO_THROW(dm->Calc_Kaufpreis_Bereinigt_DataSet(m));
    EXPECT_FALSE(m.isEditing());
}
