#pragma once

// The number texts of the reports to the upper committee and to the
// statistics bodies: German separators, thousands points.

#include <QString>

namespace qz::documents::Statistikzahlen {

// The integer with thousands points ("1.234").
QString Anzahl(qint64 n);
// The value rounded half to even to n places, written with exactly n
// places, then thousands points (12345.678, 2 -> "12.345,68").
QString Fest(double wert, int stellen);
// m² as hectares and € as millions, each with two places.
QString Hektar(double qm);
QString Millionen(double euro);
// A mean written with no places (rounded, not half to even), thousands
// points; empty when the count is 0.
QString Ganz_Mittel(double summe, int anzahl);
// sum / count rounded half to even to two places; 0 when the count is 0.
double Mittel2(double summe, int anzahl);

} // namespace qz::documents::Statistikzahlen
