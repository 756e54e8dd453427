#pragma once

#include "statistics/berechnungsbaum.h"

#include <vector>

class TDM_Datenbanken;

// The store of the outlier marks of an analysis (STATISTIK_GMM_AUSR, one
// record per analysis and contract). Database errors reach the caller.
namespace qz::statistics {

// The analysis's records in the order of their contracts.
std::vector<Ausreisser_Satz> Ausreisser_Lesen(TDM_Datenbanken &dm, int analyse);
// Writes the records of the analysis (a contract's record is replaced, a
// new contract gets one), all in one transaction.
void Ausreisser_Schreiben(TDM_Datenbanken &dm, int analyse, const std::vector<Ausreisser_Satz> &saetze);

} // namespace qz::statistics
