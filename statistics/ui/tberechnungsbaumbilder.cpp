/*
 * Draws the small state and row images of the calculation tree in code instead of loading them.
 * Zustandsbild and Zeilenbild draw an image on first request and keep it in a static cache for the
 * rest of the run. Spaltenbild joins one of each side by side and is put together anew at each
 * call. QPixmap and the unlocked caches tie all three to the GUI thread.
 */
#include "statistics/ui/tberechnungsbaumbilder.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int G = TBerechnungsbaumBilder::kGroesse;

QPixmap leer(int breite = G)
{
    QPixmap p(breite, G);
    // A new pixmap has undefined content, so it must be cleared before drawing.
    p.fill(Qt::transparent);
    return p;
}

} // namespace

// An index outside 0 to 23 gives an empty transparent image, which is cached like the others.
QPixmap TBerechnungsbaumBilder::Zustandsbild(int index)
{
    static QHash<int, QPixmap> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    QPixmap p = leer();
    if (index >= 0 && index <= 23) {
        // 0 to 11 draw the sign in grey, 12 to 23 the same signs in colour.
        const bool wiederholt = index < 12;
        // 0 cross, 4 tick, 8 "A"; two more for the pressed look
        const int stufe = index % 12;
        // Index 18 gives stufe 6: 6 % 4 is 2, so pressed, and 6 / 4 is 1, so the tick, in green
        // because 18 is not below 12. Remainders 1 and 3 look like 0.
        const bool gedrueckt = stufe % 4 == 2;
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        // The half-pixel offset lets the one-pixel pen cover whole pixels instead of blurring over
        // two.
        const QRectF rahmen(1.5, 1.5, G - 3, G - 3);
        m.setPen(QPen(gedrueckt ? QColor(60, 60, 60) : QColor(120, 120, 120), 1));
        m.setBrush(gedrueckt ? QColor(200, 200, 200) : QColor(250, 250, 250));
        m.drawRoundedRect(rahmen, 2, 2);
        const int paar = stufe / 4;
        const QColor farbe = wiederholt  ? QColor(150, 150, 150)
                             : paar == 0 ? QColor(200, 30, 30)
                             : paar == 1 ? QColor(20, 140, 40)
                                         : QColor(30, 60, 170);
        m.setPen(QPen(farbe, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m.setBrush(Qt::NoBrush);
        // The pressed sign moves half a pixel to the right and down.
        const double d = gedrueckt ? 0.5 : 0;
        if (paar == 0) {
            m.drawLine(QPointF(5 + d, 5 + d), QPointF(11 + d, 11 + d));
            m.drawLine(QPointF(11 + d, 5 + d), QPointF(5 + d, 11 + d));
        } else if (paar == 1) {
            QPainterPath haken;
            haken.moveTo(4.5 + d, 8.5 + d);
            haken.lineTo(7 + d, 11 + d);
            haken.lineTo(11.5 + d, 5 + d);
            m.drawPath(haken);
        } else {
            QFont f = m.font();
            f.setPixelSize(10);
            f.setBold(true);
            m.setFont(f);
            m.drawText(QRectF(d, d, G, G), Qt::AlignCenter, QStringLiteral("A"));
        }
    }
    // The painter ended with the block above, so the pixmap is finished before it is copied into
    // the cache.
    cache.insert(index, p);
    return p;
}

QPixmap TBerechnungsbaumBilder::Zeilenbild(int index, bool geist)
{
    static QHash<int, QPixmap> cache;
    // Doubling the index leaves the lowest bit for the ghost look: index 1 uses keys 2 and 3,
    // index 2 uses 4 and 5, so none collide.
    const int schluessel = index * 2 + (geist ? 1 : 0);
    if (auto it = cache.constFind(schluessel); it != cache.constEnd())
        return *it;
    QPixmap p = leer();
    // Other indices stay transparent, so a row without an image needs no special case.
    if (index == 1 || index == 2) {
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setOpacity(geist ? 0.35 : 1);
        if (index == 1) {
            // a sheet: the contract
            m.setPen(QPen(QColor(90, 90, 90), 1));
            m.setBrush(QColor(255, 255, 255));
            m.drawRect(QRectF(3.5, 1.5, 9, 13));
            m.setPen(QPen(QColor(120, 140, 180), 1));
            for (int y = 5; y <= 11; y += 3)
                m.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        } else {
            // a red warning sign: an outlier
            QPainterPath dreieck;
            dreieck.moveTo(8, 1.5);
            dreieck.lineTo(14.5, 14);
            dreieck.lineTo(1.5, 14);
            dreieck.closeSubpath();
            m.setPen(QPen(QColor(150, 20, 20), 1));
            m.setBrush(QColor(225, 45, 45));
            m.drawPath(dreieck);
            m.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
            m.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
            // The round cap turns this point into the dot of the exclamation mark.
            m.drawPoint(QPointF(8, 12));
        }
    }
    cache.insert(schluessel, p);
    return p;
}

QPixmap TBerechnungsbaumBilder::Spaltenbild(int zustand, int bild, bool geist)
{
    QPixmap p = leer(2 * G + 2);
    QPainter m(&p);
    // A negative state leaves the left half empty, while the row image keeps its place, so the
    // images of different columns line up.
    if (zustand >= 0)
        m.drawPixmap(0, 0, Zustandsbild(zustand));
    m.drawPixmap(G + 2, 0, Zeilenbild(bild, geist));
    return p;
}
