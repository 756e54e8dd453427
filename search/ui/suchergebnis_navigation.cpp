/*
 * Lets the entry window step through the contracts of the open result form. A stateless adapter
 * reads rows, focus and page from the form at the time of the call and passes page turns, saves
 * and focus changes back to it. Suchergebnis_Navigation_Anbinden puts a function into the
 * navigation slot that hands out this adapter, or null without a form. The methods look up the
 * instance and check it for themselves, so a form closed between two calls yields neutral values
 * such as 0 rows or focus -1.
 */
#include "search/ui/suchergebnis_navigation.h"

#include "core/vertragsnavigation.h"
#include "platform/data/clientdataset.h"
#include "search/ui/selektionsraster.h"
#include "search/ui/tform_suchergebnis.h"
#include "statistics/tgridline.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include <QLineEdit>

namespace qz::search {

namespace {

class SuchergebnisTrefferliste : public navigation::Trefferliste
{
public:
    int Anzahl() const override
    {
        TStatistikmodulBerechnungBaumklasse *m = Modell();
        if (!m)
            return 0;
        // rows of the page that the grid did not fetch yet come in when the
        // focused row is the last one fetched
        const int fokus = Fokus();
        // With 100 rows fetched, focus 99 fetches more (99 + 1 >= 100) and focus 98 does not, so
        // the caller sees a following row before it takes the page for finished. A fetch that adds
        // no row ends the loop, which would otherwise spin for as long as the model reports
        // further rows.
        for (int n = m->rowCount(); m->Weitere_Zeilen() && fokus + 1 >= n; n = m->rowCount()) {
            m->fetchMore(QModelIndex());
            if (m->rowCount() == n)
                break;
        }
        return m->rowCount();
    }
    int Fokus() const override
    {
        const TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data();
        return f && f->VirtualStringTree1->currentIndex().isValid() ? f->VirtualStringTree1->currentIndex().row() : -1;
    }
    int Vertrag(int Zeile) const override
    {
        TStatistikmodulBerechnungBaumklasse *m = Modell();
        const TGridLine *l = m ? m->Zeile(Zeile) : nullptr;
        return l ? l->VertragsID : -1;
    }
    int Seite() const override
    {
        const TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data();
        return f ? f->edtPage->text().toInt() : 1;
    }
    int Seitenzahl() const override
    {
        const TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data();
        return f ? f->Seitenanzahl() : 1;
    }
    void Naechste_Seite() override { Blaettern(Seitensteuerung::Knopf::Naechste); }
    void Vorige_Seite() override { Blaettern(Seitensteuerung::Knopf::Vorherige); }
    void Vertrag_Gespeichert(int ID) override
    {
        if (TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data())
            f->Vertrag_Gespeichert(ID);
    }
    void Vertrag_Fokussieren(int ID) override
    {
        TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data();
        if (!f)
            return;
        if (data::ClientDataSet *liste = f->Treffer_Daten())
            liste->locate(QStringLiteral("ID"), QString::number(ID), data::LocateOptions {true, false});
        if (TStatistikmodulBerechnungBaumklasse *m = Modell()) {
            // Loading comes before the lookup, so a contract further down than the rows fetched so
            // far can be found. A negative row leaves the grid's focus where it is.
            m->Alle_Laden();
            const int zeile = m->Zeile_von_Vertrag(ID);
            if (zeile >= 0)
                f->VirtualStringTree1->Gehe_Zu(zeile);
        }
    }

private:
    static TStatistikmodulBerechnungBaumklasse *Modell()
    {
        const TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data();
        return f ? f->VirtualStringTree1->Modell() : nullptr;
    }
    static void Blaettern(Seitensteuerung::Knopf Knopf)
    {
        if (TForm_Suchergebnis *f = TForm_Suchergebnis::Instanz.data())
            f->Seitenknopf(Knopf);
    }
};

} // namespace

void Suchergebnis_Navigation_Anbinden()
{
    // Static storage lets the lambda use the adapter without a capture and keeps the returned
    // pointer valid after this function ends.
    static SuchergebnisTrefferliste liste;
    navigation::Trefferliste_Holen() = []() -> navigation::Trefferliste * {
        return TForm_Suchergebnis::Instanz ? &liste : nullptr;
    };
}

} // namespace qz::search
