/*
 * Wraps the delegate a grid already has and passes painting and size on to it, changing only the
 * background of row 0.
 */
#include "diagrams/ui/hauptgruppendelegate.h"

#include "diagrams/ui/chartbindung.h"

#include <QAbstractItemView>
#include <QPainter>

Hauptgruppendelegate::Hauptgruppendelegate(QAbstractItemDelegate *Innen, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_innen(Innen)
{ }

Hauptgruppendelegate *Hauptgruppendelegate::Anbringen(QAbstractItemView *Gitter)
{
    // Fetched before the new delegate replaces it. Setting a delegate does not delete the old one,
    // so the pointer stays usable as long as its owner keeps it.
    QAbstractItemDelegate *innen = Gitter->itemDelegate();
    if (!innen)
        innen = new QStyledItemDelegate(Gitter);
    auto *d = new Hauptgruppendelegate(innen, Gitter);
    Gitter->setItemDelegate(d);
    return d;
}

void Hauptgruppendelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.row() != 0) {
        m_innen->paint(painter, option, index);
        return;
    }
    // sky blue (F0CAA6 as a stored colour)
    const QColor himmel = qz::diagrams::Farbe_aus_Wert(0xF0CAA6);
    QStyleOptionViewItem o(option);
    // The palette covers an inner painter that fills the cell itself, the fillRect below one that
    // leaves the ground alone.
    o.palette.setColor(QPalette::Base, himmel);
    o.palette.setColor(QPalette::AlternateBase, himmel);
    if (!(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, himmel);
    m_innen->paint(painter, o, index);
}

QSize Hauptgruppendelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return m_innen->sizeHint(option, index);
}
