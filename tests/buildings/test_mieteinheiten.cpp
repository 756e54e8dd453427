// Rental units of a building: rent products, the sums into the building,
// the commercial share, numbering, operating costs and the message without
// a building.

#include "tests/buildings/gebaeudetest.h"

using namespace qz;
using namespace qz::test;

namespace {

class MieteinheitenTest : public GebaeudeTest
{
protected:
    data::Query &m() { return gebaeude->IBQuery_Mieteinheiten(); }

    void neueEinheit(std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        m().append();
        for (const auto &[spalte, v] : werte)
            F(m(), spalte).setValue(v);
        Post_DataSet(m());
    }
};

} // namespace

TEST_F(MieteinheitenTest, NoUnitWithoutABuilding)
{
    oeffnen();
    EXPECT_THROW(m().append(), data::Abort);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Bevor Sie Mieteinheiten anlegen können, muß ein Gebäude angelegt werden.")});
    EXPECT_EQ(dialogs.messages.first().type, MessageType::Information);
    EXPECT_TRUE(m().isEmpty());
    EXPECT_FALSE(m().isEditing());
}

TEST_F(MieteinheitenTest, RentProductsOfAUnit)
{
    oeffnen();
    neuesGebaeude();
    m().append();
    struct Schritt {
        const char *spalte;
        QVariant wert;
        QVariant ort_ges, tat_ges; // expected afterwards
    };
    const Schritt schritte[] = {
        {"MIETE_ORT_QM", 8.0, 0.0, QVariant()}, // no area yet: 8 × 0
        {"FLAECHE", 50, 400.0, QVariant()},       {"MIETE_TAT_QM", 7.5, 400.0, 375.0},
        {"MIETE_TAT_QM", QVariant(), 400.0, 0.0}, // cleared: 0 with an area
        {"MIETE_ORT_QM", QVariant(), 400.0, 0.0}, // cleared: the total stays
        {"MIETE_ORT_GES", 410.0, 410.0, 0.0},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.spalte);
        F(m(), s.spalte).setValue(s.wert);
        EXPECT_EQ(F(m(), "MIETE_ORT_GES").isNull(), s.ort_ges.isNull());
        EXPECT_DOUBLE_EQ(F(m(), "MIETE_ORT_GES").asFloat(), s.ort_ges.toDouble());
        EXPECT_EQ(F(m(), "MIETE_TAT_GES").isNull(), s.tat_ges.isNull());
        EXPECT_DOUBLE_EQ(F(m(), "MIETE_TAT_GES").asFloat(), s.tat_ges.toDouble());
    }
    EXPECT_DOUBLE_EQ(F(m(), "MIETE_ORT_JAHR").asFloat(), 4920.0);
}

TEST_F(MieteinheitenTest, UnitsSummedIntoTheBuilding)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"FLAECHE", 50}, {"MIETE_ORT_QM", 8.0}});
    EXPECT_EQ(F(m(), "NUTZUNG_PRIVAT").asInteger(), 1);
    EXPECT_DOUBLE_EQ(F(m(), "MIETE_ORT_GES").asFloat(), 400.0);
    EXPECT_DOUBLE_EQ(F(m(), "MIETE_ORT_JAHR").asFloat(), 4800.0);
    // amounts with two decimals and thousands, areas without trailing zeros
    EXPECT_EQ(F(m(), "MIETE_ORT_GES").displayText(), QStringLiteral("400,00"));
    EXPECT_EQ(F(m(), "FLAECHE").displayText(), QStringLiteral("50"));
    const std::pair<const char *, double> erwartet[] = {
        {"MIETE_ORT_MONAT", 400}, {"MIETE_ORT_JAHR_P", 4800}, {"MIETE_ORT_JAHR_G", 0},
        {"MIETE_ORT_JAHR", 4800}, {"FLAECHE_MEH_P", 50},      {"FLAECHE_MIETEINHEITEN", 50},
    };
    for (const auto &[spalte, w] : erwartet)
        EXPECT_DOUBLE_EQ(F(g(), spalte).asFloat(), w) << spalte;
    // all actual rents 0: the monthly total is empty, not 0
    EXPECT_TRUE(F(g(), "MIETE_TAT_MONAT").isNull());
    EXPECT_EQ(wert(QStringLiteral("SELECT MIETE_ORT_JAHR FROM GEBAEUDE WHERE ID=:ID"), F(g(), "ID").value()).toDouble(),
              4800.0);
}

