// The remarks dialog with the text-module picker and the suitability
// remark, the public-use dialog and the committee-code dialog.

#include "contract/ui/tform_bemerkungen.h"
#include "contract/ui/tform_bemerkungen_eignung.h"
#include "contract/ui/tform_gaakennung.h"
#include "contract/ui/tform_gemeinbedarfsflaechen.h"
#include "core/dienste.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "lookup/ttextbausteine.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "platform/data/datasource.h"
#include "tests/core/feldlogiktest.h"
#include "widgets/controls/ui/tqz_dblookupcombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// Drives the contract's small dialogs without a user. Each test creates a dialog, shows it, sets
// its widgets or the data behind it, ends it through done() with a modal result and then reads
// back what was written. The one-row memory dataset ziel stands in for a text field of the
// contract, while a real contract is open for the dialogs that work on the database. Messages the
// dialogs raise collect in dialogs, so a test can demand one exact text or none at all. Lookup
// rows have to be in the database before the dialog that lists them is created.
class DialogTest : public FeldlogikTest
{
protected:
    // The base set-up runs first because anlegen and oeffnen belong to it. The row of ziel is
    // posted, so a test starts with the dataset not editing and "alt" stored, the value a
    // cancelled dialog has to bring back.
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        ziel.addFieldDef(QStringLiteral("TEXT"), data::FieldType::String, 4000);
        ziel.open();
        ziel.append();
        ziel.fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("alt"));
        ziel.post();
        oeffnen(anlegen(1, 2));
    }

    // Splitting an empty text gives a list with one empty string, not an empty list; the case with
    // nothing checked expects exactly that.
    static QStringList zeilen(const data::Field &f) { return f.asString().split(QLatin1Char('\n')); }
    // Calls done() directly instead of clicking the button, so the dialog's own decision to close
    // or stay open is reached even while its OK button is disabled.
    static void ok(QDialog &d) { d.done(static_cast<int>(ModalResult::Ok)); }
    static void abbrechen(QDialog &d) { d.done(static_cast<int>(ModalResult::Cancel)); }

    data::MemoryDataSet ziel;
};

} // namespace

