#pragma once

// Lends the windows of standard land values and reference values their
// import and export dialogs, and registers the settings dialogs of the
// imports with the main window; undone by Richtwerte_Abbinden.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::brw {

void Richtwerte_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung);
void Richtwerte_Abbinden();

} // namespace qz::brw
