#pragma once

#include "statistics/regressionsanalyse.h"
#include "statistics/statistik_gmm_saetze.h"

#include <QStringList>

#include <functional>
#include <vector>

class TMatrix;
class TStatistikmodulBerechnungspalten;

// The significance analysis of one analysis: the dependent column
// explained by a constant, numeric columns (one coefficient each) and the
// categories of text columns (one coefficient each, those of a column tied
// by the restriction that they sum to 0), estimated by least squares with
// the covariance of the restricted normal equations; an F test per column,
// the Pearson coefficient of observed and fitted values and the outlier
// bands. The degrees of freedom are the redundancy of the restricted
// adjustment: rows minus unknowns (the constant included) plus
// restrictions. Works on the records it is given; the caller stores them.
class TSignifikanzanalyse : public TAnalyselauf
{
public:
    using TAnalyselauf::TAnalyselauf;
    ~TSignifikanzanalyse();

    // The estimation with its protocol and results; false after a message
    // or an abort (estimates and tests then cleared, CALC_SUCCESS 0, the
    // protocol unchanged).
    bool Signifikanzanalyse();
    // The F test of every column (needs a successful analysis).
    bool Hypothesentest();
    // "nur signifikante Parameter markieren": every coefficient row of a
    // column takes part exactly when its column's test is significant.
    void Nur_Signifikante_Markieren();
    bool Ausreisser_Markieren(TRegressionsanalyse::Band band);

    // The fitted value of a matrix row and its standard deviation; false
    // when a cell the formula needs holds no usable value.
    bool Funktionswert(int zeile, long double &wert, long double &sigma) const;

    // Results of the last estimation.
    int Anzahl_Datensaetze() const { return m_n; }
    int Freiheitsgrade() const { return m_n - (m_f + 1) + m_r; }

private:
    bool Bereite_Listen_vor();
    bool Zeile_vollstaendig(int zeile) const;
    bool Schaetze_Parameter(QStringList &protokoll);
    void Teste_Hypothese(qz::statistics::Hypothese_Satz &h, const TMatrix &H, int p, QStringList &protokoll);
    void Ergebnisse_Leeren();

    struct Quantitativ {
        QString param, name;
    };
    struct Qualitativ {
        QString param, name, kategorie;
    };
    int m_linkeSeite = -1;
    std::vector<Quantitativ> m_quantitativ;
    QStringList m_qualitativ; // the text columns
    std::vector<Qualitativ> m_kategorien;
    std::vector<int> m_zeilen; // the usable rows
    int m_n = 0, m_q = 0, m_m = 0, m_r = 0, m_f = 0;
    std::vector<long double> m_b; // the estimate, design order
    std::vector<std::vector<long double>> m_rs; // the cofactor matrix
    long double m_omega = 0;
};
