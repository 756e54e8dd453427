// The document dialog: what it shows per document kind, its constructors,
// the OK button with a generator, the refusals and the Cancel question.
#include "core/mainf_anbindung.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "documents/einzeldokumente.h"
#include "documents/ui/anbindung.h"
#include "documents/ui/generatoren_kaufpreisauskunft.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qz::documents;

namespace {

// Drives a real TForm_Texterzeugung_RTF through its widgets and button handlers and compares the
// outcome with widget state, recorded messages and files on disk. A typical case builds a dialog
// with a Create_ function, passes it through zeige, which roots its paths in dir, and then calls
// Button_OKClick or Button_CancelClick. The OK handler finds its generator by name in the static
// table Generatoren, so a stub must be entered before the click. Questions take their answers from
// dialoge.answers in the order they are asked, and dialoge.messages keeps what was shown. TearDown
// empties the generator table so that no stub reaches the next case.
class DialogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    qz::test::RecordingDialogs dialoge;

    // Takes ownership of the dialog, prepares it and hands it back already shown. The settings
    // function has to be replaced before show(), since the tests read the title and the proposed
    // path right afterwards and expect that path below dir.
    std::unique_ptr<TForm_Texterzeugung_RTF> zeige(std::unique_ptr<TForm_Texterzeugung_RTF> d)
    {
        // Captured by value in the lambda: the dialog keeps that function after zeige has
        // returned, when a reference to this local would dangle.
        const QString basis = dir.path() + "/";
        d->Einstellungen_Lesen = [basis] { return qz::test::Testeinstellungen(basis); };
        d->Texterzeugung.Anzeigen = {};
        d->show();
        return d;
    }

    void TearDown() override { TForm_Texterzeugung_RTF::Generatoren().clear(); }
};

} // namespace

TEST_F(DialogTest, KonstruktorenPruefenDieArt)
{
    // Same constructor twice, so the kind alone decides: 104 is accepted, 121 is refused with an
    // exception instead of a dialog.
    EXPECT_NO_THROW(TForm_Texterzeugung_RTF::Create_Suchart(nullptr, 104));
    EXPECT_THROW(TForm_Texterzeugung_RTF::Create_Suchart(nullptr, 121), qz::Exception);
    auto d = TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 201, 1);
    // The pair 201 and 1 turns this flag on; the test for the portrait and landscape documents
    // relies on the same pair.
    EXPECT_TRUE(d->Texterzeugung.Freie_Selektion_Einzeldokumente);
    // The last argument arrives unchanged in Auswahlwert, while the dialogs for a report without a
    // selection pass -1 there.
    EXPECT_EQ(TForm_Texterzeugung_RTF::Create_Statistikbericht(nullptr, 107, 5)->Texterzeugung.Auswahlwert, 5);
}

TEST_F(DialogTest, StatistikberichtOhneAuswahl)
{
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Statistikbericht(nullptr, 105, -1));
    EXPECT_EQ(d->windowTitle(), "Speichern einer neuen Mitteilung");
    EXPECT_EQ(d->Lb_Zeile1->text(), "Hier können Sie den Dateinamen festlegen, unter dem das Dokument der Mitteilung");
    // The field shows the path with the platform's separators, so the expected path is converted
    // before comparing; code that opens the file converts back with fromNativeSeparators.
    EXPECT_EQ(d->Ed_DateiPfadName->text(),
              QDir::toNativeSeparators(dir.path() + "/Statistiken/MUE Mitteilung BBR.rtf"));
    // A child of a hidden window is never visible, so these two checks mean something only because
    // zeige has shown the dialog.
    EXPECT_FALSE(d->CB_Fotos->isVisible());
    EXPECT_FALSE(d->Panel_Ausgabe->isVisible());
}

TEST_F(DialogTest, InterneKaufpreisauskunftMitAllenWahlen)
{
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 1, 1));
    EXPECT_EQ(d->windowTitle(), "Speichern einer neuen internen Kaufpreisauskunft");
    EXPECT_TRUE(d->CB_Fotos->isVisible());
    EXPECT_TRUE(d->Panel_Ausgabe->isVisible());
    EXPECT_TRUE(d->Rb_Einzelvertraege->isEnabled());
    EXPECT_FALSE(d->RB_Frageboegen->isVisible());

    // The second dialog has another kind, which renames the table choice and offers the
    // questionnaires that the first one hides.
    auto liste = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 202, 3));
    EXPECT_EQ(liste->Rb_Tabelle->text(), "Ausgabe als Liste");
    EXPECT_TRUE(liste->RB_Frageboegen->isVisible());
}

