#pragma once

// Moving from the open contract to the next or previous one of a search
// result. The result list offers its rows through Trefferliste; the entry
// window asks for the neighbour's key here.

#include <functional>

namespace qz::navigation {

// The rows of the search result as the entry window walks them: one page
// of rows (all rows without paging) with the focused row.
class Trefferliste
{
public:
    virtual ~Trefferliste() = default;
    virtual int Anzahl() const = 0; // rows of the page shown
    virtual int Fokus() const = 0; // focused row, -1 without
    virtual int Vertrag(int Zeile) const = 0; // the contract ID of a row
    virtual int Seite() const = 0; // number of the page shown, from 1
    virtual int Seitenzahl() const = 0;
    // Load the next or previous page (its rows replace the shown ones).
    virtual void Naechste_Seite() = 0;
    virtual void Vorige_Seite() = 0;
    // Selects and shows the row of a contract.
    virtual void Vertrag_Fokussieren(int ID) = 0;
    // A contract was saved: a list that shows it reads its rows again.
    virtual void Vertrag_Gespeichert(int ID) { (void)ID; }
};

struct Blaetterart {
    bool Paging = false; // the result list shows pages
    int Seitengroesse = 0; // rows per page
    bool Jede_Zeile = false; // rows of the same contract count (else they are skipped)
};

// The key of the next or previous contract, -1 when there is none (no
// list, no focused row, the end reached). May load a page of the list.
int Naechste_Vertrag_ID(Trefferliste *Liste, const Blaetterart &Art);
int Vorige_Vertrag_ID(Trefferliste *Liste, const Blaetterart &Art);

// The search result list while it exists (set by the search subsystem);
// null or returning null: there is none.
std::function<Trefferliste *()> &Trefferliste_Holen();

} // namespace qz::navigation
