/*
 * Pure arithmetic on plain numbers: Neues_Baujahr picks the reference year, passes it to
 * Fiktives_Baujahr and takes a 0 from there as the sign to use the reference year itself.
 */
#include "buildings/kernsanierung.h"

#include <algorithm>
#include <cmath>

namespace qz::buildings::kernsanierung {

Anteile Standardanteile(int Alter_bei_Sanierung, int GND)
{
    if (GND <= 0)
        return {10, 5, 5};
    const double verhaeltnis = static_cast<double>(Alter_bei_Sanierung) / GND * 100;
    if (verhaeltnis >= 20)
        return {10, 5, 5};
    // An age of 8 with a GND of 80 is 10 percent, so f is 0.5 and the shares are 5, 2 and 2; a
    // negative age counts as 0.
    const double f = std::max(verhaeltnis, 0.0) / 20;
    return {static_cast<int>(std::floor(f * 10)), static_cast<int>(std::floor(f * 5)),
            static_cast<int>(std::floor(f * 5))};
}

int Fiktives_Alter(int GND, int Gesamtanteil)
{
    return static_cast<int>(std::nearbyint(GND * (Gesamtanteil / 100.0)));
}

int Fiktives_Baujahr(int Jahr, int GND, int Gesamtanteil)
{
    if (Gesamtanteil == 0 || GND == 0)
        return 0;
    return Jahr - Fiktives_Alter(GND, Gesamtanteil);
}

std::optional<int> Neues_Baujahr(const Lage &l)
{
    auto F = [&](int jahr) { return l.Nur_Lesen ? 0 : Fiktives_Baujahr(jahr, l.GND, l.Gesamtanteil); };
    if (l.Kernsanierung_Erforderlich) {
        if (!l.Assistent_Benutzt)
            return std::nullopt;
        const int f = F(l.Stichtagsjahr);
        return f == 0 ? l.Stichtagsjahr : f;
    }
    // without a renovation year there is nothing to count from
    if (!l.Jahr_Entkernung)
        return std::nullopt;
    const int J = *l.Jahr_Entkernung;
    const int f = F(J);
    if (f == 0)
        return J;
    // Tested only after the f == 0 case, so a total share of 0 still yields J when the text is
    // empty.
    if (l.Kernsaniert && l.Kernsanierung_Text_Leer)
        return std::nullopt;
    return f;
}

} // namespace qz::buildings::kernsanierung
