#pragma once

#include "statistics/tstatistikmodulklassemitgrenzen.h"

#include <cmath>

// A class of dates (day numbers since 30.12.1899); it compares whole days
// only. Without a pattern the bounds show as "dd.mm.yyyy".
class TStatistikmodulKlasseDatum : public TStatistikmodulKlasseMitGrenzen<double>
{
public:
    using TStatistikmodulKlasseMitGrenzen::TStatistikmodulKlasseMitGrenzen;
    int Werttyp() const override { return 2; }
    std::unique_ptr<TStatistikmodulKlasseBasis> Kopie() const override;
    double Klassenmitte() const override { return (m_unten + m_oben) / 2; }

protected:
    QString Grenze_Text(double wert) const override;
    static qint64 Tag(long double v) { return qint64(std::trunc(v)); }
    bool Ueber_Untergrenze(long double wert) const override { return Tag(m_unten) < Tag(wert); }
    bool Bis_Obergrenze(long double wert) const override { return Tag(wert) <= Tag(m_oben); }
};
