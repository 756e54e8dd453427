/*
 * Runs the data module and its log against real Firebird files and checks the log table, the texts
 * of failed connections and the events passed on. Log_Quendra only collects lines; they reach the
 * table in Close_Quendra, so the table is read after closing. The reading goes through logZeilen.
 * Expected rows are built with Programmversion(), so a new program version needs no change here.
 */
#include "dbwart/allgemein.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tqzdblog.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::dbwart;

namespace {

// "AKTION/VERSION" of every log row, in key order.
QStringList logZeilen(const QString &datei)
{
    // A separate connection reads the file, so a row counts only once the writer has committed it.
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT AKTION, VERSION, DATUM, ZEIT FROM QZ_DB_LOG ORDER BY ID"));
    QStringList out;
    for (s.execute(); !s.eof(); s.next()) {
        // Date and time differ from run to run, so they are only required to be filled; the
        // returned text leaves them out.
        EXPECT_FALSE(s.asString(2).isEmpty());
        EXPECT_FALSE(s.asString(3).isEmpty());
        out << s.asString(0) + QLatin1Char('/') + s.asString(1);
    }
    t.commit();
    return out;
}

} // namespace

TEST(DBWartLog, SchreibtEineZeileJeAktion)
{
    test::TestDatabase db;
    auto verbindung = db.attach();
    EXPECT_TRUE(Schreibe_Log_Eintrag(*verbindung, QStringLiteral("Backup"), kVersion));
    EXPECT_TRUE(Schreibe_Log_Eintrag(*verbindung, QStringLiteral("Sweep"), kVersion));
    // Closing leaves the object in place, so the same reference can serve below as the closed
    // connection that must be refused.
    verbindung->close();
    EXPECT_EQ(logZeilen(db.path()), (QStringList {"Backup/" + Programmversion(), "Sweep/" + Programmversion()}));
    // closed connection, and a database without the log table: nothing, without a word
    EXPECT_FALSE(Schreibe_Log_Eintrag(*verbindung, QStringLiteral("Backup"), kVersion));
    // Declared before the database object, so the directory with its file is removed after that
    // object is gone.
    QTemporaryDir leer;
    fb::Database ohne;
    ohne.setDatabaseName(test::TestDatabase::createEmpty(leer.path()));
    ohne.open();
    EXPECT_FALSE(Schreibe_Log_Eintrag(ohne, QStringLiteral("Backup"), kVersion));
}

TEST(DBWartDatenmodul, OeffnenSchliessenUndLog)
{
    test::Hauptdatenbank h;
    test::RecordingDialogs dialoge;
    TDM_DBWart dm;
    const QString ordner = Ordner_Mit_Trenner(QDir(h.db.folder()).path(), false, false);
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"), ordner));
    EXPECT_EQ(dm.Quendra().databaseName(), h.datei);
    dm.Log_Quendra(QStringLiteral("Sweep der Datenbank"));
    dm.Log_Quendra(QStringLiteral("Backup der Datenbank"));
    // a second open reconnects nothing and keeps the pending lines
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"), ordner));
    EXPECT_EQ(dm.Log_Zeilen_Quendra().size(), 2);
    dm.Open_Programmzugang();
    EXPECT_TRUE(dm.Programmzugang().isActive());
    // The lines have to be written before the disconnect, because a closed connection takes no log
    // entry, as the first test shows.
    dm.Close_Quendra();
    EXPECT_FALSE(dm.Quendra().isConnected());
    EXPECT_FALSE(dm.Programmzugang().isActive());
    EXPECT_TRUE(dm.Log_Zeilen_Quendra().isEmpty());
    EXPECT_EQ(logZeilen(h.datei),
              (QStringList {"Sweep der Datenbank/" + Programmversion(), "Backup der Datenbank/" + Programmversion()}));
    // closing again without pending lines writes nothing
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QStringLiteral("egal"), ordner));
    dm.Close_Quendra();
    EXPECT_EQ(logZeilen(h.datei).size(), 2);
    EXPECT_TRUE(dialoge.databaseErrors.isEmpty());
}

TEST(DBWartDatenmodul, FehlgeschlageneVerbindung)
{
    // Takes the place of the error boxes and keeps three texts for each: the message, the
    // connection parameters and a detail text that only has to be non-empty.
    test::RecordingDialogs dialoge;
    TDM_DBWart dm;
    QTemporaryDir leer;
    const QString ordner = leer.path() + QStringLiteral("/fehlt/");
    EXPECT_FALSE(dm.Open_Quendra(false, QString(), QStringLiteral("Geheim-42"), ordner));
    // Server and port are joined by a slash. The attach fails without any outside server, as long
    // as nothing listens on port 1 of this machine.
    EXPECT_FALSE(dm.Open_Nachschlag(true, QStringLiteral("127.0.0.1/1"), QStringLiteral("Geheim-42"), ordner));
    // ASSERT stops the test here, since the lines below index into both entries.
    ASSERT_EQ(dialoge.databaseErrors.size(), 2);
    EXPECT_EQ(dialoge.databaseErrors[0][0],
              QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden."));
    EXPECT_EQ(dialoge.databaseErrors[1][0],
              QStringLiteral("Eine Verbindung mit dem SQL-Server (Allgemeine Nachschlagelisten) auf \"127.0.0.1/1:")
                  + ordner + QStringLiteral("\" kann nicht aufgebaut werden."));
    for (const QStringList &f : dialoge.databaseErrors) {
        EXPECT_TRUE(f[1].contains(QStringLiteral("password=*****")));
        EXPECT_FALSE(f[1].contains(QStringLiteral("Geheim-42"))); // the password is never shown
        EXPECT_FALSE(f[2].isEmpty());
    }
    EXPECT_EQ(dialoge.databaseErrors[0][1], QStringLiteral("DatabaseName = ") + ordner
                                                + QStringLiteral("quendra.gdb\nuser_name=SYSDBA\npassword=*****\n"
                                                                 "lc_ctype=WIN1252"));
    EXPECT_FALSE(dm.Quendra().isConnected());
}

TEST(DBWartDatenmodul, HoertDasWartungsereignis)
{
    test::Hauptdatenbank h;
    TDM_DBWart dm;
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), QString(), QDir(h.db.folder()).path() + QLatin1Char('/')));
    // The spy must exist before the events are posted; it records no signal sent earlier.
    QSignalSpy gehoert(&dm, &TDM_DBWart::Wartung);
    // a main program's information is not heard, the maintenance request is
    for (const char *ereignis : {"QZ_Information", "QZ_Wartung"})
        test::TestDatabase::execute(
            h.datei, QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT '%1'; END").arg(QLatin1String(ereignis)));
    // Runs the event loop until the first signal or for ten seconds. QZ_Information is posted
    // first, so passing it on would show as a wrong name or a second entry.
    ASSERT_TRUE(gehoert.wait(10000));
    ASSERT_EQ(gehoert.size(), 1);
    EXPECT_EQ(gehoert.at(0).at(0).toString(), QStringLiteral("QZ_Wartung"));
    dm.Close_Quendra();
}
