/*
 * Holds one settings entry per characteristic in a vector, searched from front to back and
 * extended on demand.
 */
#include "landvalues/ableitung/tanpassungen.h"

namespace qz::brw {

TAnpassung &TAnpassungen::Hinzufuegen(TBRWMerkmal Merkmal)
{
    // Entries are allocated singly, so references handed out earlier stay valid when the vector
    // grows.
    m_eintraege.push_back(std::make_unique<TAnpassung>(Merkmal));
    return *m_eintraege.back();
}

int TAnpassungen::Suche(TBRWMerkmal Merkmal) const
{
    int gefunden = -1;
    for (size_t i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege[i]->Merkmal == Merkmal)
            gefunden = static_cast<int>(i);
    return gefunden;
}

TAnpassung &TAnpassungen::Anpassung(TBRWMerkmal Merkmal)
{
    const int i = Suche(Merkmal);
    return i < 0 ? Hinzufuegen(Merkmal) : *m_eintraege[static_cast<size_t>(i)];
}

} // namespace qz::brw
