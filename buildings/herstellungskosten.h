#pragma once

// The production cost of the standard building of one building: the NHK
// value per unit carried to the valuation date by the building price
// index, times the quantity of the reference unit, plus the surcharges;
// the index of the valuation date from the index series; the two parts of
// an NHK 2010 building mix. Window-free: the production-cost dialog runs
// these on the current GEBAEUDE row and the building's NHK_2010 row.

#include "schema/baupreisindex_daten.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qz {
class Datenbankdienst;
}
namespace qz::data {
class DataSet;
}
namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::buildings {

// --- base years and reference units -------------------------------------------------------------

// The base years the dialog offers (NHK_BASISJAHR); only these read an
// index column.
inline constexpr std::array<int, 14> kNHK_Basisjahre {1913, 1914, 1938, 1950, 1958, 1962, 1970,
                                                      1976, 1980, 1985, 1991, 1995, 2000, 2010};
bool Ist_Listenbasisjahr(int Basisjahr);

// NHK_BERART: 0 umbauter Raum, 1 Wohn-/Nutzfläche, 2 Brutto-Grundfläche,
// 3 Brutto-Rauminhalt. The unit list shows BRI, BGF, WF/NF, uR.
int Einheit_Listenindex(std::optional<int> Berart); // -1 for none
std::optional<int> Berart_Aus_Listenindex(int Index);
// Volumes (BRI, uR) are kept in KUBUS, areas (BGF, WF) in FLAECHE.
bool Ist_Raumeinheit(int Berart);
const char *Mengenspalte(int Berart);
// The base year a chosen unit brings along: BRI 2000, uR 1913.
std::optional<int> Basisjahr_Der_Einheit(int Berart);
// The quantity of the building's unit; 0 without a unit.
double Menge(const data::DataSet &Gebaeude);

// --- the production cost ------------------------------------------------------------------------

// NHK_STICHTAG := Runden(2, NHK_BASIS x NHK_BAUPREISINDEX / NHK_BAUPREISINDEXB)
// (0 when the base index is 0 or empty), then Calc_Herstk.
void Calc_NHK_Stich(data::DataSet &Gebaeude);
// The inputs of Calc_NHK_Stich that are empty or 0, by the captions of the
// production-cost dialog; empty when every one is given.
QStringList Fehlende_Herstellungskosten_Angaben(const data::DataSet &Gebaeude);
// NHK_WERT_O_ZUAB := NHK_STICHTAG x quantity; HERSTELLUNGSWERT :=
// Runden(2, NHK_WERT_O_ZUAB + NHK_ZUABSCHL).
void Calc_Herstk(data::DataSet &Gebaeude);

// --- the building price index ---------------------------------------------------------------------

// One row of a series with the value of one base year's column.
struct Indexzeile {
    int Jahr = 0;
    std::optional<int> Quartal;
    QDate Datum; // by year and quarter (schema::Indexdatum)
    std::optional<double> Wert; // empty: the row holds no value of that base
};

// The rows of a series in date order, each with the base year's value;
// only the listed base years have one.
std::vector<Indexzeile> Lese_Indexreihe(fb::Database *Datenbank, fb::Transaction *Transaktion,
                                        schema::Baupreisindexreihe Reihe, int Basisjahr);
// The same in the edit transaction of the main database.
std::vector<Indexzeile> Lese_Indexreihe(Datenbankdienst &Datenbank, schema::Baupreisindexreihe Reihe, int Basisjahr);
// The latest index date of the series not after the date (bound); invalid
// without one.
QDate Letztes_Indexdatum(fb::Database *Datenbank, fb::Transaction *Transaktion, schema::Baupreisindexreihe Reihe,
                         const QDate &Datum);
// The value of the base year's column in the row of that date; none
// without row, column or value.
std::optional<double> Lese_Indexwert(fb::Database *Datenbank, fb::Transaction *Transaktion,
                                     schema::Baupreisindexreihe Reihe, int Basisjahr, const QDate &Datum);

// A valuation date on 1 July or 15 February, May, August or November.
bool Ist_Indexstichtag(const QDate &Datum);

// What the index determination found for a valuation date.
struct BPI_Ergebnis {
    // The value of the latest row not after the date, unrounded.
    std::optional<double> Tabelliert;
    // The index at the valuation date, one decimal (the previous one after
    // the last row).
    std::optional<double> Stichtag;
    // The valuation date lies after the last row of the series.
    bool Nach_Letztem_Index = false;
    // What an empty NHK_BAUPREISINDEX receives; none when no index exists
    // (the index stays empty).
    std::optional<double> Vorschlag;
    // The value the panel shows ("%.1f").
    std::optional<double> Anzeige;
    // The last row of the series (the panel of the last index).
    std::optional<Indexzeile> Letzte;
};
// Rows in date order. Letzten_Tabellierten: the module setting that takes
// the tabulated value unrounded.
BPI_Ergebnis Ermittle_Baupreisindex(const std::vector<Indexzeile> &Zeilen, const QDate &Stichtag,
                                    bool Letzten_Tabellierten, std::optional<double> Bisheriger_Stichtag);
// "1.Quartal 2016 = 113,7", "2016 = 113,4" for a year row; empty without
// a value (the panel of the building's costs).
QString Letzter_Index_Text(const Indexzeile &Zeile);
// The note when the valuation date lies after the last row of the series:
// the last published value was taken (the series is not extrapolated),
// named as "1. Quartal 2016 = 113,7".
QString Nach_Letztem_Index_Hinweis(const QDate &Stichtag, const Indexzeile &Letzte);
// The same note for an index field that is filled only when empty: what
// stands in it (Angesetzt; none: empty) is what the note calls taken, and a
// value other than the last row's is named with the way to the last one.
QString Nach_Letztem_Index_Hinweis(const QDate &Stichtag, const Indexzeile &Letzte,
                                   const std::optional<double> &Angesetzt);
// The message when no index exists for the valuation date.
QString Kein_Index_Meldung(schema::Baupreisindexreihe Reihe, int Basisjahr, const QDate &Stichtag);
inline constexpr const char *kBasisjahrFehltMeldung =
    "Das eingegebene Basisjahr ist in der Baupreisindextabelle nicht enthalten. Der Baupreisindex für das "
    "Basisjahr und den Stichtag muß manuelleingegeben werden.";

// --- the NHK 2010 building mix ---------------------------------------------------------------------

// NHK10_ANTEILWERT1/2 := Runden(0, share x NHK10_BASIS1/2 / 100), NHK_BASIS
// := Runden(0, their sum). Nhk2010 is the building's NHK_2010 row.
void Berechne_Gebaeudemix_NHK(data::DataSet &Gebaeude, const data::DataSet &Nhk2010);
// A share edit was left: Teil 1 or 2, the value before the edit. A share
// above 100 goes back to that value; the other share becomes 100 - s and
// the areas follow from the quantity.
void Gebaeudemix_Anteil_Verlassen(data::DataSet &Nhk2010, int Teil, double Menge, double Wert_Beim_Eintritt);
// An area edit was left: an area not above the quantity leaves the rest
// to the other part, a larger one goes back; the shares follow.
void Gebaeudemix_Flaeche_Verlassen(data::DataSet &Nhk2010, int Teil, double Menge, double Wert_Beim_Eintritt);
// The two areas no longer add up to the quantity: the areas are derived
// again from the shares.
void Pruefe_Gebaeudemix_Flaechen(data::DataSet &Nhk2010, double Menge);

} // namespace qz::buildings
