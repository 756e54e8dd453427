/*
 * Drives the lookup table editor and its naming and deleting dialogs from code, with no person at
 * the screen. The fixture writes three small table files, opens the editor on one of them and
 * feeds it prepared answers in place of typed ones. Tests then call the editor's methods directly
 * and compare three things: what the widgets show, which message texts were recorded, and what
 * ended up in the files. Answers have to be queued before the call that asks for them. Cell
 * methods of the editor take column then row, while Qt's setCurrentCell takes row then column, so
 * the same cell appears with its numbers swapped.
 */
#include "lookup/individualtabellen.h"
#include "lookup/nachschlagetabellen.h"
#include "lookup/ui/tform_individualtabelle.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "lookup/ui/tquelle_neuf.h"
#include "tests/lookup/tabellenordner.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Compared as a whole text, so every line break and space counts. The \r characters are the breaks
// the message itself carries.
const QString kStandardmeldung =
    QStringLiteral("Bei der angezeigten Nachschlagetabelle handelt es sich um eine\rmitgelieferte Standardtabelle.\r\r"
                   "Da Ihre Änderungen durch ein evtl. update überschrieben würden,\rkönnen Sie diese Standardtabelle "
                   "nicht verändern, umbenennen oder löschen.");

// Each test gets its own files and its own recorder. The lambdas given to the editor point back to
// this object, so an editor must not outlive the test that opened it.
class Editor : public Tabellenordner
{
protected:
    // Records message texts in the order they appear. Questions take their reply from its answers
    // list, which a test fills beforehand.
    qz::test::RecordingDialogs dialoge;

    void SetUp() override
    {
        // A row is stored as one text with a bar before each cell: "|Rand|0,9|" is Rand, 0,9 and
        // an empty third cell. Row 0 and column 0 are labels here, as the two DimFixed entries
        // say. "Jahr" is in a value cell on purpose, as a text that can't be picked as a number.
        schreibe(QStringLiteral("Lagefaktoren_1"),
                 {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=A", "Update=0", "[Gruppe_1]", "Titelzeile=Eins",
                  "DimSpalten=3", "DimZeilen=3", "DimFixedSpalten=1", "DimFixedZeilen=1", "0=||Wohnen|Gewerbe",
                  "1=|Zentrum|12,50|Jahr", "2=|Rand|0,9|", "Erläuterungen=Stand 2020|"});
        // Two groups in one source, for the tests on choosing and renaming groups. Group 1 has no
        // Titelzeile and group 2 has "Zwei", which shows later whether the right section was
        // renamed.
        schreibe(QStringLiteral("Lagefaktoren_2"),
                 {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=B", "Update=0", "[Gruppe_1]", "DimSpalten=2",
                  "DimZeilen=2", "0=||x", "1=|a|1", "[Gruppe_2]", "Titelzeile=Zwei", "DimSpalten=2", "DimZeilen=2",
                  "0=||x", "1=|b|2"});
        // Update=1 is what sets this table apart from the other two; the editor opens it with
        // Standard set and refuses changes.
        schreibe(QStringLiteral("Lagefaktoren_3"),
                 {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=Standard", "Update=1", "[Gruppe_S]", "DimSpalten=2",
                  "DimZeilen=2", "0=||x", "1=|s|3"});
    }

    std::unique_ptr<TNachschlagetabellenF> oeffne(const QString &quelle, const QString &gruppe, bool recht = true)
    {
        auto e = std::make_unique<TNachschlagetabellenF>();
        // All fields are set before Aktivieren, which loads the table from them and already
        // decides on source and group.
        e->Recht_Aendern = recht;
        e->Ordner = ordner();
        e->Tabellenart = QStringLiteral("Lagefaktoren");
        e->Quelle = quelle;
        e->Gruppe = gruppe;
        // The member is read through this at the moment of the call, so a test can assign another
        // dialog function after the editor is open.
        e->Dialog_Zeigen = [this](QDialog &d) { return dialog(d); };
        e->Eingabe = [this](const QString &, const QString &, QString &text) {
            // An empty queue acts as a cancelled input box. A test that queues too few texts
            // therefore sees a cancel, not an error.
            if (eingaben.isEmpty())
                return false;
            text = eingaben.takeFirst();
            return true;
        };
        e->Aktivieren();
        return e;
    }

