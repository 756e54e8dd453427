#pragma once

#include "documents/formbriefe.h"

#include <functional>

class TDM_Datenbanken;
class TDM_Text;

namespace qz::documents {

// What the form letters read of a contract and the stamp of the
// questionnaire's dispatch in the contract.
class Formbriefvertraege
{
public:
    struct Hilfen {
        // The texts of the contract's sub-market, object kind and committee code.
        std::function<QString(int id)> Teilmarkt_Text, Objektart_Text, GAA_Text;
        // A field of a building's NHK 2010 (nhk2010) or NHK 2000 record as text.
        std::function<QString(int gebaeude, bool nhk2010, const QString &feld)> NHK_Wert;
    };

    // The values of the contract open in the text data module; its
    // parties, buildings and condominium are opened for it when closed.
    static Formbriefe::Vertrag Lesen(TDM_Text &text, const Hilfen &h);

    // Stamps the questionnaire's dispatch (or, with one sent before, the
    // reminder) into the contract through the contract's own cycle of the
    // central data module: it opens the contract for editing (with its row
    // lock), stamps it, commits and closes it. A contract another
    // workstation holds is left alone; false then, with the reason.
    static bool Fragebogen_Versand_Vermerken(TDM_Datenbanken &dm, int id, QString &grund);
};

} // namespace qz::documents
