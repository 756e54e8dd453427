/*
 * Checks shares and years of the condominium page and supplies the matching messages and help
 * contexts. Both checks read their input through one number parser, and a missing or unreadable
 * value means no objection.
 */
#include "contract/objektseite.h"

namespace qz::contract {

namespace {

// A value that is filled and a number.
std::optional<double> osZahl(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // A decimal comma is turned into a point, so "12,5" reads as 12.5. Text with a thousands point
    // such as "1.234,5" ends up with two points and gives none.
    const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

bool Anteil_Widerspruch(const QVariant &Zaehler, const QVariant &Nenner)
{
    const std::optional<double> z = osZahl(Zaehler);
    const std::optional<double> n = osZahl(Nenner);
    // Equal values are accepted: 1000 of 1000 is a full share, 1001 of 1000 a contradiction.
    return z && n && *z > *n;
}

QString Anteil_Meldung()
{
    return QStringLiteral("Der eingegebene Miteigentumsanteil ist größer als 100% (der Zähler ist größer als der "
                          "Nenner). Bitte heben Sie diesen Widerspruch auf.");
}

std::optional<int> Modernisierungsjahr_Korrektur(const QVariant &Baujahr, const QVariant &Modernisierungsjahr)
{
    const std::optional<double> b = osZahl(Baujahr);
    const std::optional<double> m = osZahl(Modernisierungsjahr);
    // For 1990 and 1985 the result is 1990; equal years need no correction.
    if (b && m && *m < *b)
        return static_cast<int>(*b);
    return std::nullopt;
}

QString Modernisierungsjahr_Meldung(int Modernisierungsjahr, int Baujahr)
{
    return QStringLiteral("Das Modernisierungsjahr (%1) liegt vor dem Baujahr (%2). Das Modernisierungsjahr wird auf "
                          "das Baujahr umgestellt.")
        .arg(Modernisierungsjahr)
        .arg(Baujahr);
}

// Positional, in the member order of Objekthilfen.
Objekthilfen Objekthilfen_von(int Art)
{
    switch (Art) {
    case 11:
    case 12: return {109720, 109730, 109740, 109750, 109760, 109220, 109790};
    case 13:
    case 14: return {110920, 110930, 110940, 110950, 110960, 110220, 110990};
    default: return {0, 0, 104630, 104640, 104650, 101460, 0};
    }
}

} // namespace qz::contract
