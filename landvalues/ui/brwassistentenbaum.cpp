/*
 * Shows the derivation tree in a view that adds a button or check box to the first column and lets
 * nodes be dragged onto each other. The view decides little itself: optional callbacks say which
 * nodes have a button or box, what may be dragged or dropped, and what an edit, click or drop
 * does. Painting and mouse handling use the same rectangle functions, so the visible spot is also
 * the clickable one. A drag passes from the pressed node to the dragged node and ends in the drop
 * handler.
 */
#include "landvalues/ui/brwassistentenbaum.h"

#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ui/brwbaumansicht.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qz::brw {

namespace {

const QString abZiehformat = QStringLiteral("application/x-quendra-brw-knoten");

// Draws the extras over the normal cell and asks the view's callbacks at each paint, so a changed
// answer shows only after a repaint.
class abDarstellung : public QStyledItemDelegate
{
public:
    explicit abDarstellung(BRWAssistentenbaum &ansicht)
        : QStyledItemDelegate(&ansicht)
        , m_ansicht(ansicht)
    { }

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const BRWKnoten *k = m_ansicht.Knoten_von(index);
        if (index.column() != 0 || !k)
            return;
        if (m_ansicht.Hat_Knopf && m_ansicht.Hat_Knopf(k)) {
            QStyleOptionButton b;
            b.rect = BRWAssistentenbaum::Knopfrechteck(option.rect);
            b.text = QStringLiteral("…");
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            m_ansicht.style()->drawControl(QStyle::CE_PushButton, &b, painter, &m_ansicht);
        }
        if (m_ansicht.Hat_Pruefkasten && m_ansicht.Hat_Pruefkasten(k)) {
            QStyleOptionButton b;
            b.rect = BRWAssistentenbaum::Pruefkastenrechteck(option.rect);
            // Three states are mapped: checked to on, partially checked to the undecided look,
            // everything else to off.
            b.state = QStyle::State_Enabled
                      | (k->Markierung == Qt::Checked            ? QStyle::State_On
                         : k->Markierung == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                 : QStyle::State_Off);
            m_ansicht.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, painter, &m_ansicht);
        }
    }

private:
    BRWAssistentenbaum &m_ansicht;
};

} // namespace

// The shell model m_huelle wraps the tree and is a child of this view, so Qt deletes it with the
// view.
BRWAssistentenbaum::BRWAssistentenbaum(BRWAbleitungsbaum &Baum, QWidget *parent)
    : QTreeView(parent)
    , m_baum(Baum)
    , m_huelle(new BRWBaumAnsicht(Baum, this))
{
    setItemDelegate(new abDarstellung(*this));
    Verbinde_Baumansicht(*this, m_baum, m_huelle);
    setAnimated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setDefaultSectionSize(110);
    connect(header(), &QHeaderView::sectionDoubleClicked, this, [this](int) { Oben_Umschalten(); });
    // Painting is suspended while the tree reports itself hidden; a matching report with true must
    // follow, or the view stays frozen.
    connect(&m_baum, &BRWAbleitungsbaum::Sichtbarkeit_Geaendert, this, [this](bool s) { setUpdatesEnabled(s); });
}

BRWKnoten *BRWAssistentenbaum::Knoten_von(const QModelIndex &Index) const
{
    return m_huelle->Knoten_von(Index);
}

QModelIndex BRWAssistentenbaum::Index_von(const BRWKnoten *Knoten, int Spalte) const
{
    // The tree yields an index of its own model, which the view cannot use until the shell has
    // mapped it.
    return m_huelle->mapFromSource(m_baum.Index_von(Knoten, Spalte));
}

// Each top node flips from its own state, so a mix of open and closed nodes is swapped and not
// made uniform.
void BRWAssistentenbaum::Oben_Umschalten()
{
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
        const QModelIndex k = Index_von(m_baum.Oben(i));
        setExpanded(k, !isExpanded(k));
    }
}

QRect BRWAssistentenbaum::Zellrechteck(const BRWKnoten *Knoten, int Spalte) const
{
    return visualRect(Index_von(Knoten, Spalte));
}

QRect BRWAssistentenbaum::Knopfrechteck(const QRect &Zelle)
{
    // At most 22 wide but as high as the cell: with a right edge of 199 and a height of 20, the
    // button starts at 179 and is 20 wide.
    const int b = std::min(Zelle.height(), 22);
    return {Zelle.right() - b, Zelle.top(), b, Zelle.height()};
}

QRect BRWAssistentenbaum::Pruefkastenrechteck(const QRect &Zelle)
{
    // A square of at most 16, centred vertically: in a cell 20 high with its right edge at 199, it
    // starts at 181, 2 below the top.
    const int b = std::min(Zelle.height(), 16);
    return {Zelle.right() - b - 2, Zelle.top() + (Zelle.height() - b) / 2, b, b};
}

