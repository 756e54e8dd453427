#include "indexupdater/tdm_main.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "schema/baupreisindex_daten.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::indexupdater;

namespace {

const QStringList kTabellen {QStringLiteral("N_BAUPREISINDEX_STD"), QStringLiteral("N_BAUPREISINDEX_BUERO"),
                             QStringLiteral("N_BAUPREISINDEX_GEWERBE")};

// Every row of the three tables, as the database holds them.
QList<QVariantList> stand(const test::TestDatabase &datenbank)
{
    const std::unique_ptr<fb::Database> verbindung = datenbank.attach();
    fb::Database &db = *verbindung;
    fb::Transaction t(&db);
    t.start();
    QList<QVariantList> alle;
    for (const QString &tabelle : kTabellen) {
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" ORDER BY ID"));
        s.execute();
        for (; !s.eof(); s.next()) {
            QVariantList zeile {tabelle};
            for (int i = 0; i < s.columnCount(); ++i)
                zeile << s.value(i);
            alle << zeile;
        }
        s.close();
    }
    t.commit();
    return alle;
}

// An office's own changes: rows gone, one changed, one without quarter and date.
void verstellen(const QString &datei)
{
    test::TestDatabase::execute(datei, QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE ID > 3"));
    test::TestDatabase::execute(datei, QStringLiteral("UPDATE N_BAUPREISINDEX_GEWERBE SET B2015 = ? WHERE ID = 1"),
                                {123.45});
    test::TestDatabase::execute(datei, QStringLiteral("INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR) VALUES (?, ?)"),
                                {999, 2030});
}

// The rows of a new installation: what the schema loads into the empty tables.
class IndexupdaterTest : public ::testing::Test
{
protected:
    void SetUp() override { schema::Baupreisindex_Einspielen(*db.attach()); }

    test::TestDatabase db;
    Tdm_Main dm;
};

} // namespace

TEST_F(IndexupdaterTest, RunGivesTheRowsOfANewInstallationAlsoTheSecondTime)
{
    const QList<QVariantList> neu = stand(db);
    ASSERT_FALSE(neu.isEmpty());
    size_t geliefert = 0;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        geliefert += schema::Baupreisindex_Lieferung(r).size();
    EXPECT_EQ(static_cast<size_t>(neu.size()), geliefert);

    verstellen(db.path());
    ASSERT_NE(stand(db), neu);
    ASSERT_TRUE(dm.DB_Open(db.path(), QStringLiteral("egal")));
    EXPECT_TRUE(dm.BPI_Aktualisieren());
    dm.DB_Close();
    EXPECT_EQ(stand(db), neu);

    ASSERT_TRUE(dm.DB_Open(db.path(), QStringLiteral("egal")));
    EXPECT_TRUE(dm.BPI_Aktualisieren());
    // new keys continue after the shipped ones
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("n_baupreisindex_std")),
              static_cast<int>(schema::Baupreisindex_Lieferung(schema::Baupreisindexreihe::Wohngebaeude).size()) + 1);
    dm.DB_Close();
    EXPECT_EQ(stand(db), neu);
}

TEST_F(IndexupdaterTest, TableWithoutDatumStopsTheRunBeforeAnyChange)
{
    test::TestDatabase::execute(db.path(), QStringLiteral("DROP INDEX IX_BAUPREISINDEX_GEWERBE_DATUM"));
    test::TestDatabase::execute(db.path(), QStringLiteral("ALTER TABLE N_BAUPREISINDEX_GEWERBE DROP DATUM"));
    verstellen(db.path());
    const QList<QVariantList> vorher = stand(db);
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_FALSE(dm.Pruefe_Datenbankstand(QStringLiteral("DATUM")));
    EXPECT_TRUE(dm.Pruefe_Datenbankstand(QStringLiteral("jahr")));
    EXPECT_FALSE(dm.BPI_Aktualisieren());
    dm.DB_Close();
    EXPECT_EQ(stand(db), vorher);
}

