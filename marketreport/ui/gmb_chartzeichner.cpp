#include "marketreport/ui/gmb_chartzeichner.h"

#include "platform/text/numberformat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <cmath>
#include <functional>

using qz::gmb::Diagramm;

namespace {

// The pie's diameter as a share of the plot's smaller side.
constexpr double kTortengroesse = 0.6;

// A value of the data table with the decimals of its series.
QString Wert(double v, int stellen)
{
    return std::isnan(v)
               ? QString()
               : qz::text::formatFloat(QStringLiteral("#,##0")
                                           + (stellen > 0 ? QStringLiteral(".") + QString(stellen, u'0') : QString()),
                                       v);
}

QFont Schrift(int punkte, bool fett = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(punkte);
    f.setBold(fett);
    return f;
}

// The names of the series: their own or "Reihe n".
QString Reihenname(const Diagramm::Reihe &r, int i)
{
    return r.Name.trimmed().isEmpty() ? QStringLiteral("Reihe %1").arg(i + 1) : r.Name.trimmed();
}

// A text broken between its words into lines of at most `breite` pixels,
// the lines joined for a chart's rich text.
QString Umbrochen(const QString &text, const QFont &f, int breite)
{
    const QFontMetrics m(f);
    QStringList zeilen;
    QString zeile;
    for (const QString &wort : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString laenger = zeile.isEmpty() ? wort : zeile + u' ' + wort;
        if (!zeile.isEmpty() && m.horizontalAdvance(laenger) > breite) {
            zeilen << zeile;
            zeile = wort;
        } else
            zeile = laenger;
    }
    if (!zeile.isEmpty())
        zeilen << zeile;
    for (QString &z : zeilen)
        z = z.toHtmlEscaped();
    return zeilen.join(QStringLiteral("<br>"));
}

// The value axis over the chart's values (and 0): its ticks at a round
// interval of 1, 2 or 5 times a power of ten, whole numbers only where every
// value is one (a count has no half contract), each label with the decimals
// its interval needs, so that no two ticks read alike and none reads "-0".
void Wertachse_Einrichten(QValueAxis &y, double min, double max, bool ganzzahlig)
{
    double unten = std::min(0.0, min), oben = std::max(0.0, max);
    if (oben <= unten)
        oben = unten + 1;
    const double spanne = (oben - unten) * 1.1;
    const double roh = spanne / 5;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner;
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (f * zehner >= roh) {
            schritt = f * zehner;
            break;
        }
    if (ganzzahlig)
        schritt = std::max(1.0, std::round(schritt));
    // a margin above the highest value (and below the lowest), whole ticks
    unten = unten < 0 ? std::floor((unten - 0.05 * spanne) / schritt) * schritt : 0;
    oben = oben > 0 ? std::ceil((oben + 0.05 * spanne) / schritt) * schritt : 0;
    const int stellen = std::max(0, int(-std::floor(std::log10(schritt) + 1e-9)));
    y.setRange(unten, oben);
    y.setTickType(QValueAxis::TicksDynamic);
    y.setTickAnchor(0);
    y.setTickInterval(schritt);
    y.setLabelFormat(QStringLiteral("%.%1f").arg(stellen));
    y.setMinorTickCount(0);
}

// Whether every value of the chart's texts is a whole number.
bool Ganzzahlig(const Diagramm &D)
{
    for (const int n : D.Nachkommastellen())
        if (n > 0)
            return false;
    return true;
}

// Category labels too wide for their share of the plot: drawn by the drawer
// itself, broken between words below their categories, the axis' title
// below them (the chart's own would shorten them).
struct Kategorienzeile {
    bool Eigene = false;
    QStringList Kategorien;
    QString Titel;
    QFont Schrift;
    int Hoehe = 0; // of the labels' lines, in pixels
};

Kategorienzeile Kategorien_Pruefen(const QStringList &kategorien, const QString &titel, const QFont &f, int breite)
{
    Kategorienzeile z {false, kategorien, titel, f, 0};
    // the chart's axis gives each label the plot's width shared by one
    // more than the categories, less its padding
    const int jede = (breite - 120) / int(kategorien.size() + 1) - 12;
    const QFontMetrics m(f);
    for (const QString &k : kategorien) {
        z.Eigene = z.Eigene || m.horizontalAdvance(k) > jede;
        z.Hoehe = std::max(z.Hoehe, m.boundingRect(QRect(0, 0, jede, 1000), Qt::TextWordWrap, k).height());
    }
    return z;
}

void Kategorien_Zeichnen(QImage &bild, const QChart &c, const Kategorienzeile &z)
{
    QPainter p(&bild);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setFont(z.Schrift);
    const QRectF flaeche = c.plotArea();
    const double jede = flaeche.width() / double(std::max<qsizetype>(1, z.Kategorien.size()));
    for (qsizetype k = 0; k < z.Kategorien.size(); ++k)
        p.drawText(QRectF(flaeche.left() + double(k) * jede + 2, flaeche.bottom() + 8, jede - 4, z.Hoehe + 4),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, z.Kategorien[k]);
    p.setFont(Schrift(12));
    p.drawText(QRectF(flaeche.left(), flaeche.bottom() + 14 + z.Hoehe, flaeche.width(), 30),
               Qt::AlignHCenter | Qt::AlignTop, z.Titel);
}

Kategorienzeile Achsen(QChart &c, QAbstractSeries *s, const QStringList &kategorien, const Diagramm &D, double min,
                       double max, int breite)
{
    auto *x = new QBarCategoryAxis;
    const QFont f = Schrift(kategorien.size() <= 3 ? 12 : 10);
    const Kategorienzeile zeile = Kategorien_Pruefen(kategorien, D.Kategorieachse, f, breite);
    x->append(kategorien);
    x->setTitleText(D.Kategorieachse);
    x->setTitleFont(Schrift(12));
    x->setLabelsFont(f);
    if (zeile.Eigene) {
        x->setLabelsVisible(false);
        x->setTitleText(QString());
        QMargins rand = c.margins();
        rand.setBottom(rand.bottom() + zeile.Hoehe + (D.Kategorieachse.isEmpty() ? 8 : 40));
        c.setMargins(rand);
    }
    auto *y = new QValueAxis;
    y->setTitleText(D.Wertachse);
    y->setTitleFont(Schrift(12));
    Wertachse_Einrichten(*y, min, max, Ganzzahlig(D));
    c.addAxis(x, Qt::AlignBottom);
    c.addAxis(y, Qt::AlignLeft);
    s->attachAxis(x);
    s->attachAxis(y);
    return zeile;
}

// The data table below the chart: categories as columns, one row per
// series, each value with the decimals of its series' texts.
QImage Datentabelle(const QStringList &kategorien, const QList<Diagramm::Reihe> &reihen, const QList<int> &stellen,
                    int breite)
{
    const QFont f = Schrift(10);
    const QFontMetrics m(f);
    const int zeile = m.height() + 8;
    QImage bild(breite, zeile * (int(reihen.size()) + 1) + 2, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(f);
    const int kopf = breite / 4;
    const int spalte = kategorien.isEmpty() ? 0 : (breite - kopf - 1) / int(kategorien.size());
    for (int r = 0; r <= reihen.size(); ++r)
        for (int c = -1; c < kategorien.size(); ++c) {
            const QRect z =
                c < 0 ? QRect(0, r * zeile, kopf, zeile) : QRect(kopf + c * spalte, r * zeile, spalte, zeile);
            p.drawRect(z);
            QString t;
            if (r == 0)
                t = c < 0 ? QString() : kategorien[c];
            else
                t = c < 0 ? Reihenname(reihen[r - 1], r - 1)
                          : Wert(reihen[r - 1].Werte.value(c, NAN), stellen.value(r - 1));
            p.drawText(z.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (c < 0 ? Qt::AlignLeft : Qt::AlignRight), t);
        }
    return bild;
}

// The title whole: in a smaller font where it is too wide, broken between
// words where even the smallest is.
void Titel_Setzen(QChart &c, const QString &titel, int breite)
{
    int punkte = 20;
    while (punkte > 14 && QFontMetrics(Schrift(punkte)).horizontalAdvance(titel) > breite)
        punkte -= 2;
    c.setTitleFont(Schrift(punkte));
    c.setTitle(Umbrochen(titel, Schrift(punkte), breite));
}

// The texts the chart shows (title, axes, value labels), as drawn.
QStringList Beschriftungen(const QGraphicsScene &szene)
{
    QStringList t;
    for (const QGraphicsItem *i : szene.items(Qt::AscendingOrder))
        if (const auto *g = dynamic_cast<const QGraphicsTextItem *>(i); g && i->isVisible())
            t << g->toPlainText();
    return t;
}

// The value of each column above its end (below the end of a negative
// one), with the decimals of the chart's table; the texts written.
QStringList Saeulenwerte_Zeichnen(QImage &bild, QChart &c, QBarSeries &s, const QList<Diagramm::Reihe> &reihen,
                                  const QList<int> &stellen, const std::function<QPointF(const QPointF &)> &imBild)
{
    QStringList texte;
    QPainter p(&bild);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    const qsizetype n = reihen.size();
    const double breite = s.barWidth();
    for (qsizetype j = 0; j < n; ++j) {
        p.setFont(Schrift(12, j == 0));
        const QFontMetricsF m(p.font());
        for (qsizetype k = 0; k < reihen[j].Werte.size(); ++k) {
            const double v = reihen[j].Werte[k];
            if (std::isnan(v))
                continue;
            // the columns of a category side by side within its bar width
            const double x = double(k) - breite / 2 + (double(j) + 0.5) * breite / double(n);
            const QPointF ende = imBild(c.mapToPosition(QPointF(x, v), &s));
            const QString t = Wert(v, stellen.value(j));
            const double w = m.horizontalAdvance(t);
            const QRectF feld(ende.x() - w / 2 - 2, v < 0 ? ende.y() + 2 : ende.y() - m.height() - 2, w + 4,
                              m.height());
            p.drawText(feld, Qt::AlignCenter, t);
            texte << t;
        }
    }
    return texte;
}

// The whole of a pie: its values above zero.
double Kreissumme(const QList<double> &werte)
{
    double summe = 0;
    for (double v : werte)
        summe += std::isnan(v) ? 0 : std::max(v, 0.0);
    return summe;
}

} // namespace

QList<int> GMB_Chartzeichner::Prozente(const QList<double> &Werte)
{
    // the shares rounded so that together they make 100: the whole percents
    // first, the rest to the largest remainders
    const double summe = Kreissumme(Werte);
    QList<int> p;
    QList<std::pair<double, qsizetype>> reste;
    int vergeben = 0;
    for (qsizetype i = 0; i < Werte.size(); ++i) {
        const double v = std::isnan(Werte[i]) ? 0 : std::max(Werte[i], 0.0);
        const double genau = summe > 0 ? 100 * v / summe : 0;
        p << int(std::floor(genau));
        vergeben += p.back();
        if (v > 0)
            reste << std::make_pair(genau - std::floor(genau), i);
    }
    std::stable_sort(reste.begin(), reste.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype k = 0; summe > 0 && vergeben < 100 && k < reste.size(); ++k, ++vergeben)
        ++p[reste[k].second];
    return p;
}

QList<GMB_Chartzeichner::Tortenbeschriftung> GMB_Chartzeichner::Tortenbeschriftungen(
    const QList<double> &Werte, const QStringList &Namen, const QPointF &Mitte, double Radius, const QRectF &Flaeche,
    const QFont &Schrift)
{
    const double summe = Kreissumme(Werte);
    const QList<int> prozente = Prozente(Werte);
    const QFontMetricsF m(Schrift);
    // the labels stand in a column left and right of the pie; a line leads
    // from the slice's edge radially out and across to its label. The
    // labels of the upper half stand at the height of their line's bend or
    // above it, those of the lower half there or below it, each pushed away
    // from the pie's middle by its neighbours: so on each side every line
    // stays beside the next one's, and no line crosses another or a label
    const double abstand = 0.25 * Radius;
    const double rechtsX = Mitte.x() + Radius + abstand, linksX = Mitte.x() - Radius - abstand;
    const double breite = std::max(40.0, std::min(Flaeche.right() - rechtsX, linksX - Flaeche.left()) - 4);
    struct Teil {
        qsizetype index;
        QPointF rand, knick;
        QSizeF groesse;
        QString text;
        double oben = 0;
    };
    QList<Teil> rechts, links;
    double start = 0;
    for (qsizetype i = 0; i < Werte.size(); ++i) {
        const double v = Werte[i];
        if (std::isnan(v) || v <= 0 || summe <= 0)
            continue;
        const double spanne = 360 * v / summe;
        const double bogen = (start + spanne / 2) * M_PI / 180; // from 12 o'clock, clockwise
        start += spanne;
        Teil t;
        t.index = i;
        t.rand = QPointF(Mitte.x() + Radius * std::sin(bogen), Mitte.y() - Radius * std::cos(bogen));
        t.knick = QPointF(Mitte.x() + (Radius + abstand / 3) * std::sin(bogen),
                          Mitte.y() - (Radius + abstand / 3) * std::cos(bogen));
        // the share and its sign on one line
        t.text = Namen.value(i) + QStringLiteral("; %1\u00A0%").arg(prozente[i]);
        t.groesse = m.boundingRect(QRectF(0, 0, breite, 1000), Qt::TextWordWrap, t.text).size();
        (std::sin(bogen) >= 0 ? rechts : links) << t;
    }
    QList<Tortenbeschriftung> r;
    for (QList<Teil> *seite : {&rechts, &links}) {
        // the lower half downwards from the middle, then the upper half
        // upwards from there
        QList<Teil *> unten, oben;
        for (Teil &t : *seite)
            (t.knick.y() >= Mitte.y() ? unten : oben) << &t;
        std::sort(unten.begin(), unten.end(), [](const Teil *a, const Teil *b) { return a->knick.y() < b->knick.y(); });
        std::sort(oben.begin(), oben.end(), [](const Teil *a, const Teil *b) { return a->knick.y() > b->knick.y(); });
        double frei = -1e9;
        for (Teil *t : unten) {
            t->oben = std::max(t->knick.y() - t->groesse.height() / 2, frei);
            frei = t->oben + t->groesse.height() + 2;
        }
        double grenze = unten.isEmpty() ? 1e9 : unten.first()->oben - 2;
        for (Teil *t : oben) {
            t->oben = std::min(t->knick.y() - t->groesse.height() / 2, grenze - t->groesse.height());
            grenze = t->oben - 2;
        }
        // where a column runs out of the area it is moved back in, the
        // labels keeping their order
        QList<Teil *> alle = oben;
        std::reverse(alle.begin(), alle.end());
        alle << unten;
        double boden = Flaeche.bottom();
        for (qsizetype k = alle.size() - 1; k >= 0; --k) {
            alle[k]->oben = std::min(alle[k]->oben, boden - alle[k]->groesse.height());
            boden = alle[k]->oben - 2;
        }
        double decke = Flaeche.top();
        for (Teil *t : alle) {
            t->oben = std::max(t->oben, decke);
            decke = t->oben + t->groesse.height() + 2;
        }
        const bool rechtsSeite = seite == &rechts;
        for (const Teil *t : std::as_const(alle)) {
            Tortenbeschriftung b;
            b.Index = t->index;
            b.Text = t->text;
            b.Feld = QRectF(QPointF(rechtsSeite ? rechtsX : linksX - t->groesse.width(), t->oben), t->groesse);
            b.Linie << t->rand << t->knick
                    << QPointF(rechtsSeite ? rechtsX - 3 : linksX + 3, t->oben + t->groesse.height() / 2);
            r << b;
        }
    }
    std::sort(r.begin(), r.end(),
              [](const Tortenbeschriftung &a, const Tortenbeschriftung &b) { return a.Index < b.Index; });
    return r;
}

bool GMB_Chartzeichner::Zeichnen(const Diagramm &D, const QString &Datei)
{
    const QList<Diagramm::Reihe> reihen = D.Reihen();
    const QStringList kategorien = D.Kategorien();
    if (reihen.isEmpty() || kategorien.isEmpty())
        return false;
    auto *chart = new QChart;
    Kategorienzeile kategorienzeile;
    QPieSeries *torte = nullptr;
    QBarSeries *saeulen = nullptr;
    // the values and axes in German (decimal comma, thousands points)
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);
    // the room the chart gives its title, less its margins and the frame of its layout
    Titel_Setzen(*chart, D.Titel, Breite - 160);
    chart->setBackgroundBrush(Qt::white);
    chart->setAnimationOptions(QChart::NoAnimation);
    double min = 0, max = 0;
    for (const auto &r : reihen)
        for (double v : r.Werte)
            if (!std::isnan(v)) {
                min = std::min(min, v);
                max = std::max(max, v);
            }
    if (D.Typ == Diagramm::Torte_3D) {
        torte = new QPieSeries;
        for (qsizetype i = 0; i < kategorien.size(); ++i) {
            const double v = reihen.first().Werte.value(i, NAN);
            if (!std::isnan(v) && v > 0)
                torte->append(kategorien[i], v);
        }
        // the labels name the slices: without a legend they have the room
        // beside the pie, where they are drawn with their lines below
        torte->setPieSize(kTortengroesse);
        chart->addSeries(torte);
        chart->legend()->setVisible(false);
    } else if (D.Typ == Diagramm::Linien_Punkte) {
        QLineSeries *erste = nullptr;
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            auto *s = new QLineSeries;
            s->setName(Reihenname(reihen[i], int(i)));
            s->setPointsVisible(true);
            for (qsizetype k = 0; k < reihen[i].Werte.size(); ++k)
                if (!std::isnan(reihen[i].Werte[k]))
                    s->append(double(k), reihen[i].Werte[k]);
            chart->addSeries(s);
            if (!erste)
                erste = s;
        }
        auto *x = new QBarCategoryAxis;
        x->append(kategorien);
        x->setTitleText(D.Kategorieachse);
        x->setTitleFont(Schrift(12));
        auto *y = new QValueAxis;
        y->setTitleText(D.Wertachse);
        Wertachse_Einrichten(*y, min, max, Ganzzahlig(D));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QAbstractSeries *s : chart->series()) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        chart->legend()->setAlignment(Qt::AlignBottom);
    } else {
        auto *s = new QBarSeries;
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            auto *b = new QBarSet(Reihenname(reihen[i], int(i)));
            for (qsizetype k = 0; k < kategorien.size(); ++k) {
                const double v = reihen[i].Werte.value(k, NAN);
                *b << (std::isnan(v) ? 0.0 : v);
            }
            s->append(b);
        }
        // the values are written above their columns below, with the
        // decimals of the table
        s->setLabelsVisible(false);
        saeulen = s;
        chart->addSeries(s);
        kategorienzeile = Achsen(*chart, s, kategorien, D, min, max, Breite);
        chart->legend()->setVisible(reihen.size() > 1);
    }
    QChartView sicht(chart);
    sicht.setRenderHint(QPainter::Antialiasing);
    sicht.setAttribute(Qt::WA_DontShowOnScreen);
    sicht.resize(Breite, Hoehe);
    sicht.show();
    QImage bild = sicht.grab().toImage();
    QStringList texte = Beschriftungen(*sicht.scene());
    // from the chart's coordinates into those of the picture
    const auto imBild = [&](const QPointF &p) {
        return QPointF(sicht.mapFromScene(chart->mapToScene(p))) + QPointF(sicht.viewport()->pos());
    };
    if (kategorienzeile.Eigene) {
        Kategorien_Zeichnen(bild, *chart, kategorienzeile);
        texte << kategorienzeile.Kategorien << kategorienzeile.Titel;
    }
    if (saeulen)
        texte << Saeulenwerte_Zeichnen(bild, *chart, *saeulen, reihen, D.Nachkommastellen(), imBild);
    if (torte) {
        const QRectF flaeche = chart->plotArea();
        const double radius = kTortengroesse * std::min(flaeche.width(), flaeche.height()) / 2;
        const QPointF mitte = imBild(flaeche.center());
        const QRectF rand(imBild(flaeche.topLeft()) - QPointF(0, 20), imBild(flaeche.bottomRight()) + QPointF(0, 20));
        const QFont f = Schrift(10, true);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(f);
        for (const Tortenbeschriftung &b :
             Tortenbeschriftungen(reihen.first().Werte, kategorien, mitte, radius,
                                  QRectF(0, rand.top(), bild.width(), rand.height()), f)) {
            p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
            p.drawPolyline(b.Linie);
            p.setPen(Qt::black);
            p.drawText(b.Feld, Qt::TextWordWrap | (b.Feld.left() > mitte.x() ? Qt::AlignLeft : Qt::AlignRight), b.Text);
            texte << b.Text;
        }
    }
    sicht.hide();
    if (D.Datentabelle) {
        const QImage tabelle = Datentabelle(kategorien, reihen, D.Nachkommastellen(), bild.width() - 40);
        QImage gesamt(bild.width(), bild.height() + tabelle.height() + 10, QImage::Format_RGB32);
        gesamt.fill(Qt::white);
        QPainter p(&gesamt);
        p.drawImage(0, 0, bild);
        p.drawImage(20, bild.height(), tabelle);
        p.end();
        bild = gesamt;
    }
    // 14 cm wide in the document
    const int punkteJeMeter = qRound(Breite / 0.14);
    bild.setDotsPerMeterX(punkteJeMeter);
    bild.setDotsPerMeterY(punkteJeMeter);
    // the texts in the picture file, for a reader that checks them
    bild.setText(QStringLiteral("Beschriftungen"), texte.join(u'\n'));
    return bild.save(Datei, "PNG");
}

namespace qz::gmb {

std::unique_ptr<Diagrammzeichner> Chartzeichner_Erzeugen()
{
    return std::make_unique<GMB_Chartzeichner>();
}

} // namespace qz::gmb