TEST_F(DialogTest, BildKlickWaehltDieAusgabeUndDerRahmenFolgt)
{
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 202, 3));
    // The frame lies three pixels outside the picture on each side: a 40 x 30 picture at (10, 10)
    // would get a 46 x 36 frame at (7, 7).
    const QRect tabelle = d->Image_Tabelle->geometry().adjusted(-3, -3, 3, 3);
    EXPECT_EQ(d->Shape_um_Image->geometry(), tabelle);
    // A click on the picture must do the same as a click on its radio button: select the output,
    // release the other button and move the frame. The click on Rb_Tabelle further down covers the
    // opposite way in.
    QTest::mouseClick(d->Image_Frageboegen, Qt::LeftButton);
    EXPECT_TRUE(d->RB_Frageboegen->isChecked());
    EXPECT_FALSE(d->Rb_Tabelle->isChecked());
    EXPECT_EQ(d->Shape_um_Image->geometry(), d->Image_Frageboegen->geometry().adjusted(-3, -3, 3, 3));
    d->Rb_Tabelle->click();
    EXPECT_EQ(d->Shape_um_Image->geometry(), tabelle);
}

TEST_F(DialogTest, FrageboegenDerDatensichtungAusDemDialog)
{
    qz::mainf::TMainF_Anbindung anbindung;
    // The test enters no generator by hand; the one that writes the questionnaire comes in through
    // this call, which therefore has to precede the OK click.
    qz::documents::Anbinden(anbindung, {[] { return DM_Datenbanken; }, {}});
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 205, 3));
    d->RB_Frageboegen->setChecked(true);
    d->Button_OKClick();
    // The recorded messages are printed on failure, because a refusal by the dialog would show up
    // there and not in the result.
    EXPECT_EQ(d->result(), QDialog::Accepted) << dialoge.texts().join('\n').toStdString();
    QFile z(QDir::fromNativeSeparators(d->Ed_DateiPfadName->text()));
    ASSERT_TRUE(z.open(QIODevice::ReadOnly)) << z.fileName().toStdString();
    EXPECT_TRUE(z.readAll().contains("Fragebogen zum Kaufvertrag"));
}

TEST_F(DialogTest, OkLaesstDenGeneratorSchreiben)
{
    QDir().mkpath(dir.path() + "/Textvorlagen");
    qz::test::Schreibe_Datei(dir.path() + "/Textvorlagen/Mitteilung.rtf", "{\\rtf1 @NAME_GAA@ @SEL_NAME@}");
    // Stands in for the generator that kind 104 calls. It goes the whole way from template to
    // document: check the template, collect the pairs, fill, write to the path in the edit field.
    TForm_Texterzeugung_RTF::Generatoren()["Erzeuge_RTF_Dokument_GEWOS"] = [](TForm_Texterzeugung_RTF &f) {
        TTexterzeugung &t = f.Texterzeugung;
        // Vorlagendatei is used only after this check has succeeded. If it fails, no document is
        // written and the test stops at opening the file.
        if (!t.Vorlage_Vorhanden("Mitteilung.rtf"))
            return;
        Tauschliste paare = t.Standardpaare();
        paare << TauschObjekt::Text("@SEL_NAME@", t.Bearbeiter_Name);
        t.Vorlage_Ausfuellen(t.Vorlagendatei, QDir::fromNativeSeparators(f.Ed_DateiPfadName->text()), paare, true,
                             false);
    };
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Statistikbericht(nullptr, 104, -1));
    d->Button_OKClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The button is disabled while a generator runs, so it has to be usable again afterwards.
    EXPECT_TRUE(d->Button_OK->isEnabled());
    QFile z(dir.path() + "/Statistiken/MUE Mitteilung GEWOS.rtf");
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    // The template has one space between its placeholders. @NAME_GAA@ becomes "\line " with its
    // own trailing space, which explains the two spaces before MUE, and the single line is closed
    // with CR LF.
    EXPECT_EQ(z.readAll(), "{\\rtf1 \\line  MUE}\r\n");
    EXPECT_TRUE(QFile::exists(dir.path() + "/Temp/Logfile_Temp_MUE_Textausgabe.txt"));
}

