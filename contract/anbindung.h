#pragma once

// What the contract subsystem offers the main window: its shared data
// modules (special features, residential and partial ownership, the UBBL
// lookup lists) and the contract entry window, registered in the main
// window's link table.

#include <functional>

class QMdiArea;
class QWidget;
class TForm_erfunb;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::contract {

// mdiBereich gives the main window's MDI area into which the entry window
// goes (null or none: a window of its own).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich = {});

// Shows the entry window as a normal form over its owner instead of an MDI
// child (the result list's modal pick mode).
void Als_Formular_Zeigen(TForm_erfunb *Fenster, QWidget *Besitzer);

} // namespace qz::contract
