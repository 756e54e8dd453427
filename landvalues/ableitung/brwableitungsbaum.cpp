/*
 * Keeps a tree of owned nodes and presents the same nodes to Qt views as an item model. Each model
 * index carries the address of its node, and Index_von goes the other way by searching the node
 * among its siblings. Changes to the structure therefore run between the begin and end calls of
 * the model, which keep the views' indexes in step. Focus, visibility, hidden columns and
 * expansion are plain state beside the nodes; their setters signal real changes only.
 */
#include "landvalues/ableitung/brwableitungsbaum.h"

#include <algorithm>

namespace qz::brw {

BRWAbleitungsbaum::BRWAbleitungsbaum(int Spalten, QObject *parent)
    : QAbstractItemModel(parent)
    , m_spalten(Spalten)
{
    // One blank title per column, so that Setze_Spaltentitel can assign by position.
    for (int i = 0; i < Spalten; ++i)
        m_titel << QString();
}

BRWAbleitungsbaum::~BRWAbleitungsbaum() = default;

// A null parent stands for the top level; the functions that change the tree reach their list of
// siblings this way.
std::vector<std::unique_ptr<BRWKnoten>> &BRWAbleitungsbaum::Liste(BRWKnoten *Eltern)
{
    return Eltern ? Eltern->m_kinder : m_oben;
}

namespace {
// Nodes do not store their row, so it is found by comparing addresses, at a cost that grows with
// the number of siblings; -1 when absent.
int positionIn(const std::vector<std::unique_ptr<BRWKnoten>> &liste, const BRWKnoten *k)
{
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].get() == k)
            return static_cast<int>(i);
    return -1;
}
} // namespace

// The returned address stays valid until the node or an ancestor is deleted or the tree is
// emptied, also across Verschieben, because the lists hold pointers and not the nodes themselves.
BRWKnoten *BRWAbleitungsbaum::Anhaengen(BRWKnoten *Eltern, std::unique_ptr<TBasicNodeData> Daten)
{
    auto &liste = Liste(Eltern);
    const int zeile = static_cast<int>(liste.size());
    beginInsertRows(Eltern ? Index_von(Eltern) : QModelIndex(), zeile, zeile);
    auto k = std::make_unique<BRWKnoten>();
    k->m_daten = std::move(Daten);
    k->m_eltern = Eltern;
    // Taken before the move into the list, which leaves k empty.
    BRWKnoten *roh = k.get();
    liste.push_back(std::move(k));
    endInsertRows();
    return roh;
}

// Tells whether the focused node is the given node or lies below it, by walking up from the focus;
// it does not test membership in the tree.
bool BRWAbleitungsbaum::Enthaelt(const BRWKnoten *Knoten) const
{
    for (const BRWKnoten *k = m_fokus; k; k = k->Eltern())
        if (k == Knoten)
            return true;
    return false;
}

void BRWAbleitungsbaum::Loeschen(BRWKnoten *Knoten)
{
    if (!Knoten)
        return;
    // Must be asked before the erase, since the walk follows parent pointers that may run through
    // the node being deleted.
    const bool fokusWeg = Enthaelt(Knoten);
    auto &liste = Liste(Knoten->m_eltern);
    const int zeile = positionIn(liste, Knoten);
    if (zeile < 0)
        return;
    beginRemoveRows(Index_von(Knoten).parent(), zeile, zeile);
    // Cleared before the node is freed, so Fokus() cannot return a dead address; the signal waits
    // until the removal is complete.
    if (fokusWeg)
        m_fokus = nullptr;
    liste.erase(liste.begin() + zeile);
    endRemoveRows();
    if (fokusWeg)
        emit Fokus_Geaendert();
}

// Both nodes must belong to this tree. The node object itself is kept, so its children, check mark
// and a focus on it survive the move.
void BRWAbleitungsbaum::Verschieben(BRWKnoten *Knoten, BRWKnoten *Neue_Eltern)
{
    if (!Knoten || Knoten->m_eltern == Neue_Eltern)
        return;
    // Climbs from the new parent; meeting the node there would mean a cycle cut off from the tree.
    for (const BRWKnoten *k = Neue_Eltern; k; k = k->Eltern())
        if (k == Knoten)
            return; // not below itself
    auto &alt = Liste(Knoten->m_eltern);
    auto &neu = Liste(Neue_Eltern);
    const int von = positionIn(alt, Knoten);
    const int nach = static_cast<int>(neu.size());
    beginMoveRows(Index_von(Knoten).parent(), von, von, Neue_Eltern ? Index_von(Neue_Eltern) : QModelIndex(), nach);
    // Ownership is taken out first, as erasing the list entry would otherwise delete the node.
    std::unique_ptr<BRWKnoten> k = std::move(alt[static_cast<size_t>(von)]);
    alt.erase(alt.begin() + von);
    k->m_eltern = Neue_Eltern;
    neu.push_back(std::move(k));
    endMoveRows();
}

void BRWAbleitungsbaum::Leeren()
{
    beginResetModel();
    const bool hatteFokus = m_fokus != nullptr;
    m_fokus = nullptr;
    m_oben.clear();
    endResetModel();
    if (hatteFokus)
        emit Fokus_Geaendert();
}

// Counts the second level only. The sum is narrowed to 16 bits, so 65536 children would read as 0.
quint16 BRWAbleitungsbaum::Zaehle_Kindknoten() const
{
    quint32 n = 0;
    for (const auto &k : m_oben)
        n += static_cast<quint32>(k->Anzahl_Kinder());
    return static_cast<quint16>(n);
}

