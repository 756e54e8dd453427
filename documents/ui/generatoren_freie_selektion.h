#pragma once

#include "documents/ui/generatorhilfen.h"

#include <QString>

namespace qz::documents {

// Puts the generators of the free selection into the document dialog's
// table: the list of the chosen hits and the data inspection's blank
// questionnaire.
void Registriere_Freie_Selektion(const Generatorquellen &Quellen);

} // namespace qz::documents
