#pragma once

// The criteria pages of the free selection's object-type tabs: borderless
// page forms (TForm_StdTS_Suche) that the window creates on first use,
// parents into their tab and keeps until it is destroyed. The controls of
// a page carry the names the readers and the search profiles use.

#include "search/engine/freieselektion.h"

class QWidget;
class TForm_StdSuchForm;
class TForm_StdTS_Suche;

namespace qz {
struct Dienste;
}

namespace qz::search {

// What a page is handed before each showing.
struct FS_Seitenkontext {
    int ART = 0;
    // The window's shared special-features dialog (the land pages and the
    // condominium page show it with their "Besonderheiten" button).
    TForm_StdSuchForm *Besonderheiten = nullptr;
};

// Creates the page form of a part (not Fenster, not Besonderheiten: null)
// with the window as owner, its pick lists filled.
TForm_StdTS_Suche *FS_Seite_Erzeugen(FS_Seite Seite, Dienste &Dienste, QWidget *Besitzer);

// Hands the page its context, and the page sets up what depends on it: the
// buildings page re-evaluates which of its controls are visible, Boden II
// and the UBBL page show their rows of the object type, the hereditary
// building right its buyers and frame caption. The UBBL page raises
// "Formular Besonderheiten wurde nicht zugewiesen" without the dialog.
void FS_Seite_Vorbereiten(TForm_StdTS_Suche *Seite, FS_Seite Art, const FS_Seitenkontext &Kontext);

} // namespace qz::search
