/*
 * Converts between the day numbers, numbers and texts that the field classes exchange, and raises
 * their shared errors. A day number carries the date in its whole part and the time of day in its
 * fraction. The parsers either throw EConvertError or, in Ganzzahl_aus_Text, return false, and the
 * fields turn some of these failures into their own messages.
 */
#include "landvalues/richtwertfeld.h"

#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QRegularExpression>

namespace qz::richtwert {

namespace {

const QDate kTagNull(1899, 12, 30);
constexpr double kMsProTag = 86400000.0;

} // namespace

QDateTime Tageszahl_zu_Datum(double tage)
{
    const double ganz = std::trunc(tage);
    // The fraction counts forward from midnight even before day 0: -1.25 is 29 December 1899,
    // 06:00, not 18:00 of the day before.
    const double bruch = std::fabs(tage - ganz);
    qint64 ms = static_cast<qint64>(std::llround(bruch * kMsProTag));
    qint64 tag = static_cast<qint64>(ganz);
    if (ms >= static_cast<qint64>(kMsProTag)) { // a fraction that rounds up to a whole day
        ms = 0;
        tag += tage < 0 ? -1 : 1;
    }
    return QDateTime(kTagNull.addDays(tag), QTime(0, 0).addMSecs(static_cast<int>(ms)));
}

double Datum_zu_Tageszahl(const QDateTime &datum)
{
    const double tage = static_cast<double>(kTagNull.daysTo(datum.date()));
    const double bruch = datum.time().msecsSinceStartOfDay() / kMsProTag;
    // Mirrors Tageszahl_zu_Datum: before day 0 the time is subtracted, so 29 December 1899, 06:00
    // gives -1 - 0.25 = -1.25.
    return tage >= 0 ? tage + bruch : tage - bruch;
}

QString Zahltext(double wert)
{
    return qz::text::floatToStr(wert);
}

QString Datumstext(double tage, TBrwFeldTyp typ)
{
    const QDateTime d = Tageszahl_zu_Datum(tage);
    switch (typ) {
    case ftDate: return qz::text::dateToStr(d.date());
    case ftTime: return qz::text::timeToStr(d.time());
    default: return qz::text::dateTimeToStr(d);
    }
}

double Datum_aus_Text(const QString &text, TBrwFeldTyp typ)
{
    switch (typ) {
    case ftDate: {
        QDate d;
        if (!qz::text::strToDate(text, d))
            throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
        return Datum_zu_Tageszahl(QDateTime(d, QTime(0, 0)));
    }
    case ftTime: {
        QTime t;
        if (!qz::text::strToTime(text, t))
            throw qz::EConvertError(QStringLiteral("'%1' ist keine gültige Uhrzeit.").arg(text));
        // A time alone has no day part: 18:00 gives 0.75.
        return t.msecsSinceStartOfDay() / kMsProTag;
    }
    default: {
        QDateTime dt;
        if (!qz::text::strToDateTime(text, dt))
            throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit.").arg(text));
        return Datum_zu_Tageszahl(dt);
    }
    }
}

double Zahl_aus_Text(const QString &text)
{
    return qz::StrToFloat(text);
}

bool Ganzzahl_aus_Text(const QString &text, int &wert)
{
    // Accepts "  +12" but not "12 " or "1.000".
    static const QRegularExpression muster(QStringLiteral("^ *([+-]?[0-9]+)$"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 n = m.captured(1).toLongLong(&ok);
    // Parsing in 64 bits first lets 2147483648 be recognised as out of range instead of wrapping.
    // On failure wert keeps its old value.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    wert = static_cast<int>(n);
    return true;
}

int Runde_Gerade(double wert)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(wert));
}

void Bereichsfehler(double wert, double minimum, double maximum)
{
    throw qz::DatabaseError(
        QStringLiteral("%1 ist kein gültiger Wert für das Feld ''. Der zulässige Bereich ist %2 bis %3")
            .arg(Zahltext(wert), Zahltext(minimum), Zahltext(maximum)));
}

void Feld_nicht_gefunden()
{
    throw qz::Exception(QStringLiteral("Das Feld '' wurde nicht gefunden"));
}

void Doppelter_Feldname()
{
    throw qz::Exception(QStringLiteral("Doppelter Feldname ''"));
}

} // namespace qz::richtwert
