// The commands and dialogs of the entry window on an open contract: the
// rounding-off areas dialog, the questionnaire stamp, the attachments
// and the copy of the contract.

// the entry window's header needs the data source declared
#include "core/eingabegrenzen.h"
#include "platform/data/datasource.h"

#include "buildings/tdm_gebaeude.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_arrondierung.h"
#include "contract/ui/tform_erfunb.h"
#include "contract/ui/tform_erfunb_befehle.h"
#include "contract/ui/tform_externe_objekte.h"
#include "contract/ui/tform_objektart_objekt.h"
#include "contract/ui/tform_objektart_vergleichswert.h"
#include "contract/ui/tform_vertrag_kopieren.h"
#include "contract/vergleichswert.h"
#include "contract/vertragskopie.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace qz;
using namespace qz::contract;

namespace {

// Base fixture of these tests. It keeps one data module, `dm`, as the workstation under test:
// `vertrag()` inserts a contract and opens it there, the dialogs work on it through `dm`, and
// `F()` reads back what they left in the contract's record.
class BefehleTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override
    {
        dm = arbeitsplatz();
        // a clerk with access to every sub-market
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
    }

    // A complete contract of the object type, opened for editing.
    int vertrag(int art, const QString &spalten = QString(), const QString &werte = QString())
    {
        // Counts up from 600 before use. GoogleTest builds a new fixture for each test, so the
        // first contract of a test has ID and register number 601. The copy dialog test relies on
        // that number.
        const int v = ++m_id;
        // The optional columns and values go in at the end with their own leading comma.
        // `vertrag(2, "A, B", "1, 13")` gives the columns `..., ART, A, B` and the values `..., 2,
        // 1, 13`. Both lists must therefore have the same length and order. `%2` fills ID,
        // REG_NR_STR and REG_NR with the same number.
        exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, VERTRAGSDATUM, VERTRAGSTYP, "
                            "KAUFPREIS, ART%1) VALUES (%2, '%2', %2, 2024, '01.02.2024', 1, 1000, %3%4)")
                 .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                 .arg(v)
                 .arg(art)
                 .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
        // An EXPECT and not an ASSERT, because a function that returns a value cannot use ASSERT.
        // If opening fails, the test goes on and the module's error list stands in the report.
        EXPECT_TRUE(dm->Open_Vertragsdaten(v, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
        return v;
    }
    // Looks the field up in the contract query at each call, so a check made after a dialog has
    // closed sees the value as it is then.
    data::Field &F(const char *name) { return dm->IBQuery_Vertragsdaten->fieldByName(QString::fromLatin1(name)); }

    std::unique_ptr<TDM_Datenbanken> dm;
    int m_id = 600;
};

// Sends a press of the left button directly to the widget and returns once it has been handled. No
// release follows, so a label's choice has to be made on the press.
void klick(QWidget *w)
{
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
}

} // namespace

TEST_F(BefehleTest, RoundingOffDialogShowsTheStoredKindAndWritesTheChosenOne)
{
    // Kind 13 stands for the key 2F: page index 1 and, within it, inner tab index 1. The picture
    // chosen below, 2C, is stored as 10, three less, just as C is three letters before F.
    vertrag(2, QStringLiteral("ARRONDIERUNG_FLAG, ARRONDIERUNG_ART"), QStringLiteral("1, 13"));
    TForm_Arrondierung d(dm.get());
    d.show();
    EXPECT_TRUE(d.CheckBox_Arrondierung->isChecked());
    EXPECT_EQ(d.PageControl->currentIndex(), 1);
    EXPECT_EQ(d.Seiten[1]->currentIndex(), 1);
    EXPECT_EQ(d.Gewaehlter_Key(), QStringLiteral("2F"));
    EXPECT_EQ(d.findChild<QRadioButton *>(QStringLiteral("rb2F"))->text(), QStringLiteral("f)"));
    EXPECT_EQ(d.property("HelpContext").toInt(), 10522);

    // the picture of 2C chooses it
    klick(d.findChild<QLabel *>(QStringLiteral("Img2C")));
    EXPECT_EQ(d.Gewaehlter_Key(), QStringLiteral("2C"));
    EXPECT_FALSE(d.findChild<QRadioButton *>(QStringLiteral("rb2F"))->isChecked());
    // The chosen kind is read from the contract's record after the dialog was accepted, so this
    // covers the way from key to number, while the checks above cover number to key.
    d.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 1);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 10);

    // unchecking the box stores no kind, although a button is still checked
    TForm_Arrondierung e(dm.get());
    e.show();
    // This dialog was opened on the stored kind 10, so its button is checked from the start. The
    // empty field afterwards shows that the check box decides, not the button.
    e.CheckBox_Arrondierung->setChecked(false);
    e.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 0);
    EXPECT_TRUE(F("ARRONDIERUNG_ART").isNull());

    // a description checks the box; without a kind the kind is 0
    TForm_Arrondierung g(dm.get());
    g.show();
    klick(g.findChild<QLabel *>(QStringLiteral("Mem6A")));
    EXPECT_TRUE(g.CheckBox_Arrondierung->isChecked());
    // Clears the choice that the click on the description made but leaves the box checked. The
    // record thus tells two cases apart: flag 0 with a NULL kind for no rounding off, flag 1 with
    // kind 0 for a rounding off whose kind is not given.
    g.Alle_Abwaehlen();
    g.done(QDialog::Accepted);
    EXPECT_EQ(F("ARRONDIERUNG_FLAG").asInteger(), 1);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 0);
}

