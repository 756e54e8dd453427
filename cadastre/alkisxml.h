#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Reading the cadastre client's XML files: children found by name (the
// first counts), a missing element reads as empty, numbers with "." as
// decimal separator.
namespace qz::cadastre {

// Loads the file; a missing file, broken XML, a document type declaration
// or another root raise qz::Exception with a German message.
QDomDocument Lade_XML(const QString &Datei, const QString &Wurzel);
QDomElement Kind(const QDomElement &Eltern, const char *Name);
// The text of the named child; child elements in it make reading fail.
QString Text(const QDomElement &Eltern, const char *Name);
// 0 for what is no such number (empty text too).
double Zahl(const QDomElement &Eltern, const char *Name);
qint32 Ganzzahl(const QDomElement &Eltern, const char *Name);
// The upper case of the letters a to z only.
QString Grossbuchstaben(const QString &Text);

} // namespace qz::cadastre
