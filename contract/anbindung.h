#pragma once

// What the contract subsystem offers the main window: its shared data
// modules (special features, residential and partial ownership, the UBBL
// lookup lists) and the contract entry window, registered in the main
// window's link table.

#include <functional>

class QMdiArea;
class TDM_Datenbanken;
class QWidget;
class TForm_erfunb;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::contract {

// zentrale: the connected central data module the entry window and its
// modules work on (null before the login); mdiBereich gives the main
// window's MDI area into which the entry window goes (null or none: a window
// of its own).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale,
              std::function<QMdiArea *()> mdiBereich = {});

// Shows the entry window as a normal form over its owner instead of an MDI
// child (the result list's modal pick mode).
void Als_Formular_Zeigen(TForm_erfunb *Fenster, QWidget *Besitzer);

} // namespace qz::contract