TEST_F(IndexupdaterTest, FailureInTheLastTableLeavesEveryTableAsItWas)
{
    // the commercial series fails at its fifth row: its key collides
    test::TestDatabase::execute(db.path(),
                                QStringLiteral("CREATE TRIGGER T_STOER FOR N_BAUPREISINDEX_GEWERBE BEFORE INSERT AS "
                                               "BEGIN IF (NEW.ID = 5) THEN NEW.ID = 1; END"));
    verstellen(db.path());
    const QList<QVariantList> vorher = stand(db);
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_THROW(dm.BPI_Aktualisieren(), std::exception);
    // the module stays usable after the failed run
    EXPECT_TRUE(dm.Pruefe_Datenbankstand(QStringLiteral("DATUM")));
    dm.DB_Close();
    EXPECT_EQ(stand(db), vorher);
}

TEST_F(IndexupdaterTest, NewIdOfEmptyAndFilledTablesAndOnlyOfIndexTables)
{
    test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_BAUPREISINDEX_BUERO"));
    test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_BAUPREISINDEX_GEWERBE"));
    test::TestDatabase::execute(db.path(), QStringLiteral("INSERT INTO N_BAUPREISINDEX_GEWERBE (ID) VALUES (262)"));
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("N_BAUPREISINDEX_BUERO")), 1);
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("N_BAUPREISINDEX_GEWERBE")), 263);
    EXPECT_THROW(dm.GetWST_NewID(QStringLiteral("EINSTELLUNGEN")), std::invalid_argument);
}

TEST_F(IndexupdaterTest, FailedOpenLeavesTheConnectionClosed)
{
    EXPECT_FALSE(dm.DB_Open(db.folder() + QStringLiteral("/fehlt.gdb"), QString()));
    EXPECT_FALSE(dm.Verbunden());
    EXPECT_TRUE(dm.Verbindung().isEmpty());
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_EQ(dm.Verbindung(), db.path());
}

TEST(IndexupdaterPfadTest, UnixFormOfAFolder)
{
    const struct {
        const char *ein, *aus;
    } faelle[] = {{"", ""}, {"opt\\db", "opt/db/"}, {"/opt/db/", "/opt/db/"}, {"C:\\x\\", "C:/x/"}};
    for (const auto &f : faelle)
        EXPECT_EQ(Wandle_Unixpfad(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST(IndexupdaterPfadTest, StandNamesTheNewestShippedRow)
{
    const QString s = Baupreisindex_Stand();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([1-4]\\. Quartal )?\\d{4}$")).match(s).hasMatch()) << s.toStdString();
}

TEST(IndexupdaterAblageTest, FolderOfEachProgramUnderTheFirstExistingKey)
{
    Registry reg;
    const QString quendra = QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage");
    const QString talvo = QStringLiteral("SOFTWARE\\QZSoftware\\Talvo2000\\Dateiablage");
    const QString vossik = QStringLiteral("SOFTWARE\\QZSoftware\\Vossik\\Dateiablage");
    for (const QString &k : {quendra, talvo, vossik})
        reg.deleteKey(k);
    Tdm_Main dm;
    // no key: nothing read, nothing written
    dm.setProArt(Programm::Talvo);
    dm.SetDatenbankpfad(QStringLiteral("/x/"));
    EXPECT_EQ(dm.Datenbank(), QString());
    EXPECT_FALSE(reg.keyExists(vossik));

    reg.writeString(vossik, QStringLiteral("Daten"), QStringLiteral(" /v/ "));
    EXPECT_EQ(dm.Datenbank(), QStringLiteral("/v/"));
    dm.SetDatenbankpfad(QStringLiteral("/w/"));
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), QStringLiteral("/w/"));

    // an existing Talvo2000 key wins, even with an empty value
    reg.writeString(talvo, QStringLiteral("Daten"), QString());
    EXPECT_EQ(dm.Datenbank(), QString());
    dm.SetDatenbankpfad(QStringLiteral("/t/"));
    EXPECT_EQ(reg.readString(talvo, QStringLiteral("Daten")), QStringLiteral("/t/"));
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), QStringLiteral("/w/"));

    dm.setProArt(Programm::Quendra);
    reg.writeString(quendra, QStringLiteral("Datenbank"), QStringLiteral("/q/"));
    EXPECT_EQ(dm.Datenbank(), QStringLiteral("/q/"));
}