// The name typed into the purchase-price information's dialog: a relative
// name lands in the proposed folder ("../" beside it), an existing document
// other than the proposal is replaced only after the clerk's Yes; No leaves
// the dialog open and the document as it was.
TEST_F(DialogTest, TypedNamesLandInTheProposedFolderAndReplaceOnlyWhenAgreed)
{
    // The stub writes to whatever the edit field holds, without resolving it. A file in the
    // expected place thus proves that the dialog had put the full path into the field before
    // calling the generator.
    TForm_Texterzeugung_RTF::Generatoren()["Erzeuge_RTF_Dokument_UBBL"] = [](TForm_Texterzeugung_RTF &f) {
        qz::test::Schreibe_Datei(QDir::fromNativeSeparators(f.Ed_DateiPfadName->text()), "neu");
    };
    // One row per typed name. "../relN_doc" is taken from the Auskuenfte folder, so it goes up one
    // level and gains the ending: relN_doc.rtf directly in dir. The empty answer marks rows in
    // which no question is expected.
    const struct {
        const char *eingabe;
        QString datei;
        bool vorhanden;
        qz::ModalResult antwort;
        bool geschrieben;
    } faelle[] = {
        {"relN_doc.rtf", dir.path() + "/Auskuenfte/relN_doc.rtf", false, {}, true},
        {"../relN_doc", dir.path() + "/relN_doc.rtf", false, {}, true},
        {"vorhanden.rtf", dir.path() + "/Auskuenfte/vorhanden.rtf", true, qz::ModalResult::No, false},
        {"vorhanden.rtf", dir.path() + "/Auskuenfte/vorhanden.rtf", true, qz::ModalResult::Yes, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        QDir().mkpath(dir.path() + "/Auskuenfte");
        // The last two rows share a file, so each round starts from a known state: either no file
        // or one containing "alt".
        QFile::remove(f.datei);
        if (f.vorhanden)
            qz::test::Schreibe_Datei(f.datei, "alt");
        auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 1, 1));
        d->Ed_DateiPfadName->setText(QString::fromLatin1(f.eingabe));
        dialoge.messages.clear();
        dialoge.answers = {f.antwort};
        d->Button_OKClick();
        if (f.vorhanden) {
            // Must be an ASSERT, because the next check reads the first message and would run past
            // an empty list.
            ASSERT_EQ(dialoge.messages.size(), 1);
            EXPECT_EQ(dialoge.messages[0].text, QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese "
                                                               "überschrieben werden?")
                                                    .arg(QDir::toNativeSeparators(f.datei)));
        }
        QFile z(f.datei);
        ASSERT_TRUE(z.open(QIODevice::ReadOnly));
        EXPECT_EQ(z.readAll(), f.geschrieben ? QByteArray("neu") : QByteArray("alt"));
        // Visibility mirrors the writing: the dialog closes when the document was written and
        // stays open after a No.
        EXPECT_EQ(d->isVisible(), !f.geschrieben);
        // A relative name must not be resolved against the working directory of the process.
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("relN_doc.rtf"))));
    }
}

