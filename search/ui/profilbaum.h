#pragma once

#include <QHash>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>

// The folder trees of the profile dialogs: nodes carry their kind and row
// data in item roles; folders sort before profiles, then by the names'
// character codes. The tree takes drops of a dragged node only where the
// dialog allows them and hands the move to the dialog, which writes it and
// builds the tree again (the tree itself moves nothing).
namespace qz::search {

struct Profilzeile;

enum Profilbaum_Rolle {
    kProfilRolleArt = Qt::UserRole + 1, // 1 folder, 2 profile
    kProfilRolleID,
    kProfilRolleART,
    kProfilRolleParent, // -1 for none
    kProfilRolleTyp,
    kProfilRolleExpanded,
    kProfilRolleGeschuetzt,
    kProfilRolleStandard, // QZ_STANDARD of the row
};

class Profilknoten : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &o) const override;
};

class Profilbaum : public QTreeWidget
{
public:
    explicit Profilbaum(QWidget *parent);

    std::function<bool(const QTreeWidgetItem *knoten)> Ziehen_Erlaubt;
    // null: the empty area (root level)
    std::function<bool(const QTreeWidgetItem *ziel)> Ablegen_Erlaubt;
    // Called after the drop has finished, with the IDs of node and target.
    std::function<void(int id, bool wurzel, int zielID)> Verschieben;

    static int Knotenart(const QTreeWidgetItem *k) { return k ? k->data(0, kProfilRolleArt).toInt() : 0; }
    static int Knoten_ID(const QTreeWidgetItem *k) { return k ? k->data(0, kProfilRolleID).toInt() : 0; }
    static int Knoten_Parent(const QTreeWidgetItem *k) { return k ? k->data(0, kProfilRolleParent).toInt() : -1; }
    // A node for a row below `eltern` (null: at the root), with its name
    // and the row's data in the roles.
    Profilknoten *Knoten_Anlegen(QTreeWidgetItem *eltern, const Profilzeile &z);
    // The style's picture of that kind, one for all nodes: a picture taken
    // from the style for each node would keep its own pixmaps, tens of
    // kilobytes a node, for as long as the tree shows it.
    const QIcon &Bild(QStyle::StandardPixmap Art);
    // The first node of a key (null when the tree shows none).
    QTreeWidgetItem *Knoten(int ID) const;
    // The focused node: current and selected.
    QTreeWidgetItem *Fokus() const;
    void Fokus_Setzen(QTreeWidgetItem *k);
    // The key of a node and of every node below it.
    static void Unterknoten(const QTreeWidgetItem *k, QList<int> &IDs);

protected:
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    bool erlaubt(QDropEvent *e);
    QHash<int, QIcon> m_bilder;
};

} // namespace qz::search
