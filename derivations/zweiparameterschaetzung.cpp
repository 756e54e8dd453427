/*
 * Fits y = a * x^b or y = a * ln(x) + b to the active observations by iterated least squares.
 * Startpunkte_Suchen picks the points at the smallest and largest x, and Schaetzen lays a curve
 * through the two start points it is given to get first values for a and b. Each step then
 * linearises the model at the current values, lets GMM_Ausgleichung find corrections and adds
 * them, until both are small enough or the step limit is reached. Every step is written to the
 * protocol, and Schaetzen reports standard exceptions in the result rather than throwing them.
 */
#include "derivations/zweiparameterschaetzung.h"

#include "core/calcrout.h"
#include "core/ematherror.h"
#include "core/ematriceexception.h"
#include "core/tmatrix.h"
#include "derivations/protokollformat.h"
#include "statistics/gmm_ausgleichung.h"

#include <cmath>

namespace qz::derivations {

namespace {

// The logarithm, refused for zero and below instead of giving an infinity.
double zpLn(double x)
{
    // Written as a negation so that NaN is refused too.
    if (!(x > 0))
        throw EMathError(EMathError::ungueltigeOperation());
    return std::log(x);
}

void zpMatrix(QStringList &p, const char *titel, const TMatrix &m)
{
    p << QString::fromUtf8(titel);
    m.Ausgabe_in_Liste(p);
    p << QString();
}

} // namespace

// Empty for a negative variance, and also for NaN, since the comparison is then false.
std::optional<double> Zweiparameterergebnis::Sigma_a() const
{
    return D11 >= 0 ? std::optional<double>(std::sqrt(D11)) : std::nullopt;
}

std::optional<double> Zweiparameterergebnis::Sigma_b() const
{
    return D22 >= 0 ? std::optional<double>(std::sqrt(D22)) : std::nullopt;
}

// Covariance divided by both standard deviations: D11 = 4, D22 = 9 and D12 = 3 give 3 / (2 * 3) =
// 0.5. Grenze keeps a product near zero out of the divisor.
std::optional<double> Zweiparameterergebnis::Rho(double Grenze) const
{
    const std::optional<double> sa = Sigma_a(), sb = Sigma_b();
    if (!sa || !sb || std::fabs(*sa * *sb) <= Grenze)
        return std::nullopt;
    return D12 / (*sa * *sb);
}

// The y values belong to the extreme x values and are not extremes themselves: active points (5,
// 10), (2, 14) and (9, 7) give x_min 2 with y_1 14 and x_max 9 with y_2 7. On equal x the earlier
// row stays.
Startpunkte Zweiparameterschaetzung::Startpunkte_Suchen(const QList<Beobachtung> &Zeilen)
{
    Startpunkte s;
    if (Zeilen.isEmpty())
        return s;
    s = {Zeilen[0].x, Zeilen[0].y, Zeilen[0].x, Zeilen[0].y};
    for (const Beobachtung &z : Zeilen) {
        if (!z.Aktiv)
            continue;
        if (z.x < s.x_min)
            s.x_min = z.x, s.y_1 = z.y;
        if (z.x > s.x_max)
            s.x_max = z.x, s.y_2 = z.y;
    }
    return s;
}

// Both models raise EMathError instead of returning an unusable number. In the power model this
// covers overflow and a negative x with a fractional b, in the logarithm model x of zero or below.
double Zweiparameterschaetzung::Funktionswert(Zweiparametermodell Modell, double a, double b, double x)
{
    if (Modell == Zweiparametermodell::Potenz) {
        const double y = a * std::pow(x, b);
        if (!std::isfinite(y))
            throw EMathError(EMathError::ungueltigeOperation());
        return y;
    }
    return a * zpLn(x) + b;
}

std::optional<double> Zweiparameterschaetzung::Korrelation(Zweiparametermodell Modell, double a, double b,
                                                           const QList<Beobachtung> &Zeilen)
{
    QList<std::pair<double, double>> paare;
    for (const Beobachtung &z : Zeilen)
        if (z.Aktiv)
            paare << std::pair {z.x, z.y};
    return Pearson(paare, [&](double x) { return Funktionswert(Modell, a, b, x); });
}

// Correlates the observed y with the value Wert gives for the same x. A failure at one point, such
// as a logarithm of zero, makes the whole coefficient empty instead of dropping that point.
std::optional<double> Zweiparameterschaetzung::Pearson(const QList<std::pair<double, double>> &Paare,
                                                       const std::function<double(double)> &Wert)
{
    if (Paare.isEmpty())
        return std::nullopt;
    try {
        TMatrix m(QStringLiteral("Korrelation"));
        m.Dimensionieren(TMatrix::Allgemein, quint16(Paare.size()), 2);
        // Matrix elements count from 1, list entries from 0.
        for (int i = 0; i < Paare.size(); ++i) {
            m.Setze_Element(i + 1, 1, Paare[i].second);
            m.Setze_Element(i + 1, 2, Wert(Paare[i].first));
        }
        return double(CalcPearson(m));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QStringList Zweiparameterschaetzung::Korrelationszeilen(double r)
{
    return {Protokollzeile("Pearsonscher-Korrelationskoeff. :%.8f", {r}),
            Protokollzeile("Bestimmtheitsmaß :%.8f", {r * r})};
}

// Start has to be found beforehand. Keine_Startwerte becomes the message when no start values can
// be derived, and Residuen_Zuerst only changes the order of two protocol blocks.
Zweiparameterergebnis Zweiparameterschaetzung::Schaetzen(Zweiparametermodell Modell, const QList<Beobachtung> &Zeilen,
                                                         const Startpunkte &Start, const QString &Keine_Startwerte,
                                                         bool Residuen_Zuerst)
{
    using A = Zweiparameterergebnis::Ausgangsart;
    Zweiparameterergebnis r;
    QStringList &prot = r.Protokoll;
    QList<Beobachtung> aktiv;
    for (const Beobachtung &z : Zeilen)
        if (z.Aktiv)
            aktiv << z;
    const int n = int(aktiv.size());
    r.Anzahl = n;
    const bool potenz = Modell == Zweiparametermodell::Potenz;
    const Startpunkte &s = Start;
    try {
        // start values from the two start points
        const bool ohne = Ist_Null(s.x_min) || Ist_Null(s.x_max) || (potenz && (Ist_Null(s.y_1) || Ist_Null(s.y_2)))
                          || Ist_Null(zpLn(s.x_min) - zpLn(s.x_max)) || (potenz && Ist_Null(zpLn(s.x_min)));
        // These cases would divide by zero below: equal x values make lmin - lmax zero, and in the
        // power model x_min = 1 makes lmin zero. The tests for zero come before the logarithms, so
        // x = 0 ends in this message, while a negative x raises an error and ends as Fehler.
        if (ohne) {
            r.Ausgang = A::Meldung;
            r.Meldung = Keine_Startwerte;
            return r;
        }
        double a, b;
        const double lmin = zpLn(s.x_min), lmax = zpLn(s.x_max);
        // The power curve is a line in logarithms, ln y = ln a + b * ln x, solved through both
        // points. Points (2, 8) and (4, 32) give a = 2 and b = (ln 8 - ln 2) / ln 2 = 2.
        if (potenz) {
            a = std::exp((lmax * zpLn(s.y_1) - lmin * zpLn(s.y_2)) / (lmax - lmin));
            b = (zpLn(s.y_1) - zpLn(a)) / lmin;
        } else {
            // Slope and intercept over ln x: points (1, 5) and (e, 3) give a = 2 / -1 = -2 and b =
            // 5.
            a = (s.y_1 - s.y_2) / (lmin - lmax);
            b = s.y_1 - a * lmin;
        }
        prot << QStringLiteral("****** Bestimmung der Näherungswerte ******") << Protokollzeile("X-Min:%.2f", {s.x_min})
             << Protokollzeile("Y-Min:%.2f", {s.y_1}) << Protokollzeile("X-Max:%.2f", {s.x_max})
             << Protokollzeile("Y-Max:%.2f", {s.y_2}) << Protokollzeile("Näherungswert a:%.8f", {a})
             << Protokollzeile("Näherungswert b:%.8f", {b}) << QString();

        TMatrix y(QStringLiteral("y-Vektor")), X(QStringLiteral("X-Matrix")), P(QStringLiteral("P-Matrix")),
            beta(QStringLiteral("beta-Matrix")), D(QStringLiteral("Dbeta-Matrix")),
            Omega(QStringLiteral("Omega-Matrix")), Sigma(QStringLiteral("Sigma-Matrix")), e(QStringLiteral("e-Matrix"));
        for (int schritt = 1; schritt <= Max_Schritte; ++schritt) {
            X.Dimensionieren(TMatrix::Allgemein, quint16(n), 2);
            y.Dimensionieren(TMatrix::Allgemein, quint16(n), 1);
            P.Dimensionieren(TMatrix::Allgemein, quint16(n), quint16(n));
            // The identity matrix gives every observation the same weight.
            if (n > 0)
                P.Einheitsmatrix_Setzen();
            for (int j = 0; j < n; ++j) {
                const double x = aktiv[j].x;
                if (potenz) {
                    // The row holds the derivatives by a and b, and y takes what the current curve
                    // leaves unexplained. With a = 2, b = 2 and the point (2, 9) the row is 4 and
                    // 8 * ln 2 = 5.545, the remainder 1.
                    const double xb = std::pow(x, b);
                    X.Setze_Element(j + 1, 1, xb);
                    X.Setze_Element(j + 1, 2, a * xb * zpLn(x));
                    y.Setze_Element(j + 1, 1, aktiv[j].y - a * xb);
                } else {
                    // This model is linear in a and b, so the first correction already reaches the
                    // solution and the next step normally just confirms it.
                    X.Setze_Element(j + 1, 1, zpLn(x));
                    X.Setze_Element(j + 1, 2, 1);
                    y.Setze_Element(j + 1, 1, aktiv[j].y - (a * zpLn(x) + b));
                }
            }
            prot << Protokollzeile("****** Schritt: %3d                   ******", {schritt})
                 << QStringLiteral("== Eingangswerte ==");
            zpMatrix(prot, "X-Matrix:", X);
            zpMatrix(prot, "Y-Matrix:", y);
            prot << QStringLiteral("P-Matrix: (%1x%2)-Einheitsmatrix").arg(n).arg(n) << QString();
            long double hp = 0, ip = 0;
            try {
                GMM_Ausgleichung(y, X, P, beta, D, Omega, Sigma, e, hp, ip);
            } catch (const EMatriceException &ex) {
                // Caught apart from other errors to name the failing stage; the protocol up to
                // this step is kept.
                r.Ausgang = A::Fehler;
                r.Meldung = QStringLiteral("Fehler bei GMM-Berechnung: ") + ex.message();
                return r;
            }
            prot << QStringLiteral("== Ergebnis ==");
            if (Residuen_Zuerst) {
                zpMatrix(prot, "e:", e);
                zpMatrix(prot, "beta:", beta);
            } else {
                zpMatrix(prot, "beta:", beta);
                zpMatrix(prot, "e:", e);
            }
            zpMatrix(prot, "D-beta:", D);
            zpMatrix(prot, "Omega:", Omega);
            // The divisor is the number of observations less the two parameters, so 12 active rows
            // give 10.
            prot << Protokollzeile("Varianz der Gewichtseinheit:%.12f", {double(Omega.Element(1, 1)) / (n - 2)})
                 << QString();
            zpMatrix(prot, "Sigma:", Sigma);
            prot << Protokollzeile("testO:%.12f", {double(hp)}) << Protokollzeile("testI:%.12f", {double(ip)});
            const double da = double(beta.Element(1, 1)), db = double(beta.Element(2, 1));
            // Both corrections must be small, because one parameter can settle before the other.
            // They are still added below, so the result includes the last improvement.
            const bool konvergiert = std::fabs(da) < Epsilon && std::fabs(db) < Epsilon;
            a += da;
            b += db;
            // Stored in every step, so the last values are also in the result when the iteration
            // does not converge.
            r.a = a, r.b = b;
            r.D11 = double(D.Element(1, 1)), r.D12 = double(D.Element(1, 2)), r.D22 = double(D.Element(2, 2));
            const double sa = std::sqrt(r.D11), sb = std::sqrt(r.D22);
            prot << Protokollzeile("a:%.10f", {a}) << Protokollzeile("b:%.10f", {b})
                 << Protokollzeile("Sigma a:%.10f", {sa}) << Protokollzeile("Sigma b:%.10f", {sb}) << QString();
            if (!Ist_Null(sa * sb))
                prot << Protokollzeile("Korrelationskoeff.:%.10f", {r.D12 / (sa * sb)}) << QString();
            // An empty correlation just leaves its lines out and does not end the estimation.
            if (const std::optional<double> k = Korrelation(Modell, a, b, aktiv))
                prot << Korrelationszeilen(*k);
            if (konvergiert) {
                r.Ausgang = A::Ergebnis;
                return r;
            }
        }
        r.Ausgang = A::Keine_Konvergenz;
        r.Meldung =
            QStringLiteral("Nach %1 Iterationen konnte kein eindeutiges Ergebnis ermittelt werden.").arg(Max_Schritte);
    } catch (const std::exception &ex) {
        // Takes in the errors of zpLn, for instance from an active observation with x of zero or
        // below.
        r.Ausgang = A::Fehler;
        r.Meldung = Meldung_Von(ex);
    }
    return r;
}

} // namespace qz::derivations
