// The dialogs of steps 2 and 3 of the derivation: the computation choice
// of an adjustment, the choice of the characteristics in both modes and
// the per-sale details of a characteristic.

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tanpassung.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/tform_brwableitungauswahlberechnung.h"
#include "landvalues/ui/tform_brwableitungmerkmaldetails.h"
#include "landvalues/ui/tform_brwableitungmittelwertanpassungauswahl.h"
#include "tests/support/fehlermeldung.h"
#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qz;
using namespace qz::brw;

namespace {

// The fixture puts one source file into a temporary folder and gives the dialog that folder before
// a test shows it. A test then points the dialog at its own adjustment and shows it. Refusals
// raised as messages land in the recorder `dialoge`, so their texts can be compared. The dialog is
// the last member and is therefore destroyed first, while folder and recorder still exist.
class Berechnung : public ::testing::Test
{
protected:
    Berechnung()
    {
        QFile f(ordner.filePath(QStringLiteral("Grundstücksflächen-Umrechnung_1")));
        f.open(QIODevice::WriteOnly);
        // The Quelle line gives the entry "Stadt" and the two sections give its groups, which is
        // why the group box is expected to hold 2 entries.
        f.write("Quelle=Stadt\n[Gruppe_Wohnen]\nx\n[Gruppe_Gewerbe]\n");
        f.close();
        dlg.Pfad = ordner.path();
    }
    // Goes through the nine buttons by index and keeps the visible ones. A child widget counts as
    // visible only once its window is shown, so call this after show(). The & of the keyboard
    // shortcut is removed from the text before comparing.
    QStringList gezeigt() const
    {
        QStringList l;
        for (int i = 0; i < 9; ++i)
            if (dlg.Radiobutton(i)->isVisible())
                l << dlg.Radiobutton(i)->text().remove(QLatin1Char('&'));
        return l;
    }
    QTemporaryDir ordner;
    test::RecordingDialogs dialoge;
    TForm_BRWAbleitungAuswahlBerechnung dlg;
};

} // namespace

TEST_F(Berechnung, ButtonsPerCharacteristicInThreeColumns)
{
    // No adjustment is set yet, and this is refused with a different text than a characteristic
    // that has no assistant.
    EXPECT_EQ(test::Fehlermeldung([&] { dlg.Pruefe_Anpassung(); }),
              QStringLiteral("Es wurde keine gültige Anpassung zugewiesen."));
    TAnpassung ohne(TBRWMerkmal::Lage);
    dlg.Anpassung = &ohne;
    EXPECT_EQ(test::Fehlermeldung([&] { dlg.Pruefe_Anpassung(); }),
              QStringLiteral("Für das übergebenen Merkmal existiert kein Umrechnungsassistent."));

    TAnpassung a(TBRWMerkmal::Flaeche);
    // The preset group is the second one in the file, so finding it selected below cannot come
    // from a box that simply starts at its first entry.
    a.Quelle = QStringLiteral("Stadt");
    a.Gruppe = QStringLiteral("Gewerbe");
    dlg.Anpassung = &a;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Anpassung an die Grundstücksfläche"));
    EXPECT_EQ(gezeigt(), (QStringList {"örtlich", "individuell", "GFZ bereinigt", "nicht GFZ bereinigt"}));
    // Places go by the order of the shown buttons, not by their index. Columns are 144 pixels
    // apart and rows 24: button 6 is the third shown and ends the first row at 288, button 7 is
    // the fourth and wraps to (0, 24).
    const QPoint p0 = dlg.Radiobutton(0)->pos();
    EXPECT_EQ(dlg.Radiobutton(3)->pos(), p0 + QPoint(144, 0));
    EXPECT_EQ(dlg.Radiobutton(6)->pos(), p0 + QPoint(288, 0));
    EXPECT_EQ(dlg.Radiobutton(7)->pos(), p0 + QPoint(0, 24));
    EXPECT_TRUE(dlg.Radiobutton(0)->isChecked());
    EXPECT_TRUE(dlg.Panel_Quelle->isVisible());
    EXPECT_EQ(dlg.CB_Quelle->currentText(), QStringLiteral("Stadt"));
    EXPECT_EQ(dlg.CB_Gruppe->count(), 2);
    EXPECT_EQ(dlg.CB_Gruppe->currentText(), QStringLiteral("Gewerbe"));
    // a new adjustment: no factor, a percentage of 0
    EXPECT_EQ(dlg.edtFaktor->text(), QString());
    EXPECT_EQ(dlg.edtProzent->text(), QStringLiteral("0"));

    dlg.Radiobutton(3)->click();
    EXPECT_TRUE(dlg.GB_Faktor->isVisible());
    EXPECT_FALSE(dlg.Panel_Quelle->isVisible());
    // A refused factor keeps the dialog open. The kind of computation has already been written to
    // the adjustment by then, while the factor still counts as empty.
    dlg.edtFaktor->setText(QStringLiteral("abc"));
    dlg.Button_OK->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].text, QStringLiteral("Ungültiger Wert für den Anpassungsfaktor."));
    EXPECT_EQ(a.Art_Berechnung, TBRWBerechnungsart::Individuell);
    EXPECT_TRUE(a.Faktor_leer);
    dlg.edtFaktor->setText(QStringLiteral("1,5"));
    // With the individual kind chosen the percentage is checked too, after the factor. Numbers are
    // entered with a decimal comma, so "1,5" arrives as 1.5.
    dlg.edtProzent->setText(QStringLiteral("x"));
    EXPECT_FALSE(dlg.Uebernehmen());
    EXPECT_EQ(dialoge.messages.last().text, QStringLiteral("Ungültiger Wert für den Prozentsatz."));
    EXPECT_DOUBLE_EQ(a.Faktor, 1.5); // taken before the percentage failed
    dlg.edtProzent->setText(QStringLiteral("2,5"));
    dlg.Button_OK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_DOUBLE_EQ(a.Prozent, 2.5);
}

