#pragma once

// The closing message of a recalculation of one contract or of several: how
// many contracts were recalculated in full and how many kept captured values
// (an input of a step was missing, the run failed), how many another
// workstation held (named), and of those recalculated how many changed
// captured figures; the protocol names each of those.

#include <QString>
#include <QStringList>

namespace qz {

struct Neuberechnungsbilanz {
    int Berechnet = 0; // recalculated in full
    int Belassen = 0; // captured values kept, wholly or in part
    // of those two, the contracts where captured figures changed from their
    // captured inputs (the protocol names each figure, old and new)
    int Geaendert = 0;
    // held by another workstation and left unchanged: their numbers
    QStringList Gehalten;
    bool Abgebrochen = false; // the clerk cancelled
};

QString Neuberechnung_Abschlussmeldung(const Neuberechnungsbilanz &Bilanz);

} // namespace qz
