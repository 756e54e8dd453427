#pragma once

// What the result-overview pages show besides their bound values: the
// divisor and unit of the cleaned price per volume or area, the caption of
// the condominium page, and the display settings of the page of
// undeveloped building land.

#include <QString>

namespace qz::contract {

// The divisor label and the unit of BER_KP_BRIBGFUR by the cost-value
// row's BER_KP_BRIBGFUR_EINHEIT (an empty value read as 0).
struct BRIBGFuR_Beschriftung {
    QString Nenner;
    QString Einheit;
};
BRIBGFuR_Beschriftung BRIBGFuR_Beschriftung_von(int Einheit);

// The caption of the condominium result page by ART.
QString Caption_Ergebnis_Teileigentum(int Art);

// The display settings of the result page of undeveloped building land.
struct Anzeige_Ergebnis_UBBL {
    bool Basis_BRW = false; // radio "Basis-Bodenrichtwert" checked, else "Bodenrichtwert"
    QString Beitragsfeld; // the field the three combos of contributions show
    bool Normiert_Sichtbar = true; // the group " normierter Kaufpreis "
};
Anzeige_Ergebnis_UBBL Anzeige_Ergebnis_UBBL_von(int BasisBrwFlag, int ZuschlaegeFlag, bool GFZ_Einstellung);

} // namespace qz::contract
