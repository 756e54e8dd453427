#pragma once

// The adjustment settings of the characteristics, one entry each, owned.

#include "landvalues/ableitung/tanpassung.h"

#include <memory>
#include <vector>

namespace qz::brw {

class TAnpassungen
{
public:
    TAnpassung &Hinzufuegen(TBRWMerkmal Merkmal);
    // index of the (last) entry of the characteristic, -1 without one
    int Suche(TBRWMerkmal Merkmal) const;
    // the entry of the characteristic, appended when missing
    TAnpassung &Anpassung(TBRWMerkmal Merkmal);
    void Leeren() { m_eintraege.clear(); }
    int Anzahl() const { return static_cast<int>(m_eintraege.size()); }
    TAnpassung &operator[](int i) { return *m_eintraege.at(static_cast<size_t>(i)); }

private:
    std::vector<std::unique_ptr<TAnpassung>> m_eintraege;
};

} // namespace qz::brw
