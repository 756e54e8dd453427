/*
 * Shows profile rows as sorted tree nodes and turns a drag inside the tree into a move request.
 * The check in erlaubt decides both while the pointer moves and at the drop, so both follow the
 * same rule. A drop only notes IDs and calls Verschieben from the event loop afterwards, because
 * the owner may rebuild the tree and destroy its nodes.
 */
#include "search/ui/profilbaum.h"

#include "search/profiles/profilanweisung.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTimer>

namespace qz::search {

bool Profilknoten::operator<(const QTreeWidgetItem &o) const
{
    // The kind outranks the name: a folder "Z" (1) comes before a profile "A" (2). Within a kind
    // "Z" precedes "a", since capitals have lower codes.
    const int a = data(0, kProfilRolleArt).toInt(), b = o.data(0, kProfilRolleArt).toInt();
    if (a != b)
        return a < b;
    return text(0) < o.text(0);
}

Profilknoten *Profilbaum::Knoten_Anlegen(QTreeWidgetItem *eltern, const Profilzeile &z)
{
    auto *k = eltern ? new Profilknoten(eltern) : new Profilknoten(this);
    k->setText(0, z.BEZEICHNUNG.left(50));
    k->setData(0, kProfilRolleArt, z.Ist_Ordner() ? 1 : 2);
    k->setData(0, kProfilRolleID, z.ID);
    k->setData(0, kProfilRolleART, z.ART);
    // A null parent becomes -1, because toInt would turn it into 0.
    k->setData(0, kProfilRolleParent, z.ID_PARENT.isNull() ? -1 : z.ID_PARENT.toInt());
    k->setData(0, kProfilRolleTyp, z.SUCHPROFILTYP);
    k->setData(0, kProfilRolleExpanded, z.EXPANDED);
    return k;
}

Profilbaum::Profilbaum(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setIndentation(32);
    setIconSize(QSize(24, 24));
    setRootIsDecorated(true);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // a pointer near the upper or lower edge scrolls the tree
    setAutoScroll(true);
    setAutoScrollMargin(14);
    setAutoExpandDelay(500);
}

const QIcon &Profilbaum::Bild(QStyle::StandardPixmap Art)
{
    // The returned reference points into the hash and holds only until another kind is inserted.
    auto it = m_bilder.find(int(Art));
    if (it == m_bilder.end())
        it = m_bilder.insert(int(Art), style()->standardIcon(Art));
    return *it;
}

QTreeWidgetItem *Profilbaum::Knoten(int ID) const
{
    for (QTreeWidgetItemIterator it(const_cast<Profilbaum *>(this)); *it; ++it)
        if (Knoten_ID(*it) == ID)
            return *it;
    return nullptr;
}

QTreeWidgetItem *Profilbaum::Fokus() const
{
    QTreeWidgetItem *k = currentItem();
    return k && k->isSelected() ? k : nullptr;
}

void Profilbaum::Fokus_Setzen(QTreeWidgetItem *k)
{
    setCurrentItem(k);
    if (k)
        k->setSelected(true);
}

void Profilbaum::Unterknoten(const QTreeWidgetItem *k, QList<int> &IDs)
{
    // Appends to IDs without clearing it, parent before children; k must not be null.
    IDs << Knoten_ID(k);
    for (int i = 0; i < k->childCount(); ++i)
        Unterknoten(k->child(i), IDs);
}

bool Profilbaum::erlaubt(QDropEvent *e)
{
    // Without both callbacks set, or with a drag from another widget, nothing may be dropped.
    if (e->source() != this || !Ziehen_Erlaubt || !Ablegen_Erlaubt || !Ziehen_Erlaubt(currentItem()))
        return false;
    QTreeWidgetItem *z = itemAt(e->position().toPoint());
    if (!z)
        return Ablegen_Erlaubt(nullptr);
    // A drop between two nodes is refused; operator< sets the order, not the drop place.
    return dropIndicatorPosition() == OnItem && Ablegen_Erlaubt(z);
}

void Profilbaum::dragMoveEvent(QDragMoveEvent *e)
{
    // The base class goes first, since it updates the indicator position that erlaubt reads.
    QTreeWidget::dragMoveEvent(e);
    if (erlaubt(e))
        e->acceptProposedAction();
    else
        e->ignore();
}

void Profilbaum::dropEvent(QDropEvent *e)
{
    if (!erlaubt(e)) {
        e->ignore();
        return;
    }
    QTreeWidgetItem *z = itemAt(e->position().toPoint());
    // IDs are kept instead of node pointers, which may be gone when the timer fires. The root
    // needs its own flag because Knoten_ID gives 0 for null.
    const int id = Knoten_ID(currentItem());
    const int zielID = Knoten_ID(z);
    const bool wurzel = z == nullptr;
    // a copy action removes no source rows: the tree stays as it is
    e->setDropAction(Qt::CopyAction);
    e->accept();
    QTimer::singleShot(0, this, [this, id, wurzel, zielID] {
        if (Verschieben)
            Verschieben(id, wurzel, zielID);
    });
}

} // namespace qz::search
