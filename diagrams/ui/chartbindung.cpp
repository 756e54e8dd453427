/*
 * Carries the display state of a QChart into a settings value and back. Chart_Anwenden stores the
 * whole value as a dynamic property of the chart and of its series, then pushes what Qt can draw.
 * Chart_Lesen starts from that stored value and overwrites it with the live axis bounds, legend
 * and series state. The footer is a text item of the chart that is placed again whenever the plot
 * area changes. Axis bounds travel as plain numbers, dates as day numbers, so callers need not
 * know the kind of axis.
 */
#include "diagrams/ui/chartbindung.h"

#include "diagrams/diagrammmerkmal.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTimeZone>
#include <QValueAxis>

#include <array>
#include <memory>
#include <optional>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qz::diagrams {

namespace {

// Keys of the dynamic properties: the settings applied last to the chart, the entry applied last
// to a series, the style number of a scatter series, and the flag that the footer is already
// connected to the plot area.
constexpr const char *kChartZusatz = "qz_chartzusatz";
constexpr const char *kReiheZusatz = "qz_reihenzusatz";
constexpr const char *kStil = "qz_punktstil";
constexpr const char *kFussVerbunden = "qz_fussverbunden";
// Put into data(0) of the footer item so that it can be found again among the chart's children.
constexpr int kFussKennung = 0x51F5;

const QDateTime &Nullzeit()
{
    // Day 0 of the day numbers. UTC has no daylight saving change, so each day has exactly
    // 86400000 ms; 1.5 is 31 December 1899, 12:00.
    static const QDateTime t(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return t;
}

double Tage(const QDateTime &d)
{
    return double(Nullzeit().msecsTo(d)) / 86400000.0;
}

QDateTime Zeit(double tage)
{
    // Rounds to the nearest millisecond, because truncating a fraction such as 0.9999999 ms would
    // shift a bound on the way through Tage and back.
    return Nullzeit().addMSecs(qint64(std::llround(tage * 86400000.0)));
}

QAbstractAxis *Achse(QChart *c, Qt::Orientation r)
{
    // the axis in use: a chart may keep a hidden one of another kind
    const QList<QAbstractAxis *> l = c->axes(r);
    for (QAbstractAxis *a : l)
        if (a->isVisible())
            return a;
    // With every axis hidden the first one still answers; null means the chart has none in this
    // direction.
    return l.isEmpty() ? nullptr : l.first();
}

QBrush Verlauf(const Charteinstellungen &e)
{
    // Both gradients use the unit square of the painted object, so they stretch with the chart and
    // need no recalculation when it is resized.
    const QColor a = Farbe_aus_Wert(e.Startfarbe), b = Farbe_aus_Wert(e.Endfarbe);
    if (e.Richtung == 4) {
        QRadialGradient g(0.5, 0.5, 0.7);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        return g;
    }
    // start and end points of the directions 0-3, 5, 6 in the unit square
    static const QPointF kPunkte[7][2] = {{{0, 0}, {0, 1}}, {{0, 1}, {0, 0}}, {{0, 0}, {1, 0}}, {{1, 0}, {0, 0}},
                                          {{0, 0}, {0, 0}}, {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}};
    // The clamp keeps the table index valid: direction 9 becomes 6, which runs from bottom left to
    // top right. Entry 4 of the table is only a filler, as the radial direction has already
    // returned.
    const int r = std::clamp(e.Richtung, 0, 6);
    QLinearGradient g(kPunkte[r][0], kPunkte[r][1]);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

void Fuss_Zeichnen(QChart *c)
{
    // The cast below relies on the tag being set on nothing but the text item created here.
    QGraphicsSimpleTextItem *t = nullptr;
    for (QGraphicsItem *i : c->childItems())
        if (i->data(0).toInt() == kFussKennung)
            t = static_cast<QGraphicsSimpleTextItem *>(i);
    // The footer comes from the stored settings, not from a parameter, so that the plot area
    // signal can call this with the chart alone.
    const Charteinstellungen e = c->property(kChartZusatz).value<Charteinstellungen>();
    const bool zeigen = e.Fuss.Sichtbar && !e.Fuss.Zeilen.isEmpty();
    // The item is hidden rather than deleted, and a later visible footer uses it again.
    if (!zeigen) {
        if (t)
            t->setVisible(false);
        return;
    }
    if (!t) {
        t = new QGraphicsSimpleTextItem(c);
        t->setData(0, kFussKennung);
        t->setZValue(30);
    }
    t->setText(e.Fuss.Zeilen.join(QLatin1Char('\n')));
    t->setFont(Qt_Schrift(e.Fuss.Schrift));
    t->setBrush(Farbe_aus_Wert(e.Fuss.Schrift.Farbe));
    // Measured only after text and font are set, since both change the size. A text 100 wide in a
    // chart 400 wide starts at x = 150, and it ends 4 above the lower edge.
    const QRectF r = t->boundingRect();
    const QRectF flaeche = c->rect();
    t->setPos(flaeche.center().x() - r.width() / 2, flaeche.bottom() - r.height() - 4);
    t->setVisible(true);
}

} // namespace

// Draws on a transparent square with an outline darker than the fill. The shapes are inset by half
// a pixel to keep the outline largely inside: size 7 gives g = 6 and a square from 0.5 to 5.5. The
// size must be positive, or there is no image to paint on; Punktstil_Setzen and the point cloud
// pass at least 4.
QImage Markerbild(int Stil, const QColor &Farbe, int Groesse)
{
    QImage bild(Groesse, Groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double g = Groesse - 1;
    QPen stift(Farbe.darker(150));
    stift.setWidthF(std::max(1.0, Groesse / 6.0));
    p.setPen(stift);
    p.setBrush(Farbe);
    switch (Stil) {
    case 0: // square
        p.drawRect(QRectF(0.5, 0.5, g - 1, g - 1));
        break;
    case 1: // circle
        p.drawEllipse(QRectF(0.5, 0.5, g - 1, g - 1));
        break;
    case 2: { // triangle
        QPainterPath pfad;
        pfad.moveTo(g / 2, 0.5);
        pfad.lineTo(g - 0.5, g - 0.5);
        pfad.lineTo(0.5, g - 0.5);
        pfad.closeSubpath();
        p.drawPath(pfad);
        break;
    }
    case 6: { // star of five spikes
        QPainterPath pfad;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting at the top, alternate between the outer and
            // the inner radius. With g = 11 the radii are 5 and 2, and the first corner is (5.5,
            // 0.5).
            const double r = (i % 2 ? 0.2 : 0.5) * (g - 1);
            const double w = (-90.0 + i * 36.0) * std::numbers::pi / 180.0;
            const QPointF q(g / 2 + r * std::cos(w), g / 2 + r * std::sin(w));
            i ? pfad.lineTo(q) : pfad.moveTo(q);
        }
        pfad.closeSubpath();
        p.drawPath(pfad);
        break;
    }
    case 7: { // diamond
        QPainterPath pfad;
        pfad.moveTo(g / 2, 0.5);
        pfad.lineTo(g - 0.5, g / 2);
        pfad.lineTo(g / 2, g - 0.5);
        pfad.lineTo(0.5, g / 2);
        pfad.closeSubpath();
        p.drawPath(pfad);
        break;
    }
    case 3: { // downward triangle
        QPainterPath pfad;
        pfad.moveTo(0.5, 0.5);
        pfad.lineTo(g - 0.5, 0.5);
        pfad.lineTo(g / 2, g - 0.5);
        pfad.closeSubpath();
        p.drawPath(pfad);
        break;
    }
    case 4: // cross
        // A cross consists of lines only, so the pen must take the series colour itself; the
        // darker outline colour would falsify it.
        stift.setColor(Farbe);
        p.setPen(stift);
        p.drawLine(QPointF(g / 2, 0), QPointF(g / 2, g));
        p.drawLine(QPointF(0, g / 2), QPointF(g, g / 2));
        break;
    case 5: // diagonal cross
        stift.setColor(Farbe);
        p.setPen(stift);
        p.drawLine(QPointF(0, 0), QPointF(g, g));
        p.drawLine(QPointF(0, g), QPointF(g, 0));
        break;
    default: // small dot
        // Serves style 8 and every number without a case of its own. Size 8 gives g = 7 and a
        // radius of 2.25.
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(g / 2, g / 2), g / 4 + 0.5, g / 4 + 0.5);
        break;
    }
    return bild;
}

QFont Qt_Schrift(const Chartschrift &s)
{
    QFont f(s.Name);
    // Qt accepts only point sizes above zero, hence the lower limit of 1.
    f.setPointSize(std::max(1, s.Hoehe));
    f.setBold(s.Stile.contains(QStringLiteral("fsBold")));
    f.setItalic(s.Stile.contains(QStringLiteral("fsItalic")));
    f.setUnderline(s.Stile.contains(QStringLiteral("fsUnderline")));
    f.setStrikeOut(s.Stile.contains(QStringLiteral("fsStrikeOut")));
    return f;
}

Chartschrift Schrift_aus(const QFont &f, const QColor &farbe)
{
    Chartschrift s;
    s.Name = f.family();
    // A font whose size was set in pixels reports -1 as its point size; 8 stands in for it.
    s.Hoehe = f.pointSize() > 0 ? f.pointSize() : 8;
    if (f.bold())
        s.Stile << QStringLiteral("fsBold");
    if (f.italic())
        s.Stile << QStringLiteral("fsItalic");
    if (f.underline())
        s.Stile << QStringLiteral("fsUnderline");
    if (f.strikeOut())
        s.Stile << QStringLiteral("fsStrikeOut");
    s.Farbe = Wert_aus_Farbe(farbe);
    return s;
}

QColor Farbe_aus_Wert(quint32 Farbwert)
{
    // Red is in the lowest byte, the reverse of the usual RGB notation: 0x00FFFF is red 255, green
    // 255, blue 0, that is yellow.
    return QColor(int(Farbwert & 0xFF), int((Farbwert >> 8) & 0xFF), int((Farbwert >> 16) & 0xFF));
}

quint32 Wert_aus_Farbe(const QColor &Farbe)
{
    // The alpha channel has no place in the value and is dropped.
    return quint32(Farbe.red()) | (quint32(Farbe.green()) << 8) | (quint32(Farbe.blue()) << 16);
}

void Punktstil_Setzen(QScatterSeries *Reihe, int Stil, const QColor &Farbe, int Groesse)
{
    // The number is kept with the series because the image styles leave the marker shape as it
    // was, so Punktstil could not recover them from the shape.
    Reihe->setProperty(kStil, Stil);
    Reihe->setColor(Farbe);
    Reihe->setBorderColor(Farbe.darker(150));
    Reihe->setMarkerSize(Groesse);
    switch (Stil) {
    case 0: Reihe->setMarkerShape(QScatterSeries::MarkerShapeRectangle); break;
    case 1: Reihe->setMarkerShape(QScatterSeries::MarkerShapeCircle); break;
    case 2: Reihe->setMarkerShape(QScatterSeries::MarkerShapeTriangle); break;
    case 6: Reihe->setMarkerShape(QScatterSeries::MarkerShapeStar); break;
    case 7: Reihe->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle); break;
    default: break;
    }
    // These styles have no Qt shape and are drawn from an image with colour and size baked in, so
    // a change of either has to come through here again. For the other styles the null image
    // removes an earlier one; otherwise a change from 4 to 1 would go on showing the cross.
    const bool bild = Stil == 3 || Stil == 4 || Stil == 5 || Stil == 8;
    Reihe->setLightMarker(bild ? Markerbild(Stil, Farbe, std::max(4, int(Groesse))) : QImage());
}