// f may change a node's data but must not add, move or delete nodes, because the loops hold
// iterators into the lists being walked.
void BRWAbleitungsbaum::Fuer_Alle(const std::function<void(BRWKnoten &)> &f) const
{
    std::function<void(const std::vector<std::unique_ptr<BRWKnoten>> &)> gehe =
        [&](const std::vector<std::unique_ptr<BRWKnoten>> &liste) {
            for (const auto &k : liste) {
                f(*k);
                gehe(k->m_kinder);
            }
        };
    gehe(m_oben);
}

void BRWAbleitungsbaum::Setze_Spaltentitel(int Spalte, const QString &Titel)
{
    if (Spalte < 0 || Spalte >= m_spalten)
        return;
    m_titel[Spalte] = Titel;
    emit headerDataChanged(Qt::Horizontal, Spalte, Spalte);
}

// A new text source can alter every cell, hence a full reset instead of single change signals; the
// stored focus is kept.
void BRWAbleitungsbaum::Setze_Textgeber(std::function<QString(const BRWKnoten &, int)> Geber)
{
    beginResetModel();
    m_textgeber = std::move(Geber);
    endResetModel();
}

// Once a text source is set it answers for column 0 too, and the caption is no longer consulted.
QString BRWAbleitungsbaum::Text(const BRWKnoten &Knoten, int Spalte) const
{
    if (m_textgeber)
        return m_textgeber(Knoten, Spalte);
    return Spalte == 0 && Knoten.Daten() ? Knoten.Daten()->Get_Bezeichnung() : QString();
}

// The early return also ends the echo when a listener answers the signal by setting the same node
// again.
void BRWAbleitungsbaum::Setze_Fokus(BRWKnoten *Knoten)
{
    if (m_fokus == Knoten)
        return;
    m_fokus = Knoten;
    emit Fokus_Geaendert();
}

void BRWAbleitungsbaum::Setze_Sichtbar(bool Sichtbar)
{
    if (m_sichtbar == Sichtbar)
        return;
    m_sichtbar = Sichtbar;
    emit Sichtbarkeit_Geaendert(Sichtbar);
}

// Only hidden columns are recorded, so an empty set means that all are shown.
void BRWAbleitungsbaum::Setze_Spalte_Sichtbar(int Spalte, bool Sichtbar)
{
    if (Spalte < 0 || Spalte >= m_spalten || Spalte_Sichtbar(Spalte) == Sichtbar)
        return;
    if (Sichtbar)
        m_verborgen.remove(Spalte);
    else
        m_verborgen.insert(Spalte);
    emit Spaltensichtbarkeit_Geaendert(Spalte, Sichtbar);
}

void BRWAbleitungsbaum::Setze_Aufgeklappt(BRWKnoten *Knoten, bool Aufgeklappt)
{
    if (!Knoten || Knoten->m_aufgeklappt == Aufgeklappt)
        return;
    Knoten->m_aufgeklappt = Aufgeklappt;
    emit Aufklappen_Geaendert(Knoten);
}

QModelIndex BRWAbleitungsbaum::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= m_spalten || row < 0)
        return {};
    const BRWKnoten *eltern = Knoten_von(parent);
    const auto &liste = eltern ? eltern->m_kinder : m_oben;
    if (row >= static_cast<int>(liste.size()))
        return {};
    return createIndex(row, column, liste[static_cast<size_t>(row)].get());
}

// The parent's index is given in column 0, matching rowCount, which reports children for that
// column only.
QModelIndex BRWAbleitungsbaum::parent(const QModelIndex &child) const
{
    const BRWKnoten *k = Knoten_von(child);
    if (!k || !k->m_eltern)
        return {};
    return Index_von(k->m_eltern);
}

int BRWAbleitungsbaum::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const BRWKnoten *k = Knoten_von(parent);
    return k ? k->Anzahl_Kinder() : Anzahl_Oben();
}

int BRWAbleitungsbaum::columnCount(const QModelIndex &) const
{
    return m_spalten;
}

QVariant BRWAbleitungsbaum::data(const QModelIndex &index, int role) const
{
    const BRWKnoten *k = Knoten_von(index);
    if (!k)
        return {};
    switch (role) {
    case Qt::DisplayRole: return Text(*k, index.column());
    // -1 stands for no image, in the other columns and for nodes without data.
    case BildRolle: return index.column() == 0 && k->Daten() ? k->Daten()->Bildindex : -1;
    default: return {};
    }
}

QVariant BRWAbleitungsbaum::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_spalten)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_titel.value(section);
    return {};
}

QModelIndex BRWAbleitungsbaum::Index_von(const BRWKnoten *Knoten, int Spalte) const
{
    if (!Knoten)
        return {};
    const auto &liste = Knoten->m_eltern ? Knoten->m_eltern->m_kinder : m_oben;
    const int zeile = positionIn(liste, Knoten);
    if (zeile < 0)
        return {};
    return createIndex(zeile, Spalte, const_cast<BRWKnoten *>(Knoten));
}

// The pointer is taken from the index unchecked: pass only indexes of this model, and none kept
// from before their node was deleted.
BRWKnoten *BRWAbleitungsbaum::Knoten_von(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<BRWKnoten *>(index.internalPointer()) : nullptr;
}

// A null node or one not found yields an invalid index and no signal; otherwise the whole row is
// reported.
void BRWAbleitungsbaum::Knoten_Geaendert(const BRWKnoten *Knoten)
{
    const QModelIndex links = Index_von(Knoten, 0);
    if (links.isValid())
        emit dataChanged(links, Index_von(Knoten, m_spalten - 1));
}

} // namespace qz::brw
