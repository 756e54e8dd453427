#pragma once

// The hits of the open result list as the entry window walks them (next
// and previous contract), over the rows of the page the list shows.

#include "core/vertragsnavigation.h"

namespace qz::search {

class Suchergebnis_Trefferliste : public qz::navigation::Trefferliste
{
public:
    int Anzahl() const override;
    int Fokus() const override;
    int Vertrag(int Zeile) const override;
    int Seite() const override;
    int Seitenzahl() const override;
    void Naechste_Seite() override;
    void Vorige_Seite() override;
    void Vertrag_Fokussieren(int ID) override;
    void Vertrag_Gespeichert(int ID) override;
};

// Offers the open result list to the entry window (none while no result
// list is open).
void Trefferliste_Anbieten();

} // namespace qz::search
