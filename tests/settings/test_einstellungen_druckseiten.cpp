/*
 * These tests run five settings pages together against in-memory settings objects, then the key
 * handling of the grid behind the signer and staff lists. A page test usually presets the stores,
 * lets Erzeugen build and load the pages, changes widgets as a user would, and calls Speichern to
 * check what arrives back in the stores. The pages share one context, so a change on one can show
 * on another, as with the expert's name or the cover sheet preview. Dialogs are recorded instead
 * of answered by hand. The key tests need no page: they send key events to a grid of three rows
 * and read back its cells and current position.
 */
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "platform/registry/registry.h"
#include "shell/settings/ui/ts_briefkopf.h"
#include "shell/settings/ui/ts_deckblatt.h"
#include "shell/settings/ui/ts_kopffuss.h"
#include "shell/settings/ui/ts_mitarbeiter.h"
#include "shell/settings/ui/ts_seitenraender.h"
#include "shell/settings/ui/ts_unterzeichner.h"
#include "shell/settings/ui/ts_unterzeichnergrid.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace qz;
using K = TS_KopfFussZeilen;

namespace {

// The pages 5 to 9 in one window, as the settings dialog holds them, over
// stores read from an empty settings tree (the defaults).
class Seiten : public ::testing::Test
{
protected:
    // Deleting the key has to come before Lese_Registry, otherwise values left by an earlier run
    // would be read in place of the defaults. The module name is likewise set before the call that
    // defines the module's key.
    Seiten()
    {
        Registry().deleteKey(QStringLiteral("Software\\QZSoftware"));
        modul.QZ_ModulName = QStringLiteral("Quendra");
        modul.Definiere_ModulRegKey();
        modul.Lese_Registry();
        standard.SetRootKey(RegistryRoot::CurrentUser);
        // The context holds pointers to the fixture's own stores, so a test that writes to modul
        // or standard changes exactly what the pages read and later save.
        kontext.Modul = &modul;
        kontext.Standard = &standard;
    }

    // Called by the test body rather than the constructor, so that a test can first put its own
    // values into modul and standard. Beim_Zeigen runs on all five pages before the first Laden,
    // so when any page loads, the others already exist and have been prepared.
    void Erzeugen()
    {
        // The casts are not checked at run time, so each factory has to return exactly the page
        // type named here.
        briefkopf = static_cast<TS_Standardbriefkopf *>(Erzeuge_TS_Standardbriefkopf(kontext, &fenster));
        kopffuss = static_cast<TS_KopfFussZeilen *>(Erzeuge_TS_KopfFussZeilen(kontext, &fenster));
        deckblatt = static_cast<TS_Deckblatt *>(Erzeuge_TS_Deckblatt(kontext, &fenster));
        unterzeichner = static_cast<TS_Unterzeichner *>(Erzeuge_TS_Unterzeichner(kontext, &fenster));
        mitarbeiter = static_cast<TS_Mitarbeiter *>(Erzeuge_TS_Mitarbeiter(kontext, &fenster));
        for (TEinstellungsseite *s : Alle())
            s->Beim_Zeigen();
        for (TEinstellungsseite *s : Alle())
            s->Laden();
    }
    // Fixes the order in which the pages are shown, loaded and saved. The pointers are null until
    // Erzeugen has run, so Speichern must not be called before it.
    QList<TEinstellungsseite *> Alle() const { return {briefkopf, kopffuss, deckblatt, unterzeichner, mitarbeiter}; }
    void Speichern()
    {
        for (TEinstellungsseite *s : Alle())
            s->Speichern();
    }

    // The element constants of K serve directly as indexes into Elemente. The result is a
    // reference to the page's own entry, so changes made through it act on the live widgets.
    K::Zeile &Element(int e) { return kopffuss->Elemente[static_cast<size_t>(e)]; }

    // Members are destroyed in reverse order: the window goes first, then the context and the
    // stores, and the dialog recorder last. Keep this order, so that nothing in the window
    // outlives the objects it points to.
    test::RecordingDialogs dialoge;
    TModulspezifische_Einstellungen modul;
    TStandardeinstellungen standard;
    TEinstellungskontext kontext;
    QWidget fenster;
    TS_Standardbriefkopf *briefkopf = nullptr;
    TS_KopfFussZeilen *kopffuss = nullptr;
    TS_Deckblatt *deckblatt = nullptr;
    TS_Unterzeichner *unterzeichner = nullptr;
    TS_Mitarbeiter *mitarbeiter = nullptr;
};

} // namespace

