// The contract clean-up after the commit of an edited contract: rows and
// values that no longer fit the object type go, one main building stays,
// and the whole clean-up is stored with the contract or not at all.

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_aufraeumen.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "tests/core/vertragsfixture.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Sets up contracts whose rows do not fit their object type and checks what is left after a
// commit. The usual path is vertragMit, which stores and closes a contract, then exec for the
// unfitting rows, then oeffnen and Commit_Vertrag. A TDM_Aufraeumen built on the same module does
// its work within that commit without being called. The helpers share id, the key of the contract
// made last, so vertragMit has to run before the others.
class AufraeumenTest : public test::VertragsFixture
{
protected:
    // A new contract of the sub-market and object kind, committed with its
    // land row, then opened again for editing.
    std::unique_ptr<TDM_Datenbanken> vertragMit(int teilmarkt, int objektart)
    {
        // No TDM_Aufraeumen exists for this module yet, so the commit below stores the new
        // contract without the clean-up under test.
        auto dm = neuerVertrag();
        data::Query &v = *dm->IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        F(v, "VIEW_TEILMARKT").setAsInteger(teilmarkt);
        F(v, "VIEW_OBJEKTART").setAsInteger(objektart);
        v.post();
        // The key is read while the query is still open. All later statements of the test refer to
        // the contract through it.
        id = F(v, "ID").asInteger();
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
        return dm;
    }
    void oeffnen(TDM_Datenbanken &dm)
    {
        // A failing ASSERT leaves only this helper, not the calling test, which then goes on
        // without an open contract. The error list is printed to explain the failures that follow.
        ASSERT_TRUE(dm.Open_Vertragsdaten(id, false)) << dm.Fehlerliste.join(QLatin1Char('\n')).toStdString();
    }
    // Changes sub-market and object kind of the open contract and commits.
    void umstellen(TDM_Datenbanken &dm, int teilmarkt, int objektart)
    {
        data::Query &v = *dm.IBQuery_Vertragsdaten;
        Edit_DataSet(v);
        F(v, "VIEW_TEILMARKT").setAsInteger(teilmarkt);
        F(v, "VIEW_OBJEKTART").setAsInteger(objektart);
        // The record is still in edit state here, unlike in vertragMit, which posts it first. The
        // commit has to store the pending values itself.
        dm.Commit_Vertrag();
    }
    // The condition may contain %1, which is filled with the contract key. A condition already
    // complete, such as ID_GEBAEUDE=7, has no placeholder left and stays as it is. The count
    // covers committed rows only, as CleanUpRunsInTheContractsTransaction shows.
    int anzahl(const QString &tabelle, const QString &bedingung = QStringLiteral("ID_VERTRAGSDATEN=%1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabelle, bedingung.arg(id))).toInt();
    }
    int gebaeude(const QString &bez, int haupt = 0)
    {
        // The key is drawn in a statement of its own so that it can be returned. RDB$DATABASE has
        // exactly one row, so the generator advances by one. Later buildings get higher keys,
        // which gives the tests their order from oldest to newest.
        const int g = scalar(QStringLiteral("SELECT GEN_ID(G_GEBAEUDE, 1) FROM RDB$DATABASE")).toInt();
        exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE) "
                            "VALUES (%1, %2, '%3', %4)")
                 .arg(g)
                 .arg(id)
                 .arg(bez)
                 .arg(haupt));
        return g;
    }
    int id = -1;
};

