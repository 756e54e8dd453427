// The income approach's arithmetic: rent products and sums, the commercial
// share, operating costs as percentages, per m² and as sums of components
// with their rounding, the ImmoWertV 2021 administration costs and rent-loss
// risk, the pages of the operating-cost dialogs, the comparison rent text and
// the closing check that warns once.

#include "buildings/ertrag.h"

#include <gtest/gtest.h>

using namespace qz::buildings::ertrag;

// Checks the income calculations as plain functions: numbers or short lists go in and the result
// is compared, without a database or a window. Where a result can be missing it is a std::optional
// or a null pointer, and the tests tell that apart from zero. Many inputs lie just beside a
// rounding boundary, so that moving a rounding step changes the expected figure. Only the closing
// check keeps state between calls.
TEST(Ertrag, RentSumsSplitByUse)
{
    // residential 50 m² at 400, 30 m² at 300; commercial 100 m² at 1 000;
    // a commercial garage without an area; a unit of no use counts nowhere
    const QList<Einheit> einheiten = {
        {1, 50.0, 400.0, 380.0},       {1, 30.0, 300.0, 0.0}, {0, 100.0, 1000.0, 900.0},
        {0, std::nullopt, 50.0, 50.0}, {7, 10.0, 99.0, 99.0},
    };
    const Mietsummen s = Summiere(einheiten);
    // 400 + 300 + 1000 + 50; the 99 of the unit with use 7 is left out. The actual rents below
    // give 380 + 0 + 900 + 50 = 1330.
    EXPECT_DOUBLE_EQ(*s.Miete_Ort_Monat, 1750.0);
    EXPECT_DOUBLE_EQ(*s.Miete_Tat_Monat, 1330.0);
    // Twelve times the monthly rents of one use: 700 × 12 here, and (1000 + 50) × 12 = 12600 for
    // the commercial units.
    EXPECT_DOUBLE_EQ(s.Miete_Ort_Jahr_P, 8400.0);
    EXPECT_DOUBLE_EQ(s.Miete_Tat_Jahr_P, 4560.0);
    EXPECT_DOUBLE_EQ(s.Miete_Ort_Jahr_G, 12600.0);
    EXPECT_DOUBLE_EQ(s.Miete_Tat_Jahr_G, 11400.0);
    EXPECT_DOUBLE_EQ(*s.Miete_Ort_Jahr(), 21000.0);
    EXPECT_DOUBLE_EQ(*s.Flaeche_P, 80.0);
    // The garage without an area adds nothing and does not make the total empty.
    EXPECT_DOUBLE_EQ(*s.Flaeche_G, 100.0);
    EXPECT_DOUBLE_EQ(*s.Flaeche_Mieteinheiten(), 180.0);
}

TEST(Ertrag, EmptyTotalsStayEmpty)
{
    // only commercial units, no actual rents, no areas
    const Mietsummen s = Summiere({{0, std::nullopt, 500.0, 0.0}});
    // Actual rents that add up to 0 give an empty monthly total, whereas the yearly share by use
    // is a plain number and stays 0.
    EXPECT_FALSE(s.Miete_Tat_Monat.has_value());
    EXPECT_FALSE(s.Flaeche_P.has_value());
    EXPECT_FALSE(s.Flaeche_Mieteinheiten().has_value());
    EXPECT_DOUBLE_EQ(s.Miete_Ort_Jahr_P, 0.0);
    EXPECT_DOUBLE_EQ(*Gewerbeanteil({{0, std::nullopt, 500.0, 0.0}}), 100.0);
}

TEST(Ertrag, RentProducts)
{
    EXPECT_DOUBLE_EQ(Mietprodukt(8.5, 62.4), 530.4);
    // the yearly rent of a unit has two places
    EXPECT_DOUBLE_EQ(Jahresmiete(333.333), 4000.0);
    // Rounding comes after the multiplication: 10.0049 × 12 = 120.0588 gives 120.06 below, while a
    // monthly rent rounded first would give 120.00.
    EXPECT_DOUBLE_EQ(Jahresmiete(100.0 / 3), 400.0);
    EXPECT_DOUBLE_EQ(Jahresmiete(10.0049), 120.06);
}

