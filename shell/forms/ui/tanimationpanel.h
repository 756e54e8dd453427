#pragma once

#include "shell/forms/baranimation.h"

#include <QWidget>

class QTimer;

// The panel with the endless bar of the wait windows. The bar moves one
// frame every 25 ms, driven by a timer of the window's own thread; the
// panel paints the frame itself, so no drawing happens once it is gone.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qz::BarAnimation m_animation;
    QTimer *m_timer;
    bool m_running = false;
};
