// The lookup lists of the land pages: the supplementary kinds of use, the
// two-level lists, single standard land values, the editable value lists
// with their defaults and checks, sorting and the reference-value twins.

#include "landvalues/richtwertstandard.h"
#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tirwdbzuordnungsliste.h"
#include "platform/data/clientdataset.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Seeds rows with plain SQL, drives the module ubbl through its open, filter, check and save
// calls, and reads the outcome either from the list datasets or from the stored table. The two
// helpers serve that reading: ids flattens a list to its keys, tag turns a date into the day
// number the key dates are stored as. Edits in the client datasets reach the table only with the
// matching Speichern call, so the tests query the database after it. The mapping test at the end
// uses neither this fixture nor a database.
class ListenTest : public FeldlogikTest
{
protected:
    // The base set-up runs first because dm is used right after it. The right to change lookup
    // data is granted here for the whole fixture; the one test about the missing right takes it
    // away again.
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        dm->Recht_Change_Nachschlag = true;
    }

    // The IDs of the rows of a list.
    static QList<int> ids(data::DataSet &ds)
    {
        // Walking the rows moves the cursor and leaves it behind the last row. A caller that needs
        // a current row afterwards has to position again, which matters for an upper list whose
        // lower list follows it.
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldByName(QStringLiteral("ID")).asInteger();
        return l;
    }
    // Days since 30.12.1899, so 31.12.1899 is 1 and 31.12.2008 is 39813, the number written out in
    // the SQL of the reference-value test.
    static int tag(const QDate &d) { return static_cast<int>(QDate(1899, 12, 30).daysTo(d)); }
};

} // namespace

// The filter takes the ID of the main kind, but the expected groups follow the sort order: 145 has
// sort order 45 and brings 46 and 49, which are the IDs 146 and 149. The entry with sort order 0,
// ID 100, belongs to every group that is not empty.
TEST_F(ListenTest, SupplementaryKindsOfUseFollowTheMainKind)
{
    // ID = SORT_ORDER + 100
    for (int s : {0, 3, 19, 41, 42, 44, 45, 46, 49, 50, 52, 54, 57, 72, 73, 77, 78})
        exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (%1, 'Art %2', %2)")
                 .arg(s + 100)
                 .arg(s));
    struct Fall {
        int art;
        QList<int> ergaenzung; // empty: the list stays closed
    };
    const QList<int> wohnen = {100, 119, 141};
    // The order of the cases counts: 172 leaves the list open, so the following 144 shows that a
    // kind without supplements closes an open list, and 142 that a closed one stays closed.
    const Fall faelle[] = {
        {103, wohnen}, {145, {100, 146, 149}}, {150, {100, 152}}, {154, {100, 157}}, {172, {100, 173, 177}}, {144, {}},
        {142, {}},
    };
    // The filter looks at the open main list, so the page has to be opened before the first filter
    // call.
    ASSERT_TRUE(ubbl->Open_UBBL());
    data::Query &zn = *ubbl->Liste(QStringLiteral("IBQuery_ZN_ART_BAUL_NUTZ"));
    for (const Fall &f : faelle) {
        ubbl->Filter_ZN_Art_Baul_Nutz(f.art);
        EXPECT_EQ(zn.isActive(), !f.ergaenzung.isEmpty()) << f.art;
        if (zn.isActive()) {
            EXPECT_EQ(ids(zn), f.ergaenzung) << f.art;
        }
    }
    // an unknown kind changes nothing; a closed main list neither
    ubbl->Filter_ZN_Art_Baul_Nutz(103);
    // 999 is in no seeded row. This differs from 142 and 144, which are known kinds without
    // supplements and close the list; the unknown key leaves the group of 103 standing.
    ubbl->Filter_ZN_Art_Baul_Nutz(999);
    EXPECT_EQ(ids(zn), wohnen);
    // Closing the page does not take the supplementary rows away: the list still delivers the
    // group of 103, and the filter for 145 no longer replaces it.
    ubbl->Close_UBBL();
    ubbl->Filter_ZN_Art_Baul_Nutz(145);
    EXPECT_EQ(ids(zn), wohnen);
}

