#pragma once

#include <vector>

class TGridLine;
class TStatistikmodulBerechnungspalten;

// What the calculation tree does with the rows of a value matrix, apart
// from drawing them: switching a row active or inactive (mode 1) or
// cycling its outlier state (mode 2), keeping every row of a contract in
// the state of its first row, the state images, the sort order and the
// outlier marks of an analysis. All work on the matrix's grid lines, so
// the grid matrix must be built.
namespace qz::statistics {

enum class Baummodus { Marker = 0, Aktiv = 1, Ausreisser = 2 };

// One outlier record of an analysis (a row of STATISTIK_GMM_AUSR).
struct Ausreisser_Satz {
    int Vertrag = 0; // ID_VERTRAGSDATEN
    bool Automatik = true; // ART = 1
    bool Auto = false; // AUSREISSER_AUTO
    bool Manuell = false; // AUSREISSER_MANUELL
};

// The contract's repeated rows take the state of its first row: the
// outlier choice in mode 2, the active flag otherwise.
void Vertragszeilen_Angleichen(TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus);

// A click on (or the space key in) a row's first column: in mode 1 the row
// switches between active and inactive, in mode 2 its outlier state cycles
// (and the matrix's marks count as changed); the contract's other rows
// follow. Repeated rows, mode 0 and a tree that may not be edited change
// nothing; the result tells whether the row changed.
bool Zeile_Umschalten(TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus, bool bearbeitbar);

// The state image of the row's first column (even indexes: 0 to 10 for
// repeated rows, 12 to 22 for first rows); -1 in mode 0.
int Zustandsbild(const TStatistikmodulBerechnungspalten &matrix, int zeile, Baummodus modus);

// The order of two rows by a tree column (0: the contract, p >= 1: matrix
// column p - 1), negative when a comes first in ascending order: greatest
// key first, rows without a value last, a contract's repeated rows before
// its first row.
int Zeilen_Vergleichen(const TGridLine &a, const TGridLine &b, int baumspalte);

// Every row back to the automatic test without marks.
void Ausreisser_Zuruecksetzen(TStatistikmodulBerechnungspalten &matrix);
// The marks of an analysis onto the rows of their contracts (records of
// contracts not in the matrix are skipped).
void Ausreisser_Laden(TStatistikmodulBerechnungspalten &matrix, const std::vector<Ausreisser_Satz> &saetze);
// Writes every row's marks into the records (a record per contract, new
// ones appended), only when marks changed; false when nothing was written.
bool Ausreisser_Speichern(TStatistikmodulBerechnungspalten &matrix, std::vector<Ausreisser_Satz> &saetze);

} // namespace qz::statistics
