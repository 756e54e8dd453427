#pragma once

// Draws the cells of the grid columns it is set for in the highlight
// colours (the columns a list is sorted by).

#include <QStyledItemDelegate>

class TSpaltenhervorhebung : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
