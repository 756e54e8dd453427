#pragma once

// The standard records of standard land values and reference values (every
// kind with its field class), the standard mapping onto the table of
// standard land values N_BODENRICHTWERTE, and the reading of one standard
// land value by zone and key date. The land lookup lists of the contract
// pages hand these out to their callers; TDM_Richtwerte uses them
// to take a standard land value into a contract.

#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tirwfelder.h"

#include <memory>

class TDM_Datenbanken;

// A record with the 32 kinds 1 to 32 (texts of unlimited size, no bounds).
std::unique_ptr<TBrwFelder> Erzeuge_BRW_Felder();
// The 32 kinds onto the columns of N_BODENRICHTWERTE, in reading order;
// no dataset bound.
std::unique_ptr<TBrwDbZuordnungsliste> Erzeuge_BRW_DB_Zuordnung();
// A record with the 126 kinds 1 to 126.
std::unique_ptr<TIrwFelder> Erzeuge_IRW_Felder();

// Reads the N_BODENRICHTWERTE row of the zone (compared exactly) and the key
// date (whole day number) into the record; false, record untouched, when
// there is none. Without a record it raises "Es wurde keine gültige
// BRW-Datenstruktur übergeben".
bool Lese_BRW_Zone_Stichtag(TDM_Datenbanken &datenbanken, const QString &zone, int stichtag, TBrwFelder *felder);