// Both levels live in one table. An upper entry has no parent, a lower one names its parent's ID,
// and ART keeps the families apart: 101 leads to 103, 102 to 104 and 105, and 106 of kind 9 to
// 107.
TEST_F(ListenTest, TwoLevelListsFilterTheLowerLevel)
{
    // two upper entries of kind 2 with their lower entries, one of kind 9
    exec(QStringLiteral(
        "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (101, NULL, 'Innenstadt', 2)"));
    exec(
        QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (102, NULL, 'Rand', 2)"));
    exec(QStringLiteral(
        "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (103, 101, 'Altstadt', 2)"));
    exec(QStringLiteral(
        "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (104, 102, 'Siedlung', 2)"));
    exec(QStringLiteral(
        "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (105, 102, 'Gewerbe', 2)"));
    exec(QStringLiteral(
        "INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (106, NULL, 'Acker', 9)"));
    exec(
        QStringLiteral("INSERT INTO N_DOPPELAUSWAHL (ID, ID_N_DOPPELAUSWAHL, BEZ, ART) VALUES (107, 106, 'Weide', 9)"));

    // read-only lists of the land-use-II page
    ASSERT_TRUE(ubbl->OpenDoppelauswahlBodenII());
    data::Query &oben = *ubbl->Liste(QStringLiteral("IBDataSetQuartiercharakter1"));
    data::Query &unten = *ubbl->Liste(QStringLiteral("IBDataSetQuartiercharakter2"));
    // 106 is an upper entry too, but of kind 9, so it must not appear here.
    EXPECT_EQ(ids(oben), (QList<int> {101, 102}));
    // Opening the page opens the upper list alone; the lower one waits for its first filter call.
    EXPECT_FALSE(unten.isActive());
    ubbl->Filter_Quartiercharakter2(102);
    EXPECT_EQ(ids(unten), (QList<int> {104, 105}));
    ubbl->Filter_Quartiercharakter2(101);
    EXPECT_EQ(ids(unten), (QList<int> {103}));
    // The kind 9 list belongs to the same opening of the page and needs no call of its own before
    // the filter.
    ubbl->Filter_Nutzungsart_Unten(106);
    EXPECT_EQ(ids(*ubbl->Liste(QStringLiteral("IBDataSetNutzungsartUnten"))), (QList<int> {107}));
    ubbl->CloseDoppelauswahlBodenII();
    EXPECT_FALSE(unten.isActive());
    // without its upper list the lower one stays closed
    ubbl->Filter_Quartiercharakter2(102);
    EXPECT_FALSE(unten.isActive());

    // editable lists: the lower level follows the upper row
    ASSERT_TRUE(ubbl->OpenDoppelauswahl(2));
    data::Query &o = *ubbl->IBDataSetDoppelauswahl1;
    data::Query &u = *ubbl->IBDataSetDoppelauswahl2;
    EXPECT_EQ(ids(o), (QList<int> {101, 102}));
    // The comparison above left the cursor behind the last row. Moving to 101, and then to 102,
    // changes the lower list without any filter call, unlike in the read-only lists.
    o.first();
    EXPECT_EQ(ids(u), (QList<int> {103}));
    o.next();
    EXPECT_EQ(ids(u), (QList<int> {104, 105}));
    // The upper list still stands on 102, since reading the IDs of the lower list moved only that
    // one. The new row therefore gets 102 as its parent, and kind 2 from the opening, although the
    // test sets neither.
    u.append();
    u.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Neu"));
    u.post();
    EXPECT_EQ(u.fieldByName(QStringLiteral("ART")).asInteger(), 2);
    EXPECT_EQ(u.fieldByName(QStringLiteral("ID_N_DOPPELAUSWAHL")).asInteger(), 102);
    o.append();
    o.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Dorf"));
    o.post();
    EXPECT_EQ(o.fieldByName(QStringLiteral("ART")).asInteger(), 2);
    // The upper cursor is now on the new entry, which has no lower entries yet.
    EXPECT_TRUE(u.isEmpty());
    // The lists are closed before the commit, and the new rows are still stored: closing does not
    // discard them.
    ubbl->CloseDoppelauswahl();
    ubbl->Commit_Doppelauswahl();
    // Five seeded rows of kind 2, 101 to 105, plus the two added here make 7; 106 and 107 are of
    // kind 9.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_DOPPELAUSWAHL WHERE ART=2")).toInt(), 7);
}

TEST_F(ListenTest, SingleStandardLandValueByZoneAndDate)
{
    const int stichtag = tag(QDate(2008, 12, 31));
    // The sort orders 45 and 47 make the second kind a supplement of the first, which the check at
    // the end of the test relies on.
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (7, 'W', 45)"));
    exec(QStringLiteral("INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (8, 'WR', 47)"));
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, ART) VALUES ('A12', %1, 180.5, 7)")
             .arg(stichtag));
    auto felder = ubbl->Erzeuge_BRW_Felder();
    // The zone is compared with its case. A miss returns false and leaves the value field null
    // instead of zero, so a caller can tell a missing value from a worthless plot.
    EXPECT_FALSE(ubbl->Lese_BRW_Zone_Stichtag(QStringLiteral("a12"), stichtag, felder.get()));
    EXPECT_TRUE(felder->BrwFeldByArt(brwWert).GetIsNull());
    ASSERT_TRUE(ubbl->Lese_BRW_Zone_Stichtag(QStringLiteral("A12"), stichtag, felder.get()));
    EXPECT_EQ(felder->BrwFeldByArt(brwWert).GetAsFloat(), 180.5);
    // The key date is stored as the number 39813 and comes out of the field object as a German
    // date text.
    EXPECT_EQ(felder->BrwFeldByArt(brwStichtag).GetAsString(), QStringLiteral("31.12.2008"));
    // A missing target is an error of the caller and throws, even though the record exists; false
    // is kept for a record that is not found.
    EXPECT_THROW(ubbl->Lese_BRW_Zone_Stichtag(QStringLiteral("A12"), stichtag, nullptr), qz::Exception);

    oeffnen(anlegen(1, 2));
    ASSERT_TRUE(ubbl->Open_UBBL());
    // The date has to match exactly: one day later there is no fallback to the older value.
    EXPECT_FALSE(ubbl->Pruefe_BRW_Zone_Stichtag(QStringLiteral("A12"), stichtag + 1));
    ASSERT_TRUE(ubbl->Pruefe_BRW_Zone_Stichtag(QStringLiteral("A12"), stichtag));
    // A successful check also filters the supplementary list by the kind of the record found: kind
    // 7 has sort order 45, its supplement has 47, which is ID 8.
    EXPECT_EQ(ids(*ubbl->Liste(QStringLiteral("IBQuery_ZN_ART_BAUL_NUTZ"))), (QList<int> {8}));
    EXPECT_EQ(ubbl->GetLast_Stichtag(), stichtag);
}

