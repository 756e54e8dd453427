/*
 * Fills a combo box with the installed font families and draws its open list with a mark in front
 * of scalable fonts. The delegate paints each row itself and gets both the scalability test and
 * the mark from the static functions of the combo box. The mark is built pixel by pixel from two T
 * shapes on the row's own background colour.
 */
#include "widgets/controls/ui/tfontauswahlcombobox.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// One line of pixels; like the classic line drawing the end point itself
// is not set.
void linie(QImage &bild, int x1, int y1, int x2, int y2, QRgb farbe)
{
    // Each direction is -1, 0 or 1, and x and y step together. A line must therefore be
    // horizontal, vertical or exactly diagonal, or the loop would miss its end point. From (0, 0)
    // to (7, 0) it sets x = 0 to 6.
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy)
        if (bild.rect().contains(x, y))
            bild.setPixel(x, y, farbe);
}

// The letter covers 7 x 9 pixels, from (x, y) to (x + 6, y + 8), since end points are left out.
void zeichne_T(QImage &bild, int x, int y, QRgb farbe)
{
    linie(bild, x, y, x + 7, y, farbe); // bar
    linie(bild, x + 6, y, x + 6, y + 3, farbe); // right end
    linie(bild, x, y, x, y + 3, farbe); // left end
    linie(bild, x + 1, y, x + 1, y + 1, farbe); // serifs
    linie(bild, x + 6, y, x + 6, y + 1, farbe);
    linie(bild, x + 3, y, x + 3, y + 8, farbe); // stem, two pixels wide
    linie(bild, x + 4, y, x + 4, y + 8, farbe);
    linie(bild, x + 1, y + 8, x + 6, y + 8, farbe); // foot
}

// Draws the entries of the open list: the mark 2 pixels from the left and
// top of a TrueType entry and the name 16 pixels in.
class FontEintragDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QColor pinsel = option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base);
        // The painter is shared with the other rows, so pen and font are restored at the end.
        painter->save();
        painter->fillRect(option.rect, pinsel);
        const QString name = index.data(Qt::DisplayRole).toString();
        if (TFontAuswahlComboBox::Ist_TrueType(name))
            painter->drawImage(option.rect.topLeft() + QPoint(2, 2), TFontAuswahlComboBox::Zeichne_TT_Symbol(pinsel));
        painter->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        // The mark takes up pixels 2 to 13, which leaves two free before the name. Names without a
        // mark are indented as well, so that all line up.
        painter->drawText(option.rect.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The extra width matches the indent in paint; without it long names would be cut off.
        return {s.width() + 16, TFontAuswahlComboBox::kEintragshoehe};
    }
};

} // namespace

TFontAuswahlComboBox::TFontAuswahlComboBox(QWidget *parent)
    : QComboBox(parent)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(false);
    setFont(f);
    setItemDelegate(new FontEintragDelegate(this));
    QStringList namen = QFontDatabase::families();
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    addItems(namen);
    if (count() > 0)
        setCurrentIndex(0);
}

bool TFontAuswahlComboBox::Ist_TrueType(const QString &schriftart)
{
    return QFontDatabase::isSmoothlyScalable(schriftart);
}

QImage TFontAuswahlComboBox::Zeichne_TT_Symbol(const QColor &hintergrund)
{
    QImage bild(12, 12, QImage::Format_RGB32);
    bild.fill(hintergrund);
    zeichne_T(bild, 0, 0, qRgb(128, 128, 128));
    // Drawn second, so that black covers grey where they overlap. It reaches x = 10 and y = 11,
    // just inside the 12 x 12 image.
    zeichne_T(bild, 4, 3, qRgb(0, 0, 0));
    return bild;
}
