#pragma once

// The display settings of any chart of the program read from and applied
// to its QChart: axis bounds, background with border and gradient, legend,
// series (title, legend entry, active, point style, colour, size, point
// labels with their font), title and footer. What Qt Charts does not draw
// (the 3D view, the marks' background and arrows, brush styles, the title's
// background) is kept with the chart as inert values, so a settings
// snapshot gives it back unchanged.

#include "diagrams/charteinstellungen.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QScatterSeries>

#include <functional>

class QChart;
class QChartView;
class QAbstractSeries;
class QXYSeries;

namespace qz::diagrams {

Charteinstellungen Chart_Lesen(QChart *Chart);
void Chart_Anwenden(QChart *Chart, const Charteinstellungen &Einstellungen);

// A font of the settings as QFont and back (with its colour).
QFont Qt_Schrift(const Chartschrift &Schrift);
Chartschrift Schrift_aus(const QFont &Font, const QColor &Farbe);

// A stored colour value ($00BBGGRR) as QColor and back.
QColor Farbe_aus_Wert(quint32 Farbwert);
quint32 Wert_aus_Farbe(const QColor &Farbe);

// Point style 0-8 (the list "Stil:") drawn on a scatter series of the colour
// and size: shapes Qt Charts knows directly, the others as marker images.
void Punktstil_Setzen(QScatterSeries *Reihe, int Stil, const QColor &Farbe, int Groesse);
int Punktstil(const QAbstractSeries *Reihe);
// The marker of a point style 0-8 as a picture of the size, drawn as the
// series draws it (the styles Qt Charts lacks are drawn with it).
QImage Markerbild(int Stil, const QColor &Farbe, int Groesse);

// The bounds of the bottom (horizontal) or the left axis as numbers (dates
// as day numbers) and their change; false without such an axis.
bool Achse_Lesen(QChart *Chart, Qt::Orientation Richtung, double &Min, double &Max);
void Achse_Setzen(QChart *Chart, Qt::Orientation Richtung, double Min, double Max);

// The footer lines drawn under the plot area (empty: none).
QStringList Fusszeilen(const QChart *Chart);

// What a chart window does on zoom, standard view and shift; charts that
// offer "Ansicht_Geaendert(bool)" report zooming and its undoing.
struct Chartsteuerung {
    std::function<void(double Faktor)> Zoomen;
    std::function<void()> Standardansicht;
    std::function<void(bool Horizontal, double Prozent)> Verschieben;
};
// The steps for a chart that brings none: QChart's zoom, undone with
// zoomReset and the bounds the first step found.
Chartsteuerung Standardsteuerung(QChartView *Chart);

} // namespace qz::diagrams
