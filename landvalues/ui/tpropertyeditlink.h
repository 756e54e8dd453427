#pragma once

// The in-place editor of the step-2 tree: the clerk types the new
// definition of a characteristic into the tree, in a field or a list of a
// lookup table as the characteristic asks (Merkmal_Editor). Return and the
// cursor keys up and down end the edit and move in the tree as they would
// there.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace qz::fb {
class Database;
}

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

class TPropertyEditLink : public QObject
{
    Q_OBJECT
public:
    // The entries of a lookup table's column BEZ, by SORT_ORDER or by ID.
    using Listenfueller = std::function<QStringList(const QString &Tabelle, bool Nach_Sortierung)>;

    // The lists from the lookup tables of a database.
    static Listenfueller Aus_Datenbank(qz::fb::Database &Datenbank);

    TPropertyEditLink(QAbstractItemView &Baum, BRWAbleitungsbaum &Modell, Listenfueller Fueller);
    ~TPropertyEditLink() override;

    // Keeps node and column and makes the editor of the node's
    // characteristic; false (no editor) for any other node and for the
    // characteristics without one.
    bool PrepareEdit(BRWKnoten *Knoten, int Spalte);
    bool BeginEdit();
    bool CancelEdit();
    // Stores a changed text as the new definition and repaints the node.
    bool EndEdit();
    QRect GetBounds() const;
    // Top and bottom from the rectangle, left and right from the column.
    void SetBounds(const QRect &R);

    QWidget *Editor() const { return m_editor; }
    BRWKnoten *Knoten() const { return m_knoten; }
    int Spalte() const { return m_spalte; }

    // Return and the cursor keys up and down go to the tree.
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override;

private:
    QAbstractItemView &m_baum;
    BRWAbleitungsbaum &m_modell;
    Listenfueller m_fueller;
    QPointer<QWidget> m_editor;
    BRWKnoten *m_knoten = nullptr;
    int m_spalte = 0;
};

} // namespace qz::brw
