#pragma once

// What the location factor dialog shows: the product of the four partial
// location factors of the land row and the adjustment factor 1/product.

#include <QString>

namespace qz::data {
class DataSet;
}

namespace qz::landindex {

struct Lagefaktor_Anzeige {
    QString Produkt; // "0.00#"; empty when there is none
    QString Anpassung; // 1/product, "0.00#"; empty when hidden or none
    bool Anpassung_Sichtbar = false;
};

// Modus 0 hides the adjustment factor, 1 shows it, any other value blanks
// the product. A read-only contract shows the stored BW_ANP_LAGE_FAKT.
Lagefaktor_Anzeige Lagefaktor_Anzeige_von(const qz::data::DataSet &Land, int Modus, bool Nur_Lesen);

// A number in the format "0.00#" (two to three decimals, point).
QString Format_000(double Wert);

} // namespace qz::landindex
