#pragma once

#include "statistics/formelassistent_rechnung.h"
#include "statistics/statistik_gmm_saetze.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TDM_Datenbanken;

// The store of the formula assistant: the free formulas of a kind by name
// (N_FREIE_FORMEL) and the analyses offered for it (STATISTIK_FORMELASSISTENT
// with their STATISTIK_GMM rows), with the columns of an analysis's
// profile. Each call runs in a transaction of its own; database errors
// reach the caller.
class TDM_FormelAssistent
{
public:
    struct Freie_Formel {
        int ID = 0;
        QString Bezeichnung;
        QString Beschreibung;
        QString Formel;
    };
    struct Angebotene_Analyse {
        qz::statistics::Analyse_Satz Analyse;
        QString Bezeichnung; // the name it is offered under
        QString Beschreibung;
        // the formula as the list shows it: dependent column = formula
        QString Calc_Formel() const;
    };

    explicit TDM_FormelAssistent(TDM_Datenbanken &dm)
        : m_dm(dm)
    { }

    // The formulas of the kind ordered by name.
    std::vector<Freie_Formel> Formeln(int art);
    std::optional<Freie_Formel> Formel(int id);
    // The formulas of the kind whose name equals the given one without
    // regard to case (the rule the store and the dialog share).
    std::vector<Freie_Formel> Formeln_mit_Namen(int art, const QString &name);
    // Stores a new formula and returns its ID; with ueberschreiben the
    // formulas of the same name (without regard to case) go first.
    int Speichere_Formel(const QString &name, const QString &formel, bool ueberschreiben,
                         const QStringList &beschreibung, int art);
    void Loesche_Formel(int id);
    void Benenne_Formel_Um(int id, const QString &name);

    // The offered analyses of the kind ordered by their offered name.
    std::vector<Angebotene_Analyse> Angebotene_Analysen(qz::statistics::Analyseart art);
    // The columns of a profile in the database's order, with the captions
    // of their fields and masks.
    std::vector<qz::statistics::Profilspalte> Profilspalten(int profil);
    // The coefficients of an analysis (the constant first); of a
    // significance analysis only the active ones and the constant.
    std::vector<qz::statistics::Koeffizient_Satz> Koeffizienten(const qz::statistics::Analyse_Satz &analyse);

private:
    TDM_Datenbanken &m_dm;
};
