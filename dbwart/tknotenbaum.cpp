/*
 * Keeps a tree of nodes behind Qt's item model interface, one column wide, with check marks,
 * visibility and a focused node. A hidden root owns the top-level nodes and each node owns its
 * children, while model indexes carry bare node pointers, so an index is good only as long as its
 * node lives. A click on a check box changes no state here: setData passes it on as a signal, and
 * a listener writes the new state back through Setze_Zustand.
 */
#include "dbwart/tknotenbaum.h"

#include <algorithm>

namespace qz::dbwart {

TKnotenbaum::TKnotenbaum(QObject *parent)
    : QAbstractItemModel(parent)
{ }

TKnotenbaum::~TKnotenbaum() = default;

TKnotenbaum::Knoten *TKnotenbaum::Hinzufuegen(Knoten *eltern,
                                              std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> daten,
                                              bool mitHaken, Qt::CheckState haken)
{
    Knoten *e = eltern ? eltern : &m_wurzel;
    const int zeile = static_cast<int>(e->kinder.size());
    // Qt wants the row announced before it exists; without a parent node the index is the invalid
    // one, which stands for the root.
    beginInsertRows(eltern ? Index_Von(eltern) : QModelIndex(), zeile, zeile);
    auto k = std::make_unique<Knoten>();
    k->daten = std::move(daten);
    k->mitHaken = mitHaken;
    k->haken = haken;
    // Stays null for a top-level node instead of pointing at m_wurzel; Index_Von reads null as the
    // root.
    k->eltern = eltern;
    Knoten *roh = k.get();
    e->kinder.push_back(std::move(k));
    endInsertRows();
    return roh;
}

void TKnotenbaum::Leeren()
{
    beginResetModel();
    m_wurzel.kinder.clear();
    // The focused node has just been destroyed, so the pointer is cleared before endResetModel
    // lets views ask again. No FokusGeaendert is sent.
    m_fokus = nullptr;
    endResetModel();
}

void TKnotenbaum::Alle(const std::function<void(Knoten &)> &f) const
{
    std::function<void(const Knoten &)> gehe = [&](const Knoten &e) {
        for (const auto &k : e.kinder) {
            // f must not add or remove nodes in the list being walked, since that would invalidate
            // the loop's iterators.
            f(*k);
            gehe(*k);
        }
    };
    gehe(m_wurzel);
}

void TKnotenbaum::Setze_Zustand(Knoten &k, Qt::CheckState zustand)
{
    // An unchanged state sends no dataChanged, which keeps repeated calls on the same ancestors
    // cheap.
    if (k.haken == zustand)
        return;
    k.haken = zustand;
    const QModelIndex i = Index_Von(&k);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

TKnotenbaum::Knoten *TKnotenbaum::Filtern(const FeldauswahlHilfsklassen::TObjektarten &auswahl)
{
    Knoten *fokus = m_fokus;
    Knoten *erster = m_wurzel.kinder.empty() ? nullptr : m_wurzel.kinder.front().get();
    if (!fokus)
        fokus = erster;
    Alle([&](Knoten &k) {
        const FeldauswahlHilfsklassen::TObjektarten *arten = FeldauswahlHilfsklassen::Arten(k.daten.get());
        // With {2, 5} selected, a node holding {2, 5, 7} shows and one holding only {2} does not.
        k.sichtbar = auswahl.Anzahl() > 0 && (!arten || FeldauswahlHilfsklassen::Enthaelt_Alle(*arten, auswahl));
    });
    // Visibility is reported before the focus, so a view can hide its rows first and then follow
    // the focus.
    emit SichtbarkeitGeaendert();
    if (fokus && !fokus->sichtbar)
        fokus = erster;
    Setze_Fokus(fokus);
    return fokus;
}

void TKnotenbaum::Setze_Fokus(Knoten *k)
{
    m_fokus = k;
    emit FokusGeaendert();
}

TKnotenbaum::Knoten *TKnotenbaum::Knoten_Von(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Knoten *>(index.internalPointer()) : nullptr;
}

QModelIndex TKnotenbaum::Index_Von(const Knoten *k) const
{
    if (!k)
        return {};
    const Knoten *e = k->eltern ? k->eltern : &m_wurzel;
    // The row is not stored but searched among the siblings, so the cost grows with their number.
    const auto it = std::find_if(e->kinder.begin(), e->kinder.end(), [k](const auto &p) { return p.get() == k; });
    return createIndex(static_cast<int>(it - e->kinder.begin()), 0, const_cast<Knoten *>(k));
}

QModelIndex TKnotenbaum::index(int row, int column, const QModelIndex &parent) const
{
    const Knoten *e = parent.isValid() ? Knoten_Von(parent) : &m_wurzel;
    if (column != 0 || row < 0 || row >= static_cast<int>(e->kinder.size()))
        return {};
    return createIndex(row, 0, e->kinder[static_cast<size_t>(row)].get());
}

QModelIndex TKnotenbaum::parent(const QModelIndex &child) const
{
    const Knoten *k = Knoten_Von(child);
    return k ? Index_Von(k->eltern) : QModelIndex();
}

int TKnotenbaum::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const Knoten *e = parent.isValid() ? Knoten_Von(parent) : &m_wurzel;
    return static_cast<int>(e->kinder.size());
}

QVariant TKnotenbaum::data(const QModelIndex &index, int role) const
{
    const Knoten *k = Knoten_Von(index);
    if (!k)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text ? Text(*k) : (k->daten ? FeldauswahlHilfsklassen::Bezeichnung(*k->daten) : QString());
    // An empty value, unlike Qt::Unchecked, makes a view draw no box at all.
    case Qt::CheckStateRole: return k->mitHaken ? QVariant(k->haken) : QVariant();
    case Qt::UserRole: return k->daten ? k->daten->Get_Knotentyp() : -1;
    default: return {};
    }
}

QVariant TKnotenbaum::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Spaltentitel;
    return {};
}

Qt::ItemFlags TKnotenbaum::flags(const QModelIndex &index) const
{
    const Knoten *k = Knoten_Von(index);
    if (!k)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (k->mitHaken)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TKnotenbaum::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Knoten *k = Knoten_Von(index);
    if (!k || role != Qt::CheckStateRole || !k->mitHaken)
        return false;
    // A partly checked value is passed on as not checked.
    emit HakenGeklickt(k, value.toInt() == Qt::Checked);
    return true;
}

} // namespace qz::dbwart
