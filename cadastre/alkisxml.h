#pragma once

#include "core/xmlbaum.h"

#include <QString>

// Reading the cadastre client's XML files: children found by name (the
// first counts), a missing element reads as empty, numbers with "." as
// decimal separator.
namespace qz::cadastre {

// Loads the file as a stream into a tree of its elements; a missing file, a
// file beyond the limits of outside files, broken XML, a document type
// declaration or another root raise qz::Exception with a German message.
qz::XmlBaum Lade_XML(const QString &Datei, const QString &Wurzel);
qz::XmlElement Kind(const qz::XmlElement &Eltern, const char *Name);
// The text of the named child; child elements in it make reading fail.
QString Text(const qz::XmlElement &Eltern, const char *Name);
// 0 for what is no such number (empty text too).
double Zahl(const qz::XmlElement &Eltern, const char *Name);
qint32 Ganzzahl(const qz::XmlElement &Eltern, const char *Name);
// The upper case of the letters a to z only.
QString Grossbuchstaben(const QString &Text);

} // namespace qz::cadastre
