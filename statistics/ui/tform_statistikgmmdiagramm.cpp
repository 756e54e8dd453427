/*
 * Draws an analysis chart with Qt Charts: Zeichnen discards the previous picture, builds new axes,
 * turns each Diagrammreihe into a scatter or line series and finally fits the axes to the extent
 * of the points. The QChart owns series and axes and they are replaced on every call, so no
 * pointer to one may be kept across Leeren or Zeichnen. With X_Datum set, the x values stay plain
 * numbers while the limits are collected and become points in time only where Qt receives them.
 */
#include "statistics/ui/tform_statistikgmmdiagramm.h"

#include "platform/text/germanlocale.h"
#include "statistics/diagrammeinheit.h"
#include "statistics/tstatistikmodulberechnungswert.h"
#include "statistics/ui/analysenwidgets.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using namespace qz::statistics;

namespace {

// Several styles share one Qt shape, so both Dreieck values look alike, as do Stern, Kreuz and
// Diagonalkreuz. A style not listed is drawn as a rotated rectangle.
QScatterSeries::MarkerShape form(int symbol)
{
    switch (Punktstil_Aus_Symbol(qint16(symbol))) {
    case Punktstil::Rechteck: return QScatterSeries::MarkerShapeRectangle;
    case Punktstil::Kreis:
    case Punktstil::Punkt: return QScatterSeries::MarkerShapeCircle;
    case Punktstil::Dreieck:
    case Punktstil::Dreieck_Unten: return QScatterSeries::MarkerShapeTriangle;
    case Punktstil::Stern:
    case Punktstil::Kreuz:
    case Punktstil::Diagonalkreuz: return QScatterSeries::MarkerShapeStar;
    default: return QScatterSeries::MarkerShapeRotatedRectangle;
    }
}

} // namespace

TForm_StatistikGMMDiagramm::TForm_StatistikGMMDiagramm(QWidget *owner)
    : TStatistikDiagrammflaeche(owner)
{
    setObjectName(QStringLiteral("Form_StatistikGMMDiagramm"));
    setWindowFlags(Qt::Widget);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Chart = new QChart;
    Chart->legend()->hide();
    // numbers on the axes as the program writes them: 570.075,00
    Chart->setLocale(qz::text::germanLocale());
    Chart->setLocalizeNumbers(true);
    Ansicht = new QChartView(Chart, this);
    Ansicht->setObjectName(QStringLiteral("Chart"));
    Ansicht->setRenderHint(QPainter::Antialiasing);
    v->addWidget(Ansicht);
}

int TForm_StatistikGMMDiagramm::Anzahl_Reihen() const
{
    return int(Chart->series().size());
}

void TForm_StatistikGMMDiagramm::Leeren()
{
    // removeAllSeries deletes the series itself, while removeAxis hands the axis back to the
    // caller, hence the delete in the loop.
    Chart->removeAllSeries();
    for (QAbstractAxis *a : Chart->axes())
        Chart->removeAxis(a), delete a;
    Chart->legend()->hide();
}

void TForm_StatistikGMMDiagramm::Zeichnen(const Analysendiagramm &d)
{
    Leeren();
    QAbstractAxis *x = nullptr;
    if (d.X_Datum) {
        auto *a = new QDateTimeAxis;
        a->setFormat(QStringLiteral("dd.MM.yyyy"));
        // upright: the dates whole also in a narrow pane
        a->setLabelsAngle(-90);
        x = a;
    } else
        x = new QValueAxis;
    auto *y = new QValueAxis;
    x->setTitleText(d.X_Titel);
    y->setTitleText(d.Y_Titel);
    Chart->addAxis(x, Qt::AlignBottom);
    Chart->addAxis(y, Qt::AlignLeft);
    // QDateTimeAxis expects milliseconds since the epoch, so date values are converted for each
    // point; other values pass unchanged.
    auto xWert = [&d](double w) {
        return d.X_Datum ? double(TStatistikmodulBerechnungsWertDatum::Zeitpunkt(w).toMSecsSinceEpoch()) : w;
    };
    // The limits are kept in the unconverted x values. The first point of the first non-empty
    // series sets all four, so the starting zeros never enter the range.
    double yMin = 0, yMax = 0, xMin = 0, xMax = 0;
    bool erster = true;
    for (const Diagrammreihe &r : d.Reihen) {
        QXYSeries *s = nullptr;
        const QColor farbe = ui::Farbe(r.Farbe);
        if (r.Art == Diagrammreihe::Punktwolke) {
            auto *p = new QScatterSeries;
            p->setMarkerShape(form(r.Symbol));
            p->setMarkerSize(7);
            p->setColor(farbe);
            p->setBorderColor(farbe);
            s = p;
        } else {
            auto *l = new QLineSeries;
            l->setColor(farbe);
            s = l;
        }
        s->setName(r.Titel);
        for (const Kurvenpunkt &p : r.Punkte) {
            s->append(xWert(p.x), p.y);
            if (erster)
                xMin = xMax = p.x, yMin = yMax = p.y, erster = false;
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
        }
        // A series can be attached only to axes of the same chart, and its legend markers exist
        // only once the chart has it, so this call comes before both.
        Chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        for (QLegendMarker *m : Chart->legend()->markers(s))
            m->setVisible(r.Legende);
    }
    // the axes of the points, else of everything drawn
    if (d.X_Bereich)
        xMin = std::min(xMin, d.X_Bereich->first), xMax = std::max(xMax, d.X_Bereich->second);
    // As with X_Bereich, the given range can only widen: points from 10 to 20 and a range of 0 to
    // 15 give an axis from 0 to 20.
    if (d.Y_Bereich)
        yMin = std::min(yMin, d.Y_Bereich->first), yMax = std::max(yMax, d.Y_Bereich->second);
    // Without a single point the axes keep Qt's default range, even if a range was given.
    if (!erster) {
        // Equal values would leave an axis without height: points all at 5 give 4 to 6. The
        // numeric x axis extends upwards only, to 5 to 6.
        if (yMax == yMin)
            yMin -= 1, yMax += 1;
        y->setRange(yMin, yMax);
        if (d.X_Datum)
            static_cast<QDateTimeAxis *>(x)->setRange(TStatistikmodulBerechnungsWertDatum::Zeitpunkt(xMin),
                                                      TStatistikmodulBerechnungsWertDatum::Zeitpunkt(xMax));
        else
            static_cast<QValueAxis *>(x)->setRange(xMin, xMax == xMin ? xMin + 1 : xMax);
    }
    Chart->legend()->setVisible(d.Legende);
    Chart->legend()->setAlignment(Qt::AlignBottom);
}