int Punktstil(const QAbstractSeries *Reihe)
{
    // The stored number wins over the shape. A shape set directly on the series afterwards is
    // therefore not noticed; changes of style belong in Punktstil_Setzen.
    const QVariant v = Reihe->property(kStil);
    if (v.isValid())
        return v.toInt();
    if (const auto *s = qobject_cast<const QScatterSeries *>(Reihe)) {
        switch (s->markerShape()) {
        case QScatterSeries::MarkerShapeRectangle: return 0;
        case QScatterSeries::MarkerShapeCircle: return 1;
        case QScatterSeries::MarkerShapeTriangle: return 2;
        case QScatterSeries::MarkerShapeStar: return 6;
        default: return 7;
        }
    }
    // Also the answer for series that are not scatter series.
    return 7;
}

bool Achse_Lesen(QChart *Chart, Qt::Orientation Richtung, double &Min, double &Max)
{
    QAbstractAxis *a = Achse(Chart, Richtung);
    if (auto *v = qobject_cast<QValueAxis *>(a)) {
        Min = v->min();
        Max = v->max();
        return true;
    }
    if (auto *d = qobject_cast<QDateTimeAxis *>(a)) {
        Min = Tage(d->min());
        Max = Tage(d->max());
        return true;
    }
    // Min and Max stay untouched here, so a caller keeps the values it put in; Chart_Lesen keeps
    // the stored bounds that way.
    return false;
}