TEST_F(AufraeumenTest, ChangeFromBuiltUpToUndevelopedRemovesBuildingsAndOwnershipRows)
{
    auto dm = vertragMit(2, 6); // ART 2
    TDM_Aufraeumen aufraeumen(dm.get());
    // The unfitting rows are written while the contract is closed and before it is opened for the
    // change of type, so it is opened with them already stored.
    const int g = gebaeude(QStringLiteral("Wohnhaus"), 1);
    exec(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (%1)").arg(id));
    exec(QStringLiteral("INSERT INTO AUSSENANLAGEN (ID, ID_VERTRAGSDATEN) VALUES (GEN_ID(G_AUSSENANLAGEN, 1), %1)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN) VALUES (%1)").arg(id));
    exec(QStringLiteral("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN) VALUES (GEN_ID(G_ERBBAU, 1), %1)").arg(id));
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET PLRECHT_VERBINDL_FLAG=1, KAUFPREIS_ANGEPASST=100 "
                        "WHERE ID_VERTRAGSDATEN=%1")
             .arg(id));
    oeffnen(*dm);
    // Sub-market 1 with object kind 2 gives type 1. The test never writes ART itself, so the check
    // below also shows that it is derived from the two view fields on the way to the commit.
    umstellen(*dm, 1, 2); // ART 1
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("GEBAEUDE")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("SACHWERT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AUSSENANLAGEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("TEILEIGENTUM")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ERBBAU")), 0);
    // Looks for the building by its own key. The count by contract above would also be 0 if the
    // row had only lost its link to the contract.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID=%1").arg(g)).toInt(), 0);
    // the developing-land columns are cleared, the conversion results stay
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT PLRECHT_VERBINDL_FLAG FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id))
            .isValid());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAUFPREIS_ANGEPASST FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id))
                  .toDouble(),
              100.0);
}

TEST_F(AufraeumenTest, CondominiumKeepsTheOldestBuildingAsMainBuilding)
{
    auto dm = vertragMit(4, 13); // ART 5
    TDM_Aufraeumen aufraeumen(dm.get());
    // None of the three buildings is marked as main building. For a condominium the oldest one
    // stays even though it is a garage, while for type 2 a garage is passed over, see
    // MainBuildingIsTheFirstWithoutGarageElseTheFirst.
    const int erstes = gebaeude(QStringLiteral("Garage"));
    gebaeude(QStringLiteral("Wohnhaus"));
    gebaeude(QStringLiteral("Schuppen"));
    oeffnen(*dm);
    dm->Commit_Vertrag();
    EXPECT_EQ(anzahl(QStringLiteral("GEBAEUDE")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HAUPTGEBAEUDE FROM GEBAEUDE WHERE ID=%1").arg(erstes)).toInt(), 1);
}

TEST_F(AufraeumenTest, CondominiumItemsGoOnlyForKindsNotItemised)
{
    // the entry kinds of the condominium row (0 itemised, 1 lump sum,
    // 2 percentage) of special parts (items of kind 1), fittings (3) and
    // inventory (5), and which items stay
    struct Fall {
        int besbaut, beseinr, inventar;
        bool bleiben1, bleiben3, bleiben5;
    };
    // The first case has lump sum, itemised and percentage side by side, so the items of kind 1
    // and 5 go and those of kind 3 stay. The last case changes only the fittings, which shows that
    // the three kinds are judged independently.
    const Fall faelle[] = {
        {1, 0, 2, false, true, false},
        {0, 0, 0, true, true, true},
        {0, 2, 0, true, false, true},
    };
    for (const Fall &f : faelle) {
        // Each case gets a new contract and thus a new id, so rows left from the case before are
        // not counted.
        auto dm = vertragMit(4, 13); // ART 5
        TDM_Aufraeumen aufraeumen(dm.get());
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, BESBAUT_ART, BESEINR_ART, INVENTAR_ART) "
                            "VALUES (%1, %2, %3, %4)")
                 .arg(id)
                 .arg(f.besbaut)
                 .arg(f.beseinr)
                 .arg(f.inventar));
        for (const int art : {1, 3, 5})
            exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_VERTRAGSDATEN, ART) VALUES "
                                "(GEN_ID(G_BAUTEILEINRICHTUNG, 1), %1, %2)")
                     .arg(id)
                     .arg(art));
        oeffnen(*dm);
        dm->Commit_Vertrag();
        // The %1 is left open on purpose: anzahl puts the contract key there. The kind is appended
        // as text and gives, for example, ID_VERTRAGSDATEN=%1 AND ART=3.
        auto teile = [&](int art) {
            return anzahl(QStringLiteral("BAUTEILEINRICHTUNG"),
                          QStringLiteral("ID_VERTRAGSDATEN=%1 AND ART=") + QString::number(art));
        };
        EXPECT_EQ(teile(1), f.bleiben1 ? 1 : 0);
        EXPECT_EQ(teile(3), f.bleiben3 ? 1 : 0);
        EXPECT_EQ(teile(5), f.bleiben5 ? 1 : 0);
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AufraeumenTest, MainBuildingIsTheFirstWithoutGarageElseTheFirst)
{
    struct Fall {
        QStringList bezeichnungen;
        int haupt; // index of the building that becomes the main building
    };
    // In the first list the garage is passed over and building 1 is marked. In the second there
    // are only garages, so the first building is taken after all. In the third the first building
    // fits at once.
    const Fall faelle[] = {
        {{QStringLiteral("Garage"), QStringLiteral("Wohnhaus")}, 1},
        {{QStringLiteral("Doppelgarage"), QStringLiteral("Garage")}, 0},
        {{QStringLiteral("Wohnhaus"), QStringLiteral("Anbau")}, 0},
    };
    for (const Fall &f : faelle) {
        auto dm = vertragMit(2, 6); // ART 2
        TDM_Aufraeumen aufraeumen(dm.get());
        QList<int> ids;
        // No building is marked at the start, as haupt defaults to 0, so the mark found later was
        // set by the clean-up. ids keeps the order of the names, which lets the index haupt serve
        // for both lists.
        for (const QString &b : f.bezeichnungen)
            ids << gebaeude(b);
        oeffnen(*dm);
        dm->Commit_Vertrag();
        // Every building is checked, not just the expected one, so a second main building would be
        // noticed.
        for (int i = 0; i < ids.size(); ++i)
            EXPECT_EQ(scalar(QStringLiteral("SELECT HAUPTGEBAEUDE FROM GEBAEUDE WHERE ID=%1").arg(ids[i])).toInt(),
                      i == f.haupt ? 1 : 0)
                << f.bezeichnungen.join(QLatin1Char(',')).toStdString() << " #" << i;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AufraeumenTest, ItemsGoOnlyForLumpSumOrPercentageKinds)
{
    auto dm = vertragMit(2, 6);
    TDM_Aufraeumen aufraeumen(dm.get());
    const int pauschal = gebaeude(QStringLiteral("Wohnhaus"), 1);
    const int einzeln = gebaeude(QStringLiteral("Anbau"));
    // Two buildings of one contract differ only in their entry kind. The items hang on the
    // building here, not on the contract as with condominiums, so the clean-up must decide for
    // each building by itself: 1 loses its item, 0 keeps it.
    exec(QStringLiteral("UPDATE GEBAEUDE SET BBZ_ART=1 WHERE ID=%1").arg(pauschal));
    exec(QStringLiteral("UPDATE GEBAEUDE SET BBZ_ART=0 WHERE ID=%1").arg(einzeln));
    for (int g : {pauschal, einzeln})
        exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_GEBAEUDE, ART) VALUES "
                            "(GEN_ID(G_BAUTEILEINRICHTUNG, 1), %1, 2)")
                 .arg(g));
    oeffnen(*dm);
    dm->Commit_Vertrag();
    EXPECT_EQ(anzahl(QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("ID_GEBAEUDE=%1").arg(pauschal)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("ID_GEBAEUDE=%1").arg(einzeln)), 1);
}

