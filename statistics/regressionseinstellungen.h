#pragma once

#include <vector>

// The settings of a regression's computation and outlier marking (not
// stored; these are the defaults the form shows).
struct Regressionseinstellungen {
    // the start-value grid: 10^-Exponent_Unten to 10^+Exponent_Oben
    int Exponent_Unten = 3;
    int Exponent_Oben = 3;
    // about this many contracts per unknown in the grid search
    int Richtwert = 2;
    // the multipliers per power of ten: "1 Test mit" Einzeltest, "2 Tests (4, 8)",
    // "3 Tests (3, 6, 9)", "4 Tests (2,  4,  6,  9)", "9 Tests (1..9)"
    enum Tests { Ein_Test = 0, Zwei_Tests, Drei_Tests, Vier_Tests, Neun_Tests };
    Tests Testoption = Neun_Tests;
    int Einzeltest = 1;
    int Iterationen = 50;
    int Epsilon = 3; // stop when every correction is below 10^-Epsilon
    int Prozent = 30; // the percentage band
    int Sigma = 3; // the standard-deviation band
    // which rows the outlier marking checks: all (after a reset of every
    // mark), those not marked by hand, those not marked by hand or by the test
    enum Pruefung { Alle = 0, Nicht_Manuell, Nicht_Markiert };
    Pruefung Pruefmodus = Alle;

    // The multipliers of the option, from the most negative to the most
    // positive.
    std::vector<int> Multiplikatoren() const;
};
