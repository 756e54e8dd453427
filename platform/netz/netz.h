#pragma once

// The network as the programs use it: TCP and local-socket connections and
// servers, HTTP requests and address helpers. Qt Network with the libraries
// it brings (proxy discovery, Kerberos) sits in a module of its own
// (modul/netz_modul.cpp) that the programs load at the first use of one of
// these functions, so that their start does not pay for it. A module that
// cannot be loaded raises qz::Bibliothek::Fehler with a German message.
//
// Everything here lives on the thread that made it and is driven by its
// event loop (or by the blocking waits). The callbacks may destroy the
// object that calls them: it touches nothing of itself afterwards.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace qz::netz {

// A connection to a peer: TCP or a local socket.
class Verbindung
{
public:
    virtual ~Verbindung() = default;

    // Data arrived (readyRead) / the connection ended (disconnected).
    std::function<void()> Bei_Daten;
    std::function<void()> Bei_Trennung;

    // The blocking waits (false when the time ran out or the connection
    // failed).
    virtual bool Warte_Verbunden(int ms) = 0;
    virtual bool Warte_Daten(int ms) = 0;
    virtual bool Warte_Geschrieben(int ms) = 0;
    virtual bool Warte_Getrennt(int ms) = 0;

    virtual qint64 Schreiben(const QByteArray &daten) = 0;
    // Writes what the buffer holds as far as it goes without waiting.
    virtual void Senden() = 0;
    virtual QByteArray Alles_Lesen() = 0;
    virtual bool Zeile_Bereit() const = 0;
    virtual QByteArray Zeile_Lesen() = 0;
    virtual qint64 Lesbar() const = 0;
    virtual qint64 Zu_Schreiben() const = 0;

    virtual bool Verbunden() const = 0;
    // Whether the connection is fully closed (no longer connecting,
    // connected or closing).
    virtual bool Getrennt() const = 0;
    // The peer's address as text (TCP; empty for a local socket).
    virtual QString Gegenstelle() const = 0;
    // The socket's descriptor (-1 when there is none).
    virtual qintptr Deskriptor() const = 0;
    virtual QString Fehlertext() const = 0;
    // Whether the peer refused the connection (nothing listens there): no
    // wait makes it come.
    virtual bool Abgelehnt() const = 0;

    // Closes after the buffered data are written.
    virtual void Trennen() = 0;
    // Closes at once, dropping what is buffered.
    virtual void Abbrechen() = 0;
};

// A server that takes connections.
class Server
{
public:
    virtual ~Server() = default;

    // A connection waits to be taken (newConnection).
    std::function<void()> Bei_Verbindung;

    virtual bool Lauscht() const = 0;
    // The TCP port it listens on (0 for a local server or when not
    // listening).
    virtual quint16 Port() const = 0;
    virtual QString Fehlertext() const = 0;
    // The next waiting connection; none when no connection waits. It stays
    // when the server goes.
    virtual std::unique_ptr<Verbindung> Naechste_Verbindung() = 0;
    virtual void Schliessen() = 0;
};

// Where a TCP server listens.
enum class Bereich { Nur_Dieser_Rechner, Alle_Adressen };

// A TCP connection being made to host and port (Warte_Verbunden tells when
// it stands).
std::unique_ptr<Verbindung> Tcp_Verbinden(const QString &host, quint16 port);
// A connection being made to the local socket at pfad.
std::unique_ptr<Verbindung> Lokal_Verbinden(const QString &pfad);
// A TCP server on the loopback address or on all addresses; it takes at
// most `wartend` connections that were not taken yet. Lauscht() tells
// whether it could listen, Fehlertext() why not.
std::unique_ptr<Server> Tcp_Server(Bereich bereich, quint16 port, int wartend = 1);
// A local server at pfad, for this user only (nurBenutzer) or for all.
std::unique_ptr<Server> Lokaler_Server(const QString &pfad, bool nurBenutzer);
// Removes a local socket left behind at pfad.
void Lokalen_Server_Entfernen(const QString &pfad);

// The failures of an HTTP request (the values are those of Qt's
// QNetworkReply::NetworkError).
enum class Http_Fehler {
    Kein = 0,
    Verbindung_Abgelehnt = 1,
    Gegenstelle_Geschlossen = 2,
    Host_Nicht_Gefunden = 3,
    Zeitueberschreitung = 4,
    Abgebrochen = 5,
    Ssl_Fehlgeschlagen = 6,
    Voruebergehend_Kein_Netz = 7,
    Netzsitzung_Fehlgeschlagen = 8,
    Zu_Viele_Weiterleitungen = 10,
    Unsichere_Weiterleitung = 11,
    Unbekannter_Netzfehler = 99,
    Proxy_Abgelehnt = 101,
    Proxy_Geschlossen = 102,
    Proxy_Nicht_Gefunden = 103,
    Proxy_Zeitueberschreitung = 104,
    Proxy_Anmeldung_Verlangt = 105,
    Inhalt_Nicht_Gefunden = 203,
    Sonstiger = -1,
};

struct Http_Anfrage {
    QUrl Adresse;
    // The transfer timeout (0: Qt's).
    int Zeitlimit_ms = 0;
    QString Programmkennung; // User-Agent, when given
    QString Inhaltstyp; // Content-Type, when given
    QList<QPair<QByteArray, QByteArray>> Kopfzeilen;
    // The proxy: Qt's default when not set; a proxy without server means
    // none.
    struct Proxy {
        QString Server;
        quint16 Port = 0;
        QString Benutzer;
        QString Passwort;
    };
    std::optional<Proxy> Proxy_Einstellung;
    // A POST of one form field (multipart/form-data) instead of a GET.
    std::optional<QPair<QString, QByteArray>> Formularfeld;
};

// One running HTTP request; destroying it cancels it.
class Http_Abruf
{
public:
    virtual ~Http_Abruf() = default;

    // The request ended (finished) / a piece of the body went out.
    std::function<void()> Bei_Ende;
    std::function<void(qint64 gesandt, qint64 gesamt)> Bei_Hochladen;

    virtual bool Fertig() const = 0;
    virtual Http_Fehler Fehler() const = 0;
    virtual QString Fehlertext() const = 0;
    // The HTTP status and its reason phrase (0 and empty without answer).
    virtual int Status() const = 0;
    virtual QString Statusgrund() const = 0;
    virtual QByteArray Inhalt() = 0;
    virtual void Abbrechen() = 0;
};

std::unique_ptr<Http_Abruf> Http_Starten(const Http_Anfrage &anfrage);

// Whether a text is an IPv4 or IPv6 address.
bool Ist_Adresse(const QString &text);
// Whether a peer may connect: this machine always, others when their address
// is one of `erlaubt` (IPv4 also in its IPv6 form).
bool Peer_Erlaubt(const QString &peer, const QStringList &erlaubt);
// The addresses of a host name (blocking name lookup); empty when unknown.
QStringList Adressen_Von(const QString &host);
// Whether all these addresses are this machine's loopback (also when there
// are none).
bool Alle_Lokal(const QStringList &adressen);
// Whether the network reaches the internet; true when the system does not
// tell.
bool Internet_Erreichbar();

} // namespace qz::netz
