// The road of an office that shares one Firebird server, taken as the
// README's server section gives it: a server of the office's own
// (scripts/fbserver.sh), the databases made on it by `qzschema einrichten`
// from the first workstation and brought up to date by a second run, a
// second workstation set up the same way from its own home, both logged in
// at once; the settings' server name taken by the main program and by
// DBWart; a backup while the clerks work; a restore that keeps the database
// shut down until the maintenance ends; new passwords given out at one
// workstation and announced at another, which its administrator sets up
// again at Quendra's own prompt.
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "dbwart/tdbwart_wartung.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/tqzdbsecurity.h"
#include "dbwart/ui/tform_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace qz;

namespace {

const QString kVerwalter = QStringLiteral("Verwalter");

// A private server, stopped by its process id at the end.
struct Server {
    QTemporaryDir ordner;
    QString host, sysdba;
    bool laeuft = false;
    Server()
    {
        laeuft = QProcess::execute(QStringLiteral(QZ_FBSERVER_SKRIPT), {QStringLiteral("start"), ordner.path()}) == 0;
        host = QStringLiteral("localhost/") + lies("port");
        sysdba = lies("sysdba.pw");
    }
    ~Server()
    {
        if (laeuft)
            QProcess::execute(QStringLiteral(QZ_FBSERVER_SKRIPT), {QStringLiteral("stop"), ordner.path()});
    }
    QString lies(const char *datei) const
    {
        QFile f(ordner.filePath(QLatin1String(datei)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

// The variables that place a user's settings; a fresh account has its home
// and nothing else.
const char *const kOrtsvariablen[] = {"QZ_CONFIG_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"};

// A workstation: a fresh account, its home with its settings and its secret
// store (no desktop keyring in the tests: secrets.ini beside the settings).
// Switching to it is what logging on to another machine is for the
// settings.
struct Arbeitsplatz {
    QTemporaryDir home;
    void aktiv() const
    {
        for (const char *v : kOrtsvariablen)
            qunsetenv(v);
        qputenv("HOME", home.path().toUtf8());
    }
};

// Runs `qzschema einrichten [ordner]` in the workstation's account as the
// README has the administrator do it: the SYSDBA password typed when asked
// (standard input), nothing on the command line, no variable the README
// does not name.
QString einrichten(const Arbeitsplatz &a, const QString &sysdba, const QStringList &weitere, int &rc)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : kOrtsvariablen)
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("HOME"), a.home.path());
    env.insert(QStringLiteral("QZ_KEYRING"), QStringLiteral("0"));
    for (const char *v : {"QZ_ERSTER_BENUTZER", "QZ_ERSTES_PASSWORT", "ISC_PASSWORD", "ISC_USER"})
        env.remove(QString::fromLatin1(v));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QZ_QZSCHEMA), QStringList {QStringLiteral("einrichten")} + weitere);
    p.write(sysdba.toUtf8() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(180000))
        p.kill();
    rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

int anzahl(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    const int n = s.eof() ? -1 : s.value(0).toInt();
    s.close();
    t.commit();
    return n;
}

class Servereinrichtung : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (test::testServerHost().isEmpty())
            GTEST_SKIP() << "kein Testserver";
        for (const char *v : kOrtsvariablen)
            alt.push_back({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
        ASSERT_TRUE(server.laeuft);
        ASSERT_TRUE(QFile::setPermissions(daten.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                            | QFileDevice::WriteOther | QFileDevice::ExeOther));
        ordner = server.host + QLatin1Char(':') + daten.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        for (const Variable &v : alt)
            v.gesetzt ? qputenv(v.name, v.wert) : qunsetenv(v.name);
    }

    std::unique_ptr<fb::Database> verwaltung()
    {
        auto db = std::make_unique<fb::Database>();
        db->setDatabaseName(ordner + QStringLiteral("quendra.gdb"));
        db->setUserName(QStringLiteral("SYSDBA"));
        db->setPassword(server.sysdba);
        db->open();
        return db;
    }

    struct Variable {
        const char *name;
        QByteArray wert;
        bool gesetzt;
    };
    std::vector<Variable> alt;
    Server server;
    QTemporaryDir daten {QStringLiteral("/tmp/qz_servereinrichtung_XXXXXX")};
    QString ordner;
};

} // namespace

