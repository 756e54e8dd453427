// The remaining-life windows offscreen: the assistant shows its logic's
// state, its first computation runs after showing, Cancel restores; the
// points grid follows the model and marks a failing row.

#include "buildings/ui/tform_best_rnd.h"
#include "buildings/ui/tform_ermittlung_modernisierungspunkte.h"
#include "tests/buildings/gebaeudetest.h"
#include "tests/support/recordingdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace qz;
using namespace qz::test;

namespace {

class RndFensterTest : public GebaeudeTest
{
protected:
    void SetUp() override
    {
        GebaeudeTest::SetUp();
        oeffnen();
        // The assistant takes its reference year from this date; 2024 less the building year 1954
        // gives the age of 70 behind the expected figures.
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QDate(2024, 6, 30)}});
        // Both values start at 12, which no computed result in these tests equals, so a restored
        // 12 cannot be mistaken for a new computation.
        neuesGebaeude({{"GND", 80}, {"BAUJAHR", 1954}, {"RND", 12}, {"RND_OLD", 12}});
        ASSERT_TRUE(gebaeude->Open_RND_Bestimmung());
    }
    RecordingDialogs dialoge;
};

} // namespace

TEST_F(RndFensterTest, AssistantComputesAfterShowingAndCancelRestores)
{
    TForm_Best_RND f(*gebaeude, dm->Dienste());
    f.show();
    // Lets the computation queued behind show() run before the boxes are touched.
    QCoreApplication::processEvents();
    f.CheckBox[4]->setChecked(true); // "modernisiert."
    EXPECT_TRUE(f.CheckBox[5]->isChecked());
    EXPECT_TRUE(f.QZ_DBEdit4->isEnabled());
    EXPECT_TRUE(f.Label_Alter->text().contains(QStringLiteral("tatsächlichen")));
    f.DBComboBoxPunktraster->setCurrentIndex(3); // ImmoWertV21, 0 points: age 70 of 80 gives 15
    // Row 1 of the table gives 1.25 * 70 * 70 / 80 - 2.625 * 70 + 1.525 * 80 = 14.8125, stored as
    // 15.
    EXPECT_EQ(F(g(), "RND_OLD").asInteger(), 15);
    EXPECT_EQ(f.QZ_EditvorlRND->text(), QStringLiteral("10"));
    EXPECT_EQ(f.QZ_EditStichtag->text(), QStringLiteral("2024"));
    f.reject();
    // The 15 had already reached the record, so Cancel has to write the 12 back.
    EXPECT_EQ(F(g(), "RND_OLD").asInteger(), 12);
    EXPECT_EQ(F(g(), "RND").asInteger(), 12);
    EXPECT_FALSE(gebaeude->IBQuery_RND_Bestimmung().isActive());
}

TEST_F(RndFensterTest, PointsGridFollowsTheModel)
{
    gebaeude->IBQuery_RND_Bestimmung().append();
    Post_DataSet(gebaeude->IBQuery_RND_Bestimmung());
    TForm_Ermittlung_Modernisierungspunkte f(*gebaeude);
    // These numbers are not the indexes of the model list: Sachwertrichtlinie is 2 here and 1
    // there.
    f.SetPunktrasterMethode(2);
    f.show();
    QCoreApplication::processEvents();
    using namespace qz::buildings::modernisierung;
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("(gem. \"Sachwertrichtlinie\")")));
    // A child of a hidden window is not visible either, so this check means something only after
    // show().
    EXPECT_FALSE(f.Zeilen[Baeder].d->isVisible());
    EXPECT_FALSE(f.Label_Oder->isVisible());
    EXPECT_EQ(f.Zeilen[Dach].Maximum->text(), QStringLiteral("4"));
    f.Zeilen[Dach].d->setFocus();
    QTest::keyClicks(f.Zeilen[Dach].d, QStringLiteral("3"));
    // keyClicks neither presses Enter nor leaves the field, so the signal is emitted by hand to
    // make the row take its entry.
    emit f.Zeilen[Dach].d->editingFinished();
    EXPECT_DOUBLE_EQ(F(gebaeude->IBQuery_RND_Bestimmung(), "RND_NACH_MODERNISIERUNG").asFloat(), 3.0);
    f.reject();
}

TEST_F(RndFensterTest, PointsGridMarksAFailingRowWithoutClearingTheEntryLeft)
{
    gebaeude->IBQuery_RND_Bestimmung().append();
    Post_DataSet(gebaeude->IBQuery_RND_Bestimmung());
    // Written straight to the record, past the edit: 5 exceeds this row's maximum of 2, so the
    // failing row is not the one being edited.
    setze(gebaeude->IBQuery_RND_Bestimmung(), {{"FENSTER_PUNKTE_D", 5.0}});
    TForm_Ermittlung_Modernisierungspunkte f(*gebaeude);
    f.SetPunktrasterMethode(1);
    f.show();
    f.activateWindow();
    // Qt moves the keyboard focus only inside an active window; without it, leaving the edit below
    // would not finish the entry.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    using namespace qz::buildings::modernisierung;
    f.Zeilen[Heizung].d->setFocus();
    QTest::keyClicks(f.Zeilen[Heizung].d, QStringLiteral("1"));
    // leaving the edit as the clerk would
    f.Zeilen[Dach].d->setFocus();
    EXPECT_EQ(dialoge.texts().join(QLatin1Char('|')).toStdString(),
              "Es können nicht mehr als 2 Punkte vergeben werden!");
    EXPECT_DOUBLE_EQ(F(gebaeude->IBQuery_RND_Bestimmung(), "HEIZUNG_PUNKTE_D").asFloat(), 1.0);
    EXPECT_FALSE(f.Zeilen[Fenster].d->styleSheet().isEmpty());
    EXPECT_TRUE(f.Zeilen[Heizung].d->styleSheet().isEmpty());
    f.reject();
}
