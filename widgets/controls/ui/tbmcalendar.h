#pragma once

#include "widgets/controls/bmdtmisc.h"
#include "widgets/controls/ui/tcalendarcolors.h"
#include "widgets/controls/ui/tdayname.h"
#include "widgets/controls/ui/tmonthname.h"

#include <QDate>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class QMenu;
class QPainter;
class QTimer;

// Event of a new month shown: the first and the last day of that month.
using TNewMonthEvent = std::function<void(QObject *sender, const QDate &fromDate, const QDate &tillDate)>;
// Owner drawing of a day mark; isUp is true for the hover mark, false for
// the selection mark.
using TDrawTrackEvent = std::function<void(QObject *sender, QPainter &canvas, const QRect &trackRect, bool isUp)>;
using TNotifyEvent = std::function<void(QObject *sender)>;

// Draws a pixmap with the colour of its top-left pixel transparent.
void Zeichne_Transparent(QPainter &painter, const QPoint &at, const QPixmap &pixmap);
// Draws a text embossed: in the light colour one pixel right and down,
// then in the shadow colour in place.
void Zeichne_Text_Erhaben(QPainter &painter, const QRect &rect, int flags, const QString &text,
                          const QPalette &palette);

// The month calendar: a title with month name and year between two pairs
// of arrow buttons (year and month back, month and year forward), a row of
// two-letter day names, six rows of seven day cells, optionally a column
// of ISO week numbers, and in the bottom right corner a today button and a
// cancel button. The control draws itself and sizes itself from its font.
//
// Keys: Enter and Esc fire OnKeyEnter and OnKeyCancel; Space moves to
// today; Page Up / Page Down one month back / forward (the day clamped to
// the target month); Home / End one year back / forward; the arrow keys
// one day left and right, seven days up and down.
class TBmCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TBmCalendar(QWidget *parent = nullptr);
    ~TBmCalendar() override;

    // The selected date; invalid for none. The time part never exists.
    QDate Date() const { return m_date; }
    void SetDate(const QDate &date);

    TCalendarColors &Colors() { return m_colors; }
    TDayName &DayNames() { return m_dayNames; }
    TMonthName &MonthNames() { return m_monthNames; }

    int KeyRepeat() const { return m_keyRepeat; }
    void SetKeyRepeat(int milliseconds);
    bool OnlyMonth() const { return m_onlyMonth; }
    void SetOnlyMonth(bool on);
    bool ShowNumWeek() const { return m_showNumWeek; }
    void SetShowNumWeek(bool on);
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool on);
    bool ShowCancel() const { return m_showCancel; }
    void SetShowCancel(bool on);
    TDayOfWeek StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeek day);
    TDayOfWeek StartOfWeekEnd() const { return m_startOfWeekEnd; }
    void SetStartOfWeekEnd(TDayOfWeek day);
    int WeekEndDays() const { return m_weekEndDays; }
    void SetWeekEndDays(int days);
    TTrackStyle TrackStyle() const { return m_trackStyle; }
    void SetTrackStyle(TTrackStyle style);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    TNewMonthEvent AfterNewMonth;
    TNewMonthEvent BeforeNewMonth;
    TNotifyEvent OnDateChange; // after every move by key, mouse or arrow button
    TNotifyEvent OnDateClick; // mouse released on a day of the month or on the today button
    TDrawTrackEvent OnDrawTrack;
    TNotifyEvent OnKeyCancel;
    TNotifyEvent OnKeyEnter;
    TNotifyEvent OnKillFocus;

    // Where today comes from (the system date unless a test sets it).
    qz::DateSource Heute;

    // Computes the sizes from the font and sizes the control.
    void Berechne_Layout();
    // Fills the 42 day cells for the month of the date.
    void Fuelle_Monat();
    // Column (1..7) of the first day of the month shown.
    int Erste_Spalte() const;
    // ISO 8601 week number.
    int Kalenderwoche(const QDate &date) const;
    // Redraws parts: 0 everything; 1 the selected cell; 2 grid and bottom
    // buttons; 3 title, grid and bottom buttons; 4 day names, grid and
    // bottom buttons; 5 title, day names, grid and bottom buttons.
    void Zeichne_Teile(int code);
    // Moves the date by n days.
    void Verschiebe_Datum(int n);
    // The month menu's choice (1..12): same year, that month, the day
    // clamped to the month's length.
    void Monatsmenue_Klick(int month);

    // The areas of the control, for its owners and tests.
    enum class Bereich { VorigesJahr, VorigerMonat, Titel, NaechsterMonat, NaechstesJahr, Abbrechen, Heute };
    QRect Bereich_Rechteck(Bereich bereich) const;
    QRect Zellen_Rechteck(int zelle) const; // cell 1..42
    QString Zellen_Text(int zelle) const; // day number or two blanks
    int Ausgewaehlte_Zelle() const { return m_sel; }
    int Markierte_Zelle() const { return m_hover; } // under the mouse, 0 for none
    QMenu *Monatsmenue() const { return m_monthMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum Pfeil { KeinPfeil, PfeilVorigesJahr, PfeilVorigerMonat, PfeilNaechsterMonat, PfeilNaechstesJahr };

    QDate today() const;
    void stepArrow(Pfeil pfeil);
    void moveTo(const QDate &target);
    int cellAt(const QPoint &pos) const; // 0 outside the grid
    bool isMonthDay(int cell) const;
    int dayOfWeekOfColumn(int column) const; // column 0..6
    QColor dayColor(int column) const;
    void paintButton(QPainter &p, const QRect &r) const;
    void paintArrow(QPainter &p, const QRect &r, bool left, bool twice) const;
    void paintBevel(QPainter &p, QRect &r, TBevelCut bevel) const;
    void paintCell(QPainter &p, int cell) const;
    void settingsChanged();
    QDate cellDate(int cell) const;
    void makeTodayBitmap();

    QDate m_date;
    TCalendarColors m_colors;
    TDayName m_dayNames;
    TMonthName m_monthNames;
    int m_keyRepeat = 100;
    bool m_onlyMonth = false;
    bool m_showNumWeek = false;
    bool m_showToday = true;
    bool m_showCancel = false;
    TDayOfWeek m_startOfWeek = 1;
    TDayOfWeek m_startOfWeekEnd = 6;
    int m_weekEndDays = 2;
    TTrackStyle m_trackStyle = tsButton;
    TBevelCut m_bevelInner = TBevelCut::bvNone;
    TBevelCut m_bevelOuter = TBevelCut::bvRaised;
    TBorderStyle m_borderStyle = TBorderStyle::bsNone;

    std::array<QString, 42> m_cells;
    int m_sel = 0;
    int m_prevSel = 0;
    int m_hover = 0;
    bool m_mouseHeld = false;
    Pfeil m_arrowHeld = KeinPfeil;
    QTimer *m_repeat;
    QMenu *m_monthMenu;
    QPixmap m_todayBitmap;
    int m_filledMonth = 0; // month and year the cells were last filled for
    int m_filledYear = 0;

    // layout: column unit, row height, button size, margin
    int m_cw = 0;
    int m_rh = 0;
    int m_bw = 0;
    int m_m = 0;
};