TEST_F(BefehleTest, RoundingOffDialogRefusesAnInvalidStoredKind)
{
    // 30 is not a kind the dialog knows. It reports this when shown, and rejecting the dialog must
    // leave the 30 in the record instead of clearing or replacing it.
    vertrag(1, QStringLiteral("ARRONDIERUNG_FLAG, ARRONDIERUNG_ART"), QStringLiteral("1, 30"));
    TForm_Arrondierung d(dm.get());
    d.show();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Ungültiger Arrondierungstyp")));
    d.done(QDialog::Rejected);
    EXPECT_EQ(F("ARRONDIERUNG_ART").asInteger(), 30);
}

TEST_F(BefehleTest, QuestionnaireStampFirstThenReminder)
{
    // The pick lists must be set in the module before the lookup lists and the window are built,
    // and are taken out again only after the window is gone.
    auto auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
    dm->Set_Auswahllisten(auswahl.get());
    auto listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
    const int v = vertrag(1);
    // `vertrag()` has left the contract open in the module. It is closed here so that the window
    // opens it itself through `Vertrag_Bearbeiten`.
    dm->Close_Vertragsdaten();
    {
        // The inner block ends the window's life before the lists it was given as bare pointers
        // are taken away.
        TForm_erfunb fenster(dm->Dienste(), dm.get(), listen.get());
        fenster.show();
        fenster.Vertrag_Bearbeiten(v);
        // The same command serves both stamps. The first call fills the FRAGEBOGEN fields and
        // leaves the reminder fields NULL; the second finds the first stamp set and fills the
        // FRAGEBOGEN_ER fields.
        fenster.Vermerke_Fragebogen();
        EXPECT_EQ(F("FRAGEBOGEN_DURCH").asString(), QStringLiteral("Meier"));
        EXPECT_EQ(F("FRAGEBOGEN_DATUM").asDate(), QDate::currentDate());
        EXPECT_TRUE(F("FRAGEBOGEN_ER_DURCH").isNull());
        fenster.Vermerke_Fragebogen();
        EXPECT_EQ(F("FRAGEBOGEN_ER_DURCH").asString(), QStringLiteral("Meier"));
        EXPECT_EQ(F("FRAGEBOGEN_ER_DATUM").asDate(), QDate::currentDate());
        fenster.Geschlossen = true;
    }
    dm->Set_Auswahllisten(nullptr);
}

