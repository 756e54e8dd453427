// The Sachwert summary of a contract: rounded value, ratios, market
// adjustment factor and capitalisation rate.

#include "tests/buildings/gebaeudetest.h"

#include <cmath>

using namespace qz;
using namespace qz::test;

namespace {

// Checks the figures that TDM_Gebaeude derives for a contract from its price, its land value and
// its buildings. vertragMitLand opens the contract and supplies the two amounts, neuesGebaeude and
// setze supply the other inputs, and zahl reads the outcome from the summary row. Posting or
// deleting a building already carries its sums into that row, while ratios, market factor and rate
// wait for Berechne_Sachwert. That call leaves the row in edit state, so it is posted or cancelled
// before the tests go on to other rows. The rounding and the rate iteration are static and checked
// without a contract.
class SachwertTest : public GebaeudeTest
{
protected:
    // Price 300 000, land value 100 000, no special features.
    void vertragMitLand(double kaufpreis = 300000, double bodenwert = 100000)
    {
        oeffnen();
        setze(*dm->IBQuery_UnbebautesBaureifesLand, {{"BODENWERT", bodenwert}});
        setze(*dm->IBQuery_Vertragsdaten, {{"KAUFPREIS", kaufpreis}});
    }
    data::Query &s() { return gebaeude->IBQuery_Sachwert(); }
    double zahl(const char *spalte) { return F(s(), spalte).asFloat(); }
};

} // namespace

TEST(Sachwert, ValueRoundedToThreeLeadingDigits)
{
    // Exact ties go to the even neighbour: 122500 is 122.5 thousands and becomes 122000, 123500 is
    // 123.5 and becomes 124000. Rounding may carry into a further digit (999600 to 1000000), the
    // sign is kept, and 0, which has no leading digit to scale by, must come back as 0.
    const std::pair<double, double> faelle[] = {
        {123456.78, 123000}, {987654, 988000}, {999600, 1000000}, {122500, 122000}, {123500, 124000},
        {999.5, 1000},       {-12345, -12000}, {456.4, 456},      {0, 0},           {3500000000.0, 3500000000.0},
    };
    for (const auto &[wert, gerundet] : faelle)
        EXPECT_DOUBLE_EQ(TDM_Gebaeude::Runde_Drei_Stellen(wert), gerundet) << wert;
}

TEST(Sachwert, CapitalisationRateByIteration)
{
    struct Fall {
        double reinertrag, kaufpreis, bodenwert, restnutzung;
        double zins; // NaN: no rate
    };
    const double keiner = std::nan("");
    // The first row starts from 15000 / 300000 = 5 percent and settles at 4.36: over 40 years
    // 200000 * 0.0436 / (1.0436^40 - 1) is about 1932, and (15000 - 1932) / 300000 is 4.36 percent
    // again. With q = 1 the divisor q^n - 1 would be 0, and without a price there is nothing to
    // divide by.
    const Fall faelle[] = {
        {15000, 300000, 100000, 40, 4.36},
        {8000, 200000, 50000, 25, 1.51},
        {0, 300000, 100000, 40, keiner}, // start value 0: q = 1
        {15000, 0, 100000, 40, keiner}, // no price
    };
    for (const Fall &f : faelle) {
        // -99 is no expected rate, so a call that reports success without writing zins fails
        // below.
        double zins = -99;
        const bool ok =
            TDM_Gebaeude::Berechne_Liegenschaftszins(f.reinertrag, f.kaufpreis, f.bodenwert, f.restnutzung, zins);
        EXPECT_EQ(ok, !std::isnan(f.zins)) << f.reinertrag << " " << f.kaufpreis;
        if (ok) {
            EXPECT_DOUBLE_EQ(zins, f.zins);
        }
    }
}

