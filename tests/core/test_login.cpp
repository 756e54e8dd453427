#include "core/anmeldefehler.h"
#include "core/benutzerpasswort.h"
#include "core/evertragexistiertnicht.h"
#include "core/mainwindowlink.h"
#include "core/qz_allgemein.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "tests/support/printers.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace qz;

namespace {

// One hash of "x" for the tests that only need some user (hashing is slow on purpose).
const QString &hashX()
{
    static const QString h = Benutzerpasswort::Hash(QStringLiteral("x"));
    return h;
}

class LoginTest : public ::testing::Test
{
protected:
    LoginTest()
        : window(db.folder())
    {
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        test::TestDatabase::execute(db.folder() + QStringLiteral("/quendra.gdb"), sql, params);
    }

    QString stored(const QString &name)
    {
        fb::Database other;
        other.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(QStringLiteral("SELECT PASSWORT FROM BENUTZERVERWALTUNG WHERE NAME = ?"));
        s.params()[0].setValue(name);
        s.execute();
        const QString v = s.asString(0);
        t.commit();
        return v;
    }

    void addUser(const QString &name, const QString &passwort, const QString &rechte = QString())
    {
        exec(
            QStringLiteral(
                "INSERT INTO BENUTZERVERWALTUNG (ID, NAME, PASSWORT%1) VALUES (GEN_ID(G_BENUTZERVERWALTUNG,1), ?, ?%2)")
                .arg(rechte.isEmpty() ? QString() : QStringLiteral(", ") + rechte.section(QLatin1Char('='), 0, 0),
                     rechte.isEmpty() ? QString() : QStringLiteral(", ") + rechte.section(QLatin1Char('='), 1)),
            {name, passwort});
    }

    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
};

} // namespace

TEST_F(LoginTest, UnknownNameAndWrongPasswordChangeNoRight)
{
    addUser(QStringLiteral("Meier"), Benutzerpasswort::Hash(QStringLiteral("geheim")),
            QStringLiteral("CHANGE_AUSWAHL=1"));
    TDM_Datenbanken dm;
    dm.Recht_Exportieren = true; // as left by an earlier login
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("meier"), QStringLiteral("geheim"))); // the name compares exactly
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Meier"), QStringLiteral("Geheim")));
    // one answer for both: the clerk learns nothing about the name
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Benutzername oder Passwort ist falsch.")));
    EXPECT_FALSE(dm.Recht_Change_Auswahl);
    EXPECT_TRUE(dm.Recht_Exportieren);
    EXPECT_EQ(window.benutzerId, -1);
    EXPECT_TRUE(dm.Check_Login(QStringLiteral("Meier"), QStringLiteral("geheim")));
    EXPECT_TRUE(dm.Recht_Change_Auswahl);
    EXPECT_FALSE(dm.Recht_Exportieren); // overwritten by the row's NULL
    EXPECT_GT(window.benutzerId, 0);
}

TEST_F(LoginTest, RightColumnsAreSixteenBitFlags)
{
    struct Case {
        const char *wert;
        bool recht;
    };
    const Case cases[] = {{"2", true},     {"-1", true},     {"1", true},    {"0", false},
                          {"NULL", false}, {"65536", false}, {"65537", true}};
    int n = 0;
    for (const Case &c : cases) {
        const QString name = QStringLiteral("U%1").arg(++n);
        addUser(name, hashX(), QStringLiteral("EXPORTIEREN=") + QString::fromLatin1(c.wert));
        TDM_Datenbanken dm;
        ASSERT_TRUE(dm.Check_Login(name, QStringLiteral("x")));
        EXPECT_EQ(dm.Recht_Exportieren, c.recht) << c.wert;
    }
}

