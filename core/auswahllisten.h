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
};

} // namespace qz