TEST_F(ListenTest, EmptyTableGivesTodayAsLatestKeyDate)
{
    // a code is preset with 0 only where its list has an entry 0: here the
    // kind of use alone
    exec({QStringLiteral("DELETE FROM N_ENTWICKLUNGSSTUFE WHERE ID = 0"),
          QStringLiteral("DELETE FROM N_MASS_BAUL_NUTZUNG WHERE ID = 0"),
          QStringLiteral("DELETE FROM N_ERSCHL_BEITRAG WHERE ID = 0"),
          QStringLiteral(
              "UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ, SORT_ORDER) VALUES (0, ' ', 0) MATCHING (ID)")});
    // With no row there is no latest key date, so the module answers with the current day rather
    // than with 0, which would be 30.12.1899.
    EXPECT_FALSE(ubbl->StichtageVorhanden());
    EXPECT_EQ(ubbl->GetLast_Stichtag(), tag(QDate::currentDate()));
    ubbl->Open_BRWListe();
    data::ClientDataSet &brw = *ubbl->cdsBRWListe;
    brw.append();
    // The presets are set by append itself. The stored day number and the calculated date column
    // have to agree.
    EXPECT_EQ(brw.fieldByName(QStringLiteral("STICHTAG")).asInteger(), tag(QDate::currentDate()));
    EXPECT_EQ(brw.fieldByName(QStringLiteral("CALC_STICHTAG")).asDate(), QDate::currentDate());
    // These codes have no entry 0 to point at after the deletions above, so they stay null.
    for (const char *s : {"ENTWICKLUNGSSTUFE", "MASS_TEXT", "BASITUATION"})
        EXPECT_TRUE(brw.fieldByName(QString::fromLatin1(s)).isNull()) << s;
    // The raw value is compared, because a null must not pass as the preset 0.
    EXPECT_EQ(brw.fieldByName(QStringLiteral("ART")).value(), QVariant(0));
    // a zone is required
    EXPECT_THROW(brw.post(), data::Abort);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Die Felder \"Zone (BRW-Nr)\" und \"Stichtag\" dürfen nicht leer sein."));
    brw.fieldByName(QStringLiteral("ZONE")).setAsString(QStringLiteral("B7"));
    brw.post();
    // The post only reached the client dataset; this call writes the row to the table, so the
    // count has to come after it.
    ubbl->Speichern_BRWListe();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_BODENRICHTWERTE WHERE ZONE='B7' AND ART = 0 AND "
                                    "ENTWICKLUNGSSTUFE IS NULL AND MASS_TEXT IS NULL AND BASITUATION IS NULL"))
                  .toInt(),
              1);
    EXPECT_TRUE(ubbl->StichtageVorhanden());

    // the reference values take the same date
    ubbl->Open_IRWArt();
    ubbl->Open_IRWListe();
    ubbl->cdsIRWListe->append();
    EXPECT_EQ(ubbl->cdsIRWListe->fieldByName(QStringLiteral("STICHTAG")).asInteger(), tag(QDate::currentDate()));
    // The key is given at append already, before the row is complete or stored.
    EXPECT_FALSE(ubbl->cdsIRWListe->fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_THROW(ubbl->cdsIRWListe->post(), data::Abort);
    EXPECT_EQ(
        dialogs.texts().last(),
        QStringLiteral("Die Felder \"Zone (IRW-Nr)\", \"Stichtag\" und \"Immobilienart\" dürfen nicht leer sein."));
    // The refused row is still being edited and is dropped here.
    ubbl->cdsIRWListe->cancel();
}

