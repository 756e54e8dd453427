/*
 * Lays icons, two-state check boxes and guarded editing over a derivation tree without copying any
 * node, and ties a QTreeView to that tree. An index coming from the view is mapped to the source
 * before the tree looks up its node, and one going back is mapped the other way. What the wrapper
 * allows is decided by the hooks its owner sets; a hook left empty switches its feature off or
 * falls back to the tree's own text. Verbinde_Baumansicht does the wiring, where changes in the
 * tree reach the view only if the view differs.
 */
#include "landvalues/ui/brwbaumansicht.h"

#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwuebernahme.h"

#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTreeView>

namespace qz::brw {

namespace {

// The icons are asked of the application's style on each call, so they follow a change of style.
// An index outside the cases gives a null icon, and the node then shows no image.
QIcon brwBild(int Index)
{
    QStyle *s = QApplication::style();
    switch (Index) {
    case kBildZone: return s->standardIcon(QStyle::SP_DirIcon);
    case kBildGruppe: return s->standardIcon(QStyle::SP_DirOpenIcon);
    case kBildEintrag: return s->standardIcon(QStyle::SP_FileIcon);
    case kBildUebernommen: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case kBildNichtUebernommen: return s->standardIcon(QStyle::SP_DialogCancelButton);
    default: return {};
    }
}

} // namespace

BRWBaumAnsicht::BRWBaumAnsicht(BRWAbleitungsbaum &Baum, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_baum(Baum)
{
    // The source and m_baum are the same tree, which is why Knoten_von may hand a mapped index
    // straight to m_baum.
    setSourceModel(&Baum);
}

BRWKnoten *BRWBaumAnsicht::Knoten_von(const QModelIndex &index) const
{
    return m_baum.Knoten_von(mapToSource(index));
}

Qt::ItemFlags BRWBaumAnsicht::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const BRWKnoten *k = Knoten_von(index);
    if (!k)
        return f;
    // An empty std::function throws when called, so each hook is tested before it is asked.
    if (index.column() == 0 && Markierbar && Markierbar(*k))
        f |= Qt::ItemIsUserCheckable;
    if (Bearbeitbar && Bearbeitbar(k, index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant BRWBaumAnsicht::data(const QModelIndex &index, int role) const
{
    const BRWKnoten *k = Knoten_von(index);
    if (k && index.column() == 0) {
        // The box has two states, so a node that is partially checked shows as checked.
        if (role == Qt::CheckStateRole && Markierbar && Markierbar(*k))
            return k->Markierung == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        if (role == Qt::DecorationRole && k->Daten())
            return brwBild(k->Daten()->Bildindex);
    }
    if (k && role == Qt::EditRole)
        return Bearbeitungstext ? Bearbeitungstext(*k, index.column()) : m_baum.Text(*k, index.column());
    return QIdentityProxyModel::data(index, role);
}

bool BRWBaumAnsicht::setData(const QModelIndex &index, const QVariant &value, int role)
{
    BRWKnoten *k = Knoten_von(index);
    if (!k)
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0 && Markierbar && Markierbar(*k)) {
        k->Markierung = value.toInt() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        // The mark is written straight into the node, past the source model, so the change has to
        // be announced here for the views to repaint.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || !Bearbeitbar || !Bearbeitbar(k, index.column()) || !Neuer_Text)
        return false;
    if (!Neuer_Text(k, index.column(), value.toString()))
        return false;
    // A new text can alter what other cells of the row show, so the whole row is reported: with 4
    // columns, columns 0 to 3. A refused text returns before this and reports nothing.
    const QModelIndex links = index.sibling(index.row(), 0);
    const QModelIndex rechts = index.sibling(index.row(), columnCount(index.parent()) - 1);
    emit dataChanged(links, rechts);
    return true;
}

void Verbinde_Baumansicht(QTreeView &Ansicht, BRWAbleitungsbaum &Baum, BRWBaumAnsicht *Huelle)
{
    // Has to come before the connections below: setModel gives the view a new selection model, and
    // the focus connection hangs on that object. Setting another model on the view later would
    // leave that connection behind.
    Ansicht.setModel(Huelle ? static_cast<QAbstractItemModel *>(Huelle) : &Baum);
    QTreeView *v = &Ansicht;
    BRWAbleitungsbaum *b = &Baum;
    const auto quelle = [Huelle](const QModelIndex &i) { return Huelle ? Huelle->mapToSource(i) : i; };
    const auto ansicht = [Huelle](const QModelIndex &i) { return Huelle ? Huelle->mapFromSource(i) : i; };
    const auto spalten = [v, b] {
        for (int i = 0; i < b->columnCount(); ++i)
            v->setColumnHidden(i, !b->Spalte_Sichtbar(i));
    };
    spalten();
    QObject::connect(b, &BRWAbleitungsbaum::Spaltensichtbarkeit_Geaendert, v,
                     [v](int Spalte, bool Sichtbar) { v->setColumnHidden(Spalte, !Sichtbar); });
    // Connected after setModel, so the columns are hidden again once the view has dealt with the
    // reset itself.
    QObject::connect(b, &QAbstractItemModel::modelReset, v, spalten);
    // expanded zones
    QObject::connect(v, &QTreeView::expanded, b,
                     [b, quelle](const QModelIndex &i) { b->Setze_Aufgeklappt(b->Knoten_von(quelle(i)), true); });
    QObject::connect(v, &QTreeView::collapsed, b,
                     [b, quelle](const QModelIndex &i) { b->Setze_Aufgeklappt(b->Knoten_von(quelle(i)), false); });
    // The comparison ends the echo: setExpanded makes the view report back to the tree, and by
    // then both agree.
    QObject::connect(b, &BRWAbleitungsbaum::Aufklappen_Geaendert, v, [v, b, ansicht](BRWKnoten *k) {
        const QModelIndex i = ansicht(b->Index_von(k));
        if (i.isValid() && v->isExpanded(i) != k->Aufgeklappt())
            v->setExpanded(i, k->Aufgeklappt());
    });
    // the focused node
    QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged, b,
                     [b, quelle](const QModelIndex &i) { b->Setze_Fokus(b->Knoten_von(quelle(i))); });
    QObject::connect(b, &BRWAbleitungsbaum::Fokus_Geaendert, v, [v, b, ansicht] {
        const QModelIndex i = ansicht(b->Index_von(b->Fokus()));
        // Compared by row through column 0, so a cursor in column 2 of the focused row stays there
        // instead of jumping to column 0.
        if (i != v->currentIndex().siblingAtColumn(0))
            v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace qz::brw
