// The dialogs of the comparison-price file and of the lookup-list export:
// the proposed files, the refusals, the question before an existing file,
// the message after the file was written and the folders remembered.
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "exports/ui/anbindung.h"
#include "exports/ui/tform_export_talvo.h"
#include "exports/ui/tform_tabelle_exportieren.h"
#include "lookup/tdm_text.h"
#include "lookup/ui/tform_fremdliste.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Fixture for both dialogs: one contract, the data and text modules and an open output list, with
// both export folders pointed into a temporary directory that is removed with the test.
class Exportdialoge : public qz::test::VertragsDatenbankTest
{
protected:
    // The members are all built before this body runs, so ordner can be used here although it is
    // declared last. The contract is inserted before ausgabe is opened, since the list is read
    // from that table.
    Exportdialoge()
    {
        exec(
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, VIEW_OBJEKTART, GR_STRASSE) VALUES (1, 1, "
                           "2024, 13, 'Ring')"));
        dm = arbeitsplatz();
        window.settings.Pfad_Kaufpreisauskuenfte = ordner.path() + QLatin1Char('/');
        window.settings.SetDatenanalyse_ExcelPfad(ordner.path() + QStringLiteral("/Datenanalyse/"));
        text = std::make_unique<TDM_Text>(dm.get());
        ausgabe = dm->Dienste().Datenbank.Create_IBQuery();
        // The constant DRUCKFLAG of 1 marks each row as chosen for output.
        ausgabe->sql() << QStringLiteral("SELECT ID, 1 AS DRUCKFLAG FROM VERTRAGSDATEN");
        ausgabe->open();
    }
    // text and ausgabe are made from dm. Members are destroyed in reverse order, so both are gone
    // before dm is.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Text> text;
    std::unique_ptr<qz::data::Query> ausgabe;
    QTemporaryDir ordner;
};

TEST_F(Exportdialoge, TalvoFragtMeldetUndSchreibt)
{
    // The last argument decides about the parking group: 4 shows it, while the -1 of the second
    // dialog below hides it, so that no parking choice is demanded there.
    TForm_Export_Talvo f(nullptr, dm->Dienste(), *text, *ausgabe, 4);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Export einer neuen Kaufpreisauskunft nach Tarnholt-Talvo");
    const QString datei = ordner.path() + "/Meier Kaufpreisauskunft Tarnholt-Talvo.csv";
    EXPECT_EQ(f.Ed_Datei->text(), datei);
    EXPECT_TRUE(f.gbStellplatz->isVisible());
    // no price chosen
    f.done(QDialog::Accepted);
    // done() stands in for the click on OK. A refusal adds one message and returns without writing
    // the file.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Bitte wählen Sie einen Kaufpreis aus!");
    f.cbKaufpreis->setCurrentIndex(0);
    f.done(QDialog::Accepted);
    EXPECT_EQ(dialogs.messages.last().text,
              "Bitte wählen Sie aus, ob Garagen-/Stellplatzwerte ausgegeben werden sollen!");
    EXPECT_FALSE(QFile::exists(datei));
    f.cbStellplatz->setCurrentIndex(1);
    dialogs.messages.clear();
    f.done(QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Exportdatei\r\n" + datei + "\r\nwurde geschrieben."));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_FALSE(f.isVisible());

    // an earlier export: No keeps the window and the file
    TForm_Export_Talvo g(nullptr, dm->Dienste(), *text, *ausgabe, -1);
    g.show();
    QApplication::processEvents();
    EXPECT_FALSE(g.gbStellplatz->isVisible());
    g.cbKaufpreis->setCurrentIndex(1);
    dialogs.messages.clear();
    // The answer has to be queued before done(), which asks during the call. The question comes
    // because g still proposes the file that f has just written.
    dialogs.answers << qz::ModalResult::No;
    g.done(QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Soll die existierende Datei überschrieben werden?");
    EXPECT_TRUE(g.isVisible());
    // a file that cannot be written is reported, no success message
    // (below a file no folder can be made)
    g.Ed_Datei->setText(datei + "/x.csv");
    dialogs.messages.clear();
    g.done(QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].type, qz::MessageType::Error);
    EXPECT_TRUE(g.isVisible());
}

TEST_F(Exportdialoge, ListeExportierenMerktDenOrdner)
{
    qz::mainf::TMainF_Anbindung a;
    qz::exports::Anbinden(a);
    EXPECT_TRUE(a.Export_Talvo);
    // This hook is reached through the class and not through a, so Anbinden sets more than the
    // object passed to it.
    EXPECT_TRUE(TForm_Fremdliste::Tabelle_Exportieren);

    TForm_Tabelle_Exportieren f(nullptr, dm->Dienste(), QStringLiteral("N_ORT_STRASSE"), 2);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Liste exportieren");
    EXPECT_TRUE(f.Ed_Dateiname->text().startsWith(ordner.path() + "/Datenanalyse/"));
    EXPECT_TRUE(f.Ed_Dateiname->text().endsWith(".xlsx"));
    // The folder "neu" does not exist yet, so the export has to create it as well.
    const QString datei = ordner.path() + "/neu/liste.xlsx";
    f.Ed_Dateiname->setText(datei);
    f.done(QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(datei));
    // Both remembered folders take the folder of the file just written, with a closing slash,
    // although the fixture set only the Excel one.
    EXPECT_EQ(window.settings.GetDatenanalyse_ExcelPfad(), ordner.path() + "/neu/");
    EXPECT_EQ(window.settings.GetDatenanalyse_TextPfad(), ordner.path() + "/neu/");
    EXPECT_FALSE(f.isVisible());
}

} // namespace
