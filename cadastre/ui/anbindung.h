#pragma once

// What the cadastre interfaces offer the main window: the service variant
// in use (its settings action, the about box and the entry window's ALKIS
// buttons) and their windows: the settings dialog of the main menu and the
// search dialogs of the entry window.

#include <functional>

namespace qz {
struct Dienste;
}
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::cadastre {

// dienste: the services of the main program (null while no database is
// connected)
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste);

} // namespace qz::cadastre
