// The NHK 2010 computation: its arithmetic on known cases, and the whole
// road from the stored cells to the record on the shipped published figures.

#include "nhk/nhk2010_berechnung.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"
#include "tests/buildings/gebaeudetest.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::nhk2010;

namespace {

Stufenanteile anteile(std::array<long double, kStufen> p)
{
    Stufenanteile a;
    a.P = p;
    for (int i = 0; i < kStufen; ++i)
        a.Gezaehlt[i] = p[i] != 0;
    a.Irgendeine = true;
    return a;
}

const std::array<Stufe, kStufen> kFaktoren {{{0.8, 1}, {0.9, 2}, {1.0, 3}, {1.1, 4}, {1.2, 5}}};

} // namespace

TEST(Nhk2010Berechnung, StandardLevelByLevelFactors)
{
    struct Fall {
        std::array<long double, kStufen> p;
        double erwartet;
    } faelle[] = {
        {{0, 0, 0.5, 0.5, 0}, 3.5}, // e = 1,05 between levels 3 and 4
        {{0, 1, 0, 0, 0}, 2.0}, // e equals level 2's factor
        {{0, 0.3, 0.7, 0, 0}, 2.7}, // e = 0,97
        {{0, 0, 0, 0.2, 0.8}, 4.8}, // e = 1,18
    };
    for (const Fall &f : faelle) {
        const Stufenanteile a = anteile(f.p);
        long double b = 0;
        for (int i = 0; i < kStufen; ++i)
            b += a.P[i] * kFaktoren[i].Faktor;
        EXPECT_DOUBLE_EQ(Standardwert_aus_Faktoren(a.Summe(), b, kFaktoren), f.erwartet) << f.erwartet;
    }
    // below the first factor there is no interval: level 0
    EXPECT_DOUBLE_EQ(Standardwert_aus_Faktoren(1, 0.7, kFaktoren), 0.0);
    // above the last factor the interval 4-5 goes on
    EXPECT_DOUBLE_EQ(Standardwert_aus_Faktoren(1, 1.25, kFaktoren), 5.5);
    // equal neighbouring factors give the lower level instead of a division by zero
    EXPECT_DOUBLE_EQ(Standardwert_aus_Faktoren(1, 1.05, {{{0.8, 1}, {0.9, 2}, {1.0, 3}, {1.0, 4}, {1.0, 5}}}), 4.0);
}

