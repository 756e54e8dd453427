// The start dialog of the market report: the reports with the standard
// ones first, the proposed name of a copy, the name checks, standard
// reports opened only in master mode, and the committee part.

#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/ui/tform_gmb_start.h"
#include "platform/data/clientdataset.h"
#include "tests/marketreport/marktberichtdatenbank.h"
#include "tests/support/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace qz;

namespace {

class Startdialog : public test::MarktberichtDB
{
protected:
    TDM_Grundstuecksmarktbericht modul {dienst};

    Startdialog()
    {
        ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord')"));
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL, STANDARD) VALUES "
                                  "(1, 'Bericht X', 2023, 5, 0)"));
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL, STANDARD) VALUES "
                                  "(2, 'Standard', 2020, 5, 1)"));
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL, STANDARD, "
                                  "GUTACHTERAUSSCHUSSKENNUNG) VALUES (3, 'Kopie von X', 2023, 5, 0, 7)"));
    }

    void waehle(TForm_GMB_Start &d, int id) { ASSERT_TRUE(modul.cdsGMB->locate(QStringLiteral("ID"), id)); }
};

TEST_F(Startdialog, ListProposedNameAndTheNameChecks)
{
    TForm_GMB_Start d(nullptr, modul, false, false);
    d.show();
    // standard reports first
    modul.cdsGMB->first();
    EXPECT_EQ(modul.cdsGMB->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("Standard"));
    // a standard report cannot be opened by OK
    EXPECT_FALSE(d.Button_OK->isEnabled());
    // committee codes off: no committee part
    EXPECT_FALSE(d.CheckBoxGAAKennung->isVisible());
    EXPECT_FALSE(d.GAAKennungAktiv());
    EXPECT_EQ(d.GetGAAKennung(), -1);

    // the help text names no product of another maker
    EXPECT_FALSE(d.findChild<QLabel *>(QStringLiteral("Memo1"))->text().contains(QStringLiteral("Word")));
    waehle(d, 1);
    d.rbNeu->click();
    EXPECT_EQ(d.edtBezeichnung->text(), QStringLiteral("Kopie von Bericht X"));
    // the proposal is selected: what the clerk types replaces it
    EXPECT_EQ(d.edtBezeichnung->selectedText(), QStringLiteral("Kopie von Bericht X"));
    QTest::keyClicks(d.edtBezeichnung, QStringLiteral("Neu"));
    EXPECT_EQ(d.edtBezeichnung->text(), QStringLiteral("Neu"));
    // so also when the clerk clicks into the name first: before, the click
    // placed the cursor and what was typed was added to the proposal
    d.rbOeffnen->click();
    d.rbNeu->click();
    QTest::mouseClick(d.edtBezeichnung, Qt::LeftButton, {}, QPoint(20, d.edtBezeichnung->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(d.edtBezeichnung, QStringLiteral("Neu"));
    EXPECT_EQ(d.edtBezeichnung->text(), QStringLiteral("Neu"));
    // a second click places the cursor
    d.rbOeffnen->click();
    d.rbNeu->click();
    QTest::mouseClick(d.edtBezeichnung, Qt::LeftButton, {}, QPoint(20, d.edtBezeichnung->height() / 2));
    QCoreApplication::processEvents();
    QTest::mouseClick(d.edtBezeichnung, Qt::LeftButton, {}, QPoint(2, d.edtBezeichnung->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(d.edtBezeichnung, QStringLiteral("Neu "));
    EXPECT_EQ(d.edtBezeichnung->text(), QStringLiteral("Neu Kopie von Bericht X"));
    d.edtBezeichnung->setText(QStringLiteral("Neu"));
    // the limit shows as soon as the name passes it, before OK
    EXPECT_FALSE(d.lblLaenge->isVisible());
    QTest::keyClicks(d.edtBezeichnung, QString(48, u'x'));
    EXPECT_TRUE(d.lblLaenge->isVisible());
    EXPECT_TRUE(d.lblLaenge->text().startsWith(
        QStringLiteral("Die Bezeichnung des Grundstücksmarktberichtes darf nicht länger als 50 Zeichen sein!")));
    QTest::keyClick(d.edtBezeichnung, Qt::Key_Backspace);
    EXPECT_FALSE(d.lblLaenge->isVisible());
    EXPECT_TRUE(dialoge.messages.isEmpty());
    d.rbOeffnen->click();
    EXPECT_TRUE(d.edtBezeichnung->text().isEmpty());
    d.rbNeu->click();
    const struct {
        QString name;
        const char *meldung;
    } faelle[] = {{QString(51, u'x'), "Die Bezeichnung des Grundstücksmarktberichtes darf nicht länger als 50 Zeichen "
                                      "sein!"},
                  {QStringLiteral("Bericht Ω"), "Das Feld \"Bezeichnung des neuen Grundstücksmarktberichts\" kann den "
                                                "Wert nicht aufnehmen: das Zeichen \"Ω\" (U+03A9) gehört nicht zum "
                                                "Zeichensatz WIN1252 der Datenbank."},
                  {QStringLiteral(" kopie von X "), "Es existiert bereits ein Grundstücksmarktbericht mit der "
                                                    "angegebenen Bezeichnung.\r\nBitte wählen Sie eine andere "
                                                    "Bezeichnung."}};
    for (const auto &f : faelle) {
        dialoge.messages.clear();
        d.edtBezeichnung->setText(f.name);
        d.Button_OKClick();
        EXPECT_EQ(dialoge.texts(), QStringList {QString::fromUtf8(f.meldung)});
        EXPECT_EQ(d.Modus, 0);
        EXPECT_TRUE(d.isVisible());
    }
    dialoge.messages.clear();
    d.edtBezeichnung->setText(QString(50, u'y'));
    d.Button_OKClick();
    EXPECT_TRUE(dialoge.messages.isEmpty());
    EXPECT_EQ(d.Modus, 2);
    EXPECT_EQ(d.ID_GMB, 1);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(Startdialog, StandardReportsOpenOnlyInMasterModeAndCommitteeCodes)
{
    {
        TForm_GMB_Start d(nullptr, modul, true, false);
        d.show();
        waehle(d, 2);
        d.DBGrid1DblClick();
        EXPECT_TRUE(dialoge.texts().value(0).startsWith(
            QStringLiteral("Der von Ihnen ausgewählte Grundstücksmarktbericht ist ein Standardbericht.")));
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        // the committee of the selected report is shown
        EXPECT_TRUE(d.CheckBoxGAAKennung->isVisible());
        waehle(d, 3);
        EXPECT_TRUE(d.CheckBoxGAAKennung->isChecked());
        EXPECT_EQ(d.cbGAAKennung->currentText(), QStringLiteral("GAA Nord"));
        // a copy for a committee needs one chosen
        d.rbNeu->click();
        d.CheckBoxGAAKennung->click();
        d.cbGAAKennung->setCurrentIndex(-1);
        dialoge.messages.clear();
        d.edtBezeichnung->setText(QStringLiteral("Neu"));
        d.Button_OKClick();
        EXPECT_EQ(dialoge.texts().value(0), QStringLiteral("Bitte wählen Sie eine Gutachteraussschusskennung aus, "
                                                           "für die der Grundstücksmarktbericht erstellt werden soll"));
        d.cbGAAKennung->setCurrentIndex(0);
        d.Button_OKClick();
        EXPECT_TRUE(d.GAAKennungAktiv());
        EXPECT_EQ(d.GetGAAKennung(), 7);
    }
    TForm_GMB_Start m(nullptr, modul, false, true);
    m.show();
    waehle(m, 2);
    m.DBGrid1DblClick();
    EXPECT_EQ(m.result(), int(QDialog::Accepted));
    EXPECT_EQ(m.Modus, 3);
    EXPECT_EQ(m.ID_GMB, 2);
}

} // namespace
