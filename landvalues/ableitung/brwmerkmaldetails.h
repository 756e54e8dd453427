#pragma once

// The per-sale values of one characteristic of a zone as step 2 stored
// them, ordered by registration year and then by the registration number
// as text, with their outlier marks.

#include "landvalues/ableitung/brwknotendaten.h"

#include <vector>

class TDM_Datenbanken;

namespace qz::brw {

std::vector<TMerkmalNodeData> Lade_Merkmal_Details(TDM_Datenbanken &Datenbanken, int ID_BRWAbleitung,
                                                   TBRWMerkmal Merkmal);

} // namespace qz::brw
