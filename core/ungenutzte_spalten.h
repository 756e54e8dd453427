#pragma once

// The columns a contract has no use for, by its type and the kind of its
// public use: the clean-up at the contract's commit empties them, and the
// defaults of a row leave them empty (a default that the clean-up empties
// again would cost two writes at every save).

#include <QString>

#include <initializer_list>

namespace qz::ungenutzt {

using Spalten = std::initializer_list<const char *>;

// Land-row columns of agricultural land and other areas (types 4 and 19).
extern const Spalten kLandwirtschaft;
// Conversion results to the standard land value (type 1).
extern const Spalten kUmrechnung;
// Results normalised to a floor-space index of 1.0 (as the settings say).
extern const Spalten kGFZ10;
// The developing-land page (type 3).
extern const Spalten kWerdendesBauland;

bool Nutzt_Landwirtschaft(int art);
bool Nutzt_Umrechnung(int art);
bool Nutzt_Werdendes_Bauland(int art);

// Whether a contract of the type leaves the land-row column empty whatever
// else the row holds.
bool Landspalte_Ungenutzt(int art, const QString &spalte);
// Whether some type leaves the land-row column empty (else no type does).
bool Landspalte_Nach_Art(const QString &spalte);

// The public-use fields (contract row) that the kind of public use
// (GEMEINBEDARF_FELD_1) leaves empty.
Spalten Gemeinbedarf_Ungenutzt(int feld1);

} // namespace qz::ungenutzt