TEST_F(MieteinheitenTest, CommercialShareOfTheGrossIncome)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"NUTZUNG_PRIVAT", 1}, {"MIETE_ORT_GES", 500.0}}); // 6 000 a year
    neueEinheit({{"NUTZUNG_PRIVAT", 0}, {"MIETE_ORT_GES", 2000.0 / 12}}); // 2 000 a year
    EXPECT_DOUBLE_EQ(F(g(), "GEW_ANTEIL_RE").asFloat(), 25.0);
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR_G").asFloat(), 2000.0);
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR").asFloat(), 8000.0);
}

TEST_F(MieteinheitenTest, LastUnitDeletedClearsTheIncome)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"FLAECHE", 50}, {"MIETE_ORT_QM", 8.0}, {"PLAN_NR", QStringLiteral("W1")}});
    EXPECT_EQ(F(*dm->IBQuery_Vertragsdaten, "AUFTEILUNGSPLAN_NR").asString(), QStringLiteral("W1"));
    m().deleteRecord();
    for (const char *s : {"MIETE_ORT_JAHR_P", "MIETE_TAT_JAHR_P", "MIETE_ORT_JAHR_G", "MIETE_TAT_JAHR_G",
                          "MIETE_ORT_MONAT", "MIETE_TAT_MONAT", "MIETE_ORT_JAHR", "MIETE_TAT_JAHR", "FLAECHE_MEH_P",
                          "FLAECHE_MEH_G", "FLAECHE_MIETEINHEITEN"})
        EXPECT_TRUE(F(g(), s).isNull()) << s;
    EXPECT_EQ(F(*dm->IBQuery_Vertragsdaten, "AUFTEILUNGSPLAN_NR").asString(), QString());
}

// A rent that no unit carries is not rebuilt from the units: the building
// keeps the figures it holds (an imported or older contract may hold them
// without units' rents). Deleting a unit makes the sums follow the units left.
TEST_F(MieteinheitenTest, ARentNoUnitCarriesKeepsTheBuildingsFigures)
{
    oeffnen();
    neuesGebaeude({{"MIETE_ORT_MONAT", 1000.0}, {"MIETE_TAT_MONAT", 900.0}});
    ASSERT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR").asFloat(), 12000.0);
    neueEinheit({{"FLAECHE", 80}});
    const std::pair<const char *, double> bleibt[] = {
        {"MIETE_ORT_MONAT", 1000}, {"MIETE_ORT_JAHR", 12000}, {"MIETE_TAT_MONAT", 900}, {"MIETE_TAT_JAHR", 10800}};
    for (const auto &[spalte, w] : bleibt)
        EXPECT_DOUBLE_EQ(F(g(), spalte).asFloat(), w) << spalte;
    EXPECT_DOUBLE_EQ(F(g(), "FLAECHE_MEH_P").asFloat(), 80.0); // the areas the units carry
    // one unit with a local rent: the local rent follows the units, the actual one stays
    neueEinheit({{"FLAECHE", 50}, {"MIETE_ORT_QM", 8.0}});
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_MONAT").asFloat(), 400.0);
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_TAT_MONAT").asFloat(), 900.0);
    // that unit deleted: no unit carries a rent, and the sums are those of the unit left
    m().deleteRecord();
    EXPECT_TRUE(F(g(), "MIETE_ORT_MONAT").isNull());
    EXPECT_TRUE(F(g(), "MIETE_TAT_MONAT").isNull());
    EXPECT_DOUBLE_EQ(F(g(), "MIETE_ORT_JAHR").asFloat(), 0.0);
}

TEST_F(MieteinheitenTest, ObjectKindChangesEmptyTheRentalAreasOfTheOtherUse)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"NUTZUNG_PRIVAT", 1}, {"FLAECHE", 50}, {"MIETE_ORT_QM", 8.0}});
    neueEinheit({{"NUTZUNG_PRIVAT", 0}, {"FLAECHE", 30}, {"MIETE_ORT_QM", 10.0}});
    // a condominium keeps no commercial, a part ownership no residential area
    const std::tuple<int, double, double> faelle[] = {{2, 50, 30}, {5, 50, 0}, {6, 0, 0}};
    for (const auto &[art, privat, gewerbe] : faelle) {
        gebaeude->Leere_Mietflaechen_WTE(art);
        EXPECT_DOUBLE_EQ(F(g(), "FLAECHE_MEH_P").asFloat(), privat) << art;
        EXPECT_DOUBLE_EQ(F(g(), "FLAECHE_MEH_G").asFloat(), gewerbe) << art;
    }
    // residential and part ownership swapped: the units go with their rents
    gebaeude->Wechsel_Wohnungs_Teileigentum();
    EXPECT_TRUE(m().isEmpty());
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID"), F(g(), "ID").value()).toInt(),
        0);
    for (const char *s : {"FLAECHE_MEH_P", "FLAECHE_MEH_G", "FLAECHE_MIETEINHEITEN", "MIETE_ORT_JAHR"})
        EXPECT_TRUE(F(g(), s).isNull()) << s;
    EXPECT_FALSE(g().isEditing());
}