TEST_F(BefehleTest, AttachmentsStoreFilesAndOpenOnlyWebAddresses)
{
    vertrag(1);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("haus.jpeg"));
    {
        // The block closes the file, which writes out its buffer, before the dialog reads the
        // content.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPEGDATEN");
    }
    TForm_Externe_Objekte d(dm.get());
    QList<QUrl> geoeffnet;
    // Stands in for the call that hands an address to the desktop. It records the address and
    // reports success, so no browser starts and the test can count what would have been opened.
    d.Oeffnen = [&](const QUrl &u) {
        geoeffnet << u;
        return true;
    };
    // Runs in place of the modal edit dialog, which would otherwise wait for a user. The cast
    // holds because the command under test, `BitBtn1Click`, shows a `TForm_Externes_Objekt_Edit`.
    // The result has to be returned, as the caller decides by it whether the row stays.
    d.Dialog_Zeigen = [&](QDialog &dlg) {
        auto &e = static_cast<TForm_Externes_Objekt_Edit &>(dlg);
        e.show();
        e.Waehle_Dateien({datei});
        e.CB_Extern->click(); // stored in the database
        e.done(QDialog::Accepted);
        return e.result();
    };
    d.show();
    d.BitBtn1Click();
    data::Query &z = *dm->IBQuery_ZUS_OBJEKTE;
    ASSERT_EQ(z.recordCount(), 1);
    // The type is the file extension cut to three characters: `jpeg` becomes `jpe`.
    EXPECT_EQ(z.fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("jpe"));
    EXPECT_EQ(z.fieldByName(QStringLiteral("EXTERN")).asInteger(), 0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("PFAD")).asString(), datei);
    // With EXTERN 0 the content itself lies in the row. The path is kept beside it, and C_EXTERN
    // shows the place of storage as text.
    EXPECT_EQ(z.fieldByName(QStringLiteral("OBJEKT")).asBytes(), QByteArray("JPEGDATEN"));
    EXPECT_EQ(z.fieldByName(QStringLiteral("C_EXTERN")).asString(), QStringLiteral("Datenbank"));
    EXPECT_TRUE(d.BitBtn_Save->isEnabled());

    // a web address opens in the browser, anything else stored as one does not
    for (const char *adresse : {"https://example.org/karte", "file:///etc/passwd", "cmd.exe /c del *"}) {
        // The rows are written straight to the query, past the edit dialog, so that addresses
        // which are no web address get in as well. The new row is the current one and thus the one
        // `Oeffne_Objekt` acts on.
        z.append();
        z.fieldByName(QStringLiteral("EXTERN")).setAsInteger(1);
        z.fieldByName(QStringLiteral("URL")).setAsInteger(1);
        z.fieldByName(QStringLiteral("PFAD")).setAsString(QString::fromLatin1(adresse));
        z.post();
        d.Oeffne_Objekt();
    }
    // Of the three addresses only the https one reaches the hook. The file address is a
    // well-formed URL too, so being a URL is not enough; the scheme counts.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.first(), QUrl(QStringLiteral("https://example.org/karte")));
    d.done(QDialog::Accepted);
}

TEST_F(BefehleTest, CancellingTheEditDialogLeavesNoRow)
{
    vertrag(1);
    TForm_Externe_Objekte d(dm.get());
    // Shows the edit dialog and rejects it at once. The count of 0 below proves that a row begun
    // for the dialog does not stay behind.
    d.Dialog_Zeigen = [](QDialog &dlg) {
        dlg.show();
        dlg.done(QDialog::Rejected);
        return dlg.result();
    };
    d.show();
    d.BitBtn1Click();
    EXPECT_EQ(dm->IBQuery_ZUS_OBJEKTE->recordCount(), 0);
    d.done(QDialog::Accepted);
}

