#pragma once

// Routines of the coloured string grid (widgets/controls/ui/tqz_colorstringgrid.h)
// that need no widget.

#include <QChar>
#include <QString>

namespace qz {

// The colour a cell of the coloured string grid is painted in.
enum class Zellfarbe {
    Ecke, // header rows left of the header columns: the grid's fixed colour
    Kopfzeile, // header rows right of the header columns: FixedRowColor
    Kopfspalte, // header columns below the header rows: FixedColColor
    Ungerade, // data cell in an odd row: OddRowColor
    Gerade, // data cell in an even row: EvenRowColor
};

Zellfarbe Zellfarbe_von(int spalte, int zeile, int fixedCols, int fixedRows);

} // namespace qz

// Mode "A" (either case) removes every occurrence of the character, mode
// "L" the leading run of it; any other mode gives the empty text.
QString Entferne_Zeichen(const QString &modus, QChar zeichen, const QString &text);
