// The conversion assistants and the dialogs around the land pages on a
// contract in the test database: the floor-space assistant of the land
// value, the date adjustment by the federal series, the conversion of the
// sale price ("Anpassung"), the help contexts of the page of undeveloped
// land, the uses and reversion single-row dialogs and the GIS retrieval of
// the parcel dialog.

#include "contract/flurstueck_gis.h"
#include "contract/landseiten.h"
#include "contract/ui/grid_auswahllisten.h"
#include "contract/ui/tform_landseiten.h"
#include "contract/ui/tform_nutzungboden.h"
#include "landindex/anpassungsauswahl.h"
#include "landindex/anpassungsvorgabe.h"
#include "landindex/ui/tform_anpassungbrw.h"
#include "landindex/ui/tform_bodenpreisindex_anpanbrwcalc.h"
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"
#include "landindex/ui/tform_bodenpreisindexeinzelauswahl.h"
#include "landindex/ui/tform_brw_anp_memo.h"
#include "landindex/ui/tform_stichtag_anpassung.h"
#include "landindex/ui/tform_umrechnung_faktor.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tcheckdbgrid.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace qz::test {
namespace {

// QDialog reports and takes its result as a plain int, so the enum value is converted once here,
// both for passing to done() and for comparing with result().
const int kOk = static_cast<int>(qz::ModalResult::Ok);

// With an opened contract of agricultural land that has one land-register
// row and one parcel of 1,000 m².
class ParzellenTest : public FeldlogikTest
{
protected:
    // Uses the contract's ID as the key of the land-register row and of the parcel as well, so the
    // returned number identifies all three. The rows are inserted before oeffnen(), so they
    // already exist when the contract's data is read. FlurstueckGisAbruf relies on the shared ID
    // in what it expects.
    int mit_parzelle()
    {
        const int id = anlegen(1, 4);
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id));
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLAECHE) VALUES (%1, %1, 1000)").arg(id));
        oeffnen(id);
        return id;
    }
};

// The stored factor is the quotient of the two rounded coefficients, again rounded to two places:
// 0.89 / 1.12 = 0.7946, which gives 0.79. The surcharge shown is that factor's distance from 1 in
// percent: (0.79 - 1) * 100 = -21.
TEST_F(FeldlogikTest, GfzAssistentBodenwert)
{
    const int id = anlegen(2, 6);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, MASS_1, MASS_TATS_1, BRW_MASS_TEXT, "
                        "BRW_MASS_FAKT) VALUES (%1, '1', 0.8, '1', 1.2)")
             .arg(id));
    oeffnen(id);
    TForm_GFZ_Faktor dialog(dm->Dienste());
    dialog.show();
    // the central data module presets the national-average curve
    EXPECT_TRUE(dialog.Methoden[1]->isChecked());
    // The table panel belongs to the local method, so it has to stay hidden while the preset curve
    // is the one in use.
    EXPECT_FALSE(dialog.Panel_Tabelle->isVisible());
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_ART2"), 1);
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_BWO"), 0.89);
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_VGO"), 1.12);
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_FAKT"), 0.79);
    EXPECT_EQ(dialog.Zuschlag->text(), QStringLiteral("-21"));
    // the local method shows its table panel and, without a source, clears the factor
    dialog.Methoden[3]->click();
    EXPECT_TRUE(dialog.Panel_Tabelle->isVisible());
    EXPECT_TRUE(GleichOderLeer(wert(land(), "BW_ANP_GFZ_FAKT"), kLeer));
    // unchecking the method stores no method
    dialog.Methoden[3]->click();
    // Having no method is stored as 0 and not as an empty field, so code reading BW_ANP_GFZ_ART2
    // has to treat 0 as "none".
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_ART2"), 0);
    // QDialog::done is public and virtual, so the call through the base reference still runs
    // whatever override the dialog has.
    static_cast<QDialog &>(dialog).done(kOk);
    // Closing with OK must leave the land row out of edit state; a row still being edited here
    // would mean that the values were never posted.
    EXPECT_FALSE(land().isEditing());
}

// The contract's area is 350 and that of the standard land value 700. Curve 7 gives 1.24 for the
// first and 1.0 for the second, so the factor is 1.24 / 1.0 = 1.24.
TEST_F(FeldlogikTest, FlaechenassistentKurveUndFlaechenart)
{
    const int id = anlegen(2, 6);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BW_ANP_FLAECHE_ART2, BRW_FLAECHE) "
                        "VALUES (%1, 7, 700)")
             .arg(id));
    oeffnen(id);
    // The area is set in the opened row and not by SQL, so the row already has unsaved changes
    // when the assistant starts. The assistant has to compute from the current field values.
    setze(land(), "GRUNDSTUECKSFLAECHE_BEREINIGT", 350);
    TForm_Flaeche_Faktor dialog(dm->Dienste());
    dialog.show();
    EXPECT_TRUE(dialog.Flaechenart->isVisible());
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_BWO"), 1.24);
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_VGO"), 1.0);
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_FAKT"), 1.24);
    // Method 4 takes coefficients typed by the user, so the kind of area disappears and the
    // coefficient field becomes writable.
    dialog.Methoden[4]->click();
    EXPECT_FALSE(dialog.Flaechenart->isVisible());
    EXPECT_FALSE(dialog.Edit("BWO")->ReadOnly()); // typed coefficients
    dialog.reject();
}

