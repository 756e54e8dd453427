#pragma once

// The CSO GIS link (settings group CSO_GIS), both ways:
//
// - Receiving: the GIS program connects to a TCP server of the main program
//   (port Quendra_Port) and sends one XML request, in as many pieces as it
//   likes, naming parcels (request_flurstueck) or contracts
//   (request_vertrag). Bytes before "<?xml" are dropped; once the closing tag
//   arrived the connection is closed and the main window's one-second timer
//   finds the request (Request_Empfangen) and has it evaluated
//   (Werte_Request_aus). The server listens on this machine's loopback only,
//   or, when the group names other hosts (Erlaubte_Hosts), on every address
//   and takes connections from those hosts and this machine alone; one
//   connection at a time. It runs on the user-interface thread.
// - Sending: the contracts of a selection with their parcels and the
//   criteria of the search go to the GIS as an XML request, posted as the
//   form field "xmlRequest" to http://GIS_DomainName/GIS_AnwendungsName/
//   GIS_DateiName, after the web browser was started on that address.
//
// The values of a request are bound in the lookups, never put into SQL.

#include "gis/cso_verbindung.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TCSOGISEinstellungen;

namespace qz {
class Datenbankdienst;
namespace netz {
class Server;
class Verbindung;
} // namespace netz
} // namespace qz

class TCSO_GIS : public QObject, public qz::gis::CSO_Verbindung
{
    Q_OBJECT
public:
    struct TXmlGISFlurRequest {
        QString Gemarkung;
        QString Gemarkungsschluessel;
        QString Flur;
        QString Flurstueck_Zaehler;
        QString Flurstueck_Nenner;
    };
    struct TVertrag {
        int ID = 0;
        int Objektart = 0;
        QList<TXmlGISFlurRequest> Flurstuecke;
    };
    struct TFilterkriterium {
        QString Suchfeld;
        QString Wert;
        int Anz_Treffer = 0;
    };

    TCSO_GIS(std::unique_ptr<TCSOGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank,
             QObject *parent = nullptr);
    ~TCSO_GIS() override;

    // Starts listening on the port of the settings; a port that is no
    // number or a port in use is shown as a warning.
    void Starte_Server() override;
    bool Anfrage_Eingegangen() override { return Request_Empfangen(); }
    QStringList Lese_Selektion() override { return Werte_Request_aus(); }

    // True once after a complete request arrived.
    bool Request_Empfangen();
    // The contract IDs of the request (messages to the clerk on the way);
    // the request is forgotten afterwards.
    QStringList Werte_Request_aus();
    // Posts the contracts (IDs joined by ",") with the criteria to the GIS.
    void Sende_Anfrage(const QString &vertragsIds, const QList<TFilterkriterium> &kriterien);

    QString Get_GIS_URL() const;
    QList<TVertrag> Lese_Vertragsdaten(const QString &vertragsIds);
    QString Erzeuge_XML_Request(const QList<TVertrag> &vertraege, const QList<TFilterkriterium> &kriterien) const;
    // Adds a piece of the connection to the request being received.
    void Sammle_Request(const QByteArray &stueck);

    // The port the server listens on (0: not listening).
    quint16 Port() const;
    const TCSOGISEinstellungen &Einstellungen() const { return *m_einstellungen; }

    // The web browser of the display settings, and the user name sent.
    std::function<QString()> Browserpfad;
    std::function<QString()> Benutzerkennung;

    QByteArray Requesttext;
    bool Request_Eingegangen = false;

private:
    void neueVerbindung();
    QStringList lese_Flurstueck_Request(bool &gefunden);
    QStringList lese_Vertrag_Request();
    void suche_Vertraege_zu_Flurstueck(const TXmlGISFlurRequest &f, QStringList &ziel);
    void sende_XML_Request(const QString &request);

    std::unique_ptr<TCSOGISEinstellungen> m_einstellungen;
    qz::Datenbankdienst *m_datenbank;
    std::unique_ptr<qz::netz::Server> m_server;
    std::unique_ptr<qz::netz::Verbindung> m_verbindung;
    // the listed hosts' addresses (this machine may always send)
    QStringList m_erlaubt;
};
