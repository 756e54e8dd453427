#pragma once

// The printed protocols of the database check and the automatic update:
// portrait, left margin 2 cm, the title in Arial 12 pt bold italic, a line
// "Datum: " with the time, a rule to 10 cm, then the lines in 10 pt, a new
// page when a line would start less than 2 cm above the bottom.

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QWidget;

namespace qz::lookup {

// Draws the protocol on the device (a printer or a PDF writer); the number
// of pages.
int Zeichne_Protokoll(QPagedPaintDevice &Geraet, const QString &Titel, const QString &Datum, const QStringList &Zeilen);
// Resets the printer to its defaults, shows the print dialog and prints;
// false when the dialog was cancelled.
bool Drucke_Protokoll(QWidget *Besitzer, const QString &Auftrag, const QString &Titel, const QString &Datum,
                      const QStringList &Zeilen);
// The protocol of a conversion to the standard land value (the automatic
// update and the conversion of several contracts), dated now.
bool Drucke_Anpassungsprotokoll(QWidget *Besitzer, const QStringList &Zeilen);

} // namespace qz::lookup
