// The dialog "IRIS.NRW": the proposed file name by kind, the digits of the
// easting prefix, the remembered values and the protocol printed to PDF.
#include "core/dienste.h"
#include "officialstats/ui/tform_statistikirisnrw.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the IRIS.NRW form as a user would and checks its fields, the stored settings and the
// printed protocol. Each test builds the form on the services of dm, shows it and lets pending
// events run before it looks at a field. The output folder in the settings points into a temporary
// directory, so proposed names and the PDF land there.
class IrisDialog : public qz::test::VertragsDatenbankTest
{
protected:
    IrisDialog()
        : dm(arbeitsplatz())
    {
        window.settings.SetDatenanalyse_ExcelPfad(ordner.path() + QLatin1Char('/'));
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    QTemporaryDir ordner;
};

} // namespace

TEST_F(IrisDialog, ProposedNameFollowsTheKindAndTheStoredValues)
{
    // The settings are filled before the form is built, because its first display has to reflect
    // them.
    window.settings.SetIrisNRW_AusgabeETW(false);
    window.settings.SetIrisNRW_ZusatzRW(QStringLiteral("32"));
    TForm_StatistikIrisNRW f(nullptr, dm->Dienste());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("IRIS.NRW"));
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_TRUE(f.edtFileName->text().endsWith(QStringLiteral("_efh.xlsx"))) << f.edtFileName->text().toStdString();
    EXPECT_TRUE(f.edtFileName->text().startsWith(ordner.path()));
    // setChecked emits toggled but not clicked, so the name has to follow the change of state
    // itself.
    f.RadioButton1->setChecked(true);
    EXPECT_TRUE(f.edtFileName->text().endsWith(QStringLiteral("_etw.xlsx")));
    EXPECT_EQ(f.edtZusatzRW->text(), QStringLiteral("32"));
    EXPECT_TRUE(f.rbInAnlage->isChecked());
    EXPECT_TRUE(f.cbBRWSchluesseltabelle->isChecked());
}

TEST_F(IrisDialog, EastingPrefixTakesDigitsOnly)
{
    TForm_StatistikIrisNRW f(nullptr, dm->Dienste());
    f.show();
    QApplication::processEvents();
    f.edtZusatzRW->clear();
    f.edtZusatzRW->setFocus();
    // Typed key by key, since setText would bypass a validator: "a" and "-" are dropped, "3" and
    // "2" stay.
    QTest::keyClicks(f.edtZusatzRW, QStringLiteral("3a2-"));
    EXPECT_EQ(f.edtZusatzRW->text(), QStringLiteral("32"));
}

// A run without key tables stops with its message and remembers the
// values; the protocol can be printed to a PDF.
TEST_F(IrisDialog, ARunStoresTheValuesAndTheProtocolPrints)
{
    TForm_StatistikIrisNRW f(nullptr, dm->Dienste());
    // The opening of the finished workbook is replaced by a failure, as this run must end before
    // one exists.
    f.Mappe_Oeffnen = [](const QString &) { ADD_FAILURE() << "no workbook expected"; };
    f.show();
    QApplication::processEvents();
    f.edtBezeichnung->setText(QStringLiteral("Gutachterausschuss Nord"));
    f.RadioButton2->setChecked(true);
    f.BtnStart->click();
    EXPECT_TRUE(f.BtnStart->isEnabled());
    // Stops here on an empty list, because last() needs an entry.
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Die Schlüsseltabelle \"")));
    EXPECT_EQ(window.settings.GetIrisNRW_Bezeichnung(), QStringLiteral("Gutachterausschuss Nord"));
    EXPECT_FALSE(window.settings.GetIrisNRW_AusgabeETW());

    // The protocol text is set by hand, so printing does not depend on what the stopped run left.
    f.Memo_Protokoll->setPlainText(QStringLiteral("\"1/2008\" Pflichtfeld 'Gebäude - Baujahr' ist leer."));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.filePath(QStringLiteral("protokoll.pdf")));
    f.Protokoll_Drucken(&drucker);
    QFile pdf(ordner.filePath(QStringLiteral("protokoll.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}
