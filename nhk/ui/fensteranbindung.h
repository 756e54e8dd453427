#pragma once

// The NHK dialogs in the main window's link table: the NHK 2000
// determination of a building, and the place query of the lookup database
// for the regional data of a new NHK 2000 modification row. Called after
// qz::nhk::Anbinden.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::nhk {

void Fenster_Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::nhk
