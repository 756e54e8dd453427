// The dialog "Statistik: Kaufwerte": its presets, its checks and a run that
// ends in the delivery dialog, closed without sending.
#include "core/dienste.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform3.h"
#include "officialstats/ui/tform_core.h"
#include "tests/officialstats/statistiklauf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Fixture with one contract of 10 February 2024, tied by ID to its undeveloped-land row, its land
// register entry and one parcel. A test that runs the export counts on exactly this one contract,
// so another row in VERTRAGSDATEN would change its 1/1 count.
class Kaufwertedialog : public qz::test::Statistiklauf
{
protected:
    Kaufwertedialog()
    {
        // The variable holds for the whole process and for programs started from it; this
        // constructor does not put the old value back.
        qputenv("JAVA_HOME", system.path().toUtf8());
        // The key 051234 in this file is the GEMARKUNGSSCHLUESSEL of the parcel inserted below;
        // change the two together.
        Schluesseldatei(QStringLiteral("Haeuserpreisindex/gemarkung_gemeinde.txt"), "051234\t05111000\n");
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VIEW_OBJEKTART, "
                             "VERTRAGSDATUM, VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS) VALUES (1, 1, '1', 2024, 1, 2, "
                             "'2024-02-10', 1, 600, 90000)"),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, GRUNDSTUECKSFLAECHE_BEREINIGT, "
                             "BAUW_ART_NUTZUNG, BAUW_TYP) VALUES (1, 600, 4, 5)"),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (1, 1)"),
              QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLURSTUCK_1, FLAECHE) "
                             "VALUES (1, 1, '051234', '7', 600)")});
    }
};

} // namespace

TEST_F(Kaufwertedialog, PresetsAndTheReportingUnitCheck)
{
    window.settings.SetStatistikKaufwerte_Berichtsempfaenger(QStringLiteral("05"));
    // Eight characters, one more than the check accepts. The settings are filled before the form
    // exists, so they are in place whether its constructor or its display reads them.
    window.settings.SetStatistikKaufwerte_Berichtseinheit(QStringLiteral("12345678"));
    TForm3 f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Statistik: Kaufwerte"));
    EXPECT_EQ(f.edtJahr->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f.txtBerichtsKennung->text(), QStringLiteral("05"));
    EXPECT_EQ(f.EditBerichtseinheit->text(), QStringLiteral("12345678")); // shown whole
    EXPECT_FALSE(f.pnlGAAKennung->isVisible());
    EXPECT_EQ(f.ComboBox_Satzart->currentText(), QStringLiteral("Bauland"));
    // One value is a character too long, the other is empty, and both must give the same message.
    // Clearing the recorded messages in each round keeps the first round's text out of the second
    // comparison.
    for (const QString &einheit : {QStringLiteral("12345678"), QString()}) {
        dialogs.messages.clear();
        f.EditBerichtseinheit->setText(einheit);
        f.Button1->click();
        EXPECT_EQ(dialogs.texts(),
                  QStringList({QStringLiteral("Sie haben keine Berichtseinheit angegeben (Länge 7 Zeichen)!")}));
    }
    // Neither refused click may have left an output file behind.
    EXPECT_TRUE(QDir(statistik.path()).entryList(QDir::Files).isEmpty());
}

// The "?" buttons beside the recipient and the reporting unit open the
// statistics office's PDFs; missing, the clerk learns who supplies them and
// the folder they go into.
TEST_F(Kaufwertedialog, TheHelpButtonsNameWhoSuppliesAMissingPdfAndWhereItGoes)
{
    QTemporaryDir vorlagen;
    // The setting ends in a slash, while the expected message names the folder without one, so the
    // dialog has to drop it. The folder is new and empty, hence both PDFs are missing.
    window.settings.Pfad_Textvorlagen = vorlagen.path() + QLatin1Char('/');
    TForm3 f(nullptr, dm->Dienste(), modul);
    f.show();
    for (auto [knopf, pdf] :
         {std::pair {f.SpeedButton3, "Berichtsempfänger.pdf"}, std::pair {f.SpeedButton2, "HPI_Berichtseinheit.pdf"}}) {
        dialogs.messages.clear();
        knopf->click();
        EXPECT_EQ(dialogs.texts(),
                  QStringList {QStringLiteral("Die PDF-Datei \"") + vorlagen.filePath(QString::fromUtf8(pdf))
                               + QStringLiteral("\" kann nicht gefunden werden.\r\nDie Geschäftsstelle erhält sie von "
                                                "ihrem Statistischen Landesamt und legt sie in den Ordner der "
                                                "Textvorlagen \"")
                               + vorlagen.path() + QStringLiteral("\".")});
    }
}

// A run writes the file, says so, and opens the delivery dialog on the new
// row; closed without sending, no contract counts as delivered.
TEST_F(Kaufwertedialog, ARunEndsInTheDeliveryDialogAndClosedUnsentDeliversNothing)
{
    TForm3 f(nullptr, dm->Dienste(), modul);
    // Stays -1 if the delivery dialog is never asked for; the ASSERT_GT after the click then stops
    // the test before the queries use an invalid ID.
    int gezeigt = -1;
    // The hook stands in for opening the delivery dialog. It runs during the click on Button1,
    // shows the dialog on the row with this ID, compares the displayed path with ORIGINALDATEI and
    // closes the dialog again through Button_OK.
    f.Core_Oeffnen = [&](int id) {
        gezeigt = id;
        TCoreSenden::Umgebung u;
        u.Programmordner = QStringLiteral(QZ_CORE_PROGRAMM);
        u.Statistikordner = statistik.path();
        TForm_Core core(&f, dm->Dienste().Datenbank, id, u);
        core.show();
        QApplication::processEvents();
        EXPECT_EQ(core.Frame_CoreSenden->txt_Pfad->text(),
                  scalar(QStringLiteral("SELECT ORIGINALDATEI FROM CORE WHERE ID=%1").arg(id)).toString());
        core.Button_OK->click();
    };
    f.show();
    f.edtJahr->setText(QStringLiteral("2024"));
    f.cbQuartal->setCurrentIndex(0);
    f.txtBerichtsKennung->setText(QStringLiteral(" 05 "));
    // Exactly seven characters, the length the check asks for, so the run goes ahead.
    f.EditBerichtseinheit->setText(QStringLiteral("1234567"));
    f.Button1->click();
    ASSERT_GT(gezeigt, 0) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(
        dialogs.texts().contains(QStringLiteral("Die Exportdatei wurde erfolgreich erstellt.\rDiese kann nun im "
                                                "folgenden Dialog mittels eSTATISTIK.core übertragen werden.")));
    const QString protokoll = f.Memo_Protokoll->toPlainText();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Es konnten 1/1 Verträge ausgegeben werden.")))
        << protokoll.toStdString();
    // The contract is attached to the new CORE row as soon as the file is written. Delivery is
    // recorded separately: TLS_PROTOKOLL stays empty and GESENDET stays null because nothing was
    // sent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CORE_VERTRAEGE WHERE ID_CORE=%1").arg(gezeigt)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL")).toInt(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT GESENDET FROM CORE WHERE ID=%1").arg(gezeigt)).isNull());
    // the trimmed inputs are remembered
    EXPECT_EQ(window.settings.GetStatistikKaufwerte_Berichtsempfaenger(), QStringLiteral("05"));
}
