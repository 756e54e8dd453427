#pragma once

// What the market report offers the main window: the run of its action
// "&Grundstücksmarktbericht" (start dialog, copy, the report's window).

#include <functional>

class QWidget;
class TForm_Suchergebnis;

namespace qz {
struct Dienste;
}

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::gmb {

// What a run of the market report takes from the program: the services of
// the connected main database (null before the login), whether reports are
// edited in master mode, and a new result list for the contracts of a cell.
struct Zentrale {
    std::function<qz::Dienste *()> Dienste;
    std::function<bool()> Master;
    std::function<TForm_Suchergebnis *(QWidget *besitzer)> Ergebnisliste;
};

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, Zentrale zentrale);

} // namespace qz::gmb
