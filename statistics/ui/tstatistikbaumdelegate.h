#pragma once

#include <QStyledItemDelegate>

// Draws the statistics result tree: group rows bold, the rows of a
// coloured group filled with its colour (not the focused cell), each
// statistic with the image of its kind, the rest in Arial.
class TStatistikbaumDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The image of a kind of statistic: a small sign drawn by the program.
    static QPixmap Bild(int index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
