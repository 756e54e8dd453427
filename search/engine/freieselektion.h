#pragma once

// The free selection (search kinds 201 to 209 and 224): the window's state
// turned into the criteria lists of a search. A run clears the lists, adds
// the restriction to a handed-over set of contracts (ID variant), decides
// the tables of the FROM clause and their joins from the pages that state
// criteria, and then lets the page readers add one criterion entry per
// stated criterion, in a fixed order.
//
// The readers see the window only through FreieSelektion_Quelle: one
// criteria source per page, null for a page that was never created. The
// window and the tests provide it; the readers never touch a widget.

#include "search/engine/kriteriensammler.h"

#include <QString>

class TSucheHilfslisten;

namespace qz::search {

// The parts of the free selection that hold criteria. Fenster is the
// window itself (its tabs "Vertrags- und Grundstücksdaten", "Bearbeitung",
// "freie Eingabefelder" and all hidden values it owns, the parties and
// cadastre values among them); Besonderheiten the special-features
// sub-dialog; the others the criteria pages of the object-type tabs.
enum class FS_Seite {
    Fenster,
    Besonderheiten,
    UBBL, // TForm_Suchen_UBBL
    WerdendesBauland, // TForm_Suche_werdendesbauland
    FlLandForst, // TForm_Suchen_FlLandForst
    BodenII, // TForm_Suchen_BodenII
    Erbbaurecht, // TForm_Suchen_Erbbaurecht
    Objekt, // TForm_Suchen_Objekt (condominium)
    Gebaeude, // TForm_Suchen_Gebaeude
    Vergleichswert, // TForm_Suchen_Vergleichswert
    Erg_Bebaut, // TForm_Suchen_Ergebnisubersicht_Bebaut
    Erg_WohnungsTeileigentum, // TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum
    Erg_FlaechenLandForst, // TForm_Suchen_Ergebnisubersicht_FlaechenLandForst
    Erg_UnBebaut, // TForm_Suchen_Ergebnisubersicht_UnBebaut
    Erg_BleibendeGBF, // TForm_Suchen_Ergebnisubersicht_BleibendeGBF
};

class FreieSelektion_Quelle
{
public:
    virtual ~FreieSelektion_Quelle() = default;
    // The criteria source of a part; null while the page does not exist.
    virtual const Kriterienquelle *Seite(FS_Seite Seite) const = 0;
};

// What the readers take of the engine, the central data module and the
// window besides its controls.
struct FreieSelektion_Umgebung : Sammelumgebung {
    // The selection's object type (0: the object kind covers a whole
    // sub-market, or none is chosen).
    int ART = 0;
    // The designation of the chosen object kind (TDM_Nachschlagelisten.Suche_Objektart).
    QString Objektart_Bezeichnung;
    // TDM_Datenbanken.Datenschutz_Erfasser_Bearbeiter.
    bool Datenschutz_Erfasser_Bearbeiter = false;
    // TForm_Suchen_FreieSelektion.Ist_Bleibende_Gemeinbedarfsflaeche for
    // the chosen sub-market (the window's own test).
    bool Bleibende_Gemeinbedarfsflaeche = false;
    // The derivation options of the window (kind 208).
    int BRWAbleitung_MaximaleRueckschau_KP = 4;
    bool BRWAbleitung_RegJahr = false;
    // Set by the contract-data reader for kind 208: whether the time
    // window was taken by registration year.
    bool Ableitung_Nach_RegJahr = false;
};

// What the readers ask of the window's source besides its controls and
// hidden values (all of them under these names):
//   Tag("CB_Teilmarkt"), Tag("CB_Objektart")  the chosen sub-market and
//       object-kind keys; Eintraege("CB_Teilmarkt") the sub-market items;
//   Status("Bruchteilseigentum"), Status("Hauptflurstueck")  the two check
//       states kept for the cadastre dialog (0, 1, 2 = no criterion);
//   Eintraege/Schluessel("FSSGemein_Flaeche", "FSSGemein_Ehemalig",
//       "FSSGemein_Zukunft")  the text and key lists of the public-use-area
//       values.
// A hidden value of a page that holds a key criterion (the development
// details of the land pages) is looked up in the item and key lists that
// the page keeps under the hidden value's own name; a key criterion of an
// edit in the lists of its pick list ("SC_" + the edit's stem). Captions
// are asked by the label's name (Beschriftung); a source without the label
// gets the text the label carries on the form.

// TSucheAuswertung.Erfasse_FreieSelektion and _IDs: one run.
void Erfasse_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                            FreieSelektion_Umgebung &Umgebung);
// IDs, contract keys separated by commas: "VERTRAGSDATEN.ID in (12,15)";
// without any key "VERTRAGSDATEN.ID is null" (finds nothing). A key that
// is no whole number raises EConvertError (the keys are written back as
// numbers, never pasted into the statement as handed over).
void Erfasse_FreieSelektion_IDs(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                FreieSelektion_Umgebung &Umgebung, const QString &IDs);

// The two steps of a run: the tables of the FROM clause with their joins,
// then the page readers in their fixed order.
void Ermittle_Tabellen_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                      FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_FreieSelektion(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung);

// The readers of the window's own tabs, its sub-dialogs, the land pages and
// the comparison-value page (each adds nothing for a page that does not
// exist or does not belong to the object type). The contract-data reader
// sets Ableitung_Nach_RegJahr for kind 208.
void Lese_Kriterien_Vertragsdaten(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                  FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_FreieDefinition(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                    FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Grundbuch(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                              FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Kataster(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                             FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Besonderheiten(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Boden(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                          FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Vergleichswert(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                   FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Kaeufer(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                            FreieSelektion_Umgebung &Umgebung);

// The readers of the hereditary building right, condominium, buildings and
// result-overview pages (each adds nothing for a page that does not exist
// or does not belong to the object type).
void Lese_Kriterien_Erbbaurecht(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Objekt(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                           FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Gebaeude(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                             FreieSelektion_Umgebung &Umgebung);
void Lese_Kriterien_Ergebnisuebersicht(TSucheHilfslisten &Listen, const FreieSelektion_Quelle &Quelle,
                                       FreieSelektion_Umgebung &Umgebung);

// Whether a page states a criterion that reads a column of the table (or
// joins the table besides): the "any criterion of the page on <table>"
// rules of the table determination (table names compare regardless of
// case).
bool Kriterium_Auf_Tabelle(const FreieSelektion_Quelle &Quelle, const FreieSelektion_Umgebung &Umgebung, FS_Seite Seite,
                           const QString &Tabelle);

} // namespace qz::search
