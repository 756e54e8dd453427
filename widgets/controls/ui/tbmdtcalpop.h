#pragma once

#include "core/dialogs.h"
#include "widgets/controls/ui/tbmcalendar.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;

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

    // Takes font, colours, names and the month and drawing events of the
    // date control it drops down from; "today" and the closing go to the
    // control's own functions.
    template <class Feld>
    void Einrichten(Feld *feld, std::function<QDate()> heute, std::function<void()> geschlossen)
    {
        setFont(feld->font());
        Calendar->setFont(feld->font());
        Calendar->Colors().Assign(feld->ColorCalendar());
        Calendar->DayNames().Assign(feld->DayNames());
        Calendar->MonthNames().Assign(feld->MonthNames());
        Calendar->Heute = std::move(heute);
        Calendar->BeforeNewMonth = [feld](QObject *, const QDate &from, const QDate &till) {
            if (feld->BeforeNewMonth)
                feld->BeforeNewMonth(feld, from, till);
        };
        Calendar->AfterNewMonth = [feld](QObject *, const QDate &from, const QDate &till) {
            if (feld->AfterNewMonth)
                feld->AfterNewMonth(feld, from, till);
        };
        Calendar->OnDrawTrack = [feld](QObject *, QPainter &canvas, const QRect &rect, bool isUp) {
            if (feld->OnDrawTrack)
                feld->OnDrawTrack(feld, canvas, rect, isUp);
        };
        Anker = feld;
        OnClose = [geschlossen = std::move(geschlossen)](tBmDtCalPop *) { geschlossen(); };
        hide();
    }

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
