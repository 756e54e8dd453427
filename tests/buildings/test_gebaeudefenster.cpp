// The building pages and dialogs on a contract open for editing: rows a
// first display creates, the lump-sum and differentiated switch, the
// incidental costs, the roof input of the gross volume, the area against
// the rental units, the special parts and outdoor facilities closed
// without OK, the model clearing and the tip window.

#include "buildings/baupreisindexreihe.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/gebaeudewert.h"
#include "buildings/nhk_gnd.h"
#include "buildings/ui/tform_bauteileinrichtung.h"
#include "buildings/ui/tform_bruttorauminhalt.h"
#include "buildings/ui/tform_gebaeudewert.h"
#include "buildings/ui/tform_gnd.h"
#include "buildings/ui/tform_objektart_geb_bildschirm.h"
#include "buildings/ui/tform_objektart_gebaeude.h"
#include "buildings/ui/tform_pauschprozeinzel.h"
#include "core/eingabegrenzen.h"
#include "platform/registry/registry.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

using namespace qz;
using namespace qz::test;

namespace {

// Base fixture of the building tests in this file. GoogleTest builds a new fixture object for each
// test, so dialoge starts with no recorded texts and no queued answers, and message counts can be
// compared with absolute numbers. A test that expects a question pushes its answer into
// dialoge.answers before it clicks.
class GebaeudeFensterTest : public GebaeudeTest
{
protected:
    // Reads a column of the current row as a double. Where a test cares whether a column is empty
    // it asks isNull() itself instead of comparing a number.
    double zahl(data::DataSet &ds, const char *spalte) { return F(ds, spalte).asFloat(); }
    RecordingDialogs dialoge;
};

} // namespace

// Calls Zeilen_Anlegen directly, without a page. Its first argument is the read-only flag, and its
// result tells whether rows were created: false when read-only, true on the first writable call,
// and false again once both the building and the Sachwert row exist.
TEST_F(GebaeudeFensterTest, AWritableFirstDisplayCreatesTheMainBuildingAndTheSachwertRow)
{
    oeffnen();
    ASSERT_TRUE(g().isEmpty());
    // read-only: nothing is created
    EXPECT_FALSE(buildings::Zeilen_Anlegen(true, gebaeude->IBQuery_Sachwert(), g()));
    EXPECT_TRUE(g().isEmpty());
    EXPECT_TRUE(buildings::Zeilen_Anlegen(false, gebaeude->IBQuery_Sachwert(), g()));
    // An ASSERT, because the field checks below read the current row and mean nothing unless
    // exactly one exists.
    ASSERT_EQ(g().recordCount(), 1);
    EXPECT_EQ(F(g(), "HAUPTGEBAEUDE").asInteger(), 1);
    EXPECT_TRUE(F(g(), "BEZEICHNUNG").isNull());
    EXPECT_EQ(F(g(), "CALC_STR_BERART").asString(), QStringLiteral("differenziert"));
    EXPECT_FALSE(gebaeude->IBQuery_Sachwert().isEmpty());
    // a second display adds nothing
    EXPECT_FALSE(buildings::Zeilen_Anlegen(false, gebaeude->IBQuery_Sachwert(), g()));
    // Counts by SQL as well, so that the result does not rest on the record count of the open
    // dataset alone.
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = :ID"), dm->Offene_Vertrags_ID())
            .toInt(),
        1);
}

// Same creation as above, but triggered by showing the page: the test adds no building itself, so
// the one row found afterwards comes from the display.
TEST_F(GebaeudeFensterTest, TheBuildingTabShowsBuildingsOnlyWhenWritable)
{
    oeffnen();
    TForm_Objektart_Gebaeude seite(dm->Dienste());
    seite.show();
    EXPECT_EQ(g().recordCount(), 1);
    EXPECT_EQ(F(g(), "HAUPTGEBAEUDE").asInteger(), 1);
    seite.close();
}

// Fills the classifications of both models side by side, then lets Setze_NHK_Modell_Daten decide
// from NHK_BASISTABELLE in the building which of the two survives. Both datasets are passed in
// each time, and the one that does not belong to the chosen model loses its values.
TEST_F(GebaeudeFensterTest, ModelChoiceClearsTheClassificationThatNoLongerFits)
{
    oeffnen();
    neuesGebaeude({{"NHK_BASISTABELLE", 1}, {"NHK_BASISJAHR", 2000}});
    data::Query &n2000 = nhk2000->IBQuery_NHK_2000();
    ASSERT_TRUE(n2000.isActive());
    ASSERT_FALSE(n2000.isEmpty());
    setze(n2000,
          {{"NUTZUNGSGRUPPE", QStringLiteral("Wohnhäuser")}, {"GEWICHT_MITTEL", 40}, {"AUSSTATTUNGSSTANDARD", 11}});
    data::Query &n2010 = DM_NHK2010()->IBQuery_NHK_2010();
    setze(n2010, {{"NUTZUNGSGRUPPE", QStringLiteral("Mehrfamilienhäuser")}, {"GEWICHT_2", 100}});
    // NHK 2000 stays valid: the NHK 2010 classification is cleared
    buildings::Setze_NHK_Modell_Daten(g(), &n2000, &n2010);
    // The surviving side is checked too; a routine that emptied both datasets would otherwise
    // pass.
    EXPECT_EQ(F(n2000, "NUTZUNGSGRUPPE").asString(), QStringLiteral("Wohnhäuser"));
    EXPECT_TRUE(F(n2010, "NUTZUNGSGRUPPE").isNull());
    EXPECT_TRUE(F(n2010, "GEWICHT_2").isNull());
    // model 3: the NHK 2000 classification goes and the base year becomes 2010
    setze(g(), {{"NHK_BASISTABELLE", 3}});
    buildings::Setze_NHK_Modell_Daten(g(), &n2000, &n2010);
    EXPECT_TRUE(F(n2000, "NUTZUNGSGRUPPE").isNull());
    EXPECT_TRUE(F(n2000, "GEWICHT_MITTEL").isNull());
    EXPECT_TRUE(F(n2000, "AUSSTATTUNGSSTANDARD").isNull());
    // The test changed NHK_BASISTABELLE alone, so the step from 2000 to 2010 must have been made
    // by Setze_NHK_Modell_Daten.
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 2010);
}

