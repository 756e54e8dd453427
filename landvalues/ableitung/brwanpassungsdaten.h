#pragma once

// The inputs of the adjustment factors read from the derivation's
// datasets: the group's settings, the zone's definition, the current sale
// or previous standard land value, and the index series of building land.

#include "landvalues/ableitung/brwanpassungsfaktoren.h"

class TDM_Datenbanken;

namespace qz::data {
class DataSet;
}

namespace qz::brw {

// The settings rows (BRWABLEITUNGANPASSUNGEN) from the first in the
// dataset's order; leaves the dataset after its last row.
QList<TAnpassungseinstellung> Lese_Anpassungseinstellungen(data::DataSet &Einstellungen);
// BRW_NEU of the zone's definition rows (BRWABLEITUNGSCHRITT2) by ART.
TBRWDefinition Lese_BRWDefinition(data::DataSet &Schritt2);
// The columns of the current row, by name.
QVariantMap Spalten_der_Zeile(const data::DataSet &Zeile);
// The index series N_BW_ANP_STICHTAG ascending by date; rows without a
// date are left out, a missing factor counts as 0.
QVector<TStichtagsindex> Lese_Stichtagsreihe(TDM_Datenbanken &Datenbanken);

} // namespace qz::brw
