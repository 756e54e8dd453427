#pragma once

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
// connected central data module the windows work on (null before the login).
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich,
              std::function<TDM_Datenbanken *()> zentrale);

} // namespace qz::statistics