// Follows one area value through three states: first entry creates the unit, a new value
// overwrites it, and an emptied value empties the unit's area. The record count staying at 1 after
// the second step shows that the existing unit was reused.
TEST_F(GebaeudeFensterTest, LivingAreaKeepsItsOneRentalUnitInStep)
{
    oeffnen();
    neuesGebaeude();
    data::Query &m = gebaeude->IBQuery_Mieteinheiten();
    // Works in two stages. The units are copied into a plain list, Flaeche_Abgleichen derives from
    // that list what has to happen, and Flaechenabgleich_Ausfuehren applies the outcome to the
    // dataset. The 1 passed to both is the kind of use, the same value that a new unit gets in
    // NUTZUNG_PRIVAT.
    auto abgleich = [&](std::optional<double> v) {
        std::vector<buildings::Einheit> e;
        // A null area is handed on as nullopt, so that "no area entered" stays distinct from an
        // area of 0.
        for (m.first(); !m.eof(); m.next())
            e.push_back({F(m, "NUTZUNG_PRIVAT").asInteger(),
                         F(m, "FLAECHE").isNull() ? std::nullopt : std::optional<double>(F(m, "FLAECHE").asFloat())});
        const auto a = buildings::Flaeche_Abgleichen(e, 1, v);
        buildings::Flaechenabgleich_Ausfuehren(m, a, 1);
        return a;
    };
    abgleich(80.0);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_DOUBLE_EQ(zahl(m, "FLAECHE"), 80);
    EXPECT_EQ(F(m, "NUTZUNG_PRIVAT").asInteger(), 1);
    abgleich(75.0);
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_DOUBLE_EQ(zahl(m, "FLAECHE"), 75);
    abgleich(std::nullopt);
    EXPECT_TRUE(F(m, "FLAECHE").isNull());
}

// The dialog switches BERECHNUNGSART to 1 as soon as it is shown, so leaving it without
// confirmation has to undo that switch as well as the value. Each dialog lives in its own block
// and is destroyed before the result is checked. The constructor receives the value and kind the
// building had before, here 1000 and 2, which match what must be back after Cancel and after No.
TEST_F(GebaeudeFensterTest, LumpSumCancelledLeavesKindAndValue)
{
    oeffnen();
    neuesGebaeude({{"BERECHNUNGSART", 2}, {"GEBAEUDEWERT", 1000}});
    {
        TForm_Gebaeude_Pauschal d(dm->Dienste(), 1000, 2);
        d.show();
        EXPECT_EQ(F(g(), "BERECHNUNGSART").asInteger(), 1);
        d.Edit_Wert->setText(QStringLiteral("5000"));
        // The field is set as well as the edit's text, so there is a changed value in the record
        // for Cancel to take back.
        F(g(), "GEBAEUDEWERT").setAsFloat(5000);
        d.Button_Cancel->click();
    }
    EXPECT_EQ(F(g(), "BERECHNUNGSART").asInteger(), 2);
    EXPECT_DOUBLE_EQ(zahl(g(), "GEBAEUDEWERT"), 1000);
    // Cancel must not ask anything. It also makes the count of 1 further down belong to the OK
    // click.
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    // confirming on a differentiated building with a value asks; No discards
    dialoge.answers << ModalResult::No;
    {
        // The cancelled run has put the building back to kind 2 and value 1000, so the same
        // starting values apply again.
        TForm_Gebaeude_Pauschal d(dm->Dienste(), 1000, 2);
        d.show();
        F(g(), "GEBAEUDEWERT").setAsFloat(5000);
        d.Button_OK->click();
    }
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().at(0).startsWith(QStringLiteral("Der differenzierte Gebäudesachwert")));
    EXPECT_EQ(F(g(), "BERECHNUNGSART").asInteger(), 2);
    EXPECT_DOUBLE_EQ(zahl(g(), "GEBAEUDEWERT"), 1000);
    // Yes keeps the lump sum
    dialoge.answers << ModalResult::Yes;
    {
        TForm_Gebaeude_Pauschal d(dm->Dienste(), 1000, 2);
        d.show();
        F(g(), "GEBAEUDEWERT").setAsFloat(5000);
        d.Button_OK->click();
    }
    EXPECT_EQ(F(g(), "BERECHNUNGSART").asInteger(), 1);
    EXPECT_DOUBLE_EQ(zahl(g(), "GEBAEUDEWERT"), 5000);
    // a building without value switches without a question
    const int fragen = dialoge.texts().size();
    {
        // The record still holds 5000 from the confirmed lump sum. The 0 passed as previous value
        // is what stands for a building without value here, and the 1 is the lump-sum kind being
        // left.
        TForm_Gebaeudewert d(dm->Dienste(), 0, 1);
        d.show();
        d.Button_OK->click();
    }
    // Compared with the count taken before the block, because the two earlier questions are still
    // recorded.
    EXPECT_EQ(dialoge.texts().size(), fragen);
    EXPECT_EQ(F(g(), "BERECHNUNGSART").asInteger(), 2);
}

