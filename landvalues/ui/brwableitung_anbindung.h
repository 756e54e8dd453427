#pragma once

// Registers the derivation of standard land values with the main window:
// its start dialog and the wizard on an opened derivation profile.

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::brw {

// Zentrale: the connected central data module the derivation works on (null
// before the login).
void BRWAbleitung_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung, std::function<TDM_Datenbanken *()> Zentrale);

} // namespace qz::brw
