/*
 * Supplies a cell's key, its number for comparisons, and the display text of numbers and dates.
 * The Anzeigetext_Von functions are called by the template's Anzeigetext with the stored value and
 * mask. Dates are doubles counting days, which Tageszahl and Zeitpunkt convert from and to a
 * QDateTime.
 */
#include "statistics/tstatistikmodulberechnungswert.h"

#include "core/qzexception.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QDateTime>

#include <cmath>

int TStatistikmodulBerechnungsWert::Get_ID() const
{
    if (!m_idGesetzt)
        throw qz::Exception(QStringLiteral("Es wurde keine ID für die Spalte eingetragen."));
    return m_id;
}

// The casts rely on Werttyp matching the actual class. When the result is false, zahl is left
// unset.
bool TStatistikmodulBerechnungsWert::Zahlenwert(const TStatistikmodulBerechnungsWert *wert, long double &zahl)
{
    if (!wert)
        return false;
    switch (wert->Werttyp()) {
    case Ganzzahl: zahl = static_cast<const TStatistikmodulBerechnungsWertInt *>(wert)->GetWert(); return true;
    case Dezimal: zahl = static_cast<const TStatistikmodulBerechnungsWertFloat *>(wert)->GetWert(); return true;
    case Datum: zahl = static_cast<const TStatistikmodulBerechnungsWertDatum *>(wert)->Get_Datum(); return true;
    default: return false;
    }
}

namespace {

const QDateTime &wertNullpunkt()
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return null;
}

} // namespace

QString TStatistikmodulBerechnungsWertInt::Anzeigetext_Von(qint32 wert, const QString &maske)
{
    return maske.isEmpty() ? QString::number(wert) : qz::text::formatFloat(maske, wert);
}

QString TStatistikmodulBerechnungsWertFloat::Anzeigetext_Von(double wert, const QString &maske)
{
    return qz::text::formatFloat(maske.isEmpty() ? QStringLiteral("0.000") : maske, wert);
}

double TStatistikmodulBerechnungsWertDatum::Tageszahl(const QDateTime &zeit)
{
    // The clock reading is relabelled as UTC, not converted, so each day has 24 hours even across
    // daylight saving changes. 1.1.1900 12:00 gives 2.5.
    const QDateTime utc(zeit.date(), zeit.time(), Qt::UTC);
    return double(wertNullpunkt().msecsTo(utc)) / 86400000.0;
}

QDateTime TStatistikmodulBerechnungsWertDatum::Zeitpunkt(double tage)
{
    // Rounds to the nearest millisecond; negative values count back evenly, so -0.25 is 29.12.1899
    // 18:00.
    const QDateTime utc = wertNullpunkt().addMSecs(qint64(std::llround(tage * 86400000.0)));
    return QDateTime(utc.date(), utc.time());
}

QString TStatistikmodulBerechnungsWertDatum::Anzeigetext_Von(double wert, const QString &maske)
{
    const QDateTime zeit = Zeitpunkt(wert);
    // Without a mask the time of day is dropped.
    return maske.isEmpty() ? qz::text::dateToStr(zeit.date()) : qz::text::formatDateTime(maske, zeit);
}
