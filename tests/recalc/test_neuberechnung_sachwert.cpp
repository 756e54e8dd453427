// The cost-approach result of a built-up contract through the
// recalculation: the sums of two buildings, the land value, the outdoor
// facilities, the Sachwert and its rounded form, the price ratios, the
// Sachwert factor and the capitalisation rate.

#include "platform/firebird/statementtrace.h"
#include "tests/recalc/komplettberechnung_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using qz::test::KomplettberechnungTest;

TEST_F(KomplettberechnungTest, TheSachwertOfTwoBuildingsAndTheLand)
{
    // 1,000 m² at a standard land value of 100, sold for 300,000; the
    // buildings valued by a lump sum keep their values
    vertrag(1, 2, 300000, 1000, QStringLiteral("BRW_WERT"), QStringLiteral("100"));
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, GEBAEUDEWERT, MIETE_ORT_JAHR, BWK_WERT, "
            "RND, FLAECHE_MEH_P, NHK_BERART, FLAECHE, BERECHNUNGSART) VALUES (1, 1, 1, 150000, 12000, 2000, 30, 100, "
            "1, "
            "200, 1)"),
        // a second building measured by its cubic content: no common size
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, GEBAEUDEWERT, MIETE_ORT_JAHR, BWK_WERT, "
            "RND, FLAECHE_MEH_P, NHK_BERART, KUBUS, BERECHNUNGSART) VALUES (2, 1, 0, 50000, 6000, 1000, 30, 50, 3, "
            "500, 1)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, AAN_ART, AAN_PROZ, PAUSCH_NGEB) VALUES (1, 1, 5, 0)")});
    QStringList hinweise;
    qz::fb::StatementTrace spur(dm->IBDatabase_Quendra);
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    // the sums of the buildings and the figures of the factor in one reading
    EXPECT_EQ(spur.statements().filter(QStringLiteral("SUM(")).filter(QStringLiteral("FROM GEBAEUDE")).size(), 1)
        << spur.statements().join(QLatin1Char('\n')).toStdString();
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

// An older contract holds the areas of its rental units in its summary
// alone: a sum of buildings none of which carries the figure keeps the
// stored one and says so; the figures that follow from it stay.
TEST_F(KomplettberechnungTest, ASumNoBuildingCarriesKeepsTheStoredFigure)
{
    vertrag(1, 2, 481500, 600, QStringLiteral("BRW_WERT"), QStringLiteral("100"));
    exec(QStringList {
        QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, GEBAEUDEWERT, "
                       "MIETE_ORT_JAHR, BERECHNUNGSART) VALUES (1, 1, 1, 'Haus', 150000, 12000, 1)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MIETEINHEITEN, FLAECHE_MEH_P) VALUES (1, 185, "
                       "185)")});
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const auto s = [this](const char *spalte) { return wert("SACHWERT", "ID_VERTRAGSDATEN", 1, spalte).toDouble(); };
    EXPECT_DOUBLE_EQ(s("FLAECHE_MIETEINHEITEN"), 185);
    EXPECT_DOUBLE_EQ(s("FLAECHE_MEH_P"), 185);
    EXPECT_NEAR(s("BER_KP_WFNF"), 2602.70, 0.005);
    // what the building carries is summed
    EXPECT_DOUBLE_EQ(s("GEBAEUDEWERT"), 150000);
    EXPECT_DOUBLE_EQ(s("MIETE_ORT_JAHR"), 12000);
    EXPECT_TRUE(m->Werte_Belassen);
    EXPECT_TRUE(hinweise.contains(QStringLiteral(
        "Sachwert: Wohnfläche der Mieteinheiten (privat), Wohn-/Nutzfläche der Mieteinheiten nicht neu berechnet, es "
        "fehlt: ein Gebäude mit diesen Werten; die erfassten Werte bleiben bestehen.")))
        << hinweise.join(u'\n').toStdString();
}

