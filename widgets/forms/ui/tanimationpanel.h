#pragma once

#include "widgets/forms/baranimation.h"

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

// The panel with the endless bar of the wait windows. The bar moves one
// frame every 25 ms, driven by a timer of the window's own thread; the
// panel paints the frame itself, so no drawing happens once it is gone.
// While database work holds the thread (a login, opening a contract), the
// timer cannot fire: the database layer's busy hook then draws the frames
// that are due, between the calls into the engine.
class TAnimationPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TAnimationPanel(QWidget *parent = nullptr);
    // Starts the bar over the drawing area: the panel inside its lowered
    // bevel of one pixel.
    void starten();
    // Stops the bar; the panel repaints without it.
    void anhalten();
    bool laeuft() const;
    const qz::BarAnimation &animation() const { return m_animation; }
    // Frames drawn since the start.
    int bilder() const { return m_bilder; }

    // Draws the frames that are due on every running panel now, without
    // the event loop. Does nothing outside the user-interface thread.
    static void Faellige_Bilder_Zeichnen();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Advances by the frames due since the last one; true when it moved.
    bool nachholen();

    qz::BarAnimation m_animation;
    QElapsedTimer m_takt;
    int m_bilder = 0;
    QTimer *m_timer;
    bool m_running = false;
};
