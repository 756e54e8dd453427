// The market report window: the report row loaded with its groups and
// written back on closing, the name check, the committee code, and the
// buttons that open the outputs and the construction-year groups.

#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/editordienste.h"
#include "marketreport/ui/gliederungsansicht.h"
#include "marketreport/ui/tform_gmb_hauptformular.h"
#include "marketreport/ui/tform_gmbbaujahrsgruppen.h"
#include "marketreport/ui/tform_gmbeintragallgemein.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>

using namespace qz;

namespace {

// Runs the report window against a test database with two reports and checks what it loads,
// refuses and writes back. fenster() builds a window whose Dialog_Zeigen hook answers each
// sub-dialog at once and logs it in gezeigt and editorOffen, so the tests click buttons without
// waiting for input. Choosing the report and loading it are separate steps: fenster() sets the ID,
// and the data arrives with show() or Bericht_Laden(). Changes reach the GMB row through
// Button_OK.
class Hauptformular : public test::EintragsDB
{
protected:
    test::Testanmeldung anmeldung {true};
    test::Testeinstellungen einstellungen;
    gmb::Editordienste editoren;
    TDM_Grundstuecksmarktbericht modul {dienst};
    // Class names of the dialogs in the order they were opened; an output window is followed by
    // its Ausgabeart.
    QStringList gezeigt;
    // Two entries for each output window: whether an entry editor existed before Vor_Lauf was
    // called, and whether it did afterwards.
    QList<bool> editorOffen;
    // Points to the window built last and does not own it; the test holds the unique_ptr. The hook
    // uses it to look at the outline view, so the window has to be alive when a dialog opens.
    TForm_GMB_Hauptformular *fensterZeiger = nullptr;

    // Report B supplies the name that the uniqueness check must collide with. The two entries of
    // report A are both top-level, which gives the two roots expected after loading.
    Hauptformular()
    {
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'Bericht A', 2023, 5)"));
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (2, 'Bericht B', 2022, 5)"));
        eintrag(1, {}, 1, QStringLiteral("Vorwort"));
        eintrag(1, {}, 2, QStringLiteral("Umsätze"), 1);
    }

    std::unique_ptr<TForm_GMB_Hauptformular> fenster(int id = 1)
    {
        auto f = std::make_unique<TForm_GMB_Hauptformular>(nullptr, dienste, editoren, modul, einstellungen, anmeldung);
        // Takes the place of showing a dialog modally. It must be set before a button is clicked,
        // and it reports each dialog as accepted.
        f->Dialog_Zeigen = [this](QDialog &d) {
            gezeigt << QString::fromLatin1(d.metaObject()->className());
            if (auto *g = qobject_cast<TForm_GMBBaujahrsgruppen *>(&d)) {
                g->show();
                // Switches on group 4 with the years 1930 to 1939. Index 4 is the group's own
                // number, so the years turn up in BJ_GR4_VON and BJ_GR4_BIS.
                g->Spalten[0].Aktiv[4]->setChecked(true);
                g->Spalten[0].Von[4]->setText(QStringLiteral("1930"));
                g->Spalten[0].Bis[4]->setText(QStringLiteral("1939"));
                // The dialog has to take over its fields before the hook returns, because the hook
                // itself answers Accepted without a click on OK.
                g->Button_OKClick();
            }
            if (auto *t = qobject_cast<TFormGMBTexterzeugung *>(&d)) {
                gezeigt << QString::number(t->Ausgabeart);
                // the entry's editor while the window waits, and once the run begins
                editorOffen << (fensterZeiger->Ansicht().Editor() != nullptr);
                // Plays the start of a run: calling the callback is what makes the entry editor go
                // away, so the second look finds none.
                if (t->Vor_Lauf)
                    t->Vor_Lauf();
                editorOffen << (fensterZeiger->Ansicht().Editor() != nullptr);
            }
            return int(QDialog::Accepted);
        };
        fensterZeiger = f.get();
        // Only names the report. An ID that does not exist passes here and is reported by
        // Bericht_Laden(), as the last test shows with 99.
        f->Set_ID_GMB(id);
        return f;
    }
};

