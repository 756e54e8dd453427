// The dialogs of step 5 and of the take-over of the derivation: the
// weights between defaults and the group's row, the hidden weight of the
// previous values for another grouping key, the in-place edit of a
// proposal; the take-over without key date, its stages and a run.

#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt5.h"
#include "landvalues/ableitung/tbrwuebernahme.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwbaumansicht.h"
#include "landvalues/ui/tform_brwableitung_uebernahmebrw.h"
#include "landvalues/ui/tform_brwableitungschritt5.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

using namespace qz;
using namespace qz::brw;

namespace {

// Supplies both dialogs with a database that has one group without settings and a short list of
// development stages. The tests drive the real widgets, then check the stored rows, the step
// object or the tree behind the view.
class Fenster5 : public test::VertragsDatenbankTest
{
protected:
    Fenster5()
        : dm(arbeitsplatz())
        , modul(*dm)
        , vorgaben(dm->SQLConnectionQuendra)
    {
        // The stage list is emptied first so that its order is known: a blank entry at index 0 and
        // one real stage at index 1.
        exec(QStringList {QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (901, 'Gruppe', 2126)"),
                          QStringLiteral("DELETE FROM N_ENTWICKLUNGSSTUFE"),
                          QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (0, ' ')"),
                          QStringLiteral("INSERT INTO N_ENTWICKLUNGSSTUFE (ID, BEZ) VALUES (1, 'baureifes Land')")});
    }
    std::unique_ptr<TDM_Datenbanken> dm;
    TDM_Bodenrichtwertableitung modul;
    TDM_DefaultValues vorgaben;
};

} // namespace

TEST_F(Fenster5, WeightsAreStoredForTheGroupAndShownAgain)
{
    {
        // The inner block destroys the first dialog before the second is built, so the second can
        // get the choice from nowhere but the database.
        TForm_BRWAbleitungSchritt5 f(modul, vorgaben);
        // The group has to be known before show(), because the values checked directly afterwards
        // depend on it.
        f.Gruppe = 901;
        f.show();
        EXPECT_TRUE(f.rbKPAnzahl->isChecked());
        EXPECT_TRUE(f.rbBRWAnzahl->isChecked());
        EXPECT_DOUBLE_EQ(f.edtBRWIndividuell->value(), 1.0);
        EXPECT_DOUBLE_EQ(f.edtBRWIndividuell->singleStep(), 0.1);
        f.rbBRWIndividuell->setChecked(true);
        f.edtBRWIndividuell->setValue(1.5);
        // With this grouping key the box of the previous values disappears, and the heading names
        // the contract means alone.
        f.Setze_Sortierung(1);
        EXPECT_FALSE(f.GroupBox_BRW->isVisible());
        EXPECT_EQ(f.Label_Ueberschrift->text(), QStringLiteral(" Gewichtung der Kaufpreismittel "));
        // the hidden choice still counts
        EXPECT_TRUE(f.BRW_individuell());
        f.Button_OK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // 1 stands for the individual weight, 0 for counting; the hidden choice was therefore saved
    // with OK.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEWICHTUNG_MITTEL_BRW_ART FROM BRWABLEITUNGEINSTELLUNG WHERE "
                                    "ID_SUCHPROFILE=901"))
                  .toInt(),
              1);
    TForm_BRWAbleitungSchritt5 wieder(modul, vorgaben);
    wieder.Gruppe = 901;
    wieder.show();
    EXPECT_TRUE(wieder.rbBRWIndividuell->isChecked());
    EXPECT_DOUBLE_EQ(wieder.BRW_Gewicht(), 1.5);
    EXPECT_FALSE(wieder.KP_individuell());
    BRWAbleitungsbaum baum(TBRWAbleitungSchritt5::kSpalten);
    TBRWAbleitungSchritt5 schritt5(baum, modul, *dm);
    // Hands the dialog's choice to the calculation object, which knows nothing of the widgets;
    // this must happen before a calculation that is to use these weights.
    wieder.Uebergeben(schritt5);
    EXPECT_TRUE(schritt5.BRW_Gewicht_individuell);
    EXPECT_DOUBLE_EQ(schritt5.BRW_Gewicht_Wert, 1.5);
    wieder.reject();
}