// --- header and footer ------------------------------------------------------------------

TEST_F(Seiten, PlacingAnElementWhereAnotherSitsSwitchesTheOtherOff)
{
    modul.Kopfzeile_Aktenzeichen = {true, QStringLiteral("Az. 12/24"), 0, K::LinksOben};
    modul.Kopfzeile_Seitenzahl = {true, QStringLiteral("Seite"), 2, K::RechtsUnten};
    Erzeugen();
    // Positionstext gives the caption of the element placed there, not its stored text. The
    // element named Aktenzeichen carries the caption "Freier Text 1", which is why "Az. 12/24"
    // does not appear here.
    ASSERT_EQ(kopffuss->Positionstext(K::LinksOben), QStringLiteral("Freier Text 1"));
    ASSERT_EQ(kopffuss->Positionstext(K::RechtsUnten), QStringLiteral("Seitenzahl"));

    // One change of the combo box has two effects: the page number leaves RechtsUnten, and the
    // element that held LinksOben is unticked and set to Keine.
    Element(K::Seitenzahl).Position->setCurrentIndex(K::LinksOben);

    EXPECT_FALSE(Element(K::Aktenzeichen).Check->isChecked());
    EXPECT_EQ(Element(K::Aktenzeichen).Position->currentIndex(), K::Keine);
    EXPECT_EQ(kopffuss->Positionstext(K::LinksOben), QStringLiteral("Seitenzahl"));
    EXPECT_EQ(kopffuss->Positionstext(K::RechtsUnten), QString());
    Speichern();
    EXPECT_EQ(modul.Kopfzeile_Seitenzahl.Position, K::LinksOben);
    EXPECT_FALSE(modul.Kopfzeile_Aktenzeichen.Ja);
    EXPECT_EQ(modul.Kopfzeile_Aktenzeichen.Position, K::Keine);
    // Being pushed out costs an element its tick and its position, but its text survives the save.
    EXPECT_EQ(modul.Kopfzeile_Aktenzeichen.Text, QStringLiteral("Az. 12/24"));
}

TEST_F(Seiten, UntickingAnElementEmptiesItsLabelAndStoresNoPosition)
{
    Erzeugen(); // page number by default at "Rechts unten"
    ASSERT_EQ(kopffuss->Positionstext(K::RechtsUnten), QStringLiteral("Seitenzahl"));
    // Only the check box is touched. The page itself has to clear the label, lock the position and
    // format fields, and make the save write position 0.
    Element(K::Seitenzahl).Check->setChecked(false);
    EXPECT_EQ(kopffuss->Positionstext(K::RechtsUnten), QString());
    EXPECT_FALSE(Element(K::Seitenzahl).Position->isEnabled());
    EXPECT_FALSE(Element(K::Seitenzahl).Format->isEnabled());
    Speichern();
    EXPECT_FALSE(modul.Kopfzeile_Seitenzahl.Ja);
    EXPECT_EQ(modul.Kopfzeile_Seitenzahl.Position, 0);
    // The format is locked but not reset: the default 2 is still stored although the element is
    // off.
    EXPECT_EQ(modul.Kopfzeile_Seitenzahl.Format, 2);
}

TEST_F(Seiten, StoredPositionsThatCollideAreSettledInTableOrder)
{
    // Both elements claim the same place in the store. Loading goes through the elements in order
    // and the later one wins, so FreierText displaces Aktenzeichen just as a choice by hand would.
    modul.Kopfzeile_Aktenzeichen = {true, QString(), 0, K::MitteOben};
    modul.Kopfzeile_FreierText = {true, QStringLiteral("Entwurf"), 0, K::MitteOben};
    Erzeugen();
    EXPECT_EQ(kopffuss->Positionstext(K::MitteOben), QStringLiteral("Freier Text 2"));
    EXPECT_FALSE(Element(K::Aktenzeichen).Check->isChecked());
    EXPECT_EQ(Element(K::Aktenzeichen).Position->currentIndex(), K::Keine);
    // the element switched off may take a free position again
    Element(K::Aktenzeichen).Check->setChecked(true);
    Element(K::Aktenzeichen).Position->setCurrentIndex(K::LinksUnten);
    EXPECT_EQ(kopffuss->Positionstext(K::LinksUnten), QStringLiteral("Freier Text 1"));
    EXPECT_EQ(kopffuss->Positionstext(K::MitteOben), QStringLiteral("Freier Text 2"));
    // moving an element frees its previous label
    Element(K::FreierText).Position->setCurrentIndex(K::RechtsOben);
    EXPECT_EQ(kopffuss->Positionstext(K::MitteOben), QString());
    EXPECT_EQ(kopffuss->Positionstext(K::RechtsOben), QStringLiteral("Freier Text 2"));
}