// Runs the whole chain from one production cost and checks each link, so that a failure shows the
// step where the figures part. Afterwards the same building is switched to the other model to show
// that the incidental costs drop out.
TEST_F(GebaeudeFensterTest, IncidentalCostsAndTheValueChain)
{
    oeffnen();
    neuesGebaeude({{"NHK_BASISTABELLE", 1},
                   {"NHK_BASISJAHR", 2000},
                   {"HERSTELLUNGSWERT", 200000},
                   {"BNK_PROZ", 15},
                   {"BKFR", 1},
                   {"AWM_PROZ", 25},
                   {"BERECHNUNGSART", 2}});
    gebaeude->Berechne_Gebaeudewert();
    EXPECT_DOUBLE_EQ(zahl(g(), "HERSTELLUNGSWERT_OBNK"), 200000);
    // 15 % of 200000 is 30000, which makes 230000 including incidental costs. The depreciation of
    // 25 % is taken from that larger sum, 57500, and leaves 172500. Taken from the 200000 it would
    // be 50000.
    EXPECT_DOUBLE_EQ(zahl(g(), "BNK_WERT"), 30000);
    EXPECT_DOUBLE_EQ(zahl(g(), "HERSTELLUNGSWERT_IBNK"), 230000);
    EXPECT_DOUBLE_EQ(zahl(g(), "AWM_WERT"), 57500);
    EXPECT_DOUBLE_EQ(zahl(g(), "ZEITWERT"), 172500);
    EXPECT_DOUBLE_EQ(zahl(g(), "GEBAEUDEWERT"), 172500);
    // the incidental-cost dialog computes the amount when the percentage is left
    {
        TForm_Baunebenkosten d(dm->Dienste());
        d.show();
        F(g(), "BNK_PROZ").setAsFloat(10);
        d.Berechne();
        // 10 % of the 200000 without incidental costs. Using the 230000 that already includes them
        // would give 23000.
        EXPECT_DOUBLE_EQ(zahl(g(), "BNK_WERT"), 20000);
        d.Button_OK->click();
    }
    // NHK 2010 has no incidental costs in the chain
    setze(g(), {{"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}});
    gebaeude->Berechne_Gebaeudewert();
    // The amount of 20000 left by the dialog must be emptied, not just ignored, and the cost
    // including incidental costs falls back to the plain production cost.
    EXPECT_TRUE(F(g(), "BNK_WERT").isNull());
    EXPECT_DOUBLE_EQ(zahl(g(), "HERSTELLUNGSWERT_IBNK"), 200000);
}

// Attic height and roof pitch exclude each other: whichever field holds a value other than 0
// disables the edit of the other one. DBEdit5 is the attic height and DBEdit6 the pitch, as the
// enabled states below show. The starting building has a height of 2.5, so the pitch is locked on
// first display.
TEST_F(GebaeudeFensterTest, GrossVolumeTakesEitherAtticHeightOrRoofPitch)
{
    oeffnen();
    neuesGebaeude(
        {{"BRI_LAENGE", 10}, {"BRI_BREITE", 8}, {"BRI_HOEHE_VG", 3}, {"BRI_ANZAHL_VG", 2}, {"BRI_HOEHE_DG", 2.5}});
    TForm_Bruttorauminhalt d;
    d.show();
    EXPECT_FALSE(d.DBEdit6->isEnabled());
    EXPECT_TRUE(d.DBEdit6->text().isEmpty());
    EXPECT_TRUE(d.DBEdit5->isEnabled());
    // Two full storeys of 3 give 6, and the attic counts with half its height, 2.5 / 2 = 1.25.
    // With a base of 10 by 8 that is 80 * 7.25 = 580.
    EXPECT_DOUBLE_EQ(zahl(g(), "KUBUS"), 10 * 8 * (6 + 1.25));
    // A height of 0 counts as not entered and frees the pitch. The value is written to the field
    // in code, so the test calls Check_Berechnung itself to bring the edits into line.
    F(g(), "BRI_HOEHE_DG").setAsFloat(0);
    d.Check_Berechnung();
    EXPECT_TRUE(d.DBEdit6->isEnabled());
    F(g(), "BRI_DACHNEIGUNG").setAsFloat(45);
    d.Check_Berechnung();
    EXPECT_FALSE(d.DBEdit5->isEnabled());
    // Back to 0 on the second field as well: the lock has to open in both directions, or a user
    // who typed a pitch could not return to a height.
    F(g(), "BRI_DACHNEIGUNG").setAsFloat(0);
    d.Check_Berechnung();
    EXPECT_TRUE(d.DBEdit5->isEnabled());
    d.Button_Cancel->click();
}

// The sum of the parts is written to BBW_WERT when a part is posted, not when the dialog is
// confirmed. The rows themselves outlive a Cancel, so a sum that was rolled back would no longer
// match them.
TEST_F(GebaeudeFensterTest, SpecialPartsClosedWithoutOkKeepTheSumOfThePostedRows)
{
    oeffnen();
    neuesGebaeude({{"BBW_ART", 0}, {"HERSTELLUNGSWERT", 100000}});
    {
        TForm_BauteilEinrichtung d(dm->Dienste());
        // Set before show(), so that the dialog knows the kind of parts when it first displays
        // them.
        d.Bauteil_Art = 1;
        d.show();
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        data::Query &b = gebaeude->IBQuery_BauteilEinrichtung();
        b.append();
        F(b, "BEZEICHNUNG").setAsString(QStringLiteral("Balkon"));
        F(b, "WERT").setAsFloat(1200);
        b.post();
        // Checked while the dialog is still open, which ties the new sum to post() and not to
        // closing.
        EXPECT_DOUBLE_EQ(zahl(g(), "BBW_WERT"), 1200);
        // closed with Cancel: the row stays posted, and so does its sum
        d.done(2);
    }
    EXPECT_DOUBLE_EQ(zahl(g(), "BBW_WERT"), 1200);
    // Read back by SQL to show that the sum has reached the table and does not sit in an unposted
    // edit of the building.
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT BBW_WERT FROM GEBAEUDE WHERE ID = :ID"), F(g(), "ID").value()).toDouble(), 1200);
}

// The counterpart for outdoor facilities, whose sum goes into the Sachwert row instead of the
// building. Here the sum must follow a deletion as well as new rows.
TEST_F(GebaeudeFensterTest, OutdoorFacilitiesClosedWithoutOkKeepTheSumOfThePostedRows)
{
    oeffnen();
    neuesGebaeude();
    data::Query &s = gebaeude->IBQuery_Sachwert();
    // The dialog needs a Sachwert row to hold the kind and the sum. No page is shown in this test
    // that would create one, so the test adds it if it is missing.
    if (s.isEmpty()) {
        s.append();
        s.post();
    }
    setze(s, {{"AAN_ART", 2}});
    gebaeude->IBQuery_Aussenanlagen().open();
    {
        TForm_Aussenanlagen d;
        // Names the column from which the dialog takes the kind. The 2 stored there appears in the
        // box as "Einzelaufstellung".
        d.Art_Feld = QStringLiteral("AAN_ART");
        d.show();
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Einzelaufstellung"));
        data::Query &a = gebaeude->IBQuery_Aussenanlagen();
        for (double w : {500.0, 700.0}) {
            a.append();
            // This table spells its column BEZEICHUNG, unlike BEZEICHNUNG in the special parts and
            // the building; the name has to match the table.
            F(a, "BEZEICHUNG").setAsString(QStringLiteral("Zaun"));
            F(a, "WERT").setAsFloat(w);
            a.post();
        }
        EXPECT_DOUBLE_EQ(zahl(s, "AAN_WERT"), 1200);
        // The current row is the one posted last, so 700 goes and 500 remains of the 1200.
        a.deleteRecord();
        EXPECT_DOUBLE_EQ(zahl(s, "AAN_WERT"), 500);
        d.done(2);
    }
    // The facilities are closed before the last check, so the sum must stand in the Sachwert row
    // by itself.
    gebaeude->IBQuery_Aussenanlagen().close();
    EXPECT_DOUBLE_EQ(zahl(s, "AAN_WERT"), 500);
    // The sum must not leave the Sachwert row in an open edit after the dialog has gone.
    EXPECT_NE(s.state(), data::DataSetState::Edit);
}

// Drives the tip window through the callback that Zeige_Tipp is given in place of a waiting user:
// it receives the window, reads the text, sets the box and clicks. The result tells whether the
// window was shown. The order of the three calls matters, because ticking the box in the second
// one suppresses the third.
TEST_F(GebaeudeFensterTest, TipShownUntilSwitchedOff)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("tipps")));
    QFile f(ordner.filePath(QStringLiteral("tipps/ImmowertV_23_Satz2")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In RTF the single space after a control word ends that word and is not text. The spaces
    // after \rtf1, \b and \b0 therefore vanish while the one after "Das" stays, giving "Das
    // Baujahr." with the full stop directly after the word.
    f.write("{\\rtf1 Das \\b Baujahr\\b0 .}");
    f.close();
    // A value left from an earlier run would keep the tip switched off and make the first call
    // return false.
    Registry().deleteValue(QStringLiteral("Software\\QZSoftware\\Quendra\\Tipps\\"), QStringLiteral("TESTTIPP"));
    QString gezeigt;
    auto zeigen = [&](bool abschalten) {
        return TfrmTippFenster::Zeige_Tipp(QStringLiteral("ImmowertV_23_Satz2"), QStringLiteral("TESTTIPP"),
                                           ordner.path(), [&](TfrmTippFenster &fenster) {
                                               // Copied out here, because the window is reachable
                                               // only inside the callback.
                                               gezeigt = fenster.RichEdit1->toPlainText();
                                               fenster.show();
                                               EXPECT_FALSE(fenster.CheckBox1->isChecked());
                                               fenster.CheckBox1->setChecked(abschalten);
                                               fenster.BitBtn1->click();
                                           });
    };
    EXPECT_TRUE(zeigen(false));
    EXPECT_EQ(gezeigt, QStringLiteral("Das Baujahr."));
    EXPECT_FALSE(TfrmTippFenster::Abgeschaltet(QStringLiteral("TESTTIPP")));
    EXPECT_TRUE(zeigen(true));
    EXPECT_TRUE(TfrmTippFenster::Abgeschaltet(QStringLiteral("TESTTIPP")));
    // Without clearing, the text of the second call would still be there and the check for an
    // empty string would fail.
    gezeigt.clear();
    EXPECT_FALSE(zeigen(false));
    EXPECT_TRUE(gezeigt.isEmpty());
    // a missing file shows nothing
    Registry().deleteValue(QStringLiteral("Software\\QZSoftware\\Quendra\\Tipps\\"), QStringLiteral("TESTTIPP"));
    // The switch-off value has been removed just before, so the missing file is the one reason
    // left for showing nothing. The callback reports a failure if it is reached at all.
    EXPECT_FALSE(TfrmTippFenster::Zeige_Tipp(QStringLiteral("fehlt"), QStringLiteral("TESTTIPP"), ordner.path(),
                                             [](TfrmTippFenster &) { ADD_FAILURE(); }));
}

// Takes the useful life of NHK 2000 from table rows made for this test, first from weighted
// shares, then from the equipment standard alone, and finally with no matching row. The building
// stores group, kind and type as names, so the lookup has to go through BEZ to the IDs 901, 902
// and 903 before it can find the GND rows.
TEST_F(GebaeudeFensterTest, NHK2000UsefulLifeWeightedByTheEquipmentShares)
{
    oeffnen();
    ausfuehren(QStringLiteral("INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (901, 'Testgruppe', 1)"));
    ausfuehren(
        QStringLiteral("INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (902, 'Testart', 901)"));
    ausfuehren(QStringLiteral("INSERT INTO N_NHK2000_GEBAEUDETYP (ID, BEZ) VALUES (903, 'Testtyp')"));
    // Std 4 "mittel" 80 years, Std 3 "gehoben" 90 years
    ausfuehren(QStringLiteral("INSERT INTO N_NHK2000_GND (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, GND) "
                              "VALUES (1, 902, 4, 903, 80)"));
    ausfuehren(QStringLiteral("INSERT INTO N_NHK2000_GND (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, GND) "
                              "VALUES (2, 902, 3, 903, 90)"));
    neuesGebaeude({{"NHK_BASISTABELLE", 1}, {"NHK_BASISJAHR", 2000}});
    data::Query &n = nhk2000->IBQuery_NHK_2000();
    ASSERT_FALSE(n.isEmpty());
    setze(n, {{"NUTZUNGSGRUPPE", QStringLiteral("Testgruppe")},
              {"GEBAEUDEART", QStringLiteral("Testart")},
              {"GEBAEUDETYP", QStringLiteral("Testtyp")},
              {"GEWICHT_MITTEL", 60},
              {"GEWICHT_GEHOBEN", 40}});
    // 60 % of 80 years is 48 and 40 % of 90 years is 36, together 84.
    EXPECT_EQ(Berechne_GND_Amin2(dm->Dienste().Datenbank, g()), 84);
    {
        TForm_Alterswertminderung_GND d(dm->Dienste().Datenbank);
        d.show();
        // The panels run from "einfach" at 0 over "mittel" at 1 to "gehoben" at 2, while
        // ID_STANDARD in the table runs the other way, with 4 for "mittel" and 3 for "gehoben".
        // The text uses the German decimal comma.
        EXPECT_EQ(d.pnlProz[1]->text(), QStringLiteral("60,00"));
        EXPECT_EQ(d.pnlGND[2]->text(), QStringLiteral("90"));
        EXPECT_TRUE(d.pnlGND[0]->text().isEmpty()); // no row for "einfach"
        EXPECT_EQ(d.pnlGesamt->text(), QStringLiteral("84"));
        d.Button_OK->click();
        EXPECT_EQ(d.GND_Ergebnis, 84);
    }
    // no shares but the equipment standard "mittel bis gehoben": 50/50
    setze(n, {{"GEWICHT_MITTEL", 0}, {"GEWICHT_GEHOBEN", 0}, {"AUSSTATTUNGSSTANDARD", 11}});
    // With both shares at 0 the standard 11 stands for two neighbouring levels in equal parts: (80
    // + 90) / 2 = 85.
    EXPECT_EQ(Berechne_GND_Amin2(dm->Dienste().Datenbank, g()), 85);
    // the age-depreciation dialog proposes it for a building without GND
    EXPECT_TRUE(F(g(), "GND").isNull());
    {
        TForm_Alterswertminderung d(dm->Dienste());
        // Replaces the dialog's hint with an empty function, so that no hint window gets in the
        // way of the test.
        d.Hinweis_Zeigen = [] {};
        d.show();
        EXPECT_EQ(F(g(), "GND").asInteger(), 85);
        EXPECT_EQ(F(g(), "AWM_ART").asInteger(), 1); // an empty model becomes "linear"
        // a remaining life set elsewhere (the remaining-life form): the factor
        // shown follows the building's, linear 60/85
        setze(g(), {{"RND", 60}});
        DM_Gebaeude->Berechne_Alterswertminderung();
        // 60 / 85 is 0.70588, rounded to four places. The factor shown is the share of the life
        // that remains, not the share already lost.
        EXPECT_EQ(d.Label_Faktor->text(), QStringLiteral("0,7059"));
        d.Button_OK->click();
    }
    EXPECT_EQ(F(g(), "GND").asInteger(), 85);
    // without any row: the dialog answers -1
    setze(n, {{"GEBAEUDETYP", QStringLiteral("anderer Typ")}});
    TForm_Alterswertminderung_GND d(dm->Dienste().Datenbank);
    d.show();
    EXPECT_TRUE(d.pnlGesamt->text().isEmpty());
    d.Button_OK->click();
    EXPECT_EQ(d.GND_Ergebnis, -1);
}

// Derives the useful life of NHK 2010 from the five level columns GND1 to GND5 of one row. An
// unweighted standard value is split between the two levels around it, while with the weighting
// flag set the stored shares are used.
TEST_F(GebaeudeFensterTest, NHK2010UsefulLifeFromTheLevelsOfTheStandardValue)
{
    oeffnen();
    ausfuehren(
        QStringLiteral("INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, SORT_ORDER) VALUES (911, 'Gruppe10', 1)"));
    ausfuehren(
        QStringLiteral("INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (912, 911, 'Art10')"));
    ausfuehren(QStringLiteral("INSERT INTO N_NHK2010_GND (ID, ID_GEBAEUDEART, GND1, GND2, GND3, GND4, GND5) "
                              "VALUES (913, 912, 55, 60, 70, 75, 80)"));
    neuesGebaeude({{"NHK_BASISTABELLE", 3}, {"NHK_BASISJAHR", 2010}});
    data::Query &n = DM_NHK2010()->IBQuery_NHK_2010();
    ASSERT_FALSE(n.isEmpty());
    // 2.3 not weighted: 70 % level 2 (60 years) and 30 % level 3 (70 years)
    setze(n, {{"NUTZUNGSGRUPPE", QStringLiteral("Gruppe10")},
              {"GEBAEUDEART", QStringLiteral("Art10")},
              {"STANDARD_WERT", 2.3},
              {"STANDARD", -1}});
    // The fraction 0.3 goes to level 3 and the remaining 0.7 to level 2: 0.7 * 60 + 0.3 * 70 = 42
    // + 21 = 63.
    EXPECT_EQ(buildings::NHK2010_Berechne_GND(dm->Dienste().Datenbank, g()), 63);
    {
        TForm_Best_GND_N10 d;
        // This is the ID of the building kind, by which N_NHK2010_GND refers to it, and not the ID
        // 913 of the GND row itself.
        d.ID_Gebaeudeart_GND = 912;
        d.show();
        // The test stored no shares; showing the dialog works them out from 2.3 and writes them
        // into the record.
        EXPECT_DOUBLE_EQ(F(n, "GEWICHT_2").asFloat(), 70);
        EXPECT_DOUBLE_EQ(F(n, "GEWICHT_3").asFloat(), 30);
        // Anteil counts from 0, so index 1 is level 2 and index 2 is level 3. Level 1 has no share
        // and its input is locked.
        EXPECT_TRUE(d.Anteil[1]->isEnabled());
        EXPECT_TRUE(d.Anteil[2]->isEnabled());
        EXPECT_FALSE(d.Anteil[0]->isEnabled());
        EXPECT_EQ(F(g(), "GND").asInteger(), 63);
        EXPECT_EQ(F(g(), "GND_GERUNDET").asInteger(), 63);
        // Cancel after the first computation keeps the computed GND (it was empty)
        d.Button_Cancel->click();
    }
    EXPECT_EQ(F(g(), "GND").asInteger(), 63);
    // weighted 50/50 on 60 and 65: 62.5 goes to the even 62
    ausfuehren(QStringLiteral("UPDATE N_NHK2010_GND SET GND3 = 65 WHERE ID = 913"));
    setze(n, {{"FLAG_GEWICHTETE_NHK", 1}, {"GEWICHT_2", 50}, {"GEWICHT_3", 50}});
    EXPECT_EQ(buildings::NHK2010_Berechne_GND(dm->Dienste().Datenbank, g()), 62);
}

namespace {

// Adds the contract setups the page tests need: a built-up plot open for editing, or the same
// contract reopened read-only. The choice of helper decides whether showing a page may create
// rows.
class GebaeudeSeiteTest : public GebaeudeFensterTest
{
protected:
    // The constructor runs before the test body, so the value is in place when a helper opens the
    // contract.
    GebaeudeSeiteTest() { window.benutzer = 1; }
    // The contract saved and opened again read-only.
    void lesend()
    {
        // The plot data has to be written first, while the contract can still be edited.
        bebaut();
        lesendNeuOeffnen();
    }

    // A contract of a built-up plot with its buildings opened.
    void bebaut()
    {
        oeffnen();
        setze(*dm->IBQuery_Vertragsdaten, {{"VIEW_TEILMARKT", 2}, {"VIEW_OBJEKTART", 6}, {"ART", 2}});
    }
};

} // namespace

TEST_F(GebaeudeSeiteTest, ReadOnlyDisplayCreatesNoBuilding)
{
    lesend();
    ASSERT_TRUE(dm->Get_Read_Only());
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    EXPECT_TRUE(g().isEmpty());
    // isVisibleTo() asks whether the widget would be seen if the page itself were shown, so the
    // answer does not depend on the state of the page's own window.
    EXPECT_FALSE(seite.DBNavigator2->isVisibleTo(&seite));
    seite.close();
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = :ID"), dm->Offene_Vertrags_ID())
            .toInt(),
        0);
}

// Follows one page through several model changes in a row. Each step builds on the state left by
// the one before: the useful life of 80 entered midway stays in the building, and the order of the
// blocks cannot be changed freely.
TEST_F(GebaeudeSeiteTest, FirstWritableDisplayCreatesTheBuilding)
{
    bebaut();
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    ASSERT_EQ(g().recordCount(), 1);
    EXPECT_EQ(F(g(), "HAUPTGEBAEUDE").asInteger(), 1);
    EXPECT_TRUE(seite.Label_Vermietung->isVisibleTo(&seite)) << F(*dm->IBQuery_Vertragsdaten, "ART").asInteger();
    // neither the first display nor the first choice of a model for a
    // building without figures names a model change: there is nothing to
    // check; a change after a figure was worked out does
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    // Setting the index in code moves no focus, so the test calls the handler for leaving the box
    // itself.
    seite.Modell->setCurrentIndex(1);
    seite.Modell_Verlassen();
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    Edit_DataSet(g());
    // This is the figure that makes the next change of model worth a message. Without it the
    // building would still count as having nothing to check.
    F(g(), "GND").setAsInteger(80);
    seite.Modell->setCurrentIndex(0);
    seite.Basisjahr->setEditText(QStringLiteral("2000"));
    seite.Modell_Verlassen();
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts().at(0).startsWith(QStringLiteral("Sie haben das NHK - Modell geändert.")));
    // Leaving the year box is run as well, so that the model and the typed year have both been
    // taken over before the fields are read.
    seite.Basisjahr_Verlassen();
    EXPECT_EQ(F(g(), "NHK_BASISTABELLE").asInteger(), 0);
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 2000);
    EXPECT_TRUE(seite.Panel_NHK2000->isVisibleTo(&seite));
    EXPECT_FALSE(seite.Panel_NHK2010->isVisibleTo(&seite));
    // "individuell" hides both panels and the useful-life assistant
    seite.Modell->setCurrentIndex(2);
    seite.Modell_Verlassen();
    EXPECT_FALSE(seite.Panel_NHK2000->isVisibleTo(&seite));
    EXPECT_FALSE(seite.Button_GND->isVisibleTo(&seite));
    // NHK 2010 sets the base year and renames the reference entry, keeping the selection
    seite.Bezugseinheit->setCurrentIndex(2);
    seite.Modell->setCurrentIndex(3);
    seite.Modell_Verlassen();
    EXPECT_EQ(F(g(), "NHK_BASISJAHR").asInteger(), 2010);
    EXPECT_EQ(seite.Bezugseinheit->itemText(2), QStringLiteral("Wohnfläche (WF)"));
    EXPECT_EQ(seite.Bezugseinheit->currentIndex(), 2);
    seite.close();
}

