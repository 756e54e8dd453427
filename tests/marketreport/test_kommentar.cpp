// The comment editor with its text modules, and the template choice of the
// outline: modules per type and sub-type, the protection of built-in ones,
// the questions, the delete dialog, RTF read back intact, and the dialog of
// an empty outline closing itself.

#include "marketreport/entries/profilselektion.h"
#include "marketreport/outline/tdm_gmbtextbausteine.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/ui/gliederungsansicht.h"
#include "marketreport/ui/tform_gmb_textbausteinepreview.h"
#include "marketreport/ui/tform_gmb_vorlageauswaehlen.h"
#include "marketreport/ui/tform_gmbeintragallgemein.h"
#include "marketreport/ui/tformrtfeingabe.h"
#include "marketreport/ui/tfrmloeschdlg.h"

#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include "platform/firebird/transaction.h"
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace qz;

namespace {

// Runs the comment editor, its store of text modules and the dialogs around them against a real
// database. The constructor writes modules for two sub-types and sets the editor to type 1,
// sub-type 2. Tests then type a name or text, call the click and exit handlers directly and read
// the result from the box, the store or the recorded dialogs. Answers to questions must be queued
// in dialoge before the handler runs. Two later tests put the editor beside a report outline, once
// with saved entries and once with none.
class Kommentar : public test::EintragsDB
{
protected:
    Kommentar()
        : bausteine(dienst)
        , editor(bausteine)
    {
        // QZ_EIGEN=1 marks a built-in module and 0 an own one. Two rows share type 1, sub-type 2,
        // so both kinds appear in one list; the third differs only in its sub-type and must stay
        // out of that list.
        for (const char *sql :
             {"INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TITEL, TYP, UNTERTYP, QZ_EIGEN, TEXTBAUSTEIN) VALUES "
              "(GEN_ID(G_N_GMB_TEXTBAUSTEINE, 1), 'Vorgabe', 1, 2, 1, '{\\rtf1 Vorgabetext}')",
              "INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TITEL, TYP, UNTERTYP, QZ_EIGEN, TEXTBAUSTEIN) VALUES "
              "(GEN_ID(G_N_GMB_TEXTBAUSTEINE, 1), 'Eigen', 1, 2, 0, '{\\rtf1 Eigener Text}')",
              "INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TITEL, TYP, UNTERTYP, QZ_EIGEN, TEXTBAUSTEIN) VALUES "
              "(GEN_ID(G_N_GMB_TEXTBAUSTEINE, 1), 'Anderer Untertyp', 1, 3, 0, '{\\rtf1 x}')"})
            ausfuehren(QString::fromUtf8(sql));
        editor.Set_Typ(1);
        editor.Set_Untertyp(2);
    }

    // Reads the captions in the order of the box, so comparisons with it also check the sorting,
    // not just which modules are present.
    QStringList liste() const
    {
        QStringList l;
        for (int i = 0; i < editor.cbVorlagen->count(); ++i)
            l << editor.cbVorlagen->itemText(i);
        return l;
    }

    // Reads the stored RTF past the editor, so a test can tell what was saved from what is merely
    // displayed. Type 1 and sub-type 2 are fixed here, whatever the editor is set to.
    QString text(const QString &titel)
    {
        QString t;
        bausteine.Baustein_Text_Lesen(1, 2, titel, t);
        return t;
    }

