#pragma once

// What the generators of the document dialog share: the busy cursor, the
// progress on the dialog's bar, the dialog's path, the open criteria form
// and the NHK values of a building.

#include <QString>

#include <functional>

class QWidget;
class TDM_Datenbanken;
class TForm_Texterzeugung_RTF;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

// The archive of the program's command line (\THPBASISPFAD:, \THPDB: and
// its server); the base path or the database empty: none.
struct Archivangaben {
    QString Basispfad;
    QString DB;
    QString Servername;
};

// What the generators reach of the run, handed in by the program: the
// central data module (the output list, its text module and the open
// contract's datasets; null before it is connected) and the archive.
struct Generatorquellen {
    std::function<TDM_Datenbanken *()> Zentrale;
    std::function<Archivangaben()> Archiv;
};

// The list the outputs read (the result window's hits or the clerk's
// choice of them); null without a central data module or list.
data::DataSet *Ausgabeliste(TDM_Datenbanken *dm);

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
