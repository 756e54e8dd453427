// The data compilation against a fresh main database: reading the session's
// contracts with a joined child table, calculation columns, and storing and
// restoring a compilation with its deactivated contracts.

#include "core/tdm_datenbanken.h"
#include "statistics/spaltenkennzahlen.h"
#include "statistics/statistik_gmm_ausr.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "tests/statistics/statistikdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

using DatenzusammenstellungDbTest = test::StatistikDatenbankTest;

// Follows one retrieval from the column definitions to the finished values. The compilation fills
// the matrix it was given, so the results are read from the matrix and not from the compilation.
TEST_F(DatenzusammenstellungDbTest, ContractHitThreeTimesIsCountedOnceWithItsRepeatsMarked)
{
    TStatistikDatenzusammenstellung z(*dm, matrix);
    // The two fields become columns 0 and 1 with the short names A and B. The formulas below refer
    // to those names without regard to case, so a/3 reads column A.
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 10));
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 20));
    matrix.Spalte_Hinzufuegen(QStringLiteral("a/3"), QStringLiteral("C"), 2);
    matrix.Spalte_Hinzufuegen(QStringLiteral("a/3"), QStringLiteral("D"), 0);
    matrix.Spalte_Hinzufuegen(QStringLiteral("a/40"), QStringLiteral("E"), 0);
    // The statement only chooses contracts. The columns decide which tables are joined, and the
    // joined rows can outnumber the contracts, here 5 rows for 3 contracts.
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 3"));
    ASSERT_TRUE(z.Daten_Abrufen());
    // contract 1, contract 2 three times (one row per land register row), contract 3
    ASSERT_EQ(matrix.Zeilenanzahl(), 5);
    const int vertraege[] = {1, 2, 2, 2, 3};
    const bool doppelt[] = {false, false, true, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(matrix.GetVertragsID(i), vertraege[i]) << i;
        EXPECT_EQ(matrix.IstDoppelt(i), doppelt[i]) << i;
        // the contract's price repeats, the land register rows do not
        EXPECT_EQ(matrix.GetSpalte(0)->Get_Wert(i)->Wiederholung, doppelt[i]) << i;
    }
    // Wiederholung belongs to the single value, not to the row: row 3 repeats its contract, but
    // its land register entry is a new one.
    EXPECT_FALSE(matrix.GetSpalte(1)->Get_Wert(3)->Wiederholung);
    // Contract 1 has no entry in column B. Its row is kept all the same, with a null value, so
    // callers must check the pointer before they use it.
    EXPECT_EQ(matrix.GetSpalte(1)->Get_Wert(0), nullptr);
    EXPECT_EQ(matrix.Anzahl_Eindeutige_Zeilen(), 3);
    const Spaltenkennzahlen k = Spaltenkennzahlen::Berechnen(matrix, 0);
    // Repeats are left out of the figures: three prices of 100, 200 and 300 are counted, not five
    // rows, and their mean is 600 / 3 = 200.
    EXPECT_EQ(k.Anzahl, 3);
    EXPECT_DOUBLE_EQ(double(*k.Mittelwert), 200.0);
    // calculated columns with their decimals: 100/3 and 200/3
    EXPECT_EQ(matrix.GetSpalte(2)->Get_Wert(0)->Anzeigetext(), QStringLiteral("33,33"));
    // Column D uses the same formula as C but no decimals, so 200 / 3 = 66.67 is shown as 67.
    EXPECT_EQ(matrix.GetSpalte(3)->Get_Wert(1)->Anzeigetext(), QStringLiteral("67"));
    EXPECT_EQ(matrix.Get_Zeile(2)->Get_Zelle(1)->Anzeigetext(), QStringLiteral("B2"));
    // without decimals halves go to the even neighbour: 2.5, 5, 7.5
    const char *gerundet[] = {"2", "5", "5", "5", "8"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(matrix.GetSpalte(4)->Get_Wert(i)->Anzeigetext(), QString::fromLatin1(gerundet[i])) << i;
}