    // Must stay declared before editor: members are built in this order, and the editor receives
    // the store in its constructor.
    TDM_GmbTextbausteine bausteine;
    TFormRTFEingabe editor;
};

TEST_F(Kommentar, ModulesPerTypeAndSubType)
{
    EXPECT_EQ(liste(), (QStringList {QStringLiteral("Eigen"), QStringLiteral("Vorgabe")}));
    editor.Set_Untertyp(3);
    EXPECT_EQ(liste(), QStringList {QStringLiteral("Anderer Untertyp")});
    // The sub-type stays 3 from the step before, so this asks for type 2, sub-type 3, for which
    // the fixture has no row. The list must follow a change of either value on its own.
    editor.Set_Typ(2);
    EXPECT_TRUE(liste().isEmpty());
    // no module: the preview says so
    editor.btnTextbausteinPreviewClick();
    EXPECT_TRUE(
        dialoge.texts().value(0).startsWith(QStringLiteral("Es sind noch keine Textbausteine für dieses Formular")));
}

TEST_F(Kommentar, BuiltInModulesAreNeitherOverwrittenNorDeleted)
{
    // This text stays in the editor through the next three save attempts. Finding "Neu" in the
    // store therefore means that a save went through, and the old RTF means that it was refused.
    editor.Editor->setPlainText(QStringLiteral("Neu"));
    editor.cbVorlagen->setEditText(QStringLiteral("Vorgabe"));
    editor.btnSpeichernClick();
    EXPECT_EQ(dialoge.texts(),
              QStringList {QStringLiteral("Der angegebene Textbaustein ist ein Vorgabebaustein. Deshalb "
                                          "kann er nicht überschrieben werden. Bitte speichern Sie ggf. "
                                          "unter einem neuen Namen.")});
    EXPECT_EQ(text(QStringLiteral("Vorgabe")), QStringLiteral("{\\rtf1 Vorgabetext}"));

    // No to the overwrite question keeps the own module
    dialoge.messages.clear();
    // The answer has to be queued before the click that asks. The recorded messages are cleared
    // before each step so that the positions in texts() count from that step alone.
    dialoge.answers = {ModalResult::No};
    editor.cbVorlagen->setEditText(QStringLiteral("Eigen"));
    editor.btnSpeichernClick();
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Der angegebene Textbaustein existiert bereits! Wollen Sie "
                                                           "ihn überschreiben?")});
    EXPECT_EQ(text(QStringLiteral("Eigen")), QStringLiteral("{\\rtf1 Eigener Text}"));
    // Yes writes it
    dialoge.messages.clear();
    // Now two messages are expected: the overwrite question at position 0 and the confirmation at
    // position 1, which is the one checked below.
    dialoge.answers = {ModalResult::Yes};
    editor.cbVorlagen->setEditText(QStringLiteral("Eigen"));
    editor.btnSpeichernClick();
    EXPECT_EQ(dialoge.texts().value(1), QStringLiteral("Vorlage gespeichert."));
    EXPECT_TRUE(text(QStringLiteral("Eigen")).contains(QStringLiteral("Neu")));

    // a name in another letter case is a new module when leaving the box
    dialoge.messages.clear();
    editor.cbVorlagen->setEditText(QStringLiteral("eigen"));
    editor.cbVorlagenExit();
    // The single message shows that no overwrite question came up: names are compared with their
    // letter case, so "eigen" does not collide with "Eigen". The list then holds both, with the
    // capital letters sorted first.
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Vorlage gespeichert.")});
    EXPECT_EQ(liste(), (QStringList {QStringLiteral("Eigen"), QStringLiteral("Vorgabe"), QStringLiteral("eigen")}));
    // a listed name asks what to do: "Laden" shows it
    dialoge.messages.clear();
    // Yes stands for the first of the three buttons, "Laden". Loading replaces the "Neu" still in
    // the editor, which is why the plain text checked afterwards is that of the built-in module.
    dialoge.answers = {ModalResult::Yes};
    editor.cbVorlagen->setEditText(QStringLiteral("Vorgabe"));
    editor.cbVorlagenExit();
    EXPECT_EQ(dialoge.messages.value(0).buttonTexts,
              (QStringList {QStringLiteral("Laden"), QStringLiteral("Speichern"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(editor.Editor->toPlainText(), QStringLiteral("Vorgabetext"));

    // the delete dialog offers own modules only; built-in ones are refused
    TfrmLoeschDlg dlg(bausteine);
    // The timer is set before Zeige because its function can only run once Zeige processes events.
    // It must end with reject(), or the dialog would stay open and the test would not go on.
    QTimer::singleShot(0, &dlg, [&] {
        QStringList l;
        for (int i = 0; i < dlg.lbVorlagen->count(); ++i)
            l << dlg.lbVorlagen->item(i)->text();
        EXPECT_EQ(l, (QStringList {QStringLiteral("Eigen"), QStringLiteral("eigen")}));
        EXPECT_TRUE(dlg.btnOk->isEnabled());
        // One answer for each of the two selected modules: Yes deletes the first one asked about,
        // No keeps the other, so one row remains. A refusal does not bring the deleted one back.
        dialoge.answers = {ModalResult::Yes, ModalResult::No};
        dlg.lbVorlagen->selectAll();
        dlg.btnOkClick();
        EXPECT_EQ(dlg.lbVorlagen->count(), 1);
        dlg.reject();
    });
    dlg.Zeige(1, 2);
    // Calls the store directly, without the dialog that already hides built-in modules. The store
    // therefore enforces the protection itself, returning false and giving the message.
    EXPECT_FALSE(bausteine.Baustein_Loeschen(1, 2, QStringLiteral("Vorgabe")));
    EXPECT_EQ(
        dialoge.texts().last(),
        QStringLiteral("Der angegebene Textbaustein ist ein Vorgabebaustein. Deshalb kann er nicht gelöscht werden."));
    TfrmLoeschDlg leer(bausteine);
    QTimer::singleShot(0, &leer, [&] {
        EXPECT_EQ(leer.lbVorlagen->count(), 0);
        EXPECT_FALSE(leer.btnOk->isEnabled());
        leer.reject();
    });
    // The only row for type 4, sub-type 1 is built-in, so the list is empty although the table has
    // a match. Inserting after the timer is set is in time, since the timer waits for Zeige below.
    ausfuehren(QStringLiteral("INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TITEL, TYP, UNTERTYP, QZ_EIGEN) VALUES "
                              "(GEN_ID(G_N_GMB_TEXTBAUSTEINE, 1), 'Nur Vorgabe', 4, 1, 1)"));
    leer.Zeige(4, 1);
}

TEST_F(Kommentar, PreviewTakesTheClickedModule)
{
    TForm_GMB_TextbausteinePreview vorschau(bausteine);
    vorschau.Fuellen(1, 2);
    // The own module comes first by title, so index 0 is "Eigen" and index 1 is "Vorgabe". The
    // icon marks the built-in one, and the text of the first module is shown without a click.
    ASSERT_EQ(vorschau.tvBausteine->topLevelItemCount(), 2);
    EXPECT_FALSE(vorschau.tvBausteine->topLevelItem(1)->icon(0).isNull()); // the built-in one
    EXPECT_TRUE(vorschau.tvBausteine->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(vorschau.RichEdit1->toPlainText(), QStringLiteral("Eigener Text"));
    // Replaces the selection step with a function that returns a title at once, so no dialog waits
    // for input. The click handler then has to fetch the text belonging to that title itself.
    TFormRTFEingabe::Auswahl_Zeigen() = [](QWidget *, TDM_GmbTextbausteine &, int, int) {
        return QStringLiteral("Vorgabe");
    };
    editor.btnTextbausteinPreviewClick();
    EXPECT_EQ(editor.Editor->toPlainText(), QStringLiteral("Vorgabetext"));
}

TEST_F(Kommentar, CommentsComeBackIntact)
{
    // Braces and the backslash are control characters in RTF and must be escaped on writing and
    // restored on reading; the umlauts and the ß test characters outside ASCII.
    const QString text = QStringLiteral("Preise {gestiegen} um 5 % \\ Größe: Äcker, Wiesen, Straße");
    editor.Editor->setPlainText(text);
    QTextCursor c(editor.Editor->document());
    c.movePosition(QTextCursor::Start);
    // Selects the six letters of "Preise", so only part of the line gets the bold 14 point Arial.
    // The alignment set below applies to the whole paragraph.
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 6);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    fett.setFontPointSize(14);
    fett.setFontFamilies({QStringLiteral("Arial")});
    c.mergeCharFormat(fett);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(mitte);
    const QString rtf = editor.Get_RTF_Text();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_FALSE(rtf.contains(QStringLiteral("ö"))); // code-page-independent escapes

    TFormRTFEingabe anderer(bausteine);
    anderer.Set_RTF_Text(rtf);
    EXPECT_EQ(anderer.Editor->toPlainText(), text);
    QTextCursor d(anderer.Editor->document());
    // A cursor reports the format of the character before it. One step to the right makes that the
    // "P", which lies within the formatted word.
    d.movePosition(QTextCursor::Right);
    EXPECT_EQ(d.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(d.charFormat().fontPointSize(), 14);
    EXPECT_EQ(d.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_TRUE(d.blockFormat().alignment() & Qt::AlignHCenter);
    // and once more: the same RTF
    EXPECT_EQ(anderer.Get_RTF_Text(), rtf);
}

TEST_F(Kommentar, TheFocusedEntrysEditorAndCommentAreSavedWhenTheFocusMoves)
{
    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 5)"));
    eintrag(1, {}, 1, QStringLiteral("Vorwort"));
    eintrag(1, {}, 2, QStringLiteral("Umsätze"), 1);
    TDM_Grundstuecksmarktbericht modul(dienst);
    TInhaltsverzeichnis baum(dienste, modul);
    baum.Set_ID_GMB(1);
    auto t = dienst.Create_IBTransaction();
    t->start();
    baum.Laden(*t);
    t->commit();
    QWidget fenster;
    // The window owns the three widgets through their parent. It is declared before ansicht and
    // after baum, so the view controller goes first and the outline outlives the widgets that
    // display it.
    auto *sicht = new QTreeView(&fenster);
    auto *info = new QWidget(&fenster);
    auto *rtf = new TFormRTFEingabe(bausteine, &fenster);
    gmb::Editordienste editordienste;
    Gliederungsansicht ansicht(baum, sicht, rtf, info, editordienste);
    // A child widget counts as visible only when its window is shown. Without this call the
    // isVisible() check below would fail even if the editor had been opened correctly.
    fenster.show();
    sicht->setCurrentIndex(baum.index(0, 0));
    ASSERT_NE(ansicht.Editor(), nullptr);
    EXPECT_EQ(ansicht.Editor()->objectName(), QStringLiteral("Form_GMBEintragTyp0"));
    EXPECT_TRUE(rtf->isVisible());
    EXPECT_EQ(rtf->Get_Typ(), 0);
    rtf->Editor->setPlainText(QStringLiteral("Der Markt {ruhig} \\ Übersicht"));
    ansicht.Editor()->EditBezeichnung->setText(QStringLiteral("Vorwort neu"));
    // Calls the change handler by hand; the caption in the tree must follow at once, before
    // anything has been saved.
    ansicht.Editor()->EditBezeichnungChange();
    EXPECT_EQ(baum.data(baum.index(0, 0)).toString(), QStringLiteral("1 Vorwort neu"));
    // Moving to the second entry is the only trigger for saving here: Speichern is not called, yet
    // the query below must find both the new title and the comment of the first entry.
    sicht->setCurrentIndex(baum.index(1, 0));
    EXPECT_EQ(ansicht.Editor()->objectName(), QStringLiteral("Form_GMBEintragTyp1"));
    EXPECT_EQ(rtf->Get_Typ(), 1);
    const QVariantList z = zeilen(QStringLiteral("SELECT BESCHREIBUNG, TEXT_INDIVIDUELL FROM GMB_INHALTSVERZEICHNIS "
                                                 "WHERE LFD_NR=1"))
                               .value(0);
    EXPECT_EQ(z.value(1).toString(), QStringLiteral("Vorwort neu"));
    // The column holds RTF, so the comment is read back through a fresh editor and compared as
    // plain text.
    TFormRTFEingabe zurueck(bausteine);
    zurueck.Set_RTF_Text(z.value(0).toString());
    EXPECT_EQ(zurueck.Editor->toPlainText(), QStringLiteral("Der Markt {ruhig} \\ Übersicht"));
    ansicht.Editor_Schliessen();
    EXPECT_FALSE(rtf->isVisible());
}

TEST_F(Kommentar, TemplateDialogOfAnEmptyOutlineClosesItself)
{
    TDM_Grundstuecksmarktbericht modul(dienst);
    TInhaltsverzeichnis baum(dienste, modul);
    TForm_GMB_VorlageAuswaehlen dlg;
    // The outline was never loaded and so has no entries to offer. No timer closes the dialog
    // here: exec() must return by itself, and a dialog that stayed open would block the test.
    dlg.Vorlagen_Fuellen(baum);
    // shown modally, it ends by itself as cancelled
    EXPECT_EQ(dlg.exec(), static_cast<int>(ModalResult::Cancel));
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Es wurden noch keine Gliederungspunkte erfasst, die als "
                                                           "Vorlage verwendet werden können.")});
}

} // namespace
