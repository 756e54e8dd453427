#pragma once

// What the link to the valuation database of Korvel and the market-data
// shop offer the program: the shared data module "Tdm_wedb", the takeover
// of a unit at the start with "\WE_BENUTZER:", the write-back of its sale
// when the contract is closed, and the comparison-rent service of the
// income page.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::bewertung {

// Registers after the buildings (it replaces their comparison-rent service).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::bewertung