TEST(Nhk2010Berechnung, StandardLevelByCostValueWalk)
{
    const std::vector<Kostenstufe> reihen {{1, 600}, {2, 700}, {3, 800}, {4, 900}, {5, 1000}};
    struct Fall {
        double w;
        double erwartet;
    } faelle[] = {
        {800, 3.0}, // equal to level 3: upper point level 3
        {750, 2.5}, {1100, 5.5}, // above the last value: 5 × w / v5
        {300, 0.5}, // below the first value: 1 × w / v1
        {910, 4.1},
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(Standardwert_aus_Kostenwerten(f.w, reihen), f.erwartet) << f.w;
    // types published from level 3 on
    EXPECT_DOUBLE_EQ(Standardwert_aus_Kostenwerten(905, {{3, 825}, {4, 985}, {5, 1190}}), 3.5);
}

TEST(Nhk2010Berechnung, WeightedNhkRoundsEachProductThenTheSum)
{
    const Gewichtung g = Gewichtete_NHK(anteile({0, 0.333, 0.667, 0, 0}), {0, 700, 800, 0, 0});
    EXPECT_DOUBLE_EQ(g.Gebaeudeanteil[1], 33.3);
    EXPECT_DOUBLE_EQ(g.Gebaeudeanteil[2], 66.7);
    EXPECT_NEAR(g.NHK, 766.70, 1e-9);
    EXPECT_DOUBLE_EQ(g.NHK_Anteil[1], 233.1);
    EXPECT_DOUBLE_EQ(g.NHK_Anteil[2], 533.6);
    // the level share is rounded to one decimal before it weighs: 100 × 0,3333 = 33,3
    const Gewichtung h = Gewichtete_NHK(anteile({0, 0, 0.3333, 0.6667, 0}), {0, 0, 835, 1005, 0});
    EXPECT_NEAR(h.NHK, (835 * 33.3 + 1005 * 66.7) / 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(Gewichtete_NHK(Stufenanteile {}, {1, 2, 3, 4, 5}).NHK, 0.0);
}

TEST(Nhk2010Berechnung, CostValueOfALevelGivenAsANumber)
{
    const std::array<double, 7> n {0, 655, 725, 835, 1005, 1260, 0};
    auto N = [&](int s) { return s >= 0 && s <= 6 ? n[static_cast<size_t>(s)] : 0.0; };
    EXPECT_DOUBLE_EQ(NHK_aus_Standardwert(3.4, N), 835 + 170 * 0.4);
    EXPECT_DOUBLE_EQ(NHK_aus_Standardwert(3.0, N), 835);
    EXPECT_DOUBLE_EQ(NHK_aus_Standardwert(5.0, N), 1260);
    // ⌊2,96⌋ is 2 and R1 gives 3,0 with tenths 0: level 2's value
    EXPECT_DOUBLE_EQ(NHK_aus_Standardwert(2.96, N), 725);
}

TEST(Nhk2010Berechnung, WeightsOfALevelValue)
{
    std::array<std::optional<double>, kStufen> g {1, 2, 3, 4, 5};
    ASSERT_TRUE(Verteile_Standardwert(2.3, g));
    EXPECT_NEAR(*g[1], 70, 1e-9);
    EXPECT_NEAR(*g[2], 30, 1e-9);
    EXPECT_EQ(*g[0], 1);
    EXPECT_EQ(*g[4], 5);
    for (double x : {5.0, 0.7, 6.2}) {
        std::array<std::optional<double>, kStufen> leer;
        EXPECT_FALSE(Verteile_Standardwert(x, leer)) << x;
        for (const auto &w : leer)
            EXPECT_FALSE(w);
    }
}

TEST(Nhk2010Berechnung, OnlyTickedFactorsAboveZeroCount)
{
    EXPECT_NEAR(
        Produkt_Korrekturfaktoren({{1, 0.9}, {1, 0.0}, {0, 0.5}, {1, -1.0}, {1, std::nullopt}, {2, 0.5}, {1, 1.1}}),
        0.99, 1e-12);
    EXPECT_DOUBLE_EQ(Produkt_Korrekturfaktoren({}), 1.0);
}

TEST(Nhk2010Berechnung, TotalUsefulLifeIsTheWeightedMeanHalfToEven)
{
    const std::array<double, kStufen> gnd {60, 65, 70, 75, 80};
    EXPECT_EQ(Gesamtnutzungsdauer({std::nullopt, std::nullopt, 60, 40, std::nullopt}, gnd), 72);
    EXPECT_EQ(Gesamtnutzungsdauer({std::nullopt, std::nullopt, 50, 50, std::nullopt}, gnd), 72); // 72,5
    EXPECT_EQ(Gesamtnutzungsdauer({std::nullopt, 50, 50, std::nullopt, std::nullopt}, gnd), 68); // 67,5
    EXPECT_FALSE(Gesamtnutzungsdauer({}, gnd));
    EXPECT_FALSE(Gesamtnutzungsdauer({0.0005, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, gnd));
}

TEST(Nhk2010Berechnung, CellsCountOncePerRowAndLevel)
{
    const Stufenanteile a = Anteile_der_Stufen(
        {{1, 3, 23, 1.0}, {1, 3, 23, 1.0}, {2, 4, 15, 0.5}, {13, 4, 10, 1.0}, {2, 6, 15, 0.5}, {2, 5, 15, 0.5}});
    EXPECT_NEAR(static_cast<double>(a.P[2]), 0.23, 1e-12);
    EXPECT_NEAR(static_cast<double>(a.P[3]), 0.075, 1e-12);
    EXPECT_NEAR(static_cast<double>(a.P[4]), 0.075, 1e-12);
    EXPECT_FALSE(a.Gezaehlt[0]);
    EXPECT_NEAR(static_cast<double>(a.Summe()), 0.38, 1e-12);
}

// --- on the shipped figures ----------------------------------------------------------------------

namespace {

class Nhk2010Daten : public test::GebaeudeTest
{
protected:
    void SetUp() override
    {
        {
            fb::Database db;
            db.setDatabaseName(path());
            db.open();
            eingespielt = schema::Referenzdaten_Einspielen(db);
            zweiterLauf = schema::Referenzdaten_Einspielen(db);
        }
        GebaeudeTest::SetUp();
    }

    // A building with its NHK 2010 record of a type of the shipped catalogue.
    TDM_NHK2010 &gebaeudeMit(const QString &gruppe, const QString &art, const QString &typ, int berart = 2)
    {
        oeffnen();
        const int id = neuesGebaeude({{"NHK_BERART", berart}, {"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}});
        TDM_NHK2010 &nhk = *DM_NHK2010();
        if (!nhk.IBQuery_NHK_2010().isActive() || nhk.ID_Gebaeude != id) {
            EXPECT_TRUE(nhk.Open_NHK2010(3, id, true));
        }
        setze(nhk.IBQuery_NHK_2010(), {{"NUTZUNGSGRUPPE", gruppe}, {"GEBAEUDEART", art}, {"GEBAEUDETYP", typ}});
        nhk.ID_Gebaeudeart = nhk.Suche_Gebaeudeart(nhk.Get_ID_Nutzungsgruppe(gruppe), art);
        return nhk;
    }

    void zelle(TDM_NHK2010 &nhk, int zeile, int stufe, double anteil, double proz)
    {
        ausfuehren(QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, "
                                  "AUSSTD_NR, ANTEIL, PROZ_WERT) VALUES (GEN_ID(G_NHK_2010_AUSST_STD, 1), %1, %2, %3, "
                                  "%4, %5, %6)")
                       .arg(nhk.ID_Gebaeude)
                       .arg(nhk.ID_Gebaeudeart)
                       .arg(stufe)
                       .arg(zeile)
                       .arg(anteil)
                       .arg(proz));
    }

    QString gruppe1()
    {
        return wert(QStringLiteral("SELECT BEZ FROM N_NHK2010_NUTZUNGSGRUPPE WHERE ID = 1")).toString();
    }

    QStringList eingespielt;
    QStringList zweiterLauf;
    const QString efh = QStringLiteral("freistehend");
    const QString typ01 = QStringLiteral("KG, EG, ausg. DG");
};

} // namespace

TEST_F(Nhk2010Daten, PublishedFiguresFillTheEmptyTablesOnce)
{
    EXPECT_EQ(eingespielt.size(), 5) << eingespielt.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zweiterLauf.isEmpty());
    oeffnen();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GEBAEUDETYP")).toInt(), 92);
    // 36 types with five levels, 56 with levels 3 to 5
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_LISTE")).toInt(), 36 * 5 + 56 * 3);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT SUM(PROZENT) FROM N_NHK2010_AUSSTATTUNGEN WHERE ID_NUTZUNGSGRUPPE = 2")).toDouble(),
        100.0);
    EXPECT_EQ(wert(QStringLiteral("SELECT GND3 FROM N_NHK2010_GND WHERE ID_GEBAEUDEART = 3")).toInt(), 70);
    // the usage groups keyed in the catalogue's order: 1 one- and two-family
    // houses with their kinds and types by the names the deliveries read,
    // 2 multi-family houses (the two the living area has figures for)
    EXPECT_EQ(gruppe1(), QStringLiteral("Ein- und Zweifamilienhäuser"));
    EXPECT_EQ(wert(QStringLiteral("SELECT BEZ FROM N_NHK2010_GEBAEUDEART WHERE KATALOGTYP = '1.'")).toString(), efh);
    EXPECT_EQ(wert(QStringLiteral("SELECT BEZ FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE KATALOGTYP = '01'")).toString(),
              typ01);
    EXPECT_EQ(wert(QStringLiteral("SELECT G.ID FROM N_NHK2010_NUTZUNGSGRUPPE G JOIN N_NHK2010_GEBAEUDEART A ON "
                                  "A.ID_NUTZUNGSGRUPPE = G.ID WHERE A.KATALOGTYP = '4.1'"))
                  .toInt(),
              2);
    EXPECT_EQ(wert(QStringLiteral("SELECT MAX(ID) - COUNT(*) FROM N_NHK2010_NUTZUNGSGRUPPE")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_BAUNEBENKOSTEN")).toInt(), 92);
    EXPECT_EQ(wert(QStringLiteral("SELECT B.PROZENT FROM N_NHK2010_BAUNEBENKOSTEN B JOIN N_NHK2010_GEBAEUDETYP T ON "
                                  "T.ID = B.ID_GEBAEUDETYP JOIN N_NHK2010_GEBAEUDEART A ON A.ID = T.ID_GEBAEUDEART "
                                  "WHERE A.KATALOGTYP = '12.3'"))
                  .toInt(),
              17);
    // a new key does not collide with the shipped ones
    EXPECT_GT(wert(QStringLiteral("SELECT GEN_ID(G_N_NHK2010_LISTE, 1) FROM RDB$DATABASE")).toInt(), 36 * 5 + 56 * 3);
    // own useful lives: a row per kind under its group, off and without an
    // own value, with the ImmoWertV 2021 value where annex 1 names the kind
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GND_EIGEN E JOIN N_NHK2010_GEBAEUDEART A ON "
                                  "A.ID = E.ID_GEBAEUDEART_2 AND A.ID_NUTZUNGSGRUPPE = E.ID_GEBAEUDEART"))
                  .toInt(),
              wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GEBAEUDEART")).toInt());
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_GND_EIGEN WHERE AKTIV <> 0 OR GND IS NOT NULL")).toInt(),
        0);
    const auto immoWertV = [this](const char *katalogtyp) {
        return wert(QStringLiteral("SELECT E.GND_IMMOWERTV FROM N_NHK2010_GND_EIGEN E JOIN N_NHK2010_GEBAEUDEART A "
                                   "ON A.ID = E.ID_GEBAEUDEART_2 WHERE A.KATALOGTYP = '%1'")
                        .arg(QLatin1String(katalogtyp)));
    };
    EXPECT_EQ(immoWertV("3.").toInt(), 80);
    EXPECT_EQ(immoWertV("4.2").toInt(), 80);
    EXPECT_EQ(immoWertV("13.2").toInt(), 50);
    EXPECT_EQ(immoWertV("14.3").toInt(), 40);
    EXPECT_EQ(immoWertV("18.5").toInt(), 30);
    EXPECT_TRUE(immoWertV("17.1").isNull());
    EXPECT_TRUE(immoWertV("14.4").isNull());
}

