/*
 * Draws derivation series as a Qt chart with an optional text label per scatter point and lets the
 * user zoom and shift the view. Zeichnen builds the series, records the padded extent of the
 * points in m_xmin to m_ymax and hands over to Standardansicht, which sets the axes from it and
 * can be called again later to undo zooming. A change of an axis range or of the plot area leads
 * to Beschriftungen_Platzieren, so the labels in m_marken follow without the view methods calling
 * it. Ansicht_Geaendert tells listeners whether the view has left the standard one.
 */
#include "derivations/ui/ableitungschart.h"

#include "platform/text/germanlocale.h"
#include "statistics/diagrammeinheit.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPixmap>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qz::derivations;
using namespace qz::statistics;

namespace {

// Turns a day count with 1899-12-30 as day 0 into UTC milliseconds since 1970, rounded to the
// millisecond. Day 25569 gives 0, day 25569.5 gives 43200000. UTC keeps daylight saving shifts out
// of the axis.
qint64 acMsec(double tage)
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return null.toMSecsSinceEpoch() + qint64(std::llround(tage * 86400000.0));
}

QColor acFarbe(quint32 farbwert)
{
    return QColor::fromRgb(Rgb_Aus_Farbwert(farbwert));
}

// Several point styles share a marker shape: a downward triangle appears like an upright one, and
// both crosses become stars.
QScatterSeries::MarkerShape acForm(int symbol)
{
    switch (Punktstil_Aus_Symbol(qint16(symbol))) {
    case Punktstil::Rechteck: return QScatterSeries::MarkerShapeRectangle;
    case Punktstil::Kreis:
    case Punktstil::Punkt: return QScatterSeries::MarkerShapeCircle;
    case Punktstil::Dreieck:
    case Punktstil::Dreieck_Unten: return QScatterSeries::MarkerShapeTriangle;
    case Punktstil::Kreuz:
    case Punktstil::Diagonalkreuz:
    case Punktstil::Stern: return QScatterSeries::MarkerShapeStar;
    case Punktstil::Raute: return QScatterSeries::MarkerShapeRotatedRectangle;
    }
    return QScatterSeries::MarkerShapeRotatedRectangle;
}

} // namespace

QScatterSeries::MarkerShape Ableitungschart::Punktform(int Symbol)
{
    return acForm(Symbol);
}

QColor Ableitungschart::Farbe(quint32 Farbwert)
{
    return acFarbe(Farbwert);
}

