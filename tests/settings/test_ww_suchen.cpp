/*
 * Searches a folder tree for a program file by name and checks the dialog's hit list, where each
 * path carries the version read from a text file beside the program. Tests build their tree in a
 * temporary folder and start the search through the widgets; the click returns only when the
 * search has ended, so list and messages can be read right after it. Events are still handled
 * meanwhile, which is how Cancel gets through. The list of program folders is shared by all
 * dialogs and is therefore reset after each test.
 */
#include "shell/settings/ui/tww_suchenf.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A folder tree with program files; files are written with their text.
class WW_Suchen : public ::testing::Test
{
protected:
    // A test may have stored a lambda that captures its fixture; left in place, it would be called
    // after that fixture is gone.
    void TearDown() override
    {
        TWW_SuchenF::Programmordner() = [] { return QStringList {QStringLiteral("/usr/lib"), QStringLiteral("/opt")}; };
    }

    // Creates missing parent folders first, since opening a file does not. The file is closed when
    // f goes out of scope, so its text is on disk before the path is returned.
    QString datei(const QString &pfad, const QByteArray &text = QByteArray())
    {
        const QString voll = wurzel.filePath(pfad);
        QDir().mkpath(QFileInfo(voll).absolutePath());
        QFile f(voll);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return voll;
    }

    // Two installations, one with a version file and one without; a hidden
    // folder and a link back to the root are not searched.
    void zwei_installationen()
    {
        alt = datei(QStringLiteral("a/libreoffice/program/soffice"));
        datei(QStringLiteral("a/libreoffice/program/bootstraprc"),
              "[Bootstrap]\nInstallMode=<installmode>\nProductKey=LibreOffice 7.4\n");
        neu = datei(QStringLiteral("b/lo/program/soffice"));
        // Shares only the beginning of its name with the file searched for and must not be listed.
        datei(QStringLiteral("b/lo/program/soffice.bin"));
        datei(QStringLiteral(".versteckt/soffice"));
        // If this link were followed, the search would meet the same files again below b/schleife.
        QFile::link(wurzel.path(), wurzel.filePath(QStringLiteral("b/schleife")));
    }

    // The option is switched off first because, while it is checked, the start folder is ignored.
    void suchen_in(TWW_SuchenF &d, const QString &start)
    {
        d.CheckBox_Programmordner->setChecked(false);
        d.ComboBox_Startordner->setEditText(start);
        d.Bt_Suche_starten->click();
    }

    // Keeps the order of the list, so comparisons check the sequence of hits as well.
    QStringList eintraege(const TWW_SuchenF &d) const
    {
        QStringList e;
        for (int i = 0; i < d.LB_Suchergebnis->count(); ++i)
            e << d.LB_Suchergebnis->item(i)->text();
        return e;
    }

    qz::test::RecordingDialogs meldungen;
    QTemporaryDir wurzel;
    QString alt, neu;
};

