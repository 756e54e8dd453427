#pragma once

#include "cadastre/talkisprotokoll.h"
#include "cadastre/talkisresponse.h"

#include <QString>

#include <memory>

namespace qz {
class XmlElement;
}
class TAlkisRequest;
class TAdresse;

// Reads what the cadastre client answered: the status file into the one
// protocol entry of the request and, for a search that succeeded, the
// answer file into land-register entries with their parcels, addresses and
// uses; then deletes the exchange files unless support mode keeps them.
class TAlkisResponseReader
{
public:
    explicit TAlkisResponseReader(const TAlkisRequest &Anfrage);
    ~TAlkisResponseReader();

    void Lese_Antwort();
    // The caller takes these over (null: no list read / status unread).
    std::unique_ptr<TGrundbuchList> Get_Grundbuchliste();
    std::unique_ptr<TAlkisProtokoll> Get_Protokoll();

    // The client's answer when the cadastre found nothing.
    static const QString &Kein_Ergebnis_Text();

    // Deletes request, answer and status file of the request (those that
    // exist) unless support mode is on.
    void Loesche_Austauschdateien();

private:
    bool Lese_Statusdatei();
    void Lese_Antwortdatei();
    static std::unique_ptr<TAdresse> Erzeuge_Adresse(const qz::XmlElement &Flurstueck);

    const TAlkisRequest &m_anfrage;
    TAlkisResponse m_antwort;
    bool m_fehler = false;
    bool m_keinErgebnis = false;
    bool m_loeschen = true;
};
