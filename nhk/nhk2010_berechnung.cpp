/*
 * Computes the figures of an NHK 2010 cost value in functions that share no state, so the caller
 * sets the order. Cells become level shares, which Gewichtete_NHK combines with the cost values
 * into a mean. Produkt_Korrekturfaktoren forms the factor that Korrigiere_NHK applies to an NHK,
 * and the weight array filled by Verteile_Standardwert has the form Gesamtnutzungsdauer reads.
 * Sums run in long double, so that rounding decides halves on the finer value.
 */
#include "nhk/nhk2010_berechnung.h"

#include "core/calcrout.h"

#include <cmath>

namespace qz::nhk2010 {

long double Stufenanteile::Summe() const
{
    long double a = 0;
    for (long double p : P)
        a += p;
    return a;
}

Stufenanteile Anteile_der_Stufen(const std::vector<Zelle> &Zellen)
{
    Stufenanteile e;
    std::array<std::array<bool, kZeilen>, kStufen> gesehen {};
    for (const Zelle &z : Zellen) {
        // Also keeps both indices below inside `gesehen` and `P`.
        if (z.Stufe < 1 || z.Stufe > kStufen || z.Zeile < 1 || z.Zeile > kZeilen)
            continue;
        bool &schon = gesehen[z.Stufe - 1][z.Zeile - 1];
        if (schon)
            continue;
        schon = true;
        e.P[z.Stufe - 1] += static_cast<long double>(z.Anteil) / 100.0L * static_cast<long double>(z.Proz_Wert);
        // Tells a level whose cells add up to 0 from one without cells.
        e.Gezaehlt[z.Stufe - 1] = true;
        e.Irgendeine = true;
    }
    return e;
}

double Standardwert_aus_Faktoren(long double A, long double B, const std::array<Stufe, kStufen> &Stufen)
{
    const long double e = B / A;
    int intervall = 0; // 1-based; 0: none
    double unten_faktor = 0;
    int unten_nr = 0;
    // Relies on factors rising with the level: the last one below e wins. Above the fifth factor
    // the interval stays 4 and the line runs on past level 5; below the first none is found and
    // the result is 0.
    for (int k = 1; k <= 4; ++k)
        if (e > Stufen[k - 1].Faktor) {
            intervall = k;
            unten_faktor = Stufen[k - 1].Faktor;
            unten_nr = Stufen[k - 1].Bez_Nr;
        }
    for (int k = 1; k <= kStufen; ++k)
        if (e == static_cast<long double>(Stufen[k - 1].Faktor)) {
            intervall = 0;
            unten_nr = Stufen[k - 1].Bez_Nr;
        }
    if (intervall == 0)
        return static_cast<double>(Runden(1, unten_nr));
    const Stufe &oben = Stufen[intervall];
    const long double breite = static_cast<long double>(oben.Faktor) - unten_faktor;
    if (breite == 0)
        return static_cast<double>(Runden(1, unten_nr));
    // With factors 0.9 and 1.0 for levels 2 and 3, e = 0.93 gives 2 + 0.03 / 0.1 = 2.3.
    return static_cast<double>(Runden(1, unten_nr + (e - unten_faktor) / breite * (oben.Bez_Nr - unten_nr)));
}

double Standardwert_aus_Kostenwerten(double w, const std::vector<Kostenstufe> &Reihen)
{
    Kostenstufe unten;
    Kostenstufe oben;
    // If no row reaches w, `oben` stays at level 0, value 0, and the line passes through the
    // origin: a last row of level 5 at 1000 and w = 1100 give 5.5.
    for (const Kostenstufe &r : Reihen) {
        if (r.Wert >= w) {
            oben = r;
            break;
        }
        unten = r;
    }
    const long double breite = static_cast<long double>(oben.Wert) - unten.Wert;
    if (breite == 0)
        return static_cast<double>(Runden(1, unten.Stufe));
    return static_cast<double>(
        Runden(1, (static_cast<long double>(w) - unten.Wert) / breite * (oben.Stufe - unten.Stufe) + unten.Stufe));
}

Gewichtung Gewichtete_NHK(const Stufenanteile &Anteile, const std::array<double, kStufen> &N)
{
    Gewichtung g;
    long double S = 0;
    long double summe = 0;
    for (int i = 0; i < kStufen; ++i) {
        const long double s = Runden(1, 100.0L * Anteile.P[i]);
        g.Gebaeudeanteil[i] = static_cast<double>(s);
        S += s;
        // `s` is in percent, so the division by S also removes the factor 100: 800 at 60 and 1000
        // at 40 give 88000 / 100 = 880.
        summe += Runden(2, static_cast<long double>(N[i]) * s);
        g.NHK_Anteil[i] = static_cast<double>(Runden(2, static_cast<long double>(N[i]) * s / 100.0L));
    }
    g.NHK = S != 0 ? static_cast<double>(Runden(2, summe) / S) : 0.0;
    return g;
}

double NHK_aus_Standardwert(double x, const std::function<double(int)> &N)
{
    const int n = static_cast<int>(std::floor(x));
    const long double r = Runden(1, x);
    // llround, because the binary fraction of 2.3 times 10 can fall just short of 3 and a plain
    // cast would yield 2.
    const int zehntel = static_cast<int>(std::llround((r - std::floor(r)) * 10.0L)) % 10;
    const double unten = N(n);
    const double oben = N(n + 1);
    return unten + (oben - unten) * zehntel / 10.0;
}

bool Verteile_Standardwert(double x, std::array<std::optional<double>, kStufen> &Gewichte)
{
    const double t = std::trunc(x);
    // Both k - 1 and k must be valid indices, so 5.0 is refused, while 4.0 puts 100 on level 4 and
    // 0 on level 5. Entries of other levels keep their content.
    if (t < 1 || t > 4)
        return false;
    const double f = x - std::floor(x);
    const int k = static_cast<int>(t);
    Gewichte[k - 1] = 100.0 - 100.0 * f;
    Gewichte[k] = 100.0 * f;
    return true;
}

long double Produkt_Korrekturfaktoren(const std::vector<Korrekturfaktor> &Faktoren)
{
    long double p = 1.0L;
    // An empty or zero factor is passed over instead of wiping out the product; with nothing
    // ticked the result is 1.
    for (const Korrekturfaktor &k : Faktoren)
        if (k.Haken == 1 && k.Faktor && *k.Faktor > 0)
            p *= *k.Faktor;
    return p;
}

Korrigierte_NHK Korrigiere_NHK(long double Produkt, double NHK)
{
    const long double v = Produkt * NHK;
    // Rounds v itself, since narrowing to double first could land on an exact half.
    return {static_cast<double>(v), static_cast<double>(Runden(0, v))};
}

std::optional<int> Gesamtnutzungsdauer(const std::array<std::optional<double>, kStufen> &Gewichte,
                                       const std::array<double, kStufen> &GND)
{
    long double produkte = 0;
    long double gewichte = 0;
    for (int k = kStufen; k >= 1; --k) {
        const std::optional<double> &g = Gewichte[k - 1];
        if (!g)
            continue;
        produkte += static_cast<long double>(*g) * Runden(0, GND[k - 1]);
        gewichte += *g;
    }
    if (std::fabs(static_cast<double>(gewichte)) <= 0.001)
        return std::nullopt;
    // Weights 70 and 30 with 65 and 70 years give 6650 / 100 = 66.5, hence 66.
    return static_cast<int>(Runden(0, produkte / gewichte));
}

bool Standardwert_Zulaessig(std::optional<double> Wert)
{
    return !Wert || (*Wert >= 1.0 && *Wert <= 5.0);
}

} // namespace qz::nhk2010