// The purchase-price information of the free selection writes a portrait
// and a landscape document beside the name typed: a relative name without
// its ending lands in the proposed folder, and each of the two files that
// exists is asked about before anything is written; No writes nothing and
// leaves the dialog open, Yes replaces both. A name pasted with a line
// break is refused.
TEST_F(DialogTest, TheFreeSelectionAsksForBothOfItsDocuments)
{
    // Zielname puts the suffix before the ending, so auskunft.rtf becomes auskunft_hoch.rtf and
    // auskunft_quer.rtf. The generator itself asks nothing; the question has to come from the
    // dialog beforehand.
    TForm_Texterzeugung_RTF::Generatoren()["Freie_Selektion_Einzeldokumente"] = [](TForm_Texterzeugung_RTF &f) {
        const QString ziel = QDir::fromNativeSeparators(f.Ed_DateiPfadName->text());
        for (const char *zusatz : {"_hoch", "_quer"})
            qz::test::Schreibe_Datei(Einzeldokumente::Zielname(ziel, QString::fromLatin1(zusatz)), "neu");
    };
    QDir().mkpath(dir.path() + "/Auskuenfte");
    const QString hoch = dir.path() + "/Auskuenfte/auskunft_hoch.rtf";
    const QString quer = dir.path() + "/Auskuenfte/auskunft_quer.rtf";
    qz::test::Schreibe_Datei(hoch, "alt");
    qz::test::Schreibe_Datei(quer, "alt");
    // Gives an empty array when the file can't be opened. That equals neither "alt" nor "neu", so
    // a missing file fails the comparison too.
    const auto inhalt = [](const QString &pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // No has to come first: it expects the old content in both files, which the Yes round
    // overwrites.
    for (const qz::ModalResult antwort : {qz::ModalResult::No, qz::ModalResult::Yes}) {
        auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 201, 1));
        ASSERT_TRUE(d->Texterzeugung.Freie_Selektion_Einzeldokumente);
        d->Ed_DateiPfadName->setText(QStringLiteral("auskunft"));
        dialoge.messages.clear();
        dialoge.answers = {antwort};
        d->Button_OKClick();
        // Two existing files still lead to a single question that names both.
        ASSERT_EQ(dialoge.messages.size(), 1);
        EXPECT_EQ(dialoge.messages[0].text,
                  QStringLiteral("Die Dateien %1, %2 existieren bereits.\r\nSollen diese überschrieben werden?")
                      .arg(QDir::toNativeSeparators(hoch), QDir::toNativeSeparators(quer)));
        const QByteArray erwartet = antwort == qz::ModalResult::Yes ? "neu" : "alt";
        EXPECT_EQ(inhalt(hoch), erwartet);
        EXPECT_EQ(inhalt(quer), erwartet);
        EXPECT_EQ(d->isVisible(), antwort != qz::ModalResult::Yes);
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("auskunft_hoch.rtf"))));
    }
    // a pasted name with a line break writes nothing
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 201, 1));
    d->Ed_DateiPfadName->setText(QStringLiteral("auskunft\nzwei"));
    dialoge.messages.clear();
    d->Button_OKClick();
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages[0].text.contains(QStringLiteral("Zeilenumbruch")));
    EXPECT_TRUE(d->isVisible());
    // Still just the portrait and landscape files, so the refused name has left no third one
    // behind.
    EXPECT_EQ(QDir(dir.path() + "/Auskuenfte").entryList(QDir::Files).size(), 2);
}

TEST_F(DialogTest, VerweigerungenUndFehlenderGenerator)
{
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 3, 1));
    d->Rb_Einzelvertraege->setChecked(true);
    d->Button_OKClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Button_OK->isEnabled());
    // Compares the complete list, so a second message would fail as well. The leading carriage
    // return belongs to the text.
    EXPECT_EQ(dialoge.texts(), QStringList {"\rFür diese Objektart können keine Einzelverträge erzeugt werden."});

    // a listed kind whose generator this installation lacks says so
    d->Rb_Tabelle->setChecked(true);
    // No generator is registered in this test and TearDown has cleared earlier ones, so the lookup
    // for this kind finds nothing.
    d->Button_OKClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(dialoge.texts().last(), qz::Funktion_Nicht_Verfuegbar_Text());

    // a kind the table does not list writes nothing and closes with OK
    auto andere = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 19, 2));
    andere->Button_OKClick();
    EXPECT_EQ(andere->result(), QDialog::Accepted);
}

TEST_F(DialogTest, AbbrechenFragtNach)
{
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchart(nullptr, 102));
    // Used up in order: the first Cancel click gets No and changes nothing, the second gets Yes
    // and closes the dialog.
    dialoge.answers = {qz::ModalResult::No, qz::ModalResult::Yes};
    d->Button_CancelClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->Texterzeugung.Abbruch);
    d->Button_CancelClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(dialoge.texts().first(), "Möchten Sie die Texterzeugung wirklich abbrechen?");
}

TEST_F(DialogTest, ErgebnislisteOeffnetDenDialog)
{
    qz::mainf::TMainF_Anbindung anbindung;
    qz::documents::Anbinden(anbindung, {[] { return DM_Datenbanken; }, {}});
    ASSERT_TRUE(anbindung.Textdokument_Suchergebnis);
    QString titel;
    // Has to be armed before the call below, which blocks in the modal dialog's event loop. The
    // timer fires inside that loop, notes the title and rejects the dialog so that the call can
    // return. If no such dialog is active, titel stays empty and the comparison fails.
    QTimer::singleShot(0, [&titel] {
        auto *d = qobject_cast<TForm_Texterzeugung_RTF *>(QApplication::activeModalWidget());
        if (!d)
            return;
        titel = d->windowTitle();
        d->reject();
    });
    // The binding takes the kind as its last number, as the 121 further down shows, whereas
    // Create_Suchergebnis takes it first.
    anbindung.Textdokument_Suchergebnis(nullptr, 2, 3);
    EXPECT_EQ(titel, "Speichern einer neuen externen Kaufpreisauskunft");

    // a derivation kind needs its own constructor: the message, no dialog
    anbindung.Textdokument_Suchergebnis(nullptr, 2, 121);
    // No timer is armed for this second call, so it has to return by itself with nothing but the
    // message.
    EXPECT_TRUE(dialoge.texts().last().startsWith("Bei der Texterzeugung Sachwert-Marktanpssungsfunktion"));
}

