#pragma once

// The checks and tables of the condominium object page: the shares whose
// numerator exceeds the denominator, the modernisation year before the
// construction year, and the help contexts by object type.

#include <QString>
#include <QVariant>

#include <optional>

namespace qz::contract {

// The share pairs of the page: numerator and denominator column.
struct Anteilspaar {
    const char *zaehler;
    const char *nenner;
};
inline constexpr Anteilspaar kAnteilspaare[] = {{"ME_ANTEIL", "ME_VON"},
                                                {"VK_ANTEIL", "VK_VON"},
                                                {"VE_ANTEIL", "VE_VON"},
                                                {"RE_ANTEIL", "RE_VON"},
                                                {"GA_ANTEIL", "GA_VON"}};

// Both values filled and the numerator greater than the denominator.
bool Anteil_Widerspruch(const QVariant &Zaehler, const QVariant &Nenner);
QString Anteil_Meldung();

// The modernisation year to write when it lies before the construction year
// (both filled); none otherwise.
std::optional<int> Modernisierungsjahr_Korrektur(const QVariant &Baujahr, const QVariant &Modernisierungsjahr);
QString Modernisierungsjahr_Meldung(int Modernisierungsjahr, int Baujahr);

// The help contexts of the page's buttons by object type (0: none).
struct Objekthilfen {
    int sondereigentum, sondernutzung, bauteile, einrichtungen, inventar, besonderheiten, rel_kaufpreis;
};
Objekthilfen Objekthilfen_von(int Art);

} // namespace qz::contract
