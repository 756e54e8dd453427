// The read-only NHK record modules of the documents and the copy of a
// building's NHK records for a new building.

#include "nhk/tdm_nhk_text.h"
#include "tests/buildings/gebaeudetest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Checks the modules that read a building's NHK records for the documents and copy them to another
// building. A test creates the source building, adds rows by SQL, creates the target building,
// calls the copy and then reads the target's rows straight from the database instead of through
// the modules under test. The rows are chosen so that a wrong order, a mixed-up kind or a shared
// row shows in the result. The edit modules of the base class stand on the building created last,
// so values set through them must be written before the target is created.
class NhkKopieTest : public GebaeudeTest
{
protected:
    // The base class goes first, because the two modules are built on the services of dm.
    void SetUp() override
    {
        GebaeudeTest::SetUp();
        text2000 = std::make_unique<TDM_NHK2000_Text>(dm->Dienste());
        text2010 = std::make_unique<TDM_NHK2010_Text>(dm->Dienste());
    }
    // In reverse order of SetUp: the modules use the services of dm and must be gone before the
    // base class takes its part down.
    void TearDown() override
    {
        text2010.reset();
        text2000.reset();
        GebaeudeTest::TearDown();
    }
    // %G stands for the building's number. QString::arg() replaces only % followed by digits, so
    // callers can fill %1 first and leave %G for this method.
    void sql(const QString &text, int gebaeude)
    {
        ausfuehren(QString(text).replace(QStringLiteral("%G"), QString::number(gebaeude)));
    }
    // Joins one column of the building's rows into a text such as "4,2". The inner query sorts by
    // ID, so the text shows the order in which the rows were created. Column and table names
    // cannot be bound as parameters and are put into the text, while the building is bound.
    QString liste(const char *spalte, const char *tabelle, int gebaeude)
    {
        return wert(QStringLiteral(
                        "SELECT LIST(X, ',') FROM (SELECT %1 AS X FROM %2 WHERE ID_GEBAEUDE = :ID ORDER BY ID)")
                        .arg(QLatin1String(spalte), QLatin1String(tabelle)),
                    gebaeude)
            .toString();
    }
    std::unique_ptr<TDM_NHK2000_Text> text2000;
    std::unique_ptr<TDM_NHK2010_Text> text2010;
};

} // namespace

