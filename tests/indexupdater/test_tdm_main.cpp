/*
 * Runs the index update on a test database and checks that the three tables end up as shipped, or
 * stay untouched when the run is refused, declined or fails. The pattern is a snapshot with
 * stand(), a run between DB_Open and DB_Close, and a second snapshot to compare. BPI_Aktualisieren
 * returns one list of differences per series, or no value if it cannot start. The comparison, the
 * report text and the path conversion are also tested without a database, and the last test covers
 * where each program's folder is stored.
 */
#include "indexupdater/tdm_main.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "schema/baupreisindex_daten.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::indexupdater;

namespace {

// These names are joined into the SQL text of stand(), and their order is the order of the tables
// in a snapshot.
const QStringList kTabellen {QStringLiteral("N_BAUPREISINDEX_STD"), QStringLiteral("N_BAUPREISINDEX_BUERO"),
                             QStringLiteral("N_BAUPREISINDEX_GEWERBE")};

// Every row of the three tables, as the database holds them.
QList<QVariantList> stand(const test::TestDatabase &datenbank)
{
    // A connection and transaction of its own, so a snapshot shows only what has been committed.
    const std::unique_ptr<fb::Database> verbindung = datenbank.attach();
    fb::Database &db = *verbindung;
    fb::Transaction t(&db);
    t.start();
    QList<QVariantList> alle;
    for (const QString &tabelle : kTabellen) {
        fb::Statement s(&db, &t);
        // Without ORDER BY the database may return the rows in any order, and two snapshots of the
        // same content could differ. SELECT * also works after a test has dropped a column.
        s.setSql(QStringLiteral("SELECT * FROM ") + tabelle + QStringLiteral(" ORDER BY ID"));
        s.execute();
        for (; !s.eof(); s.next()) {
            // The table name leads, so column i of the table sits at index i + 1; the key check on
            // the office table relies on that with value(1). It also keeps equal rows of different
            // tables apart.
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
    // Only keys 1 to 3 stay, so the run has to add rows and not just correct values.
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
    // attach() hands over a temporary unique_ptr that is gone at the end of the statement, so dm
    // later opens the file without this connection beside it.
    void SetUp() override { schema::Baupreisindex_Einspielen(*db.attach()); }

    // Declared before dm and therefore destroyed after it: the module lets go of the file before
    // the test database is taken down.
    test::TestDatabase db;
    Tdm_Main dm;
};

} // namespace

TEST_F(IndexupdaterTest, RunGivesTheRowsOfANewInstallationAlsoTheSecondTime)
{
    const QList<QVariantList> neu = stand(db);
    ASSERT_FALSE(neu.isEmpty());
    // Counts the shipped rows of all series, so that a load that lost rows cannot pass as the
    // expected state.
    size_t geliefert = 0;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        geliefert += schema::Baupreisindex_Lieferung(r).size();
    EXPECT_EQ(static_cast<size_t>(neu.size()), geliefert);

    verstellen(db.path());
    // If verstellen() had no effect, the comparison after the run would prove nothing.
    ASSERT_NE(stand(db), neu);
    ASSERT_TRUE(dm.DB_Open(db.path(), QStringLiteral("egal")));
    EXPECT_TRUE(dm.BPI_Aktualisieren().has_value());
    dm.DB_Close();
    EXPECT_EQ(stand(db), neu);

    // The second run finds tables that already hold the series. It still returns a value: no value
    // would mean that it did not run, not that there was nothing to do.
    ASSERT_TRUE(dm.DB_Open(db.path(), QStringLiteral("egal")));
    EXPECT_TRUE(dm.BPI_Aktualisieren().has_value());
    // new keys continue after the shipped ones
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("n_baupreisindex_std")),
              static_cast<int>(schema::Baupreisindex_Lieferung(schema::Baupreisindexreihe::Wohngebaeude).size()) + 1);
    dm.DB_Close();
    EXPECT_EQ(stand(db), neu);
}

