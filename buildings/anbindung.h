#pragma once

// What the buildings subsystem offers the main window: the buildings data
// module and the lookup lists of the building pages, registered in the main
// window's link table.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::buildings {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::buildings
