// The windows of the recalculation offscreen: the options dialog preset from
// the settings, the selection dialogs (tick column, title click, committee
// column, confirmation) and the check-log window of a run's protocol.

#include "core/tdm_datenbanken.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "recalc/ui/tform_neuberechnung.h"
#include "recalc/ui/tform_vertraege_auswaehlen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_loeschen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_neuberechen.h"
#include "recalc/ui/vertragsauswahlraster.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tcheckdbgrid.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzspeedbutton.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// With QZ_LAYOUT_BILDER set to a folder, the window is saved there as a
// picture (for looking at it under a virtual display).
void bild(QWidget &fenster, const QString &name)
{
    // The variable is read anew on each call, and unset counts the same as empty, so a normal run
    // writes no pictures.
    const QString ordner = qEnvironmentVariable("QZ_LAYOUT_BILDER");
    if (ordner.isEmpty())
        return;
    // Saving a picture does not create its folder, so the folder and its missing parents are made
    // first.
    QDir().mkpath(ordner);
    // grab() renders the window into a pixmap itself, which also works offscreen. The result of
    // save() is not checked, so a picture that cannot be written does not fail a test.
    fenster.grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
}

// The dialogs work on the selection dataset of this data module, not on rows of their own, so a
// test can fill it beforehand and read the ticks back after a dialog has closed.
class DialogTest : public test::VertragsDatenbankTest
{
protected:
    void SetUp() override { dm = arbeitsplatz(); }

    // The selection list with three ticked contracts.
    void auswahl()
    {
        data::MemoryDataSet &w = *dm->MemoryData_Vertraege_Auswaehlen;
        w.open();
        for (int id = 1; id <= 3; ++id) {
            w.append();
            w.fieldByName(QStringLiteral("ID")).setAsInteger(id);
            w.fieldByName(QStringLiteral("REG_NR_STR")).setAsString(QString::number(id));
            w.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(1);
            w.post();
        }
        // Appending leaves the cursor on the last row; the dialogs are to start on the first.
        w.first();
    }
    // Reads the ticks in row order by walking the dataset. The cursor stands at the end
    // afterwards, so a test that goes on to edit a row has to position it again.
    QList<int> ticks()
    {
        data::MemoryDataSet &w = *dm->MemoryData_Vertraege_Auswaehlen;
        QList<int> t;
        for (w.first(); !w.eof(); w.next())
            t << w.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger();
        return t;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
};

} // namespace

TEST_F(DialogTest, OptionsDialogStartsWithTheStoredSettings)
{
    {
        // This dialog lives in a block of its own: it shows the state before the settings rows are
        // inserted below and is gone before the second dialog is built.
        TForm_Neuberechnung d(dm->IBDatabase_Quendra);
        d.show();
        for (QCheckBox *c : {d.CB_GND, d.CB_NHK, d.CB_BWK, d.CB_FBJ})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_EQ(d.windowTitle(), "Vertrag neu berechnen");
        EXPECT_EQ(d.CB_FBJ->text(), "Fiktives Baujahr bei RND-Neuberechnung");
    }
    // One option is stored as '1' and one as '0', so a row that merely exists must not tick its
    // box.
    exec(QStringList {QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('NEUBERECHNUNG', "
                                     "901, 'GND', '1')"),
                      QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('NEUBERECHNUNG', "
                                     "902, 'BWK', '0')")});
    TForm_Neuberechnung d(dm->IBDatabase_Quendra);
    d.show();
    bild(d, QStringLiteral("Neuberechnung_Optionen"));
    EXPECT_TRUE(d.CB_GND->isChecked());
    EXPECT_FALSE(d.CB_BWK->isChecked());
}