// Covers the two places where the page touches several rows: the area entered against the rental
// units, and the main-building mark, which must move from one building to the other without
// leaving two.
TEST_F(GebaeudeSeiteTest, AreaAgainstRentalUnitsAndTheMainBuilding)
{
    bebaut();
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    ASSERT_EQ(g().recordCount(), 1);
    const int erstes = F(g(), "ID").asInteger();
    seite.Edit_Wohnflaeche->setText(QStringLiteral("80"));
    // The 1 stands for the residential area. No unit exists yet, so leaving the edit creates one
    // with the entered 80.
    seite.Flaeche_Verlassen(1);
    data::Query &m = gebaeude->IBQuery_Mieteinheiten();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_DOUBLE_EQ(F(m, "FLAECHE").asFloat(), 80);
    // The transfer from the area to the units has to lower its flag again when it is finished.
    EXPECT_FALSE(dm->Mieteinheiten_aus_Flaeche_Aktiv);
    // a second residential unit: the sums differ, nothing is written
    m.append();
    F(m, "FLAECHE").setAsFloat(45);
    F(m, "NUTZUNG_PRIVAT").setAsInteger(1);
    m.post();
    // The two units add up to 80 + 45 = 125, which differs from the entered 100. With more than
    // one unit there is no single row that could take the difference, so the user gets a message.
    seite.Edit_Wohnflaeche->setText(QStringLiteral("100"));
    seite.Flaeche_Verlassen(1);
    // last() must not be called on an empty list, hence the ASSERT before it.
    ASSERT_FALSE(dialoge.texts().isEmpty());
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Die Summe der Wohnflächen der Mieteinheiten ist nicht identisch "
                                                     "mit der angegebenen Wohnfläche."));
    // a second building becomes the main building; exactly one is
    seite.Gebaeude_Einfuegen();
    // Posted first, so that the new row is in the table for the SQL checks below.
    Post_DataSet(g());
    const int zweites = F(g(), "ID").asInteger();
    ASSERT_NE(zweites, erstes);
    seite.Hauptgebaeude_Festlegen();
    // A count of 1 shows that the first building lost its mark; the next check shows that the
    // second one holds it.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE HAUPTGEBAEUDE = 1 AND ID_VERTRAGSDATEN = :ID"),
                   dm->Offene_Vertrags_ID())
                  .toInt(),
              1);
    EXPECT_EQ(wert(QStringLiteral("SELECT HAUPTGEBAEUDE FROM GEBAEUDE WHERE ID = :ID"), zweites).toInt(), 1);
    seite.close();
}