    // What the tests do in the source and group dialogs.
    std::function<int(QDialog &)> dialog = [](QDialog &) { return int(QDialog::Rejected); };
    // Texts for the input box, used up from the front, one for each time the editor asks.
    QStringList eingaben;
};

// The order of preference is the given group, then the remembered one, then the first. Group 9
// does not exist in B, so it shows 1 without a memory file and 2 when that file names 2.
TEST_F(Editor, OpensOnTheGivenSourceAndGroupElseTheRememberedOrTheFirst)
{
    struct Fall {
        const char *quelle, *gruppe, *merkerGruppe;
        const char *zeigtQuelle, *zeigtGruppe;
    } const faelle[] = {
        {"B", "2", nullptr, "B", "2"},
        {"B", "9", nullptr, "B", "1"},
        {"B", "9", "2", "B", "2"},
        {"", "", nullptr, "A", "1"},
    };
    for (const Fall &f : faelle) {
        // Without this the last case would still find B with group 2 remembered from the case
        // before it and would not fall back to A with group 1.
        QFile::remove(pfad(QStringLiteral("Merker_Lagefaktoren")));
        if (f.merkerGruppe)
            Schreibe_Merker(ordner(), QStringLiteral("Lagefaktoren"), QStringLiteral("B"),
                            QString::fromLatin1(f.merkerGruppe));
        auto e = oeffne(QString::fromLatin1(f.quelle), QString::fromLatin1(f.gruppe));
        EXPECT_EQ(e->ComboBox_Quelle->currentText(), QString::fromLatin1(f.zeigtQuelle)) << f.quelle << f.gruppe;
        EXPECT_EQ(e->ComboBox_Gruppe->currentText(), QString::fromLatin1(f.zeigtGruppe)) << f.quelle << f.gruppe;
        // The right to change alone does not start edit mode; the window opens for display.
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Lagefaktoren  (Anzeigemodus)"));
    }
}

// A pick converts the cell to a plain number, while saving keeps the cell as typed. The test
// follows one cell, "1.5 m", along both paths.
TEST_F(Editor, ADoubleClickPicksOnlyCheckedNumbersAndTypedCellsAreCheckedWhenPicked)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(e->Panel_Titel->text(), QStringLiteral("Eins"));
    EXPECT_FALSE(e->Zelle_Doppelklick(2, 1)); // "Jahr"
    // Column 1, row 2 is the cell under Wohnen in the row Rand.
    EXPECT_TRUE(e->Zelle_Doppelklick(1, 2));
    EXPECT_EQ(e->Gewaehlter_Wert, QStringLiteral("0,9"));

    // A new window, so that the value picked above can't satisfy the checks below.
    e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(e->Modus_Bearbeiten_einschalten());
    EXPECT_FALSE(e->Zelle_Doppelklick(1, 1)); // no picking while editing
    // Fills the empty cell under Gewerbe. The star in the title marks the unsaved change and goes
    // away once it is saved.
    e->StringGrid->SetCells(2, 2, QStringLiteral("1.5 m"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Lagefaktoren  ( * Bearbeitenmodus)"));
    ASSERT_TRUE(e->Modus_Bearbeiten_ausschalten(true));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Lagefaktoren  (Anzeigemodus)"));
    EXPECT_TRUE(e->Zelle_Doppelklick(2, 2));
    // The point becomes a decimal comma and the unit is dropped: "1.5 m" gives "1,5".
    EXPECT_EQ(e->Gewaehlter_Wert, QStringLiteral("1,5"));
    EXPECT_EQ(e->result(), QDialog::Accepted);
    // the typed text reached the file as it was typed
    EXPECT_EQ(qz::IniDatei(pfad(QStringLiteral("Lagefaktoren_1"))).Lese_Text("Gruppe_1", "2"),
              QStringLiteral("|Rand|0,9|1.5 m"));
}

TEST_F(Editor, SavingAGroupWritesItsLayout)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(e->Modus_Bearbeiten_einschalten());
    // Row 2 is Rand, the last row. With true the new row goes behind it, so Dorf becomes row 3 and
    // Rand stays row 2.
    e->StringGrid->setCurrentCell(2, 0);
    e->Einfuegen(TRasterachse::Zeile, true);
    e->StringGrid->SetCells(0, 3, QStringLiteral("Dorf"));
    e->StringGrid->SetCells(1, 3, QStringLiteral("0,7"));
    e->Memo_Erlaeuterungen->setPlainText(QStringLiteral("Stand 2021\nneu"));
    ASSERT_TRUE(e->Modus_Bearbeiten_ausschalten(true));
    // The whole file is compared, so a lost or moved key fails too. DimZeilen grows from 3 to 4,
    // the untouched third cell of Dorf leaves a bare bar at the end, and each line of the remarks
    // is closed by a bar.
    EXPECT_EQ(
        zeilen(QStringLiteral("Lagefaktoren_1")),
        (QStringList {"[Tabelle]", "Tabellenart=Lagefaktoren", "Quelle=A", "Update=0", "[Gruppe_1]", "Titelzeile=Eins",
                      "DimSpalten=3", "DimZeilen=4", "DimFixedSpalten=1", "DimFixedZeilen=1", "0=||Wohnen|Gewerbe",
                      "1=|Zentrum|12,50|Jahr", "2=|Rand|0,9|", "3=|Dorf|0,7|", "Erläuterungen=Stand 2021|neu|"}));
    // Reads the saved file through the lookup function; "dorf" finds the label "Dorf", so case
    // does not matter for the row label.
    EXPECT_DOUBLE_EQ(Ermittle_Tabellenwert(ordner(), "Lagefaktoren", "A", "1", 0, "dorf", 0, "Wohnen", false), 0.7);
}