void Achse_Setzen(QChart *Chart, Qt::Orientation Richtung, double Min, double Max)
{
    QAbstractAxis *a = Achse(Chart, Richtung);
    if (auto *v = qobject_cast<QValueAxis *>(a))
        v->setRange(Min, Max);
    else if (auto *d = qobject_cast<QDateTimeAxis *>(a))
        d->setRange(Zeit(Min), Zeit(Max));
}

QStringList Fusszeilen(const QChart *Chart)
{
    const Charteinstellungen e = Chart->property(kChartZusatz).value<Charteinstellungen>();
    return e.Fuss.Sichtbar ? e.Fuss.Zeilen : QStringList();
}

Charteinstellungen Chart_Lesen(QChart *c)
{
    // A stored value is the base, so settings Qt cannot draw survive. Title and background are
    // taken from the chart only when nothing is stored; a title set directly on the QChart after
    // Chart_Anwenden is not seen here.
    const QVariant zusatz = c->property(kChartZusatz);
    Charteinstellungen e = zusatz.isValid() ? zusatz.value<Charteinstellungen>() : Charteinstellungen {};
    if (!zusatz.isValid()) {
        // Undoes the joining in Chart_Anwenden: "A<br>B" becomes two lines.
        e.Titel.Zeilen = c->title().isEmpty() ? QStringList() : c->title().split(QStringLiteral("<br>"));
        e.Titel.Schrift = Schrift_aus(c->titleFont(), c->titleBrush().color());
        e.Fuss.Sichtbar = false;
        e.Bereichsfarbe =
            Wert_aus_Farbe(c->backgroundBrush().color().isValid() ? c->backgroundBrush().color() : QColor(Qt::white));
        if (c->backgroundBrush().gradient())
            e.Verlauf = true;
    }
    Achse_Lesen(c, Qt::Horizontal, e.X_Min, e.X_Max);
    Achse_Lesen(c, Qt::Vertical, e.Y_Min, e.Y_Max);
    e.Legende = c->legend()->isVisible();
    // Rebuilt from the live series, so that number and order match the chart; Chart_Anwenden
    // assigns the entries by position.
    QList<Reiheneinstellung> reihen;
    for (QAbstractSeries *s : c->series()) {
        const QVariant rz = s->property(kReiheZusatz);
        Reiheneinstellung r = rz.isValid() ? rz.value<Reiheneinstellung>() : Reiheneinstellung {};
        r.Titel = s->name();
        r.Aktiv = s->isVisible();
        // a marker's visibility follows the legend's layout, so the entry is
        // read from what was applied last (a legend shows every series at first)
        if (!rz.isValid())
            r.In_Legende = true;
        if (auto *xy = qobject_cast<QXYSeries *>(s)) {
            r.Marken = xy->pointLabelsVisible();
            r.Markenschrift = Schrift_aus(xy->pointLabelsFont(), xy->pointLabelsColor());
        }
        if (auto *p = qobject_cast<QScatterSeries *>(s)) {
            r.Reihenart = QStringLiteral("Point");
            r.Stil = Punktstil(p);
            r.Kurvenfarbe = Wert_aus_Farbe(p->color());
            // Reverses the size formula of Chart_Anwenden: marker size 8 gives (8 - 2) / 2 = 3.
            // Done only without a stored entry, because the marker size knows just the larger of
            // width and height and would overwrite the other.
            if (!rz.isValid())
                r.Breite = r.Hoehe = std::max(1, int(std::lround((p->markerSize() - 2) / 2)));
        } else if (auto *l = qobject_cast<QLineSeries *>(s)) {
            r.Reihenart = QStringLiteral("Line");
            r.Kurvenfarbe = Wert_aus_Farbe(l->color());
        } else {
            r.Reihenart.clear();
        }
        reihen << r;
    }
    e.Reihen = reihen;
    return e;
}