TEST_F(GebaeudeSeiteTest, EquipmentStandardFromTheNHK2000Shares)
{
    bebaut();
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    setze(g(), {{"NHK_BASISTABELLE", 1}, {"NHK_BASISJAHR", 2000}});
    // The shares stand in the order of the levels, so index 1 is "mittel" and index 2 "gehoben".
    // Two neighbouring levels of 40 and 60 yield the in-between standard 11, and the shares
    // themselves are stored as well.
    const double anteile[5] = {0, 40, 60, 0, 0};
    seite.N2000_Ausstattung_Uebernehmen(anteile);
    data::Query &n = nhk2000->IBQuery_NHK_2000();
    EXPECT_EQ(F(n, "AUSSTATTUNGSSTANDARD").asInteger(), 11);
    EXPECT_EQ(seite.N2000_Ausstattung->currentText(), QStringLiteral("mittel bis gehoben"));
    EXPECT_DOUBLE_EQ(F(n, "GEWICHT_GEHOBEN").asFloat(), 60);
    seite.close();
}

// The building page keeps what it holds when it closes; the NHK 2010
// record the opening made for a building without one is not among it while
// nobody entered anything (the page's unticked boxes and zeros are nothing
// entered): an unchanged save adds no empty record.
TEST_F(GebaeudeSeiteTest, ClosingThePageStoresNoEmptyNhk2010Record)
{
    bebaut();
    int id = 0;
    {
        TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
        seite.show();
        ASSERT_EQ(g().recordCount(), 1);
        // Kept outside the block, since the counts after the page has closed still need the ID.
        id = F(g(), "ID").asInteger();
        seite.Modell->setCurrentIndex(3);
        seite.Modell_Verlassen();
        ASSERT_TRUE(DM_NHK2010()->IBQuery_NHK_2010().isActive());
        // The record exists in the dataset in state Insert and has not reached the table, which is
        // why closing can still drop it.
        EXPECT_EQ(DM_NHK2010()->IBQuery_NHK_2010().state(), data::DataSetState::Insert);
        seite.close();
    }
    // Runs the step before posting once more after the page is gone; it must not store the empty
    // record late.
    gebaeude->Vor_Post();
    const QString zaehle = QStringLiteral("SELECT COUNT(*) FROM NHK_2010 WHERE ID_GEBAEUDE=:ID");
    EXPECT_EQ(wert(zaehle, id).toInt(), 0);
    // something entered is stored on the same road
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    setze(DM_NHK2010()->IBQuery_NHK_2010(), {{"GEBAEUDETYP", QStringLiteral("1.01")}});
    seite.close();
    // Closing the page is enough to store the entered type; Vor_Post is not called a second time.
    EXPECT_EQ(wert(zaehle, id).toInt(), 1);
}