TEST_F(LoginTest, DatabaseWithoutOptionalColumnsStillLogsIn)
{
    for (const char *col : {"ID_SELEKTIONSPROFIL", "SUCHPROFILE_SQL", "SUCHPROFIL_SQL_EDIT", "RECHTEVERWALTUNG"})
        exec(QStringLiteral("ALTER TABLE BENUTZERVERWALTUNG DROP %1").arg(QString::fromLatin1(col)));
    addUser(QStringLiteral("Alt"), hashX(), QStringLiteral("ZUGANG_WTE=1"));
    TDM_Datenbanken dm;
    dm.ID_Selektionsprofil = 7;
    ASSERT_TRUE(dm.Check_Login(QStringLiteral("Alt"), QStringLiteral("x")));
    EXPECT_TRUE(dm.Recht_Zugang_WTE);
    EXPECT_FALSE(dm.Recht_Suchprofile_SQL); // the SQL selection stays hidden
    EXPECT_EQ(dm.ID_Selektionsprofil, 7); // kept when the column is missing
    EXPECT_EQ(window.rechteverwaltung, -1);
    EXPECT_TRUE(dm.Hat_Zugang_Teilmarkt(4));
    EXPECT_FALSE(dm.Hat_Zugang_Teilmarkt(1));
    EXPECT_TRUE(dm.Hat_Zugang_Teilmarkt(19));
}

TEST_F(LoginTest, HashesAndOldEncipheredEntries)
{
    const QString hash = Benutzerpasswort::Hash(QStringLiteral("Sommer2026"));
    EXPECT_NE(hash, QStringLiteral("Sommer2026"));
    EXPECT_NE(hash, Benutzerpasswort::Hash(QStringLiteral("Sommer2026"))); // salted
    EXPECT_EQ(Benutzerpasswort::Pruefen(hash, QStringLiteral("Sommer2026")), Benutzerpasswort::Ergebnis::Richtig);
    EXPECT_EQ(Benutzerpasswort::Pruefen(hash, QStringLiteral("sommer2026")), Benutzerpasswort::Ergebnis::Falsch);
    EXPECT_LE(hash.size(), 128);

    // an older installation: the password enciphered under the common key
    Registry(RegistryRoot::LocalMachine)
        .writeString(QStringLiteral("Software\\QZSoftware\\Allgemein"), QStringLiteral("Schluessel"),
                     QStringLiteral("Gx7Q2kLm"));
    addUser(QStringLiteral("Schulz"), Text_Verschluesseln(QStringLiteral("Altes-Pw"), QStringLiteral("Gx7Q2kLm")));
    TDM_Datenbanken dm;
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Schulz"), QStringLiteral("Falsch")));
    EXPECT_FALSE(Benutzerpasswort::Ist_Hash(stored(QStringLiteral("Schulz"))));
    EXPECT_TRUE(dm.Check_Login(QStringLiteral("Schulz"), QStringLiteral("Altes-Pw")));
    EXPECT_TRUE(Benutzerpasswort::Ist_Hash(stored(QStringLiteral("Schulz"))));
    EXPECT_TRUE(dm.Check_Login(QStringLiteral("Schulz"), QStringLiteral("Altes-Pw")));
    Registry(RegistryRoot::LocalMachine)
        .deleteValue(QStringLiteral("Software\\QZSoftware\\Allgemein"), QStringLiteral("Schluessel"));
    // without the key an old entry cannot be read
    addUser(QStringLiteral("Ohne"), Text_Verschluesseln(QStringLiteral("x"), QStringLiteral("Gx7Q2kLm")));
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Ohne"), QStringLiteral("x")));
}

TEST_F(LoginTest, FirstUserOnlyForAnEmptyTable)
{
    fb::Database d;
    d.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
    d.open();
    EXPECT_TRUE(Benutzerpasswort::Ersten_Benutzer_Anlegen(d, QStringLiteral("Verwalter"), QStringLiteral("start")));
    EXPECT_FALSE(Benutzerpasswort::Ersten_Benutzer_Anlegen(d, QStringLiteral("Zweiter"), QStringLiteral("start")));
    d.close();
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Login(QStringLiteral("Verwalter"), QStringLiteral("start")));
    EXPECT_TRUE(dm.Recht_Programmeinstellungen && dm.Recht_Vertrag_Loeschen && dm.Recht_Zugang_Bebaut);
    EXPECT_EQ(window.rechteverwaltung, 1);
}

