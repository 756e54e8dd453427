#pragma once

// Which contracts a conversion of several contracts to their standard land
// value applies to: every contract of a list (choice 0), those without a
// stored adjusted price (choice 1), or those marked one by one (choice 2,
// column AUSWAHL_ANPASSUNG = 1). The list rows carry the columns the
// individual choice shows (ID, ID_VERTRAGSDATEN, AUSWAHL_ANPASSUNG,
// REG_NR_STR, REG_JAHR, BRW_ZONE, BRW_STICHTAG, BRW_WERT, VERTRAGSDATUM,
// KAUFPREIS_ANGEPASST, BODENPREIS_AENDERUNG, ART_BAUL_NUTZUNG,
// BAUWEISE_TYP): the result rows of a derivation's group, or the hits of a
// search read by Anpassungsliste_Lesen.

#include <QList>

#include <memory>

namespace qz::data {
class DataSet;
class MemoryDataSet;
} // namespace qz::data
class TDM_Datenbanken;

namespace qz::landindex {

namespace Anpassungswahl {
inline constexpr int Alle = 0;
inline constexpr int Ohne_Angepassten_Kaufpreis = 1;
inline constexpr int Einzeln = 2;
} // namespace Anpassungswahl

// The contracts of the IDs (in their order, each once) with their land
// row's columns, every one marked for the individual choice; ID is the
// contract's ID. Contracts that are gone are left out.
std::unique_ptr<qz::data::MemoryDataSet> Anpassungsliste_Lesen(TDM_Datenbanken &dm, const QList<int> &IDs);

// The contract IDs (ID_VERTRAGSDATEN) of the chosen rows in list order; the
// list returns to its current row.
QList<int> Anpassungsvertraege(qz::data::DataSet &Liste, int Auswahl);

// The individual mark of one row of a list in memory, and the inversion of
// every mark (an empty mark counts as unmarked).
void Anpassungsmarke_Umschalten(qz::data::DataSet &Liste, int ID);
void Anpassungsmarken_Invertieren(qz::data::DataSet &Liste);

} // namespace qz::landindex
