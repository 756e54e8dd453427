/*
 * Runs a popup window around one calendar, from placing it beside its anchor to reporting how it
 * ended. The calendar's callbacks lead into Schliessen, which fixes the result and closes the
 * window; a close that starts elsewhere enters through closeEvent and joins the same path.
 * Geschlossen is the common end: it releases a waiting ShowModal loop and then calls OnClose.
 * showEvent resets the state of the previous opening.
 */
#include "widgets/controls/ui/tbmdtcalpop.h"

#include "widgets/controls/ui/tbmcalendar.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>

tBmDtCalPop::tBmDtCalPop(QWidget *owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
    , Calendar(new TBmCalendar(this))
    , Anker(owner)
{
    setObjectName(QStringLiteral("BmDtCalPop"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->move(0, 0);
    Calendar->SetShowCancel(true);
    Calendar->OnDateClick = [this](QObject *) { CalendarDateClick(); };
    Calendar->OnKeyCancel = [this](QObject *) { CalendarKeyCancel(); };
    Calendar->OnKeyEnter = [this](QObject *) { CalendarKeyEnter(); };
    Calendar->OnKillFocus = [this](QObject *) { CalendarKillFocus(); };
    setFocusProxy(Calendar);
}

tBmDtCalPop::~tBmDtCalPop()
{
    // the calendar loses the focus while it is destroyed with this window:
    // its handlers must not reach the window that is already gone
    Calendar->OnDateClick = nullptr;
    Calendar->OnKeyCancel = nullptr;
    Calendar->OnKeyEnter = nullptr;
    Calendar->OnKillFocus = nullptr;
}

QPoint tBmDtCalPop::Position(const QRect &anchorOnScreen, const QSize &size, const QRect &screen)
{
    int left = anchorOnScreen.left() + 1;
    // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide, an anchor at 1800
    // and a width of 200 give 1801 + 200 > 1920, so left becomes 1719.
    if (left + size.width() > screen.right() + 1)
        left = screen.right() + 1 - size.width() - 1;
    int top = anchorOnScreen.top() + anchorOnScreen.height() + 1;
    if (top + size.height() > screen.bottom() + 1)
        top = anchorOnScreen.top() - size.height();
    return QPoint(left, top);
}

void tBmDtCalPop::showEvent(QShowEvent *event)
{
    m_closing = false;
    // The layout comes first because the window takes its size from the calendar, and Position
    // needs that size.
    Calendar->Berechne_Layout();
    resize(Calendar->size());
    if (Anker) {
        const QRect anchor(Anker->mapToGlobal(QPoint(0, 0)), Anker->size());
        QScreen *s = Anker->screen();
        const QRect screen = s ? s->geometry() : QRect(0, 0, 1024, 768);
        move(Position(anchor, size(), screen));
    }
    Abgebrochen = false;
    m_result = qz::ModalResult::None;
    m_openDate = Calendar->Date();
    QWidget::showEvent(event);
    Calendar->setFocus(Qt::PopupFocusReason);
}

qz::ModalResult tBmDtCalPop::ShowModal()
{
    show();
    // If the window is already gone again, nothing would be left to quit the loop below.
    if (!isVisible())
        return m_result;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    return m_result;
}

void tBmDtCalPop::Schliessen()
{
    // Must be set before close(): closing takes the focus from the calendar, and both
    // CalendarKillFocus and closeEvent would otherwise start a second closing.
    m_closing = true;
    if (Abgebrochen) {
        m_result = qz::ModalResult::Cancel;
        Calendar->SetDate(m_openDate);
    } else {
        m_result = qz::ModalResult::Ok;
    }
    if (m_inCloseEvent) {
        // closed from outside: the owner hears of it once the window is gone
        QMetaObject::invokeMethod(
            this, [this] { Geschlossen(); }, Qt::QueuedConnection);
        return;
    }
    if (isVisible())
        close();
    Geschlossen();
}

void tBmDtCalPop::Geschlossen()
{
    if (m_loop)
        m_loop->quit();
    if (OnClose)
        OnClose(this);
}

void tBmDtCalPop::closeEvent(QCloseEvent *event)
{
    // closed from outside (a click elsewhere closes a drop-down): the
    // date shown is accepted
    if (!m_closing) {
        m_inCloseEvent = true;
        Abgebrochen = false;
        Schliessen();
        m_inCloseEvent = false;
    }
    event->accept();
}

void tBmDtCalPop::CalendarDateClick()
{
    Abgebrochen = false;
    Schliessen();
}

void tBmDtCalPop::CalendarKeyCancel()
{
    Abgebrochen = true;
    Schliessen();
}

void tBmDtCalPop::CalendarKeyEnter()
{
    Abgebrochen = false;
    Schliessen();
}

void tBmDtCalPop::CalendarKillFocus()
{
    // Abgebrochen is still false from showEvent here, so losing the focus ends with Ok.
    if (!m_closing)
        Schliessen();
}