TEST_F(BefehleTest, CopyDialogSetsTheOptionsOfTheSheet)
{
    vertrag(2);
    // The dialog gets the copier by reference and puts its options there. The checks at the end
    // read `k`, not the check boxes.
    TVertragKopierer k(dm->IBDatabase_Quendra);
    TForm_Vertrag_Kopieren d(dm.get(), k);
    d.show();
    // The dialog proposes a year by itself; text that is no number would give 0 here.
    EXPECT_EQ(d.Edit_RegJahr->text().toInt() > 0, true);
    // an invalid year keeps the dialog open with the proposal
    d.Edit_RegJahr->setText(QStringLiteral("zwanzig"));
    d.done(QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Ungültige Angabe für Jahr.")));
    // a number that exists for the year is replaced by the next free one
    d.Edit_RegNr->setText(QStringLiteral("601"));
    d.Edit_RegJahr->setText(QStringLiteral("2024"));
    d.done(QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.Edit_RegNr->text(), QStringLiteral("601"));
    d.findChild<QCheckBox *>(QStringLiteral("CB_Bebaut_Normalfall_SW_Geb"))->setChecked(false);
    d.CB_Bemerkungen->setChecked(false);
    d.done(QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(k.Boden);
    EXPECT_TRUE(k.Sachwert);
    // False because its box was unchecked above, while its parent option and the outdoor
    // facilities stay on: a part can be left out alone. `Erbbau` and `Objekt` are false without
    // any click, as they do not belong to the sheet of object type 2.
    EXPECT_FALSE(k.Sachwert_Gebaeude);
    EXPECT_TRUE(k.Sachwert_Aussenanlagen);
    EXPECT_FALSE(k.Erbbau);
    EXPECT_FALSE(k.Objekt);
    EXPECT_FALSE(k.Bemerkungen);
    EXPECT_TRUE(k.Adressen);
}

// --- the condominium object page -------------------------------------------------------------

namespace {

// Adds the building and condominium modules to the workstation. The page itself is built from the
// services of `dm` alone; the tests use these two modules to look at the rows the page has made.
class ObjektseiteTest : public BefehleTest
{
protected:
    void SetUp() override
    {
        BefehleTest::SetUp();
        gebaeude = std::make_unique<TDM_Gebaeude>(dm.get());
        teileigentum = std::make_unique<TDM_WohnungsTeileigentum>(dm.get());
    }
    // The contract is closed while both modules still exist, then they go in reverse order of
    // their creation. `dm` must outlive them, since each was built on a pointer to it.
    void TearDown() override
    {
        dm->Close_Vertragsdaten();
        teileigentum.reset();
        gebaeude.reset();
    }
    std::unique_ptr<TDM_Gebaeude> gebaeude;
    std::unique_ptr<TDM_WohnungsTeileigentum> teileigentum;
};

} // namespace

TEST_F(ObjektseiteTest, NewCondominiumGetsItsRowsAndTheChecksReport)
{
    // Type 6 is the part ownership with a usable area; the read-only test below uses type 5, the
    // residential one. The page is the same, only its title and labels differ.
    const int v = vertrag(6);
    {
        TForm_Objektart_Objekt seite(dm->Dienste());
        seite.show();
        EXPECT_EQ(seite.Rahmen->title(), QStringLiteral(" Teileigentum "));
        EXPECT_EQ(seite.Label_Flaeche->text(), QStringLiteral("Nutzfläche:"));
        data::DataSet &g = *gebaeude->IBQuery_Gebaeude();
        data::DataSet &t = *teileigentum->IBQuery_Teileigentum();
        // The contract was inserted without dependent rows, so showing the page for editing must
        // have made them: the building marked as main building, the condominium row and the asset
        // value row.
        ASSERT_EQ(g.recordCount(), 1);
        EXPECT_EQ(g.fieldByName(QStringLiteral("HAUPTGEBAEUDE")).asInteger(), 1);
        ASSERT_EQ(t.recordCount(), 1);
        EXPECT_EQ(gebaeude->IBQuery_Sachwert().recordCount(), 1);

        // the modernisation year before the construction year is set to it
        Edit_DataSet(g);
        g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(1995);
        Edit_DataSet(t);
        t.fieldByName(QStringLiteral("MODERNISIERUNGSJAHR")).setAsInteger(1990);
        seite.Pruefe_Modernisierungsjahr();
        EXPECT_EQ(t.fieldByName(QStringLiteral("MODERNISIERUNGSJAHR")).asInteger(), 1995);
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Das Modernisierungsjahr (1990) liegt vor dem Baujahr (1995). Das Modernisierungsjahr "
                                 "wird auf das Baujahr umgestellt."));
        // Remembers the number of messages, so that the next call with 1995 in both fields can be
        // shown to add none.
        const int meldungen = dialogs.messages.size();
        seite.Pruefe_Modernisierungsjahr(); // equal years: nothing
        EXPECT_EQ(dialogs.messages.size(), meldungen);

        // a construction year that is not four digits long is refused where
        // it is written, the year before stays
        for (int jahr : {1995, 195}) {
            // Two passes: 1995 is accepted, 195 throws `Feldfehler` at the assignment. As the
            // refused value never gets into the field, leaving the editor finds 1995 both times
            // and has nothing to report.
            SCOPED_TRACE(jahr);
            dialogs.answers << ModalResult::No;
            Edit_DataSet(g);
            if (jahr == 195)
                EXPECT_THROW(g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(jahr), Feldfehler);
            else
                g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(jahr);
            // Drops the earlier messages, so the check below sees only what leaving the editor
            // brings up.
            dialogs.messages.clear();
            QWidget *edit = seite.findChild<QWidget *>(QStringLiteral("Edit_BAUJAHR"));
            ASSERT_TRUE(edit);
            // Delivers the loss of focus directly, which runs the editor's exit check without
            // depending on the window really having the focus.
            QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edit, &weg);
            EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("Ungültige Eingabe für das Feld Baujahr!")));
            EXPECT_EQ(g.fieldByName(QStringLiteral("BAUJAHR")).asInteger(), 1995);
        }
        // Answers queued in the loop and not asked for would otherwise be taken by a later
        // question.
        dialogs.answers.clear();
        Edit_DataSet(g);
        g.fieldByName(QStringLiteral("BAUJAHR")).setAsInteger(1995);

        // a share above 100 %
        const qsizetype vorher = dialogs.messages.size();
        // 3 of 2 is 150 %, so the check of this pair brings exactly one message. The ME pair was
        // never filled and must add none.
        t.fieldByName(QStringLiteral("GA_ANTEIL")).setAsInteger(3);
        t.fieldByName(QStringLiteral("GA_VON")).setAsString(QStringLiteral("2"));
        seite.Check_Anteil(QStringLiteral("GA_VON"));
        EXPECT_EQ(dialogs.messages.size(), vorher + 1);
        seite.Check_Anteil(QStringLiteral("ME_ANTEIL")); // empty pair: nothing
        EXPECT_EQ(dialogs.messages.size(), vorher + 1);

        // a lookup table picked nothing: the field is emptied
        t.fieldByName(QStringLiteral("LAGEFAKTOR")).setAsFloat(1.1);
        // Replaces the lookup dialog with one that returns an empty choice. The factor 1.1 set
        // before makes the clearing visible; on an empty field the test would prove nothing.
        TForm_Objektart_Objekt::Tabellenwert = [](QWidget *, const QString &) { return QString(); };
        seite.Zeige_Nachschlagetabelle(QStringLiteral("Lagefaktoren"), QStringLiteral("LAGEFAKTOR"));
        EXPECT_TRUE(t.fieldByName(QStringLiteral("LAGEFAKTOR")).isNull());
        // Two steps up and one down from the empty field: 1, 2, 1. An empty share thus counts as 0
        // when stepping.
        seite.SpinButton(1);
        seite.SpinButton(1);
        seite.SpinButton(-1);
        EXPECT_EQ(t.fieldByName(QStringLiteral("BODENWERTANTEIL")).asFloat(), 1.0);
        seite.close();
    }
    // The commit comes after the page is closed, and the query below reads the table instead of
    // the data set. The corrected year 1995, not the 1990 entered, has to have arrived there.
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODERNISIERUNGSJAHR FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN = %1").arg(v))
                  .toInt(),
              1995);
}

