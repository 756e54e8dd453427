#include "gis/tcp/tgrafikverbindung.h"

#include <QDebug>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>

TGrafikverbindung::TGrafikverbindung(Einstellungen e, QObject *parent)
    : QObject(parent)
    , m_e(std::move(e))
{
    m_timerVerbindung.setInterval(500);
    m_timerVerbindung.setSingleShot(true);
    m_timerAntwort.setInterval(500);
    connect(&m_timerVerbindung, &QTimer::timeout, this, &TGrafikverbindung::versuch);
    connect(&m_timerAntwort, &QTimer::timeout, this, &TGrafikverbindung::warten);
}

TGrafikverbindung::~TGrafikverbindung()
{
    Beenden();
}

int TGrafikverbindung::vergangen() const
{
    return int(m_start.secsTo(Jetzt()));
}

void TGrafikverbindung::status(const QString &text, int wert, bool sichtbar)
{
    if (Status)
        Status(text, wert, m_zustand == Zustand::Verbindet ? m_e.TimeOut_Verbindungsaufbau : m_e.TimeOut_Antwort,
               sichtbar);
}

quint16 TGrafikverbindung::Antwortport() const
{
    return m_server && m_server->isListening() ? m_server->serverPort() : 0;
}

void TGrafikverbindung::Starten(const QByteArray &dokument)
{
    Beenden();
    m_dokument = dokument;
    m_start = Jetzt();
    m_versuche = 0;
    m_zustand = Zustand::Verbindet;
    status(QStringLiteral("Status:"), m_e.TimeOut_Verbindungsaufbau);
    // the graphics system's addresses: only they may answer
    m_grafiksystem = QHostInfo::fromName(m_e.Server_IP).addresses();
    m_timerVerbindung.start();
}

void TGrafikverbindung::versuch()
{
    if (m_zustand != Zustand::Verbindet)
        return;
    const int rest = m_e.TimeOut_Verbindungsaufbau - vergangen();
    if (rest < 0) {
        m_zustand = Zustand::Bereit;
        status(QStringLiteral("Status: Timeout: Server hat nicht geantwortet."), 0);
        if (Fehlgeschlagen)
            Fehlgeschlagen();
        return;
    }
    ++m_versuche;
    status(QStringLiteral("Status: Verbindungsaufbau zu Server (Wartezeit : %1 sec.)").arg(rest), rest);
    QTcpSocket client;
    client.connectToHost(m_e.Server_IP, quint16(m_e.Server_Port));
    bool gesendet = client.waitForConnected(1000);
    if (gesendet) {
        client.write(m_dokument);
        while (gesendet && client.bytesToWrite() > 0)
            gesendet = client.waitForBytesWritten(2000);
    }
    if (gesendet) {
        m_puffer.clear();
        const bool lokal = m_grafiksystem.isEmpty()
                           || std::all_of(m_grafiksystem.begin(), m_grafiksystem.end(),
                                          [](const QHostAddress &a) { return a.isLoopback(); });
        m_server = std::make_unique<QTcpServer>();
        m_server->setMaxPendingConnections(1);
        connect(m_server.get(), &QTcpServer::newConnection, this, &TGrafikverbindung::neueVerbindung);
        gesendet = m_server->listen(lokal ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any),
                                    quint16(m_e.Client_Port));
        if (!gesendet)
            m_server.reset();
    }
    client.disconnectFromHost();
    if (client.state() != QAbstractSocket::UnconnectedState)
        client.waitForDisconnected(1000);
    if (!gesendet) {
        // no message: the next attempt in 500 ms
        m_timerVerbindung.start();
        return;
    }
    m_zustand = Zustand::Wartet;
    const int antwortRest = m_e.TimeOut_Antwort - (m_e.TimeOut_Verbindungsaufbau - rest);
    status(QStringLiteral("Status: Warte auf Antwort vom Server (Wartezeit : %1 sec.)").arg(antwortRest), antwortRest);
    m_timerAntwort.start();
}

void TGrafikverbindung::warten()
{
    const int rest = m_e.TimeOut_Antwort - vergangen();
    if (rest < 0) {
        // the wait ends: no answer is taken any more
        m_timerAntwort.stop();
        stopServer();
        m_zustand = Zustand::Bereit;
        status(QStringLiteral("Status: Timeout: keine Antwort vom Server erhalten."), 0, false);
        if (Antwort_Abgelaufen)
            Antwort_Abgelaufen();
        return;
    }
    status(QStringLiteral("Status: Warte auf Antwort vom Server (Wartezeit : %1 sec.)").arg(rest), rest);
}

bool TGrafikverbindung::Peer_Erlaubt(const QHostAddress &peer, const QList<QHostAddress> &grafiksystem)
{
    if (peer.isLoopback())
        return true;
    for (const QHostAddress &a : grafiksystem)
        if (peer.isEqual(a, QHostAddress::TolerantConversion))
            return true;
    return false;
}

void TGrafikverbindung::neueVerbindung()
{
    while (QTcpSocket *s = m_server ? m_server->nextPendingConnection() : nullptr) {
        // the connection outlives the server, which stops after the answer
        s->setParent(this);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // one answer connection at a time, from the graphics system only
        if (m_antwort || !Peer_Erlaubt(s->peerAddress(), m_grafiksystem)) {
            qWarning().noquote() << "Grafiksystem: Verbindung von" << s->peerAddress().toString() << "abgewiesen";
            s->abort();
            continue;
        }
        m_antwort = s;
        m_puffer.clear();
        if (Antwort_Beginnt)
            Antwort_Beginnt();
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            m_puffer += s->readAll();
            if (m_puffer.size() > 64 * 1024 * 1024)
                s->abort();
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            m_puffer += s->readAll();
            // one answer per document
            m_timerAntwort.stop();
            stopServer();
            m_zustand = Zustand::Beantwortet;
            QByteArray text;
            for (QByteArray zeile : m_puffer.split('\n')) {
                if (zeile.endsWith('\r'))
                    zeile.chop(1);
                text += zeile + "\r\n";
            }
            if (m_puffer.endsWith('\n'))
                text.chop(2);
            status(QStringLiteral("Status: Antwort vom Server erhalten."), 0, false);
            if (Antwort)
                Antwort(text);
        });
    }
}

void TGrafikverbindung::Abbrechen()
{
    if (m_zustand == Zustand::Verbindet) {
        m_timerVerbindung.stop();
        m_zustand = Zustand::Bereit;
        status(QStringLiteral("Status: Abbruch Verbindungsaufbau."), 0);
        return;
    }
    m_timerAntwort.stop();
    stopServer();
    m_zustand = Zustand::Bereit;
    status(QStringLiteral("Status: Manueller Abbruch der Verbindung."), 0, false);
}

void TGrafikverbindung::stopServer()
{
    if (!m_server)
        return;
    m_server->close();
    // a signal of the server may be on the stack
    m_server.release()->deleteLater();
}

void TGrafikverbindung::Beenden()
{
    m_timerVerbindung.stop();
    m_timerAntwort.stop();
    stopServer();
    if (m_antwort)
        m_antwort->abort();
}