TEST_F(DialogTest, PickerWritesTheCheckedTextModules)
{
    // The ID equals the topic the picker is given below. The first note holds a line feed, so this
    // single text module counts as two lines in the result.
    exec(QStringLiteral("INSERT INTO N_TEXTBAUSTEINE (ID, BEZ, NOTIZ_1, NOTIZ_2, NOTIZ_3) VALUES (1111, 'Hanglage', "
                        "'erste Zeile' || ASCII_CHAR(10) || 'zweite Zeile', 'Baustein zwei', 'Baustein drei')"));
    struct Fall {
        bool auswahl, eins, zwei, drei;
        QStringList erwartet;
    };
    // The flags stand for the title and the three notes, in this order. In the second case title,
    // first note and third note give 1 + 2 + 1 = 4 lines, and the unchecked second note leaves no
    // blank line behind.
    const Fall faelle[] = {
        {false, false, true, false, {QStringLiteral("Baustein zwei")}},
        {true,
         true,
         false,
         true,
         {QStringLiteral("Hanglage"), QStringLiteral("erste Zeile"), QStringLiteral("zweite Zeile"),
          QStringLiteral("Baustein drei")}},
        {false, false, false, false, {QString()}}, // nothing checked empties the target
    };
    // All cases write to the same row, so each also shows that the text of the case before is
    // replaced and not extended.
    for (const Fall &f : faelle) {
        TForm_Textbaustein_Auswahl picker(dm->Dienste().Datenbank);
        picker.Thema = 1111;
        picker.Setze_Zielfeld(&ziel.fieldByName(QStringLiteral("TEXT")));
        picker.show();
        EXPECT_TRUE(picker.Button_OK->isEnabled());
        EXPECT_EQ(picker.me02->toPlainText(), QStringLiteral("Baustein zwei"));
        // All four boxes are set in every case, so the result does not depend on what the picker
        // checks by itself.
        picker.CheckBox1->setChecked(f.auswahl);
        picker.CheckBox2->setChecked(f.eins);
        picker.CheckBox3->setChecked(f.zwei);
        picker.CheckBox4->setChecked(f.drei);
        ok(picker);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(zeilen(ziel.fieldByName(QStringLiteral("TEXT"))), f.erwartet);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DialogTest, PickerWithoutTopicOrTextModules)
{
    {
        TForm_Textbaustein_Auswahl picker(dm->Dienste().Datenbank);
        picker.Setze_Zielfeld(&ziel.fieldByName(QStringLiteral("TEXT")));
        picker.show();
        EXPECT_FALSE(picker.Button_OK->isEnabled()); // topic 0
        abbrechen(picker);
    }
    // a topic without rows: the note, a new row, and typed text is kept
    TForm_Textbaustein_Auswahl picker(dm->Dienste().Datenbank);
    picker.Thema = 1005;
    // The second kind of target, a memo widget instead of a dataset field. The picker is its
    // parent and deletes it.
    picker.Zielmemo = new QPlainTextEdit(&picker);
    picker.Zielmemo->setPlainText(QStringLiteral("vorher"));
    picker.show();
    ASSERT_EQ(dialogs.texts(), QStringList {QStringLiteral(
                                   "Zum ausgewählten Thema sind keine Textbausteine in der Datenbank enthalten.")});
    // Showing the picker for a topic without rows has already started a new record, so the note
    // can be set without an append() here.
    EXPECT_TRUE(picker.Textbausteine().Table_TEXTBAUSTEINE->isEditing());
    picker.Textbausteine()
        .Table_TEXTBAUSTEINE->fieldByName(QStringLiteral("NOTIZ_1"))
        .setAsString(QStringLiteral("neu"));
    picker.CheckBox2->setChecked(true);
    ok(picker);
    EXPECT_EQ(picker.Zielmemo->toPlainText(), QStringLiteral("neu"));
    // OK has posted the new row, and under the topic as its ID, which the test itself never sets.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTIZ_1 FROM N_TEXTBAUSTEINE WHERE ID=1005")).toString(),
              QStringLiteral("neu"));
}

TEST_F(DialogTest, SuitabilityRemarkHasFiveLines)
{
    // The sort order runs against the IDs: the entry with ID 2 has to come first in the list, so
    // index 1 below selects "Verkauf unter Verwandten".
    exec(QStringLiteral("INSERT INTO N_VERHAELTNISSE (ID, BEZ, SORT_ORDER) VALUES (1, 'Verkauf unter Verwandten', 2)"));
    exec(QStringLiteral("INSERT INTO N_VERHAELTNISSE (ID, BEZ, SORT_ORDER) VALUES (2, 'Zwangsversteigerung', 1)"));
    TForm_Bemerkungen_Eignung eignung(dm->Dienste());
    eignung.Setze_Zielfeld(&ziel.fieldByName(QStringLiteral("TEXT")));
    eignung.show();
    ASSERT_EQ(eignung.ComboBox1->count(), 2);
    EXPECT_EQ(eignung.ComboBox1->itemText(0), QStringLiteral("Zwangsversteigerung"));
    eignung.ComboBox1->setCurrentIndex(1);
    eignung.Memo1->setPlainText(QStringLiteral("Preis weit über dem Markt"));
    ok(eignung);
    EXPECT_EQ(zeilen(ziel.fieldByName(QStringLiteral("TEXT"))),
              (QStringList {
                  QStringLiteral("Dieser Grundstückswechselfall ist aus folgenden Gründen nicht zur "
                                 "Auswertung/Bewertung geeignet:"),
                  QStringLiteral("Unter Besonderheiten wurden erfasst:"), QStringLiteral("Verkauf unter Verwandten"),
                  QStringLiteral("Sonstige Gründe für Nichteignung:"), QStringLiteral("Preis weit über dem Markt")}));
    // cancelled, nothing is written
    TForm_Bemerkungen_Eignung zweite(dm->Dienste());
    zweite.Setze_Zielfeld(&ziel.fieldByName(QStringLiteral("TEXT")));
    zweite.show();
    zweite.Memo1->setPlainText(QStringLiteral("anders"));
    abbrechen(zweite);
    EXPECT_EQ(zeilen(ziel.fieldByName(QStringLiteral("TEXT"))).size(), 5);
}