TEST_F(LoginTest, CommitteeCodeOnlyWhenActive)
{
    TDM_Datenbanken dm;
    dm.Set_GAA_Kennung(5);
    EXPECT_EQ(dm.Get_GAA_Kennung(), -1);
    dm.GAA_Kennung_Aktiv = true;
    EXPECT_EQ(dm.Get_GAA_Kennung(), -1); // stored as -1 while it was off
    dm.Set_GAA_Kennung(5);
    EXPECT_EQ(dm.Get_GAA_Kennung(), 5);
}

TEST_F(LoginTest, RegisterNumbers)
{
    const int jahr = QDate::currentDate().year();
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    int nr = -1, j = -1;
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, -1, 0)); // empty table
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(j, jahr);

    auto vertrag = [&](int id, const QString &nrStr, int regJahr, int gaa) {
        exec(
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {id,
             nrStr.toInt() ? nrStr.toInt() : QString(nrStr).remove(QRegularExpression(QStringLiteral("\\D+$"))).toInt(),
             nrStr, regJahr, gaa});
    };
    vertrag(1, QStringLiteral("57"), jahr - 1, 1);
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, -1, 0)); // a new year starts at 1
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(j, jahr);
    vertrag(2, QStringLiteral("57"), jahr, 1);
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, -1, 0));
    EXPECT_EQ(nr, 58);
    EXPECT_EQ(j, jahr);
    vertrag(3, QStringLiteral("12"), 2022, 1);
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, -1, 2022));
    EXPECT_EQ(nr, 13);
    EXPECT_EQ(j, 2022);
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, -1, 2021));
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(j, 2021);

    // with committee codes each committee counts on its own
    vertrag(4, QStringLiteral("3"), jahr, 2);
    dm.GAA_Kennung_Aktiv = true;
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, 2, 0));
    EXPECT_EQ(nr, 4);
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, 1, 0));
    EXPECT_EQ(nr, 58);
    dm.GAA_Kennung_Aktiv = false;
    EXPECT_TRUE(dm.Get_Next_RegNr(nr, j, 2, 0)); // off: the code is ignored
    EXPECT_EQ(nr, 58);
    int last = 0, lastYear = 0;
    dm.Get_Last_RegNr(last, lastYear, -1, 0);
    EXPECT_EQ(last, 57);
    EXPECT_EQ(lastYear, jahr);

    // text numbers
    vertrag(5, QStringLiteral("007a"), 2020, 1);
    struct Case {
        const char *text;
        bool vergeben;
    };
    const Case cases[] = {{"7A", true},  {"7a", true},  {"0007A", true}, {"7b", false}, {"7", false},
                          {"abc", true}, {"000", true}, {"", true},      {" 7a ", true}};
    for (const Case &c : cases)
        EXPECT_EQ(dm.Check_RegNr_Doppelt_Neu(QString::fromUtf8(c.text), 2020, -1), c.vergeben) << c.text;
    EXPECT_FALSE(dm.Check_RegNr_Doppelt_Neu(QStringLiteral("0012"), 2022, -1) == false); // 0012 is 12: taken
    EXPECT_TRUE(dm.RegNr_Exists(12, 2022, -1));

    QString text;
    dm.Get_RegNr_von_ID(5, text, j);
    EXPECT_EQ(text, QStringLiteral("007a"));
    EXPECT_EQ(j, 2020);
    EXPECT_THROW(dm.Get_RegNr_von_ID(99, text, j), EVertragExistiertNicht);
}

