#include "gis/gis_eingang_server.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace qz {

// The state of one conversation.
struct GisDdeServer::Gespraech {
    QByteArray puffer;
    bool themaOffen = false;
    int erwarteteZeilen = -1; // -1: no macro under way
    bool abgewiesen = false; // the rest of the conversation is ignored
    QStringList zeilen;
    qsizetype zeilenBytes = 0; // bytes of the lines of the unfinished macro
};

namespace {

void antworten(QLocalSocket *socket, const QString &text)
{
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(text.toUtf8() + '\n');
    socket->flush();
}

// Whether the process at the other end runs as this program's user.
bool gleicherBenutzer(QLocalSocket *socket)
{
#ifdef Q_OS_LINUX
    ucred cred {};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == geteuid();
#else
    // elsewhere the socket's user-only access is the guard
    Q_UNUSED(socket);
    return true;
#endif
}

} // namespace

GisDdeServer::GisDdeServer(QObject *parent)
    : QObject(parent)
{ }

GisDdeServer::~GisDdeServer()
{
    Beenden();
}

QString GisDdeServer::Socketpfad(const QString &dienst)
{
    if (QFileInfo(dienst).isAbsolute())
        return dienst;
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        return QString();
    return QDir(ordner).filePath(dienst);
}

QString GisDdeServer::Dienstname()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool GisDdeServer::Aktiv() const
{
    return m_server && m_server->isListening();
}

bool GisDdeServer::Starten(const QString &dienst, const QString &thema)
{
    Beenden();
    const QString pfad = Socketpfad(dienst);
    if (pfad.isEmpty() || thema.isEmpty()) {
        qWarning().noquote() << "GIS-Eingang: kein Laufzeitordner des Benutzers, kein Thema angeboten.";
        return false;
    }
    {
        // a program that answers on the name holds it; a socket without an
        // answer is left over from an ended run
        QLocalSocket probe;
        probe.connectToServer(pfad);
        if (probe.waitForConnected(1000)) {
            probe.disconnectFromServer();
            qWarning().noquote() << "GIS-Eingang:" << pfad << "wird bereits von einem anderen Programm verwendet.";
            return false;
        }
    }
    QLocalServer::removeServer(pfad);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(pfad)) {
        qWarning().noquote() << "GIS-Eingang:" << pfad << "kann nicht angeboten werden:" << server->errorString();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &GisDdeServer::neueVerbindung);
    m_server = std::move(server);
    m_pfad = pfad;
    m_thema = thema;
    return true;
}

void GisDdeServer::Beenden()
{
    if (!m_server)
        return;
    m_server->close(); // also removes the socket file
    m_server.reset();
    m_auftraege.clear();
    m_thema.clear();
    m_pfad.clear();
}

void GisDdeServer::neueVerbindung()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!gleicherBenutzer(socket)) {
            qWarning().noquote() << "GIS-Eingang: Verbindung eines anderen Benutzers abgewiesen.";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (m_gespraeche.size() >= kMaxVerbindungen) {
            qWarning().noquote() << "GIS-Eingang: zu viele Verbindungen, eine weitere abgewiesen.";
            antworten(socket, QStringLiteral("FEHLER Zu viele Verbindungen."));
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
            continue;
        }
        m_gespraeche.insert(socket, new Gespraech);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lesen(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { delete m_gespraeche.take(socket); });
        if (socket->bytesAvailable() > 0)
            lesen(socket);
    }
}

void GisDdeServer::abweisen(QLocalSocket *socket, const QString &text)
{
    if (Gespraech *g = m_gespraeche.value(socket)) {
        g->abgewiesen = true;
        g->puffer.clear();
        g->zeilen.clear();
        g->zeilenBytes = 0;
    }
    antworten(socket, QStringLiteral("FEHLER ") + text);
    socket->disconnectFromServer();
}

