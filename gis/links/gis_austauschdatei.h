#pragma once

// The XML exchange files of the desktop GIS links: one element per line,
// lines ended by CR LF, element text escaped by the XML writer (an "&" in a
// district name stays well-formed), written in UTF-8 or ISO-8859-1 (a
// character beyond it as a character reference); and the text files of
// lines in code page 1252.

#include "core/xmlbaum.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QVariant;
class QXmlStreamWriter;

namespace qz::gis {

// Writes the document that `inhalt` writes below the declaration, each level
// indented by `einzug` blanks; raises qz::Exception when the file cannot be
// written.
void Schreibe_Austauschdatei(const QString &datei, bool latin1, const std::function<void(QXmlStreamWriter &)> &inhalt,
                             int einzug = 0);

// Writes the lines in code page 1252 (a character beyond it as "?"), each
// ended by CR LF, in the place of the file; raises qz::Exception when the
// file cannot be written.
void Schreibe_Textzeilen(const QString &datei, const QStringList &zeilen);

// The elements named `element` below the path of element names (the root's
// name first) of the import file; none after the warning "Austauschdatei "
// ... " konnte nicht geladen werden. Fehler: ..." when the file cannot be
// read or the path is missing or empty. With leerErlaubt the last element
// of the path may be missing or empty: no elements, no warning.
QList<qz::XmlElement> Lese_Importelemente(const QString &datei, const QStringList &pfad, const QString &element,
                                          bool leerErlaubt = false);

// A number of the database as the exchange files write it: "." as decimal
// point, no trailing zeros ("5300.5"); empty for NULL.
QString Zahl_Text(const QVariant &wert);

} // namespace qz::gis