// A user without a password is refused, also once the common key exists,
// and nothing is stored for him: an administrator sets the password.
TEST_F(LoginTest, UserWithoutPasswordIsRefused)
{
    const QString schluessel = QStringLiteral("Gx7Q2kLm");
    Registry(RegistryRoot::LocalMachine)
        .writeString(QStringLiteral("Software\\QZSoftware\\Allgemein"), QStringLiteral("Schluessel"), schluessel);
    const QString keinPasswort = QStringLiteral("Für diesen Benutzer ist kein Passwort gesetzt. Bitte lassen Sie sich "
                                                "von Ihrem Administrator ein Passwort geben.");
    struct Fall {
        const char *name;
        QVariant gespeichert;
        const char *eingabe;
        QString meldung;
    };
    const Fall faelle[] = {
        {"Leer", QString(), "", keinPasswort},
        {"Null", QVariant(), "", keinPasswort},
        {"LeerMitEingabe", QString(), "x", keinPasswort},
        {"Blank", QStringLiteral("  "), "", keinPasswort},
        {"HashLeer", Benutzerpasswort::Hash(QString()), "", keinPasswort},
        {"AltLeer", Text_Verschluesseln(QStringLiteral(""), schluessel), "", keinPasswort},
        {"HashGesetzt", hashX(), "", QStringLiteral("Benutzername oder Passwort ist falsch.")},
        {"AltGesetzt", Text_Verschluesseln(QStringLiteral("x"), schluessel), "",
         QStringLiteral("Benutzername oder Passwort ist falsch.")},
    };
    for (const Fall &f : faelle) {
        const QString name = QString::fromLatin1(f.name);
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("INSERT INTO BENUTZERVERWALTUNG (ID, NAME, PASSWORT, EXPORTIEREN) VALUES "
                            "(GEN_ID(G_BENUTZERVERWALTUNG,1), ?, ?, 1)"),
             {name, f.gespeichert});
        const QString vorher = stored(name);
        dialogs.messages.clear();
        TDM_Datenbanken dm;
        EXPECT_FALSE(dm.Check_Login(name, QString::fromLatin1(f.eingabe)));
        EXPECT_EQ(dialogs.texts(), QStringList {f.meldung});
        EXPECT_FALSE(dm.Recht_Exportieren);
        EXPECT_EQ(window.benutzerId, -1);
        EXPECT_EQ(stored(name), vorher); // nothing stored
    }
    Registry(RegistryRoot::LocalMachine)
        .deleteValue(QStringLiteral("Software\\QZSoftware\\Allgemein"), QStringLiteral("Schluessel"));
}

