#pragma once

#include "cadastre/talkisliste.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class TAlkisRequest;
class TGrundbuchList;
class TAlkisEinstellungen;
class TAlkisSchnittstelle;

// Writes the request file the cadastre client reads: which service to call
// with which account, the profile of the requests and the parcels or
// land-register sheets to fetch; for the connection tests the two small
// files. Settings come from the shared settings manager. The file is
// readable by its owner only (it holds the passwords).
class TAlkisRequestFileBuilder
{
public:
    explicit TAlkisRequestFileBuilder(const QString &Ordner);

    // Builds, saves and returns the full name of the request's file.
    QString Erzeuge_Anfrage(const TAlkisRequest &Anfrage);
    // Writes the text to a new file "<number>.xml" of the folder.
    QString Speichere_Anfrage(const QString &Text);

    QDomElement Erzeuge_ConnectionConfiguration(QDomDocument &Dokument, bool Sekundaer);
    QDomElement Erzeuge_ProfileConfiguration(QDomDocument &Dokument);
    QDomElement Erzeuge_ParcelConfigurations(QDomDocument &Dokument, const TFlurstueckList *Liste);
    QDomElement Erzeuge_CadastreConfigurations(QDomDocument &Dokument, const TGrundbuchList *Liste);
    QDomElement Erzeuge_TestConnectionConfiguration(QDomDocument &Dokument, bool Sekundaer);
    QDomElement Erzeuge_InfoServiceConfiguration(QDomDocument &Dokument);

    // The state code as the request carries it: the low eight bits of the
    // setting read as a whole number, 5 when it is none.
    static qint8 Laenderkennung(const QString &Einstellung);

private:
    QString m_ordner;
};
