// The network module: the interfaces of netz.h over Qt Network.
#include "platform/netz/netz_modul.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QHttpMultiPart>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace qz::netz;

namespace {

// Callbacks of this module running on this thread: an object destroyed
// meanwhile may be the one whose signal is on the stack, so its Qt object
// is deleted later.
thread_local int t_rueckrufe = 0;

// Runs a callback so that it may destroy the object it belongs to. After the call only the local
// copy and the thread's counter are touched, and the arguments are taken by value, so none of them
// can refer into the destroyed object.
template <class F, class... A>
void rufen(const F &rueckruf, A... argumente)
{
    // a copy: the callback may destroy the object that holds it
    const F f = rueckruf;
    // A callback that nobody set is an empty std::function, and calling that would throw.
    if (!f)
        return;
    // The destructor lowers the count even when the callback throws. Callbacks can nest: a
    // blocking wait inside one may raise the count to 2, and it must fall back to 1, not 0, while
    // the outer one still runs.
    struct Zaehlung {
        Zaehlung() { ++t_rueckrufe; }
        ~Zaehlung() { --t_rueckrufe; }
    } zaehlung;
    f(argumente...);
}

// Ends the life of a Qt object owned by one of the classes below. With the count at 0 it is
// deleted at once, which needs no running event loop; inside a callback deleteLater leaves it
// alive until control is back in the loop, because its signal may still be returning through it.
void freigeben(QObject *o)
{
    if (!o)
        return;
    if (t_rueckrufe > 0)
        o->deleteLater();
    else
        delete o;
}

// A connection over a QTcpSocket or a QLocalSocket.
template <class S>
class SocketVerbindung final : public Verbindung
{
    static constexpr bool kTcp = std::is_same_v<S, QTcpSocket>;

public:
    // Takes ownership of the socket, whether it was just made or came from a server. The lambdas
    // hold this, so the object must stay at its address; they read the callbacks when the signal
    // arrives, so these can be set after construction.
    explicit SocketVerbindung(S *socket)
        : m_socket(socket)
    {
        // A socket from nextPendingConnection is a child of its server. Left so, it would be
        // deleted with the server and then once more by this object.
        m_socket->setParent(nullptr);
        QObject::connect(m_socket, &S::readyRead, &m_kontext, [this] { rufen(Bei_Daten); });
        QObject::connect(m_socket, &S::disconnected, &m_kontext, [this] { rufen(Bei_Trennung); });
    }
    ~SocketVerbindung() override
    {
        // Must come first: closing the socket can emit disconnected, which would call Bei_Trennung
        // on a half-destroyed object. A socket deleted later also outlives this one.
        QObject::disconnect(m_socket, nullptr, &m_kontext, nullptr);
        freigeben(m_socket);
    }

    bool Warte_Verbunden(int ms) override { return m_socket->waitForConnected(ms); }
    bool Warte_Daten(int ms) override { return m_socket->waitForReadyRead(ms); }
    bool Warte_Geschrieben(int ms) override { return m_socket->waitForBytesWritten(ms); }
    bool Warte_Getrennt(int ms) override { return m_socket->waitForDisconnected(ms); }
    qint64 Schreiben(const QByteArray &daten) override { return m_socket->write(daten); }
    void Senden() override { m_socket->flush(); }
    QByteArray Alles_Lesen() override { return m_socket->readAll(); }
    bool Zeile_Bereit() const override { return m_socket->canReadLine(); }
    QByteArray Zeile_Lesen() override { return m_socket->readLine(); }
    qint64 Lesbar() const override { return m_socket->bytesAvailable(); }
    qint64 Zu_Schreiben() const override { return m_socket->bytesToWrite(); }
    bool Verbunden() const override
    {
        // The two socket classes have different state enums, so the branch is chosen at compile
        // time; the other one is not even compiled for this S.
        if constexpr (kTcp)
            return m_socket->state() == QAbstractSocket::ConnectedState;
        else
            return m_socket->state() == QLocalSocket::ConnectedState;
    }
    bool Getrennt() const override
    {
        if constexpr (kTcp)
            return m_socket->state() == QAbstractSocket::UnconnectedState;
        else
            return m_socket->state() == QLocalSocket::UnconnectedState;
    }
    QString Gegenstelle() const override
    {
        if constexpr (kTcp)
            return m_socket->peerAddress().toString();
        else
            return QString();
    }
    qintptr Deskriptor() const override { return m_socket->socketDescriptor(); }
    QString Fehlertext() const override { return m_socket->errorString(); }
    bool Abgelehnt() const override
    {
        // A missing socket file counts as refused for a local socket, since nothing listens there
        // either.
        if constexpr (kTcp)
            return m_socket->error() == QAbstractSocket::ConnectionRefusedError;
        else
            return m_socket->error() == QLocalSocket::ConnectionRefusedError
                   || m_socket->error() == QLocalSocket::ServerNotFoundError;
    }
    void Trennen() override
    {
        if constexpr (kTcp)
            m_socket->disconnectFromHost();
        else
            m_socket->disconnectFromServer();
    }
    void Abbrechen() override { m_socket->abort(); }

private:
    S *m_socket;
    QObject m_kontext;
};

// A server over a QTcpServer or a QLocalServer.
template <class S>
class SocketServer final : public Server
{
public:
    explicit SocketServer(S *server)
        : m_server(server)
    {
        QObject::connect(m_server, &S::newConnection, &m_kontext, [this] { rufen(Bei_Verbindung); });
    }
    // Closes the server explicitly, because inside a callback its deletion is put off and it would
    // go on listening until then.
    ~SocketServer() override
    {
        QObject::disconnect(m_server, nullptr, &m_kontext, nullptr);
        m_server->close();
        freigeben(m_server);
    }

