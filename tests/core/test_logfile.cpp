/*
 * Exercises the debug log from the shape of a single line up to the start of a whole program, then
 * the tables that turn version numbers into names, and last the window that shows SQL texts. The
 * start tests pass a program path, its arguments and a temporary folder to
 * Debuglog_Initialisieren, then read the resulting file back from disk. That call fills state
 * shared by the whole process, reached through Debuglog() and logfile::zustand(), so the fixture
 * ends the log after each of its tests. The line tests build their own TDLogFile objects instead
 * and need no program start.
 */
#include "core/logfile.h"
#include "core/tdlogfile.h"
#include "core/ui/tformsqlbildschirm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty lines are dropped, so the final line break adds no entry. A file that cannot be opened
// gives the same empty list as an empty one; tests that must tell them apart ask QFile::exists.
QStringList zeilen(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A program file in its own folder below the temporary folder.
QString programmIn(const QTemporaryDir &dir)
{
    // The log is expected beside the program, so the program gets a folder of its own, whose
    // rights a test can change without touching the rest of dir.
    QDir(dir.path()).mkpath(QStringLiteral("programm"));
    const QString pfad = dir.filePath(QStringLiteral("programm/quendra"));
    QFile f(pfad);
    // Opening for writing is enough to create the empty file; the destructor of f closes it.
    f.open(QIODevice::WriteOnly);
    return pfad;
}

class LogfileTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the log is ended while its folders still exist.
    void TearDown() override { Debuglog_Beenden(); }
    QTemporaryDir dir, temp;
};

} // namespace

