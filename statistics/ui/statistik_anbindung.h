#pragma once

#include "statistics/ui/statistikmodul_suchteile.h"

#include <functional>

class QMdiArea;
class TDM_Datenbanken;
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::statistics {

// Registers the statistics module window and the analyses window with the
// main window (one window each in the MDI area, created when asked), the
// formula assistant and the choice of the analyses it offers. zentrale: the
// connected central data module the windows work on (null before the login);
// suche: what the module window takes of the search (its field-selection
// panel, the criteria its outputs show).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich,
              std::function<TDM_Datenbanken *()> zentrale, Statistikmodul_Suchteile suche);

} // namespace qz::statistics
