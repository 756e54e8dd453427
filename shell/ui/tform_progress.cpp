/*
 * Shows a small wait window with an endless bar while long work runs. Progress_Anzeigen replaces
 * any wait window still open, hands over the message, shows the window and starts the bar;
 * Progress_Schliessen takes it down again. The panel's timer advances the animation and requests a
 * repaint, so the bar moves while the thread handles events.
 */
#include "shell/ui/tform_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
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
    // Cleared before the repaint, because paintEvent draws the bar while this flag is set.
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
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    p.drawLine(rect().topRight(), rect().bottomRight());
    if (m_running && m_animation.end() > m_animation.start())
        p.fillRect(QRect(inner.left() + m_animation.start(), inner.top(), m_animation.end() - m_animation.start(),
                         inner.height()),
                   QColor(0, 0, 255));
}

TForm_Progress::TForm_Progress(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
    , Label1(new QLabel(this))
    , Panel1(new TAnimationPanel(this))
{
    setObjectName(QStringLiteral("Form_Progress"));
    setWindowTitle(QStringLiteral("Bitte warten!"));
    setFixedSize(322, 68);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 305, 13);
    Label1->setAlignment(Qt::AlignCenter);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 32, 305, 25);
}

TForm_Progress::~TForm_Progress()
{
    Panel1->anhalten();
}

void TForm_Progress::showEvent(QShowEvent *event)
{
    // Meldung is copied at show time, so it must be set before show().
    Label1->setText(Meldung);
    QDialog::showEvent(event);
}

void TForm_Progress::closeEvent(QCloseEvent *event)
{
    unsetCursor();
    Panel1->anhalten();
    QDialog::closeEvent(event);
}

void TForm_Progress::Form_Aktivieren()
{
    setCursor(Qt::WaitCursor);
    Panel1->starten();
    move(x(), y() + height()); // one window height below its place
    // Lets the window paint before the caller's work keeps the thread busy.
    QApplication::processEvents();
}

namespace {
// Turns null by itself when an owner deletes the window first.
QPointer<TForm_Progress> g_progress;
}

void Progress_Schliessen()
{
    if (!g_progress)
        return;
    TForm_Progress *w = g_progress;
    // Cleared before closing, so code run by the close finds no current window.
    g_progress = nullptr;
    if (w->isVisible())
        w->close();
    // close() merely hides the window; the deletion waits for the event loop.
    w->deleteLater();
}

void Progress_Anzeigen(QWidget *owner, const QString &message)
{
    Progress_Schliessen();
    g_progress = new TForm_Progress(owner);
    g_progress->Meldung = message;
    g_progress->show();
    g_progress->Form_Aktivieren();
}

TForm_Progress *Progress_Fenster()
{
    return g_progress;
}
