#pragma once

// What the contract subsystem offers the main window: its shared data
// modules (special features, residential and partial ownership, the UBBL
// lookup lists) and the contract entry window, registered in the main
// window's link table.

#include <functional>

class QMdiArea;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::contract {

// mdiBereich gives the main window's MDI area into which the entry window
// goes (null or none: a window of its own).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich = {});

} // namespace qz::contract
