/*
 * Decides from the state of a contract which tabs are shown, what they are called, which page
 * classes are docked into them and which help contexts apply. The enum Seite is the shared key:
 * its value indexes the name table, the visibility array and the help contexts, and its order is
 * the page order. Sichtbare_Seiten produces the array that Weiter_Ziel and Zurueck_Ziel search.
 * Docking is decided separately by the rules of Andocktabelle, so a change to the types of a tab
 * usually concerns both places.
 */
#include "contract/erfassungsseiten.h"

#include "core/eine_von.h"
#include "core/vertragsregeln.h"

#include <QList>

#include <algorithm>

namespace qz::contract {

namespace {

struct Seitendef {
    const char *name;
    const char *caption;
};

// Indexed by the value of Seite, so a new page needs its row at the same position as in the enum.
const Seitendef kSeiten[kSeitenanzahl] = {
    {"TS_Vertragsdaten", "Kaufvertrag"},
    {"TS_Wertmerkmale", "Boden"},
    {"TS_Wertmerkmale1", "Boden II"},
    {"TS_Wertmerkmale2", "Erbbaurechtsvertrag"},
    {"TS_Wertmerkmale3", "Wohnungseigentum"},
    {"TS_Wertmerkmale4", "Gebäudeübersicht"},
    {"TS_Wertmerkmale5", "Gebäude/Erträge"},
    {"TS_Wertmerkmale6", "Vergleichswert"},
    {"TS_Freie_Definition", "freie Eingabefelder"},
    {"TS_Ergebnisuebersicht", "Ergebnisübersicht"},
    {"TS_Historie", "Bearbeitung"},
};

int index(Seite s)
{
    return static_cast<int>(s);
}

} // namespace

// The names are plain ASCII, so Latin-1 decoding is enough here; the captions contain umlauts and
// need UTF-8.
QString Seitenname(Seite s)
{
    return QString::fromLatin1(kSeiten[index(s)].name);
}

QString Seitencaption(Seite s, int Art)
{
    // Types 6, 12 and 14 replace the caption of the table; the other types keep
    // "Wohnungseigentum".
    if (s == Seite::Wertmerkmale3 && Eine_Von(Art, {6, 12, 14}))
        return QStringLiteral("Teileigentum");
    return QString::fromUtf8(kSeiten[index(s)].caption);
}

std::array<bool, kSeitenanzahl> Sichtbare_Seiten(const Seitenlage &Lage)
{
    const int a = Lage.Art;
    // Starts with all tabs hidden, so a page without an assignment below stays hidden.
    std::array<bool, kSeitenanzahl> s {};
    s[index(Seite::Vertragsdaten)] = true;
    s[index(Seite::Freie_Definition)] = true;
    s[index(Seite::Historie)] = true;
    // A public-use case shows both land pages whatever its type, so ART 0 has them too. Without
    // it, types 15 to 18 do not.
    const bool boden = (a >= 1 && a <= 14) || a == 19 || Lage.Gemeinbedarf();
    s[index(Seite::Wertmerkmale)] = boden;
    s[index(Seite::Wertmerkmale1)] = boden;
    s[index(Seite::Wertmerkmale2)] = a >= 7 && a <= 14;
    s[index(Seite::Wertmerkmale3)] = vertragsregeln::Hat_Miteigentumsanteil(a);
    s[index(Seite::Wertmerkmale4)] = Eine_Von(a, {2, 8, 10});
    s[index(Seite::Wertmerkmale5)] = vertragsregeln::Ist_Bebaut(a);
    s[index(Seite::Wertmerkmale6)] = Eine_Von(a, {2, 5, 6});
    // A public-use case gets the result page only for submarket 1 or 2, the two values that have a
    // docking rule of their own. With ART 0 and submarket 3 the tab stays hidden.
    s[index(Seite::Ergebnisuebersicht)] = Eine_Von(a, {1, 2, 4, 5, 6, 8, 10, 19})
                                          || (Lage.Gemeinbedarf() && (Lage.Teilmarkt == 1 || Lage.Teilmarkt == 2));
    return s;
}

// The pages follow each other in their order: "&Weiter" leads to the next
// page shown, "&Zurück" to the previous one ("Kaufvertrag", "freie
// Eingabefelder" and "Bearbeitung" are always shown).
Seite Weiter_Ziel(Seite Von, const std::array<bool, kSeitenanzahl> &Sichtbar)
{
    // The search starts one past the current page. With only pages 0, 2 and 8 shown, it leads from
    // 2 straight to 8.
    for (int i = index(Von) + 1; i < kSeitenanzahl; ++i)
        if (Sichtbar[i])
            return static_cast<Seite>(i);
    // Nothing shown follows, so the caller gets its own page back and can recognise the end by
    // comparing the two.
    return Von;
}

Seite Zurueck_Ziel(Seite Von, const std::array<bool, kSeitenanzahl> &Sichtbar)
{
    for (int i = index(Von) - 1; i >= 0; --i)
        if (Sichtbar[i])
            return static_cast<Seite>(i);
    return Von;
}

// The order of the rows is the docking order within a tab. The table is static, so pointers to its
// rows stay valid after Andockseiten has returned them. A public-use case of ART 1 in submarket 1
// matches two result rows and docks both pages, the one chosen by type first.
const std::vector<Andockregel> &Andocktabelle()
{
    using B = Andockregel::Bedingung;
    // clang-format off
    static const std::vector<Andockregel> t = {
        {Seite::Wertmerkmale, B::Gemeinbedarf_Ohne_Art, {}, "TForm_Objektart_UBBL", 0},
        {Seite::Wertmerkmale, B::Arten, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "TForm_Objektart_UBBL", 0},
        {Seite::Wertmerkmale, B::Arten, {3}, "TForm_WerdendesBauland", 0},
        {Seite::Wertmerkmale, B::Arten, {4, 19}, "TForm_Objektart_FlLandForst", 0},
        {Seite::Wertmerkmale1, B::Immer, {}, "TForm_Objektart_BodenII", 0},
        {Seite::Wertmerkmale2, B::Arten, {7, 8, 9, 10, 11, 12, 13, 14}, "TForm_Objektart_Erbbaurecht", 0},
        {Seite::Wertmerkmale3, B::Arten, {5, 6, 11, 12, 13, 14}, "TForm_Objektart_Objekt", 0},
        {Seite::Wertmerkmale4, B::Arten, {2, 8, 10}, "TForm_Objektart_Geb_Bildschirm", 0},
        {Seite::Wertmerkmale5, B::Arten, {2, 5, 6, 8, 10, 13, 14}, "TForm_Objektart_Gebaeude", 0},
        {Seite::Wertmerkmale6, B::Arten, {2, 5, 6}, "TForm_Objektart_Vergleichswert", 0},
        {Seite::Ergebnisuebersicht, B::Arten, {2, 8, 10}, "TFormErgebnisuebersichtBebauteGrundstuecke", 0},
        {Seite::Ergebnisuebersicht, B::Arten, {5, 6}, "TFormErgebnisuebersichtWohnungsTeileigentum", 0},
        {Seite::Ergebnisuebersicht, B::Arten, {1}, "TFormErgebnisuebersichtUnbebautesBaureifesLand", 0},
        {Seite::Ergebnisuebersicht, B::Arten, {4, 19}, "TFormErgebnisuebersichtLandForstwirtschaft", 0},
        {Seite::Ergebnisuebersicht, B::Gemeinbedarf_Teilmarkt_1, {}, "TFormErgebnisuebersichtBleibendeGBF", 0},
        {Seite::Ergebnisuebersicht, B::Gemeinbedarf_Teilmarkt_2, {}, "TFormErgebnisuebersichtBleibendeGBF", 1},
    };
    // clang-format on
    return t;
}

// Filters the table by tab and then by condition, keeping the row order. The result is empty when
// no rule applies.
QList<const Andockregel *> Andockseiten(Seite Tab, const Seitenlage &Lage)
{
    using B = Andockregel::Bedingung;
    QList<const Andockregel *> seiten;
    QStringList klassen;
    for (const Andockregel &r : Andocktabelle()) {
        if (r.Tab != Tab)
            continue;
        bool gilt = false;
        switch (r.Fall) {
        case B::Immer: gilt = true; break;
        case B::Arten: gilt = std::find(r.Arten.begin(), r.Arten.end(), Lage.Art) != r.Arten.end(); break;
        // ART 0 is in none of the type lists, so this rule and the list rules of the same tab
        // cannot both apply.
        case B::Gemeinbedarf_Ohne_Art: gilt = Lage.Gemeinbedarf() && Lage.Art == 0; break;
        case B::Gemeinbedarf_Teilmarkt_1: gilt = Lage.Gemeinbedarf() && Lage.Teilmarkt == 1; break;
        case B::Gemeinbedarf_Teilmarkt_2: gilt = Lage.Gemeinbedarf() && Lage.Teilmarkt == 2; break;
        }
        const QString klasse = QString::fromLatin1(r.Klasse);
        // The first matching row of a class wins, and with it its Variante; a later match of the
        // same class is dropped.
        if (gilt && !klassen.contains(klasse)) {
            klassen << klasse;
            seiten << &r;
        }
    }
    return seiten;
}

// Picks one table row by type and spreads its columns over the pages and the controls of the first
// page. The pages Wertmerkmale6 and Freie_Definition are not assigned and keep 0.
Hilfekontexte Hilfekontexte_von(int Art)
{
    struct Zeile {
        std::initializer_list<int> arten;
        int auftrag, vertragsdaten, grdst, kataster, eignung, teilmarkt, boden, block;
        int adressen, erbbau, dritte, gebUebersicht, gebErtraege, bearbeitung;
    };
    // clang-format off
    static const Zeile tabelle[] = {
        {{2}, 102200, 102215, 102210, 102220, 102225, 102230, 102400, 102000, 0, 0, 0, 10434, 102920, 102600},
        {{3}, 103200, 103215, 103210, 103220, 103225, 103230, 103400, 103000, 0, 0, 0, 0, 0, 103600},
        {{4, 19}, 105200, 105215, 105210, 105220, 105225, 105230, 105400, 105000, 0, 0, 0, 0, 0, 105600},
        {{5, 6}, 104200, 104215, 104210, 104220, 104225, 104230, 104400, 104000, 0, 0, 104600, 104810, 0, 104900},
        {{7, 9}, 107200, 107215, 107210, 107220, 107225, 107230, 107400, 107000, 0, 107600, 0, 0, 0, 107800},
        {{8, 10}, 108200, 108215, 108210, 108220, 108225, 108230, 108400, 108000, 0, 108600, 0, 10434, 108810, 108800},
        {{11, 12}, 109200, 108215, 108210, 108220, 108225, 108230, 109400, 109000, 109210, 109610, 109710, 10434, 108600, 109810},
        {{13, 14}, 110205, 108215, 108210, 108220, 108225, 108230, 110400, 110000, 110210, 110610, 110910, -1, 110710, 110810},
    };
    // clang-format on
    static const Zeile sonst {{},     101200, 101215, 101210, 101220, 101225, 101230, 101400,
                              101000, 101210, 0,      0,      0,      0,      101600};
    // Types without a row of their own, such as 1 or 0, use the fallback. No type occurs in two
    // rows, so the loop can run on after a match without changing the result.
    const Zeile *z = &sonst;
    for (const Zeile &t : tabelle)
        if (Eine_Von(Art, t.arten))
            z = &t;
    Hilfekontexte h;
    h.Seiten[index(Seite::Vertragsdaten)] = z->auftrag;
    h.Seiten[index(Seite::Wertmerkmale)] = z->boden;
    h.Seiten[index(Seite::Wertmerkmale1)] = 100110;
    h.Seiten[index(Seite::Wertmerkmale2)] = z->erbbau;
    h.Seiten[index(Seite::Wertmerkmale3)] = z->dritte;
    h.Seiten[index(Seite::Wertmerkmale4)] = z->gebUebersicht;
    h.Seiten[index(Seite::Wertmerkmale5)] = z->gebErtraege;
    // Does not come from the table: only ART 2 has its own context for the result page.
    h.Seiten[index(Seite::Ergebnisuebersicht)] = Art == 2 ? 102921 : 101270;
    h.Seiten[index(Seite::Historie)] = z->bearbeitung;
    h.Vertragsdaten = z->vertragsdaten;
    h.Grundstueck = z->grdst;
    h.Kataster = z->kataster;
    h.Eignung = z->eignung;
    h.Teilmarkt = z->teilmarkt;
    h.Adressen = z->adressen;
    // These five follow from the block alone. For ART 2 the block 102000 gives 102220, 102260,
    // 102250, 102240 and 102230.
    h.Besonderheiten = z->block + 220;
    h.Gemeinbedarf = z->block + 260;
    h.Bemerkungen = z->block + 250;
    h.Katastergrid = z->block + 240;
    h.Grundbuchgrid = z->block + 230;
    return h;
}

// Holds exactly the tabs that occur in Andocktabelle. A rule for a further tab needs an entry here
// as well, or its page is left out of the undocking.
const std::array<Seite, 8> &Andocktabs()
{
    static const std::array<Seite, 8> t = {Seite::Wertmerkmale,  Seite::Wertmerkmale1,     Seite::Wertmerkmale2,
                                           Seite::Wertmerkmale3, Seite::Wertmerkmale4,     Seite::Wertmerkmale5,
                                           Seite::Wertmerkmale6, Seite::Ergebnisuebersicht};
    return t;
}

} // namespace qz::contract
