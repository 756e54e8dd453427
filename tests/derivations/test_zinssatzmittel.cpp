// The mean capitalisation rate without a database: active contracts with a
// rate count, contracts without one are left out of mean and deviation;
// the characteristic codes of the chart's x axis.

#include "derivations/zinssatzmittel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::derivations;

TEST(Zinssatzmittel, MeanDeviationOfTheMeanAndCount)
{
    const std::optional<double> leer;
    struct Fall {
        QList<Zinssatzvertrag> v;
        int n;
        std::optional<double> m, s;
    } faelle[] = {
        {{{true, 4.0}, {true, 5.0}, {true, 6.0}, {false, 9.0}}, 3, 5.0, 1.0 / std::sqrt(3.0)},
        // a contract without a rate is skipped, not counted as 0
        {{{true, 4.0}, {true, leer}, {true, 5.0}}, 2, 4.5, 0.5},
        {{{true, 4.0}, {false, 5.0}}, 0, leer, leer},
        {{{true, 4.0}, {true, leer}}, 0, leer, leer},
        {{}, 0, leer, leer},
        {{{true, 3.0}, {true, 3.0}}, 2, 3.0, 0.0},
    };
    for (const Fall &c : faelle) {
        const Zinssatzmittel r = Zinssatzmittelwert::Berechnen(c.v);
        EXPECT_EQ(r.Anzahl, c.n);
        ASSERT_EQ(r.Mittelwert.has_value(), c.m.has_value());
        ASSERT_EQ(r.Sigma.has_value(), c.s.has_value());
        if (c.m) {
            EXPECT_NEAR(*r.Mittelwert, *c.m, 1e-12);
            EXPECT_NEAR(*r.Sigma, *c.s, 1e-12);
        }
    }
}

TEST(Zinssatzmittel, ComboItemsMapToTheirCodes)
{
    const int codes[] = {1, 4, 13, 20, 15, 25, 27, 29};
    ASSERT_EQ(Zinssatzmittelwert::Merkmale().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Zinssatzmittelwert::Merkmalscode(i), codes[i]);
    EXPECT_EQ(Zinssatzmittelwert::Merkmale()[1].Bezeichnung, QStringLiteral("Kaufpreis [€]").toStdString());
    EXPECT_EQ(Zinssatzmittelwert::Merkmalscode(-1), 1);
    EXPECT_EQ(Zinssatzmittelwert::Merkmalscode(8), 1);
}
