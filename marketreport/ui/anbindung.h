#pragma once

// What the market report offers the main window: the run of its action
// "&Grundstücksmarktbericht" (start dialog, copy, the report's window).

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gmb {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::gmb