TEST_F(Editor, AStandardTableRefusesEditingGroupsRenamingAndDeletion)
{
    auto e = oeffne(QStringLiteral("Standard"), QString());
    ASSERT_TRUE(e->Standard);
    EXPECT_FALSE(e->Modus_Bearbeiten_einschalten());
    EXPECT_FALSE(e->Bearbeiten);
    e->G_NeuClick();
    e->G_UmbenennenClick();
    e->G_LoeschenClick();
    e->Q_UmbenennenClick();
    e->Q_LoeschenClick();
    // Six refusals, one from switching to edit mode and five from the clicks, each with the same
    // text and no further question.
    EXPECT_EQ(dialoge.texts(), QStringList(6, kStandardmeldung));
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("Lagefaktoren_3"))));
}

// Edit mode takes away the grid's fixed rows so that labels can be edited, and the label counts
// live in separate fields meanwhile. Leaving must restore the first from the second, and a
// cancelled leave must not touch either.
TEST_F(Editor, CancellingTheLeaveQuestionKeepsEditModeAndLabelCounts)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(e->Modus_Bearbeiten_einschalten());
    e->StringGrid->SetCells(1, 1, QStringLiteral("13"));
    dialoge.answers << qz::ModalResult::Cancel;
    e->ModusWechseln();
    EXPECT_TRUE(e->Bearbeiten);
    EXPECT_EQ(e->Beschriftungszeilen, 1);
    EXPECT_EQ(e->Beschriftungsspalten, 1);
    // Zero fixed rows although Beschriftungszeilen is 1: the grid alone can't tell how many label
    // rows there are during editing.
    EXPECT_EQ(e->StringGrid->FixedRows(), 0);
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Sie verlassen den Bearbeitenmodus.\r\rMöchten Sie die Tabellendaten vor dem\rverlassen "
                             "speichern ?"));
    // no: the group is read again, the change is gone
    dialoge.answers << qz::ModalResult::No;
    e->ModusWechseln();
    EXPECT_FALSE(e->Bearbeiten);
    EXPECT_EQ(e->Zelle(1, 1), QStringLiteral("12,50"));
    EXPECT_EQ(e->StringGrid->FixedRows(), 1);

    // a label column kept when its deletion is declined
    ASSERT_TRUE(e->Modus_Bearbeiten_einschalten());
    // Row 1, column 0, which places the cursor in the label column.
    e->StringGrid->setCurrentCell(1, 0);
    dialoge.answers << qz::ModalResult::No;
    e->Beschriftung_Loeschen(TRasterachse::Spalte);
    EXPECT_EQ(e->Beschriftungsspalten, 1);
    EXPECT_EQ(e->StringGrid->ColCount(), 3);
    dialoge.answers << qz::ModalResult::Yes;
    e->Beschriftung_Loeschen(TRasterachse::Spalte);
    EXPECT_EQ(e->Beschriftungsspalten, 0);
    // With the label column gone everything moves one to the left, so Wohnen goes from column 1 to
    // column 0.
    EXPECT_EQ(e->Zelle(0, 0), QStringLiteral("Wohnen"));
    // a label row inserted at the top counts as label row, one further down not
    e->StringGrid->setCurrentCell(0, 0);
    e->Beschriftung_Einfuegen(TRasterachse::Zeile);
    EXPECT_EQ(e->Beschriftungszeilen, 2);
    // The new row went in above the current one and pushed Wohnen down to row 1.
    EXPECT_EQ(e->Zelle(0, 1), QStringLiteral("Wohnen"));
    e->StringGrid->setCurrentCell(3, 0);
    e->Beschriftung_Einfuegen(TRasterachse::Zeile);
    EXPECT_EQ(e->Beschriftungszeilen, 2);
    // Three rows at the start plus two inserted ones.
    EXPECT_EQ(e->StringGrid->RowCount(), 5);
    ASSERT_TRUE(e->Modus_Bearbeiten_ausschalten(true));
    // The saved number is the label count, 2, not the number of fixed rows in the grid during
    // editing.
    EXPECT_EQ(qz::IniDatei(pfad(QStringLiteral("Lagefaktoren_1"))).Lese_Text("Gruppe_1", "DimFixedZeilen"),
              QStringLiteral("2"));
}

