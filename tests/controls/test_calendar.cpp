/*
 * Checks the month calendar and the drop-down that holds it: stepping by key and mouse, week
 * numbers, the filling of the 42 day cells, month events, and how the drop-down accepts or
 * cancels. A test sets a start date, sends input to the widget or calls its method, and reads back
 * the date, the cell texts or the counted callbacks. Callbacks are attached after the start date
 * is set, so that they see only the input under test. Cells are numbered from 1, row by row.
 */
#include "widgets/controls/bmdtmisc.h"
#include "widgets/controls/ui/tbmcalendar.h"
#include "widgets/controls/ui/tbmdtcalpop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// A fixed day handed to the calendar through Heute, so that the results for Space and the today
// area do not depend on the clock.
const QDate kToday(2026, 6, 3);

// Takes day, month, year as the tables below are read; QDate wants them the other way round.
QDate d(int day, int month, int year)
{
    return QDate(year, month, day);
}

} // namespace

// Left and Right step a day, Up and Down a week, the Page keys a month, Home and End a year, and
// Space goes to today. Where the target month is shorter the day is clamped, not carried over: 31
// January plus a month is 28 February, not 3 March.
TEST(Calendar, KeysStepDaysMonthsAndYears)
{
    struct Case {
        QDate from;
        Qt::Key key;
        QDate expected;
    };
    const Case cases[] = {
        {d(31, 1, 2025), Qt::Key_PageDown, d(28, 2, 2025)}, // the day clamped to February
        {d(31, 1, 2024), Qt::Key_PageDown, d(29, 2, 2024)}, // leap year
        {d(31, 3, 2025), Qt::Key_PageUp, d(28, 2, 2025)},    {d(31, 3, 2024), Qt::Key_PageUp, d(29, 2, 2024)},
        {d(15, 1, 2025), Qt::Key_PageUp, d(15, 12, 2024)}, // into the year before
        {d(31, 12, 2025), Qt::Key_PageDown, d(31, 1, 2026)}, {d(31, 5, 2025), Qt::Key_PageDown, d(30, 6, 2025)},
        {d(29, 2, 2024), Qt::Key_End, d(28, 2, 2025)},       {d(29, 2, 2024), Qt::Key_Home, d(28, 2, 2023)},
        {d(15, 4, 2024), Qt::Key_Home, d(15, 4, 2023)},      {d(31, 12, 2025), Qt::Key_Right, d(1, 1, 2026)},
        {d(1, 3, 2024), Qt::Key_Left, d(29, 2, 2024)},       {d(28, 12, 2025), Qt::Key_Down, d(4, 1, 2026)},
        {d(3, 1, 2026), Qt::Key_Up, d(27, 12, 2025)},        {d(15, 4, 2024), Qt::Key_Space, kToday},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " key " + std::to_string(c.key));
        TBmCalendar cal;
        cal.Heute = [] { return kToday; };
        cal.SetDate(c.from);
        int changes = 0;
        cal.OnDateChange = [&](QObject *) { ++changes; };
        QTest::keyClick(&cal, c.key);
        EXPECT_EQ(cal.Date(), c.expected);
        // One key gives one notification, also when the day had to be clamped on the way.
        EXPECT_EQ(changes, 1);
        // The selected cell must show the new day, so the grid was refilled for the new month and
        // not only the date changed.
        EXPECT_EQ(cal.Zellen_Text(cal.Ausgewaehlte_Zelle()), QString::number(c.expected.day()));
    }
}

