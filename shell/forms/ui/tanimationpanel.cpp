/*
 * Paints a sunken panel with a moving bar: a timer advances the animation and requests a repaint,
 * and paintEvent() draws the current position while m_running is set.
 */
#include "shell/forms/ui/tanimationpanel.h"

#include <QPainter>
#include <QTimer>

TAnimationPanel::TAnimationPanel(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(qz::BarAnimation::kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_animation.advance();
        update();
    });
}

void TAnimationPanel::starten()
{
    // the drawing area: the panel inside its lowered bevel of one pixel
    m_animation.setWidth(std::max(0, width() - 2));
    m_running = true;
    m_timer->start();
}

void TAnimationPanel::anhalten()
{
    m_timer->stop();
    m_running = false;
    update(); // repaint without the bar
}

bool TAnimationPanel::laeuft() const
{
    return m_running;
}

void TAnimationPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.drawLine(rect().topLeft(), rect().bottomLeft());
    // Light lines come after the dark ones and so own the two shared corners.
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    p.drawLine(rect().topRight(), rect().bottomRight());
    // Positions count from the inner edge: start 0 is painted at x = 1.
    if (m_running && m_animation.end() > m_animation.start())
        p.fillRect(QRect(inner.left() + m_animation.start(), inner.top(), m_animation.end() - m_animation.start(),
                         inner.height()),
                   QColor(0, 0, 255));
}
