#pragma once

// The link of the exports into the main window: the comparison-price export
// of the result list and the export of the lookup lists of their windows.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::exports {

void Anbinden(mainf::TMainF_Anbindung &anbindung);

} // namespace qz::exports
