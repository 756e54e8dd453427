/*
 * Supplies preset texts and visibility for the frame data inputs: only index 0 shows both inputs,
 * and any other index, -1 included, gets the fixed values with them hidden.
 */
#include "landvalues/ableitung/brwrahmendaten.h"

namespace qz::brw {

BRWSortierungsvorgabe Sortierung_Anpassen(int Index)
{
    if (Index == 0)
        return {QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("maximale Rückschau für Kaufpreise:"), true};
    return {QStringLiteral("100000000"), QStringLiteral("1"), QStringLiteral("Rückschau für Kaufpreise:"), false};
}

QString Meldung_Mindestanzahl()
{
    return QStringLiteral("Für das Feld Kaufpreis-Mindestanzahl sind nur ganzzahlige \r\nWerte > 0 erlaubt.");
}

QString Meldung_Rueckschau()
{
    return QStringLiteral("Für das Feld maximale Rückschau sind nur ganzzahlige \r\nWerte > 0 erlaubt.");
}

} // namespace qz::brw
