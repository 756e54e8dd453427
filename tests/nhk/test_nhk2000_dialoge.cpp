// The NHK 2000 dialogs on a small seeded catalogue: the weighted value of
// the main dialog, the modified value of a level written into its sum, and
// the municipality factor read from an unordered size table.

#include "nhk/nhk2000_rechnung.h"
#include "nhk/ui/tform_nhk2000_faktoren.h"
#include "nhk/ui/tform_nhk2000_grundwert.h"
#include "nhk/ui/tform_nhk2000_modifizierungen.h"
#include "nhk/ui/tform_nhk_2000.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace qz;
using namespace qz::test;

namespace {

// The fixture seeds a small NHK 2000 catalogue, creates one building and leaves the tests to drive
// the dialogs by direct calls. Test and dialog meet in the queries of the shared nhk2000 module: a
// test sets Standard_ID and fields there, calls FormShow() and a compute method, then reads the
// same record back. done(Ok) is the step that stores, while done(Cancel) leaves a dialog that a No
// kept open. Messages land in dialoge, and an answer has to be queued there before the call that
// asks for it.
class Nhk2000DialogTest : public GebaeudeTest
{
protected:
    void SetUp() override
    {
        GebaeudeTest::SetUp();
        // The two N_NHK2000_LISTE rows steer the tests: Standard_ID 4 reaches row 31 with 500 per
        // m² BGF, which needs no conversion, and Standard_ID 3 reaches row 32 with 600 per m³ BRI
        // and the conversion 3.2.
        const char *zeilen[] = {
            "INSERT INTO N_NHK2000_NUTZUNGSGRUPPE (ID, BEZ, ART) VALUES (1, 'Wohnhäuser', 0)",
            "INSERT INTO N_NHK2000_GEBAEUDEART (ID, BEZ, ID_NUTZUNGSGRUPPE) VALUES (11, 'Freistehend', 1)",
            "INSERT INTO N_NHK2000_GEBAEUDETYP (ID, BEZ) VALUES (21, 'KG, EG, DG')",
            "INSERT INTO N_NHK2000_STANDARD (ID, BEZ) VALUES (3, 'gehoben')",
            "INSERT INTO N_NHK2000_STANDARD (ID, BEZ) VALUES (4, 'mittel')",
            "INSERT INTO N_NHK2000_LISTE (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, WERT_2000, TARNH_BGF_FLAG, "
            "MODIFIZIERUNG_ART, WFL) VALUES (31, 11, 4, 21, 500, 1, 0, 120)",
            // a value per m³ BRI with its conversion to BGF
            "INSERT INTO N_NHK2000_LISTE (ID, ID_GEBAEUDEART, ID_STANDARD, ID_GEBAEUDETYP, WERT_2000, TARNH_BGF_FLAG, "
            "BRI_BGF) VALUES (32, 11, 3, 21, 600, 0, 3.2)",
            // unordered, as the database may return them
            "INSERT INTO N_NHK2000_GEMEINDE_STD (ID, BEZ, FAKTOR) VALUES (1, '100000', 1.10)",
            "INSERT INTO N_NHK2000_GEMEINDE_STD (ID, BEZ, FAKTOR) VALUES (2, '0', 0.90)",
            "INSERT INTO N_NHK2000_GEMEINDE_STD (ID, BEZ, FAKTOR) VALUES (3, '20000', 1.00)",
        };
        QStringList sqls;
        for (const char *z : zeilen)
            sqls << QString::fromUtf8(z);
        exec(sqls);
        // The catalogue is written before oeffnen(), and the building is created after it because
        // its id goes into the record and the context below.
        oeffnen();
        gebaeudeId = neuesGebaeude();
        // Only the tests of the main dialog use this context. Unit 2 is BGF; a test that needs
        // another model changes the context before it constructs the dialog.
        kontext.Modell = 0;
        kontext.Bezugseinheit = 2;
        kontext.Gebaeude_ID = gebaeudeId;
        kontext.Gebaeude_Bez = QStringLiteral("Wohnhaus");
        kontext.Baujahr = 1958;
    }