TEST_F(SachwertTest, SummaryOfOneBuilding)
{
    vertragMitLand();
    neuesGebaeude({{"GEBAEUDEWERT", 150000.0},
                   {"RND", 40},
                   {"MIETE_ORT_JAHR", 20000.0},
                   {"BWK_WERT", 5000.0},
                   {"NHK_BERART", 2},
                   {"FLAECHE", 200}});
    setze(s(), {{"AAN_ART", 1}, {"AAN_PROZ", 4.0}});
    gebaeude->Berechne_Sachwert();
    EXPECT_TRUE(s().isEditing()); // its callers post it
    // 4 percent of 150000 is 6000, which gives 156000 and with the land 256000, already at three
    // leading digits. Net rent is 20000 - 5000 = 15000, so the price is 15 times the gross and 20
    // times the net rent; 300000 / 200 is 1500. Less the land, 200000 of the price remain. 300000
    // / 256000 = 1.171875 is kept as 1.17.
    const std::pair<const char *, double> erwartet[] = {
        {"GEBAEUDEWERT", 150000},
        {"AAN_WERT", 6000},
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
        EXPECT_DOUBLE_EQ(zahl(spalte), w) << spalte;
    EXPECT_EQ(F(s(), "BER_KP_BRIBGFUR_EINHEIT").asInteger(), 2);
    EXPECT_EQ(F(s(), "LZS_NEGATIV").asInteger(), 0);
    // no rental area: no price per m²
    EXPECT_TRUE(F(s(), "BER_KP_WFNF").isNull());
    // The query below reads the stored table, so the row has to leave edit state first.
    Post_DataSet(s());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT LIEGENSCHAFTSZINS FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID"),
                          dm->Offene_Vertrags_ID())
                         .toDouble(),
                     4.36);
}

TEST_F(SachwertTest, TheRateTakesTheBuildingsAsWritten)
{
    vertragMitLand();
    neuesGebaeude({{"GEBAEUDEWERT", 150000.0}, {"RND", 40}, {"MIETE_ORT_JAHR", 20000.0}, {"BWK_WERT", 5000.0}});
    setze(s(), {{"AAN_ART", 1}, {"AAN_PROZ", 4.0}});
    gebaeude->Berechne_Sachwert();
    EXPECT_DOUBLE_EQ(zahl("LIEGENSCHAFTSZINS"), 4.36);
    Post_DataSet(s());
    // a building's posted input counts at the next calculation
    setze(g(), {{"MIETE_ORT_JAHR", 30000.0}});
    gebaeude->Berechne_Sachwert();
    // Net rent is now 25000. The start value is 8.33 percent, and at 8.08 the yearly provision is
    // about 756: (25000 - 756) / 300000 = 8.08 percent.
    EXPECT_DOUBLE_EQ(zahl("LIEGENSCHAFTSZINS"), 8.08);
    // another building written by another part of the program counts too
    const double vorher = zahl("LIEGENSCHAFTSZINS");
    Post_DataSet(s());
    // This building changes the net rent and the remaining life, where 20 years now stand beside
    // 40. The new rate is not pinned down; it must merely differ from the remembered one.
    neuesGebaeude({{"GEBAEUDEWERT", 10000.0}, {"RND", 20}, {"MIETE_ORT_JAHR", 1000.0}});
    gebaeude->Berechne_Sachwert();
    EXPECT_NE(zahl("LIEGENSCHAFTSZINS"), vorher);
}

TEST_F(SachwertTest, NothingWhereNoBuildingValueExists)
{
    vertragMitLand();
    neuesGebaeude({{"RND", 40}, {"MIETE_ORT_JAHR", 20000.0}, {"BWK_WERT", 5000.0}});
    gebaeude->Berechne_Sachwert();
    // the land value alone is no cost-approach value to compare with
    EXPECT_DOUBLE_EQ(zahl("ZWSUMME1"), 100000);
    // 300000 / 100000 = 3 would pass for a market factor, so the field has to stay empty. The rate
    // needs no building value: net rent, price, land value and remaining life are there.
    EXPECT_TRUE(F(s(), "MARKTANPASSUNGSFAKTOR").isNull());
    EXPECT_FALSE(F(s(), "LIEGENSCHAFTSZINS").isNull());
}

