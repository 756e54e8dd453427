#pragma once

#include <QString>

class TDM_Text;
namespace qz::data {
class Query;
}

namespace qz::documents {

// The small texts every purchase-price document shares: the short forms of
// the equipment standard, the parcels of a contract and the soil figures.
class Kaufpreistexte
{
public:
    // The short text of an equipment-standard code: 0 "e", 1 "m" ... 14
    // "sg/l"; "--" for any other code.
    static QString ASS_ID_to_String(int code);
    // The short form of an equipment-standard text: the words einfach,
    // mittel, gehoben, stark and luxus as e, m, g, s and l, "bis" and "-"
    // as "/", no blanks ("stark gehoben bis luxus" -> "sg/l").
    static QString ASS_String_to_String(const QString &text);

    // The parcels of the contract open in the text data module, as RTF.
    // Internal documents (variant 1) name district, "Flur" and the numbers
    // of each group ("Flurstück 12" or "Flurstücke 12, 13/1"), the others
    // only the districts, each once per change.
    static QString Flurstuecksangaben(TDM_Text &text, int dokumentvariante);
    // The soil figures ("A45", "G50") of the first use of each parcel of
    // the current land-register row, joined by ",\line ".
    static QString Angaben_AZ_GZ(TDM_Text &text);

    // A number with the given decimals, decimal comma and thousands
    // separators ("1.234,50"); Ganzzahltext without decimals ("1.235").
    static QString Zahltext(double wert, int stellen);
    static QString Ganzzahltext(double wert) { return Zahltext(wert, 0); }
    // The parcel number: FLURSTUCK_1, "/" and FLURSTUCK_2 when that is set.
    static QString Flurstuecksnummer(TDM_Text &text);
    // A dataset of the text data module on its first row; null when it is
    // closed or empty.
    static data::Query *Erste_Zeile(TDM_Text &text, const char *name);
};

} // namespace qz::documents