// The stored factor 3 is a value this test's curve would hardly yield by chance, and no measures
// are given. If it survives the showing, the assistant has not calculated on a contract opened for
// reading.
TEST_F(FeldlogikTest, GfzAssistentNurLesen)
{
    const int id = anlegen(2, 6);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BW_ANP_GFZ_ART2, BW_ANP_GFZ_FAKT) "
                        "VALUES (%1, 1, 3)")
             .arg(id));
    oeffnen(id, true);
    TForm_GFZ_Faktor dialog(dm->Dienste());
    dialog.show();
    EXPECT_TRUE(dialog.Methoden[1]->isChecked());
    // The stored method is still shown as checked but its button is disabled, so a reader sees the
    // choice without being able to change it.
    EXPECT_FALSE(dialog.Methoden[1]->isEnabled());
    EXPECT_EQ(wert(land(), "BW_ANP_GFZ_FAKT"), 3); // nothing computed
    dialog.reject();
}

// The contract date lies 182 of 366 days after the first index date, as 2000 is a leap year.
// Interpolation gives 100 + 10 * 182 / 366 = 104.97. Divided by the index 100 of the key date this
// is 1.0497, stored as 1.05 and shown as a surcharge of 5.
TEST_F(FeldlogikTest, StichtagsanpassungBundesreihe)
{
    // The table is emptied first, because further rows of the series would change the interval
    // that is interpolated.
    exec(QStringLiteral("DELETE FROM N_BW_ANP_STICHTAG"));
    exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                        "VALUES (1, 'a', '01.01.2001', 110)"));
    // The earlier date has the higher ID, so the expected values come out only if the series is
    // evaluated by date and not by ID.
    exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                        "VALUES (2, 'b', '01.01.2000', 100)"));
    const int id = anlegen(2, 6);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='01.07.2000' WHERE ID=%1").arg(id));
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_STICHTAG) VALUES (%1, '01.01.2000')").arg(id));
    oeffnen(id);
    TForm_Stichtag_Anpassung dialog(dm->Dienste());
    dialog.show(); // the federal series is the preset method
    EXPECT_TRUE(dialog.Methoden[8]->isChecked());
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_WERT"), 104.97);
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_BRW"), 100);
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1.05);
    EXPECT_EQ(dialog.Zuschlag->text(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // a key date before the series: both 1; only the first application of a showing informs
    setze(land(), "BRW_STICHTAG", QDate(1999, 1, 1));
    // Two clicks are needed: the first removes the method, the second selects it again and so
    // applies it to the changed key date.
    dialog.Methoden[8]->click(); // off
    dialog.Methoden[8]->click(); // on again
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    static_cast<QDialog &>(dialog).done(kOk);
    // A second dialog object is a new showing, so its first calculation may inform again. It finds
    // the key date of 1999, which the first dialog left in the row when it closed with OK.
    TForm_Stichtag_Anpassung zweiter(dm->Dienste());
    zweiter.show();
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_WERT"), 1);
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_BRW"), 1);
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1);
    // ASSERT rather than EXPECT, because first() on an empty list in the next line would be
    // invalid.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("kein Index")));
    zweiter.reject();
}

// The sale price's floor-space assistant (mode 1): the standard land value
// over the object, for the national average and for the WertR curve.
TEST_F(FeldlogikTest, GfzAssistentKaufpreis)
{
    // The method is stored in advance in BP_ANP_GFZ_ART2, the sale price's own field. In mode 1
    // the assistant works on the BP_ fields, while the BW_ fields of the land value assistant play
    // no part in this test.
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, MASS_1, MASS_TATS_1, BRW_MASS_TEXT, "
                        "BRW_MASS_FAKT, BP_ANP_GFZ_ART2) VALUES (%1, '1', 0.8, '1', 1.2, 1)")
             .arg(id));
    oeffnen(id);
    TForm_GFZ_Faktor dialog(dm->Dienste());
    // Mode and data source are set before show(), because showing the dialog already computes with
    // the stored method.
    dialog.Setze_Modus(1);
    dialog.Setze_Datenquelle(&land());
    dialog.show();
    // In this direction the factor is VGO over BWO: 1.12 / 0.89 = 1.258, stored as 1.26, and 1.10
    // / 0.90 = 1.222, stored as 1.22. The factor against the norm is the norm over BWO: 1.0 / 0.89
    // = 1.12 and 1.0 / 0.90 = 1.11. The second row tells the two apart, as its VGO is 1.10 and not
    // 1.11.
    const struct {
        int methode;
        double bwo, vgo, fakt, norm, fakt10;
        const char *zuschlag;
    } faelle[] = {{1, 0.89, 1.12, 1.26, 1.0, 1.12, "26"}, {2, 0.90, 1.10, 1.22, 1.0, 1.11, "22"}};
    for (const auto &f : faelle) {
        // Method 1 is already checked from the stored row, and clicking a checked method would
        // switch it off. The click is therefore made only where the method is not yet active.
        if (!dialog.Methoden[f.methode]->isChecked())
            dialog.Methoden[f.methode]->click();
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ_ART2"), f.methode);
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ_BWO"), f.bwo) << f.methode;
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ_VGO"), f.vgo) << f.methode;
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ_FAKT"), f.fakt) << f.methode;
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ10_NORM"), f.norm) << f.methode;
        EXPECT_EQ(wert(land(), "BP_ANP_GFZ10_FAKT"), f.fakt10) << f.methode;
        EXPECT_EQ(dialog.Zuschlag->text(), QString::fromLatin1(f.zuschlag)) << f.methode;
    }
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_FALSE(land().isEditing());
}

