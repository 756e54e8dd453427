#pragma once

// Individual tables: lookup-table files of the clerk's own in a folder of
// their own, each an entry of the main window's menu of individual tables.
// A table's files are its sources, named by the table name, "_" and a
// number, and the editor's marker file "Merker_" + name.

#include <QString>
#include <QStringList>

// The table name of an entry: trimmed, every "/" replaced by "-".
QString Individualtabellenname(const QString &aEingabe);
// False for an empty name and for a name with "\" or "..", which would
// reach outside the folder (or be taken for a path by the readers).
bool Individualtabellenname_Zulaessig(const QString &aName);
// Whether the table's first file (name + "_1") exists.
bool Individualtabelle_Existiert(const QString &aOrdner, const QString &aName);
// The table kinds of the folder: of every table file (a name, "_" and a
// number) the text after "Tabellenart=" on its first line that begins with
// it, each kind once, by file name. Other files are no tables and not read;
// a table file that is not a whole text raises qz::Exception naming it.
QStringList Lese_Individualtabellen(const QString &aOrdner);
// The files of the table (names without folder): name + "_" + a number,
// and "Merker_" + name.
QStringList Dateien_der_Individualtabelle(const QString &aOrdner, const QString &aName);
// Deletes exactly the files of the table (the entry as the list shows it;
// "/" becomes "-"). A name that is not allowed raises qz::Exception and
// deletes nothing. Returns the names of the deleted files.
QStringList Individualtabelle_Loeschen(const QString &aOrdner, const QString &aEintrag);
