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

// The base the cost approach's NHK 2010 figures are priced on; the files
// publish it only up to 2018, later dates on the bases 2015 and 2021.
inline constexpr int kAbgeleiteteBasis = 2010;

// The series of the two files' texts (UTF-8 CSV, ";", decimal point; one
// line per year or quarter and base: "jahr", "quartal" (empty for a year),
// "gebaeudeart" (second file), "wert", "basis" ("2015=100"), optionally
// "datum" (yyyy-mm-dd, the day the value applies from; else Indexdatum),
// "quelle"). Rows get the keys 1 to n in date order.
// A date without a value on base 2010 gets one rebased from a later base B
// of that date whose year B has a value on base 2010 (the link factor:
// value * link / 100, rounded half up to one decimal, as published); the
// bases are taken in ascending order, so a year rebased from base 2015 links
// base 2021. Nothing else is derived: a date no file names has no row.
// Bases without a column are left out after that.
Baupreisindexreihen Baupreisindex_Lesen(const QString &Wohngebaeude, const QString &Nichtwohngebaeude);

// "2. Quartal 2023", or "2023" for a whole year.
QString Zeilenname(int Jahr, std::optional<int> Quartal);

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

// Every row of a series' table as it stands, by key (a row without DATUM
// has an invalid date, a row without JAHR the year 0).
std::vector<Baupreisindexzeile> Baupreisindex_Tabelle(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe);

// The base-year columns ("B2010") whose values differ between two rows:
// named by one only, or apart by more than the two decimals the tables keep.
QStringList Abweichende_Indexspalten(const QMap<QString, double> &a, const QMap<QString, double> &b);

// Brings the three index tables to the published values, as a schema update
// runs it. An empty table that never had a delivery gets them all. In a
// table that has rows, a row of a delivered date (same year and quarter)
// that holds only delivered values gets the delivered values it lacks (a
// newly published or derived base); a row the office changed or entered
// stays as it is. A delivered date the table lacks is written when it was
// never delivered to this database before (GELIEFERTE_ZEILEN, keyed by the
// date as yyyymmdd); a table filled before deliveries were recorded gets no
// row added, its missing dates count as deleted by the office. A second run
// changes nothing. What it did, one line per series.
QStringList Baupreisindex_Einspielen(fb::Database &db);

} // namespace qz::schema
