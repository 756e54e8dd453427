#pragma once

// The three building price index series of the main database and their
// base-year columns, and the published values shipped with the program
// (schema/data/baupreisindex_*.csv). Every look-up names its table and
// column through these lists, never through a caller's text.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace qz::fb {
class Database;
class Transaction;
}

namespace qz::schema {

// The series: residential buildings in total, office buildings, commercial
// operating buildings.
enum class Baupreisindexreihe { Wohngebaeude, Buero, Gewerbe };
inline constexpr std::array<Baupreisindexreihe, 3> kBaupreisindexreihen {
    Baupreisindexreihe::Wohngebaeude, Baupreisindexreihe::Buero, Baupreisindexreihe::Gewerbe};

// The table of a series.
const char *Indextabelle(Baupreisindexreihe Reihe);
// The name the buildings store in BPI_TABELLE ("Wohngebäude insgesamt",
// "Bürogebäude", "Gewerbliche Betriebsgebäude").
QString Reihenname(Baupreisindexreihe Reihe);
// The series of a stored name: "Bürogebäude" the office series,
// "Gewerbliche Betriebsgebäude" the commercial one, anything else (also
// empty) the residential one.
Baupreisindexreihe Reihe_Aus_Name(const QString &Name);
// The series of a table name; none for any other table.
std::optional<Baupreisindexreihe> Reihe_Aus_Tabelle(const QString &Tabelle);

// The base years that have a column (B1913 ... B2015).
inline constexpr std::array<int, 16> kIndexspalten {1913, 1914, 1938, 1950, 1958, 1962, 1970, 1976,
                                                    1980, 1985, 1991, 1995, 2000, 2005, 2010, 2015};
// The column of a base year; none for a year without one.
std::optional<QString> Basisjahr_Spalte(int Basisjahr);

// The date an index row stands for: quarter 1 -> 15 February, 2 -> 15 May,
// 3 -> 15 August, 4 -> 15 November of the year; no quarter (or any other
// value) -> 1 July.
QDate Indexdatum(int Jahr, std::optional<int> Quartal);

// One shipped row of a series: its key (1 to n in date order), year,
// quarter (none for a whole year), date and the values of its bases
// (column -> value).
struct Baupreisindexzeile {
    int id = 0;
    int jahr = 0;
    std::optional<int> quartal;
    QDate datum;
    QMap<QString, double> werte;
};

using Baupreisindexreihen = QMap<Baupreisindexreihe, std::vector<Baupreisindexzeile>>;

// The files of the shipped series in schema/data/: residential buildings,
// then office and commercial operating buildings.
inline constexpr const char *kBaupreisindexDateien[] = {"baupreisindex_wohngebaeude.csv",
                                                        "baupreisindex_nichtwohngebaeude.csv"};

// The series of the two files' texts (UTF-8 CSV, ";", decimal point; one
// line per year or quarter and base: "jahr", "quartal" (empty for a year),
// "gebaeudeart" (second file), "wert", "basis" ("2015=100"), optionally
// "datum" (yyyy-mm-dd, the day the value applies from; else Indexdatum),
// "quelle"). Rows get the keys 1 to n in date order; bases without a column
// are left out.
Baupreisindexreihen Baupreisindex_Lesen(const QString &Wohngebaeude, const QString &Nichtwohngebaeude);

// The two files' texts of series, every value with its date and the source.
std::pair<QString, QString> Baupreisindex_Dateitexte(const Baupreisindexreihen &Reihen, const QString &Quelle);

// The published values shipped with the program, read once per process
// from schema/data/: the rows of one series, oldest first.
const std::vector<Baupreisindexzeile> &Baupreisindex_Lieferung(Baupreisindexreihe Reihe);

// Writes the shipped rows of a series into its table in the given
// transaction (values bound) and moves the table's generator past the last
// key; the caller has emptied the table and commits. Database errors pass
// to the caller.
void Baupreisindex_Schreiben(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe);
// The same with the given rows (keys as they stand).
void Baupreisindex_Schreiben(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe,
                             const std::vector<Baupreisindexzeile> &Zeilen);

// Fills each of the three index tables that is still empty from the
// published values; what it filled.
QStringList Baupreisindex_Einspielen(fb::Database &db);

} // namespace qz::schema
