#pragma once

class TDM_Nachschlag_Allgemein;
namespace qz::data {
class DataSet;
}

namespace qz::contract {

// The postcode and place edits of an address row (POSTLEITZAHL, ORTSNAME):
// entering either remembers both values; leaving one completes the other
// from the lookup database when the left one was changed, and writes both
// into the row (which goes into edit).
// The field names default to those of a party; the plot address of a
// contract passes GR_POSTLEITZAHL and GR_ORTSNAME.
void Adressfeld_Betreten(TDM_Nachschlag_Allgemein &Nachschlag, const qz::data::DataSet &Adresse,
                         const char *PLZ_Feld = "POSTLEITZAHL", const char *Ort_Feld = "ORTSNAME");
void Adressfeld_Verlassen(TDM_Nachschlag_Allgemein &Nachschlag, qz::data::DataSet &Adresse, bool Postleitzahl,
                          const char *PLZ_Feld = "POSTLEITZAHL", const char *Ort_Feld = "ORTSNAME");

} // namespace qz::contract