TEST_F(Fenster5, TheProposalIsEditedInPlace)
{
    BRWAbleitungsbaum baum(TBRWAbleitungSchritt5::kSpalten);
    TBRWAbleitungSchritt5 schritt5(baum, modul, *dm);
    QStringList meldungen;
    schritt5.Information = [&meldungen](const QString &t) { meldungen << t; };
    // The tree is still empty, so Finde_Zone() has to add the zone instead of returning null; its
    // result is used straight away, and the view below expects it in row 0.
    auto *d = schritt5.Finde_Zone(QStringLiteral(" A "))->Daten_als<TSchritt5NodeData>();
    d->Setze_Vorschlag(1234.5);
    BRWBaumAnsicht ansicht(baum);
    // Connects the view with the step object. From here on setData() ends in the step's own check
    // of the text, which is how the refusal reaches meldungen.
    TForm_BRWAbleitungSchritt5::Ansicht_Einrichten(ansicht, schritt5);
    const QModelIndex i = ansicht.index(0, TBRWAbleitungSchritt5::SpalteVorschlag);
    EXPECT_TRUE(ansicht.flags(i) & Qt::ItemIsEditable);
    EXPECT_FALSE(ansicht.flags(ansicht.index(0, TBRWAbleitungSchritt5::SpalteKPMittel)) & Qt::ItemIsEditable);
    EXPECT_EQ(ansicht.data(i, Qt::DisplayRole).toString(), QStringLiteral("1.234,50"));
    // The edit text leaves out the thousands point that the display shows: 1234,50 against
    // 1.234,50.
    EXPECT_EQ(ansicht.data(i, Qt::EditRole).toString(), QStringLiteral("1234,50"));
    EXPECT_FALSE(ansicht.setData(i, QStringLiteral("viel"), Qt::EditRole));
    EXPECT_EQ(meldungen, QStringList {QStringLiteral("\"viel\" ist kein gültiger Wert.")});
    EXPECT_TRUE(ansicht.setData(i, QStringLiteral("1240,5"), Qt::EditRole));
    // The decimal comma is understood and the typed value stays as it is; the rounding of a
    // calculated proposal is not applied to it.
    EXPECT_DOUBLE_EQ(d->Vorschlag, 1240.5);
    EXPECT_EQ(schritt5.Geaenderte().size(), 1u);
}

TEST_F(Fenster5, TheTakeOverNeedsAKeyDateAndOffersTheStages)
{
    // The step-2 tree stays empty: a zone known to step 5 alone must still be offered for the
    // take-over.
    BRWAbleitungsbaum schritt2(7), schritt5(8);
    auto v = std::make_unique<TSchritt5NodeData>();
    v->Zone = QStringLiteral("B2");
    v->Setze_Vorschlag(70);
    schritt5.Anhaengen(nullptr, std::move(v));
    {
        TForm_BRWAbleitung_UebernahmeBRW f(*dm);
        // Without a key date Zeigen() reports the message and returns at once, so the test does
        // not hang in a modal loop.
        EXPECT_EQ(f.Zeigen(), QDialog::Rejected);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Stichtag wurde nicht gesetzt."));
    }
    TForm_BRWAbleitung_UebernahmeBRW f(*dm);
    f.Stichtag = QDate(2012, 1, 1);
    f.Uebernimm_Schritte(schritt2, schritt5);
    f.show();
    // The run is started by its own button, so there is nothing to cancel and the remaining button
    // just closes the dialog.
    EXPECT_FALSE(f.Button_Cancel->isVisible());
    EXPECT_EQ(f.Button_OK->text(), QStringLiteral("S&chließen"));
    // The table already begins with a blank stage, so the list adds none of its own and keeps two
    // entries.
    ASSERT_EQ(f.ComboBox_Entwicklungsstufe->count(), 2);
    EXPECT_EQ(f.ComboBox_Entwicklungsstufe->currentIndex(), 0);
    EXPECT_TRUE(f.CheckBox_Ueberschreiben->isChecked());
    BRWBaumAnsicht *ansicht = qobject_cast<BRWBaumAnsicht *>(f.VirtualStringTreeUebernahme->model());
    ASSERT_TRUE(ansicht);
    // Zones start out ticked, so the run below takes B2 without a further click.
    EXPECT_EQ(ansicht->data(ansicht->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);

    // Index 0 counts as no choice and would be refused, hence the second entry.
    f.ComboBox_Entwicklungsstufe->setCurrentIndex(1);
    f.Button_Start->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM N_BODENRICHTWERTE WHERE ZONE='B2'")).toDouble(), 70);
    EXPECT_EQ(f.Baum().Oben(0)->Daten()->Bildindex, kBildUebernommen);
    // The notice shown during the run must be closed again by its end; its text is checked next.
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Übernahme der Daten in die Bodenrichtwertliste."));
    f.reject();
}
