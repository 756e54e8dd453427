#pragma once

// The numeric routines every module computes with: the one rounding rule
// (Runden), the one zero test (Ist_Null), money texts and roman numerals,
// products of dataset fields, linear interpolation, the Pearson
// correlation and the index functions of the land price index with their
// start values.
//
// Values are extended (long double, 64-bit mantissa) unless a routine says
// double; intermediate results keep that precision. Rounding runs to
// nearest with halves to even. No routine returns or stores an infinity or
// NaN: where the result would be one, qz::EMathError is raised.

#include <QList>
#include <QString>

namespace qz::data {
class Field;
}
class TMatrix;

// x rounded to n places: x * 10^n rounded to an integer, halves to the even
// neighbour, divided by 10^n again. Negative places round to tens,
// hundreds and so on. The value is taken as passed: the double nearest to
// 2.675 lies below it, so Runden(2, 2.675) is 2.67. A scaled value outside
// the signed 64-bit range raises qz::EMathError.
long double Runden(qint16 stellen, long double wert);
// Runden(n, Runden(n, b) * Runden(n, a)).
long double Runde_Produkt(quint8 stellen, long double a, long double b);
// |x| < 10^-5.
bool Ist_Null(double wert);
// |x| < 10^-n, the power of ten taken as Runden takes it.
bool Ist_Null_Stellen(qint16 stellen, long double wert);

// The number of a money text: the text before the first " DM" or " €",
// trimmed, without thousands points, read with the decimal comma; an empty
// text gives 0. Anything else raises qz::EConvertError.
long double Betrag_aus_Text(const QString &text);
// The text before " DM" (all of it when absent) without any ".".
QString Betragstext_Bereinigen(const QString &text);
// The sum of the roman numerals in the text: for each of CM, M, CD, D, XC,
// C, XL, L, IX, X, IV, V, I in this order, as long as it occurs
// (case-sensitive) its value is added and its first occurrence removed.
// rest receives what remains, trimmed. The order of the numerals is not
// checked.
int Roemisch_zu_Zahl(const QString &text, QString &rest);

// y on the line through (x0, y0) and (x1, y1) at x. 1 when x lies between
// x0 and x1 (both included, either order), 2 when extrapolated. A segment
// of zero width (x0 = x1) raises qz::EMathError and leaves y alone.
int Interpoliere_Linear(double x, double x0, double y0, double x1, double y1, double &y);

// The product of the fields that hold a value (with nullenUeberspringen
// also leaving out those whose value Ist_Null), each rounded to
// faktorStellen, multiplied in double precision in the given order, then
// rounded to ergebnisStellen. When no field qualifies keinWert is set and
// the result is 0. A null pointer counts as an empty field.
long double Berechne_Feldprodukt(const QList<qz::data::Field *> &felder, quint8 faktorStellen, quint8 ergebnisStellen,
                                 bool nullenUeberspringen, bool &keinWert);
// Berechne_Feldprodukt without leaving out zeros; 0 when no field has a
// value.
double Produkt_der_Felder(const QList<qz::data::Field *> &felder, quint8 faktorStellen, quint8 ergebnisStellen);
// The target receives Berechne_Feldprodukt(felder, stellen, stellen, ...);
// it is cleared when no field has a value.
void Setze_Feld_auf_Produkt(qz::data::Field &ziel, const QList<qz::data::Field *> &felder, quint8 stellen,
                            bool nullenUeberspringen);

// Pearson's correlation coefficient of the pairs (column 1, column 2) over
// all rows of the matrix, the sums kept in double precision. Raises
// qz::EMathError "CalcPearson: Wurzel einer neg. Zahl kann nicht berechnet
// werden." for a negative radicand and "CalcPearson: Division durch Null."
// when its root is below 10^-12.
long double CalcPearson(const TMatrix &matrix);

// Value of an index function at x: 2 A*ln(x) + B; 3 A*x^2 + B*x + C;
// 4 A*x^3 + B*x^2 + C*x + D; 5 A; 1 and any other type A*x + B. The
// logarithm of x <= 0 raises qz::EMathError.
double Berechne_Funktionswert(qint16 typ, double x, double a, double b, double c, double d);
// Start values of function type 3 from three points, with
// D = (x3 - x2) * (x1 - x1^2):
//   A = (x2 y1 - x1 y2 + x1 y3 - x3 y1 - x2 y3 + x3 y2) / D,
//   B = (x3 y2 + x2 y1 - x3 y1 - x2 y3 + x1^2 (y3 - y2)) / -D,
//   C = (x3 y2 - x2 y3) / (x3 - x2).
// They fit the parabola through the points only where x2 and x3 are 0 and
// 1; they serve as the starting point of an adjustment. False (outputs
// untouched) when D or x3 - x2 is Ist_Null, thus also for x1 = 0 or 1.
bool Berechne_Naeherungswerte_3(long double x1, long double y1, long double x2, long double y2, long double x3,
                                long double y3, long double &a, long double &b, long double &c);
// The cubic A x^3 + B x^2 + C x + D through four points (Cramer's rule).
// False (outputs untouched) when the determinant of the system, the product
// of all differences xj - xi, is below 10^-13 in size.
bool Berechne_Naeherungswerte_4(long double x1, long double y1, long double x2, long double y2, long double x3,
                                long double y3, long double x4, long double y4, long double &a, long double &b,
                                long double &c, long double &d);
