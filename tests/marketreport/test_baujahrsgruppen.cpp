// The construction-year groups of a report: defaults, labels, unset groups.

#include "marketreport/store/tindividualeinstellungen.h"

#include "core/qzexception.h"
#include "tests/support/fehlermeldung.h"

#include <gtest/gtest.h>

namespace {

// The default groups meet without gap or overlap: group 6 ends in 1949, group 3 runs from 1950 to
// 1974 and group 2 starts in 1975. Groups 2 and 6 are open on one side, which their labels show
// with "ab" and "bis".
TEST(Baujahrsgruppen, BothBlocksStartWithTheDefaults)
{
    TIndividualeinstellungen e;
    for (bool wte : {false, true}) {
        const Baujahrsgruppen &g = e.Gruppen(wte);
        EXPECT_EQ(g.Get_GR2_VON(), 1975);
        EXPECT_TRUE(g.Gesetzt(3));
        EXPECT_EQ(g.Get_VON(3), 1950);
        EXPECT_EQ(g.Get_BIS(3), 1974);
        EXPECT_EQ(g.Get_GR6_BIS(), 1949);
        EXPECT_EQ(g.Get_Neubau(), 2);
        EXPECT_FALSE(g.Gesetzt(4));
        EXPECT_FALSE(g.Gesetzt(5));
        EXPECT_EQ(g.Bezeichnung(2), QStringLiteral("Baujahre ab 1975, ohne Neubauten"));
        EXPECT_EQ(g.Bezeichnung(3), QStringLiteral("Baujahre 1950 bis 1974"));
        EXPECT_EQ(g.Bezeichnung(6), QStringLiteral("Baujahre bis 1949"));
        // The label of an unset group is empty; asking for it does not raise, unlike reading its
        // bounds.
        EXPECT_EQ(g.Bezeichnung(4), QString());
    }
    EXPECT_FALSE(e.Fiktives_Baujahr);
    EXPECT_FALSE(e.Fiktives_Baujahr_WTE);
}

// Follows group 4 from unset through half set to set, then clears a group that had defaults.
TEST(Baujahrsgruppen, UnsetBoundsRaiseUntilSet)
{
    TIndividualeinstellungen e;
    Baujahrsgruppen &g = e.Gruppen(true);
    EXPECT_EQ(qz::test::Fehlermeldung([&] { g.Get_VON(4); }),
              QStringLiteral("Gruppe 4 Baujahr (Von) wurde nicht gesetzt."));
    EXPECT_EQ(qz::test::Fehlermeldung([&] { g.Get_BIS(5); }),
              QStringLiteral("Gruppe 5 Baujahr (Bis) wurde nicht gesetzt."));
    // Each bound is stored by itself, so a lone lower bound can be read although the group does
    // not yet count as set.
    g.Set_VON(4, 1920);
    EXPECT_EQ(g.Get_VON(4), 1920);
    EXPECT_FALSE(g.Gesetzt(4)); // the upper bound is still missing
    EXPECT_EQ(qz::test::Fehlermeldung([&] { g.Get_BIS(4); }),
              QStringLiteral("Gruppe 4 Baujahr (Bis) wurde nicht gesetzt."));
    g.Set_BIS(4, 1948);
    EXPECT_TRUE(g.Gesetzt(4));
    EXPECT_EQ(g.Bezeichnung(4), QStringLiteral("Baujahre 1920 bis 1948"));
    // the other block is its own
    EXPECT_FALSE(e.Gruppen(false).Gesetzt(4));

    // Clearing does not bring back the default 1950 to 1974: the group then behaves like one that
    // was never set, with the same message.
    g.Loeschen(3);
    EXPECT_FALSE(g.Gesetzt(3));
    EXPECT_EQ(g.Bezeichnung(3), QString());
    EXPECT_EQ(qz::test::Fehlermeldung([&] { g.Get_VON(3); }),
              QStringLiteral("Gruppe 3 Baujahr (Von) wurde nicht gesetzt."));
}

} // namespace
