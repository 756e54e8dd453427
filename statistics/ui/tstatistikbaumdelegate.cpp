/*
 * Adjusts the style option of each tree cell from the roles of the model and leaves the painting
 * to the base class. initStyleOption sets font, background and icon, and gets the icon from Bild,
 * which draws a sign on a small rounded tile.
 */
#include "statistics/ui/tstatistikbaumdelegate.h"

#include "core/ui/settingsappearance.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"

#include <QIcon>
#include <QPainter>

using Modell = TStatistikmodulStatistikBaumklasse;

QPixmap TStatistikbaumDelegate::Bild(int index)
{
    // 0 sum, 1 count, 2 maximum, 3 median, 4 minimum, 5 mean, 6 deviation
    static const QStringList zeichen = {QStringLiteral("Σ"), QStringLiteral("n"), QStringLiteral("▲"),
                                        QStringLiteral("M"), QStringLiteral("▼"), QStringLiteral("x̄"),
                                        QStringLiteral("σ")};
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    // An index outside the list gives a fully transparent picture, not a null one.
    if (index < 0 || index >= zeichen.size())
        return p;
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(QColor(0xE8, 0xEE, 0xF8));
    m.setPen(QColor(0x50, 0x70, 0xA0));
    // The half-pixel offset centres the one-pixel outline on the pixels, so it stays sharp along
    // the edge.
    m.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    m.setFont(f);
    m.setPen(QColor(0x20, 0x30, 0x60));
    m.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, zeichen[index]);
    return p;
}

void TStatistikbaumDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills the option from the model first; run later, it would overwrite the
    // changes below.
    QStyledItemDelegate::initStyleOption(option, index);
    const bool gruppe = index.data(Modell::Gruppenrolle).toBool();
    if (gruppe)
        option->font.setBold(true);
    else
        option->font.setFamily(QStringLiteral("Arial"));
    const QVariant farbe = index.data(Modell::Gruppenfarbrolle);
    // Validity is tested rather than the number, so that 0 can still be a colour.
    if (farbe.isValid() && !(option->state & QStyle::State_HasFocus))
        option->backgroundBrush = qz::toQColor(farbe.toInt());
    // A row without an image needs a negative number: a missing value converts to 0, which is the
    // sum sign.
    const int bild = index.data(Modell::Bildrolle).toInt();
    if (!gruppe && bild >= 0 && !option->text.isEmpty()) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon(Bild(bild));
        option->decorationSize = QSize(16, 16);
    }
}