namespace {

// The median time of the logins, in ms.
double medianMs(TDM_Datenbanken &dm, const QStringList &namen, const QString &passwort)
{
    std::vector<double> zeiten;
    for (const QString &name : namen) {
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_FALSE(dm.Check_Login(name, passwort));
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

} // namespace

// An unknown name and a known one with a wrong password get the same answer
// after the same work (one run of the slow hash), so neither the text nor
// the time tells whether a user of that name exists.
TEST_F(LoginTest, UnknownAndKnownNamesAreAnsweredAlikeInTheSameTime)
{
    QStringList bekannt;
    QStringList unbekannt;
    for (int i = 0; i < 5; ++i) {
        bekannt << QStringLiteral("Bekannt%1").arg(i);
        unbekannt << QStringLiteral("Unbekannt%1").arg(i);
        addUser(bekannt.last(), hashX());
    }
    TDM_Datenbanken dm;
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Vorlauf"), QStringLiteral("y"))); // the first run makes the stand-in
    const double zeitBekannt = medianMs(dm, bekannt, QStringLiteral("y"));
    const double zeitUnbekannt = medianMs(dm, unbekannt, QStringLiteral("y"));
    EXPECT_GT(zeitUnbekannt, 0.5 * zeitBekannt) << zeitUnbekannt << " ms / " << zeitBekannt << " ms";
    EXPECT_LT(zeitUnbekannt, 2.0 * zeitBekannt) << zeitUnbekannt << " ms / " << zeitBekannt << " ms";
    EXPECT_EQ(dialogs.texts(), QStringList(11, QStringLiteral("Benutzername oder Passwort ist falsch.")));
}

// Failures in a row under one name, known or not, make the name wait a
// growing time; the count lies in the database, so a restart of the program
// does not reset it, and the message says from when to try again.
TEST_F(LoginTest, RepeatedFailuresDelayTheNameAlsoAfterARestart)
{
    addUser(QStringLiteral("Meier"), hashX());
    const QString falsch = QStringLiteral("Benutzername oder Passwort ist falsch.");
    const QRegularExpression erneut(
        QStringLiteral("^Benutzername oder Passwort ist falsch\\. Bitte versuchen Sie es ab "
                       "\\d\\d:\\d\\d:\\d\\d Uhr erneut\\.$"));
    const QRegularExpression gesperrt(
        QStringLiteral("^Nach mehreren fehlgeschlagenen Anmeldungen unter diesem Namen ist die Anmeldung an diesem "
                       "Arbeitsplatz vorübergehend gesperrt\\. Bitte versuchen Sie es ab \\d\\d:\\d\\d:\\d\\d Uhr "
                       "erneut\\. Ein Administrator hebt die Sperre in DBWart auf \\(Programmbenutzer, "
                       "\"Anmeldesperre aufheben\"\\)\\.$"));
    for (const QString &name : {QStringLiteral("Meier"), QStringLiteral("Niemand")}) {
        SCOPED_TRACE(name.toStdString());
        dialogs.messages.clear();
        {
            TDM_Datenbanken dm;
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(dm.Check_Login(name, QStringLiteral("falsch")));
        }
        ASSERT_EQ(dialogs.texts().size(), 3);
        EXPECT_EQ(dialogs.texts().mid(0, 2), QStringList(2, falsch));
        EXPECT_TRUE(erneut.match(dialogs.texts().at(2)).hasMatch()) << dialogs.texts().at(2).toStdString();
        // the program started anew: even the right password waits
        dialogs.messages.clear();
        TDM_Datenbanken neu;
        EXPECT_FALSE(neu.Check_Login(name, QStringLiteral("x")));
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(gesperrt.match(dialogs.texts().at(0)).hasMatch()) << dialogs.texts().at(0).toStdString();
        EXPECT_EQ(window.benutzerId, -1);
    }
    // the time passed: the right password logs in and the count starts afresh
    exec(QStringLiteral("UPDATE ANMELDEFEHLER SET GESPERRT_BIS = CURRENT_TIMESTAMP - 1"));
    dialogs.messages.clear();
    TDM_Datenbanken dm;
    EXPECT_TRUE(dm.Check_Login(QStringLiteral("Meier"), QStringLiteral("x")));
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Meier"), QStringLiteral("falsch")));
    EXPECT_EQ(dialogs.texts(), QStringList {falsch});
}

// The user table finds a name also with blanks after it: every such
// spelling counts under the one name, so no blank buys a guess more, for a
// known name as for an unknown one, and the waiting name waits in every
// spelling.
TEST_F(LoginTest, TrailingBlanksCountUnderTheNameTheyFind)
{
    addUser(QStringLiteral("Verwalter"), hashX());
    const QString falsch = QStringLiteral("Benutzername oder Passwort ist falsch.");
    const QRegularExpression erneut(QStringLiteral("^Benutzername oder Passwort ist falsch\\. Bitte versuchen Sie es "
                                                   "ab \\d\\d:\\d\\d:\\d\\d Uhr erneut\\.$"));
    const QRegularExpression gesperrt(QStringLiteral("^Nach mehreren fehlgeschlagenen Anmeldungen unter diesem Namen "
                                                     "ist die Anmeldung an diesem Arbeitsplatz vorübergehend "
                                                     "gesperrt\\."));
    for (const QString &name : {QStringLiteral("Verwalter"), QStringLiteral("Niemand")}) {
        SCOPED_TRACE(name.toStdString());
        dialogs.messages.clear();
        TDM_Datenbanken dm;
        EXPECT_FALSE(dm.Check_Login(name, QStringLiteral("falsch")));
        EXPECT_FALSE(dm.Check_Login(name + QLatin1Char(' '), QStringLiteral("falsch")));
        // the third failure of the name, in a third spelling
        EXPECT_FALSE(dm.Check_Login(name + QStringLiteral("   "), QStringLiteral("falsch")));
        ASSERT_EQ(dialogs.texts().size(), 3);
        EXPECT_EQ(dialogs.texts().mid(0, 2), QStringList(2, falsch));
        EXPECT_TRUE(erneut.match(dialogs.texts().at(2)).hasMatch()) << dialogs.texts().at(2).toStdString();
        // now the name waits, with or without blanks, also for the right password
        for (const QString &schreibweise : {name, name + QLatin1Char(' '), name + QStringLiteral("  ")}) {
            dialogs.messages.clear();
            EXPECT_FALSE(dm.Check_Login(schreibweise, QStringLiteral("x")));
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(gesperrt.match(dialogs.texts().at(0)).hasMatch()) << dialogs.texts().at(0).toStdString();
        }
        EXPECT_EQ(window.benutzerId, -1);
    }
    // one row per name in the table, under its hash only
    fb::Database other;
    other.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
    other.open();
    fb::Transaction t(&other);
    fb::Statement s(&other, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*), MIN(FEHLVERSUCHE), MAX(FEHLVERSUCHE) FROM ANMELDEFEHLER"));
    s.execute();
    EXPECT_EQ(s.asInteger(0), 2);
    EXPECT_EQ(s.asInteger(1), 3);
    EXPECT_EQ(s.asInteger(2), 3);
    s.close();
    t.commit();
}

namespace {

const char *const kAnmeldeordner = "QZ_ANMELDUNG_ORDNER";

} // namespace

// One guessing program of the test below, in a process of its own: it
// attaches, says it is ready, waits for the start file and tries one
// password under its spelling of the name.
TEST(AnmeldungArbeitsplatz, RaetEinPasswort)
{
    const QString ordner = qEnvironmentVariable(kAnmeldeordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "only as a program of LoginTest.SimultaneousGuessesAreCountedOneAfterAnother";
    test::ProgrammFenster fenster(ordner);
    test::RecordingDialogs meldungen;
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    QFile bereit(ordner + QStringLiteral("/bereit_") + qEnvironmentVariable("QZ_ANMELDUNG_NR"));
    ASSERT_TRUE(bereit.open(QIODevice::WriteOnly));
    bereit.close();
    QElapsedTimer uhr;
    uhr.start();
    while (!QFile::exists(ordner + QStringLiteral("/start")) && uhr.elapsed() < 60000)
        QThread::msleep(2);
    EXPECT_FALSE(dm.Check_Login(qEnvironmentVariable("QZ_ANMELDUNG_NAME"), QStringLiteral("geraten")));
    for (const QString &t : meldungen.texts())
        std::printf("MELDUNG %s\n", qPrintable(t));
}

// Six programs guess the password of one name at the same moment, each
// under another spelling of it: the attempts are counted one after another,
// so the name that must wait after its next failure lets one of them check
// its password and keeps the other five out; the count holds every attempt
// that was checked, and no more.
TEST_F(LoginTest, SimultaneousGuessesAreCountedOneAfterAnother)
{
    addUser(QStringLiteral("Verwalter"), hashX());
    // twelve failures before at this workstation (the programs' own), their
    // wait over
    const QString kennung = Anmeldefehler::Kennung(QStringLiteral("Verwalter"));
    exec(
        QStringLiteral("INSERT INTO ANMELDEFEHLER (KENNUNG, NAME_KENNUNG, ARBEITSPLATZ, FEHLVERSUCHE, GESPERRT_BIS) "
                       "VALUES (?, ?, ?, 12, CURRENT_TIMESTAMP - 1)"),
        {Anmeldefehler::Zeilenkennung(kennung, Anmeldefehler::Arbeitsplatz()), kennung, Anmeldefehler::Arbeitsplatz()});
    constexpr int kProgramme = 6;
    QList<std::shared_ptr<QProcess>> prozesse;
    for (int i = 0; i < kProgramme; ++i) {
        auto p = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kAnmeldeordner), db.folder());
        env.insert(QStringLiteral("QZ_ANMELDUNG_NR"), QString::number(i));
        env.insert(QStringLiteral("QZ_ANMELDUNG_NAME"), QStringLiteral("Verwalter") + QString(i, QLatin1Char(' ')));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AnmeldungArbeitsplatz.RaetEinPasswort")});
        ASSERT_TRUE(p->waitForStarted());
        prozesse << p;
    }
    // all attached, then at once
    QElapsedTimer uhr;
    uhr.start();
    auto alleBereit = [&] {
        for (int i = 0; i < kProgramme; ++i)
            if (!QFile::exists(db.folder() + QStringLiteral("/bereit_%1").arg(i)))
                return false;
        return true;
    };
    while (!alleBereit() && uhr.elapsed() < 120000)
        QThread::msleep(5);
    ASSERT_TRUE(alleBereit());
    QFile start(db.folder() + QStringLiteral("/start"));
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    start.close();
    int geprueft = 0;
    int abgewiesen = 0;
    for (const auto &p : prozesse) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString ausgabe = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ausgabe.toStdString();
        geprueft += int(ausgabe.count(QStringLiteral("MELDUNG Benutzername oder Passwort ist falsch.")));
        abgewiesen += int(ausgabe.count(QStringLiteral("MELDUNG Nach mehreren fehlgeschlagenen Anmeldungen")));
    }
    EXPECT_EQ(geprueft, 1);
    EXPECT_EQ(abgewiesen, kProgramme - 1);
    fb::Database other;
    other.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
    other.open();
    fb::Transaction t(&other);
    fb::Statement s(&other, &t);
    s.setSql(QStringLiteral("SELECT FEHLVERSUCHE FROM ANMELDEFEHLER"));
    s.execute();
    EXPECT_EQ(s.asInteger(0), 13);
    s.next();
    EXPECT_TRUE(s.eof()) << "one row for every spelling";
    s.close();
    t.commit();
}

