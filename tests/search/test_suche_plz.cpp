// The statement with which the place and postcode search narrows the place
// list of the lookup database.

#include "search/criteria/suchkriterien.h"
#include "search/ui/tform_suche_plz.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::search;

TEST(SuchePLZ, StatementLinesFollowTheStatedCriteria)
{
    const QStringList alle = PLZ_Filter_SQL({}, {}, 2);
    EXPECT_EQ(alle, (QStringList {"SELECT * FROM", " N_Ort ", " ORDER BY POSTLEITZAHL"}));

    const QStringList plz = PLZ_Filter_SQL({}, QStringLiteral("10000:19999"), 2);
    ASSERT_EQ(plz.size(), 5);
    EXPECT_EQ(plz[2], QStringLiteral(" WHERE "));
    EXPECT_EQ(plz[3], Suchtext_zu_SQL_Integer(QStringLiteral("N_ORT.POSTLEITZAHL"), QStringLiteral("10000:19999")));
    EXPECT_FALSE(plz.contains(QStringLiteral("AND")));

    const QStringList beide = PLZ_Filter_SQL(QStringLiteral("Alt*|Neu*"), QStringLiteral("12345"), 1);
    ASSERT_EQ(beide.size(), 7);
    EXPECT_EQ(beide[3], Suchtext_zu_SQL_String(QStringLiteral("N_ORT.ORTSNAME"), QStringLiteral("Alt*|Neu*")));
    EXPECT_EQ(beide[4], QStringLiteral("AND"));
    EXPECT_EQ(beide.last(), QStringLiteral(" ORDER BY POSTLEITZAHL"));

    // from major version 2 on, the place name compares in upper case with PXW_INTL
    const QStringList v2 = PLZ_Filter_SQL(QStringLiteral("Alt*"), {}, 2);
    EXPECT_EQ(v2[3], SQL_Like_Collate_Einfuegen(
                         Suchtext_zu_SQL_String(QStringLiteral("N_ORT.ORTSNAME"), QStringLiteral("Alt*"))));
    EXPECT_TRUE(v2[3].contains(QStringLiteral("PXW_INTL")));
}
