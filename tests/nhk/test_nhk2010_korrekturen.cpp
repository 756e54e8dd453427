// The rules of the NHK 2010 dialog without windows or database: the
// derivation table and its texts, the note on the maker's values, the
// offered correction-factor rows with their columns and exclusions, the
// size factors and the pictures of the building types.

#include "nhk/nhk2010_bilder.h"
#include "nhk/nhk2010_korrekturen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::nhk2010;

namespace {

// Builds the source the table tests start from. Levels 1 to 5 cost 600 to 1000 in steps of 100, so
// a level's cost is 500 plus 100 times its number, and expected contributions can be worked out by
// hand. With no cells, standard picks the case: 0 for no level, -1 for a level given as the
// decimal number in wert, and a positive number for a chosen level.
Tabellenquelle quelle(std::vector<Zelle> zellen = {}, int standard = 0, double wert = 0)
{
    Tabellenquelle q;
    q.Zellen = std::move(zellen);
    q.N = {600, 700, 800, 900, 1000};
    q.Wertart = {99, 99, 99, 99, 99};
    q.Standard = standard;
    q.Standard_Wert = wert;
    return q;
}

// Sets just the label, value and reference unit; the other fields keep their defaults, which the
// filter tests rely on and override one at a time. Without a massstab the row is offered under
// both reference units. The label goes through fromUtf8 because QLatin1String would garble
// umlauts.
Katalogzeile zeile(const char *bez, std::optional<double> wert, std::optional<int> massstab = std::nullopt)
{
    Katalogzeile k;
    k.BEZ = QString::fromUtf8(bez);
    k.Wert = wert;
    k.Massstab = massstab;
    return k;
}

} // namespace

// Each cell's weight goes to its level as a share: 60 % of 800 is 480 and 40 % of 900 is 360,
// together 840. Levels without a share still get a row, with cost shown and contribution zero.
TEST(Nhk2010Ermittlung, SharesOfTwoLevelsWithTheirTextsAndContributions)
{
    // row weights 60 and 40 wholly at levels 3 and 4
    const Tabellenergebnis e = Berechne_NHK_Tabelle(quelle({{1, 3, 60, 1.0}, {2, 4, 40, 1.0}}));
    ASSERT_TRUE(e.Anteile_Vorhanden);
    EXPECT_DOUBLE_EQ(e.Gewichtete_NHK, 840.0);
    const std::vector<Ermittlungszeile> z = Gezeigte_Zeilen(e.Tabelle);
    ASSERT_EQ(z.size(), 5u); // every level row starts shown
    struct Erwartet {
        const char *anteil, *kosten, *beitrag;
    } erwartet[] = {{"0,0", "600,00", "0,00"},
                    {"0,0", "700,00", "0,00"},
                    {"60,0", "800,00", "480,00"},
                    {"40,0", "900,00", "360,00"},
                    {"0,0", "1.000,00", "0,00"}};
    // The fixed bound of 5 holds because the size assertion above ends the test on a mismatch.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(z[i].Mit_Namen);
        EXPECT_EQ(z[i].Anteil, QLatin1String(erwartet[i].anteil)) << i;
        EXPECT_EQ(z[i].Kosten, QLatin1String(erwartet[i].kosten)) << i;
        EXPECT_EQ(z[i].Beitrag, QLatin1String(erwartet[i].beitrag)) << i;
    }
    // what the view stores is the shown text read back
    EXPECT_DOUBLE_EQ(Zahl_aus_Anzeige(z[2].Anteil), 60.0);
    EXPECT_DOUBLE_EQ(Zahl_aus_Anzeige(z[2].Beitrag), 480.0);
}

// The fraction splits the share between the neighbouring levels: 2.7 puts 30 % on level 2 (0.3 ×
// 700 = 210) and 70 % on level 3 (0.7 × 800 = 560). A whole number such as 2.0 leaves nothing for
// the level above.
TEST(Nhk2010Ermittlung, LevelGivenAsValueSplitsBetweenItsTwoLevels)
{
    struct Fall {
        double wert;
        const char *unten, *oben, *beitrag_unten, *beitrag_oben;
    } faelle[] = {
        {2.7, "30,0", "70,0", "210,00", "560,00"},
        {2.0, "100,0", "0,0", "700,00", "0,00"},
    };
    for (const Fall &f : faelle) {
        const Tabellenergebnis e = Berechne_NHK_Tabelle(quelle({}, -1, f.wert));
        EXPECT_FALSE(e.Anteile_Vorhanden);
        // The first index is the level minus one; in the second, 1 is the contribution and 2 the
        // share, both stored as German number texts.
        EXPECT_EQ(e.Tabelle[1][2], QLatin1String(f.unten)) << f.wert;
        EXPECT_EQ(e.Tabelle[2][2], QLatin1String(f.oben)) << f.wert;
        EXPECT_EQ(e.Tabelle[1][1], QLatin1String(f.beitrag_unten)) << f.wert;
        EXPECT_EQ(e.Tabelle[2][1], QLatin1String(f.beitrag_oben)) << f.wert;
    }
}

