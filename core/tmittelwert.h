#pragma once

#include "core/textendedliste.h"
#include "core/textendedvalue.h"

// The mean of a set of values with an optional outlier bound in percent of
// the mean, and the standard deviation of the mean. The caller fills
// Werte(), sets the bound when it wants one and calls Berechnen.
class TMittelwert
{
public:
    // Empty or 0: no bound.
    const TExtendedValue &Ausreissergrenze() const { return m_ausreissergrenze; }
    void Setze_Ausreissergrenze(long double prozent) { m_ausreissergrenze.Setze_Wert(prozent); }

    TExtendedListe &Werte() { return m_werte; }
    const TExtendedListe &Werte() const { return m_werte; }
    // The values inside the bound after Berechnen.
    const TExtendedListe &Verwendete_Werte() const { return m_verwendeteWerte; }

    // Mean of the values; with a bound, values outside mean +- bound % are
    // left out and the mean is taken again over the rest until no value
    // falls outside. False (mean and deviation empty) without values or
    // when no value lies inside the band.
    bool Berechnen();

    bool Mittelwert_Leer() const { return m_mittelwert.Leer(); }
    long double Mittelwert() const { return m_mittelwert.Wert(); }
    // Empty for a single value.
    bool Standardabweichung_Leer() const { return m_standardabweichung.Leer(); }
    long double Standardabweichung() const { return m_standardabweichung.Wert(); }

private:
    TExtendedValue m_ausreissergrenze;
    TExtendedValue m_mittelwert;
    TExtendedValue m_standardabweichung;
    TExtendedListe m_werte;
    TExtendedListe m_verwendeteWerte;
};
