#pragma once

// The deliveries of table CORE and what the clerk does with one of them:
// send its message file through the statistics connector, fetch and store
// the reception protocol, show it, or delete the row with its files. The
// rows are read and written in a transaction of their own, which stays
// open until Beenden commits it.
//
// A row is marked sent ("P" in GESENDET, the day in MELDEZEITPUNKT) only
// when the connector reported no error; the contracts the file holds
// (CORE_VERTRAEGE) then count as delivered (TLS_PROTOKOLL). A protocol is
// stored as "Protokolle/<receipt stamp>.xml" below the statistics folder
// only when the stamp is a plain file name ([A-Za-z0-9._-]).

#include <QString>

#include <functional>
#include <memory>

namespace qz {
class Datenbankdienst;
namespace fb {
class Transaction;
}
namespace data {
class Query;
class UpdateSQL;
} // namespace data
} // namespace qz

class TCoreConnector;

class TCoreSenden
{
public:
    struct Umgebung {
        QString Programmordner; // holds the connector's folder "lib"
        QString Statistikordner; // the message files and "Protokolle"
        QString Benutzer;
        QString Passwort;
        bool Proxy = false;
        // opens a file with the program registered for it
        std::function<void(const QString &)> Oeffnen;
    };

    TCoreSenden(qz::Datenbankdienst &datenbank, Umgebung umgebung);
    ~TCoreSenden();

    // "SELECT *", "FROM CORE", "ORDER BY MELDEZEITPUNKT DESC".
    qz::data::Query &Datensatz() { return *m_core; }
    TCoreConnector &Connector() { return *m_connector; }

    // Opens the rows, makes the row with that ID current (-1: the first)
    // and builds the connection properties (errors are shown; the rows stay
    // usable).
    void Anzeigen_vorbereiten(int id);
    const QString &Verbindungsdaten() const { return m_verbindung; }

    // The protocol buttons for the current row.
    struct Schaltflaechen {
        bool Anzeigen = false;
        bool Speichern = false;
    };
    Schaltflaechen Schaltflaechen_aktualisieren() const;

    // Sends the file of the path field; false when nothing was sent.
    bool Senden(const QString &pfad);
    // Fetches the protocol of the row's receipt stamp and stores it.
    void Protokoll_Speichern();
    void Protokoll_Anzeigen();
    // Asks, then deletes the message file, the protocol file and the row.
    bool Loeschen(const QString &pfad);
    // Commits the changes of the dialog and closes the rows.
    void Beenden();

    // The protocol file of a receipt stamp, or empty when the stamp is no
    // plain file name of the folder "Protokolle".
    static QString Protokolldatei(const QString &statistikordner, const QString &eingangsstempel);

private:
    void Starten();
    // Stores the XML protocol in the row and as a file; false (after its
    // message) when it is no well-formed XML.
    bool Protokoll_Ablegen(const QString &protokoll, bool stempelLesen);
    void Datei_Schreiben(const QString &protokoll);

    qz::Datenbankdienst &m_db;
    Umgebung m_u;
    std::unique_ptr<TCoreConnector> m_connector;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_core;
    QString m_verbindung;
};
