#pragma once

// What the lookup subsystem offers the main window: its shared data modules
// (the extendable selection lists and the lookup lists of the contract
// pages), registered in the main window's link table.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::lookup {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::lookup