void GisDdeServer::lesen(QLocalSocket *socket)
{
    Gespraech *g = m_gespraeche.value(socket);
    if (!g)
        return;
    // a macro may end the conversation while it runs
    const QPointer<QLocalSocket> wache(socket);
    if (g->abgewiesen) {
        socket->readAll();
        return;
    }
    g->puffer += socket->readAll();
    for (;;) {
        // input not yet taken as a whole macro is held in memory: limited
        if (g->zeilenBytes + g->puffer.size() > kMaxUnvollstaendig) {
            qWarning().noquote() << "GIS-Eingang: Makro zu lang, Verbindung getrennt.";
            abweisen(socket, QStringLiteral("Das Makro ist zu lang."));
            return;
        }
        const qsizetype ende = g->puffer.indexOf('\n');
        if (ende < 0) {
            if (g->puffer.size() > kMaxZeilenlaenge)
                abweisen(socket, QStringLiteral("Die Zeile ist zu lang."));
            return;
        }
        if (ende > kMaxZeilenlaenge) {
            abweisen(socket, QStringLiteral("Die Zeile ist zu lang."));
            return;
        }
        QByteArray roh = g->puffer.left(ende);
        g->puffer.remove(0, ende + 1);
        if (roh.endsWith('\r'))
            roh.chop(1);
        const QString zeile = QString::fromUtf8(roh);

        if (g->erwarteteZeilen >= 0) {
            g->zeilen << zeile;
            g->zeilenBytes += roh.size() + 1;
            if (g->zeilen.size() == g->erwarteteZeilen) {
                m_auftraege << Auftrag {socket, g->zeilen};
                g->zeilen.clear();
                g->zeilenBytes = 0;
                g->erwarteteZeilen = -1;
                abarbeiten();
                if (!wache)
                    return;
            }
            continue;
        }
        if (zeile.startsWith(QLatin1String("THEMA "))) {
            if (zeile.mid(6).compare(m_thema, Qt::CaseInsensitive) != 0) {
                abweisen(socket, QStringLiteral("Das Thema ist nicht bekannt."));
                return;
            }
            g->themaOffen = true;
            antworten(socket, QStringLiteral("OK"));
            continue;
        }
        if (zeile.startsWith(QLatin1String("MAKRO "))) {
            if (!g->themaOffen) {
                abweisen(socket, QStringLiteral("Es wurde kein Thema geöffnet."));
                return;
            }
            bool ok = false;
            const int n = zeile.mid(6).toInt(&ok);
            if (!ok || n < 0 || n > kMaxMakrozeilen) {
                abweisen(socket, QStringLiteral("Die Zeilenzahl des Makros ist ungültig."));
                return;
            }
            if (n == 0) {
                m_auftraege << Auftrag {socket, {}};
                abarbeiten();
                if (!wache)
                    return;
            } else {
                g->erwarteteZeilen = n;
            }
            continue;
        }
        abweisen(socket, QStringLiteral("Unbekannter Befehl."));
        return;
    }
}

void GisDdeServer::abarbeiten()
{
    // a macro that arrives while one runs (its messages are modal) waits
    if (m_laeuft)
        return;
    m_laeuft = true;
    // the program may end while a macro shows a message; then the server is
    // gone when the macro returns
    const QPointer<GisDdeServer> selbst(this);
    while (!m_auftraege.isEmpty()) {
        const Auftrag a = m_auftraege.takeFirst();
        // a refused macro is answered with its reason on one line
        QString antwort = QStringLiteral("OK");
        try {
            if (makroAusfuehren) {
                const auto ausfuehren = makroAusfuehren;
                ausfuehren(a.zeilen);
            }
        } catch (const std::exception &e) {
            const QString grund = QString::fromUtf8(e.what()).simplified();
            qWarning().noquote() << "GIS-Eingang: Makro abgewiesen:" << grund;
            antwort = QStringLiteral("FEHLER ") + grund;
        }
        if (!selbst)
            return;
        antworten(a.socket, antwort);
    }
    m_laeuft = false;
}

QString GisDdeServer::Sende_Makro(const QString &dienst, const QString &thema, const QStringList &zeilen,
                                  int wartezeitMs)
{
    const QString pfad = Socketpfad(dienst);
    if (pfad.isEmpty())
        return QStringLiteral("FEHLER Der Laufzeitordner des Benutzers ist nicht bekannt.");
    QLocalSocket socket;
    socket.connectToServer(pfad);
    if (!socket.waitForConnected(wartezeitMs))
        return QStringLiteral("FEHLER Tarnholt-Quendra ist nicht erreichbar: ") + socket.errorString();

    auto antwort = [&socket, wartezeitMs]() -> QString {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(wartezeitMs))
                return QStringLiteral("FEHLER Keine Antwort von Tarnholt-Quendra.");
        }
        QByteArray zeile = socket.readLine();
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        return QString::fromUtf8(zeile);
    };
    auto senden = [&socket](const QString &zeile) { socket.write(zeile.toUtf8() + '\n'); };

    senden(QStringLiteral("THEMA ") + thema);
    socket.flush();
    const QString themaAntwort = antwort();
    if (themaAntwort != QLatin1String("OK"))
        return themaAntwort;
    senden(QStringLiteral("MAKRO ") + QString::number(zeilen.size()));
    for (const QString &z : zeilen) {
        QString einzeilig = z;
        einzeilig.replace(QLatin1Char('\n'), QLatin1Char(' '));
        senden(einzeilig);
    }
    socket.flush();
    const QString ergebnis = antwort();
    socket.disconnectFromServer();
    return ergebnis;
}

} // namespace qz