TEST_F(Seiten, HeaderPageShowsOnlyTheThreeElementsUnderTheirFinalCaptions)
{
    Erzeugen();
    // isVisible is true only when every parent is shown as well. Without this call the check for
    // the page number would fail, and the two negative checks would pass without proving anything.
    fenster.show();
    EXPECT_EQ(Element(K::Aktenzeichen).Check->text(), QStringLiteral("Freier Text 1"));
    EXPECT_EQ(Element(K::FreierText).Check->text(), QStringLiteral("Freier Text 2"));
    EXPECT_TRUE(Element(K::Seitenzahl).Check->isVisible());
    EXPECT_FALSE(Element(K::Objektadresse).Check->isVisible());
    EXPECT_FALSE(Element(K::Name).Check->isVisible());
}

// --- letterhead ---------------------------------------------------------------------------

TEST_F(Seiten, LetterheadMemosKeepTenLinesCutTo255Characters)
{
    standard.Name_GAA[0] = QStringLiteral("Gutachterausschuss");
    standard.Name_GAA[2] = QStringLiteral("im Kreis Musterland");
    Erzeugen();
    // Ten lines are joined by nine line breaks. The unset entries, including those at the end,
    // stay as empty lines, so each line keeps the index of its array entry.
    EXPECT_EQ(briefkopf->Memo_NameGAA->toPlainText().count(QLatin1Char('\n')), 9);

    QStringList zeilen;
    for (int i = 0; i < 12; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i);
    zeilen[3] = QString(300, QLatin1Char('x'));
    briefkopf->Memo_NameGAA->setPlainText(zeilen.join(QLatin1Char('\n')));
    // A memo with fewer lines than the array leaves the remaining entries empty.
    briefkopf->Memo_TitelSV->setPlainText(QStringLiteral("nur eine"));
    Speichern();
    EXPECT_EQ(standard.Name_GAA[9], QStringLiteral("Zeile 9"));
    EXPECT_EQ(standard.Name_GAA[3].size(), 255);
    EXPECT_EQ(standard.Titel_Sachverstaendiger[0], QStringLiteral("nur eine"));
    EXPECT_EQ(standard.Titel_Sachverstaendiger[1], QString());
}

TEST_F(Seiten, LetterheadPageLocksTheExpertAndCopiesTheNameToTheHeaderPage)
{
    standard.Name_Sachverstaendiger = QStringLiteral("Dipl.-Ing. A. Muster");
    Erzeugen();
    EXPECT_FALSE(briefkopf->Edit_NameSV->isEnabled());
    EXPECT_FALSE(briefkopf->Memo_TitelSV->isEnabled());
    // isHidden reads the widget's own hidden state. The window is not shown in this test, so
    // isVisible would be false whatever the page did.
    EXPECT_FALSE(briefkopf->GroupBox_NameGAA->isHidden());
    EXPECT_EQ(Element(K::Name).Text->text(), QStringLiteral("Dipl.-Ing. A. Muster"));
    // A disabled field still accepts setText and still signals the change, so the copy to the
    // header page can be tested although a user could not type here.
    briefkopf->Edit_NameSV->setText(QStringLiteral("B. Beispiel"));
    EXPECT_EQ(Element(K::Name).Text->text(), QStringLiteral("B. Beispiel"));
}

