#include "core/qzdbbenutzer.h"
#include "core/qzexception.h"
#include "core/tqzdbsecurity.h"
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "schema/schemaupdater.h"
#include "tests/support/testdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
namespace benutzer = qz::Datenbankbenutzer;

TEST(QZDBSecurity, RemoteDatabaseName)
{
    struct Fall {
        const char *host, *datei, *erwartet;
    };
    const Fall faelle[] = {
        {"srv", "C:\\DB\\quendra.gdb", "srv:C:\\DB\\quendra.gdb"},
        {"srv", "srv:C:\\DB\\quendra.gdb", "srv:C:\\DB\\quendra.gdb"},
        {"srv", "/daten/quendra.gdb", "srv:/daten/quendra.gdb"},
        {"srv", "localhost/3050:/daten/quendra.gdb", "localhost/3050:/daten/quendra.gdb"},
        {"srv", "ab:x.gdb", "ab:x.gdb"}, // a ":" at the third character is a server prefix
        {"srv", ":x.gdb", "srv::x.gdb"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TQZDBSecurity::Remote_Datenbankname(QString::fromLatin1(f.host), QString::fromLatin1(f.datei)),
                  QString::fromLatin1(f.erwartet))
            << f.datei;

    TQZDBSecurity remote(nullptr, QString(), QStringLiteral("srv"), true);
    EXPECT_EQ(remote.Admin_Datenbankname(QStringLiteral("/daten/quendra.gdb")),
              QStringLiteral("srv:/daten/quendra.gdb"));
    TQZDBSecurity lokal(nullptr, QString(), QStringLiteral("srv"), false);
    EXPECT_EQ(lokal.Admin_Datenbankname(QStringLiteral("/daten/quendra.gdb")), QStringLiteral("/daten/quendra.gdb"));
}

TEST(QZDBSecurity, EmbeddedNeedsNoUserManagement)
{
    for (const auto &[host, remote] :
         {std::pair {QString(), false}, std::pair {QStringLiteral("srv"), false}, std::pair {QString(), true}}) {
        TQZDBSecurity sec(nullptr, QStringLiteral("egal"), host, remote);
        EXPECT_TRUE(sec.istEingebettet());
        EXPECT_FALSE(sec.Init_Verbindung());
        try {
            sec.Alle_User_Vorhanden();
            FAIL() << "no exception";
        } catch (const qz::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Verbindung wurde nicht initialisiert."));
        }
        EXPECT_THROW(sec.Erzeuge_User(), qz::Exception);
        EXPECT_THROW(sec.Rechte_Vorhanden(QStringLiteral("/x.gdb")), qz::Exception);
        EXPECT_THROW(sec.Vergebe_Rechte(QStringLiteral("/x.gdb")), qz::Exception);
        EXPECT_FALSE(sec.User_Exists(QStringLiteral("SYSDBA")));
    }
}

TEST(QZDBSecurity, ProgramUsersAndPasswords)
{
    QStringList namen;
    for (const benutzer::Eintrag &e : benutzer::Tabelle())
        namen << QStringLiteral("%1/%2").arg(e.name).arg(e.userId);
    EXPECT_EQ(namen, (QStringList {"QZDBUser/170", "GIS_USER_KUNDE1/165", "GIS_USER_KUNDE2/180", "GIS_USER/185",
                                   "GIS_USER_STANDARD/190", "SQL_TESTER/195"}));
    EXPECT_EQ(TQZDBSecurity::Get_Programm_User(), (QStringList {"QZDBUser", "SQL_TESTER"}));

    // no password is built in: without a stored one there is none
    const QString name = QStringLiteral("Passwort_SQL_TESTER");
    for (const benutzer::Eintrag &e : benutzer::Tabelle())
        EXPECT_TRUE(benutzer::Passwort(e.name).isEmpty()) << qPrintable(e.name);
    // a value an administrator put into the settings: the user's before the machine's
    Registry maschine(RegistryRoot::LocalMachine), nutzer(RegistryRoot::CurrentUser);
    maschine.writeString(benutzer::kSchluessel, name, QStringLiteral("maschine"));
    EXPECT_EQ(benutzer::Passwort(QStringLiteral("sql_tester ")), QStringLiteral("maschine"));
    nutzer.writeString(benutzer::kSchluessel, name, QStringLiteral("nutzer"));
    EXPECT_EQ(benutzer::Passwort(QStringLiteral("SQL_TESTER")), QStringLiteral("nutzer"));
    // a stored secret wins and takes the user's value out of the settings
    const QString zufall = benutzer::Zufallspasswort();
    benutzer::Passwort_Setzen(QStringLiteral("sql_tester"), zufall);
    EXPECT_EQ(benutzer::Passwort(QStringLiteral("SQL_TESTER")), zufall);
    EXPECT_FALSE(nutzer.valueExists(benutzer::kSchluessel, name));
    maschine.deleteValue(benutzer::kSchluessel, name);
    EXPECT_EQ(benutzer::Passwort(QStringLiteral("SQL_TESTER")), zufall);
    // kept in the user-only file, not in the settings (no keyring in the tests)
    const QString secrets =
        QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath() + QStringLiteral("/secrets.ini");
    EXPECT_EQ(QFile::permissions(secrets) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QFile einstellungen(Registry::fileFor(RegistryRoot::CurrentUser));
    if (einstellungen.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(einstellungen.readAll().contains(zufall.toLatin1()));
    }
    EXPECT_TRUE(benutzer::Passwort(QStringLiteral("GIS_USER")).isEmpty());
    EXPECT_TRUE(benutzer::Passwort(QStringLiteral("SYSDBA")).isEmpty());
    EXPECT_THROW(benutzer::Passwort_Setzen(QStringLiteral("SYSDBA"), zufall), qz::Exception);
    EXPECT_THROW(benutzer::Passwort_Setzen(QStringLiteral("GIS_USER"), QString()), qz::Exception);

    // random passwords: letters and digits, 24 of them, never the same
    const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{24}$"));
    QSet<QString> gesehen;
    for (int i = 0; i < 100; ++i) {
        const QString p = benutzer::Zufallspasswort();
        EXPECT_TRUE(form.match(p).hasMatch()) << qPrintable(p);
        gesehen.insert(p);
    }
    EXPECT_EQ(gesehen.size(), 100);
}

// The copies the server keeps: only the administrator password they were
// sealed with opens them; every copy differs, also of the same password.
TEST(QZDBSecurity, SealedCopiesOpenWithTheAdministratorPasswordOnly)
{
    const QString passwort = benutzer::Zufallspasswort();
    benutzer::Siegel siegel(QStringLiteral("Sys-Dba-1"));
    const QString eins = siegel.Versiegeln(passwort);
    const QString zwei = siegel.Versiegeln(passwort);
    EXPECT_NE(eins, zwei);
    EXPECT_FALSE(eins.contains(passwort));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/=]+$")).match(eins).hasMatch()) << qPrintable(eins);
    EXPECT_LE(eins.size(), 255); // an attribute of the security database
    EXPECT_EQ(benutzer::Siegel(QStringLiteral("Sys-Dba-1")).Entsiegeln(eins), passwort);
    EXPECT_EQ(siegel.Entsiegeln(zwei), passwort);
    EXPECT_TRUE(benutzer::Siegel(QStringLiteral("Sys-Dba-2")).Entsiegeln(eins).isEmpty());
    QString beschaedigt = eins;
    beschaedigt[40] = beschaedigt[40] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString &kaputt : {beschaedigt, eins.left(20), QStringLiteral("kein base64!"), QString()})
        EXPECT_TRUE(siegel.Entsiegeln(kaputt).isEmpty()) << qPrintable(kaputt);
}

