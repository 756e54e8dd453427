#pragma once

#include <QString>

#include <functional>

class TDM_Text;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;

// The documents of a hit list that are not tied to one object type: the
// list of the chosen contracts of a free selection or a data inspection
// ("Ausgabe_freie_Selektion.rtf") and the blank questionnaire of a data
// inspection ("KFragebogenbeb.rtf" in "Fragebogen_Gesamtdokument.rtf").
class Freie_Selektion
{
public:
    // Where the list reads what the hit list and the contracts do not hold.
    struct Quellen {
        // The hit list: ID, DRUCKFLAG (1 = chosen), VIEW_TEILMARKT, VIEW_OBJEKTART.
        data::DataSet *Treffer = nullptr;
        // The document data module the contracts are opened in.
        TDM_Text *Text = nullptr;
        // The names of a sub-market and of an object kind; empty when unknown.
        std::function<QString(int id)> Teilmarkt_Text;
        std::function<QString(int id)> Objektart_Text;
        // The year of construction of a building's NHK 2010 (nhk2010) or
        // NHK 2000 record; empty when it has none.
        std::function<QString(int gebaeude, bool nhk2010)> Fiktives_Baujahr;
        // Called once per hit (position from 1) and at the end (0, 0): shows
        // the progress and lets the clerk cancel.
        std::function<void(int position, int anzahl)> Fortschritt;
        // The text of the search's criteria and of its logical operators (RTF).
        std::function<QString()> Selektionskriterien;
    };

    // The row of the contract open in the text data module (its land,
    // buildings and condominium open): ten cells, as RTF.
    static QString Tabellenzeile(TDM_Text &text, const Quellen &q, int teilmarkt, int objektart);
    // The cell definitions every row of the list starts with.
    static QString Zeilendefinition();

    // Writes the list of the chosen hits into the dialog's file and shows
    // it; empty when cancelled or nothing was written.
    static QString Erzeuge_Liste(TTexterzeugung &t, const Quellen &q, const QString &dialogpfad);
    // Writes the blank questionnaire followed by the page joiner.
    static QString Fragebogen_Datensichtung(TTexterzeugung &t, const QString &dialogpfad);
};

} // namespace qz::documents
