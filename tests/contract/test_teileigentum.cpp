// The condominium data module: equipment standard text and factor, the sums
// of parking spaces, special-use rights and itemised parts, the share and
// the checks other modules ask.

#include "schema/startlisten.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Drives the condominium module through a real contract: each fixture test writes its rows by SQL,
// opens the contract and the module, edits datasets, and reads the results back from the record,
// from out parameters or from the database. wohnung() does the setup and zeile() adds child rows
// whose values the record must sum. The open contract is shared state, so tests that build several
// contracts close one before opening the next. The first test needs no database record, since the
// standard text is a static function of five weights.
class TeileigentumTest : public FeldlogikTest
{
protected:
    // A condominium contract (object type 6) with its record and the rows
    // of a further statement (%1 the contract), opened (the open contract is
    // locked, so its rows are written before).
    int wohnung(const QString &spalten = QString(), const QString &werte = QString(), const QStringList &weitere = {})
    {
        const int id = anlegen(4, 14, QStringLiteral("500"));
        // The optional columns and values bring their own leading comma, so both may be empty.
        // With "ME_ANTEIL, ME_VON" and "250, 1000" the statement becomes (ID_VERTRAGSDATEN,
        // ME_ANTEIL, ME_VON) VALUES (id, 250, 1000). Each arg() fills the lowest marker left, so
        // the passed texts must not contain a % marker themselves.
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN%1) VALUES (%2%3)")
                 .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                 .arg(id)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
        for (const QString &sql : weitere)
            exec(sql.arg(id));
        oeffnen(id);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns int.
        EXPECT_TRUE(teileigentum->Open_Teileigentum());
        return id;
    }

    // A new row of a child dataset with its value, posted.
    static void zeile(data::DataSet &ds, double wert)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("WERT")).setAsFloat(wert);
        // The tests read the sum in the parent record right after this post, with no update call
        // between, so the summing has to be done by the time post() returns.
        ds.post();
    }
};

} // namespace

