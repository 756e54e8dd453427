/*
 * Supplies the type code, exact comparisons and midpoint that the base class and the class list
 * reach through virtual calls.
 */
#pragma once

#include "statistics/tstatistikmodulklassemitgrenzen.h"

// A class of whole numbers; without a pattern its bounds show as digits.
class TStatistikmodulKlasseInt : public TStatistikmodulKlasseMitGrenzen<qint32>
{
public:
    using TStatistikmodulKlasseMitGrenzen::TStatistikmodulKlasseMitGrenzen;
    int Werttyp() const override { return 0; }
    std::unique_ptr<TStatistikmodulKlasseBasis> Kopie() const override;
    // Adds in 64 bits because two large qint32 bounds could overflow; bounds 1 and 4 give 2.5.
    double Klassenmitte() const override { return (qint64(m_unten) + qint64(m_oben)) / 2.0; }

protected:
    QString Grenze_Text(qint32 wert) const override;
    bool Ueber_Untergrenze(long double wert) const override { return m_unten < wert; }
    bool Bis_Obergrenze(long double wert) const override { return wert <= m_oben; }
};
