#include "statistics/berechnungsbaum.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace qz::statistics;

// contracts 5, 17, 17, 17, 6 with prices 3, 9, 9, 9, (none)
class BerechnungsbaumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.Spalte_Hinzufuegen(QStringLiteral("x"), QStringLiteral("A"), 2);
        const int vertraege[] = {5, 17, 17, 17, 6};
        const double preise[] = {3, 9, 9, 9, 0};
        for (int i = 0; i < 5; ++i) {
            m.Zeile_Anhaengen_Ohne_Objektart(vertraege[i], QString::number(vertraege[i]), vertraege[i], 2020);
            if (i < 4)
                m.GetSpalte(0)->Setze_Wert(i,
                                           TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(vertraege[i], preise[i]));
        }
        m.Gleiche_Zeilen_Markieren();
        m.Matrix_Aufbauen();
    }
    TStatistikmodulBerechnungspalten m;
};

TEST_F(BerechnungsbaumTest, OnlyTheFirstRowOfAContractChangesAndTheOthersFollow)
{
    EXPECT_FALSE(Zeile_Umschalten(m, 2, Baummodus::Aktiv, true));
    EXPECT_FALSE(Zeile_Umschalten(m, 1, Baummodus::Aktiv, false));
    EXPECT_FALSE(Zeile_Umschalten(m, 1, Baummodus::Marker, true));
    ASSERT_TRUE(Zeile_Umschalten(m, 1, Baummodus::Aktiv, true));
    for (int i : {1, 2, 3})
        EXPECT_FALSE(m.IstAktiv(i)) << i;
    EXPECT_TRUE(m.IstAktiv(0));
    EXPECT_EQ(Zustandsbild(m, 1, Baummodus::Aktiv), 12);
    EXPECT_EQ(Zustandsbild(m, 2, Baummodus::Aktiv), 0);
    EXPECT_EQ(Zustandsbild(m, 0, Baummodus::Aktiv), 16);

    ASSERT_TRUE(Zeile_Umschalten(m, 1, Baummodus::Ausreisser, true));
    EXPECT_TRUE(m.Ausreisser_Geaendert);
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(m.Get_Zeile(i)->Ist_Ausreisser()) << i;
    }
    EXPECT_EQ(Zustandsbild(m, 1, Baummodus::Ausreisser), 12);
    EXPECT_EQ(Zustandsbild(m, 3, Baummodus::Ausreisser), 0);
    EXPECT_EQ(Zustandsbild(m, 0, Baummodus::Ausreisser), 12 + 2 * 4);
}

TEST_F(BerechnungsbaumTest, OutlierMarksLoadAndSaveBackUnchanged)
{
    std::vector<Ausreisser_Satz> saetze {{17, false, false, true}, {99, true, true, false}};
    Ausreisser_Laden(m, saetze);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(m.Get_Zeile(i)->Ist_Ausreisser()) << i;
    EXPECT_FALSE(m.Get_Zeile(0)->Ist_Ausreisser());
    // nothing changed: nothing written
    EXPECT_FALSE(Ausreisser_Speichern(m, saetze));
    m.Get_Zeile(0)->Ausreisser_Auto = true;
    m.Ausreisser_Geaendert = true;
    ASSERT_TRUE(Ausreisser_Speichern(m, saetze));
    EXPECT_FALSE(m.Ausreisser_Geaendert);
    // the record of a contract not in the matrix stays, new contracts are appended
    ASSERT_EQ(saetze.size(), 4u);
    EXPECT_EQ(saetze[0].Vertrag, 17);
    EXPECT_FALSE(saetze[0].Automatik);
    EXPECT_TRUE(saetze[0].Manuell);
    EXPECT_EQ(saetze[1].Vertrag, 99);
    EXPECT_EQ(saetze[2].Vertrag, 5);
    EXPECT_TRUE(saetze[2].Auto);
    EXPECT_EQ(saetze[3].Vertrag, 6);
    Ausreisser_Zuruecksetzen(m);
    EXPECT_FALSE(m.Get_Zeile(1)->Ist_Ausreisser());
}

TEST_F(BerechnungsbaumTest, AscendingSortListsTheGreatestFirstAndEmptyCellsLast)
{
    std::vector<const TGridLine *> zeilen;
    for (int i = 0; i < m.Anzahl_Gridzeilen(); ++i)
        zeilen.push_back(m.Get_Zeile(i));
    auto sortiert = [&](int spalte) {
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](const TGridLine *a, const TGridLine *b) {
            return Zeilen_Vergleichen(*a, *b, spalte) < 0;
        });
        std::vector<int> v;
        for (const TGridLine *l : zeilen)
            v.push_back(l->VertragsID);
        return v;
    };
    EXPECT_EQ(sortiert(1), (std::vector<int> {17, 17, 17, 5, 6}));
    // by contract: greatest registration first, repeated rows before their first row
    EXPECT_EQ(sortiert(0), (std::vector<int> {17, 17, 17, 6, 5}));
    EXPECT_TRUE(zeilen[0]->Doppelt);
    EXPECT_FALSE(zeilen[2]->Doppelt);
}

} // namespace
