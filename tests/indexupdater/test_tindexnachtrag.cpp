/*
 * Drives the index update window TIndexnachtrag against a scratch database and checks what it
 * connects to, what it stores and what it tells the user. A test typically renames the database
 * file to the name the program looks for, calls Init_Programm and then acts through
 * Datenbankeingabe, Anzeigen_Vorbereiten, Passwort_Uebernehmen or Aktualisieren. Messages land in
 * the recording dialogs, so their exact text can be compared. Registry values and stored passwords
 * outlive a single test, which is why the fixture resets them before each one.
 */
#include "indexupdater/tindexnachtrag.h"
#include "platform/registry/registry.h"
#include "schema/baupreisindex_daten.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace qz;
using namespace qz::indexupdater;

namespace {

const QString kAblage = QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage");

// The main database of Quendra in its folder, as the installation keeps it.
class IndexnachtragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Quendra keys are dropped and the folder value is written back empty. The key then
        // exists without a folder, the state in which Init_Programm has nothing to connect to.
        Registry reg;
        reg.deleteKey(QStringLiteral("Software\\QZSoftware\\Quendra"));
        reg.writeString(kAblage, QStringLiteral("Datenbank"), QString());
        // passwords of earlier tests (no keyring in the test runs)
        QFile::remove(QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath()
                      + QStringLiteral("/secrets.ini"));
        // With the shipped series loaded, a test starts from a database that is already up to date
        // and has to damage it to see an update.
        schema::Baupreisindex_Einspielen(*db.attach());
    }
    QString ablegen(const QString &name)
    {
        // The file stays in its folder, so db.folder() remains right while db.path() no longer
        // names an existing file; use the returned path afterwards. QFile::rename does not
        // overwrite, so the target name must be free.
        const QString ziel = db.folder() + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::rename(db.path(), ziel));
        return ziel;
    }
    QString gespeicherterOrdner() const { return Registry().readString(kAblage, QStringLiteral("Datenbank")); }

    // Destruction runs in reverse order, so the window goes before the dialog recorder and the
    // database. All three are built before SetUp clears the registry; tests therefore call
    // Init_Programm afterwards to load the settings.
    test::TestDatabase db;
    test::RecordingDialogs dialoge;
    TIndexnachtrag fenster;
};

} // namespace

TEST_F(IndexnachtragTest, StoredFolderConnectsAtStartAndTheRunReports)
{
    const QString datei = ablegen(QStringLiteral("quendra.gdb"));
    // The folder goes in without a trailing slash; connecting stores it again with one, as the
    // check on gespeicherterOrdner expects.
    Registry().writeString(kAblage, QStringLiteral("Datenbank"), db.folder());
    fenster.Init_Programm(Programm::Quendra);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    EXPECT_EQ(fenster.dm.Verbindung(), datei);
    EXPECT_EQ(gespeicherterOrdner(), db.folder() + QLatin1Char('/'));

    // a database that holds the shipped series: nothing to change, and said so
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Fertig);
    const QString titel = QStringLiteral("Baupreisindex Update ") + Baupreisindex_Stand();
    EXPECT_EQ(dialoge.texts(), QStringList {titel
                                            + QStringLiteral(": Die Baupreisindextabellen enthalten diesen "
                                                             "Stand bereits; es war nichts zu ändern.")});

    dialoge.messages.clear();
    // Emptying one of the three tables makes the next run refill that series alone and report the
    // other two as unchanged.
    test::TestDatabase::execute(datei, QStringLiteral("DELETE FROM N_BAUPREISINDEX_BUERO"));
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Fertig);
    const std::vector<schema::Baupreisindexzeile> &buero =
        schema::Baupreisindex_Lieferung(schema::Baupreisindexreihe::Buero);
    // The arg calls bind to the literal and not to titel, so a percent sign in the title could not
    // be taken for a placeholder.
    EXPECT_EQ(dialoge.texts(),
              QStringList {titel
                           + QStringLiteral(" wurde aktualisiert:\nWohngebäude insgesamt: unverändert\n"
                                            "Bürogebäude: neu %1 Zeilen (%2 bis %3)\n"
                                            "Gewerbliche Betriebsgebäude: unverändert")
                                 .arg(buero.size())
                                 .arg(schema::Zeilenname(buero.front().jahr, buero.front().quartal),
                                      schema::Zeilenname(buero.back().jahr, buero.back().quartal))});
    // The refilled rows are numbered from 1, so the next ID is the row count plus one and does not
    // continue after the deleted rows.
    EXPECT_EQ(fenster.dm.GetWST_NewID(QStringLiteral("N_BAUPREISINDEX_BUERO")), static_cast<int>(buero.size()) + 1);
}

