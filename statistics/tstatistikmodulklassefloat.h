#pragma once

#include "statistics/tstatistikmodulklassemitgrenzen.h"

// A class of decimal numbers; values within 0.0001 of a bound count as on
// it. Without a pattern the bounds show with three decimals.
class TStatistikmodulKlasseFloat : public TStatistikmodulKlasseMitGrenzen<double>
{
public:
    static constexpr double kToleranz = 0.0001;

    using TStatistikmodulKlasseMitGrenzen::TStatistikmodulKlasseMitGrenzen;
    int Werttyp() const override { return 1; }
    std::unique_ptr<TStatistikmodulKlasseBasis> Kopie() const override;
    double Klassenmitte() const override { return (m_unten + m_oben) / 2; }

protected:
    QString Grenze_Text(double wert) const override;
    bool Ueber_Untergrenze(long double wert) const override { return wert - m_unten > kToleranz; }
    bool Bis_Obergrenze(long double wert) const override { return wert - m_oben <= kToleranz; }
};
