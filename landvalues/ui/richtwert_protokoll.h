#pragma once

// The printed protocol of an import or of the derivation's adjustment run:
// the title in Arial 12 bold italic, the date and time, a rule and the
// protocol lines in 10 point, 2 cm from the left edge; a new page when the
// next line would come within 2 cm of the bottom.

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace qz::brw {

// Prints on a printer that is set up already; the number of pages.
int Protokoll_Drucken(QPrinter &Drucker, const QString &Titel, const QStringList &Zeilen);

// Prints the text of a protocol window, one line per line, as the print
// job Auftrag in portrait; the printer is chosen by Waehlen (none: the
// print dialog). False when the choice was cancelled.
bool Protokoll_Drucken(QWidget *Besitzer, const QString &Auftrag, const QString &Titel, const QString &Text,
                       const std::function<bool(QPrinter &)> &Waehlen);

} // namespace qz::brw