// Without a building value, a land value and rents the summary's figures
// are not known: the captured ones stay, not 0.
TEST_F(KomplettberechnungTest, ASummaryWithoutItsInputsKeepsItsFigures)
{
    vertrag(1, 2, 30000, 600);
    exec(QStringList {
        QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, BERECHNUNGSART) VALUES "
                       "(1, 1, 1, 'Haus', 1)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, ZEITWERT, ZWSUMME1, WERT, WERT_RD, REINERTRAG, "
                       "BER_KP_ROHERTRAG, BER_KP_REINERTRAG, ANTEIL_BAUL_ANLAGEN) VALUES (1, 5000, 7000, 7000, 7000, "
                       "1200, 20, 25, 23000)")});
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const std::pair<const char *, double> erfasst[] = {
        {"ZEITWERT", 5000},
        {"ZWSUMME1", 7000},
        {"WERT", 7000},
        {"WERT_RD", 7000},
        {"REINERTRAG", 1200},
        {"BER_KP_ROHERTRAG", 20},
        {"BER_KP_REINERTRAG", 25},
        {"ANTEIL_BAUL_ANLAGEN", 23000},
    };
    for (const auto &[spalte, bleibt] : erfasst)
        EXPECT_DOUBLE_EQ(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, spalte).toDouble(), bleibt) << spalte;
}

TEST_F(KomplettberechnungTest, TheBuildingValueAndRentsOfABuildingReachTheSachwert)
{
    vertrag(1, 2, 300000, 1000);
    // NHK 1,000 at index 100, 130 at the valuation date, 150 m², surcharges
    // 5,000; linear depreciation with 60 of 80 years left; no regional factor
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, NHK_BASIS, NHK_BAUPREISINDEXB, "
            "NHK_BAUPREISINDEX, NHK_BERART, FLAECHE, NHK_ZUABSCHL, BNK_PROZ, BKFR, AWM_ART, AWM_PROZ, AWM_WERT, "
            "GND, RND) VALUES (1, 1, 1, 1000, 100, 130, 1, 150, 5000, 0, 0, 1, 0, 0, 80, 60)"),
        QStringLiteral(
            "INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, NUTZUNG_PRIVAT, MIETE_ORT_GES) VALUES (1, 1, 1, 500)"),
        QStringLiteral(
            "INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, NUTZUNG_PRIVAT, MIETE_ORT_GES) VALUES (2, 1, 1, 700)"),
        QStringLiteral(
            "INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, NUTZUNG_PRIVAT, MIETE_ORT_GES) VALUES (3, 1, 0, 1000)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (1)")});
    qz::fb::StatementTrace spur(dm->IBDatabase_Quendra);
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    // the regional factor of the settings is read in the run's transaction:
    // besides it only the holder's row starts one, to insert and to name it
    EXPECT_EQ(std::count_if(spur.entries().begin(), spur.entries().end(),
                            [](const auto &e) {
                                return e.kind == qz::fb::StatementTrace::Kind::Transaction
                                       && e.text == QLatin1String("START");
                            }),
              3);
    const auto g = [this](const char *spalte) { return wert("GEBAEUDE", "ID", 1, spalte).toDouble(); };
    EXPECT_DOUBLE_EQ(g("NHK_STICHTAG"), 1300);
    EXPECT_DOUBLE_EQ(g("NHK_WERT_O_ZUAB"), 195000);
    EXPECT_DOUBLE_EQ(g("HERSTELLUNGSWERT"), 200000);
    EXPECT_DOUBLE_EQ(g("BKFR"), 1);
    EXPECT_DOUBLE_EQ(g("HERSTELLUNGSWERT_IBNK"), 200000);
    EXPECT_DOUBLE_EQ(g("AWM_PROZ"), 25);
    EXPECT_DOUBLE_EQ(g("AWM_WERT"), 50000);
    EXPECT_DOUBLE_EQ(g("ZEITWERT"), 150000);
    EXPECT_DOUBLE_EQ(g("GEBAEUDEWERT"), 150000);
    EXPECT_DOUBLE_EQ(g("MIETE_ORT_MONAT"), 2200);
    EXPECT_DOUBLE_EQ(g("MIETE_ORT_JAHR_P"), 14400);
    EXPECT_DOUBLE_EQ(g("MIETE_ORT_JAHR_G"), 12000);
    EXPECT_DOUBLE_EQ(g("GEW_ANTEIL_RE"), 45);
    EXPECT_DOUBLE_EQ(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, "GEBAEUDEWERT").toDouble(), 150000);
    EXPECT_DOUBLE_EQ(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, "MIETE_ORT_JAHR_P").toDouble(), 14400);
}

