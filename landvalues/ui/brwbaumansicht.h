#pragma once

// A derivation tree as the views show it: the node images as icons, check
// boxes on the nodes that carry one, and in-place editing of the cells the
// owning step allows (it gets the typed text and may refuse it).
// Verbinde_Baumansicht ties a view to a tree: the view shows the model's
// columns that are not hidden, and the choice, the focus and the expanded
// zones go both ways between view and model, so that what a step does with
// its tree (e.g. step 3 mirroring its two trees) shows in the view.

#include <QIdentityProxyModel>

#include <functional>

class QTreeView;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

class BRWBaumAnsicht : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit BRWBaumAnsicht(BRWAbleitungsbaum &Baum, QObject *parent = nullptr);

    // Which nodes show a check box (two states, BRWKnoten::Markierung).
    std::function<bool(const BRWKnoten &)> Markierbar;
    // Which cells are editable, the text the editor starts with (without
    // one: the shown text) and what a typed text does (false: refused).
    std::function<bool(const BRWKnoten *, int)> Bearbeitbar;
    std::function<QString(const BRWKnoten &, int)> Bearbeitungstext;
    std::function<bool(BRWKnoten *, int, const QString &)> Neuer_Text;

    BRWKnoten *Knoten_von(const QModelIndex &index) const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    BRWAbleitungsbaum &m_baum;
};

// Sets the model (the tree, or the view wrapper over it) on the view and
// connects both; the connections end with either of them.
void Verbinde_Baumansicht(QTreeView &Ansicht, BRWAbleitungsbaum &Baum, BRWBaumAnsicht *Huelle = nullptr);

} // namespace qz::brw