TEST_F(AufraeumenTest, PublicUseFieldsFollowTheKindInUse)
{
    struct Fall {
        QVariant feld1;
        bool feld2, feld3; // kept
    };
    // With 1 in the first field only the third is kept, with 2 only the second, with 3 both, and
    // without a value neither.
    const Fall faelle[] = {{QVariant(), false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Fall &f : faelle) {
        auto dm = vertragMit(1, 2);
        TDM_Aufraeumen aufraeumen(dm.get());
        // Both dependent fields are filled in every case, with 5 and 6, so an empty field
        // afterwards was cleared and not simply never set.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FELD_1=%1, GEMEINBEDARF_FELD_2=5, "
                            "GEMEINBEDARF_FELD_3=6 WHERE ID=%2")
                 .arg(f.feld1.isValid() ? f.feld1.toString() : QStringLiteral("NULL"))
                 .arg(id));
        oeffnen(*dm);
        dm->Commit_Vertrag();
        // a cleared field stays empty: the closing stamp does not give it
        // its default again, neither on this close nor on the next
        auto gespeichert = [&](const char *spalte) { // -1: empty
            const QVariant v =
                scalar(QStringLiteral("SELECT %1 FROM VERTRAGSDATEN WHERE ID=%2").arg(QLatin1String(spalte)).arg(id));
            return v.isNull() ? -1 : v.toInt();
        };
        // Round 0 looks at the result of the first commit. Its end closes, opens and commits the
        // contract once more, and round 1 checks that result.
        for (int runde = 0; runde < 2; ++runde) {
            EXPECT_EQ(gespeichert("GEMEINBEDARF_FELD_2"), f.feld2 ? 5 : -1) << runde;
            EXPECT_EQ(gespeichert("GEMEINBEDARF_FELD_3"), f.feld3 ? 6 : -1) << runde;
            // The user name shows that the stamp was really written. Without this check the empty
            // fields could also mean that no stamp took place.
            EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
                      dm->Benutzer_Name);
            dm->Close_Vertragsdaten();
            oeffnen(*dm);
            dm->Commit_Vertrag();
        }
        // Opening the contract read-only shows what a reader gets: the open must not fill the
        // cleared fields with defaults either.
        ASSERT_TRUE(dm->Open_Vertragsdaten(id, true));
        EXPECT_EQ(F(*dm->IBQuery_Vertragsdaten, "GEMEINBEDARF_FELD_2").isNull(), !f.feld2);
        EXPECT_EQ(F(*dm->IBQuery_Vertragsdaten, "GEMEINBEDARF_FELD_3").isNull(), !f.feld3);
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AufraeumenTest, GfzSettingZeroClearsTheNormalisedResults)
{
    // The order of the passes matters. The setting row is never removed, so the pass without it
    // has to come first: there the value stays, and with the setting 0 it is cleared.
    for (const bool gespeichert : {false, true}) {
        auto dm = vertragMit(1, 2); // ART 1 keeps its conversion results
        TDM_Aufraeumen aufraeumen(dm.get());
        // The row is added after the modules have been built, so the clean-up cannot rely on a
        // setting read in its constructor.
        if (gespeichert)
            exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                                "(GEN_ID(G_EINSTELLUNGEN, 1), 'INFOANZEIGEN', 'GFZ', '0')"));
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET KAUFPREIS_ANGEPASST_10=7 WHERE ID_VERTRAGSDATEN=%1").arg(id));
        oeffnen(*dm);
        dm->Commit_Vertrag();
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT KAUFPREIS_ANGEPASST_10 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1").arg(id))
                .isValid(),
            !gespeichert);
        dm->Close_Vertragsdaten();
    }
}

