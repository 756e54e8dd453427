/*
 * Checks which cells of a table of contract rows count towards the figures of a column, and how
 * the table behaves when columns are added, moved or left empty. The tests append fields as
 * columns, then rows by contract key, then set values cell by cell. Where repeated contracts
 * matter, the rows are marked before the figures are read, and the matrix is built before cells
 * are read through the grid. A key set and the outlier state of a single row are tested on their
 * own, without a table.
 */
#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "statistics/schluesselmenge.h"
#include "statistics/spaltenkennzahlen.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <gtest/gtest.h>

namespace {

using W = TStatistikmodulBerechnungsWert;

// The art has to suit the values a test puts in the column: here 1 goes with floats, 4 with text
// and 2 with day numbers.
std::unique_ptr<TEingabefeld> feld(int id, quint8 art, const char *name)
{
    TEingabefeld::Daten d;
    d.id = id;
    d.art = art;
    d.feldname = QString::fromLatin1(name);
    d.tabellenpraefix = QStringLiteral("VD_");
    d.bezeichnung = QString::fromLatin1(name);
    return std::make_unique<TEingabefeld>(d, 18);
}

// rows of contracts 5, 17, 6, 17, 17 (contract 17 three times)
void fuellen(TStatistikmodulBerechnungspalten &m)
{
    // The order of appending gives the column index, so PREIS is column 0 and TEXT column 1. The
    // cells stay empty until a test sets them.
    m.Feld_Anhaengen(feld(1, 1, "PREIS"));
    m.Feld_Anhaengen(feld(2, 4, "TEXT"));
    for (int v : {5, 17, 6, 17, 17})
        m.Zeile_Anhaengen_Ohne_Objektart(v, QStringLiteral("1"), 1, 2020);
}

TEST(WertematrixTest, ContractHitThreeTimesCountsOnceAndItsRepeatsAreMarked)
{
    TStatistikmodulBerechnungspalten m;
    fuellen(m);
    const int ids[] = {5, 17, 6, 17, 17};
    // The values are 10 to 50, so contract 17 holds 20, 40 and 50. Its rows are repeats by key
    // although their values differ.
    for (int i = 0; i < 5; ++i)
        m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(ids[i], 10.0 * (i + 1)));
    m.Gleiche_Zeilen_Markieren();
    m.Matrix_Aufbauen();
    EXPECT_EQ(m.Anzahl_Eindeutige_Zeilen(), 3);
    const bool doppelt[] = {false, false, false, true, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.IstDoppelt(i), doppelt[i]) << i;
        // The mark has to agree in three places: the table's own answer, the value in the cell and
        // the row.
        EXPECT_EQ(m.GetSpalte(0)->Get_Wert(i)->Wiederholung, doppelt[i]) << i;
        EXPECT_EQ(m.Get_Zeile(i)->Doppelt, doppelt[i]) << i;
    }
    // contract 17 counts with its first value only
    const Spaltenkennzahlen k = Spaltenkennzahlen::Berechnen(m, 0);
    // Rows 3 and 4 are left out; counting them too would give 5 values and a sum of 150.
    EXPECT_EQ(k.Anzahl, 3);
    EXPECT_DOUBLE_EQ(double(k.Summe), 10 + 20 + 30);
}

TEST(WertematrixTest, KeySetFindsEveryKeyAgainWhereverItIsKept)
{
    Schluesselmenge m;
    // negative and large keys, and a key first beyond the bits (kept in the
    // hash) that the bits reach once many keys are held
    const int seltene[] = {-7, 0, 2147483647, 5000000, 65534, 65536};
    // Einfuegen returns true only for a key not yet held, so the result also tells whether the set
    // knew it.
    for (const int k : seltene)
        EXPECT_TRUE(m.Einfuegen(k)) << k;
    // Adds the 100000 odd keys up to 199999. None of them equals a key inserted above, so each
    // must be reported as new.
    for (int k = 1; k < 200000; k += 2)
        EXPECT_TRUE(m.Einfuegen(k)) << k;
    // The earlier keys must survive the growth: still found, and refused as duplicates.
    for (const int k : seltene) {
        EXPECT_TRUE(m.Enthaelt(k)) << k;
        EXPECT_FALSE(m.Einfuegen(k)) << k;
    }
    EXPECT_FALSE(m.Einfuegen(199999));
    EXPECT_FALSE(m.Enthaelt(2));
    EXPECT_FALSE(m.Enthaelt(-8));
    EXPECT_TRUE(m.Einfuegen(2));
}

TEST(WertematrixTest, MissingValuesAreSkippedInSumMeanAndRange)
{
    TStatistikmodulBerechnungspalten m;
    fuellen(m);
    // Rows 1 and 4 get no value, and row 3, a later row of contract 17, is made inactive. Only 4
    // and -2 remain: sum 2, mean 1, range 4 - (-2) = 6.
    m.GetSpalte(0)->Setze_Wert(0, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(5, 4.0));
    m.GetSpalte(0)->Setze_Wert(2, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(6, -2.0));
    m.GetSpalte(0)->Setze_Wert(3, TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(17, 100.0));
    m.SetAktiv(3, false);
    m.Gleiche_Zeilen_Markieren();
    const Spaltenkennzahlen k = Spaltenkennzahlen::Berechnen(m, 0);
    EXPECT_EQ(k.Anzahl, 2);
    EXPECT_DOUBLE_EQ(double(k.Summe), 2.0);
    EXPECT_DOUBLE_EQ(double(*k.Mittelwert), 1.0);
    EXPECT_DOUBLE_EQ(double(*k.Minimum), -2.0);
    EXPECT_DOUBLE_EQ(double(*k.Maximum), 4.0);
    EXPECT_DOUBLE_EQ(double(*k.Spannweite), 6.0);
    EXPECT_DOUBLE_EQ(double(*m.Maximum(0)), 4.0);
    EXPECT_DOUBLE_EQ(double(*m.Minimum(0)), -2.0);
}