// A read-only contract is used because showing the list on it leaves the contract without a
// building. Both kinds of value dialog must then refuse, with one message for each call.
TEST_F(GebaeudeSeiteTest, BuildingListRefusesValueDialogsWithoutBuilding)
{
    lesend();
    TForm_Gebaeudeliste liste(dm->Dienste());
    liste.show();
    EXPECT_FALSE(liste.Wertdialog(true));
    EXPECT_FALSE(liste.Wertdialog(false));
    ASSERT_EQ(dialoge.texts().size(), 2);
    EXPECT_EQ(dialoge.texts().at(0), QStringLiteral("Sie müssen zuerst ein Gebäude anlegen, bevor sie einen "
                                                    "Gebäudesachwert ermitteln können."));
}

// Two index tables get rows with different IDs and values, so that a write into the wrong one
// shows up. The series is opened on the office table, and the standard table must be the same at
// the end as at the start.
TEST_F(GebaeudeFensterTest, PriceIndexSeriesWritesIntoTheTableItReads)
{
    oeffnen();
    ausfuehren(
        QStringLiteral("INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR, QUARTAL, B2010) VALUES (57, 2020, 1, 120)"));
    ausfuehren(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, B2010) VALUES (3, 2020, 1, 110)"));
    // An empty building kind leads to the standard series.
    EXPECT_EQ(TForm_BPI_Kopie::Indextabelle(QString()), QStringLiteral("N_BAUPREISINDEX_STD"));
    EXPECT_EQ(TForm_BPI_Kopie::Indextabelle(QStringLiteral("Bürogebäude")), QStringLiteral("N_BAUPREISINDEX_BUERO"));
    buildings::Baupreisindexreihe reihe(dm->IBDatabase_Quendra, dm->IBTransaction_Edit.get());
    // A table that is not an index series is refused with an exception before anything is opened
    // on it.
    EXPECT_THROW(reihe.Oeffnen(QStringLiteral("VERTRAGSDATEN")), std::invalid_argument);
    reihe.Oeffnen(QStringLiteral("N_BAUPREISINDEX_BUERO"));
    data::Query &q = reihe.Abfrage();
    // The rows are appended without an ID. The series has to number them on from the highest one
    // present, so 57 is followed by 58 and 59.
    for (int jahr : {2021, 2022}) {
        q.append();
        F(q, "JAHR").setAsInteger(jahr);
        F(q, "B2010").setAsFloat(125);
        q.post();
    }
    EXPECT_EQ(
        wert(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM N_BAUPREISINDEX_BUERO ORDER BY ID)")).toString(),
        QStringLiteral("57,58,59"));
    // a change reaches the office series only
    q.first();
    Edit_DataSet(q);
    F(q, "B2010").setAsFloat(121);
    q.post();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_BUERO WHERE ID = 57")).toDouble(), 121);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_STD WHERE ID = 3")).toDouble(), 110);
    // The count shows that the two new years did not land in the standard table either.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD")).toInt(), 1);
}

