#pragma once

#include "statistics/statistik_gmm_saetze.h"
#include "statistics/tanalyselauf.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMathParser;
class TMatrix;
class TStatistikmodulBerechnungspalten;

// The regression of one analysis: the user's formula (left side = f(columns;
// coefficients)) fitted to the rows of the value matrix by Gauss-Newton
// steps, each a Gauss-Markov adjustment, with start values from a grid
// search, an F test per coefficient, outlier bands and the values of the
// chart. It works on the records it is given (the caller stores them) and
// on the outlier marks of the matrix's rows.
//
// A formula that cannot be evaluated for a row never counts as 0: the row
// is no candidate in the grid search, stops the regression with a message,
// is passed over by the outlier marking and gives no point in the chart.
class TRegressionsanalyse : public TAnalyselauf
{
public:
    // (out of line: the parsers are complete only there)
    TRegressionsanalyse(TStatistikmodulBerechnungspalten &matrix, qz::statistics::Analyse_Satz &analyse,
                        std::vector<qz::statistics::Koeffizient_Satz> &koeffizienten,
                        std::vector<qz::statistics::Hypothese_Satz> &hypothesen);
    ~TRegressionsanalyse();

    // The formula check and the working lists; false (after the message)
    // when the formula is refused.
    bool Bereite_vor();
    void Listen_Freigeben();

    // The coefficient and hypothesis rows anew from the formula, each
    // coefficient with its derivative (rows without one when it cannot be
    // formed, after a message); false when the formula is refused.
    bool Bilde_Ableitungen();
    // Start values and the regression; true when estimates were written.
    bool Berechne();
    // The grid search for start values (working lists prepared).
    bool Ermittle_Naeherungswerte();
    // The Gauss-Newton steps from the current values (working lists prepared).
    bool Regressionsanalyse();
    // "Berechnung zurücksetzen": start values, estimates and results cleared.
    void Zuruecksetzen();

    // The outlier marking: every contract active or inactive, or the
    // contracts outside the percentage or standard-deviation band.
    enum class Band { Prozent, Sigma };
    bool Ausreisser_Markieren(Band band);

    // The row stride of the grid search for the number of contracts
    // (0 when the data do not suffice, after the message) and the rows a
    // stride selects (indexes of the matrix's rows).
    int Schrittweite() const;
    std::vector<int> Zeilen_Auswaehlen(int schrittweite) const;

    // --- the chart -----------------------------------------------------------------------
    int Anzahl_Spaltenvariablen() const { return int(m_spalten.size()); }
    int Spalte_von_Variable(int i) const { return m_spaltenindizes.at(size_t(i)); }
    int Spalte_der_linken_Seite() const;
    // The smallest and largest number of the column over the rows that are
    // not repeated; false when none has one.
    bool Wertebereich(int spalte, long double &minimum, long double &maximum) const;
    bool Bereite_Kurve_vor();
    void Beende_Kurve();
    bool Bereite_Diagramm_vor();
    void Beende_Diagramm();
    // The fitted value at x (every column answers x); false where it
    // cannot be computed.
    bool Funktionswert(long double x, long double &wert);
    bool Funktionswert_mit_Sigma(long double x, long double &wert, long double &sigma);

    const QStringList &Koeffizientennamen() const { return m_koeffizienten; }
    const QStringList &Protokoll() const { return m_protokoll; }

private:
    enum class Quelle { Zeile, Matrix, Kurve };
    qz::statistics::Koeffizient_Satz *Koeffizient(const QString &name);
    bool Pruefe_Formel();
    bool Hat_Unbekannte_und_Bekannte();
    bool Ableitungen_vollstaendig() const;
    bool Zeile_verwendbar(int zeile, std::vector<long double> &werte) const;
    void Lade_Zeilen(int schrittweite);
    bool Teste_Naeherungswerte(int k);
    long double Quadratsumme();
    bool Auswerten(TMathParser &parser, Quelle quelle, long double &wert);
    bool Schaetzwerte_Laden(bool mitSigma);
    void Hypothesentest(const TMatrix &X, long double omega, int n);
    void Protokoll_Anhaengen();
    void Parser_Vorbereiten();

    bool m_vorbereitet = false;
    QStringList m_koeffizienten; // upper case, order of first appearance
    QStringList m_spalten;
    std::vector<int> m_spaltenindizes;
    std::vector<long double> m_werte; // current values
    std::vector<long double> m_besteWerte;
    std::vector<long double> m_sigmas;
    std::vector<std::vector<long double>> m_zeilen; // prepared rows: columns, then the left side
    int m_linkeSeite = -1;
    int m_aktuelleZeile = 0; // prepared row or matrix row
    long double m_x = 0; // the argument of a curve
    long double m_besteSumme = 0;
    int m_fortschritt = 0;
    int m_fortschrittMax = 0;
    QStringList m_protokoll;
    std::unique_ptr<TMathParser> m_formel;
    std::vector<std::unique_ptr<TMathParser>> m_ableitungen; // coefficient order of m_koeffizienten
};