TEST_F(ListenTest, WithoutTheRightNothingChanges)
{
    // The right is withdrawn before the list is opened. Opening still works, because reading needs
    // no right; only the attempt to append is stopped, with exactly one message and before the
    // dataset enters an editing state.
    dm->Recht_Change_Nachschlag = false;
    ubbl->Open_BRWListe();
    EXPECT_THROW(ubbl->cdsBRWListe->append(), data::Abort);
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keine Berechtigung die Daten zu verändern.")});
    EXPECT_FALSE(ubbl->cdsBRWListe->isEditing());
}

TEST_F(ListenTest, SortingReusesItsIndexes)
{
    // The values are chosen so that the orders differ: A 300, B 100 and C 200 give BCA ascending,
    // ACB descending and ABC unsorted.
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('A', 1, 300)"));
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('B', 1, 100)"));
    exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('C', 1, 200)"));
    ubbl->Open_BRWListe();
    data::ClientDataSet &brw = *ubbl->cdsBRWListe;
    auto zonen = [&] {
        QStringList l;
        for (brw.first(); !brw.eof(); brw.next())
            l << brw.fieldByName(QStringLiteral("ZONE")).asString();
        return l.join(QString());
    };
    ubbl->Sortiere_BRWListe(QStringLiteral("WERT"), true);
    EXPECT_EQ(brw.indexName(), QStringLiteral("AUT_1"));
    EXPECT_EQ(zonen(), QStringLiteral("BCA"));
    // Same column and same direction: the first index is used again, and the number of index
    // definitions stays 1. Without that, repeated sorting would pile up indexes in the dataset.
    ubbl->Sortiere_BRWListe(QStringLiteral("WERT"), true);
    EXPECT_EQ(brw.indexName(), QStringLiteral("AUT_1"));
    EXPECT_EQ(brw.indexDefs().size(), 1);
    // The direction is part of what identifies an index, so descending gets a second one.
    ubbl->Sortiere_BRWListe(QStringLiteral("WERT"), false);
    EXPECT_EQ(brw.indexName(), QStringLiteral("AUT_2"));
    EXPECT_EQ(zonen(), QStringLiteral("ACB"));
    // A column name of nothing but blanks takes the sorting away, whatever direction is passed.
    ubbl->Sortiere_BRWListe(QStringLiteral("  "), true);
    EXPECT_EQ(zonen(), QStringLiteral("ABC"));
}