TEST(WertematrixTest, EmptyColumnHasNoMinimumMaximumOrMean)
{
    TStatistikmodulBerechnungspalten m;
    fuellen(m);
    m.Spalte_Hinzufuegen(QStringLiteral("A*2"), QStringLiteral("  "), 2);
    const int leer = 2;
    EXPECT_EQ(m.GetSpalte(leer)->Kuerzel(), QStringLiteral("C"));
    const Spaltenkennzahlen k = Spaltenkennzahlen::Berechnen(m, leer);
    EXPECT_EQ(k.Anzahl, 0);
    EXPECT_EQ(k.Summe, 0);
    // Count and sum are plain zeros for an empty column, while the other figures hold no value, so
    // that a missing mean cannot be taken for a mean of 0.
    EXPECT_FALSE(k.Mittelwert || k.Minimum || k.Maximum || k.Spannweite);
    EXPECT_FALSE(m.Maximum(leer).has_value());
    EXPECT_FALSE(m.Minimum(leer).has_value());
    // no active row
    for (int i = 0; i < m.Zeilenanzahl(); ++i)
        m.SetAktiv(i, false);
    EXPECT_FALSE(m.Maximum(0).has_value());
    EXPECT_EQ(m.Anzahl_Aktive_Zeilen(), 0);
}

TEST(WertematrixTest, TextFieldColumnHasNoExtremes)
{
    TStatistikmodulBerechnungspalten m;
    fuellen(m);
    // The text column is empty here too, yet it raises an exception instead of returning no value:
    // the column's type decides, not its content.
    try {
        (void)m.Maximum(1);
        FAIL();
    } catch (const qz::Exception &e) {
        EXPECT_STREQ(e.what(), "Für Spalten dieses Typs kann kein Maximum berechnet werden.");
    }
    EXPECT_THROW((void)m.Minimum(1), qz::Exception);
}

TEST(WertematrixTest, DatesCompareAsDayNumbers)
{
    TStatistikmodulBerechnungspalten m;
    m.Feld_Anhaengen(feld(3, 2, "DATUM"));
    for (int v : {1, 2})
        m.Zeile_Anhaengen_Ohne_Objektart(v, QString(), 0, 0);
    m.GetSpalte(0)->Setze_Wert(0, TStatistikmodulBerechnungsWertDatum::Create_Mit_ID(1, 45000));
    m.GetSpalte(0)->Setze_Wert(1, TStatistikmodulBerechnungsWertDatum::Create_Mit_ID(2, 44000));
    EXPECT_EQ(*m.Maximum(0), 45000);
    EXPECT_EQ(*m.Minimum(0), 44000);
}

TEST(WertematrixTest, MovingAColumnMovesItsGridSlots)
{
    TStatistikmodulBerechnungspalten m;
    fuellen(m);
    m.GetSpalte(1)->Setze_Wert(0, new TStatistikmodulBerechnungsWertString(5, QStringLiteral("x")));
    m.Matrix_Aufbauen();
    // The matrix is not built again after the move, so the grid read below has to follow the
    // column by itself. The letter B travels with the column.
    m.Spalte_Verschieben(1, 0);
    EXPECT_EQ(m.GetSpalte(0)->Kuerzel(), QStringLiteral("B"));
    EXPECT_EQ(m.GetWert(0, 0)->Anzeigetext(), QStringLiteral("x"));
    EXPECT_EQ(m.GetWert(0, 1), nullptr);
}

TEST(WertematrixTest, OutlierStateCyclesThroughThreeStates)
{
    TGridLine l(1, QString(), 0, 0);
    // A row starts in the automatic state, where this finding decides. Each switch then moves on:
    // outlier by hand, no outlier by hand, back to automatic.
    l.Ausreisser_Auto = true;
    EXPECT_TRUE(l.Ist_Ausreisser());
    EXPECT_EQ(l.Bildindex(), 4);
    l.Ausreisser_Umschalten();
    EXPECT_TRUE(l.Ist_Ausreisser());
    EXPECT_EQ(l.Bildindex(), 0);
    l.Ausreisser_Umschalten();
    // The choice by hand outweighs the automatic finding set above.
    EXPECT_FALSE(l.Ist_Ausreisser());
    l.Gedrueckt = true;
    EXPECT_EQ(l.Bildindex(), 3);
    l.Ausreisser_Umschalten();
    EXPECT_TRUE(l.Automatik);
    // The pressed state changes the picture: the automatic outlier showed 4 before and shows 5
    // now.
    EXPECT_EQ(l.Bildindex(), 5);
}

} // namespace
