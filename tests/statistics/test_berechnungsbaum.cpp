/*
 * Checks the calculation tree over one small matrix on two levels: first the free functions that
 * switch rows, pick state images, load and save outlier marks and compare rows, then the Qt item
 * model that offers the same through its roles. The fixture builds the matrix afresh for each
 * test. The model works on that matrix through a pointer, so a click in the model shows up in the
 * matrix and a renamed column shows up in the header. The tests call Neu_Aufbauen before they read
 * the model, and Setze_Modus decides what the roles give and whether a click has an effect.
 */
#include "statistics/berechnungsbaum.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulklasseint.h"

#include <QAbstractItemModelTester>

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
        // The column has to exist before the loop, which fetches it with GetSpalte(0) to store the
        // prices.
        m.Spalte_Hinzufuegen(QStringLiteral("x"), QStringLiteral("A"), 2);
        const int vertraege[] = {5, 17, 17, 17, 6};
        const double preise[] = {3, 9, 9, 9, 0};
        for (int i = 0; i < 5; ++i) {
            m.Zeile_Anhaengen_Ohne_Objektart(vertraege[i], QString::number(vertraege[i]), vertraege[i], 2020);
            // The last row gets no value, so the 0 at the end of the price list is not read and
            // contract 6 stands for an empty cell.
            if (i < 4)
                m.GetSpalte(0)->Setze_Wert(i,
                                           TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(vertraege[i], preise[i]));
        }
        // Marking compares whole contracts and so follows the loop. Matrix rows 2 and 3 become
        // repeats of row 1, and rows 0, 1 and 4 stay first rows.
        m.Gleiche_Zeilen_Markieren();
        m.Matrix_Aufbauen();
    }
    TStatistikmodulBerechnungspalten m;
};

