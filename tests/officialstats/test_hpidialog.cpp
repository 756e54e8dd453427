// The dialog "Statistik: Häuserpreisindex": estimate fields, the key filter
// of the first estimate, the checks, the settings and the printed protocol.
#include "core/dienste.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/ui/tform_statistik_haeuserpreisindex.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HPIDialog : public qz::test::VertragsDatenbankTest
{
protected:
    HPIDialog()
        : dm(arbeitsplatz())
        , modul(dm->Dienste().Datenbank)
    { }

    // Must stand before modul: members are built in the order of their declaration, and modul is
    // built from dm->Dienste().
    std::unique_ptr<TDM_Datenbanken> dm;
    TdmDBXStatistischeLandesaemter modul;
};

// Collects the captions in the order of lb_Quatal. isHidden() asks whether a label itself was
// hidden, so the answer does not depend on the window being shown.
QStringList Sichtbare_Titel(TForm_Statistik_Haeuserpreisindex &f)
{
    QStringList t;
    for (QLabel *l : f.lb_Quatal)
        if (!l->isHidden())
            t << l->text();
    return t;
}

} // namespace

TEST_F(HPIDialog, EstimateFieldsFollowTheQuarter)
{
    TForm_Statistik_Haeuserpreisindex f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    f.edtJahr->setText(QStringLiteral("2025"));
    // The detour over index 1 makes the step to index 0 a real change; setting a combo box to the
    // index it already has emits no change signal.
    f.cbQuartal->setCurrentIndex(1);
    f.cbQuartal->setCurrentIndex(0);
    EXPECT_EQ(Sichtbare_Titel(f), QStringList({"Q 1/2024", "Q 2/2024", "Q 3/2024", "Q 4/2024", "Q 1/2025"}));
    EXPECT_EQ(f.grpBox_TransSchaetzung->toolTip(), QStringLiteral("Transaktionsanzahl Schätzung Q 1..4/2024 Q 1/2025"));
    f.cbQuartal->setCurrentIndex(2);
    // Index 2 is the third quarter of 2025, which asks for Q 2 and Q 3 of that year, while the
    // first quarter above reaches back over the four quarters of 2024.
    EXPECT_EQ(Sichtbare_Titel(f), QStringList({"Q 2/2025", "Q 3/2025"}));
    EXPECT_EQ(f.grpBox_TransSchaetzung->toolTip(), QStringLiteral("Transaktionsanzahl Schätzung Q 2 ..3/2025"));
    // isVisible() is false for every child of a window that is not shown, so these two checks say
    // something only because of show() above.
    EXPECT_FALSE(f.pnlGAAKennung->isVisible());
    EXPECT_FALSE(f.cbDifferenzdatenabgabe->isVisible());
}

TEST_F(HPIDialog, TheFirstEstimateTakesDigitsAndOneComma)
{
    TForm_Statistik_Haeuserpreisindex f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    QLineEdit *s = f.txtTranSchae[0];
    s->setFocus();
    // Typed key by key, since setText() would pass by the key filter. The a and x are dropped and
    // so is the second comma, which leaves 12,53.
    QTest::keyClicks(s, QStringLiteral("1a2,5,x3"));
    EXPECT_EQ(s->text(), QStringLiteral("12,53"));
    QLineEdit *zweites = f.txtTranSchae[1];
    QTest::keyClicks(zweites, QStringLiteral("ab"));
    EXPECT_EQ(zweites->text(), QStringLiteral("ab")); // the others take any text
}

TEST_F(HPIDialog, ChecksSettingsAndThePrintedProtocol)
{
    // Both settings are written before the dialog is built: the flag has to show up in the check
    // box, and the empty unit is what the second run stumbles over.
    window.settings.SetHPI_Berichtseinheit(QString());
    window.settings.SetHPI_GesperrteVetraege(true);
    TForm_Statistik_Haeuserpreisindex f(nullptr, dm->Dienste(), modul);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.cbGesperrteVertraege->isChecked());
    // no kind chosen at first: the run asks for one
    EXPECT_EQ(f.ComboBox_Satzart->currentIndex(), -1);
    f.Button2->click();
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Sie haben keine Satzart ausgewählt!")}));
    f.ComboBox_Satzart->setCurrentIndex(1);
    f.Button2->click();
    // The kind is checked before the reporting unit. The first message is still in the list, hence
    // last().
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Sie haben keine Berichtseinheit erfasst!\rDiese können Sie über die Schaltfläche neben "
                             "dem Eingabefeld nachblättern."));

    f.Memo_Protokoll->setPlainText(QStringLiteral("Ausgabe gestartet...\nEs wurde keine Statistikdatei angelegt."));
    QTemporaryDir ordner;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.filePath(QStringLiteral("protokoll.pdf")));
    // The printer is handed in, so the protocol can go to a PDF file without a print dialog.
    f.Drucke_Protokoll(&drucker);
    QFile pdf(ordner.filePath(QStringLiteral("protokoll.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    f.EditBerichtseinheit->setText(QStringLiteral("0712345"));
    // The box goes from checked to unchecked, so a flag that OK did not write back would still
    // read true.
    f.cbGesperrteVertraege->setChecked(false);
    f.Button_OK->click();
    EXPECT_EQ(window.settings.GetHPI_Berichtseinheit(), QStringLiteral("0712345"));
    EXPECT_FALSE(window.settings.GetHPI_GesperrteVetraege());
}