TEST_F(Servereinrichtung, VomErstenArbeitsplatzBisZurWartung)
{
    Arbeitsplatz a, b, c;

    // the first workstation makes the databases, the program users and its
    // own store of their passwords
    int rc = -1;
    QString ausgabe = einrichten(a, server.sysdba, {ordner}, rc);
    ASSERT_EQ(rc, 0) << qPrintable(ausgabe);
    EXPECT_TRUE(ausgabe.contains(ordner + QStringLiteral("quendra.gdb angelegt"))) << qPrintable(ausgabe);
    EXPECT_TRUE(ausgabe.contains(ordner + QStringLiteral("nachschlag.gdb angelegt"))) << qPrintable(ausgabe);
    // the first program user, its password printed this once
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("Programmbenutzer Verwalter angelegt"))) << qPrintable(ausgabe);
    const QRegularExpressionMatch erstesPasswort =
        QRegularExpression(QStringLiteral("Passwort des Programmbenutzers Verwalter: (\\S+)")).match(ausgabe);
    ASSERT_TRUE(erstesPasswort.hasMatch()) << qPrintable(ausgabe);
    const QString kVerwalterPasswort = erstesPasswort.captured(1);
    EXPECT_FALSE(ausgabe.contains(server.sysdba));
    // nothing of the server's folder was made on this machine
    EXPECT_FALSE(QFile::exists(QStringLiteral("localhost")));

    // the second workstation: the same documented step from its own home,
    // which finds the databases up to date
    ausgabe = einrichten(b, server.sysdba, {ordner}, rc);
    ASSERT_EQ(rc, 0) << qPrintable(ausgabe);
    EXPECT_TRUE(ausgabe.contains(ordner + QStringLiteral("quendra.gdb: auf dem aktuellen Stand")))
        << qPrintable(ausgabe);
    EXPECT_TRUE(ausgabe.contains(ordner + QStringLiteral("nachschlag.gdb: auf dem aktuellen Stand")))
        << qPrintable(ausgabe);
    EXPECT_FALSE(ausgabe.contains(QStringLiteral("angelegt"))) << qPrintable(ausgabe);
    EXPECT_FALSE(ausgabe.contains(kVerwalterPasswort)) << qPrintable(ausgabe);
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("Dieser Arbeitsplatz ist für den Datenbankserver")))
        << qPrintable(ausgabe);

    // both log in at once, each with the database folder of its settings
    test::RecordingDialogs dialoge;
    a.aktiv();
    auto amA = std::make_unique<TDM_Datenbanken>();
    EXPECT_EQ(amA->Get_DB_Dateiname(), ordner + QStringLiteral("quendra.gdb"));
    ASSERT_TRUE(amA->Check_Login(kVerwalter, kVerwalterPasswort)) << dialoge.texts().join('\n').toStdString();
    b.aktiv();
    auto amB = std::make_unique<TDM_Datenbanken>();
    ASSERT_TRUE(amB->Check_Login(kVerwalter, kVerwalterPasswort)) << dialoge.texts().join('\n').toStdString();
    EXPECT_TRUE(dialoge.passwordPrompts.isEmpty());
    {
        auto admin = verwaltung();
        EXPECT_GE(anzahl(*admin, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$USER = 'QZDBUSER'")),
                  2);
    }

    // DBWart at the first workstation takes the server of the settings
    a.aktiv();
    Registry().deleteKey(QStringLiteral("Software\\QZSoftware\\DBWart"));
    dbwart::TDM_DBWart dm;
    {
        dbwart::TForm_DBWart fenster(dm);
        fenster.Zeige_Einstellungen();
        EXPECT_TRUE(fenster.RB_Remote->isChecked());
        EXPECT_EQ(fenster.Edit_Server_IP->text(), server.host);
        fenster.Edit_SYSDBA_Pwd->setText(server.sysdba);
        fenster.Button2Click();
        ASSERT_TRUE(fenster.PageControl2->isTabVisible(1));
        fenster.PageControl1Change();
        EXPECT_EQ(fenster.Quendra.Edit_Pfad->text(), daten.path() + QLatin1Char('/'));
        fenster.Button_Quendra_OpenClick();
        ASSERT_TRUE(dm.Quendra().isConnected()) << dialoge.texts().join('\n').toStdString();

        // a backup while both clerks work
        dbwart::TDBWart_Wartung wartung(dm);
        const dbwart::Dienstzugang z {true, server.host, server.sysdba, daten.path() + QLatin1Char('/')};
        const QString sicherung = daten.path() + QStringLiteral("/quendra.gbk");
        QStringList zeilen;
        wartung.Backup(dbwart::Wartungsdatenbank::Quendra, z, sicherung, [&](const QString &l) { zeilen << l; });
        ASSERT_TRUE(QFile::exists(sicherung));
        EXPECT_TRUE(zeilen.value(0).startsWith(QStringLiteral("Backup erfolgreich beendet")));

        // the clerks leave; the restore keeps the database shut down, a
        // login meanwhile reads that maintenance is under way
        amA.reset();
        amB.reset();
        wartung.Shutdown(dbwart::Wartungsdatenbank::Quendra, z);
        wartung.Restore(dbwart::Wartungsdatenbank::Quendra, z, sicherung, {});
        b.aktiv();
        dialoge.messages.clear();
        {
            TDM_Datenbanken waehrend;
            EXPECT_FALSE(waehrend.Check_Login(kVerwalter, kVerwalterPasswort));
            EXPECT_EQ(waehrend.Letzter_Verbindungsfehler(), TDM_Datenbanken::Verbindungsfehler::Wartung);
        }
        ASSERT_EQ(dialoge.messages.size(), 1);
        EXPECT_TRUE(dialoge.messages[0].text.contains(QStringLiteral("zur Wartung heruntergefahren")));
        a.aktiv();
        wartung.Restart(dbwart::Wartungsdatenbank::Quendra, z);
        dm.Close_Quendra();
        fenster.close();
    }
    b.aktiv();
    EXPECT_TRUE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));

    // new passwords at the first workstation: it logs in, the second is told
    // why it is refused and how it is set up again
    a.aktiv();
    {
        dbwart::TQZDBSecurity sec(nullptr, server.sysdba, server.host, true);
        ASSERT_TRUE(sec.Init_Verbindung());
        sec.setDatenbank(daten.path() + QStringLiteral("/quendra.gdb"));
        sec.Kennwoerter_Neu_Vergeben();
    }
    EXPECT_TRUE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));
    b.aktiv();
    dialoge.messages.clear();
    dialoge.databaseErrors.clear();
    EXPECT_FALSE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));
    ASSERT_EQ(dialoge.passwordPrompts.size(), 1); // nobody typed it: cancelled
    EXPECT_TRUE(dialoge.databaseErrors.isEmpty());
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages[0].text.contains(QStringLiteral("an einem anderen Arbeitsplatz neu vergeben")))
        << qPrintable(dialoge.messages[0].text);
    // its administrator types the SYSDBA password at Quendra's prompt
    dialoge.passwordAnswer = server.sysdba;
    EXPECT_TRUE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));
    EXPECT_EQ(dialoge.passwordPrompts.size(), 2);

    // a third workstation with the server in its settings only, set up at
    // the prompt as well
    c.aktiv();
    {
        TModulspezifische_Einstellungen einstellungen;
        einstellungen.QZ_ModulName = QStringLiteral("Quendra");
        einstellungen.Definiere_ModulRegKey();
        einstellungen.SetPfad_Datenbank(ordner);
    }
    EXPECT_TRUE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));
    a.aktiv();
    EXPECT_TRUE(TDM_Datenbanken().Check_Login(kVerwalter, kVerwalterPasswort));
}
