// The two Rhineland-Palatinate delivery dialogs: the file name that follows
// quarter, record kind and tax office, the tax office of the settings, the
// checks before a run, the preset committee, and a run through the button.
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform_statistik_finanzverwaltung_rlp.h"
#include "officialstats/ui/tform_statistik_statlandesamt_rlp.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Drives the two delivery dialogs as a user would: it sets fields, clicks Button2 and reads back
// the file name, the messages and the state of the controls. The fixture takes dm from
// arbeitsplatz() and builds modul on its database, and every dialog here gets both. The statistics
// path points at a temporary directory, so file names and written files can be checked there.
// Settings and messages outlive a single dialog, so each test sets what a dialog needs before
// creating it, and inner scopes end one dialog before the next begins.
class RLP_Dialog : public qz::test::VertragsDatenbankTest
{
protected:
    RLP_Dialog()
        : dm(arbeitsplatz())
        , modul(dm->Dienste().Datenbank)
    {
        // This runs before the test body, so the dialogs created there already find the temporary
        // directory.
        window.settings.Pfad_Statistiken = statistik.path() + QLatin1Char('/');
    }

    // The field may show the path with the platform's separators, and QFileInfo expects forward
    // slashes, hence the conversion first.
    QString Name(const QLineEdit *e) { return QFileInfo(QDir::fromNativeSeparators(e->text())).fileName(); }

    // Must stay declared before modul: members are initialised in declaration order, and modul is
    // built from dm's database.
    std::unique_ptr<TDM_Datenbanken> dm;
    TdmDBXStatistischeLandesaemter modul;
    QTemporaryDir statistik;
};

} // namespace

TEST_F(RLP_Dialog, StatisticsOfficeFileNameFollowsQuarterAndKind)
{
    TForm_Statistik_StatLandesamt_RLP f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Statistiken: Stat. Landesamt Rheinland-Pfalz"));
    EXPECT_TRUE(f.pnlGAAKennung->isHidden());
    EXPECT_FALSE(f.Edit_DateiName->isEnabled());
    const QString jahr = QString::number(QDate::currentDate().year());
    // Kind 1 in the first quarter of the current year is the starting state. Below, year 2009 and
    // quarter index 2 give "q3j2009", so the index counts from 0 and the name from 1.
    EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("bv0005.q1j") + jahr + QStringLiteral(".txt"));
    f.edtJahr->setText(QStringLiteral("2009"));
    f.cbQuartal->setCurrentIndex(2);
    EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("bv0005.q3j2009.txt"));
    f.ComboBox_Satzart->setCurrentIndex(1);
    EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("kwlgde.q3j2009.txt"));
    EXPECT_EQ(QFileInfo(QDir::fromNativeSeparators(f.Edit_DateiName->text())).absolutePath(),
              QFileInfo(statistik.path()).absoluteFilePath());

    // without key tables: the message, no file, no closing message
    QTemporaryDir system;
    // An empty system directory holds no key tables, so the run must stop at the first one it
    // needs.
    window.settings.Pfad_System = system.path() + QLatin1Char('/');
    f.Button2->click();
    // An assertion, because first() on an empty list would be invalid. Exactly one message also
    // shows that no closing message followed.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Schlüsseltabelle \"")));
    EXPECT_TRUE(QDir(statistik.path()).isEmpty());
    EXPECT_TRUE(f.Button2->isEnabled());
}

TEST_F(RLP_Dialog, FinanceAdministrationTaxOffice)
{
    {
        TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Finanzverwaltung Rheinland-Pfalz"));
        EXPECT_EQ(f.edtFinanzamt->text(), QStringLiteral("1234"));
        EXPECT_TRUE(f.edtFinanzamt->isEnabled());
        EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("f1123421.dat"));
        // The name is "f", the kind, the office in four places, a 2 and the quarter. Office "12"
        // is padded on the left with blanks, so the name keeps its length: "f1  1221.dat".
        f.edtFinanzamt->setText(QStringLiteral("12"));
        EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("f1  1221.dat"));
        f.ComboBox_Satzart->setCurrentIndex(2);
        f.cbQuartal->setCurrentIndex(1);
        EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("f3  1222.dat"));
        // no record type chosen
        f.ComboBox_Satzart->setCurrentIndex(-1);
        f.Button2->click();
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keine Satzart ausgewählt:")});
    }
    // Written after the first dialog is gone. The next one takes the office from this entry and
    // locks the field, whereas without the entry it stayed editable.
    window.settings.Schreibe_RegString(window.settings.QZ_ModulRegKey,
                                       QStringLiteral("Statistiken\\Finanzverwaltung RLP"), QStringLiteral("Finanzamt"),
                                       QStringLiteral("4711"));
    TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.edtFinanzamt->text(), QStringLiteral("4711"));
    EXPECT_FALSE(f.edtFinanzamt->isEnabled());
    f.ComboBox_Satzart->setCurrentIndex(2);
    f.cbQuartal->setCurrentIndex(1);
    EXPECT_EQ(Name(f.Edit_DateiName), QStringLiteral("f3471122.dat"));
}

TEST_F(RLP_Dialog, PresetCommittee)
{
    // Switches the committee check on. With no preset, Vorbereiten() then fails and names the
    // empty preset in its message.
    dm->GAA_Kennung_Aktiv = true;
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (5, '05 Nordkreis')"));
    {
        TForm_Statistik_Finanzverwaltung_RLP f(nullptr, dm->Dienste(), modul);
        EXPECT_FALSE(f.Vorbereiten());
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Voreingestellter Gutachterausschuss \"\" ist keine "
                                                               "gültige Gutachterausschusskennung!")});
    }
    // Written in capitals on purpose: the preset is matched without regard to case, and the box
    // shows the spelling of the table.
    window.settings.SetErfassung_GAAKennung(QStringLiteral("05 NORDKREIS"));
    TForm_Statistik_StatLandesamt_RLP f(nullptr, dm->Dienste(), modul);
    EXPECT_TRUE(f.Vorbereiten());
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.pnlGAAKennung->isHidden());
    EXPECT_EQ(f.cbGAAKennung->currentText(), QStringLiteral("05 Nordkreis"));
    // The message of the first dialog is still in the list and would spoil the comparison below.
    dialogs.messages.clear();
    f.cbGAAKennung->setCurrentIndex(-1);
    f.Button2->click();
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!")});
}
