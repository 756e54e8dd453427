#pragma once

// Reading the XML files and answers of the statistics exports: a document
// that declares a DTD or entities is refused, so that nothing outside the
// text itself is read or expanded.

#include <QByteArray>
#include <QString>

class QDomDocument;

namespace qz::officialstats {

// False with the parser's reason, "[", the source line at the error and
// "]" in `fehler`.
bool Xml_Lesen(const QByteArray &inhalt, QDomDocument &dokument, QString &fehler);

} // namespace qz::officialstats
