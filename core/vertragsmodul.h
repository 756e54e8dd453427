#pragma once

namespace qz {

// A data module that follows the contract open in the central data module
// (buildings, condominium, land features, NHK, parties, lookup lists,
// clean-up, GIS history). It registers with the data module, which tells
// it about the contract's cycle; every step has an empty default.
class Vertragsmodul
{
public:
    virtual ~Vertragsmodul() = default;
    // Lookup lists that follow the contract; false stops the opening.
    virtual bool Vertrag_Geoeffnet() { return true; }
    // The contract's datasets are being closed.
    virtual void Vertrag_Schliessen() { }
    // Read-only mode: remove (true) or restore the update objects.
    virtual void Set_Read_Only(bool readOnly) { (void)readOnly; }
    // Work that belongs to the commit of an editable contract (the
    // clean-up): runs in the edit transaction after the contract's datasets
    // were posted and before the commit, under a savepoint. An exception
    // undoes what all modules did here, the contract's own changes are
    // committed nevertheless and the error reaches the caller of the commit
    // as EBereinigungFehlgeschlagen.
    virtual void Vor_Commit(int vertragId) { (void)vertragId; }
    // Whether the work before the commit empties the columns the
    // contract's type has no use for: the contract's rows then leave those
    // columns as the table holds them when they are posted.
    virtual bool Leert_Ungenutzte_Spalten() const { return false; }
    // Before the contract's datasets are posted: post the module's rows
    // still being edited.
    virtual void Vor_Post() { }
    // After the commit of an editable contract.
    virtual void Nach_Commit(int vertragId) { (void)vertragId; }
    // After a contract was deleted.
    virtual void Vertrag_Geloescht(int vertragId) { (void)vertragId; }
};

} // namespace qz