// With Standard at 0 the result is Wert_ohne_Anteile. The 750 is set to agree with a level of 2.5,
// halfway between 700 and 800.
TEST(Nhk2010Ermittlung, NoLevelShowsTheInterpolatedValueWithoutName)
{
    Tabellenquelle q = quelle({}, 0, 2.5);
    q.Wert_ohne_Anteile = 750;
    const Tabellenergebnis e = Berechne_NHK_Tabelle(q);
    EXPECT_DOUBLE_EQ(e.Gewichtete_NHK, 750.0);
    const std::vector<Ermittlungszeile> z = Gezeigte_Zeilen(e.Tabelle);
    EXPECT_FALSE(z[0].Mit_Namen);
    EXPECT_EQ(z[0].Kosten, QStringLiteral("750,00"));
    // a chosen level takes the whole share
    q.Standard = 3;
    // Kept equal to the cost of level 3, so the full share of 100 % gives the contribution 800.
    q.Wert_ohne_Anteile = 800;
    const Tabellenergebnis s = Berechne_NHK_Tabelle(q);
    EXPECT_EQ(s.Tabelle[2][2], QStringLiteral("100,0"));
    EXPECT_EQ(s.Tabelle[2][1], QStringLiteral("800,00"));
}

// The point groups thousands and the comma separates decimals, and the second argument gives the
// number of decimals. Reading back must undo both, since shown texts are turned into numbers
// again.
TEST(Nhk2010Ermittlung, GermanNumberTextsReadBackExactly)
{
    EXPECT_EQ(Zahltext(1234.56, 2), QStringLiteral("1.234,56"));
    EXPECT_EQ(Zahltext(1234567.5, 1), QStringLiteral("1.234.567,5"));
    // The values have at most two decimals, so formatting loses nothing and the round trip can be
    // exact.
    for (double v : {1234.56, 0.0, 999.99, 1234567.89})
        EXPECT_DOUBLE_EQ(Zahl_aus_Anzeige(Zahltext(v, 2)), v) << v;
    EXPECT_DOUBLE_EQ(Zahl_aus_Anzeige(QString()), 0.0);
    EXPECT_EQ(Standardtext(2.0), QStringLiteral("2,0"));
}