TEST_F(ObjektseiteTest, ReadOnlyContractGetsNoRows)
{
    // Inserted by hand because `vertrag()` opens for editing, and this test needs the contract
    // opened read-only from the start.
    const int v = ++m_id;
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART) VALUES (%1, '%1', 2024, 5)").arg(v));
    ASSERT_TRUE(dm->Open_Vertragsdaten(v, true));
    TForm_Objektart_Objekt seite(dm->Dienste());
    seite.show();
    EXPECT_EQ(seite.Rahmen->title(), QStringLiteral(" Wohnungseigentum "));
    // Unlike in the test above, the missing rows stay missing: merely looking at a contract must
    // not write to it.
    EXPECT_EQ(gebaeude->IBQuery_Gebaeude()->recordCount(), 0);
    EXPECT_EQ(teileigentum->IBQuery_Teileigentum()->recordCount(), 0);
    seite.close();
}

// --- the comparison value on the database -----------------------------------------------------

TEST_F(BefehleTest, FeatureSelectionIsTakenFromTheLastComparisonOfTheSameKind)
{
    // a kind with a quote and an apostrophe: it is bound, never pasted
    const QString art = QStringLiteral("Wohnung \"Süd\" d'Or");
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART) VALUES (1, 5)"));
    // The apostrophe is doubled for the SQL literal only; the stored kind has a single one and
    // equals `art`. The second row, of another kind and with a higher ID, has the opposite ticks,
    // so taking simply the last row would be noticed.
    exec(QStringLiteral("INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, BEZ, M1_CB, M2_CB, M3_CB) VALUES "
                        "(1, 1, 'Wohnung \"Süd\" d''Or', 1, 0, 1)"));
    exec(QStringLiteral("INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, BEZ, M1_CB, M2_CB, M3_CB) VALUES "
                        "(2, 1, 'Haus', 0, 1, 0)"));
    // The earlier comparisons belong to contract 1, the new one to this contract: the selection is
    // carried over between contracts.
    vertrag(5);
    data::Query &z = *dm->IBQuery_Vergleichswert;
    z.close();
    z.paramByName(QStringLiteral("ID")).setValue(dm->Offene_Vertrags_ID());
    z.open();
    z.append();
    z.fieldByName(QStringLiteral("BEZ")).setAsString(art);
    // A tick that the earlier comparison does not have. It must be gone afterwards, which shows
    // that the selection is replaced and not merged: 0, 1, 0 becomes 1, 0, 1.
    z.fieldByName(QStringLiteral("M2_CB")).setAsInteger(1);
    Uebernehme_Merkmalsauswahl(*dm);
    EXPECT_EQ(z.fieldByName(QStringLiteral("M1_CB")).asInteger(), 1);
    EXPECT_EQ(z.fieldByName(QStringLiteral("M2_CB")).asInteger(), 0);
    EXPECT_EQ(z.fieldByName(QStringLiteral("M3_CB")).asInteger(), 1);
    // a kind without earlier comparisons ticks nothing
    z.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Laden"));
    // M1 and M3 are still ticked from the call before, so the zeros expected in the twelve fields
    // show that the old ticks are cleared when no earlier comparison is found.
    Uebernehme_Merkmalsauswahl(*dm);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(z.fieldByName(QStringLiteral("M%1_CB").arg(n)).asInteger(), 0) << n;
    z.cancel();
}