    // The NHK 2000 record of the building with its names, opened as the
    // main dialog opens it.
    data::Query &nhkSatz()
    {
        // These are set before the lookups are opened. A test that wants another unit has to set
        // it after nhkSatz(), since this call puts it back to 2.
        nhk2000->Basistabelle = 0;
        nhk2000->Bezugseinheit = 2;
        // EXPECT and not ASSERT, because the fatal gtest macros return without a value and so
        // don't compile in a function that returns one.
        EXPECT_TRUE(nhk2000->Open_NHK2000_Lookups(0, gebaeudeId));
        data::Query &n = nhk2000->IBQuery_NHK_2000();
        // The record keeps names where the catalogue rows are linked by ids, so these texts have
        // to equal the seeded BEZ values letter by letter.
        setze(n, {{"NUTZUNGSGRUPPE", QStringLiteral("Wohnhäuser")},
                  {"GEBAEUDEART", QStringLiteral("Freistehend")},
                  {"GEBAEUDETYP", QStringLiteral("KG, EG, DG")}});
        return n;
    }

    int gebaeudeId = 0;
    nhk2000::NHK2000_Kontext kontext;
    RecordingDialogs dialoge;
};

TEST_F(Nhk2000DialogTest, ModifiedValueOfALevelGoesIntoItsSum)
{
    data::Query &n = nhkSatz();
    nhk2000->Standard_ID = 4;
    TForm_NHK2000_Modifizierungen dialog(dm->Dienste());
    // Enabled by hand first, so that the state after FormShow() tells what FormShow() decided. The
    // test of the missing reference unit does the same and finds the button disabled.
    dialog.Button_Grundwert->setEnabled(true);
    dialog.FormShow();
    // the row holds a BGF value, the building's unit is BGF: no hint
    EXPECT_TRUE(dialog.Button_Grundwert->isEnabled());
    EXPECT_TRUE(dialog.Button_Objekt->isEnabled());
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    // FormShow() itself puts the modifier record into edit mode. The test stops here if it did
    // not, before any field is written.
    ASSERT_TRUE(m.isEditing());
    setze(m, {{"GRUNDWERT", 1000.0},
              {"W_FAKTOR", 1.1},
              {"S_FAKTOR", 0.9},
              {"BNDL_RF", 0},
              {"LANDKREIS_FAKTOR", 1.2},
              {"BNDL_FAKTOR", 3.0}});
    // BNDL_RF 0 takes the district factor: 1000 * 1.1 * 0.9 * 1.2 = 1188. With the federal-state
    // factor 3.0 as well it would be 3564. The factors not set above have to stand at 1 after
    // FormShow(), as an empty one would make the product 0.
    dialog.Berechne_Modifizierten_Wert();
    EXPECT_DOUBLE_EQ(F(m, "WERT").asFloat(), 1188.0); // the district only
    dialog.done(static_cast<int>(ModalResult::Ok));
    EXPECT_TRUE(dialoge.messages.isEmpty());
    // Standard_ID 4 is the level "mittel", so OK copies the value into SUMME_MITTEL of the NHK
    // record and into no other level's sum.
    EXPECT_DOUBLE_EQ(F(n, "SUMME_MITTEL").asFloat(), 1188.0);
    // Read by SQL and not from the query, so the value must have been posted.
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT WERT FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE=:ID AND ID_STANDARD=4"), gebaeudeId)
            .toDouble(),
        1188.0);
}

