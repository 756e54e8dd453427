#pragma once

namespace qz::data {
class DataSet;
}

namespace qz {

// The lists of the extendable selection fields that the central data
// module opens after connecting and closes before disconnecting. The lookup
// subsystem implements it; the main window hands the implementation to the
// data module.
class Auswahllisten
{
public:
    virtual ~Auswahllisten() = default;
    virtual void Open_GAA_Kennungen() = 0;
    virtual void Close_GAA_Kennungen() = 0;
    virtual void Open_Vertrag_Listen() = 0;
    virtual void Close_Vertrag_Listen() = 0;
    // The committee codes (ID, BEZ), the lookup source of the contract's
    // committee designation.
    virtual data::DataSet *GAA_Kennungen() = 0;
    // The sub-markets (ID, BEZ) and the object kinds (ID, BEZ,
    // ID_N_VERTRAG_TEILMARKT), open after Open_Vertrag_Listen.
    virtual data::DataSet *Teilmarkt_Liste() = 0;
    virtual data::DataSet *Objektart_Liste() = 0;
};

} // namespace qz
