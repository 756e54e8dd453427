#pragma once

#include <QString>

#include <optional>

class TGridLine;

namespace qz::search {

// A text as a whole number in the German form: trimmed, cut at the first
// comma, without thousands dots, digits only ("1.234,56" gives 1234,
// "12a" none).
std::optional<qint64> Text_als_Ganzzahl(const QString &text);

// The order of two grid rows in a column of the selection grid (column 0
// is the narrow row column, column 1 the first data column): negative when
// the first row's value is smaller. Column 1 orders by registration year,
// number and number text whatever it shows; the others by their cells: a
// row without a value before one with, values of different kinds by their
// texts, numbers and dates by value (equal within 10^-12 relative), texts
// as whole numbers when both are, else case-insensitive.
int Vergleiche_Zeilen(const TGridLine *erste, const TGridLine *zweite, int spalte);

} // namespace qz::search
