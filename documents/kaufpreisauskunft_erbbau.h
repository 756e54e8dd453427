#pragma once

#include "documents/kaufpreisauskunft_erbbauzellen.h"

#include <QString>

class TDM_Text;

namespace qz::documents {

class TTexterzeugung;

// The purchase-price information on hereditary building rights and on the
// plots burdened with them, built-up (object types 8 and 10,
// "KP-Auskunft_Erbbaurecht_Beb_..." / "KP-Auskunft_ErbbauGrdst_Beb_...") and
// undeveloped (7 and 9, "..._Unbeb_..."): one row per chosen sale with the
// columns of the plot or the buildings and those of the right.
class Kaufpreisauskunft_Erbbau
{
public:
    using Stand = Kaufpreisauskunft_Erbbauzellen::Stand;
    using Quellen = Kaufpreisauskunft_Erbbauzellen::Quellen;

    // The template of an object type and variant ("intern"/"extern").
    static QString Vorlagenname(int art, const QString &variantentext);

    // The row of the contract open in the text data module.
    static QString Zeile_Beb(TDM_Text &text, Stand &stand, int dokumentvariante, const Quellen &q);
    static QString Zeile_Unbeb(TDM_Text &text, Stand &stand, int dokumentvariante, const Quellen &q);

    // Write the document of the chosen sales of the object type; in the
    // combined free selection (einzeldokumente) into the temporary folder
    // without opening it. Empty when no sale matched, the clerk cancelled,
    // the criteria form is missing outside the free selection or the
    // template is missing.
    static QString Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                        int art, const QString &dialogpfad);
    static QString Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                          int art, const QString &dialogpfad);
};

} // namespace qz::documents
