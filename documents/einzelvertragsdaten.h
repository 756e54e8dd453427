#pragma once

#include "documents/tauschobjekt.h"

#include <QString>

#include <functional>

class TDM_Datenbanken;
class TDM_Text;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;

// The single-contract data sheets ("Ausgabe der Einzelverträge"): one block
// of the kind's table template per chosen hit, its placeholders "@F1@" ..
// "@F126@" filled from the contract, all blocks put into the kind's frame
// ("Tabelle_Vertragsdaten_<ubL|bG|WTE>.rtf" in "Kaufvertrag_<...>.rtf").
class Einzelvertragsdaten
{
public:
    static constexpr int kAnzahl = 126;

    struct Quellen {
        // The hit list: ID, DRUCKFLAG (1 = chosen), VIEW_TEILMARKT, VIEW_OBJEKTART.
        data::DataSet *Treffer = nullptr;
        // The document data module the contracts are opened in.
        TDM_Text *Text = nullptr;
        // The BEZ of a lookup list's row (list name as below); empty when none.
        std::function<QString(const QString &liste, int id)> Bez;
        // A field of a building's NHK 2010 (nhk2010) or NHK 2000 record as
        // text; empty when there is none.
        std::function<QString(int gebaeude, bool nhk2010, const QString &feld)> NHK_Wert;
        // Called once per hit (position from 1) and at the end (0, 0).
        std::function<void(int position, int anzahl)> Fortschritt;
    };

    // The lookup over the database's lists (the list names are this class's own).
    static std::function<QString(const QString &liste, int id)> Bez_aus_Datenbank(TDM_Datenbanken &dm);

    // The table and the frame template of a document kind; empty for kinds
    // without single-contract sheets.
    static QString Tabellenvorlage(int suchart);
    static QString Rahmenvorlage(int suchart);

    // The 126 pairs of the contract open in the text data module (its
    // tables open); a value not known for it stays "##".
    static Tauschliste Paare(TDM_Text &text, const Quellen &q, int suchart, int teilmarkt, int objektart,
                             const QString &bearbeiter);

    // Writes the sheets of the chosen hits into the dialog's file and shows
    // them; empty when cancelled or no template was found.
    static QString Erzeuge(TTexterzeugung &t, const Quellen &q, const QString &dialogpfad);
};

} // namespace qz::documents