TEST_F(Editor, ANewSourceGetsTheNextFileAndTheLabelStructureOfItsTemplate)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    QStringList meldungen;
    dialog = [&](QDialog &d) {
        // The cast to a reference throws if the editor opens any other dialog here, so the
        // dialog's type is checked as well.
        auto &q = dynamic_cast<TQuelle_neuF &>(d);
        q.Edit_Name->setText(QStringLiteral("B"));
        EXPECT_FALSE(q.Name_Pruefen()); // B exists
        q.Edit_Name->setText(QStringLiteral("Neu"));
        q.CheckBox_Struktur->setChecked(true);
        q.ComboBox_Vorlage->setCurrentIndex(q.ComboBox_Vorlage->findText(QStringLiteral("A")));
        q.accept();
        // The dialog is never shown; accept sets the result, and the editor receives it as if a
        // person had closed the dialog.
        return q.result();
    };
    e->Q_NeuClick();
    EXPECT_EQ(
        dialoge.texts(),
        (QStringList {"Die von Ihnen eingegebene Bezeichnung der Quelle ist bereits vorhanden.\r\rBitte geben Sie "
                      "eine andere Quellenbezeichnung ein.",
                      "Neue Quelle  \"Neu\"  angelegt."}));
    // Files 1 to 3 exist already, so the new source gets number 4.
    EXPECT_EQ(e->Datei, pfad(QStringLiteral("Lagefaktoren_4")));
    EXPECT_EQ(e->ComboBox_Quelle->currentText(), QStringLiteral("Neu"));
    EXPECT_EQ(e->ComboBox_Gruppe->currentText(), QStringLiteral("1"));
    // Group name, column labels and row labels come from A, while the value 12,50 at column 1, row
    // 1 is left out.
    EXPECT_EQ(e->Zelle(2, 0), QStringLiteral("Gewerbe"));
    EXPECT_EQ(e->Zelle(0, 1), QStringLiteral("Zentrum"));
    EXPECT_EQ(e->Zelle(1, 1), QString());
    EXPECT_FALSE(e->Standard);
}

