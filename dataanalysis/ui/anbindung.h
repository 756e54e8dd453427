#pragma once

// What the data analysis registers with the main window and the contract
// entry window: the export of the marked contracts, the settings of the
// export profiles and the dialog of the buyer's and seller's free types.

#include <functional>

namespace qz::mainf {
struct TMainF_Anbindung;
class Selektionsobjekt;
} // namespace qz::mainf

namespace qz::dataanalysis {

// The link table must outlive every window opened through it.
// The export of the result list, its settings and the free types of the
// entry window; the field selection of the main window gives the matrix of
// the selection mode.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::mainf::Selektionsobjekt *()> Selektion);

} // namespace qz::dataanalysis
