#pragma once

// What the lookup subsystem's windows offer the main window: the value
// picker of the lookup tables and the dialogs of the individual tables.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::lookup {

void Fenster_Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::lookup
