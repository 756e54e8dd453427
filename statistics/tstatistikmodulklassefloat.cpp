/*
 * Copies a decimal class, handing the pattern over separately because the constructor takes only
 * kind and bounds, and formats its bounds.
 */
#include "statistics/tstatistikmodulklassefloat.h"

#include "platform/text/numberformat.h"

std::unique_ptr<TStatistikmodulKlasseBasis> TStatistikmodulKlasseFloat::Kopie() const
{
    auto k = std::make_unique<TStatistikmodulKlasseFloat>(Art, m_unten, m_oben);
    k->Setze_Maske(m_maske);
    return k;
}

QString TStatistikmodulKlasseFloat::Grenze_Text(double wert) const
{
    return qz::text::formatFloat(m_maske.isEmpty() ? QStringLiteral("0.000") : m_maske, wert);
}
