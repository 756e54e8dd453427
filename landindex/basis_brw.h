#pragma once

// The base standard land value of one contract in a conversion of several
// contracts: the standard land value of the contract's zone at the key
// date of the settings, written into the base columns (BP_ANP_BASIS_BRW_...)
// of the contract's land row.

#include <QStringList>

namespace qz::data {
class DataSet;
}
namespace qz {
struct Dienste;
}

namespace qz::landindex {

// Reads the zone's standard land value at the settings' key date
// (BP_ANP_BASIS_BRW_STICHTAG, cut to the day) and writes it into the land
// row's base columns (posting it), then puts the row into edit state again
// with the zone, the key date and BP_ANP_BASIS_BRW_FLAG = 1. False with its
// protocol line when the contract has no zone, the settings no key date or
// the zone no value at that date; the row is then left as it was.
bool Uebernehme_Basis_BRW(qz::Dienste &Dienste, const qz::data::DataSet &Vorgaben, qz::data::DataSet &Land,
                          QStringList &Protokoll);

} // namespace qz::landindex
