#pragma once

#include <QList>
#include <QString>

#include <optional>

class TStatistikmodulBerechnungspalten;

// What the statistics diagram draws: the bars of the class histogram and
// the points of two or three columns.
namespace qz::statistics {

struct Histogrammbalken {
    QString Bezeichnung; // the class caption
    int Anzahl = 0;
    double X = 0; // the class middle
    double Breite = 0; // the class width
};

// One bar per class in list order: the active rows whose class number lies
// within the list (repeated rows too).
QList<Histogrammbalken> Histogramm(const TStatistikmodulBerechnungspalten &matrix);

struct Diagrammpunkt {
    double X = 0, Y = 0, Z = 0;
};
// The points of the active rows that hold a number (a date as its day
// number) in every chosen column; z < 0: no third column.
QList<Diagrammpunkt> Punkte(const TStatistikmodulBerechnungspalten &matrix, int x, int y, int z = -1);

// The axis range: 0.98 times the smallest to 1.02 times the largest value.
struct Achsenbereich {
    double Min = 0, Max = 0;
};
std::optional<Achsenbereich> Bereich(const QList<double> &werte);

} // namespace qz::statistics
