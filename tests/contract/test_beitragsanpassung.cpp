// The adaptation of the purchase price by development contributions.

#include "contract/beitragsanpassung.h"
#include "tests/core/feldlogiktest.h"

namespace qz::test {
namespace {

struct BeitragFall {
    int teilmarkt, objektart; // decide ART
    std::vector<std::pair<const char *, double>> betraege;
    double summe; // NaN: empty
    double angepasst; // NaN: nothing computed
};

// The price and the adjusted price belong to the object types 1, 3 and 4
// (sub-market 1 with object kind 2, 3 and 4); a built-up plot (2, 6) only
// sums.
TEST_F(FeldlogikTest, BeitragsanpassungSummeUndAngepassterPreis)
{
    const BeitragFall faelle[] = {
        {1, 2, {{"ANP_ERSCHL", 12.5}, {"ANP_KANALBAU", 3}}, 15.5, 165.5},
        {1, 2, {}, kLeer, 150},
        {1,
         4,
         {{"ANP_SONST1_WERT", 1}, {"ANP_SONST2_WERT", 2}, {"ANP_NATURSCHUTZ", 4}, {"ANP_STR_AUSBAU", 8}},
         15,
         165},
        {1, 3, {{"ANP_NATURSCHUTZ", 0.01}}, 0.01, 150.01},
        {2, 6, {{"ANP_ERSCHL", 12.5}}, 12.5, kLeer},
    };
    for (const BeitragFall &f : faelle) {
        const int id = anlegen(f.teilmarkt, f.objektart, QStringLiteral("1000"));
        oeffnen(id);
        const int art = v().fieldByName(QStringLiteral("ART")).asInteger();
        ASSERT_NE(art, 0) << f.teilmarkt << "/" << f.objektart;
        setze(v(), "BODENWERT_RELATIV", 150);
        // an old sum must not survive
        setze(land(), "ANP_ZUSCHLAEGE", 99);
        for (const auto &[feld, betrag] : f.betraege)
            setze(land(), feld, betrag);
        const std::optional<double> p = qz::contract::Beitrag_Anpassen(dm->Dienste().Vertrag);
        EXPECT_TRUE(GleichOderLeer(wert(land(), "ANP_ZUSCHLAEGE"), f.summe)) << art;
        if (std::isnan(f.angepasst)) {
            EXPECT_FALSE(p.has_value()) << art;
            EXPECT_TRUE(std::isnan(wert(land(), "ANGP_KP_BERECHNET"))) << art;
        } else {
            ASSERT_TRUE(p.has_value()) << art;
            EXPECT_DOUBLE_EQ(*p, f.angepasst);
            EXPECT_DOUBLE_EQ(wert(land(), "ANGP_KP_BERECHNET"), f.angepasst);
        }
        dm->Close_Vertragsdaten();
    }
}

} // namespace
} // namespace qz::test
