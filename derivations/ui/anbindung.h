#pragma once

// What the derivations register with the main window: the start menus of
// the three derivation products, the daily land price index, and the land
// price index derivation window that the result list opens.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::derivations {

// The link table must outlive every window opened through it.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::derivations