TEST_F(Seiten, PrePrintedPaperSwitchesItsQuestionsAndTheDistanceIsStoredWithOneDecimal)
{
    Erzeugen();
    EXPECT_FALSE(briefkopf->Edit_Abstand->isEnabled());
    EXPECT_FALSE(briefkopf->ComboBox_Briefkopf_Position->isEnabled());
    briefkopf->CheckBox_Briefkopf->setChecked(true);
    EXPECT_TRUE(briefkopf->Edit_Abstand->isEnabled());
    EXPECT_TRUE(briefkopf->ComboBox_Briefkopf_Position->isEnabled());
    briefkopf->ComboBox_Briefkopf_Position->setCurrentIndex(2);
    // Typed with a point and never passed through SeitenRaender_Eingegeben, so the value must
    // reach the store with a decimal comma even when the field was not left first.
    briefkopf->Edit_Abstand->setText(QStringLiteral("3.2"));
    Speichern();
    EXPECT_TRUE(standard.Briefkopf_verwenden.Ja);
    EXPECT_EQ(standard.Briefkopf_verwenden.Position, 2);
    EXPECT_EQ(standard.Briefkopf_verwenden.Abstand, QStringLiteral("3,2"));
}

TEST_F(Seiten, DistanceSpinStepsByATenthWithinItsBounds)
{
    Erzeugen();
    briefkopf->CheckBox_Briefkopf->setChecked(true);
    // The cases sit on and next to the bounds 0,5 and 8,0. A step up from 7,9 reaches 8,0, and a
    // further one leaves 8,0 as it is; downwards, 0,6 becomes 0,5 and stays there.
    const struct {
        const char *vorher;
        bool auf;
        const char *nachher;
    } faelle[] = {
        {"0,5", true, "0,6"},  {"7,9", true, "8,0"},  {"8,0", true, "8,0"},
        {"0,6", false, "0,5"}, {"0,5", false, "0,5"}, {"2,0", false, "1,9"},
    };
    for (const auto &f : faelle) {
        briefkopf->Edit_Abstand->setText(QString::fromUtf8(f.vorher));
        (f.auf ? briefkopf->Button_Abstand_Auf : briefkopf->Button_Abstand_Ab)->click();
        EXPECT_EQ(briefkopf->Edit_Abstand->text(), QString::fromUtf8(f.nachher))
            << f.vorher << (f.auf ? " auf" : " ab");
    }
    // Text that is no number is left in the field and reported as an error. The recorder is not
    // cleared after the loop, so the count of one also proves that stepping against a bound raised
    // no message.
    briefkopf->Edit_Abstand->setText(QStringLiteral("x"));
    briefkopf->Button_Abstand_Auf->click();
    EXPECT_EQ(briefkopf->Edit_Abstand->text(), QStringLiteral("x"));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages[0].type, MessageType::Error);
}

TEST_F(Seiten, LeavingTheDistanceCleansChecksAndResetsIt)
{
    Erzeugen();
    briefkopf->CheckBox_Briefkopf->setChecked(true);
    // Letters are stripped first, so "4 cm" becomes "4,0". A number outside the bounds brings a
    // message and is replaced by "0,5", even for 9, where 8,0 would be nearer. If no number
    // remains, as with "cm", the field gets "2,0" without a message.
    const struct {
        const char *eingabe;
        const char *ergebnis;
        bool meldung;
    } faelle[] = {
        {"3.2", "3,2", false}, {"4 cm", "4,0", false}, {"9", "0,5", true}, {"0,4", "0,5", true}, {"cm", "2,0", false},
    };
    for (const auto &f : faelle) {
        dialoge.messages.clear();
        briefkopf->Edit_Abstand->setText(QString::fromUtf8(f.eingabe));
        // setText does not count as leaving the field, so the handler is called directly.
        briefkopf->Raender->SeitenRaender_Eingegeben(Seitenrand::Briefkopfabstand);
        EXPECT_EQ(briefkopf->Edit_Abstand->text(), QString::fromUtf8(f.ergebnis)) << f.eingabe;
        EXPECT_EQ(dialoge.messages.size(), f.meldung ? 1 : 0) << f.eingabe;
    }
    dialoge.messages.clear();
    briefkopf->Edit_Abstand->setText(QStringLiteral("9"));
    briefkopf->Raender->SeitenRaender_Eingegeben(Seitenrand::Briefkopfabstand);
    // The whole text is compared, including the carriage return that separates its two lines.
    ASSERT_EQ(dialoge.texts(), QStringList {QStringLiteral(
                                   "Der Abstand des Briefkopfes vom Rand muss zwischen\r0,5 cm und 8,0 cm betragen.")});
    EXPECT_EQ(dialoge.messages[0].type, MessageType::Information);
}

