#pragma once

// The point chart of the diagram window and of the viewer of stored charts:
// scatter series of contracts over a value or a date axis, each point
// labelled "number/year"; zoom, standard view, shifts of the axes by a
// share of their span, point labels and legend on and off; it is saved as
// a PNG picture or as a stored chart file and read back from one. A series
// of more points than Qt Charts draws in reasonable time (one graphics item
// each) keeps its points itself and paints them as one item, without point
// labels.

#include "diagrams/diagrammdatei.h"
#include "diagrams/ui/chartbindung.h"

#include <QChartView>
#include <QScatterSeries>

#include <vector>

class QAbstractAxis;
class QDateTimeAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;

class TDiagrammChart : public QChartView
{
    Q_OBJECT
public:
    static constexpr qsizetype kEinzelnGezeichnet = 10000;

    explicit TDiagrammChart(QWidget *parent = nullptr);

    // Removes every series (and their labels).
    void Reihen_Entfernen();
    // The bottom axis as a date axis ("MM/yy") or a value axis.
    void X_als_Datum(bool Datum);
    bool X_Datum() const { return m_xDatum; }
    // The number format of an axis by a characteristic's pattern (codes 1-3: dates).
    void Setze_Achsenformat(Qt::Orientation Richtung, int Code);
    void Setze_Achsentitel(const QString &X, const QString &Y);
    void Setze_Titel(const QString &Titel);
    // A scatter series: x as day numbers on a date axis; style 0-8, colour
    // $00BBGGRR, point size 3. Above kEinzelnGezeichnet points the series
    // stays empty and its points are painted by one item of this chart.
    QScatterSeries *Reihe_Hinzufuegen(const QString &Titel, quint32 Farbe, int Stil, const QList<QPointF> &Punkte,
                                      const QStringList &Beschriftungen);
    // The bottom axis bounds of the last series; the left axis follows all points.
    void Setze_X_Grenzen(double Min, double Max);
    void Standardansicht();
    void Zoomen(double Faktor);
    void Verschieben(bool Horizontal, double Prozent);
    // Zoom, standard view and shifts of this chart for the settings dialog.
    qz::diagrams::Chartsteuerung Steuerung();
    void Beschriftung_Setzen(bool An);
    void Legende_Setzen(bool An);
    // The point labels over the points, in drawing order.
    QList<QGraphicsSimpleTextItem *> Punktbeschriftungen() const;

    bool Als_PNG_Speichern(const QString &Datei);
    qz::diagrams::Diagrammdatei Als_Datei() const;
    void Aus_Datei(const qz::diagrams::Diagrammdatei &Datei);

signals:
    void Ansicht_Geaendert(bool verschoben);
    void Doppelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    class Punktwolke;

    void Beschriftungen_Platzieren();
    void Grenzen_Berechnen();
    // The axes' bounds in the series' units (dates in ms since the epoch).
    void Achsbereich(double &X0, double &X1, double &Y0, double &Y1) const;
    Punktwolke *Wolke(const QAbstractSeries *Reihe) const;

    struct Marke {
        QXYSeries *Reihe;
        QPointF Punkt;
        QGraphicsSimpleTextItem *Text;
    };
    std::vector<Marke> m_marken;
    std::vector<Punktwolke *> m_wolken;
    QAbstractAxis *m_x = nullptr;
    QValueAxis *m_xWert = nullptr;
    QDateTimeAxis *m_xZeit = nullptr;
    QValueAxis *m_y = nullptr;
    bool m_xDatum = false;
    QString m_xFormat, m_yFormat;
    double m_xmin = 0, m_xmax = 1, m_ymin = 0, m_ymax = 1;
    bool m_xGesetzt = false;
};
