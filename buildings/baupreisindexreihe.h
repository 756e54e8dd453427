#pragma once

// One building price index series (residential, office or commercial
// buildings) as an editable list: read by year and quarter, written back
// into the table it was read from, a new row without key numbered after
// the highest key of that table.

#include <QString>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

namespace qz::buildings {

class Baupreisindexreihe
{
public:
    Baupreisindexreihe(qz::fb::Database *Datenbank, qz::fb::Transaction *Transaktion);
    ~Baupreisindexreihe();

    // The index table of a kind of building: "Bürogebäude" the office
    // series, "Gewerbliche Betriebsgebäude" the commercial one, anything
    // else (also empty) the residential one.
    static QString Indextabelle(const QString &Gebaeudeart);
    // Only the three index tables are read or written.
    static bool Ist_Indextabelle(const QString &Tabelle);

    // Opens the rows with ID > 0 of the table, ordered by year and quarter,
    // with the statements writing into that same table; throws for any
    // other table.
    void Oeffnen(const QString &Tabelle);
    void Schliessen();
    qz::data::Query &Abfrage() const { return *m_abfrage; }
    const QString &Tabelle() const { return m_tabelle; }

private:
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_abfrage;
    QString m_tabelle;
    int m_laufend = 0; // the highest key given so far
};

} // namespace qz::buildings
