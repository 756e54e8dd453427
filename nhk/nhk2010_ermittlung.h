#pragma once

// The NHK 2010 dialog's reads and writes of the record and the catalogue,
// without windows: the derivation table of the record's building part and
// the storing of its shown shares, the correction-factor lists of a
// building kind and type, the steps of the building-size correction and
// the flat-size conversion table.

#include "nhk/nhk2010_korrekturen.h"

#include <optional>
#include <vector>

class TDM_NHK2010;

namespace qz {
struct Dienste;
class Vertragssitzung;
} // namespace qz

namespace qz::data {
class DataSet;
}

namespace qz::nhk2010 {

// The derivation table of the record's building part (Gebaeudeteil of the
// module); nothing while the record is closed.
std::optional<Tabellenergebnis> Berechne_NHK_Tabelle(Dienste &dienste, TDM_NHK2010 &nhk);

// The shares and contributions of the shown rows into the record's columns
// of the building part (part 2: REL_..2x, else REL_..1x), read back from
// their texts, and the record posted; nothing on a read-only contract.
void Speichere_Anteile(Vertragssitzung &vertrag, TDM_NHK2010 &nhk, const std::vector<Ermittlungszeile> &zeilen);

// The correction factors of the catalogue for a building kind and type
// (type -1: all of the kind), the guideline's or the maker's.
std::vector<Katalogzeile> Lies_Faktorliste(bool eigen, int gebaeudeart, int typ);
// Both lists walked for the type text and reference unit.
Faktorbelegung Lies_Faktorbelegung(int gebaeudeart, int typ, const QString &typtext, int bezugseinheit);
// The steps of the building-size assistant (largest first).
std::vector<Groessenstufe> Lies_Groessenstufen(int gebaeudeart, int typ);
// The rows of the regulation list that refer to another row: designation,
// factor and size.
struct Verweiszeile {
    QString BEZ;
    double Wert = 0;
    double Groesse = 0;
};
std::vector<Verweiszeile> Lies_Verweiszeilen(int gebaeudeart, int typ);

// The rows of an open flat-size table with their size and coefficient
// columns (rows with an empty size are passed over).
std::vector<Umrechnungszeile> Lies_Umrechnungstabelle(data::DataSet &tabelle, const QString &groesse,
                                                      const QString &koeffizient);

} // namespace qz::nhk2010