TEST_F(DatenzusammenstellungDbTest, MoreThan231ColumnsAreRefused)
{
    TStatistikDatenzusammenstellung z(*dm, matrix);
    // 232 columns are one more than the limit of 231. Calculated columns count towards it as well,
    // since no database field is among them.
    for (int j = 0; j < 232; ++j)
        matrix.Spalte_Hinzufuegen(QStringLiteral("1"), QStringLiteral("S%1").arg(j), 0);
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN"));
    EXPECT_FALSE(z.Daten_Abrufen());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ein Abruf der Daten für mehr als 231 Felder ist nicht "
                                                       "möglich!\r\nBitte teilen Sie die Felder auf verschiedene "
                                                       "Profile auf."));
    // The refusal comes before the selection is written, so no contracts of the session are left
    // behind in the temporary table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_TEMP")).toInt(), 0);
}

// A good retrieval runs first, so that there are rows which the failed one must remove. Otherwise
// the matrix would show contracts of the earlier selection under the new one.
TEST_F(DatenzusammenstellungDbTest, FailedSelectionLeavesTheMatrixWithoutRows)
{
    TStatistikDatenzusammenstellung z(*dm, matrix);
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 10));
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 3"));
    ASSERT_TRUE(z.Daten_Abrufen());
    // The same three contracts gave five rows in the first test. Without a land register column
    // that table is not joined, and contract 2 appears once.
    ASSERT_EQ(matrix.Zeilenanzahl(), 3);
    // The column named here does not exist, so the database rejects the statement while the
    // selection is being written.
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE KEINE_SPALTE = 1"));
    EXPECT_FALSE(z.Daten_Abrufen());
    EXPECT_EQ(matrix.Zeilenanzahl(), 0);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(
        QStringLiteral("Die Daten konnten nicht in die temporären Tabelle geschrieben werden.")));
}

// Saves a profile, then reads it back twice with new objects, so that nothing can come from the
// memory of the first compilation.
TEST_F(DatenzusammenstellungDbTest, SaveWritesTheMatrixContractsAndInactiveOnesInGroupsOf99)
{
    TStatistikDatenzusammenstellung z(*dm, matrix);
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 10));
    matrix.Spalte_Hinzufuegen(QStringLiteral("A*2"), QStringLiteral("KP2"), 1);
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN"));
    ASSERT_TRUE(z.Daten_Abrufen());
    ASSERT_EQ(matrix.Zeilenanzahl(), 200);
    // Rows 0 to 149 are switched off, which leaves 50 of the 200 active.
    for (int i = 0; i < 150; ++i)
        matrix.SetAktiv(i, false);
    // another feature refills the session's selection meanwhile
    ASSERT_TRUE(dm->Fill_Statistik_Temp(
        QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID = 1"),
        dm->Session_ID));
    // The temporary table now holds contract 1 alone. The save must take its contracts from the
    // matrix, or it would store one row instead of 200.
    ASSERT_TRUE(z.Speichern(2));
    // 150 inactive contracts in groups of 99 need two statements, one for 99 and one for the
    // remaining 51.
    EXPECT_EQ(z.Inaktiv_Anweisungen(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_DATEN WHERE ID_PROFILE = 2")).toInt(), 200);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_DATEN WHERE ID_PROFILE = 2 AND INAKTIV = 1")).toInt(),
        150);
    // The field column and the calculated column are both stored, which is why Laden can bring
    // back KP2 with its decimals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE = 2")).toInt(), 2);

    // reopened from the profile: the columns back, the inactive rows marked
    TStatistikmodulBerechnungspalten zwei;
    TStatistikDatenzusammenstellung z2(*dm, zwei);
    // Laden restores the columns only. The rows come with Daten_Abrufen, which takes the contracts
    // from the profile set by Setze_Profil, as no statement is given here.
    z2.Laden(2);
    ASSERT_EQ(zwei.Spaltenanzahl(), 2);
    EXPECT_EQ(zwei.GetSpalte(1)->Kuerzel(), QStringLiteral("KP2"));
    EXPECT_EQ(zwei.GetSpalte(1)->Nachkommastellen(), 1);
    z2.Setze_Profil(2);
    ASSERT_TRUE(z2.Daten_Abrufen());
    ASSERT_EQ(zwei.Zeilenanzahl(), 200);
    EXPECT_EQ(zwei.Anzahl_Aktive_Zeilen(), 50);
    // The formula is calculated again after the reload: 100 * 2 with one decimal.
    EXPECT_EQ(zwei.GetSpalte(1)->Get_Wert(0)->Anzeigetext(), QStringLiteral("200,0"));
    // in the outlier mode the inactive contracts are not read at all
    TStatistikmodulBerechnungspalten drei;
    TStatistikDatenzusammenstellung z3(*dm, drei);
    z3.Laden(2);
    z3.Setze_Profil(2);
    // The mode has to be set before the retrieval because it limits what is read: 200 - 150 = 50
    // rows, against 200 rows with marks above.
    z3.Setze_Ausreissermodus(true);
    ASSERT_TRUE(z3.Daten_Abrufen());
    EXPECT_EQ(drei.Zeilenanzahl(), 50);
}