// Guesses under a real name at one workstation keep that workstation
// waiting, also for the right password: from the eleventh failure a quarter
// of an hour, and each later guess again. The owner of the name logs in at
// another workstation all the same, which leaves the count of the first;
// the administrator sees where the name waits and since when, and lifts the
// wait at every workstation.
TEST_F(LoginTest, GuessesAtOneWorkstationDoNotLockTheOwnerOutAtAnother)
{
    addUser(QStringLiteral("Meier"), hashX());
    const QString kennung = Anmeldefehler::Kennung(QStringLiteral("Meier"));
    const QString gast = QStringLiteral("gast an rechner-a");
    const QString eigener = QStringLiteral("meier an rechner-b");
    const auto anmelden = [&](const QString &arbeitsplatz, const QString &passwort) {
        TDM_Datenbanken dm;
        dm.Anmeldearbeitsplatz = arbeitsplatz;
        return dm.Check_Login(QStringLiteral("Meier"), passwort);
    };
    // eleven guesses at the guest's workstation, each after the wait before
    for (int i = 0; i < 11; ++i) {
        exec(QStringLiteral("UPDATE ANMELDEFEHLER SET GESPERRT_BIS = CURRENT_TIMESTAMP - 1"));
        EXPECT_FALSE(anmelden(gast, QStringLiteral("geraten")));
    }
    QList<Anmeldefehler::Sperre> sperren;
    {
        fb::Database d;
        d.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        d.open();
        sperren = Anmeldefehler::Sperren(d, kennung);
    }
    ASSERT_EQ(sperren.size(), 1);
    EXPECT_EQ(sperren[0].Arbeitsplatz, gast);
    EXPECT_EQ(sperren[0].Fehlversuche, 11);
    EXPECT_TRUE(sperren[0].Seit.isValid());
    EXPECT_GE(sperren[0].Seit.secsTo(sperren[0].Bis), 15 * 60);
    // the right password waits there
    dialogs.messages.clear();
    EXPECT_FALSE(anmelden(gast, QStringLiteral("x")));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Nach mehreren fehlgeschlagenen Anmeldungen")));
    // the owner at his own workstation is let in, and the guest's count stays
    EXPECT_TRUE(anmelden(eigener, QStringLiteral("x")));
    EXPECT_FALSE(anmelden(gast, QStringLiteral("x")));
    // the administrator lifts the wait everywhere
    {
        fb::Database d;
        d.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        d.open();
        EXPECT_TRUE(Anmeldefehler::Aufheben(d, kennung));
        EXPECT_TRUE(Anmeldefehler::Sperren(d, kennung).isEmpty());
    }
    EXPECT_TRUE(anmelden(gast, QStringLiteral("x")));
}

