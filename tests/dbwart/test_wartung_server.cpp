/*
 * Runs the maintenance operations on the main database three ways: against a real Firebird server,
 * with input that is refused before a server is asked, and on a database file of this machine.
 * TDM_DBWart holds the tool's connection and the log rows, TDBWart_Wartung works on it, and a
 * Dienstzugang carries folder, server and password into the calls. The long server test is one
 * sequence whose steps build on each other: the sweep interval set after the shutdown is looked
 * for again after restore and restart, and the log rows are compared in call order.
 */
#include "dbwart/tdbwart_wartung.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/databaseinfo.h"
#include "platform/firebird/error.h"
#include "platform/firebird/eventlistener.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::dbwart;

namespace {

constexpr auto Q = Wartungsdatenbank::Quendra;

// Gives each test a fresh main database in a temporary folder. The server writes there and the
// tests look at the same paths with QFile, so server and test process must share this file system.
class WartungServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        z.passwort = test::testServerPassword();
        z.server = test::testServerHost();
        // The skip leaves name empty, and TearDown, which still runs, takes that as the sign that
        // there is no database to bring online.
        if (z.passwort.isEmpty() || z.server.isEmpty())
            GTEST_SKIP() << "kein Testserver";
        ASSERT_TRUE(ordner.isValid());
        z.remote = true;
        // The trailing slash is part of the value, because file names are appended to it directly.
        z.ordner = ordner.path() + QLatin1Char('/');
        name = z.server + QLatin1Char(':') + z.ordner + QStringLiteral("quendra.gdb");
        schema::SchemaUpdater::createDatabase(name, schema::DatabaseKind::Main, QStringLiteral("SYSDBA"), z.passwort);
    }
    void TearDown() override
    {
        if (name.isEmpty())
            return;
        // A test that stops between Shutdown and Restart leaves the database shut down. In the
        // other cases it is online and an error here must not fail the test.
        try {
            fb::ServiceManager(z.server, QStringLiteral("SYSDBA"), z.passwort).bringOnline(z.ordner + "quendra.gdb");
        } catch (const fb::Error &) {
            // online already
        }
    }
    // Opens a further attachment beside the tool's own, owned by the caller. The tests count on
    // its destruction ending the attachment, which is why they keep it in narrow blocks.
    std::unique_ptr<fb::Database> anmelden()
    {
        auto db = std::make_unique<fb::Database>();
        db->setDatabaseName(name);
        db->setUserName(QStringLiteral("SYSDBA"));
        db->setPassword(z.passwort);
        db->open();
        return db;
    }
    // Returns the first column of the first row, or an invalid QVariant when there is no row;
    // toInt() turns that into 0, so a caller expecting 0 should ask for something that surely
    // gives a row, such as COUNT(*).
    QVariant wert(fb::Database &db, const QString &sql)
    {
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        // The value is fetched before the commit, which ends the transaction the open result
        // belongs to.
        QVariant v = s.eof() ? QVariant() : s.value(0);
        t.commit();
        return v;
    }

    QTemporaryDir ordner {QStringLiteral("/tmp/qz_wartung_XXXXXX")};
    Dienstzugang z;
    QString name;
};

} // namespace

