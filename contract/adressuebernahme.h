#pragma once

#include "contract/tdm_kaeufer.h"

class TDM_Infodaten;

namespace qz::contract {

// Copies an address of the address database into the current party of a
// list: the name and address columns (cut to the party's column widths)
// and, in place of the party's contacts, the address's telephone entries.
// The party row stays in edit; the parties dialog stores it.
void Adresse_In_Partei(TDM_Infodaten &Infodaten, TDM_Kaeufer &Kaeufer, TDM_Kaeufer::Art Art);

// Stores the current party of a list as a new address (cut to the address
// database's column widths) with its contacts as telephone entries, and
// posts them. Every call makes a new address.
void Partei_In_Adressdatenbank(TDM_Kaeufer &Kaeufer, TDM_Kaeufer::Art Art, TDM_Infodaten &Infodaten);

} // namespace qz::contract
