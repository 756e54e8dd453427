#pragma once

// The deletion of a derivation group after the question: a subgroup with
// its protocol (hits and criteria by cascade), or on the main group the
// whole derivation with its groups, hits, criteria and protocols.

#include <functional>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
}

namespace qz::derivations {

enum class Gruppenloeschung { Nichts, Untergruppe, Ableitung };

// Gruppen is the open grouping on the group to delete, Transaktion its
// transaction; on the main group Vorher runs first, then Schliessen closes
// the grouping before the derivation is deleted.
Gruppenloeschung Ableitungsgruppe_Loeschen(qz::fb::Database *Datenbank, qz::data::Query &Gruppen,
                                           qz::fb::Transaction &Transaktion, bool Hauptgruppe,
                                           const std::function<void()> &Schliessen,
                                           const std::function<void()> &Vorher = {});

// The derivation with its groups, hits, criteria and protocols, in one
// transaction.
void Ableitung_Loeschen(qz::fb::Database *Datenbank, int ID);

} // namespace qz::derivations