// The area assistant's curve "GFZ bereinigt" and a standard land value
// without area.
TEST_F(FeldlogikTest, FlaechenassistentGfzBereinigtUndOhneBrwFlaeche)
{
    // Same areas as in FlaechenassistentKurveUndFlaechenart, but curve 6 rates 350 against 700
    // with 1.14 instead of 1.24. A mix-up of the two curves would show in the factor at once.
    const int id = anlegen(2, 6);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BW_ANP_FLAECHE_ART2, BRW_FLAECHE) "
                        "VALUES (%1, 6, 700)")
             .arg(id));
    oeffnen(id);
    setze(land(), "GRUNDSTUECKSFLAECHE_BEREINIGT", 350);
    TForm_Flaeche_Faktor dialog(dm->Dienste());
    dialog.show();
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_BWO"), 1.14);
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_VGO"), 1.0);
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_FAKT"), 1.14);
    // An area of 0 counts like a missing one. Only the standard land value's side loses its
    // coefficient; the contract's side keeps 1.14, and without a divisor there is no factor.
    setze(land(), "BRW_FLAECHE", 0);
    dialog.Methoden[6]->click(); // off
    dialog.Methoden[6]->click(); // on again
    // the curves clear the coefficient of a side without area, and the factor
    EXPECT_TRUE(GleichOderLeer(wert(land(), "BW_ANP_FLAECHE_VGO"), kLeer));
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_BWO"), 1.14);
    EXPECT_TRUE(GleichOderLeer(wert(land(), "BW_ANP_FLAECHE_FAKT"), kLeer));
    dialog.reject();
}

// A refused post of the area assistant is shown and the assistant stays
// open with its values.
TEST_F(FeldlogikTest, FlaechenassistentZeigtAbgelehntesSpeichern)
{
    // the database refuses every area factor
    exec(QStringLiteral("ALTER TABLE UNBEBAURLAND ADD CONSTRAINT C_TEST_FLAECHE CHECK (BW_ANP_FLAECHE_FAKT IS NULL)"));
    const int id = anlegen(2, 6);
    // The row leaves BW_ANP_FLAECHE_FAKT null, the one value that the constraint accepts. The
    // insert therefore succeeds, and the refusal comes only when the assistant posts its factor.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BW_ANP_FLAECHE_ART2, BRW_FLAECHE) "
                        "VALUES (%1, 7, 700)")
             .arg(id));
    oeffnen(id);
    setze(land(), "GRUNDSTUECKSFLAECHE_BEREINIGT", 350);
    TForm_Flaeche_Faktor dialog(dm->Dienste());
    dialog.show();
    // The factor is already in the edited row although the database would refuse it, because the
    // constraint is checked only on posting.
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_FAKT"), 1.24);
    // The count is taken just before closing, so that exactly one message can be attributed to the
    // refused post.
    const qsizetype vorher = dialogs.messages.size();
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs.messages.size(), vorher + 1);
    // The database's own text has to reach the user; the constraint name in it shows that the
    // message is about this refusal and not some other failure.
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("C_TEST_FLAECHE")))
        << dialogs.messages.last().text.toStdString();
    // The refused post must not discard the edited values, or the user would have to enter them
    // again after reading the message.
    EXPECT_EQ(wert(land(), "BW_ANP_FLAECHE_FAKT"), 1.24);
    dialog.reject();
}