// Three formulas fail for different reasons: C uses a text column, D uses a column that is
// calculated after it, and F has no variable. A failed formula costs only its own column, so the
// retrieval still succeeds and E gets its value.
TEST_F(DatenzusammenstellungDbTest, FormulaWithoutUsableColumnsLeavesTheColumnEmpty)
{
    TStatistikDatenzusammenstellung z(*dm, matrix);
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 10));
    ASSERT_TRUE(matrix.Lese_Feldbeschreibung(*dm, 20));
    matrix.Spalte_Hinzufuegen(QStringLiteral("B+1"), QStringLiteral("C"), 0); // text column
    matrix.Spalte_Hinzufuegen(QStringLiteral("E*2"), QStringLiteral("D"), 0); // a later column
    matrix.Spalte_Hinzufuegen(QStringLiteral("A"), QStringLiteral("E"), 0);
    matrix.Spalte_Hinzufuegen(QStringLiteral("7"), QStringLiteral("F"), 0);
    z.Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID <= 3"));
    ASSERT_TRUE(z.Daten_Abrufen());
    // The indexes are those of C, D and F; index 4 between them is E, which copies the price 100
    // from column A.
    for (int j : {2, 3, 5})
        EXPECT_EQ(matrix.GetSpalte(j)->Get_Wert(0), nullptr) << j;
    EXPECT_EQ(matrix.GetSpalte(4)->Get_Wert(0)->Anzeigetext(), QStringLiteral("100"));
    // The texts are gathered first because several formulas report a problem, and the checks
    // depend neither on the order nor on the number of messages.
    QStringList texte;
    for (const auto &m : dialogs.messages)
        texte << m.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Die Spalte \"b\" konnte nicht gefunden werden oder es handelt sich "
                                              "\r\num eine berechnete Spalte, die nicht vor der aktuellen Spalte "
                                              "\"c\" berechnet wird.")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Ihre Formel enthält keine gültigen Variablen.")));
}

TEST_F(DatenzusammenstellungDbTest, OutlierMarksOfAnAnalysisAreStoredPerContract)
{
    using namespace qz::statistics;
    // This record exists before the first write, so that writing contract 150 has to replace a
    // record while contract 3 is a new one.
    exec(QStringLiteral("INSERT INTO STATISTIK_GMM_AUSR (ID_STATISTIK_GMM, ID_VERTRAGSDATEN, ART, AUSREISSER_AUTO, "
                        "AUSREISSER_MANUELL) VALUES (7, 150, 0, 0, 1)"));
    Ausreisser_Schreiben(*dm, 7, {{3, true, true, false}, {150, false, false, false}});
    // The same contract under another analysis: records are kept apart by analysis and contract
    // together, so this must not touch the marks of analysis 7.
    Ausreisser_Schreiben(*dm, 8, {{3, false, false, true}});
    const std::vector<Ausreisser_Satz> saetze = Ausreisser_Lesen(*dm, 7);
    ASSERT_EQ(saetze.size(), 2u);
    // in the order of the contracts; the record of contract 150 replaced
    EXPECT_EQ(saetze[0].Vertrag, 3);
    EXPECT_TRUE(saetze[0].Automatik);
    EXPECT_TRUE(saetze[0].Auto);
    EXPECT_EQ(saetze[1].Vertrag, 150);
    EXPECT_FALSE(saetze[1].Manuell);
    EXPECT_EQ(Ausreisser_Lesen(*dm, 8).size(), 1u);
    // An analysis without records gives an empty list, not an error.
    EXPECT_TRUE(Ausreisser_Lesen(*dm, 9).empty());
    // a deleted contract takes its marks with it
    exec(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID = 3"));
    // Of the two records of analysis 7 the one of contract 150 is left.
    EXPECT_EQ(Ausreisser_Lesen(*dm, 7).size(), 1u);
}

} // namespace