    bool Lauscht() const override { return m_server->isListening(); }
    quint16 Port() const override
    {
        // For a server asked to listen on port 0 this is the port the system picked.
        if constexpr (std::is_same_v<S, QTcpServer>)
            return m_server->isListening() ? m_server->serverPort() : 0;
        else
            return 0;
    }
    QString Fehlertext() const override { return m_server->errorString(); }
    std::unique_ptr<Verbindung> Naechste_Verbindung() override
    {
        // The pointer is a QTcpSocket or a QLocalSocket depending on S, and the connection's
        // template argument is taken from it. One newConnection signal may stand for several
        // waiting sockets, so callers can ask again until they get null.
        auto *socket = m_server->nextPendingConnection();
        if (!socket)
            return nullptr;
        return std::make_unique<SocketVerbindung<std::remove_pointer_t<decltype(socket)>>>(socket);
    }
    void Schliessen() override { m_server->close(); }

private:
    S *m_server;
    QObject m_kontext;
};

// The failures of netz.h and Qt's: their values must stay the same.
constexpr std::pair<Http_Fehler, QNetworkReply::NetworkError> kBenannteFehler[] = {
    {Http_Fehler::Kein, QNetworkReply::NoError},
    {Http_Fehler::Verbindung_Abgelehnt, QNetworkReply::ConnectionRefusedError},
    {Http_Fehler::Gegenstelle_Geschlossen, QNetworkReply::RemoteHostClosedError},
    {Http_Fehler::Host_Nicht_Gefunden, QNetworkReply::HostNotFoundError},
    {Http_Fehler::Zeitueberschreitung, QNetworkReply::TimeoutError},
    {Http_Fehler::Abgebrochen, QNetworkReply::OperationCanceledError},
    {Http_Fehler::Ssl_Fehlgeschlagen, QNetworkReply::SslHandshakeFailedError},
    {Http_Fehler::Voruebergehend_Kein_Netz, QNetworkReply::TemporaryNetworkFailureError},
    {Http_Fehler::Netzsitzung_Fehlgeschlagen, QNetworkReply::NetworkSessionFailedError},
    {Http_Fehler::Zu_Viele_Weiterleitungen, QNetworkReply::TooManyRedirectsError},
    {Http_Fehler::Unsichere_Weiterleitung, QNetworkReply::InsecureRedirectError},
    {Http_Fehler::Unbekannter_Netzfehler, QNetworkReply::UnknownNetworkError},
    {Http_Fehler::Proxy_Abgelehnt, QNetworkReply::ProxyConnectionRefusedError},
    {Http_Fehler::Proxy_Geschlossen, QNetworkReply::ProxyConnectionClosedError},
    {Http_Fehler::Proxy_Nicht_Gefunden, QNetworkReply::ProxyNotFoundError},
    {Http_Fehler::Proxy_Zeitueberschreitung, QNetworkReply::ProxyTimeoutError},
    {Http_Fehler::Proxy_Anmeldung_Verlangt, QNetworkReply::ProxyAuthenticationRequiredError},
    {Http_Fehler::Inhalt_Nicht_Gefunden, QNetworkReply::ContentNotFoundError},
};
// netz.h writes the numbers out because it does not include Qt Network. The build stops here if a
// pair differs, for example if Inhalt_Nicht_Gefunden (203) no longer equals ContentNotFoundError.
static_assert(std::all_of(std::begin(kBenannteFehler), std::end(kBenannteFehler),
                          [](const auto &f) { return int(f.first) == int(f.second); }));

// One request on a network access manager of its own.
class HttpAbruf final : public Http_Abruf
{
public:
    // Builds the request from the set fields of a and starts it right away. Bei_Ende and
    // Bei_Hochladen are still empty then; the caller sets them on the returned object before going
    // back to the event loop.
    explicit HttpAbruf(const Http_Anfrage &a)
        : m_netz(new QNetworkAccessManager)
    {
        QNetworkRequest anfrage(a.Adresse);
        // Qt counts this limit anew whenever data move, so it bounds a standstill and not the
        // whole duration.
        if (a.Zeitlimit_ms > 0)
            anfrage.setTransferTimeout(a.Zeitlimit_ms);
        if (!a.Programmkennung.isEmpty())
            anfrage.setHeader(QNetworkRequest::UserAgentHeader, a.Programmkennung);
        if (!a.Inhaltstyp.isEmpty())
            anfrage.setHeader(QNetworkRequest::ContentTypeHeader, a.Inhaltstyp);
        // Set after the two headers above, so an entry named User-Agent or Content-Type replaces
        // the value from there.
        for (const auto &[name, wert] : a.Kopfzeilen)
            anfrage.setRawHeader(name, wert);
        // Without a setting the manager keeps Qt's default proxy. A setting with an empty server
        // installs NoProxy, which overrides that default.
        if (a.Proxy_Einstellung) {
            const Http_Anfrage::Proxy &p = *a.Proxy_Einstellung;
            QNetworkProxy proxy(QNetworkProxy::NoProxy);
            if (!p.Server.isEmpty()) {
                proxy = QNetworkProxy(QNetworkProxy::HttpProxy, p.Server, p.Port);
                proxy.setUser(p.Benutzer);
                proxy.setPassword(p.Passwort);
            }
            m_netz->setProxy(proxy);
        }
        if (a.Formularfeld) {
            auto *teile = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart feld;
            QString name = a.Formularfeld->first;
            // A quote would end the quoted name in the header early: a"b is sent as ab.
            name.remove(QLatin1Char('"'));
            feld.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(name));
            feld.setBody(a.Formularfeld->second);
            teile->append(feld);
            m_antwort = m_netz->post(anfrage, teile);
            // The reply reads the parts while it uploads, so they must live as long as it does; as
            // its child they are deleted with it.
            teile->setParent(m_antwort);
        } else {
            m_antwort = m_netz->get(anfrage);
        }
        QObject::connect(m_antwort, &QNetworkReply::finished, &m_kontext, [this] { rufen(Bei_Ende); });
        QObject::connect(m_antwort, &QNetworkReply::uploadProgress, &m_kontext,
                         [this](qint64 gesandt, qint64 gesamt) { rufen(Bei_Hochladen, gesandt, gesamt); });
    }
    ~HttpAbruf() override
    {
        // Cut before the abort below, because abort emits finished and would call Bei_Ende during
        // destruction.
        QObject::disconnect(m_antwort, nullptr, &m_kontext, nullptr);
        if (!m_antwort->isFinished())
            m_antwort->abort();
        // the answer belongs to the manager
        freigeben(m_netz);
    }