// The federal series past its last row, and the growth per year on a year
// of 360 days with the factor read back from the shown total.
TEST_F(FeldlogikTest, StichtagsanpassungNachDerReiheUndProzentProJahr)
{
    // Here the series ends a year before the contract date, so there is no later row to
    // interpolate with. The last index has to be carried on over the 365 days from 01.01.2001 to
    // 01.01.2002.
    exec(QStringLiteral("DELETE FROM N_BW_ANP_STICHTAG"));
    exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                        "VALUES (1, 'a', '01.01.2000', 100)"));
    exec(QStringLiteral("INSERT INTO N_BW_ANP_STICHTAG (ID, BEZ, STICHTAGDATUM, STICHTAGFAKTOR) "
                        "VALUES (2, 'b', '01.01.2001', 110)"));
    const int id = anlegen(2, 6);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='01.01.2002' WHERE ID=%1").arg(id));
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_STICHTAG, BW_ANP_ZEIT_ART2, "
                        "BW_ANP_ZEIT_DYNAMIK) VALUES (%1, '01.01.2000', 8, 3)")
             .arg(id));
    oeffnen(id);
    TForm_Stichtag_Anpassung dialog(dm->Dienste());
    dialog.show();
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_WERT"), 117.28); // 110 * (1 + 6.62 % for 365 days)
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_BRW"), 100);
    // 117.28 / 100 = 1.1728, rounded to two places.
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1.17);
    EXPECT_FALSE(dialog.Block_Prozent->isVisible());
    // 720 days at 3 % per year
    setze(land(), "BRW_STICHTAG", QDate(2002, 1, 1).addDays(-720));
    // 720 days are 2.00 years of 360 days, and at 3 % per year they give 6.00 % and the factor
    // 1.06. A year of 365 days would give 1.97 years and 5.92 %, so the shown years reveal which
    // year length is used.
    dialog.Methoden[9]->click();
    EXPECT_TRUE(dialog.Block_Prozent->isVisible());
    // The index block and the percentage block replace each other: selecting method 9 shows one
    // and hides the other.
    EXPECT_FALSE(dialog.Block_Index->isVisible());
    EXPECT_EQ(dialog.Jahre->text(), QStringLiteral("2,00"));
    EXPECT_EQ(dialog.Prozent->text(), QStringLiteral("6,00"));
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1.06);
    EXPECT_EQ(dialog.Zuschlag->text(), QStringLiteral("6"));
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_FALSE(land().isEditing());
    // Read again after the post, to show that closing with OK does not compute a different factor
    // from the one displayed.
    EXPECT_EQ(wert(land(), "BW_ANP_ZEIT_FAKT"), 1.06);
}

// A refused post of an explanation text is shown and the editor stays
// open with the text; a text the database takes is stored and linked.
TEST_F(FeldlogikTest, ErlaeuterungstextZeigtAbgelehntesSpeichern)
{
    exec(QStringLiteral("ALTER TABLE MEMOFELDER ADD CONSTRAINT C_TEST_MEMO CHECK (CHAR_LENGTH(TEXT) < 10)"));
    // This row plays the owner of the text and holds only the link field. It is posted with
    // ID_MEMO still null, so the editor starts without a stored text and has to create one.
    data::MemoryDataSet besitzer;
    besitzer.addFieldDef(QStringLiteral("ID_MEMO"), data::FieldType::Integer);
    besitzer.open();
    besitzer.append();
    besitzer.post();
    TForm_BRW_Anp_Memo dialog(dm->Dienste());
    dialog.Setze_Memo_ID_Feld(&besitzer, QStringLiteral("ID_MEMO"));
    dialog.show();
    ASSERT_FALSE(dialog.Memo->isReadOnly());
    // The text has 18 characters while the constraint allows fewer than 10; "kurz" further down
    // has 4 and passes.
    dialog.Memo->setPlainText(QStringLiteral("ein zu langer Text"));
    static_cast<QDialog &>(dialog).done(QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("C_TEST_MEMO")))
        << dialogs.messages.last().text.toStdString();
    EXPECT_EQ(dialog.Memo->toPlainText(), QStringLiteral("ein zu langer Text"));
    // The link may be set only after the text is stored. Otherwise the owner would refer to a text
    // that does not exist in the database.
    EXPECT_TRUE(besitzer.fieldByName(QStringLiteral("ID_MEMO")).isNull());
    dialog.Memo->setPlainText(QStringLiteral("kurz"));
    // The same dialog object is closed a second time, so a refused attempt must leave it able to
    // post the corrected text.
    static_cast<QDialog &>(dialog).done(QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(besitzer.fieldByName(QStringLiteral("ID_MEMO")).isNull());
}

