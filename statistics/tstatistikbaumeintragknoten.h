#pragma once

#include "statistics/tstatistikbaumeintragwerteliste.h"

#include <QString>

#include <vector>

// A group row of the statistics result tree ("Gesamt" or one class) with
// its value rows below it.
struct TStatistikBaumEintragKnoten {
    QString Bezeichnung;
    bool Hat_Farbe = false;
    qint32 Farbe = 0; // 0x00BBGGRR
    std::vector<TStatistikBaumEintragWerteliste> Zeilen;
};
