#pragma once

// Registers the derivation of standard land values with the main window:
// its start dialog and the wizard on an opened derivation profile.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::brw {

void BRWAbleitung_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung);

} // namespace qz::brw
