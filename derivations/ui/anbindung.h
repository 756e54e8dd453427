#pragma once

// What the derivations register with the main window: the start menus of
// the three derivation products, the daily land price index, and the land
// price index derivation window that the result list opens.

#include "derivations/ui/tformableitungsbasis.h"

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::derivations {

// The link table must outlive every window opened through it. The windows
// take the run's services from its getter (none open before the central
// data module is connected); Anpassung_an_BRW is the land price index's
// adjustment of the listed contracts, which the program hands in.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung,
              decltype(TFormAbleitungsbasis::Dienste::Anpassung_an_BRW) Anpassung_an_BRW);

} // namespace qz::derivations
