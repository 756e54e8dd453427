/*
 * Sorts a grid cell into one of five colour classes by its position and, separately, strips a
 * character from a text; both functions depend on their arguments alone.
 */
#include "widgets/controls/qz_colorstringgrid.h"

namespace qz {

Zellfarbe Zellfarbe_von(int spalte, int zeile, int fixedCols, int fixedRows)
{
    const bool kopfzeile = zeile < fixedRows;
    const bool kopfspalte = spalte < fixedCols;
    if (kopfzeile && kopfspalte)
        return Zellfarbe::Ecke;
    if (kopfzeile)
        return Zellfarbe::Kopfzeile;
    if (kopfspalte)
        return Zellfarbe::Kopfspalte;
    // Rows count from the top of the grid, headers included: with fixedRows = 1 the first data row
    // is row 1 and so Ungerade.
    return zeile % 2 ? Zellfarbe::Ungerade : Zellfarbe::Gerade;
}

} // namespace qz

QString Entferne_Zeichen(const QString &modus, QChar zeichen, const QString &text)
{
    if (modus.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) {
        QString out = text;
        out.remove(zeichen);
        return out;
    }
    if (modus.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0) {
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == zeichen)
            ++i;
        return text.mid(i);
    }
    return QString();
}
