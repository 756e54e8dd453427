#pragma once

// Limits for files and answers that come from outside programs (cadastre
// answers, key tables, graphics-system answers, the GIS programs' exchange
// files). Each limit lies far above any real file: a file beyond one is
// refused with a German message naming it, before it is parsed, and a file
// above the size limit is not even read. The checks run over the bytes
// once, without building anything, so a refusal is quick and needs no more
// memory than the file's bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;

namespace qz::Lesegrenzen {

// The size of a whole file or answer.
constexpr qint64 kMaxGroesse = qint64(64) << 20;
// The nesting of XML elements.
constexpr int kMaxTiefe = 256;
// One text of an element, one attribute value, one line of a text file.
constexpr qint64 kMaxTextlaenge = qint64(8) << 20;
// The lines of a text file, the nodes of an XML document (elements,
// comments, processing instructions, CDATA sections, declarations; a text
// between two of them adds at most one more): what a reader builds of each
// (a list entry, a node) costs far more than its bytes, so this count, not
// the size, bounds the memory of reading a file of short lines or nodes.
constexpr qint64 kMaxEintraege = 1000000;
// The cells of a text file split at a separator (the separators of all
// lines plus one cell per line): a cell a reader builds costs some ten times
// its separator's byte; three columns of a million lines pass.
constexpr qint64 kMaxZellen = 4000000;
// The cells of one line split at a separator: far more columns than any
// sheet has, and the most a reader splits one line into at a time.
constexpr qint64 kMaxZellenJeZeile = 16384;
// The attributes of an XML document, and of one element (which a stream
// reader holds all at once).
constexpr qint64 kMaxAttribute = 1000000;
constexpr qint64 kMaxAttributeJeElement = 10000;
// The distinct names of elements and attributes of an XML document: a tree
// keeps each once, and no file of the outside programs uses more than a few
// hundred.
constexpr qint64 kMaxNamen = 10000;
// What a tree reader keeps of a node and of an attribute beside their texts:
// a document is read only when its nodes and attributes, so counted, take no
// more than four times its size and kSockel besides, so that a file of tiny
// entries stays as bounded as one of long texts.
constexpr qint64 kKnotenkosten = 32;
constexpr qint64 kAttributkosten = 16;
constexpr qint64 kSockel = qint64(8) << 20;
// A picture the graphics system hands over (the photos and maps of a
// contract): a camera's photo stays far below it.
constexpr qint64 kMaxBildgroesse = qint64(64) << 20;

// Checks the size of a whole file or answer before it is read (e.g. the
// size a packed part declares) against the limit. Raises qz::Exception.
void Pruefe_Groesse(qint64 groesse, const QString &name, qint64 grenze = kMaxGroesse);

// What the check found, for the reader to size what it builds.
struct Umfang {
    qint64 eintraege = 0; // the lines of a text, the elements of an XML document
    qint64 zellen = 0; // the cells of a text split at a separator
    qint64 textbytes = 0; // the bytes of an XML document outside its tags
    qint64 attribute = 0; // the attributes of an XML document
    qint64 attributbytes = 0; // the bytes of its attribute values
    bool utf8 = true; // the bytes are valid UTF-8
    bool leer = true; // a text holds nothing but blanks, line breaks and a byte order mark
    bool offenesEnde = false; // the last line of a text has no line break, an XML document ends with an element open
};

// Checks the bytes of an XML document or a text file (depth, lengths and
// the count of nodes, attributes and names, lines or, given a separator,
// cells); name: how the message names the source ("Die Datei ..."). A
// document type declaration is refused: its entities could expand a small
// file into any size. A text that holds a zero byte, which no text of a
// single-byte or UTF-8 code holds (an image, an archive, a program
// renamed), is of another kind and refused too, unless a byte order mark of
// UTF-16 or UTF-32 opens it.
// Raises qz::Exception.
Umfang Pruefe_XML(QByteArrayView inhalt, const QString &name);
Umfang Pruefe_Text(QByteArrayView inhalt, const QString &name, char trenner = 0);
// Pruefe_XML for a document a reader takes whole (a file, an outside
// program's answer): one of another kind (a zero byte as above),
// one of nothing but blanks, one without any element and one that ends with
// an element open (cut short) are refused as well.
Umfang Pruefe_Ganzes_XML(QByteArrayView inhalt, const QString &name);

// Reads the opened file after checking its size, then checks its bytes as
// above, an XML file as by Pruefe_Ganzes_XML. Raises qz::Exception naming
// the file. For a small file or answer
// that is kept whole anyway; a reader of what a clerk or an outside program
// hands in checks the file below and reads it as a stream.
QByteArray Lies_XML(QFile &datei);
QByteArray Lies_Text(QFile &datei);

// Checks the opened file as above over its bytes mapped into memory instead
// of read (so the check keeps nothing of them) and leaves it at its start,
// for the reader to read it piece by piece: an XML document with
// QXmlStreamReader on the file (checked as by Pruefe_Ganzes_XML), a text
// with Je_Zeile. Raises qz::Exception naming the file.
Umfang Pruefe_XML_Datei(QFile &datei);
Umfang Pruefe_Textdatei(QFile &datei, char trenner = 0);

// How a text file that a reader takes whole ends. A file a program writes
// line by line that a cut could leave looking whole (a lookup file, an
// exchange file of contract numbers or coordinates) ends every line with a
// line break, so that a last line without one shows the file was cut short;
// a list kept by hand (key and term lists) and a text shown as it stands (a
// statement in an editor) may end anywhere.
enum class Schluss { Zeilenumbruch, Beliebig };

// The check of every reader of such a file: Pruefe_Textdatei, and a file
// that holds nothing (only blanks and line breaks) or, with
// Schluss::Zeilenumbruch, ends within a line is refused as well. Raises
// qz::Exception naming the file.
Umfang Pruefe_Ganze_Textdatei(QFile &datei, Schluss schluss = Schluss::Zeilenumbruch, char trenner = 0);

// The whole text of a small file a clerk picks to show in an editor (a
// statement): checked as by Pruefe_Ganze_Textdatei with Schluss::Beliebig,
// decoded as Als_Text does. Raises qz::Exception naming the file, also when
// it cannot be opened.
QString Lies_Ganze_Textdatei(const QString &pfad);

// Calls zeile for every line of the checked file, read a block at a time.
// LF and CR LF end a line, a lone CR too when crEndetZeile (else it stays in
// the line); the break after the last line opens no line of its own.
void Je_Zeile(QFile &datei, bool crEndetZeile, const std::function<void(QByteArrayView zeile)> &zeile);

// The lines of the checked file as Je_Zeile reads them, each decoded by
// dekodieren, in a list sized by the check.
QStringList Lies_Zeilen(QFile &datei, const Umfang &umfang, bool crEndetZeile,
                        QString (*dekodieren)(QByteArrayView zeile));

// A line of a text that is UTF-8 when all of it decodes so (umfang.utf8),
// else Latin-1.
QString Als_Text(QByteArrayView zeile, const Umfang &umfang);

} // namespace qz::Lesegrenzen