TEST_F(Editor, RenamingAGroupToAnExistingNameAsksAgain)
{
    auto e = oeffne(QStringLiteral("B"), QStringLiteral("1"));
    // "2" is taken, so the input box must come a second time and receive "Drei".
    eingaben << QStringLiteral("2") << QStringLiteral("Drei");
    e->G_UmbenennenClick();
    EXPECT_EQ(
        dialoge.texts(),
        (QStringList {"Die von Ihnen eingegebene Bezeichnung der Gruppe ist bereits vorhanden.\r\rBitte geben Sie "
                      "einen andere Gruppenbezeichnung ein.",
                      "Gruppe wurde umbenannt."}));
    // The renamed group now stands behind group 2 in the file, so renaming changes the order of
    // the groups.
    EXPECT_EQ(Gruppen_der_Datei(pfad(QStringLiteral("Lagefaktoren_2"))), (QStringList {"2", "Drei"}));
    EXPECT_EQ(qz::IniDatei(pfad(QStringLiteral("Lagefaktoren_2"))).Lese_Text("Gruppe_2", "Titelzeile"),
              QStringLiteral("Zwei"));
    EXPECT_EQ(e->ComboBox_Gruppe->currentText(), QStringLiteral("Drei"));
}

TEST_F(Editor, CrossInterpolationTakesClickedNumbersAndPicksAResult)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(e->Mauszeiger(1, 1), Qt::CrossCursor); // double-click takes 12,50
    EXPECT_EQ(e->Mauszeiger(1, 0), Qt::ArrowCursor); // "Wohnen"
    e->Kreuz_Oeffnen();
    EXPECT_EQ(e->Mauszeiger(1, 1), Qt::PointingHandCursor);
    EXPECT_TRUE(e->Kreuz_Offen());
    EXPECT_FALSE(e->Modus_Bearbeiten->isEnabled());
    EXPECT_EQ(e->Kreuzziel(), QStringLiteral("S1"));
    e->Zelle_Klick(1, 1); // 12,50
    EXPECT_EQ(e->Kreuzfelder["S1"]->text(), QStringLiteral("12,50"));
    // T1i is interpolated between the two S values: 1 + (15 - 12,5) / (22,5 - 12,5) * (3 - 1) =
    // 1,5. This local list hides the fixture's input queue of the same name.
    const std::pair<const char *, const char *> eingaben[] = {{"S2", "22,5"}, {"Si", "15"}, {"T11", "1"}, {"T12", "3"}};
    for (const auto &[feld, text] : eingaben) {
        e->Kreuzfelder[feld]->setText(QString::fromLatin1(text));
        ASSERT_TRUE(e->Kreuzfeld_Pruefen(QString::fromLatin1(feld)));
    }
    EXPECT_EQ(e->Kreuzfelder["T1i"]->text(), QStringLiteral("1,50"));
    // Changing the number of decimals redoes the result at once; 1,5 with none becomes 2.
    e->SpinEdit_Nachkommastellen->setValue(0);
    EXPECT_EQ(e->Kreuzfelder["T1i"]->text(), QStringLiteral("2"));
    e->Kreuzfelder["Z1"]->setText(QStringLiteral("1.2.3"));
    EXPECT_FALSE(e->Kreuzfeld_Pruefen(QStringLiteral("Z1")));
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("Sie haben einen unzulässigen Wert eingegeben.\r\rBitte prüfen Sie die Eingabe."));
    // Tii has no result to offer, since the Z1 entry was refused.
    EXPECT_FALSE(e->Kreuzergebnis_Waehlen(QStringLiteral("Tii")));
    EXPECT_TRUE(e->Kreuzergebnis_Waehlen(QStringLiteral("T1i")));
    // The value is taken as displayed, so the rounding to 2 is part of the pick.
    EXPECT_EQ(e->Gewaehlter_Wert, QStringLiteral("2"));
}

