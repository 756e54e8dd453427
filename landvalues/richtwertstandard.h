#pragma once

// The standard records of standard land values and reference values (every
// kind with its field class), the standard mapping onto the table of
// standard land values N_BODENRICHTWERTE, and the reading of one standard
// land value by zone and key date. The land lookup lists of the contract
// pages hand these out to their callers; TDM_Richtwerte uses them
// to take a standard land value into a contract.

#include "landvalues/tbrwdbzuordnungsliste.h"
#include "landvalues/tirwdbzuordnungsliste.h"

#include <memory>

class TDM_Datenbanken;
namespace qz {
class Datenbankdienst;
}

// A record with the 32 kinds 1 to 32 (texts of unlimited size, no bounds).
std::unique_ptr<TBrwFelder> Erzeuge_BRW_Felder();
// The 32 kinds onto the columns of N_BODENRICHTWERTE, in reading order;
// no dataset bound.
std::unique_ptr<TBrwDbZuordnungsliste> Erzeuge_BRW_DB_Zuordnung();
// A record with the 126 kinds 1 to 126.
std::unique_ptr<TIrwFelder> Erzeuge_IRW_Felder();

// Where the comparison quantity stands in a reference-value mapping: the
// joined list of the lookup lists has it before the groups _NSL ..
// _DATUMSWERT, the comparison-value row of a contract before _DATUMSWERT.
enum class IRW_Vergleichsgroesse { Vor_NSL, Vor_Datumswert };
// The 126 kinds onto their columns (the kind's name without "Irw" in
// capitals; IRW_ART and VERGLEICHSGROESSE for the kind and the comparison
// quantity), in reading order: ZONE, BEZ, WERT, STICHTAG, IRW_ART, M1..M12,
// W1..W12, the groups _ART, _FORMEL, _GRUPPE, _QUELLE, then the rest; no
// dataset bound.
std::unique_ptr<TIrwDbZuordnungsliste> Erzeuge_IRW_DB_Zuordnung(
    IRW_Vergleichsgroesse stelle = IRW_Vergleichsgroesse::Vor_NSL);

// Reads the N_BODENRICHTWERTE row of the zone (compared exactly) and the key
// date (whole day number) into the record; false, record untouched, when
// there is none. Without a record it raises "Es wurde keine gültige
// BRW-Datenstruktur übergeben".
bool Lese_BRW_Zone_Stichtag(qz::Datenbankdienst &datenbank, const QString &zone, int stichtag, TBrwFelder *felder);
bool Lese_BRW_Zone_Stichtag(TDM_Datenbanken &datenbanken, const QString &zone, int stichtag, TBrwFelder *felder);
