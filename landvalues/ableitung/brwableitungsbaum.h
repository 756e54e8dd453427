#pragma once

// One tree of the derivation: nodes in two or three levels, each owning
// its node data (brwknotendaten.h), with a check mark, column titles and a
// focused node. The steps fill and read it as plain data; a view shows it
// as an item model. The text of a cell comes from the step that owns the
// tree (Setze_Textgeber); column 0 carries the node's image by BildRolle.

#include "landvalues/ableitung/brwknotendaten.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qz::brw {

class BRWAbleitungsbaum;

class BRWKnoten
{
public:
    TBasicNodeData *Daten() const { return m_daten.get(); }
    template <class T>
    T *Daten_als() const
    {
        return dynamic_cast<T *>(m_daten.get());
    }
    BRWKnoten *Eltern() const { return m_eltern; }
    int Anzahl_Kinder() const { return static_cast<int>(m_kinder.size()); }
    BRWKnoten *Kind(int i) const { return m_kinder.at(static_cast<size_t>(i)).get(); }
    Qt::CheckState Markierung = Qt::Checked;
    bool Dreistufig = false; // tri-state check type (zones), else a check box
    // Whether a view shows the node's children (BRWAbleitungsbaum::Setze_Aufgeklappt).
    bool Aufgeklappt() const { return m_aufgeklappt; }

private:
    friend class BRWAbleitungsbaum;
    std::unique_ptr<TBasicNodeData> m_daten;
    BRWKnoten *m_eltern = nullptr;
    std::vector<std::unique_ptr<BRWKnoten>> m_kinder;
    bool m_aufgeklappt = false;
};

class BRWAbleitungsbaum : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int BildRolle = Qt::UserRole + 1;

    explicit BRWAbleitungsbaum(int Spalten, QObject *parent = nullptr);
    ~BRWAbleitungsbaum() override;

    // --- the tree as data ----------------------------------------------------
    int Anzahl_Oben() const { return static_cast<int>(m_oben.size()); }
    BRWKnoten *Oben(int i) const { return m_oben.at(static_cast<size_t>(i)).get(); }
    // Appends a node below the parent (none: on the top level); the tree
    // owns the data from now on.
    BRWKnoten *Anhaengen(BRWKnoten *Eltern, std::unique_ptr<TBasicNodeData> Daten);
    // Deletes the node with its children (and their data).
    void Loeschen(BRWKnoten *Knoten);
    // Moves a node below another parent, appended at its end.
    void Verschieben(BRWKnoten *Knoten, BRWKnoten *Neue_Eltern);
    void Leeren();
    // The sum of the child counts of the top-level nodes.
    quint16 Zaehle_Kindknoten() const;
    // Calls f for every node, parents before their children, in tree order.
    void Fuer_Alle(const std::function<void(BRWKnoten &)> &f) const;

    // --- titles, texts, focus, visibility --------------------------------------
    void Setze_Spaltentitel(int Spalte, const QString &Titel);
    QString Spaltentitel(int Spalte) const { return m_titel.value(Spalte); }
    // The text of a cell; without one, the node's caption in column 0.
    void Setze_Textgeber(std::function<QString(const BRWKnoten &, int)> Geber);
    QString Text(const BRWKnoten &Knoten, int Spalte) const;
    BRWKnoten *Fokus() const { return m_fokus; }
    // Selects and focuses the node (none: no focus); tells Fokus_Geaendert.
    void Setze_Fokus(BRWKnoten *Knoten);
    bool Sichtbar() const { return m_sichtbar; }
    void Setze_Sichtbar(bool Sichtbar);
    // Columns a view hides (all are shown after creation).
    bool Spalte_Sichtbar(int Spalte) const { return !m_verborgen.contains(Spalte); }
    void Setze_Spalte_Sichtbar(int Spalte, bool Sichtbar);
    // The expanded state of a node as the view shows it; tells Aufklappen_Geaendert.
    void Setze_Aufgeklappt(BRWKnoten *Knoten, bool Aufgeklappt);

    // --- item model --------------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QModelIndex Index_von(const BRWKnoten *Knoten, int Spalte = 0) const;
    BRWKnoten *Knoten_von(const QModelIndex &index) const;
    // Tells the views that the texts of a node changed.
    void Knoten_Geaendert(const BRWKnoten *Knoten);

signals:
    void Fokus_Geaendert();
    void Sichtbarkeit_Geaendert(bool Sichtbar);
    void Spaltensichtbarkeit_Geaendert(int Spalte, bool Sichtbar);
    void Aufklappen_Geaendert(BRWKnoten *Knoten);

private:
    std::vector<std::unique_ptr<BRWKnoten>> &Liste(BRWKnoten *Eltern);
    bool Enthaelt(const BRWKnoten *Knoten) const;
    int m_spalten;
    std::vector<std::unique_ptr<BRWKnoten>> m_oben;
    QStringList m_titel;
    std::function<QString(const BRWKnoten &, int)> m_textgeber;
    BRWKnoten *m_fokus = nullptr;
    bool m_sichtbar = true;
    QSet<int> m_verborgen;
};

} // namespace qz::brw
