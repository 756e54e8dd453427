#pragma once

#include <optional>

class TStatistikmodulBerechnungspalten;

// Descriptive figures of one column of the value matrix over its active
// rows. Empty cells, texts and repeated cells (the same record read again
// for another row) count nowhere: neither in the number of values nor in
// the sum, the mean or the range. A column without values has no mean,
// minimum, maximum or range.
struct Spaltenkennzahlen {
    int Anzahl = 0;
    long double Summe = 0;
    std::optional<long double> Mittelwert;
    std::optional<long double> Minimum;
    std::optional<long double> Maximum;
    std::optional<long double> Spannweite;

    static Spaltenkennzahlen Berechnen(const TStatistikmodulBerechnungspalten &matrix, int spalte);
};
