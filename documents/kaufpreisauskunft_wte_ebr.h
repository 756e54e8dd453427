#pragma once

#include "documents/kaufpreisauskunft_erbbauzellen.h"

#include <QString>

class TDM_Text;

namespace qz::documents {

class TTexterzeugung;

// The purchase-price information on residential property (object type 13,
// "KP-Auskunft_WE_EBR_Beb_...") and part ownership (14,
// "KP-Auskunft_TE_EBR_Beb_...") held under a heritable building right,
// built-up: the columns of the condominium, then those of the right.
class Kaufpreisauskunft_WTE_EBR
{
public:
    using Stand = Kaufpreisauskunft_Erbbauzellen::Stand;
    using Quellen = Kaufpreisauskunft_Erbbauzellen::Quellen;

    static QString Vorlagenname(int art, const QString &variantentext);
    // The sub-market text of TEILEIGENTUM.TEILMARKT ("--" for 0 and for
    // values without a text).
    static QString Teilmarkt_Text(int teilmarkt);

    // The row of the contract open in the text data module.
    static QString Zeile(TDM_Text &text, Stand &stand, int art, int dokumentvariante, const Quellen &q);

    // Writes the document of the chosen sales of the object type (13 or
    // 14); as the other purchase-price information documents.
    static QString Erzeuge_RTF_Dokument_WTE_EBR(TTexterzeugung &t, const Quellen &q, bool einzeldokumente, int art,
                                                const QString &dialogpfad);
};

} // namespace qz::documents
