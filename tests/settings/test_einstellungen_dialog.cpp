/*
 * Exercises the settings dialog, its pages and its font, colour and search dialogs with Google
 * Test, against a settings tree that is emptied before each fixture test. A fixture test opens the
 * frame on a shared context, changes page controls, presses OK or cancel, then builds the settings
 * objects anew and compares what they read back. Sub-dialogs and message boxes do not wait for a
 * user: installed hooks answer the former, a recorder with prepared answers the latter. Tests of
 * the frame itself use a small table of counting pages that can refuse or throw on demand. The
 * hooks, program finders, help service and store path are shared by the whole process, so each
 * change has to be undone before the next test.
 */
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/registry/registry.h"
#include "shell/settings/ui/tqz_einstellungenf.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tqz_farbdialogf.h"
#include "shell/settings/ui/tqz_fontdialogf.h"
#include "shell/settings/ui/ts_ansicht.h"
#include "shell/settings/ui/ts_datum.h"
#include "shell/settings/ui/ts_gutachterausschuss.h"
#include "shell/settings/ui/ts_pfadeinstellungen.h"
#include "shell/settings/ui/ts_seite_einrichten.h"
#include "shell/settings/ui/ts_seitenraender.h"
#include "shell/settings/ui/tww_suchenf.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tfontauswahlcombobox.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_std.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qz;

namespace {

// Ends in a backslash so that a subkey such as "Dateiablage" can be appended directly.
const QString kModulKey = QStringLiteral("Software\\QZSoftware\\Quendra\\");

// The settings of one workstation in the test's settings tree, and the
// sub-dialogs answered by the test.
class EinstellungenDialog : public ::testing::Test
{
protected:
    // The tree is deleted before the objects are read, so each test starts from default values.
    // The two program finders are replaced by ones that find nothing; otherwise the programs
    // installed on the machine running the tests would decide what the path page shows.
    void SetUp() override
    {
        // Deletes the parent of the module's key, so that settings stored beside the module's own
        // branch go as well.
        Registry().deleteKey(QStringLiteral("Software\\QZSoftware"));
        neu_lesen();
        TS_Pfadeinstellungen::Textverarbeitung_Finden() = [] { return QString(); };
        TS_Pfadeinstellungen::Browser_Finden() = [] { return QString(); };
    }

    // Runs after a failed assertion too. Many hooks capture locals of the test body by reference,
    // so one that stayed installed would refer to destroyed objects in the next test. The finders
    // are set back to the real search functions, not to empty ones.
    void TearDown() override
    {
        einstellungen::Setze_Modal_Hook({});
        einstellungen::Setze_Ordner_Hook({});
        einstellungen::Setze_Datei_Hook({});
        TS_Pfadeinstellungen::Textverarbeitung_Finden() = &TS_Pfadeinstellungen::Finde_Textverarbeitung;
        TS_Pfadeinstellungen::Browser_Finden() = &TS_Pfadeinstellungen::Finde_Browser;
        TForm_Std::Dienste().Hilfe_Oeffnen = nullptr;
    }

    // What the main window does after the dialog: both objects anew from the tree.
    void neu_lesen()
    {
        // Assigning the new object destroys the previous one, so pointers taken from the earlier
        // settings must not be used after this call. The module name is set before the key is
        // defined, and the key before it is read; the raw pointers in the context are renewed
        // last.
        modul = std::make_unique<TModulspezifische_Einstellungen>();
        modul->QZ_ModulName = QStringLiteral("Quendra");
        modul->Definiere_ModulRegKey();
        modul->Lese_Registry();
        standard = std::make_unique<TStandardeinstellungen>();
        standard->SetRootKey(RegistryRoot::CurrentUser);
        kontext.Modul = modul.get();
        kontext.Standard = standard.get();
    }

    // Selects the page before showing the dialog, as a real caller would. FormActivate is called
    // directly instead of waiting for the window system to activate the window; an activation
    // event arriving later does no harm, because a second activation does not load the pages
    // again.
    std::unique_ptr<TQZ_EinstellungenF> oeffnen(const QString &aktion = QString())
    {
        auto d = std::make_unique<TQZ_EinstellungenF>(nullptr, kontext);
        d->Setze_Seite_fuer_Aktion(aktion);
        d->show();
        d->FormActivate();
        return d;
    }

    // The name is the page's object name from the page table, not the class name as such. The
    // result is null if the page is not shown or has another type, and most callers use it without
    // a check, so both must match.
    template <class Seite>
    Seite *seite(TQZ_EinstellungenF &d, const char *name)
    {
        return qobject_cast<Seite *>(d.Seite(QString::fromLatin1(name)));
    }

    // Picks the folder for the entry of a kind on page 1.
    static void ordner_setzen(TS_Pfadeinstellungen *s, const QString &art, const QString &ordner)
    {
        // The hook stays installed after this function returns, so a later click on the edit
        // button gets the same folder until another hook is set.
        einstellungen::Setze_Ordner_Hook([ordner](QWidget *, const QString &, const QString &) { return ordner; });
        // The list holds one row per file kind in the order of Dateiarten(), so the index of the
        // kind is also the row. A misspelt kind gives -1, which selects no row.
        s->ListBox_Dateiablage->setCurrentRow(int(TS_Pfadeinstellungen::Dateiarten().indexOf(art)));
        s->Bt_Bearbeiten->click();
    }

    // An empty executable file (its folder made first).
    static QString ausfuehrbar_anlegen(const QString &pfad)
    {
        // Needed for nested paths such as "lo/program/soffice", because opening a file for writing
        // does not create its folders.
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile datei(pfad);
        datei.open(QIODevice::WriteOnly);
        // Adds the owner's execute right to the rights the file already has. That is what sets it
        // apart from the plain text file the browser choice refuses.
        datei.setPermissions(datei.permissions() | QFile::ExeOwner);
        return pfad;
    }

