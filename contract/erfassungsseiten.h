#pragma once

// The pages of the contract entry window: which tabs a contract shows by
// its object type ART and the public-use case, which page class is docked
// into which tab, and where "&Weiter" and "&Zurück" lead. Plain data and
// rules, used by the window and by the tests.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qz::contract {

enum class Seite {
    Vertragsdaten, // "Kaufvertrag"
    Wertmerkmale, // "Boden"
    Wertmerkmale1, // "Boden II"
    Wertmerkmale2, // "Erbbaurechtsvertrag"
    Wertmerkmale3, // "Wohnungseigentum" / "Teileigentum"
    Wertmerkmale4, // "Gebäudeübersicht"
    Wertmerkmale5, // "Gebäude/Erträge"
    Wertmerkmale6, // "Vergleichswert"
    Freie_Definition, // "freie Eingabefelder"
    Ergebnisuebersicht, // "Ergebnisübersicht"
    Historie, // "Bearbeitung"
};
constexpr int kSeitenanzahl = 11;

// The state of the contract that decides about the pages.
struct Seitenlage {
    int Art = 0;
    int Teilmarkt = 0; // VIEW_TEILMARKT
    int Gemeinbedarf_Flag = 0;
    int Gemeinbedarf_Feld_1 = 0;
    // GEMEINBEDARF_FLAG 1 and GEMEINBEDARF_FELD_1 3
    bool Gemeinbedarf() const { return Gemeinbedarf_Flag == 1 && Gemeinbedarf_Feld_1 == 3; }
};

// The object name of the tab ("TS_Vertragsdaten" ...) and its caption for a
// contract (the third value page names the kind of ownership).
QString Seitenname(Seite s);
QString Seitencaption(Seite s, int Art);

// The tabs shown, in page order.
std::array<bool, kSeitenanzahl> Sichtbare_Seiten(const Seitenlage &Lage);

// The target of "&Weiter" and "&Zurück" on a page (the same page when
// there is none).
Seite Weiter_Ziel(Seite Von, const std::array<bool, kSeitenanzahl> &Sichtbar);
Seite Zurueck_Ziel(Seite Von, const std::array<bool, kSeitenanzahl> &Sichtbar);

// One row of the docking table: on the tab, the page class is docked when
// the condition holds for the contract.
struct Andockregel {
    enum class Bedingung {
        Arten, // ART is one of the listed types
        Immer,
        Gemeinbedarf_Ohne_Art, // public-use case and ART 0
        Gemeinbedarf_Teilmarkt_1, // public-use case and VIEW_TEILMARKT 1
        Gemeinbedarf_Teilmarkt_2, // public-use case and VIEW_TEILMARKT 2
    };
    Seite Tab;
    Bedingung Fall;
    std::vector<int> Arten;
    const char *Klasse; // the page class, the key of its registration
    int Variante; // handed to the page (1: the reduced public-use result)
};
const std::vector<Andockregel> &Andocktabelle();

// The page classes to dock into a tab, in docking order (a class once).
QList<const Andockregel *> Andockseiten(Seite Tab, const Seitenlage &Lage);

// Help contexts by object type: the help buttons of the pages (0: the
// page's button keeps its context, -1: context 0) and the controls of the
// first page.
struct Hilfekontexte {
    std::array<int, kSeitenanzahl> Seiten {};
    int Vertragsdaten = 0, Grundstueck = 0, Kataster = 0, Eignung = 0, Teilmarkt = 0, Adressen = 0;
    // the thousand block plus 220, 260, 250, 240, 230
    int Besonderheiten = 0, Gemeinbedarf = 0, Bemerkungen = 0, Katastergrid = 0, Grundbuchgrid = 0;
};
Hilfekontexte Hilfekontexte_von(int Art);

// The tabs that can hold a docked page, in the order of their undocking.
const std::array<Seite, 8> &Andocktabs();

} // namespace qz::contract
