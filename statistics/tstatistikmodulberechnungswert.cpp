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

// The cell with its key and mask (masks are short texts of at most 255
// characters).
template <class W, class V>
W *wertErzeugen(int id, const QString &maske, V wert)
{
    auto *w = new W(wert);
    w->Setze_ID(id);
    w->Maske = maske.left(255);
    return w;
}

const QDateTime &wertNullpunkt()
{
    static const QDateTime null(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return null;
}

} // namespace

TStatistikmodulBerechnungsWertInt *TStatistikmodulBerechnungsWertInt::Create_Mit_ID(int id, qint32 wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertInt>(id, QString(), wert);
}

TStatistikmodulBerechnungsWertInt *TStatistikmodulBerechnungsWertInt::Create_Mit_Anzeigetext(int id,
                                                                                             const QString &maske,
                                                                                             qint32 wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertInt>(id, maske, wert);
}

void TStatistikmodulBerechnungsWertInt::Anzeigetext(QString &text) const
{
    text = Maske.isEmpty() ? QString::number(m_wert) : qz::text::formatFloat(Maske, m_wert);
}

TStatistikmodulBerechnungsWertFloat *TStatistikmodulBerechnungsWertFloat::Create_Mit_ID(int id, double wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertFloat>(id, QString(), wert);
}

TStatistikmodulBerechnungsWertFloat *TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(int id,
                                                                                                 const QString &maske,
                                                                                                 double wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertFloat>(id, maske, wert);
}

void TStatistikmodulBerechnungsWertFloat::Anzeigetext(QString &text) const
{
    text = qz::text::formatFloat(Maske.isEmpty() ? QStringLiteral("0.000") : Maske, m_wert);
}

TStatistikmodulBerechnungsWertDatum *TStatistikmodulBerechnungsWertDatum::Create_Mit_ID(int id, double wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertDatum>(id, QString(), wert);
}

TStatistikmodulBerechnungsWertDatum *TStatistikmodulBerechnungsWertDatum::Create_Mit_Anzeigetext(int id,
                                                                                                 const QString &maske,
                                                                                                 double wert)
{
    return wertErzeugen<TStatistikmodulBerechnungsWertDatum>(id, maske, wert);
}

double TStatistikmodulBerechnungsWertDatum::Tageszahl(const QDateTime &zeit)
{
    const QDateTime utc(zeit.date(), zeit.time(), Qt::UTC);
    return double(wertNullpunkt().msecsTo(utc)) / 86400000.0;
}

QDateTime TStatistikmodulBerechnungsWertDatum::Zeitpunkt(double tage)
{
    const QDateTime utc = wertNullpunkt().addMSecs(qint64(std::llround(tage * 86400000.0)));
    return QDateTime(utc.date(), utc.time());
}

void TStatistikmodulBerechnungsWertDatum::Anzeigetext(QString &text) const
{
    const QDateTime zeit = Zeitpunkt(m_wert);
    text = Maske.isEmpty() ? qz::text::dateToStr(zeit.date()) : qz::text::formatDateTime(Maske, zeit);
}