// --- the commands of the entry window ---------------------------------------------------------

namespace {

// A recalculation that answers as told.
struct TestNeuberechnung : Vertragsneuberechnung {
    // The defaults describe a run that succeeds completely; each case overrides these four.
    bool berechenbar = true, erfolg = true, abgebrochen = false, belassen = false;
    QStringList meldungen;
    bool Objektart_Berechenbar(int) const override { return berechenbar; }
    bool Neuberechnung_Vertrag(QStringList &m) override
    {
        m << meldungen;
        return erfolg;
    }
    bool Abgebrochen() const override { return abgebrochen; }
    QString Ursache() const override { return QStringLiteral("Kein Bodenrichtwert"); }
    bool Werte_Belassen() const override { return belassen; }
};

// Adds the real entry window with its commands connected. The lists are created before it because
// its constructor takes them.
class FensterTest : public BefehleTest
{
protected:
    void SetUp() override
    {
        BefehleTest::SetUp();
        auswahl = std::make_unique<TdmDBXNachschlagErweiterbareAuswahlfelder>(dm->IBDatabase_Quendra);
        dm->Set_Auswahllisten(auswahl.get());
        listen = std::make_unique<TDM_Nachschlagelisten>(dm.get());
        fenster = std::make_unique<TForm_erfunb>(dm->Dienste(), dm.get(), listen.get());
        Befehle_Anbinden(*fenster);
        fenster->show();
    }
    // Takes down in reverse: first the window, then the lists it uses, then the module's pointer
    // to the pick lists. The command table is shared by the whole program, so it is reset to keep
    // a factory set by one test out of the next.
    void TearDown() override
    {
        fenster->Geschlossen = true;
        fenster.reset();
        listen.reset();
        dm->Set_Auswahllisten(nullptr);
        Befehle() = Erfassungsbefehle();
    }
    std::unique_ptr<TdmDBXNachschlagErweiterbareAuswahlfelder> auswahl;
    std::unique_ptr<TDM_Nachschlagelisten> listen;
    std::unique_ptr<TForm_erfunb> fenster;
};

} // namespace

