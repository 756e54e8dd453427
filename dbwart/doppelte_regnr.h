#pragma once

// The register numbers that more than one contract of a year (and committee
// code) holds in the main database: listed for the administrator, never
// changed here. Numbers compare as the entry window compares them: without
// leading zeros and case ("007a" is "7A"); an empty or all-zero text of a
// number blocks every text of that number.

#include <QList>
#include <QString>

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

struct DoppelteRegNr {
    QString nummer; // as the first of the contracts holds it
    int jahr = 0;
    int kennung = 0;
    QList<int> vertraege; // the contracts' IDs, ascending
    // "Reg.-Nr. 7/2026 (GAA-Kennung 0): Verträge 12, 15"
    QString Zeile() const;
};

// Read in a transaction of its own.
QList<DoppelteRegNr> Doppelte_RegNr(fb::Database &db);

} // namespace qz::dbwart