// The choice of contracts: each button closes with OK and its choice.
TEST(AnpassungBRW, JederKnopfSchliesstMitSeinerWahl)
{
    // Each pass builds a new dialog, so neither the result nor the choice can be left over from
    // the button before. The expected value of Auswahl is the button's index in Knoepfe.
    for (int i = 0; i < 3; ++i) {
        TForm_AnpassungBRW dialog;
        dialog.show();
        EXPECT_FALSE(dialog.Button_OK->isVisible());
        dialog.Knoepfe[i]->click();
        EXPECT_EQ(dialog.result(), kOk);
        EXPECT_EQ(dialog.Auswahl, i);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Marking contracts one by one: a double click toggles a row, the title
// "Anpassen" inverts every mark.
TEST_F(FeldlogikTest, Einzelauswahl)
{
    const int eins = anlegen(1, 2);
    const int zwei = anlegen(1, 2);
    // The list is owned here and the dialog gets only a pointer. As it is declared before the
    // dialog, it is destroyed after it.
    std::unique_ptr<data::MemoryDataSet> liste = landindex::Anpassungsliste_Lesen(*dm, {eins, zwei});
    TForm_BodenpreisIndexEinzelauswahl dialog;
    dialog.Setze_Liste(liste.get());
    dialog.show();
    EXPECT_EQ(dialog.Button_OK->text(), QStringLiteral("Anpassung an BRW"));
    // Zeile_Umschalten() works on the current row of the list, so the cursor is first placed on
    // the row of the first contract.
    liste->first();
    dialog.Zeile_Umschalten();
    // Both contracts start out marked, so toggling the first leaves only the second. Inverting
    // every mark then turns {zwei} into {eins}.
    EXPECT_EQ(landindex::Anpassungsvertraege(*liste, landindex::Anpassungswahl::Einzeln), QList<int> {zwei});
    // The header's signal is emitted directly, which reaches the connected code without simulating
    // a mouse click. Section 0 is the column of the marks.
    dialog.Raster->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(landindex::Anpassungsvertraege(*liste, landindex::Anpassungswahl::Einzeln), QList<int> {eins});
    dialog.Raster->horizontalHeader()->sectionClicked(1); // another title: nothing
    EXPECT_EQ(landindex::Anpassungsvertraege(*liste, landindex::Anpassungswahl::Einzeln), QList<int> {eins});
    dialog.reject();
}

// The run over the contracts of a search: the contract open in the entry
// window of this program is skipped and named, the other one converted.
TEST_F(FeldlogikTest, AnpassungMehrererVertraegeUeberspringtGeoeffneten)
{
    const int frei = anlegen(1, 2);
    const int offen = anlegen(1, 2);
    for (int id : {frei, offen})
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT, GRDST_ZUSCHNITT_FAKT) "
                            "VALUES (%1, 250, 0.8)")
                 .arg(id));
    // The open contract gets a register number and year because the run names skipped contracts by
    // them, here as "7/2024".
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='7', REG_JAHR=2024 WHERE ID=%1").arg(offen));
    oeffnen(offen);
    // The right is granted on the data module before the presets and the run are created, since
    // the test is about open contracts and not about missing rights.
    dm->Recht_Vertraege_Neuberechnen = true;
    std::unique_ptr<data::MemoryDataSet> v = landindex::Anpassungsvorgabe_Erzeugen(*dm, nullptr);
    v->edit();
    // These adjustments are switched off so that they do not affect the result.
    // BP_ANP_GRDSTFORM_FLAG is not in the list; its factor is the one checked at the end.
    for (const char *f : {"BP_ANP_LAGE_FLAG", "BP_ANP_GFZ_FLAG", "BP_ANP_GRZ_FLAG", "BP_ANP_FLAECHE_FLAG",
                          "BP_ANP_BAULNUTZ_FLAG", "BP_ANP_BAUWEISE_FLAG"})
        v->fieldByName(QString::fromLatin1(f)).setValue(0);
    v->post();
    TForm_Bodenpreisindex_AnpAnBRWCalc lauf(dm->Dienste());
    // The run keeps a plain pointer to the presets, so v has to live as long as the dialog.
    lauf.Vorgabedaten = v.get();
    lauf.Vertragsliste = {QString::number(frei), QString::number(offen)};
    lauf.show();
    EXPECT_FALSE(lauf.Button_OK->isVisible());
    // Showing the window only arms the timer. The test calls Lauf() itself, so it does not depend
    // on an event loop or on timing.
    EXPECT_TRUE(lauf.TimerStart->isActive());
    lauf.Lauf();
    EXPECT_EQ(lauf.Angepasst(), 1);
    EXPECT_EQ(lauf.Gesperrte(), QStringList {QStringLiteral("7/2024")});
    const QStringList p = lauf.Protokoll();
    EXPECT_TRUE(
        p.contains(QStringLiteral("Kann nicht bearbeitet werden, da zur Zeit von Benutzer \"Meier\" geöffnet!")))
        << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Vertrag (7/2024) wird bearbeitet:")));
    // Guards the access to the last but one line, which would be out of range in a shorter log.
    ASSERT_GE(p.size(), 2);
    EXPECT_EQ(p.at(p.size() - 2), QStringLiteral("Angepasst: 1 von 2 Verträgen."));
    EXPECT_EQ(p.last(), QStringLiteral("Nicht bearbeitet, da geöffnet: 7/2024"));
    // The progress counts contracts dealt with, not converted ones: the skipped contract moves the
    // bar too, so it ends at 2 although only one was adjusted.
    EXPECT_EQ(lauf.ProgressBar1->value(), 2);
    EXPECT_TRUE(lauf.Button_OK->isVisible());
    EXPECT_FALSE(lauf.Button_Cancel->isVisible());
    const QString sql = QStringLiteral("SELECT BP_ANP_GRDSTFORM_FAKT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=%1");
    // The factor is the reciprocal of the shape factor: 1 / 0.8 = 1.25. In the skipped contract
    // the field has to stay null, which proves that its row was not written.
    EXPECT_DOUBLE_EQ(scalar(sql.arg(frei)).toDouble(), 1.25);
    EXPECT_TRUE(scalar(sql.arg(offen)).isNull());
    lauf.accept();
    EXPECT_FALSE(lauf.isVisible());
}

