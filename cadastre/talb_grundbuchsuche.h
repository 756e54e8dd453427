#pragma once

#include "cadastre/talbanweisung.h"

#include <QList>
#include <QString>

class TDM_ALB_ODBC;
struct TALBUebernahme;

// The land-register search of the ALB source: the sheets the clerk listed
// are looked up (preview) and taken into the open contract with the parcels
// recorded on them (import).
class TALB_Grundbuchsuche
{
public:
    struct Zeile {
        QString Bezirk, Band, Blatt, LfdNr;
    };
    explicit TALB_Grundbuchsuche(TDM_ALB_ODBC &Modul);

    void Vorschau(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf);
    void Importiere(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf);

private:
    // false (after its message) when the statement takes the row's values not
    bool Setze_Parameter(const Zeile &z);
    // the sheet found: its entry ensured, the parcels of every result row taken
    void Uebernehme_Blatt(TALBUebernahme &Lauf);
    void Uebernehme_Flurstuecke(int Zeile, TALBUebernahme &Lauf);

    TDM_ALB_ODBC &m_modul;
    TALBAnweisung ADOQuery_ALB;
    TALBAnweisung ADOQuery_Flurstueck;
};
