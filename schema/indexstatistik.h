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

// After a bulk load of contracts through an attachment of the program,
// whose user may not alter the tables (the right the recomputing needs):
// recomputes the statistics of the contract tables' indexes, or where the
// engine refuses, marks them outdated in the settings (DATENBANK,
// INDEXSTATISTIK), so that the next schema update, run by the database's
// owner, recomputes them. True when recomputed now; the engine's refusal
// reaches the caller through `fehler`.
bool Indexstatistik_Nach_Massenladen(fb::Database &db, QString *fehler = nullptr);

// Recomputes the statistics marked outdated and clears the mark; the
// indexes recomputed (none without a mark).
QStringList Indexstatistik_Nachholen(fb::Database &db);

} // namespace qz::schema
