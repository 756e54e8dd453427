#pragma once

// The two-parameter functions of the market data derivations, fitted by
// Gauss-Newton steps of the Gauss-Markov adjustment with weight 1 for every
// observation: the power function y = a * x^b (Sachwertfaktor over the
// preliminary cost value) and the logarithmic function y = a * ln(x) + b
// (capitalisation rate over the remaining useful life or the gross income,
// Sachwertfaktor over the land value level). Start values come from two
// start points; every step is written into the calculation protocol. Pure
// computation: the derivations read the observations and write the results.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace qz::derivations {

struct Beobachtung {
    double x = 0;
    double y = 0;
    bool Aktiv = true;
};

// (x_min, y_1) and (x_max, y_2).
struct Startpunkte {
    double x_min = 0, y_1 = 0, x_max = 0, y_2 = 0;
};

enum class Zweiparametermodell {
    Potenz, // y = a * x^b
    Logarithmus, // y = a * ln(x) + b
};

struct Zweiparameterergebnis {
    enum class Ausgangsart {
        Ergebnis, // converged
        Meldung, // no start values: information
        Keine_Konvergenz, // 50 steps without convergence: information
        Fehler, // the adjustment or a logarithm failed: error
    };
    Ausgangsart Ausgang = Ausgangsart::Meldung;
    QString Meldung;
    int Anzahl = 0; // observations used
    double a = 0, b = 0;
    // the covariance matrix of a and b of the last step
    double D11 = 0, D12 = 0, D22 = 0;
    QStringList Protokoll;

    std::optional<double> Sigma_a() const;
    std::optional<double> Sigma_b() const;
    // D12 / (sigma a * sigma b); empty when |sigma a * sigma b| <= Grenze.
    std::optional<double> Rho(double Grenze) const;
};

class Zweiparameterschaetzung
{
public:
    static constexpr int Max_Schritte = 50;
    static constexpr double Epsilon = 1e-6;

    // The start points of a result list: both start as its first row,
    // active or not; then an active row with a smaller x replaces the
    // first, one with a larger x the second (on ties the earlier stays).
    static Startpunkte Startpunkte_Suchen(const QList<Beobachtung> &Zeilen);

    // The function value at x.
    static double Funktionswert(Zweiparametermodell Modell, double a, double b, double x);

    // Fits the model to the active observations (in list order) from the
    // start points. Keine_Startwerte is the information when the start
    // points give no start values (zero values, equal x, ln x_min = 0 for
    // the power function). With Residuen_Zuerst the protocol writes the
    // residuals before the increments. A logarithm of zero or below gives
    // Fehler with "Ungültige Gleitkommaoperation."; a matrix error gives
    // Fehler with "Fehler bei GMM-Berechnung: " and its text; any other
    // error of the adjustment (ETeilenDurchNull with as many observations
    // as unknowns) gives Fehler with its own text.
    static Zweiparameterergebnis Schaetzen(Zweiparametermodell Modell, const QList<Beobachtung> &Zeilen,
                                           const Startpunkte &Start, const QString &Keine_Startwerte,
                                           bool Residuen_Zuerst);

    // Pearson's correlation of the active observations and the function's
    // values there; empty without active rows or when it cannot be computed.
    static std::optional<double> Korrelation(Zweiparametermodell Modell, double a, double b,
                                             const QList<Beobachtung> &Zeilen);
    // Pearson's correlation of observed values and the function's values at
    // their x (Wert of each pair), in the order given; empty without pairs
    // or when the function or the correlation cannot be computed.
    static std::optional<double> Pearson(const QList<std::pair<double, double>> &Paare,
                                         const std::function<double(double)> &Wert);
    // The two protocol lines of a correlation.
    static QStringList Korrelationszeilen(double r);
};

} // namespace qz::derivations
