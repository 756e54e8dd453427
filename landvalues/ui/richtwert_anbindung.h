#pragma once

// Lends the windows of standard land values and reference values their
// import and export dialogs and the field choice of the reference values,
// and registers the settings dialogs of the imports with the main window;
// undone by Richtwerte_Abbinden. The imports write through the services of
// the link table; the field choice reads the central data module's
// catalogue of fields (Zentrale, null while none is connected).

#include <functional>

class TDM_Datenbanken;

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::brw {

void Richtwerte_Anbinden(qz::mainf::TMainF_Anbindung &Anbindung, std::function<TDM_Datenbanken *()> Zentrale);
void Richtwerte_Abbinden();

} // namespace qz::brw
