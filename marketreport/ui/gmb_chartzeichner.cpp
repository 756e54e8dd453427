#include "marketreport/ui/gmb_chartzeichner.h"

#include "platform/text/numberformat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <cmath>

using qz::gmb::Diagramm;

namespace {

QString Wert(double v)
{
    return std::isnan(v) ? QString() : qz::text::formatFloat(QStringLiteral("#,##0.##"), v);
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

void Achsen(QChart &c, QAbstractSeries *s, const QStringList &kategorien, const Diagramm &D, double min, double max)
{
    auto *x = new QBarCategoryAxis;
    x->append(kategorien);
    x->setTitleText(D.Kategorieachse);
    x->setTitleFont(Schrift(12));
    x->setLabelsFont(Schrift(kategorien.size() <= 3 ? 12 : 10));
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
    for (int r = 0; r <= reihen.size(); ++r)
        for (int c = -1; c < kategorien.size(); ++c) {
            const QRect z =
                c < 0 ? QRect(0, r * zeile, kopf, zeile) : QRect(kopf + c * spalte, r * zeile, spalte, zeile);
            p.drawRect(z);
            QString t;
            if (r == 0)
                t = c < 0 ? QString() : kategorien[c];
            else
                t = c < 0 ? Reihenname(reihen[r - 1], r - 1) : Wert(reihen[r - 1].Werte.value(c, NAN));
            p.drawText(z.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (c < 0 ? Qt::AlignLeft : Qt::AlignRight), t);
        }
    return bild;
}

} // namespace

bool GMB_Chartzeichner::Zeichnen(const Diagramm &D, const QString &Datei)
{
    const QList<Diagramm::Reihe> reihen = D.Reihen();
    const QStringList kategorien = D.Kategorien();
    if (reihen.isEmpty() || kategorien.isEmpty())
        return false;
    auto *chart = new QChart;
    chart->setTitle(D.Titel);
    chart->setTitleFont(Schrift(20));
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
        double summe = 0;
        for (double v : reihen.first().Werte)
            summe += std::isnan(v) ? 0 : std::max(v, 0.0);
        for (qsizetype i = 0; i < kategorien.size(); ++i) {
            const double v = reihen.first().Werte.value(i, NAN);
            if (std::isnan(v) || v <= 0)
                continue;
            QPieSlice *t = s->append(kategorien[i], v);
            t->setLabel(kategorien[i] + QStringLiteral("; ")
                        + qz::text::formatFloat(QStringLiteral("0"), summe > 0 ? 100 * v / summe : 0)
                        + QStringLiteral(" %"));
            t->setLabelVisible(true);
            t->setLabelFont(Schrift(12, true));
        }
        chart->addSeries(s);
        chart->legend()->setAlignment(Qt::AlignRight);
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
        chart->addSeries(s);
        Achsen(*chart, s, kategorien, D, min, max);
        chart->legend()->setVisible(reihen.size() > 1);
    }
    QChartView sicht(chart);
    sicht.setRenderHint(QPainter::Antialiasing);
    sicht.setAttribute(Qt::WA_DontShowOnScreen);
    sicht.resize(Breite, Hoehe);
    sicht.show();
    QImage bild = sicht.grab().toImage();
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
    return bild.save(Datei, "PNG");
}

namespace qz::gmb {

std::unique_ptr<Diagrammzeichner> Chartzeichner_Erzeugen()
{
    return std::make_unique<GMB_Chartzeichner>();
}

} // namespace qz::gmb
