/*
 * Asks for permission before the user leaves a page and, once it is given, gives back that page's
 * native window. Mouse, wheel and arrow keys are caught at the tab bar by an event filter,
 * Ctrl+Tab and its relatives in keyPressEvent. Both ask CanChange first and swallow the event when
 * the answer is no.
 */
#include "widgets/controls/ui/tdestroyhandlespagecontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// Reaches QWidget::destroy, which gives back a widget's native window.
struct HandleAccess : QWidget {
    // destroy is protected in QWidget. Naming it through the derived struct gives a pointer to a
    // QWidget member, which can be called on a plain QWidget without casting it.
    static void destroyHandles(QWidget *w) { (w->*(&HandleAccess::destroy))(true, true); }
};

} // namespace

TDestroyHandlesPageControl::TDestroyHandlesPageControl(QWidget *parent)
    : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

bool TDestroyHandlesPageControl::CanChange()
{
    const bool allowed = !OnChanging || OnChanging(this);
    QWidget *page = currentWidget();
    // internalWinId only reports an existing window, whereas winId would create one.
    if (allowed && DestroyHandles && page && page->internalWinId())
        HandleAccess::destroyHandles(page);
    return allowed;
}

bool TDestroyHandlesPageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            const int target = tabBar()->tabAt(e->position().toPoint());
            // CanChange stands last because it may already destroy the page's window: a click on
            // the current tab, a disabled tab or empty space must not reach it.
            if (e->button() == Qt::LeftButton && target >= 0 && target != currentIndex()
                && tabBar()->isTabEnabled(target) && !CanChange())
                return true;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
                 || key == Qt::Key_Home || key == Qt::Key_End)
                && count() > 1 && !CanChange())
                return true;
            break;
        }
        case QEvent::Wheel:
            if (count() > 1 && !CanChange())
                return true;
            break;
        default: break;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}

void TDestroyHandlesPageControl::keyPressEvent(QKeyEvent *event)
{
    const bool pageKey = (event->modifiers() & Qt::ControlModifier)
                         && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
                             || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
    if (pageKey && count() > 1 && !CanChange()) {
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}