TEST_F(Nhk2010Daten, Type101AtLevel4GivesThePublishedFigure)
{
    TDM_NHK2010 &nhk = gebaeudeMit(gruppe1(), efh, typ01);
    setze(nhk.IBQuery_NHK_2010(), {{"STANDARD", 4}});
    const nhk2010::Ergebnis e = nhk.Berechne_NHK2010();
    ASSERT_TRUE(e.Berechnet);
    EXPECT_FALSE(e.Aus_Anteilen);
    EXPECT_DOUBLE_EQ(e.Gewichtete_NHK, 1005.0);
    EXPECT_DOUBLE_EQ(nhk.Berechne_gewichtete_NHK(true), 1005.0);
    // a level given as a number between 3 and 4
    setze(nhk.IBQuery_NHK_2010(), {{"STANDARD", -1}, {"STANDARD_WERT", 3.4}});
    EXPECT_DOUBLE_EQ(nhk.Berechne_gewichtete_NHK(false), 835 + (1005 - 835) * 0.4);
    // the figures are per m² BGF: the living-area column holds none
    setze(gebaeude->Gebaeude(), {{"NHK_BERART", 1}});
    EXPECT_DOUBLE_EQ(nhk.Get_NHK10Wert(1, 4, 1), 0.0);
    EXPECT_EQ(nhk.Get_NHK10Wert_Flag(1, 4, 1), 99);
}

