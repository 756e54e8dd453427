#pragma once

// Fields of the contract table in the field catalogue for the grid and
// compilation benchmarks: added beside the catalogue a new database starts
// with, under keys that follow the ones it holds (the catalogue tables have
// no generator).

#include <QString>

#include <vector>

namespace qz::fb {
class Database;
}

namespace qz::bench {

struct Katalogfeld {
    QString feldname;
    int art = 0;
    QString bezeichnung; // empty: the field name
    QString maske;
    // a lookup field: the table, key and text it shows
    QString refTabelle, refFeld, refErgebnis;
};

// Adds `felder` to the catalogue under the contract table (its root row,
// added when missing) and gives their keys in order.
std::vector<int> Katalogfelder_Anlegen(fb::Database &db, const std::vector<Katalogfeld> &felder);

} // namespace qz::bench
