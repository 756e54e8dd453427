#pragma once

// A main database full of contracts for the benchmarks: written through the
// raw statement layer, every key drawn from its table's generator.

#include <QString>

#include <functional>

namespace qz::fb {
class Database;
}

namespace qz::bench {

// Appends `anzahl` contracts to an open main database: the example
// contracts of the schema (schema/beispielbestand.h) from their fixed seed,
// with their land rows, land-register entries, parcels, uses, memo rows,
// holder rows, and for built plots and condominiums their buildings, NHK
// rows, rental units and condominium rows. Writes in few transactions;
// `fortschritt` hears the count written so far.
void Vertraege_Anlegen(fb::Database &db, int anzahl, const std::function<void(int)> &fortschritt = {});

// The file of a main database with `anzahl` contracts in `ordner`: made
// (schema, contracts, forced writes on) the first time and kept for later
// runs under a name that holds the count. A kept file is left as it is: a
// run works on a copy (Arbeitskopie, Arbeitsplatz), which gets what the
// schema has added since.
QString Bestand(const QString &ordner, int anzahl, const std::function<void(int)> &fortschritt = {});

// The file of a main database `name` in the folder of the kept databases:
// made with the schema and filled through `fuellen` (on an open attachment)
// the first time, under another name until it is complete, so that a run
// broken off leaves nothing that counts as ready; kept for later runs.
QString Eigener_Bestand(const QString &name, const std::function<void(fb::Database &db)> &fuellen);

// Brings the database file up to the schema of this build (indexes made on
// its rows get their statistics): for the working copy of a kept file.
void Schema_Nachziehen(const QString &datei);

// Removes the old versions of the contracts' rows that updates left
// behind, so that a measurement does not pay for cleaning up after the
// steps before it. Call it with no other transaction open on the file.
void Altversionen_Entfernen(fb::Database &db);

// The pages an attachment has written so far (with forced writes each one
// waits for the disk).
qint64 Seitenschreibvorgaenge(fb::Database &db);
// The pages an attachment has read from the file so far (those its page
// cache did not hold).
qint64 Seitenlesevorgaenge(fb::Database &db);
// The pages an attachment has fetched so far, from its page cache or the
// file (the engine's work in pages).
qint64 Seitenabrufe(fb::Database &db);
// The rows an attachment has inserted, updated and deleted so far.
qint64 Zeilenschreibvorgaenge(fb::Database &db);
// The old row versions an attachment's reads and writes have collected so
// far (purged and expunged: the engine removes what no transaction can see
// any more as it passes it).
qint64 Altversionen_Bereinigt(fb::Database &db);

// The folder of the kept databases: QZ_BENCH_ORDNER, else "bench-daten"
// below the current folder.
QString Bestandsordner();

} // namespace qz::bench
