/*
 * Implements the entry window's hit list on top of the result form's selection grid. The methods
 * reach the grid through stRaster or the form instance at the time of the call and keep nothing
 * themselves, so without a form they return 0 rows, focus and contract -1 and page 1 of 1.
 * Trefferliste_Anbieten assigns the same navigation slot as Suchergebnis_Navigation_Anbinden, so
 * whichever runs last decides which list is used.
 */
#include "search/ui/suchergebnis_trefferliste.h"

#include "search/ui/selektionsraster.h"
#include "search/ui/tform_suchergebnis.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include <algorithm>

namespace qz::search {

namespace {

Selektionsraster *stRaster()
{
    return TForm_Suchergebnis::Instanz ? TForm_Suchergebnis::Instanz->VirtualStringTree1 : nullptr;
}

} // namespace

int Suchergebnis_Trefferliste::Anzahl() const
{
    Selektionsraster *r = stRaster();
    return r && r->Modell() && r->model() ? r->model()->rowCount() : 0;
}

int Suchergebnis_Trefferliste::Fokus() const
{
    Selektionsraster *r = stRaster();
    return r && r->currentIndex().isValid() ? r->currentIndex().row() : -1;
}

int Suchergebnis_Trefferliste::Vertrag(int Zeile) const
{
    Selektionsraster *r = stRaster();
    const TGridLine *l = r && r->Modell() ? r->Modell()->Zeile(Zeile) : nullptr;
    return l ? l->VertragsID : -1;
}

int Suchergebnis_Trefferliste::Seite() const
{
    Selektionsraster *r = stRaster();
    return r ? r->Seite() : 1;
}

int Suchergebnis_Trefferliste::Seitenzahl() const
{
    // An empty result still counts as one page: a page count of 0 becomes 1, which matches the
    // lowest value Seite falls back to.
    return TForm_Suchergebnis::Instanz ? std::max(1, TForm_Suchergebnis::Instanz->Seitenanzahl()) : 1;
}

void Suchergebnis_Trefferliste::Naechste_Seite()
{
    if (TForm_Suchergebnis::Instanz)
        TForm_Suchergebnis::Instanz->Seitenknopf(Seitensteuerung::Knopf::Naechste);
}

void Suchergebnis_Trefferliste::Vorige_Seite()
{
    if (TForm_Suchergebnis::Instanz)
        TForm_Suchergebnis::Instanz->Seitenknopf(Seitensteuerung::Knopf::Vorherige);
}

void Suchergebnis_Trefferliste::Vertrag_Fokussieren(int ID)
{
    Selektionsraster *r = stRaster();
    // Searches just the rows the model counts now. If the contract is not among them, focus and
    // form stay untouched.
    for (int z = 0; r && z < Anzahl(); ++z)
        if (Vertrag(z) == ID) {
            r->Gehe_Zu(z);
            // The form is told of the row change explicitly, after the grid has moved to the row.
            TForm_Suchergebnis::Instanz->Baum_Zeile_Gewechselt();
            return;
        }
}

void Suchergebnis_Trefferliste::Vertrag_Gespeichert(int ID)
{
    if (TForm_Suchergebnis::Instanz)
        TForm_Suchergebnis::Instanz->Vertrag_Gespeichert(ID);
}

void Trefferliste_Anbieten()
{
    qz::navigation::Trefferliste_Holen() = []() -> qz::navigation::Trefferliste * {
        static Suchergebnis_Trefferliste liste;
        return TForm_Suchergebnis::Instanz ? &liste : nullptr;
    };
}

} // namespace qz::search
