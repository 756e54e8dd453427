#pragma once

// What the land pages share besides their fields: the standard-land-value
// picker behind the button beside the key date, and the value-from-table
// buttons that write a picked value into a field of the land row.

#include "contract/landseiten.h"

class QWidget;
class TDM_Nachschlagelisten_ubbl;
namespace qz::data {
class DataSet;
}

namespace qz::contract {

// The picker: the list of standard land values positioned on the land
// row's zone and key date; for a zone and date without entry the clerk may
// create one (with the right to change lookup data and an editable
// contract) from the land row's values. A value picked with OK is written
// into the land row's standard-land-value columns (BRW_ or BR_) unless the
// contract is read-only; the location values the land row had are kept
// through Vertragssitzung::Set_Lagemerkmale.
void BRW_Auswaehlen(QWidget *Besitzer, qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, BRW_Ziel Ziel);

// The base standard land value of the conversion dialog: the list of
// standard land values in pick mode; true with the picked entry's value.
bool Basis_BRW_Waehlen(QWidget *Besitzer, double &Wert);

// The value picker of the lookup tables on the field's text; unless the
// contract is read-only the picked text is written into the field. True
// when a value was written.
bool Start_Nachschlag(QWidget *Besitzer, qz::Vertragssitzung &Vertrag, qz::data::DataSet &DataSet, const QString &Feld,
                      const QString &Tabellenart);

} // namespace qz::contract