TEST_F(DialogTest, RemarksPostOnOkAndKeepTextWhenRefused)
{
    // Declared before the dialogs bound to it, so it outlives them.
    data::DataSource quelle(&ziel);
    {
        TForm_Bemerkungen b(dm->Dienste());
        b.Setze_Datenfeld(&quelle, QStringLiteral("TEXT"));
        b.show();
        // Showing the dialog puts the dataset into editing. Cancel has to take that back,
        // otherwise "verworfen" would stay in the row buffer.
        EXPECT_TRUE(ziel.isEditing());
        ziel.fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("verworfen"));
        abbrechen(b);
        EXPECT_FALSE(ziel.isEditing());
        EXPECT_EQ(ziel.fieldByName(QStringLiteral("TEXT")).asString(), QStringLiteral("alt"));
    }
    // a refused post is shown; the dialog stays open with the text
    ziel.beforePost = [](data::DataSet &) { throw qz::Exception(QStringLiteral("Speichern abgelehnt")); };
    TForm_Bemerkungen b(dm->Dienste());
    b.Setze_Datenfeld(&quelle, QStringLiteral("TEXT"));
    b.show();
    ziel.fieldByName(QStringLiteral("TEXT")).setAsString(QStringLiteral("getippt"));
    // The post raises an exception inside done(). The dialog has to catch it and show its message;
    // if it passed through, the test would end here and the user would lose the typed text.
    ok(b);
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Speichern abgelehnt")});
    EXPECT_TRUE(ziel.isEditing());
    EXPECT_EQ(ziel.fieldByName(QStringLiteral("TEXT")).asString(), QStringLiteral("getippt"));
    // With the hook gone the same dialog can post on a second OK, without the text being typed
    // again.
    ziel.beforePost = nullptr;
    ok(b);
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(ziel.fieldByName(QStringLiteral("TEXT")).asString(), QStringLiteral("getippt"));
}

TEST_F(DialogTest, ContractRemarkWithSuitabilityButton)
{
    TForm_Bemerkungen b(dm->Dienste());
    b.Setze_Datenfeld(dm->DS_Vertrag_Bemerkung, QStringLiteral("TEXT"));
    b.Textbaustein_ID = 1001;
    b.Bemerkung_Eignung = true;
    b.show();
    // The field is found through the data source and the field name given above, so it must be
    // there once the dialog is shown.
    ASSERT_NE(b.Memofeld(), nullptr);
    b.DBMemo1->setFocus();
    b.Memofeld()->setAsString(QStringLiteral("Bemerkung zum Vertrag"));
    ok(b);
    EXPECT_EQ(dm->IBQuery_Vertrag_Bemerkung->fieldByName(QStringLiteral("TEXT")).asString(),
              QStringLiteral("Bemerkung zum Vertrag"));
    EXPECT_FALSE(dm->IBQuery_Vertrag_Bemerkung->isEditing());
}

