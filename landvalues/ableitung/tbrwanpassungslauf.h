#pragma once

// Step 3 of the derivation for a group: every zone's selected sales and its
// previous standard land values within the look-back are adjusted to the
// new reference date and the zone's definition, and the zone's rows are
// replaced in one transaction. A zone whose BRWABLEITUNG row has no zone
// profile of the same name is skipped. An error ends the run: the zones
// before it stay stored, the failing one is left as it was.

#include "landvalues/ableitung/brwschritt3rechnung.h"

#include <functional>

class TDM_Datenbanken;

namespace qz::brw {

class TDM_Bodenrichtwertableitung;

// One zone's result, handed over when it is stored.
struct TBRWAnpassungszone {
    int ID = 0; // BRWABLEITUNG key
    QString Zone;
    QList<QVariantMap> Vertragsspalten; // the sales' columns, as their rows
    QList<TAnpassungszeile> Vertraege;
    QList<TAnpassungszeile> Bodenrichtwerte;
};

class TBRWAnpassungslauf
{
public:
    struct Vorgaben {
        int Gruppen_ID = 0;
        int Gruppen_Art = 0;
        QDate Stichtag; // the group's BODENPREISINDEX_DATUM
        bool Kaufpreise_bereinigt = true;
        quint16 Rueckschau_BRW = 4;
    };

    TBRWAnpassungslauf(TDM_Bodenrichtwertableitung &Modul, TDM_Datenbanken &Datenbanken);

    std::function<void(const QString &Zeile)> Protokoll;
    std::function<void(const TBRWAnpassungszone &Zone)> Zone_fertig;
    // Progress: the number of the group's BRWABLEITUNG rows, the start of a
    // zone that is adjusted, the number of its sales (then of its previous
    // values), one of them done.
    struct Fortschrittsanzeige {
        std::function<void(int Zonen)> Zonen;
        std::function<void()> Zone;
        std::function<void(int Anzahl)> Eintraege;
        std::function<void()> Eintrag;
    } Fortschritt;

    // The group's kind and reference date (BODENPREISINDEX_DATUM of its
    // SUCHPROFILE row); raises when the group or its date is missing.
    static Vorgaben Vorgaben_der_Gruppe(TDM_Datenbanken &Datenbanken, int Gruppen_ID);

    void Berechne(const Vorgaben &v, const TAnpassungsnachschlag &Nachschlag);

private:
    void Melde(QStringList &Zeilen);
    TDM_Bodenrichtwertableitung &m_modul;
    TDM_Datenbanken &m_db;
};

} // namespace qz::brw
