// The declaration of the derived figures as a table: every input names a
// table of the contract, no figure is among its own inputs however far the
// chain goes, and the judgement of a figure follows its inputs (empty, 0
// where 0 is no value, a derived input that stays, the condition of an
// input and of the figure). The roads that ask it are tried in
// test_abgeleitete_werte.

#include "core/abgeleitete_werte.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace qz::abgeleitet;

namespace {

// The values of one contract by "TABELLE.SPALTE".
class Werte : public Leser
{
public:
    std::map<std::string, QVariant> w;
    bool jedes = true;
    QVariant Wert(std::string_view t, std::string_view s) const override
    {
        const auto it = w.find(std::string(t) + "." + std::string(s));
        return it == w.end() ? QVariant() : it->second;
    }
    bool Jedes_Gebaeude(std::string_view) const override { return jedes; }
};

} // namespace

TEST(AbgeleiteteWerteTabelle, InputsNameContractTablesAndNoFigureFeedsItself)
{
    const std::set<std::string> tabellen {"VERTRAGSDATEN", "UNBEBAURLAND", "SACHWERT",     "GEBAEUDE",
                                          "TEILEIGENTUM",  "NHK_2010",     "GEBAEUDE_ALLE"};
    for (const Figur &f : Figuren()) {
        EXPECT_TRUE(tabellen.contains(f.tabelle)) << f.tabelle;
        EXPECT_FALSE(f.eingaben.empty()) << f.spalte;
        EXPECT_EQ(Figur_Von(f.tabelle, f.spalte), &f) << f.spalte << " is declared twice";
        // the chain of derived inputs never comes back to the figure
        std::set<const Figur *> gesehen;
        std::function<void(const Figur &)> folgen = [&](const Figur &g) {
            for (const Eingabe &e : g.eingaben) {
                EXPECT_TRUE(tabellen.contains(e.tabelle)) << f.spalte << ": " << e.tabelle;
                const Figur *vor = Figur_Von(e.tabelle, e.spalten);
                ASSERT_NE(vor, &f) << f.tabelle << '.' << f.spalte << " is its own input";
                if (vor && gesehen.insert(vor).second)
                    folgen(*vor);
            }
        };
        folgen(f);
    }
}

TEST(AbgeleiteteWerteTabelle, AFigureLacksEachInputThatIsEmptyOrZeroOrStays)
{
    Werte w;
    w.w = {{"VERTRAGSDATEN.KAUFPREIS", 300000},
           {"VERTRAGSDATEN.GR_GESAMTFLAECHE", 600},
           {"VERTRAGSDATEN.ART", 2},
           {"UNBEBAURLAND.GRUNDSTUECKSFLAECHE_BEREINIGT", 600},
           {"UNBEBAURLAND.BW_BA_ZUST_FREI", 0},
           {"UNBEBAURLAND.BRW_WERT", 200},
           {"UNBEBAURLAND.BODENWERT", 120000},
           {"SACHWERT.ZWSUMME1", 320000},
           {"SACHWERT.GEBAEUDEWERT", 200000},
           {"UNBEBAURLAND.KAUFPREIS_BEREINIGT", 300000}};
    // the standard land value stands in for an adjusted one of 0
    EXPECT_TRUE(Berechenbar("UNBEBAURLAND", "BODENWERT", w));
    w.w["UNBEBAURLAND.BRW_WERT"] = 0;
    EXPECT_EQ(Fehlende_Eingaben("UNBEBAURLAND", "BODENWERT", w), QStringList {"angepasster Bodenrichtwert"});
    w.w["UNBEBAURLAND.BRW_WERT"] = 200;
    // an empty area: the cleaned area stays; the land value follows the
    // cleaned area as captured, until that is missing too
    w.w.erase("VERTRAGSDATEN.GR_GESAMTFLAECHE");
    EXPECT_EQ(Fehlende_Eingaben("UNBEBAURLAND", "GRUNDSTUECKSFLAECHE_BEREINIGT", w), QStringList {"Grundstücksfläche"});
    EXPECT_TRUE(Berechenbar("UNBEBAURLAND", "BODENWERT", w));
    w.w["UNBEBAURLAND.GRUNDSTUECKSFLAECHE_BEREINIGT"] = 0;
    EXPECT_EQ(Fehlende_Eingaben("UNBEBAURLAND", "BODENWERT", w), QStringList {"Grundstücksfläche (bereinigt)"});
    // no land value, captured or computed: no preliminary Sachwert, and
    // nothing that follows from it
    w.w.erase("UNBEBAURLAND.BODENWERT");
    EXPECT_EQ(Fehlende_Eingaben("SACHWERT", "ZWSUMME1", w), QStringList {"Bodenwert"});
    w.w.erase("SACHWERT.ZWSUMME1");
    EXPECT_EQ(Fehlende_Eingaben("SACHWERT", "WERT", w), QStringList {"vorläufiger Sachwert"});
    EXPECT_FALSE(Berechenbar("SACHWERT", "MARKTANPASSUNGSFAKTOR", w));
    w.w["SACHWERT.ZWSUMME1"] = 320000;
    EXPECT_TRUE(Berechenbar("SACHWERT", "MARKTANPASSUNGSFAKTOR", w));
    w.w["UNBEBAURLAND.BODENWERT"] = 120000;
    w.w["UNBEBAURLAND.GRUNDSTUECKSFLAECHE_BEREINIGT"] = 600;
    // no building with a value: no Sachwert factor (price over land value alone)
    w.w["SACHWERT.GEBAEUDEWERT"] = 0;
    EXPECT_EQ(Fehlende_Eingaben("SACHWERT", "MARKTANPASSUNGSFAKTOR", w), QStringList {"Gebäudesachwert"});
    // a condominium's share counts for the object types that have one
    EXPECT_TRUE(Berechenbar("UNBEBAURLAND", "BODENWERT", w));
    w.w["VERTRAGSDATEN.ART"] = 5;
    EXPECT_EQ(Fehlende_Eingaben("UNBEBAURLAND", "BODENWERT", w), QStringList {"Miteigentumsanteil"});
    // the capitalisation rate needs the remaining life of every building
    w.w["VERTRAGSDATEN.ART"] = 2;
    w.w["SACHWERT.MIETE_ORT_JAHR"] = 12000;
    EXPECT_TRUE(Berechenbar("SACHWERT", "LIEGENSCHAFTSZINS", w));
    w.jedes = false;
    EXPECT_EQ(Fehlende_Eingaben("SACHWERT", "LIEGENSCHAFTSZINS", w), QStringList {"Restnutzungsdauer jedes Gebäudes"});
}

