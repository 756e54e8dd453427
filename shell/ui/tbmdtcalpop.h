#pragma once

#include "core/dialogs.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;
class TBmCalendar;

// The borderless drop-down window of the date controls: one month
// calendar, opened below its anchor control. Enter, a click on a day or on
// the today button accept the date shown; Esc or the cancel button restore
// the date it was opened with; moving the focus elsewhere (a click outside)
// accepts the date shown. The close handler reads Abgebrochen and the
// calendar's Date.
class tBmDtCalPop : public QWidget
{
    Q_OBJECT
public:
    // With an owner, the owner becomes the anchor.
    explicit tBmDtCalPop(QWidget *owner = nullptr);
    ~tBmDtCalPop() override;

    TBmCalendar *Calendar;
    QPointer<QWidget> Anker;
    bool Abgebrochen = false;

    std::function<void(tBmDtCalPop *)> OnClose;

    // Shows the window modal and returns Ok or Cancel when it closes.
    qz::ModalResult ShowModal();
    qz::ModalResult ModalResult() const { return m_result; }
    void Schliessen();

    // Top-left corner on the screen: below the anchor one pixel in, shifted
    // left when it would leave the screen on the right, above the anchor
    // when it would leave it at the bottom.
    static QPoint Position(const QRect &anchorOnScreen, const QSize &size, const QRect &screen);

    void CalendarDateClick();
    void CalendarKeyCancel();
    void CalendarKeyEnter();
    void CalendarKillFocus();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Geschlossen();

    bool m_closing = false;
    bool m_inCloseEvent = false;
    QDate m_openDate;
    qz::ModalResult m_result = qz::ModalResult::None;
    QEventLoop *m_loop = nullptr;
};
