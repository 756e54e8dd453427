#pragma once

// The chart of a derivation page: draws the series of the derivation chart
// (x as dates on the bottom axis "Vertragsdatum", the land price change on
// the left; or x as plain values, with the titles the page sets), and serves the view controls: zoom to 120 % and 80 %, the
// standard view, shifts of the axes by 10 % of their span, point labels
// and legend on and off; it saves itself as a PNG picture. The points of
// every series that is not a line carry their label (register number/year
// of a hit, else the value), a text item placed over its point, which
// follows zoom and shifts and is hidden outside the plot area.

#include "derivations/ableitungsdiagramm.h"

#include <QChartView>
#include <QScatterSeries>

#include <vector>

class QDateTimeAxis;
class QGraphicsSimpleTextItem;
class QXYSeries;
class QValueAxis;

class Ableitungschart : public QChartView
{
    Q_OBJECT
public:
    explicit Ableitungschart(QWidget *parent = nullptr, bool Datumsachse = true);

    // The titles of the axes.
    void Achsen_Beschriften(const QString &X, const QString &Y);

    // Removes every series and draws these anew; the axes span the points.
    void Zeichnen(const QList<qz::derivations::Diagrammreihe> &Reihen);
    void Zoomen(double Faktor);
    void Standardansicht();
    // Shifts the horizontal (or vertical) axis by a share of its span.
    void Verschieben(bool Horizontal, double Anteil);
    void Beschriftung_Umschalten();
    bool Beschriftung_Sichtbar() const { return m_beschriftung; }
    // The point labels: the text items over the points, in drawing order.
    QList<QGraphicsSimpleTextItem *> Punktbeschriftungen() const;
    void Legende_Umschalten();
    bool Verschoben() const { return m_verschoben; }
    bool Als_PNG_Speichern(const QString &Datei);

    // The marker of a stored symbol code and the colour of a stored colour value.
    static QScatterSeries::MarkerShape Punktform(int Symbol);
    static QColor Farbe(quint32 Farbwert);

    QDateTimeAxis *Achse_X; // null with plain x values
    QValueAxis *Achse_Xwert; // null with dates
    QValueAxis *Achse_Y;

signals:
    void Ansicht_Geaendert(bool verschoben);
    void Doppelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Puts every label over its point (after a redraw, a change of the
    // axes or of the plot area).
    void Beschriftungen_Platzieren();
    // The position of an x value on the x axis (milliseconds for dates).
    double Position_X(double x) const;

    struct Marke {
        QXYSeries *Reihe;
        QPointF Punkt;
        QGraphicsSimpleTextItem *Text;
    };
    std::vector<Marke> m_marken;
    bool m_verschoben = false;
    bool m_beschriftung = false;
    double m_xmin = 0, m_xmax = 1, m_ymin = 0, m_ymax = 1;
};
