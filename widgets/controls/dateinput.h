#pragma once

// The text rules of the date edit: short inputs (15, 1512, 15.12, 151226,
// 15122026) completed with today's month and year, separators inserted,
// the four-digit mask shown while editing and the display text. Formats
// use the letters of qz::text::formatDateTime (d, m, y; "dd.mm.yyyy").

#include "platform/text/dateformat.h"
#include "widgets/controls/bmdtmisc.h"

#include <QDate>
#include <QString>

namespace qz {

class DateInput
{
public:
    // The date separator of the short date format.
    static QChar separator() { return QLatin1Char('.'); }

    // The format with four year letters (further ones inserted before its
    // first one) and two letters for a single month or day letter:
    // "d.m.yy" -> "dd.mm.yyyy".
    static QString fourDigitFormat(const QString &format);
    // The short format without separators, made four-digit: "ddmmyyyy".
    static QString maskFormat(const QString &shortFormat = text::kShortDateFormat);

    // The text of a date: empty for none; the short format (four-digit
    // when the date lies in another century than today and the format is
    // shorter than 9 characters) or the long format.
    static QString displayText(const QDate &date, TDateFormat kind, const QDate &today,
                               const QString &shortFormat = text::kShortDateFormat);
    // The date in the mask format (digits only): "15122025".
    static QString maskText(const QDate &date, const QString &shortFormat = text::kShortDateFormat);

    // Completes a short input by its length with today's month and year:
    // 2 characters (day) -> day, month, year; 4 (day and month) and 5
    // (day, separator, month) -> day, month, year; 6 and 8 stay; any
    // other length stays unchanged.
    static QString completeShortInput(const QString &text, const QDate &today);
    // Inserts the separators after the lengths of the short format's first
    // two parts when the text holds none and has at most 8 characters.
    static QString insertSeparators(const QString &text, const QString &shortFormat = text::kShortDateFormat);

    struct Result {
        bool ok = false;
        QString completed; // the text after completion, kept on failure
        QDate date; // the date read (valid when ok)
        QString error; // the conversion error when not ok
    };
    // Reads a non-empty typed text: completion, the "too short" rule,
    // separators, conversion and, with useThreshold, the century rule
    // (a date shown with fewer than 10 characters whose two-digit year is
    // not greater than the threshold moves 100 years later).
    static Result read(const QString &text, const QDate &today, bool useThreshold = false, int centuryThreshold = 50,
                       TDateFormat kind = dtfShort, const QString &shortFormat = text::kShortDateFormat);

    // The message of a typed text that is too short to be a date.
    static QString tooShortMessage() { return QStringLiteral("Datumsangabe zu kurz"); }
};

} // namespace qz
