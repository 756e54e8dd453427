// The result table of an outline entry: the matrix's bounds and sizes, and
// how each kind of cell shows and reads its value.

#include "marketreport/store/tgmbergebnistabelle.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

// Checks the in-memory result table and its cells without a database. Element() hands out the cell
// itself, so a setter called on it changes the table, and Tabellentext() joins the display texts
// of the cells. A cell takes its kind from the typed setter used on it, and that kind decides how
// the value is shown, scaled and read back, and which texts Set_Text() accepts. Emptying a cell
// drops the value but keeps the kind.
TEST(Ergebnismatrix, IndexesOutsideTheTableRaiseWithTheirNumber)
{
    TGMBErgebnisTabelle t(3, 2);
    EXPECT_EQ(t.Zeilenanzahl(), 3);
    EXPECT_EQ(t.Spaltenanzahl(), 2);
    // Indexes count from 1, so a table of 3 rows and 2 columns accepts rows 1 to 3 and columns 1
    // to 2. The cases sit just outside: 0 and 4 for rows, 0 and 3 for columns.
    const struct {
        int zeile, spalte;
        const char *meldung;
    } faelle[] = {{0, 1, "Zeilen-Index ausserhalb Bereich : 0"},
                  {4, 1, "Zeilen-Index ausserhalb Bereich : 4"},
                  {4, 9, "Zeilen-Index ausserhalb Bereich : 4"}, // the row is checked first
                  {1, 0, "Spalten-Index ausserhalb Bereich : 0"},
                  {3, 3, "Spalten-Index ausserhalb Bereich : 3"}};
    for (const auto &f : faelle) {
        try {
            t.Element(f.zeile, f.spalte);
            // Reached only when Element() did not raise; the message tells which case failed.
            ADD_FAILURE() << f.meldung;
        } catch (const EDynArrayRangeError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
        }
    }
}

TEST(Ergebnismatrix, NoRowsMeanNoColumnsAndResizingKeepsWhatStays)
{
    TGMBErgebnisTabelle leer(0, 5);
    EXPECT_EQ(leer.Spaltenanzahl(), 0);
    EXPECT_EQ(leer.Zeilenanzahl(), 0);
    EXPECT_EQ(leer.Tabellentext(), QString());

    TGMBErgebnisTabelle t(2, 2);
    t.Element(1, 1).Set_Anzahl(7);
    t.Element(2, 2).Set_Anzahl(9);
    t.Set_Groesse(1, 1);
    // Growing back to 2 by 2 creates the second row and column anew. The 7 in cell (1, 1) was
    // inside the table all the time and survives, the 9 does not.
    t.Set_Groesse(2, 2);
    EXPECT_EQ(t.Element(1, 1).Get_Anzeigetext(), QStringLiteral("7"));
    EXPECT_TRUE(t.Element(2, 2).Leer()); // dropped and back: empty
    // The rule of the constructor holds on resizing too: without rows the 3 requested columns
    // count as 0.
    t.Set_Groesse(0, 3);
    EXPECT_EQ(t.Spaltenanzahl(), 0);
}

TEST(Ergebnismatrix, TableTextListsDisplayTextsByRow)
{
    TGMBErgebnisTabelle t(2, 2);
    t.Element(1, 1).Set_Text(QStringLiteral("Jahr"));
    t.Element(1, 2).Set_Text(QStringLiteral("2023"));
    t.Element(2, 1).Set_Text(QStringLiteral("Anzahl"));
    t.Element(2, 2).Set_Anzahl(12345);
    // Each cell ends with a semicolon and each row with #, the last ones included. The count
    // appears as displayed, 12.345, not as the raw 12345.
    EXPECT_EQ(t.Tabellentext(), QStringLiteral("Jahr;2023;#Anzahl;12.345;#"));
    t.Alle_Leeren();
    // Emptying keeps the size, so the separators of all four cells remain.
    EXPECT_EQ(t.Tabellentext(), QStringLiteral(";;#;;#"));
    EXPECT_EQ(t.Element(2, 2).Art(), 1); // emptied cells keep their kind
}

