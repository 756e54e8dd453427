/*
 * Shows scatter series with a text per point and keeps the work bounded for large series.
 * Reihe_Hinzufuegen converts the points to the unit of the bottom axis, then gives a small series
 * to Qt with one text item per point, or a large one to a Punktwolke that paints it. After that
 * the bounds are computed over all points and the standard view is set. Changes of axes, plot area
 * or label settings end in Beschriftungen_Platzieren, which moves the texts and refreshes the
 * clouds. The kind of bottom axis has to be chosen before series are added, because the points are
 * converted on entry.
 */
#include "diagrams/ui/tdiagrammchart.h"

#include "diagrams/diagrammmerkmal.h"
#include "diagrams/ui/chartbindung.h"
#include "platform/text/germanlocale.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QPainter>
#include <QTimeZone>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace qz::diagrams;

namespace {

// Day number to milliseconds since 1970, the unit in which a QDateTimeAxis expects the points of
// its series: 25569 gives 0.
qint64 dcMsec(double tage)
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return null.toMSecsSinceEpoch() + qint64(std::llround(tage * 86400000.0));
}

double dcTage(double msec)
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return (msec - double(null.toMSecsSinceEpoch())) / 86400000.0;
}

// A number pattern ("###,##0.00", "#0.##") as the axis' printf format.
QString dcFormat(const QString &muster)
{
    // Only the digits after the point count: in "###,##0.00" the point is at index 7 of 10
    // characters, so 10 - 7 - 1 = 2 gives "%.2f". Without a point it is "%.0f".
    const qsizetype punkt = muster.indexOf(QLatin1Char('.'));
    const qsizetype stellen = punkt < 0 ? 0 : muster.size() - punkt - 1;
    return QStringLiteral("%.%1f").arg(stellen);
}

// A date pattern of the characteristics ("mm/yy": month and year) as the
// axis' date format ("MM/yy").
QString dcDatumsformat(const QString &muster)
{
    // Qt reads "MM" as month and "mm" as minutes. Every m becomes a month here, so a pattern with
    // minutes cannot be expressed.
    return muster.toLower().replace(QLatin1Char('m'), QLatin1Char('M'));
}

} // namespace

// The points of a large series, painted over the plot area by one item: a
// point on a pixel already taken is not painted again, so the work of a
// picture is bounded by the plot area, not by the number of points.
class TDiagrammChart::Punktwolke : public QGraphicsItem
{
public:
    Punktwolke(TDiagrammChart *Chart, QScatterSeries *Reihe_)
        : QGraphicsItem(Chart->chart())
        , Reihe(Reihe_)
        , m_chart(Chart)
    {
        // Below the point labels (20) and the footer (30), which must stay readable over the
        // points.
        setZValue(10);
    }

    QRectF boundingRect() const override { return m_flaeche; }

    void Erneuern()
    {
        // Must come before the area changes, because boundingRect returns it and the scene would
        // otherwise keep working with the old extent.
        prepareGeometryChange();
        m_flaeche = m_chart->chart()->plotArea();
        setVisible(Reihe->isVisible());
        update();
    }