TEST_F(Nhk2010Daten, CellsGiveLevelSharesStandardFigureAndUsefulLife)
{
    TDM_NHK2010 &nhk = gebaeudeMit(gruppe1(), efh, typ01);
    // the nine published weights, every row half at level 3 and half at level 4
    const double gewichte[] = {23, 15, 11, 11, 11, 5, 9, 9, 6};
    for (int r = 1; r <= 9; ++r) {
        zelle(nhk, r, 3, gewichte[r - 1], 0.5);
        zelle(nhk, r, 4, gewichte[r - 1], 0.5);
    }
    // the correction factors: the ticked ones above 0
    setze(nhk.IBQuery_NHK_2010(), {{"CHECK_KORR1", 1},
                                   {"FAKTOR_KORR1", 0.92},
                                   {"CHECK_KORR2", 1},
                                   {"FAKTOR_KORR2", 0.0},
                                   {"CHECK_SONST", 0},
                                   {"FAKTOR_SONST", 2.0}});
    EXPECT_NEAR(nhk.Summe_Standardanteile(), 1.0, 1e-12);
    const nhk2010::Ergebnis e = nhk.Berechne_NHK2010();
    EXPECT_TRUE(e.Aus_Anteilen);
    EXPECT_DOUBLE_EQ(e.Gebaeudeanteil[2], 50.0);
    EXPECT_DOUBLE_EQ(e.Gewichtete_NHK, (835 * 50 + 1005 * 50) / 100.0);
    EXPECT_DOUBLE_EQ(e.Korrekturprodukt, 0.92);
    EXPECT_DOUBLE_EQ(e.Gerundete_NHK, 846.0); // 920 × 0,92 = 846,4
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "REL_NHKANTEIL14").asFloat(), 502.5);
    EXPECT_TRUE(F(nhk.IBQuery_NHK_2010(), "REL_GEBANTEIL24").isNull()); // the mix type's columns stay
    EXPECT_EQ(F(nhk.IBQuery_NHK_2010(), "FLAG_GEWICHTETE_NHK").asInteger(), 1);

    nhk.Berechne_Standardkennzahl(QStringLiteral("3,0"));
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 3.5);

    setze(nhk.IBQuery_NHK_2010(), {{"GEWICHT_3", 50.0}, {"GEWICHT_4", 50.0}});
    EXPECT_EQ(nhk.Berechne_GND(), 72); // (70 + 75) / 2 = 72,5, half to even
    EXPECT_EQ(F(g(), "GND").asInteger(), 72);
}

