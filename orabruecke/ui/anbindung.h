#pragma once

// What the Oracle bridge offers the main program: the synchronisation run
// that the entry window starts when it closes a contract, and the bridge
// window of the settings page "WEBGIS-Intergraph".

#include <functional>

class QWidget;
class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::orabruecke {

// datenbanken: the central data module of the run (null before it is made)
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> datenbanken);

// The bridge window, modal, over the connection table it creates first.
void Bruecke_Zeigen(QWidget *besitzer, TDM_Datenbanken *dm);

} // namespace qz::orabruecke
