#pragma once

// The useful lives of the NHK value lists as the assistants read them, in
// the edit transaction of the main database: the NHK 2000 value list
// by use group, kind, type (names) and level, the NHK 2010 useful lives per
// building kind and the installation's own useful lives.

#include <QString>

#include <array>
#include <optional>

namespace qz {
class Datenbankdienst;
}
namespace qz::data {
class DataSet;
}

namespace qz::buildings {

// GND of the NHK 2000 value list; Std 1 "luxus" .. 5 "einfach".
std::optional<double> NHK2000_Listen_GND(Datenbankdienst &Datenbank, const QString &Nutzungsgruppe,
                                         const QString &Gebaeudeart, const QString &Gebaeudetyp, int Std);

// The shares (einfach .. luxus, rounded to 2 places) of the building's
// NHK 2000 row, the defaults of its equipment standard when all are zero,
// and the useful life of each level (none without a value-list row).
struct NHK2000_GND_Tabelle {
    bool Geoeffnet = false;
    std::array<double, 5> Anteile {}; // einfach .. luxus
    std::array<std::optional<double>, 5> GND {}; // einfach .. luxus
    std::optional<int> Ergebnis; // weighted, halves to even
};
NHK2000_GND_Tabelle NHK2000_GND_Ermitteln(Datenbankdienst &Datenbank, const data::DataSet &Gebaeude);

// The useful lives GND1 .. GND5 of an NHK 2010 building kind; nothing when
// the kind has no row.
std::optional<std::array<std::optional<double>, 5>> NHK2010_GNDs(Datenbankdienst &Datenbank, int Gebaeudeart);
// The installation's own useful life of use group and building kind.
std::optional<double> NHK2010_GND_Eigen(Datenbankdienst &Datenbank, int Nutzungsgruppe, int Gebaeudeart);
// The NHK 2010 weighted useful life of the building from its shares (or
// its single level), -1 when its NHK 2010 row or useful lives cannot be
// read.
int NHK2010_Berechne_GND(Datenbankdienst &Datenbank, const data::DataSet &Gebaeude);

} // namespace qz::buildings