TEST(TeileigentumStandard, TextFromTheFiveWeights)
{
    // The weights run from the highest level down, in the order of the function's parameters. The
    // table of the next test runs the other way.
    struct Fall {
        double luxus, stark, gehoben, mittel, einfach;
        const char *text;
    };
    // The text names the lowest and the highest level that count, whatever lies between: 10 luxus
    // and 90 einfach give "einfach bis luxus". A single level gives its name alone, and the
    // weights need not add up to 100.
    const Fall faelle[] = {
        {0, 0, 60, 40, 0, "mittel bis gehoben"},
        {100, 0, 0, 0, 0, "luxus"},
        {0, 0, 0, 0, 100, "einfach"},
        {10, 0, 0, 0, 90, "einfach bis luxus"},
        {0, 50, 50, 0, 0, "gehoben bis stark gehoben"},
        {0, 0, 0, 0, 0, ""},
        {0, 0, 0.001, 0, 5, "einfach"}, // exactly 0.001 does not count
        {0, 0, 0.0011, 0, 5, "einfach bis gehoben"},
        {0.002, 0, 0, 99, 0, "mittel bis luxus"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(
            TDM_WohnungsTeileigentum::Standard_Text_aus_Gewichten(f.luxus, f.stark, f.gehoben, f.mittel, f.einfach)
                .toStdString(),
            f.text)
            << f.luxus << "/" << f.stark << "/" << f.gehoben << "/" << f.mittel << "/" << f.einfach;
    // each level the weights name is a name of the equipment standard list
    // the condominium page offers (before, the list lacked "luxus")
    QStringList liste;
    const std::vector<QStringList> zeilen =
        schema::Startliste_Zeilen(schema::DatabaseKind::Main, QStringLiteral("N_AUSSTATTUNGSSTANDARD"));
    // Row 0 is skipped and column 1 is compared. value(1) yields an empty string for a row that is
    // too short, and a list without rows makes all five checks below fail.
    for (size_t i = 1; i < zeilen.size(); ++i)
        liste << zeilen[i].value(1);
    for (int stufe = 0; stufe < 5; ++stufe) {
        double g[5] = {};
        // Index 0 is luxus and index 4 einfach. One weight alone gives a text without "bis", which
        // can be looked up in the list directly.
        g[stufe] = 100;
        const QString text = TDM_WohnungsTeileigentum::Standard_Text_aus_Gewichten(g[0], g[1], g[2], g[3], g[4]);
        EXPECT_TRUE(liste.contains(text)) << text.toStdString();
    }
}

TEST_F(TeileigentumTest, StandardAndFactorFromTheWeights)
{
    struct Fall {
        QVariant einfach, mittel, gehoben, stark, luxus;
        const char *standard;
        double faktor;
    };
    // The factor is the weighted mean of the levels below luxus, and an empty weight counts as 0.
    // With 0.92 for mittel, the third row needs 0.88 for einfach: (0.88 * 50 + 0.92 * 50) / 100 =
    // 0.90.
    const Fall faelle[] = {
        {0, 40, 60, 0, 0, "mittel bis gehoben", 0.97}, // (0.92 * 40 + 60) / 100
        {0, 0, 0, 100, 0, "stark gehoben", 1.22},
        {50, 50, QVariant(), QVariant(), QVariant(), "einfach bis mittel", 0.90},
        // no weight below luxus: no division, no factor
        {0, 0, 0, 0, 100, "luxus", kLeer},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "", kLeer},
    };
    // The stored 1.5 matches no expected factor, so a calculation that writes nothing shows in the
    // first row. The luxus row follows one with 0.90, so its empty result shows that an old factor
    // is cleared.
    wohnung(QStringLiteral("AUSSTATTUNGSFAKTOR"), QStringLiteral("1.5"));
    for (const Fall &f : faelle) {
        // All five weights are set in every round, because the same record is reused and a weight
        // left over would change the next text and factor.
        setze(te(), "GEWICHT_EINFACH", f.einfach);
        setze(te(), "GEWICHT_MITTEL", f.mittel);
        setze(te(), "GEWICHT_GEHOBEN", f.gehoben);
        setze(te(), "GEWICHT_STARK_G", f.stark);
        setze(te(), "GEWICHT_LUXUS", f.luxus);
        teileigentum->Setze_Standard_aus_Gewichten();
        teileigentum->Berechne_Ausstattungsfaktor();
        EXPECT_EQ(te().fieldByName(QStringLiteral("STANDARD")).asString().toStdString(), f.standard);
        EXPECT_TRUE(GleichOderLeer(wert(te(), "AUSSTATTUNGSFAKTOR"), f.faktor)) << f.standard;
        te().post();
    }
    dm->Commit_Vertrag();
    // what was stored is a number or nothing, never inf or NaN
    EXPECT_TRUE(scalar(QStringLiteral("SELECT AUSSTATTUNGSFAKTOR FROM TEILEIGENTUM")).isNull());
}

TEST_F(TeileigentumTest, ParkingSpacesAndSpecialUseRightsAreSummed)
{
    wohnung();
    data::Query &stellplaetze = *teileigentum->IBQuery_Stellplaetze();
    zeile(stellplaetze, 12000);
    zeile(stellplaetze, 8500.5);
    EXPECT_EQ(wert(te(), "STELLPLAETZE_WERT"), 20500.5);
    EXPECT_EQ(teileigentum->Get_Stellplaetze_Wert(), 20500.5);
    // From the first row, each delete must leave the cursor on the row that follows, so that the
    // second call removes the 8500.5 row.
    stellplaetze.first();
    stellplaetze.deleteRecord();
    stellplaetze.deleteRecord();
    // the last one gone: 0, not empty
    EXPECT_EQ(wert(te(), "STELLPLAETZE_WERT"), 0);

    EXPECT_FALSE(teileigentum->Sondernutzungsrechte_Vorhanden());
    ASSERT_TRUE(teileigentum->Open_Sondernutzungsrecht_Queries());
    zeile(*teileigentum->IBQuery_SONDERNUTZUNGsrechte(), 3000);
    zeile(*teileigentum->IBQuery_SONDERNUTZUNGsrechte(), 250);
    EXPECT_EQ(wert(te(), "SONDERNUTZUNG_WERT"), 3250);
    EXPECT_TRUE(teileigentum->Sondernutzungsrechte_Vorhanden());
    // The rights are closed before the values are fetched, and their sum of 3250 must still be
    // reported.
    teileigentum->Close_Sondernutzungsrecht();
    // Starting at -1 tells a parameter that was set to 0, as expected for the parking spaces, from
    // one that was never written.
    double bes = -1, ein = -1, inv = -1, snr = -1, stp = -1;
    te().post();
    ASSERT_TRUE(teileigentum->Get_Teileigentum_Werte(te(), bes, ein, inv, snr, stp));
    EXPECT_EQ(snr, 3250);
    EXPECT_EQ(stp, 0);
}

TEST_F(TeileigentumTest, ItemisedPartsCountOnlyWhenValuedItemised)
{
    struct Fall {
        int bewertung; // BESBAUT_ART: 0 itemised, 1 lump sum, 2 percentage
        double erwartet;
    };
    // Rows of 1000 and 500 replace the stored 700 by 1500 only for kind 0. For 1 and 2 the entered
    // 700 must survive the posting of the same rows.
    const Fall faelle[] = {{0, 1500}, {1, 700}, {2, 700}};
    for (const Fall &f : faelle) {
        wohnung(QStringLiteral("BESBAUT_ART, BESBAUT_WERT"), QStringLiteral("%1, 700").arg(f.bewertung));
        // The kind given here is remembered in Art_BauteilEinrichtung until the close resets it to
        // 0. New rows must receive it as their ART, which the test never sets itself.
        teileigentum->BauteilEinrichtung_Open(1);
        EXPECT_EQ(teileigentum->Art_BauteilEinrichtung, 1);
        data::Query &teile = *teileigentum->IBQuery_BauteilEinrichtung();
        zeile(teile, 1000);
        zeile(teile, 500);
        EXPECT_EQ(teile.fieldByName(QStringLiteral("ART")).asInteger(), 1);
        EXPECT_EQ(wert(te(), "BESBAUT_WERT"), f.erwartet) << f.bewertung;
        teileigentum->BauteilEinrichtung_Close();
        EXPECT_EQ(teileigentum->Art_BauteilEinrichtung, 0);
        // Each case creates its own contract, so the current one is closed before wohnung() opens
        // the next.
        dm->Close_Vertragsdaten();
    }
}

TEST_F(TeileigentumTest, SpecialPartsPresent)
{
    struct Fall {
        int art;
        QString spalten, werte;
        int zeilen; // itemised rows of kind 3
        bool vorhanden;
    };
    // For kind 3 a lump sum counts by its value and ignores rows, while itemised valuation counts
    // by rows even if the value is 0. The last two cases ask for kinds 2 and 4, which must not be
    // taken in by a value and a row that belong to kind 3.
    const Fall faelle[] = {
        {3, QStringLiteral("BESEINR_WERT, BESEINR_ART"), QStringLiteral("100, 1"), 0, true},
        {3, QStringLiteral("BESEINR_WERT, BESEINR_ART"), QStringLiteral("0, 1"), 1, false},
        {3, QStringLiteral("BESEINR_WERT, BESEINR_ART"), QStringLiteral("0, 0"), 1, true},
        {3, QStringLiteral("BESEINR_WERT, BESEINR_ART"), QStringLiteral("0, 0"), 0, false},
        {2, QStringLiteral("BESEINR_WERT"), QStringLiteral("100"), 1, false},
        {4, QStringLiteral("BESEINR_WERT"), QStringLiteral("100"), 1, false},
    };
    for (const Fall &f : faelle) {
        QStringList zeilen;
        // The %1 stays in the text here, and wohnung() fills in the contract once its id is known.
        for (int i = 0; i < f.zeilen; ++i)
            zeilen << QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES "
                                     "(GEN_ID(G_BAUTEILEINRICHTUNG, 1), %1, 3, 10)");
        wohnung(f.spalten, f.werte, zeilen);
        EXPECT_EQ(teileigentum->Hat_BauteilEinrichtung(te(), f.art), f.vorhanden)
            << f.art << " " << f.werte.toStdString() << " " << f.zeilen;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(TeileigentumTest, CoOwnershipShare)
{
    const int id = wohnung(QStringLiteral("ME_ANTEIL, ME_VON"), QStringLiteral("250, 1000"));
    double anteil = -1;
    ASSERT_TRUE(teileigentum->Get_Miteigentumsanteil(anteil));
    EXPECT_DOUBLE_EQ(anteil, 0.25);
    // A total of 0 would mean dividing by zero, so the function reports false and leaves the
    // caller's value alone.
    setze(te(), "ME_VON", 0);
    anteil = -1;
    EXPECT_FALSE(teileigentum->Get_Miteigentumsanteil(anteil));
    EXPECT_EQ(anteil, -1); // untouched
    te().post();
    // The next function gets only the contract id, so the changed total is committed first.
    dm->Commit_Vertrag();
    EXPECT_FALSE(teileigentum->Get_Miteigentumsanteil_Vertrag(id, anteil));
    // Unlike the function for the open record, this one sets the share to 0 when it fails.
    EXPECT_EQ(anteil, 0);
}

TEST_F(TeileigentumTest, GradingRowsAreCountedAndDeleted)
{
    wohnung();
    ASSERT_TRUE(teileigentum->Open_WTE_Ausstattungsstandards());
    ASSERT_TRUE(teileigentum->Open_WTE_Ausstattungsstandards_2010());
    // Set before the rows are added: the test gives them no building kind, yet the first grading
    // must count them under 7.
    teileigentum->Gebaeudeart_Ausst_Std = 7;
    for (data::Query *q :
         {teileigentum->IBQuery_WTE_Ausstattungsstandards(), teileigentum->IBQuery_WTE_Ausstattungsstandards_2010()})
        for (int standard : {2, 2, 3}) {
            q->append();
            q->fieldByName(QStringLiteral("ID_STANDARD")).setAsInteger(standard);
            q->fieldByName(QStringLiteral("AUSSTD_NR")).setAsInteger(4);
            q->post();
        }
    // The arguments are building kind, AUSSTD_NR and ID_STANDARD. Of the standards 2, 2 and 3, two
    // rows match.
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std(7, 4, 2), 2);
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std(4, 4, 2), 0);
    // the NHK 2010 grading always has building kind 4
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std_2010(4, 4, 2), 2);
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std_2010(4, 4, 3), 1);
    teileigentum->Loesche_WTE_Ausst_Std();
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std(7, 4, 2), 0);
    // Deleting clears the first grading only, and the two NHK 2010 rows remain.
    EXPECT_EQ(teileigentum->Anzahl_WTE_Ausst_Std_2010(4, 4, 2), 2);
}