// An ISO week belongs to the year that holds its Thursday. For Friday, 1 January 2021, that
// Thursday is 31 December 2020, hence week 53; for Tuesday, 31 December 2024, it is 2 January
// 2025, hence week 1.
TEST(Calendar, IsoWeekNumbersAtYearEnds)
{
    struct Case {
        QDate date;
        int week;
    };
    const Case cases[] = {
        {d(1, 1, 2021), 53}, // a Friday: still the last week of 2020
        {d(3, 1, 2021), 53}, // the Sunday after
        {d(4, 1, 2021), 1},    {d(31, 12, 2024), 1}, // a Tuesday in the first week of 2025
        {d(30, 12, 2024), 1},  {d(29, 12, 2024), 52}, {d(1, 1, 2023), 52}, // a Sunday
        {d(1, 1, 2026), 1}, // a Thursday
        {d(31, 12, 2026), 53}, {d(1, 1, 2027), 53},   {d(2, 1, 2027), 53}, {d(4, 1, 2027), 1},
    };
    TBmCalendar cal;
    for (const Case &c : cases)
        EXPECT_EQ(cal.Kalenderwoche(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
}

// The start day counts from 1 for Monday to 7 for Sunday. The last cell is the first plus the days
// of the month less one: August 2026 begins on a Saturday, cell 6 in a Monday week, and ends in 6
// + 31 - 1 = 36. With Saturday as the start it runs from 1 to 31.
TEST(Calendar, MonthFillFollowsTheFirstDayOfTheWeek)
{
    struct Case {
        TDayOfWeek startOfWeek;
        QDate date;
        int firstCell; // cell of the 1st
        int lastCell; // cell of the month's last day
    };
    const Case cases[] = {
        {1, d(10, 2, 2021), 1, 28}, // February 2021 begins on a Monday
        {7, d(10, 2, 2021), 2, 29}, // Sunday first
        {1, d(10, 3, 2024), 5, 35}, // March 2024 begins on a Friday
        {1, d(10, 8, 2026), 6, 36}, // a Saturday: the sixth row is used
        {6, d(10, 8, 2026), 1, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        TBmCalendar cal;
        cal.SetStartOfWeek(c.startOfWeek);
        cal.SetDate(c.date);
        EXPECT_EQ(cal.Erste_Spalte(), c.firstCell);
        // Six rows of seven cells. Cells outside the month hold two blanks, not an empty text and
        // not days of the neighbouring months.
        for (int k = 1; k <= 42; ++k) {
            const QString expected =
                k < c.firstCell || k > c.lastCell ? QStringLiteral("  ") : QString::number(k - c.firstCell + 1);
            ASSERT_EQ(cal.Zellen_Text(k), expected) << "cell " << k;
        }
        // The dates in the table all fall on the 10th, nine cells after the 1st.
        EXPECT_EQ(cal.Ausgewaehlte_Zelle(), c.firstCell + 9);
    }
}

TEST(Calendar, NewMonthEventsOnlyWhenTheMonthChanges)
{
    TBmCalendar cal;
    cal.SetDate(d(20, 1, 2025));
    QStringList events;
    cal.BeforeNewMonth = [&](QObject *, const QDate &from, const QDate &till) {
        events << QStringLiteral("vor %1-%2").arg(from.toString(Qt::ISODate), till.toString(Qt::ISODate));
    };
    cal.AfterNewMonth = [&](QObject *, const QDate &from, const QDate &) {
        events << QStringLiteral("nach %1").arg(from.toString(Qt::ISODate));
    };
    QTest::keyClick(&cal, Qt::Key_Right); // 21 January: same month
    EXPECT_TRUE(events.isEmpty());
    QTest::keyClick(&cal, Qt::Key_PageDown);
    // The event before the change already gets the bounds of the new month, and it comes ahead of
    // the one after the change.
    EXPECT_EQ(events, (QStringList {QStringLiteral("vor 2025-02-01-2025-02-28"), QStringLiteral("nach 2025-02-01")}));
}

TEST(Calendar, MonthMenuKeepsTheYearAndClampsTheDay)
{
    TBmCalendar cal;
    cal.SetDate(d(31, 1, 2025));
    cal.Monatsmenue_Klick(4);
    EXPECT_EQ(cal.Date(), d(30, 4, 2025));
    // Starts from 30 April, the day left by the previous choice, not from the original 31st; 2025
    // is no leap year, so it ends on the 28th.
    cal.Monatsmenue_Klick(2);
    EXPECT_EQ(cal.Date(), d(28, 2, 2025));
    EXPECT_EQ(cal.Monatsmenue()->actions().size(), 12);
}

TEST(Calendar, OnlyMonthKeepsTheFirstOfTheMonth)
{
    TBmCalendar cal;
    cal.SetOnlyMonth(true);
    cal.SetShowNumWeek(true); // refused in month picking
    EXPECT_FALSE(cal.ShowNumWeek());
    // Nothing here switched it off: month picking does so by itself.
    EXPECT_FALSE(cal.ShowToday());
    cal.SetDate(d(17, 5, 2025));
    EXPECT_EQ(cal.Date(), d(1, 5, 2025));
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.Date(), d(1, 6, 2025));
    // A day key must not leave the first of a month either: from 1 June it ends on 1 May, not on
    // 31 May.
    QTest::keyClick(&cal, Qt::Key_Left);
    EXPECT_EQ(cal.Date(), d(1, 5, 2025));
}

TEST(Calendar, MouseOnArrowsAndDays)
{
    QWidget window;
    auto *cal = new TBmCalendar(&window);
    cal->Heute = [] { return kToday; };
    cal->SetDate(d(31, 3, 2025));
    window.show();
    int clicks = 0;
    cal->OnDateClick = [&](QObject *) { ++clicks; };

    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->Bereich_Rechteck(TBmCalendar::Bereich::VorigerMonat).center());
    EXPECT_EQ(cal->Date(), d(28, 2, 2025));
    // Starts from the clamped 28 February, so the 31st of the start date is not remembered. The
    // arrows move the date without counting as a click on a day.
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->Bereich_Rechteck(TBmCalendar::Bereich::NaechstesJahr).center());
    EXPECT_EQ(cal->Date(), d(28, 2, 2026));
    EXPECT_EQ(clicks, 0);

    // February 2026 begins on a Sunday: the 10th is cell 16
    ASSERT_EQ(cal->Zellen_Text(16), QStringLiteral("10"));
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->Zellen_Rechteck(16).center());
    EXPECT_EQ(cal->Date(), d(10, 2, 2026));
    EXPECT_EQ(clicks, 1);

    // a blank cell neither moves nor clicks
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->Zellen_Rechteck(1).center());
    EXPECT_EQ(cal->Date(), d(10, 2, 2026));
    EXPECT_EQ(clicks, 1);

    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->Bereich_Rechteck(TBmCalendar::Bereich::Heute).center());
    EXPECT_EQ(cal->Date(), kToday);
    // The today area counts as a choice, like a day cell and unlike the arrows.
    EXPECT_EQ(clicks, 2);
}

