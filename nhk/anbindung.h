#pragma once

// What the NHK subsystem offers the main window: the NHK 2000 record module
// and the NHK 2000 lookup lists, registered in the main window's link table
// (the NHK 2010 modules are created on first use).

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::nhk {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::nhk