TEST_F(TeileigentumTest, UnletWithAnActualRentIsAContradiction)
{
    struct Fall {
        int situation;
        QVariant qm, gesamt;
        bool warnung;
    };
    // Situation 2 contradicts a rent per square metre or a total rent, either one being enough.
    // Empty and 0 both count as no rent, and situation 1 never warns.
    const Fall faelle[] = {
        {2, 8.5, QVariant(), true}, {2, QVariant(), 400, true}, {2, 0, 0, false}, {1, 8.5, 400, false}};
    wohnung();
    data::MemoryDataSet einheit;
    einheit.addFieldDef(QStringLiteral("MIETE_TAT_QM"), data::FieldType::Float);
    einheit.addFieldDef(QStringLiteral("MIETE_TAT_GES"), data::FieldType::Float);
    einheit.open();
    // The appended row is never posted, so it stays editable and each case overwrites its two
    // rents.
    einheit.append();
    for (const Fall &f : faelle) {
        dialogs.messages.clear();
        setze(te(), "VERMIETUNGSSITUATION", f.situation);
        einheit.fieldByName(QStringLiteral("MIETE_TAT_QM")).setValue(f.qm);
        einheit.fieldByName(QStringLiteral("MIETE_TAT_GES")).setValue(f.gesamt);
        teileigentum->Warnung_WTE_Unvermietet(einheit);
        // Fatal on purpose, since first() on an empty message list below would be invalid.
        ASSERT_EQ(dialogs.messages.size(), f.warnung ? 1 : 0) << f.situation;
        if (f.warnung) {
            EXPECT_EQ(dialogs.messages.first().text,
                      QStringLiteral("Sie haben die Vermietungssituation mit \"unvermietet\" angegeben.Demnach kann "
                                     "keine tatsächliche Miete vorliegen. Bitte heben Sie den Widerspruch auf."));
        }
    }
}

TEST_F(TeileigentumTest, ReadOnlyContractStoresNothing)
{
    const int id = anlegen(4, 14);
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, STELLPLAETZE_WERT) VALUES (%1, 5)").arg(id));
    oeffnen(id, true);
    ASSERT_TRUE(teileigentum->Open_Teileigentum());
    EXPECT_FALSE(te().canModify());
    EXPECT_FALSE(teileigentum->IBQuery_Stellplaetze()->canModify());
    // There are no parking space rows, so a real recalculation would store 0. The 5 that remains
    // shows that the call left the record alone.
    teileigentum->Update_Summe_Stellplaetze(); // does nothing
    EXPECT_EQ(wert(te(), "STELLPLAETZE_WERT"), 5);
    dm->Close_Vertragsdaten();
    // The same contract opened without the flag is writable again, so the read-only state belongs
    // to the opening and not to the contract.
    oeffnen(id);
    ASSERT_TRUE(teileigentum->Open_Teileigentum());
    EXPECT_TRUE(te().canModify());
}
