#include "core/vertragsnavigation.h"

namespace qz::navigation {

namespace {

// Walks from the focused row in one direction (+1 or -1); a page is loaded
// when the focused row is the page's edge and further pages lie that way.
int Nachbar(Trefferliste *Liste, const Blaetterart &Art, int Richtung)
{
    if (!Liste)
        return -1;
    const int fokus = Liste->Fokus();
    if (fokus < 0 || fokus >= Liste->Anzahl())
        return -1;
    const int aktuell = Liste->Vertrag(fokus);
    int zeile = fokus + Richtung;
    if (Richtung > 0 && zeile >= Liste->Anzahl()) {
        if (!(Art.Paging && fokus + 1 == Art.Seitengroesse && Liste->Seite() < Liste->Seitenzahl()))
            return -1;
        Liste->Naechste_Seite();
        zeile = 0;
    } else if (Richtung < 0 && zeile < 0) {
        if (!(Art.Paging && Liste->Seite() > 1))
            return -1;
        Liste->Vorige_Seite();
        zeile = Liste->Anzahl() - 1;
    }
    for (; zeile >= 0 && zeile < Liste->Anzahl(); zeile += Richtung) {
        const int id = Liste->Vertrag(zeile);
        if (Art.Jede_Zeile || id != aktuell)
            return id;
    }
    return -1;
}

} // namespace

int Naechste_Vertrag_ID(Trefferliste *Liste, const Blaetterart &Art)
{
    return Nachbar(Liste, Art, +1);
}

int Vorige_Vertrag_ID(Trefferliste *Liste, const Blaetterart &Art)
{
    return Nachbar(Liste, Art, -1);
}

std::function<Trefferliste *()> &Trefferliste_Holen()
{
    static std::function<Trefferliste *()> holen;
    return holen;
}

} // namespace qz::navigation