    // Records each message box with its text, type and buttons, and replies from the prepared
    // answers, so a test can check both what was asked and how the dialog reacted.
    test::RecordingDialogs meldungen;
    std::unique_ptr<TModulspezifische_Einstellungen> modul;
    std::unique_ptr<TStandardeinstellungen> standard;
    // Holds raw pointers to the two objects above and the set of switches. It is declared after
    // them and therefore destroyed before them.
    TEinstellungskontext kontext;
};

// --- frame: pages, actions, visibility ----------------------------------------------------------------

TEST_F(EinstellungenDialog, EachActionOpensItsPageAndOtherCallersThePathPage)
{
    // The counts further down depend on this one: 18 rows less the two pages that need a switch
    // give the 16 tabs expected without switches.
    ASSERT_EQ(TQZ_EinstellungenF::Seitentabelle().size(), 18);
    // Without switches the web GIS page and the import acceleration are not
    // there; with theirs the web GIS page stands for the graphics link.
    const struct {
        QSet<QString> schalter;
        QStringList fehlen;
    } faelle[] = {
        {{}, {QStringLiteral("TS_WEBGIS_Intergraph"), QStringLiteral("TS_FastImport")}},
        {{QStringLiteral("FAST_IMPORT"), QStringLiteral("GMVIEWER_START")}, {QStringLiteral("TS_Grafikanbindung")}},
    };
    // Runs the whole table once per set of switches, with a new dialog for each row. A page
    // missing under the current switches must make the action fail and lead to the path page
    // instead.
    for (const auto &f : faelle) {
        kontext.Schalter = f.schalter;
        for (const TQZ_EinstellungenF::Seitenzeile &z : TQZ_EinstellungenF::Seitentabelle()) {
            SCOPED_TRACE(z.Aktion.toStdString() + (f.schalter.isEmpty() ? "" : " mit Schaltern"));
            ASSERT_NE(z.Erzeuge, nullptr);
            const bool da = !f.fehlen.contains(z.Name);
            TQZ_EinstellungenF d(nullptr, kontext);
            // Starts on the last tab, so that ending up on the path page is a real change of page
            // and not just the initial state.
            d.PageControl->setCurrentIndex(d.PageControl->count() - 1);
            EXPECT_EQ(d.Setze_Seite_fuer_Aktion(z.Aktion), da);
            EXPECT_EQ(d.Aktive_Seite()->objectName(), da ? z.Name : QStringLiteral("TS_Pfadeinstellungen"));
            // The web GIS page is left out of these two comparisons; the other visible pages must
            // carry the caption and help context of their table row.
            if (da && z.Name != QStringLiteral("TS_WEBGIS_Intergraph")) {
                EXPECT_EQ(d.PageControl->tabText(d.PageControl->currentIndex()), z.Caption);
                EXPECT_EQ(d.Aktive_Seite()->property("HelpContext").toInt(), z.Hilfekontext);
            }
        }
    }
    kontext.Schalter.clear();
    TQZ_EinstellungenF d(nullptr, kontext);
    EXPECT_EQ(d.PageControl->count(), 16);
    // Moves away from the first tab, so that the unknown action has to bring the dialog back to
    // index 0.
    d.PageControl->setCurrentIndex(2);
    EXPECT_FALSE(d.Setze_Seite_fuer_Aktion(QStringLiteral("ActionUnbekannt")));
    EXPECT_EQ(d.PageControl->currentIndex(), 0);

    // as the main window opens it: modal, on the page of the action
    QString aktiv;
    // The timer is queued before Zeigen blocks in its modal loop and fires inside that loop, where
    // the dialog is the active modal widget. The click on cancel is what ends the loop and lets
    // Zeigen return.
    QTimer::singleShot(0, [&aktiv] {
        if (auto *offen = qobject_cast<TQZ_EinstellungenF *>(QApplication::activeModalWidget())) {
            aktiv = offen->Aktive_Seite()->objectName();
            offen->Bt_Abbrechen->click();
        }
    });
    EXPECT_EQ(TQZ_EinstellungenF::Zeigen(nullptr, kontext, QStringLiteral("ActionKorvel")), int(ModalResult::Cancel));
    EXPECT_EQ(aktiv, QStringLiteral("TS_Korvel"));
}

// A page for the frame's own tests: it counts its steps and may refuse OK.
class Testseite : public TEinstellungsseite
{
public:
    // The name and caption passed here are the same for each instance. The tests still find the
    // pages as "A", "B" and "C", so the frame has to apply the values of the table row after
    // creating a page.
    Testseite(TEinstellungskontext &k, QWidget *parent)
        : TEinstellungsseite(k, QStringLiteral("Testseite"), QStringLiteral("Test"), 0, parent)
        , Memo(new QPlainTextEdit(this))
        , Edit(new QLineEdit(this))
    {
        // The two fields are placed by hand because the page has no layout; without this they
        // would lie on top of each other.
        Memo->move(0, 0);
        Edit->move(0, 80);
    }
    void Beim_Zeigen() override { ++gezeigt; }
    void Laden() override { ++geladen; }
    // Follows the contract of the pages: on refusal it returns false and fills in the message and
    // the field at fault; on success it leaves both arguments untouched.
    bool Pruefen(QString &meldung, QWidget *&feld) override
    {
        if (!ablehnen)
            return true;
        meldung = QStringLiteral("Bitte geben Sie einen Wert ein.");
        feld = Edit;
        return false;
    }
    // Throws before counting, so gespeichert stays 0 for a page whose write failed.
    void Speichern() override
    {
        if (werfen)
            throw std::runtime_error("Die Einstellungen können nicht gespeichert werden: Datenträger voll");
        ++gespeichert;
    }
    void Aktiviert() override { ++aktiviert; }

