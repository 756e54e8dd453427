/*
 * Stateless calendar arithmetic on QDate values. Month lengths come from one table plus the
 * leap-year test, and both clamping shifts use them to keep a day such as the 31st inside the
 * target month.
 */
#include "widgets/controls/bmdtmisc.h"

#include "core/qzexception.h"
#include "platform/text/dateformat.h"

bool Ist_Schaltjahr(const QDate &datum)
{
    const int y = datum.year();
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int Tage_im_Monat(const QDate &datum)
{
    static constexpr int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = datum.month();
    // A null date has month 0, which must not index the table.
    if (m < 1 || m > 12)
        return 0;
    return tage[m - 1] + (m == 2 && Ist_Schaltjahr(datum) ? 1 : 0);
}

QDate Monatsanfang(const QDate &datum)
{
    return QDate(datum.year(), datum.month(), 1);
}

QDate Text_zu_Datum(const QString &text)
{
    QDate d;
    if (!qz::text::strToDate(text, d))
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
    return d;
}

namespace qz {

QDate addMonthsClamped(const QDate &date, int months)
{
    int y = date.year();
    int m = date.month() - 1 + months;
    // m is zero-based here and may be negative. Division truncates toward zero, so negative values
    // are rounded down by hand: January minus one month gives m = -1, the year before and
    // December.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12 + 1;
    const QDate first(y, m, 1);
    return QDate(y, m, std::min(date.day(), Tage_im_Monat(first)));
}

QDate addYearsClamped(const QDate &date, int years)
{
    const QDate first(date.year() + years, date.month(), 1);
    return QDate(first.year(), first.month(), std::min(date.day(), Tage_im_Monat(first)));
}

// Friday 1 January 2027 has its Thursday on 31 December 2026, day 365, so the result is 364 / 7 +
// 1 = 53.
int isoWeek(const QDate &date)
{
    // the Thursday of the date's week decides the year of the week
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    return (thursday.dayOfYear() - 1) / 7 + 1;
}

int firstColumn(const QDate &date, TDayOfWeek startOfWeek)
{
    // The added 7 keeps the remainder from going negative when startOfWeek is the later day.
    return (Monatsanfang(date).dayOfWeek() - startOfWeek + 7) % 7 + 1;
}

bool isWeekEndDay(TDayOfWeek day, TDayOfWeek startOfWeekEnd, int count)
{
    for (int i = 0; i < count && i < 7; ++i) {
        if ((startOfWeekEnd - 1 + i) % 7 + 1 == day)
            return true;
    }
    return false;
}

} // namespace qz