TEST_F(Seiten, OkRefusesADistanceOutOfRangeOnlyWhileItCanBeChanged)
{
    // 12 lies above the upper bound of 8,0, but the check box is off and the field is locked.
    // Pruefen must let it pass, since the user could not correct it, and saving must leave the
    // text exactly as read, not even turned into "12,0".
    standard.Briefkopf_verwenden.Abstand = QStringLiteral("12");
    Erzeugen();
    QString meldung;
    QWidget *feld = nullptr;
    EXPECT_TRUE(briefkopf->Pruefen(meldung, feld)); // locked: kept as read
    Speichern();
    EXPECT_EQ(standard.Briefkopf_verwenden.Abstand, QStringLiteral("12"));

    // Ticking the box unlocks the field, and the same value now blocks OK. Pruefen returns the
    // reason in meldung and the widget concerned in feld.
    briefkopf->CheckBox_Briefkopf->setChecked(true);
    EXPECT_FALSE(briefkopf->Pruefen(meldung, feld));
    EXPECT_EQ(meldung,
              QStringLiteral("Der Abstand des Briefkopfes vom Rand muss zwischen\r0,5 cm und 8,0 cm betragen."));
    EXPECT_EQ(feld, briefkopf->Edit_Abstand);
}

// --- cover sheet -------------------------------------------------------------------------

TEST_F(Seiten, CoverSheetLetterheadBoxesExcludeEachOther)
{
    Erzeugen(); // nothing stored: the program's letterhead
    EXPECT_TRUE(deckblatt->CheckBox_Talvo->isChecked());
    deckblatt->CheckBox_Vorgedruckt->setChecked(true);
    EXPECT_FALSE(deckblatt->CheckBox_Talvo->isChecked());
    deckblatt->CheckBox_Talvo->setChecked(true);
    EXPECT_FALSE(deckblatt->CheckBox_Vorgedruckt->isChecked());
    // The boxes exclude each other but are not a radio pair: clearing one does not tick the other,
    // and the state with both off can be saved.
    deckblatt->CheckBox_Talvo->setChecked(false);
    Speichern();
    EXPECT_FALSE(modul.Deckblatt_VorgedruckterBriefkopf);
    EXPECT_FALSE(modul.Deckblatt_BriefkopfAusEinstellungen);
}

