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

using qz::gmb::Diagramm;

namespace {

// A value of the data table with the decimals of its series.
QString Wert(double v, int stellen)
{
    return std::isnan(v)
               ? QString()
               : qz::text::formatFloat(QStringLiteral("#,##0")
                                           + (stellen > 0 ? QStringLiteral(".") + QString(stellen, u'0') : QString()),
                                       v);
}

// The decimals a series needs: the most any of its values has (at most two,
// as the tables round them), so that a row of the data table keeps one
// number of decimals.
int Nachkommastellen(const QList<double> &werte)
{
    int n = 0;
    for (const double v : werte)
        if (!std::isnan(v))
            for (int s = n; s < 2 && std::abs(v * std::pow(10.0, s) - std::round(v * std::pow(10.0, s))) > 1e-6; ++s)
                n = s + 1;
    return n;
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
    y->setRange(std::min(0.0, min), max <= min ? min + 1 : max * 1.1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    y->setMinorTickCount(0);
    c.addAxis(x, Qt::AlignBottom);
    c.addAxis(y, Qt::AlignLeft);
    s->attachAxis(x);
    s->attachAxis(y);
    return zeile;
}

// The data table below the chart: categories as columns, one row per series.
QImage Datentabelle(const QStringList &kategorien, const QList<Diagramm::Reihe> &reihen, int breite)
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
    QList<int> stellen;
    for (const Diagramm::Reihe &r : reihen)
        stellen << Nachkommastellen(r.Werte);
    for (int r = 0; r <= reihen.size(); ++r)
        for (int c = -1; c < kategorien.size(); ++c) {
            const QRect z =
                c < 0 ? QRect(0, r * zeile, kopf, zeile) : QRect(kopf + c * spalte, r * zeile, spalte, zeile);
            p.drawRect(z);
            QString t;
            if (r == 0)
                t = c < 0 ? QString() : kategorien[c];
            else
                t = c < 0 ? Reihenname(reihen[r - 1], r - 1) : Wert(reihen[r - 1].Werte.value(c, NAN), stellen[r - 1]);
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

// The whole of a pie: its values above zero.
double Kreissumme(const QList<double> &werte)
{
    double summe = 0;
    for (double v : werte)
        summe += std::isnan(v) ? 0 : std::max(v, 0.0);
    return summe;
}

} // namespace

QList<double> GMB_Chartzeichner::Armlaengen(const QList<double> &Werte)
{
    const double summe = Kreissumme(Werte);
    // the labels of narrow slices side by side would overlie one another:
    // each after a narrow one stands further out than it, up to three steps
    QList<double> r;
    int stufe = 0;
    bool schmalDavor = false;
    for (double v : Werte) {
        if (std::isnan(v) || v <= 0) {
            r << 0.08;
            continue;
        }
        const bool schmal = summe > 0 && v / summe < 0.08;
        stufe = schmal && schmalDavor ? (stufe + 1) % 3 : 0;
        schmalDavor = schmal;
        r << 0.08 + 0.2 * stufe;
    }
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
    // the values and axes in German (decimal comma, thousands points)
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);
    Titel_Setzen(*chart, D.Titel, Breite - 40);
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
        auto *s = new QPieSeries;
        const double summe = Kreissumme(reihen.first().Werte);
        const QList<double> arme = Armlaengen(reihen.first().Werte);
        for (qsizetype i = 0; i < kategorien.size(); ++i) {
            const double v = reihen.first().Werte.value(i, NAN);
            if (std::isnan(v) || v <= 0)
                continue;
            QPieSlice *t = s->append(kategorien[i], v);
            // a label wider than the room beside the pie is broken between
            // its words (the chart would shorten it)
            t->setLabel(Umbrochen(kategorien[i] + QStringLiteral("; ")
                                      + qz::text::formatFloat(QStringLiteral("0"), summe > 0 ? 100 * v / summe : 0)
                                      + QStringLiteral(" %"),
                                  Schrift(10, true), (Breite - 40) / 4));
            t->setLabelVisible(true);
            t->setLabelFont(Schrift(10, true));
            t->setLabelArmLengthFactor(arme.value(i, 0.08));
        }
        // the labels name the slices: without a legend they have the room
        // beside the pie
        s->setPieSize(0.6);
        chart->addSeries(s);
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
        y->setRange(std::min(0.0, min), max <= min ? min + 1 : max * 1.1);
        y->setLabelFormat(QStringLiteral("%.0f"));
        y->applyNiceNumbers();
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
            b->setLabelColor(Qt::black);
            b->setLabelFont(Schrift(12, i == 0));
            s->append(b);
        }
        s->setLabelsVisible(true);
        s->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        s->setLabelsFormat(QStringLiteral("@value"));
        // the values as the tables hold them, not in exponent form
        s->setLabelsPrecision(15);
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
    if (kategorienzeile.Eigene) {
        Kategorien_Zeichnen(bild, *chart, kategorienzeile);
        texte << kategorienzeile.Kategorien << kategorienzeile.Titel;
    }
    for (const QAbstractSeries *s : chart->series())
        if (const auto *t = qobject_cast<const QPieSeries *>(s))
            for (const QPieSlice *p : t->slices())
                texte << p->label();
    sicht.hide();
    if (D.Datentabelle) {
        const QImage tabelle = Datentabelle(kategorien, reihen, bild.width() - 40);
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
