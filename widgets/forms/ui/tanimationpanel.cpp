#include "widgets/forms/ui/tanimationpanel.h"

#include "platform/firebird/busyhook.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// The running panels of the process; read only in the user-interface thread.
QList<QPointer<TAnimationPanel>> &laufende()
{
    static QList<QPointer<TAnimationPanel>> panels;
    return panels;
}

bool imOberflaechenThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Frames caught up at once at most: after a long call into the engine the
// bar goes on from where it was rather than racing through its phases.
constexpr int kHoechstensNachholen = 4;

} // namespace

TAnimationPanel::TAnimationPanel(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(qz::BarAnimation::kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (nachholen())
            update();
    });
}

void TAnimationPanel::starten()
{
    // the drawing area: the panel inside its lowered bevel of one pixel
    m_animation.setWidth(std::max(0, width() - 2));
    m_running = true;
    m_takt.start();
    m_timer->start();
    laufende().removeAll(nullptr);
    if (!laufende().contains(this))
        laufende().append(this);
    qz::fb::setBusyHook(&TAnimationPanel::Faellige_Bilder_Zeichnen);
}

void TAnimationPanel::anhalten()
{
    m_timer->stop();
    m_running = false;
    laufende().removeAll(this);
    update(); // repaint without the bar
}

bool TAnimationPanel::laeuft() const
{
    return m_running;
}

bool TAnimationPanel::nachholen()
{
    const qint64 faellig = m_takt.elapsed() / qz::BarAnimation::kIntervalMs;
    if (faellig <= 0)
        return false;
    for (qint64 i = 0; i < std::min<qint64>(faellig, kHoechstensNachholen); ++i) {
        m_animation.advance();
        ++m_bilder;
    }
    m_takt.restart();
    return true;
}

void TAnimationPanel::Faellige_Bilder_Zeichnen()
{
    if (laufende().isEmpty() || !imOberflaechenThread())
        return;
    const QList<QPointer<TAnimationPanel>> panels = laufende();
    for (const QPointer<TAnimationPanel> &p : panels)
        if (p && p->m_running && p->isVisible() && p->nachholen())
            p->repaint(); // painted and put on the screen at once
}

void TAnimationPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.drawLine(rect().topLeft(), rect().bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    p.drawLine(rect().topRight(), rect().bottomRight());
    if (m_running && m_animation.end() > m_animation.start())
        p.fillRect(QRect(inner.left() + m_animation.start(), inner.top(), m_animation.end() - m_animation.start(),
                         inner.height()),
                   QColor(0, 0, 255));
}
