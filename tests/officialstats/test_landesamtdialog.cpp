// The dialogs of the state-office deliveries: the settings stored only by
// "S&chließen", the checks before a run, the preset committee of Thuringia,
// and a run through the button that shows its protocol.
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform_statistik_sla_bayern.h"
#include "officialstats/ui/tform_statistik_sla_mv.h"
#include "officialstats/ui/tform_statistik_sla_sachsen.h"
#include "officialstats/ui/tform_statistik_sla_thueringen.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Drives the delivery forms directly against a contract test database, each built without a parent
// from the same services object and data module. A test prepares stored settings or table rows,
// opens a form, acts through its widgets and then reads back the settings, the recorded dialog
// texts or the protocol memo. The settings and the recorded messages outlive the single form, so a
// later form in the same test sees what an earlier one stored, and messages must be cleared before
// an exact comparison.
class LandesamtDialog : public qz::test::VertragsDatenbankTest
{
protected:
    LandesamtDialog()
        : dm(arbeitsplatz())
        , modul(dm->Dienste().Datenbank)
    { }

    // Must stay declared before modul: members are initialised in this order and modul takes its
    // database from dm. Destruction runs the other way round, so modul is gone before dm.
    std::unique_ptr<TDM_Datenbanken> dm;
    TdmDBXStatistischeLandesaemter modul;
};

} // namespace

TEST_F(LandesamtDialog, SettingsAreStoredByTheCloseButtonOnly)
{
    window.settings.SetSachsen_OFD(QStringLiteral("01"));
    // The rejected pass has to come first. The second pass then still finds "01" in Ed_OFD, which
    // shows that reject() stored nothing; in the other order it would find "3 ".
    for (bool schliessen : {false, true}) {
        TForm_Statistik_SLA_Sachsen f(nullptr, dm->Dienste(), modul);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Ed_OFD->text(), QStringLiteral("01"));
        EXPECT_EQ(f.edtJahr->text(), QString::number(QDate::currentDate().year()));
        EXPECT_TRUE(f.pnlGAAKennung->isHidden());
        f.Ed_OFD->setText(QStringLiteral("3 "));
        f.Ed_GAAKuerzel->setText(QStringLiteral("07"));
        f.cbDifferenzdatenabgabe->setChecked(true);
        if (schliessen)
            f.Button_OK->click();
        else
            f.reject();
    }
    // The trailing blank survives, so the text is stored as typed and not trimmed.
    EXPECT_EQ(window.settings.GetSachsen_OFD(), QStringLiteral("3 "));
    EXPECT_EQ(window.settings.GetSachsen_GAAKuerzel(), QStringLiteral("07"));
    EXPECT_TRUE(window.settings.GetSachsen_Differenzdatenabgabe());
    // Saxony and MV keep separate flags for the same kind of check box; storing one must not
    // switch on the other.
    EXPECT_FALSE(window.settings.GetMV_Differenzdatenabgabe());
}

TEST_F(LandesamtDialog, ChecksBeforeARunAndThuringianPreset)
{
    dm->GAA_Kennung_Aktiv = true;
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (5, '05 Nordkreis')"));
    {
        TForm_Statistik_SLA_MV f(nullptr, dm->Dienste(), modul);
        f.show();
        QApplication::processEvents();
        EXPECT_FALSE(f.pnlGAAKennung->isHidden());
        // Even a single committee is not preselected, so the click below reaches the check with
        // index -1.
        EXPECT_EQ(f.cbGAAKennung->currentIndex(), -1);
        f.Button2->click();
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!")});
    }
    dialogs.messages.clear();
    {
        TForm_Statistik_SLA_Thueringen f(nullptr, dm->Dienste(), modul);
        // Vorbereiten works without the form being shown. A failed check returns false and leaves
        // its message in dialogs.
        EXPECT_FALSE(f.Vorbereiten());
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Voreingestellter Gutachterausschuss \"\" ist keine "
                                                               "gültige Gutachterausschusskennung!")});
        // This form has no such field, so code handling several of the forms must test the pointer
        // before using it.
        EXPECT_EQ(f.Ed_OFD, nullptr);
    }
    // The preset is matched without regard to case, and the combo box then shows the table's own
    // spelling.
    window.settings.SetErfassung_GAAKennung(QStringLiteral("05 NORDKREIS"));
    TForm_Statistik_SLA_Thueringen f(nullptr, dm->Dienste(), modul);
    EXPECT_TRUE(f.Vorbereiten());
    EXPECT_EQ(f.cbGAAKennung->currentText(), QStringLiteral("05 Nordkreis"));
}

// A run through the button: without key tables the message and no protocol.
TEST_F(LandesamtDialog, ARunWithoutKeyTablesShowsItsMessage)
{
    QTemporaryDir system;
    // QTemporaryDir::path() ends without a slash, so it is added here. The folder is empty, hence
    // the missing key table.
    window.settings.Pfad_System = system.path() + QLatin1Char('/');
    TForm_Statistik_SLA_Thueringen f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    f.Button2->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Schlüsseltabelle \"")));
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("StatLandesamtThueringen")));
    EXPECT_TRUE(f.Memo_Protokoll->toPlainText().isEmpty());
}

// Bavaria: its own fields, the remembered district keys (the reporter
// fields start empty every time), and the protocol printed as a PDF.
TEST_F(LandesamtDialog, BavariaRemembersItsKeysAndPrintsItsProtocol)
{
    // The first pass finds the district key empty and stores "162" through Button_OK; the second
    // pass must find it again.
    for (int mal = 0; mal < 2; ++mal) {
        TForm_Statistik_SLA_Bayern f(nullptr, dm->Dienste(), modul);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.cbQuartal, nullptr);
        ASSERT_NE(f.cbDatenlieferung, nullptr);
        EXPECT_EQ(f.cbDatenlieferung->count(), 5);
        EXPECT_TRUE(f.ComboBox_Satzart->isHidden());
        EXPECT_EQ(f.Ed_Grunderwerb_Liste, nullptr);
        EXPECT_TRUE(f.Ed_OFD->text().isEmpty());
        EXPECT_EQ(f.edtKreisSchluessel->text(), mal == 0 ? QString() : QStringLiteral("162"));
        f.Ed_OFD->setText(QStringLiteral("9"));
        f.edtKreisSchluessel->setText(QStringLiteral("162"));
        f.edtGAASchluessel->setText(QStringLiteral("09"));
        f.cbGesperrteVertraege->setChecked(true);
        if (mal == 1) {
            QTemporaryDir ordner;
            f.Memo_Protokoll->setPlainText(QStringLiteral("Ausgabe in Datei:\n/tmp/162-2009-2.xls"));
            QPrinter drucker(QPrinter::HighResolution);
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(ordner.filePath(QStringLiteral("protokoll.pdf")));
            f.Drucke_Protokoll(&drucker);
            // Read after Drucke_Protokoll has returned, because the PDF is complete once painting
            // has ended.
            QFile pdf(ordner.filePath(QStringLiteral("protokoll.pdf")));
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
            EXPECT_EQ(drucker.docName(), QStringLiteral("Tarnholt-Quendra Schnittstelle Stat. Landesamt Bayern"));
        }
        f.Button_OK->click();
    }
    EXPECT_EQ(window.settings.GetBayern_KreisSchluessel(), QStringLiteral("162"));
    EXPECT_EQ(window.settings.GetBayern_GAASchluessel(), QStringLiteral("09"));
    EXPECT_TRUE(window.settings.GetBayern_GesperrteVetraege());
}
