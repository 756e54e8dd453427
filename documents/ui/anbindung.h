#pragma once

// What the documents offer the main window: the document dialog on the hits
// of the result list.

#include "documents/ui/generatorhilfen.h"

namespace qz::mainf {
struct TMainF_Anbindung;
}

namespace qz::documents {

// Quellen: the run's central data module and archive, which the program
// hands in.
void Anbinden(qz::mainf::TMainF_Anbindung &anbindung, const Generatorquellen &Quellen);

} // namespace qz::documents
