#pragma once

// The painting of a derivation's group grids: the main group's row (the
// first row of the grouping) lies on sky blue in every cell; the cells are
// drawn by the grid's own painter on that ground, other rows as they are.

#include <QStyledItemDelegate>

class QAbstractItemView;

class Hauptgruppenzeile : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Takes over the painting of the grid, wrapping its current painter.
    static Hauptgruppenzeile *Anbringen(QAbstractItemView *Gitter);

    // Sky blue ("clSkyBlue" of the colour table).
    static QColor Farbe();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    Hauptgruppenzeile(QAbstractItemDelegate *Innen, QObject *parent);
    QAbstractItemDelegate *m_innen;
};
