#include "widgets/controls/ui/programmsymbol.h"

#include "widgets/controls/ui/spaeteikone.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qz {
namespace {

// (apps/programmsymbol.svg draws the same for the desktop entries)
QPixmap Zeichnen(int g)
{
    QPixmap bild(g, g);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = g / 8.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRoundedRect(QRectF(0, 0, g, g), r, r);
    // the roof
    QPainterPath dach;
    dach.moveTo(g * 0.14, g * 0.44);
    dach.lineTo(g * 0.50, g * 0.12);
    dach.lineTo(g * 0.86, g * 0.44);
    p.setPen(QPen(Qt::white, qMax(1.0, g / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(dach);
    // the Q below it, drawn as a ring with its tail: no font to load and
    // rasterise for each size
    p.setPen(QPen(Qt::white, qMax(1.5, g / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawEllipse(QPointF(g * 0.50, g * 0.66), g * 0.19, g * 0.19);
    p.drawLine(QPointF(g * 0.57, g * 0.74), QPointF(g * 0.74, g * 0.91));
    return bild;
}

} // namespace

QIcon Programmsymbol()
{
    // drawn when first shown. The
    // sizes of a title bar, a task bar and a window switcher: an X server
    // gets every size with every window (a picture of 256 pixels alone took
    // three quarters of the drawing and 256 KB per window)
    static const QIcon symbol(new SpaeteIkone([] {
        QIcon i;
        for (int g : {16, 24, 32, 48, 64})
            i.addPixmap(Zeichnen(g));
        return i;
    }));
    return symbol;
}

} // namespace qz