TEST_F(IndexnachtragTest, FilePathInAnotherLetterCaseStoresItsFolder)
{
    const QString datei = ablegen(QStringLiteral("Quendra.GDB"));
    fenster.Init_Programm(Programm::Quendra);
    // The stored folder is empty, so the start neither connects nor complains.
    EXPECT_TRUE(fenster.Datenbankeingabe.isEmpty());
    EXPECT_FALSE(fenster.dm.Verbunden());
    fenster.Datenbankeingabe = datei;
    ASSERT_TRUE(fenster.Anzeigen_Vorbereiten());
    EXPECT_EQ(fenster.dm.Verbindung(), datei);
    EXPECT_EQ(gespeicherterOrdner(), db.folder() + QLatin1Char('/'));
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

TEST_F(IndexnachtragTest, MissingEntriesAndFailedConnectionsAreNamed)
{
    fenster.Init_Programm(Programm::Quendra);
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Abgebrochen);
    EXPECT_FALSE(fenster.Anzeigen_Vorbereiten());
    EXPECT_FALSE(fenster.Passwort_Uebernehmen(QStringLiteral("x")));
    // The parentheses matter: this constructor makes three copies of the text, one for each of the
    // three calls above.
    EXPECT_EQ(dialoge.texts(), QStringList(3, QStringLiteral("Sie haben keinen Datenbankpfad angegeben.")));

    dialoge.messages.clear();
    // A path must be present here, otherwise the check for the missing path would answer before
    // the one for the server name.
    fenster.Datenbankeingabe = QStringLiteral("/opt/db");
    fenster.Remote = true;
    fenster.Server.clear();
    EXPECT_FALSE(fenster.Verbinde_Datenbank());
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Sie haben keinen Server IP oder Servername angegeben.")});

    dialoge.messages.clear();
    fenster.Remote = false;
    fenster.Datenbankeingabe = db.folder() + QStringLiteral("/fehlt");
    EXPECT_FALSE(fenster.Passwort_Uebernehmen(QStringLiteral("neu")));
    ASSERT_EQ(dialoge.texts().size(), 1);
    // The entry names only a folder, so the message shows the file name that was appended to it.
    EXPECT_TRUE(dialoge.texts().first().contains(db.folder() + QStringLiteral("/fehlt/quendra.gdb")));
    EXPECT_EQ(dialoge.messages.first().type, MessageType::Error);
    // neither the folder nor the password was kept
    EXPECT_TRUE(gespeicherterOrdner().isEmpty());
    EXPECT_TRUE(TEinstellungen(QStringLiteral("Quendra")).s_SYSDBA_Passwort.isEmpty());
}

TEST_F(IndexnachtragTest, PasswordKeptOnlyAfterASuccessfulConnection)
{
    ablegen(QStringLiteral("quendra.gdb"));
    fenster.Init_Programm(Programm::Quendra);
    fenster.Datenbankeingabe = db.folder();
    ASSERT_TRUE(fenster.Passwort_Uebernehmen(QStringLiteral("richtig")));
    EXPECT_EQ(TEinstellungen(QStringLiteral("Quendra")).s_SYSDBA_Passwort, QStringLiteral("richtig"));
    fenster.Schliessen();

    // A second window has no entries of its own, so folder and password can only come from what
    // the first one stored.
    TIndexnachtrag neu;
    neu.Init_Programm(Programm::Quendra);
    EXPECT_EQ(neu.Passwort, QStringLiteral("richtig"));
    EXPECT_TRUE(neu.dm.Verbunden());
}

