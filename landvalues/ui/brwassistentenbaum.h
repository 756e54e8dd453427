#pragma once

// The view of one tree of the derivation wizard: shows a BRWAbleitungsbaum
// with the images of its nodes, keeps the tree's focused node and the
// view's current row in step, toggles the top-level nodes when the header
// is double-clicked, and hands editing, the button of a node and the drag
// of a node onto another to the wizard through its hooks.

#include <QTreeView>

#include <functional>

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWKnoten;

class BRWAssistentenbaum : public QTreeView
{
    Q_OBJECT
public:
    explicit BRWAssistentenbaum(BRWAbleitungsbaum &Baum, QWidget *parent = nullptr);

    BRWAbleitungsbaum &Baum() const { return m_baum; }
    // Toggles the expanded state of every top-level node.
    void Oben_Umschalten();
    // The rectangle of a cell in the viewport.
    QRect Zellrechteck(const BRWKnoten *Knoten, int Spalte) const;

    // F2, a double click or a click on the focused cell: the wizard makes
    // an editor where the tree allows one.
    std::function<void(BRWKnoten *, int Spalte)> Bearbeiten;
    // Ends a running edit (Return, cursor keys, a click elsewhere); true
    // when one was running.
    std::function<bool()> Bearbeitung_Beenden;
    // The small button drawn at the right of column 0 of the nodes that
    // have one, and its click.
    std::function<bool(const BRWKnoten *)> Hat_Knopf;
    std::function<void(BRWKnoten *)> Knopf_Geklickt;
    // Dragging: which nodes may be dragged, on which they may be dropped,
    // and the drop (Ctrl held: a copy).
    std::function<bool(const BRWKnoten *)> Ziehen_Erlaubt;
    std::function<bool(const BRWKnoten *)> Ablegen_Erlaubt;
    std::function<void(BRWKnoten *Quelle, BRWKnoten *Ziel, bool Kopieren)> Abgelegt;

    // The button's rectangle in a cell rectangle.
    static QRect Knopfrechteck(const QRect &Zelle);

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
    QPoint m_druckpunkt;
    BRWKnoten *m_gedrueckt = nullptr;
    BRWKnoten *m_gezogen = nullptr;
};

} // namespace qz::brw
