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

// A value with a fixed number of decimals, rounded as formatFloat does:
// formatFixed(1234.5, 2) gives "1234,50", grouped "1.234,50".
QString formatFixed(double value, int decimals, bool grouped = false);

// Parses a German number text (blanks around it allowed, sign, decimal
// comma, optional exponent). No thousands points.
bool strToFloat(const QString &text, double &value);

// Takes the thousands points out of a German number text ("31.050,5" gives
// "31050,5"). False when a point stands anywhere but between groups of three
// digits before the decimal comma ("310.50", "1.5", "1.000.0"): such a text
// is no German number and must not lose its point silently.
bool removeThousandSeparators(const QString &text, QString &out);

// strToFloat for a text that may carry thousands points ("1.234,5").
bool strToFloatGrouped(const QString &text, double &value);

// Integer text (blanks around it allowed, sign, optional "$" hex).
bool strToInt(const QString &text, qint64 &value);

// Decimal separator and thousands separator of the fixed locale.
constexpr QChar kDecimalSeparator = QLatin1Char(',');
constexpr QChar kThousandSeparator = QLatin1Char('.');

} // namespace qz::text
