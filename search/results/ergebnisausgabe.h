#pragma once

// What the outputs of the result list share: the selection list built from
// the hits, the marked rows of the output list, the limits and questions of
// the outputs, the register entry of a document, and the runs of the
// recalculation and the deletion over the marked contracts.

#include "core/neuberechnungsbilanz.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDM_Datenbanken;
namespace qz::data {
class DataSet;
}
namespace qz::mainf {
class Komplettberechnung;
}

namespace qz::search {

// Documents and data outputs ask before more than this many marked hits;
// the map takes at most kGrenze_Karte.
inline constexpr int kGrenze_Ausgabe = 200;
inline constexpr int kGrenze_Karte = 1000;

QString Frage_Viele_Datensaetze();
QString Meldung_Karte_Zu_Viele();

// A contract as a question names it: its register number and sub-market.
struct Vertragsnennung {
    QString Reg_Nr, Reg_Jahr, Teilmarkt;
    QString Nummer() const { return Reg_Nr + QLatin1Char('/') + Reg_Jahr; }
};
// The contract of the row a list stands on (REG_NR_STR, REG_JAHR, STR_TEILMARKT).
Vertragsnennung Nennung(const data::DataSet &zeile);
// A question names at most this many register numbers, then how many more.
inline constexpr int kGrenze_Nennung = 100;
// One line per sub-market with its contracts' numbers, in list order.
QString Nennungsliste(const QList<Vertragsnennung> &vertraege);
// The questions before a deletion and a recalculation: one contract by its
// number and sub-market, several by their count and numbers.
QString Frage_Vertraege_Loeschen(const QList<Vertragsnennung> &vertraege);
QString Frage_Vertraege_Neuberechnen(const QList<Vertragsnennung> &vertraege);

// The number of rows of the output list whose DRUCKFLAG is not 0, counted
// up to bis (-1: all); the cursor stays where it was.
int Markierte_Zaehlen(data::DataSet &ausgabe, int bis = -1);
// The contract IDs of those rows in list order (at most hoechstens, -1: all).
QList<int> Markierte_IDs(data::DataSet &ausgabe, int hoechstens = -1);
// Those rows as the questions name them, in list order.
QList<Vertragsnennung> Markierte_Nennungen(data::DataSet &ausgabe);
// More than kGrenze_Ausgabe marked rows: the question (Yes/No); true to go on.
bool Viele_Datensaetze_Bestaetigt(data::DataSet &ausgabe);

// Whether a document made from a search of this kind is entered in the
// register of issued purchase-price information (1 to 5, 7 to 14, 19).
bool Registereintrag_Suchart(int suchart);
// The search kind the document generator lays the document out for.
int Dokument_Suchart(int suchart, int dokumentart);

// The document actions of the output menu for a kind.
struct Dokumentaktionen {
    bool Liste = false; // "Textdokument &Liste" and the separator before the others
    bool Extern = true;
    QString Intern_Caption;
    QString Extern_Caption;
};
Dokumentaktionen Dokumentaktionen_der_Suchart(int suchart);
// Whether a GIS kind of the module settings shows the purchase-price map.
bool Kaufpreiskarte_GIS_Art(int art);

// Fills the selection list (MemoryData_Vertraege_Auswaehlen) with one
// marked row per hit of the search result (none without it), in its order;
// the hit list stays on its row.
void Auswahlliste_Fuellen(TDM_Datenbanken &dm, data::DataSet *treffer);
// Points DS_Ausgabe back at the search result and empties the selection
// list when it ends.
class Ausgabe_Zuruecksetzen
{
public:
    Ausgabe_Zuruecksetzen(TDM_Datenbanken &dm, data::DataSet *treffer);
    ~Ausgabe_Zuruecksetzen();
    Ausgabe_Zuruecksetzen(const Ausgabe_Zuruecksetzen &) = delete;
    Ausgabe_Zuruecksetzen &operator=(const Ausgabe_Zuruecksetzen &) = delete;

private:
    TDM_Datenbanken &m_dm;
    data::DataSet *m_treffer;
};

// The recalculation of the marked rows of the output list.
struct Neuberechnungslauf {
    std::function<std::unique_ptr<mainf::Komplettberechnung>(int vertragId)> Modul;
    std::function<void()> Schritt; // once per row of the list
    std::function<void()> Zeigen; // before each contract that is recalculated
    // true when the clerk cancelled the run (asked before each contract)
    std::function<bool()> Abbruch;
};
// A contract held by another workstation is left out with a line in the
// protocol; the notes and errors of every contract go to the protocol
// under the contract's head line.
struct Neuberechnungsergebnis {
    // recalculated in full; captured values kept (an input missing, a
    // failure, a contract held elsewhere); Abgebrochen: the clerk cancelled
    // the options or the run
    Neuberechnungsbilanz Bilanz;
    QStringList Protokoll;
};
Neuberechnungsergebnis Neuberechnung_Ausfuehren(TDM_Datenbanken &dm, data::DataSet &ausgabe,
                                                const Neuberechnungslauf &lauf);

// Deletes one contract of the list, with the rights as they are stored
// now: refused (with the data module's reason) without the delete right or
// the right of the contract's sub-market, kept (with the message naming
// the holder) while another workstation holds it. The messages name the
// contract by its register number when one is given (a run over several),
// else they speak of the current hit.
enum class Loeschergebnis { Geloescht, Verweigert, Gehalten };
Loeschergebnis Treffer_Loeschen(TDM_Datenbanken &dm, int vertragsId, const QString &regNr = QString(),
                                const QString &regJahr = QString());
// Deletes the marked contracts of the output list one by one as above: a
// contract refused for its sub-market or held elsewhere is reported and
// kept, a missing delete right ends the run (the contracts deleted before
// stay deleted). Returns the number deleted.
int Markierte_Vertraege_Loeschen(TDM_Datenbanken &dm, data::DataSet &ausgabe);

} // namespace qz::search
