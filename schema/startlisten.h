#pragma once

// The starter lists a new installation is delivered with: one CSV file per
// lookup list in schema/data/listen/haupt and .../nachschlag (compiled in as
// resources), its header naming the table's columns, the first the key ID.
// A delivered row is written when neither it was delivered before (table
// GELIEFERTE_ZEILEN) nor a row of the office holds its key; a row the office
// has changed or deleted is never written again, so a second run changes
// nothing. A list that already holds rows of the office when it is first
// delivered stays the office's own: its delivered keys are only recorded.
// The table's key generator is moved beyond the delivered keys.
// A table without a key of its own (the object types of the field
// catalogue's masks and fields) names its list in its first column
// (ID_<list>, a list sorted before it): its rows are written together with
// the list's rows written in the same run.
// The main database is also delivered the standard market report
// (schema/data/standardbericht: report row, outline, the entries' own
// search profiles with their criteria), the template every office copies
// its reports from. It is written once, whole, under new keys of the
// tables' generators, so it never meets an office's reports or profiles;
// the files' keys only tie its rows together.

#include "schema/schemaupdater.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qz::fb {
class Database;
class Transaction;
}

namespace qz::schema {

// The lists delivered for a kind of database (table names, sorted).
QStringList Startlisten(DatabaseKind kind);

// Writes the missing delivered rows; what it wrote, one line per list.
QStringList Startlisten_Einspielen(fb::Database &db, DatabaseKind kind);

// The rows of one delivered list, its header first (none for a table that
// is no delivered list).
std::vector<QStringList> Startliste_Zeilen(DatabaseKind kind, const QString &tabelle);

// How one list is delivered: its missing rows as the schema update writes
// them; every row whose key the table does not hold, also to a list that
// holds rows of the office; or no row at all, its keys only recorded as
// delivered (for a list that stays the office's own).
enum class Lieferung { Fehlende, Alle_Fehlenden_Schluessel, Nur_Vermerken };

// Moves the key generator G_<tabelle> (when the table has one) to at least
// `hoechster`.
void Generator_Nachziehen(fb::Database &db, fb::Transaction &t, const QString &tabelle, qint64 hoechster);

// Delivers one list in the given transaction; the number of rows written.
int Startliste_Einspielen(fb::Database &db, fb::Transaction &t, DatabaseKind kind, const QString &tabelle,
                          Lieferung art);

} // namespace qz::schema
