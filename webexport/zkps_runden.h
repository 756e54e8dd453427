#pragma once

// The roundings of the web-edition export's computed values.

namespace qz::webexport {

// x rounded to n decimals, half away from zero on the decimal value (as the
// fixed-point text of x with n decimals reads).
double Runde_auf_Stellen(int n, double x);
// A share or percentage as a whole number: x is first rounded to two
// decimals; .50 goes to the even neighbour, more than .50 up, less down
// (2.50 gives 2, 3.50 gives 4, 2.51 gives 3).
double Runde_Ganzzahl(double x);
// x rounded to a whole number, half to even.
double Runde_Halb_Gerade(double x);

} // namespace qz::webexport
