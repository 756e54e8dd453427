#pragma once

// The total useful life of a building from its building standard, and the
// equipment standard of an NHK 2000 building from the shares of its five
// levels. Plain rules without data access, used by the building data page,
// the useful-life assistants and the age-depreciation dialog.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qz::buildings {

// The five NHK 2000 levels from the simplest: 0 "einfach", 1 "mittel",
// 2 "gehoben", 3 "stark gehoben", 4 "luxus".
using Stufenanteile = std::array<double, 5>;

// The entries of the equipment-standard list (AUSSTATTUNGSSTANDARD 0 .. 14).
const QStringList &Ausstattungsstandard_Texte();

// The code (0 .. 14) of the range from the lowest to the highest level
// whose share exceeds 0.001; none when no level has a share.
std::optional<int> Ausstattungsstandard_aus_Anteilen(const Stufenanteile &Anteile);

// The shares that an equipment standard without shares stands for: the
// levels of its range share 100 equally (33.33 for three levels). All zero
// for an unknown code.
Stufenanteile Vorgabeanteile(int Ausstattungsstandard);

// One level of a weighted useful life: its share in percent and its useful
// life in years.
struct GND_Stufe {
    double Anteil = 0;
    double GND = 0;
};

// Sum of share x useful life over the sum of the shares, rounded to whole
// years with halves to the even neighbour; none when the shares add up to
// no more than 0.001 (so a zero weight never divides).
std::optional<int> Gewichtete_GND(const std::vector<GND_Stufe> &Stufen);

// The spread of a standard value over its two neighbouring NHK 2010
// levels: with n its whole part (1 .. 4) and f = (x - n) x 100, level n
// gets 100 - f and level n + 1 gets f. None for n outside 1 .. 4.
struct Verteilung {
    int Stufe = 0; // n, 1 .. 4
    double Anteil_Stufe = 0;
    double Anteil_Naechste = 0;
};
std::optional<Verteilung> Verteile_Standardwert(double Standardwert);

// Which share edits of the NHK 2010 assistant take part (levels 1 .. 5 at
// 0 .. 4): with weighted levels or STANDARD -1 every level with a share;
// otherwise only the level STANDARD, whose share becomes 100 (Hundert).
struct Anteilsfelder {
    std::array<bool, 5> Aktiv {};
    int Hundert = 0; // level 1 .. 5 whose share is set to 100; 0 none
};
Anteilsfelder Setze_Anteilsfelder(bool Gewichtet, std::optional<int> Standard,
                                  const std::array<std::optional<double>, 5> &Anteile);

} // namespace qz::buildings
