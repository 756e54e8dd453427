#pragma once

// The painting of the diagram grouping's grid: the main group's row (the
// first row, the lowest ID) lies on sky blue; the cells are drawn by the
// grid's own painter on that ground.

#include <QStyledItemDelegate>

class QAbstractItemView;

class Hauptgruppendelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static Hauptgruppendelegate *Anbringen(QAbstractItemView *Gitter);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Hauptgruppendelegate(QAbstractItemDelegate *Innen, QObject *parent);
    QAbstractItemDelegate *m_innen;
};
