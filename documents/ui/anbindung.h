#pragma once

// What the documents offer the main window: the document dialog on the hits
// of the result list.

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::documents {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung);

} // namespace qz::documents
