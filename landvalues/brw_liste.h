#pragma once

// What the window of standard land values does with the editable list of
// N_BODENRICHTWERTE, apart from its controls: finding a preset row, the
// copy of a standard land value to a new zone and key date, and the column
// by which a grid column sorts.

#include "landvalues/tbrwdbzuordnungsliste.h"

#include <QString>

#include <optional>

namespace qz::data {
class DataSet;
}

// Moves the list from its first row to the first row of the zone (compared
// exactly) and key date (day number); true when there is one, else the list
// stays on its first row.
bool BRW_Positionieren(qz::data::DataSet &Liste, const QString &Zone, int Stichtag);

// Whether the list has a row of the zone (in any letter case) and key date;
// the list's position stays.
bool BRW_Vorhanden(qz::data::DataSet &Liste, const QString &Zone, int Stichtag);

enum class BRW_Kopie {
    Angelegt, // the copy is posted to the list
    Vorhanden, // the zone and key date exist already
    Ungueltig, // no date, or the list refused the new row
};

// The key of a copy's new row: the zone trimmed and upper-cased, the key
// date as a day number.
struct BRW_Schluessel {
    QString Zone;
    int Tag = 0;
};

// The new key of a copy from the zone and key date as entered: Ungueltig
// for a key date that is no date, Vorhanden when the list has a row of
// that key (in any letter case); else none, and Schluessel holds the key.
std::optional<BRW_Kopie> BRW_Kopie_Pruefen(qz::data::DataSet &Liste, const QString &Zone, const QString &Stichtag,
                                           BRW_Schluessel &Schluessel);

// Copies the record (read from the source row before) into a new row of the
// list with the new zone (trimmed and upper-cased) and the new key date (a
// German short date); every other mapped column comes from the record. A
// refused row is cancelled again.
BRW_Kopie BRW_Kopieren(qz::data::DataSet &Liste, const TBrwDbZuordnungsliste &Zuordnung, TBrwFelder &Felder,
                       const QString &Zone, const QString &Stichtag);

// The column by which a column of the list sorts: a looked-up name by its
// code column, the calculated key date by STICHTAG, any other by itself.
QString BRW_Sortierspalte(const QString &Feld);

// The day number of a German short date; false for a text that is none.
bool BRW_Tageszahl(const QString &Text, int &Tag);

// The code columns a new or edited standard land value gets 0 in when they
// are empty, with the list whose ID they hold: 0 only where the list has an
// entry 0, so that no code stands for an entry of no list (the column
// stays empty then).
struct BRW_Codevorgabe {
    const char *Spalte;
    const char *Liste;
};
inline constexpr BRW_Codevorgabe kBRW_Codevorgaben[] = {{"ENTWICKLUNGSSTUFE", "N_ENTWICKLUNGSSTUFE"},
                                                        {"ART", "N_ART_BAUL_NUTZ"},
                                                        {"MASS_TEXT", "N_MASS_BAUL_NUTZUNG"},
                                                        {"BASITUATION", "N_ERSCHL_BEITRAG"}};
// The statement that counts the entries of the list with the ID 0.
QString BRW_Code_Null_Abfrage(const BRW_Codevorgabe &Vorgabe);