// Row 1 leads contract 17. The three refusals come first and must leave the matrix untouched,
// because the switch after them starts from an active row.
TEST_F(BerechnungsbaumTest, OnlyTheFirstRowOfAContractChangesAndTheOthersFollow)
{
    EXPECT_FALSE(Zeile_Umschalten(m, 2, Baummodus::Aktiv, true));
    EXPECT_FALSE(Zeile_Umschalten(m, 1, Baummodus::Aktiv, false));
    EXPECT_FALSE(Zeile_Umschalten(m, 1, Baummodus::Marker, true));
    // The last argument is not the new state: with true the active row becomes inactive, while the
    // same call with false was refused.
    ASSERT_TRUE(Zeile_Umschalten(m, 1, Baummodus::Aktiv, true));
    for (int i : {1, 2, 3})
        EXPECT_FALSE(m.IstAktiv(i)) << i;
    EXPECT_TRUE(m.IstAktiv(0));
    // The image numbers add up from parts: 12 for a first row or 0 for a repeat, plus 4 for each
    // step of the state. Inactive gives 12 and 0, and the still active row 0 gives 12 + 4 = 16.
    EXPECT_EQ(Zustandsbild(m, 1, Baummodus::Aktiv), 12);
    EXPECT_EQ(Zustandsbild(m, 2, Baummodus::Aktiv), 0);
    EXPECT_EQ(Zustandsbild(m, 0, Baummodus::Aktiv), 16);

    // The outlier mark is independent of the active state: contract 17 is inactive by now and can
    // still be marked. The switch also raises the changed flag, on which saving depends.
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
    // The last value of a record is Manuell. Contract 99 has no row in the matrix, and loading has
    // to cope with that.
    std::vector<Ausreisser_Satz> saetze {{17, false, false, true}, {99, true, true, false}};
    Ausreisser_Laden(m, saetze);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(m.Get_Zeile(i)->Ist_Ausreisser()) << i;
    EXPECT_FALSE(m.Get_Zeile(0)->Ist_Ausreisser());
    // nothing changed: nothing written
    EXPECT_FALSE(Ausreisser_Speichern(m, saetze));
    // Writing the mark directly does not go through the switch function, so the changed flag is
    // set by hand. Without it the save would write nothing, as just shown.
    m.Get_Zeile(0)->Ausreisser_Auto = true;
    m.Ausreisser_Geaendert = true;
    // Saving keeps one record per contract, not per row: 17 and 99 remain in place, then 5 and 6
    // follow, which makes 4. Contract 6 gets a record although it carries no mark.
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

// Zeilen_Vergleichen gives a three-way result, and a negative one puts the first row ahead. By
// price the order is 9, 9, 9, 3 and then the empty cell.
TEST_F(BerechnungsbaumTest, AscendingSortListsTheGreatestFirstAndEmptyCellsLast)
{
    std::vector<const TGridLine *> zeilen;
    for (int i = 0; i < m.Anzahl_Gridzeilen(); ++i)
        zeilen.push_back(m.Get_Zeile(i));
    // The helper sorts the shared list in place, so the second sort starts from the result of the
    // first, and the checks on Doppelt at the end look at the order by contract.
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

// The tree model over the same matrix: what its roles give per mode, a
// click through the model, sorting, moving a column.
using Modell = TStatistikmodulBerechnungBaumklasse;

TEST_F(BerechnungsbaumTest, TreeModelShowsContractsStatesAndRepeatsByMode)
{
    Modell modell(&m);
    // The tester is attached before the model is built so that it also watches the rebuild. In
    // fatal mode a broken model rule ends the program instead of failing one check.
    QAbstractItemModelTester pruefer(&modell, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modell.Neu_Aufbauen();
    ASSERT_EQ(modell.rowCount(), 5);
    // Column 0 is the tree column and the matrix columns follow, so model column 1 is matrix
    // column 0. The same shift by one applies to the headers, values and moves below.
    ASSERT_EQ(modell.columnCount(), 2);
    EXPECT_EQ(modell.headerData(1, Qt::Horizontal).toString(), QStringLiteral("[A] x"));
    // a short name that is the caption itself (the shipped field selection
    // names its columns so) shows once
    m.GetSpalte(0)->Setze_Bezeichnung(QStringLiteral("X"));
    EXPECT_EQ(modell.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x"));
    m.GetSpalte(0)->Setze_Bezeichnung(QStringLiteral("A"));
    // mode 0: column 0 without caption, text or images
    EXPECT_EQ(modell.headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_FALSE(modell.index(1, 0).data().isValid());
    EXPECT_FALSE(modell.index(1, 0).data(Modell::Zustandsbildrolle).isValid());
    EXPECT_FALSE(modell.Zeile_Umschalten(1));

    modell.Setze_Modus(Baummodus::Aktiv);
    modell.Setze_Bearbeitbar(true);
    EXPECT_EQ(modell.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vertrag"));
    EXPECT_EQ(modell.index(1, 0).data().toString(), QStringLiteral("17/2020"));
    // The same sum as in the free function: 12 + 4 for the active first row, 0 + 4 for its repeat.
    EXPECT_EQ(modell.index(1, 0).data(Modell::Zustandsbildrolle).toInt(), 16);
    EXPECT_EQ(modell.index(2, 0).data(Modell::Zustandsbildrolle).toInt(), 4);
    EXPECT_EQ(modell.index(1, 0).data(Modell::Bildrolle).toInt(), 1);
    // a repeated row: ghosted images, struck-out contract and value
    EXPECT_TRUE(modell.index(2, 0).data(Modell::Geisterrolle).toBool());
    EXPECT_TRUE(modell.index(2, 0).data(Modell::Durchgestrichenrolle).toBool());
    EXPECT_TRUE(modell.index(2, 1).data(Modell::Durchgestrichenrolle).toBool());
    EXPECT_FALSE(modell.index(1, 1).data(Modell::Durchgestrichenrolle).toBool());
    EXPECT_EQ(modell.index(1, 1).data().toString(), m.GetSpalte(0)->Get_Wert(1)->Anzeigetext());

    // pressed: the contract's rows show the pressed state; the click switches them
    ASSERT_TRUE(modell.Setze_Gedrueckt(1, true));
    // Pressing adds 2 to the image, 16 + 2 = 18, and changes only the display. Releasing does not
    // switch anything; that takes the separate call to Zeile_Umschalten.
    EXPECT_EQ(modell.index(1, 0).data(Modell::Zustandsbildrolle).toInt(), 18);
    EXPECT_FALSE(modell.Setze_Gedrueckt(2, true));
    modell.Setze_Gedrueckt(1, false);
    ASSERT_TRUE(modell.Zeile_Umschalten(1));
    EXPECT_EQ(modell.index(1, 0).data(Modell::Zustandsbildrolle).toInt(), 12);
    EXPECT_EQ(modell.index(3, 0).data(Modell::Zustandsbildrolle).toInt(), 0);
    EXPECT_FALSE(modell.Zeile_Umschalten(3));

    // mode 2: the outlier cycle, outlier image 2
    modell.Setze_Modus(Baummodus::Ausreisser);
    // One click takes row 0 from unmarked, image 20, to marked, image 12.
    ASSERT_TRUE(modell.Zeile_Umschalten(0));
    EXPECT_EQ(modell.index(0, 0).data(Modell::Bildrolle).toInt(), 2);
    EXPECT_EQ(modell.index(0, 0).data(Modell::Zustandsbildrolle).toInt(), 12);
    EXPECT_TRUE(m.Ausreisser_Geaendert);
}

// The colour role needs classes in the matrix and a class index in the row. It stays invalid
// before the first class is added.
TEST_F(BerechnungsbaumTest, ClassColoursRedWithoutClassNoneWithoutClassesOrInOutlierMode)
{
    Modell modell(&m);
    modell.Neu_Aufbauen();
    modell.Setze_Modus(Baummodus::Aktiv);
    EXPECT_FALSE(modell.index(0, 1).data(Modell::Klassenfarbrolle).isValid());
    m.Klassenliste().Setze_Spalte(m.GetSpalte(0));
    m.Klassenliste().Hinzufuegen(std::make_unique<TStatistikmodulKlasseInt>(0, 0, 5));
    m.Klassenliste().Hinzufuegen(std::make_unique<TStatistikmodulKlasseInt>(1, 5, 10));
    m.Get_Zeile(0)->Setze_Klasse(0);
    m.Get_Zeile(1)->Setze_Klasse(1);
    // An index of -1 means that the row belongs to no class. Its colour is 0x0000FF, red with the
    // red part in the lowest byte.
    m.Get_Zeile(4)->Setze_Klasse(-1);
    // The range runs from black to white and is divided by the number of classes: class 1 of 2
    // gives 255 / 2 = 127.5 per channel, rounded to 128 or 0x80.
    modell.Setze_Klassenfarben(0x000000, 0xFFFFFF);
    EXPECT_EQ(modell.index(0, 1).data(Modell::Klassenfarbrolle).toInt(), 0x000000);
    // two classes, two steps: the second class halfway
    EXPECT_EQ(modell.index(1, 1).data(Modell::Klassenfarbrolle).toInt(), 0x808080);
    EXPECT_EQ(modell.index(4, 1).data(Modell::Klassenfarbrolle).toInt(), 0x0000FF);
    EXPECT_TRUE(modell.index(4, 0).data(Modell::Klassenfarbrolle).isValid());
    // Marker mode drops the colour from the contract column but keeps it on the values; outlier
    // mode drops it there too.
    modell.Setze_Modus(Baummodus::Marker);
    EXPECT_FALSE(modell.index(4, 0).data(Modell::Klassenfarbrolle).isValid());
    EXPECT_TRUE(modell.index(4, 1).data(Modell::Klassenfarbrolle).isValid());
    modell.Setze_Modus(Baummodus::Ausreisser);
    EXPECT_FALSE(modell.index(4, 1).data(Modell::Klassenfarbrolle).isValid());
}

TEST_F(BerechnungsbaumTest, TreeModelSortsByContractAndMovesColumnsWithTheMatrix)
{
    m.Spalte_Hinzufuegen(QStringLiteral("y"), QStringLiteral("B"), 0);
    // The matrix is built again so that its rows take in the column added after SetUp.
    m.Matrix_Aufbauen();
    Modell modell(&m);
    QAbstractItemModelTester pruefer(&modell, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modell.Neu_Aufbauen();
    modell.Setze_Modus(Baummodus::Aktiv);
    modell.sort(0, Qt::AscendingOrder);
    std::vector<int> v;
    for (int r = 0; r < modell.rowCount(); ++r)
        v.push_back(modell.Zeile(r)->VertragsID);
    EXPECT_EQ(v, (std::vector<int> {17, 17, 17, 6, 5}));
    // Sorting changes only the order in the model. Contract 5 is shown last, in row 4, yet remains
    // matrix row 0, and Matrixzeile translates between the two.
    EXPECT_EQ(modell.Matrixzeile(4), 0);
    modell.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(modell.Zeile(0)->VertragsID, 6); // no value: first when descending

    // column 2 ("B") before column 1; never onto column 0
    EXPECT_FALSE(modell.moveColumn(QModelIndex(), 2, QModelIndex(), 0));
    ASSERT_TRUE(modell.moveColumn(QModelIndex(), 2, QModelIndex(), 1));
    EXPECT_EQ(m.GetSpalte(0)->Kuerzel(), QStringLiteral("B"));
    EXPECT_EQ(modell.headerData(1, Qt::Horizontal).toString(), QStringLiteral("[B] y"));
    // The move reordered the matrix itself, so column A is now model column 2 and matrix column 1.
    // Its value still belongs to matrix row 0, while the model row has to be looked up by
    // contract.
    EXPECT_EQ(modell.index(modell.Zeile_von_Vertrag(5), 2).data().toString(),
              m.GetSpalte(1)->Get_Wert(0)->Anzeigetext());
    // The target is the gap before a column, counted before the move. Of three columns, 3
    // therefore means behind the last one; for source 1 a target of 2 would be its present place.
    ASSERT_TRUE(modell.moveColumn(QModelIndex(), 1, QModelIndex(), 3));
    EXPECT_EQ(m.GetSpalte(1)->Kuerzel(), QStringLiteral("B"));
}

} // namespace