// The order of the tests matters: a running edit gets Return and Escape before the tree does, and
// whatever is not consumed goes to the base class.
void BRWAssistentenbaum::keyPressEvent(QKeyEvent *e)
{
    const int t = e->key();
    if (t == Qt::Key_F2 && Bearbeiten && currentIndex().isValid()) {
        Bearbeiten(Knoten_von(currentIndex()), currentIndex().column());
        return;
    }
    if (Bearbeitung_Beenden && (t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Up || t == Qt::Key_Down)) {
        const bool lief = Bearbeitung_Beenden();
        // Return that ended an edit is used up; Up and Down go on, so they close the edit and also
        // move the current row.
        if (lief && (t == Qt::Key_Return || t == Qt::Key_Enter))
            return;
    }
    if (t == Qt::Key_Escape && Bearbeitung_Beenden && Bearbeitung_Beenden())
        return;
    if (t == Qt::Key_Space && Hat_Pruefkasten && Pruefkasten_Geklickt) {
        BRWKnoten *k = Knoten_von(currentIndex());
        if (k && Hat_Pruefkasten(k)) {
            Pruefkasten_Geklickt(k);
            viewport()->update();
            return;
        }
    }
    QTreeView::keyPressEvent(e);
}

void BRWAssistentenbaum::mousePressEvent(QMouseEvent *e)
{
    // A running edit is closed before the position is looked up, so the index is taken from the
    // tree as it stands afterwards.
    if (Bearbeitung_Beenden)
        Bearbeitung_Beenden();
    const QModelIndex i = indexAt(e->position().toPoint());
    BRWKnoten *k = Knoten_von(i);
    m_druckpunkt = e->position().toPoint();
    // Remembers a possible drag start; other buttons or empty space clear it.
    m_gedrueckt = e->button() == Qt::LeftButton ? k : nullptr;
    if (k && i.column() == 0 && Hat_Knopf && Hat_Knopf(k) && Knopf_Geklickt
        && Knopfrechteck(visualRect(i)).contains(m_druckpunkt)) {
        setCurrentIndex(i);
        // Without this, moving the mouse after a click on the button could start a drag of the
        // node.
        m_gedrueckt = nullptr;
        Knopf_Geklickt(k);
        return;
    }
    if (k && i.column() == 0 && Hat_Pruefkasten && Hat_Pruefkasten(k) && Pruefkasten_Geklickt
        && Pruefkastenrechteck(visualRect(i)).contains(m_druckpunkt)) {
        setCurrentIndex(i);
        m_gedrueckt = nullptr;
        Pruefkasten_Geklickt(k);
        viewport()->update(visualRect(i));
        return;
    }
    QTreeView::mousePressEvent(e);
}

void BRWAssistentenbaum::mouseMoveEvent(QMouseEvent *e)
{
    // A drag needs the held left button, a remembered node, permission and enough distance. The
    // distance is the sum of both axes: with a threshold of 10, a move of 6 and 3 is still a
    // click.
    if (!(e->buttons() & Qt::LeftButton) || !m_gedrueckt || !Ziehen_Erlaubt || !Ziehen_Erlaubt(m_gedrueckt)
        || (e->position().toPoint() - m_druckpunkt).manhattanLength() < QApplication::startDragDistance()) {
        QTreeView::mouseMoveEvent(e);
        return;
    }
    // m_gezogen is set only while exec blocks below, which is how dropEvent knows that the drag is
    // still running.
    m_gezogen = m_gedrueckt;
    m_gedrueckt = nullptr;
    auto *drag = new QDrag(this);
    auto *daten = new QMimeData;
    // The drop reads the node from m_gezogen and not from this number; the format name is what the
    // drag events test.
    daten->setData(abZiehformat, QByteArray::number(reinterpret_cast<quintptr>(m_gezogen)));
    daten->setText(m_baum.Text(*m_gezogen, 1));
    drag->setMimeData(daten);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    m_gezogen = nullptr;
}

void BRWAssistentenbaum::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    // With an edit callback set, a double click on a cell edits it and skips the base handling,
    // such as expanding the node.
    if (Bearbeiten && i.isValid()) {
        setCurrentIndex(i);
        Bearbeiten(Knoten_von(i), i.column());
        return;
    }
    QTreeView::mouseDoubleClickEvent(e);
}

// Null covers empty space, a refused node and a missing Ablegen_Erlaubt alike, so nothing can be
// dropped without that callback.
BRWKnoten *BRWAssistentenbaum::Ablageziel(const QPoint &p) const
{
    BRWKnoten *k = Knoten_von(indexAt(p));
    return k && Ablegen_Erlaubt && Ablegen_Erlaubt(k) ? k : nullptr;
}

void BRWAssistentenbaum::dragEnterEvent(QDragEnterEvent *e)
{
    // Only the format is tested on entry; the node under the mouse is tested at each move.
    if (e->mimeData()->hasFormat(abZiehformat))
        e->acceptProposedAction();
    else
        e->ignore();
}

void BRWAssistentenbaum::dragMoveEvent(QDragMoveEvent *e)
{
    if (!e->mimeData()->hasFormat(abZiehformat) || !Ablageziel(e->position().toPoint())) {
        e->ignore();
        return;
    }
    e->setDropAction((e->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

void BRWAssistentenbaum::dropEvent(QDropEvent *e)
{
    BRWKnoten *ziel = Ablageziel(e->position().toPoint());
    // only a node of this tree that is still being dragged
    auto *quelle = e->source() == this ? m_gezogen : nullptr;
    if (!ziel || !quelle || !Abgelegt) {
        e->ignore();
        return;
    }
    // Ctrl is read again here, so the key state at release decides between copy and move.
    const bool kopieren = (e->modifiers() & Qt::ControlModifier) != 0;
    e->setDropAction(kopieren ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
    Abgelegt(quelle, ziel, kopieren);
}

} // namespace qz::brw