    QPlainTextEdit *Memo;
    QLineEdit *Edit;
    int gezeigt = 0, geladen = 0, gespeichert = 0, aktiviert = 0;
    bool ablehnen = false;
    bool werfen = false;
    // The factory receives only a context and a parent, and the dialog creates its pages itself,
    // so these statics carry a test's wishes to the pages created next. They apply to each test
    // page built until they are reset, which the tests do right after constructing the dialog.
    static inline bool naechste_ablehnen = false;
    static inline bool naechste_werfen = false;
};

// Copies the static flags into the instance, so resetting them afterwards does not change pages
// that already exist. The page belongs to the given parent.
TEinstellungsseite *erzeuge_testseite(TEinstellungskontext &k, QWidget *parent)
{
    auto *s = new Testseite(k, parent);
    s->ablehnen = Testseite::naechste_ablehnen;
    s->werfen = Testseite::naechste_werfen;
    return s;
}

// Four rows for the rules of visibility. A has no condition. B needs one of its two switches, and
// either is enough. C gives way as soon as B is shown. D has no factory and therefore gets no tab.
// A is the only row with a help context of its own; the 0 in the others makes help use that of the
// dialog.
QList<TQZ_EinstellungenF::Seitenzeile> testtabelle()
{
    using Z = TQZ_EinstellungenF::Seitenzeile;
    return {
        Z {QStringLiteral("A"), QStringLiteral("Immer"), 801120, QStringLiteral("ActionA"), {}, {}, &erzeuge_testseite},
        Z {QStringLiteral("B"),
           QStringLiteral("Mit Schalter"),
           0,
           QStringLiteral("ActionB"),
           {QStringLiteral("GMVIEWER_START"), QStringLiteral("INGRADA_START")},
           {},
           &erzeuge_testseite},
        Z {QStringLiteral("C"),
           QStringLiteral("Weicht B"),
           0,
           QStringLiteral("ActionC"),
           {},
           QStringLiteral("B"),
           &erzeuge_testseite},
        Z {QStringLiteral("D"), QStringLiteral("Fehlt noch"), 0, QStringLiteral("ActionD"), {}, {}, nullptr},
    };
}

// Names of the pages actually built, in the order the dialog holds them, so a hidden page shows up
// as a missing entry.
QStringList reiter(const TQZ_EinstellungenF &d)
{
    QStringList namen;
    for (const TEinstellungsseite *s : d.Seiten())
        namen << s->objectName();
    return namen;
}

// The first dialog sits in a block of its own, so it is gone before the switches in the shared
// context change. Without a switch the tabs are A and C; with INGRADA_START alone, one of the two
// that B accepts, they are A and B.
TEST_F(EinstellungenDialog, SwitchesDecideWhichPagesAreShownAndAPageGivesWayToAnother)
{
    {
        TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
        EXPECT_EQ(reiter(d), (QStringList {"A", "C"}));
        EXPECT_FALSE(d.Setze_Seite_fuer_Aktion(QStringLiteral("ActionB")));
    }
    kontext.Schalter = {QStringLiteral("INGRADA_START")};
    TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
    EXPECT_EQ(reiter(d), (QStringList {"A", "B"}));
    EXPECT_TRUE(d.Setze_Seite_fuer_Aktion(QStringLiteral("ActionB")));
    EXPECT_EQ(d.Aktive_Seite()->objectName(), QStringLiteral("B"));
}

TEST_F(EinstellungenDialog, ShowAndActivationLoadOnceAndThePageChangeReachesThePage)
{
    TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
    d.show();
    d.FormActivate();
    d.FormActivate(); // a sub-dialog closing activates it again: nothing is reloaded
    // Delivers the events queued by show(), so that a load or activation they trigger would be
    // counted before the comparisons.
    QApplication::processEvents();
    // The static cast is valid because each factory in testtabelle() creates a Testseite.
    auto *a = static_cast<Testseite *>(d.Seite(QStringLiteral("A")));
    auto *c = static_cast<Testseite *>(d.Seite(QStringLiteral("C")));
    EXPECT_EQ(a->gezeigt, 1);
    EXPECT_EQ(a->geladen, 1);
    // C is loaded although its tab has not been opened: loading covers all pages at once, while
    // Aktiviert reaches a page only when it becomes the current one.
    EXPECT_EQ(c->geladen, 1);
    EXPECT_EQ(a->aktiviert, 1);
    d.PageControl->setCurrentWidget(c);
    EXPECT_EQ(c->aktiviert, 1);
}

TEST_F(EinstellungenDialog, HelpOpensTheUserGuideAtThePageOrTheDialogContext)
{
    QList<int> kontexte;
    // Captures the local list by reference; TearDown removes the function again.
    TForm_Std::Dienste().Hilfe_Oeffnen = [&](const QString &datei, int k) {
        EXPECT_TRUE(datei.endsWith(QStringLiteral("Quendra_Bedienhinweise.chm")));
        kontexte << k;
    };
    QTemporaryDir programm;
    // The program path has to end in a separator, because the name of the help file is appended to
    // it.
    TForm_Std::Dienste().Programmpfad = programm.path() + QLatin1Char('/');
    TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
    // without the help file: a message naming it, nothing opened
    d.Bt_Hilfe->click();
    EXPECT_EQ(meldungen.texts(),
              QStringList {QStringLiteral("Die Hilfedatei \"Quendra_Bedienhinweise.chm\" wurde nicht gefunden.")});
    EXPECT_TRUE(kontexte.isEmpty());
    // An empty file is enough, since the dialog only looks whether it exists before calling the
    // service.
    QFile datei(programm.filePath(QStringLiteral("Quendra_Bedienhinweise.chm")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    d.Bt_Hilfe->click();
    d.Setze_Seite_fuer_Aktion(QStringLiteral("ActionC"));
    d.Bt_Hilfe->click();
    // Two entries for three clicks, as the first one found no file. Page A brings its own context
    // 801120; page C has 0, so the dialog's 801100 is used.
    EXPECT_EQ(kontexte, (QList<int> {801120, 801100}));
    // TearDown does not reset this path, and the temporary folder it names disappears at the end
    // of the test.
    TForm_Std::Dienste().Programmpfad.clear();
}

TEST_F(EinstellungenDialog, EnterMovesOnExceptInMemosAndFocusedFieldsTakeTheEditColours)
{
    // The low byte is red: 0x0000FF here is the same colour as QColor(255, 0, 0). It is set before
    // the dialog is created, so the dialog sees it from the start.
    standard->HG_Editfarbe = 0x0000FF; // red in the settings' blue-green-red order
    TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
    d.show();
    d.activateWindow();
    // Focus changes only take effect in an active window, so the colour and focus checks below
    // would mean nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.FormActivate();
    auto *a = static_cast<Testseite *>(d.Seite(QStringLiteral("A")));
    // Taken before the field gets the focus, to compare with after the focus has left it.
    const QColor vorher = a->Edit->palette().color(QPalette::Base);

    a->Edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(a->Edit->palette().color(QPalette::Base), QColor(Qt::red));
    QTest::keyClick(a->Edit, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), a->Edit);
    EXPECT_TRUE(d.isVisible()); // Enter never triggers OK
    EXPECT_EQ(a->Edit->palette().color(QPalette::Base), vorher);

    a->Memo->setFocus(Qt::TabFocusReason);
    // In the memo the key keeps its usual meaning: the focus stays and the text becomes a single
    // line break.
    QTest::keyClick(a->Memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), a->Memo);
    EXPECT_EQ(a->Memo->toPlainText(), QStringLiteral("\n"));
}

// --- frame: OK and cancel -----------------------------------------------------------------------------------

TEST_F(EinstellungenDialog, NoKeepsTheDirectValuesOnlyAndYesKeepsEverything)
{
    // The default values are noted before anything is stored. No has to be tried before Yes,
    // because after Yes the store holds the new folder and margin and a later No could no longer
    // be compared with the defaults.
    const QString alteStatistik = modul->Pfad_Statistiken;
    const qz::PageMargins alteRaender = modul->Seitenrand;
    for (const ModalResult antwort : {ModalResult::No, ModalResult::Yes}) {
        SCOPED_TRACE(antwort == ModalResult::Yes ? "Ja" : "Nein");
        neu_lesen();
        auto d = oeffnen();
        auto *pfade = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
        ordner_setzen(pfade, QStringLiteral("Statistiken"), QStringLiteral("/daten/statistik"));
        // This folder is one of the direct values, written on OK whatever the answer to the
        // question, whereas the folder for statistics above is kept only on Yes.
        ordner_setzen(pfade, QStringLiteral("Prüfprotokolle"), QStringLiteral("/daten/pruef"));
        auto *seite2 = seite<TS_Seite_einrichten>(*d, "TS_Seite_einrichten");
        seite2->Edit_Rand[0]->setText(QStringLiteral("3,0"));

        // The recorder keeps messages across both passes, so it is emptied to make the count of
        // exactly one question hold.
        meldungen.messages.clear();
        meldungen.answers = {antwort};
        // No does not mean cancel: OK succeeds and the dialog closes with the result Ok for both
        // answers.
        EXPECT_TRUE(d->Bt_OKClick());
        ASSERT_EQ(meldungen.messages.size(), 1);
        EXPECT_EQ(meldungen.messages[0].text, TQZ_EinstellungenF::Speicherfrage());
        EXPECT_EQ(meldungen.messages[0].buttons, DialogButton::Yes | DialogButton::No);
        EXPECT_EQ(d->result(), int(ModalResult::Ok));

        neu_lesen(); // the main window re-creates the settings objects
        EXPECT_EQ(modul->GetPfad_Pruefprotokolle(), QStringLiteral("/daten/pruef/"));
        if (antwort == ModalResult::Yes) {
            EXPECT_EQ(modul->Pfad_Statistiken, QStringLiteral("/daten/statistik/"));
            EXPECT_EQ(modul->Seitenrand.Links, QStringLiteral("3,0"));
        } else {
            EXPECT_EQ(modul->Pfad_Statistiken, alteStatistik);
            EXPECT_EQ(modul->Seitenrand, alteRaender);
        }
    }
    // the question no longer claims that every change is lost
    EXPECT_TRUE(TQZ_EinstellungenF::Speicherfrage().contains(QStringLiteral("Bereits gespeichert")));
    // and names the settings file, no Windows registry
    EXPECT_TRUE(TQZ_EinstellungenF::Speicherfrage().contains(QStringLiteral("in der Einstellungsdatei gespeichert")));
    EXPECT_FALSE(TQZ_EinstellungenF::Speicherfrage().contains(QStringLiteral("Windows")));
}

TEST_F(EinstellungenDialog, OkTakesTheCellStillBeingEditedAndLeavesEmptyRowsOut)
{
    auto d = oeffnen(QStringLiteral("ActionGutachterausschuss"));
    auto *g = seite<TS_Gutachterausschuss>(*d, "TS_Gutachterausschuss");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(d->PageControl->currentWidget(), g);
    // area 2: a new member, its name typed into the open cell editor
    auto &b = g->Bereiche[1];
    // The tree was emptied in SetUp, so the area has no members and the appended row is row 0 of
    // the model.
    b.Tabelle->append();
    const QModelIndex zelle = b.Grid->model()->index(0, 0);
    b.Grid->setFocus();
    b.Grid->setCurrentIndex(zelle);
    b.Grid->edit(zelle);
    // The text is put into the open editor and not committed, so at this moment it exists nowhere
    // but in the editor widget. OK has to close the editor itself or the name is lost.
    auto *editor = qobject_cast<QLineEdit *>(b.Grid->indexWidget(zelle));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Gerd Hahn"));
    // area 3: a row appended and left empty
    g->Bereiche[2].Tabelle->append();
    g->Bereiche[2].Tabelle->post();

    meldungen.answers = {ModalResult::No};
    d->Bt_OK->click(); // the cell keeps the focus: OK takes no focus from it here
    EXPECT_EQ(d->result(), int(ModalResult::Ok));
    neu_lesen();
    // The name arrives although the question was answered with No, so the members belong to the
    // direct values. Each stored entry ends in CR LF.
    EXPECT_EQ(modul->GetBereich2_TitelName(), QStringLiteral("Gerd Hahn\r\n"));
    // The empty row must leave nothing behind, not even a lone CR LF, in the names or in the
    // professions.
    EXPECT_EQ(modul->GetBereich3_TitelName(), QString());
    EXPECT_EQ(modul->GetBereich3_ListeBeruf(), QString());
}

TEST_F(EinstellungenDialog, CancelWritesNothing)
{
    auto d = oeffnen();
    // Changes a value that OK would write regardless of the question, the strictest case for
    // cancel. The table colours below cover a value of the other settings object.
    ordner_setzen(seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen"), QStringLiteral("Prüfprotokolle"),
                  QStringLiteral("/daten/pruef"));
    seite<TS_Ansicht>(*d, "TS_Ansicht")->Farbschema_Tabelle(3);
    d->Bt_Abbrechen->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(meldungen.messages.isEmpty());
    neu_lesen();
    EXPECT_NE(modul->GetPfad_Pruefprotokolle(), QStringLiteral("/daten/pruef/"));
    // A default-constructed set of colours is what a store without saved colours yields.
    EXPECT_EQ(standard->Tabellenfarben, qz::TableColours());
}

TEST_F(EinstellungenDialog, APageThatRefusesKeepsTheDialogOpenAndNothingIsWritten)
{
    // Set only while the constructor runs, because the pages are created there and copy the flag.
    Testseite::naechste_ablehnen = true;
    auto tabelle = testtabelle();
    // The real path page is placed in front of the refusing ones. If the frame wrote each page
    // straight after checking it, the folder would already be stored when A refuses; so all pages
    // have to be checked before the first one is written.
    tabelle.prepend(*TQZ_EinstellungenF::Zeile(QStringLiteral("TS_Pfadeinstellungen")));
    TQZ_EinstellungenF d(nullptr, kontext, tabelle);
    Testseite::naechste_ablehnen = false;
    d.show();
    d.FormActivate();
    ordner_setzen(qobject_cast<TS_Pfadeinstellungen *>(d.Seite(QStringLiteral("TS_Pfadeinstellungen"))),
                  QStringLiteral("Prüfprotokolle"), QStringLiteral("/daten/pruef"));

    EXPECT_FALSE(d.Bt_OKClick());
    EXPECT_TRUE(d.isVisible());
    // One message only: the save question is not asked after a refusal, and although C would
    // refuse too, checking stops at A, which also becomes the current page.
    EXPECT_EQ(meldungen.texts(), QStringList {QStringLiteral("Bitte geben Sie einen Wert ein.")});
    EXPECT_EQ(d.Aktive_Seite()->objectName(), QStringLiteral("A"));
    EXPECT_EQ(static_cast<Testseite *>(d.Seite(QStringLiteral("A")))->gespeichert, 0);
    // Reads the store directly, because the settings object in memory could hold the new folder
    // without it having been written.
    EXPECT_NE(Registry().readString(kModulKey + QStringLiteral("Dateiablage"), QStringLiteral("Pruefprotokolle")),
              QStringLiteral("/daten/pruef/"));
}

TEST_F(EinstellungenDialog, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    QTemporaryDir ordner;
    // A plain file is used where a folder is needed. Nothing can be created below it, so writing
    // user.ini fails regardless of the rights of the user running the tests.
    QFile sperre(ordner.filePath(QStringLiteral("keinordner")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const QString vorher = Registry::fileFor(RegistryRoot::CurrentUser);
    Registry::setFileFor(RegistryRoot::CurrentUser, sperre.fileName() + QStringLiteral("/user.ini"));

    TQZ_EinstellungenF d(nullptr, kontext, testtabelle());
    d.show();
    meldungen.answers = {ModalResult::Yes};
    const bool gespeichert = d.Bt_OKClick();
    // Restored before the first check, since the path is shared by the process and a failed ASSERT
    // would leave the function early.
    Registry::setFileFor(RegistryRoot::CurrentUser, vorher);

    EXPECT_FALSE(gespeichert);
    EXPECT_TRUE(d.isVisible());
    // The question comes first and is answered with Yes; the error follows as the second message.
    // No page throws here, so the failure comes from the store itself.
    ASSERT_EQ(meldungen.messages.size(), 2);
    EXPECT_EQ(meldungen.messages[1].type, MessageType::Error);
    EXPECT_TRUE(meldungen.messages[1].text.startsWith(QStringLiteral("Die Einstellungen konnten nicht gespeichert")));
}

TEST_F(EinstellungenDialog, AWriteThatFailsHalfWayTakesBackWhatWasWrittenBeforeIt)
{
    // A known earlier value, so that taking back the write can be told apart from simply having no
    // value.
    Registry().writeString(kModulKey + QStringLiteral("Dateiablage"), QStringLiteral("Pruefprotokolle"),
                           QStringLiteral("/alt/"));
    neu_lesen();
    auto tabelle = testtabelle();
    tabelle.prepend(*TQZ_EinstellungenF::Zeile(QStringLiteral("TS_Pfadeinstellungen")));
    Testseite::naechste_werfen = true;
    TQZ_EinstellungenF d(nullptr, kontext, tabelle);
    Testseite::naechste_werfen = false;
    d.show();
    d.FormActivate();
    // page 1 writes this folder at once, the page after it fails
    ordner_setzen(qobject_cast<TS_Pfadeinstellungen *>(d.Seite(QStringLiteral("TS_Pfadeinstellungen"))),
                  QStringLiteral("Prüfprotokolle"), QStringLiteral("/daten/pruef"));

    EXPECT_FALSE(d.Bt_OKClick());
    EXPECT_TRUE(d.isVisible());
    // The only message is the error: the exception from the test page ends the saving before the
    // question is asked. Its text contains the reason thrown by the page and the assurance that
    // nothing was kept.
    ASSERT_EQ(meldungen.messages.size(), 1);
    EXPECT_EQ(meldungen.messages[0].type, MessageType::Error);
    EXPECT_TRUE(meldungen.messages[0].text.contains(QStringLiteral("Datenträger voll")));
    EXPECT_TRUE(meldungen.messages[0].text.contains(QStringLiteral("Es wurde nichts gespeichert")));
    neu_lesen();
    // The path page had already written the new folder when A threw, so the old value can only be
    // here if the frame restored it.
    EXPECT_EQ(modul->GetPfad_Pruefprotokolle(), QStringLiteral("/alt/"));
}

// --- page 1 ----------------------------------------------------------------------------------------------------

TEST_F(EinstellungenDialog, FoldersGetATrailingSeparatorAndTheRootStaysAsItIs)
{
    auto d = oeffnen();
    auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
    ASSERT_EQ(s->ListBox_Dateiablage->count(), 13);
    ordner_setzen(s, QStringLiteral("Temp"), QStringLiteral("/daten/temp"));
    // A list entry is the file kind, a tab and the folder. "/daten/temp" gains the separator at
    // its end and becomes "Temp\t/daten/temp/".
    EXPECT_EQ(s->ListBox_Dateiablage->item(6)->text(), QStringLiteral("Temp\t/daten/temp/"));
    ordner_setzen(s, QStringLiteral("Print"), QStringLiteral("/"));
    // The root already ends in a separator and must not become "//". Ordner_von returns the part
    // of the entry that names the folder.
    EXPECT_EQ(TS_Pfadeinstellungen::Ordner_von(s->ListBox_Dateiablage->item(5)->text()), QStringLiteral("/"));
    EXPECT_EQ(s->ListBox_Dateiablage->currentRow(), 5);
    EXPECT_TRUE(s->Bt_Bearbeiten->toolTip().startsWith(QStringLiteral("Für die Dateiart  Print ")));

    // An empty string from the folder hook means that the user cancelled the choice.
    einstellungen::Setze_Ordner_Hook([](QWidget *, const QString &, const QString &) { return QString(); });
    s->Bt_Bearbeiten->click(); // cancelled: nothing changes
    EXPECT_EQ(TS_Pfadeinstellungen::Ordner_von(s->ListBox_Dateiablage->item(5)->text()), QStringLiteral("/"));
}

// The folder of the databases may lie on a server: it is shown, typed and
// stored as "Server/Port:Pfad", never made a folder of this machine; a
// folder of this machine is still picked in the folder browser.
TEST_F(EinstellungenDialog, TheDatabaseFolderMayNameAServer)
{
    modul->SetPfad_Datenbank(QStringLiteral("localhost/30661:/srv/quendra/"));
    auto d = oeffnen();
    auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
    const int zeile = int(TS_Pfadeinstellungen::Dateiarten().indexOf(QStringLiteral("Datenbank")));
    // Fetches the item again on each call, so it shows the current text even if the entry has been
    // replaced since.
    auto ordner_der_zeile = [&] {
        return TS_Pfadeinstellungen::Ordner_von(s->ListBox_Dateiablage->item(zeile)->text());
    };
    EXPECT_EQ(ordner_der_zeile(), QStringLiteral("localhost/30661:/srv/quendra/"));
    s->ListBox_Dateiablage->setCurrentRow(zeile);
    // picked in the folder browser of the dialog: a folder of this machine
    QTemporaryDir ordner;
    QString vorgabe;
    einstellungen::Setze_Ordner_Hook([&](QWidget *, const QString &, const QString &) { return ordner.path(); });
    // For this kind the edit button opens a dialog of its own. The hook notes the text it was
    // opened with, then clicks the browse button, which in turn calls the folder hook above while
    // the modal hook is still running.
    einstellungen::Setze_Modal_Hook([&](QDialog &dialog) {
        vorgabe = dialog.findChild<QLineEdit *>(QStringLiteral("Edit_Datenbankordner"))->text();
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Ordner wählen..."))
                b->click();
        return int(QDialog::Accepted);
    });
    s->Bt_Bearbeiten->click();
    EXPECT_EQ(vorgabe, QStringLiteral("localhost/30661:/srv/quendra/"));
    EXPECT_EQ(ordner_der_zeile(), ordner.path() + QLatin1Char('/'));
    // typed: another server, without a separator at the end
    einstellungen::Setze_Modal_Hook([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Edit_Datenbankordner"))
            ->setText(QStringLiteral(" dbserver/3050:/daten/quendra"));
        return int(QDialog::Accepted);
    });
    s->Bt_Bearbeiten->click();
    // The input " dbserver/3050:/daten/quendra" is stored without the leading blank and with a
    // separator at the end. The part before the colon stays as typed and is not resolved against
    // the local file system.
    EXPECT_EQ(ordner_der_zeile(), QStringLiteral("dbserver/3050:/daten/quendra/"));
    // cancelled: nothing changes
    einstellungen::Setze_Modal_Hook([](QDialog &) { return int(QDialog::Rejected); });
    s->Bt_Bearbeiten->click();
    EXPECT_EQ(ordner_der_zeile(), QStringLiteral("dbserver/3050:/daten/quendra/"));
    // Called without the dialog's OK, so no question is asked; re-reading the settings still finds
    // the server path.
    s->Speichern(); // the page's part of OK
    neu_lesen();
    EXPECT_EQ(modul->GetPfad_Datenbank(), QStringLiteral("dbserver/3050:/daten/quendra/"));
}

TEST_F(EinstellungenDialog, ADetectedProgramIsAdoptedOnlyWhenNoneIsStored)
{
    QTemporaryDir ordner;
    const QString writer = ordner.filePath(QStringLiteral("lowriter"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // finder below returns its path directly, so its content does not matter.
    QFile(writer).open(QIODevice::WriteOnly);
    TS_Pfadeinstellungen::Textverarbeitung_Finden() = [writer] { return writer; };
    TS_Pfadeinstellungen::Browser_Finden() = [writer] { return writer; };
    {
        auto d = oeffnen();
        auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
        // Checked without pressing OK: a program that was found enters the settings object as soon
        // as the dialog is opened, provided none was set before.
        EXPECT_EQ(standard->Winword_Pfad, writer);
        EXPECT_EQ(standard->Winword_Version, QStringLiteral("LibreOffice"));
        EXPECT_TRUE(s->RadioButton_Textverarbeitung->isChecked());
        EXPECT_EQ(standard->InternetExplorer_Version, QStringLiteral("Standardbrowser"));
        EXPECT_TRUE(s->RadioButton_Browser->isChecked());
    }
    // stored, but no longer installed: the button is disabled and stays selected
    TS_Pfadeinstellungen::Textverarbeitung_Finden() = [] { return QString(); };
    // The settings object is still the one filled by the first dialog, so it names the word
    // processor although the finder now finds nothing.
    auto d = oeffnen();
    auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
    EXPECT_TRUE(s->RadioButton_Textverarbeitung->isChecked());
    EXPECT_FALSE(s->RadioButton_Textverarbeitung->isEnabled());
    EXPECT_TRUE(s->Label_Textverarbeitung->text().isEmpty());
}

TEST_F(EinstellungenDialog, AManuallyChosenProgramMustBeExecutable)
{
    QTemporaryDir ordner;
    const QString text = ordner.filePath(QStringLiteral("liesmich.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    const QString programm = ausfuehrbar_anlegen(ordner.filePath(QStringLiteral("browser")));

    auto d = oeffnen();
    auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
    // Returns a file without the execute right. One message appears and the label stays empty, so
    // the refused file is not taken over.
    einstellungen::Setze_Datei_Hook(
        [text](QWidget *, const QString &, const QString &, const QString &) { return text; });
    s->Bt_Browser_Suchen->click();
    EXPECT_EQ(meldungen.messages.size(), 1);
    EXPECT_TRUE(s->Label_Browser_Manuell->text().isEmpty());

    einstellungen::Setze_Datei_Hook(
        [programm](QWidget *, const QString &, const QString &, const QString &) { return programm; });
    // Accepting a program also selects the button for the manual choice; the settings object is
    // compared only after Speichern.
    s->Bt_Browser_Suchen->click();
    EXPECT_TRUE(s->RadioButton_Browser_Manuell->isChecked());
    s->Speichern();
    EXPECT_EQ(standard->InternetExplorer_Pfad, programm);
    EXPECT_EQ(standard->InternetExplorer_Version, QStringLiteral("Manuelle Suche"));
}

TEST_F(EinstellungenDialog, TheWordProcessorIsTakenFromTheSearchDialog)
{
    QTemporaryDir ordner;
    const QString programm = ausfuehrbar_anlegen(ordner.filePath(QStringLiteral("lo/program/soffice")));

    auto d = oeffnen();
    auto *s = seite<TS_Pfadeinstellungen>(*d, "TS_Pfadeinstellungen");
    int antwort = QDialog::Accepted;
    // One hook serves both clicks, because it reads the answer by reference and the test changes
    // it in between. The search and the selection are the same each time, so only accept or reject
    // makes the difference.
    einstellungen::Setze_Modal_Hook([&](QDialog &dialog) {
        auto *suche = qobject_cast<TWW_SuchenF *>(&dialog);
        EXPECT_NE(suche, nullptr);
        // Keeps the search inside the temporary folder; with the program folders included, an
        // office suite installed on the machine could turn up among the results.
        suche->CheckBox_Programmordner->setChecked(false);
        suche->ComboBox_Startordner->setEditText(ordner.path());
        suche->Bt_Suche_starten->click();
        // Row 0 is taken right after the click, so the search has to be complete when click()
        // returns. The file lies two folders deep, so subfolders are searched too.
        suche->LB_Suchergebnis->setCurrentRow(0);
        return antwort;
    });
    antwort = QDialog::Rejected;
    s->Bt_Textverarbeitung_Suchen->click();
    EXPECT_TRUE(s->Label_Textverarbeitung_Manuell->text().isEmpty());
    antwort = QDialog::Accepted;
    s->Bt_Textverarbeitung_Suchen->click();
    EXPECT_EQ(s->Label_Textverarbeitung_Manuell->text(), programm);
    EXPECT_TRUE(s->RadioButton_Textverarbeitung_Manuell->isChecked());
    s->Speichern();
    EXPECT_EQ(standard->Winword_Pfad, programm);
    EXPECT_EQ(standard->Winword_Version, QStringLiteral("Manuelle Suche"));
}

// --- page 2 ----------------------------------------------------------------------------------------------------

TEST(Seitenraender, ArrowButtonsKeepSixteenAndAHalfCentimetresOfText)
{
    struct Fall {
        double links, rechts;
        Seitenrand knopf;
        bool hoch;
        double linksDanach, rechtsDanach;
    };
    // Left and right together may reach 4.5 cm. From 3.0 and 1.5 the left arrow gives 3.1 and
    // takes 0.1 from the right, leaving 1.4. From 2.5 and 1.5 there is still room, so the right
    // margin stays. At 4.0 and 0.5 nothing moves, because the right margin cannot go below 0.5;
    // the same lower limit stops the left one in the sixth case.
    const Fall faelle[] = {
        {3.0, 1.5, Seitenrand::Links, true, 3.1, 1.4},   {4.0, 0.5, Seitenrand::Rechts, true, 3.9, 0.6},
        {4.0, 0.5, Seitenrand::Links, true, 4.0, 0.5},   {2.5, 1.5, Seitenrand::Links, true, 2.6, 1.5},
        {3.9, 0.5, Seitenrand::Links, true, 4.0, 0.5},   {0.5, 0.5, Seitenrand::Links, false, 0.5, 0.5},
        {2.5, 1.5, Seitenrand::Rechts, false, 2.5, 1.4},
    };
    for (const Fall &f : faelle) {
        // The values stand in the order left, right, top, bottom and letterhead distance, the
        // order used for the indices below.
        TS_Seitenraender::Werte w {f.links, f.rechts, 2.0, 2.0, 0.5};
        f.hoch ? TS_Seitenraender::Vergroessern(w, f.knopf) : TS_Seitenraender::Verkleinern(w, f.knopf);
        // Compares the texts and not the numbers, since steps of 0.1 are not exact in binary
        // floating point.
        EXPECT_EQ(TS_Seitenraender::Text(w[0]), TS_Seitenraender::Text(f.linksDanach)) << f.links << "/" << f.rechts;
        EXPECT_EQ(TS_Seitenraender::Text(w[1]), TS_Seitenraender::Text(f.rechtsDanach)) << f.links << "/" << f.rechts;
    }
    TS_Seitenraender::Werte w {2.5, 1.5, 7.95, 2.0, 8.0};
    TS_Seitenraender::Vergroessern(w, Seitenrand::Briefkopfabstand);
    // The letterhead distance stays exactly at its upper limit of 8.0. An exact comparison works
    // because no step is added.
    EXPECT_EQ(w[4], 8.0);
}

TEST_F(EinstellungenDialog, LeavingAMarginCleansItAndResetsAValueOutOfRange)
{
    auto d = oeffnen(QStringLiteral("ActionEinstSeiteEinrichten"));
    auto *s = seite<TS_Seite_einrichten>(*d, "TS_Seite_einrichten");
    QLineEdit *links = s->Edit_Rand[0], *rechts = s->Edit_Rand[1], *oben = s->Edit_Rand[2];
    struct Fall {
        QLineEdit *feld;
        Seitenrand rand;
        QString eingabe;
        QString danach;
        QString meldung;
    };
    // Sets the limit for the right margin in the third case: 4.5 less 2.5 leaves 2.0 cm. The cases
    // depend on their order, because that case resets the right margin to 0,5, and the left one
    // may then reach 4.5 less 0.5, the 4,0 cm in its message.
    links->setText(QStringLiteral("2,5"));
    const Fall faelle[] = {
        {oben, Seitenrand::Oben, QStringLiteral("3.2"), QStringLiteral("3,2"), QString()},
        {oben, Seitenrand::Oben, QStringLiteral("9"), QStringLiteral("0,5"),
         QStringLiteral("Der obere Rand muss zwischen\r0,5 cm und 8,0 cm betragen.")},
        {rechts, Seitenrand::Rechts, QStringLiteral("3,0"), QStringLiteral("0,5"),
         QStringLiteral("Der rechte Rand muss zwischen\r0,5 cm und 2,0 cm betragen.")},
        {links, Seitenrand::Links, QStringLiteral("0,2"), QStringLiteral("0,5"),
         QStringLiteral("Der linke Rand muss zwischen\r0,5 cm und 4,0 cm betragen.")},
        {oben, Seitenrand::Oben, QStringLiteral("ab"), QStringLiteral("2,0"), QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe.toStdString());
        meldungen.messages.clear();
        f.feld->setText(f.eingabe);
        // Called directly, because setText does not leave the field. A decimal point becomes a
        // comma, a number out of range is reset to 0,5 with a message, and a text without a number
        // becomes 2,0 without one.
        s->Raender->SeitenRaender_Eingegeben(f.rand);
        EXPECT_EQ(f.feld->text(), f.danach);
        EXPECT_EQ(meldungen.texts(), f.meldung.isEmpty() ? QStringList() : QStringList {f.meldung});
    }
    // a margin out of range that was never left is caught at OK
    oben->setText(QStringLiteral("9"));
    meldungen.messages.clear();
    EXPECT_FALSE(d->Bt_OKClick());
    EXPECT_EQ(meldungen.texts(),
              QStringList {QStringLiteral("Der obere Rand muss zwischen\r0,5 cm und 8,0 cm betragen.")});
}

// Answers the font dialog: picks a size and confirms.
int schriftgrad_waehlen(QDialog &dialog, const QString &grad, bool *ebenenSichtbar = nullptr)
{
    // Shows the dialog without a modal loop, sets the size and clicks OK; the result of that click
    // is what the caller of the hook receives. Any other dialog is rejected, so a wrong one does
    // not count as a confirmed font.
    auto *f = qobject_cast<TQZ_FontDialogF *>(&dialog);
    if (!f)
        return QDialog::Rejected;
    f->show();
    if (ebenenSichtbar)
        *ebenenSichtbar = f->GroupBox_Ebenen->isVisibleTo(f);
    f->ComboBox_Schriftgrad->setCurrentText(grad);
    f->Bt_OK->click();
    return f->result();
}

TEST_F(EinstellungenDialog, AFontPickedForAHeadingMovesItsSampleAndReachesTheStoreWithTheMargins)
{
    auto d = oeffnen(QStringLiteral("ActionEinstSeiteEinrichten"));
    auto *s = seite<TS_Seite_einrichten>(*d, "TS_Seite_einrichten");
    // Typed before the font is picked, to make sure that the font choice does not reset the margin
    // and that both are stored by the same OK.
    s->Edit_Rand[3]->setText(QStringLiteral("3,5"));
    // Starts as true, so the check for false also proves that the hook ran and found the group of
    // levels hidden.
    bool ebenen = true;
    einstellungen::Setze_Modal_Hook(
        [&](QDialog &dlg) { return schriftgrad_waehlen(dlg, QStringLiteral("20"), &ebenen); });
    s->Schriften[TModulspezifische_Einstellungen::seUeberschrift1].Knopf->click();
    EXPECT_FALSE(ebenen);
    QLabel *muster = s->Schriften[TModulspezifische_Einstellungen::seUeberschrift1].Muster;
    EXPECT_EQ(muster->y(), 102 - 10);
    EXPECT_TRUE(muster->toolTip().contains(QStringLiteral("Schriftgrad     =  20 ")));
    EXPECT_TRUE(muster->toolTip().contains(QStringLiteral("Schriftschnitt  =  Fett ")));
    EXPECT_EQ(s->Edit_Rand[3]->text(), QStringLiteral("3,5"));

    meldungen.answers = {ModalResult::Yes};
    ASSERT_TRUE(d->Bt_OKClick());
    neu_lesen();
    const qz::FontSetting ueberschrift = modul->Schrift[TModulspezifische_Einstellungen::seUeberschrift1];
    EXPECT_EQ(ueberschrift.Schriftgrad, 20);
    // The numbering differs from that of the font dialog: in the store 2 is bold, while the
    // dialog's own field uses 1 for bold and 2 for italic. A value has to be converted on the way
    // between them.
    EXPECT_EQ(ueberschrift.Schriftschnitt, 2); // bold, as before
    EXPECT_EQ(modul->Seitenrand.Unten, QStringLiteral("3,5"));
}

// --- font and colour dialogs ----------------------------------------------------------------------------

QStringList vorschau(const TQZ_FontDialogF &f)
{
    QStringList zeilen;
    for (int i = 0; i < f.ListBox_Vorschau->count(); ++i)
        zeilen << f.ListBox_Vorschau->item(i)->text();
    return zeilen;
}

TEST(FontDialog, PreviewListsTheLevelsWithTheirFillAndPageNumbers)
{
    TQZ_FontDialogF f;
    // Set before show(), which carries the fields into the controls.
    f.Ebenen = 4;
    f.Fuellzeichen = 2;
    f.show();
    const QString striche(60, QLatin1Char('-'));
    // The page numbers are the odd ones: level n stands on page 2n - 1, so level 4 shows 7. Fill
    // character 2 gives 60 dashes, character 0 in the next check 80 dots.
    EXPECT_EQ(vorschau(f),
              (QStringList {"Überschriftsebene 1" + striche + "1", "Überschriftsebene 2" + striche + "3",
                            "Überschriftsebene 3" + striche + "5", "Überschriftsebene 4" + striche + "7"}));
    f.Edit_Ebenen->setText(QStringLiteral("2"));
    f.ComboBox_Fuellzeichen->setCurrentIndex(0);
    EXPECT_EQ(vorschau(f), (QStringList {"Überschriftsebene 1" + QString(80, QLatin1Char('.')) + "1",
                                         "Überschriftsebene 2" + QString(80, QLatin1Char('.')) + "3"}));
    EXPECT_EQ(f.Fuellzeichen, 0);

    // leaving the edit puts a text outside 1 to 4 right
    for (const auto &[eingabe, danach] : {std::pair {"0", "1"}, {"", "1"}, {"7", "4"}, {"x", "4"}, {"3", "3"}}) {
        f.Edit_Ebenen->setText(QString::fromLatin1(eingabe));
        f.Ebenen_Verlassen();
        EXPECT_EQ(f.Edit_Ebenen->text(), QString::fromLatin1(danach)) << eingabe;
    }
    EXPECT_EQ(f.Ebenen, 3);
}

TEST(FontDialog, AFontOrSizeNotInTheListsStaysUntilAListIsChanged)
{
    TQZ_FontDialogF f;
    f.Schriftart = QStringLiteral("Keine Schrift dieses Namens");
    f.Schriftgrad = 7;
    f.Schriftschnitt = 2; // italic
    f.show();
    // The list shows 8 because it has no 7, but the field still holds 7. As long as no list is
    // changed, OK hands back the original values and not what is displayed.
    EXPECT_EQ(f.ComboBox_Schriftgrad->currentText(), QStringLiteral("8"));
    EXPECT_EQ(f.ComboBox_Schriftschnitt->currentText(), QStringLiteral("Kursiv"));
    f.Bt_OK->click();
    EXPECT_EQ(f.Schriftart, QStringLiteral("Keine Schrift dieses Namens"));
    EXPECT_EQ(f.Schriftgrad, 7);

    f.show();
    // Changing one list makes all of them count: only the style is altered here, yet font name and
    // size are now taken from the lists as well, and the 7 becomes 8.
    f.ComboBox_Schriftschnitt->setCurrentText(QStringLiteral("Fett"));
    f.Bt_OK->click();
    EXPECT_EQ(f.Schriftschnitt, 1);
    EXPECT_EQ(f.Schriftart, f.ComboBox_Schriftart->currentText());
    EXPECT_EQ(f.Schriftgrad, 8);
}

TEST(ColourDialog, UntouchedColoursComeBackAsTheyWentInAndTheFontButtonTakesAName)
{
    // This test does not use the fixture, so no TearDown removes the hook. The destructor does it
    // on each way out, and before the locals captured by the hook become a problem for a later
    // test.
    struct Hook {
        ~Hook() { einstellungen::Setze_Modal_Hook({}); }
    } hook;
    TQZ_FarbDialogF f;
    // A system colour constant, not a plain colour value. It has to come back as the same
    // constant, so the dialog must not resolve it to the colour it currently shows.
    f.Vordergrundfarbe = qz::kClWindowText;
    f.Hintergrundfarbe = 0x00FFFF;
    f.Schriftart = QStringLiteral("MS Sans Serif");
    f.show();
    bool listenGesperrt = false;
    einstellungen::Setze_Modal_Hook([&](QDialog &d) {
        // The same hook answers both sub-dialogs and tells them apart by type.
        if (auto *c = qobject_cast<QColorDialog *>(&d)) {
            c->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(QDialog::Accepted);
        }
        auto *font = qobject_cast<TQZ_FontDialogF *>(&d);
        // A second font dialog with the levels visible serves as the measure for the height.
        // Activating its layout gives it its size without showing it.
        TQZ_FontDialogF mitEbenen;
        mitEbenen.layout()->activate();
        listenGesperrt = !font->ComboBox_Schriftgrad->isEnabled() && font->GroupBox_Ebenen->isHidden()
                         && font->height() < mitEbenen.height() && font->Schriftgrad == 10;
        font->show();
        // Takes the last font of the list, which is expected to differ from the name set above.
        font->ComboBox_Schriftart->setCurrentIndex(font->ComboBox_Schriftart->count() - 1);
        font->Bt_OK->click();
        return font->result();
    });
    f.Bt_Hintergrundfarbe->click();
    f.Bt_Schriftart->click();
    f.Bt_OK->click();
    EXPECT_EQ(f.Vordergrundfarbe, qz::kClWindowText);
    // The components 0x12, 0x34 and 0x56 for red, green and blue come back in reverse order, with
    // red in the low byte: 0x563412.
    EXPECT_EQ(f.Hintergrundfarbe, 0x563412);
    EXPECT_TRUE(listenGesperrt);
    EXPECT_NE(f.Schriftart, QStringLiteral("MS Sans Serif"));
}

// --- pages 3 and 4 --------------------------------------------------------------------------------------------

TEST_F(EinstellungenDialog, TheDateFormatIsShownInGermanLettersAndStoredInThePlatformsLetters)
{
    struct Fall {
        QString gespeichert;
        QString angezeigt;
        QString danach;
    };
    // The letters are translated both ways, d to t and y to j, and upper case is folded to lower.
    // The last format is not among those offered, so the page falls back to tt.mm.jjjj, and saving
    // then replaces the stored format with dd.mm.yyyy.
    const Fall faelle[] = {
        {QStringLiteral("dd.mm.yyyy"), QStringLiteral("tt.mm.jjjj"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("dd.MM.yyyy"), QStringLiteral("tt.mm.jjjj"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("YY.MM.DD"), QStringLiteral("jj.mm.tt"), QStringLiteral("yy.mm.dd")},
        {QStringLiteral("yyyy-mm-dd"), QStringLiteral("tt.mm.jjjj"), QStringLiteral("dd.mm.yyyy")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert.toStdString());
        standard->Datumsformat = f.gespeichert;
        // The page is built without the dialog, so its steps have to be called by hand in the
        // order the frame would use.
        TS_Datum s(kontext);
        s.Laden();
        EXPECT_EQ(s.ComboBox_Datumsformat->currentText(), f.angezeigt);
        s.Speichern();
        EXPECT_EQ(standard->Datumsformat, f.danach);
    }
    // The conversion works on the letters alone and keeps the order year, month, day.
    EXPECT_EQ(TS_Datum::Speicherformat(QStringLiteral("jjjj.mm.tt")), QStringLiteral("yyyy.mm.dd"));
}

TEST_F(EinstellungenDialog, SampleTextsOfTheViewPageShowWhole)
{
    TS_Ansicht s(kontext);
    s.Beim_Zeigen();
    s.Laden();
    // Sized before it is shown, so the layout distributes exactly this space when the widths are
    // measured.
    s.resize(700, 500);
    s.show();
    for (QLineEdit *e : {s.Edit_Muster_Eingabe, s.Edit_Muster_Muss, s.Edit_Muster_Ergebnis})
        EXPECT_GT(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << e->text().toStdString();
    EXPECT_GT(s.ComboBox_Muster_Eingabe->width(),
              s.ComboBox_Muster_Eingabe->fontMetrics().horizontalAdvance(s.ComboBox_Muster_Eingabe->currentText()));
}

TEST_F(EinstellungenDialog, ColoursOfFieldsAndTablesReachTheStoreOnlyThroughOk)
{
    TS_Ansicht s(kontext);
    s.Beim_Zeigen();
    s.Laden();
    einstellungen::Setze_Modal_Hook([](QDialog &d) {
        auto *f = qobject_cast<TQZ_FarbDialogF *>(&d);
        EXPECT_TRUE(f->Bt_Schriftart->isEnabled());
        // Sets the fields before show(), so the dialog takes them as its starting values and
        // returns them unchanged on OK.
        f->Hintergrundfarbe = 0x123456;
        f->Schriftart = QStringLiteral("DejaVu Sans");
        f->show();
        f->Bt_OK->click();
        return f->result();
    });
    s.Bt_Feld[TS_Ansicht::Ergebnisfelder]->click();
    s.Farbschema_Tabelle(3);
    // The page collects changes on its own; the settings object keeps its default until Speichern.
    EXPECT_EQ(standard->HG_Ergebnisfarbe, qz::kClSilver); // not yet stored

    s.Speichern();
    EXPECT_EQ(standard->HG_Ergebnisfarbe, 0x123456);
    EXPECT_EQ(standard->Ergebnis_Font, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(standard->VG_Ergebnisfarbe, qz::kClWindowText); // untouched system colour
    EXPECT_EQ(standard->Tabellenfarben.VG_Tabelle_Zeilenbeschriftung, 0xFFFFFF);
    EXPECT_EQ(standard->Tabellenfarben.HG_Tabelle_Hintergrund, 0xD7D7D7);

    // The button passed in tells the page which kind of field to reset; only background and font
    // of the result fields are compared afterwards.
    s.Setze_Vorgabewerte(s.Bt_Feld_Vorgabe[TS_Ansicht::Ergebnisfelder]);
    s.Farbschema_Tabelle(2);
    s.Speichern();
    EXPECT_EQ(standard->HG_Ergebnisfarbe, qz::kClSilver);
    EXPECT_EQ(standard->Ergebnis_Font, QStringLiteral("MS Sans Serif"));
    // Starts from the default colours and changes a single entry, so comparing the whole object
    // also shows that nothing of scheme 3 is left over.
    qz::TableColours schema2;
    schema2.HG_Tabelle_Hintergrund = 0xD6D6D6; // scheme 2 differs from the defaults only here
    EXPECT_EQ(standard->Tabellenfarben, schema2);
}

TEST_F(EinstellungenDialog, ClickingAnElementOfTheSampleTableOpensItsColoursWithoutFontChoice)
{
    TS_Ansicht s(kontext);
    s.Beim_Zeigen();
    QString titel;
    // Both start as true, so a false afterwards can only come from the hook.
    bool vordergrund = true, schrift = true;
    einstellungen::Setze_Modal_Hook([&](QDialog &d) {
        auto *f = qobject_cast<TQZ_FarbDialogF *>(&d);
        titel = f->windowTitle();
        vordergrund = f->Bt_Vordergrundfarbe->isEnabled();
        schrift = f->Bt_Schriftart->isEnabled();
        return int(QDialog::Rejected);
    });
    // The background may have no sample widget of its own; then the panel around the table takes
    // the click.
    QTest::mouseClick(s.Element_Muster[TS_Ansicht::Hintergrund].isEmpty()
                          ? s.Panel_Tabelle
                          : s.Element_Muster[TS_Ansicht::Hintergrund][0],
                      Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Farbeinstellungen für den Hintergrund"));
    EXPECT_FALSE(vordergrund);
    EXPECT_FALSE(schrift);
    // The second click overwrites the title and both flags, so the checks below describe the
    // current cell: its foreground can be chosen, its font cannot.
    QTest::mouseClick(s.Element_Muster[TS_Ansicht::Aktuelle_Zelle][0], Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Farbeinstellungen für die aktuelle Zelle"));
    EXPECT_TRUE(vordergrund);
    EXPECT_FALSE(schrift);
}

} // namespace
