#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TStatistikmodulBerechnungspalten;

// The chart of the analyses window: the fitted curves of the regressions
// ticked "Diagramm" over their one independent column, with their
// percentage curves and standard-deviation bands, and the data points of
// the analysis ticked "Punktwolke", split into active contracts and
// outliers. Computed here as series; the window draws them.
namespace qz::statistics {

struct Kurvenpunkt {
    double x = 0;
    double y = 0;
    QString Beschriftung; // register number and year of a contract
};

struct Diagrammreihe {
    enum Darstellung { Punktwolke, Linie };
    Darstellung Art = Linie;
    QString Titel;
    int Farbe = 0; // red in the lowest byte
    int Symbol = 0; // the diagram symbol of points
    bool Legende = true;
    std::vector<Kurvenpunkt> Punkte;
};

struct Analysendiagramm {
    std::vector<Diagrammreihe> Reihen;
    int X_Spalte = -1;
    int Y_Spalte = -1;
    bool X_Datum = false; // the x values are day numbers
    QString X_Titel;
    QString Y_Titel;
    bool Legende = false; // more than one series
    // the axes of the points, when points were drawn
    std::optional<std::pair<double, double>> X_Bereich, Y_Bereich;
    bool Abgebrochen = false;
};

// One analysis of the profile with its coefficient and hypothesis rows.
struct Diagrammanalyse {
    Analyse_Satz Analyse;
    std::vector<Koeffizient_Satz> Koeffizienten;
    std::vector<Hypothese_Satz> Hypothesen;
};

// A column of dates (a field column of value kind 2).
bool Ist_Datumsspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte);
// The caption of a column: a calculation column's own, else its field's.
QString Spaltentitel(const TStatistikmodulBerechnungspalten &matrix, int spalte);

// The chart of the analyses (in list order); nothing, after the refusal's
// message, when they cannot be drawn together. abbruch is polled before
// each analysis of the drawing pass; a confirmed abort returns what was
// drawn so far without axis titles.
std::optional<Analysendiagramm> Funktionsdiagramm(TStatistikmodulBerechnungspalten &matrix,
                                                  std::vector<Diagrammanalyse> &analysen,
                                                  const std::function<bool()> &abbruch = {});

// The points of two columns (the active contracts or the outliers).
Diagrammreihe Punktreihe(const TStatistikmodulBerechnungspalten &matrix, int xSpalte, int ySpalte, bool aktiv,
                         int symbol, int farbe, const QString &titel);

} // namespace qz::statistics
