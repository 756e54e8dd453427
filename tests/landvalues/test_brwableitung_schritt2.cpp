// Step 2 of the derivation without a database: the rows of the choice
// dialog, the computation kinds offered per characteristic, the means with
// outlier exclusion, the most frequent value and the proposals.

#include "core/qzexception.h"
#include "landvalues/ableitung/brwauswahlzeilen.h"
#include "landvalues/ableitung/brwschritt2rechnung.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <set>

using namespace qz::brw;

namespace {

// Returns the codes of the visible rows in table order. The expected lists are compared element by
// element, so they have to keep that order and not merely hold the same codes.
std::vector<int> sichtbar(bool mittel, int objektart, bool angepasst)
{
    std::vector<int> l;
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen())
        if (BRWAuswahl_Sichtbar(z, mittel, objektart, angepasst))
            l.push_back(static_cast<int>(z.merkmal));
    return l;
}

// Numbers the sales from 1 and gives each a row. A nullopt in the list stays an empty value, which
// the tests keep apart from a 0.
std::vector<BRWSchritt2Wert> werte(std::initializer_list<std::optional<double>> l)
{
    std::vector<BRWSchritt2Wert> w;
    int id = 1;
    for (const auto &x : l)
        w.push_back({id++, true, x});
    return w;
}

} // namespace

TEST(BRWAuswahlZeilen, ThirtyThreeRowsWithStoredNumbersSuffixesAndFields)
{
    // A set drops repeats, so 33 entries at the end prove that no two rows share a stored number
    // or a suffix. Suffixes go in as lower case, so two that differ only in case would also be
    // caught.
    std::set<int> nummern;
    std::set<QString> suffixe;
    for (int i = 0; i < kBRWMerkmalAnzahl; ++i) {
        const BRWAuswahlZeile &z = BRWAuswahlZeilen()[static_cast<size_t>(i)];
        // The position in the table has to equal the enum value; a row inserted in the middle
        // without a matching enum entry fails here.
        EXPECT_EQ(static_cast<int>(z.merkmal), i);
        nummern.insert(Get_BRWMerkmalscode(z.merkmal));
        suffixe.insert(QString::fromUtf8(z.suffix).toLower());
        // Compares addresses: the lookup must hand back the table row itself, not a copy, and must
        // find it from the upper-case spelling.
        EXPECT_EQ(BRWAuswahlZeile_von_Suffix(QString::fromUtf8(z.suffix).toUpper()), &z);
    }
    EXPECT_EQ(nummern.size(), 33u);
    EXPECT_EQ(suffixe.size(), 33u);
    const BRWAuswahlZeile &f = BRWAuswahlZeile_von(TBRWMerkmal::Flaeche);
    EXPECT_STREQ(f.bereich.name, "EdtGrundstuecksflaeche");
    EXPECT_DOUBLE_EQ(f.rundung.vorgabe, 50);
    EXPECT_STREQ(f.einheit, "m²");
    EXPECT_STREQ(BRWAuswahlZeile_von(TBRWMerkmal::Gruenlandzahl).rundung.name, "edtRNDGruenlandzahl");
    const BRWAuswahlZeile &a = BRWAuswahlZeile_von(TBRWMerkmal::Art_Baul_Nutzung);
    EXPECT_TRUE(a.ganzzahlig);
    EXPECT_STREQ(a.zeichen, ">=");
    EXPECT_FALSE(a.rundung.vorhanden());
    // the assistants: 16 characteristics
    int assistenten = 0;
    for (const BRWAuswahlZeile &z : BRWAuswahlZeilen())
        assistenten += z.hat_Assistent() ? 1 : 0;
    EXPECT_EQ(assistenten, 16);
    EXPECT_STREQ(BRWAuswahlZeile_von(TBRWMerkmal::Wertverhaeltnisse).assistent_titel, "Stichtagsanpassung");
    // the placing order holds every row once
    std::set<TBRWMerkmal> folge(BRWAuswahl_Reihenfolge().begin(), BRWAuswahl_Reihenfolge().end());
    EXPECT_EQ(folge.size(), 33u);
    // The rows run from 0 to 32, so 33 is the first value past the end. The lookup has to throw
    // instead of reading beyond the table.
    EXPECT_THROW(BRWAuswahlZeile_von(static_cast<TBRWMerkmal>(33)), qz::Exception);
}