TEST_F(Nhk2010Daten, OnlyTheGroupWithBuildingTypesChoosesConstructionWays)
{
    // a database filled before had the flag on every group with several
    // kinds: the next update takes it off where there are no types
    QStringList getan;
    {
        fb::Database db;
        db.setDatabaseName(path());
        db.open();
        fb::Transaction t(&db);
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_NUTZUNGSGRUPPE WHERE GEBAEUDEART = 1"));
        s.execute();
        EXPECT_EQ(s.value(0).toInt(), 1); // as filled: group 1 alone
        s.close();
        s.setSql(QStringLiteral("UPDATE N_NHK2010_NUTZUNGSGRUPPE SET GEBAEUDEART = 1"));
        s.execute();
        s.close();
        t.commit();
        getan = schema::Referenzdaten_Einspielen(db);
    }
    EXPECT_EQ(getan, QStringList {QStringLiteral("Daten: NHK 2010 Nutzungsgruppen ohne Anbauweisen")});
    oeffnen();
    const QString mfh =
        wert(QStringLiteral("SELECT G.BEZ FROM N_NHK2010_NUTZUNGSGRUPPE G JOIN N_NHK2010_GEBAEUDEART A ON "
                            "A.ID_NUTZUNGSGRUPPE = G.ID WHERE A.KATALOGTYP = '4.1'"))
            .toString();
    EXPECT_TRUE(DM_NHK2010()->Check_Nutzungsgruppe_Gebaeudeart(gruppe1()));
    // several kinds, each with the one type "Bauwerk": the box lists types
    EXPECT_FALSE(DM_NHK2010()->Check_Nutzungsgruppe_Gebaeudeart(mfh));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_NHK2010_NUTZUNGSGRUPPE WHERE GEBAEUDEART = 1")).toInt(), 1);
}

TEST_F(Nhk2010Daten, OtherUsageGroupsReadTheLevelOffTheCostValues)
{
    const QString art = QStringLiteral("Mehrfamilienhäuser mit bis zu 6 WE");
    const QString gruppe =
        wert(QStringLiteral("SELECT G.BEZ FROM N_NHK2010_NUTZUNGSGRUPPE G JOIN N_NHK2010_GEBAEUDEART A ON "
                            "A.ID_NUTZUNGSGRUPPE = G.ID WHERE A.KATALOGTYP = '4.1'"))
            .toString();
    TDM_NHK2010 &nhk = gebaeudeMit(gruppe, art, QStringLiteral("Bauwerk"));
    zelle(nhk, 1, 4, 100, 1.0);
    nhk.Berechne_Standardkennzahl(QString());
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 4.0);
    EXPECT_DOUBLE_EQ(nhk.Berechne_gewichtete_NHK(false), 985.0);
}

