#pragma once

// The item model of a field-selection tree: nodes that each own one node
// data object, with an optional three-state check box and a visibility flag
// (the view hides the rows the filter hides).

#include "dbwart/feldauswahlhilfsklassen.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

namespace qz::dbwart {

class TKnotenbaum : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct Knoten {
        std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> daten;
        bool mitHaken = false;
        Qt::CheckState haken = Qt::Unchecked;
        bool sichtbar = true;
        Knoten *eltern = nullptr;
        std::vector<std::unique_ptr<Knoten>> kinder;
        bool Angehakt() const { return mitHaken && haken == Qt::Checked; }
    };

    explicit TKnotenbaum(QObject *parent = nullptr);
    ~TKnotenbaum() override;

    // A node below the parent (nullptr: top level).
    Knoten *Hinzufuegen(Knoten *eltern, std::unique_ptr<FeldauswahlHilfsklassen::TBasicNodeData> daten,
                        bool mitHaken = false, Qt::CheckState haken = Qt::Unchecked);
    void Leeren();
    const std::vector<std::unique_ptr<Knoten>> &Wurzeln() const { return m_wurzel.kinder; }
    // Every node in tree order, parents before children, hidden ones too.
    void Alle(const std::function<void(Knoten &)> &f) const;
    // Sets the check state and tells the views (no further rule).
    void Setze_Zustand(Knoten &k, Qt::CheckState zustand);
    // Shows the nodes whose object types hold every one of the selection
    // (nodes without object types: always; an empty selection: none); the
    // focus stays unless its node was hidden, then it goes to the first node.
    // Gives the focused node.
    Knoten *Filtern(const FeldauswahlHilfsklassen::TObjektarten &auswahl);

    Knoten *Knoten_Von(const QModelIndex &index) const;
    QModelIndex Index_Von(const Knoten *k) const;
    // The focused node, kept by the controllers and followed by the view.
    Knoten *Fokus() const { return m_fokus; }
    void Setze_Fokus(Knoten *k);

    // The title of the tree's column.
    QString Spaltentitel = QStringLiteral("Bezeichnung");
    // The text of a node (default: its caption).
    std::function<QString(const Knoten &)> Text;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override
    {
        Q_UNUSED(parent)
        return 1;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A check box clicked in the view: HakenGeklickt with the new state.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void HakenGeklickt(TKnotenbaum::Knoten *k, bool angehakt);
    void SichtbarkeitGeaendert();
    void FokusGeaendert();

private:
    Knoten m_wurzel;
    Knoten *m_fokus = nullptr;
};

} // namespace qz::dbwart