// A land-row column the built-up type does not use is emptied also when it
// is the only one of its group that holds a value.
TEST_F(AufraeumenTest, LoneValueOfAnUnusedGroupIsCleared)
{
    // wert is put into the statement as SQL text, which is why the character value brings its own
    // quotes.
    struct Fall {
        const char *spalte, *wert;
    };
    const Fall faelle[] = {{"GRDST_TIEFE_FAKT", "0.9"}, // agricultural land
                           {"BP_ANP_BASIS_BRW_BABEITRAEGE", "1"}, // conversion
                           {"ANZAHL_BAUPLAETZE", "3"},
                           {"WZEIT_WARTEZ_TXT", "'zwei Jahre'"}}; // developing land
    // A new contract for each column keeps the values apart. With several columns filled in one
    // row, a clean-up that reacts to only one of them could still pass.
    for (const Fall &f : faelle) {
        auto dm = vertragMit(2, 6); // ART 2
        TDM_Aufraeumen aufraeumen(dm.get());
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET %1=%2 WHERE ID_VERTRAGSDATEN=%3")
                 .arg(QString::fromLatin1(f.spalte), QString::fromLatin1(f.wert))
                 .arg(id));
        oeffnen(*dm);
        dm->Commit_Vertrag();
        EXPECT_FALSE(scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%2")
                                .arg(QString::fromLatin1(f.spalte))
                                .arg(id))
                         .isValid())
            << f.spalte;
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AufraeumenTest, FreeDefinitionsOfAnotherTypeAreCleared)
{
    auto dm = vertragMit(1, 2); // ART 1
    TDM_Aufraeumen aufraeumen(dm.get());
    oeffnen(*dm);
    data::Query &f = *dm->IBQuery_FREIE_DEFINITION;
    Edit_DataSet(f);
    F(f, "FREI_TEXT_1").setAsString(QStringLiteral("bleibt"));
    // First the opposite case: the text was entered under type 1 and the contract is still of type
    // 1, so the clean-up must leave it.
    dm->Commit_Vertrag();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FREI_TEXT_1 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=%1").arg(id)).toString(),
        QStringLiteral("bleibt"));
    // stored for type 1 on a contract now of type 2
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET ART=2, VIEW_TEILMARKT=2, VIEW_OBJEKTART=6 WHERE ID=%1").arg(id));
    dm->Close_Vertragsdaten();
    // The clean-up is called directly here, with the contract closed. It does not commit, so the
    // test commits the edit transaction itself; before that scalar would still read the old text.
    aufraeumen.Bereinige_Vertrag(id);
    dm->IBTransaction_Edit->commit();
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT FREI_TEXT_1 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=%1").arg(id)).isValid());
}

