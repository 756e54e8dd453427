#pragma once

// What the three reports to the statistics bodies share: the selection
// pairs and the writing of the filled template.

#include "documents/tauschobjekt.h"

#include <QString>

namespace qz::documents {

class TTexterzeugung;

namespace Statistikbericht {

// "@SEL_DATUM@" today, "@SEL_NAME@" the clerk, "@SEL_AZ@" empty.
Tauschliste Auswahlpaare(const TTexterzeugung &t);
// Fills the template of the report into the chosen file and opens it; a
// missing template is reported. The path written, empty when none.
QString Ausgeben(TTexterzeugung &t, const QString &vorlage, const Tauschliste &paare, const QString &dialogpfad);
// A whole number typed by the clerk (blanks around it allowed).
bool Ganzzahl(const QString &text, int &wert);

} // namespace Statistikbericht

} // namespace qz::documents
