// The pages of the entry window by object type and public-use case, the
// targets of "&Weiter" and "&Zurück", the docking table, and the next and
// previous contract of a search result.

#include "contract/erfassungsseiten.h"
#include "core/vertragsnavigation.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace qz::contract;
using namespace qz::navigation;

namespace {

// The captions come out in page order, so comparing two lists checks the order of the tabs as well
// as which ones show. The caption is asked for with lage.Art because a page's title can depend on
// the object type.
QStringList gezeigt(const Seitenlage &lage)
{
    QStringList t;
    const auto s = Sichtbare_Seiten(lage);
    // The cast needs the Seite enumerators to run from 0 to kSeitenanzahl - 1 without gaps, in the
    // same order as the visibility array.
    for (int i = 0; i < kSeitenanzahl; ++i)
        if (s[i])
            t << Seitencaption(static_cast<Seite>(i), lage.Art);
    return t;
}

TEST(Seiten, TabsByObjectTypeAndPublicUse)
{
    struct Fall {
        Seitenlage lage;
        QStringList tabs;
    };
    const QString K = QStringLiteral("Kaufvertrag"), B = QStringLiteral("Boden"), B2 = QStringLiteral("Boden II"),
                  E = QStringLiteral("Erbbaurechtsvertrag"), GU = QStringLiteral("Gebäudeübersicht"),
                  GE = QStringLiteral("Gebäude/Erträge"), V = QStringLiteral("Vergleichswert"),
                  F = QStringLiteral("freie Eingabefelder"), R = QStringLiteral("Ergebnisübersicht"),
                  H = QStringLiteral("Bearbeitung"), W = QStringLiteral("Wohnungseigentum"),
                  T = QStringLiteral("Teileigentum");
    // Each lage gives object type, sub-market, public-use flag and public-use case. With ART 0,
    // flag 1 and case 3 bring in the two land pages, and the result page joins them for sub-market
    // 1 but not for 3.
    const Fall faelle[] = {
        {{0, 0, 0, 0}, {K, F, H}},
        {{0, 0, 1, 3}, {K, B, B2, F, H}}, // public use without sub-market
        {{0, 1, 1, 3}, {K, B, B2, F, R, H}},
        {{0, 3, 1, 3}, {K, B, B2, F, H}},
        {{1, 1, 0, 0}, {K, B, B2, F, R, H}},
        {{2, 2, 0, 0}, {K, B, B2, GU, GE, V, F, R, H}},
        {{3, 1, 0, 0}, {K, B, B2, F, H}},
        {{5, 4, 0, 0}, {K, B, B2, W, GE, V, F, R, H}},
        {{6, 4, 0, 0}, {K, B, B2, T, GE, V, F, R, H}},
        {{8, 3, 0, 0}, {K, B, B2, E, GU, GE, F, R, H}},
        {{10, 3, 0, 0}, {K, B, B2, E, GU, GE, F, R, H}},
        {{11, 3, 0, 0}, {K, B, B2, E, W, F, H}},
        {{13, 3, 0, 0}, {K, B, B2, E, W, GE, F, H}},
        {{14, 3, 0, 0}, {K, B, B2, E, T, GE, F, H}},
        {{19, 1, 0, 0}, {K, B, B2, F, R, H}},
        {{0, 0, 1, 2}, {K, F, H}}, // the flag alone is no public-use case
    };
    // Three rows share ART 0 and TM 0 in the failure message; the tab list printed with it tells
    // them apart.
    for (const Fall &f : faelle)
        EXPECT_EQ(gezeigt(f.lage), f.tabs) << "ART " << f.lage.Art << " TM " << f.lage.Teilmarkt;
}

TEST(Seiten, NextAndBackTargets)
{
    // Both targets are expected for the same starting page. Where there is no further visible
    // page, the target is the starting page itself.
    struct Fall {
        int art;
        Seite von, weiter, zurueck;
    };
    // Hidden pages are stepped over: for ART 2, Wertmerkmale1 leads on to Wertmerkmale4 because
    // pages 2 and 3 are not shown. ART 3 has no result page, so Freie_Definition goes straight to
    // Historie.
    const Fall faelle[] = {
        {0, Seite::Vertragsdaten, Seite::Freie_Definition, Seite::Vertragsdaten},
        {1, Seite::Vertragsdaten, Seite::Wertmerkmale, Seite::Vertragsdaten},
        {1, Seite::Wertmerkmale1, Seite::Freie_Definition, Seite::Wertmerkmale},
        {2, Seite::Wertmerkmale1, Seite::Wertmerkmale4, Seite::Wertmerkmale},
        {8, Seite::Wertmerkmale2, Seite::Wertmerkmale4, Seite::Wertmerkmale1},
        {13, Seite::Wertmerkmale3, Seite::Wertmerkmale5, Seite::Wertmerkmale2},
        {2, Seite::Wertmerkmale6, Seite::Freie_Definition, Seite::Wertmerkmale5},
        {3, Seite::Freie_Definition, Seite::Historie, Seite::Wertmerkmale1},
        {2, Seite::Freie_Definition, Seite::Ergebnisuebersicht, Seite::Wertmerkmale6},
        {2, Seite::Ergebnisuebersicht, Seite::Historie, Seite::Freie_Definition},
        {2, Seite::Historie, Seite::Historie, Seite::Ergebnisuebersicht},
        {11, Seite::Historie, Seite::Historie, Seite::Freie_Definition},
    };
    for (const Fall &f : faelle) {
        // Sub-market and public-use fields stay 0, so the pages expected here must follow from the
        // object type alone.
        const auto s = Sichtbare_Seiten({f.art, 0, 0, 0});
        EXPECT_EQ(Weiter_Ziel(f.von, s), f.weiter) << "ART " << f.art << " von " << Seitenname(f.von).toStdString();
        EXPECT_EQ(Zurueck_Ziel(f.von, s), f.zurueck) << "ART " << f.art << " von " << Seitenname(f.von).toStdString();
    }
}

// Flattens the docking rules of a tab into strings, keeping their order. A rule with Variante set
// gets the suffix "/reduziert", so one comparison covers class, variant and sequence.
QStringList klassen(Seite tab, const Seitenlage &lage)
{
    QStringList k;
    for (const Andockregel *r : Andockseiten(tab, lage))
        k << QString::fromLatin1(r->Klasse) + (r->Variante ? QStringLiteral("/reduziert") : QString());
    return k;
}

TEST(Seiten, DockingTable)
{
    struct Fall {
        Seite tab;
        Seitenlage lage;
        QStringList seiten;
    };
    // An empty list means nothing is docked, as for ART 0 without public use. With public-use case
    // 3, the result tab holds the type's own form first and TFormErgebnisuebersichtBleibendeGBF
    // second, reduced for ART 2 but not for ART 1.
    const Fall faelle[] = {
        {Seite::Wertmerkmale, {0, 0, 1, 3}, {QStringLiteral("TForm_Objektart_UBBL")}},
        {Seite::Wertmerkmale, {0, 0, 0, 0}, {}},
        {Seite::Wertmerkmale, {2, 2, 0, 0}, {QStringLiteral("TForm_Objektart_UBBL")}},
        {Seite::Wertmerkmale, {3, 1, 0, 0}, {QStringLiteral("TForm_WerdendesBauland")}},
        {Seite::Wertmerkmale, {19, 1, 0, 0}, {QStringLiteral("TForm_Objektart_FlLandForst")}},
        {Seite::Wertmerkmale1, {7, 3, 0, 0}, {QStringLiteral("TForm_Objektart_BodenII")}},
        {Seite::Wertmerkmale2, {9, 3, 0, 0}, {QStringLiteral("TForm_Objektart_Erbbaurecht")}},
        {Seite::Wertmerkmale3, {12, 3, 0, 0}, {QStringLiteral("TForm_Objektart_Objekt")}},
        {Seite::Wertmerkmale4, {10, 3, 0, 0}, {QStringLiteral("TForm_Objektart_Geb_Bildschirm")}},
        {Seite::Wertmerkmale5, {14, 3, 0, 0}, {QStringLiteral("TForm_Objektart_Gebaeude")}},
        {Seite::Wertmerkmale6, {6, 4, 0, 0}, {QStringLiteral("TForm_Objektart_Vergleichswert")}},
        {Seite::Ergebnisuebersicht, {19, 1, 0, 0}, {QStringLiteral("TFormErgebnisuebersichtLandForstwirtschaft")}},
        {Seite::Ergebnisuebersicht,
         {1, 1, 1, 3},
         {QStringLiteral("TFormErgebnisuebersichtUnbebautesBaureifesLand"),
          QStringLiteral("TFormErgebnisuebersichtBleibendeGBF")}},
        {Seite::Ergebnisuebersicht,
         {2, 2, 1, 3},
         {QStringLiteral("TFormErgebnisuebersichtBebauteGrundstuecke"),
          QStringLiteral("TFormErgebnisuebersichtBleibendeGBF/reduziert")}},
        {Seite::Ergebnisuebersicht, {5, 4, 0, 0}, {QStringLiteral("TFormErgebnisuebersichtWohnungsTeileigentum")}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(klassen(f.tab, f.lage), f.seiten) << Seitenname(f.tab).toStdString() << " ART " << f.lage.Art;
}

TEST(Seiten, HelpContextsByObjectType)
{
    // Seiten is indexed by the numeric value of Seite, while the contexts of single areas are
    // fields of their own.
    const Hilfekontexte zwei = Hilfekontexte_von(2);
    EXPECT_EQ(zwei.Seiten[static_cast<int>(Seite::Vertragsdaten)], 102200);
    EXPECT_EQ(zwei.Seiten[static_cast<int>(Seite::Ergebnisuebersicht)], 102921);
    EXPECT_EQ(zwei.Seiten[static_cast<int>(Seite::Wertmerkmale4)], 10434);
    // Comparing arrays checks five fields in one assertion; the order of the numbers must match
    // the order of the fields on the line above.
    EXPECT_EQ(
        (std::array {zwei.Besonderheiten, zwei.Gemeinbedarf, zwei.Bemerkungen, zwei.Katastergrid, zwei.Grundbuchgrid}),
        (std::array {102220, 102260, 102250, 102240, 102230}));
    const Hilfekontexte sonst = Hilfekontexte_von(0);
    EXPECT_EQ(sonst.Seiten[static_cast<int>(Seite::Vertragsdaten)], 101200);
    EXPECT_EQ(sonst.Seiten[static_cast<int>(Seite::Wertmerkmale1)], 100110);
    EXPECT_EQ(sonst.Seiten[static_cast<int>(Seite::Ergebnisuebersicht)], 101270);
    EXPECT_EQ(sonst.Adressen, 101210);
    // ART 13 does not show Wertmerkmale4, as its tabs in the first test confirm.
    EXPECT_EQ(Hilfekontexte_von(13).Seiten[static_cast<int>(Seite::Wertmerkmale4)], -1); // set to 0
    EXPECT_EQ(Hilfekontexte_von(11).Vertragsdaten, 108215);
    EXPECT_EQ(Hilfekontexte_von(19).Besonderheiten, 105220);
}

// A result list of contract IDs in pages.
struct Liste : Trefferliste {
    QList<QList<int>> seiten;
    // Counted from 0, whereas Seite() reports from 1, so the last page is reached when Seite()
    // equals Seitenzahl().
    int seite = 0; // index
    // Row within the current page, not within the whole result.
    int fokus = 0;
    int Anzahl() const override { return seiten[seite].size(); }
    int Fokus() const override { return fokus; }
    int Vertrag(int z) const override { return seiten[seite][z]; }
    int Seite() const override { return seite + 1; }
    int Seitenzahl() const override { return seiten.size(); }
    // Neither page turn checks bounds or moves the focus: the navigation must compare Seite() with
    // Seitenzahl() first, or the next row access leaves the list.
    void Naechste_Seite() override { ++seite; }
    void Vorige_Seite() override { --seite; }
    // Takes the first row of the contract on the current page; an ID that is not there leaves the
    // focus at -1.
    void Vertrag_Fokussieren(int id) override { fokus = seiten[seite].indexOf(id); }
};

TEST(Navigation, NextAndPreviousContractOfASearchResult)
{
    // naechster and voriger are contract IDs, with -1 where the list ends in that direction.
    struct Fall {
        QList<QList<int>> seiten;
        int seite, fokus;
        Blaetterart art;
        int naechster, voriger;
        int seiteNachher; // after the next
    };
    // The last value makes every row a step: from row 0 of 10, 10, 11 the next is 10 again, but
    // with false it is 11.
    const Blaetterart zeilen {false, 0, true};
    const Blaetterart vertraege {false, 0, false};
    // Paging is on, with 2 matching the length of the full pages in the cases below.
    const Blaetterart paging {true, 2, false};
    // In the first paging case the focus is on 11, the last row of page 0: going on loads page 1
    // and yields 12, going back stays on the page and yields 10.
    const Fall faelle[] = {
        {{{10, 11, 12}}, 0, 1, zeilen, 12, 10, 0},       {{{10, 10, 11}}, 0, 0, zeilen, 10, -1, 0}, // every row counts
        {{{10, 10, 11}}, 0, 0, vertraege, 11, -1, 0}, // rows of the same contract are skipped
        {{{10, 11, 11}}, 0, 1, vertraege, -1, 10, 0}, // the end of the list
        {{{10, 11}, {12, 13}}, 0, 1, paging, 12, 10, 1}, // the next page is loaded
        {{{10, 11}, {12}}, 1, 0, paging, -1, 11, 1}, // the last page
    };
    for (const Fall &f : faelle) {
        Liste l;
        l.seiten = f.seiten;
        l.seite = f.seite;
        l.fokus = f.fokus;
        EXPECT_EQ(Vorige_Vertrag_ID(&l, f.art), f.voriger);
        // The search for the previous contract may have turned the page, as in the last case where
        // 11 lies on page 0, so page and focus are put back before the opposite direction is
        // tried.
        l.seite = f.seite;
        l.fokus = f.fokus;
        EXPECT_EQ(Naechste_Vertrag_ID(&l, f.art), f.naechster);
        // With no next contract the page must stay put: the last case ends on page 1, where it
        // began.
        EXPECT_EQ(l.seite, f.seiteNachher);
    }
    // Without a result list there is no next contract, and the call must return -1 without
    // touching the pointer.
    EXPECT_EQ(Naechste_Vertrag_ID(nullptr, zeilen), -1);
}

} // namespace