TEST_F(DialogTest, PublicUseShowsTheUsesOfItsKind)
{
    // art is a QVariant so that an empty field can be tested beside the value 0; both have to hide
    // the uses.
    struct Fall {
        QVariant art;
        bool nutzung;
        const char *label;
        const char *feld;
        bool zukunft;
    };
    // Kinds 1 and 2 use the same combo box with another label and another field. Kind 3 keeps the
    // binding of kind 2 and shows the second combo box as well.
    const Fall faelle[] = {
        {1, true, "mit der zukünftigen Nutzung:", "GEMEINBEDARF_FELD_3", false},
        {2, true, "mit der ehemaligen Nutzung:", "GEMEINBEDARF_FELD_2", false},
        {3, true, "mit der ehemaligen Nutzung:", "GEMEINBEDARF_FELD_2", true},
        {0, false, "", "", false},
        {QVariant(), false, "", "", false},
    };
    TForm_Gemeinbedarfsflaechen g(dm->Dienste());
    // isVisible() is true only when the parents are visible too, so the dialog has to be shown
    // before the loop. It serves all cases, and the step from 3 to 0 shows that controls are
    // hidden again.
    g.show();
    for (const Fall &f : faelle) {
        setze(v(), "GEMEINBEDARF_FELD_1", f.art);
        g.Check_Flaeche();
        EXPECT_EQ(g.DBLookupComboBox2->isVisible(), f.nutzung) << f.art.toInt();
        EXPECT_EQ(g.SpeedButton17->isVisible(), f.nutzung);
        EXPECT_EQ(g.DBLookupComboBox3->isVisible(), f.zukunft);
        EXPECT_EQ(g.Label4->isVisible(), f.zukunft);
        // Label and field matter only while the combo box is shown; for the other kinds nothing is
        // expected of them.
        if (f.nutzung) {
            EXPECT_EQ(g.Label3->text(), QString::fromUtf8(f.label));
            EXPECT_EQ(g.DBLookupComboBox2->DataField(), QString::fromLatin1(f.feld));
        }
    }
    // The last case left the field empty. With a kind set, OK sets the flag to 1 and posts the
    // contract row.
    setze(v(), "GEMEINBEDARF_FELD_1", 3);
    ok(g);
    EXPECT_EQ(v().fieldByName(QStringLiteral("GEMEINBEDARF_FLAG")).asInteger(), 1);
    EXPECT_FALSE(v().isEditing());

    // The contexts follow no order of the types: 10 has a higher one than 12, and 1 and 19 share
    // theirs.
    const std::pair<int, int> kontexte[] = {{1, 101240},  {2, 102240},  {5, 104240},
                                            {12, 108240}, {10, 110240}, {19, 101240}};
    for (const auto &[art, kontext] : kontexte)
        EXPECT_EQ(TForm_Gemeinbedarfsflaechen::Hilfekontext(art), kontext) << art;
}

TEST_F(DialogTest, CommitteeCodePreset)
{
    // The IDs 4 and 9 differ from the list positions 0 and 1, so a position returned in place of
    // the ID would be noticed.
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (4, 'Kreis Nord', 1)"));
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (9, 'Stadt', 2)"));
    TdmDBXNachschlagErweiterbareAuswahlfelder listen(dm->IBDatabase_Quendra);
    {
        TForm_GAAKennung k(dm->Dienste(), nullptr, &listen);
        ASSERT_EQ(k.cbGAAKennung->count(), 2);
        // Preset before show(), which selects the first entry only when nothing is chosen yet.
        k.Setze_GAA_Kennung(QStringLiteral("Stadt"));
        k.show();
        EXPECT_EQ(k.Get_GAA_Kennung(), 9);
    }
    {
        TForm_GAAKennung k(dm->Dienste(), nullptr, &listen);
        k.Setze_GAA_Kennung(QStringLiteral(" "));
        // A blank name is no error: it leaves the list without a selection, reported as -1.
        EXPECT_EQ(k.Get_GAA_Kennung(), -1);
        k.show(); // the first entry
        EXPECT_EQ(k.Get_GAA_Kennung(), 4);
    }
    TForm_GAAKennung k(dm->Dienste(), nullptr, &listen);
    try {
        k.Setze_GAA_Kennung(QStringLiteral("Landkreis Süd"));
        FAIL() << "kein Fehler";
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Gutachterausschuss \"Landkreis Süd\" ist kein gültiger Eintrag in der "
                                              "Tabelle Gutachterausschusskennungen!"));
    }
    // an empty list has no code to give: OK is refused
    exec(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    // Uses the same lookup module as the dialogs before, so the emptied table has to show in a new
    // dialog.
    TForm_GAAKennung leer(dm->Dienste(), nullptr, &listen);
    leer.show();
    EXPECT_FALSE(leer.Button_OK->isEnabled());
    // The disabled button alone would not stop done(); the dialog itself has to refuse.
    ok(leer);
    EXPECT_TRUE(leer.isVisible());
}