TEST_F(ListenTest, ReferenceValueTwinsGoTogether)
{
    exec(QStringLiteral("INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, M1) VALUES (5, 'Reihenhaus', 1, 17)"));
    for (int id : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT) VALUES (%1, 5, "
                            "39813, 'Z%1', 1000)")
                 .arg(id));
    ubbl->Open_IRWArt();
    // One opening fills two datasets: the plain list with the key ID, and the joined list, where
    // the same key is called IDIRW and the columns of the property kind are added.
    ubbl->Open_IRWListe();
    data::ClientDataSet &liste = *ubbl->cdsIRWListe;
    data::ClientDataSet &alle = *ubbl->cdsIRWListe_Alle;
    ASSERT_EQ(alle.recordCount(), 3);
    // deleting in either list removes the twin once
    ASSERT_TRUE(liste.locate(QStringLiteral("ID"), 2));
    // The deletion is carried over to the other list. Both counts must fall from 3 to 2; a twin
    // deletion that echoed back would take another row with it.
    liste.deleteRecord();
    EXPECT_EQ(liste.recordCount(), 2);
    EXPECT_EQ(alle.recordCount(), 2);
    EXPECT_FALSE(alle.locate(QStringLiteral("IDIRW"), 2));
    ASSERT_TRUE(alle.locate(QStringLiteral("IDIRW"), 3));
    // The same in the other direction, starting from the joined list.
    alle.deleteRecord();
    EXPECT_EQ(liste.recordCount(), 1);
    EXPECT_EQ(alle.recordCount(), 1);
    // a changed value reaches the joined list with its kind
    ASSERT_TRUE(liste.locate(QStringLiteral("ID"), 1));
    liste.edit();
    liste.fieldByName(QStringLiteral("WERT")).setAsFloat(1234);
    // The post carries the new value into the joined row, whose designation and M1 come from kind
    // 5 and must survive the update.
    liste.post();
    ASSERT_TRUE(alle.locate(QStringLiteral("IDIRW"), 1));
    EXPECT_EQ(alle.fieldByName(QStringLiteral("WERT")).asFloat(), 1234);
    EXPECT_EQ(alle.fieldByName(QStringLiteral("BEZ")).asString(), QStringLiteral("Reihenhaus"));
    EXPECT_EQ(alle.fieldByName(QStringLiteral("M1")).asInteger(), 17);
    // the mapping of the joined list reads the whole record
    auto felder = ubbl->Erzeuge_IRW_Felder();
    auto zuordnung = ubbl->Erzeuge_IRW_DB_Zuordnung();
    EXPECT_EQ(zuordnung->Count(), 126);
    // Reads the current row of the joined list, which the locate above placed on key 1, into the
    // field objects. The key date 39813 arrives as 31.12.2008.
    zuordnung->Lese_Datensatz(*felder);
    EXPECT_EQ(felder->IrwFeldByArt(IrwZone).GetAsString(), QStringLiteral("Z1"));
    EXPECT_EQ(felder->IrwFeldByArt(IrwBez).GetAsString(), QStringLiteral("Reihenhaus"));
    EXPECT_EQ(felder->IrwFeldByArt(IrwStichtag).GetAsString(), QStringLiteral("31.12.2008"));
    EXPECT_EQ(felder->IrwFeldByArt(IrwM1).GetAsInteger(), 17);
    // Both deletions and the changed value are written only now: of three rows one is left, with
    // 1234.
    ubbl->Speichern_IRWListe();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM N_IMMOBILIENRICHTWERTE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM N_IMMOBILIENRICHTWERTE")).toDouble(), 1234);

    EXPECT_TRUE(ubbl->Pruefe_IRW_Zone_Stichtag(QStringLiteral("Z1"), QStringLiteral("Reihenhaus"), 39813));
    // The property kind is matched by its designation and with its case.
    EXPECT_FALSE(ubbl->Pruefe_IRW_Zone_Stichtag(QStringLiteral("Z1"), QStringLiteral("reihenhaus"), 39813));
}