// Cancel during the run asks; Yes stops before the next contract.
TEST_F(FeldlogikTest, AnpassungMehrererVertraegeAbbrechen)
{
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT) VALUES (%1, 250)").arg(id));
    dm->Recht_Vertraege_Neuberechnen = true;
    std::unique_ptr<data::MemoryDataSet> v = landindex::Anpassungsvorgabe_Erzeugen(*dm, nullptr);
    TForm_Bodenpreisindex_AnpAnBRWCalc lauf(dm->Dienste());
    lauf.Vorgabedaten = v.get();
    lauf.Vertragsliste = {QString::number(id)};
    lauf.show();
    lauf.Button_Cancel->click(); // before the run starts: a request, the window stays
    EXPECT_TRUE(lauf.Abbruch);
    EXPECT_TRUE(lauf.isVisible());
    // The answer is queued before Lauf(), because the question is asked inside the run when it
    // notices the request.
    dialogs.answers << qz::ModalResult::Yes;
    lauf.Lauf();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Soll die automatische Anpassung an den BRW abgebrochen werden?"));
    EXPECT_EQ(lauf.Angepasst(), 0);
    EXPECT_TRUE(lauf.Protokoll().contains(QStringLiteral("Die Anpassung wurde abgebrochen.")));
    EXPECT_TRUE(lauf.Button_OK->isVisible());
    // A repeated call must have no effect. This matters because the start timer and a direct call
    // can both lead to Lauf().
    lauf.Lauf(); // runs once
    EXPECT_EQ(lauf.Angepasst(), 0);
    // an empty list ends at once
    TForm_Bodenpreisindex_AnpAnBRWCalc leer(dm->Dienste());
    leer.show();
    leer.Lauf();
    // Comparing the whole log also shows that the line about skipped contracts is left out when
    // there are none.
    EXPECT_EQ(leer.Protokoll(), QStringList {QStringLiteral("Angepasst: 0 von 0 Verträgen.")});
    EXPECT_TRUE(leer.Button_OK->isVisible());
}

// The plot shape factor 0.8 gives 1 / 0.8 = 1.25 on showing. BODENPREISAENDERUNG_FLAG starts at 0,
// so the 1 after closing must come from the OK.
TEST_F(FeldlogikTest, AnpassungsdialogSetztKennzeichen)
{
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_WERT, BRW_BASITUATION, BRW_BABEITRAEGE, "
                        "ERSCHL_BEITRAG, BP_ANPASSUNG_FLAG, BP_ANP_GRDSTFORM_FLAG, GRDST_ZUSCHNITT_FAKT, "
                        "BODENPREISAENDERUNG_FLAG) VALUES (%1, 200, 1, 0, 2, 1, 1, 0.8, 0)")
             .arg(id));
    oeffnen(id);
    TForm_BodenpreisindexAnpAnBRW dialog(dm->Dienste());
    dialog.show();
    // the standard land value's contribution state follows the contract's
    EXPECT_EQ(wert(land(), "BRW_BABEITRAEGE"), 1);
    EXPECT_EQ(wert(land(), "BP_ANP_GRDSTFORM_FAKT"), 1.25);
    // The factor field follows the main check box: it is enabled while the adjustment is on and
    // locked as soon as BP_ANPASSUNG_FLAG becomes 0.
    EXPECT_TRUE(dialog.Faktoren[6]->isEnabled());
    dialog.CheckBox_Anpassung->click();
    EXPECT_EQ(wert(land(), "BP_ANPASSUNG_FLAG"), 0);
    EXPECT_FALSE(dialog.Faktoren[6]->isEnabled());
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_EQ(wert(land(), "BODENPREISAENDERUNG_FLAG"), 1);
    EXPECT_FALSE(land().isEditing());
    // the price's state (2) differs from the standard land value's (1)
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("br-Zustand")));
}

