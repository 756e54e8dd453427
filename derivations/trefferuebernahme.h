#pragma once

// The copy of a search's hits into the result rows of a derivation group:
// the group's previous rows are deleted, the search runs (Suche returns its
// statement) and each contract it finds becomes a used row chosen for the
// individual conversion. Failures are shown as warnings.

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::derivations {

enum class Uebernahme { Ok, Loeschfehler, Zerlegefehler, Einfuegefehler };

// Vor_Einfuegen runs after the search, before the rows are inserted.
// Without Mit_Anpassung the rows are only ticked, not chosen for the
// individual conversion.
Uebernahme Treffer_Uebernehmen(qz::fb::Database *Datenbank, qz::fb::Transaction &Transaktion, int Gruppe,
                               const std::function<QString()> &Suche, const std::function<void()> &Vor_Einfuegen = {},
                               bool Mit_Anpassung = true);

// "number/year" of each hit of the group, ordered by year and number.
QStringList Treffer_Details(qz::fb::Database *Datenbank, qz::fb::Transaction &Transaktion, int Gruppe);

} // namespace qz::derivations
