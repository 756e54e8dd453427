#pragma once

// A search result of contract IDs on one page, as the entry window walks it
// with "nächster" and "voriger Vertrag"; the contracts it was told to
// focus, in order.

#include "core/vertragsnavigation.h"

#include <QList>

namespace qz::test {

struct Trefferfolge : navigation::Trefferliste {
    QList<int> ids;
    int fokus = 0;
    QList<int> fokussiert;
    int Anzahl() const override { return static_cast<int>(ids.size()); }
    int Fokus() const override { return fokus; }
    int Vertrag(int z) const override { return ids[z]; }
    int Seite() const override { return 1; }
    int Seitenzahl() const override { return 1; }
    void Naechste_Seite() override { }
    void Vorige_Seite() override { }
    void Vertrag_Fokussieren(int id) override
    {
        fokus = static_cast<int>(ids.indexOf(id));
        fokussiert << id;
    }
};

} // namespace qz::test