// A disabled check box ignores clicks, so the test changes its state in code and calls the handler
// itself. The handler has to restore the box from the stored field instead of writing to it.
TEST_F(FeldlogikTest, AnpassungsdialogNurLesenSchaltetZurueck)
{
    const int id = anlegen(1, 2);
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BP_ANPASSUNG_FLAG) VALUES (%1, 1)").arg(id));
    oeffnen(id, true);
    TForm_BodenpreisindexAnpAnBRW dialog(dm->Dienste());
    dialog.show();
    EXPECT_FALSE(dialog.CheckBox_Anpassung->isEnabled());
    dialog.CheckBox_Anpassung->setChecked(false);
    dialog.Schalter_Geklickt(dialog.CheckBox_Anpassung, "BP_ANPASSUNG_FLAG");
    EXPECT_TRUE(dialog.CheckBox_Anpassung->isChecked());
    EXPECT_EQ(wert(land(), "BP_ANPASSUNG_FLAG"), 1);
    static_cast<QDialog &>(dialog).done(kOk);
    // OK on a contract opened for reading must not set the mark either, so the field is still
    // empty.
    EXPECT_TRUE(GleichOderLeer(wert(land(), "BODENPREISAENDERUNG_FLAG"), kLeer));
}

// Kinds 10, 12 and 13 share the contexts of land value and location and differ only in that of the
// special features. Kind 0 gets the numbers of kind 1. Two contexts are checked as offsets of 20,
// so for kind 1 Bauweise is 101470 and Bemerkung 101480.
TEST(Landseiten, HilfekontexteUnbebautesLand)
{
    struct Fall {
        int art, brw, lage, besonderheiten;
    };
    for (const Fall &f :
         {Fall {1, 101450, 101410, 101460}, Fall {2, 102450, 102410, 102460}, Fall {6, 104450, 104410, 104460},
          Fall {9, 107450, 107410, 107460}, Fall {10, 108450, 108410, 108460}, Fall {12, 108450, 108410, 109460},
          Fall {13, 108450, 108410, 110460}, Fall {0, 101450, 101410, 101460}}) {
        const qz::contract::Hilfe_UBBL h = qz::contract::Hilfe_UBBL_von(f.art);
        EXPECT_EQ(h.BRW, f.brw) << f.art;
        EXPECT_EQ(h.Lage, f.lage) << f.art;
        EXPECT_EQ(h.Besonderheiten, f.besonderheiten) << f.art;
        EXPECT_EQ(h.Bauweise - h.BRW, 20) << f.art;
        EXPECT_EQ(h.Bemerkung - h.Besonderheiten, 20) << f.art;
    }
}

TEST_F(FeldlogikTest, SeiteUnbebautesLandHilfeUndAnpassungshaken)
{
    const int id = anlegen(1, 2);
    oeffnen(id);
    TForm_Objektart_UBBL seite(dm->Dienste());
    seite.show();
    EXPECT_EQ(seite.findChild<QGroupBox *>(QStringLiteral("gbBRW"))->property("HelpContext").toInt(), 101450);
    EXPECT_EQ(seite.Btn_Besonderheiten->property("HelpContext").toInt(), 101460);
    EXPECT_EQ(seite.btnBPAenderung->QZButtonGlyphType(), btnGlyphAssistent);
    // A price change different from zero is what puts the tick on the button. The page does not
    // have to be reopened, BP_Haken_Setzen() evaluates the row again.
    setze(land(), "BODENPREIS_AENDERUNG", -0.2);
    seite.BP_Haken_Setzen();
    EXPECT_EQ(seite.btnBPAenderung->QZButtonGlyphType(), btnGlyphAssistentHaken);
    EXPECT_TRUE(seite.SpeedButton5 != nullptr);
    seite.close();
}

TEST_F(ParzellenTest, NutzungBodenLegtZeileAn)
{
    mit_parzelle();
    // The parcel dialog stays open below the uses dialog for the whole test, so the new row
    // belongs to the parcel shown there.
    TForm_Flurstueck_LandForst parzelle(dm->Dienste());
    parzelle.show();
    TForm_NutzungBoden dialog(dm->Dienste());
    dialog.show();
    data::Query &n = *dm->IBQuery_Nutzungen;
    // Showing the dialog already starts a new row when there is none, so the fields can be filled
    // at once without an explicit append.
    EXPECT_TRUE(n.isEditing());
    setze(n, "FLAECHE", 300);
    setze(n, "TEILFLAECHE", QStringLiteral("Acker"));
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_FALSE(n.isEditing());
    EXPECT_EQ(n.recordCount(), 1);
    parzelle.reject();
}

TEST_F(FeldlogikTest, HeimfallEinzeldialog)
{
    const int id = anlegen(3, 9);
    oeffnen(id);
    // The leasehold data is opened separately and has to be open before Has_Heimfall() and the
    // dialog use it.
    dm->Open_Erbbau();
    EXPECT_FALSE(dm->Has_Heimfall());
    TForm_Erbbaurecht_Heimfall dialog(dm->Dienste());
    dialog.show();
    setze(*dm->IBQuery_HEIMFALL, "BEZ", QStringLiteral("Zahlungsverzug"));
    static_cast<QDialog &>(dialog).done(kOk);
    EXPECT_TRUE(dm->Has_Heimfall());
    // cancelling a new row keeps nothing
    TForm_Erbbaurecht_Heimfall zweiter(dm->Dienste());
    zweiter.show();
    EXPECT_TRUE(dm->IBQuery_HEIMFALL->isEditing());
    zweiter.reject();
    // Cancelling must end the edit state begun by show(), or the half-filled row could be posted
    // later by other code.
    EXPECT_FALSE(dm->IBQuery_HEIMFALL->isEditing());
}

