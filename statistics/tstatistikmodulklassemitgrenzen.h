/*
 * Stores both bounds and the pattern for the concrete class types, which add the comparisons and
 * Grenze_Text.
 */
#pragma once

#include "statistics/tstatistikmodulklassebasis.h"

// The bounds and display pattern every class type keeps: setting one bound
// past the other drags the other along.
template <class T>
class TStatistikmodulKlasseMitGrenzen : public TStatistikmodulKlasseBasis
{
public:
    // Takes the bounds as given; only the setters bring them into order.
    TStatistikmodulKlasseMitGrenzen(quint8 art, T untergrenze, T obergrenze)
        : TStatistikmodulKlasseBasis(art)
        , m_unten(untergrenze)
        , m_oben(obergrenze)
    { }

    T Untergrenze() const { return m_unten; }
    T Obergrenze() const { return m_oben; }
    void Setze_Untergrenze(T v)
    {
        // With bounds 2 and 5, a new lower bound of 7 gives 7 and 7, and an inner class then takes
        // no value.
        m_unten = v;
        if (m_oben < v)
            m_oben = v;
    }
    void Setze_Obergrenze(T v)
    {
        m_oben = v;
        if (m_unten > v)
            m_unten = v;
    }
    const QString &Maske() const { return m_maske; }
    // An empty pattern selects the derived type's default format.
    void Setze_Maske(const QString &maske) { m_maske = maske.left(255); }

    double Untergrenze_Wert() const override { return double(m_unten); }
    double Obergrenze_Wert() const override { return double(m_oben); }
    QString Untergrenze_Text() const override { return Art == Erste ? QString() : Grenze_Text(m_unten); }
    QString Obergrenze_Text() const override { return Art == Letzte ? QString() : Grenze_Text(m_oben); }

protected:
    virtual QString Grenze_Text(T wert) const = 0;

    T m_unten;
    T m_oben;
    QString m_maske;
};