TEST_F(SachwertTest, NoRateWhenABuildingLacksItsRemainingLife)
{
    vertragMitLand();
    neuesGebaeude({{"GEBAEUDEWERT", 100000.0}, {"RND", 40}, {"MIETE_ORT_JAHR", 20000.0}});
    // One building without RND is enough to leave no weighted remaining life; the 40 years of the
    // first are not taken for both. The market factor does without it.
    neuesGebaeude({{"GEBAEUDEWERT", 50000.0}, {"MIETE_ORT_JAHR", 1000.0}});
    gebaeude->Berechne_Sachwert();
    EXPECT_TRUE(F(s(), "LIEGENSCHAFTSZINS").isNull());
    EXPECT_FALSE(F(s(), "MARKTANPASSUNGSFAKTOR").isNull());
    TDM_Gebaeude::RND_Status status;
    gebaeude->Berechne_gewichtete_RND(dm->Offene_Vertrags_ID(), status);
    EXPECT_EQ(status, TDM_Gebaeude::RND_Status::RND_Fehlt);
}

TEST_F(SachwertTest, PricePerReferenceQuantityOfSeveralBuildings)
{
    struct Fall {
        int berart2;
        const char *menge2;
        double wert2;
        QVariant einheit, groesse; // null groesse: no ratio
    };
    // Areas add up within one unit: 200 + 150 = 350, and 350000 / 350 = 1000. An area and a volume
    // cannot be added, so the second row has neither quantity nor price per unit.
    const Fall faelle[] = {
        {2, "FLAECHE", 150, 2, 350.0}, // BGF 200 and 150
        {3, "KUBUS", 900, 3, QVariant()}, // BGF and BRI: no ratio, unit 3
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.menge2);
        vertragMitLand(350000);
        neuesGebaeude({{"NHK_BERART", 2}, {"FLAECHE", 200}});
        neuesGebaeude({{"NHK_BERART", f.berart2}, {f.menge2, f.wert2}});
        gebaeude->Berechne_Sachwert();
        EXPECT_EQ(F(s(), "BER_KP_BRIBGFUR_EINHEIT").value().toInt(), f.einheit.toInt());
        if (f.groesse.isNull()) {
            EXPECT_TRUE(F(s(), "BER_KP_BRIBGFUR").isNull());
            EXPECT_TRUE(F(s(), "BER_KP_BRIBGFUR_GROESSE").isNull());
        } else {
            EXPECT_DOUBLE_EQ(zahl("BER_KP_BRIBGFUR_GROESSE"), f.groesse.toDouble());
            EXPECT_DOUBLE_EQ(zahl("BER_KP_BRIBGFUR"), 350000 / f.groesse.toDouble());
        }
        // The pending edit is dropped and the contract closed, so that the buildings of one case
        // do not count in the next.
        s().cancel();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(SachwertTest, BuildingSumsCarriedIntoTheSummary)
{
    vertragMitLand();
    // Berechne_Sachwert is not called here; posting the buildings is enough. 1000.004 + 2000 must
    // arrive as 3000.0, so the figure is rounded on its way. FLAECHE_MIETEINHEITEN joins two
    // columns, 80 + 20.
    neuesGebaeude({{"GEBAEUDEWERT", 1000.004}, {"MIETE_ORT_JAHR", 1200.0}, {"FLAECHE_MEH_P", 80}});
    neuesGebaeude({{"GEBAEUDEWERT", 2000.0}, {"MIETE_ORT_JAHR", 2400.0}, {"FLAECHE_MEH_G", 20}});
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 3000.0);
    EXPECT_DOUBLE_EQ(zahl("MIETE_ORT_JAHR"), 3600.0);
    EXPECT_DOUBLE_EQ(zahl("FLAECHE_MIETEINHEITEN"), 100.0);
    EXPECT_DOUBLE_EQ(zahl("FLAECHE_MEH_P"), 80.0);
    // deleting a building takes it out of the sums
    g().last();
    g().deleteRecord();
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 1000.0);
    EXPECT_DOUBLE_EQ(zahl("FLAECHE_MEH_G"), 0.0);
}

