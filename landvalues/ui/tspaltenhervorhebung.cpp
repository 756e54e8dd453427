/*
 * Recolours the option after the base class has filled it from the model, and leaves selected
 * cells to the usual selection drawing.
 */
#include "landvalues/ui/tspaltenhervorhebung.h"

#include <QPalette>

void TSpaltenhervorhebung::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected)
        return;
    option->backgroundBrush = option->palette.brush(QPalette::Highlight);
    option->palette.setColor(QPalette::Text, option->palette.color(QPalette::HighlightedText));
}
