/*
 * Copies a whole-number class together with its pattern and formats a bound, using the float
 * formatter only when a pattern is set.
 */
#include "statistics/tstatistikmodulklasseint.h"

#include "platform/text/numberformat.h"

std::unique_ptr<TStatistikmodulKlasseBasis> TStatistikmodulKlasseInt::Kopie() const
{
    auto k = std::make_unique<TStatistikmodulKlasseInt>(Art, m_unten, m_oben);
    k->Setze_Maske(m_maske);
    return k;
}

QString TStatistikmodulKlasseInt::Grenze_Text(qint32 wert) const
{
    return m_maske.isEmpty() ? QString::number(wert) : qz::text::formatFloat(m_maske, wert);
}