    void paint(QPainter *Maler, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        m_chart->Achsbereich(x0, x1, y0, y1);
        const QRectF f = m_flaeche;
        // The negated comparisons also catch NaN; an empty range would lead to a division by zero
        // below.
        if (f.width() < 1 || f.height() < 1 || !(x1 > x0) || !(y1 > y0))
            return;
        // Drawn once per painting and stamped for each point, so its cost does not grow with the
        // series.
        const QImage marke = Markerbild(Punktstil(Reihe), Reihe->color(), std::max(4, int(Reihe->markerSize())));
        const int b = int(std::ceil(f.width())), h = int(std::ceil(f.height()));
        // One flag per pixel of the plot area, rounded up: 600.5 by 400 needs 601 columns and 400
        // rows.
        std::vector<bool> belegt(size_t(b) * size_t(h));
        const double sx = f.width() / (x1 - x0), sy = f.height() / (y1 - y0);
        const QPointF mitte(marke.width() / 2.0, marke.height() / 2.0);
        Maler->save();
        Maler->setClipRect(f);
        for (const QPointF &q : Punkte) {
            // Pixels count downwards, so the upper bound y1 lands on 0.
            const double px = (q.x() - x0) * sx, py = (y1 - q.y()) * sy;
            // Skips points outside the visible range and, through the negation, those with NaN
            // coordinates.
            if (!(px >= 0 && px <= f.width() && py >= 0 && py <= f.height()))
                continue;
            // A point exactly on the right or lower edge would index one past the end: with a
            // width of 600, px = 600 is put into column 599.
            const size_t i = size_t(std::min(h - 1, int(py))) * size_t(b) + size_t(std::min(b - 1, int(px)));
            if (belegt[i])
                continue;
            belegt[i] = true;
            Maler->drawImage(f.topLeft() + QPointF(px, py) - mitte, marke);
        }
        Maler->restore();
    }

    QScatterSeries *const Reihe;
    QList<QPointF> Punkte; // in the series' units
    // Not painted; kept by point index so that Als_Datei can write them out again.
    QStringList Beschriftungen;

private:
    TDiagrammChart *const m_chart;
    QRectF m_flaeche;
};

