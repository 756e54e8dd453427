#pragma once

#include "documents/ui/generatorhilfen.h"

namespace qz::documents {

// Puts the generators of the hereditary building rights, of the two
// business registers and of the derivation documents into the document
// dialog's table, and opens the dialog for the derivation windows.
void Registriere_Erbbau_Register_Ableitungen(const Generatorquellen &Quellen);

} // namespace qz::documents