TEST_F(Berechnung, KindsNotOfferedFallBackToLocalAndAMissingSourceSelectsNothing)
{
    // The stored kind has no button among those offered for this characteristic, so button 0 is
    // checked instead. The stored source is not in the list, which leaves the index at -1 and the
    // groups empty.
    TAnpassung a(TBRWMerkmal::Wertverhaeltnisse);
    a.Art_Berechnung = TBRWBerechnungsart::WertR;
    a.Quelle = QStringLiteral("Weg");
    dlg.Anpassung = &a;
    dlg.show();
    EXPECT_EQ(gezeigt(), (QStringList {"örtlich", "Prozent/Jahr", "Baureifes Land (BRD)"}));
    EXPECT_TRUE(dlg.Radiobutton(0)->isChecked());
    EXPECT_EQ(dlg.CB_Quelle->currentIndex(), -1);
    EXPECT_EQ(dlg.CB_Gruppe->count(), 0);
    dlg.Radiobutton(2)->click();
    EXPECT_TRUE(dlg.GB_Prozent->isVisible());
    // the editor's value goes into the shown field
    dlg.Nachschlageeditor = [](QWidget *, const QString &, const QString &t, const QString &, QString &w,
                               const QString &) {
        EXPECT_EQ(t, QStringLiteral("Bodenpreis-Indizes"));
        // `w` is passed by reference and carries the result back; returning true reports that a
        // value was chosen.
        w = QStringLiteral("3,25");
        return true;
    };
    // The percentage box has to be the visible one at this point, because the kind chosen decides
    // which field receives the value.
    dlg.Editor_Oeffnen();
    EXPECT_EQ(dlg.edtProzent->text(), QStringLiteral("3,25"));
}

namespace {

// The module and the default values are built from `dm`, so `dm` has to stay declared before them:
// members are constructed in this order and destroyed in reverse.
class Auswahl : public test::VertragsDatenbankTest
{
protected:
    Auswahl()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
    {
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (901, 'Gruppe', 2126)"));
    }
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
};

} // namespace

TEST_F(Auswahl, SelectAllTouchesOnlyShownBoxesAndOkWritesAllRows)
{
    TForm_BRWAbleitungMittelwertAnpassungAuswahl f(modul, vorgaben);
    f.Setze_Gruppe(901);
    f.Setze_Objektart(4);
    f.Setze_Mittelwertmodus(true);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Schritt 2: Festlegung/Überprüfung der BRW-Definitionen"));
    // The tick is set from code while the box is hidden. It must survive the button that selects
    // all, which shows that hidden boxes are left as they are.
    f.Checkbox_zu_Merkmal(6)->setChecked(true); // GFZ, hidden for agricultural land
    f.Button_Alle->click();
    QStringList an;
    for (int c = 0; c < 33; ++c)
        if (f.Checkbox_zu_Merkmal(c)->isChecked())
            an << f.Checkbox_zu_Merkmal(c)->text();
    EXPECT_EQ(an, (QStringList {"Grundstücksfläche", "Tiefe", "Breite", "GFZ", "Überw. Nutzungsart", "Ackerzahl",
                                "Grünlandzahl"}));
    EXPECT_TRUE(f.Bereichsfeld(f.Checkbox_zu_Merkmal(2))->isVisible());
    EXPECT_EQ(f.Bereichseinheit(f.Checkbox_zu_Nummer(3))->text(), QStringLiteral("m²"));
    // A characteristic may have no rounding field. The lookup then returns null, so a caller has
    // to test the result.
    EXPECT_EQ(f.Rundungsfeld(f.Checkbox_zu_Merkmal(9)), nullptr);
    EXPECT_FALSE(f.Assistentbutton(f.Checkbox_zu_Merkmal(2))->isVisible());
    // Codes run from 0 to 32 and numbers are one higher: the area is code 2 and number 3. The
    // first value past the upper end is refused in both, 34 as a number and 33 as a code.
    EXPECT_EQ(test::Fehlermeldung([&] { f.Checkbox_zu_Nummer(34); }),
              QStringLiteral("Ungültige ID Auswahl für BRW Mittel/Anpassung Auswahl."));
    EXPECT_EQ(test::Fehlermeldung([&] { f.Checkbox_zu_Merkmal(33); }),
              QStringLiteral("Unbekannte Kennung für BRW Mittel/Anpassung Auswahl."));
    f.Button_OK->click();
    // Unticked characteristics get a row as well, hence 33. Seven boxes are ticked but the sum is
    // 6, because the tick on the hidden GFZ is not stored as a selection.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGMITTELWERTE")).toInt(), 33);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(AUSWAHL) FROM BRWABLEITUNGMITTELWERTE")).toInt(), 6);
}