TEST(Ertrag, CommercialShareInWholePercent)
{
    struct Fall {
        QList<Einheit> einheiten;
        std::optional<double> anteil;
    };
    // The first case is 166.67 of 666.67, a quarter. A total of 0 and an empty list both give no
    // value, so nothing is divided by zero.
    const Fall faelle[] = {
        {{{1, {}, 500.0, 0}, {0, {}, 2000.0 / 12, 0}}, 25.0},
        {{{1, {}, 2.0, 0}, {0, {}, 1.0, 0}}, 33.0}, // 33.33 → 33
        {{{1, {}, 1.0, 0}, {0, {}, 2.0, 0}}, 67.0}, // 66.67 → 67
        {{{1, {}, 1.0, 0}}, 0.0},
        {{{1, {}, 0.0, 0}, {0, {}, 0.0, 0}}, std::nullopt}, // no total: unchanged
        {{}, std::nullopt},
    };
    for (const Fall &f : faelle) {
        const auto a = Gewerbeanteil(f.einheiten);
        // ASSERT rather than EXPECT, since the comparison below dereferences both values.
        ASSERT_EQ(a.has_value(), f.anteil.has_value());
        if (a) {
            EXPECT_DOUBLE_EQ(*a, *f.anteil);
        }
    }
}

TEST(Ertrag, OperatingCostPercentAndPerSquareMetre)
{
    // Percentages keep three places. Without an income there is nothing to relate the costs to,
    // and the result is empty, not 0.
    EXPECT_DOUBLE_EQ(*BWK_Prozent(1000.0, 3000.0), 33.333);
    EXPECT_DOUBLE_EQ(*BWK_Prozent(2000.0, 3000.0), 66.667);
    EXPECT_FALSE(BWK_Prozent(1000.0, 0.0).has_value());
    EXPECT_DOUBLE_EQ(*BWK_je_QM(1000.0, 3.0), 1000.0 / 3); // not rounded
    EXPECT_FALSE(BWK_je_QM(1000.0, 0.0).has_value());
    // 12346 × 0.185 = 2284.01, the way back from a percentage to an amount.
    EXPECT_DOUBLE_EQ(BWK_aus_Prozent(18.5, 12346.0), 2284.01);
}

namespace {
// Four amounts end in .004 and round down, 50.006 rounds up to 50.01. Summing before or after
// rounding therefore gives different totals.
Komponenten ertrag_Komponenten()
{
    Komponenten k;
    k.Verwaltung = 100.004;
    k.Instandhaltung = 200.004;
    k.Schoenheit = 50.006;
    k.Mietausfall = 0.004;
    k.Betrieb = 10.004;
    return k;
}
} // namespace

TEST(Ertrag, BuildingSumRoundsEachComponent)
{
    // The plain sum is 360.022, so rounding only the total would give 360.02 instead of 360.01.
    // With the units' sum, 999 takes the place of the four other components: 999 + 50.01 =
    // 1049.01.
    Komponenten k = ertrag_Komponenten();
    // each rounded to two places: 100 + 200 + 0 + 10, plus 50.01
    EXPECT_DOUBLE_EQ(Komponentensumme_Gebaeude(k, false, 0.0), 360.01);
    // the units stand for all but the redecoration
    EXPECT_DOUBLE_EQ(Komponentensumme_Gebaeude(k, true, 999.0), 1049.01);
    // redecoration in maintenance: ignored; the units' sum is not used
    k.Schoenheit_Inklusive = true;
    EXPECT_DOUBLE_EQ(Komponentensumme_Gebaeude(k, false, 0.0), 310.0);
    EXPECT_DOUBLE_EQ(Komponentensumme_Gebaeude(k, true, 999.0), 310.0);
}

