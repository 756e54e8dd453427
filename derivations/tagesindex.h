#pragma once

// The land price index of a group at any day: the group's index function
// at the day (its change, 3 places) applied to the group's base index
// (2 places). Shared by the second page of the derivation window and the
// dialog of the daily index.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qz::derivations {

struct Tagesindex {
    double Aenderung = 0;
    double Index = 0;
    QString Aenderung_Text() const; // "0.000"
    QString Index_Text() const; // "0.##"
};

// Whether the parameters the kind needs are there: a always, b for the
// kinds 1 to 4, c for 3 and 4, d for 4.
bool Funktion_Vollstaendig(std::optional<int> Art, const std::array<std::optional<double>, 4> &p);

// Empty when the base index, the day or the function is missing. A
// logarithm of a day number that is not positive raises qz::EMathError.
std::optional<Tagesindex> Berechne_Tagesindex(std::optional<int> Art, const std::array<std::optional<double>, 4> &p,
                                              std::optional<double> Basisindex, const QDate &Datum);

} // namespace qz::derivations
