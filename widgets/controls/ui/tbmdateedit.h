#pragma once

#include "widgets/controls/bmdtmisc.h"
#include "widgets/controls/ui/qztypes.h"
#include "widgets/controls/ui/tbmcalendar.h"
#include "widgets/controls/ui/tbuttonsshortcut.h"
#include "widgets/controls/ui/tcalendarcolors.h"
#include "widgets/controls/ui/tdayname.h"
#include "widgets/controls/ui/tmonthname.h"

#include <QDate>
#include <QLineEdit>

#include <memory>

class QToolButton;
class tBmDtCalPop;

// The date field of the windows. The user types a date in short forms
// (15, 1512, 15.12, 151226, 15122026; completed with today's month and
// year) or picks it from the drop-down calendar; leaving the edit turns the
// text into the date value, shown in the short (or long) date format. Up
// to three small buttons sit inside its right edge: clear, drop-down and
// validate. "+" and "-" move the date by one day, "h" sets today; other
// characters than digits and "." are dropped. A text that is no date stays
// in the edit in the error colour, the date value is kept, and a message
// says what is wrong.
class TBmDateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TQZ_EditType QZ_EditType READ QZ_EditType WRITE setQZ_EditType)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
public:
    explicit TBmDateEdit(QWidget *parent = nullptr);
    ~TBmDateEdit() override;

    static constexpr TDateOptions kDefaultOptions =
        TDateOptions(doButtonTabStop | doCanClear | doCanPopup | doIsMasked | doShowCancel | doShowToday);

    // The date value; an invalid date means none (empty text).
    QDate Date() const { return m_date; }
    void SetDate(const QDate &date);

    TDateOptions Options() const { return m_options; }
    void SetOptions(TDateOptions options);
    TDateFormat DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDateFormat format);
    QColor ColorError() const { return m_colorError; }
    void SetColorError(const QColor &color);
    // Alignment while the edit has no focus (with the focus: left).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    TDateBtnStyle ButtonDateStyle() const { return m_buttonDateStyle; }
    void SetButtonDateStyle(TDateBtnStyle style);
    bool FlatStyle() const { return m_flatStyle; }
    void SetFlatStyle(bool on);
    TButtonsShortCut &ShortCuts() { return m_shortCuts; }
    // Copied into the drop-down calendar (changes at once).
    TCalendarColors &ColorCalendar() { return m_colorCalendar; }
    TDayName &DayNames() { return m_dayNames; }
    TMonthName &MonthNames() { return m_monthNames; }

    // Passed on to the drop-down calendar.
    int KeyRepeat() const;
    void SetKeyRepeat(int milliseconds);
    bool OnlyMonth() const;
    void SetOnlyMonth(bool on);
    TDayOfWeek StartOfWeek() const;
    void SetStartOfWeek(TDayOfWeek day);
    TDayOfWeek StartOfWeekend() const;
    void SetStartOfWeekend(TDayOfWeek day);
    int WeekEndDays() const;
    void SetWeekEndDays(int days);
    TTrackStyle TrackStyle() const;
    void SetTrackStyle(TTrackStyle style);
    TBevelCut BevelInner() const;
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const;
    void SetBevelOuter(TBevelCut bevel);

    // Century rule: a date shown with a two-digit year not greater than
    // CenturyThreshold moves 100 years later.
    bool UseThreshold = false;
    int CenturyThreshold = 50;

    // Stored only; the base form applies the colours.
    TQZ_EditType QZ_EditType() const { return m_editType; }
    void setQZ_EditType(TQZ_EditType type) { m_editType = type; }

    // False from a failed conversion until the next successful one, a
    // clear or a new Date.
    bool Gueltig() const { return m_valid; }
    // The message of the last failed conversion.
    QString Fehlertext() const { return m_error; }

    TNotifyEvent OnClick; // the drop-down and the clear button
    TNotifyEvent OnAfterClick; // the drop-down opens, before the text is taken
    TNotifyEvent OnValidateClick; // replaces moving on to the next control
    TDrawTrackEvent OnDrawTrack;
    TNewMonthEvent BeforeNewMonth;
    TNewMonthEvent AfterNewMonth;

    // Where today comes from (the system date unless a test sets it).
    qz::DateSource Heute;

    // Shows the date value in the edit.
    void Datum_Anzeigen();
    // Shows the date as digits only ("15122025") when the text shows it
    // with separators.
    void Maske_Anzeigen();
    // Takes the typed text as the date value; false when it is no date
    // (the text stays, in the error colour). With melden the person is
    // told what is wrong.
    bool Text_Uebernehmen(bool melden = false);
    QString Kurzeingabe_Ergaenzen(const QString &text) const;
    QString Trennzeichen_Einfuegen(const QString &text) const;
    static QString Format_Vierstellig(const QString &format);

    void Kalender_Oeffnen();
    void Kalender_Geschlossen();
    void Bestaetigen();
    void Datum_Loeschen();
    void Kalender_Einrichten();

    tBmDtCalPop *Kalender() const { return m_popup.get(); }
    QToolButton *ButtonClear() const { return m_btnClear; }
    QToolButton *ButtonPopup() const { return m_btnPopup; }
    QToolButton *ButtonValidate() const { return m_btnValidate; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // The person is about to change the value (typing, +/-, today, the
    // calendar, the clear button); false refuses the change.
    virtual bool Aenderung_Beginnen();
    // The person changed the value.
    virtual void Aenderung_Erfolgt() { }
    // The focus left the edit for another control.
    virtual void Verlassen();

    QDate today() const;
    void setValid(bool valid);
    void layoutButtons();
    void enableButtons(bool clear, bool popup, bool validate);

private:
    void applyOptions();
    void stepDays(int days);
    void setToday();
    QToolButton *makeButton(const QString &name);
    void updateButtonGlyphs();
    bool isLeaving(const QFocusEvent *event) const;

    QDate m_date;
    TDateOptions m_options = kDefaultOptions;
    TDateFormat m_dateFormat = dtfShort;
    QColor m_colorError = QColor(255, 0, 0);
    QColor m_normalColor;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    TDateBtnStyle m_buttonDateStyle = TDateBtnStyle::btsCalendar;
    bool m_flatStyle = false;
    bool m_mouseOver = false;
    bool m_valid = true;
    bool m_messageOpen = false;
    QString m_error;
    TQZ_EditType m_editType = ttEdit;
    TButtonsShortCut m_shortCuts;
    TCalendarColors m_colorCalendar;
    TDayName m_dayNames;
    TMonthName m_monthNames;

    QToolButton *m_btnClear = nullptr;
    QToolButton *m_btnPopup = nullptr;
    QToolButton *m_btnValidate = nullptr;
    std::unique_ptr<tBmDtCalPop> m_popup;
};
