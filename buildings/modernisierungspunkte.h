#pragma once

// The points grid of the modernisation-points assistant: the nine
// elements with their columns, the captions and maxima per points model,
// the checks of an entry and the totals, as pure functions.

#include <QString>

#include <array>
#include <optional>

namespace qz::buildings::modernisierung {

// In the order of the grid from top to bottom.
enum Element { Dach, Fenster, Leitungen, Heizung, Aussenwaende, Modern_Baeder, Baeder, Innenausbau, Grundriss };
constexpr int kElemente = 9;

struct Spalten {
    const char *d; // points of measures carried out
    const char *u; // points of measures assumed
    const char *memo; // remark link (MEMOFELDER.ID)
};
const Spalten &Spalten_von(Element e);
// The order in which sums and checks run: windows ... floor plan, roof.
const std::array<Element, kElemente> &Pruefreihenfolge();

struct Zeile {
    QString Beschriftung;
    int Maximum = 0;
    bool Sichtbar = true;
    bool Punkte_Nullen = false; // both points columns set to 0 when the grid is set up
};
struct Raster {
    QString Titel;
    std::array<Zeile, kElemente> Zeilen;
    bool Oder_Sichtbar = true; // the "oder" between the two bathroom rows
};
// The grid of a points model (1-4 as the model order plus 1; any other
// value: the design state).
Raster Raster_fuer(int Methode);

// The points of one element; an empty column counts 0.
struct Punkte {
    std::optional<double> d;
    std::optional<double> u;
};
using Punkteraster = std::array<Punkte, kElemente>;

struct Pruefung {
    QString Meldung; // empty: the entry is accepted
    std::array<bool, kElemente> Fehlerhaft {}; // the elements the message is about
    bool Ok() const { return Meldung.isEmpty(); }
};
// The three checks after an entry, in order, stopping at the first failure:
// both bathroom rows with points, a row above its maximum, a row below 0.
Pruefung Pruefe(const Punkteraster &p, const Raster &r);

struct Summen {
    double d = 0, u = 0, gesamt = 0;
};
Summen Summiere(const Punkteraster &p);

} // namespace qz::buildings::modernisierung
