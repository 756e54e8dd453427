#pragma once

// The automatic update of the marked contracts of a search result to the
// standard land values stored now: each marked contract is opened for
// editing like in the entry window, the standard land value of its zone and
// key date copied in again, the dependent values and the chosen result
// overviews recomputed, and the contract committed, so that the contract
// clean-up runs with each commit. Contracts another workstation edits and
// closed (locked) contracts without the right and the option are left
// alone.

#include <QString>
#include <QStringList>

#include <functional>

class TDM_Datenbanken;
class TDM_Gebaeude;
class TDM_Bodenpreisindex;

namespace qz::data {
class DataSet;
}

struct TAktualisierungsoptionen {
    bool BRW = false; // "Bodenrichtwert übernehmen"
    bool Unbebaut_Ergebnis = false;
    bool Bebaut_Ergebnis = false;
    bool WTE_Ergebnis = false;
    bool Gesperrte_Vertraege = false;
};

class TAutomatische_Aktualisierung
{
public:
    TAutomatische_Aktualisierung(TDM_Datenbanken &Datenbanken, TDM_Gebaeude *Gebaeude,
                                 TDM_Bodenpreisindex *Bodenpreisindex, QStringList &Protokoll);

    TAktualisierungsoptionen Optionen;
    // Progress: the row reached and the number of rows.
    std::function<void(int Position, int Anzahl)> Fortschritt = [](int, int) {};
    // Asked before each row: lets the user interface process its messages
    // and answers whether the run is to end (a cancel request confirmed).
    std::function<bool()> Abbrechen = [] { return false; };

    // Walks through the list (columns ID, REG_NR_STR, REG_JAHR,
    // VIEW_TEILMARKT, DRUCKFLAG) and processes the rows with DRUCKFLAG 1;
    // the list is on its former row afterwards. An error of a contract ends
    // the run: the contract is closed without commit and the error passes
    // to the caller.
    void Ausfuehren(qz::data::DataSet &Vertraege);

    // Copies the standard land value (of agricultural land) of the open
    // contract's zone and key date into its land row: 1 when copied, else 0.
    int Uebernehme_BRW();
    int Uebernehme_BR();

    // the line that ends the protocol of each marked row (63 "-")
    static QString Trennlinie();

private:
    void Bearbeite_Vertrag(qz::data::DataSet &Vertraege);
    int Uebernehme(bool Landwirtschaft);

    TDM_Datenbanken &m_dm;
    TDM_Gebaeude *m_gebaeude;
    TDM_Bodenpreisindex *m_bodenpreisindex;
    QStringList &m_protokoll;
};
