#pragma once

class TDM_Datenbanken;

namespace qz::search {

// What opening a hit needs of the contract entry window.
class Trefferziel
{
public:
    virtual ~Trefferziel() = default;
    // Whether the window exists and shows a contract.
    virtual bool Zeigt_Vertrag() const = 0;
    // Creates the window when needed and opens the contract in it.
    virtual void Vertrag_Laden(int id, bool nurLesen, bool abschlussZuruecksetzen) = 0;
    virtual void Nach_Vorne() = 0;
};

// Opens the current hit for editing: the user needs the right of its
// sub-market (1 to 4); a closed contract needs the right to lock contracts
// and is reopened only when the user agrees to reset its status; a contract
// another workstation holds opens read-only after the message naming the
// holder. The contract the entry window showed is committed first.
// Returns false when nothing was opened.
bool Treffer_Bearbeiten(TDM_Datenbanken &dm, Trefferziel &ziel, int vertragsId);

// Opens the current hit read-only; the contract shown before is rolled
// back when it was read-only, else committed.
void Treffer_Betrachten(TDM_Datenbanken &dm, Trefferziel &ziel, int vertragsId);

} // namespace qz::search
