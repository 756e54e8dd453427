#pragma once

// Limits for files and answers that come from outside programs (cadastre
// answers, key tables, graphics-system answers, the GIS programs' exchange
// files). Each limit lies far above any real file: a file beyond one is
// refused with a German message naming it, before it is parsed, and a file
// above the size limit is not even read. The checks run over the bytes
// once, without building anything, so a refusal is quick and needs no more
// memory than the file's bytes.

#include <QByteArray>
#include <QString>

class QFile;

namespace qz::Lesegrenzen {

// The size of a whole file or answer.
constexpr qint64 kMaxGroesse = qint64(64) << 20;
// The nesting of XML elements.
constexpr int kMaxTiefe = 256;
// One text of an element, one attribute value, one line of a text file.
constexpr qint64 kMaxTextlaenge = qint64(8) << 20;
// The lines of a text file, the elements of an XML document: what a reader
// builds of each (a list entry, a node) costs far more than its bytes, so
// this count, not the size, bounds the memory of reading a file of short
// lines.
constexpr qint64 kMaxEintraege = 1000000;
// A picture the graphics system hands over (the photos and maps of a
// contract): a camera's photo stays far below it.
constexpr qint64 kMaxBildgroesse = qint64(64) << 20;

// Checks the size of a whole file or answer before it is read (e.g. the
// size a packed part declares) against the limit. Raises qz::Exception.
void Pruefe_Groesse(qint64 groesse, const QString &name, qint64 grenze = kMaxGroesse);

// Checks the bytes of an XML document or a text file (depth, lengths and
// the count of elements or lines); name: how the message names the source
// ("Die Datei ..."). Raises qz::Exception.
void Pruefe_XML(const QByteArray &inhalt, const QString &name);
void Pruefe_Text(const QByteArray &inhalt, const QString &name);

// Reads the opened file after checking its size, then checks its bytes as
// above. Raises qz::Exception naming the file.
QByteArray Lies_XML(QFile &datei);
QByteArray Lies_Text(QFile &datei);

} // namespace qz::Lesegrenzen