TEST_F(LogfileTest, LineShapes)
{
    // Zeile takes the time as an argument, which makes the expected text exact; Schreibe takes
    // none, so its stamp can only be matched by pattern further down.
    const QString zeit = QStringLiteral("12:34:56");
    struct Fall {
        const char *format;
        QVariantList argumente;
        bool zeitstempel;
        QString erwartet;
    };
    // A lone "=" or "-" becomes a rule of 79 characters. With more text behind it the mark is
    // merely dropped, so "==" gives "=" and "-abc" gives "abc". Marked lines carry no time even
    // with the stamp switched on. A "%" without arguments stays as it is, and %x writes capitals:
    // 255 becomes FF.
    const Fall faelle[] = {
        {"=", {}, true, QString(79, QLatin1Char('='))},
        {"-", {}, true, QString(79, QLatin1Char('-'))},
        {"!x", {}, true, QStringLiteral("x")},
        {"abc", {}, true, QStringLiteral("12:34:56   abc")},
        {"abc", {}, false, QStringLiteral("abc")},
        {"==", {}, true, QStringLiteral("=")},
        {"-abc", {}, true, QStringLiteral("abc")},
        {"!Log File:  %s", {QStringLiteral("\t/a/b")}, true, QStringLiteral("Log File:  \t/a/b")},
        {"%s %d.%d (Build %d) %s",
         {QStringLiteral("Linux"), 6, 1, 0, QStringLiteral("x")},
         false,
         QStringLiteral("Linux 6.1 (Build 0) x")},
        {"100%", {}, true, QStringLiteral("12:34:56   100%")},
        {"%d%% %x", {5, 255}, false, QStringLiteral("5% FF")},
    };
    for (const Fall &f : faelle) {
        TDLogFile log(dir.filePath(QStringLiteral("log.txt")), false, false, f.zeitstempel, false);
        EXPECT_EQ(log.Zeile(QString::fromLatin1(f.format), f.argumente, zeit), f.erwartet) << f.format;
    }

    // written lines, each closed at once
    const QString datei = dir.filePath(QStringLiteral("log.txt"));
    TDLogFile log(datei, false, true, true, false);
    EXPECT_FALSE(QFile::exists(datei)); // no header outside debug mode
    log.Schreibe(QStringLiteral("="));
    log.Schreibe(QStringLiteral("!x"));
    log.Schreibe(QStringLiteral("abc"));
    // Read while log is still alive, so each line has to be in the file by the time Schreibe
    // returns.
    const QStringList z = zeilen(datei);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], QString(79, QLatin1Char('=')));
    EXPECT_EQ(z[1], QStringLiteral("x"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d   abc$")).match(z[2]).hasMatch())
        << qPrintable(z[2]);

    // append mode keeps the file, otherwise it is deleted
    TDLogFile anhaengen(datei, true, true, true, false);
    // Opening in append mode must neither shorten the file nor add a line of its own: still the
    // three from above.
    EXPECT_EQ(zeilen(datei).size(), 3);
    // The constructor itself removes the old file, before anything is written.
    TDLogFile neu(datei, false, true, true, false);
    EXPECT_FALSE(QFile::exists(datei));
}

TEST_F(LogfileTest, DebugSwitch)
{
    struct Fall {
        QStringList parameter;
        bool an;
    };
    // The switch needs a leading "-" or "/" and must be the whole argument; case and position do
    // not matter. Hence "-debugx" and "--debug" fail.
    const Fall faelle[] = {
        {{"-DEBUG"}, true}, {{"/debug"}, true},   {{"x", "-Debug"}, true}, {{}, false},
        {{"debug"}, false}, {{"-debugx"}, false}, {{"--debug"}, false},    {{"/SHOW_SQL"}, false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(logfile::Debug_Schalter(dir.path(), f.parameter), f.an) << qPrintable(f.parameter.join(' '));
    // Created only after the loop: its mere presence in the folder switches debugging on, even
    // empty and without parameters, and would turn the false cases above true.
    QFile(dir.filePath(QStringLiteral("debug.debug"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(logfile::Debug_Schalter(dir.path(), {}));
}

TEST_F(LogfileTest, HeaderOnlyInDebugMode)
{
    const QString programm = programmIn(dir);
    const QString log = QFileInfo(programm).absolutePath() + QStringLiteral("/HHDebug.txt");

    Debuglog_Initialisieren({programm, {programm, QStringLiteral("-DEBUG"), QStringLiteral("x y")}, temp.path()});
    ASSERT_NE(Debuglog(), nullptr);
    EXPECT_EQ(Debuglog()->Filename(), log);
    EXPECT_EQ(logfile::zustand()._ModuleName, QStringLiteral("quendra"));
    EXPECT_EQ(logfile::zustand()._RunDir, QFileInfo(programm).absolutePath());
    const QStringList z = zeilen(log);
    // An assertion that stops the test, since first() and last() must not be called on an empty
    // list.
    ASSERT_GE(z.size(), 20);
    EXPECT_EQ(z.first(), QString(79, QLatin1Char('=')));
    EXPECT_EQ(z.last(), QString(79, QLatin1Char('=')));
    // contains() on a list compares whole lines, so the padding blanks and the tab belong to the
    // expected format.
    EXPECT_TRUE(z.contains(QStringLiteral("Log File:             \t") + log));
    EXPECT_TRUE(z.contains(QStringLiteral("DecimalSeparator:      \t,")));
    EXPECT_TRUE(z.contains(QStringLiteral("EXE Path =          \t") + programm));
    // The program path is left out, and " | " separates the parameters, so the blank inside "x y"
    // stays recognisable as part of one value.
    EXPECT_TRUE(z.contains(QStringLiteral("Cmdline Param(s) =  \t-DEBUG | x y")));
    EXPECT_TRUE(z.contains(QStringLiteral("_hhInstalled =      \tNO")));
    EXPECT_TRUE(z.contains(QStringLiteral("_ieInstalled =      \tNO")));
    EXPECT_TRUE(z.contains(QStringLiteral("Qt Version =        \t") + QString::fromLatin1(qVersion())));
    // the program's one version, as its title and about box show it
    EXPECT_TRUE(z.contains(QStringLiteral("EXE Version =       \t17.3.1.0")));
    EXPECT_TRUE(z.filter(QRegularExpression(QStringLiteral("^Locale: +\tde_DE \\("))).size() == 1);

    // without switch and file no log remains after the start
    Debuglog_Initialisieren({programm, {programm}, temp.path()});
    EXPECT_FALSE(Debuglog()->DebugMode());
    // The first start left a log at this path, so the second start has to remove it, not just
    // refrain from writing.
    EXPECT_FALSE(QFile::exists(log));
}

// Passwords of the command line never reach the log, and the log is for
// its user only.
TEST_F(LogfileTest, PasswordsOfTheCommandLineAreMasked)
{
    const QString programm = programmIn(dir);
    const QString log = QFileInfo(programm).absolutePath() + QStringLiteral("/HHDebug.txt");
    // an older log that anybody could read
    {
        QFile alt(log);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    Debuglog_Initialisieren({programm,
                             {programm, QStringLiteral("-debug"), QStringLiteral("\\WE_PASSWORT:Geheim1"),
                              QStringLiteral("\\mdb_passwort:Geheim 2"), QStringLiteral("\\WE_USER:meier"),
                              QStringLiteral("/Password=Geheim3")},
                             temp.path()});
    const QStringList z = zeilen(log);
    // Without this, an empty or missing log would pass the search for "Geheim" below.
    ASSERT_GE(z.size(), 20);
    EXPECT_TRUE(z.filter(QStringLiteral("Geheim")).isEmpty())
        << qPrintable(z.filter(QStringLiteral("Geheim")).join('\n'));
    // Only the value after ":" or "=" is replaced, including one with a blank such as "Geheim 2";
    // name, spelling and separator stay, and the user name remains readable.
    EXPECT_TRUE(z.contains(QStringLiteral("Cmdline Param(s) =  \t-debug | \\WE_PASSWORT:*** | \\mdb_passwort:*** | "
                                          "\\WE_USER:meier | /Password=***")));
    EXPECT_EQ(z.filter(QStringLiteral("Actual CmdLine")).size(), 1);
    EXPECT_TRUE(
        z.filter(QStringLiteral("Actual CmdLine"))
            .value(0)
            .endsWith(QStringLiteral(" -debug \\WE_PASSWORT:*** \\mdb_passwort:*** \\WE_USER:meier /Password=***")));

    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
    // The mask strips the file type bits from st_mode. The log existed with mode 0644, so 0600
    // shows that the rights of an existing file are narrowed too.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // a new file as well
    Debuglog_Beenden();
    // The file must be gone before the next start, or it would simply keep the 0600 it already
    // has.
    QFile::remove(log);
    Debuglog_Initialisieren({programm, {programm, QStringLiteral("-debug")}, temp.path()});
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogfileTest, UnwritableFolderMovesToTemporaryFolder)
{
    // a "folder" that is a file can never be written, also not as root
    const QString datei = dir.filePath(QStringLiteral("keinordner"));
    QFile(datei).open(QIODevice::WriteOnly);
    const QString programm = datei + QStringLiteral("/quendra");
    EXPECT_FALSE(logfile::Verzeichnis_Beschreibbar(datei));
    Debuglog_Initialisieren({programm, {programm, QStringLiteral("/debug")}, temp.path()});
    EXPECT_EQ(logfile::zustand().LogVerzeichnis, temp.path());
    EXPECT_EQ(Debuglog()->Filename(), temp.filePath(QStringLiteral("HHDebug.txt")));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("HHDebug.txt"))));

    // a log file named in a missing folder keeps its name in the temporary folder
    TDLogFile log(dir.filePath(QStringLiteral("fehlt/eigen.txt")), false, false, true, false);
    // No temporary folder is passed to this object; it comes from the state that
    // Debuglog_Initialisieren set above, so that call has to come first.
    EXPECT_EQ(log.Filename(), temp.filePath(QStringLiteral("eigen.txt")));

    // a read-only program folder (root may write anyway)
    if (geteuid() != 0) {
        const QString programm2 = programmIn(dir);
        const QString ordner = QFileInfo(programm2).absolutePath();
        // The execute right stays so that the folder can still be entered; only writing is taken
        // away.
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        Debuglog_Initialisieren({programm2, {programm2, QStringLiteral("-debug")}, temp.path()});
        EXPECT_EQ(logfile::zustand().LogVerzeichnis, temp.path());
        // Gives the write right back so that dir can delete its contents at the end. The check
        // before it is an EXPECT, so this line is reached even when it fails.
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(Logfile, FriendlyVersionNames)
{
    struct Fall {
        const char *version, *name;
    };
    // Each name holds from its version up to the next entry: 5.2.3668.9 is still 1.4, 5.2.3669.0
    // is 1.4a. Parts compare from left to right, so 65535 in the last part does not lift 4.72.7289
    // to 4.72.7290. An empty version gives an empty name.
    const Fall hh[] = {
        {"4.74.8702.0", "1.3"}, {"5.2.3669.0", "1.4a"}, {"5.2.3790.0", "> 1.4a"},     {"5.2.3668.9", "1.4"},
        {"4.74.8702.1", "1.3"}, {"4.72.7290.0", "1.0"}, {"4.72.7289.65535", "< 1.0"}, {"", ""},
    };
    for (const Fall &f : hh)
        EXPECT_EQ(logfile::Get_hhFriendlyVerStr(QString::fromLatin1(f.version)), QString::fromLatin1(f.name))
            << f.version;
    // Same rule of lower bounds: build 2179 falls just short of 2180 and gets the name before it.
    // Above the table, the version itself becomes part of the text.
    const Fall ie[] = {
        {"7.0.5730.11", ">= Internet Explorer 7.0.5730.11"},
        {"6.0.3790.0", "Internet Explorer 6 (Windows Server 2003)"},
        {"6.0.2900.2180", "Internet Explorer 6 (Windows XP SP2)"},
        {"6.0.2900.2179", "Internet Explorer 6 SP1"},
        {"5.50.4134.600", "Internet Explorer 5.5"},
        {"4.40.308.0", "Internet Explorer 1.0 (Plus!)"},
        {"4.40.307.0", "< Internet Explorer 1.0 (Plus!)"},
        {"", ""},
    };
    for (const Fall &f : ie)
        EXPECT_EQ(logfile::Get_ieFriendlyVerStr(QString::fromLatin1(f.version)), QString::fromLatin1(f.name))
            << f.version;

    // old builds kept their number in the fourth part
    EXPECT_EQ(logfile::Versionstext(logfile::Korrigiere_IE_Version({4, 70, 0, 1155})), QStringLiteral("4.70.1155.0"));
    EXPECT_EQ(logfile::Versionstext(logfile::Korrigiere_IE_Version({4, 71, 0, 5})), QStringLiteral("4.71.0.5"));
    EXPECT_EQ(logfile::Versionstext(logfile::Korrigiere_IE_Version({4, 70, 1, 5})), QStringLiteral("4.70.1.5"));

    // the client library this binary has loaded
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)*$")).match(logfile::Firebird_Client_Version()).hasMatch())
        << qPrintable(logfile::Firebird_Client_Version());
}

TEST(SQLBildschirm, SingleAndDoubleView)
{
    for (const bool einzeln : {true, false}) {
        TFormSQLBildschirm form;
        EXPECT_EQ(form.size(), QSize(784, 587));
        form.Einzelansicht = einzeln;
        form.MemoAlt->setPlainText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        form.MemoNeu->setPlainText(QStringLiteral("SELECT 2 FROM RDB$DATABASE"));
        form.show();
        // The second size also tests halves that do not divide evenly: an area 601 wide gives two
        // memos of 300, with the spare pixel between them because the right one must end at the
        // edge.
        for (const QSize groesse : {QSize(784, 587), QSize(601, 400)}) {
            form.resize(groesse);
            // Lets pending resize and layout events run before the geometry is read.
            QApplication::processEvents();
            const QWidget *flaeche = form.MemoAlt->parentWidget();
            const int breite = flaeche->width();
            if (einzeln) {
                EXPECT_FALSE(form.MemoNeu->isVisible());
                EXPECT_EQ(form.MemoAlt->geometry(), flaeche->rect());
            } else {
                EXPECT_TRUE(form.MemoNeu->isVisible());
                EXPECT_EQ(form.MemoAlt->x(), 0);
                EXPECT_EQ(form.MemoAlt->width(), breite / 2);
                EXPECT_EQ(form.MemoNeu->width(), breite / 2);
                // QRect::right() is x + width - 1, hence the + 1.
                EXPECT_EQ(form.MemoNeu->geometry().right() + 1, breite);
            }
        }
        // Also runs in single view, where MemoNeu is hidden but its text must still be copied.
        form.Button_CopyNeu->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SELECT 2 FROM RDB$DATABASE"));
        form.Button_CopyAlt->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        form.Button_Schliessen->click();
        // form lives on the stack and is still read here, so closing may only hide it.
        EXPECT_FALSE(form.isVisible());
    }
}
