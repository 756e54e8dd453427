/*
 * Lays out a protocol on a paged device and, for printing, puts the print dialog in front of it.
 * Drucke_Anpassungsprotokoll() supplies fixed texts and the current time to Drucke_Protokoll(),
 * which hands the accepted printer to Zeichne_Protokoll().
 */
#include "lookup/ui/protokolldruck.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace qz::lookup {

int Zeichne_Protokoll(QPagedPaintDevice &Geraet, const QString &Titel, const QString &Datum, const QStringList &Zeilen)
{
    // The orientation must be set before the painter starts, because the width and height read
    // below depend on it.
    Geraet.setPageOrientation(QPageLayout::Portrait);
    QPainter p(&Geraet);
    // Device units per centimetre: 300 dpi / 2.54 gives 118, so the margin is 236 units.
    const int proCm = qRound(Geraet.logicalDpiX() / 2.54);
    const int rand = 2 * proCm;
    const int unten = Geraet.height() - 2 * proCm;
    QFont titel(QStringLiteral("Arial"), 12);
    titel.setBold(true);
    titel.setItalic(true);
    titel.setPointSizeF(12);
    // a font wider than Arial (where it is not installed) shrinks the
    // title until it fits between the margins
    const int breite = Geraet.width() - 2 * rand;
    // Steps of half a point from 12 down to 6 at the least; a title still too wide at 6 pt is
    // drawn as it is.
    while (titel.pointSizeF() > 6 && QFontMetrics(titel, &Geraet).horizontalAdvance(Titel) > breite)
        titel.setPointSizeF(titel.pointSizeF() - 0.5);
    QFont text(QStringLiteral("Arial"), 10);
    p.setFont(titel);
    int y = QFontMetrics(titel, &Geraet).height();
    p.drawText(rand, y, Titel);
    p.setFont(text);
    const int zeile = QFontMetrics(text, &Geraet).height();
    y += proCm + zeile;
    p.drawText(rand, y, QStringLiteral("Datum: ") + Datum);
    y += proCm;
    // Both ends are measured from the left edge of the device, so the rule is 8 cm long.
    p.drawLine(rand, y, 10 * proCm, y);
    y += proCm / 2 + zeile;
    int seiten = 1;
    for (const QString &z : Zeilen) {
        // y is the baseline of the next line. With a height of 3508 and 118 units per cm the limit
        // is 3272: a line at 3272 is still drawn, one at 3273 opens a new page and starts there at
        // one line height.
        if (y > unten) {
            Geraet.newPage();
            ++seiten;
            y = zeile;
        }
        p.drawText(rand, y, z);
        y += zeile;
    }
    return seiten;
}

bool Drucke_Protokoll(QWidget *Besitzer, const QString &Auftrag, const QString &Titel, const QString &Datum,
                      const QStringList &Zeilen)
{
    QPrinter drucker;
    drucker.setDocName(Auftrag);
    drucker.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&drucker, Besitzer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Zeichne_Protokoll(drucker, Titel, Datum, Zeilen);
    return true;
}

bool Drucke_Anpassungsprotokoll(QWidget *Besitzer, const QStringList &Zeilen)
{
    return Drucke_Protokoll(Besitzer, QStringLiteral("Tarnholt-Quendra Anpassung an BRW Protokoll"),
                            QStringLiteral("Protokoll: Tarnholt-Quendra Automatische Anpassung an BRW"),
                            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy - hh:mm:ss")), Zeilen);
}

} // namespace qz::lookup