TEST_F(Auswahl, AdjustmentModeOffersTheAssistantAndHidesPriceRows)
{
    TForm_BRWAbleitungMittelwertAnpassungAuswahl f(modul, vorgaben);
    f.Setze_Preise_angepasst(false);
    f.Setze_Objektart(1);
    f.Setze_Gruppe(901);
    f.Setze_Mittelwertmodus(false);
    int aufrufe = 0;
    // Takes the place of the assistant's window and changes the adjustment through the reference.
    // The 0.9 is expected in the table after OK.
    f.Assistent = [&](TAnpassung &a) {
        ++aufrufe;
        EXPECT_EQ(a.Merkmal, TBRWMerkmal::Flaeche);
        a.Setze_Faktor(0.9);
    };
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Schritt 3: Anpassung der Vorgängerbodenrichtwerte"));
    EXPECT_FALSE(f.Checkbox_zu_Merkmal(1)->isVisible());
    EXPECT_FALSE(f.Checkbox_zu_Merkmal(15)->isVisible());
    EXPECT_TRUE(f.Checkbox_zu_Merkmal(16)->isVisible());
    QPushButton *b = f.Assistentbutton(f.Checkbox_zu_Merkmal(2));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(f.Bereichsfeld(f.Checkbox_zu_Merkmal(2))->isVisible());
    EXPECT_EQ(f.Merkmal_zu_Button(b), 2);
    b->click();
    EXPECT_EQ(aufrufe, 1);
    f.Button_Alle->click();
    f.Button_OK->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BRWABLEITUNGANPASSUNGEN")).toInt(), 33);
    // ART holds the number, one above the code. ART=2 is therefore code 1, hidden above and left
    // out by selecting all, and ART=3 is code 2, whose factor the assistant set.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUSWAHL FROM BRWABLEITUNGANPASSUNGEN WHERE ART=2")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUSWAHL FROM BRWABLEITUNGANPASSUNGEN WHERE ART=31")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUSWAHL FROM BRWABLEITUNGANPASSUNGEN WHERE ART=32")).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FAKTOR FROM BRWABLEITUNGANPASSUNGEN WHERE ART=3")).toDouble(), 0.9);
}

TEST_F(Auswahl, DetailsListTheSalesAndMarkOutliers)
{
    exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (50, 901, 'A')"));
    for (int i : {1, 2})
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART) "
                            "VALUES (%1, %1, '%1', 2011, 1)")
                 .arg(i));
    // The blanks around the value are deliberate: the list has to show it trimmed, as "500".
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2AUSR (ID_BRWABLEITUNG, ART, ID_VERTRAGSDATEN, WERT, "
                        "AUSREISSER) VALUES (50, 3, 1, ' 500 ', 0)"));
    exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2AUSR (ID_BRWABLEITUNG, ART, ID_VERTRAGSDATEN, WERT, "
                        "AUSREISSER) VALUES (50, 3, 2, '1200', 1)"));
    TForm_BRWAbleitungMerkmalDetails d(*dm);
    EXPECT_EQ(test::Fehlermeldung([&] { d.Zeigen(); }),
              QStringLiteral("Es wurde noch kein Merkmal eingetragen, für das Details angezeigt werden sollen."));
    TMittelwertNodeData m;
    m.Merkmal = TBRWMerkmal::Flaeche;
    m.Mittelwert = QStringLiteral("500");
    d.Setze_Merkmal(&m);
    // The derivation's key has to be set before show(), which fills the list of sales.
    d.ID_BRWAbleitung = 50;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Details für Merkmal: Grundstücksfläche [m²]"));
    EXPECT_TRUE(d.LabelMittelwert2->isVisible());
    EXPECT_EQ(d.LabelMittelwert2->text(), QStringLiteral("500"));
    EXPECT_FALSE(d.LabelSigma1->isVisible());
    ASSERT_EQ(d.VirtualStringTreeSchritt1->topLevelItemCount(), 2);
    EXPECT_EQ(d.VirtualStringTreeSchritt1->topLevelItem(0)->text(0), QStringLiteral("1/2011"));
    EXPECT_EQ(d.VirtualStringTreeSchritt1->topLevelItem(0)->text(1), QStringLiteral("500"));
    // The outlier mark of the second sale travels as item data under Qt::UserRole, not as text in
    // a column.
    EXPECT_EQ(d.VirtualStringTreeSchritt1->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(d.Button_OK->text(), QStringLiteral("&Schließen"));
}