// The wahl keeps state between offers: a flag above the smallest one seen gives no text. Under
// unit 2, flag 3 alone yields a note, but after flag 2 it yields none, although flag 2 itself has
// no text there. The order of the flags therefore matters.
TEST(Nhk2010Ermittlung, NoteCountsOnlyFlagsNotAboveTheSmallestSoFar)
{
    struct Fall {
        int einheit;
        std::vector<const char *> flags;
        const char *beginn; // start of the note, null: none
    } faelle[] = {
        {1, {"99", "2", "1"}, "Die NHK 2010 wurden von der Bezugsgröße BGF"},
        {2, {"99", "2", "1"}, "Die NHK 2010 wurden von Tarnholt um Kostenkennwerte"},
        {2, {"2", "3"}, nullptr},
        {2, {"3"}, "Die NHK 2010 wurden von Tarnholt ergänzt."},
    };
    for (const Fall &f : faelle) {
        // A fresh object per case, because the smallest flag of one case would otherwise suppress
        // notes in the next.
        Hinweiswahl wahl(f.einheit);
        std::optional<QString> gezeigt;
        // A later text replaces an earlier one, so gezeigt ends as the last note offered.
        for (const char *flag : f.flags)
            if (const std::optional<QString> t = wahl.Anbieten(QString::fromLatin1(flag)))
                gezeigt = t;
        ASSERT_EQ(gezeigt.has_value(), f.beginn != nullptr) << f.flags.size();
        if (f.beginn) {
            EXPECT_TRUE(gezeigt->startsWith(QString::fromUtf8(f.beginn))) << gezeigt->toStdString();
        }
    }
    // flag 1 under living area names both additions
    Hinweiswahl wf(1);
    const std::optional<QString> t = wf.Anbieten(QStringLiteral("1"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->endsWith(QStringLiteral("(WF) umbasiert.")));
    EXPECT_FALSE(wf.Anbieten(QStringLiteral("1"))); // once per view
}

// Unit 2 keeps rows marked 2 and unit 1 those marked 1, while unmarked rows pass under both. The
// row without a building type drops out in both cases, and the repeated reference appears once.
// Positions are numbered after filtering, so they have no gaps.
TEST(Nhk2010Korrekturen, RowsFilteredByTypeReferenceUnitAndReferences)
{
    Katalogzeile ohne_art = zeile("ohne Art", 1.2);
    ohne_art.Hat_Gebaeudeart = false;
    Katalogzeile verweis1 = zeile("Verweis", std::nullopt);
    verweis1.Ref_ID = 7;
    verweis1.Ref_REF_ID = QStringLiteral("70");
    // This text becomes the label of a referring row, in place of BEZ and without a value behind
    // it.
    verweis1.Ref_BEZ = QStringLiteral("Gebäudegröße");
    Katalogzeile verweis2 = verweis1; // the same reference again
    const std::vector<Katalogzeile> regel {
        zeile("Spitzboden", 0.92), zeile("nur BGF", 1.1, 2), ohne_art, zeile("nur WF", 0.9, 1), verweis1, verweis2};
    struct Fall {
        int einheit;
        std::vector<const char *> beschriftungen;
    } faelle[] = {
        {2, {"Spitzboden: 0,92", "nur BGF: 1,10", "Gebäudegröße"}},
        {1, {"Spitzboden: 0,92", "nur WF: 0,90", "Gebäudegröße"}},
    };
    for (const Fall &f : faelle) {
        // The call records the references it has placed in this list. Sharing it between the cases
        // would make the second one lose its Gebäudegröße row.
        QStringList referenzen;
        const std::vector<Faktorzeile> z = Waehle_Faktorzeilen(regel, QStringLiteral("Typ"), f.einheit, referenzen);
        ASSERT_EQ(z.size(), f.beschriftungen.size()) << f.einheit;
        for (std::size_t i = 0; i < z.size(); ++i) {
            EXPECT_EQ(z[i].Position, static_cast<int>(i));
            EXPECT_EQ(z[i].Beschriftung, QString::fromUtf8(f.beschriftungen[i]));
        }
        EXPECT_DOUBLE_EQ(z[0].Vorgabe, 0.92);
        EXPECT_DOUBLE_EQ(z.back().Vorgabe, 0.0); // a referring row has no catalogue value
    }
    // an empty type box offers nothing
    QStringList referenzen;
    EXPECT_TRUE(Waehle_Faktorzeilen(regel, QString(), 2, referenzen).empty());
    // the maker's list shares the references of the pass
    Katalogzeile eigen_verweis = verweis1;
    // The regulation's rows are placed first, so the same reference in the maker's list is dropped
    // there and just "Eigen" remains, in the first place.
    const Faktorbelegung b =
        Belege_Faktorzeilen({verweis1}, {zeile("Eigen", 1.05), eigen_verweis}, QStringLiteral("Typ"), 2);
    EXPECT_EQ(b.Anzahl_Regel, 1);
    EXPECT_EQ(b.Anzahl_Eigen, 1);
    ASSERT_TRUE(b.Eigen[0]);
    EXPECT_FALSE(b.Eigen[1]);
}

TEST(Nhk2010Korrekturen, RowsBeyondTheGroupAreCountedButNotPlaced)
{
    std::vector<Katalogzeile> regel;
    for (int i = 0; i < 9; ++i)
        regel.push_back(zeile("Faktor", 1.0));
    const Faktorbelegung b = Belege_Faktorzeilen(regel, {}, QStringLiteral("Typ"), 2);
    // The count covers the offered rows and may exceed the number of places, so it must not serve
    // as an index bound for Regel.
    EXPECT_EQ(b.Anzahl_Regel, 9);
    for (const auto &z : b.Regel)
        EXPECT_TRUE(z);
}

// The exclusion works in both directions, but for groups 2 and 3 and not for 1. It needs a tick
// being set: clearing one changes no other row, and Regel2 excludes nothing.
TEST(Nhk2010Korrekturen, RegulationFactorOneAndObjectSizeExcludeEachOtherForFlats)
{
    struct Fall {
        int gruppe;
        Reihe geklickt;
        bool angehakt;
        std::optional<Reihe> geloescht;
    } faelle[] = {
        {2, Reihe::Regel1, true, Reihe::Objektgroesse}, {3, Reihe::Objektgroesse, true, Reihe::Regel1},
        {1, Reihe::Regel1, true, std::nullopt},         {1, Reihe::Objektgroesse, true, std::nullopt},
        {2, Reihe::Regel1, false, std::nullopt},        {2, Reihe::Regel2, true, std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Ausgeschlossene_Reihe(f.gruppe, f.geklickt, f.angehakt), f.geloescht)
            << f.gruppe << " " << static_cast<int>(f.geklickt);
}

// Parts 0 and 1 share the same columns and part 2 has its own. The twin names follow no single
// pattern: numbered rows double the digit, also before _TH (KORR9_TH becomes KORR99_TH), while the
// others append a 2.
TEST(Nhk2010Korrekturen, SecondTypeOfAMixWritesOnlyTheTwins)
{
    struct Fall {
        Reihe reihe;
        const char *haken, *faktor, *haken2, *faktor2;
    } faelle[] = {
        {Reihe::Regel1, "CHECK_KORR1", "FAKTOR_KORR1", "CHECK_KORR11", "FAKTOR_KORR11"},
        {Reihe::Regel4, "CHECK_KORR4", "FAKTOR_KORR4", "CHECK_KORR44", "FAKTOR_KORR44"},
        {Reihe::Objektgroesse, "CHECK_OBJGROESSE", "FAKTOR_OBJGROESSE", "CHECK_OBJGROESSE2", "FAKTOR_OBJGROESSE2"},
        {Reihe::Eigen1, "CHECK_KORR1_TH", "FAKTOR_KORR1_TH", "CHECK_KORR11_TH", "FAKTOR_KORR11_TH"},
        {Reihe::Eigen9, "CHECK_KORR9_TH", "FAKTOR_KORR9_TH", "CHECK_KORR99_TH", "FAKTOR_KORR99_TH"},
        {Reihe::Sonstige, "CHECK_SONST", "FAKTOR_SONST", "CHECK_SONST2", "FAKTOR_SONST2"},
    };
    for (const Fall &f : faelle) {
        for (int teil : {0, 1}) {
            EXPECT_EQ(Spalten(f.reihe, teil).Haken, QLatin1String(f.haken));
            EXPECT_EQ(Spalten(f.reihe, teil).Faktor, QLatin1String(f.faktor));
        }
        EXPECT_EQ(Spalten(f.reihe, 2).Haken, QLatin1String(f.haken2));
        EXPECT_EQ(Spalten(f.reihe, 2).Faktor, QLatin1String(f.faktor2));
    }
    // no column of part 2 is one of the first part's
    QStringList erste;
    // The cast relies on the values of Reihe running without gaps from 0 to kReihen - 1. A column
    // shared with part 2 would let the second type overwrite the first one's entry.
    for (int i = 0; i < kReihen; ++i)
        erste << Spalten(static_cast<Reihe>(i), 0).Haken << Spalten(static_cast<Reihe>(i), 0).Faktor;
    for (int i = 0; i < kReihen; ++i) {
        EXPECT_FALSE(erste.contains(Spalten(static_cast<Reihe>(i), 2).Haken)) << i;
        EXPECT_FALSE(erste.contains(Spalten(static_cast<Reihe>(i), 2).Faktor)) << i;
    }
}

// The step at 120 is marked unusable and must be skipped, which leaves 100 and 150 with a slope of
// -0.05 over 50. So 130 gives 1.10 - 0.03 = 1.07, 200 gives 1.05 - 0.05 = 1.00 and 50 gives 1.10 +
// 0.05 = 1.15.
TEST(Nhk2010Korrekturen, BuildingSizeFactorInterpolatedAndExtrapolated)
{
    // largest step first, as the assistant's list comes
    const std::vector<Groessenstufe> stufen {{150, 1.05}, {120, 9.99, false}, {100, 1.10}};
    struct Fall {
        double flaeche;
        double faktor;
    } faelle[] = {
        {130, 1.07}, {150, 1.05}, {100, 1.10}, {200, 1.00}, // above the largest: along the two largest
        {50, 1.15}, // below the smallest: along the two smallest
    };
    for (const Fall &f : faelle) {
        const std::optional<double> w = Groessenfaktor(stufen, f.flaeche);
        ASSERT_TRUE(w) << f.flaeche;
        EXPECT_NEAR(*w, f.faktor, 1e-9) << f.flaeche;
    }
    // one usable step: nothing to extrapolate along
    EXPECT_FALSE(Groessenfaktor({{150, 1.05}}, 200));
    // An exact hit needs no second step, so a single one is enough here.
    EXPECT_DOUBLE_EQ(*Groessenfaktor({{150, 1.05}}, 150), 1.05);
}

// Halfway between 60 and 70 lies 1.07; 50.4 gives 1.196, which rounds to 1.20. Both end rows count
// as inside, but beyond them there is no value, unlike the building size factor, which
// extrapolates.
TEST(Nhk2010Korrekturen, FlatSizeCoefficientBetweenTheRowsRoundedToTwoDecimals)
{
    const std::vector<Umrechnungszeile> tabelle {{50, 1.20}, {60, 1.10}, {70, 1.04}};
    struct Fall {
        double groesse;
        std::optional<double> koeffizient;
    } faelle[] = {{65, 1.07}, {60, 1.10}, {50.4, 1.20}, {50, 1.20}, {70, 1.04}, {45, std::nullopt}, {75, std::nullopt}};
    for (const Fall &f : faelle) {
        const std::optional<double> k = Umrechnungskoeffizient(tabelle, f.groesse);
        ASSERT_EQ(k.has_value(), f.koeffizient.has_value()) << f.groesse;
        if (k) {
            EXPECT_NEAR(*k, *f.koeffizient, 1e-9) << f.groesse;
        }
    }
    // The quotient 1.10 / 1.04 = 1.0577 is rounded to two decimals. A zero or absent divisor gives
    // 0.0 instead of a division.
    EXPECT_DOUBLE_EQ(Modifizierungsfaktor(1.10, 1.04), 1.06);
    EXPECT_DOUBLE_EQ(Modifizierungsfaktor(1.10, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(Modifizierungsfaktor(1.10, std::nullopt), 0.0);
}

// The prefix up to the colon is cut off, and a label without one comes back unchanged. The
// question also arises for products that are merely close to zero, such as 0.0005 or -0.0001, but
// not for part 0, even at exactly zero.
TEST(Nhk2010Korrekturen, TypeNameOfAPictureLabelAndTheZeroProductQuestion)
{
    EXPECT_EQ(Typ_aus_Beschriftung(QStringLiteral("Typ 1.01: Keller- und Erdgeschoss")),
              QStringLiteral("Keller- und Erdgeschoss"));
    EXPECT_EQ(Typ_aus_Beschriftung(QStringLiteral("Bauwerk")), QStringLiteral("Bauwerk"));
    struct Fall {
        int teil;
        double produkt;
        bool frage;
    } faelle[] = {{0, 0.0, false}, {1, 0.0, true}, {2, 0.0005, true}, {2, 0.9975, false}, {1, -0.0001, true}};
    for (const Fall &f : faelle)
        EXPECT_EQ(Nullprodukt_Fragen(f.teil, f.produkt), f.frage) << f.teil << " " << f.produkt;
}

// The lookup goes by base name, so a request for a .wmf can be answered with the built-in .svg or
// the installation's .png. An empty or unknown name gives an empty path.
TEST(Nhk2010Bilder, TypePicturesByBaseNameWithTheInstallationsFirst)
{
    const QString eigen = Typbild_Datei(QStringLiteral("typ_01.wmf"), QString());
    EXPECT_EQ(eigen, QStringLiteral(":/nhk10_bilder/typ_01.svg"));
    EXPECT_TRUE(QFileInfo::exists(eigen));
    EXPECT_TRUE(Typbild_Datei(QString(), QString()).isEmpty());
    EXPECT_TRUE(Typbild_Datei(QStringLiteral("unbekannt.wmf"), QString()).isEmpty());
    // a picture of the installation in the system folder wins
    QTemporaryDir system;
    ASSERT_TRUE(QDir(system.path()).mkdir(QStringLiteral("NHK10_Bilder")));
    const QString datei = system.path() + QStringLiteral("/NHK10_Bilder/typ_01.png");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty: its presence under the right name is enough to win, as the lookup does
    // not depend on a readable picture.
    f.close();
    EXPECT_EQ(Typbild_Datei(QStringLiteral("typ_01.wmf"), system.path()), datei);
    EXPECT_TRUE(QFileInfo::exists(Katalogsymbol(true)));
    EXPECT_TRUE(QFileInfo::exists(Katalogsymbol(false)));
    EXPECT_TRUE(QFileInfo::exists(Stufensymbol(true)));
}
