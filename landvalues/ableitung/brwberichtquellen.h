#pragma once

// What the derivation report reads from the database besides the steps'
// trees: the sales of a zone in step 2 with their values per
// characteristic, the group's adjustment choices of step 3 and its
// settings of steps 4 and 5. Tests put readers of their own in place.

#include "landvalues/ableitung/brwanpassungsfaktoren.h"
#include "landvalues/ableitung/brwknotendaten.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TDM_Datenbanken;

namespace qz::brw {

class TDM_Bodenrichtwertableitung;

// The group's row of BRWABLEITUNGEINSTELLUNG.
struct BRWBerichtEinstellung {
    double Ausschlussgrenze_KP = 0;
    double Ausschlussgrenze_BRW = 0;
    bool Gewichtung_KP = false; // reciprocal to age
    bool Gewichtung_BRW = false;
    bool Mittel_KP_individuell = false;
    bool Mittel_BRW_individuell = false;
    double Mittel_KP_Prozent = 0;
    double Mittel_BRW_Prozent = 0;
};

struct BRWBerichtQuellen {
    // The sales with values of a zone (its BRWABLEITUNG key) as
    // "number/year", ordered by year and number.
    std::function<QStringList(int Zone_ID)> Vertraege;
    // The per-sale values of one characteristic of the zone.
    std::function<std::vector<TMerkmalNodeData>(int Zone_ID, TBRWMerkmal Merkmal)> Werte;
    // The group's rows of BRWABLEITUNGANPASSUNGEN in the dataset's order.
    std::function<QList<TAnpassungseinstellung>(int Gruppe)> Anpassungen;
    // The group's settings; none without a row.
    std::function<std::optional<BRWBerichtEinstellung>(int Gruppe)> Einstellung;

    // The readers over the derivation's data module and the database.
    static BRWBerichtQuellen Datenbank(TDM_Bodenrichtwertableitung &Ableitung, TDM_Datenbanken &Datenbanken);
};

} // namespace qz::brw