    bool Fertig() const override { return m_antwort->isFinished(); }
    Http_Fehler Fehler() const override
    {
        // Looks Qt's error up in the table. A status 404 arrives as ContentNotFoundError and is
        // found; a 403 arrives as ContentAccessDenied, which is not listed, and gives Sonstiger.
        for (const auto &[fehler, qt] : kBenannteFehler)
            if (qt == m_antwort->error())
                return fehler;
        return Http_Fehler::Sonstiger;
    }
    QString Fehlertext() const override { return m_antwort->errorString(); }
    int Status() const override { return m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QString Statusgrund() const override
    {
        return m_antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    // Takes the data out of the reply: a second call returns only what arrived since.
    QByteArray Inhalt() override { return m_antwort->readAll(); }
    void Abbrechen() override { m_antwort->abort(); }

private:
    QNetworkAccessManager *m_netz;
    QNetworkReply *m_antwort = nullptr;
    QObject m_kontext;
};

} // namespace

// Returns a raw pointer that the caller owns. The connection is wired up before connecting starts,
// and connectToHost returns at once; success or failure shows later, in the event loop or in
// Warte_Verbunden.
extern "C" Q_DECL_EXPORT Verbindung *qz_netz_tcp_verbinden(const QString *host, quint16 port)
{
    auto *socket = new QTcpSocket;
    auto *v = new SocketVerbindung<QTcpSocket>(socket);
    socket->connectToHost(*host, port);
    return v;
}

extern "C" Q_DECL_EXPORT Verbindung *qz_netz_lokal_verbinden(const QString *pfad)
{
    auto *socket = new QLocalSocket;
    auto *v = new SocketVerbindung<QLocalSocket>(socket);
    socket->connectToServer(*pfad);
    return v;
}

// Any non-zero bereich listens on all addresses, 0 only on IPv4 loopback. A failed listen still
// returns an object, which then answers false to Lauscht().
extern "C" Q_DECL_EXPORT Server *qz_netz_tcp_server(int bereich, quint16 port, int wartend)
{
    auto *server = new QTcpServer;
    server->setMaxPendingConnections(wartend);
    auto *s = new SocketServer<QTcpServer>(server);
    server->listen(bereich ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost), port);
    return s;
}