// The recalculation's time value is the cost less the depreciation amount
// of one place: at 33,33 % it keeps cents more than the value dialog's cost
// times the factor 0,6667 would.
TEST_F(KomplettberechnungTest, TheTimeValueIsTheCostLessTheDepreciationAmount)
{
    vertrag(1, 2, 300000, 1000);
    // NHK 1,000 at an unchanged index, 100 m², surcharges 23.456,78; an own
    // depreciation of 33,33 %
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, NHK_BASIS, NHK_BAUPREISINDEXB, "
            "NHK_BAUPREISINDEX, NHK_BERART, FLAECHE, NHK_ZUABSCHL, BNK_PROZ, BKFR, AWM_ART, AWM_PROZ, AWM_WERT, "
            "GND, RND) VALUES (1, 1, 1, 1000, 100, 100, 1, 100, 23456.78, 0, 1, 0, 33.33, 0, 80, 60)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (1)")});
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const auto g = [this](const char *spalte) { return wert("GEBAEUDE", "ID", 1, spalte).toDouble(); };
    EXPECT_DOUBLE_EQ(g("HERSTELLUNGSWERT_IBNK"), 123456.78);
    EXPECT_DOUBLE_EQ(g("AWM_WERT"), 41148.1);
    EXPECT_DOUBLE_EQ(g("ZEITWERT"), 82308.68);
    EXPECT_DOUBLE_EQ(g("GEBAEUDEWERT"), 82308.68);
}

TEST_F(KomplettberechnungTest, TheTotalUsefulLifeByTheNhk2000ListAndItsWeights)
{
    vertrag(1, 2, 300000, 1000);
    exec(QStringList {
        QStringLiteral("INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ) VALUES (9001, 'Testgruppe')"),
        QStringLiteral("INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (9001, 'Testart', 9001)"),
        QStringLiteral("INSERT INTO N_NHK2000_GEBAEUDETYP (ID, BEZ) VALUES (9001, 'Testtyp')"),
        // simple 60, medium 70, raised 80 years
        QStringLiteral("INSERT INTO N_NHK2000_GND (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, GND) VALUES (9005, "
                       "9001, 5, 9001, 60)"),
        QStringLiteral("INSERT INTO N_NHK2000_GND (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, GND) VALUES (9004, "
                       "9001, 4, 9001, 70)"),
        QStringLiteral("INSERT INTO N_NHK2000_GND (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, GND) VALUES (9003, "
                       "9001, 3, 9001, 80)")});
    struct Fall {
        const char *gewichte; // GEWICHT_MITTEL, GEWICHT_GEHOBEN, AUSSTATTUNGSSTANDARD
        int gnd;
    };
    const Fall faelle[] = {{"0, 0, 7", 70}, {"30, 70, NULL", 77}};
    int id = 0;
    for (const Fall &f : faelle) {
        ++id;
        exec(QStringList {
            QStringLiteral(
                "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BERECHNUNGSART, GND) VALUES (%1, 1, "
                "1, 1, 50)")
                .arg(id),
            QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, GEBAEUDETYP, "
                           "GEWICHT_MITTEL, GEWICHT_GEHOBEN, AUSSTATTUNGSSTANDARD) VALUES (%1, %1, 'Testgruppe', "
                           "'Testart', 'Testtyp', %2)")
                .arg(id)
                .arg(QString::fromLatin1(f.gewichte))});
    }
    Neuberechnungsoptionen gnd;
    gnd.GND = true;
    ASSERT_TRUE(rechnen(1, nullptr, gnd)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(wert("GEBAEUDE", "ID", i + 1, "GND").toInt(), faelle[i].gnd) << i;
}