// A building called "Wohnhaus" exists beforehand, so the test can tell the discarded new building
// from the one that has to stay: one row must remain, both in the table and in the open dataset.
TEST_F(GebaeudeSeiteTest, NewBuildingDiscardedWithoutOk)
{
    bebaut();
    neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Wohnhaus")}});
    // Has to be set up before the next call, because that call blocks in the modal dialog. A timer
    // of 0 ms fires as soon as the dialog's own event loop runs, and then finds the dialog as the
    // active modal window.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TForm_Gebaeude_Edit *>(QApplication::activeModalWidget()))
            d->Button_Cancel->click();
    });
    Neues_Gebaeude_Erfassen(dm->Dienste(), nullptr);
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = :ID"), dm->Offene_Vertrags_ID())
            .toInt(),
        1);
    EXPECT_EQ(g().recordCount(), 1);
}

// Calls the timer's handler directly instead of waiting for it. The warning image follows
// LZS_NEGATIV in both directions, while the hint text appears once and is not repeated on the next
// tick.
TEST_F(GebaeudeSeiteTest, NegativeYieldRateWarningFollowsTheSachwertRow)
{
    bebaut();
    TForm_Objektart_Gebaeude seite(dm->Dienste());
    seite.show();
    data::Query &s = gebaeude->IBQuery_Sachwert();
    ASSERT_FALSE(s.isEmpty());
    Edit_DataSet(s);
    F(s, "LZS_NEGATIV").setAsInteger(1);
    seite.TimerLZS_Tick();
    EXPECT_TRUE(seite.ImageLZS->isVisibleTo(&seite));
    EXPECT_TRUE(seite.Letzter_Hinweis.endsWith(QStringLiteral("durch hohe Kaufpreise bei kurzen Restnutzungsdauern "
                                                              "ergeben.")));
    // Emptied by the test, so that a second hint would be noticed.
    seite.Letzter_Hinweis.clear();
    seite.TimerLZS_Tick(); // shown once
    EXPECT_TRUE(seite.Letzter_Hinweis.isEmpty());
    F(s, "LZS_NEGATIV").setAsInteger(0);
    seite.TimerLZS_Tick();
    EXPECT_FALSE(seite.ImageLZS->isVisibleTo(&seite));
    seite.close();
}