TEST_F(ParzellenTest, FlurstueckGisAbruf)
{
    const int id = mit_parzelle();
    {
        TForm_Flurstueck_LandForst dialog(dm->Dienste());
        dialog.show();
        EXPECT_FALSE(dialog.bit_btn_gisAbgleich->isVisible());
        // The method is called directly because the button is hidden. Without a registered
        // retrieval it has to answer with a message and not fail.
        dialog.GIS_Datenabruf();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().text.contains(QStringLiteral("nicht zur Verfügung")));
        dialog.reject();
    }
    QStringList gerufen;
    // The callback holds a reference to the local list, so it must be unregistered before the test
    // function ends.
    qz::contract::Flurstueck_GIS_Registrieren(0, [&](const QString &v, const QString &f) { gerufen << v << f; });
    qz::contract::Flurstueck_GIS_Zusatz_Moeglich([] { return true; });
    {
        TForm_Flurstueck_LandForst dialog(dm->Dienste());
        dialog.show();
        EXPECT_TRUE(dialog.bit_btn_gisAbgleich->isVisible());
        dialog.bit_btn_gisAbgleich->click();
        // Contract and parcel have the same ID through mit_parzelle(), so both arguments are
        // expected to be equal. The test therefore cannot tell whether the two were swapped.
        EXPECT_EQ(gerufen, (QStringList {QString::number(id), QString::number(id)}));
        dialog.reject();
    }
    // The registrations are global and outlive the dialogs. Left in place, they would keep a
    // dangling reference and make the button visible in later tests.
    qz::contract::Flurstueck_GIS_Registrieren(0, {});
    qz::contract::Flurstueck_GIS_Zusatz_Moeglich({});
}

// Entering the uses grid offers the lists of kinds of use and soil
// estimation; the columns stand under their field rights.
TEST_F(FeldlogikTest, FlurstueckNutzungenAuswahllisten)
{
    exec(QStringLiteral("INSERT INTO N_NUTZ_TEILFLAECHE (ID, BEZ, SORT_ORDER) VALUES (900, 'Grünland', 2)"));
    // "Acker" has the higher ID but the lower SORT_ORDER, so the expected order does not follow
    // the IDs.
    exec(QStringLiteral("INSERT INTO N_NUTZ_TEILFLAECHE (ID, BEZ, SORT_ORDER) VALUES (901, 'Acker', 1)"));
    const int id = anlegen(1, 4);
    oeffnen(id);
    TForm_Flurstueck_LandForst dialog(dm->Dienste());
    auto *listen = dialog.findChild<qz::contract::Grid_Auswahllisten *>();
    ASSERT_NE(listen, nullptr);
    // Called directly in place of moving the focus into the grid, since the lists are filled on
    // entering it.
    listen->Betreten();
    QStringList nutzungsarten;
    QList<int> rechte;
    for (int i = 0; i < dialog.Spaltenliste->Anzahl(); ++i) {
        const TColumnElement *e = dialog.Spaltenliste->Get_Element(i);
        rechte << e->Rechte_ID;
        if (e->Spalte->FieldName == QLatin1String("NUTZUNGSART"))
            nutzungsarten = e->Spalte->PickList;
    }
    EXPECT_EQ(rechte, (QList<int> {19, 468}));
    // Only the first two entries are compared, so further kinds of use after them do not disturb
    // the test.
    EXPECT_EQ(nutzungsarten.mid(0, 2), (QStringList {QStringLiteral("Acker"), QStringLiteral("Grünland")}));
}

TEST(FlurstueckGis, SichtbarkeitNachArt)
{
    EXPECT_TRUE(qz::contract::Flurstueck_GIS_Sichtbar(6));
    EXPECT_TRUE(qz::contract::Flurstueck_GIS_Sichtbar(13));
    EXPECT_FALSE(qz::contract::Flurstueck_GIS_Sichtbar(14));
    // Without a callback for this kind the retrieval reports false, and once one is registered it
    // returns true and calls it exactly once.
    EXPECT_FALSE(qz::contract::Flurstueck_GIS_Abrufen(14, QStringLiteral("1"), QStringLiteral("2")));
    int aufrufe = 0;
    qz::contract::Flurstueck_GIS_Registrieren(14, [&](const QString &, const QString &) { ++aufrufe; });
    EXPECT_TRUE(qz::contract::Flurstueck_GIS_Abrufen(14, QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_EQ(aufrufe, 1);
    // Removes the callback, which refers to the local counter, before that counter goes out of
    // scope.
    qz::contract::Flurstueck_GIS_Registrieren(14, {});
}

} // namespace
} // namespace qz::test
