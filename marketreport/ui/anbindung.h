#pragma once

// What the market report offers the main window: the run of its action
// "&Grundstücksmarktbericht" (start dialog, copy, the report's window).

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gmb {

// zentrale: the connected central data module (null before the login).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale);

} // namespace qz::gmb