TEST(Ergebniszelle, EachKindShowsAndReadsItsValue)
{
    using E = TGMBErgebnisElement;
    const struct {
        const char *name;
        void (*setzen)(E &);
        int art;
        // The first is the raw text, with a decimal comma and no grouping; the second is the
        // display text in German format, such as 1.234,57 for 1234.565.
        const char *text, *anzeige;
        // The stored number and the value in the displayed unit. They differ for two kinds: an
        // area of 25000 reads 2.5 (divided by 10,000) and an amount of 1500000 reads 1.5 (divided
        // by 1,000,000).
        double zahl, wert;
        // The stored number rounded to a whole one, with halves going to the even neighbour: 2.5
        // gives 2, 3.5 gives 4 and -0.5 gives 0. It is 64 bits wide because the count of
        // 3,000,000,000 does not fit into 32.
        qint64 ganz;
    } faelle[] = {
        {"Anzahl", [](E &e) { e.Set_Anzahl(12345); }, 1, "12345", "12.345", 12345, 12345, 12345},
        {"Anzahl über 2^31", [](E &e) { e.Set_Anzahl(3000000000LL); }, 1, "3000000000", "3.000.000.000", 3e9, 3e9,
         3000000000LL},
        {"Fläche", [](E &e) { e.Set_Flaeche(25000); }, 2, "25000", "2,50", 25000, 2.5, 25000},
        {"Zahl3", [](E &e) { e.Set_Zahl3(1234.565); }, 3, "1234,565", "1.234,57", 1234.565, 1234.565, 1235},
        {"Geld", [](E &e) { e.Set_Geldbetrag(1500000); }, 4, "1500000", "1,50", 1500000, 1.5, 1500000},
        {"Zahl5", [](E &e) { e.Set_Zahl5(-0.5); }, 5, "-0,5", "-0,50", -0.5, -0.5, 0},
        {"Zahl6", [](E &e) { e.Set_Zahl6(2.5); }, 6, "2,5", "2,50", 2.5, 2.5, 2},
        {"Zahl7", [](E &e) { e.Set_Zahl7(3.5); }, 7, "3,5", "3,50", 3.5, 3.5, 4},
        {"Veränderung +", [](E &e) { e.Set_Veraenderung(20); }, 8, "20", "+ 20", 20, 20, 20},
        {"Veränderung -", [](E &e) { e.Set_Veraenderung(-3); }, 8, "-3", "- 3", -3, -3, -3},
        {"Veränderung 0", [](E &e) { e.Set_Veraenderung(0); }, 8, "0", "+ 0", 0, 0, 0},
        {"Veränderung groß", [](E &e) { e.Set_Veraenderung(1234.6); }, 8, "1234,6", "+ 1.235", 1234.6, 1234.6, 1235},
        {"Zahl9", [](E &e) { e.Set_Zahl9(1e6); }, 9, "1000000", "1.000.000,00", 1e6, 1e6, 1000000},
        {"Gerundet", [](E &e) { e.Set_Gerundet(12345.5); }, 10, "12345,5", "12346", 12345.5, 12345.5, 12346},
    };
    for (const auto &f : faelle) {
        // A fresh cell for each case, so that no kind carries over from the case before.
        E e;
        f.setzen(e);
        EXPECT_EQ(e.Art(), f.art) << f.name;
        EXPECT_FALSE(e.Leer()) << f.name;
        EXPECT_FALSE(e.Nur_Text()) << f.name;
        EXPECT_EQ(e.Get_Text(), QString::fromUtf8(f.text)) << f.name;
        EXPECT_EQ(e.Get_Anzeigetext(), QString::fromUtf8(f.anzeige)) << f.name;
        EXPECT_DOUBLE_EQ(e.Get_Zahl(), f.zahl) << f.name;
        EXPECT_DOUBLE_EQ(e.Get_Wert(), f.wert) << f.name;
        EXPECT_EQ(e.Get_Ganzzahl(), f.ganz) << f.name;
        e.Leeren(); // an emptied cell shows nothing and reads 0, whatever its kind
        EXPECT_EQ(e.Get_Anzeigetext(), QString()) << f.name;
        EXPECT_EQ(e.Get_Zahl(), 0) << f.name;
        EXPECT_EQ(e.Get_Wert(), 0) << f.name;
        EXPECT_EQ(e.Art(), f.art) << f.name;
    }
}