void Chart_Anwenden(QChart *c, const Charteinstellungen &e)
{
    // Stored before anything else, since Fuss_Zeichnen reads the property and may be triggered by
    // a plot area change.
    c->setProperty(kChartZusatz, QVariant::fromValue(e));
    Achse_Setzen(c, Qt::Horizontal, e.X_Min, e.X_Max);
    Achse_Setzen(c, Qt::Vertical, e.Y_Min, e.Y_Max);
    c->setBackgroundBrush(e.Verlauf ? Verlauf(e) : QBrush(Farbe_aus_Wert(e.Bereichsfarbe)));
    c->setBackgroundPen(e.Rand ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
    c->legend()->setVisible(e.Legende);
    const QList<QAbstractSeries *> reihen = c->series();
    // Entries and series are paired by position. Surplus entries are ignored, and series without
    // an entry keep their look.
    for (qsizetype i = 0; i < reihen.size() && i < e.Reihen.size(); ++i) {
        QAbstractSeries *s = reihen[i];
        const Reiheneinstellung &r = e.Reihen[i];
        s->setProperty(kReiheZusatz, QVariant::fromValue(r));
        s->setName(r.Titel);
        s->setVisible(r.Aktiv);
        for (QLegendMarker *m : c->legend()->markers(s))
            m->setVisible(r.In_Legende);
        if (auto *xy = qobject_cast<QXYSeries *>(s)) {
            xy->setPointLabelsFont(Qt_Schrift(r.Markenschrift));
            xy->setPointLabelsColor(Farbe_aus_Wert(r.Markenschrift.Farbe));
            xy->setPointLabelsVisible(r.Marken);
        }
        // Markers have one size, so the larger side decides: width 3 and height 2 give 8. A line
        // is recoloured only if its entry was made for a line.
        if (auto *p = qobject_cast<QScatterSeries *>(s))
            Punktstil_Setzen(p, r.Stil, Farbe_aus_Wert(r.Kurvenfarbe), 2 * std::max(r.Breite, r.Hoehe) + 2);
        else if (auto *l = qobject_cast<QLineSeries *>(s); l && r.Reihenart == QStringLiteral("Line"))
            l->setColor(Farbe_aus_Wert(r.Kurvenfarbe));
    }
    // Each line is escaped on its own, so that a "<" in the text shows as typed and only the
    // joining tags act as markup.
    QStringList titel;
    for (const QString &z : e.Titel.Zeilen)
        titel << z.toHtmlEscaped();
    c->setTitle(e.Titel.Sichtbar ? titel.join(QStringLiteral("<br>")) : QString());
    c->setTitleFont(Qt_Schrift(e.Titel.Schrift));
    c->setTitleBrush(Farbe_aus_Wert(e.Titel.Schrift.Farbe));
    // The flag limits the connection to one per chart; otherwise each call would add another
    // redraw. With the chart as context the connection ends with it.
    if (!c->property(kFussVerbunden).toBool()) {
        c->setProperty(kFussVerbunden, true);
        QObject::connect(c, &QChart::plotAreaChanged, c, [c] { Fuss_Zeichnen(c); });
    }
    Fuss_Zeichnen(c);
}

Chartsteuerung Standardsteuerung(QChartView *Chart)
{
    QChart *c = Chart->chart();
    // The three functions share this one memory of the bounds through the shared pointer. They
    // hold the chart as a plain pointer and must not be called once it is gone.
    auto anfang = std::make_shared<std::optional<std::array<double, 4>>>();
    // Has to run before a step changes the view; only the first step since the last standard view
    // records the bounds, as X min, X max, Y min, Y max.
    auto merken = [c, anfang] {
        if (anfang->has_value())
            return;
        std::array<double, 4> a {};
        Achse_Lesen(c, Qt::Horizontal, a[0], a[1]);
        Achse_Lesen(c, Qt::Vertical, a[2], a[3]);
        *anfang = a;
    };
    Chartsteuerung s;
    s.Zoomen = [c, merken](double f) {
        merken();
        c->zoom(f);
    };
    s.Standardansicht = [c, anfang] {
        // zoomReset does not undo a shift made by setting the ranges, so the remembered bounds are
        // set after it. Forgetting them lets the next step record whatever bounds apply then.
        c->zoomReset();
        if (anfang->has_value()) {
            Achse_Setzen(c, Qt::Horizontal, (**anfang)[0], (**anfang)[1]);
            Achse_Setzen(c, Qt::Vertical, (**anfang)[2], (**anfang)[3]);
        }
        anfang->reset();
    };
    s.Verschieben = [c, merken](bool horizontal, double prozent) {
        merken();
        const Qt::Orientation r = horizontal ? Qt::Horizontal : Qt::Vertical;
        double lo = 0, hi = 0;
        if (!Achse_Lesen(c, r, lo, hi))
            return;
        // The shift is a share of the visible range: 10 to 30 moved by 25 percent becomes 15 to
        // 35, and a negative value moves the other way.
        const double d = (hi - lo) * prozent / 100.0;
        Achse_Setzen(c, r, lo + d, hi + d);
    };
    return s;
}

} // namespace qz::diagrams
