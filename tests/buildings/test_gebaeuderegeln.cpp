// Rules of the building pages and dialogs without a database: equipment
// standard from shares, weighted useful lives, age depreciation, the
// value-kind warnings, the roof input, the reference unit, the area against
// the rental units, the percentage ways and the RTF reader of the tips.

#include "buildings/bewertungsansatz.h"
#include "buildings/gebaeudeseite.h"
#include "buildings/gebaeudewert.h"
#include "buildings/gnd_gewichtung.h"
#include "buildings/rtf_text.h"
#include "nhk/nhk2010_berechnung.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::buildings;

TEST(Ausstattungsstandard, CodeFromTheRangeOfLevelsWithShares)
{
    struct Fall {
        Stufenanteile anteile;
        std::optional<int> code;
    } faelle[] = {
        {{0, 40, 60, 0, 0}, 11}, // "mittel bis gehoben"
        {{20, 20, 20, 20, 20}, 5}, // "einfach bis luxus"
        {{0, 0, 0, 0, 100}, 4},
        {{100, 0, 0, 0, 0}, 0},
        {{0.0005, 0, 0, 0, 0}, std::nullopt}, // below 0.001 counts as none
        {{0.0005, 50, 0, 0, 0.002}, 9}, // "mittel bis luxus"
        {{0, 0, 30, 70, 0}, 13},
        {{0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Ausstattungsstandard_aus_Anteilen(f.anteile), f.code);
        if (f.code) {
            EXPECT_FALSE(Ausstattungsstandard_Texte().at(*f.code).isEmpty());
        }
    }
    EXPECT_EQ(Ausstattungsstandard_Texte().at(11), QStringLiteral("mittel bis gehoben"));
    EXPECT_EQ(Ausstattungsstandard_Texte().size(), 15);
}

TEST(Ausstattungsstandard, DefaultSharesSplitTheRangeEqually)
{
    EXPECT_EQ(Vorgabeanteile(11), (Stufenanteile {0, 50, 50, 0, 0}));
    EXPECT_EQ(Vorgabeanteile(7), (Stufenanteile {33.33, 33.33, 33.33, 0, 0}));
    EXPECT_EQ(Vorgabeanteile(5), (Stufenanteile {20, 20, 20, 20, 20}));
    EXPECT_EQ(Vorgabeanteile(9), (Stufenanteile {0, 25, 25, 25, 25}));
    EXPECT_EQ(Vorgabeanteile(2), (Stufenanteile {0, 0, 100, 0, 0}));
    EXPECT_EQ(Vorgabeanteile(15), (Stufenanteile {}));
    EXPECT_EQ(Vorgabeanteile(-1), (Stufenanteile {}));
    // every code's default shares give the code back
    for (int code = 0; code < 15; ++code)
        EXPECT_EQ(Ausstattungsstandard_aus_Anteilen(Vorgabeanteile(code)), code);
}

TEST(GewichteteGND, HalvesGoToTheEvenNeighbour)
{
    struct Fall {
        std::vector<GND_Stufe> stufen;
        std::optional<int> gnd;
    } faelle[] = {
        {{{50, 65}, {50, 70}}, 68}, // 67.5
        {{{50, 60}, {50, 65}}, 62}, // 62.5
        {{{60, 80}, {40, 90}}, 84},         {{{70, 60}, {30, 70}}, 63}, {{{100, 65}}, 65},
        {{{0, 65}, {0, 70}}, std::nullopt}, // no weight: nothing divides
        {{{0.0005, 65}}, std::nullopt},     {{}, std::nullopt},         {{{50, 60}, {-50, 70}}, std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Gewichtete_GND(f.stufen), f.gnd);
}

TEST(GewichteteGND, StandardValueSpreadOverItsNeighbours)
{
    const auto v = Verteile_Standardwert(2.3);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Stufe, 2);
    EXPECT_DOUBLE_EQ(v->Anteil_Stufe, 70);
    EXPECT_DOUBLE_EQ(v->Anteil_Naechste, 30);
    EXPECT_DOUBLE_EQ(Verteile_Standardwert(4.9)->Anteil_Naechste, 90);
    EXPECT_FALSE(Verteile_Standardwert(5.0));
    EXPECT_FALSE(Verteile_Standardwert(0.5));
}

TEST(GewichteteGND, EditableShares)
{
    using A = std::array<std::optional<double>, 5>;
    // not weighted, standard 2: only level 2, set to 100
    auto a = Setze_Anteilsfelder(false, 2, A {});
    EXPECT_EQ(a.Aktiv, (std::array<bool, 5> {false, true, false, false, false}));
    EXPECT_EQ(a.Hundert, 2);
    // standard -1: every level with a share
    a = Setze_Anteilsfelder(false, -1, A {std::nullopt, 70.0, 30.0, 0.0, std::nullopt});
    EXPECT_EQ(a.Aktiv, (std::array<bool, 5> {false, true, true, false, false}));
    EXPECT_EQ(a.Hundert, 0);
    a = Setze_Anteilsfelder(true, 3, A {10.0, 0.0, 0.0, 0.0, 90.0});
    EXPECT_EQ(a.Aktiv, (std::array<bool, 5> {true, false, false, false, true}));
    // no standard: nothing editable
    a = Setze_Anteilsfelder(false, std::nullopt, A {10.0, 0.0, 0.0, 0.0, 90.0});
    EXPECT_EQ(a.Aktiv, (std::array<bool, 5> {}));
    a = Setze_Anteilsfelder(false, 6, A {});
    EXPECT_EQ(a.Aktiv, (std::array<bool, 5> {}));
}

TEST(GewichteteGND, StandardValueRange)
{
    for (double ok : {1.0, 5.0, 2.5})
        EXPECT_TRUE(qz::nhk2010::Standardwert_Zulaessig(ok));
    for (double falsch : {0.9, 5.1, 0.0, -1.0})
        EXPECT_FALSE(qz::nhk2010::Standardwert_Zulaessig(falsch));
    EXPECT_TRUE(qz::nhk2010::Standardwert_Zulaessig(std::nullopt));
}

TEST(Alterswertminderung, ModelsByTotalAndRemainingLife)
{
    struct Fall {
        int modell;
        double G, R;
        std::optional<double> prozent;
    } faelle[] = {
        {1, 80, 60, 25},
        {2, 80, 60, 15.63}, // (1/16 + 1/4) / 2 = 0.15625: 15.625 rounds to the even 15.62? see below
        {4, 80, 60, 6.25},
        {3, 80, 60, 27.5}, // 1.5 x 20 - 0.00625 x 400
        {3, 10, 5, 50}, // 12 x 5 - 0.4 x 25
        {3, 15, 5, 80}, // the upper edge of the first band: 12 x 10 - 0.4 x 100
        {3, 16, 6, 50}, // the next band: 6 x 10 - 0.1 x 100
        {3, 20, 10, 50}, // 6 x 10 - 0.1 x 100
        {3, 40, 20, 50},
        {3, 60, 30, 50.0}, // 2 x 30 - 0.01111 x 900 = 50.001
        {3, 100, 50, 50},
        {1, 0, 0, 0}, // G = 0 gives 0
        {0, 80, 60, std::nullopt}, // own estimate keeps the stored value
    };
    for (const Fall &f : faelle) {
        const auto p = AWM_Prozent(f.modell, f.G, f.R);
        ASSERT_EQ(p.has_value(), f.prozent.has_value()) << f.modell;
        if (p && f.modell != 2) {
            EXPECT_NEAR(*p, *f.prozent, 1e-9) << f.modell << " " << f.G;
        }
    }
    // Ross: 15.625 lies exactly on the half and goes to the even neighbour
    EXPECT_NEAR(*AWM_Prozent(2, 80, 60), 15.62, 1e-9);
    EXPECT_DOUBLE_EQ(Alterswertminderungsfaktor(25), 0.75);
    EXPECT_NEAR(Alterswertminderungsfaktor(12.34), 0.8766, 1e-12);
}

TEST(Baunebenkosten, PercentOfTheCostWithoutIncidentals)
{
    EXPECT_DOUBLE_EQ(*Baunebenkosten(200000, 15), 30000);
    EXPECT_DOUBLE_EQ(*Baunebenkosten(123456.78, 0), 0);
    EXPECT_FALSE(Baunebenkosten(1e308, 1e10));
}

// One time value for the value dialog and the recalculation: the cost less
// the depreciation amount of one place (the factor of four places, which
// the dialog shows, would give cents more where it rounds); a building
// depreciated in full keeps 0, not the cents the amount rounds above it.
TEST(Wertkette, OneTimeValueNeverBelowZero)
{
    struct Fall {
        double ibnk, proz;
        double awm, zeitwert;
    } faelle[] = {
        {123456.78, 33.33, 41148.1, 82308.68},
        {200000, 25, 50000, 150000},
        {245700, 40, 98280, 147420},
        {316945.2, 63.75, 202052.6, 114892.6},
        {100000, 0, 0, 100000},
        // fully depreciated: 112,561.86 rounds to a depreciation of 112,561.9
        {112561.86, 100, 112561.86, 0},
        {0.06, 100, 0.06, 0},
    };
    for (const Fall &f : faelle) {
        const double awm = static_cast<double>(Alterswertminderung_Betrag(f.proz, f.ibnk));
        EXPECT_DOUBLE_EQ(awm, f.awm) << f.ibnk << " / " << f.proz;
        EXPECT_DOUBLE_EQ(static_cast<double>(Zeitwert(f.ibnk, awm)), f.zeitwert) << f.ibnk;
        EXPECT_GE(static_cast<double>(Gebaeudewert(Zeitwert(f.ibnk, awm), 0, 0)), 0.0);
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(Gebaeudewert(0.0L, -100, 0)), 0.0);
}

// The chain from the production cost to the building value: special parts
// by percentage, incidental costs, the regional factor and the parts of the
// time value, each rounded as its column is kept.
TEST(Wertkette, FromTheProductionCostToTheBuildingValue)
{
    const long double bbw = Prozentbetrag(5, 200000);
    EXPECT_DOUBLE_EQ(static_cast<double>(bbw), 10000);
    const long double obnk = Herstellungswert_OBNK(200000, static_cast<double>(bbw), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(obnk), 210000);
    EXPECT_DOUBLE_EQ(static_cast<double>(Herstellungswert_IBNK(1, obnk, *Baunebenkosten(210000, 17))), 245700);
    EXPECT_DOUBLE_EQ(static_cast<double>(Herstellungswert_IBNK(1.15, 1000.01, 0)), 1150.01);
    EXPECT_DOUBLE_EQ(static_cast<double>(Prozentbetrag(12.5, 82308.64L)), 10288.58);
    EXPECT_DOUBLE_EQ(static_cast<double>(Gebaeudewert(82308.64L, 10288.58, 0.004)), 92597.22);
    EXPECT_DOUBLE_EQ(static_cast<double>(Herstellungswert_OBNK(1000.004, 0.002, 0)), 1000.01);
}

TEST(Wertart, SwitchWarnings)
{
    const QString zuDiff = Wechsel_Warnung(1000, 1, 2);
    EXPECT_TRUE(zuDiff.startsWith(QStringLiteral("Der pauschale Gebäudesachwert wird durch den Wechsel gelöscht.")));
    const QString zuPausch = Wechsel_Warnung(1000, 2, 1);
    EXPECT_TRUE(zuPausch.startsWith(QStringLiteral("Der differenzierte Gebäudesachwert")));
    EXPECT_TRUE(zuPausch.endsWith(QStringLiteral("\r\nSoll die Änderung übernommen werden?")));
    // no value before, or the same kind: no question
    EXPECT_TRUE(Wechsel_Warnung(0, 2, 1).isEmpty());
    EXPECT_TRUE(Wechsel_Warnung(1000, 1, 1).isEmpty());
    EXPECT_TRUE(Wechsel_Warnung(1000, 0, 1).isEmpty());
}

TEST(Bruttorauminhalt, EitherAtticHeightOrRoofPitch)
{
    const Dacheingabe frei;
    // attic height 2.5: pitch disabled and unbound, attic unchanged
    Dacheingabe d = Dacheingabe_Pruefen(2.5, 0, frei);
    EXPECT_FALSE(d.Neigung_Aktiv);
    EXPECT_FALSE(d.Neigung_Gebunden);
    EXPECT_TRUE(d.Dachgeschoss_Aktiv);
    // cleared to 0: pitch enabled again, attic stays enabled with pitch 0
    d = Dacheingabe_Pruefen(0, 0, d);
    EXPECT_TRUE(d.Neigung_Aktiv);
    EXPECT_TRUE(d.Neigung_Gebunden);
    EXPECT_TRUE(d.Dachgeschoss_Aktiv);
    // pitch 45 with attic 0: attic disabled
    d = Dacheingabe_Pruefen(0, 45, d);
    EXPECT_TRUE(d.Neigung_Aktiv);
    EXPECT_FALSE(d.Dachgeschoss_Aktiv);
    // and enabled again with pitch 0
    d = Dacheingabe_Pruefen(0, 0.0005, d);
    EXPECT_TRUE(d.Dachgeschoss_Aktiv);
}

TEST(NHKModell, ValidClassificationByModelAndBaseYear)
{
    struct Fall {
        QVariant modell, jahr;
        bool n2000, n2010;
    } faelle[] = {
        {0, 2000, true, false},           {1, 2000, true, false},        {1, 1995, false, false},
        {2, 2000, false, false},          {3, 2010, false, true},        {3, 2000, false, false},
        {QVariant(), 2000, false, false}, {0, QVariant(), false, false},
    };
    for (const Fall &f : faelle) {
        const NHK_Gueltigkeit g = NHK_Gueltig(f.modell, f.jahr);
        EXPECT_EQ(g.NHK2000, f.n2000) << f.modell.toInt() << " " << f.jahr.toInt();
        EXPECT_EQ(g.NHK2010, f.n2010);
    }
    EXPECT_FALSE(Modellwechsel_Hinweis(-1, 3)); // first display
    EXPECT_TRUE(Modellwechsel_Hinweis(0, 1));
    EXPECT_FALSE(Modellwechsel_Hinweis(1, 1));
    // the index of the valuation date taken on the former base year is named
    EXPECT_EQ(Basisjahrwechsel_Hinweis(181.4, 2010, 2000),
              QStringLiteral("Der Baupreisindex Stichtag 181,4 ist zum Basisjahr 2010 ermittelt. Er bleibt stehen, bis "
                             "Sie die Herstellungskosten für das Basisjahr 2000 neu ermitteln; bis dahin passen Index "
                             "und Basisjahr nicht zueinander."));
}

TEST(NHKModell, ReferenceUnitListRunsOppositeToTheCode)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Index_aus_Berart(Berart_aus_Index(i)), i);
    EXPECT_EQ(Berart_aus_Index(0), 3); // BRI
    EXPECT_EQ(Einheit_aus_Index(0), QStringLiteral("m³"));
    EXPECT_EQ(Spalte_aus_Index(1), QStringLiteral("FLAECHE"));
    EXPECT_EQ(Spalte_aus_Index(3), QStringLiteral("KUBUS"));
    EXPECT_EQ(Basisjahr_aus_Index(0), 2000);
    EXPECT_EQ(Basisjahr_aus_Index(3), 1913);
    EXPECT_FALSE(Basisjahr_aus_Index(1));
    EXPECT_EQ(Bezugseinheiten(true).at(2), QStringLiteral("Wohnfläche (WF)"));
    EXPECT_EQ(Bezugseinheiten(false).at(2), QStringLiteral("Wohn-/Nutzfläche (WF/NF)"));
    EXPECT_TRUE(WF_Hinweis_Faellig(2, QStringLiteral("Bürogebäude"), 5));
    EXPECT_FALSE(WF_Hinweis_Faellig(2, QStringLiteral("Mehrfamilienhäuser"), 2));
    EXPECT_FALSE(WF_Hinweis_Faellig(2, QString(), -1));
    EXPECT_FALSE(WF_Hinweis_Faellig(1, QStringLiteral("Bürogebäude"), 5));
}

