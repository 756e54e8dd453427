#pragma once

// The settings of a conversion of several contracts to their standard land
// value: one row in memory with the columns of the land row UNBEBAURLAND,
// on which the conversion dialog works in its settings mode and from which
// the batch copies the switches, methods, sources and groups into each
// contract. The methods, sources, groups and switches that are empty are
// taken from the office's default values of UNBEBAURLAND, else from the
// fallbacks (floor-space index "Bundesdurchschnitt", site coverage
// "örtlich", area "GFZ bereinigt", every switch on).

#include <memory>

namespace qz::data {
class DataSet;
class MemoryDataSet;
} // namespace qz::data
class TDM_Datenbanken;
class TDM_DefaultValues;

namespace qz::landindex {

// The settings row, open and posted once. Vorgaben may be null (the
// fallbacks apply); with dm the columns are those of UNBEBAURLAND.
std::unique_ptr<qz::data::MemoryDataSet> Anpassungsvorgabe_Erzeugen(TDM_Datenbanken &dm,
                                                                    const TDM_DefaultValues *Vorgaben);

// Fills the empty methods, sources, groups and switches of the current row
// (which it puts into edit state; it does not post).
void Anpassungsvorgabe_Ergaenzen(qz::data::DataSet &Vorgabe, const TDM_DefaultValues *Vorgaben);

} // namespace qz::landindex
