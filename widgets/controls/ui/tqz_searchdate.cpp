/*
 * Carries a date from a drop-down calendar into a criteria edit. A click builds a new calendar
 * window; when it closes, the picked day is stored, its text appended to the edit and the focus
 * moved on. The calendar of the last opening is released at the next opening or in the destructor.
 * Its OnClose is cleared before that, so that a calendar being discarded does not report back to
 * this button.
 */
#include "widgets/controls/ui/tqz_searchdate.h"

#include "platform/text/dateformat.h"
#include "widgets/controls/searchcriteria.h"
#include "widgets/controls/ui/tbmdtcalpop.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// The glyph "BTNPOPUP": a small calendar sheet with a drop-down arrow.
QIcon popupGlyph()
{
    QPixmap pm(14, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 8, 9);
    p.fillRect(1, 1, 7, 2, QColor(128, 0, 0));
    // Draws nine day dots, at x 2, 4 and 6 and y 4, 6 and 8.
    for (int y = 4; y < 9; y += 2)
        for (int x = 2; x < 8; x += 2)
            p.drawPoint(x, y);
    const QPoint arrow[] = {QPoint(9, 5), QPoint(13, 5), QPoint(11, 7)};
    p.setBrush(Qt::black);
    p.drawPolygon(arrow, 3);
    return QIcon(pm);
}

} // namespace

TQZ_SearchDate::TQZ_SearchDate(QWidget *parent)
    : QPushButton(parent)
    , m_date(QDateTime::currentDateTime())
{
    ShortDateFormat = qz::text::kShortDateFormat;
    setFocusPolicy(Qt::ClickFocus); // no tab stop
    setIcon(popupGlyph());
    resize(20, 21);
    m_fontColour = palette().color(QPalette::ButtonText);
    connect(this, &QPushButton::clicked, this, &TQZ_SearchDate::Kalender_Oeffnen);
}

TQZ_SearchDate::~TQZ_SearchDate()
{
    if (m_kalender) {
        m_kalender->OnClose = nullptr;
        delete m_kalender;
    }
}

QDate TQZ_SearchDate::today() const
{
    return Heute ? Heute() : QDate::currentDate();
}

void TQZ_SearchDate::Kalender_Oeffnen()
{
    if (m_kalender) { // the one of the opening before
        m_kalender->OnClose = nullptr;
        m_kalender->deleteLater();
    }
    auto *kalender = new tBmDtCalPop();
    // If the setup or show() throws, the new window is deleted and m_kalender is null, so
    // Kalender() does not return a half-built calendar; the caller still gets the exception.
    try {
        Kalender_Einrichten(kalender);
        kalender->Calendar->SetDate(today());
        m_kalender = kalender;
        kalender->show();
        clearFocus(); // the button does not keep a pressed look
    } catch (...) {
        m_kalender = nullptr;
        delete kalender;
        throw;
    }
}

void TQZ_SearchDate::Kalender_Einrichten(tBmDtCalPop *kalender)
{
    kalender->Einrichten(
        this, [this] { return today(); }, [this] { Kalender_Geschlossen(); });
}

void TQZ_SearchDate::Kalender_Geschlossen()
{
    if (m_kalender && !m_kalender->Abgebrochen)
        SetDate(QDateTime(m_kalender->Calendar->Date(), QTime(0, 0)));
    Weiter();
}

void TQZ_SearchDate::Weiter()
{
    if (OnValidateClick) {
        OnValidateClick(this);
        return;
    }
    // the control after the one that has the focus in the window's tab order
    QWidget *from = window()->focusWidget();
    // With no focus widget in the window, the search starts at the edit, or at this button when no
    // edit is set.
    if (!from)
        from = m_edit ? static_cast<QWidget *>(m_edit) : this;
    // The focus chain is a ring, so the loop ends when it comes back to its start; if no control
    // qualifies, the focus stays as it is. Controls that take the focus by click only, like this
    // button, are skipped.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->window() != window())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void TQZ_SearchDate::SetDate(const QDateTime &date)
{
    // There is no comparison with the former date: setting the same date again appends its text
    // again.
    m_date = date;
    Datum_Anhaengen();
}

void TQZ_SearchDate::SetDateFormat(TDateFormat format)
{
    if (format == m_dateFormat)
        return;
    m_dateFormat = format;
    Datum_Anhaengen();
}

void TQZ_SearchDate::Datum_Anhaengen()
{
    if (!m_edit)
        return;
    const QString text = qz::SearchCriteria::dateText(m_date.date(), m_dateFormat, today(), ShortDateFormat);
    m_edit->setText(qz::SearchCriteria::appendValue(m_edit->text(), text));
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, m_fontColour);
    setPalette(pal);
    update();
}

QString TQZ_SearchDate::Format_4stellig(const QString &format)
{
    return qz::SearchCriteria::fourDigitYearFormat(format);
}