TEST_F(NhkKopieTest, Nhk2000RecordCopiedWithItsRowsInOrderAndKinds)
{
    oeffnen();
    const int quelle = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Altbau")}});
    setze(nhk2000->IBQuery_NHK_2000(), {{"BAUJAHR", 1975}, {"GEBAEUDEART", QStringLiteral("Einfamilienhaus")}});
    // The fixed ID 901 makes it possible to tell later whether the copy has a base-value row of
    // its own.
    sql(QStringLiteral("INSERT INTO NHK2000_MOD_GRUNDW (ID, GRUNDWERT) VALUES (901, 1234.5)"), quelle);
    sql(QStringLiteral("INSERT INTO NHK2000_MODIFIZIER (ID, ID_GEBAEUDE, ID_STANDARD, WERT, ID_NHK2000_MOD_GRUNDW) "
                       "VALUES (GEN_ID(G_NHK2000_MODIFIZIER, 1), %G, 2, 222, NULL)"),
        quelle);
    // Level 4 is inserted after level 2, so the source has the order 2,4 and the copy 4,2. Only
    // this row links to a base value; the other has NULL there.
    sql(QStringLiteral("INSERT INTO NHK2000_MODIFIZIER (ID, ID_GEBAEUDE, ID_STANDARD, WERT, ID_NHK2000_MOD_GRUNDW) "
                       "VALUES (GEN_ID(G_NHK2000_MODIFIZIER, 1), %G, 4, 444, 901)"),
        quelle);
    sql(QStringLiteral("INSERT INTO NHK2000_SONSTIGE (ID, ID_GEBAEUDE, ID_STANDARD, BEZ, FAKTOR) VALUES "
                       "(GEN_ID(G_NHK2000_SONSTIGE, 1), %G, 4, 'Hanglage', 1.05)"),
        quelle);
    // The repeated 7 around the 9 shows whether each row keeps its kind and its place; sorting,
    // grouping or using one kind for all rows would change the text.
    for (int art : {7, 9, 7})
        sql(QStringLiteral("INSERT INTO NHK_2000_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, AUSSTD_NR, "
                           "ANTEIL) VALUES (GEN_ID(G_NHK_2000_AUSST_STD, 1), %G, %1, 3, 1, 0.5)")
                .arg(art),
            quelle);
    const int ziel = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Kopie")}});
    ASSERT_NE(ziel, quelle);

    // the documents read the source record
    ASSERT_TRUE(text2000->Open_NHK2000(quelle));
    EXPECT_EQ(F(text2000->IBQuery_NHK_2000(), "BAUJAHR").asInteger(), 1975);
    ASSERT_TRUE(text2000->Open_Modifizier(4));
    // The base value is found through the link in the open modification row, hence
    // Open_Modifizier(4) first.
    ASSERT_TRUE(text2000->Open_Grundwert());
    EXPECT_DOUBLE_EQ(F(text2000->IBQuery_NHK2000_MOD_GRUNDW(), "GRUNDWERT").asFloat(), 1234.5);
    // Closing the modification row closes the base value that hangs on it as well.
    text2000->Close_Modifizier();
    EXPECT_FALSE(text2000->IBQuery_NHK2000_MOD_GRUNDW().isActive());
    text2000->Close_NHK2000();

    // The target comes first and the source second. Both are plain integers, so swapped arguments
    // would compile.
    text2000->Kopiere_NHK2000(ziel, quelle);
    EXPECT_EQ(wert(QStringLiteral("SELECT BAUJAHR FROM NHK_2000 WHERE ID_GEBAEUDE = :ID"), ziel).toInt(), 1975);
    // levels 5 to 1: the level-4 row first
    EXPECT_EQ(liste("ID_STANDARD", "NHK2000_MODIFIZIER", ziel), QStringLiteral("4,2"));
    // The values must move together with their levels: 444 belongs to level 4 and 222 to level 2.
    EXPECT_EQ(liste("CAST(WERT AS INTEGER)", "NHK2000_MODIFIZIER", ziel), QStringLiteral("444,222"));
    // a base-value row of its own
    const QVariant grundwert =
        wert(QStringLiteral(
                 "SELECT ID_NHK2000_MOD_GRUNDW FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE = :ID AND ID_STANDARD = 4"),
             ziel);
    ASSERT_FALSE(grundwert.isNull());
    // If both buildings shared row 901, a change of the base value in one would change the other.
    EXPECT_NE(grundwert.toInt(), 901);
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT GRUNDWERT FROM NHK2000_MOD_GRUNDW WHERE ID = :ID"), grundwert).toDouble(), 1234.5);
    EXPECT_TRUE(wert(QStringLiteral("SELECT ID_NHK2000_MOD_GRUNDW FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE = :ID AND "
                                    "ID_STANDARD = 2"),
                     ziel)
                    .isNull());
    EXPECT_EQ(liste("BEZ", "NHK2000_SONSTIGE", ziel), QStringLiteral("Hanglage"));
    // every standard row keeps its own building kind
    EXPECT_EQ(liste("ID_GEBAEUDEART", "NHK_2000_AUSST_STD", ziel), QStringLiteral("7,9,7"));
    // the source is untouched and the modules are closed again
    EXPECT_EQ(liste("ID_STANDARD", "NHK2000_MODIFIZIER", quelle), QStringLiteral("2,4"));
    EXPECT_FALSE(text2000->IBQuery_NHK_2000().isActive());
    // The module still names the source building after its queries are closed.
    EXPECT_EQ(text2000->Gebaeude(), quelle);
}

