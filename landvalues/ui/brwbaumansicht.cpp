#include "landvalues/ui/brwbaumansicht.h"

#include "landvalues/ableitung/brwableitungsbaum.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace qz::brw {

void Verbinde_Baumansicht(QTreeView &Ansicht, BRWAbleitungsbaum &Baum)
{
    Ansicht.setModel(&Baum);
    QTreeView *v = &Ansicht;
    BRWAbleitungsbaum *b = &Baum;
    const auto spalten = [v, b] {
        for (int i = 0; i < b->columnCount(); ++i)
            v->setColumnHidden(i, !b->Spalte_Sichtbar(i));
    };
    spalten();
    QObject::connect(b, &BRWAbleitungsbaum::Spaltensichtbarkeit_Geaendert, v,
                     [v](int Spalte, bool Sichtbar) { v->setColumnHidden(Spalte, !Sichtbar); });
    QObject::connect(b, &QAbstractItemModel::modelReset, v, spalten);
    // expanded zones
    QObject::connect(v, &QTreeView::expanded, b,
                     [b](const QModelIndex &i) { b->Setze_Aufgeklappt(b->Knoten_von(i), true); });
    QObject::connect(v, &QTreeView::collapsed, b,
                     [b](const QModelIndex &i) { b->Setze_Aufgeklappt(b->Knoten_von(i), false); });
    QObject::connect(b, &BRWAbleitungsbaum::Aufklappen_Geaendert, v, [v, b](BRWKnoten *k) {
        const QModelIndex i = b->Index_von(k);
        if (i.isValid() && v->isExpanded(i) != k->Aufgeklappt())
            v->setExpanded(i, k->Aufgeklappt());
    });
    // the focused node
    QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged, b,
                     [b](const QModelIndex &i) { b->Setze_Fokus(b->Knoten_von(i)); });
    QObject::connect(b, &BRWAbleitungsbaum::Fokus_Geaendert, v, [v, b] {
        const QModelIndex i = b->Index_von(b->Fokus());
        if (i != v->currentIndex().siblingAtColumn(0))
            v->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace qz::brw