TEST_F(DialogTest, FotofrageAbbruchWaehrendDesLaufsUndFehlerImGenerator)
{
    int fotomodus = 0;
    bool abbruch = false;
    // Captures by reference to carry its observations out to the test. The locals outlive its use,
    // since the entry is replaced below and the table is cleared in TearDown.
    TForm_Texterzeugung_RTF::Generatoren()["Erzeuge_RTF_Dokument_UBBL"] = [&](TForm_Texterzeugung_RTF &f) {
        fotomodus = f.Texterzeugung.Fotomodus;
        EXPECT_FALSE(f.Button_OK->isEnabled());
        // the clerk cancels while the generator runs: it stops, the dialog
        // closes with OK afterwards
        f.Button_CancelClick();
        abbruch = f.Texterzeugung.Abbruch;
    };
    auto d = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 1, 2));
    d->CB_Fotos->setChecked(true);
    // The first answer goes to the photo question, asked before the generator starts, and leads to
    // Fotomodus 2. The second confirms the Cancel question raised from inside the generator.
    dialoge.answers = {qz::ModalResult::YesToAll, qz::ModalResult::Yes};
    d->Button_OKClick();
    EXPECT_EQ(dialoge.texts().first(), "Soll nur das erste Foto zu jedem Vertrag als Anlage ausgegeben werden?");
    EXPECT_EQ(dialoge.messages.first().buttonTexts, (QStringList {"&Ja", "&Nein, alle"}));
    EXPECT_EQ(fotomodus, 2);
    EXPECT_TRUE(abbruch);
    EXPECT_EQ(d->result(), QDialog::Accepted);

    TForm_Texterzeugung_RTF::Generatoren()["Erzeuge_RTF_Dokument_UBBL"] = [](TForm_Texterzeugung_RTF &) {
        // The exception must not leave Button_OKClick. The handler has to end normally, with the
        // dialog not accepted and its OK button enabled for another attempt.
        throw std::runtime_error("Fehler");
    };
    auto fehler = zeige(TForm_Texterzeugung_RTF::Create_Suchergebnis(nullptr, 1, 2));
    fehler->Button_OKClick();
    EXPECT_EQ(fehler->result(), QDialog::Rejected);
    EXPECT_TRUE(fehler->Button_OK->isEnabled());
    EXPECT_EQ(fehler->Button_Cancel->toolTip(), " Dokument mit dem o.a. Dateinamen nicht anlegen ");
}

// The purchase-price generators are in the dialog's table, and each object
// type has its single document for the combined free selection.
TEST_F(DialogTest, KaufpreisauskunftGeneratorenEingetragen)
{
    // Fills the same table the other tests put stubs into, this time with the real entries. Keys
    // are plain strings, so a misspelt one would otherwise surface only as a missing function when
    // a clerk presses OK.
    Registriere_Kaufpreisauskunft({[] { return DM_Datenbanken; }, {}});
    for (const char *name : {"Erzeuge_RTF_Dokument_UBBL", "Erzeuge_RTF_Dokument_Beb_Grdst", "Erzeuge_RTF_Dokument_WBL",
                             "Erzeuge_RTF_Dokument_FlLandForst", "Erzeuge_RTF_Dokument_Wohnungseigentum",
                             "Freie_Selektion_Einzeldokumente"})
        EXPECT_EQ(TForm_Texterzeugung_RTF::Generatoren().count(QString::fromLatin1(name)), 1u) << name;
    // The single-document generators live in a table of their own, keyed by the numbers 1 to 6,
    // which TearDown does not clear.
    for (int art = 1; art <= 6; ++art)
        EXPECT_EQ(Einzeldokument_Generatoren().count(art), 1u) << art;
}
