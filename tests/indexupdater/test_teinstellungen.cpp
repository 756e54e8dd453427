/*
 * Checks how the updater keeps its settings between two starts and how an entered path becomes a
 * connection string. TEinstellungen loads the values of the program named in its constructor, and
 * Schreibe_Registry stores them; the password takes a separate way, into the keyring or, without
 * one, into a secrets file. The fixture clears keys, secrets file and keyring backend, as they
 * outlive the settings objects. Verbindung_Bilden delivers the string to connect with and the
 * folder to remember, or nothing and perhaps an error text.
 */
#include "indexupdater/teinstellungen.h"
#include "indexupdater/verbindungsangabe.h"
#include "platform/registry/keyring.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>

using namespace qz;
using namespace qz::indexupdater;

namespace {

// Keyring in memory. The map belongs to the test and not to the backend, so the test can still
// count the entries after handing the backend over.
class SpeicherBund : public Keyring::Backend
{
public:
    explicit SpeicherBund(QMap<QString, QString> *eintraege) : m(eintraege) {}
    // A missing key is reported as NotFound and leaves value untouched.
    Keyring::Result read(const QString &key, QString &value) override
    {
        if (!m->contains(key))
            return Keyring::Result::NotFound;
        value = m->value(key);
        return Keyring::Result::Ok;
    }
    Keyring::Result write(const QString &key, const QString &value) override
    {
        m->insert(key, value);
        return Keyring::Result::Ok;
    }
    Keyring::Result remove(const QString &key) override
    {
        m->remove(key);
        return Keyring::Result::Ok;
    }

private:
    // Not owned; the map has to live as long as the backend is in use.
    QMap<QString, QString> *m;
};

// The secrets file lies in the same folder as the registry file of the current user, so the path
// is derived from there.
QString geheimdatei()
{
    return QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath() + QStringLiteral("/secrets.ini");
}

class IndexupdaterEinstellungenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\Quendra"));
        Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\TALVO/VOSSIK"));
        QFile::remove(geheimdatei());
    }
    // The backend is set globally. Left in place, it would reach the next test with a pointer to a
    // map that no longer exists.
    void TearDown() override { Keyring::setBackend(nullptr); }
};

} // namespace

TEST_F(IndexupdaterEinstellungenTest, FirstStartHasNoPasswordAndLocalhost)
{
    const TEinstellungen e(QStringLiteral("Quendra"));
    EXPECT_TRUE(e.s_SYSDBA_Passwort.isEmpty());
    EXPECT_EQ(e.s_SERVER_IP, QStringLiteral("localhost"));
    EXPECT_FALSE(e.b_Remote);
    EXPECT_FALSE(e.b_Unix);
}

TEST_F(IndexupdaterEinstellungenTest, PasswordGoesToTheKeyringNeverIntoTheSettingsFile)
{
    QMap<QString, QString> bund;
    Keyring::setBackend(std::make_unique<SpeicherBund>(&bund));
    Registry reg;
    // Ends in a backslash so that the name of a subkey can be appended directly. The slash in
    // TALVO/VOSSIK is part of the key name.
    const QString modul = QStringLiteral("Software\\QZSoftware\\TALVO/VOSSIK\\");
    // A password left in plain text in the settings. The file must not contain the word Passwort
    // afterwards, so saving has to delete this value and not just stop writing it.
    reg.writeString(modul, QStringLiteral("Passwort Zugang"), QStringLiteral("alt"));
    reg.writeString(modul + QStringLiteral("Quendra"), QStringLiteral("GDB-Pfad"), QStringLiteral("/alt/"));
    TEinstellungen e(QStringLiteral("TALVO/VOSSIK"));
    EXPECT_EQ(e.s_Quendra_GDB_Path, QStringLiteral("/alt/"));
    e.s_SYSDBA_Passwort = QStringLiteral("GeHeim#1ä");
    e.s_SERVER_IP = QStringLiteral("dbserver");
    e.b_Remote = true;
    e.b_Unix = true;
    e.Schreibe_Registry();

    // Read as raw bytes, past the Registry class, because the point is what lies on disk. The
    // search uses only the plain letters of the password, so it does not depend on how # and ä
    // would be escaped.
    QFile f(Registry::fileFor(RegistryRoot::CurrentUser));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_FALSE(inhalt.contains("GeHeim"));
    EXPECT_FALSE(inhalt.contains("Passwort"));
    EXPECT_FALSE(QFile::exists(geheimdatei()));
    // One entry: the password is the only setting that goes to the keyring.
    EXPECT_EQ(bund.size(), 1);

    // A new object has to load everything again, so equal values prove the way through the store,
    // including the umlaut.
    const TEinstellungen g(QStringLiteral("TALVO/VOSSIK"));
    EXPECT_EQ(g.s_SYSDBA_Passwort, QStringLiteral("GeHeim#1ä"));
    EXPECT_EQ(g.s_SERVER_IP, QStringLiteral("dbserver"));
    EXPECT_TRUE(g.b_Remote);
    EXPECT_TRUE(g.b_Unix);
    EXPECT_EQ(g.s_Quendra_GDB_Path, QStringLiteral("/alt/"));
    EXPECT_TRUE(reg.valueExists(modul + QStringLiteral("Quendra"), QStringLiteral("GDB-Pfad")));
    // another program has its own values
    EXPECT_TRUE(TEinstellungen(QStringLiteral("Quendra")).s_SYSDBA_Passwort.isEmpty());
}

