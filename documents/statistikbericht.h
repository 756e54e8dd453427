#pragma once

// What the three reports to the statistics bodies share: the selection
// pairs and the writing of the filled template.

#include "documents/tauschobjekt.h"

#include <QDate>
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
// What is wrong with a period given either by register years (texts
// trimmed) or by contract dates: the message for the clerk, empty when
// one of the two is given whole.
QString Zeitraumfehler(const QString &jahrVon, const QString &jahrBis, const QDate &von, const QDate &bis);

} // namespace Statistikbericht

} // namespace qz::documents
