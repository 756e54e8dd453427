/*
 * Turns Qt dates and times into texts in the fixed German form and reads such texts back.
 * formatDateTime walks a pattern run by run; dateToStr, timeToStr and dateTimeToStr call it with
 * fixed patterns, and the specifiers c, t and ddddd lead back into it. For reading, strToDateTime
 * cuts the text at its first blank and leaves the halves to strToDate and strToTime. The parsers
 * return false for a bad text and write their output argument only on success.
 */
#include "platform/text/dateformat.h"
#include "platform/text/germanlocale.h"

#include <QLocale>
#include <QStringList>

namespace qz::text {

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const QLocale &germanLocale()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

namespace {

const QLocale &german()
{
    return germanLocale();
}

// Counts how many characters from i on equal c, ignoring the case of the pattern; c itself must be
// lower case, or nothing matches. In "DDdd.mm" the run at 0 is 4 long.
int countRun(const QString &p, int i, QChar c)
{
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == c)
        ++n;
    return n;
}

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Decides between month and minutes for a following "m": in "hh:mm" it is still set at the m,
    // in "hh.mm" the point has cleared it and the month is written.
    bool lastWasHour = false;
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n;) {
        const QChar raw = pattern[i];
        const QChar c = raw.toLower();
        if (raw == QLatin1Char('\'') || raw == QLatin1Char('"')) {
            // A quote left open takes the rest of the pattern as literal text: stop becomes n and
            // the loop ends. Literal text does not touch lastWasHour, so "hh'h'mm" still writes
            // minutes.
            const qsizetype end = pattern.indexOf(raw, i + 1);
            const int stop = end < 0 ? n : static_cast<int>(end);
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('d')) {
            // Runs of 1 and 2 give the number, 3 and 4 the German day name, 5 the short date, 6 or
            // more the long one. The nested call ends because kShortDateFormat holds no run of
            // five itself.
            const int k = countRun(pattern, i, c);
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
            else if (k == 3)
                out += german().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (k == 4)
                out += german().dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (k == 5)
                out += formatDateTime(kShortDateFormat, value);
            else
                out += german().toString(d, QLocale::LongFormat);
            i += k;
            lastWasHour = false;
        } else if (c == QLatin1Char('m')) {
            const int k = countRun(pattern, i, c);
            if (lastWasHour && k <= 2) {
                out += k == 1 ? QString::number(t.minute())
                              : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
            } else if (k == 3) {
                out += german().monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += german().monthName(d.month(), QLocale::LongFormat);
            }
            i += k;
            lastWasHour = false;
        } else if (c == QLatin1Char('y')) {
            const int k = countRun(pattern, i, c);
            // Up to two letters give the last two digits (2005 becomes "05"), three or more the
            // full year.
            out += k <= 2 ? QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'))
                          : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            i += k;
            lastWasHour = false;
        } else if (c == QLatin1Char('h')) {
            const int k = countRun(pattern, i, c);
            out += k == 1 ? QString::number(t.hour()) : QString::number(t.hour()).rightJustified(2, QLatin1Char('0'));
            i += k;
            lastWasHour = true;
            // Skips the check at the loop's end, which would clear the flag just set.
            continue;
        } else if (c == QLatin1Char('n')) {
            const int k = countRun(pattern, i, c);
            out +=
                k == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, QLatin1Char('0'));
            i += k;
            lastWasHour = false;
        } else if (c == QLatin1Char('s')) {
            const int k = countRun(pattern, i, c);
            out +=
                k == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, QLatin1Char('0'));
            i += k;
            lastWasHour = false;
        } else if (c == QLatin1Char('z')) {
            const int k = countRun(pattern, i, c);
            out += k >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec());
            i += k;
        } else if (c == QLatin1Char('c')) {
            out += dateTimeToStr(value);
            ++i;
        } else if (c == QLatin1Char('t')) {
            const int k = countRun(pattern, i, c);
            out += k >= 2 ? formatDateTime(kLongTimeFormat, value) : formatDateTime(QStringLiteral("hh:nn"), value);
            i += k;
        } else if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            // The hour itself stays in 24-hour form, so "h am/pm" at 14:00 gives "14 pm".
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (raw == QLatin1Char('/')) {
            out += QLatin1Char('.');
            ++i;
        } else {
            out += raw;
            ++i;
        }
        // only separators may stand between an hour and its minutes
        if (c != QLatin1Char(' ') && c != QLatin1Char(':'))
            lastWasHour = false;
    }
    return out;
}

QString dateToStr(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return formatDateTime(kShortDateFormat, QDateTime(date, QTime(0, 0)));
}

QString timeToStr(const QTime &time)
{
    // The date only fills the QDateTime; kLongTimeFormat prints no part of it.
    return formatDateTime(kLongTimeFormat, QDateTime(QDate(2000, 1, 1), time));
}

QString dateTimeToStr(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    QString s = dateToStr(value.date());
    // Only exact midnight drops the time; half a second past it already adds " 00:00:00".
    if (value.time() != QTime(0, 0))
        s += QLatin1Char(' ') + timeToStr(value.time());
    return s;
}

bool strToTime(const QString &text, QTime &time)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // ok3 starts true because a text without seconds never sets it.
    bool ok1 = false, ok2 = false, ok3 = true;
    const int h = parts[0].toInt(&ok1);
    const int m = parts[1].toInt(&ok2);
    const int s = parts.size() == 3 ? parts[2].toInt(&ok3) : 0;
    if (!ok1 || !ok2 || !ok3)
        return false;
    const QTime t(h, m, s);
    if (!t.isValid())
        return false;
    time = t;
    return true;
}

bool strToDate(const QString &text, QDate &date)
{
    QStringList parts = text.trimmed().split(QLatin1Char('.'));
    // "31.01." splits into three parts with an empty last one, "31.01" into two; both get the
    // current year.
    if (parts.size() == 3 && parts[2].isEmpty())
        parts[2] = QString::number(QDate::currentDate().year());
    if (parts.size() == 2)
        parts << QString::number(QDate::currentDate().year());
    if (parts.size() != 3)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int day = parts[0].trimmed().toInt(&ok1);
    const int month = parts[1].trimmed().toInt(&ok2);
    const QString yearText = parts[2].trimmed();
    int year = yearText.toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || yearText.size() > 4)
        return false;
    if (yearText.size() <= 2) {
        // two-digit years within 50 years around this year
        const int now = QDate::currentDate().year();
        // In 2024, "74" gives 2074 and stays, while "75" gives 2075, more than 50 years ahead, and
        // becomes 1975. Late in a century the other branch applies: in 2060, "05" gives 2005 and
        // becomes 2105.
        const int century = now / 100 * 100;
        year += century;
        if (year > now + 50)
            year -= 100;
        else if (year < now - 50)
            year += 100;
    }
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    date = d;
    return true;
}

bool strToDateTime(const QString &text, QDateTime &value)
{
    const QString t = text.trimmed();
    // The text is trimmed, so a blank found here has text on both sides; further blanks before the
    // time are trimmed by strToTime.
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    QDate d;
    if (blank < 0) {
        if (!strToDate(t, d))
            return false;
        value = QDateTime(d, QTime(0, 0));
        return true;
    }
    QTime tm;
    if (!strToDate(t.left(blank), d) || !strToTime(t.mid(blank + 1), tm))
        return false;
    value = QDateTime(d, tm);
    return true;
}

} // namespace qz::text