TEST(Ergebniszelle, NewCellIsEmptyTextOnlyAndChanged)
{
    TGMBErgebnisElement e;
    EXPECT_TRUE(e.Leer());
    EXPECT_TRUE(e.Nur_Text());
    EXPECT_TRUE(e.Geaendert());
    EXPECT_EQ(e.Art(), 0);
    // any text goes into an empty cell; a text-only cell reads no number
    e.Set_Text(QStringLiteral("17"));
    EXPECT_EQ(e.Get_Anzeigetext(), QStringLiteral("17"));
    // The 17 is shown but not parsed: kind 0 reads as 0 even when its text looks like a number.
    EXPECT_EQ(e.Get_Zahl(), 0);
    e.Set_Text(QStringLiteral("abc"));
    EXPECT_EQ(e.Get_Anzeigetext(), QStringLiteral("abc"));
}

TEST(Ergebniszelle, NumericCellRefusesTextAndStaysAsItWas)
{
    // The kind picks the message: an amount asks for a numeric value, a count for a whole number.
    const struct {
        void (*setzen)(TGMBErgebnisElement &);
        const char *meldung;
        const char *zahlentext;
        const char *anzeige;
    } faelle[] = {
        {[](TGMBErgebnisElement &e) { e.Set_Geldbetrag(1500000); }, "Eintrag (abc) ist kein nummerischer Wert.",
         "2500000", "2,50"},
        {[](TGMBErgebnisElement &e) { e.Set_Anzahl(4); }, "Eintrag (abc) ist kein ganzzahliger Wert.", "5", "5"},
    };
    for (const auto &f : faelle) {
        TGMBErgebnisElement e;
        f.setzen(e);
        const QString vorher = e.Get_Text();
        try {
            e.Set_Text(QStringLiteral("abc"));
            ADD_FAILURE() << f.meldung;
        } catch (const qz::EConvertError &x) {
            EXPECT_EQ(x.message(), QString::fromUtf8(f.meldung));
        }
        // The text is checked before anything is stored, so a refused entry leaves the old value
        // in place.
        EXPECT_EQ(e.Get_Text(), vorher);
        // Typed text is taken as the stored number, not as the displayed one: 2500000 in an amount
        // cell shows 2,50.
        e.Set_Text(QString::fromUtf8(f.zahlentext)); // a number is taken
        EXPECT_EQ(e.Get_Anzeigetext(), QString::fromUtf8(f.anzeige));
    }
    // a count cell does not take a decimal number
    TGMBErgebnisElement z;
    z.Set_Anzahl(1);
    // "1,5" is a valid number in German notation; it is refused here because a count must be
    // whole.
    EXPECT_THROW(z.Set_Text(QStringLiteral("1,5")), qz::EConvertError);
}

TEST(Ergebniszelle, CountsAccumulateFromAnEmptyCell)
{
    TGMBErgebnisElement e;
    // An empty cell counts as 0 and becomes a count cell, kind 1, with the first addition: 0 + 3 +
    // 4 gives 7.
    e.Anzahl_Addieren(3);
    e.Anzahl_Addieren(4);
    EXPECT_EQ(e.Get_Anzeigetext(), QStringLiteral("7"));
    EXPECT_EQ(e.Art(), 1);
}

} // namespace
