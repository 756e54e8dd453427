#include "widgets/controls/ui/programmsymbol.h"

#include "widgets/controls/ui/spaeteikone.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qz {
namespace {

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
    // the Q below it
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(qMax(6, int(g * 0.52)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, g * 0.36, g, g * 0.62), Qt::AlignCenter, QStringLiteral("Q"));
    return bild;
}

} // namespace

QIcon Programmsymbol()
{
    // drawn when first shown (the text needs the font of its own)
    static const QIcon symbol(new SpaeteIkone([] {
        QIcon i;
        for (int g : {16, 24, 32, 48, 64, 128, 256})
            i.addPixmap(Zeichnen(g));
        return i;
    }));
    return symbol;
}

} // namespace qz
