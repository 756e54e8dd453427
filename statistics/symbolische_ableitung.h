#pragma once

#include <QString>

// The partial derivative of a formula of the statistics module's formula
// language by one of its names, as a formula of the same language that the
// parser evaluates to the derivative. Names compare without regard to the
// case of a to z; the result is simplified only where a factor or term is
// a plain 0 or 1, or both operands are numbers.
//
// Formula and name are trimmed and their letters a to z upper-cased first
// (so the result names coefficients and columns in upper case). False,
// with the reason in fehler, when either is empty, the formula is not one
// of the language, or it uses a function whose derivative has no form in
// the language; the derivative is then unchanged.
bool Symbolische_Ableitung(const QString &formel, const QString &variable, QString &ableitung, QString &fehler);