TEST_F(Seiten, CoverSheetPreviewFollowsGroupLetterheadAndTemplate)
{
    // In the listed cases the group and the letterhead choose a base number and the template is
    // added to it. Group 1 with the program's letterhead starts at 13, so template 1 gives 14.
    // With neither letterhead the result is 0, meaning no preview.
    const struct {
        int gruppe;
        bool vorgedruckt;
        bool talvo;
        int vorlage;
        int bild;
    } faelle[] = {
        {0, true, false, 0, 1},  {0, true, false, 1, 2},  {2, false, true, 0, 5},
        {2, false, true, 1, 6},  {1, true, false, 0, 9},  {1, true, false, 1, 10},
        {1, false, true, 0, 13}, {1, false, true, 1, 14}, {1, false, false, 1, 0},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(TS_Deckblatt::Vorschaunummer(f.gruppe, f.vorgedruckt, f.talvo, f.vorlage), f.bild)
            << f.gruppe << f.vorgedruckt << f.talvo << f.vorlage;

    Erzeugen();
    deckblatt->ComboBox_Anwendergruppe->setCurrentIndex(1);
    deckblatt->ComboBox_Vorlage->setCurrentIndex(1);
    EXPECT_EQ(deckblatt->Aktuelle_Vorschau(), 14);
    // The header page shows the same preview as the cover sheet. The pixmaps are turned into
    // images because QPixmap has no comparison of its pixels.
    EXPECT_EQ(kopffuss->Image_Seite->pixmap().toImage(), TS_Deckblatt::Vorschaubild(14).toImage());
    // with neither box ticked the preview stays
    deckblatt->CheckBox_Talvo->setChecked(false);
    deckblatt->ComboBox_Anwendergruppe->setCurrentIndex(0);
    // Vorschaunummer yields 0 when both boxes are off. The page does not take that over, so 14
    // stays even though the group has changed too.
    EXPECT_EQ(deckblatt->Aktuelle_Vorschau(), 14);
    // Makes sure two previews really differ; if they were all alike, the image comparison above
    // would pass with the wrong number.
    EXPECT_NE(TS_Deckblatt::Vorschaubild(1).toImage(), TS_Deckblatt::Vorschaubild(14).toImage());
}

TEST_F(Seiten, LogoPathIsOfferedForTheLogoTemplateOnly)
{
    Erzeugen();
    EXPECT_FALSE(deckblatt->Edit_PfadLogo->isEnabled());
    EXPECT_FALSE(deckblatt->Button_PfadLogo->isEnabled());
    deckblatt->ComboBox_Vorlage->setCurrentIndex(1);
    EXPECT_TRUE(deckblatt->Button_PfadLogo->isEnabled());
    QString vorschlag;
    // Replaces the file dialog, which would otherwise wait for a user. The lambda captures
    // vorschlag by reference, so the button may be clicked only while this test body is running.
    deckblatt->Bilddatei_Waehlen = [&](QWidget *, const QString &v) {
        vorschlag = v;
        return QStringLiteral("/daten/logo.bmp");
    };
    deckblatt->Edit_PfadLogo->setText(QStringLiteral("/alt.bmp"));
    deckblatt->Button_PfadLogo->click();
    // The path already in the field is handed to the chooser as its starting value, and the
    // returned path then replaces it.
    EXPECT_EQ(vorschlag, QStringLiteral("/alt.bmp"));
    deckblatt->CheckBox_Versandanweisungen->setChecked(true);
    deckblatt->ComboBox_Versandanweisungen->setCurrentIndex(2);
    Speichern();
    EXPECT_EQ(modul.Deckblatt_PfadLogo, QStringLiteral("/daten/logo.bmp"));
    EXPECT_EQ(modul.Deckblatt_VorlageTyp, 1);
    EXPECT_TRUE(modul.Deckblatt_Versandanweisungen.Ja);
    EXPECT_EQ(modul.Deckblatt_Versandanweisungen.Typ, 2);
}

// --- signers and staff ----------------------------------------------------------------------

TEST_F(Seiten, SignerRowsAreStoredInOrderWithoutEmptyRows)
{
    // The two lists are parallel, one entry per row. Row 1 is empty in both and is dropped on
    // saving; row 2 has a function but no name and stays, with its empty name, so that the lists
    // remain aligned.
    modul.Unterzeichner_Funktionen = {QStringLiteral("Gutachter"), QString(), QStringLiteral("Mitarbeiterin")};
    modul.Unterzeichner_Namen = {QStringLiteral("Dr. A"), QString(), QString()};
    modul.Unterzeichner_Ortsangabe = QStringLiteral("Musterstadt");
    Erzeugen();
    TS_UnterzeichnerGrid *g = unterzeichner->StringGrid_Unterzeichner;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(unterzeichner->Edit_Ortsangabe->text(), QStringLiteral("Musterstadt"));
    QString meldung;
    QWidget *feld = nullptr;
    EXPECT_TRUE(unterzeichner->Pruefen(meldung, feld));
    Speichern();
    EXPECT_EQ(modul.Unterzeichner_Funktionen,
              (QStringList {QStringLiteral("Gutachter"), QStringLiteral("Mitarbeiterin")}));
    EXPECT_EQ(modul.Unterzeichner_Namen, (QStringList {QStringLiteral("Dr. A"), QString()}));
}

TEST_F(Seiten, ASignerWithANameAndNoFunctionIsNotDroppedSilently)
{
    Erzeugen();
    TS_UnterzeichnerGrid *g = unterzeichner->StringGrid_Unterzeichner;
    // With no signers stored the grid offers 18 empty rows, whereas three stored rows give a grid
    // of exactly three.
    EXPECT_EQ(g->rowCount(), 18);
    g->Setze_Zelle(0, 0, QStringLiteral("Gutachterin"));
    g->Setze_Zelle(0, 1, QStringLiteral("Dr. B"));
    // Column 0 is the function and column 1 the name, so this row has a name without a function.
    // Rows count from 0 in the grid but from 1 in the message, hence "Zeile 5" for row 4.
    g->Setze_Zelle(4, 1, QStringLiteral("C. Ohnefunktion"));
    QString meldung;
    QWidget *feld = nullptr;
    ASSERT_FALSE(unterzeichner->Pruefen(meldung, feld));
    EXPECT_TRUE(meldung.contains(QStringLiteral("\"C. Ohnefunktion\" (Zeile 5)")));
    EXPECT_EQ(feld, g);
    // Besides returning the grid in feld, Pruefen moves the current cell to the empty function,
    // where the entry is needed.
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(g->currentColumn(), 0);
}

TEST_F(Seiten, FunctionDropDownWritesIntoTheCellItCovers)
{
    Erzeugen();
    fenster.show();
    TS_UnterzeichnerGrid *g = unterzeichner->StringGrid_Unterzeichner;
    EXPECT_EQ(unterzeichner->ComboBox_Funktion->count(), 12);
    unterzeichner->Zeige_ComboBox(2);
    EXPECT_TRUE(unterzeichner->ComboBox_Funktion->isVisible());
    // visualRect is given in the viewport's coordinates and geometry in those of the combo box's
    // parent. The check holds only if the two agree, that is, if the box really lies over the
    // cell.
    EXPECT_TRUE(
        g->visualRect(g->model()->index(2, 0)).contains(unterzeichner->ComboBox_Funktion->geometry().topLeft()));
    unterzeichner->ComboBox_Funktion->setEditText(QStringLiteral("Vorsitzender und Gutachter"));
    // Called directly in place of a loss of focus. It copies the text into the cell for which the
    // box was opened and hides the box.
    unterzeichner->ComboBox_Verlassen();
    EXPECT_FALSE(unterzeichner->ComboBox_Funktion->isVisible());
    EXPECT_EQ(g->Zelle(2, 0), QStringLiteral("Vorsitzender und Gutachter"));
}

TEST_F(Seiten, StaffListKeepsEveryRowEmptyOnesIncluded)
{
    Erzeugen();
    EXPECT_EQ(mitarbeiter->StringGrid_Mitarbeiter->rowCount(), 18);
    standard.Mitarbeiter_Kuerzel = {QStringLiteral("AM"), QString(), QStringLiteral("BB")};
    standard.Mitarbeiter_Namen = {QStringLiteral("A. Muster"), QString(), QStringLiteral("B. Beispiel")};
    // Erzeugen has already filled the grid from an empty list, so the changed store shows up only
    // after another Beim_Zeigen. This page takes its rows there, so the edit below must come after
    // it.
    mitarbeiter->Beim_Zeigen();
    ASSERT_EQ(mitarbeiter->StringGrid_Mitarbeiter->rowCount(), 3);
    mitarbeiter->StringGrid_Mitarbeiter->Setze_Zelle(2, 1, QStringLiteral("B. Beispiel-Neu"));
    Speichern();
    // The empty middle row is stored too, unlike on the signer page.
    EXPECT_EQ(standard.Mitarbeiter_Kuerzel, (QStringList {QStringLiteral("AM"), QString(), QStringLiteral("BB")}));
    // value returns an empty string if the list is too short, so a lost row fails the test instead
    // of ending the program.
    EXPECT_EQ(standard.Mitarbeiter_Namen.value(2), QStringLiteral("B. Beispiel-Neu"));
}

TEST_F(Seiten, ActivatingAListPageFocusesItsFirstCell)
{
    Erzeugen();
    fenster.show();
    fenster.activateWindow();
    // Starts away from the first cell, so that the jump to it can be seen. Row 5 exists because an
    // empty staff list gives 18 rows.
    mitarbeiter->StringGrid_Mitarbeiter->setCurrentCell(5, 1);
    mitarbeiter->Aktiviert();
    EXPECT_EQ(mitarbeiter->StringGrid_Mitarbeiter->currentRow(), 0);
    EXPECT_EQ(mitarbeiter->StringGrid_Mitarbeiter->currentColumn(), 0);
}

// --- keys of the two list grids -----------------------------------------------------------

class ListenTasten : public ::testing::Test
{
protected:
    // The first list fills column 0 and the second column 1. Lower and upper case of the same
    // letter form a row, which shows whether both cells moved together.
    ListenTasten()
        : grid({QStringLiteral(" Kürzel"), QStringLiteral(" Name")}, {110, 247})
    {
        grid.Setze_Zeilen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    }
    QStringList Spalte0() const
    {
        QStringList l;
        for (int z = 0; z < grid.rowCount(); ++z)
            l << grid.Zelle(z, 0);
        return l;
    }
    // The key goes to the grid itself, not to an open cell editor; the last test covers that other
    // path.
    void Taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&grid, Qt::Key(key), m); }
    std::pair<int, int> Zelle() const { return {grid.currentRow(), grid.currentColumn()}; }

    test::RecordingDialogs dialoge;
    TS_UnterzeichnerGrid grid;
};

