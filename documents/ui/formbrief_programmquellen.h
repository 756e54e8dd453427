#pragma once

#include "documents/formbrieferzeugung.h"

class TDM_Datenbanken;
class TForm_Fragebogen_RTF;

namespace qz::documents {

// What the form letters take from the running program: the letterhead of
// the standard settings, the font option of the module settings and, for a
// run of the dialog, the contracts of the central data module (the entry
// window's contract, or every chosen hit of the result list with its
// dispatch stamped), the authorities of the lookup database, the fonts and
// the word processor.
Formbriefe::Briefkopfeinstellungen Formbrief_Briefkopfeinstellungen();
bool Formbrief_Schriftoption();
void Formbrief_Schriftoption_Setzen(bool an);
Formbrieferzeugung::Quellen Formbrief_Programmquellen(TForm_Fragebogen_RTF &dialog, TDM_Datenbanken *Zentrale);

} // namespace qz::documents
