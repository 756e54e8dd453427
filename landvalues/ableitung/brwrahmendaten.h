#pragma once

// The frame data of a derivation group's selection that follow the grouping
// key: the zone asks for a minimum number of prices and a look-back of
// standard land values; any other key (or none chosen) takes every price and
// one year of standard land values, and the two inputs are hidden.

#include <QString>

namespace qz::brw {

struct BRWSortierungsvorgabe {
    QString Mindestanzahl;
    QString Rueckschau_BRW;
    QString Beschriftung_Rueckschau_KP;
    bool Sichtbar; // minimum count and land value look-back shown
};

BRWSortierungsvorgabe Sortierung_Anpassen(int Index);

// The messages of the whole-number inputs of the frame data.
QString Meldung_Mindestanzahl();
QString Meldung_Rueckschau();

} // namespace qz::brw
