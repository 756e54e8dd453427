// The FROM/WHERE text cut from a search statement, and the conditions of a
// type-1 row's cells.

#include "marketreport/entries/profilselektion.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/tgmb_selektion_helper.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(Selektionstext, CutsBetweenTheStatementsOwnFromAndOrderBy)
{
    const struct {
        QStringList anweisung;
        QStringList text;
        bool wiederholt;
    } faelle[] = {
        // a sub-select of the column list keeps its FROM
        {{QStringLiteral("SELECT (SELECT GAA.BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG GAA WHERE GAA.ID=1) AS X, "
                         "VERTRAGSDATEN.ID FROM"),
          QStringLiteral("VERTRAGSDATEN,"), QStringLiteral("UNBEBAURLAND"), QStringLiteral("WHERE 1=1"),
          QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"),
          QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR")},
         {QString(), QStringLiteral("VERTRAGSDATEN,"), QStringLiteral("UNBEBAURLAND"), QStringLiteral("WHERE 1=1"),
          QStringLiteral("AND UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID"), QString()},
         false},
        // a criterion's text naming "from" and "order by" stays
        {{QStringLiteral("select distinct vertragsdaten.id from vertragsdaten, gebaeude where "
                         "vertragsdaten.notar_amtsgericht like \"%FROM ORDER BY%\" order by 1")},
         {QStringLiteral(" vertragsdaten, gebaeude where vertragsdaten.notar_amtsgericht like \"%FROM ORDER BY%\" ")},
         true},
    };
    for (const auto &f : faelle) {
        const qz::gmb::Profiltext t = qz::gmb::Selektion_Ausschneiden(f.anweisung);
        EXPECT_EQ(t.Text, f.text);
        EXPECT_EQ(t.Wiederholt, f.wiederholt);
    }
}

// Every row of a sub-type selects by its own condition: none falls through
// to the condition of "Sonstige" (the rows that are no other).
TEST(Selektionstext, EveryRowOfATypeOneEntryHasItsOwnCondition)
{
    for (const int u : {1, 2, 3, 4}) {
        const QString sonstige = TGMB_Selektion_Helper::Gruppenbedingung(u, QStringLiteral("Sonstige"));
        ASSERT_FALSE(sonstige.isEmpty()) << u;
        for (const bool flaeche : {false, true})
            for (const QString &zeile : TEintragNodeDataTyp1::Zeilentexte(u, flaeche)) {
                if (zeile == QLatin1String("Sonstige"))
                    continue;
                const QString b = TGMB_Selektion_Helper::Gruppenbedingung(u, zeile);
                EXPECT_FALSE(b.isEmpty()) << u << " " << zeile.toStdString();
                EXPECT_NE(b, sonstige) << u << " " << zeile.toStdString();
            }
    }
}

} // namespace
