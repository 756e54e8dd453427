#pragma once

// The printed protocol of an import: the title in Arial 12 bold italic, the
// date and time, a rule and the protocol lines in 10 point, 2 cm from the
// left edge; a new page when the next line would come within 2 cm of the
// bottom.

#include <QString>
#include <QStringList>

class QPrinter;

namespace qz::brw {

// Prints on a printer that is set up already; the number of pages.
int Protokoll_Drucken(QPrinter &Drucker, const QString &Titel, const QStringList &Zeilen);

} // namespace qz::brw