extern "C" Q_DECL_EXPORT Server *qz_netz_lokaler_server(const QString *pfad, int nurBenutzer)
{
    auto *server = new QLocalServer;
    // The option takes effect in listen, so it must be set before that call.
    if (nurBenutzer)
        server->setSocketOptions(QLocalServer::UserAccessOption);
    auto *s = new SocketServer<QLocalServer>(server);
    server->listen(*pfad);
    return s;
}

// On Unix this removes the socket file even while a server listens on it, after which new clients
// no longer find that server.
extern "C" Q_DECL_EXPORT void qz_netz_lokal_entfernen(const QString *pfad)
{
    QLocalServer::removeServer(*pfad);
}

// The request is read only while the constructor runs, so it need not outlive this call.
extern "C" Q_DECL_EXPORT Http_Abruf *qz_netz_http(const Http_Anfrage *anfrage)
{
    return new HttpAbruf(*anfrage);
}

extern "C" Q_DECL_EXPORT int qz_netz_ist_adresse(const QString *text)
{
    return QHostAddress(*text).isNull() ? 0 : 1;
}

// The order of the tests matters: text that is no address is turned away first, then loopback is
// let in, even with an empty list, and only then does the list decide.
extern "C" Q_DECL_EXPORT int qz_netz_peer_erlaubt(const QString *peer, const QStringList *erlaubt)
{
    const QHostAddress p(*peer);
    if (p.isNull())
        return 0;
    if (p.isLoopback())
        return 1;
    return std::any_of(erlaubt->begin(), erlaubt->end(),
                       [&p](const QString &e) {
                           // Entries are parsed, not looked up, so a host name in the list matches
                           // nobody. The tolerant comparison makes an IPv4 entry match a peer
                           // reported as an IPv4-mapped IPv6 address, as a server on all addresses
                           // may report it.
                           const QHostAddress a(e);
                           return !a.isNull() && p.isEqual(a, QHostAddress::TolerantConversion);
                       })
               ? 1
               : 0;
}

// Replaces what the list held. A failed lookup has no addresses and leaves it empty.
extern "C" Q_DECL_EXPORT void qz_netz_adressen(const QString *host, QStringList *adressen)
{
    adressen->clear();
    for (const QHostAddress &a : QHostInfo::fromName(*host).addresses())
        *adressen << a.toString();
}

// Text that is no address is not loopback, so a single such entry gives 0. An empty list, as
// qz_netz_adressen leaves for an unknown host, gives 1.
extern "C" Q_DECL_EXPORT int qz_netz_alle_lokal(const QStringList *adressen)
{
    return std::all_of(adressen->begin(), adressen->end(),
                       [](const QString &a) { return QHostAddress(a).isLoopback(); })
               ? 1
               : 0;
}

extern "C" Q_DECL_EXPORT int qz_netz_internet()
{
    // The instance exists only once a backend is loaded, so the first call loads it and later ones
    // reuse it. Where no backend fits the system, the answer is yes.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return 1;
    QNetworkInformation *n = QNetworkInformation::instance();
    if (!n)
        return 1;
    // Reaching only the local network or site counts as no internet, while Unknown counts as yes,
    // so that a system that cannot tell blocks nothing.
    switch (n->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return 0;
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown: return 1;
    }
    return 1;
}