TEST_F(WW_Suchen, TwoCopiesAreListedWithTheirVersionsAndASelectionEnablesOk)
{
    zwei_installationen();
    TWW_SuchenF d;
    EXPECT_EQ(d.Edit_Dateiname->text(), QStringLiteral("soffice"));
    EXPECT_TRUE(d.CheckBox_Programmordner->isChecked());
    EXPECT_EQ(d.Label_Programmordner->text(), QStringLiteral("Suche nur in den Ordnern /usr/lib und /opt"));
    EXPECT_FALSE(d.Bt_OK->isEnabled());
    suchen_in(d, wurzel.path());
    // The copy in a has ProductKey 7.4 beside it; the one in b has no version file and is shown as
    // 0.0.
    EXPECT_EQ(eintraege(d),
              QStringList({QStringLiteral("Version 7.4  #  ") + alt, QStringLiteral("Version 0.0  #  ") + neu}));
    ASSERT_EQ(meldungen.texts().size(), 1);
    EXPECT_EQ(meldungen.texts().first(), QStringLiteral("Es wurde mindestens eine Version von \"soffice\" gefunden!\r\r"
                                                        "Bitte wählen Sie einen Eintrag aus."));
    // Hits alone do not enable OK; a row has to be selected.
    EXPECT_FALSE(d.Bt_OK->isEnabled());
    // isHidden() is used because isVisible() is false for every child of a dialog not yet shown.
    EXPECT_TRUE(d.Label_Ordner->isHidden());

    d.LB_Suchergebnis->setCurrentRow(1);
    EXPECT_TRUE(d.Bt_OK->isEnabled());
    // Holds the bare path, without the version text shown in the row.
    EXPECT_EQ(d.Programmpfad, neu);
    d.show();
    d.Bt_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(WW_Suchen, TheOptionSearchesOnlyTheProgramFolders)
{
    zwei_installationen();
    // The second folder does not exist: the label still names it, and the search passes over it.
    TWW_SuchenF::Programmordner() = [this] {
        return QStringList {wurzel.filePath(QStringLiteral("b")), wurzel.filePath(QStringLiteral("fehlt"))};
    };
    TWW_SuchenF d;
    EXPECT_TRUE(
        d.Label_Programmordner->text().endsWith(QStringLiteral("/b und ") + wurzel.filePath(QStringLiteral("fehlt"))));
    EXPECT_TRUE(d.CheckBox_Programmordner->toolTip().contains(QStringLiteral(" gesucht. \r In der Regel")));
    // The start folder covers both copies, yet only the one below b is found, because the option
    // is still checked.
    d.ComboBox_Startordner->setEditText(wurzel.path());
    d.Bt_Suche_starten->click();
    EXPECT_EQ(eintraege(d), QStringList {QStringLiteral("Version 0.0  #  ") + neu});
}

TEST_F(WW_Suchen, NothingFoundLeavesOkDisabled)
{
    datei(QStringLiteral("x/soffice.bin"));
    TWW_SuchenF d;
    suchen_in(d, wurzel.path());
    EXPECT_EQ(d.LB_Suchergebnis->count(), 0);
    EXPECT_FALSE(d.Bt_OK->isEnabled());
    EXPECT_EQ(meldungen.texts(), QStringList {QStringLiteral("Datei \"soffice\" wurde nicht gefunden!")});

    // A name of blanks counts as no name: the user is asked for one instead of a search being run.
    d.Edit_Dateiname->setText(QStringLiteral("  "));
    d.Bt_Suche_starten->click();
    EXPECT_EQ(meldungen.texts().last(), QStringLiteral("Bitte geben Sie den Namen der Programmdatei ein."));
}

TEST_F(WW_Suchen, CancelStopsTheSearchAndASecondClickClosesTheDialog)
{
    zwei_installationen();
    TWW_SuchenF d;
    d.show();
    // clicked while the search runs: it stops at the next folder and stays open
    QTimer::singleShot(0, &d, [&d] {
        // The timer was queued before the click and fires while the search handles events, so this
        // runs inside suchen_in.
        EXPECT_TRUE(d.Sucht());
        d.Bt_Abbrechen->click();
    });
    suchen_in(d, wurzel.path());
    EXPECT_FALSE(d.Sucht());
    EXPECT_EQ(meldungen.texts(), QStringList {QStringLiteral("Die Suche wurde vom Anwender abgebrochen!")});
    EXPECT_TRUE(d.isVisible());
    // How far the search got is left open; it only must not have reached both copies.
    EXPECT_LT(d.LB_Suchergebnis->count(), 2);
    // With no search running, the same button now closes the dialog.
    d.Bt_Abbrechen->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);

    // after a completed search Cancel closes at once
    TWW_SuchenF e;
    e.show();
    suchen_in(e, wurzel.path());
    e.Bt_Abbrechen->click();
    EXPECT_FALSE(e.isVisible());
}

TEST_F(WW_Suchen, TheVersionIsThatOfTheInstallationTheFileBelongsTo)
{
    // A major of 0 marks a case without a version. ProductKey wins over the 4.1 listed before it,
    // 7.6.4 is cut to 7.6, a build id gives no version, and sofficerc is not read even with a
    // valid ProductKey.
    const struct {
        const char *datei;
        QByteArray text;
        int major, minor;
    } faelle[] = {
        {"versionrc", "[Version]\nReferenceOOoMajorMinor=4.1\nProductKey=LibreOffice 24.2\n", 24, 2},
        {"bootstraprc", "[Bootstrap]\nProductKey=LibreOffice 7.4\n", 7, 4},
        {"versionrc", "[Version]\nProductVersion=7.6.4\n", 7, 6},
        {"versionrc", "[Version]\nbuildid=40(Build:2)\n", 0, 0},
        {"sofficerc", "ProductKey=LibreOffice 7.4\n", 0, 0},
    };
    int n = 0;
    for (const auto &f : faelle) {
        // Each case gets its own folder, i0 to i4, so no version file of an earlier case lies
        // beside the program.
        const QString ordner = QStringLiteral("i%1/program/").arg(n++);
        const QString programm = datei(ordner + QStringLiteral("soffice"));
        datei(ordner + QLatin1String(f.datei), f.text);
        // Starting at -1 shows that both numbers are set to 0 even when no version is found.
        int major = -1, minor = -1;
        EXPECT_EQ(TWW_SuchenF::Lese_Version(programm, major, minor), f.major > 0) << f.text.toStdString();
        EXPECT_EQ(major, f.major);
        EXPECT_EQ(minor, f.minor);
    }
    // a link takes the version beside the file it points to
    const QString link = wurzel.filePath(QStringLiteral("soffice"));
    QFile::link(wurzel.filePath(QStringLiteral("i0/program/soffice")), link);
    // No version file lies beside the link itself, so 24.2 can only come from i0; the entry still
    // shows the link's own path.
    EXPECT_EQ(TWW_SuchenF::Eintrag(link), QStringLiteral("Version 24.2  #  ") + link);
    EXPECT_EQ(TWW_SuchenF::Pfad_von(TWW_SuchenF::Eintrag(link)), link);
}

} // namespace
