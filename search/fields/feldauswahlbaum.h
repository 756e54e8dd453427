#pragma once

#include "core/tbasicnodedata.h"

#include <QString>

#include <memory>
#include <vector>

namespace qz {
class Datenbankdienst;
}
class TObjektarten;

namespace qz::search {

// One node of a tree of the field selection: its data (sub-market, object
// type, mask or field), its children in display order and whether the
// current filter shows it.
struct Feldauswahlknoten {
    std::unique_ptr<TBasicNodeData> daten;
    std::vector<std::unique_ptr<Feldauswahlknoten>> kinder;
    bool sichtbar = true;
    bool angehakt = true; // object-type tree: the check box
};
using Feldauswahlknoten_Liste = std::vector<std::unique_ptr<Feldauswahlknoten>>;

// The sub-markets (ID > 0) with their object kinds; hoechsteObjektart gets
// the highest object-kind ID met (-1 when none).
Feldauswahlknoten_Liste Objektartenbaum_Lesen(qz::Datenbankdienst &datenbank, int &hoechsteObjektart);

// A check box changed: the node and all below it take the state; checking
// also checks every ancestor.
void Objektartenbaum_Haken_Setzen(Feldauswahlknoten_Liste &baum, Feldauswahlknoten &knoten, bool angehakt);
// The checked object kinds (19 counted as 4) into the set.
void Objektartenbaum_Auswahl(const Feldauswahlknoten_Liste &baum, TObjektarten &auswahl);
// The object kind as entered that decides the results-overview caption:
// of each sub-market the first checked kind, the last such sub-market
// deciding; 0 when none is checked.
int Objektartenbaum_Original_Art(const Feldauswahlknoten_Liste &baum);

// The masks (sub-masks before fields, each level in SORT_ORDER then
// BEZEICHNUNG order, case-insensitive) with their fields, of the active
// rows of the catalogue.
Feldauswahlknoten_Liste Feldbaum_Lesen(qz::Datenbankdienst &datenbank, int hoechsteObjektart);

// The ID of the active mask "Ergebnisübersicht (FLuF)"; -1 when none.
int Ergebnismaske_ID(qz::Datenbankdienst &datenbank);

// Shows exactly the nodes whose object types contain every type of the
// set (an empty set hides all) and captions the results-overview mask by
// the object kind as entered: 4 "Ergebnisübersicht (FLuF)", 19
// "Ergebnisübersicht (SonstF)".
void Feldbaum_Filtern(Feldauswahlknoten_Liste &baum, const TObjektarten &auswahl, int originalArt, int ergebnismaskeId);

} // namespace qz::search
