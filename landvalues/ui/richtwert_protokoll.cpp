#include "landvalues/ui/richtwert_protokoll.h"

#include "platform/text/dateformat.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace qz::brw {

int Protokoll_Drucken(QPrinter &Drucker, const QString &Titel, const QStringList &Zeilen)
{
    QPainter p;
    if (!p.begin(&Drucker))
        return 0;
    const int cm = static_cast<int>(std::lround(Drucker.logicalDpiX() / 2.54));
    const int links = 2 * cm;
    const int hoehe = Drucker.pageLayout().paintRectPixels(Drucker.resolution()).height();
    QFont titel(QStringLiteral("Arial"), 12);
    titel.setBold(true);
    titel.setItalic(true);
    QFont text(QStringLiteral("Arial"), 10);
    p.setFont(titel);
    int y = QFontMetrics(titel, &Drucker).height();
    p.drawText(links, y, Titel);
    p.setFont(text);
    const int zeile = QFontMetrics(text, &Drucker).height();
    y += cm + zeile;
    p.drawText(links, y,
               QStringLiteral("Datum: ")
                   + qz::text::formatDateTime(QStringLiteral("dd.mm.yyyy - hh:nn:ss"), QDateTime::currentDateTime()));
    y += cm;
    p.drawLine(links, y, 10 * cm, y);
    y += cm / 2 + zeile;
    int seiten = 1;
    for (const QString &z : Zeilen) {
        if (y > hoehe - 2 * cm) {
            Drucker.newPage();
            ++seiten;
            y = zeile;
        }
        p.drawText(links, y, z);
        y += zeile;
    }
    p.end();
    return seiten;
}

} // namespace qz::brw
