#pragma once

// What the data analysis registers with the main window and the contract
// entry window: the settings of the export profiles and the dialog of the
// buyer's and seller's free types.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::dataanalysis {

// The link table must outlive every window opened through it.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::dataanalysis
