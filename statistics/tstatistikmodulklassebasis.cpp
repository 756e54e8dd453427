/*
 * Names a class by its bounds and tests membership, picking by Art which of the derived type's
 * texts and comparisons apply.
 */
#include "statistics/tstatistikmodulklassebasis.h"

QString TStatistikmodulKlasseBasis::Bezeichnung() const
{
    QString t;
    switch (Art) {
    case Erste: t = QStringLiteral("Wert <= ") + Obergrenze_Text(); break;
    case Letzte: t = Untergrenze_Text() + QStringLiteral(" < Wert"); break;
    // Any Art besides 0 and 1 counts as an inner class, here and in Nimmt.
    default: t = Untergrenze_Text() + QStringLiteral(" < Wert <= ") + Obergrenze_Text();
    }
    return t.left(255);
}

bool TStatistikmodulKlasseBasis::Nimmt(long double wert) const
{
    switch (Art) {
    case Erste: return Bis_Obergrenze(wert);
    case Letzte: return Ueber_Untergrenze(wert);
    default: return Ueber_Untergrenze(wert) && Bis_Obergrenze(wert);
    }
}
