#pragma once

// A reader of the part of RTF that the practical tips use: paragraphs and
// line breaks, tabs, bold, italic and underline, code-page 1252 escapes
// (\'hh), Unicode escapes (\uN with their replacement characters skipped)
// and the escaped braces and backslash. Font, colour and style tables,
// pictures and other destinations are skipped. The result is HTML for a
// rich-text view; text is escaped, so nothing in the file becomes markup.

#include <QByteArray>
#include <QString>

namespace qz::buildings {

// HTML of the RTF text; a text that does not start with "{\rtf" is shown
// as plain text. Formatiert also keeps the fonts (by the font table), the
// font sizes and the alignment of each paragraph (one <p> per paragraph).
QString Rtf_zu_Html(const QByteArray &Rtf, bool Formatiert = false);

} // namespace qz::buildings