// --- with the loopback server -------------------------------------------------------

namespace {

class QZDBSecurityServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        passwort = test::testServerPassword();
        host = test::testServerHost();
        if (passwort.isEmpty() || host.isEmpty())
            GTEST_SKIP() << "kein Testserver";
        service = std::make_unique<fb::ServiceManager>(host, QStringLiteral("SYSDBA"), passwort);
    }

    // Notes the program users the server lacks: they go again at the end.
    void merkeFehlendeUser()
    {
        const QMap<QString, fb::ServerUser> vorhanden = serverUser();
        for (const benutzer::Eintrag &e : benutzer::Tabelle())
            if (!vorhanden.contains(e.name.toUpper()))
                neu << e.name;
    }

    void TearDown() override
    {
        // only what this test added goes again, so another run starts alike
        for (const QString &datei : dateien) {
            try {
                fb::Database db;
                db.setDatabaseName(host + QLatin1Char(':') + datei);
                db.setUserName(QStringLiteral("SYSDBA"));
                db.setPassword(passwort);
                db.open();
                db.drop();
            } catch (const fb::Error &) {
                // a database a failed test never created has nothing to drop
            }
        }
        if (!service)
            return;
        const QMap<QString, fb::ServerUser> vorhanden = serverUser();
        for (const QString &name : neu) {
            if (!vorhanden.contains(name.toUpper()))
                continue;
            try {
                service->deleteUser(name);
            } catch (const fb::Error &) {
                // a user a failed test never created has nothing to delete
            }
        }
    }

    QMap<QString, fb::ServerUser> serverUser()
    {
        QMap<QString, fb::ServerUser> out;
        for (const fb::ServerUser &u : service->users())
            out.insert(u.userName.trimmed().toUpper(), u);
        return out;
    }

    // A database file on the server (in a folder the server may write).
    QString neueDatei(const QString &art)
    {
        const QString datei = QStringLiteral("/tmp/qz_sec_%1_%2.fdb").arg(art).arg(QCoreApplication::applicationPid());
        QFile::remove(datei);
        dateien << datei;
        return datei;
    }

    std::unique_ptr<fb::Database> verbinde(const QString &datei, const QString &user, const QString &pw)
    {
        auto db = std::make_unique<fb::Database>();
        db->setDatabaseName(host + QLatin1Char(':') + datei);
        db->setUserName(user);
        db->setPassword(pw);
        db->open();
        return db;
    }

    QString passwort, host;
    std::unique_ptr<fb::ServiceManager> service;
    QStringList neu; // program users this test creates
    QStringList dateien;
};

} // namespace

