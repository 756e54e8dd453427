#pragma once

#include "statistics/analysendiagramm.h"
#include "widgets/forms/ui/tform_std.h"

class QChart;
class QChartView;
class QXYSeries;

// The chart panel of the analyses window: draws the series of the
// analyses' chart (points, curves, bands) with axis titles and, for more
// than one series, a legend.
class TForm_StatistikGMMDiagramm : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StatistikGMMDiagramm(QWidget *owner = nullptr);

    // Frees all series.
    void Leeren();
    void Zeichnen(const qz::statistics::Analysendiagramm &diagramm);
    int Anzahl_Reihen() const;

    QChartView *Ansicht;
    QChart *Chart;
};
