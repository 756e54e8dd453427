// The options dialog of a derivation group fed by the free selection: the
// grouping key decides the minimum count and the land value look-back.

#include "landvalues/ui/tform_brwableitungfreizusatz.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The position in this list is the grouping key: index 0 is the zone, and index 1 stands for a key
// other than the zone.
const QStringList kSortierungen {QStringLiteral("BRW-Zone (-Nr.)"), QStringLiteral("Bodenpreisindex-Gebiet")};

TEST(BRWAbleitungFreiZusatz, ShowingWithTheZoneRestoresEightAndFour)
{
    TForm_BRWAbleitungFreiZusatz f(kSortierungen);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Datenauswahl (Bodenrichtwerte)"));
    EXPECT_EQ(f.CB_Sortierung->currentIndex(), -1);
    EXPECT_TRUE(f.RB_Vertragsdatum->isChecked());
    EXPECT_FALSE(f.RB_AngKP->isChecked());
    EXPECT_FALSE(f.RB_BerKP->isChecked());
    f.CB_Sortierung->setCurrentIndex(0);
    // 20 and 9 differ from the expected 8 and 4, so the checks after show prove a reset. The
    // look-back of 6 for prices and the chosen radio button must survive it.
    f.SE_Mindestanzahl->setValue(20);
    f.SE_Rueckschau_BRW->setValue(9);
    f.SE_Rueckschau_KP->setValue(6);
    f.RB_BerKP->setChecked(true);
    f.show();
    EXPECT_EQ(f.SE_Mindestanzahl->value(), 8);
    EXPECT_EQ(f.SE_Rueckschau_BRW->value(), 4);
    EXPECT_EQ(f.SE_Rueckschau_KP->value(), 6);
    EXPECT_TRUE(f.RB_BerKP->isChecked());
    EXPECT_TRUE(f.SE_Mindestanzahl->isVisible());
    EXPECT_EQ(f.Label_Rueckschau_KP->text(), QStringLiteral("maximale Rückschau für Kaufpreise:"));
}

TEST(BRWAbleitungFreiZusatz, AnotherKeyHidesBothAndBackAgain)
{
    TForm_BRWAbleitungFreiZusatz f(kSortierungen);
    f.CB_Sortierung->setCurrentIndex(0);
    f.show();
    f.CB_Sortierung->setCurrentIndex(1);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test sends it
    // by hand to make the dialog react.
    emit f.CB_Sortierung->activated(1);
    // The fields are not just hidden: their values are replaced too, so they do not keep 8 and 4.
    // Going back to the zone brings those back.
    EXPECT_EQ(f.SE_Mindestanzahl->value(), 100000000);
    EXPECT_EQ(f.SE_Rueckschau_BRW->value(), 1);
    EXPECT_FALSE(f.SE_Mindestanzahl->isVisible());
    EXPECT_FALSE(f.SE_Rueckschau_BRW->isVisible());
    EXPECT_FALSE(f.Label_Jahre_BRW->isVisible());
    EXPECT_EQ(f.Label_Rueckschau_KP->text(), QStringLiteral("Rückschau für Kaufpreise:"));
    f.CB_Sortierung->setCurrentIndex(0);
    emit f.CB_Sortierung->activated(0);
    EXPECT_EQ(f.SE_Mindestanzahl->value(), 8);
    EXPECT_EQ(f.SE_Rueckschau_BRW->value(), 4);
    EXPECT_TRUE(f.SE_Mindestanzahl->isVisible());
}

TEST(BRWAbleitungFreiZusatz, AnEmptyKeyTableBehavesAsAnotherKey)
{
    // With no entries the current index is -1, not 0, and so does not count as the zone.
    TForm_BRWAbleitungFreiZusatz f({});
    f.show();
    EXPECT_EQ(f.CB_Sortierung->count(), 0);
    EXPECT_EQ(f.SE_Mindestanzahl->value(), 100000000);
    EXPECT_FALSE(f.SE_Mindestanzahl->isVisible());
}

} // namespace
