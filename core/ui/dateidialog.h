#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace qz {

enum class Dateidialogart { Oeffnen, Speichern, Ordner };

// The program's file dialog: opens in `ordner` (the folder the settings give
// for that kind of file; a file name in it is proposed), large enough and
// with the columns of its detail list as wide as their contents, so that
// names, sizes and dates show whole. Empty when cancelled.
QString Dateidialog(QWidget *besitzer, Dateidialogart art, const QString &titel, const QString &ordner,
                    const QString &filter = {}, const QString &endung = {});

// The name in a dialog's file name field made whole before the file is
// written: a relative name lies in `ordner`, the folder the name was proposed
// in, never in the program's working folder (Zieldatei_Im_Ordner); an empty
// field stays empty.
void Dateifeld_Im_Ordner(QLineEdit *feld, const QString &ordner);

} // namespace qz
