#pragma once

// The adaptation of the purchase price by development contributions: the
// sum of the six contribution amounts of the land row and the price per m²
// adjusted by it, for the object types whose relative land value is the
// price per m².

#include <optional>

namespace qz {
class Vertragssitzung;
}

namespace qz::contract {

// The price and the adjusted price are shown for ART 1, 3 and 4.
bool Beitrag_Preis_Sichtbar(int Art);

// Recomputes the sum of the contributions (ANP_ZUSCHLAEGE) and, for the
// object types above, the adjusted price ANP_ZUSCHLAEGE + BODENWERT_REL_RD
// (empty values count as 0), which is stored in ANGP_KP_BERECHNET unless
// the contract is read-only. Empty for the other object types.
std::optional<double> Beitrag_Anpassen(Vertragssitzung &Datenbanken);

} // namespace qz::contract
