#pragma once

#include "statistics/statistik_gmm_saetze.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class TDM_Datenbanken;

// The choice of the analyses the formula assistant offers: every analysis
// of a kind in all profiles, ticked with its offered name where it is
// offered. Changes stay in memory until Schreiben: the links of every
// analysis visited to every kind of assistant (N_STATISTIK_FORMELN) and,
// once taken over, the offered rows themselves.
class TDM_FormelAuswahl
{
public:
    struct Zeile {
        int ID = 0; // the analysis
        bool Ausgewaehlt = false;
        QString Bezeichnung;
        QString Beschreibung;
        QString Profil; // read only from here on
        QString Formel;
        QString Profilnotiz;
        QString Analysenotiz;
    };

    explicit TDM_FormelAuswahl(TDM_Datenbanken &dm)
        : m_dm(dm)
    { }

    std::vector<Zeile> Analysen(qz::statistics::Analyseart art);
    // The user moved to the analysis: it is linked to every kind of
    // assistant when the changes are written.
    void Verknuepfen(int analyse) { m_besucht.insert(analyse); }
    // What keeps the rows from being taken over (every ticked row needs a
    // name of at most 50 characters, each name once); nothing when they may.
    static std::optional<QString> Pruefen(const std::vector<Zeile> &zeilen);
    // The offered rows as the list holds them (written by Schreiben).
    void Uebernehmen(const std::vector<Zeile> &zeilen);
    // Writes the pending changes in one transaction.
    void Schreiben();

private:
    TDM_Datenbanken &m_dm;
    QSet<int> m_besucht;
    std::optional<std::vector<Zeile>> m_uebernommen;
};