TEST_F(MieteinheitenTest, UseOfANewUnitByObjectType)
{
    for (const auto &[art, privat] : {std::pair {2, 1}, {6, 0}, {12, 0}, {14, 0}, {5, 1}}) {
        SCOPED_TRACE(art);
        oeffnen();
        neuesGebaeude();
        // the object type as the contract row holds it (derived on its post)
        Edit_DataSet(*dm->IBQuery_Vertragsdaten);
        F(*dm->IBQuery_Vertragsdaten, "ART").setAsInteger(art);
        m().append();
        EXPECT_EQ(F(m(), "NUTZUNG_PRIVAT").asInteger(), privat);
        m().cancel();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(MieteinheitenTest, RunningNumbersFollowNumberedUnits)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"FLAECHE", 10}});
    // the first unit of a building starts the numbering at 1
    EXPECT_EQ(F(m(), "LFD_NR").asInteger(), 1);
    setze(m(), {{"LFD_NR", 4}});
    neueEinheit({{"FLAECHE", 20}});
    EXPECT_EQ(F(m(), "LFD_NR").asInteger(), 5);
    // a copy takes the rents and the use, not the plan number
    setze(m(), {{"PLAN_NR", QStringLiteral("7")}, {"MIETE_ORT_QM", 9.0}});
    gebaeude->Kopiere_Mieteinheit();
    EXPECT_EQ(F(m(), "LFD_NR").asInteger(), 6);
    EXPECT_DOUBLE_EQ(F(m(), "MIETE_ORT_QM").asFloat(), 9.0);
    EXPECT_DOUBLE_EQ(F(m(), "FLAECHE").asFloat(), 20.0);
    EXPECT_TRUE(F(m(), "PLAN_NR").isNull());
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID"), F(g(), "ID").value()).toInt(),
        3);
}

TEST_F(MieteinheitenTest, OperatingCostsOfTheBuilding)
{
    oeffnen();
    neuesGebaeude();
    neueEinheit({{"NUTZUNG_PRIVAT", 1}, {"MIETE_ORT_GES", 1000.0}});
    neueEinheit({{"NUTZUNG_PRIVAT", 0}, {"MIETE_ORT_GES", 500.0}});
    // each unit has its operating-cost row, with its defaults
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM BWK")).toInt(), 3);
    data::Query &meh = gebaeude->IBQuery_MEH_BWK();
    ASSERT_TRUE(meh.isActive());
    EXPECT_EQ(F(meh, "ART_NACHSCHLAG").asInteger(), 1);
    EXPECT_EQ(F(meh, "FLAG_SCHOENHEIT").asInteger(), 1);
    data::Query &bwk = gebaeude->IBQuery_BWK();
    setze(bwk, {{"MIETAUSFALL_PROZ_W", 2.0},
                {"MIETAUSFALL_PROZ_G", 4.0},
                {"VERW_WOHNUNG_ANZ", 3},
                {"VERW_WOHNUNG_PAUSCH", 300.0},
                {"VERW_GARAGE_ANZ", 2},
                {"VERW_GARAGE_PAUSCH", 40.0},
                {"VERW_GEWERBE_PROZ", 3.0}});
    gebaeude->Berechne_Mietausfallwagnis();
    gebaeude->Berechne_Verwaltungskosten();
    // yearly rent 18 000, of it commercial 6 000; the commercial administration
    // costs are 3 % of the commercial part
    const std::pair<const char *, double> erwartet[] = {
        {"KOSTEN_MIETAUSFALL_W", 360}, {"KOSTEN_MIETAUSFALL_G", 240}, {"MIETAUSFALLWAGNIS", 600},
        {"VERW_WOHNUNG_WERT", 900},    {"VERW_GARAGE_WERT", 80},      {"VERW_GARAGE_WERT_G", 0},
        {"KOSTEN_VERW_G", 180},        {"KOSTEN_VERW", 1160},
    };
    for (const auto &[spalte, w] : erwartet)
        EXPECT_DOUBLE_EQ(F(bwk, spalte).asFloat(), w) << spalte;
    setze(g(), {{"BWK_PROZ", 20.0}});
    gebaeude->Berechne_BWK_Wert();
    EXPECT_DOUBLE_EQ(F(g(), "BWK_WERT").asFloat(), 3600.0);
}