TEST_F(IndexupdaterTest, RunNamesWhatItChangedAndLeavesATableThatHoldsTheSeries)
{
    // the shipped rows under other keys: the same series, not written again
    test::TestDatabase::execute(db.path(), QStringLiteral("UPDATE N_BAUPREISINDEX_BUERO SET ID = ID + 1000"));
    // an older delivery: base 2010 missing from 2019 on, a quarter deleted,
    // an office's own quarter and a row without date
    test::TestDatabase::execute(db.path(),
                                QStringLiteral("UPDATE N_BAUPREISINDEX_STD SET B2010 = NULL WHERE JAHR >= 2019 AND "
                                               "B2015 IS NOT NULL"));
    test::TestDatabase::execute(db.path(),
                                QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE JAHR = 2022 AND QUARTAL = 1"));
    test::TestDatabase::execute(db.path(), QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, "
                                                          "B2015) VALUES (900, 2021, 2, '15.05.2021', 125)"));
    test::TestDatabase::execute(db.path(), QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID) VALUES (901)"));
    const QList<QVariantList> buero = stand(db);

    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    // No dialog is expected here although two rows get removed: 2. Quartal 2021 lies before the
    // newest shipped row, and the other row has no date at all.
    const auto aenderungen = dm.BPI_Aktualisieren();
    ASSERT_TRUE(aenderungen);
    // Unchanged series have an entry too, one for which Leer() is true, so the position in the
    // list identifies the series.
    ASSERT_EQ(aenderungen->size(), 3u);
    const Reihenaenderung &wohn = aenderungen->at(0);
    EXPECT_EQ(wohn.Reihe, schema::Baupreisindexreihe::Wohngebaeude);
    // The deleted quarter counts as new only. It is not among the changed rows, although it lies
    // between the first and the last of them.
    EXPECT_EQ(wohn.Neu, QStringList {QStringLiteral("1. Quartal 2022")});
    EXPECT_EQ(wohn.Geaendert.size(), 12);
    EXPECT_EQ(wohn.Geaendert.first(), QStringLiteral("1. Quartal 2019"));
    EXPECT_EQ(wohn.Geaendert.last(), QStringLiteral("1. Quartal 2024"));
    // Only the bases whose values differ are listed. The B2015 values were left alone, so 2015 is
    // missing here.
    EXPECT_EQ(wohn.Basen, QList<int> {2010});
    // The row without a date is named by its key, as it has nothing else to be named by, and comes
    // first although its key 901 is higher than 900.
    EXPECT_EQ(wohn.Entfernt,
              (QStringList {QStringLiteral("Zeile 901 ohne Jahr und Datum"), QStringLiteral("2. Quartal 2021")}));
    EXPECT_TRUE(aenderungen->at(1).Leer());
    EXPECT_TRUE(aenderungen->at(2).Leer());
    dm.DB_Close();
    const QList<QVariantList> nachher = stand(db);
    // the residential table holds the series, the office table its rows under their keys
    for (const QVariantList &z : nachher)
        if (z.first() == QLatin1String("N_BAUPREISINDEX_BUERO"))
            EXPECT_GT(z.value(1).toInt(), 1000);
    // A second run has to find nothing to do in any series, including the residential table that
    // the first one corrected.
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    const auto zweiter = dm.BPI_Aktualisieren();
    ASSERT_TRUE(zweiter);
    for (const Reihenaenderung &a : *zweiter)
        EXPECT_TRUE(a.Leer()) << schema::Indextabelle(a.Reihe);
    dm.DB_Close();
    EXPECT_EQ(stand(db), nachher);
}

// An office entered the next quarter itself before the series had it: the
// run asks before it removes that row, names it, and with No changes
// nothing; with Yes the table holds the series.
TEST_F(IndexupdaterTest, AnOfficesNewerQuarterGoesOnlyAfterTheQuestion)
{
    const QList<QVariantList> geliefert = stand(db);
    const schema::Baupreisindexzeile &letzte =
        schema::Baupreisindex_Lieferung(schema::Baupreisindexreihe::Wohngebaeude).back();
    // Derived from the last shipped row, so the added quarter stays newer when the series grows.
    // If that row is dated November 2024, three months later is February 2025, and (2 - 1) / 3 + 1
    // gives quarter 1 of 2025.
    const QDate spaeter = letzte.datum.addMonths(3);
    const int quartal = (spaeter.month() - 1) / 3 + 1;
    test::TestDatabase::execute(db.path(),
                                QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2015) "
                                               "VALUES (950, ?, ?, ?, 140)"),
                                {spaeter.year(), quartal, spaeter});
    // a changed value beside it, so the run has something to write
    test::TestDatabase::execute(db.path(), QStringLiteral("UPDATE N_BAUPREISINDEX_GEWERBE SET B2015 = 1 WHERE ID = 1"));
    const QList<QVariantList> vorher = stand(db);
    // The same naming that the report uses, so it can be compared with both the question and
    // Entfernt.
    const QString zeile = schema::Zeilenname(spaeter.year(), quartal);

    test::RecordingDialogs dialoge;
    // The answer has to be queued before the run, which asks its question in the middle of
    // BPI_Aktualisieren.
    dialoge.answers << ModalResult::No;
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    // A declined run still returns a value; only Abgelehnt() tells it from one that was carried
    // out.
    ASSERT_TRUE(dm.BPI_Aktualisieren());
    EXPECT_TRUE(dm.Abgelehnt());
    dm.DB_Close();
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].buttons, DialogButton::Yes | DialogButton::No);
    EXPECT_EQ(dialoge.texts().first(),
              QStringLiteral("Die Baupreisindextabellen enthalten Zeilen, die neuer sind als die Indexreihe, und die "
                             "beim Aktualisieren entfernt würden:\nWohngebäude insgesamt: 1 Zeile (")
                  + zeile
                  + QStringLiteral(")\nSollen sie entfernt werden? Mit \"Nein\" bleiben die Baupreisindextabellen "
                                   "unverändert."));
    // The altered commercial value is still there too: No stops the whole run, not just the
    // removal of the newer row.
    EXPECT_EQ(stand(db), vorher);

    // Clearing the messages lets the count below show that the second run asks again, exactly
    // once. An earlier No is not remembered, and Abgelehnt() starts afresh.
    dialoge.messages.clear();
    dialoge.answers << ModalResult::Yes;
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    const auto aenderungen = dm.BPI_Aktualisieren();
    ASSERT_TRUE(aenderungen);
    EXPECT_FALSE(dm.Abgelehnt());
    EXPECT_EQ(aenderungen->at(0).Entfernt, QStringList {zeile});
    dm.DB_Close();
    EXPECT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(stand(db), geliefert);
}