TEST_F(KomplettberechnungTest, TheOperatingCostsOfABuildingByItsRecord)
{
    const QString gebaeude =
        QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BERECHNUNGSART, "
                       "MIETE_ORT_JAHR, BWK_PROZ, FLAECHE_MIETEINHEITEN, ID_BWK) VALUES (%1, %2, 1, "
                       "1, %3)");
    vertrag(1, 2, 300000, 1000);
    vertrag(2, 2, 300000, 1000);
    exec(QStringList {
        // single items: administration 3 %, maintenance 10.00 per m², no
        // cosmetic repairs, rent loss 2 %, running costs kept at 500
        QStringLiteral(
            "INSERT INTO BWK (ID, ART_BERECHNUNG, ART_FORM, BWK_MODELL, KOSTEN_VERW_ART, KOSTEN_VERW_PROZ, "
            "KOSTEN_INST_ART, KOSTEN_INST_QM, FLAG_SCHOENHEIT, MIETAUSFALLWAGNIS_ART, MIETAUSFALLWAGNIS_PROZ, "
            "KOSTEN_BETRIEB_ART, KOSTEN_BETRIEB) VALUES (1, 0, 1, 0, 0, 3, 2, 10, 1, 0, 2, 1, 500)"),
        gebaeude.arg(1).arg(1).arg(QStringLiteral("24000, 0, 250, 1")),
        // no record: the percentage of the rent
        gebaeude.arg(2).arg(1).arg(QStringLiteral("12000, 20, 100, NULL")),
        gebaeude.arg(3).arg(2).arg(QStringLiteral("12000, 20, 100, NULL"))});
    Neuberechnungsoptionen bwk;
    bwk.BWK = true;
    ASSERT_TRUE(rechnen(1, nullptr, bwk)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(rechnen(2)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    const auto b = [this](const char *spalte) { return wert("BWK", "ID", 1, spalte).toDouble(); };
    EXPECT_DOUBLE_EQ(b("KOSTEN_VERW"), 720);
    EXPECT_DOUBLE_EQ(b("KOSTEN_INST"), 2500);
    EXPECT_DOUBLE_EQ(b("MIETAUSFALLWAGNIS"), 480);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 1, "BWK_WERT").toDouble(), 4200);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 1, "BWK_PROZ").toDouble(), 17.5);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 1, "BWK_WERT_QM").toDouble(), 16.8);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 2, "BWK_WERT").toDouble(), 2400);
    EXPECT_TRUE(wert("GEBAEUDE", "ID", 3, "BWK_WERT").isNull()) << "without the option";
}

