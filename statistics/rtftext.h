#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A small writer of RTF text in code page 1252: texts escaped for RTF, a
// template's placeholders replaced, tables written as RTF rows.
namespace qz::statistics {

class RtfText
{
public:
    // The text as RTF: "\", "{" and "}" escaped, line breaks as \line,
    // characters of code page 1252 beyond ASCII as \'hh, any other as
    // \uN? (a question mark for readers without Unicode).
    static QByteArray Text(const QString &text);
    // A document of its own (header with \ansicpg1252) around the body.
    static QByteArray Dokument(const QByteArray &rumpf);
    // Every occurrence of each key in the template replaced by its value
    // (already RTF); the keys are plain ASCII.
    static QByteArray Ersetzen(QByteArray vorlage, const QMap<QByteArray, QByteArray> &werte);
    // The usable width of a page in twips: \paperw less \margl and \margr
    // of the template (A4 with 2.5 cm margins when it names none).
    static int Satzbreite(const QByteArray &vorlage);

    // One table row: the cells' texts in columns of equal width, the row
    // repeated on every page (kopf), a bottom border of 1.5 pt (linie).
    static QByteArray Zeile(const QStringList &zellen, int breite, bool kopf, bool linie);
};

} // namespace qz::statistics