TEST(IndexupdaterBerichtTest, MessageNamesTheRowsOfEachSeriesOrThatNothingChanged)
{
    const QString titel = QStringLiteral("Baupreisindex Update 4. Quartal 2024");
    // wohn never gets a Reihe, yet the report calls it Wohngebäude insgesamt: the test relies on
    // the residential series being the default.
    Reihenaenderung wohn, buero;
    buero.Reihe = schema::Baupreisindexreihe::Buero;
    // With no difference in any series the report is one sentence and does not list the series.
    EXPECT_EQ(Aenderungsbericht(titel, {wohn, buero}),
              QStringLiteral("Baupreisindex Update 4. Quartal 2024: Die Baupreisindextabellen enthalten diesen Stand "
                             "bereits; es war nichts zu ändern."));
    wohn.Geaendert = {QStringLiteral("2010"), QStringLiteral("2011"), QStringLiteral("2019"),
                      QStringLiteral("1. Quartal 2024")};
    wohn.Basen = {2010, 2015};
    wohn.Neu = {QStringLiteral("4. Quartal 2024")};
    wohn.Entfernt = {QStringLiteral("2. Quartal 2021"), QStringLiteral("3. Quartal 2021")};
    // As soon as one series has changed, the unchanged ones are listed as well. The four changed
    // rows are shortened to the first and last name, 2010 bis 1. Quartal 2024, while the two
    // removed ones are both spelled out.
    EXPECT_EQ(Aenderungsbericht(titel, {wohn, buero}),
              QStringLiteral("Baupreisindex Update 4. Quartal 2024 wurde aktualisiert:\n"
                             "Wohngebäude insgesamt: neu 1 Zeile (4. Quartal 2024); geändert 4 Zeilen (2010 bis "
                             "1. Quartal 2024), Werte zur Basis 2010, 2015; entfernt 2 Zeilen (2. Quartal 2021, "
                             "3. Quartal 2021)\n"
                             "Bürogebäude: unverändert"));
}