// The whole maintenance round of the main database, in the order a clerk
// takes it: who is attached, the requests, shutdown, sweep interval, sweep,
// backup, restore, restart, shadow and the log rows.
TEST_F(WartungServer, RundeDerHauptdatenbank)
{
    TDM_DBWart dm;
    TDBWart_Wartung w(dm);
    ASSERT_TRUE(dm.Open_Quendra(true, z.server, z.passwort, z.ordner));

    // only the tool: its user once for both its attachments, the separator
    // and three information lines
    Verbindungsliste liste = w.Zeige_Verbindungen(Q);
    ASSERT_EQ(liste.anzahl, w.Eigene_Verbindungen(Q));
    EXPECT_EQ(liste.anzahl, 2);
    ASSERT_EQ(liste.programme, 1);
    // With programme 1 the list has 5 rows: index 0 the user, 1 the separator, 2 the database
    // file, 3 and 4 two positive numbers.
    ASSERT_EQ(liste.zeilen.size(), liste.programme + 4);
    // the database user on the machine the server sees
    EXPECT_TRUE(liste.zeilen.first().startsWith(QStringLiteral("SYSDBA an "))) << liste.zeilen.first().toStdString();
    EXPECT_EQ(liste.zeilen.at(liste.programme), QStringLiteral("*--------------*"));
    EXPECT_TRUE(liste.zeilen.at(liste.programme + 1).endsWith(QStringLiteral("quendra.gdb")));
    EXPECT_GT(liste.zeilen.at(liste.programme + 2).toLongLong(), 0);
    EXPECT_GT(liste.zeilen.at(liste.programme + 3).toLongLong(), 0);
    EXPECT_TRUE(w.Ist_Frei(liste, Q));
    {
        // another attachment keeps the database busy
        auto andere = anmelden();
        liste = w.Zeige_Verbindungen(Q);
        // The foreign attachment raises the total to one above the tool's own, and that difference
        // is what makes the database busy.
        EXPECT_EQ(liste.anzahl, w.Eigene_Verbindungen(Q) + 1);
        EXPECT_FALSE(w.Ist_Frei(liste, Q));

        // the requests reach a listening main program
        fb::EventListener hoerer(andere.get(), {QStringLiteral("QZ_Wartung"), QStringLiteral("QZ_Information")});
        // Registration has to come before the request, since Firebird delivers an event only to
        // those already registered for it. The spies likewise record only signals emitted after
        // they were made.
        hoerer.registerEvents();
        QSignalSpy gehoert(&hoerer, &fb::EventListener::eventAlert);
        QSignalSpy werkzeug(&dm, &TDM_DBWart::Wartung);
        w.Fordere_Programmende_An();
        ASSERT_TRUE(gehoert.wait(10000));
        EXPECT_EQ(gehoert.at(0).at(0).toString(), QStringLiteral("QZ_Wartung"));
        // The wait above runs the event loop, so the tool's own signal may have arrived during it.
        // A second wait would then look for another signal and time out.
        if (werkzeug.isEmpty()) {
            ASSERT_TRUE(werkzeug.wait(10000));
        }
        EXPECT_EQ(werkzeug.at(0).at(0).toString(), QStringLiteral("QZ_Wartung"));
        // Without clearing, index 0 below would still be the first request.
        gehoert.clear();
        w.Benachrichtige_Benutzer();
        ASSERT_TRUE(gehoert.wait(10000));
        EXPECT_EQ(gehoert.at(0).at(0).toString(), QStringLiteral("QZ_Information"));
        hoerer.unregisterEvents();
    }
    EXPECT_TRUE(w.Ist_Frei(w.Zeige_Verbindungen(Q), Q));

    // a backup while a workstation works: the state committed when it began,
    // without what was still open
    const QString online = z.ordner + QStringLiteral("online.gbk");
    {
        auto arbeitsplatz = anmelden();
        // The row stays uncommitted while the backup runs, so it must be missing from the backup.
        // The rollback therefore comes after Backup, not before.
        fb::Transaction offen(arbeitsplatz.get());
        fb::Statement s(arbeitsplatz.get(), &offen);
        s.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                                "(GEN_ID(G_EINSTELLUNGEN, 1), 'PROBE', 'ONLINE', 'offen')"));
        s.execute();
        QStringList zeilen;
        w.Backup(Q, z, online, [&](const QString &zeile) { zeilen << zeile; });
        EXPECT_EQ(zeilen, QStringList {QStringLiteral("Backup erfolgreich beendet: die Datenbank %1 ist in der Datei "
                                                      "%2 gesichert.")
                                           .arg(z.ordner + QStringLiteral("quendra.gdb"), online)});
        offen.rollback();
    }
    ASSERT_TRUE(QFile::exists(online));
    const QString probe = z.ordner + QStringLiteral("online.gdb");
    // Restoring into a second file leaves the tool's database open, so its number of relations can
    // be compared with that of the copy.
    fb::ServiceManager(z.server, QStringLiteral("SYSDBA"), z.passwort).restore(online, probe, 4096, 2048);
    {
        fb::Database p;
        p.setDatabaseName(z.server + QLatin1Char(':') + probe);
        p.setUserName(QStringLiteral("SYSDBA"));
        p.setPassword(z.passwort);
        p.open();
        EXPECT_EQ(wert(p, QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE GRUPPE = 'PROBE'")).toInt(), 0);
        EXPECT_EQ(wert(p, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).toInt(),
                  wert(dm.Quendra(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).toInt());
        // Removes the copy, which needs the open attachment; wert has already committed its
        // transactions by then.
        p.drop();
    }

    w.Shutdown(Q, z);
    EXPECT_FALSE(dm.Quendra().isConnected());

    // 70000 lies above 65535: cut to 16 bits it would come back as 4464. It is set and read back
    // while the tool's connection is closed.
    w.Setze_Sweep_Intervall(Q, z, QStringLiteral("70000"));
    EXPECT_EQ(w.Sweep_Intervall(Q), 70000);
    QStringList zeilen;
    // Appends to the shared zeilen, so the list is cleared before the backup and the restore,
    // whose lines are counted.
    auto sammeln = [&](const QString &zeile) { zeilen << zeile; };
    w.Sweep(Q, z, sammeln);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.last(), QStringLiteral("Sweep erfolgreich beendet."));

    // a backup file without extension keeps its name
    const QString sicherung = z.ordner + QStringLiteral("sicherung");
    zeilen.clear();
    w.Backup(Q, z, sicherung, sammeln);
    EXPECT_TRUE(QFile::exists(sicherung));
    EXPECT_EQ(zeilen.size(), 1);
    zeilen.clear();
    w.Restore(Q, z, sicherung, sammeln);
    EXPECT_GT(zeilen.size(), 10);
    // the restored database stays shut down until the maintenance ends: the
    // administrator gets in, a program user is refused with the engine's
    // "shutdown"
    {
        auto admin = anmelden();
        // Firebird reports mode 0 for an online database. That SYSDBA can attach at all shows it
        // is not a full shutdown.
        EXPECT_NE(wert(*admin, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
    }
    const QString probeBenutzer = QStringLiteral("QZ_WARTUNG_PROBE");
    fb::ServiceManager dienst(z.server, QStringLiteral("SYSDBA"), z.passwort);
    // An ordinary user is needed because SYSDBA still gets in. It exists with the right password,
    // so a refusal can't be mistaken for a failed login.
    dienst.addUser(fb::ServerUser {probeBenutzer, {}, {}, {}, false}, QStringLiteral("Probe-1"));
    {
        fb::Database arbeitsplatz;
        arbeitsplatz.setDatabaseName(name);
        arbeitsplatz.setUserName(probeBenutzer);
        arbeitsplatz.setPassword(QStringLiteral("Probe-1"));
        try {
            arbeitsplatz.open();
            ADD_FAILURE() << "angemeldet, obwohl heruntergefahren";
        } catch (const fb::Error &e) {
            EXPECT_TRUE(e.isDatabaseShutdown()) << qPrintable(e.message());
        }
    }
    // The user belongs to the server, not to the test database, and would outlive the temporary
    // folder.
    dienst.deleteUser(probeBenutzer);

    w.Restart(Q, z);
    ASSERT_TRUE(dm.Quendra().isConnected());
    EXPECT_EQ(wert(dm.Quendra(), QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
    // The interval was set before the backup, so finding it here shows that it came through backup
    // and restore.
    EXPECT_EQ(fb::databaseInfo(dm.Quendra()).sweepInterval, 70000);
    EXPECT_EQ(wert(dm.Quendra(), QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), 4096);

    // the shadow button creates a shadow on the file, pressed again drops it
    const QString shadow = z.ordner + QStringLiteral("quendra.shd");
    QString datei;
    // zeilen still holds the restore's lines here. The exact comparison after the shadow is
    // created shows that Lese_Shadow replaces the list instead of adding to it.
    EXPECT_FALSE(w.Lese_Shadow(Q, datei, zeilen));
    w.Shadow_Umschalten(Q, shadow);
    EXPECT_TRUE(w.Lese_Shadow(Q, datei, zeilen));
    EXPECT_EQ(datei, shadow);
    EXPECT_EQ(zeilen, QStringList {shadow});
    EXPECT_TRUE(QFile::exists(shadow));
    // The same call with the same file now takes the other branch: the existing shadow decides,
    // not the argument.
    w.Shadow_Umschalten(Q, shadow);
    EXPECT_FALSE(w.Lese_Shadow(Q, datei, zeilen));
    EXPECT_TRUE(datei.isEmpty());
    // a file name that would end the statement's text is refused
    EXPECT_THROW(w.Shadow_Umschalten(Q, shadow + QStringLiteral("\";DROP")), std::runtime_error);
    EXPECT_FALSE(w.Lese_Shadow(Q, datei, zeilen));

    // Nine rows for nine completed actions, the first being the backup made while the workstation
    // was attached. The refused shadow name has left no row.
    EXPECT_EQ(dm.Log_Zeilen_Quendra(),
              (QStringList {"Backup", "Datenbank heruntergefahren.", "Datenbank Quendra: Sweep Intervall ändern",
                            "Sweep auslösen", "Backup", "Restore", "Datenbank neu gestartet.", "Shadow aktivieren.",
                            "Shadow deaktivieren."}));
    dm.Close_Quendra();
    // A new attachment sees only committed rows, so this proves that the log reached the table and
    // not just the tool's memory.
    auto pruefen = anmelden();
    fb::Transaction t(pruefen.get());
    fb::Statement s(pruefen.get(), &t);
    s.setSql(QStringLiteral("SELECT AKTION FROM QZ_DB_LOG ORDER BY ID"));
    QStringList log;
    for (s.execute(); !s.eof(); s.next())
        log << s.asString(0);
    t.commit();
    // Eight of the nine actions follow the first backup, so size - 8 is the shutdown row and mid
    // takes it and the next three. For Restore and restart only their presence is checked, not
    // their place.
    EXPECT_EQ(log.mid(log.size() - 8, 4),
              (QStringList {"Datenbank heruntergefahren.", "Datenbank Quendra: Sweep Intervall ändern",
                            "Sweep auslösen", "Backup"}));
    EXPECT_TRUE(log.contains(QStringLiteral("Restore")));
    EXPECT_TRUE(log.contains(QStringLiteral("Datenbank neu gestartet.")));
}

// A refusing server: the restart names the database and passes the
// server's text on.
TEST_F(WartungServer, RestartMitFalschemPasswort)
{
    TDM_DBWart dm;
    TDBWart_Wartung w(dm);
    // A copy, so that TearDown still has the right password.
    Dienstzugang falsch = z;
    falsch.passwort += QStringLiteral("x");
    try {
        w.Restart(Q, falsch);
        FAIL() << "kein Fehler";
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Restart_Quendra: \""))) << qPrintable(text);
        // The expected beginning is 18 characters long, so more than 20 means that text follows
        // it.
        EXPECT_GT(text.size(), 20);
    }
    EXPECT_THROW(w.Restart(Wartungsdatenbank::Nachschlag, falsch), std::exception);
    // Failed restarts leave no log row.
    EXPECT_TRUE(dm.Log_Zeilen_Quendra().isEmpty());
}

// Sweep intervals that are not a whole number from 0 to 4294967295 are
// refused before the server is asked: nothing is logged.
TEST(WartungOhneServer, SweepIntervallWirdGeprueft)
{
    TDM_DBWart dm;
    TDBWart_Wartung w(dm);
    // The top level name "invalid" is reserved and does not resolve, so no server can answer by
    // chance.
    Dienstzugang z {true, QStringLiteral("nirgends.invalid"), QStringLiteral("x"), QStringLiteral("/x/")};
    // 4294967296 is the first value above the range. "+5" and "1e3" stand for numbers inside it
    // and are refused for their spelling, so a check of the range alone is not enough.
    for (const char *text : {"-1", "abc", "", "12.5", "4294967296", "+5", "1e3"})
        EXPECT_THROW(w.Setze_Sweep_Intervall(Q, z, QLatin1String(text)), std::runtime_error) << text;
    EXPECT_TRUE(dm.Log_Zeilen_Quendra().isEmpty());
}

namespace {

// An unreadable file and an empty one both give an empty array, so the caller asserts that its
// reference contents are not empty.
QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper; the calling test goes on. The file is flushed and
// closed on return, before a restore reads it.
void schreiben(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

} // namespace

// A restore from a file that is no whole backup leaves the main database of
// this machine byte for byte as it was, openable, with nothing beside it,
// and says in German what failed; a whole backup then replaces it.
TEST(WartungLokal, RestoreErsetztDieDatenbankErstNachDerPruefung)
{
    test::Hauptdatenbank h;
    const QString ordner = QDir(h.db.folder()).path() + QLatin1Char('/');
    TDM_DBWart dm;
    TDBWart_Wartung w(dm);
    const Dienstzugang z {false, QString(), QStringLiteral("egal"), ordner};
    ASSERT_TRUE(dm.Open_Quendra(false, QString(), z.passwort, ordner));
    // The database is shut down before its bytes are recorded, as work on it in between would
    // change the file.
    w.Shutdown(Q, z);
    const QString sicherung = ordner + QStringLiteral("quendra.GBK");
    w.Backup(Q, z, sicherung, {});
    const QByteArray ganz = inhalt(sicherung);
    ASSERT_GT(ganz.size(), 1000);
    // Bytes and file list are taken after the backup, so the list already contains quendra.GBK.
    const QByteArray vorher = inhalt(h.datei);
    ASSERT_FALSE(vorher.isEmpty());
    const QStringList dateien = QDir(ordner).entryList(QDir::Files);

    // Three kinds of failure: foreign text, no data, and a backup cut in half. The last begins
    // exactly like a whole one, so looking at the start of the file does not find it.
    const std::pair<const char *, QByteArray> faelle[] = {
        {"text.txt", QByteArray("Dies ist keine Datensicherung.\nEnde\n")},
        {"leer.GBK", QByteArray()},
        {"halb.GBK", ganz.left(ganz.size() / 2)},
    };
    for (const auto &[dateiname, daten] : faelle) {
        const QString datei = ordner + QLatin1String(dateiname);
        schreiben(datei, daten);
        QStringList zeilen;
        try {
            w.Restore(Q, z, datei, [&](const QString &zeile) { zeilen << zeile; });
            ADD_FAILURE() << dateiname << ": kein Fehler";
        } catch (const Wartungsfehler &e) {
            EXPECT_TRUE(e.meldung().startsWith(QStringLiteral("Restore fehlgeschlagen: "))) << qPrintable(e.meldung());
            EXPECT_TRUE(e.meldung().contains(QStringLiteral("ist unverändert geblieben"))) << qPrintable(e.meldung());
            EXPECT_FALSE(e.detail().isEmpty()) << dateiname;
            ASSERT_FALSE(zeilen.isEmpty());
            // The message of the exception is also the last line reported, so the window's list
            // ends with the failure.
            EXPECT_EQ(zeilen.last(), e.meldung());
        }
        // Comparing inside EXPECT_TRUE keeps a failure from printing both database files.
        EXPECT_TRUE(inhalt(h.datei) == vorher) << dateiname;
        // The case's own file has to go first, since the recorded list does not contain it.
        QFile::remove(datei);
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateien) << dateiname;
    }

    // Equal bytes are backed up by a real opening here. The database is then shut down again for
    // the restore.
    w.Restart(Q, z);
    ASSERT_TRUE(dm.Quendra().isConnected());
    EXPECT_NE(fb::databaseInfo(dm.Quendra()).fileName, QString());
    w.Shutdown(Q, z);

    // the whole backup replaces the database: the engine's file has the
    // restore's pages now and nothing else is left beside it
    QStringList zeilen;
    w.Restore(Q, z, sicherung, [&](const QString &zeile) { zeilen << zeile; });
    EXPECT_GT(zeilen.size(), 10);
    EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Restore erfolgreich beendet"))) << qPrintable(zeilen.last());
    // The closing line counts the contracts in the restored database, and the test database has
    // none.
    EXPECT_TRUE(zeilen.last().contains(QStringLiteral("0 Verträge"))) << qPrintable(zeilen.last());
    EXPECT_FALSE(inhalt(h.datei) == vorher);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateien);
    w.Restart(Q, z);
    ASSERT_TRUE(dm.Quendra().isConnected());
    fb::Transaction t(&dm.Quendra());
    fb::Statement s(&dm.Quendra(), &t);
    s.setSql(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE"));
    s.execute();
    EXPECT_EQ(s.value(0).toInt(), 4096);
    // Statement and transaction are finished before the connection they use is closed.
    s.close();
    t.commit();
    dm.Close_Quendra();
}
