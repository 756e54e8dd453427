#pragma once

// What the recalculation offers the main window: the recalculation module of
// one contract for the entry window's button "Vertrag neu berechnen" and the
// result list's action "Neuberechnung", the options dialog the run shows,
// the check-log window of their protocols, and the selection dialogs of the
// result list (recalculation, deletion, printing and exports).

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::recalc {

// zentrale: the connected central data module the windows and modules work
// on (null before the login).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale);

} // namespace qz::recalc