// Each row's unit names what its value is: money in euros, the yield rate
// in percent, the market factor without unit.
TEST_F(GebaeudeSeiteTest, RowsOfTheResultPageCarryTheirUnits)
{
    bebaut();
    TForm_Objektart_Gebaeude seite(dm->Dienste());
    seite.show();
    const std::pair<const char *, const char *> faelle[] = {
        {"Sachwert der Gebäude", "€"}, {"Sachwertfaktor", ""}, {"Rohertrag", "€"}, {"Liegenschaftszinssatz", "%"}};
    for (const auto &[titel, einheit] : faelle) {
        // The question mark tells a title that was not found from a row without unit. Starting
        // with an empty string, the market factor would pass even if its label were missing.
        QString gefunden = QStringLiteral("?");
        for (QLabel *l : seite.findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(titel)) {
                auto *raster = qobject_cast<QGridLayout *>(l->parentWidget()->layout());
                ASSERT_NE(raster, nullptr);
                int zeile = 0, spalte = 0, hoehe = 0, breite = 0;
                // The unit is looked up by position: the row comes from the title label, and the
                // unit stands in column 2 of the same grid.
                raster->getItemPosition(raster->indexOf(l), &zeile, &spalte, &hoehe, &breite);
                QLayoutItem *e = raster->itemAtPosition(zeile, 2);
                auto *label = e ? qobject_cast<QLabel *>(e->widget()) : nullptr;
                // An empty cell and a cell without a label both count as no unit. A null QString
                // compares equal to an empty one, so this matches the expected "".
                gefunden = label ? label->text() : QString();
            }
        EXPECT_EQ(gefunden, QString::fromUtf8(einheit)) << titel;
    }
    seite.close();
}

// Needs no fixture, since the function is called without an object or a contract. Several object
// types share one help context, and 0 and 19 land on the same context as type 1.
TEST(GebaeudeReiter, SpecialFeaturesHelpByObjectType)
{
    const std::pair<int, int> faelle[] = {{2, 102220},  {3, 103220}, {4, 105220}, {5, 104220},  {6, 104220},
                                          {7, 107220},  {9, 107220}, {8, 108220}, {10, 108220}, {13, 110220},
                                          {14, 110220}, {1, 101220}, {0, 101220}, {19, 101220}};
    for (const auto &[art, kontext] : faelle)
        EXPECT_EQ(TForm_Objektart_Gebaeude::Besonderheiten_Hilfekontext(art), kontext) << art;
}

TEST_F(GebaeudeSeiteTest, NHK2010ListsMarkTheMakersEntries)
{
    // Inserted before the page is created, so that the entries are there when it fills its lists.
    // TH_STANDARD is set to 1 for the second entry alone, and SORT_ORDER puts that entry at index
    // 1.
    for (const char *z : {"INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER) VALUES (1, "
                          "'Ein-/Zweifamilienhäuser', 1, 1)",
                          "INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ, GEBAEUDEART, SORT_ORDER, TH_STANDARD) VALUES "
                          "(2, 'Sonderbauten', 1, 2, 1)"})
        exec(QString::fromUtf8(z));
    bebaut();
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    seite.Modell->setCurrentIndex(3);
    seite.Modell_Verlassen();
    seite.Zeige_Gebaeude();
    ASSERT_EQ(seite.N2010_Nutzungsgruppe->count(), 2);
    // the guideline's entry and the maker's own carry different marks
    const QIcon richtlinie = seite.N2010_Nutzungsgruppe->itemIcon(0);
    const QIcon eigen = seite.N2010_Nutzungsgruppe->itemIcon(1);
    ASSERT_FALSE(richtlinie.isNull());
    ASSERT_FALSE(eigen.isNull());
    // QIcon has no comparison operator, so both icons are drawn at 16 pixels and the images are
    // compared.
    EXPECT_NE(richtlinie.pixmap(16).toImage(), eigen.pixmap(16).toImage());
    seite.close();
}

// Checks what leaving an edit sets off: the age is counted against the year of the contract date,
// 2020, and the fictitious year of construction in the NHK 2000 record takes precedence over the
// real one in the building.
TEST_F(GebaeudeSeiteTest, LeavingTheYearAndLifeEditsRunsTheAgeOperations)
{
    bebaut();
    setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QDate(2020, 3, 15)}});
    TForm_Objektart_Geb_Bildschirm seite(dm->Dienste());
    seite.show();
    ASSERT_EQ(g().recordCount(), 1);
    data::Query &n = nhk2000->IBQuery_NHK_2000();
    ASSERT_TRUE(n.isActive());
    // Sends the focus loss straight to the edit, so the test does not depend on which widget
    // really has the focus. sendEvent() delivers at once, so the fields can be checked on the next
    // line, and it does not take ownership of the event on the stack.
    const auto verlassen = [](QWidget *w) {
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &weg);
    };
    setze(g(), {{"BAUJAHR", 1970}});
    // the fictitious year gives the age
    setze(n, {{"BAUJAHR", 1990}});
    verlassen(seite.Edit_Fikt_Baujahr);
    // 2020 - 1990 = 30. The real year 1970 would give 50.
    EXPECT_EQ(F(g(), "GEB_ALTER").asInteger(), 30);
    // total and computed remaining life: the applied one and the fictitious year follow
    setze(g(), {{"GND", 80}, {"RND_OLD", 50}});
    verlassen(seite.Edit_GND);
    // Now the age comes from the lives, 80 - 50 = 30, and the year follows from it as 1990. The
    // figures agree with the step before, so the two ways of reaching them do not contradict each
    // other.
    EXPECT_EQ(F(g(), "GEB_ALTER").asInteger(), 30);
    EXPECT_EQ(F(g(), "RND").asInteger(), 50);
    EXPECT_EQ(F(n, "BAUJAHR").asInteger(), 50 + 2020 - 80);
    // a year of three digits is refused where it is written, the year
    // before stays
    dialoge.answers << ModalResult::No;
    EXPECT_THROW(setze(g(), {{"BAUJAHR", 197}}), Feldfehler);
    // Drops what the refused write may have recorded, so that the next check sees just the
    // messages from leaving the edit.
    dialoge.messages.clear();
    verlassen(seite.Edit_Baujahr);
    EXPECT_FALSE(dialoge.texts().contains(QStringLiteral("Ungültige Eingabe für das Feld Baujahr!")));
    EXPECT_EQ(F(g(), "BAUJAHR").asInteger(), 1970);
    seite.close();
}
