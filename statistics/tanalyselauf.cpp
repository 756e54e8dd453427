/*
 * Hands the run's matrix, check mode and callbacks to the shared marking function and returns its
 * answer.
 */
#include "statistics/tanalyselauf.h"

#include "statistics/ausreisserband.h"

bool TAnalyselauf::Alle_Vertraege(bool aktiv)
{
    return qz::statistics::Alle_Vertraege_Setzen(m_matrix, aktiv, Einstellungen.Pruefmodus, Fortschritt,
                                                 Abbruch_bestaetigt);
}