TEST_F(ListenTasten, EnterMovesOnAndAddsARowAfterTheLast)
{
    // From (1,1) the first Enter goes to (2,0), the second to (2,1), and the third, in the last
    // cell, appends a row and lands on (3,0). Shift+Enter runs the same path backwards and stops
    // at (0,0).
    grid.setCurrentCell(1, 1);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Zelle(), std::make_pair(2, 0));
    Taste(Qt::Key_Return);
    Taste(Qt::Key_Return);
    EXPECT_EQ(Zelle(), std::make_pair(3, 0));
    EXPECT_EQ(grid.rowCount(), 4);
    Taste(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Zelle(), std::make_pair(2, 1));
    grid.setCurrentCell(0, 0);
    Taste(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Zelle(), std::make_pair(0, 0));
    // another modifier set is not the grid's key
    Taste(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Zelle(), std::make_pair(0, 0));
}

TEST_F(ListenTasten, AltPageKeysMoveTheRowExceptAtTheEnds)
{
    // Row "a" changes places with "b" and the current cell goes along, keeping its column: (0,1)
    // becomes (1,1).
    grid.setCurrentCell(0, 1);
    Taste(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(Spalte0(), (QStringList {"b", "a", "c"}));
    EXPECT_EQ(grid.Zelle(1, 1), QStringLiteral("A"));
    EXPECT_EQ(Zelle(), std::make_pair(1, 1));
    // The last row cannot go further down and the key changes nothing. Alt+PageUp then swaps "c"
    // with the "a" above it.
    grid.setCurrentCell(2, 0);
    Taste(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(Spalte0(), (QStringList {"b", "a", "c"}));
    EXPECT_EQ(Zelle(), std::make_pair(2, 0));
    Taste(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(Spalte0(), (QStringList {"b", "c", "a"}));
    grid.setCurrentCell(0, 0);
    Taste(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(Spalte0(), (QStringList {"b", "c", "a"}));
}

TEST_F(ListenTasten, CtrlDeleteEmptiesTheRowOnlyAfterYes)
{
    grid.setCurrentCell(1, 1);
    // Scripted answer to the question. After No the row must be unchanged; the second attempt is
    // given Yes.
    dialoge.answers = {ModalResult::No};
    Taste(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Möchten Sie die aktuelle Zeile wirklich löschen?")});
    EXPECT_EQ(grid.Zelle(1, 0), QStringLiteral("b"));
    dialoge.answers = {ModalResult::Yes};
    Taste(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid.Zelle(1, 0), QString());
    EXPECT_EQ(grid.Zelle(1, 1), QString());
    // The row is emptied, not removed, so the count stays at three. The cursor moves to column 0
    // of the same row, ready for a new entry.
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(Zelle(), std::make_pair(1, 0));
}

TEST_F(ListenTasten, CtrlInsertOpensAnEmptyRowAtTheCurrentOne)
{
    grid.setCurrentCell(1, 1);
    Taste(Qt::Key_Insert, Qt::ControlModifier);
    // The new row takes index 1 and pushes "b" and "c" down, so nothing is overwritten.
    EXPECT_EQ(Spalte0(), (QStringList {"a", "", "b", "c"}));
    EXPECT_EQ(Zelle(), std::make_pair(1, 0));
}

TEST_F(ListenTasten, EnterWhileEditingKeepsTheTextAndMovesOn)
{
    grid.show();
    grid.setCurrentCell(0, 1);
    Taste(Qt::Key_Right); // the cell editor
    // The editor is created only when editing starts, so a null result means that the key did not
    // open it.
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Neu"));
    // Sent to the editor, because that is where the focus is during input. Enter has to commit the
    // text before the move from (0,1) to (1,0), otherwise "Neu" would be lost.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.Zelle(0, 1), QStringLiteral("Neu"));
    EXPECT_EQ(Zelle(), std::make_pair(1, 0));
}