TEST(AbgeleiteteWerteTabelle, TheBuildingChainStopsWhereAValueStays)
{
    Werte w;
    w.w = {{"GEBAEUDE.BEZEICHNUNG", "Haus"},
           {"GEBAEUDE.BERECHNUNGSART", 2},
           {"GEBAEUDE.NHK_BASISTABELLE", 3},
           {"GEBAEUDE.NHK_BASISJAHR", 2010},
           {"GEBAEUDE.NHK_BASIS", 825},
           {"GEBAEUDE.NHK_BAUPREISINDEXB", 100},
           {"GEBAEUDE.NHK_BERART", 2},
           {"GEBAEUDE.FLAECHE", 150},
           {"GEBAEUDE.HERSTELLUNGSWERT", 150000},
           {"GEBAEUDE.AWM_ART", 1},
           {"GEBAEUDE.AWM_PROZ", 25},
           {"GEBAEUDE.GND", 80},
           {"GEBAEUDE.RND", 60}};
    // an NHK 2010 building without its record keeps its NHK; the cost still
    // follows the captured NHK, but not without the index
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "NHK_BASIS", w),
              QStringList {"NHK-2010-Angaben des Gebäudes (Gebäudetyp)"});
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "HERSTELLUNGSWERT", w), QStringList {"Baupreisindex Stichtag"});
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "GEBAEUDEWERT", w), QStringList {"Herstellungskosten (Normgebäude)"});
    w.w["GEBAEUDE.NHK_BAUPREISINDEX"] = 181.4;
    EXPECT_TRUE(Berechenbar("GEBAEUDE", "GEBAEUDEWERT", w));
    // the depreciation of a model without its total life stays, and the chain with it
    w.w.erase("GEBAEUDE.GND");
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "AWM_PROZ", w), QStringList {"Gesamtnutzungsdauer"});
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "GEBAEUDEWERT", w), QStringList {"Alterswertminderung"});
    // a depreciation never captured is no value of a model
    w.w.erase("GEBAEUDE.AWM_PROZ");
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "GEBAEUDEWERT", w), QStringList {"Alterswertminderung"});
    // a lump-sum building's value is captured, not derived
    w.w["GEBAEUDE.BERECHNUNGSART"] = 1;
    EXPECT_FALSE(Berechenbar("GEBAEUDE", "GEBAEUDEWERT", w));
    EXPECT_TRUE(Fehlende_Eingaben("GEBAEUDE", "GEBAEUDEWERT", w).isEmpty());
    // a cost typed without NHK is captured: the chain runs from it
    w.w["GEBAEUDE.BERECHNUNGSART"] = 2;
    w.w["GEBAEUDE.AWM_PROZ"] = 25;
    w.w["GEBAEUDE.GND"] = 80;
    w.w.erase("GEBAEUDE.NHK_BAUPREISINDEX");
    EXPECT_FALSE(Berechenbar("GEBAEUDE", "GEBAEUDEWERT", w));
    w.w.erase("GEBAEUDE.NHK_BASIS");
    EXPECT_FALSE(Berechenbar("GEBAEUDE", "HERSTELLUNGSWERT", w));
    EXPECT_TRUE(Berechenbar("GEBAEUDE", "GEBAEUDEWERT", w));
    // no index for a building without NHK
    w.w["VERTRAGSDATEN.VERTRAGSDATUM"] = QDate(2020, 5, 15);
    EXPECT_EQ(Fehlende_Eingaben("GEBAEUDE", "NHK_BAUPREISINDEX", w), QStringList {"NHK (Basisjahr)"});
    EXPECT_EQ(Belassen_Zeile(*Figur_Von("GEBAEUDE", "NHK_BAUPREISINDEX"), {"NHK (Basisjahr)"}, true, "Haus"),
              QStringLiteral("Gebäude 'Haus': Baupreisindex Stichtag nicht neu berechnet, es fehlt: NHK (Basisjahr); "
                             "die erfassten Werte bleiben bestehen."));
}