// Exactly one of the two x axes is created and the other pointer stays null; the remaining methods
// choose their branch by that. The chart takes ownership of the axes added to it.
Ableitungschart::Ableitungschart(QWidget *parent, bool Datumsachse)
    : QChartView(new QChart, parent)
    , Achse_X(Datumsachse ? new QDateTimeAxis : nullptr)
    , Achse_Xwert(Datumsachse ? nullptr : new QValueAxis)
    , Achse_Y(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    QLinearGradient verlauf(0, 0, 0, 1);
    verlauf.setCoordinateMode(QGradient::ObjectBoundingMode);
    verlauf.setColorAt(0, QColor(0xF4, 0xF4, 0xFF));
    verlauf.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    c->setBackgroundBrush(verlauf);
    c->legend()->setAlignment(Qt::AlignTop);
    c->legend()->setVisible(false);
    // numbers on the axes as the program writes them: 570.075,00
    c->setLocale(qz::text::germanLocale());
    c->setLocalizeNumbers(true);
    if (Achse_X) {
        Achse_X->setTitleText(QStringLiteral("Vertragsdatum"));
        Achse_X->setFormat(QStringLiteral("dd.MM.yyyy"));
        Achse_X->setGridLineVisible(false);
        Achse_X->setLabelsAngle(-90);
        c->addAxis(Achse_X, Qt::AlignBottom);
        connect(Achse_X, &QDateTimeAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
    } else {
        Achse_Xwert->setGridLineVisible(false);
        Achse_Xwert->setLabelFormat(QStringLiteral("%.2f"));
        c->addAxis(Achse_Xwert, Qt::AlignBottom);
        connect(Achse_Xwert, &QValueAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
    }
    Achse_Y->setTitleText(QStringLiteral("Bodenpreisänderung (BoPÄ)"));
    Achse_Y->setLabelFormat(QStringLiteral("%.2f"));
    Achse_Y->setGridLineVisible(false);
    QFont fett = Achse_Y->labelsFont();
    fett.setBold(true);
    Achse_Y->setLabelsFont(fett);
    c->addAxis(Achse_Y, Qt::AlignLeft);
    connect(c, &QChart::plotAreaChanged, this, [this] { Beschriftungen_Platzieren(); });
    connect(Achse_Y, &QValueAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
}

void Ableitungschart::Zeichnen(const QList<Diagrammreihe> &Reihen)
{
    QChart *c = chart();
    // The marks must go before the series: they hold pointers to series that removeAllSeries
    // deletes, and an axis or plot area signal in between would place labels by them.
    for (const Marke &m : m_marken)
        delete m.Text;
    m_marken.clear();
    c->removeAllSeries();
    c->setTitle(QString());
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
    for (const Diagrammreihe &r : Reihen) {
        QXYSeries *s = nullptr;
        if (r.Linie) {
            auto *l = new QLineSeries;
            QPen stift(acFarbe(r.Farbe));
            stift.setWidth(r.Gepunktet ? 1 : 2);
            if (r.Gepunktet)
                stift.setStyle(Qt::DotLine);
            l->setPen(stift);
            s = l;
        } else {
            auto *p = new QScatterSeries;
            p->setMarkerShape(acForm(r.Symbol));
            // Point and circle share the round marker and differ by size alone.
            p->setMarkerSize(Punktstil_Aus_Symbol(qint16(r.Symbol)) == Punktstil::Punkt ? 5 : 8);
            p->setColor(acFarbe(r.Farbe));
            p->setBorderColor(acFarbe(r.Farbe).darker(150));
            s = p;
        }
        s->setName(r.Titel);
        for (const Diagrammpunkt &pt : r.Punkte) {
            const QPointF punkt(Position_X(pt.x), pt.y);
            s->append(punkt);
            if (!r.Linie) {
                // A child item of the chart, so positions from mapToPosition apply directly. It
                // stays hidden until Beschriftungen_Platzieren has given it a place.
                auto *text = new QGraphicsSimpleTextItem(
                    pt.Beschriftung.isEmpty() ? QString::number(pt.y, 'f', 2) : pt.Beschriftung, c);
                text->setZValue(20);
                text->setBrush(acFarbe(r.Farbe).darker(200));
                QFont klein = text->font();
                klein.setPointSizeF(klein.pointSizeF() * 0.85);
                text->setFont(klein);
                text->setVisible(false);
                m_marken.push_back({s, punkt, text});
            }
            // The extent stays in the unit of the input, days for dates; Standardansicht converts
            // it to milliseconds.
            xmin = std::min(xmin, pt.x), xmax = std::max(xmax, pt.x);
            ymin = std::min(ymin, pt.y), ymax = std::max(ymax, pt.y);
        }
        c->addSeries(s);
        // An axis can be attached, and legend markers exist, only after the series belongs to the
        // chart.
        s->attachAxis(Achse_X ? static_cast<QAbstractAxis *>(Achse_X) : Achse_Xwert);
        s->attachAxis(Achse_Y);
        if (!r.In_Legende)
            for (QLegendMarker *m : c->legend()->markers(s))
                m->setVisible(false);
    }
    // Still inverted infinities mean that no point was drawn; the axes then start from 0 to 1.
    if (xmin > xmax) {
        xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    }
    // Margins of 5 % in x and 8 % in y, with a minimum span so that a single point does not
    // collapse the axis. One date gets 30 * 0.05 = 1.5 days on each side, one plain value of 200
    // gets max(20, 1) * 0.05 = 1, and equal y values get 0.1 * 0.08 = 0.008.
    const double rx =
        (Achse_X ? std::max(xmax - xmin, 30.0) : std::max(xmax - xmin, std::max(std::fabs(xmax) * 0.1, 1.0))) * 0.05;
    const double ry = std::max(ymax - ymin, 0.1) * 0.08;
    m_xmin = xmin - rx, m_xmax = xmax + rx, m_ymin = ymin - ry, m_ymax = ymax + ry;
    Standardansicht();
    Beschriftungen_Platzieren();
}

QList<QGraphicsSimpleTextItem *> Ableitungschart::Punktbeschriftungen() const
{
    QList<QGraphicsSimpleTextItem *> l;
    for (const Marke &m : m_marken)
        l << m.Text;
    return l;
}

// Recomputes each label from its data point instead of moving it along, so repeated zooming adds
// up no error. Labels of points outside the plot area are hidden because they would lie over the
// axes or the title.
void Ableitungschart::Beschriftungen_Platzieren()
{
    const QRectF flaeche = chart()->plotArea();
    for (const Marke &m : m_marken) {
        const QPointF p = chart()->mapToPosition(m.Punkt, m.Reihe);
        const bool zeigen = m_beschriftung && flaeche.contains(p);
        m.Text->setVisible(zeigen);
        if (zeigen) {
            // centred above the point
            const QRectF r = m.Text->boundingRect();
            m.Text->setPos(p.x() - r.width() / 2, p.y() - r.height() - 4);
        }
    }
}

double Ableitungschart::Position_X(double x) const
{
    return Achse_X ? double(acMsec(x)) : x;
}

void Ableitungschart::Achsen_Beschriften(const QString &X, const QString &Y)
{
    if (Achse_X)
        Achse_X->setTitleText(X);
    else
        Achse_Xwert->setTitleText(X);
    Achse_Y->setTitleText(Y);
}

void Ableitungschart::mouseDoubleClickEvent(QMouseEvent *e)
{
    QChartView::mouseDoubleClickEvent(e);
    emit Doppelklick();
}

void Ableitungschart::Standardansicht()
{
    if (Achse_X) {
        Achse_X->setRange(QDateTime::fromMSecsSinceEpoch(acMsec(m_xmin), Qt::UTC),
                          QDateTime::fromMSecsSinceEpoch(acMsec(m_xmax), Qt::UTC));
        // Roughly one tick per 30 days, between 2 and 10: a range of 99 days gives 3 + 1 = 4.
        Achse_X->setTickCount(std::clamp(int((m_xmax - m_xmin) / 30) + 1, 2, 10));
    } else {
        Achse_Xwert->setRange(m_xmin, m_xmax);
    }
    Achse_Y->setRange(m_ymin, m_ymax);
    // ticks at round values, each with the decimals its step needs
    Achse_Y->applyNiceNumbers();
    // Decimals follow from the tick step: 0.05 has a -log10 of about 1.3 and gets 2 places, 0.1
    // gets 1 and 20 gets 0. The 1e-9 keeps floating-point noise from giving a power of ten one
    // place too many.
    const double schritt = (Achse_Y->max() - Achse_Y->min()) / std::max(1, Achse_Y->tickCount() - 1);
    const int stellen = schritt > 0 ? std::clamp(int(std::ceil(-std::log10(schritt) - 1e-9)), 0, 6) : 2;
    Achse_Y->setLabelFormat(QStringLiteral("%.%1f").arg(stellen));
    m_verschoben = false;
    // the axes' labels changed: their room is measured anew
    chart()->layout()->invalidate();
    chart()->layout()->activate();
    emit Ansicht_Geaendert(false);
}

void Ableitungschart::Zoomen(double Faktor)
{
    chart()->zoom(Faktor);
    m_verschoben = true;
    emit Ansicht_Geaendert(true);
}

// A positive share moves the visible range to larger values: 0 to 200 with 0.1 becomes 20 to 220.
// Both new ends are computed from the old range before setRange applies.
void Ableitungschart::Verschieben(bool Horizontal, double Anteil)
{
    if (Horizontal && Achse_Xwert) {
        const double d = (Achse_Xwert->max() - Achse_Xwert->min()) * Anteil;
        Achse_Xwert->setRange(Achse_Xwert->min() + d, Achse_Xwert->max() + d);
    } else if (Horizontal) {
        const qint64 a = Achse_X->min().toMSecsSinceEpoch(), b = Achse_X->max().toMSecsSinceEpoch();
        const qint64 d = qint64(double(b - a) * Anteil);
        Achse_X->setRange(QDateTime::fromMSecsSinceEpoch(a + d, Qt::UTC),
                          QDateTime::fromMSecsSinceEpoch(b + d, Qt::UTC));
    } else {
        const double d = (Achse_Y->max() - Achse_Y->min()) * Anteil;
        Achse_Y->setRange(Achse_Y->min() + d, Achse_Y->max() + d);
    }
    m_verschoben = true;
    emit Ansicht_Geaendert(true);
}

void Ableitungschart::Beschriftung_Umschalten()
{
    m_beschriftung = !m_beschriftung;
    Beschriftungen_Platzieren();
}

void Ableitungschart::Legende_Umschalten()
{
    chart()->legend()->setVisible(!chart()->legend()->isVisible());
    update();
}

// Saves the widget as it currently looks, with its zoom, labels and legend; false when writing
// fails.
bool Ableitungschart::Als_PNG_Speichern(const QString &Datei)
{
    return grab().save(Datei, "PNG");
}
