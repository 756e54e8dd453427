#pragma once

// Reading the XML files and answers of the statistics exports into a
// compact tree (qz::XmlBaum) within the limits of outside files: a document
// that declares a DTD or entities is refused, so that nothing outside the
// text itself is read or expanded.

#include <QByteArray>
#include <QString>

namespace qz {
class XmlBaum;
}

namespace qz::officialstats {

// False with the parser's reason, "[", the source line at the error and
// "]" in `fehler`; a document beyond the limits: the message naming it by
// `name` ("Das Protokoll ..."), then "[]".
bool Xml_Lesen(const QByteArray &inhalt, const QString &name, qz::XmlBaum &dokument, QString &fehler);

} // namespace qz::officialstats
