#pragma once

// The selectivity the optimiser reads for each index is computed when the
// index is made and stays as it was until it is recomputed: an index made on
// an empty table looks unselective for good. After a bulk load the
// statistics of the user indexes are recomputed, so that the plans fit the
// rows that are there.

#include <QStringList>

namespace qz::fb {
class Database;
}

namespace qz::schema {

// Recomputes the statistics of every user index of the open database (of
// the tables named, upper case; all when empty), each in a transaction of
// its own; returns the indexes it recomputed.
QStringList Indexstatistik_Neu_Berechnen(fb::Database &db, const QStringList &tabellen = {});

} // namespace qz::schema