TEST_F(AufraeumenTest, YearOfConstructionReachesTheNhk2000Records)
{
    auto dm = vertragMit(2, 6);
    TDM_Aufraeumen aufraeumen(dm.get());
    const int g = gebaeude(QStringLiteral("Wohnhaus"), 1);
    exec(QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR=1965 WHERE ID=%1").arg(g));
    // The record is created without a year, so the 1965 read below can only have come from the
    // building.
    exec(QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE) VALUES (GEN_ID(G_NHK_2000, 1), %1)").arg(g));
    oeffnen(*dm);
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BAUJAHR FROM NHK_2000 WHERE ID_GEBAEUDE=%1").arg(g)).toInt(), 1965);
}

TEST_F(AufraeumenTest, ReadOnlyContractIsNotTidied)
{
    auto dm = vertragMit(1, 2);
    TDM_Aufraeumen aufraeumen(dm.get());
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FELD_2=5 WHERE ID=%1").arg(id));
    // The second argument true opens the contract read-only. The commit is called all the same,
    // and the 5 must survive it, although the clean-up of an editable contract may empty this
    // field.
    ASSERT_TRUE(dm->Open_Vertragsdaten(id, true));
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEMEINBEDARF_FELD_2 FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt(), 5);
}

// A module whose clean-up step fails after the clean-up has run.
struct Scheitern : Vertragsmodul {
    // Stands for a step that breaks during the commit. The distinct text lets the test find the
    // cause again in the message to the clerk.
    void Vor_Commit(int) override { throw std::runtime_error("Schritt fehlgeschlagen"); }
};