TEST_F(Nhk2000DialogTest, ZeroValueIsQuestionedAndNoKeepsTheDialog)
{
    data::Query &n = nhkSatz();
    nhk2000->Standard_ID = 4;
    TForm_NHK2000_Modifizierungen dialog(dm->Dienste());
    dialog.Button_Grundwert->setEnabled(true);
    dialog.FormShow();
    dialog.Berechne_Modifizierten_Wert(); // no base value: 0
    // Queued before done(), because the question is asked and answered inside that call.
    dialoge.answers << ModalResult::No;
    dialog.done(static_cast<int>(ModalResult::Ok));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages.first().text.startsWith(QStringLiteral("Sie haben die NHK ´2000 mit 0,00 €")));
    EXPECT_TRUE(nhk2000->IBQuery_NHK2000_MODIFIZIER().isActive()); // still open
    // The No stops the OK before the transfer: the level's sum is still empty, not 0.
    EXPECT_TRUE(F(n, "SUMME_MITTEL").isNull());
    dialog.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2000DialogTest, ReferenceUnitWithoutValuesShowsTheHint)
{
    nhkSatz();
    nhk2000->Standard_ID = 4;
    // Set after nhkSatz(), which would reset it, and before FormShow(), which compares the unit
    // with the list row. Row 31 carries the BGF flag, so unit 1 has no value there.
    nhk2000->Bezugseinheit = 1; // the row has BGF values only
    TForm_NHK2000_Modifizierungen dialog(dm->Dienste());
    dialog.Button_Grundwert->setEnabled(true);
    // the information window is modal: close it when it shows
    QTimer::singleShot(0, [] {
        // Runs in the event loop of the modal window that FormShow() opens. Without it FormShow()
        // would not return and the test would hang. If no modal window is up, nothing is closed.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    dialog.FormShow();
    EXPECT_FALSE(dialog.Button_Grundwert->isEnabled());
    dialog.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2000DialogTest, MunicipalityFactorFromTheSortedClasses)
{
    nhkSatz();
    nhk2000->Standard_ID = 4;
    nhk2000->Open_Modifizier_Edit();
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    TForm_NHK2000_Modifizierung_Edit dialog(dm->Dienste());
    dialog.Bundesland = false;
    dialog.FormShow();
    EXPECT_EQ(dialog.ComboEdit_Groesse->IB_TableName(), QStringLiteral("N_NHK2000_GEMEINDE_STD"));
    // click() emits clicked() as a user's click does, which setChecked() would not. The way back
    // to the standard table is needed, since SetUp() puts no rows into the individual one.
    dialog.Radio_Individuell->click();
    EXPECT_EQ(dialog.ComboEdit_Groesse->IB_TableName(), QStringLiteral("N_NHK2000_GEMEINDE_IND"));
    dialog.Radio_Standard->click();
    // 60000 lies halfway between 20000 (1.00) and 100000 (1.10), hence 1.05. 250000 and -5 lie
    // outside the classes and take the factor of the nearest end. The rows were inserted as
    // 100000, 0, 20000, so the first case needs them sorted.
    const std::pair<int, double> faelle[] = {{60000, 1.05}, {20000, 1.00}, {250000, 1.10}, {-5, 0.90}};
    for (const auto &[groesse, faktor] : faelle) {
        F(m, "GEM_GROESSE").setAsInteger(groesse);
        dialog.Ermittle_Gemeindefaktor();
        EXPECT_DOUBLE_EQ(F(m, "GEM_FAKTOR").asFloat(), faktor) << groesse;
    }
    // size 0 at OK: the question, No keeps the dialog
    F(m, "GEM_GROESSE").setAsInteger(0);
    dialoge.answers << ModalResult::No;
    dialog.done(static_cast<int>(ModalResult::Ok));
    ASSERT_EQ(dialoge.messages.size(), 1);
    // Still in edit mode means that OK neither posted nor closed the record.
    EXPECT_TRUE(m.isEditing());
    dialog.done(static_cast<int>(ModalResult::Cancel));
}

TEST_F(Nhk2000DialogTest, OtherFactorsMultiplyAndAZeroProductIsQuestioned)
{
    nhkSatz();
    nhk2000->Standard_ID = 4;
    nhk2000->Open_Modifizier_Edit();
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    TForm_NHK2000_Sonstige dialog(dm->Dienste());
    dialog.FormShow();
    data::Query &zeilen = nhk2000->IBQuery_NHK2000_SONSTIGE();
    // No compute method is called here: the dialog has to renew S_FAKTOR in reaction to each post
    // of a row.
    for (double faktor : {1.1, 0.95}) {
        zeilen.append();
        F(zeilen, "BEZ").setAsString(QStringLiteral("Hanglage"));
        F(zeilen, "FAKTOR").setAsFloat(faktor);
        Post_DataSet(zeilen);
    }
    // 1.1 * 0.95 = 1.045. Rounding to two places would miss this by about 0.005, far more than the
    // tolerance.
    EXPECT_NEAR(F(m, "S_FAKTOR").asFloat(), 1.045, 1e-12); // unrounded
    zeilen.append();
    F(zeilen, "BEZ").setAsString(QStringLiteral("Abriss"));
    F(zeilen, "FAKTOR").setAsFloat(0.0);
    Post_DataSet(zeilen);
    EXPECT_DOUBLE_EQ(F(m, "S_FAKTOR").asFloat(), 0.0);
    dialoge.answers << ModalResult::No;
    dialog.done(static_cast<int>(ModalResult::Ok));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.messages.first().text.startsWith(QStringLiteral("Sie haben ein Faktorprodukt von \"0.0\"")));
    // Sonstige_Tag is 1 while the dialog is open and goes back to 0 when it is left, as the check
    // after Cancel shows.
    EXPECT_EQ(nhk2000->Sonstige_Tag, 1); // still open
    dialog.done(static_cast<int>(ModalResult::Cancel));
    EXPECT_EQ(nhk2000->Sonstige_Tag, 0);
}

TEST_F(Nhk2000DialogTest, WeightedValueOfTheRangeAndOkClearsLevelsOutsideIt)
{
    TForm_NHK_2000 dialog(dm->Dienste(), nullptr, kontext);
    dialog.FormShow();
    data::Query &n = nhk2000->IBQuery_NHK_2000();
    ASSERT_TRUE(n.isActive());
    EXPECT_GT(dialog.ComboBox_Nutzungsgruppe->count(), 0);
    // "mittel bis gehoben" with mittel 60 and gehoben 40 at 800 and 1,000
    Edit_DataSet(n);
    // Index 11 is the range of levels 4 and 3. The weights are set for a third level too, so that
    // its exclusion can be seen.
    dialog.ComboBox_Ausstattungsstandard->setCurrentIndex(11);
    F(n, "GEWICHT_MITTEL").setAsFloat(60);
    F(n, "GEWICHT_GEHOBEN").setAsFloat(40);
    // If this weight counted, the sum below would be 125% and the result would differ.
    F(n, "GEWICHT_LUXUS").setAsFloat(25);
    F(n, "SUMME_MITTEL").setAsFloat(800);
    F(n, "SUMME_GEHOBEN").setAsFloat(1000);
    dialog.Setze_Gewichtungsfelder();
    // (60 * 800 + 40 * 1000) / 100 = 880.
    EXPECT_DOUBLE_EQ(dialog.NHK_Ergebnis, 880.0);
    EXPECT_EQ(dialog.Label24->text(), QStringLiteral("Gewichtung des Ausstattungsstandards (insges. 100%)"));
    // a level with weight 0 inside the range: its NHK is zeroed
    F(n, "GEWICHT_GEHOBEN").setAsFloat(0);
    dialog.Berechne_Gewichtung();
    // The buttons are indexed from 0 with level 1 first, so [2] is level 3, "gehoben".
    EXPECT_FALSE(dialog.Button_Stufe[2]->isEnabled());
    EXPECT_DOUBLE_EQ(F(n, "SUMME_GEHOBEN").asFloat(), 0.0);
    // Only 60 at 800 is left, and the division by the remaining sum gives 60 * 800 / 60 = 800.
    EXPECT_DOUBLE_EQ(dialog.NHK_Ergebnis, 800.0);
    dialog.done(static_cast<int>(ModalResult::Ok));
    // the luxury weight lay outside the range
    EXPECT_TRUE(wert(QStringLiteral("SELECT GEWICHT_LUXUS FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), gebaeudeId).isNull());
    // The weight is stored as entered; it is not scaled up to 100.
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT GEWICHT_MITTEL FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), gebaeudeId).toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(dialog.NHK_Ergebnis, 800.0);
}

TEST_F(Nhk2000DialogTest, IndividualModelClosesWithTheMessage)
{
    // Changed before the constructor, which receives the context.
    kontext.Modell = 2;
    TForm_NHK_2000 dialog(dm->Dienste(), nullptr, kontext);
    dialog.FormShow();
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_EQ(dialoge.messages.first().text,
              QStringLiteral("Zu der von Ihnen ausgewählten Basistabelle liegen keine Einträge vor."));
    // FormShow() does not close the dialog itself but starts a timer. No event loop runs after it
    // here, so the timer is still pending.
    EXPECT_TRUE(dialog.TimerClose->isActive());
}

} // namespace

// The base value of a building measured in BGF from a value given per m³
// BRI: the conversion counts from the first computation on, before the
// dialog ever shows, so OK without a touch stores the converted value, and
// it is still there when the dialog opens again.
TEST_F(Nhk2000DialogTest, BaseValueIsConvertedBeforeTheDialogShows)
{
    nhkSatz();
    // Level 3 selects row 32, whose value is per m³ BRI while the building is measured in BGF, so
    // the conversion applies.
    nhk2000->Standard_ID = 3;
    TForm_NHK2000_Modifizierungen modifizierungen(dm->Dienste());
    modifizierungen.Button_Grundwert->setEnabled(true);
    modifizierungen.FormShow();
    data::Query &g = nhk2000->IBQuery_NHK2000_MOD_GRUNDW();
    double erwartet = 0;
    {
        TForm_NHK2000_Modifizierung_Grundwert grundwert(dm->Dienste(), &modifizierungen);
        // Set before FormShow(), which already computes with the year factor.
        grundwert.Baujahr = 1958;
        grundwert.FormShow();
        // FormShow() is called without show(), so what follows holds for a dialog that has not
        // appeared yet.
        ASSERT_FALSE(grundwert.isVisible());
        ASSERT_TRUE(g.isActive());
        ASSERT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(F(g, "GRUNDWERT_TAB").asFloat(), 600.0); // the row of the building on first opening
        // Only the table value and the conversion are fixed numbers. The other factors are taken
        // from the record, so the test does not depend on what they are.
        const nhk2000::Grundwertfaktoren f {600.0, 3.2, F(g, "FAKTOR_BAUJAHR").asFloat(),
                                            F(g, "FAKTOR_STANDARD").asFloat(), F(g, "FAKTOR_GEBART").asFloat()};
        EXPECT_DOUBLE_EQ(F(g, "FAKTOR_UMRECHNUNG").asFloat(), 3.2);
        erwartet = nhk2000::Berechne_Grundwert(0, true, 1.0L, f);
        // Guards the test itself: if both results were equal, the checks below would pass without
        // any conversion.
        ASSERT_NE(erwartet, nhk2000::Berechne_Grundwert(0, false, 1.0L, f));
        EXPECT_DOUBLE_EQ(F(g, "GRUNDWERT").asFloat(), erwartet);
        grundwert.done(static_cast<int>(ModalResult::Ok));
    }
    data::Query &m = nhk2000->IBQuery_NHK2000_MODIFIZIER();
    EXPECT_DOUBLE_EQ(F(m, "GRUNDWERT").asFloat(), erwartet);
    // Renews WERT from the base value just taken over. With WERT at 0 the OK below would raise the
    // question about the zero value.
    modifizierungen.Berechne_Modifizierten_Wert();
    modifizierungen.done(static_cast<int>(ModalResult::Ok));
    EXPECT_TRUE(dialoge.messages.isEmpty());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT GRUNDWERT FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE=:ID AND "
                                         "ID_STANDARD=3"),
                          gebaeudeId)
                         .toDouble(),
                     erwartet);
    // opened again: the stored value is what it shows
    TForm_NHK2000_Modifizierungen wieder(dm->Dienste());
    wieder.Button_Grundwert->setEnabled(true);
    wieder.FormShow();
    TForm_NHK2000_Modifizierung_Grundwert grundwert(dm->Dienste(), &wieder);
    grundwert.Baujahr = 1958;
    grundwert.FormShow();
    EXPECT_DOUBLE_EQ(F(nhk2000->IBQuery_NHK2000_MOD_GRUNDW(), "GRUNDWERT").asFloat(), erwartet);
    // The base value dialog was built on the other one and is left first.
    grundwert.done(static_cast<int>(ModalResult::Cancel));
    wieder.done(static_cast<int>(ModalResult::Cancel));
}