// A figure of the summary that no building carries (an older contract
// holds the areas of its units there alone) keeps its stored value; once a
// building carried it and no longer does, the sum follows the buildings.
TEST_F(SachwertTest, ASumNoBuildingCarriesKeepsTheStoredFigure)
{
    vertragMitLand();
    setze(s(), {{"FLAECHE_MIETEINHEITEN", 185.0}, {"MIETE_ORT_JAHR", 9000.0}});
    neuesGebaeude({{"GEBAEUDEWERT", 1000.0}});
    EXPECT_DOUBLE_EQ(zahl("GEBAEUDEWERT"), 1000.0);
    EXPECT_DOUBLE_EQ(zahl("FLAECHE_MIETEINHEITEN"), 185.0);
    EXPECT_DOUBLE_EQ(zahl("MIETE_ORT_JAHR"), 9000.0);
    // The first figure from a building replaces the stored 9000 instead of adding to it: 1200, not
    // 10200.
    setze(g(), {{"MIETE_ORT_JAHR", 1200.0}});
    EXPECT_DOUBLE_EQ(zahl("MIETE_ORT_JAHR"), 1200.0);
    // An empty QVariant clears the field. The sum then reads 0, and the old 9000 does not come
    // back.
    setze(g(), {{"MIETE_ORT_JAHR", QVariant()}});
    EXPECT_DOUBLE_EQ(zahl("MIETE_ORT_JAHR"), 0.0);
    EXPECT_DOUBLE_EQ(zahl("FLAECHE_MIETEINHEITEN"), 185.0);
}

// A figure of the summary none of whose inputs is there (no building
// value, no land value, no rent) stays as captured, not 0; a ratio whose
// divisor is empty too.
TEST_F(SachwertTest, AFigureWithoutItsInputsStaysAsCaptured)
{
    // vertragMitLand would write a land value, so the contract is opened directly. The price is
    // set, which leaves the ratios with a numerator and no divisor.
    oeffnen();
    setze(*dm->IBQuery_Vertragsdaten, {{"KAUFPREIS", 30000.0}});
    // Taking the missing land value as 0 would turn the captured 23000 of ANTEIL_BAUL_ANLAGEN into
    // 30000, the full price.
    const std::pair<const char *, double> erfasst[] = {
        {"ZEITWERT", 5000},
        {"ZWSUMME1", 7000},
        {"WERT", 7000},
        {"WERT_RD", 7000},
        {"REINERTRAG", 1200},
        {"BER_KP_ROHERTRAG", 20},
        {"BER_KP_REINERTRAG", 25},
        {"ANTEIL_BAUL_ANLAGEN", 23000},
        {"BER_KP_WFNF", 300},
    };
    Edit_DataSet(s());
    for (const auto &[spalte, wert] : erfasst)
        F(s(), spalte).setAsFloat(wert);
    Post_DataSet(s());
    gebaeude->Berechne_Sachwert();
    for (const auto &[spalte, wert] : erfasst)
        EXPECT_DOUBLE_EQ(zahl(spalte), wert) << spalte;
}

TEST_F(SachwertTest, SaveOfTheContractStoresThePendingRows)
{
    vertragMitLand();
    const int id = neuesGebaeude({{"GEBAEUDEWERT", 150000.0}});
    // Two rows are pending at the save: the building with its unposted name, and the summary,
    // which the carried building value left in edit state.
    Edit_DataSet(g());
    F(g(), "BEZEICHNUNG").setAsString(QStringLiteral("Scheune"));
    ASSERT_TRUE(gebaeude->IBQuery_Sachwert().isEditing());
    const int vertrag = dm->Offene_Vertrags_ID();
    dm->Commit_Vertrag();
    // scalar asks the tables and not the open datasets, so a name still waiting in the edit buffer
    // would not be found.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM GEBAEUDE WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Scheune"));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT GEBAEUDEWERT FROM SACHWERT WHERE ID_VERTRAGSDATEN=%1").arg(vertrag)).toDouble(),
        150000.0);
}
