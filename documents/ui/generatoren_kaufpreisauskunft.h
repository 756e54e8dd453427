#pragma once

#include "documents/ui/generatorhilfen.h"
#include "documents/ui/tform_texterzeugung_rtf.h"

#include <map>

namespace qz::documents {

// Puts the generators of the purchase-price information in table form into
// the document dialog's table, and the combined free selection's run.
void Registriere_Kaufpreisauskunft(const Generatorquellen &Quellen);

// The single-document generators of the combined free selection by object
// type (1-6 are registered here; the documents of hereditary building
// rights put theirs under 7-10 and 13, 14). Each writes the single
// document of its type in the temporary folder.
std::map<int, TForm_Texterzeugung_RTF::Generator> &Einzeldokument_Generatoren();

// Lets the finished documents of a run get the photos of the chosen
// contracts as attachment pages (when the clerk asked for them).
void Anlagen_Einrichten(TTexterzeugung &t, const Generatorquellen &Quellen);

} // namespace qz::documents
