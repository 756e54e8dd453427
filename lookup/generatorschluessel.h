#pragma once

// Keys of new lookup rows from the table's generator (key procedure P_ plus
// the table name). Rows that came in with keys of their own (loaded by the
// index updater, imported lists) may lie above the generator: it is moved
// past the table's highest key first, so a drawn key never collides.

#include <QString>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::lookup {

// The next key of the table (an upper-case table name of this program, never
// an outside text).
int Naechster_Schluessel(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion, const QString &Tabelle);
// The same for a run of new rows of one writer (an import of a list): the
// table's highest key is read once (its MAX reads the whole table) and
// carried from one row to the next in `Hoechster` (-1 before the first).
int Naechster_Schluessel(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion, const QString &Tabelle,
                         qint64 &Hoechster);

} // namespace qz::lookup
