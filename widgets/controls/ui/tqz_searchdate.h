#pragma once

#include "widgets/controls/bmdtmisc.h"
#include "widgets/controls/ui/tbmcalendar.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>

class QLineEdit;
class tBmDtCalPop;

// The calendar button beside a date criteria edit: it opens a drop-down
// calendar below itself, and the date picked there is appended to the
// edit (after an "|" unless the edit ends with an operator). Then
// OnValidateClick runs, or without it the window's next control gets the
// focus -- also when the calendar was closed without a choice.
class TQZ_SearchDate : public QPushButton
{
    Q_OBJECT
public:
    explicit TQZ_SearchDate(QWidget *parent = nullptr);
    ~TQZ_SearchDate() override;

    QString KompVersion = QStringLiteral("0.1");
    bool ShowError = false; // kept for the forms that set it

    QLineEdit *Edit() const { return m_edit; }
    void SetEdit(QLineEdit *edit) { m_edit = edit; }

    // The date taken last (the current date and time at creation).
    QDateTime Date() const { return m_date; }
    void SetDate(const QDateTime &date);
    TDateFormat DateFormat() const { return m_dateFormat; }
    // A change appends the current date again.
    void SetDateFormat(TDateFormat format);

    TCalendarColors &ColorCalendar() { return m_colorCalendar; }
    TDayName &DayNames() { return m_dayNames; }
    TMonthName &MonthNames() { return m_monthNames; }
    TNewMonthEvent BeforeNewMonth;
    TNewMonthEvent AfterNewMonth;
    TDrawTrackEvent OnDrawTrack;
    TNotifyEvent OnValidateClick;
    // Font colour of an error state, which the control never enters.
    QColor ColorError = QColor(255, 0, 0);

    // Where today comes from (the system date unless a test sets it).
    qz::DateSource Heute;
    // The short date format of the texts appended.
    QString ShortDateFormat;

    void Kalender_Oeffnen();
    void Kalender_Einrichten(tBmDtCalPop *kalender);
    void Kalender_Geschlossen();
    void Weiter();
    void Datum_Anhaengen();
    static QString Format_4stellig(const QString &format);

    // The drop-down of the last opening (null before the first).
    tBmDtCalPop *Kalender() const { return m_kalender; }

private:
    QDate today() const;

    QPointer<QLineEdit> m_edit;
    QDateTime m_date;
    TDateFormat m_dateFormat = dtfShort;
    TCalendarColors m_colorCalendar;
    TDayName m_dayNames;
    TMonthName m_monthNames;
    QPointer<tBmDtCalPop> m_kalender;
    QColor m_fontColour;
};
