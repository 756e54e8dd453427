// The export profiles of the data analysis on a fresh database with the
// delivered groups, standard profile and catalogue.

#include "dataanalysis/tdm_excel.h"
#include "platform/firebird/database.h"
#include "schema/startlisten.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz::dataanalysis;

namespace {

// The order of the members matters: the connection is attached to the test file and the data
// module holds a plain pointer to the connection. They are destroyed in reverse, so the module
// goes before the connection and the connection before the file.
struct ProfileTest : ::testing::Test {
    qz::test::TestDatabase datei;
    std::unique_ptr<qz::fb::Database> db = datei.attach();
    TDM_Excel dm {db.get()};

    // the delivered groups, standard profile and catalogue
    void SetUp() override { qz::schema::Startlisten_Einspielen(*db, qz::schema::DatabaseKind::Main); }

    // Keeps the order in which Open_Feldgruppe delivers the fields, so a comparison with the
    // result checks the order of the columns too.
    QStringList felder(int profil, const QString &gruppe)
    {
        QStringList l;
        for (const Excel_Feld &f : dm.Open_Feldgruppe(profil, gruppe))
            l << f.FELD;
        return l;
    }
};

} // namespace

TEST_F(ProfileTest, DeliveredGroupsProfileAndCatalogue)
{
    // The groups are read inside an edit session, which is then discarded; the profile queries
    // below work without one.
    dm.Bearbeitung_Beginnen();
    EXPECT_EQ(dm.Gruppen().size(), 52);
    dm.Bearbeitung_Verwerfen();
    EXPECT_EQ(dm.Lese_Profilnamen(), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("Standard")), -2); // -1 would be "not found"
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("unbekannt")), -1);
    EXPECT_GT(dm.Get_Spaltenanzahl(kKatalogProfil, QStringLiteral("VERTRAGSDATEN_1")), 5);
    // A group for which the profile holds no fields counts as 0 columns and is no error.
    EXPECT_EQ(dm.Get_Spaltenanzahl(-2, QStringLiteral("WTE_INVENTAR_EINZEL")), 0);
    EXPECT_EQ(felder(-2, QStringLiteral("VERTRAGSDATEN_1")),
              (QStringList{QStringLiteral("REG_NR_STR"), QStringLiteral("VERTRAGSDATUM"), QStringLiteral("KAUFPREIS")}));
}

// Two views are compared throughout: Profilfelder and Spalten_Felder read inside the edit session
// and see its changes at once, while Get_Profil_ID, Get_Spaltenanzahl and Open_Feldgruppe see only
// what has been committed.
TEST_F(ProfileTest, CopyAddRemoveAndCommitOrRollBack)
{
    dm.Bearbeitung_Beginnen();
    const int id = dm.Profil_Anlegen(QStringLiteral("Kopie von Standard"), QString());
    // New profiles get positive IDs, which keeps them apart from the delivered profile -2 and from
    // -1 for "not found".
    EXPECT_GT(id, 0);
    dm.Kopiere_Profilfelder(-2, id);
    const QStringList kopf = {QStringLiteral("REG_NR_STR"), QStringLiteral("VERTRAGSDATUM"), QStringLiteral("KAUFPREIS")};
    QStringList gelesen;
    for (const Excel_Feld &f : dm.Profilfelder(id, QStringLiteral("VERTRAGSDATEN_1")))
        gelesen << f.FELD;
    EXPECT_EQ(gelesen, kopf);
    // every group was copied, not only the one shown
    EXPECT_EQ(dm.Profilfelder(id, QStringLiteral("FLURSTUECK")).size(), 4);
    // the catalogue offers what the profile lacks; an added field goes to the end
    const QList<Excel_Feld> fehlend = dm.Spalten_Felder(id, QStringLiteral("VERTRAGSDATEN_1"));
    // Stops the test here if nothing is missing, because first() below needs at least one element.
    ASSERT_FALSE(fehlend.isEmpty());
    for (const Excel_Feld &f : fehlend)
        EXPECT_FALSE(kopf.contains(f.FELD));
    dm.Uebernehme_Feld(id, fehlend.first());
    const QList<Excel_Feld> neu = dm.Profilfelder(id, QStringLiteral("VERTRAGSDATEN_1"));
    // Three copied fields plus the added one make 4.
    ASSERT_EQ(neu.size(), 4);
    EXPECT_EQ(neu.last().FELD, fehlend.first().FELD);
    dm.Titel_Aendern(id, neu.last().ID, QStringLiteral("Neu"));
    // Removes REG_NR_STR at the front, so 4 fields become 3 and the renamed field stays last,
    // where the check after the commit looks for it.
    dm.Feld_Loeschen(id, neu.first().ID);
    EXPECT_EQ(dm.Profilfelder(id, QStringLiteral("VERTRAGSDATEN_1")).size(), 3);
    // not committed yet: the export does not see it
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("Kopie von Standard")), -1);
    dm.Bearbeitung_Uebernehmen();
    // The ID handed out during the session is still the profile's ID after the commit.
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("Kopie von Standard")), id);
    EXPECT_EQ(dm.Open_Feldgruppe(id, QStringLiteral("VERTRAGSDATEN_1")).last().TITEL_NEU, QStringLiteral("Neu"));

    // a cancelled session stores nothing
    dm.Bearbeitung_Beginnen();
    // The ID is kept beyond the rollback so that the copied fields can be looked for as well as
    // the profile's name.
    const int zweit = dm.Profil_Anlegen(QStringLiteral("verworfen"), QString());
    dm.Kopiere_Profilfelder(-2, zweit);
    dm.Bearbeitung_Verwerfen();
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("verworfen")), -1);
    EXPECT_EQ(dm.Get_Spaltenanzahl(zweit, QStringLiteral("VERTRAGSDATEN_1")), 0);

    // a deleted profile takes its fields
    dm.Bearbeitung_Beginnen();
    dm.Profil_Loeschen(id);
    dm.Bearbeitung_Uebernehmen();
    EXPECT_EQ(dm.Get_Profil_ID(QStringLiteral("Kopie von Standard")), -1);
    // This group held 4 copied fields before, so 0 shows that they went with the profile.
    EXPECT_EQ(dm.Get_Spaltenanzahl(id, QStringLiteral("FLURSTUECK")), 0);
}