TEST_F(FensterTest, RecalculationAsksSavesAndReports)
{
    const int v = vertrag(1);
    dm->Close_Vertragsdaten();
    fenster->Vertrag_Bearbeiten(v);
    // One run of the command: the four answers of the recalculation, the clerk's replies and the
    // last text shown. Where the clerk says No, that last text is the question itself.
    struct Fall {
        bool berechenbar, erfolg, abgebrochen, belassen;
        QList<ModalResult> antworten;
        QString letzte;
    };
    const QString belassen =
        QStringLiteral("Es wurde kein Vertrag vollständig neu berechnet.\r\n\r\nErfasste Werte ganz "
                       "oder teilweise belassen: 1 Vertrag (das Protokoll nennt die Verträge und "
                       "was ihnen fehlt)");
    const Fall faelle[] = {
        {false,
         true,
         false,
         false,
         {},
         QStringLiteral("Dem Vertrag zugeordneten Objekart ist derzeit keine Berechnungsroutine "
                        "hinterlegt.")},
        {true,
         true,
         false,
         false,
         {ModalResult::No},
         QStringLiteral("Bitte beachten Sie, dass die erfassten Werte durch die "
                        "Neuberechnung überschrieben werden.\r\n\r\nSoll der "
                        "Vertrag nun gespeichert werden und die Neuberechnung "
                        "durchgeführt werden?")},
        {true, false, true, false, {ModalResult::Yes}, QStringLiteral("Neuberechnung wurde abgebrochen.")},
        // a failed run is rolled back: the contract keeps what was captured
        {true, false, false, false, {ModalResult::Yes}, belassen},
        // a run that left values for want of their inputs is no success either
        {true, true, false, true, {ModalResult::Yes}, belassen},
        {true,
         true,
         false,
         false,
         {ModalResult::Yes},
         QStringLiteral("Die Neuberechnung wurde erfolgreich durchgeführt.\r\n\r\nVollständig neu berechnet: 1 "
                        "Vertrag")},
    };
    for (const Fall &f : faelle) {
        // The command asks this factory for a new recalculation at each click. Capturing `f` by
        // reference is enough, as the click happens within the same pass of the loop.
        Befehle().Neuberechnung = [&f](QWidget *, int) {
            auto n = std::make_unique<TestNeuberechnung>();
            n->berechenbar = f.berechenbar;
            n->erfolg = f.erfolg;
            n->abgebrochen = f.abgebrochen;
            n->belassen = f.belassen;
            return n;
        };
        // Assigning instead of appending drops replies left over from the case before, so each
        // case starts with just its own.
        dialogs.answers = f.antworten;
        BitBtnNeuberechnungClick(*fenster);
        EXPECT_EQ(dialogs.texts().last(), f.letzte);
    }
    // The cause of a failed run comes before the closing summary, so the comparison with the last
    // text in the loop cannot see it. It is looked for among all the texts here.
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Die Neuberechnung konnte nicht ordnungsgemäß durchgeführt werden.\r\n\r\nUrsache: Kein "
                       "Bodenrichtwert")));
}

TEST_F(FensterTest, CopyOpensTheNewContract)
{
    // The lookup rows that VIEW_TEILMARKT 1 and VIEW_OBJEKTART 2 of the contract below point to.
    exec(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (1, 'unbebaut')"));
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT, SORT_ORDER) VALUES (2, "
                        "'baureif', 1, 2)"));
    const int v =
        vertrag(1, QStringLiteral("FLAG_BEMERKUNG, VIEW_TEILMARKT, VIEW_OBJEKTART"), QStringLiteral("1, 1, 2"));
    dm->Close_Vertragsdaten(); // the rows of another workstation
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (900, %1)").arg(v));
    exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLURSTUCK_1, FLAECHE) VALUES (900, 900, "
                        "'Adorf', '12', 500)"));
    fenster->Vertrag_Bearbeiten(v);
    // Accepts the copy dialog as it opens, with the number, year and options it proposes.
    fenster->Dialog_Zeigen = [](QDialog &d) {
        d.show();
        d.done(QDialog::Accepted);
        return d.result();
    };
    BtnKopierenClick(*fenster);
    // After the command the module has the copy open, so its ID is taken from there. The copy must
    // be open for editing, and the copying mark must be off again.
    const int neu = dm->Offene_Vertrags_ID();
    EXPECT_NE(neu, v);
    EXPECT_FALSE(dm->Get_Read_Only());
    EXPECT_FALSE(dm->Kopieren_Aktiv);
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("Der Vertrag wurde erfolgreich kopiert und wird nun geöffnet.")));
    // Parcels hang on the land register row, not on the contract. The join finds one only if both
    // rows were copied and the new parcel points to the new register row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                    "WHERE G.ID_VERTRAGSDATEN = %1")
                         .arg(neu))
                  .toInt(),
              1);
}

