#pragma once

// The land price index function of one derivation group, fitted to the
// land price changes of its used contracts over their contract dates: the
// start values from the earliest and latest contracts (or the fix points),
// the Gauss-Markov adjustment steps with their protocol, the correlation of
// observed and fitted values, the mean of a group and the index reference
// date. Pure computation; the derivation reads the hits from and writes the
// results to the group's rows.
//
// x of a contract is its date as a day number (days since 30.12.1899)
// divided by 10 000; the function kinds are those of Berechne_Funktionswert
// (1 linear, 2 logarithmic, 3 second degree, 4 third degree, 5 mean).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qz::derivations {

// One hit of a group: its contract date (day number), its land price
// change and whether it takes part in the estimation.
struct Indextreffer {
    double Datum = 0;
    double Wert = 0;
    bool Aktiv = true;
    QString Beschriftung; // "number/year" of the contract
    // no land price change yet: the sale price was not converted to its
    // standard land value ("Anpassung an BRW")
    bool Ohne_Wert = false;
};

// A prescribed function value at a date; given when the date is not zero
// and the value is set.
struct Fixpunkt {
    double Datum = 0;
    std::optional<double> Wert;
    bool Gegeben() const;
};

struct Indexergebnis {
    enum class Ausgangsart {
        Ergebnis, // parameters found (adjustment or two fix points)
        Meldung, // no start values: information, the group keeps its results
        Fehler, // the adjustment failed: error message, results reset
        Keine_Konvergenz, // 50 steps without meeting the stop rule: information, results reset
        Ohne_Funktion, // a kind that is not estimated: nothing happens
    };
    Ausgangsart Ausgang = Ausgangsart::Ohne_Funktion;
    QString Meldung;
    int Anzahl = 0; // used contracts
    int Unbekannte = 0;
    std::array<std::optional<double>, 4> Parameter;
    std::array<std::optional<double>, 4> Sigma;
    QStringList Protokoll;
};

struct Indexstichtag {
    QDate Datum;
    double Wert = 0;
};

class Indexschaetzung
{
public:
    static constexpr int Max_Schritte = 50;
    static constexpr double Epsilon = 1e-6;

    // The number of parameters of a kind (2, 3 or 4); 0 for any other kind.
    static int Unbekannte(int Art);
    // The function value with missing parameters as 0.
    static double Funktionswert(int Art, const std::array<std::optional<double>, 4> &p, double x);

    // Start values and adjustment of the used hits (in list order). A step
    // stops the iteration when every increment d of a parameter p meets
    // |d| <= Toleranz * max(|p|, 1): relative, yet an estimate of 0 can
    // meet it.
    static Indexergebnis Schaetzen(int Art, const QList<Indextreffer> &Treffer, const Fixpunkt &Fix1,
                                   const Fixpunkt &Fix2, double Toleranz = Epsilon);

    // Pearson's correlation of the used hits' changes and the function's
    // values at their dates; empty without used hits or when it cannot be
    // computed.
    static std::optional<double> Korrelation(int Art, const std::array<std::optional<double>, 4> &p,
                                             const QList<Indextreffer> &Treffer);

    // The period of the index reference date: the contract-date criterion
    // ("first:last" or a single day, German short dates), else the earliest
    // to the latest used contract; empty when neither gives one.
    static std::optional<std::pair<double, double>> Zeitraum(const QString &Kriterium,
                                                             const QList<Indextreffer> &Treffer);
    // The midpoint of the period and the function value there (3 places).
    static std::optional<Indexstichtag> Stichtag(int Art, const std::array<std::optional<double>, 4> &p,
                                                 const QString &Kriterium, const QList<Indextreffer> &Treffer);

    // The mean of the used hits: count, mean (3 places, from the changes
    // rounded to 3 places) and the standard deviation of the mean; mean and
    // deviation only with two used hits or more.
    struct Mittel {
        int Anzahl = 0;
        std::optional<double> Mittelwert;
        std::optional<double> Sigma;
    };
    static Mittel Mittelwert(const QList<Indextreffer> &Treffer);

    // A German short date ("dd.MM.yyyy", also "d.M.yyyy" and two-digit
    // years) as a day number; empty when it does not parse.
    static std::optional<double> Tageszahl(const QString &Text);
    static double Tageszahl(const QDate &Datum);
    static QDate Datum_aus_Tageszahl(double Tage);
};

} // namespace qz::derivations