TEST(Calendar, WeekColumnWidensTheControl)
{
    TBmCalendar plain;
    TBmCalendar weeks;
    weeks.SetShowNumWeek(true);
    const int widening = weeks.width() - plain.width();
    EXPECT_GT(widening, 0);
    EXPECT_EQ(weeks.height(), plain.height());
    // The week column stands left of the days, so the first day cell moves right by exactly the
    // width gained.
    EXPECT_EQ(weeks.Zellen_Rechteck(1).left() - plain.Zellen_Rechteck(1).left(), widening);
    EXPECT_EQ(weeks.Zellen_Rechteck(1).width(), widening); // three column units each
}

// Escape and the Cancel button give back the date the drop-down opened with; Enter, a click on a
// day and losing the focus keep the current one. So leaving by a click elsewhere is an acceptance,
// not a cancellation.
TEST(CalendarDropDown, EscRestoresTheOpeningDateOthersAccept)
{
    enum class Way { Esc, CancelButton, Enter, ClickDay, FocusAway };
    struct Case {
        Way way;
        bool cancelled;
        QDate expected;
    };
    const Case cases[] = {
        {Way::Esc, true, d(15, 5, 2025)},        {Way::CancelButton, true, d(15, 5, 2025)},
        {Way::Enter, false, d(15, 6, 2025)},     {Way::ClickDay, false, d(2, 6, 2025)},
        {Way::FocusAway, false, d(15, 6, 2025)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        QWidget window;
        auto *anchor = new QLineEdit(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        tBmDtCalPop pop(anchor);
        EXPECT_TRUE(pop.Calendar->ShowCancel());
        // Set before show(), as this is the date a cancellation has to bring back.
        pop.Calendar->SetDate(d(15, 5, 2025));
        int closes = 0;
        // The date and the flag are checked inside the callback: whoever listens must already find
        // the restored or accepted date there.
        pop.OnClose = [&](tBmDtCalPop *p) {
            ++closes;
            EXPECT_EQ(p->Abgebrochen, c.cancelled);
            EXPECT_EQ(p->Calendar->Date(), c.expected);
        };
        pop.show();
        // Moves away from the opening date, otherwise cancelling and accepting could not be told
        // apart.
        QTest::keyClick(pop.Calendar, Qt::Key_PageDown); // 15 June
        switch (c.way) {
        case Way::Esc: QTest::keyClick(pop.Calendar, Qt::Key_Escape); break;
        case Way::CancelButton:
            QTest::mouseClick(pop.Calendar, Qt::LeftButton, {},
                              pop.Calendar->Bereich_Rechteck(TBmCalendar::Bereich::Abbrechen).center());
            break;
        case Way::Enter: QTest::keyClick(pop.Calendar, Qt::Key_Return); break;
        case Way::ClickDay: // June 2025 begins on a Sunday: the 2nd is cell 8
            QTest::mouseClick(pop.Calendar, Qt::LeftButton, {}, pop.Calendar->Zellen_Rechteck(8).center());
            break;
        case Way::FocusAway:
            pop.close(); // what a click outside the drop-down does
            QApplication::processEvents();
            break;
        }
        // Exactly one call, although a choice, the hiding and the loss of focus may all follow
        // from one input.
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(pop.isVisible());
        EXPECT_EQ(pop.ModalResult(), c.cancelled ? qz::ModalResult::Cancel : qz::ModalResult::Ok);
        EXPECT_EQ(pop.Calendar->Date(), c.expected);
    }
}

// Below the anchor means x = 100 + 1 and y = 100 + 21 + 1 = 122. At the right edge 901 + 200
// exceeds 1024, so x becomes 1024 - 200 - 1 = 823. At the bottom 722 + 150 exceeds 768, so the
// drop-down ends at the anchor's top: 700 - 150 = 550.
TEST(CalendarDropDown, OpensBelowItsAnchorOrWhereTheScreenAllows)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize size(200, 150);
    struct Case {
        QRect anchor;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(100, 100, 120, 21), QPoint(101, 122)}, // below, one pixel in
        {QRect(900, 100, 120, 21), QPoint(823, 122)}, // shifted left at the right edge
        {QRect(100, 700, 120, 21), QPoint(101, 550)}, // above at the bottom edge
        {QRect(950, 700, 60, 21), QPoint(823, 550)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tBmDtCalPop::Position(c.anchor, size, screen), c.expected);
}
