#pragma once

#include "statistics/analysendiagramm.h"
#include "statistics/ui/statistikdiagramme.h"

class QChart;
class QChartView;
class QXYSeries;

// The chart panel of the analyses window: draws the series of the
// analyses' chart (points, curves, bands) with axis titles and, for more
// than one series, a legend.
class TForm_StatistikGMMDiagramm : public TStatistikDiagrammflaeche
{
    Q_OBJECT
public:
    explicit TForm_StatistikGMMDiagramm(QWidget *owner = nullptr);

    void Leeren() override;
    void Zeichnen(const qz::statistics::Analysendiagramm &diagramm) override;
    int Anzahl_Reihen() const override;

    QChartView *Ansicht;
    QChart *Chart;
};