TEST(Ertrag, UnitSumDoesNotRound)
{
    Komponenten k = ertrag_Komponenten();
    // The same components as in the building sum, but with their third places kept, hence the
    // comparison with a tolerance.
    EXPECT_NEAR(Komponentensumme_Einheit(k), 360.022, 1e-9);
    k.Schoenheit_Inklusive = true;
    EXPECT_NEAR(Komponentensumme_Einheit(k), 310.016, 1e-9);
}

TEST(Ertrag, ItemisedRunningCosts)
{
    // Sixteen entries, all empty at first; those left empty add nothing. The sum takes in indices
    // 0 and 15 as well, for which Betriebskostenzeile returns no label.
    QList<std::optional<double>> zeilen(16);
    zeilen[0] = 100.5;
    zeilen[1] = 200.25;
    zeilen[15] = 0.004;
    EXPECT_NEAR(Summe_Einzelaufstellung(zeilen), 300.754, 1e-9);
    EXPECT_STREQ(Betriebskostenzeile(1), "laufende öffentliche Lasten und Abgaben");
    EXPECT_STREQ(Betriebskostenzeile(14), "Hauswart");
    EXPECT_EQ(Betriebskostenzeile(15), nullptr);
    EXPECT_EQ(Betriebskostenzeile(0), nullptr);
}

TEST(Ertrag, AdministrationCosts2021)
{
    Verwaltung_2021 v;
    v.Wohnungen = 3;
    v.Pauschale_Wohnung = 312.333;
    v.Garagen = 2;
    v.Pauschale_Garage = 40.777;
    v.Garagen_G = 1;
    v.Pauschale_Garage_G = 45.0;
    v.Prozent_Gewerbe = 3.0;
    // commercial gross income 6 000.60: 3 % = 180.018 → 180.02
    const Verwaltungskosten_2021 k = Verwaltungskosten(v, 6000.6);
    // Each part is rounded by itself: 3 × 312.333 = 936.999 gives 937.00 and 2 × 40.777 = 81.554
    // gives 81.55.
    EXPECT_DOUBLE_EQ(k.Wohnung, 937.0);
    EXPECT_DOUBLE_EQ(k.Garage, 81.55);
    EXPECT_DOUBLE_EQ(k.Garage_G, 45.0);
    EXPECT_DOUBLE_EQ(k.Gewerbe, 180.02);
    // Adds up the rounded parts: 937 + 81.55 + 45 + 180.02. With an income of 0 only the
    // percentage part falls away and the lump sum of Garage_G stays: 937 + 81.55 + 45 = 1063.55.
    EXPECT_NEAR(k.Summe, 1243.57, 1e-9);
    // nothing commercial: only the residential lump sums
    EXPECT_NEAR(Verwaltungskosten(v, 0.0).Summe, 1063.55, 1e-9);
}

TEST(Ertrag, RentLossRisk2021)
{
    // residential part of the whole gross income, commercial of its own
    const Mietausfall_2021 m = Mietausfallwagnis(2.0, 18000.0, 4.0, 6000.0);
    EXPECT_DOUBLE_EQ(m.Wohnen, 360.0);
    EXPECT_DOUBLE_EQ(m.Gewerbe, 240.0);
    EXPECT_DOUBLE_EQ(m.Summe, 600.0);
    // 2.5 % of 1234.5 is 30.8625, rounded to two places.
    EXPECT_DOUBLE_EQ(Mietausfallwagnis(2.5, 1234.5, 0, 0).Wohnen, 30.86);
}

TEST(Ertrag, PagesOfTheOperatingCostDialog)
{
    struct Fall {
        int berechnung, form, ansatz;
        bool flaeche;
        BWK_Seite seite;
    };
    // The arguments are ranked: berechnung 1 decides by itself, then form 1, and only then ansatz.
    // A rate per m² needs an area; without one the page falls back to the lump sum.
    const Fall faelle[] = {
        {1, 1, 2, true, BWK_Seite::Einheiten},   {0, 1, 0, true, BWK_Seite::Komponenten},
        {0, 0, 0, true, BWK_Seite::Prozent},     {0, 0, 1, true, BWK_Seite::Pauschal},
        {0, 0, 2, true, BWK_Seite::Pauschal_QM}, {0, 0, 2, false, BWK_Seite::Pauschal},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Seite(f.berechnung, f.form, f.ansatz, f.flaeche), f.seite)
            << f.berechnung << f.form << f.ansatz << f.flaeche;
}

