/*
 * Wraps a grid's existing delegate so that row 0 gets a coloured ground while everything else
 * stays with the wrapped one. Anbringen fetches the current delegate, puts the wrapper in its
 * place and ties both lifetimes to the grid. Painting changes a copy of the style option for row
 * 0; size, editor and event calls pass through unchanged, so check boxes or special editors of the
 * inner delegate keep working.
 */
#include "derivations/ui/hauptgruppenzeile.h"

#include "statistics/diagrammeinheit.h"

#include <QAbstractItemView>
#include <QPainter>

#include <cstring>

using namespace qz::derivations;
using namespace qz::statistics;

Hauptgruppenzeile::Hauptgruppenzeile(QAbstractItemDelegate *Innen, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_innen(Innen)
{
    // The wrapper becomes owner of the inner delegate, which therefore lives exactly as long as it
    // is needed for forwarding.
    m_innen->setParent(this);
}

Hauptgruppenzeile *Hauptgruppenzeile::Anbringen(QAbstractItemView *Gitter)
{
    QAbstractItemDelegate *innen = Gitter->itemDelegate();
    if (!innen)
        innen = new QStyledItemDelegate;
    // The grid is passed as parent because setItemDelegate does not take ownership; without it
    // nobody would delete the wrapper.
    auto *d = new Hauptgruppenzeile(innen, Gitter);
    Gitter->setItemDelegate(d);
    return d;
}

// Takes the first table entry of that name; the fixed RGB value 166, 202, 240 serves only when the
// table has none.
QColor Hauptgruppenzeile::Farbe()
{
    for (const Farbeintrag &e : Farbtabelle)
        if (std::strcmp(e.Name, "clSkyBlue") == 0)
            return QColor::fromRgb(Rgb_Aus_Farbwert(quint32(e.Farbe)));
    return QColor(0xA6, 0xCA, 0xF0);
}

void Hauptgruppenzeile::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.row() != 0) {
        m_innen->paint(painter, option, index);
        return;
    }
    // The option arrives const and is shared with the caller, so the colours go into a copy. Both
    // Base and AlternateBase are set, which keeps the ground the same in grids with alternating
    // row colours.
    QStyleOptionViewItem o(option);
    o.palette.setColor(QPalette::Base, Farbe());
    o.palette.setColor(QPalette::AlternateBase, Farbe());
    // A selected cell is not filled, leaving its ground to the selection drawing of the inner
    // delegate. The fill has to precede the inner paint, or it would cover the text.
    if (!(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, Farbe());
    m_innen->paint(painter, o, index);
}

QSize Hauptgruppenzeile::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return m_innen->sizeHint(option, index);
}

QWidget *Hauptgruppenzeile::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    return m_innen->createEditor(parent, option, index);
}

void Hauptgruppenzeile::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    m_innen->setEditorData(editor, index);
}

void Hauptgruppenzeile::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    m_innen->setModelData(editor, model, index);
}

void Hauptgruppenzeile::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    m_innen->updateEditorGeometry(editor, option, index);
}

// Reachable through m_innen because QAbstractItemDelegate declares this method public, although
// QStyledItemDelegate narrows it to protected.
bool Hauptgruppenzeile::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    return m_innen->editorEvent(event, model, option, index);
}
