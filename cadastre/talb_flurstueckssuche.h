#pragma once

#include "cadastre/talbanweisung.h"

#include <QList>
#include <QString>

class TDM_ALB_ODBC;
struct TALBUebernahme;

// The parcel search of the ALB source: the parcels the clerk listed are
// looked up (preview) and taken into the open contract under the
// land-register entries the ALB records for them (import).
class TALB_Flurstueckssuche
{
public:
    struct Zeile {
        QString Gemarkung, Flur, Flurstueck;
    };
    explicit TALB_Flurstueckssuche(TDM_ALB_ODBC &Modul);

    // the district column holds district keys
    bool Schluesselmodus() const;
    void Vorschau(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf);
    void Importiere(const QList<Zeile> &Zeilen, TALBUebernahme &Lauf);

private:
    bool Setze_Parameter(const Zeile &z);
    void Uebernehme_Flurstueck(const Zeile &z, TALBUebernahme &Lauf);

    TDM_ALB_ODBC &m_modul;
    TALBAnweisung ADOQuery_ALB;
    TALBAnweisung ADOQuery_Grundbuch;
};