TEST_F(ListenTest, PageFamiliesOpenAndLogTheirErrors)
{
    EXPECT_TRUE(ubbl->Open_WerdendesBauland());
    EXPECT_TRUE(ubbl->Liste(QStringLiteral("IBQuery_N_WERDBAUL_ENTWSTUFE"))->isActive());
    EXPECT_TRUE(ubbl->Liste(QStringLiteral("IBQuery_N_BAUWEISE"))->isActive());
    ubbl->Close_WerdendesBauland();
    EXPECT_FALSE(ubbl->Liste(QStringLiteral("IBQuery_N_BAUWEISE"))->isActive());
    EXPECT_TRUE(ubbl->Open_FlLandForst());
    EXPECT_TRUE(ubbl->Open_Allgemein());
    EXPECT_NE(ubbl->Quelle(QStringLiteral("DS_N_Bauweise")), nullptr);
    // a list whose table is gone stops its family and is logged
    ubbl->Close_FlLandForst();
    // The statement is exchanged while the family is closed, so the next opening runs into the
    // missing table.
    ubbl->Liste(QStringLiteral("IBQuery_N_NUTZUNG_B"))->sql().setText(QStringLiteral("select * from N_GIBT_ES_NICHT"));
    // Emptied so that the single entry counted below can only come from the failing opening.
    dm->Fehlerliste.clear();
    EXPECT_FALSE(ubbl->Open_FlLandForst());
    // The failure of one list leaves this other list of the family closed as well.
    EXPECT_FALSE(ubbl->Liste(QStringLiteral("IBQuery_N_NUTZUNG_A"))->isActive());
    ASSERT_EQ(dm->Fehlerliste.size(), 1);
    // An entry starts with the name of the failing function and a line break; the rest is left
    // open here because the text of the database error may vary.
    EXPECT_TRUE(
        dm->Fehlerliste.first().startsWith(QStringLiteral("function TDM_Nachschlagelisten_UBBL.Open_FlLandForst\r\n")));
}

TEST(IrwZuordnung, ColumnsAndOrderOfBothMappings)
{
    struct Fall {
        IRW_Vergleichsgroesse stelle;
        int vergleichsgroesse; // its place in the list
    };
    // Zero-based places: 5 + 24 + 48 = 77 and, 36 entries further on, 113. Both mappings have 126
    // entries, so only the place of this column moves.
    const Fall faelle[] = {{IRW_Vergleichsgroesse::Vor_NSL, 5 + 24 + 48},
                           {IRW_Vergleichsgroesse::Vor_Datumswert, 5 + 24 + 48 + 36}};
    for (const Fall &f : faelle) {
        auto liste = Erzeuge_IRW_DB_Zuordnung(f.stelle);
        ASSERT_EQ(liste->Count(), 126);
        EXPECT_EQ(liste->GetItem(f.vergleichsgroesse)->IrwFeldArt, IRWVergleichsgroesse);
        EXPECT_EQ(liste->GetItem(f.vergleichsgroesse)->Feldname, QStringLiteral("VERGLEICHSGROESSE"));
        const QStringList kopf = {QStringLiteral("ZONE"),     QStringLiteral("BEZ"),     QStringLiteral("WERT"),
                                  QStringLiteral("STICHTAG"), QStringLiteral("IRW_ART"), QStringLiteral("M1")};
        // The six leading columns are the same in both mappings.
        for (int i = 0; i < kopf.size(); ++i)
            EXPECT_EQ(liste->GetItem(i)->Feldname, kopf.at(i));
        // every kind once, each on the column named after it
        QSet<int> arten;
        for (int i = 0; i < liste->Count(); ++i) {
            const TIrwDbZuordnung &e = *liste->GetItem(i);
            arten.insert(e.IrwFeldArt);
            // Two samples of the naming rule: the number in the kind appears in the column name
            // without padding, as in M3 and M12.
            if (e.IrwFeldArt == IrwGruppe(IrwM1_Gruppe, 3)) {
                EXPECT_EQ(e.Feldname, QStringLiteral("M3_GRUPPE"));
            }
            if (e.IrwFeldArt == IrwGruppe(IrwM1_StellenRunden, 12)) {
                EXPECT_EQ(e.Feldname, QStringLiteral("M12_STELLENRUNDEN"));
            }
        }
        // As many different kinds as entries means that no kind occurs twice.
        EXPECT_EQ(arten.size(), 126);
        EXPECT_FALSE(arten.contains(IrwDummyeintrag));
    }
}