TEST_F(BefehleTest, ComparisonPageTicksRecomputeTheOverallFactor)
{
    const int v = ++m_id;
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART) VALUES (%1, '%1', 2024, 2)").arg(v));
    // Two features: Baujahr with factor 1.104, not ticked, and Lage with 0.9, ticked. The other
    // features have no name and get no line in the tree.
    exec(QStringLiteral("INSERT INTO VERGLEICHSWERT (ID, ID_VERTRAGSDATEN, BEZ, WERT, VERGLEICHSGROESSE_WERT, M1_BEZ, "
                        "M1_FAKTOR, M1_CB, W1, W1_BO, M2_BEZ, M2_FAKTOR, M2_CB) VALUES (1, %1, 'Haus', 2000, 2000, "
                        "'Baujahr', 1.104, 0, '1990', '1975', 'Lage', 0.9, 1)")
             .arg(v));
    ASSERT_TRUE(dm->Open_Vertragsdaten(v, false));
    TForm_Objektart_Vergleichswert seite(dm->Dienste(), dm.get());
    seite.show();
    ASSERT_EQ(seite.treeNeu->topLevelItemCount(), 2);
    QTreeWidgetItem *baujahr = seite.treeNeu->topLevelItem(0);
    EXPECT_EQ(baujahr->text(0), QStringLiteral("Baujahr"));
    // The second column shows W1_BO and the third W1, the reverse of their order in the insert.
    // The factor is displayed with two decimals and a comma, 1.104 as 1,10.
    EXPECT_EQ(baujahr->text(1), QStringLiteral("1975"));
    EXPECT_EQ(baujahr->text(2), QStringLiteral("1990"));
    EXPECT_EQ(baujahr->text(3), QStringLiteral("1,10"));
    EXPECT_EQ(baujahr->checkState(0), Qt::Unchecked);
    EXPECT_EQ(seite.treeNeu->topLevelItem(1)->checkState(0), Qt::Checked);

    // Ticking the item is all the test does; the page reacts to the change, stores the tick and
    // recomputes. 1.104 × 0.9 = 0.9936 is rounded to 0.99, and the price follows from the rounded
    // factor: 2000 × 0.99 = 1980, where 0.9936 would give 1987.2. Divided by 2000 that is 0.99
    // again.
    baujahr->setCheckState(0, Qt::Checked);
    data::Query &z = *dm->IBQuery_Vergleichswert;
    EXPECT_EQ(z.fieldByName(QStringLiteral("M1_CB")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(z.fieldByName(QStringLiteral("GES_FAKTOR")).asFloat(), 0.99); // 0.9936
    EXPECT_DOUBLE_EQ(z.fieldByName(QStringLiteral("ANGEP_KP")).asFloat(), 1980.0);
    EXPECT_DOUBLE_EQ(z.fieldByName(QStringLiteral("ANGEPKP_IRW")).asFloat(), 0.99);

    // without the reference-value editor the choice says so, after the save
    dialogs.answers = {ModalResult::Yes};
    seite.SpeedButton5Click();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Diese Funktion steht in dieser Installation nicht zur Verfügung."));

    // Deleting has to empty both the tree and the data set behind it, so no line remains that
    // could still be ticked without a record.
    seite.BitBtn_LoeschenClick();
    EXPECT_EQ(seite.treeNeu->topLevelItemCount(), 0);
    EXPECT_TRUE(z.isEmpty());
    seite.close();
}
