#pragma once

// The checks the criteria windows run when the clerk leaves an edit: the
// criteria texts through the criteria language (on a dummy column), plain
// numbers through the number conversion, and control fields, which cannot
// search for the empty field. The windows show the message as information
// and put the focus back into the edit.

#include <QString>

namespace qz::Suchfeldpruefung {

enum class Art {
    Datum_Suche, // date criteria
    Integer_Suche, // whole-number criteria
    Float_Suche, // decimal criteria
    Integer, // one whole number
    Float, // one decimal number
    Steuerfeld_Suche, // criteria chosen from key lists
};

// The message for a refused text, empty when the text is accepted; an empty
// text is never checked. A text the database cannot take (a NUL, a
// character outside code page 1252) is refused for every kind.
QString Meldung(Art art, const QString &Text);

} // namespace qz::Suchfeldpruefung