TEST(Flaechenabgleich, LivingAreaAgainstTheRentalUnits)
{
    using S = Flaechenabgleich::Schritt;
    // no unit: one residential unit of 80
    Flaechenabgleich a = Flaeche_Abgleichen({}, 1, 80.0);
    EXPECT_EQ(a.Was, S::Anlegen);
    EXPECT_EQ(a.Flaeche, 80.0);
    // an empty or zero entry creates nothing
    EXPECT_EQ(Flaeche_Abgleichen({}, 1, std::nullopt).Was, S::Nichts);
    EXPECT_EQ(Flaeche_Abgleichen({}, 1, 0.0).Was, S::Nichts);
    // only commercial units: a residential one is added
    EXPECT_EQ(Flaeche_Abgleichen({{0, 100.0}}, 1, 80.0).Was, S::Anlegen);
    // one residential unit of 75 becomes 80
    a = Flaeche_Abgleichen({{0, 100.0}, {1, 75.0}}, 1, 80.0);
    EXPECT_EQ(a.Was, S::Aendern);
    EXPECT_EQ(a.Einheit, 1);
    EXPECT_EQ(a.Flaeche, 80.0);
    // the same area: nothing
    EXPECT_EQ(Flaeche_Abgleichen({{1, 80.0}}, 1, 80.0).Was, S::Nichts);
    // clearing the area empties the one unit
    a = Flaeche_Abgleichen({{1, 80.0}}, 1, std::nullopt);
    EXPECT_EQ(a.Was, S::Aendern);
    EXPECT_FALSE(a.Flaeche);
    // two residential units of 40 and 45: the message, nothing written
    a = Flaeche_Abgleichen({{1, 40.0}, {1, 45.0}}, 1, 80.0);
    EXPECT_EQ(a.Was, S::Meldung);
    EXPECT_EQ(a.Meldung, QStringLiteral("Die Summe der Wohnflächen der Mieteinheiten ist nicht identisch mit der "
                                        "angegebenen Wohnfläche."));
    EXPECT_EQ(Flaeche_Abgleichen({{1, 40.0}, {1, 45.0}}, 1, 85.0).Was, S::Nichts);
    a = Flaeche_Abgleichen({{0, 40.0}, {0, 45.0}}, 0, std::nullopt);
    EXPECT_EQ(a.Was, S::Meldung);
    EXPECT_TRUE(a.Meldung.contains(QStringLiteral("Nutzflächen")));
}