// One test for users and rights: tests run in parallel processes, and the
// program users are shared by the whole server.
TEST_F(QZDBSecurityServer, CreatesUsersAndGrantsRights)
{
    merkeFehlendeUser();
    TQZDBSecurity sec(nullptr, passwort, host, true);
    EXPECT_FALSE(sec.istEingebettet());
    EXPECT_THROW(sec.Alle_User_Vorhanden(), qz::Exception);
    ASSERT_TRUE(sec.Init_Verbindung());
    EXPECT_EQ(sec.Alle_User_Vorhanden(), neu.isEmpty());

    sec.Erzeuge_User();
    EXPECT_TRUE(sec.Alle_User_Vorhanden());
    const QMap<QString, fb::ServerUser> nachher = serverUser();
    for (const QString &name : neu) {
        ASSERT_TRUE(nachher.contains(name.toUpper())) << qPrintable(name);
        const fb::ServerUser &u = nachher.value(name.toUpper());
        EXPECT_EQ(u.firstName, QStringLiteral("interne Nutzerkennung"));
        EXPECT_EQ(u.middleName, QStringLiteral("der"));
        EXPECT_EQ(u.lastName, QStringLiteral("QZ-Programme"));
    }

    // with all users present nothing is added
    sec.Erzeuge_User();
    EXPECT_EQ(serverUser().keys(), nachher.keys());
    EXPECT_TRUE(sec.Alle_User_Vorhanden());

    // names compare trimmed and regardless of case
    EXPECT_TRUE(sec.User_Exists(QStringLiteral("qzdbuser   ")));
    EXPECT_TRUE(sec.User_Exists(QStringLiteral(" Sql_Tester")));
    EXPECT_FALSE(sec.User_Exists(QStringLiteral("QZ_NIEMAND")));

    // the rights on a database of the server
    const QString datei = neueDatei(QStringLiteral("haupt"));
    schema::SchemaUpdater::createDatabase(host + QLatin1Char(':') + datei, schema::DatabaseKind::Main,
                                          QStringLiteral("SYSDBA"), passwort);
    EXPECT_FALSE(sec.Rechte_Vorhanden(datei));
    sec.Vergebe_Rechte(datei);
    // SQL_TESTER holds no delete right, so the test stays false
    EXPECT_FALSE(sec.Rechte_Vorhanden(datei));

    // exactly the rights of the program users, on every table, view and procedure
    auto db = verbinde(datei, QStringLiteral("SYSDBA"), passwort);
    fb::Transaction t(db.get());
    QStringList tabellen, prozeduren;
    {
        fb::Statement s(db.get(), &t);
        s.setSql(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        for (s.execute(); !s.eof(); s.next())
            tabellen << s.asString(0).trimmed();
        s.setSql(
            QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        for (s.execute(); !s.eof(); s.next())
            prozeduren << s.asString(0).trimmed();
    }
    ASSERT_FALSE(tabellen.isEmpty());
    ASSERT_FALSE(prozeduren.isEmpty());
    QMap<QString, QSet<QString>> rechte; // "USER/OBJECT" -> privileges
    QSet<QString> gisRechte;
    {
        fb::Statement s(db.get(), &t);
        s.setSql(QStringLiteral("SELECT RDB$USER, RDB$RELATION_NAME, RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES"));
        for (s.execute(); !s.eof(); s.next()) {
            const QString user = s.asString(0).trimmed();
            if (user.startsWith(QLatin1String("GIS_USER")))
                gisRechte << s.asString(1).trimmed();
            rechte[user + QLatin1Char('/') + s.asString(1).trimmed()] << s.asString(2).trimmed();
        }
    }
    t.commit();
    const QSet<QString> alle {"S", "I", "U", "D", "R"};
    for (const QString &tabelle : tabellen) {
        EXPECT_EQ(rechte.value(QStringLiteral("QZDBUSER/") + tabelle), alle) << qPrintable(tabelle);
        EXPECT_EQ(rechte.value(QStringLiteral("SQL_TESTER/") + tabelle), QSet<QString> {"S"}) << qPrintable(tabelle);
    }
    for (const QString &prozedur : prozeduren) {
        EXPECT_EQ(rechte.value(QStringLiteral("QZDBUSER/") + prozedur), QSet<QString> {"X"}) << qPrintable(prozedur);
        EXPECT_FALSE(rechte.contains(QStringLiteral("SQL_TESTER/") + prozedur)) << qPrintable(prozedur);
    }
    EXPECT_TRUE(gisRechte.isEmpty());

    // granting again changes nothing
    sec.Vergebe_Rechte(datei);
    EXPECT_FALSE(sec.Rechte_Vorhanden(datei));

    // the program connects with the password of its settings
    if (neu.contains(benutzer::kQZDBUser)) {
        auto programm = verbinde(datei, benutzer::kQZDBUser, benutzer::Passwort(benutzer::kQZDBUser));
        fb::Transaction tp(programm.get());
        fb::Statement s(programm.get(), &tp);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN"));
        s.execute();
        EXPECT_GE(s.asInteger(0), 0);
        tp.commit();
    }
    if (neu.contains(benutzer::kSqlTester)) {
        auto tester = verbinde(datei, benutzer::kSqlTester, benutzer::Passwort(benutzer::kSqlTester));
        fb::Transaction tt(tester.get());
        fb::Statement s(tester.get(), &tt);
        s.setSql(QStringLiteral("DELETE FROM EINSTELLUNGEN"));
        EXPECT_THROW(s.execute(), fb::Error);
        tt.rollback();
    }

    // the created users got random passwords, kept on this workstation; the
    // administration tool changes one on the server and here
    if (neu.contains(benutzer::kQZDBUser)) {
        const QString alt = benutzer::Passwort(benutzer::kQZDBUser);
        EXPECT_EQ(alt.size(), 24);
        const QString neuesPasswort = benutzer::Zufallspasswort();
        sec.Passwort_Aendern(QStringLiteral("qzdbuser"), neuesPasswort);
        EXPECT_EQ(benutzer::Passwort(benutzer::kQZDBUser), neuesPasswort);
        EXPECT_NO_THROW(verbinde(datei, benutzer::kQZDBUser, neuesPasswort));
        EXPECT_THROW(verbinde(datei, benutzer::kQZDBUser, alt), fb::Error);
    }
    EXPECT_THROW(sec.Passwort_Aendern(QStringLiteral("SYSDBA"), QStringLiteral("x")), qz::Exception);
    EXPECT_THROW(sec.Passwort_Aendern(benutzer::kQZDBUser, QString()), qz::Exception);

    // a wrong administrator password only makes the connection fail
    TQZDBSecurity falsch(nullptr, QStringLiteral("falsch"), host, true);
    EXPECT_FALSE(falsch.Init_Verbindung());
}

TEST_F(QZDBSecurityServer, DatabaseWithoutObjectsHasAllRights)
{
    TQZDBSecurity sec(nullptr, passwort, host, true);
    ASSERT_TRUE(sec.Init_Verbindung());
    const QString datei = neueDatei(QStringLiteral("leer"));
    {
        fb::Database db;
        db.setDatabaseName(host + QLatin1Char(':') + datei);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(passwort);
        db.create();
    }
    EXPECT_TRUE(sec.Rechte_Vorhanden(datei));
    // the name as the server knows it is used unchanged
    EXPECT_TRUE(sec.Rechte_Vorhanden(host + QLatin1Char(':') + datei));
}

// Workstations, each with its own store: a new one takes the passwords
// from the server's copies; new passwords given out at one are refused at
// another until it takes them anew; a workstation that knows a valid
// password the server keeps no copy of (an earlier version's installation)
// makes the copy; with neither a valid copy nor a valid password of its own
// a workstation learns which users need new passwords.
TEST_F(QZDBSecurityServer, WorkstationsTakeThePasswordsFromTheServersCopies)
{
    merkeFehlendeUser();
    const QString datei = neueDatei(QStringLiteral("kopien"));
    schema::SchemaUpdater::createDatabase(host + QLatin1Char(':') + datei, schema::DatabaseKind::Main,
                                          QStringLiteral("SYSDBA"), passwort, false);
    struct Zurueck {
        QByteArray wert = qgetenv("QZ_CONFIG_DIR");
        ~Zurueck() { qputenv("QZ_CONFIG_DIR", wert); }
    } zurueck;
    QTemporaryDir erster, zweiter, dritter, vierter;
    auto arbeitsplatz = [&](const QTemporaryDir &home) {
        qputenv("QZ_CONFIG_DIR", home.path().toUtf8());
        auto sec = std::make_unique<TQZDBSecurity>(nullptr, passwort, host, true);
        sec->setDatenbank(datei);
        EXPECT_TRUE(sec->Init_Verbindung());
        return sec;
    };
    auto verbindet = [&](const QString &name) {
        try {
            verbinde(datei, name, benutzer::Passwort(name));
            return true;
        } catch (const fb::Error &) {
            return false;
        }
    };
    auto ohneKopie = [&](const QString &name) {
        auto db = verbinde(datei, QStringLiteral("SYSDBA"), passwort);
        db->executeImmediate(QStringLiteral("ALTER USER %1 TAGS (DROP %2)").arg(name, TQZDBSecurity::kKopieSchluessel));
    };
    QStringList alle;
    for (const benutzer::Eintrag &e : benutzer::Tabelle())
        alle << e.name;

    // the first workstation: the users, then passwords of its own
    {
        auto sec = arbeitsplatz(erster);
        sec->Erzeuge_User();
        sec->Passwoerter_Neu_Vergeben(alle);
        const TQZDBSecurity::Einrichtung e = sec->Arbeitsplatz_Einrichten();
        EXPECT_EQ(e.eingerichtet, alle);
        EXPECT_TRUE(e.ohneKopie.isEmpty());
    }
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));
    // a new one knows nothing, then takes them from the server
    auto zweite = arbeitsplatz(zweiter);
    EXPECT_TRUE(benutzer::Passwort(benutzer::kQZDBUser).isEmpty());
    EXPECT_EQ(zweite->Arbeitsplatz_Einrichten().eingerichtet, alle);
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));
    EXPECT_TRUE(verbindet(benutzer::kSqlTester));

    // new passwords at the second: the first is refused until it takes them
    zweite->Passwoerter_Neu_Vergeben({benutzer::kQZDBUser});
    qputenv("QZ_CONFIG_DIR", erster.path().toUtf8());
    EXPECT_FALSE(verbindet(benutzer::kQZDBUser));
    EXPECT_TRUE(verbindet(benutzer::kSqlTester));
    arbeitsplatz(erster)->Arbeitsplatz_Einrichten();
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));

    // no copy on the server: the workstation that knows the password makes
    // it, and a new one takes it from there
    ohneKopie(benutzer::kQZDBUser);
    EXPECT_EQ(arbeitsplatz(dritter)->Arbeitsplatz_Einrichten().ohneKopie, QStringList {benutzer::kQZDBUser});
    EXPECT_FALSE(verbindet(benutzer::kQZDBUser));
    EXPECT_TRUE(arbeitsplatz(erster)->Arbeitsplatz_Einrichten().ohneKopie.isEmpty());
    EXPECT_TRUE(arbeitsplatz(dritter)->Arbeitsplatz_Einrichten().ohneKopie.isEmpty());
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));

    // a password changed on the server outside the programs: the copy opens
    // but is outdated, and no workstation knows a valid one
    service->modifyUser(fb::ServerUser {benutzer::kQZDBUser, {}, {}, {}, false}, benutzer::Zufallspasswort());
    auto vierte = arbeitsplatz(vierter);
    const TQZDBSecurity::Einrichtung e = vierte->Arbeitsplatz_Einrichten();
    EXPECT_EQ(e.ohneKopie, QStringList {benutzer::kQZDBUser});
    EXPECT_FALSE(e.eingerichtet.contains(benutzer::kQZDBUser));
    vierte->Passwoerter_Neu_Vergeben(e.ohneKopie);
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));
    EXPECT_EQ(arbeitsplatz(dritter)->Arbeitsplatz_Einrichten().eingerichtet, alle);
    EXPECT_TRUE(verbindet(benutzer::kQZDBUser));
}
