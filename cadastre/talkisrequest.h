#pragma once

#include "cadastre/talkisliste.h"

#include <QString>
#include <QStringList>

class TGrundbuchList;

// One request through the cycle with the cadastre client: kind, the
// service asked and the names of its exchange files.
class TAlkisRequest
{
public:
    TAlkisRequest();
    virtual ~TAlkisRequest();

    // 0 none, 1 parcels, 2 land register, 3 connection test of the service,
    // 4 connection test of the info web service
    void Setze_Abruftyp(quint8 Art);
    // Names answer and status file after the request file.
    void Setze_Dateinamen(const QString &Anfragedatei);
    // The client's arguments after the client itself.
    QStringList Ermittle_Argumente() const;

    // The requested items of a search (none for the tests).
    virtual const TFlurstueckList *Flurstueckliste() const { return nullptr; }
    virtual const TGrundbuchList *Grundbuchliste() const { return nullptr; }

    bool Sekundaer = false;
    QString Anfragedatei;
    QString Ausgabedatei; // empty for the two tests
    QString Statusdatei;
    quint8 Abruftyp = 0;
    QString Erwarteter_Status;

    // The name with its extension replaced by the ending.
    static QString Ersetze_Endung(const QString &Datei, const QString &Endung);
};
