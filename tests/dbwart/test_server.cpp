/*
 * Checks logon, program users, grants and the change of the SYSDBA password against Firebird
 * servers, and the embedded logon that needs none. Users belong to the whole server and not to one
 * database, so the fixture records which were absent beforehand and removes just those at the end,
 * together with the test's databases. The password test starts a separate server in a temporary
 * folder. Tests that need a server skip themselves when none is configured.
 */
#include "core/qzdbbenutzer.h"
#include "core/tqzdbsecurity.h"
#include "dbwart/allgemein.h"
#include "dbwart/tqzdbsecurity.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/servicemanager.h"
#include "schema/schemaupdater.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace qz;
namespace benutzer = qz::Datenbankbenutzer;

namespace {

class DBWartServer : public ::testing::Test
{
protected:
    // GTEST_SKIP returns from here, which leaves service null and neu empty. neu has to be filled
    // before the test creates users, because TearDown deletes by this list.
    void SetUp() override
    {
        passwort = test::testServerPassword();
        host = test::testServerHost();
        if (passwort.isEmpty() || host.isEmpty())
            GTEST_SKIP() << "kein Testserver";
        service = std::make_unique<fb::ServiceManager>(host, QStringLiteral("SYSDBA"), passwort);
        for (const benutzer::Eintrag &e : benutzer::Tabelle())
            if (!vorhanden(e.name))
                neu << e.name;
    }
    void TearDown() override
    {
        // Each file has its own try, so one that cannot be opened does not keep the others from
        // being dropped.
        for (const QString &datei : dateien) {
            try {
                fb::Database db;
                db.setDatabaseName(host + QLatin1Char(':') + datei);
                db.setUserName(QStringLiteral("SYSDBA"));
                db.setPassword(passwort);
                db.open();
                db.drop();
            } catch (const fb::Error &) {
                // never created
            }
        }
        // only the users this test added go again
        for (const QString &name : neu)
            if (service && vorhanden(name))
                service->deleteUser(name);
    }
    bool vorhanden(const QString &name)
    {
        // The list is fetched from the server on each call, so users added or deleted in between
        // are seen. Padding and case are ignored in the comparison.
        for (const fb::ServerUser &u : service->users())
            if (u.userName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    QString passwort, host;
    std::unique_ptr<fb::ServiceManager> service;
    // neu holds the program users missing before the test, dateien the database paths without the
    // host prefix.
    QStringList neu, dateien;
};

} // namespace

// Users and grants in one test: the program users are shared by the server.
TEST_F(DBWartServer, AnmeldungBenutzerUndRechte)
{
    // A wrong password makes the logon return false; operations after it throw instead of
    // returning a result that could be mistaken for an answer.
    dbwart::TQZDBSecurity falsch(nullptr, passwort + QStringLiteral("x"), host, true);
    EXPECT_FALSE(falsch.Init_Verbindung());
    EXPECT_THROW(falsch.Alle_User_Vorhanden(), std::exception);

    dbwart::TQZDBSecurity sec(nullptr, passwort, host, true);
    ASSERT_TRUE(sec.Init_Verbindung());
    EXPECT_FALSE(sec.Eingebettet());
    // The expected value depends on the state of the server: with one user missing, neu has one
    // entry and both sides are false; with none missing both are true.
    EXPECT_EQ(sec.Alle_User_Vorhanden(), neu.isEmpty());
    sec.Erzeuge_User();
    EXPECT_TRUE(sec.Alle_User_Vorhanden());
    for (const benutzer::Eintrag &e : benutzer::Tabelle())
        EXPECT_TRUE(vorhanden(e.name)) << qPrintable(e.name);
    // a missing application user is created alone
    if (neu.contains(benutzer::kQZDBUser)) {
        // Reached only if this run added the user, so a user that was already on the server is not
        // deleted.
        service->deleteUser(benutzer::kQZDBUser);
        ASSERT_TRUE(sec.Init_Verbindung());
        EXPECT_FALSE(sec.Alle_User_Vorhanden());
        // The other program user is still there, so the false above comes from a single missing
        // user.
        EXPECT_TRUE(sec.User_Exists(benutzer::kSqlTester));
        sec.Erzeuge_User();
        EXPECT_TRUE(sec.Alle_User_Vorhanden());
    }
    // the main program connects with the password it keeps
    if (neu.contains(benutzer::kQZDBUser)) {
        // The process ID in the name keeps test runs at the same time from using the same file.
        const QString datei = QStringLiteral("/tmp/qz_dbwart_%1.fdb").arg(QCoreApplication::applicationPid());
        QFile::remove(datei);
        // Entered before the creation, so TearDown also drops the database if a later step fails.
        dateien << datei;
        schema::SchemaUpdater::createDatabase(host + QLatin1Char(':') + datei, schema::DatabaseKind::Main,
                                              QStringLiteral("SYSDBA"), passwort);
        fb::Database programm;
        programm.setDatabaseName(host + QLatin1Char(':') + datei);
        programm.setUserName(benutzer::kQZDBUser);
        // Only a user created in this run is sure to have this password; one found on the server
        // may have been given another, hence the condition around this block.
        programm.setPassword(benutzer::Passwort(benutzer::kQZDBUser));
        EXPECT_NO_THROW(programm.open());
    }

    // grants: a database lacking one right is completed with one message,
    // a second check finds everything and says nothing
    const QString datei = QStringLiteral("/tmp/qz_dbwart_rechte_%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(datei);
    dateien << datei;
    const QString name = host + QLatin1Char(':') + datei;
    schema::SchemaUpdater::createDatabase(name, schema::DatabaseKind::Main, QStringLiteral("SYSDBA"), passwort);
    {
        fb::Database db;
        db.setDatabaseName(name);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(passwort);
        db.open();
        // Two users lose their rights on two different tables, yet the check below must report
        // this with one message.
        db.executeImmediate(QStringLiteral("REVOKE ALL ON EINSTELLUNGEN FROM QZDBUSER"));
        db.executeImmediate(QStringLiteral("REVOKE ALL ON BENUTZERVERWALTUNG FROM SQL_TESTER"));
    }
    EXPECT_FALSE(sec.Rechte_Vorhanden(name));
    int meldungen = 0;
    // True means that grants were missing and have been added. The second call finds nothing to
    // do, returns false and leaves the counter at 1.
    EXPECT_TRUE(dbwart::Rechte_Pruefen(sec, name, [&] { ++meldungen; }));
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(sec.Rechte_Vorhanden(name));
    EXPECT_FALSE(dbwart::Rechte_Pruefen(sec, name, [&] { ++meldungen; }));
    EXPECT_EQ(meldungen, 1);
}

TEST(DBWartEingebettet, AnmeldungOhneServer)
{
    // With false as the last argument the logon is embedded although a host is named. There are no
    // server users then, so the checks for users and grants answer true, even for a path this test
    // never creates.
    dbwart::TQZDBSecurity sec(nullptr, QString(), QStringLiteral("srv"), false);
    EXPECT_TRUE(sec.Init_Verbindung());
    EXPECT_TRUE(sec.Eingebettet());
    EXPECT_TRUE(sec.Alle_User_Vorhanden());
    EXPECT_TRUE(sec.Rechte_Vorhanden(QStringLiteral("/nirgends/quendra.gdb")));
    // The embedded logon has no server password to change, so the call reports failure.
    EXPECT_FALSE(sec.Aendere_SYSDBA_Passwort(QStringLiteral("SYSDBA"), QStringLiteral("neu")));
    // without the logon every operation refuses
    dbwart::TQZDBSecurity ohne(nullptr, QString(), QString(), false);
    EXPECT_THROW(ohne.Alle_User_Vorhanden(), std::exception);
}

// The SYSDBA password changes on a server of this test alone: the other
// server tests keep theirs.
TEST(DBWartSysdba, ServerNimmtDasNeuePasswort)
{
    // The configured host only tells whether server tests are wanted here; the test itself does
    // not connect to it.
    if (test::testServerHost().isEmpty())
        GTEST_SKIP() << "kein Testserver";
    QTemporaryDir ordner;
    const QString skript = QStringLiteral(QZ_FBSERVER_SKRIPT);
    ASSERT_EQ(QProcess::execute(skript, {QStringLiteral("start"), ordner.path()}), 0);
    // The destructor stops the server even when a failed ASSERT leaves the test early. stop is
    // declared after ordner and so destroyed before it: the server ends before its folder is
    // removed.
    struct Stop {
        QString skript, ordner;
        ~Stop() { QProcess::execute(skript, {QStringLiteral("stop"), ordner}); }
    } stop {skript, ordner.path()};
    auto lies = [&](const char *datei) {
        QFile f(ordner.filePath(QLatin1String(datei)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    // Firebird takes the port after a slash, so a port file with 3051 gives localhost/3051, and
    // the database name becomes localhost/3051: followed by the path.
    const QString host = QStringLiteral("localhost/") + lies("port");
    const QString alt = lies("sysdba.pw");
    const QString neues = QStringLiteral("Neu-%1").arg(QCoreApplication::applicationPid());

    // the program users with their copies on the server's main database
    const QString datei = ordner.filePath(QStringLiteral("quendra.gdb"));
    schema::SchemaUpdater::createDatabase(host + QLatin1Char(':') + datei, schema::DatabaseKind::Main,
                                          QStringLiteral("SYSDBA"), alt, false);
    dbwart::TQZDBSecurity sec(nullptr, alt, host, true);
    ASSERT_TRUE(sec.Init_Verbindung());
    sec.setDatenbank(datei);
    sec.Erzeuge_User();
    ASSERT_TRUE(sec.Aendere_SYSDBA_Passwort(QStringLiteral("egal"), neues));
    // the server takes the new one and refuses the old
    EXPECT_NO_THROW(fb::ServiceManager(host, QStringLiteral("SYSDBA"), neues).users());
    EXPECT_THROW(fb::ServiceManager(host, QStringLiteral("SYSDBA"), alt).users(), std::exception);
    // later operations of the logon use the new password
    EXPECT_TRUE(sec.Init_Verbindung());
    EXPECT_NO_THROW(sec.Alle_User_Vorhanden());

    // the copies sealed with the old password: a new workstation cannot take
    // them with the new one until they are sealed with it anew
    const QByteArray home = qgetenv("QZ_CONFIG_DIR");
    // An empty configuration folder plays the new workstation, which has no passwords of its own
    // kept yet.
    QTemporaryDir neuerArbeitsplatz;
    auto einrichten = [&] {
        // The variable applies to the whole process, so it is set back before the lambda returns.
        qputenv("QZ_CONFIG_DIR", neuerArbeitsplatz.path().toUtf8());
        ::TQZDBSecurity neu(nullptr, neues, host, true);
        neu.setDatenbank(datei);
        EXPECT_TRUE(neu.Init_Verbindung());
        const auto e = neu.Arbeitsplatz_Einrichten();
        qputenv("QZ_CONFIG_DIR", home);
        return e.ohneKopie;
    };
    // Every copy is still sealed with the old password, so each user of the table is reported as
    // being without a usable copy.
    EXPECT_EQ(einrichten().size(), benutzer::Tabelle().size());
    // The old password is needed to open the copies; sec already holds the new one to seal them
    // with. After that the same setup reports no user.
    sec.Kopien_Neu_Versiegeln(alt);
    EXPECT_TRUE(einrichten().isEmpty());
}
