#pragma once

#include <QString>

namespace qz::documents {

// A field of a building's NHK 2010 (nhk2010) or NHK 2000 record as text;
// empty when there is none. The text module is closed again.
QString NHK_Feld(int gebaeude, bool nhk2010, const QString &feld);

// Puts the generators of the free selection into the document dialog's
// table: the list of the chosen hits and the data inspection's blank
// questionnaire.
void Registriere_Freie_Selektion();

} // namespace qz::documents
