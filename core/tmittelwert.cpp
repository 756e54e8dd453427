#include "core/tmittelwert.h"

#include <cmath>
#include <limits>
#include <utility>

// Each round takes the mean of the values still in, keeps those inside the
// band around it and goes on with them until none falls outside. A round
// with a single value ends with that value as the mean and no deviation;
// a round with no value inside ends without a mean. The used values are
// those of the last round; when the first round finds no value inside they
// stay empty.
bool TMittelwert::Berechnen()
{
    const bool mitGrenze = !m_ausreissergrenze.Leer() && m_ausreissergrenze.Wert() != 0.0L;
    const long double grenze = m_ausreissergrenze.Wert();

    TExtendedListe runde = m_werte;
    bool ersteRunde = true;
    for (;;) {
        const int n = runde.Anzahl();
        if (n == 0) {
            m_mittelwert.Leeren();
            m_standardabweichung.Leeren();
            return false;
        }
        const long double mittel = runde.Summe() / n;
        if (n == 1) {
            m_mittelwert.Setze_Wert(mittel);
            m_standardabweichung.Leeren();
            if (!ersteRunde)
                m_verwendeteWerte = runde;
            return true;
        }

        long double unten = -std::numeric_limits<long double>::infinity();
        long double oben = std::numeric_limits<long double>::infinity();
        if (mitGrenze) {
            unten = mittel * (100.0L - grenze) / 100.0L;
            oben = mittel * (100.0L + grenze) / 100.0L;
            // around a negative mean the band runs the other way round
            if (oben < unten)
                std::swap(unten, oben);
        }
        TExtendedListe innen;
        for (int i = 0; i < n; ++i) {
            const long double w = runde.Wert(i);
            if (unten <= w && w <= oben)
                innen.Hinzufuegen(w);
        }
        if (ersteRunde)
            m_verwendeteWerte = innen;

        if (innen.Anzahl() == n) {
            long double quadratsumme = 0.0L;
            for (int i = 0; i < n; ++i) {
                const long double d = mittel - runde.Wert(i);
                quadratsumme += d * d;
            }
            m_mittelwert.Setze_Wert(mittel);
            m_standardabweichung.Setze_Wert(std::sqrt(quadratsumme / (n - 1)) / std::sqrt(static_cast<long double>(n)));
            m_verwendeteWerte = innen;
            return true;
        }
        runde = std::move(innen);
        ersteRunde = false;
    }
}
