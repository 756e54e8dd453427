/*
 * Copies a date class and formats its bounds. The copy gets its pattern through Setze_Maske,
 * because the constructor takes only kind and bounds.
 */
#include "statistics/tstatistikmodulklassedatum.h"

#include "platform/text/dateformat.h"
#include "statistics/tstatistikmodulberechnungswert.h"

std::unique_ptr<TStatistikmodulKlasseBasis> TStatistikmodulKlasseDatum::Kopie() const
{
    auto k = std::make_unique<TStatistikmodulKlasseDatum>(Art, m_unten, m_oben);
    k->Setze_Maske(m_maske);
    return k;
}

QString TStatistikmodulKlasseDatum::Grenze_Text(double wert) const
{
    // A bound is kept as a day number and becomes a date value only here.
    return qz::text::formatDateTime(m_maske.isEmpty() ? qz::text::kShortDateFormat : m_maske,
                                    TStatistikmodulBerechnungsWertDatum::Zeitpunkt(wert));
}
