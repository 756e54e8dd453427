#pragma once

#include <QStyledItemDelegate>

// Draws the calculation tree's cells as its model asks: struck-out
// repeats, the class colours (not in the focused cell) and the state and
// row images of column 0.
class TBerechnungsbaumDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