TEST_F(Nhk2010Daten, NoCellAndNoLevelTextLeavesTheLevel)
{
    TDM_NHK2010 &nhk = gebaeudeMit(gruppe1(), efh, typ01);
    setze(nhk.IBQuery_NHK_2010(), {{"STANDARD_WERT", 2.7}, {"FLAG_GEWICHTETE_NHK", 1}});
    for (const QString &t : {QString(), QStringLiteral("0,0")}) {
        nhk.Berechne_Standardkennzahl(t);
        EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 2.7);
        EXPECT_EQ(F(nhk.IBQuery_NHK_2010(), "FLAG_GEWICHTETE_NHK").asInteger(), 0);
    }
    nhk.Berechne_Standardkennzahl(QStringLiteral("4,0"));
    EXPECT_DOUBLE_EQ(F(nhk.IBQuery_NHK_2010(), "STANDARD_WERT").asFloat(), 4.0);
}

TEST_F(Nhk2010Daten, OwnUsefulLifeFallsBackToTheFirstActiveRowOfTheGroup)
{
    for (const char *z : {"INSERT INTO GND_MODELL (ID, MODELL) VALUES (1, 1)",
                          "INSERT INTO N_NHK2010_GND_EIGEN (ID, ID_GEBAEUDEART, ID_GEBAEUDEART_2, AKTIV, GND, "
                          "GND_IMMOWERTV) VALUES (9001, 1, 2, 1, 70, 80)",
                          "INSERT INTO N_NHK2010_GND_EIGEN (ID, ID_GEBAEUDEART, ID_GEBAEUDEART_2, AKTIV, GND, "
                          "GND_IMMOWERTV) VALUES (9002, 1, 3, 0, 60, 65)"})
        exec(QString::fromLatin1(z));
    oeffnen();
    TDM_NHK2010 &nhk = *DM_NHK2010();
    int gnd = -5;
    EXPECT_TRUE(nhk.Get_GND_Eigen(1, 2, gnd));
    EXPECT_EQ(gnd, 80); // model 1: the ImmoWertV column
    gnd = -5;
    EXPECT_TRUE(nhk.Get_GND_Eigen(1, 3, gnd)); // inactive row: the group's first active one
    EXPECT_EQ(gnd, 80);
    EXPECT_FALSE(nhk.Get_GND_Eigen(4, 0, gnd));
    EXPECT_EQ(gnd, 80);
    // the published useful lives exist for the kinds of group 1 only
    EXPECT_TRUE(nhk.Check_GND(1));
    EXPECT_FALSE(nhk.Check_GND(10));
}

// A two-family house is the free-standing one-family figure times 1.05: every
// published cell of those types gives the product rounded half up to whole
// euros (n × 105 / 100; the half cases like 690 → 724.5 → 725 included).
TEST_F(Nhk2010Daten, TwoFamilyFactorOnEveryPublishedCellGivesTheRoundedProduct)
{
    fb::Database db;
    db.setDatabaseName(path());
    db.open();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT L.NHK_WERT FROM N_NHK2010_LISTE L JOIN N_NHK2010_GEBAEUDETYP T ON "
                            "T.ID = L.ID_GEBAEUDETYP WHERE T.ID_GEBAEUDEART = 1"));
    const long double zfh = Produkt_Korrekturfaktoren({{1, 1.05}});
    int zellen = 0, haelften = 0;
    for (s.execute(); !s.eof(); s.next()) {
        const qint64 n = s.asInteger(0);
        ASSERT_EQ(static_cast<double>(n), s.asDouble(0)); // the figures are whole euros
        haelften += n * 105 % 100 == 50;
        EXPECT_EQ(Korrigiere_NHK(zfh, static_cast<double>(n)).Gerundet, static_cast<double>((n * 105 + 50) / 100))
            << n;
        ++zellen;
    }
    t.commit();
    EXPECT_EQ(zellen, 12 * 5);
    EXPECT_GT(haelften, 0);

    // the same through the record: type 1.32 at level 2 is 690
    TDM_NHK2010 &nhk = gebaeudeMit(gruppe1(), efh, QStringLiteral("EG, OG, n. unterkellert, n. ausg. DG"));
    setze(nhk.IBQuery_NHK_2010(), {{"STANDARD", 2}, {"CHECK_KORR1", 1}, {"FAKTOR_KORR1", 1.05}});
    const nhk2010::Ergebnis e = nhk.Berechne_NHK2010();
    EXPECT_DOUBLE_EQ(e.Gewichtete_NHK, 690.0);
    EXPECT_DOUBLE_EQ(e.Korrigierte_NHK, 724.5);
    EXPECT_DOUBLE_EQ(e.Gerundete_NHK, 725.0);
}
