#pragma once

#include "documents/kaufpreisauskunft_zellen.h"

#include <QString>

#include <functional>

class TDM_Text;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;

// The purchase-price information of land in table form: undeveloped
// building land ("KP-Auskunft_UBBL_intern.rtf" / "..._extern.rtf"),
// developing land ("KP-Auskunft_WBL_...") and agricultural and forest land
// ("KP-Auskunft_LF_..."): the stated criteria, one row per chosen sale of
// the object type, the averages and the numbered list of special features.
class Kaufpreisauskunft_Land
{
public:
    struct Quellen {
        // The hit list: ID, ART, DRUCKFLAG (1 = chosen).
        data::DataSet *Treffer = nullptr;
        TDM_Text *Text = nullptr;
        Kaufpreisauskunft_Zellen::Bez Bez;
        // The text of a named edit field of the criteria form.
        std::function<QString(const QString &feld)> Kriterium;
        // The stated criteria of a free selection and the explanation of
        // the operators (RTF).
        std::function<QString()> Selektionskriterien, Logische_Operatoren;
        std::function<void(int position, int anzahl)> Fortschritt;
        // A field of a building's NHK 2010 or NHK 2000 record as text.
        std::function<QString(int gebaeude, bool nhk2010, const QString &feld)> NHK_Wert;
        // The user's name in the file name of a combined free selection.
        QString Benutzer;
    };

    // The row of the contract open in the text data module.
    static QString Zeile_UBBL(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                              const Kaufpreisauskunft_Zellen::Bez &bez);
    static QString Zeile_WBL(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                             const Kaufpreisauskunft_Zellen::Bez &bez);
    static QString Zeile_LF(TDM_Text &text, Kaufpreisauskunft_Zellen::Stand &stand, int dokumentvariante,
                            const Kaufpreisauskunft_Zellen::Bez &bez);
    // The designation's abbreviation in its last brackets ("Bauerwartungsland
    // (BE)" -> "BE"); "--" without brackets.
    static QString Klammerkuerzel(const QString &bezeichnung);
    // Writes the document; in the combined free selection (einzeldokumente)
    // into the temporary folder without opening it. Empty when no sale
    // matched, the clerk cancelled or the template is missing.
    static QString Erzeuge_RTF_Dokument_UBBL(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                             const QString &dialogpfad);
    static QString Erzeuge_RTF_Dokument_WBL(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                            const QString &dialogpfad);
    static QString Erzeuge_RTF_Dokument_FlLandForst(TTexterzeugung &t, const Quellen &q, bool einzeldokumente,
                                                    const QString &dialogpfad);
};

} // namespace qz::documents
