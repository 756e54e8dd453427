#pragma once

// What the export for the web edition offers the main window: the export
// run its action drives and the master-data dialog of its sibling action.

#include <functional>

class QDialog;

namespace qz {
struct Dienste;
}
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::webexport {

// dienste: the services of the main program (null while no database is
// connected)
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste);

// How the master-data dialog is shown (exec; tests answer in its place).
std::function<int(QDialog &)> &Stammdaten_Zeigen();

} // namespace qz::webexport
