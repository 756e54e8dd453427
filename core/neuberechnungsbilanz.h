#pragma once

// The closing message of a recalculation of one contract or of several: how
// many contracts were recalculated in full and how many kept captured values
// (an input of a step was missing, the run failed, another workstation held
// the contract); the protocol names each of those.

#include <QString>

namespace qz {

struct Neuberechnungsbilanz {
    int Berechnet = 0; // recalculated in full
    int Belassen = 0; // captured values kept, wholly or in part
    bool Abgebrochen = false; // the clerk cancelled
};

QString Neuberechnung_Abschlussmeldung(const Neuberechnungsbilanz &Bilanz);

} // namespace qz