// A workstation that logged in names both its attachments after the program
// user as the user table holds him and its machine, so that the
// administration tool's list of connections tells the workstations apart.
TEST_F(LoginTest, TheLoginNamesTheAttachmentsAfterTheUserAndTheMachine)
{
    addUser(QStringLiteral("Verwalter"), hashX());
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Login(QStringLiteral("Verwalter "), QStringLiteral("x")));
    for (fb::Database *d :
         {static_cast<fb::Database *>(dm.IBDatabase_Quendra), static_cast<fb::Database *>(dm.SQLConnectionQuendra)}) {
        fb::Transaction t(d);
        fb::Statement s(d, &t);
        s.setSql(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'QZ_BENUTZER'), "
                                "RDB$GET_CONTEXT('USER_SESSION', 'QZ_RECHNER'), "
                                "RDB$GET_CONTEXT('USER_SESSION', 'QZ_PROGRAMM') FROM RDB$DATABASE"));
        s.execute();
        EXPECT_EQ(s.asString(0), QStringLiteral("Verwalter"));
        EXPECT_EQ(s.asString(1), QSysInfo::machineHostName());
        EXPECT_EQ(s.asString(2), QStringLiteral("Quendra"));
        s.close();
        t.commit();
    }
}

// A new workstation whose settings lead to no database: the login offers the
// path settings at once, without the engine's message and without a new
// start, and goes on with the database they name; declined, or left as they
// were, the program ends.
TEST_F(LoginTest, ADatabaseThatIsNotFoundOffersTheSettingsAtOnce)
{
    addUser(QStringLiteral("Verwalter"), hashX());
    const QString leer = db.folder() + QStringLiteral("/leer/");
    const QString frage = QStringLiteral("Die Datenbank \"%1quendra.gdb\" wurde nicht gefunden: die Einstellungen "
                                         "dieses Arbeitsplatzes nennen den Ordner der Datenbanken noch nicht")
                              .arg(leer);
    struct Fall {
        ModalResult antwort;
        bool richtigerOrdner; // the clerk enters the folder of the databases
        bool angemeldet;
        int pfadeinstellungen;
        int meldungen;
    };
    const Fall faelle[] = {
        {ModalResult::Yes, true, true, 1, 1},
        {ModalResult::No, true, false, 0, 1},
        {ModalResult::Yes, false, false, 1, 2},
    };
    for (const Fall &f : faelle) {
        window.settings.SetPfad_Datenbank(leer);
        window.pfadeinstellungen = 0;
        window.pfadeinstellungenAendern = [&](TModulspezifische_Einstellungen &s) {
            if (f.richtigerOrdner)
                s.SetPfad_Datenbank(db.folder());
        };
        dialogs.messages.clear();
        dialogs.answers = {f.antwort};
        TDM_Datenbanken dm;
        EXPECT_EQ(dm.Check_Login(QStringLiteral("Verwalter"), QStringLiteral("x")), f.angemeldet);
        EXPECT_EQ(window.pfadeinstellungen, f.pfadeinstellungen);
        EXPECT_TRUE(dialogs.databaseErrors.isEmpty());
        ASSERT_EQ(dialogs.messages.size(), f.meldungen) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(frage)) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(dialogs.messages[0].buttons, DialogButton::Yes | DialogButton::No);
    }
}