TEST_F(KomplettberechnungTest, TheSachwertIsTheOneTheEntryWindowComputes)
{
    // the contract of the entry window's summary test: price 300,000, land
    // value 100,000, one building of 150,000 on 200 m² of gross floor area,
    // outdoor facilities 4 %
    vertrag(1, 2, 300000, 1000, QStringLiteral("BRW_WERT"), QStringLiteral("100"));
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BERECHNUNGSART, GEBAEUDEWERT, RND, "
            "MIETE_ORT_JAHR, BWK_WERT, NHK_BERART, FLAECHE) VALUES (1, 1, 1, 1, 150000, 40, 20000, 5000, 2, 200)"),
        QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, AAN_ART, AAN_PROZ) VALUES (1, 1, 4)")});
    ASSERT_TRUE(rechnen(1)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    // the values the entry window's summary shows for it
    const std::pair<const char *, double> erwartet[] = {
        {"ZEITWERT", 156000},
        {"ZWSUMME1", 256000},
        {"WERT", 256000},
        {"WERT_RD", 256000},
        {"REINERTRAG", 15000},
        {"BER_KP_ROHERTRAG", 15},
        {"BER_KP_REINERTRAG", 20},
        {"BER_KP_BRIBGFUR", 1500},
        {"BER_KP_BRIBGFUR_GROESSE", 200},
        {"ANTEIL_BAUL_ANLAGEN", 200000},
        {"MARKTANPASSUNGSFAKTOR", 1.17},
        {"LIEGENSCHAFTSZINS", 4.36},
    };
    for (const auto &[spalte, w] : erwartet)
        EXPECT_DOUBLE_EQ(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, spalte).toDouble(), w) << spalte;
    EXPECT_EQ(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, "BER_KP_BRIBGFUR_EINHEIT").toInt(), 2);
    EXPECT_TRUE(wert("SACHWERT", "ID_VERTRAGSDATEN", 1, "BER_KP_WFNF").isNull());
}

