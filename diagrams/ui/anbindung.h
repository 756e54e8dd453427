#pragma once

// What the diagrams register with the main window: the diagram window that
// the result list opens, the open dialog of diagram groups and the viewer
// of stored charts.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::diagrams {

// The link table must outlive every window opened through it.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::diagrams