TEST_F(DialogTest, TitleClickInvertsEveryTickAndTheCommitteeColumnFollowsTheSetting)
{
    auswahl();
    // The flag is set before the dialog is built, here and for the second dialog below; column 1
    // of the grid is shown or hidden by it.
    dm->GAA_Kennung_Aktiv = false;
    TForm_Vertraege_Auswaehlen d(*dm);
    d.show();
    Vertragsauswahlraster &r = *d.Raster;
    EXPECT_EQ(r.CheckDBGrid1->titleAt(0), "Drucken");
    EXPECT_FALSE(r.CheckDBGrid1->isVisibleAt(1));
    EXPECT_FALSE(d.CBFotoExport->isVisible());
    // a row's own tick is inverted, not set
    data::MemoryDataSet &w = *dm->MemoryData_Vertraege_Auswaehlen;
    // With one tick removed the rows read 0, 1, 1. Setting or clearing all of them would give
    // equal values, while inverting gives 1, 0, 0, and a second click restores 0, 1, 1.
    w.first();
    w.edit();
    w.fieldByName(QStringLiteral("DRUCKFLAG")).setAsInteger(0);
    w.post();
    r.CheckDBGrid1TitleClick(0);
    EXPECT_EQ(ticks(), (QList<int> {1, 0, 0}));
    r.CheckDBGrid1TitleClick(0);
    EXPECT_EQ(ticks(), (QList<int> {0, 1, 1}));
    r.CheckDBGrid1TitleClick(2); // another column's title does nothing
    EXPECT_EQ(ticks(), (QList<int> {0, 1, 1}));
    d.close();

    dm->GAA_Kennung_Aktiv = true;
    TForm_Vertraege_Auswaehlen_Neuberechen n(*dm);
    // The title is set before the window is shown. The checks below expect it in column 0 in place
    // of "Drucken", with a width of at least 86.
    n.Raster->Setze_Titel(QStringLiteral("Neuberechnen"));
    n.show();
    EXPECT_TRUE(n.Raster->CheckDBGrid1->isVisibleAt(1));
    EXPECT_EQ(n.Raster->CheckDBGrid1->titleAt(0), "Neuberechnen");
    EXPECT_GE(n.Raster->CheckDBGrid1->widthAt(0), 86);
    bild(n, QStringLiteral("Neuberechnung_Auswahl"));
}

TEST_F(DialogTest, OkAsksAndNoClosesAsCancelledKeepingTheTicks)
{
    auswahl();
    // The answer given to the confirmation and the dialog result it must lead to.
    struct Fall {
        ModalResult antwort;
        int ergebnis;
    };
    for (const Fall &f : {Fall {ModalResult::No, QDialog::Rejected}, Fall {ModalResult::Yes, QDialog::Accepted}}) {
        // Cleared for each case, so that the count of 1 below covers this dialog's question alone.
        dialogs.messages.clear();
        // The answer has to be in place before the click, because click() runs the handler at once
        // and the question is asked within it.
        dialogs.answers = {f.antwort};
        TForm_Vertraege_Auswaehlen_Neuberechen d(*dm);
        d.show();
        d.Button_OK->click();
        EXPECT_EQ(d.result(), f.ergebnis);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].caption, "Bestätigung");
        EXPECT_EQ(dialogs.messages[0].defaultButton, DialogButton::No);
        EXPECT_TRUE(dialogs.messages[0].text.endsWith("Sollen die Verträge neuberechnet werden?"));
    }
    // Checked after a refused and an accepted dialog: neither may change the selection, as the
    // caller still needs to know which contracts were ticked.
    EXPECT_EQ(ticks(), (QList<int> {1, 1, 1}));

    dialogs.messages.clear();
    dialogs.answers = {ModalResult::No};
    TForm_Vertraege_Auswaehlen_Loeschen l(*dm);
    l.show();
    l.Button_OK->click();
    EXPECT_EQ(l.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Mit diesem Vorgang löschen Sie die markierten Verträge"));
}

TEST_F(DialogTest, RecalculationLogIsPlainTextReadWhole)
{
    TForm_Plausi_Protokoll d;
    // Long enough to need wrapping in the window, which is what the comparison of the whole line
    // below depends on.
    const QString lang = QStringLiteral(" - Die automatisierte Neuberechnung unterstützt die Aktualisierung NHK-Wert "
                                        "durch den Assistenten nur für Gebäude mit Normalherstellungskosten 2010.");
    d.Zeige_Zeilen({QStringLiteral("* 1/2020 *"), lang, QString(), QStringLiteral("* 2/2020 *"),
                    QStringLiteral(" - Fehler 'Calc_KPBRW': Kein Bodenrichtwert"), QString()});
    d.setWindowTitle(QStringLiteral("Verträge"));
    d.show();
    bild(d, QStringLiteral("Neuberechnung_Protokoll"));
    EXPECT_FALSE(d.vstProtokoll->isVisible());
    // Asserted rather than expected, as the checks of text, size and wrapping mean little if the
    // memo is not the view on show.
    ASSERT_TRUE(d.Memo1->isVisible());
    // toPlainText() breaks only at real line ends, not where the view wraps, so element 1 must be
    // the whole message. value() gives an empty string instead of failing on the index if there
    // are too few lines.
    EXPECT_EQ(d.Memo1->toPlainText().split(QLatin1Char('\n')).value(1), lang);
    // filling the window above the button panel, every line wrapped to its width
    EXPECT_GT(d.Memo1->width(), d.width() - 30);
    EXPECT_EQ(d.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(d.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(d.SpeedButton1->isVisible());
    EXPECT_TRUE(d.SpeedButton2->isVisible());
    EXPECT_EQ(d.SpeedButton2->x(), 4);
}