TEST(IndexupdaterBerichtTest, ComparisonByDateYearQuarterAndValues)
{
    // Builds a row whose date follows from year and quarter. Rows are matched by that date, so the
    // key can be chosen freely; no quarter means a row for the whole year.
    auto zeile = [](int id, int jahr, std::optional<int> quartal, QMap<QString, double> werte) {
        schema::Baupreisindexzeile z;
        z.id = id;
        z.jahr = jahr;
        z.quartal = quartal;
        z.datum = schema::Indexdatum(jahr, quartal);
        z.werte = std::move(werte);
        return z;
    };
    const std::vector<schema::Baupreisindexzeile> neu {
        zeile(1, 2019, std::nullopt, {{"B2010", 127.3}, {"B2015", 114.6}}),
        zeile(2, 2020, std::nullopt, {{"B2010", 129.3}, {"B2015", 116.4}}), zeile(3, 2022, 1, {{"B2015", 138.1}})};
    // Only the key is set, as in a table row that was entered without year and date.
    schema::Baupreisindexzeile ohneDatum;
    ohneDatum.id = 9;
    // Each case holds a table content and the differences expected against neu. 138.1004 counts as
    // 138.1, because values are compared to two decimals, while 116.5 against 116.4 marks 2020 as
    // changed with base 2015. A value that neu lacks, such as B1995, is a change as well. Of two
    // rows with the same date one stays and the other is reported as removed.
    const struct {
        const char *fall;
        std::vector<schema::Baupreisindexzeile> bestand;
        QStringList geaendert;
        QList<int> basen;
        QStringList entfernt;
    } faelle[] = {
        {"gleich unter anderen Schlüsseln", {neu[2], zeile(7, 2020, std::nullopt, neu[1].werte), neu[0]}, {}, {}, {}},
        {"Werte innerhalb von zwei Nachkommastellen",
         {neu[0], neu[1], zeile(3, 2022, 1, {{"B2015", 138.1004}})},
         {},
         {},
         {}},
        {"ein Wert fehlt, einer weicht ab",
         {zeile(1, 2019, std::nullopt, {{"B2015", 114.6}}),
          zeile(2, 2020, std::nullopt, {{"B2010", 129.3}, {"B2015", 116.5}}), neu[2]},
         {"2019", "2020"},
         {2010, 2015},
         {}},
        {"ein Wert zu viel",
         {neu[0], neu[1], zeile(3, 2022, 1, {{"B2015", 138.1}, {"B1995", 1}})},
         {"1. Quartal 2022"},
         {1995},
         {}},
        {"eine Zeile zweimal und eine ohne Datum",
         {neu[0], neu[1], neu[2], neu[2], ohneDatum},
         {},
         {},
         {"Zeile 9 ohne Jahr und Datum", "1. Quartal 2022"}},
    };
    for (const auto &f : faelle) {
        const Reihenaenderung a = Vergleiche_Reihe(schema::Baupreisindexreihe::Buero, f.bestand, neu);
        // Every case contains all three dates of neu, so no row may be reported as new, whatever
        // its key or values.
        EXPECT_TRUE(a.Neu.isEmpty()) << f.fall;
        EXPECT_EQ(a.Geaendert, f.geaendert) << f.fall;
        EXPECT_EQ(a.Basen, f.basen) << f.fall;
        EXPECT_EQ(a.Entfernt, f.entfernt) << f.fall;
    }
}

TEST_F(IndexupdaterTest, TableWithoutDatumStopsTheRunBeforeAnyChange)
{
    test::TestDatabase::execute(db.path(), QStringLiteral("DROP INDEX IX_BAUPREISINDEX_GEWERBE_DATUM"));
    test::TestDatabase::execute(db.path(), QStringLiteral("ALTER TABLE N_BAUPREISINDEX_GEWERBE DROP DATUM"));
    verstellen(db.path());
    // Taken after the damage was done: the damaged state is what has to survive the refused run.
    const QList<QVariantList> vorher = stand(db);
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    // Only the commercial table has lost the column, so a single table without it is enough for
    // false. The lower-case name in the next check shows that case does not matter.
    EXPECT_FALSE(dm.Pruefe_Datenbankstand(QStringLiteral("DATUM")));
    EXPECT_TRUE(dm.Pruefe_Datenbankstand(QStringLiteral("jahr")));
    // A missing column is reported by the absent value, not by an exception as with a failing
    // write.
    EXPECT_FALSE(dm.BPI_Aktualisieren().has_value());
    dm.DB_Close();
    EXPECT_EQ(stand(db), vorher);
}

TEST_F(IndexupdaterTest, FailureInTheLastTableLeavesEveryTableAsItWas)
{
    // the commercial series fails at its fifth row: its key collides
    test::TestDatabase::execute(db.path(),
                                QStringLiteral("CREATE TRIGGER T_STOER FOR N_BAUPREISINDEX_GEWERBE BEFORE INSERT AS "
                                               "BEGIN IF (NEW.ID = 5) THEN NEW.ID = 1; END"));
    // Only row 1 of the commercial table differs afterwards, yet the run reaches the insert of key
    // 5: a table with differences is written anew as a whole. The trigger turns that key into 1,
    // which the first row already has.
    verstellen(db.path());
    const QList<QVariantList> vorher = stand(db);
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_THROW(dm.BPI_Aktualisieren(), std::exception);
    // the module stays usable after the failed run
    EXPECT_TRUE(dm.Pruefe_Datenbankstand(QStringLiteral("DATUM")));
    dm.DB_Close();
    // The residential and office tables also had differences to correct. They match the snapshot
    // only if their changes are rolled back together with the failed table.
    EXPECT_EQ(stand(db), vorher);
}

