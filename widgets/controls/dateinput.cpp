/*
 * Turns typed text into a date and a date into its display or mask text. Reading runs in a fixed
 * order: the input is completed by its length, checked for a minimum length, given separators,
 * converted and finally moved by the century rule if that is switched on. Nothing is stored
 * between calls; today's date and the format come in as arguments.
 */
#include "widgets/controls/dateinput.h"

#include "core/qzexception.h"

#include <QStringList>

namespace qz {

namespace {

const QString kLongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString DateInput::fourDigitFormat(const QString &format)
{
    QString f = format;
    const int years = static_cast<int>(f.count(QLatin1Char('y'), Qt::CaseInsensitive));
    // Only the missing letters are inserted: "d.m.yy" gets two and becomes "d.m.yyyy". A format
    // without a year letter gets none.
    if (years > 0 && years < 4)
        f.insert(f.indexOf(QLatin1Char('y'), 0, Qt::CaseInsensitive), QString(4 - years, QLatin1Char('y')));
    for (const QChar letter : {QLatin1Char('m'), QLatin1Char('d')}) {
        if (f.count(letter, Qt::CaseInsensitive) == 1) {
            const qsizetype i = f.indexOf(letter, 0, Qt::CaseInsensitive);
            // Doubling the letter found keeps its case, so "D" becomes "DD".
            f.insert(i, f[i]);
        }
    }
    return f;
}

QString DateInput::maskFormat(const QString &shortFormat)
{
    QString f = shortFormat;
    f.remove(separator());
    f.remove(QLatin1Char('/'));
    return fourDigitFormat(f);
}

QString DateInput::displayText(const QDate &date, TDateFormat kind, const QDate &today, const QString &shortFormat)
{
    if (!date.isValid())
        return QString();
    const QDateTime at(date, QTime(0, 0));
    if (kind == dtfLong)
        return text::formatDateTime(kLongDateFormat, at);
    QString format = shortFormat;
    // Two year digits would hide the other century, so with today in 2026 and "dd.mm.yy" a date in
    // 1926 shows all four. Formats of 9 or more characters are used as they stand.
    if (date.year() / 100 != today.year() / 100 && format.size() < 9)
        format = fourDigitFormat(format);
    return text::formatDateTime(format, at);
}

QString DateInput::maskText(const QDate &date, const QString &shortFormat)
{
    if (!date.isValid())
        return QString();
    return text::formatDateTime(maskFormat(shortFormat), QDateTime(date, QTime(0, 0)));
}

QString DateInput::completeShortInput(const QString &text, const QDate &today)
{
    const QString month = twoDigits(today.month());
    const QString year = QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
    switch (text.size()) {
    case 2: return text + month + year;
    case 4: return text.left(2) + text.mid(2, 2) + year;
    // The character at index 2 is skipped whatever it is: "15.12" in 2026 becomes "15122026",
    // without separators.
    case 5: return text.left(2) + text.mid(3, 2) + year;
    default: return text; // 6 and 8 characters are complete, others stay as typed
    }
}

QString DateInput::insertSeparators(const QString &text, const QString &shortFormat)
{
    if (text.contains(separator()) || text.size() > 8)
        return text;
    const QStringList parts = shortFormat.split(separator());
    if (parts.size() < 3)
        return text;
    const int l1 = static_cast<int>(parts[0].size());
    const int l2 = static_cast<int>(parts[1].size());
    const int l3 = std::min(4, static_cast<int>(parts[2].size()));
    // With "dd.mm.yyyy", "151226" is cut after 2 and 4 characters into "15.12.26"; mid() simply
    // returns fewer characters when the year is short.
    return text.left(l1) + separator() + text.mid(l1, l2) + separator() + text.mid(l1 + l2, l3);
}

DateInput::Result DateInput::read(const QString &text, const QDate &today, bool useThreshold, int centuryThreshold,
                                  TDateFormat kind, const QString &shortFormat)
{
    Result r;
    r.completed = completeShortInput(text, today);
    // Lengths 2, 4 and 5 have grown to 8 by now, so this stops texts of 0, 1 or 3 characters
    // before conversion.
    if (r.completed.size() < 6) {
        r.error = tooShortMessage();
        return r;
    }
    try {
        QDate date = Text_zu_Datum(insertSeparators(r.completed, shortFormat));
        // The width of the displayed text is measured, not that of the input. In the short format
        // "dd.mm.yyyy" it is 10, and the rule has no effect.
        if (useThreshold && displayText(date, kind, today, shortFormat).size() < 10
            && date.year() % 100 <= centuryThreshold)
            date = date.addYears(100);
        r.date = date;
        r.ok = true;
    } catch (const EConvertError &e) {
        // Only conversion errors become a result; other exceptions pass to the caller.
        r.error = e.message();
    }
    return r;
}

} // namespace qz