TEST_F(IndexnachtragTest, TableWithoutDatumIsReportedAsOutdated)
{
    const QString datei = ablegen(QStringLiteral("quendra.gdb"));
    // The index has to go first, because a column that an index still uses cannot be dropped.
    test::TestDatabase::execute(datei, QStringLiteral("DROP INDEX IX_BAUPREISINDEX_STD_DATUM"));
    test::TestDatabase::execute(datei, QStringLiteral("ALTER TABLE N_BAUPREISINDEX_STD DROP DATUM"));
    fenster.Init_Programm(Programm::Quendra);
    fenster.Datenbankeingabe = db.folder();
    // Aktualisieren connects by itself from the entry. An outdated table is reported through the
    // result alone, without a dialog, so the caller has to tell the user.
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Veraltet);
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

TEST_F(IndexnachtragTest, OverTheServerAWrongPasswordIsNamedAndNotKept)
{
    const QString host = test::testServerHost();
    if (host.isEmpty())
        GTEST_SKIP() << "kein Testserver";
    ablegen(QStringLiteral("quendra.gdb"));
    fenster.Init_Programm(Programm::Quendra);
    fenster.Datenbankeingabe = db.folder();
    fenster.Remote = true;
    fenster.Unix = true;
    fenster.Server = host;
    EXPECT_FALSE(fenster.Passwort_Uebernehmen(QStringLiteral("falsch")));
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().first().contains(host + QLatin1Char(':') + db.folder() + QStringLiteral("/quendra.gdb ")));
    EXPECT_TRUE(TEinstellungen(QStringLiteral("Quendra")).s_SYSDBA_Passwort.isEmpty());
    EXPECT_TRUE(gespeicherterOrdner().isEmpty());

    dialoge.messages.clear();
    // The same window tries again with its entries intact; only now are password, remote flag and
    // server stored together.
    ASSERT_TRUE(fenster.Passwort_Uebernehmen(test::testServerPassword()));
    const TEinstellungen gespeichert(QStringLiteral("Quendra"));
    EXPECT_EQ(gespeichert.s_SYSDBA_Passwort, test::testServerPassword());
    EXPECT_TRUE(gespeichert.b_Remote);
    EXPECT_EQ(gespeichert.s_SERVER_IP, host);
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Fertig);
    EXPECT_EQ(dialoge.texts().size(), 1);
}

TEST_F(IndexnachtragTest, TalvoVossikFolderUnderTheFirstExistingKey)
{
    Registry reg;
    const QString talvo = QStringLiteral("SOFTWARE\\QZSoftware\\Talvo2000\\Dateiablage");
    const QString vossik = QStringLiteral("SOFTWARE\\QZSoftware\\Vossik\\Dateiablage");
    // Without the first key the folder is read from the second, and the form with the slash goes
    // back to that same key. The first key must not be created on the way.
    reg.deleteKey(talvo);
    reg.writeString(vossik, QStringLiteral("Daten"), db.folder());
    const QString datei = ablegen(QStringLiteral("talvo.gdb"));
    fenster.Init_Programm(Programm::Talvo);
    EXPECT_EQ(fenster.dm.Verbindung(), datei);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), db.folder() + QLatin1Char('/'));
    EXPECT_FALSE(reg.keyExists(talvo));

    // once the valuation product's own key exists, the folder goes there
    reg.writeString(talvo, QStringLiteral("Daten"), QString());
    fenster.Init_Programm(Programm::Talvo);
    EXPECT_FALSE(fenster.dm.Verbunden());
    fenster.Datenbankeingabe = datei;
    EXPECT_EQ(fenster.Aktualisieren(), TIndexnachtrag::Lauf::Fertig);
    EXPECT_EQ(reg.readString(talvo, QStringLiteral("Daten")), db.folder() + QLatin1Char('/'));
    EXPECT_EQ(reg.readString(vossik, QStringLiteral("Daten")), db.folder() + QLatin1Char('/'));
    // SetUp clears only the Quendra keys, so these two have to be removed here or they would reach
    // later tests.
    reg.deleteKey(talvo);
    reg.deleteKey(vossik);
}