TEST_F(IndexupdaterTest, NewIdOfEmptyAndFilledTablesAndOnlyOfIndexTables)
{
    test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_BAUPREISINDEX_BUERO"));
    test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_BAUPREISINDEX_GEWERBE"));
    // One row with key 262: the new key has to follow the highest key and not the number of rows,
    // which would give 2.
    test::TestDatabase::execute(db.path(), QStringLiteral("INSERT INTO N_BAUPREISINDEX_GEWERBE (ID) VALUES (262)"));
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("N_BAUPREISINDEX_BUERO")), 1);
    EXPECT_EQ(dm.GetWST_NewID(QStringLiteral("N_BAUPREISINDEX_GEWERBE")), 263);
    // Names other than the index tables are rejected with an exception, even if such a table
    // exists. Case is no obstacle, as the lower-case name in the first test shows.
    EXPECT_THROW(dm.GetWST_NewID(QStringLiteral("EINSTELLUNGEN")), std::invalid_argument);
}

TEST_F(IndexupdaterTest, FailedOpenLeavesTheConnectionClosed)
{
    // Failure is a return value here, not an exception, and leaves no connection name behind. The
    // same object can then open another file.
    EXPECT_FALSE(dm.DB_Open(db.folder() + QStringLiteral("/fehlt.gdb"), QString()));
    EXPECT_FALSE(dm.Verbunden());
    EXPECT_TRUE(dm.Verbindung().isEmpty());
    ASSERT_TRUE(dm.DB_Open(db.path(), QString()));
    EXPECT_EQ(dm.Verbindung(), db.path());
}

TEST(IndexupdaterPfadTest, UnixFormOfAFolder)
{
    // An empty entry stays empty and does not become a lone slash. Backslashes turn into slashes
    // and a missing one is added at the end, but never at the front: opt\db becomes opt/db/.
    const struct {
        const char *ein, *aus;
    } faelle[] = {{"", ""}, {"opt\\db", "opt/db/"}, {"/opt/db/", "/opt/db/"}, {"C:\\x\\", "C:/x/"}};
    for (const auto &f : faelle)
        EXPECT_EQ(Wandle_Unixpfad(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST(IndexupdaterPfadTest, StandNamesTheNewestShippedRow)
{
    const QString s = Baupreisindex_Stand();
    // Checks the form only, a year with or without a quarter, so the test holds for whichever row
    // is shipped last.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([1-4]\\. Quartal )?\\d{4}$")).match(s).hasMatch()) << s.toStdString();
}

TEST(IndexupdaterAblageTest, FolderOfEachProgramUnderTheFirstExistingKey)
{
    Registry reg;
    const QString quendra = QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage");
    const QString talvo = QStringLiteral("SOFTWARE\\QZSoftware\\Talvo2000\\Dateiablage");
    const QString vossik = QStringLiteral("SOFTWARE\\QZSoftware\\Vossik\\Dateiablage");
    // Which key is used depends on which ones exist, so all three have to be gone at the start.
    for (const QString &k : {quendra, talvo, vossik})
        reg.deleteKey(k);
    Tdm_Main dm;
    // no key: nothing read, nothing written
    dm.setProArt(Programm::Talvo);
    dm.SetDatenbankpfad(QStringLiteral("/x/"));
    EXPECT_EQ(dm.Datenbank(), QString());
    // Storing a path does not create a key: without an existing one the path is dropped.
    EXPECT_FALSE(reg.keyExists(vossik));

    // Writing the value creates the key, and from here on it is found. The blanks around the path
    // are cut off on reading.
    reg.writeString(vossik, QStringLiteral("Daten"), QStringLiteral(" /v/ "));
    EXPECT_EQ(dm.Datenbank(), QStringLiteral("/v/"));
    dm.SetDatenbankpfad(QStringLiteral("/w/"));
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), QStringLiteral("/w/"));

    // an existing Talvo2000 key wins, even with an empty value
    reg.writeString(talvo, QStringLiteral("Daten"), QString());
    EXPECT_EQ(dm.Datenbank(), QString());
    // Writing picks the key by the same order as reading, so the Vossik value has to stay as it
    // was.
    dm.SetDatenbankpfad(QStringLiteral("/t/"));
    EXPECT_EQ(reg.readString(talvo, QStringLiteral("Daten")), QStringLiteral("/t/"));
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), QStringLiteral("/w/"));

    dm.setProArt(Programm::Quendra);
    // For this program the value is called Datenbank, for the other one Daten.
    reg.writeString(quendra, QStringLiteral("Datenbank"), QStringLiteral("/q/"));
    EXPECT_EQ(dm.Datenbank(), QStringLiteral("/q/"));
}
