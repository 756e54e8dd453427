#pragma once

#include <functional>

class QMdiArea;
namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::statistics {

// Registers the statistics module window with the main window: one window
// in the MDI area, created when asked.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, std::function<QMdiArea *()> mdiBereich);

} // namespace qz::statistics