// A step whose inputs are missing computes nothing: the captured value
// stays (never 0), a note names the building or value and what is missing,
// and the contract counts as left as captured.
TEST_F(KomplettberechnungTest, AStepWithoutItsInputsLeavesTheCapturedValue)
{
    // a building valued by NHK 1,000 at the indexes 100 and 130 on 150 m²,
    // linear depreciation with 60 of 80 years left, rents from its unit;
    // the land at a standard land value of 120
    const QString gebaeude = QStringLiteral(
        "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, NHK_BASIS, NHK_BAUPREISINDEXB, "
        "NHK_BAUPREISINDEX, NHK_BERART, FLAECHE, BNK_PROZ, BKFR, AWM_ART, AWM_PROZ, AWM_WERT, GND, RND, "
        "HERSTELLUNGSWERT, GEBAEUDEWERT, ZEITWERT, MIETE_ORT_MONAT) VALUES (%1, %1, 1, 'Haus', 1000, %2, %6, 1, 150, "
        "0, 1, 1, %4, %5, %3, 60, 195000, %7, %7, 1000)");
    struct Fall {
        const char *fehlt;
        QString index, gnd, einheit, brw; // the inputs, one of them missing
        const char *tabelle, *spalte;
        double bleibt;
        const char *hinweis;
        // the depreciation and the index of the valuation date, and the
        // captured building value (one the inputs would not give)
        QString awmProz = QStringLiteral("25"), awmWert = QStringLiteral("48750"), stichtag = QStringLiteral("130"),
                wert = QStringLiteral("146250");
    };
    const QString einheit = QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, NUTZUNG_PRIVAT, "
                                           "MIETE_ORT_GES) VALUES (%1, %1, 1, %2)");
    const Fall faelle[] = {
        {"Basisindex", "NULL", "80", "1000", "120", "GEBAEUDE", "HERSTELLUNGSWERT", 195000,
         "Gebäude 'Haus': Herstellungskosten (Normgebäude) nicht neu berechnet, es fehlt: Baupreisindex Basisjahr; die "
         "erfassten Werte bleiben bestehen."},
        {"Gesamtnutzungsdauer", "100", "NULL", "1000", "120", "GEBAEUDE", "AWM_PROZ", 25,
         "Gebäude 'Haus': Alterswertminderung (Prozent) nicht neu berechnet, es fehlt: Gesamtnutzungsdauer; die "
         "erfassten Werte bleiben bestehen."},
        {"Miete der Mieteinheit", "100", "80", "NULL", "120", "GEBAEUDE", "MIETE_ORT_MONAT", 1000,
         "Gebäude 'Haus': Ortsübliche Miete nicht neu berechnet, es fehlt: eine Mieteinheit mit ortsüblicher Miete; "
         "die erfassten Werte bleiben bestehen."},
        {"Bodenrichtwert", "100", "80", "1000", "NULL", "UNBEBAURLAND", "BW_BA_ZUST_FREI", 120,
         "Der Bodenwert je m² wurde nicht neu berechnet, es fehlt der Bodenrichtwert; der erfasste Wert bleibt "
         "bestehen."},
        // the building value follows the production cost it cannot have
        {"Baupreisindex Stichtag", "100", "80", "1000", "120", "GEBAEUDE", "GEBAEUDEWERT", 140111.11,
         "Gebäude 'Haus': Gebäudesachwert nicht neu berechnet, es fehlt: Herstellungskosten (Normgebäude); die "
         "erfassten Werte bleiben bestehen.",
         QStringLiteral("25"), QStringLiteral("48750"), QStringLiteral("NULL"), QStringLiteral("140111.11")},
        // and the depreciation it cannot have: not 0
        {"Alterswertminderung", "100", "80", "1000", "120", "GEBAEUDE", "GEBAEUDEWERT", 3700,
         "Gebäude 'Haus': Gebäudesachwert nicht neu berechnet, es fehlt: Alterswertminderung; die erfassten Werte "
         "bleiben bestehen.",
         QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("130"), QStringLiteral("3700")},
        {"Alterswertminderung (Prozent)", "100", "80", "1000", "120", "GEBAEUDE", "ZEITWERT", 3700,
         "Gebäude 'Haus': Gebäudesachwert nicht neu berechnet, es fehlt: Alterswertminderung; die erfassten Werte "
         "bleiben bestehen.",
         QStringLiteral("NULL"), QStringLiteral("48750"), QStringLiteral("130"), QStringLiteral("3700")},
    };
    int id = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fehlt);
        ++id;
        vertrag(id, 2, 300000, 1000, QStringLiteral("BRW_WERT, BW_BA_ZUST_FREI, BODENWERT"),
                f.brw + QStringLiteral(", 120, 120000"));
        exec(QStringList {gebaeude.arg(id).arg(f.index, f.gnd, f.awmProz, f.awmWert, f.stichtag, f.wert),
                          einheit.arg(id).arg(f.einheit),
                          QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (%1)").arg(id)});
        QStringList hinweise;
        ASSERT_TRUE(rechnen(id, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        const char *schluessel = QByteArray(f.tabelle) == "GEBAEUDE" ? "ID" : "ID_VERTRAGSDATEN";
        EXPECT_DOUBLE_EQ(wert(f.tabelle, schluessel, id, f.spalte).toDouble(), f.bleibt);
        EXPECT_TRUE(hinweise.contains(QString::fromUtf8(f.hinweis))) << hinweise.join(u'\n').toStdString();
        EXPECT_TRUE(m->Werte_Belassen);
    }
    // with every input given the same building is recomputed in full (its
    // remaining life by the year of construction: 60 of 80 years in 2020)
    ++id;
    vertrag(id, 2, 300000, 1000, QStringLiteral("BRW_WERT"), QStringLiteral("120"));
    exec(QStringList {gebaeude.arg(id).arg(QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("25"),
                                           QStringLiteral("48750"), QStringLiteral("130"), QStringLiteral("146250")),
                      einheit.arg(id).arg(QStringLiteral("1000")),
                      QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (%1)").arg(id),
                      QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR = 2000, RND_OLD = 60 WHERE ID = %1").arg(id),
                      QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM = '2020-06-01' WHERE ID = %1").arg(id)});
    QStringList hinweise;
    ASSERT_TRUE(rechnen(id, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(m->Werte_Belassen) << hinweise.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", id, "HERSTELLUNGSWERT").toDouble(), 195000);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", id, "GEBAEUDEWERT").toDouble(), 146250);
    EXPECT_DOUBLE_EQ(land(id, "BODENWERT").toDouble(), 120000);
}