TEST_F(Editor, AnIndividualTableNameIsRefusedWhenItsTableExists)
{
    schreibe(QStringLiteral("Lage-Zustand_1"), {"[Tabelle]", "Tabellenart=Lage-Zustand"});
    TForm_Individualtabelle_Neu neu(ordner());
    EXPECT_FALSE(neu.Button_OK->isEnabled());
    neu.Edit_Name->setText(QStringLiteral("  "));
    EXPECT_FALSE(neu.Button_OK->isEnabled());
    // Leading space removed and slash turned into a dash, this is the existing Lage-Zustand. The
    // button only asks for some text; the comparison with existing tables happens in accept.
    neu.Edit_Name->setText(QStringLiteral(" Lage/Zustand"));
    EXPECT_TRUE(neu.Button_OK->isEnabled());
    neu.accept();
    EXPECT_NE(neu.result(), QDialog::Accepted);
    EXPECT_EQ(dialoge.texts(), QStringList {"Eine Individualtabelle mit dem gewählten Namen existiert bereits.\n"
                                            "Bitte wählen Sie einen anderen Namen aus."});
    // Refused too, although no table of that name exists.
    neu.Edit_Name->setText(QStringLiteral("../Lage"));
    neu.accept();
    EXPECT_NE(neu.result(), QDialog::Accepted);
    neu.Edit_Name->setText(QStringLiteral("Lage/Neu"));
    neu.accept();
    EXPECT_EQ(neu.result(), QDialog::Accepted);
    EXPECT_EQ(neu.Tabellenname, QStringLiteral("Lage-Neu"));
}

TEST_F(Editor, DeletingAnIndividualTableAsksAndRemovesOnlyItsFiles)
{
    schreibe(QStringLiteral("Lage-Zustand_1"), {"[Tabelle]", "Tabellenart=Lage-Zustand"});
    schreibe(QStringLiteral("Merker_Lage-Zustand"), {"[Zuletzt_geöffnet]"});
    TForm_Individualtabelle_Loeschen loeschen(ordner());
    loeschen.Liste_Fuellen();
    // The three Lagefaktoren files count as one table, and the Merker file adds no entry.
    ASSERT_EQ(loeschen.ListBox_Tabellen->count(), 2); // Lagefaktoren and Lage-Zustand
    loeschen.accept();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bitte wählen Sie eine zu löschende Individualtabelle aus."));
    // Finds the row by its exact text, so the test does not depend on the list's order.
    loeschen.ListBox_Tabellen->setCurrentRow(loeschen.ListBox_Tabellen->row(
        loeschen.ListBox_Tabellen->findItems(QStringLiteral("Lage-Zustand"), Qt::MatchExactly).value(0)));
    dialoge.answers << qz::ModalResult::No;
    loeschen.accept();
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("Lage-Zustand_1"))));
    dialoge.answers << qz::ModalResult::Yes;
    loeschen.accept();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Soll die Individualtabelle \"Lage-Zustand\" gelöscht werden?"));
    EXPECT_EQ(loeschen.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("Lage-Zustand_1"))));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("Merker_Lage-Zustand"))));
    // Shares the beginning "Lage" with the deleted table and must stay.
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("Lagefaktoren_1"))));

    QTemporaryDir leer;
    TForm_Individualtabelle_Loeschen keine(leer.path());
    keine.Liste_Fuellen();
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Bisher wurden keine Individualtabellen angelegt."));
}

TEST_F(Editor, TheTypedColumnWidthIsTakenAndAnInvalidOneKeepsTheWidth)
{
    auto e = oeffne(QStringLiteral("A"), QStringLiteral("1"));
    // Row 1, column 2; the width asked for belongs to the current cell's column.
    e->StringGrid->setCurrentCell(1, 2);
    eingaben = {QStringLiteral("123")};
    e->Eingabe_Spaltenbreite();
    EXPECT_EQ(e->StringGrid->columnWidth(2), 123);
    eingaben = {QStringLiteral("12a")};
    // "12a" is refused as a whole by an exception; the leading 12 is not used.
    EXPECT_THROW(e->Eingabe_Spaltenbreite(), std::runtime_error);
    EXPECT_EQ(e->StringGrid->columnWidth(2), 123);
    eingaben = {}; // cancelled
    e->Eingabe_Spaltenbreite();
    EXPECT_EQ(e->StringGrid->columnWidth(2), 123);
}

} // namespace
