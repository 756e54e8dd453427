#pragma once

// What the generators of the document dialog share: the busy cursor, the
// progress on the dialog's bar, the dialog's path, the open criteria form
// and the NHK values of a building.

#include <QString>

#include <functional>

class QWidget;
class TForm_Texterzeugung_RTF;

namespace qz::documents {

struct Wartecursor {
    Wartecursor();
    ~Wartecursor();
};

// The progress on the dialog's bar; the message loop runs once per step so
// that the Cancel button is seen.
std::function<void(int position, int anzahl)> Fortschritt(TForm_Texterzeugung_RTF &f);
// The path of the dialog's file-name edit.
QString Dialogpfad(const TForm_Texterzeugung_RTF &f);
// The open criteria form of a class; null when it does not exist.
QWidget *Kriterienformular(const char *klasse);
// The text of a named edit of a form.
std::function<QString(const QString &feld)> Kriterien_Von(QWidget *formular);
// A field of a building's NHK 2000 or NHK 2010 record as text; the module
// is closed again.
QString NHK_Wert(int gebaeude, bool nhk2010, const QString &feld);

} // namespace qz::documents