TEST_F(Hauptformular, LoadsTheReportAndWritesItBackOnClosing)
{
    auto f = fenster();
    f->show();
    // the window keeps its designed height where the screen has it: the
    // editors of the entries need the room
    EXPECT_EQ(f->height(), std::min(734, f->screen()->availableGeometry().height()));
    EXPECT_EQ(f->edtBezeichnung->text(), QStringLiteral("Bericht A"));
    EXPECT_EQ(f->edtJahr->value(), 2023);
    EXPECT_EQ(f->edtAnzahl->value(), 5);
    // The report row was inserted without a committee code, so the panel stays hidden.
    EXPECT_FALSE(f->PanelGAAKennung->isVisible());
    EXPECT_EQ(f->Inhaltsverzeichnis().Wurzeln().size(), 2u);
    // the groups of a row without them are the defaults
    EXPECT_EQ(f->Inhaltsverzeichnis().Einstellungen.Bebaut.Get_GR2_VON(), 1975);
    f->edtAnzahl->setValue(3);
    f->btnBaujahrsgruppen->click();
    f->btnTextdokument->click();
    f->btnExceldokument->click();
    // The clicks come back in order: the groups first, then the text document with output kind 0
    // and the Excel document with kind 1.
    EXPECT_EQ(gezeigt,
              (QStringList {QStringLiteral("TForm_GMBBaujahrsgruppen"), QStringLiteral("TFormGMBTexterzeugung"),
                            QStringLiteral("0"), QStringLiteral("TFormGMBTexterzeugung"), QStringLiteral("1")}));
    // the right pane keeps the entry's editor until a run begins, and has it
    // back after the window
    EXPECT_EQ(editorOffen, (QList<bool> {true, false, true, false}));
    // The second window found an editor again, and so does this check after it: each run gives the
    // editor back once its window has closed.
    EXPECT_NE(f->Ansicht().Editor(), nullptr);
    f->Button_OK->click();
    // Joins the columns into one string to compare them at once; in SQL a single NULL would make
    // the whole result NULL, so this also proves that each column was filled. The 3 is the edited
    // count, 1930 and 1939 come from the groups dialog, and the years around them, such as 1975
    // and 1950 to 1974, were not entered by the test.
    EXPECT_EQ(
        wert(QStringLiteral("SELECT ANZAHL||' '||BJ_GR2_VON||' '||BJ_GR3_VON||' '||BJ_GR3_BIS||' '||BJ_GR4_VON||' '||"
                            "BJ_GR4_BIS||' '||BJ_GR6_BIS||' '||BJ_NEUBAU||' '||BJ_GR2_VON_WTE||' '||"
                            "USE_BAUJAHR_FIKTIV FROM GMB WHERE ID=1"))
            .toString(),
        QStringLiteral("3 1975 1950 1974 1930 1939 1949 2 1975 0"));
    // opened again: the groups as written
    auto g = fenster();
    g->show();
    // A second window reads the row afresh, so group 4 can only be known from the database. Group
    // 5 was not switched on and must stay unset.
    EXPECT_TRUE(g->Inhaltsverzeichnis().Einstellungen.Bebaut.Gesetzt(4));
    EXPECT_FALSE(g->Inhaltsverzeichnis().Einstellungen.Bebaut.Gesetzt(5));
}

TEST_F(Hauptformular, TheNameMustBeUniqueAndAtMostFiftyCharacters)
{
    auto f = fenster();
    f->show();
    f->edtBezeichnung->setText(QStringLiteral("Bericht B"));
    // Calls the handler for leaving the field directly, so the check does not depend on keyboard
    // focus.
    f->edtBezeichnungExit();
    EXPECT_EQ(dialoge.texts().value(0), QStringLiteral("Es existiert bereits ein Grundstücksmarktbericht mit der "
                                                       "angegebenen Bezeichnung.\r\nBitte wählen Sie eine andere "
                                                       "Bezeichnung."));
    // A refused name is replaced by the report's own, so the duplicate cannot be saved later by
    // OK.
    EXPECT_EQ(f->edtBezeichnung->text(), QStringLiteral("Bericht A"));
    // Empties the log, since the next check reads the first message.
    dialoge.messages.clear();
    // 51 characters is the shortest name above the limit of 50.
    f->edtBezeichnung->setText(QString(51, u'x'));
    f->edtBezeichnungExit();
    EXPECT_EQ(dialoge.texts().value(0),
              QStringLiteral("Die Bezeichnung des Grundstücksmarktberichtes darf nicht länger als 50 Zeichen sein!"));
    f->edtBezeichnung->setText(QStringLiteral("Bericht C"));
    f->Button_OK->click();
    EXPECT_EQ(wert(QStringLiteral("SELECT BEZEICHNUNG FROM GMB WHERE ID=1")).toString(), QStringLiteral("Bericht C"));
}

TEST_F(Hauptformular, TheCommitteeCodeIsShownAndAMissingReportIsReported)
{
    // The code has to be in the row before the window loads it; the panel then shows the
    // committee's name, not the number 1.
    ausfuehren(QStringLiteral("UPDATE GMB SET GUTACHTERAUSSCHUSSKENNUNG=1 WHERE ID=1"));
    auto f = fenster();
    f->show();
    EXPECT_TRUE(f->PanelGAAKennung->isVisible());
    EXPECT_EQ(f->edtGAAKennung->text(), QStringLiteral("GAA"));
    // A picture of the filled window is saved only when the environment variable names a folder;
    // an ordinary run writes nothing.
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
        f->grab().save(o + QStringLiteral("/TForm_GMB_Hauptformular_gefuellt.png"));
    // No report has the ID 99. Building the window is outside the try block because the error is
    // expected from loading alone.
    auto g = fenster(99);
    try {
        g->Bericht_Laden();
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der angeforderte GMB konnte in der Datenbank nicht gefunden werden."));
    }
}

} // namespace