TEST_F(IndexupdaterEinstellungenTest, WithoutKeyringThePasswordLivesInTheUsersOwnFile)
{
    // the test runs have no keyring (QZ_KEYRING=0)
    TEinstellungen e(QStringLiteral("Quendra"));
    e.s_SYSDBA_Passwort = QStringLiteral("ohneBund");
    e.Schreibe_Registry();
    // Only the read bits of group and others are masked out and compared; the owner's rights are
    // left open.
    EXPECT_EQ(QFile::permissions(geheimdatei()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_EQ(TEinstellungen(QStringLiteral("Quendra")).s_SYSDBA_Passwort, QStringLiteral("ohneBund"));
}

TEST(IndexupdaterVerbindungTest, ConnectionStringsAndStoredFolders)
{
    // Each case gives the entry, program and server settings, then the expected string and folder.
    // C:\Daten with server " winsrv " becomes winsrv:C:\Daten\quendra.gdb: blanks go, the
    // separator follows the style of the path, and the program's file name is added. An entry that
    // already ends in that file name, in whatever case, keeps its spelling and loses it only in
    // the folder.
    const struct {
        const char *eingabe;
        Programm programm;
        bool remote;
        const char *server;
        bool unix_;
        const char *verbindung, *ordner;
    } faelle[] = {
        {"/daten", Programm::Quendra, false, "", false, "/daten/quendra.gdb", "/daten/"},
        {" /daten/ ", Programm::Quendra, false, "", false, "/daten/quendra.gdb", "/daten/"},
        {"/x/QUENDRA.GDB", Programm::Quendra, false, "", false, "/x/QUENDRA.GDB", "/x/"},
        {"/x/Talvo.Gdb", Programm::Talvo, false, "", false, "/x/Talvo.Gdb", "/x/"},
        {"/bew", Programm::Talvo, false, "", false, "/bew/talvo.gdb", "/bew/"},
        {"/opt/db", Programm::Quendra, true, "dbserver", true, "dbserver:/opt/db/quendra.gdb", "/opt/db/"},
        {"C:\\Daten", Programm::Quendra, true, " winsrv ", false, "winsrv:C:\\Daten\\quendra.gdb", "C:\\Daten\\"},
        {"C:\\Daten\\", Programm::Quendra, true, "winsrv", false, "winsrv:C:\\Daten\\quendra.gdb", "C:\\Daten\\"},
        // an entry that names its server (the main program's settings) goes
        // there and is stored with it, whatever the window's connection says
        {"localhost/30661:/srv/db/", Programm::Quendra, false, "", false, "localhost/30661:/srv/db/quendra.gdb",
         "localhost/30661:/srv/db/"},
        {"localhost/30661:/srv/db", Programm::Quendra, true, "anderer", false, "localhost/30661:/srv/db/quendra.gdb",
         "localhost/30661:/srv/db/"},
        {"winsrv:C:\\DB\\quendra.gdb", Programm::Quendra, false, "", false, "winsrv:C:\\DB\\quendra.gdb",
         "winsrv:C:\\DB\\"},
    };
    for (const auto &f : faelle) {
        QString fehler;
        const auto a = Verbindung_Bilden(QString::fromUtf8(f.eingabe), f.programm, f.remote,
                                         QString::fromUtf8(f.server), f.unix_, fehler);
        ASSERT_TRUE(a) << f.eingabe;
        EXPECT_EQ(a->verbindung, QString::fromUtf8(f.verbindung)) << f.eingabe;
        EXPECT_EQ(a->ordner, QString::fromUtf8(f.ordner)) << f.eingabe;
        EXPECT_TRUE(fehler.isEmpty());
    }
}

TEST(IndexupdaterVerbindungTest, EmptyEntryAndMissingServer)
{
    // Filled beforehand, so an empty text afterwards proves that the function clears it. An empty
    // path gives no result and no message; the window reports that case itself.
    QString fehler = QStringLiteral("x");
    EXPECT_FALSE(Verbindung_Bilden(QStringLiteral("  "), Programm::Quendra, true, QString(), false, fehler));
    EXPECT_TRUE(fehler.isEmpty());
    // A server name of blanks counts as missing. Unlike the empty path, this comes with an error
    // text.
    EXPECT_FALSE(Verbindung_Bilden(QStringLiteral("/opt/db"), Programm::Quendra, true, QStringLiteral(" "), true, fehler));
    EXPECT_EQ(fehler, QStringLiteral("Sie haben keinen Server IP oder Servername angegeben."));
    EXPECT_TRUE(Verbindungsfehler(QStringLiteral("dbserver:/opt/db/quendra.gdb"))
                    .startsWith(QStringLiteral("Eine Verbindung zum Datenbank dbserver:/opt/db/quendra.gdb kann "
                                               "nicht aufgebaut werden.")));
}