TEST(Bewertungsansatz, KindsTiedToTheEntryText)
{
    EXPECT_EQ(Art_aus_Eintrag(QStringLiteral("pauschal")), 0);
    EXPECT_EQ(Art_aus_Eintrag(QStringLiteral("prozentual")), 1);
    EXPECT_EQ(Art_aus_Eintrag(QStringLiteral("Einzelaufstellung")), 2);
    EXPECT_FALSE(Art_aus_Eintrag(QStringLiteral("pauschale Schätzung")));
    EXPECT_EQ(Meldung_Ungueltige_Art(QStringLiteral("7")),
              QStringLiteral("\"7\" Ungültiger Menüeintrag in der Datenbank!"));
    EXPECT_EQ(Meldung_Ungueltiger_Eintrag(QStringLiteral("x")), QStringLiteral("\"x\" ist kein gültiger Menüeintrag!"));
}

TEST(Bewertungsansatz, PercentageOfTheReference)
{
    Prozentanteil p = Calc_Proz(1234.5, 10000);
    EXPECT_EQ(p.Anzeige, QStringLiteral("12,35"));
    EXPECT_DOUBLE_EQ(*p.Prozent, 12.35);
    // a reference of 0 shows nothing and keeps the stored percentage
    p = Calc_Proz(1000, 0);
    EXPECT_TRUE(p.Anzeige.isEmpty());
    EXPECT_FALSE(p.Prozent);
    // no infinity or NaN ever reaches a field
    p = Calc_Proz(1e308, 1e-308);
    EXPECT_TRUE(p.Anzeige.isEmpty());
    EXPECT_EQ(p.Prozent, 0.0);
    EXPECT_DOUBLE_EQ(*Wert_aus_Prozent(200000, 12.345), 24690);
    EXPECT_FALSE(Wert_aus_Prozent(1e308, 1e308));
    EXPECT_DOUBLE_EQ(*Wert_aus_Prozent_Gerundet(100000, 12.344), 12340); // the percentage rounded first
    EXPECT_FALSE(Wert_aus_Prozent_Gerundet(std::nan(""), 1));
}

