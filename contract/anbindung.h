#pragma once

// What the contract subsystem offers the main window: its shared data
// modules (special features, residential and partial ownership, the UBBL
// lookup lists), registered in the main window's link table.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::contract {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::contract
