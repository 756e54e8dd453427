#pragma once

// The label texts of the progress window: percent done, elapsed time and
// the estimated remaining time, recomputed at most once per second.

#include <QDateTime>
#include <QString>

namespace qz {

class ProgressEstimate
{
public:
    enum class Outcome {
        Skip, // nothing to show (not running, no maximum, too soon, nothing done yet)
        Overflow, // the position lies beyond the maximum: only the percent text is set
        Update, // all three texts are set
    };

    struct Texts {
        QString percent; // "25,00%" or "Maximum falsch angegeben."
        QString elapsed; // "Laufzeit: 00:00:10"
        QString remaining; // "Restzeit: 00:00:30"
    };

    // One refresh. lastRefresh is moved to now when the refresh is not
    // skipped for being within a second of the previous one.
    static Outcome refresh(bool running, int position, int maximum, const QDateTime &start, QDateTime &lastRefresh,
                           const QDateTime &now, Texts &texts);

    // "hh:mm:ss" of a span in milliseconds: hours, minutes and seconds
    // each truncated, at least two digits each (hours may have more).
    static QString spanText(qint64 milliseconds);

    static QString overflowText() { return QStringLiteral("Maximum falsch angegeben."); }
};

} // namespace qz
