#pragma once

#include <QStringList>

// What one ALB search run reports: its protocol lines, whether all data
// could be taken (a lookup error clears it) and whether the run may end
// its dialog with OK.
struct TALBUebernahme {
    QStringList Protokoll;
    bool Nicht_Alle_Daten = false;
    bool Ergebnis_OK = true;
    // the lines the lookups add to the parcel's note
    QStringList Notizen;
};
