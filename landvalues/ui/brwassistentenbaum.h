#pragma once

// The view of one tree of the derivation wizard, on the shared view
// wrapper of the derivation trees (icons, hidden columns, focus and
// expanded zones both ways, in-place editing the owning step allows). It
// adds what the wizard's trees need beyond that: a double click on the
// header toggles the top-level nodes; a small button at the right of
// column 0 (step 2's details) and a three-state box there (step 4's
// entries) that the owning step answers; its own editor for the cells the
// wizard edits itself (zone names, step 2's definitions); and the drag of
// a node onto another.

#include <QTreeView>

#include <functional>

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWBaumAnsicht;
class BRWKnoten;

class BRWAssistentenbaum : public QTreeView
{
    Q_OBJECT
public:
    explicit BRWAssistentenbaum(BRWAbleitungsbaum &Baum, QWidget *parent = nullptr);

    BRWAbleitungsbaum &Baum() const { return m_baum; }
    BRWBaumAnsicht &Huelle() const { return *m_huelle; }
    BRWKnoten *Knoten_von(const QModelIndex &Index) const;
    QModelIndex Index_von(const BRWKnoten *Knoten, int Spalte = 0) const;
    // Toggles the expanded state of every top-level node.
    void Oben_Umschalten();
    // The rectangle of a cell in the viewport.
    QRect Zellrechteck(const BRWKnoten *Knoten, int Spalte) const;

    // F2 or a double click: the wizard makes its own editor where the
    // tree allows one (without this hook the wrapper's editing applies).
    std::function<void(BRWKnoten *, int Spalte)> Bearbeiten;
    // Ends a running edit of the wizard's own editor (Return, cursor keys,
    // a click elsewhere); true when one was running.
    std::function<bool()> Bearbeitung_Beenden;
    // The button at the right of column 0 of the nodes that have one.
    std::function<bool(const BRWKnoten *)> Hat_Knopf;
    std::function<void(BRWKnoten *)> Knopf_Geklickt;
    // The three-state box at the right of column 0 and its click.
    std::function<bool(const BRWKnoten *)> Hat_Pruefkasten;
    std::function<void(BRWKnoten *)> Pruefkasten_Geklickt;
    // Dragging: which nodes may be dragged, on which they may be dropped,
    // and the drop (Ctrl held: a copy).
    std::function<bool(const BRWKnoten *)> Ziehen_Erlaubt;
    std::function<bool(const BRWKnoten *)> Ablegen_Erlaubt;
    std::function<void(BRWKnoten *Quelle, BRWKnoten *Ziel, bool Kopieren)> Abgelegt;

    // The places of the button and of the box in a cell rectangle.
    static QRect Knopfrechteck(const QRect &Zelle);
    static QRect Pruefkastenrechteck(const QRect &Zelle);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    BRWKnoten *Ablageziel(const QPoint &p) const;
    BRWAbleitungsbaum &m_baum;
    BRWBaumAnsicht *m_huelle;
    QPoint m_druckpunkt;
    BRWKnoten *m_gedrueckt = nullptr;
    BRWKnoten *m_gezogen = nullptr;
};

} // namespace qz::brw
