#pragma once

#include "statistics/regressionseinstellungen.h"
#include "statistics/statistik_gmm_saetze.h"

#include <QString>

#include <functional>
#include <vector>

class TStatistikmodulBerechnungspalten;

// What the regression and the significance analysis share: the value
// matrix and the records of the analysis they work on (the caller stores
// them), the computation and outlier settings, the window's callbacks and
// the outlier marking of every contract.
class TAnalyselauf
{
public:
    TAnalyselauf(TStatistikmodulBerechnungspalten &matrix, qz::statistics::Analyse_Satz &analyse,
                 std::vector<qz::statistics::Koeffizient_Satz> &koeffizienten,
                 std::vector<qz::statistics::Hypothese_Satz> &hypothesen)
        : m_matrix(matrix)
        , m_analyse(analyse)
        , m_koeff(koeffizienten)
        , m_hypo(hypothesen)
    { }

    Regressionseinstellungen Einstellungen;
    // Window messages, the abort poll (true: the user confirmed an abort),
    // the progress (position, maximum) and the wait text (empty: closed).
    std::function<void()> Nachrichten;
    std::function<bool()> Abbruch_bestaetigt;
    std::function<void(int position, int maximum)> Fortschritt;
    std::function<void(const QString &text)> Wartefenster;

    // Every contract of the matrix active or inactive (the rows the
    // settings' check mode names); false when the user aborted.
    bool Alle_Vertraege(bool aktiv);

protected:
    TStatistikmodulBerechnungspalten &m_matrix;
    qz::statistics::Analyse_Satz &m_analyse;
    std::vector<qz::statistics::Koeffizient_Satz> &m_koeff;
    std::vector<qz::statistics::Hypothese_Satz> &m_hypo;
};