TEST_F(ProfileTest, StandardProfileIsRefused)
{
    dm.Bearbeitung_Beginnen();
    // value(0) gives a default field if the list is empty, where first() would not be allowed.
    const Excel_Feld katalog = dm.Spalten_Felder(-2, QStringLiteral("VERTRAGSDATEN_1")).value(0);
    const struct {
        // The actions capture the data module and the field by reference and run only in the loop
        // below, while both still exist.
        std::function<void()> aktion;
        const char *meldung;
    } faelle[] = {
        {[&] { dm.Profil_Aendern({-2, QStringLiteral("x"), QString()}); }, "Ein Standardeintrag kann nicht verändert werden."},
        {[&] { dm.Uebernehme_Feld(-2, katalog); }, "Ein Standardeintrag kann nicht verändert werden."},
        {[&] { dm.Titel_Aendern(-2, 1, QStringLiteral("x")); }, "Ein Standardeintrag kann nicht verändert werden."},
        {[&] { dm.Profil_Loeschen(-2); }, "Ein Standardeintrag kann nicht gelöscht werden."},
        {[&] { dm.Feld_Loeschen(-2, 1); }, "Ein Standardeintrag kann nicht gelöscht werden."},
    };
    for (const auto &f : faelle) {
        try {
            f.aktion();
            // Reached only when the action did not throw, that is, when a change to the delivered
            // profile was accepted.
            ADD_FAILURE() << f.meldung;
        } catch (const EStandardeintrag &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
        }
    }
    dm.Bearbeitung_Verwerfen();
    // Still the three delivered fields: none of the refused actions left anything behind.
    EXPECT_EQ(dm.Get_Spaltenanzahl(-2, QStringLiteral("VERTRAGSDATEN_1")), 3);
}

TEST_F(ProfileTest, LookupNamesAreCheckedAndTheCodeBound)
{
    // Only the table is named at first, so the lookup has to manage with the key and text columns
    // left unset.
    Excel_Feld f;
    f.N_TABELLE = QStringLiteral("N_KAEUFER_TYP");
    // MATCHING (ID) overwrites a row 77 that may already be there, where a plain insert would hit
    // the key.
    qz::test::TestDatabase::execute(datei.path(), QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (77, 'Bund') MATCHING (ID)"));
    EXPECT_EQ(dm.Nachschlagetext(f, 77), QStringLiteral("Bund"));
    // A code without a row gives an empty text and no exception.
    EXPECT_EQ(dm.Nachschlagetext(f, 78), QString());
    f.N_FELD_ID = QStringLiteral("ID");
    f.N_FELD_BEZ = QStringLiteral("SORT_ORDER");
    // The column name is valid, but the row was written without a SORT_ORDER, so the text is
    // empty.
    EXPECT_EQ(dm.Nachschlagetext(f, 77), QString());
    // Table and column names cannot be bound as parameters in SQL, so they have to be checked
    // before they go into the statement. Each case puts extra SQL into a different one of the
    // three names: table, key column, text column.
    for (const auto &[tabelle, id, bez] :
         {std::tuple{"N_KAEUFER_TYP; DROP TABLE X", "", ""}, std::tuple{"N_KAEUFER_TYP", "ID=ID OR 1", "BEZ"},
          std::tuple{"N_KAEUFER_TYP", "ID", "(SELECT 1 FROM RDB$DATABASE)"}}) {
        Excel_Feld b;
        b.N_TABELLE = QString::fromLatin1(tabelle);
        b.N_FELD_ID = QString::fromLatin1(id);
        b.N_FELD_BEZ = QString::fromLatin1(bez);
        EXPECT_THROW(dm.Nachschlagetext(b, 77), qz::Exception) << tabelle << id << bez;
    }
}
