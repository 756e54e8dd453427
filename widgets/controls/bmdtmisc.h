#pragma once

// Types and date routines shared by the month calendar, its drop-down and
// the date edits. A date value of these controls is a QDate; an invalid
// (null) QDate stands for "no date".

#include <QDate>
#include <QFlags>
#include <QString>

#include <functional>

// Day of the week, 1 = Monday .. 7 = Sunday (ISO).
using TDayOfWeek = int;

// How the calendar marks the selected and the hovered day.
enum TTrackStyle { tsOwnerDraw, tsButton, tsEllipse };

// Options of the date edit and its drop-down calendar.
enum TDateOption {
    doButtonTabStop = 0x001,
    doCanClear = 0x002,
    doCanPopup = 0x004,
    doCanValidate = 0x008,
    doEmptyAsToday = 0x010,
    doFocusOnError = 0x020,
    doIsMasked = 0x040,
    doIsModal = 0x080,
    doPopupToday = 0x100,
    doShowCancel = 0x200,
    doShowNumWeek = 0x400,
    doShowToday = 0x800,
};
Q_DECLARE_FLAGS(TDateOptions, TDateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDateOptions)

// Glyph of the date edit's drop-down button (scoped: the selection fields
// have a btsDropDown of their own).
enum class TDateBtnStyle { btsDropDown, btsCalendar };

// Display of the date edit: the short or the long date format.
enum TDateFormat { dtfShort, dtfLong };

// The frame styles of a panel's two bevels.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Gregorian leap year of the date's year.
bool Ist_Schaltjahr(const QDate &datum);
// Days of the date's month.
int Tage_im_Monat(const QDate &datum);
// First day of the date's month.
QDate Monatsanfang(const QDate &datum);
// A text in the short date format as a date; raises qz::EConvertError
// "'<text>' ist kein gültiges Datum." on anything else.
QDate Text_zu_Datum(const QString &text);

namespace qz {

// Where "today" comes from; the controls take it through such a function
// so that tests can fix the day.
using DateSource = std::function<QDate()>;

// The date `months` months later (earlier for negative values), the day
// kept and clamped to the length of the target month.
QDate addMonthsClamped(const QDate &date, int months);
// The date `years` years later, day and month kept (29 February becomes
// 28 February in a common year).
QDate addYearsClamped(const QDate &date, int years);
// ISO 8601 week number: weeks begin on Monday, week 1 holds the year's
// first Thursday.
int isoWeek(const QDate &date);
// Column (1..7) of the first day of the date's month in a week row that
// begins with startOfWeek.
int firstColumn(const QDate &date, TDayOfWeek startOfWeek);
// Whether the day of the week is one of `count` consecutive weekend days
// from startOfWeekEnd (wrapping from 7 to 1).
bool isWeekEndDay(TDayOfWeek day, TDayOfWeek startOfWeekEnd, int count);

} // namespace qz

// Border of a panel: none or a single line.
enum class TBorderStyle { bsNone, bsSingle };
