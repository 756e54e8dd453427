#pragma once

// The checks and keys of the lookup tables that the selection fields read
// and write. Table and column names of a field come from the properties a
// window sets; before they go into an SQL text they are checked against the
// database's own catalogue, and values always travel as parameters.

#include <QString>
#include <QStringList>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz {

// A name as it may stand unquoted in SQL: a letter, then letters, digits,
// "_" or "$".
bool isPlainIdentifier(const QString &name);

// The columns of a table (upper case, in their order); empty when the
// database has no such table or the name is no plain identifier.
QStringList tableColumns(fb::Database &database, fb::Transaction &transaction, const QString &table);

// Raises qz::Exception unless the table exists and has every column named
// (compared without regard to case).
void checkTableColumns(fb::Database &database, fb::Transaction &transaction, const QString &table,
                       const QStringList &columns);

// The key of a new row of a lookup table. A named procedure gives it in its
// first output parameter (selectable or executable); without a name the
// table's key procedure p_<TABLE>, else its generator G_<TABLE>. Raises
// qz::Exception when there is none of them.
int nextLookupKey(fb::Database &database, fb::Transaction &transaction, const QString &table,
                  const QString &procedure = QString());

} // namespace qz