TEST_F(NhkKopieTest, Nhk2010RecordCopiedWithBothBuildingParts)
{
    oeffnen();
    const int quelle = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Altbau")}});
    setze(DM_NHK2010()->IBQuery_NHK_2010(), {{"STANDARD_WERT", 3.4}, {"FLAG_GEBAEUDEMIX", 1}});
    // Two rows worth 100 and 200, of which only the one with 100 may arrive in the copy.
    for (int nr : {1, 2})
        sql(QStringLiteral("INSERT INTO NHK_2010_MODIFIZIER (ID, ID_GEBAEUDE, WERT) VALUES "
                           "(GEN_ID(G_NHK_2010_MODIFIZIER, 1), %G, %1)")
                .arg(nr * 100),
            quelle);
    for (int teil : {1, 2, 2})
        sql(QStringLiteral("INSERT INTO NHK2010_SONSTIGE (ID, ID_GEBAEUDE, BEZ, FAKTOR, GEBAEUDETEIL) VALUES "
                           "(GEN_ID(G_NHK2010_SONSTIGE, 1), %G, 'Teil %1', 0.95, %1)")
                .arg(teil),
            quelle);
    // Kind 11 comes before 4, so rows sorted by kind instead of by ID would show as "4,11".
    for (int art : {11, 4})
        sql(QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, AUSSTD_NR, "
                           "ANTEIL, PROZ_WERT) VALUES (GEN_ID(G_NHK_2010_AUSST_STD, 1), %G, %1, 2, 3, 0.5, 11.5)")
                .arg(art),
            quelle);
    const int ziel = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Kopie")}});

    text2010->Kopiere_NHK2010(ziel, quelle);
    EXPECT_EQ(text2010->Ziel_Gebaeude(), ziel);
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT STANDARD_WERT FROM NHK_2010 WHERE ID_GEBAEUDE = :ID"), ziel).toDouble(), 3.4);
    // The target must end up with a single record, not with a second one beside its own.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010 WHERE ID_GEBAEUDE = :ID"), ziel).toInt(), 1);
    // one modification row: the first
    EXPECT_EQ(liste("CAST(WERT AS INTEGER)", "NHK_2010_MODIFIZIER", ziel), QStringLiteral("100"));
    EXPECT_EQ(liste("GEBAEUDETEIL", "NHK2010_SONSTIGE", ziel), QStringLiteral("1,2,2"));
    EXPECT_EQ(liste("ID_GEBAEUDEART", "NHK_2010_AUSST_STD", ziel), QStringLiteral("11,4"));
    // 11.5 * 10 is the whole number 115, which avoids comparing the text form of a decimal.
    EXPECT_EQ(liste("CAST(PROZ_WERT * 10 AS INTEGER)", "NHK_2010_AUSST_STD", ziel), QStringLiteral("115,115"));
}

TEST_F(NhkKopieTest, BuildingWithoutRecordOpensAndCopiesNothing)
{
    oeffnen();
    const int ohne = neuesGebaeude();
    const int ziel = neuesGebaeude();
    // the first building's records are no longer open in the edit modules
    sql(QStringLiteral("DELETE FROM NHK_2010 WHERE ID_GEBAEUDE = %G"), ohne);
    sql(QStringLiteral("DELETE FROM NHK_2000 WHERE ID_GEBAEUDE = %G"), ohne);
    EXPECT_FALSE(text2010->Open_NHK2010(ohne));
    EXPECT_FALSE(text2010->IBQuery_NHK_2010().isActive());
    // Closing after a failed opening must be possible, because callers need not remember whether
    // the opening succeeded.
    text2010->Close_NHK2010();
    EXPECT_FALSE(text2000->Open_NHK2000(ohne));
    // the import's probe of a building that never exists
    EXPECT_FALSE(text2000->Open_NHK2000(-1111));
    // The count is taken before the copy and compared afterwards, so the test does not depend on
    // whether a new building already has modification rows.
    const int vorher =
        wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_MODIFIZIER WHERE ID_GEBAEUDE = :ID"), ziel).toInt();
    text2010->Kopiere_NHK2010(ziel, ohne);
    text2000->Kopiere_NHK2000(ziel, ohne);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010_MODIFIZIER WHERE ID_GEBAEUDE = :ID"), ziel).toInt(),
              vorher);
    EXPECT_TRUE(wert(QStringLiteral("SELECT STANDARD_WERT FROM NHK_2010 WHERE ID_GEBAEUDE = :ID"), ziel).isNull());
    EXPECT_TRUE(wert(QStringLiteral("SELECT BAUJAHR FROM NHK_2000 WHERE ID_GEBAEUDE = :ID"), ziel).isNull());
}
