#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QWidget;

namespace qz {

enum class Dateidialogart { Oeffnen, Speichern, Ordner };

// The program's file dialog: opens in `ordner` (the folder the settings give
// for that kind of file; a file name in it is proposed), large enough and
// with the columns of its detail list as wide as their contents, so that
// names, sizes and dates show whole. Empty when cancelled. A dialog to save
// is Speicherdialog.
QString Dateidialog(QWidget *besitzer, Dateidialogart art, const QString &titel, const QString &ordner,
                    const QString &filter = {}, const QString &endung = {});

// The program's dialog to save a file the program writes at once: the name
// the clerk types or picks goes through Speicherziel (core/zieldatei.h), the
// one place of the name a save writes, with the ending `endung` and the
// files written beside it (`zusaetze`); the dialog opens again when the
// clerk does not want a file replaced. The file to write, empty when
// cancelled. Without `endung` the file takes the ending of the filter the
// clerk chose; `filterGewaehlt` receives that filter.
QString Speicherdialog(QWidget *besitzer, const QString &titel, const QString &vorschlag, const QString &filter,
                       const QString &endung, const QStringList &zusaetze = {}, QString *filterGewaehlt = nullptr);
// The same for a file name field the window writes later (its OK asks
// Speicherziel then): the field gets the name with its ending, asked
// nothing yet. False when cancelled.
bool Speicherdialog_Fuer_Feld(QWidget *besitzer, QLineEdit *feld, const QString &titel, const QString &filter,
                              const QString &endung);

// What the clerk typed or picked in the dialog's window, as the dialogs above
// ask it (the tests answer in its place): the name, empty when cancelled.
struct Speicherfrage {
    QString titel, vorschlag, filter;
    QString *filterGewaehlt = nullptr;
};
std::function<QString(QWidget *besitzer, const Speicherfrage &frage)> &Speicherdialog_Eingabe();

// The name in a dialog's file name field made whole before the file is
// written: a relative name lies in `ordner`, the folder the name was proposed
// in, never in the program's working folder (Zieldatei_Im_Ordner); an empty
// field stays empty.
void Dateifeld_Im_Ordner(QLineEdit *feld, const QString &ordner);

} // namespace qz