TEST(Ertrag, ComponentsTheirColumnsKindsAndFocus)
{
    EXPECT_STREQ(Spalten(Verwaltung)->Betrag, "KOSTEN_VERW");
    EXPECT_EQ(Spalten(Verwaltung)->Arten, 2);
    EXPECT_EQ(Spalten(Instandhaltung)->Arten, 3);
    EXPECT_EQ(Spalten(Betrieb)->Arten, 4);
    EXPECT_STREQ(Spalten(Mietausfall)->QM, "MIETAUSFALLWAGNIS_QM");
    // Components run from 0 to 4; a number on either side gives null, so a caller has to check
    // before using the columns.
    EXPECT_EQ(Spalten(5), nullptr);
    EXPECT_EQ(Spalten(-1), nullptr);
    // The trailing blank belongs to the text, and a comparison without it would fail.
    EXPECT_EQ(Bewertungsansaetze().at(1), QStringLiteral("pauschal "));
    // Follows the order in which the inputs are visited. With true as second argument Schoenheit
    // is skipped, and -1 marks the end of the chain.
    EXPECT_EQ(Naechster_Anteil(Verwaltung, false), Instandhaltung);
    EXPECT_EQ(Naechster_Anteil(Instandhaltung, false), Schoenheit);
    EXPECT_EQ(Naechster_Anteil(Instandhaltung, true), Mietausfall);
    EXPECT_EQ(Naechster_Anteil(Schoenheit, false), Mietausfall);
    EXPECT_EQ(Naechster_Anteil(Mietausfall, false), Betrieb);
    EXPECT_EQ(Naechster_Anteil(Betrieb, false), -1);
    EXPECT_EQ(Modellschluessel("SCHÖNHEIT", 2), QStringLiteral("SCHÖNHEIT2"));
}

TEST(Ertrag, ComparisonRentText)
{
    // Takes a decimal comma and ignores blanks around the number. Zero, negative numbers and text
    // without a number give no value.
    EXPECT_DOUBLE_EQ(*Vergleichsmiete(QStringLiteral("7,85")), 7.85);
    EXPECT_DOUBLE_EQ(*Vergleichsmiete(QStringLiteral(" 10 ")), 10.0);
    for (const char *t : {"0", "-1", "", "  ", "keine"})
        EXPECT_FALSE(Vergleichsmiete(QString::fromLatin1(t)).has_value()) << t;
}

TEST(Ertrag, ClosingCheckWarnsOnce)
{
    using E = Schliesspruefung::Ergebnis;
    {
        // Each scope takes a new object, because the warning already given is remembered in it and
        // would let the next check pass.
        Schliesspruefung p;
        EXPECT_EQ(p.Pruefe(std::nullopt, {100.0}), E::Warnung_Aktuelles);
        // the second click closes although the costs are still missing
        EXPECT_EQ(p.Pruefe(std::nullopt, {100.0}), E::Schliessen);
    }
    {
        Schliesspruefung p;
        // The current building has costs but one in the list has 0, which counts as missing just
        // as an empty value does for the current one.
        EXPECT_EQ(p.Pruefe(500.0, {100.0, 0.0}), E::Warnung_Anderes);
        EXPECT_EQ(p.Pruefe(500.0, {100.0, 0.0}), E::Schliessen);
    }
    Schliesspruefung p;
    EXPECT_EQ(p.Pruefe(500.0, {100.0}), E::Schliessen);
    // A check that finds nothing leaves the flag unset, so a later gap would still be reported.
    EXPECT_FALSE(p.Bereits_Gewarnt);
    EXPECT_EQ(Schliesspruefung::Meldung(E::Warnung_Aktuelles),
              QStringLiteral("Es wurden für das aktive Gebäude noch keine \r\nBewirtschaftungskosten eingegeben."));
}
