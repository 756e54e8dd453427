#pragma once

#include "cadastre/talkiseinstellungen.h"
#include "cadastre/talkisliste.h"

#include <QString>

#include <memory>

// One service variant of the cadastre interface (AED, CPA, IBR, SW).
class TAlkisSchnittstelle
{
public:
    TAlkisSchnittstelle(int Art, const QString &Kuerzel, const QString &Bezeichnung, const QString &Version,
                        const QString &Einstellungsgruppe);

    int Art; // 0 AED, 1 CPA, 2 IBR, 3 SW
    QString Bezeichnung;
    QString Version;
    QString Einstellungsgruppe; // GRUPPE of its rows in EINSTELLUNGEN
    std::unique_ptr<TAlkisEinstellungen> Einstellungen; // null until loaded
    QString Kuerzel; // the service code the request file carries
};

using TAlkisSchnittstelleList = TAlkisListe<TAlkisSchnittstelle>;