TDiagrammChart::TDiagrammChart(QWidget *parent)
    : QChartView(new QChart, parent)
    , m_y(new QValueAxis)
{
    setObjectName(QStringLiteral("Chart1"));
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    c->legend()->setAlignment(Qt::AlignTop);
    c->legend()->setVisible(false);
    // numbers and dates on the axes as the program writes them: 570.075,00
    c->setLocale(qz::text::germanLocale());
    c->setLocalizeNumbers(true);
    m_y->setTitleText(QStringLiteral("Y-Ache"));
    m_y->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(m_y, Qt::AlignLeft);
    // Creates both bottom axes and selects the one for numbers. The title line and the first
    // series below need m_x, and the cast holds because of this choice.
    X_als_Datum(false);
    static_cast<QValueAxis *>(m_x)->setTitleText(QStringLiteral("X-Achse"));
    connect(c, &QChart::plotAreaChanged, this, [this] { Beschriftungen_Platzieren(); });
    connect(m_y, &QValueAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
    // the series of the design: the first drawing removes it
    Reihe_Hinzufuegen(QStringLiteral("berücksichtigt"), 0x00FFFF, 7, {}, {});
}

void TDiagrammChart::X_als_Datum(bool Datum)
{
    if (!m_xWert) {
        // both bottom axes live as long as the chart; the one not in use is hidden
        m_xWert = new QValueAxis;
        m_xWert->setLabelFormat(QStringLiteral("%.2f"));
        m_xZeit = new QDateTimeAxis;
        // the date characteristics are plotted by month and year
        m_xZeit->setFormat(dcDatumsformat(Achsenformat(1)));
        for (QAbstractAxis *a : std::initializer_list<QAbstractAxis *> {m_xWert, m_xZeit}) {
            chart()->addAxis(a, Qt::AlignBottom);
            connect(a, &QAbstractAxis::visibleChanged, this, [this] { Beschriftungen_Platzieren(); });
        }
        connect(m_xWert, &QValueAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
        connect(m_xZeit, &QDateTimeAxis::rangeChanged, this, [this] { Beschriftungen_Platzieren(); });
    } else if (m_x && Datum == m_xDatum) {
        // The kind is already in use; switching again would only detach and attach the series for
        // nothing.
        return;
    }
    QAbstractAxis *alt = m_x;
    m_x = Datum ? static_cast<QAbstractAxis *>(m_xZeit) : m_xWert;
    m_xDatum = Datum;
    // Title and series move over to the new axis, but the points keep their old unit. That is why
    // Aus_Datei empties the chart before it switches.
    if (alt && alt != m_x) {
        m_x->setTitleText(alt->titleText());
        for (QAbstractSeries *s : chart()->series()) {
            s->detachAxis(alt);
            s->attachAxis(m_x);
        }
    }
    // Visibility also decides which axis Achse_Lesen and Achse_Setzen work on, so exactly one of
    // the two may be visible.
    m_xWert->setVisible(!Datum);
    m_xZeit->setVisible(Datum);
}

void TDiagrammChart::Setze_Achsenformat(Qt::Orientation Richtung, int Code)
{
    // Code 0 leaves the axis as it is.
    if (Code == 0)
        return;
    // For the bottom axis the code also selects between dates and numbers. The left axis shows
    // numbers only, so a date code for it is ignored.
    if (Richtung == Qt::Horizontal) {
        X_als_Datum(Ist_Datum(Code));
        if (Ist_Datum(Code))
            m_xZeit->setFormat(dcDatumsformat(Achsenformat(Code)));
        else if (auto *v = qobject_cast<QValueAxis *>(m_x))
            v->setLabelFormat(dcFormat(Achsenformat(Code)));
    } else if (!Ist_Datum(Code)) {
        m_y->setLabelFormat(dcFormat(Achsenformat(Code)));
    }
}

void TDiagrammChart::Setze_Achsentitel(const QString &X, const QString &Y)
{
    m_x->setTitleText(X);
    m_y->setTitleText(Y);
}

void TDiagrammChart::Setze_Titel(const QString &Titel)
{
    // Goes through the settings because Chart_Lesen prefers the stored title; one set directly on
    // the chart would be lost with the next Chart_Anwenden.
    Charteinstellungen e = Chart_Lesen(chart());
    e.Titel.Zeilen = Titel.isEmpty() ? QStringList() : QStringList {Titel};
    Chart_Anwenden(chart(), e);
}

void TDiagrammChart::Reihen_Entfernen()
{
    // Texts and clouds refer to their series, so they go first; removeAllSeries deletes the
    // series.
    for (const Marke &m : m_marken)
        delete m.Text;
    m_marken.clear();
    for (Punktwolke *w : m_wolken)
        delete w;
    m_wolken.clear();
    chart()->removeAllSeries();
    // The next series may determine the X bounds from their points again.
    m_xGesetzt = false;
}

QScatterSeries *TDiagrammChart::Reihe_Hinzufuegen(const QString &Titel, quint32 Farbe, int Stil,
                                                  const QList<QPointF> &Punkte, const QStringList &Beschriftungen)
{
    QChart *c = chart();
    auto *s = new QScatterSeries;
    s->setName(Titel);
    Punktstil_Setzen(s, Stil, Farbe_aus_Wert(Farbe), 8);
    // the labels are drawn by this chart, over their points
    s->setPointLabelsFormat(QString());
    // A new series takes over the label state, so labels switched on for an existing series also
    // appear on the added one.
    const bool beschriftet =
        std::any_of(m_marken.begin(), m_marken.end(), [](const Marke &m) { return m.Reihe->pointLabelsVisible(); });
    QList<QPointF> punkte;
    punkte.reserve(Punkte.size());
    const bool einzeln = Punkte.size() <= kEinzelnGezeichnet;
    for (qsizetype i = 0; i < Punkte.size(); ++i) {
        // Dates arrive as day numbers and are stored in milliseconds; this runs once, at the
        // moment of adding.
        const QPointF p(m_xDatum ? double(dcMsec(Punkte[i].x())) : Punkte[i].x(), Punkte[i].y());
        punkte << p;
        if (!einzeln)
            continue;
        // A label list shorter than the points gives empty texts. The chart is the parent of the
        // item, and Reihen_Entfernen deletes it earlier when the series go.
        auto *text = new QGraphicsSimpleTextItem(i < Beschriftungen.size() ? Beschriftungen[i] : QString(), c);
        text->setZValue(20);
        text->setVisible(false);
        m_marken.push_back({s, p, text});
    }
    if (einzeln) {
        s->append(punkte);
    } else {
        // The Qt series stays without points here and supplies only name, colour, marker,
        // visibility and legend entry.
        auto *w = new Punktwolke(this, s);
        w->Punkte = std::move(punkte);
        w->Beschriftungen = Beschriftungen;
        m_wolken.push_back(w);
        // Looks the cloud up on each signal instead of holding its pointer, because
        // Reihen_Entfernen deletes the clouds before the series.
        const auto neu = [this, s] {
            if (Punktwolke *w = Wolke(s))
                w->update();
        };
        connect(s, &QXYSeries::colorChanged, this, neu);
        connect(s, &QScatterSeries::markerSizeChanged, this, neu);
        connect(s, &QScatterSeries::markerShapeChanged, this, neu);
    }
    // A series can be attached to an axis only once it belongs to the chart.
    c->addSeries(s);
    s->attachAxis(m_x);
    s->attachAxis(m_y);
    s->setPointLabelsVisible(beschriftet);
    connect(s, &QXYSeries::pointLabelsVisibilityChanged, this, [this] { Beschriftungen_Platzieren(); });
    connect(s, &QXYSeries::pointLabelsFontChanged, this, [this] { Beschriftungen_Platzieren(); });
    connect(s, &QXYSeries::pointLabelsColorChanged, this, [this] { Beschriftungen_Platzieren(); });
    connect(s, &QAbstractSeries::visibleChanged, this, [this] { Beschriftungen_Platzieren(); });
    // Every added series widens the bounds and resets the view, so a zoom does not survive the
    // adding.
    Grenzen_Berechnen();
    Standardansicht();
    return s;
}

void TDiagrammChart::Grenzen_Berechnen()
{
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    const auto nehmen = [&](const QList<QPointF> &punkte) {
        for (const QPointF &p : punkte) {
            // The bounds are kept in day numbers, as Achse_Setzen expects them, while the points
            // of a date axis are in milliseconds.
            const double x = m_xDatum ? dcTage(p.x()) : p.x();
            xlo = std::min(xlo, x), xhi = std::max(xhi, x);
            ylo = std::min(ylo, p.y()), yhi = std::max(yhi, p.y());
        }
    };
    for (QAbstractSeries *a : chart()->series())
        if (auto *s = qobject_cast<QXYSeries *>(a))
            nehmen(s->points());
    // The series of a cloud has no points of its own, so they are taken from the cloud.
    for (const Punktwolke *w : m_wolken)
        nehmen(w->Punkte);
    // The infinities are unchanged when there is no point at all; 0 to 1 then gives a usable empty
    // chart.
    if (xlo > xhi)
        xlo = 0, xhi = 1, ylo = 0, yhi = 1;
    if (!m_xGesetzt) {
        m_xmin = xlo;
        m_xmax = xhi;
        // A range of zero width cannot be shown: a single X value of 5 becomes 4 to 6.
        if (m_xmin == m_xmax)
            m_xmin -= 1, m_xmax += 1;
    }
    // the left axis scales itself over every point
    const double rand = std::max((yhi - ylo) * 0.05, std::abs(yhi) * 0.02 + 0.5);
    // Values from 10 to 30 give a margin of max(1, 1.1) = 1.1, so the axis runs from 8.9 to 31.1.
    // The constant 0.5 keeps the range open when all values are equal.
    m_ymin = ylo - rand;
    m_ymax = yhi + rand;
}

void TDiagrammChart::Setze_X_Grenzen(double Min, double Max)
{
    m_xmin = Min;
    m_xmax = Max;
    if (m_xmin == m_xmax)
        m_xmin -= 1, m_xmax += 1;
    // From now on added series leave the X bounds alone, until Reihen_Entfernen clears the flag.
    // For a date axis the bounds are day numbers.
    m_xGesetzt = true;
    Grenzen_Berechnen();
    Standardansicht();
}

void TDiagrammChart::Standardansicht()
{
    // Qt's own zoom is undone first; afterwards it would overwrite the bounds set below.
    chart()->zoomReset();
    Achse_Setzen(chart(), Qt::Horizontal, m_xmin, m_xmax);
    Achse_Setzen(chart(), Qt::Vertical, m_ymin, m_ymax);
    // The layout is carried out at once, so that the labels are placed in the new plot area and
    // not in the previous one.
    chart()->layout()->invalidate();
    chart()->layout()->activate();
    Beschriftungen_Platzieren();
    emit Ansicht_Geaendert(false);
}

void TDiagrammChart::Zoomen(double Faktor)
{
    chart()->zoom(Faktor);
    emit Ansicht_Geaendert(true);
}

void TDiagrammChart::Verschieben(bool Horizontal, double Prozent)
{
    const Qt::Orientation r = Horizontal ? Qt::Horizontal : Qt::Vertical;
    double lo = 0, hi = 0;
    if (!Achse_Lesen(chart(), r, lo, hi))
        return;
    // 0 to 200 moved by 10 percent becomes 20 to 220; the width of the range stays the same.
    const double d = (hi - lo) * Prozent / 100.0;
    Achse_Setzen(chart(), r, lo + d, hi + d);
    emit Ansicht_Geaendert(true);
}

Chartsteuerung TDiagrammChart::Steuerung()
{
    Chartsteuerung s;
    // The functions hold this chart as a plain pointer and must not outlive it.
    s.Zoomen = [this](double f) { Zoomen(f); };
    s.Standardansicht = [this] { Standardansicht(); };
    s.Verschieben = [this](bool h, double p) { Verschieben(h, p); };
    return s;
}

void TDiagrammChart::Beschriftung_Setzen(bool An)
{
    // Qt's flag serves only as a switch. A series drawn as a cloud accepts it too, but has no text
    // items and shows no labels.
    for (QAbstractSeries *a : chart()->series())
        if (auto *s = qobject_cast<QXYSeries *>(a))
            s->setPointLabelsVisible(An);
    Beschriftungen_Platzieren();
}

void TDiagrammChart::Legende_Setzen(bool An)
{
    chart()->legend()->setVisible(An);
}

QList<QGraphicsSimpleTextItem *> TDiagrammChart::Punktbeschriftungen() const
{
    QList<QGraphicsSimpleTextItem *> l;
    for (const Marke &m : m_marken)
        l << m.Text;
    return l;
}

void TDiagrammChart::Beschriftungen_Platzieren()
{
    const QRectF flaeche = chart()->plotArea();
    for (const Marke &m : m_marken) {
        const bool an = m.Reihe->pointLabelsVisible() && m.Reihe->isVisible();
        const QPointF p = an ? chart()->mapToPosition(m.Punkt, m.Reihe) : QPointF();
        // Labels of points moved out of the plot area by zoom or shift are hidden; otherwise they
        // would lie over axes and title.
        const bool zeigen = an && flaeche.contains(p);
        m.Text->setVisible(zeigen);
        if (zeigen) {
            m.Text->setFont(m.Reihe->pointLabelsFont());
            m.Text->setBrush(m.Reihe->pointLabelsColor());
            // The size is known only after the font is set. For a point at (100, 50) a text of 30
            // by 12 is placed at (85, 34), centred and 4 above it.
            const QRectF r = m.Text->boundingRect();
            m.Text->setPos(p.x() - r.width() / 2, p.y() - r.height() - 4);
        }
    }
    // The clouds take over plot area and visibility here, so each signal that moves the labels
    // refreshes them too.
    for (Punktwolke *w : m_wolken)
        w->Erneuern();
}

void TDiagrammChart::Achsbereich(double &X0, double &X1, double &Y0, double &Y1) const
{
    // Gives the bounds in the unit of the points, milliseconds for dates, whereas Achse_Lesen
    // gives day numbers.
    if (m_xDatum) {
        X0 = double(m_xZeit->min().toMSecsSinceEpoch());
        X1 = double(m_xZeit->max().toMSecsSinceEpoch());
    } else {
        X0 = m_xWert->min();
        X1 = m_xWert->max();
    }
    Y0 = m_y->min();
    Y1 = m_y->max();
}

TDiagrammChart::Punktwolke *TDiagrammChart::Wolke(const QAbstractSeries *Reihe) const
{
    for (Punktwolke *w : m_wolken)
        if (w->Reihe == Reihe)
            return w;
    return nullptr;
}

void TDiagrammChart::mouseDoubleClickEvent(QMouseEvent *e)
{
    QChartView::mouseDoubleClickEvent(e);
    emit Doppelklick();
}

bool TDiagrammChart::Als_PNG_Speichern(const QString &Datei)
{
    // Saves the view as it is displayed, including zoom and labels; false if the file cannot be
    // written.
    return grab().save(Datei, "PNG");
}

Diagrammdatei TDiagrammChart::Als_Datei() const
{
    Diagrammdatei d;
    d.X_Titel = m_x->titleText();
    d.Y_Titel = m_y->titleText();
    d.X_Datum = m_xDatum;
    if (auto *v = qobject_cast<QValueAxis *>(m_x))
        d.X_Format = v->labelFormat();
    d.Y_Format = m_y->labelFormat();
    d.Einstellungen = Einstellungen_als_XML(Chart_Lesen(chart()));
    for (QAbstractSeries *a : chart()->series()) {
        auto *s = qobject_cast<QXYSeries *>(a);
        if (!s)
            continue;
        Dateireihe r;
        r.Titel = s->name();
        r.Linie = !qobject_cast<QScatterSeries *>(s);
        r.Farbe = Wert_aus_Farbe(s->color());
        // The file counts the styles from 1, so style 7 is written as 8, and Aus_Datei subtracts
        // the 1 again.
        r.Symbol = Punktstil(s) + 1;
        const Punktwolke *w = Wolke(s);
        for (const QPointF &p : w ? w->Punkte : s->points())
            r.Punkte << QPointF(m_xDatum ? dcTage(p.x()) : p.x(), p.y());
        if (w)
            r.Beschriftungen = w->Beschriftungen;
        // The texts were appended point by point, so their order here still matches the points.
        for (const Marke &m : m_marken)
            if (m.Reihe == s)
                r.Beschriftungen << m.Text->text();
        d.Reihen << r;
    }
    return d;
}

void TDiagrammChart::Aus_Datei(const Diagrammdatei &Datei)
{
    // The order matters: the chart is emptied first, then the kind of axis is set, because the
    // points in the file are day numbers for dates and are converted as they are added.
    Reihen_Entfernen();
    X_als_Datum(Datei.X_Datum);
    Setze_Achsentitel(Datei.X_Titel, Datei.Y_Titel);
    if (auto *v = qobject_cast<QValueAxis *>(m_x); v && !Datei.X_Format.isEmpty())
        v->setLabelFormat(Datei.X_Format);
    if (!Datei.Y_Format.isEmpty())
        m_y->setLabelFormat(Datei.Y_Format);
    for (const Dateireihe &r : Datei.Reihen)
        Reihe_Hinzufuegen(r.Titel, r.Farbe, r.Symbol - 1, r.Punkte, r.Beschriftungen);
    // The settings come last, since they are assigned to the series by position and each added
    // series would reset the axis bounds. If they cannot be read, the standard view remains.
    Charteinstellungen e = Chart_Lesen(chart());
    if (!Datei.Einstellungen.isEmpty() && Einstellungen_aus_XML(Datei.Einstellungen, e))
        Chart_Anwenden(chart(), e);
    Beschriftungen_Platzieren();
}