TEST_F(AufraeumenTest, FailingCleanUpStoresNothingOfItButTheContractAndTellsTheClerk)
{
    auto dm = vertragMit(1, 2);
    TDM_Aufraeumen aufraeumen(dm.get());
    Scheitern scheitern;
    // Registered after the clean-up module, so that the clean-up has already made its changes when
    // this step raises. The other way round there would be nothing to take back.
    dm->Registriere_Vertragsmodul(&scheitern);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GEMEINBEDARF_FELD_2=5 WHERE ID=%1").arg(id));
    oeffnen(*dm);
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    F(v, "URKUNDENNR").setAsString(QStringLiteral("UR 12/2024"));
    dialogs.messages.clear();
    // The exception must not leave this call: it becomes a single error message. Clerk's entry and
    // clean-up are kept apart, so the new document number is stored while the 5 in
    // GEMEINBEDARF_FELD_2 comes back.
    dm->Commit_Vertrag();
    // dm holds a pointer to the local object, which is destroyed before dm at the end of the test.
    // It therefore has to be taken out first.
    dm->Entferne_Vertragsmodul(&scheitern);
    // the clerk's change is stored, the clean-up's is not
    EXPECT_EQ(scalar(QStringLiteral("SELECT URKUNDENNR FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("UR 12/2024"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEMEINBEDARF_FELD_2 FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt(), 5);
    // Fatal on purpose, as the next lines access the first message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Schritt fehlgeschlagen")));
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Error);
}

TEST_F(AufraeumenTest, CleanUpRunsInTheContractsTransaction)
{
    // the clean-up's changes are visible to nobody before the commit and
    // come with it: the wait window is shown once per commit
    auto dm = vertragMit(2, 6);
    TDM_Aufraeumen aufraeumen(dm.get());
    gebaeude(QStringLiteral("Wohnhaus"), 1);
    oeffnen(*dm);
    Edit_DataSet(*dm->IBQuery_Vertragsdaten);
    F(*dm->IBQuery_Vertragsdaten, "VIEW_TEILMARKT").setAsInteger(1);
    F(*dm->IBQuery_Vertragsdaten, "VIEW_OBJEKTART").setAsInteger(2);
    // Posting writes the new type into the open transaction without committing it, so the clean-up
    // called next already works with type 1.
    dm->Post_Vertrag_Datasets();
    aufraeumen.Bereinige_Vertrag(id);
    // wert reads through the module's own transaction and sees the building gone, while anzahl
    // below reads from outside and still finds it. The pair proves that the deletion is done but
    // not committed.
    EXPECT_EQ(wert(*dm, QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=%1").arg(id)).toInt(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("GEBAEUDE")), 1); // not yet committed
    dialogs.waits.clear();
    dm->Rollback_Vertrag();
    // After the rollback the building is still there, so the clean-up has committed nothing on its
    // own.
    EXPECT_EQ(anzahl(QStringLiteral("GEBAEUDE")), 1);
}

TEST_F(AufraeumenTest, DevelopingLandKeepsWhatItsOptionsShow)
{
    struct Fall {
        const char *flags; // the land row's options
        bool genehmigung, mass, erschliessung, breite, abschlag; // kept
    };
    // The second and third case each switch off something else. With PLRECHT_VERBINDL_FLAG=1 and
    // BAUW_PLANUNGSRECHT=2 the permission goes and the measure stays; with PLRECHT_VERBINDL_FLAG=0
    // it is the reverse. Development, width and deduction go in the second case, where the other
    // two flags are 0.
    const Fall faelle[] = {
        {"PLRECHT_VERBINDL_FLAG=1, BAUW_PLANUNGSRECHT=5, PLRECHT_SICHERUNG_FLAG=1, PLRECHT_BODENORD_FLAG=1", true, true,
         true, true, true},
        {"PLRECHT_VERBINDL_FLAG=1, BAUW_PLANUNGSRECHT=2, PLRECHT_SICHERUNG_FLAG=0, PLRECHT_BODENORD_FLAG=0", false,
         true, false, false, false},
        {"PLRECHT_VERBINDL_FLAG=0, PLRECHT_SICHERUNG_FLAG=1, PLRECHT_BODENORD_FLAG=1", true, false, true, true, true},
    };
    for (const Fall &f : faelle) {
        auto dm = vertragMit(1, 3); // ART 3
        TDM_Aufraeumen aufraeumen(dm.get());
        // The four dependent columns are filled the same way in every case, and the options of the
        // case are added as ready SQL text. What differs afterwards is due to the options alone.
        exec(QStringLiteral("UPDATE UNBEBAURLAND SET GENEHMIGUNG35=1, MASS_1=1, ERSCHL_BEITRAG=2, GRDST_BREITE=20, "
                            "%1 WHERE ID_VERTRAGSDATEN=%2")
                 .arg(QString::fromLatin1(f.flags))
                 .arg(id));
        exec(
            QStringLiteral("INSERT INTO GRDST_ABSCHLAG (ID, ID_VERTRAGSDATEN) VALUES (GEN_ID(G_GRDST_ABSCHLAG, 1), %1)")
                .arg(id));
        oeffnen(*dm);
        dm->Commit_Vertrag();
        auto land = [this](const char *spalte) {
            return scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%2")
                              .arg(QString::fromLatin1(spalte))
                              .arg(id))
                .isValid();
        };
        EXPECT_EQ(land("GENEHMIGUNG35"), f.genehmigung) << f.flags;
        EXPECT_EQ(land("MASS_1"), f.mass) << f.flags;
        EXPECT_EQ(land("ERSCHL_BEITRAG"), f.erschliessung) << f.flags;
        EXPECT_EQ(land("GRDST_BREITE"), f.breite) << f.flags;
        EXPECT_EQ(anzahl(QStringLiteral("GRDST_ABSCHLAG")) == 1, f.abschlag) << f.flags;
        // the developing-land columns stay for type 3
        EXPECT_TRUE(land("PLRECHT_SICHERUNG_FLAG"));
        dm->Close_Vertragsdaten();
    }
}

} // namespace
