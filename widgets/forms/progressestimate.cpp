/*
 * Derives the percent, elapsed and remaining texts from a position, a maximum and the clock.
 * refresh drops out early where nothing is to be shown and formats both times with spanText. The
 * time of the last refresh stays with the caller.
 */
#include "widgets/forms/progressestimate.h"

#include "core/calcrout.h"

#include <QLocale>

namespace qz {

QString ProgressEstimate::spanText(qint64 milliseconds)
{
    // 3725000 ms gives h = 1, m = 62 - 60 = 2 and s = 3725 - 3600 - 120 = 5, so "01:02:05".
    const qint64 h = milliseconds / 3600000;
    const qint64 m = milliseconds / 60000 - 60 * h;
    const qint64 s = milliseconds / 1000 - 3600 * h - 60 * m;
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
}

ProgressEstimate::Outcome ProgressEstimate::refresh(bool running, int position, int maximum, const QDateTime &start,
                                                    QDateTime &lastRefresh, const QDateTime &now, Texts &texts)
{
    if (!running || maximum == 0)
        return Outcome::Skip;
    // Tested ahead of the one-second limit, so an overflow is reported at once and leaves
    // lastRefresh alone.
    if (position > maximum) {
        texts.percent = overflowText();
        return Outcome::Overflow;
    }
    if (lastRefresh.msecsTo(now) < 1000)
        return Outcome::Skip;
    lastRefresh = now;
    const double fraction = static_cast<double>(position) / maximum;
    if (Ist_Null(fraction))
        return Outcome::Skip;

    // With 25 of 100 done after 10000 ms, the estimated end is 40000 ms and 30000 ms remain.
    const qint64 elapsed = start.msecsTo(now);
    // estimated end = start + elapsed / fraction
    const qint64 remaining = static_cast<qint64>(static_cast<double>(elapsed) / fraction) - elapsed;
    texts.elapsed = QStringLiteral("Laufzeit: ") + spanText(elapsed);
    texts.remaining = QStringLiteral("Restzeit: ") + spanText(std::max<qint64>(0, remaining));
    static const QLocale german(QLocale::German, QLocale::Germany);
    texts.percent = german.toString(fraction * 100.0, 'f', 2) + QLatin1Char('%');
    return Outcome::Update;
}

} // namespace qz
