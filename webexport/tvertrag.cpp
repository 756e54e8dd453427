/*
 * Creates each sub-record list on first use, so an unused kind stays null. The key tables are held
 * by reference and must outlive the contract; freeing the lists invalidates references to their
 * records.
 */
#include "webexport/tvertrag.h"

namespace qz::webexport {

TVertrag::TVertrag(const TZKPS_Schluesseltabellen &tabellen)
    : TBaseClass(Satzart::Vertrag, tabellen)
    , m_tabellen(tabellen)
{ }

TBaseClassList &TVertrag::Erzeuge_Liste(Liste liste)
{
    auto &l = m_listen[size_t(liste)];
    if (!l)
        l = std::make_unique<TBaseClassList>();
    return *l;
}

TBaseClass &TVertrag::Neuer_Satz(Liste liste, Satzart art)
{
    return Erzeuge_Liste(liste).Add(std::make_unique<TBaseClass>(art, m_tabellen));
}

void TVertrag::Gib_Listen_Frei()
{
    for (auto &l : m_listen)
        l.reset();
}

} // namespace qz::webexport
