#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <vector>

class TDM_Datenbanken;

// The store of the analyses of a statistical evaluation: reads the
// analyses of a profile with their coefficients and hypothesis tests and
// writes them back, each call in a transaction of its own. Database errors
// reach the caller.
class TDMStatistikmodulGMM
{
public:
    explicit TDMStatistikmodulGMM(TDM_Datenbanken &dm)
        : m_dm(dm)
    { }

    // The analyses of the profile in the database's order.
    std::vector<qz::statistics::Analyse_Satz> Analysen(int profil);
    std::vector<qz::statistics::Koeffizient_Satz> Koeffizienten(int analyse);
    std::vector<qz::statistics::Hypothese_Satz> Hypothesen(int analyse);

    // A new analysis row (the ID from its generator goes into the record).
    void Anlegen(qz::statistics::Analyse_Satz &analyse);
    // Writes every column of the analysis. An analysis that shows its
    // points in the chart takes that mark from every other analysis of its
    // profile; their IDs are returned.
    std::vector<int> Speichern(const qz::statistics::Analyse_Satz &analyse);
    // The analysis with its coefficients, hypothesis tests and outlier marks.
    void Loeschen(int analyse);

    // Replaces the coefficient and hypothesis rows of an analysis (new IDs
    // go into the records; the coefficients come back in store order).
    void Zeilen_Ersetzen(int analyse, std::vector<qz::statistics::Koeffizient_Satz> &koeffizienten,
                         std::vector<qz::statistics::Hypothese_Satz> &hypothesen);
    // Writes the values of existing rows.
    void Koeffizienten_Speichern(const std::vector<qz::statistics::Koeffizient_Satz> &koeffizienten);
    void Hypothesen_Speichern(const std::vector<qz::statistics::Hypothese_Satz> &hypothesen);

private:
    TDM_Datenbanken &m_dm;
};
