/*
 * Splits a parcel number text into numerator and denominator, joins them again and builds the
 * texts that describe a parcel.
 */
#include "cadastre/tflurstueck.h"

TFlurstueck::TFlurstueck()
    : ID(QUuid::createUuid())
{ }

// ID stays null here, unlike in the default constructor. Only the first "/" splits: "12/3/4" gives
// 12 and "3/4", and "12/" gives an empty denominator.
TFlurstueck::TFlurstueck(const QString &Gemarkung, const QString &Flur, const QString &Flurstueckstext)
    : Flur(Flur)
    , Gemarkung(Gemarkung)
{
    const qsizetype strich = Flurstueckstext.indexOf(QLatin1Char('/'));
    if (strich < 0) {
        Zaehler = Flurstueckstext;
        return;
    }
    Zaehler = Flurstueckstext.left(strich);
    Nenner = Flurstueckstext.mid(strich + 1);
}

QString TFlurstueck::Get_Flurstueckstext() const
{
    return Nenner.isEmpty() ? Zaehler : Zaehler + QLatin1Char('/') + Nenner;
}

QString TFlurstueck::Get_Beschreibung() const
{
    return QStringLiteral("Gemarkung: %1, GemSchlüssel: %2, Flur: %3, Flurstück: %4")
        .arg(Gemarkung, Gemarkungsschluessel, Flur, Get_Flurstueckstext());
}

QString TFlurstueck::Get_Kurztext() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(Gemarkung, Gemarkungsschluessel, Flur, Get_Flurstueckstext());
}