TEST(Bewertungsansatz, SpecialPartsByOwnerAndKind)
{
    struct Fall {
        bool teileigentum;
        int art, rechte;
        const char *feld;
    } faelle[] = {
        {false, 1, 246, "BBW_ART"},     {false, 2, 258, "BBZ_ART"},    {false, 3, 250, "BEW_ART"},
        {false, 4, 261, "BEZ_ART"},     {true, 1, 498, "BESBAUT_ART"}, {true, 3, 495, "BESEINR_ART"},
        {true, 5, 494, "INVENTAR_ART"}, {true, 2, 246, nullptr},       {false, 5, 246, nullptr},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Bauteil_Rechte_ID(f.teileigentum, f.art), f.rechte);
        const Bauteilart_Info *b = Bauteilart_Suchen(f.teileigentum, f.art);
        EXPECT_EQ(b != nullptr, f.feld != nullptr);
        if (b) {
            EXPECT_STREQ(b->Art_Feld, f.feld);
        }
    }
    EXPECT_STREQ(Bauteilart_Suchen(false, 2)->Bezug_Feld, "ZEITWERT");
    EXPECT_STREQ(Bauteilart_Suchen(true, 5)->Tabellenart, "");
}

TEST(RtfText, SubsetBecomesEscapedRichText)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                           "\\pard\\f0\\fs20 Das \\b Baujahr\\b0  wird \\i korrigiert\\i0 .\\par "
                           "Gr\\'f6\\'dfe <5> & \\{x\\}\\par\\u8364?{\\*\\generator Riched20;} Ende}";
    const QString html = Rtf_zu_Html(rtf);
    EXPECT_EQ(html,
              QStringLiteral("Das <b>Baujahr</b> wird <i>korrigiert</i>.<br>Größe &lt;5&gt; &amp; {x}<br>€ Ende"));
    // plain text stays plain, escaped
    EXPECT_EQ(Rtf_zu_Html("a <b>\nc"), QStringLiteral("a &lt;b&gt;<br>c"));
}
