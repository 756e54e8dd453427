#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qz::text {

// Date texts in the fixed German form. Patterns follow the classic
// specifiers: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz,
// "m" right after an hour means minutes, "c" the short date and time,
// "ddddd" the short date, "t"/"tt" short and long time, "am/pm",
// '/' the date separator, ':' the time separator, '...' or "..." literal.
QString formatDateTime(const QString &pattern, const QDateTime &value);

inline const QString kShortDateFormat = QStringLiteral("dd.mm.yyyy");
inline const QString kLongTimeFormat = QStringLiteral("hh:nn:ss");

QString dateToStr(const QDate &date); // "31.01.2024"
QString dateTimeToStr(const QDateTime &value); // without time when it is midnight
QString timeToStr(const QTime &time); // "14:05:00"

// Parses "31.01.2024", "31.1.24" (two-digit years within 50 years of
// today), "31.01." (this year); with or without a following time.
bool strToDate(const QString &text, QDate &date);
bool strToDateTime(const QString &text, QDateTime &value);
bool strToTime(const QString &text, QTime &time);

} // namespace qz::text
