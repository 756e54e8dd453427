#pragma once

// What the window of reference values does with the editable lists of
// N_IMMOBILIENRICHTWERTE apart from its controls: finding a preset row, the
// copy of a reference value to a new zone and key date, and the column by
// which a column of the joined list sorts.

#include "landvalues/brw_liste.h"

#include <QString>

#include <functional>

namespace qz::data {
class DataSet;
}

// Moves the plain list from its first row to the first row of the zone
// (compared exactly), kind name and key date (day number); the kind name of
// a row comes from Art_Name. True when there is one, else the list stays on
// its first row.
bool IRW_Positionieren(qz::data::DataSet &Liste, const QString &Zone, const QString &Art, int Stichtag,
                       const std::function<QString(int Art_ID)> &Art_Name);

// Copies the current row of the plain list (kind, value and the twelve
// characteristic values) into a new row with the new zone (trimmed and
// upper-cased) and the new key date (a German short date) and posts it.
// The kind is not compared: a row of the same zone (in any letter case) and
// key date refuses the copy. A refused row is cancelled again.
BRW_Kopie IRW_Kopieren(qz::data::DataSet &Liste, const QString &Zone, const QString &Stichtag);

// The column by which a column of the joined list sorts: a characteristic
// or the comparison quantity by its catalogue ID, the calculated key date
// by STICHTAG, any other by itself.
QString IRW_Sortierspalte(const QString &Feld);
