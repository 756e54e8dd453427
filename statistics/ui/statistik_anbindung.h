#pragma once

#include <functional>

class QMdiArea;
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::statistics {

// Registers the statistics module window and the analyses window with the
// main window (one window each in the MDI area, created when asked), the
// formula assistant and the choice of the analyses it offers.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich);

} // namespace qz::statistics
