/*
 * Pins down how folder, server and separator become a database name or backup path, and how the
 * settings survive from one program start to the next. The settings tests share one registry, so
 * they begin by deleting the program's key. A TDBWart_Ini loads when it is constructed and stores
 * in Schreibe_Registry; a second object built afterwards plays the next start. The two passwords
 * take separate ways: the access password is kept as a hash in the settings, the SYSDBA password
 * outside them.
 */
#include "dbwart/allgemein.h"
#include "dbwart/tdbwart_ini.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace qz;
using namespace qz::dbwart;

TEST(DBWartPfadregel, Datenbankname)
{
    // One row of the table: the inputs of Datenbankname in the test's own order and the complete
    // name expected from them.
    struct Fall {
        const char *ordner;
        bool remote;
        const char *server;
        bool unix;
        const char *erwartet;
    };
    // An empty folder adds no separator, so the name is just "quendra.gdb" or "srv1:quendra.gdb".
    // A drive letter is not taken for a server: "D:\Daten" stays whole, while "srv2:D:\Daten" goes
    // to srv2.
    const Fall faelle[] = {
        {"D:\\Daten", false, "", false, "D:\\Daten\\quendra.gdb"},
        {"D:\\Daten\\", false, "", false, "D:\\Daten\\quendra.gdb"},
        {"/opt/db", false, "", true, "/opt/db/quendra.gdb"},
        {"/opt/db/", false, "", true, "/opt/db/quendra.gdb"},
        {"/home/qz/db", false, "", false, "/home/qz/db/quendra.gdb"}, // this machine: its own separator
        {"D:\\Daten", true, "srv1", false, "srv1:D:\\Daten\\quendra.gdb"},
        {"/opt/db", true, "srv1", true, "srv1:/opt/db/quendra.gdb"},
        {"/opt/db", true, "localhost/30500", true, "localhost/30500:/opt/db/quendra.gdb"},
        {"", false, "", false, "quendra.gdb"},
        {"", true, "srv1", true, "srv1:quendra.gdb"},
        // a folder that names its server goes there, whatever the connection
        {"localhost/30661:/srv/db", false, "", false, "localhost/30661:/srv/db/quendra.gdb"},
        {"localhost/30661:/srv/db/", true, "srv1", false, "localhost/30661:/srv/db/quendra.gdb"},
        {"srv2:D:\\Daten", true, "srv1", false, "srv2:D:\\Daten\\quendra.gdb"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Datenbankname(QString::fromLatin1(f.ordner), kQuendraDatei, f.remote, QString::fromLatin1(f.server),
                                f.unix),
                  QString::fromLatin1(f.erwartet))
            << f.ordner << " remote " << f.remote << " unix " << f.unix;
    // The backup lies beside the database and only the extension changes: "quendra.gdb" gives
    // "quendra.GBK".
    EXPECT_EQ(Standard_Sicherungsdatei(QStringLiteral("D:\\Daten"), kQuendraDatei, false, false),
              QStringLiteral("D:\\Daten\\quendra.GBK"));
    // Remote adds no server prefix here, unlike in Datenbankname, which would put "srv1:" in
    // front.
    EXPECT_EQ(Standard_Sicherungsdatei(QStringLiteral("/opt/db"), kNachschlagDatei, true, true),
              QStringLiteral("/opt/db/nachschlag.GBK"));
    // the backup file of a database on a server is a path on that server
    EXPECT_EQ(Standard_Sicherungsdatei(QStringLiteral("localhost/30661:/srv/db"), kQuendraDatei, false, false),
              QStringLiteral("/srv/db/quendra.GBK"));
    // The part before the colon becomes the server and turns remote on although false was passed
    // in; the folder gains its closing slash.
    const Datenbankort ort = Ort_Der_Datenbank(QStringLiteral("localhost/30661:/srv/db"), false, QString(), false);
    EXPECT_TRUE(ort.remote);
    EXPECT_EQ(ort.server, QStringLiteral("localhost/30661"));
    EXPECT_EQ(ort.ordner, QStringLiteral("/srv/db/"));
}

namespace {

// Returns the raw bytes, so a search finds a clear-text password under whatever value name it was
// stored.
QByteArray einstellungsdatei()
{
    QFile f(Registry::fileFor(RegistryRoot::CurrentUser));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends in a backslash so that a subkey such as "Quendra" can be appended directly.
const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\DBWart\\");

} // namespace

TEST(DBWartEinstellungen, FrischesProfilUndSchreiben)
{
    // Must come before the object is built, because the constructor already reads the settings.
    Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
    TDBWart_Ini ini;
    EXPECT_EQ(ini.Server_IP, QStringLiteral("localhost"));
    EXPECT_FALSE(ini.TCP_IP);
    EXPECT_FALSE(ini.Unix);
    EXPECT_TRUE(ini.Quendra.GDB_Pfad.isEmpty());
    // nothing built in: neither an access nor a SYSDBA password
    EXPECT_FALSE(ini.Zugangspasswort_Gesetzt());
    // Without a set password even an empty entry is refused; an empty password that was set on
    // purpose accepts it, as the hash test shows.
    EXPECT_FALSE(ini.Zugangspasswort_Pruefen(QString()));
    EXPECT_TRUE(ini.SYSDBA_Passwort.isEmpty());

    ini.TCP_IP = true;
    ini.Unix = true;
    ini.Server_IP = QStringLiteral("srv1");
    // The braces fill the members by position, the third being Restoredatei, which is read back
    // below. Reordering the struct would swap paths.
    ini.Quendra = {QStringLiteral("/opt/db"), QStringLiteral("/opt/q.gbk"), QStringLiteral("/opt/r.gbk")};
    ini.Nachschlag.GDB_Pfad = QStringLiteral("/opt/n");
    ini.Schreibe_Registry();
    // Nachschlag was given only a GDB_Pfad, yet its three values must exist: entries left alone
    // are written too.
    const Registry reg;
    for (const char *unter : {"Quendra", "Nachschlag"})
        for (const char *name : {"GDB-Pfad", "Backupdatei", "Restoredatei"})
            EXPECT_TRUE(reg.valueExists(kSchluessel + QLatin1String(unter), QLatin1String(name))) << unter << name;
    // Booleans are stored as text, true as "1".
    EXPECT_EQ(reg.readString(kSchluessel + QStringLiteral("Netzwerk"), QStringLiteral("TCP-IP")), QStringLiteral("1"));

    TDBWart_Ini wieder;
    EXPECT_TRUE(wieder.TCP_IP);
    EXPECT_TRUE(wieder.Unix);
    EXPECT_EQ(wieder.Server_IP, QStringLiteral("srv1"));
    EXPECT_EQ(wieder.Quendra.Restoredatei, QStringLiteral("/opt/r.gbk"));
    EXPECT_EQ(wieder.Nachschlag.GDB_Pfad, QStringLiteral("/opt/n"));
}

TEST(DBWartEinstellungen, ZugangspasswortAlsHash)
{
    Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
    TDBWart_Ini ini;
    ini.Zugangspasswort_Setzen(QStringLiteral("Wartung17"));
    ini.Schreibe_Registry();
    const QString gespeichert = Registry().readString(kSchluessel, QStringLiteral("Passwort Zugang"));
    // The encoded hash begins with the name of its method, which tells it from a plain text such
    // as "alt" further down.
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(einstellungsdatei().contains("Wartung17"));

    TDBWart_Ini wieder;
    EXPECT_TRUE(wieder.Zugangspasswort_Gesetzt());
    // compared exactly: a different case is refused
    EXPECT_TRUE(wieder.Zugangspasswort_Pruefen(QStringLiteral("Wartung17")));
    EXPECT_FALSE(wieder.Zugangspasswort_Pruefen(QStringLiteral("wartung17")));
    EXPECT_FALSE(wieder.Zugangspasswort_Pruefen(QString()));

    // an empty access password is the administrator's choice and is checked as such
    wieder.Zugangspasswort_Setzen(QString());
    // Checked on the object itself: a new password takes effect before Schreibe_Registry is
    // called.
    EXPECT_TRUE(wieder.Zugangspasswort_Pruefen(QString()));
    EXPECT_FALSE(wieder.Zugangspasswort_Pruefen(QStringLiteral("x")));

    // a value of an older version (no hash) counts as not set
    Registry().writeString(kSchluessel, QStringLiteral("Passwort Zugang"), QStringLiteral("alt"));
    EXPECT_FALSE(TDBWart_Ini().Zugangspasswort_Gesetzt());
}

TEST(DBWartEinstellungen, SysdbaPasswortNurInDerGeheimablage)
{
    Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
    // a password an older version kept in the settings goes on writing
    Registry().writeString(kSchluessel, QStringLiteral("Passwort SYSDBA"), QStringLiteral("verschluesselt"));
    // The old value is not taken over as the password; it stays in the settings until the next
    // Schreibe_Registry removes it.
    TDBWart_Ini ini;
    EXPECT_TRUE(ini.SYSDBA_Passwort.isEmpty());
    ini.SYSDBA_Passwort = QStringLiteral("Sys-Geheim-9");
    ini.Schreibe_Registry();
    EXPECT_FALSE(Registry().valueExists(kSchluessel, QStringLiteral("Passwort SYSDBA")));
    EXPECT_FALSE(einstellungsdatei().contains("Sys-Geheim-9"));
    // The new object still finds the password although the settings no longer hold it, so it was
    // loaded from the separate store.
    EXPECT_EQ(TDBWart_Ini().SYSDBA_Passwort, QStringLiteral("Sys-Geheim-9"));
}
