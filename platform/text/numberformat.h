#pragma once

#include <QString>

namespace qz::text {

// Number texts in the fixed German form: decimal comma, thousands point.
// The routines mirror the classic format patterns the stored settings and
// display formats use:
//   "0" digit, "#" optional digit, "." decimal point, "," thousands
//   grouping, "E+"/"E-" exponent, '...' or "..." literal text, and up to
//   three sections "positive;negative;zero".
// Rounding is half away from zero on the decimal value (15 significant
// digits), so 2,675 with two decimals gives 2,68.
QString formatFloat(const QString &pattern, double value);

// General form with up to 15 significant digits, exponent form below
// 0,00001 and from 10^15 on ("1234,5", "1E20", "1,5E-6").
QString floatToStr(double value);

// Parses a German number text (blanks around it allowed, sign, decimal
// comma, optional exponent). No thousands points.
bool strToFloat(const QString &text, double &value);

// Integer text (blanks around it allowed, sign, optional "$" hex).
bool strToInt(const QString &text, qint64 &value);

// Decimal separator and thousands separator of the fixed locale.
constexpr QChar kDecimalSeparator = QLatin1Char(',');
constexpr QChar kThousandSeparator = QLatin1Char('.');

} // namespace qz::text
