#pragma once

// What the Oracle bridge offers the main program: the synchronisation run
// that the entry window starts when it closes a contract, and the bridge
// window of the settings page "WEBGIS-Intergraph".

#include <functional>

class QWidget;
namespace qz {
struct Dienste;
}

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::orabruecke {

// dienste: the services of the run (null before the central data module is
// made); koordinatenGeaendert: whether a parcel coordinate was edited in this
// program run.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste,
              std::function<bool()> koordinatenGeaendert);

// The bridge window, modal, over the connection table it creates first.
void Bruecke_Zeigen(QWidget *besitzer, qz::Dienste *dienste);

} // namespace qz::orabruecke
