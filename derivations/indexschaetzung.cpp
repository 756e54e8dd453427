/*
 * Fits one of four index functions (line, logarithm, parabola, cubic) over time to the active hits
 * by iterated least squares, with up to two fix points the curve has to meet. Schaetzen picks
 * support points, derives start values from them, then improves the parameters step by step and
 * logs each step in the protocol. Time enters as the day number divided by 10000, and the
 * parameters hold for that x only, so Korrelation and Stichtag scale the same way before they call
 * Funktionswert. Nothing is stored between calls; Zeitraum, Stichtag and Mittelwert work from the
 * arguments given.
 */
#include "derivations/indexschaetzung.h"

#include "core/calcrout.h"
#include "core/ematriceexception.h"
#include "core/qzexception.h"
#include "core/tmatrix.h"
#include "derivations/protokollformat.h"
#include "derivations/zweiparameterschaetzung.h"
#include "statistics/gmm_ausgleichung.h"

#include <cmath>
#include <limits>

namespace qz::derivations {

namespace {

// Day 0 of the day numbers: 01.01.2020 is 43831, which becomes x = 4.3831 in the fit.
const QDate kIsNullTag(1899, 12, 30);

// A candidate for the start values: x is the scaled date, y the index value. gefuellt stays false
// for a slot no hit or fix point has reached, whose x is a mere placeholder.
struct IsStuetzpunkt {
    double x = 0;
    double y = 0;
    bool gefuellt = false;
};

const char kIsBuchstaben[] = {'a', 'b', 'c', 'd'};

QString isKein(const char *grund)
{
    return QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden, da %1")
        .arg(QString::fromUtf8(grund));
}

// The design row of x for the kind.
void isDesignzeile(int art, double x, TMatrix &m, int zeile)
{
    // Each column is the factor of one parameter in the order a, b, c, d, the same order in which
    // beta is added to p later. Kind 3 at x = 2 gives 4, 2, 1. Kind 2 takes the logarithm and
    // needs x above 0. Row and column numbers start at 1.
    switch (art) {
    case 2:
        m.Setze_Element(zeile, 1, std::log(x));
        m.Setze_Element(zeile, 2, 1);
        break;
    case 3:
        m.Setze_Element(zeile, 1, x * x);
        m.Setze_Element(zeile, 2, x);
        m.Setze_Element(zeile, 3, 1);
        break;
    case 4:
        m.Setze_Element(zeile, 1, x * x * x);
        m.Setze_Element(zeile, 2, x * x);
        m.Setze_Element(zeile, 3, x);
        m.Setze_Element(zeile, 4, 1);
        break;
    default:
        m.Setze_Element(zeile, 1, x);
        m.Setze_Element(zeile, 2, 1);
        break;
    }
}

void isMatrix(QStringList &p, const char *titel, const TMatrix &m)
{
    p << QString::fromUtf8(titel);
    m.Ausgabe_in_Liste(p);
    p << QString();
}

// The parabola through three points; false when two dates coincide.
bool isParabel(const IsStuetzpunkt &p1, const IsStuetzpunkt &p2, const IsStuetzpunkt &p3, double &a, double &b,
               double &c)
{
    // Each difference is a divisor below. Dates one day apart differ by only 0.0001 in x.
    if (Ist_Null(p1.x - p2.x) || Ist_Null(p1.x - p3.x) || Ist_Null(p2.x - p3.x))
        return false;
    const double d1 = (p1.x - p2.x) * (p1.x - p3.x), d2 = (p2.x - p1.x) * (p2.x - p3.x),
                 d3 = (p3.x - p1.x) * (p3.x - p2.x);
    // The Lagrange form multiplied out. The points (1, 1), (2, 4), (3, 9) give d1 = 2, d2 = -1, d3
    // = 2 and so a = 0.5 - 4 + 4.5 = 1, b = 0, c = 0.
    a = p1.y / d1 + p2.y / d2 + p3.y / d3;
    b = -(p1.y * (p2.x + p3.x) / d1 + p2.y * (p1.x + p3.x) / d2 + p3.y * (p1.x + p2.x) / d3);
    c = p1.y * p2.x * p3.x / d1 + p2.y * p1.x * p3.x / d2 + p3.y * p1.x * p2.x / d3;
    return true;
}

} // namespace

bool Fixpunkt::Gegeben() const
{
    // Day number 0 stands for no date, so 30.12.1899 itself cannot be a fix point; a value of 0
    // does count as given.
    return !Ist_Null(Datum) && Wert.has_value();
}

int Indexschaetzung::Unbekannte(int Art)
{
    // The 0 for an unknown kind makes Schaetzen return before it looks for start values.
    switch (Art) {
    case 1:
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    default: return 0;
    }
}

double Indexschaetzung::Funktionswert(int Art, const std::array<std::optional<double>, 4> &p, double x)
{
    return Berechne_Funktionswert(qint16(Art), x, p[0].value_or(0), p[1].value_or(0), p[2].value_or(0),
                                  p[3].value_or(0));
}

Indexergebnis Indexschaetzung::Schaetzen(int Art, const QList<Indextreffer> &Treffer, const Fixpunkt &Fix1,
                                         const Fixpunkt &Fix2, double Toleranz)
{
    Indexergebnis r;
    QStringList &prot = r.Protokoll;
    QList<Indextreffer> benutzt;
    for (const Indextreffer &t : Treffer)
        if (t.Aktiv)
            benutzt << t;
    const int n = int(benutzt.size());
    r.Anzahl = n;
    const int u = Unbekannte(Art);
    r.Unbekannte = u;
    if (u == 0)
        return r;
    QList<const Fixpunkt *> fix;
    for (const Fixpunkt *f : {&Fix1, &Fix2})
        if (f->Gegeben())
            fix << f;
    const int l = int(fix.size());

    // Ends the estimation with a message; the protocol written so far goes out with the copy of r,
    // while parameters and deviations are still empty.
    auto meldung = [&r](const QString &text) {
        r.Ausgang = Indexergebnis::Ausgangsart::Meldung;
        r.Meldung = text;
        return r;
    };

    // start slots: L1..L4 on the early side, H1..H4 on the late side
    IsStuetzpunkt L[4], H[4];
    // A start far beyond every scaled date lets the first hit take L1. The H slots start at x = 0,
    // which any date from 30.12.1899 on can replace.
    for (IsStuetzpunkt &s : L)
        s.x = 9999999;
    // Each hit tries both sides and takes the first slot it can replace; the point it displaces is
    // not passed on. Dates x = 4.0, 3.0, 3.5 in this order leave L1 = 3.0, L2 = 3.5 and H1 = 4.0,
    // H2 = 3.5. The same hit can therefore stand on both sides, and the slots depend on the order
    // of the hits.
    for (const Indextreffer &t : benutzt) {
        const IsStuetzpunkt p {t.Datum / 10000.0, t.Wert, true};
        for (IsStuetzpunkt &s : L)
            if (p.x <= s.x) {
                s = p;
                break;
            }
        for (IsStuetzpunkt &s : H)
            if (p.x >= s.x) {
                s = p;
                break;
            }
    }
    auto alsPunkt = [](const Fixpunkt &f) { return IsStuetzpunkt {f.Datum / 10000.0, *f.Wert, true}; };
    // A fix point takes over a first slot, so the start values are built on it. The hit it
    // displaces is lost only for the start values; it still enters the fit through benutzt.
    if (Fix1.Gegeben() && Fix2.Gegeben()) {
        const bool ersterSpaeter = Fix1.Datum > Fix2.Datum;
        L[0] = alsPunkt(ersterSpaeter ? Fix1 : Fix2);
        H[0] = alsPunkt(ersterSpaeter ? Fix2 : Fix1);
    } else if (Fix1.Gegeben()) {
        L[0] = alsPunkt(Fix1);
    } else if (Fix2.Gegeben()) {
        H[0] = alsPunkt(Fix2);
    }
    if (!L[0].gefuellt || !H[0].gefuellt)
        return meldung(isKein("keine Einträge zur Berechnung der Näherungswerte ermittelt werden konnten."));

    prot << QStringLiteral("****** Bestimmung der Näherungswerte ******");
    prot << Protokollzeile("X-1:%15.5f; Y-1:%15.5f", {L[0].x, L[0].y});
    prot << Protokollzeile("X-2:%15.5f; Y-2:%15.5f", {H[0].x, H[0].y});
    const IsStuetzpunkt p1 = L[0], p2 = H[0];
    double a0 = 0, b0 = 0, c0 = 0, d0 = 0;
    switch (Art) {
    case 1:
        if (Ist_Null(p2.x - p1.x))
            return meldung(isKein("keine Näherungswerte (x1=x2) berechnet werden können."));
        // The line through both points: (4.0, 100) and (4.5, 110) give a = 10 / 0.5 = 20 and b =
        // (450 - 440) / 0.5 = 20.
        a0 = (p2.y - p1.y) / (p2.x - p1.x);
        b0 = (p2.x * p1.y - p1.x * p2.y) / (p2.x - p1.x);
        break;
    case 2: {
        if (Ist_Null(p1.x))
            return meldung(isKein("keine Näherungswerte (x1=0) berechnet werden können."));
        if (Ist_Null(p2.x))
            return meldung(isKein("keine Näherungswerte (x2=0) berechnet werden können."));
        // The signs are tested first, so that no logarithm of a negative number is taken. Equal
        // logarithms would make the divisor 0.
        if (p1.x < 0 || p2.x < 0 || Ist_Null(std::log(p1.x) - std::log(p2.x)))
            return meldung(isKein("keine Näherungswerte (ln(x1)=ln(x2))berechnet werden können."));
        const double l1 = std::log(p1.x), l2 = std::log(p2.x);
        a0 = (p1.y - p2.y) / (l1 - l2);
        b0 = (l1 * p2.y - l2 * p1.y) / (l1 - l2);
        break;
    }
    case 3:
    case 4: {
        bool gefunden = false;
        if (Art == 3) {
            // The highest slots are tried first, and the first filled one whose date differs from
            // both p1 and p2 is taken. A slot that repeats p1 or p2 is turned down by isParabel.
            for (const IsStuetzpunkt *s : {&H[3], &L[3], &H[2], &L[2], &H[1], &L[1]}) {
                if (s->gefuellt && isParabel(p1, p2, *s, a0, b0, c0)) {
                    prot << Protokollzeile("X-3:%15.5f; Y-3:%15.5f", {s->x, s->y});
                    gefunden = true;
                    break;
                }
            }
        } else {
            // The 15 pairs are all the ways to take two of the six remaining slots, and their
            // order decides which pair wins.
            const struct {
                const IsStuetzpunkt *drei, *vier;
                const char *f3, *f4;
            } paare[] = {
                {&L[3], &H[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&L[2], &H[2], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&H[1], &L[1], "X-3:%14.4f; Y-3:%14.4f", "X-4:%14.4f; Y-4:%14.4f"},
                {&L[2], &H[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&L[1], &H[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&H[2], &L[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&H[1], &L[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&L[1], &H[2], "X-3:%13.3f; Y-3:%13.3f", "X-4:%13.3f; Y-4:%13.3f"},
                {&H[1], &L[2], "X-3:%14.4f; Y-3:%14.4f", "X-4:%14.4f; Y-4:%14.4f"},
                {&H[2], &H[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&H[1], &H[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&L[2], &L[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&L[1], &L[3], "X-3:%15.5f; Y-3:%15.5f", "X-4:%15.5f; Y-4:%15.5f"},
                {&H[1], &H[2], "X-3:%14.4f; Y-3:%14.4f", "X-4:%14.4f; Y-4:%14.4f"},
                {&L[1], &L[2], "X-3:%13.3f; Y-3:%13.3f", "X-4:%13.3f; Y-4:%13.3f"},
            };
            for (const auto &p : paare) {
                if (!p.drei->gefuellt || !p.vier->gefuellt)
                    continue;
                long double a, b, c, d;
                if (Berechne_Naeherungswerte_4(p1.x, p1.y, p2.x, p2.y, p.drei->x, p.drei->y, p.vier->x, p.vier->y, a, b,
                                               c, d)) {
                    a0 = double(a);
                    b0 = double(b);
                    c0 = double(c);
                    d0 = double(d);
                    prot << Protokollzeile(p.f3, {p.drei->x, p.drei->y});
                    prot << Protokollzeile(p.f4, {p.vier->x, p.vier->y});
                    gefunden = true;
                    break;
                }
            }
        }
        if (!gefunden) {
            const IsStuetzpunkt *liste[] = {&L[1], &H[1], &L[2], &H[2], &L[3], &H[3]};
            for (int i = 0; i < 6; ++i)
                if (liste[i]->gefuellt)
                    prot << Protokollzeile("X-%d:%15.5f; Y-%d:%15.5f", {i + 3, liste[i]->x, i + 3, liste[i]->y});
            return meldung(isKein("mit den zur Verfügung stehenden Einträge keine Berechnung der Näherungswerte "
                                  "durchgeführt werden konnte."));
        }
        break;
    }
    }

    std::array<double, 4> p = {a0, b0, c0, d0};
    auto alsOptional = [](const std::array<double, 4> &w) {
        return std::array<std::optional<double>, 4> {w[0], w[1], w[2], w[3]};
    };

    // two fix points fix a function of two parameters exactly
    if (l == 2 && u == 2) {
        // a0 and b0 come from the two fix points themselves, as these hold L1 and H1. The hits
        // play no part and Sigma stays empty.
        prot << QStringLiteral("****** Gesuchte Paramter aus Fixpunkten ******");
        prot << Protokollzeile("a:%.8f", {a0}) << Protokollzeile("b:%.8f", {b0});
        r.Ausgang = Indexergebnis::Ausgangsart::Ergebnis;
        r.Parameter[0] = a0;
        r.Parameter[1] = b0;
        return r;
    }

    prot << QStringLiteral("****** Bestimmung der Näherungswerte ******");
    for (int i = 0; i < u; ++i)
        prot << Protokollzeile("Näherungswert %s:%.8f", {QString(QLatin1Char(kIsBuchstaben[i])), p[i]});
    prot << QString();

    TMatrix y(QStringLiteral("y-Vektor")), X(QStringLiteral("X-Matrix")), P(QStringLiteral("P-Matrix")),
        Hm(QStringLiteral("H-Matrix")), w(QStringLiteral("w-Vektor")), beta(QStringLiteral("beta-Matrix")),
        Dbeta(QStringLiteral("Dbeta-Matrix")), Omega(QStringLiteral("Omega-Matrix")),
        Sigma(QStringLiteral("Sigma-Matrix")), e(QStringLiteral("e-Matrix"));
    try {
        bool konvergiert = false;
        // The design rows do not depend on the parameters, so between steps only the residuals y
        // and w change. The adjustment therefore yields a correction to p, which shrinks to about
        // 0 once p fits, and the loop ends on it.
        for (int k = 1; k <= Max_Schritte && !konvergiert; ++k) {
            const auto f = [&](double x) { return Funktionswert(Art, alsOptional(p), x); };
            X.Dimensionieren(TMatrix::Allgemein, quint16(n), quint16(u));
            y.Dimensionieren(TMatrix::Allgemein, quint16(n), 1);
            P.Dimensionieren(TMatrix::Allgemein, quint16(n), quint16(n));
            if (n > 0)
                P.Einheitsmatrix_Setzen();
            if (l > 0) {
                Hm.Dimensionieren(TMatrix::Allgemein, quint16(l), quint16(u));
                w.Dimensionieren(TMatrix::Allgemein, quint16(l), 1);
                // One condition per fix point: w is what its value still lacks on the current
                // curve. A value of 105 where the curve gives 103 asks the correction for exactly
                // 2.
                for (int i = 0; i < l; ++i) {
                    const double x = fix[i]->Datum / 10000.0;
                    isDesignzeile(Art, x, Hm, i + 1);
                    w.Setze_Element(i + 1, 1, *fix[i]->Wert - f(x));
                }
            }
            for (int i = 0; i < n; ++i) {
                const double x = benutzt[i].Datum / 10000.0;
                isDesignzeile(Art, x, X, i + 1);
                y.Setze_Element(i + 1, 1, benutzt[i].Wert - f(x));
            }
            prot << Protokollzeile("********** Schritt: %3d **********", {k}) << QStringLiteral("== Eingangswerte ==");
            isMatrix(prot, "X-Matrix:", X);
            isMatrix(prot, "Y-Matrix:", y);
            prot << QStringLiteral("P-Matrix: (%1x%2)-Einheitsmatrix").arg(n).arg(n) << QString();
            if (l > 0) {
                isMatrix(prot, "H-Matrix:", Hm);
                isMatrix(prot, "w-Matrix:", w);
            }
            long double omega = 0, sigma = 0;
            // The two adjustments return different things: with restrictions the scalars omega and
            // sigma, without them the matrices Omega and Sigma and the residuals e. That is why
            // the output below is split on l as well.
            if (l > 0) {
                GMM_Ausgleichung_Restriktionen(y, X, P, Hm, w, beta, Dbeta, omega, sigma);
            } else {
                long double hp = 0, ip = 0;
                GMM_Ausgleichung(y, X, P, beta, Dbeta, Omega, Sigma, e, hp, ip);
            }
            prot << QStringLiteral("== Ergebnis ==");
            isMatrix(prot, "beta:", beta);
            prot << QStringLiteral("e:");
            if (l == 0)
                e.Ausgabe_in_Liste(prot);
            prot << QString();
            isMatrix(prot, "D-beta:", Dbeta);
            if (l > 0) {
                prot << Protokollzeile("Omega: %.12f", {double(omega)}) << QString();
                prot << Protokollzeile("Sigma: %.12f", {double(sigma)}) << QString();
            } else {
                isMatrix(prot, "Omega:", Omega);
                // With as many hits as parameters nothing is left over and n - u would divide by
                // 0.
                if (n != u)
                    prot << Protokollzeile("Varianz der Gewichtseinheit:%.12f", {double(Omega.Element(1, 1)) / (n - u)})
                         << QString();
                isMatrix(prot, "Sigma:", Sigma);
            }
            const std::array<double, 4> vorher = p;
            for (int i = 0; i < u; ++i)
                p[i] += double(beta.Element(i + 1, 1));
            for (int i = 0; i < u; ++i)
                prot << Protokollzeile("%s:%.10f", {QString(QLatin1Char(kIsBuchstaben[i])), p[i]});
            for (int i = 0; i < u; ++i) {
                const QString b = QString(QLatin1Char(kIsBuchstaben[i]));
                const double v = double(Dbeta.Element(i + 1, i + 1));
                // The variance is compared, so 1e-8 means a deviation of 0.0001. A negative
                // variance has no root and is logged as it is.
                if (std::fabs(v) < 1e-8)
                    prot << QStringLiteral("Sigma %1: 0").arg(b);
                else if (v >= 0)
                    prot << Protokollzeile("Sigma %s:%.10f", {b, std::sqrt(v)});
                else
                    prot << Protokollzeile("(Sigma %s)^2 < 0:%.10f", {b, v});
            }
            prot << QString();
            // Sorted by the higher index, so that u = 2 leaves (a, b), u = 3 the first three pairs
            // and u = 4 all six.
            const int paare[][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
            for (const auto &pq : paare) {
                if (pq[1] >= u)
                    continue;
                const double spp = double(Dbeta.Element(pq[0] + 1, pq[0] + 1));
                const double sqq = double(Dbeta.Element(pq[1] + 1, pq[1] + 1));
                // Covariance over the product of both deviations; without two positive variances
                // the pair is left out.
                if (spp > 0 && sqq > 0 && !Ist_Null(std::sqrt(spp) * std::sqrt(sqq))) {
                    const double spq = double(Dbeta.Element(pq[0] + 1, pq[1] + 1));
                    prot << Protokollzeile("Korrelationskoeff. (%s, %s):%.10f",
                                           {QString(QLatin1Char(kIsBuchstaben[pq[0]])),
                                            QString(QLatin1Char(kIsBuchstaben[pq[1]])),
                                            spq / (std::sqrt(spp) * std::sqrt(sqq))})
                         << QString();
                }
            }
            prot << QString();
            // relative stop rule; a parameter near 0 is measured against 1,
            // so an estimate of exactly 0 can converge
            konvergiert = true;
            prot << QStringLiteral("Abbruchkriterien für Iteration:");
            for (int i = 0; i < u; ++i) {
                const QString b = QString(QLatin1Char(kIsBuchstaben[i]));
                const double d = std::fabs(p[i] - vorher[i]);
                // With Toleranz 0.000001 a former value of 250 allows a change of 0.00025, one of
                // 0.02 a change of 0.000001. Every parameter has to pass in the same step.
                const double grenze = Toleranz * std::max(std::fabs(vorher[i]), 1.0);
                const bool ja = d <= grenze;
                konvergiert = konvergiert && ja;
                prot << Protokollzeile("Verbesserung %s (%e) < %s*%e (%e): %s",
                                       {b, d, b, Toleranz, grenze, ja ? QStringLiteral("Ja") : QStringLiteral("Nein")});
            }
            prot << QString();
            if (const std::optional<double> rk = Korrelation(Art, alsOptional(p), benutzt)) {
                prot << Protokollzeile("Pearsonscher-Korrelationskoeff. :%.8f", {*rk});
                prot << Protokollzeile("Bestimmtheitsmaß :%.8f", {*rk * *rk});
            }
            if (konvergiert) {
                r.Ausgang = Indexergebnis::Ausgangsart::Ergebnis;
                for (int i = 0; i < u; ++i) {
                    r.Parameter[i] = p[i];
                    const double v = double(Dbeta.Element(i + 1, i + 1));
                    // A variance within 1e-8 of 0 leaves the deviation empty here, while the
                    // protocol shows it as 0.
                    if (v > 0 && std::fabs(v) >= 1e-8)
                        r.Sigma[i] = std::sqrt(v);
                }
            }
        }
        if (!konvergiert) {
            r.Ausgang = Indexergebnis::Ausgangsart::Keine_Konvergenz;
            r.Meldung = QStringLiteral("Nach %1 Iterationen konnte kein eindeutiges Ergebnis ermittelt werden.")
                            .arg(Max_Schritte);
        }
    } catch (const EMatriceException &ex) {
        r.Ausgang = Indexergebnis::Ausgangsart::Fehler;
        r.Meldung = QStringLiteral("Fehler bei Ausgleichung: ") + ex.message();
    } catch (const std::exception &ex) {
        r.Ausgang = Indexergebnis::Ausgangsart::Fehler;
        r.Meldung = QStringLiteral("Fehler bei der Ausgleichung: ") + Meldung_Von(ex);
    }
    // Whatever ended the loop, parameters and deviations leave this method only with a result; the
    // protocol stays in each case.
    if (r.Ausgang != Indexergebnis::Ausgangsart::Ergebnis) {
        r.Parameter = {};
        r.Sigma = {};
    }
    return r;
}

std::optional<double> Indexschaetzung::Korrelation(int Art, const std::array<std::optional<double>, 4> &p,
                                                   const QList<Indextreffer> &Treffer)
{
    QList<std::pair<double, double>> paare;
    for (const Indextreffer &t : Treffer)
        if (t.Aktiv)
            paare << std::pair {t.Datum / 10000.0, t.Wert};
    return Zweiparameterschaetzung::Pearson(paare, [&](double x) { return Funktionswert(Art, p, x); });
}

std::optional<std::pair<double, double>> Indexschaetzung::Zeitraum(const QString &Kriterium,
                                                                   const QList<Indextreffer> &Treffer)
{
    const QString k = Kriterium.trimmed();
    if (!k.isEmpty()) {
        // A criterion is one date or a range split at the colon. One date counts as both ends. If
        // either part is no date, the hits decide instead.
        const int doppelpunkt = int(k.indexOf(QLatin1Char(':')));
        const QString erster = doppelpunkt >= 0 ? k.left(doppelpunkt).trimmed() : k;
        const QString letzter = doppelpunkt >= 0 ? k.mid(doppelpunkt + 1).trimmed() : k;
        const std::optional<double> von = Tageszahl(erster), bis = Tageszahl(letzter);
        if (von && bis)
            return std::make_pair(*von, *bis);
    }
    // Starting from crossed infinities, the first active hit sets both ends; without one, von
    // stays above bis and nothing is returned.
    double von = std::numeric_limits<double>::infinity(), bis = -std::numeric_limits<double>::infinity();
    for (const Indextreffer &t : Treffer)
        if (t.Aktiv) {
            von = std::min(von, t.Datum);
            bis = std::max(bis, t.Datum);
        }
    if (von > bis)
        return std::nullopt;
    return std::make_pair(von, bis);
}

std::optional<Indexstichtag> Indexschaetzung::Stichtag(int Art, const std::array<std::optional<double>, 4> &p,
                                                       const QString &Kriterium, const QList<Indextreffer> &Treffer)
{
    const auto z = Zeitraum(Kriterium, Treffer);
    if (!z)
        return std::nullopt;
    // The middle may fall on half a day: 43831 and 44196 give 44013.5. The date drops the half
    // (01.07.2020), the function takes x = 4.40135.
    const double m = (z->first + z->second) / 2;
    return Indexstichtag {Datum_aus_Tageszahl(m), double(Runden(3, Funktionswert(Art, p, m / 10000.0)))};
}

Indexschaetzung::Mittel Indexschaetzung::Mittelwert(const QList<Indextreffer> &Treffer)
{
    Mittel m;
    long double summe = 0;
    QList<double> werte;
    for (const Indextreffer &t : Treffer)
        if (t.Aktiv) {
            ++m.Anzahl;
            summe += Runden(3, t.Wert);
            werte << t.Wert;
        }
    // One value has no deviation (n - 1 is 0), so only the count is returned, without a mean.
    if (m.Anzahl < 2)
        return m;
    const double mittel = double(summe / m.Anzahl);
    long double quadrate = 0;
    for (double w : werte)
        quadrate += (w - mittel) * (w - mittel);
    const double s = double(std::sqrt(quadrate / (m.Anzahl - 1)));
    m.Mittelwert = double(Runden(3, mittel));
    // Deviation of the mean, not of a single value: 2, 4 and 6 give s = 2 and Sigma = 2 / sqrt(3)
    // = 1.155.
    m.Sigma = s / std::sqrt(double(m.Anzahl));
    return m;
}

std::optional<double> Indexschaetzung::Tageszahl(const QString &Text)
{
    const QString t = Text.trimmed();
    // Four-digit years are tried first. Qt reads a two-digit year as 19xx, so 05.03.24 arrives as
    // 1924 and is moved to 2024, while 05.03.30 stays 1930 and a typed 05.03.1925 is left alone.
    for (const char *muster : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(muster));
        if (d.isValid()) {
            // two-digit years below 30 belong to this century
            if (!QByteArray(muster).endsWith("yyyy") && d.year() < 1930)
                d = d.addYears(100);
            return Tageszahl(d);
        }
    }
    return std::nullopt;
}

double Indexschaetzung::Tageszahl(const QDate &Datum)
{
    // Days before 30.12.1899 are negative. Qt returns 0 for an invalid date, the same number
    // Fixpunkt uses for no date.
    return double(kIsNullTag.daysTo(Datum));
}

QDate Indexschaetzung::Datum_aus_Tageszahl(double Tage)
{
    // Rounded down, so a time of day is dropped and -0.5 becomes the day before and not day 0.
    return kIsNullTag.addDays(qint64(std::floor(Tage)));
}

} // namespace qz::derivations