TEST(BRWAuswahlZeilen, VisibilityByModeObjectTypeAndPriceKind)
{
    struct Fall {
        bool mittel;
        int objektart;
        bool angepasst;
        std::vector<int> codes;
    };
    // Neighbouring cases differ by one input to isolate its effect. In adjustment mode with object
    // type 1, switching angepasst off removes exactly codes 1 and 15. In mean mode, going from
    // object type 1 to 3 adds only code 28.
    const Fall faelle[] = {
        // mean mode
        {true, 1, true, {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14}},
        {true, 3, true, {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 28}},
        {true, 4, true, {2, 3, 4, 17, 26, 27}},
        // adjustment mode
        {false, 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 30, 31}},
        {false, 1, false, {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 30, 31}},
        {false, 3, true, {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16, 28}},
        {false, 4, true, {0, 2, 3, 4, 5, 13, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(sichtbar(f.mittel, f.objektart, f.angepasst), f.codes)
            << f.mittel << ' ' << f.objektart << ' ' << f.angepasst;
}

TEST(BRWAuswahlZeilen, ComputationKindsOfferedInThreeColumns)
{
    // Joins the captions in the order offered, so one comparison checks texts, number and
    // sequence. The ampersand is removed because Qt uses it to mark the shortcut key.
    auto namen = [](TBRWMerkmal m) {
        QStringList l;
        for (TBRWBerechnungsart a : Angebotene_Berechnungsarten(m))
            l << Berechnungsart_Knopftext(a).remove(QLatin1Char('&'));
        return l.join(QLatin1Char('|'));
    };
    EXPECT_EQ(namen(TBRWMerkmal::Flaeche), QStringLiteral("örtlich|individuell|GFZ bereinigt|nicht GFZ bereinigt"));
    EXPECT_EQ(namen(TBRWMerkmal::Wertverhaeltnisse), QStringLiteral("örtlich|Prozent/Jahr|Baureifes Land (BRD)"));
    EXPECT_EQ(namen(TBRWMerkmal::GFZ), QStringLiteral("örtlich|linear|WertR|Bundesdurchschnitt"));
    EXPECT_EQ(namen(TBRWMerkmal::Vollgeschosse), QStringLiteral("örtlich|linear"));
    EXPECT_EQ(namen(TBRWMerkmal::Bonitaet), QStringLiteral("örtlich"));
    EXPECT_EQ(Berechnungsknopf_Position(0), QPoint(0, 0));
    // Index 2 is still in the first line, at two column steps of 144. Index 3 wraps to the left
    // edge one line lower, at 24.
    EXPECT_EQ(Berechnungsknopf_Position(2), QPoint(288, 0));
    EXPECT_EQ(Berechnungsknopf_Position(3), QPoint(0, 24));
}

TEST(BRWSchritt2, IterativeOutlierExclusionOfANumericMean)
{
    const auto w = werte({500, 520, 480, 510, 1200});
    // The first mean is 3210 / 5 = 642. A limit of 30 percent allows 449.4 to 834.6, so 1200 drops
    // out. The second mean is 2010 / 4 = 502.5, and its band of 351.75 to 653.25 holds all four,
    // which ends the iteration.
    BRWMittelErgebnis e = Berechne_Mittel(BRWMittelArt::Numerisch, "#0.##", w, 30);
    EXPECT_EQ(e.Mittelwert, QStringLiteral("502,5"));
    EXPECT_EQ(e.Anzahl, 4);
    // This is the standard error of the mean, not the plain deviation. The squared distances from
    // 502.5 add up to 875, and the root of 875 / (4 * 3) is 8.54.
    EXPECT_EQ(e.Sigma, QStringLiteral("8,54"));
    EXPECT_EQ(e.Ausreisser, (std::vector<bool> {false, false, false, false, true}));
    EXPECT_EQ(e.Texte, (QStringList {"500", "520", "480", "510", "1200"}));
    // A missing limit and a limit of 0 both switch the exclusion off; 1200 stays in and the mean
    // is 642 again.
    for (std::optional<double> s : {std::optional<double>(), std::optional<double>(0)}) {
        e = Berechne_Mittel(BRWMittelArt::Numerisch, "#0.##", w, s);
        EXPECT_EQ(e.Mittelwert, QStringLiteral("642"));
        EXPECT_EQ(e.Anzahl, 5);
    }
}

TEST(BRWSchritt2, EmptyAndZeroValuesByKindOfMean)
{
    // numeric: a 0 enters the first mean only, an empty value none
    auto w = werte({100, 0, std::nullopt, 110});
    // The first mean is 210 / 3 = 70, the second leaves the 0 out and gives 210 / 2 = 105. The
    // dropped 0 is not marked as an outlier, and the texts still tell "0" from an empty value.
    BRWMittelErgebnis e = Berechne_Mittel(BRWMittelArt::Numerisch, "#0.##", w, std::nullopt);
    EXPECT_EQ(e.Mittelwert, QStringLiteral("105"));
    EXPECT_EQ(e.Anzahl, 2);
    EXPECT_EQ(e.Texte, (QStringList {"100", "0", "", "110"}));
    EXPECT_EQ(e.Ausreisser, (std::vector<bool> {false, false, false, false}));
    // measure: a 0 is counted; a sale without the measure has no row
    w = werte({0.4, 0, 0.5});
    w[1].zeile = true;
    w.push_back({9, false, std::nullopt});
    // (0.4 + 0 + 0.5) / 3 = 0.3. The fourth sale has zeile set to false and does not raise the
    // count.
    e = Berechne_Mittel(BRWMittelArt::Mass, "#0.##", w, std::nullopt);
    EXPECT_EQ(e.Mittelwert, QStringLiteral("0,3"));
    EXPECT_EQ(e.Anzahl, 3);
    // Bonität: empty counts as 0 in the first mean, later only values above 0, no sigma
    e = Berechne_Mittel(BRWMittelArt::Bonitaet, "0", werte({40, std::nullopt, 60}), std::nullopt);
    // Only 40 and 60 remain after the first pass, so the result is 100 / 2. Unlike the numeric
    // kind, the empty value appears as "0" in the texts.
    EXPECT_EQ(e.Mittelwert, QStringLiteral("50"));
    EXPECT_EQ(e.Anzahl, 2);
    EXPECT_TRUE(e.Sigma.isEmpty());
    EXPECT_EQ(e.Texte, (QStringList {"40", "0", "60"}));
    // a single value has no sigma; no values no mean
    e = Berechne_Mittel(BRWMittelArt::Numerisch, "#0.##", werte({7}), std::nullopt);
    EXPECT_EQ(e.Mittelwert, QStringLiteral("7"));
    EXPECT_TRUE(e.Sigma.isEmpty());
    // Nothing above 0 is left for the final mean; the result is an empty text with count 0 rather
    // than a division by zero.
    e = Berechne_Mittel(BRWMittelArt::Numerisch, "#0.##", werte({std::nullopt, 0}), std::nullopt);
    EXPECT_TRUE(e.Mittelwert.isEmpty());
    EXPECT_EQ(e.Anzahl, 0);
}

TEST(BRWSchritt2, MostFrequentValueAndTies)
{
    // A tie for the highest count gives no value at all: the count is 0 and even the list of
    // frequencies stays empty.
    BRWHaeufigkeit h = Haeufigkeiten_Lesen({{"A", 3}, {"B", 3}});
    EXPECT_TRUE(h.Mittelwert.isEmpty());
    EXPECT_EQ(h.Anzahl, 0);
    EXPECT_TRUE(h.Haeufigkeiten.isEmpty());
    h = Haeufigkeiten_Lesen({{"A", 4}, {"B", 2}});
    EXPECT_EQ(h.Mittelwert, QStringLiteral("A"));
    EXPECT_EQ(h.Anzahl, 4);
    EXPECT_EQ(h.Haeufigkeiten, (QStringList {"A=4", "B=2"}));
    // The tie at 4 lies behind a smaller first entry, so it has to be found among the highest
    // counts and not just at the start.
    h = Haeufigkeiten_Lesen({{"A", 2}, {"B", 4}, {"C", 4}});
    EXPECT_TRUE(h.Mittelwert.isEmpty());
}

TEST(BRWSchritt2, Proposals)
{
    struct Fall {
        const char *mittel, *alt;
        std::optional<double> bereich, rundung;
        const char *vorschlag;
    };
    // The old value stays while the mean is within the range, taken as an absolute difference: 530
    // is 30 away from 500 and is dropped, 560 is 60 away and is taken. Rounding goes to multiples
    // of rundung: 565 / 10 = 56.5 becomes 56, 575 / 10 = 57.5 becomes 58. An empty mean or an
    // empty range keeps the old value.
    const Fall numerisch[] = {
        {"530", "500", 50, std::nullopt, "500"},
        {"560", "500", 50, std::nullopt, "560"},
        {"563,4", "500", 50, 10, "560"},
        {"565", "500", 50, 10, "560"}, // a half goes to the even neighbour
        {"575", "500", 50, 10, "580"},
        {"", "500", 50, std::nullopt, "500"},
        {"530", "500", std::nullopt, std::nullopt, "500"},
        {"30", "x", 10, std::nullopt, "30"}, // no number compares against 0
        {"0,35", "0,3", 0, 0.05, "0,35"},
    };
    for (const Fall &f : numerisch)
        EXPECT_EQ(Vorschlag_Numerisch(QString::fromUtf8(f.mittel), QString::fromUtf8(f.alt), f.bereich, f.rundung),
                  QString::fromUtf8(f.vorschlag))
            << f.mittel;
    // Bonität: an empty range counts as 0
    EXPECT_EQ(Vorschlag_Bonitaet(QStringLiteral("51"), QStringLiteral("50"), std::nullopt, std::nullopt),
              QStringLiteral("51"));
    // The same input with the numeric rule keeps 50, since an empty range there means no change.
    EXPECT_EQ(Vorschlag_Numerisch(QStringLiteral("51"), QStringLiteral("50"), std::nullopt, std::nullopt),
              QStringLiteral("50"));
    // categorical: count of the previous value against the highest count
    const QStringList h {QStringLiteral("A=4"), QStringLiteral("B=2")};
    // The highest count is 4 and B has 2, a difference of 2. A range of 2 keeps B, a range of 1
    // gives A. C is not in the list and counts as 0, so its difference of 4 exceeds 3. Without any
    // frequencies the previous value stays.
    EXPECT_EQ(Vorschlag_Kategorie(QStringLiteral("A"), h, QStringLiteral("B"), 2), QStringLiteral("B"));
    EXPECT_EQ(Vorschlag_Kategorie(QStringLiteral("A"), h, QStringLiteral("B"), 1), QStringLiteral("A"));
    EXPECT_EQ(Vorschlag_Kategorie(QStringLiteral("A"), h, QStringLiteral("C"), 3), QStringLiteral("A"));
    EXPECT_EQ(Vorschlag_Kategorie(QString(), {}, QStringLiteral("B"), 0), QStringLiteral("B"));
}
