// The arithmetic of step 3: product of the factors, new values of sales and
// previous values, and the window of previous values.

#include "landvalues/ableitung/brwschritt3rechnung.h"

#include <gtest/gtest.h>

using namespace qz::brw;

TEST(BRWSchritt3Rechnung, ProductOfTheFactors)
{
    // The product is rounded to two decimals, so a lone 1.104 comes back as 1.1. A factor of 0.0
    // is skipped; multiplied in, it would turn the whole product into 0.
    EXPECT_EQ(
        Faktorprodukt({{QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.05}, {QStringLiteral("FAKTOR_FLAECHE"), 1.2}}),
        1.26);
    EXPECT_EQ(Faktorprodukt({{QStringLiteral("FAKTOR_GFZ"), 0.0}, {QStringLiteral("FAKTOR_TIEFE"), 1.104}}), 1.1);
    // With no usable factor the result is empty, neither 0 nor 1, and the calculations below treat
    // that as "leave the value unadjusted".
    EXPECT_FALSE(Faktorprodukt({}).has_value());
    EXPECT_FALSE(Faktorprodukt({{QStringLiteral("FAKTOR_GFZ"), 0.0}}).has_value());
}

TEST(BRWSchritt3Rechnung, NewValues)
{
    // The leading flag picks the basis. True: (100 + 10) × 1.26 = 138.6, so the contribution is
    // added before the product is applied. False: the converted price 120 takes the date factor
    // alone, 120 × 1.05 = 126, and neither 1.26 nor the contribution enters. If the converted
    // price is missing, the result is empty and does not fall back on 100. Results are rounded to
    // two decimals, as 100.004 shows.
    struct {
        const char *name;
        TVertragswert v;
        std::optional<double> neu;
    } const faelle[] = {
        {"product", {true, 100, 120, 1.26, 1.05, 0}, 126.0},
        {"product and contribution", {true, 100, 120, 1.26, 1.05, 10}, 138.6},
        {"no factor", {true, 100.004, 120, std::nullopt, std::nullopt, 0}, 100.0},
        {"converted price, date factor only", {false, 100, 120, 1.26, 1.05, 10}, 126.0},
        {"converted price without date factor", {false, 100, 120, 1.26, std::nullopt, 0}, 120.0},
        {"no converted price", {false, 100, std::nullopt, 1.26, 1.05, 0}, std::nullopt},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Neuer_Kaufpreis(f.v), f.neu);
    }
    // Again the contribution is added first: (200 + 5) × 1.1 = 225.5. Without a factor the sum 205
    // remains.
    EXPECT_DOUBLE_EQ(Neuer_BRW(200, 1.1, 5), 225.5);
    EXPECT_DOUBLE_EQ(Neuer_BRW(200, std::nullopt, 5), 205);
}

TEST(BRWSchritt3Rechnung, WindowOfPreviousValues)
{
    const TZeitraum z = Rueckschau_Zeitraum(QDate(2010, 6, 15), 4);
    EXPECT_EQ(z.Von, QDate(2006, 6, 15));
    EXPECT_EQ(z.Vor, QDate(2010, 6, 15));
    // 2009 has no 29 February, so the start falls back to the 28th; four years back is a leap year
    // and keeps the 29th.
    EXPECT_EQ(Rueckschau_Zeitraum(QDate(2012, 2, 29), 3).Von, QDate(2009, 2, 28));
    EXPECT_EQ(Rueckschau_Zeitraum(QDate(2012, 2, 29), 4).Von, QDate(2008, 2, 29));
}

TEST(BRWSchritt3Rechnung, RowsOfSalesAndPreviousValues)
{
    TAnpassungseinstellung e;
    e.Art = 1;
    e.Art_Berechnung = 3; // percent a year
    e.Auswahl = 1;
    e.Prozent = 2.0;
    // Copied after Prozent and Auswahl are set, so the two settings differ only in Art and
    // Art_Berechnung.
    TAnpassungseinstellung beitrag = e;
    beitrag.Art = 31;
    beitrag.Art_Berechnung = 1;
    const QDate stichtag(2010, 6, 15);
    TAnpassungsobjekt v;
    v.Spalten = {{QStringLiteral("ID"), 7},
                 {QStringLiteral("REG_NR_STR"), QStringLiteral("12a")},
                 {QStringLiteral("REG_JAHR"), 2007},
                 {QStringLiteral("VERTRAGSDATUM"), QDate(2007, 6, 15)},
                 {QStringLiteral("KAUFPREIS_BEREINIGT_QM"), 100.0},
                 {QStringLiteral("KAUFPREIS_ANGEPASST"), 120.0},
                 {QStringLiteral("ANP_ZUSCHLAEGE"), 10.0}};
    const TAnpassungsnachschlag n;
    QStringList prot;
    const TAnpassungszeile z = Passe_Vertrag_an({e, beitrag}, {}, stichtag, v, n, true, prot);
    EXPECT_EQ(prot, QStringList {QStringLiteral("Vertrag: 12a/2007 wird angepasst.")});
    EXPECT_EQ(z.ID_Vertragsdaten, 7);
    EXPECT_EQ(z.Faktor, 1.06);
    EXPECT_EQ(z.Erschliessung_Beitrag, 10.0);
    // Three years at 2 percent give 1.06, and (100 + 10) × 1.06 = 116.6.
    EXPECT_EQ(z.Wert_Neu, 116.6);
    EXPECT_EQ(z.Wert_Alt, 100.0);

    // prices already converted: only the date factor, no contribution
    const TAnpassungszeile k = Passe_Vertrag_an({e, beitrag}, {}, stichtag, v, n, false, prot);
    EXPECT_FALSE(k.Erschliessung_Beitrag.has_value());
    // 120 × 1.06; the contribution is empty here, not 0.
    EXPECT_EQ(k.Wert_Neu, 127.2);

    TAnpassungsobjekt b;
    b.Vertrag = false;
    // the standard land values keep their key date as a day number
    b.Spalten = {{QStringLiteral("STICHTAG"), QDate(1899, 12, 30).daysTo(QDate(2008, 6, 15))},
                 {QStringLiteral("WERT"), 200.0},
                 {QStringLiteral("BEITRAEGE"), 5.0}};
    // Still holds the lines of the sales above, which would break the comparison with a single
    // entry.
    prot.clear();
    const TAnpassungszeile r = Passe_BRW_an({e}, {}, stichtag, b, n, prot);
    EXPECT_EQ(prot, QStringList {QStringLiteral("Bodenrichtwert zum Stichtag: 15.06.2008 wird angepasst.")});
    EXPECT_EQ(r.Faktor, 1.04);
    EXPECT_FALSE(r.Erschliessung_Beitrag.has_value());
    // Two years give 1.04. Only e is passed, so the 5.0 in BEITRAEGE stays out: 200 × 1.04 = 208,
    // not 213.2.
    EXPECT_EQ(r.Wert_Neu, 208.0);
}
