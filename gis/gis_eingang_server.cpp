/*
 * Offers one topic on a local socket and runs the macros that other programs send to it as lines
 * of text. A conversation opens with "THEMA name", then sends "MAKRO n" and n lines; each command
 * is answered with "OK" or "FEHLER" and a reason. New connections are taken in by neueVerbindung,
 * their bytes are cut into lines by lesen, and whole macros wait in one queue shared by the
 * conversations, which abarbeiten works off one at a time. Conversations are looked up by number,
 * so an answer to one that has ended is dropped. Sende_Makro is the sending side of the same
 * protocol.
 */
#include "gis/gis_eingang_server.h"

#include "platform/netz/netz.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace qz {

// The state of one conversation.
struct GisDdeServer::Gespraech {
    std::unique_ptr<netz::Verbindung> verbindung;
    // Bytes received but not yet cut into lines. The end may lie inside a line or even inside a
    // UTF-8 character, so text is decoded only once the newline has arrived.
    QByteArray puffer;
    bool themaOffen = false;
    int erwarteteZeilen = -1; // -1: no macro under way
    bool abgewiesen = false; // the rest of the conversation is ignored
    bool ueberzaehlig = false; // turned away as one too many, closing
    QStringList zeilen;
    qsizetype zeilenBytes = 0; // bytes of the lines of the unfinished macro
};

namespace {

// Sends one line of the protocol. The newline is added here, so the text must not contain one, and
// a connection that is already closed is passed over silently.
void schreiben(netz::Verbindung &verbindung, const QString &text)
{
    if (!verbindung.Verbunden())
        return;
    verbindung.Schreiben(text.toUtf8() + '\n');
    verbindung.Senden();
}

// Whether the process at the other end runs as this program's user.
bool gleicherBenutzer(const netz::Verbindung &verbindung)
{
#ifdef Q_OS_LINUX
    // The kernel reports the user of the peer process. If there is no descriptor or the query
    // fails, the connection counts as foreign and is refused.
    ucred cred {};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(verbindung.Deskriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == geteuid();
#else
    // elsewhere the socket's user-only access is the guard
    Q_UNUSED(verbindung);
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

// An absolute name is used as the socket path unchanged; a plain name is placed in the user's
// runtime folder. The result is empty when there is no such folder, which both callers treat as a
// failure.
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
    // Only the last suffix is dropped: "prog.test.exe" gives "prog.test".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool GisDdeServer::Aktiv() const
{
    return m_server && m_server->Lauscht();
}

bool GisDdeServer::Starten(const QString &dienst, const QString &thema)
{
    // A repeated start first ends the earlier server with its conversations and waiting macros, so
    // at most one topic is offered by this object.
    Beenden();
    const QString pfad = Socketpfad(dienst);
    if (pfad.isEmpty() || thema.isEmpty()) {
        qWarning().noquote() << "GIS-Eingang: kein Laufzeitordner des Benutzers, kein Thema angeboten.";
        return false;
    }
    try {
        {
            // a program that answers on the name holds it; a socket without
            // an answer is left over from an ended run
            const std::unique_ptr<netz::Verbindung> probe = netz::Lokal_Verbinden(pfad);
            // The probe has to come before the socket file is removed, otherwise a second start
            // would take the name away from a program still serving it. An answer within 1000 ms
            // makes this start return false.
            if (probe->Warte_Verbunden(1000)) {
                probe->Trennen();
                qWarning().noquote() << "GIS-Eingang:" << pfad << "wird bereits von einem anderen Programm verwendet.";
                return false;
            }
        }
        netz::Lokalen_Server_Entfernen(pfad);
        std::unique_ptr<netz::Server> server = netz::Lokaler_Server(pfad, true);
        if (!server->Lauscht()) {
            qWarning().noquote() << "GIS-Eingang:" << pfad << "kann nicht angeboten werden:" << server->Fehlertext();
            return false;
        }
        server->Bei_Verbindung = [this] { neueVerbindung(); };
        m_server = std::move(server);
    } catch (const std::exception &e) {
        qWarning().noquote() << "GIS-Eingang:" << pfad << "kann nicht angeboten werden:" << QString::fromUtf8(e.what());
        return false;
    }
    // Recorded only once the server listens. lesen compares the topic a caller names with m_thema.
    m_pfad = pfad;
    m_thema = thema;
    return true;
}

void GisDdeServer::Beenden()
{
    if (!m_server)
        return;
    m_server->Schliessen(); // also removes the socket file
    m_server.reset();
    // the conversations end with the server
    m_gespraeche.clear();
    // Macros still waiting are dropped. One that is running goes on to its end, but its answer no
    // longer finds a conversation.
    m_auftraege.clear();
    m_thema.clear();
    m_pfad.clear();
}

void GisDdeServer::neueVerbindung()
{
    // Takes all connections waiting at the moment. The server is tested on each pass because a
    // macro started by lesen below may call Beenden.
    while (m_server) {
        std::unique_ptr<netz::Verbindung> verbindung = m_server->Naechste_Verbindung();
        if (!verbindung)
            break;
        if (!gleicherBenutzer(*verbindung)) {
            qWarning().noquote() << "GIS-Eingang: Verbindung eines anderen Benutzers abgewiesen.";
            verbindung->Abbrechen();
            continue;
        }
        // Counted before the new conversation is inserted, so the newcomer is turned away when
        // kMaxVerbindungen others are already open. Those turned away and still closing do not use
        // up a place.
        const auto offen = std::count_if(m_gespraeche.cbegin(), m_gespraeche.cend(),
                                         [](const std::shared_ptr<Gespraech> &g) { return !g->ueberzaehlig; });
        const quint64 nummer = ++m_naechsteNummer;
        auto g = std::make_shared<Gespraech>();
        g->verbindung = std::move(verbindung);
        // The callbacks hold the number, not the shared pointer. The conversation owns the
        // connection, so a pointer kept in the connection's own callback would form a cycle and
        // neither would be freed.
        g->verbindung->Bei_Daten = [this, nummer] { lesen(nummer); };
        g->verbindung->Bei_Trennung = [this, nummer] { m_gespraeche.remove(nummer); };
        m_gespraeche.insert(nummer, g);
        if (offen >= kMaxVerbindungen) {
            // kept until it closed, so that the answer goes out first
            qWarning().noquote() << "GIS-Eingang: zu viele Verbindungen, eine weitere abgewiesen.";
            g->ueberzaehlig = true;
            g->abgewiesen = true;
            schreiben(*g->verbindung, QStringLiteral("FEHLER Zu viele Verbindungen."));
            g->verbindung->Trennen();
            continue;
        }
        // Data that came in before Bei_Daten was set is read here, as it might not be announced
        // again.
        if (g->verbindung->Lesbar() > 0)
            lesen(nummer);
    }
}

void GisDdeServer::antworten(quint64 nummer, const QString &text)
{
    if (const std::shared_ptr<Gespraech> g = m_gespraeche.value(nummer))
        schreiben(*g->verbindung, text);
}

// Answers with the reason and ends the conversation. Since abgewiesen is set, lesen discards
// whatever still arrives, and an unfinished macro is never queued.
void GisDdeServer::abweisen(Gespraech &g, const QString &text)
{
    g.abgewiesen = true;
    g.puffer.clear();
    g.zeilen.clear();
    g.zeilenBytes = 0;
    schreiben(*g.verbindung, QStringLiteral("FEHLER ") + text);
    g.verbindung->Trennen();
}

void GisDdeServer::lesen(quint64 nummer)
{
    // held here: the conversation may end while its input is read
    const std::shared_ptr<Gespraech> g = m_gespraeche.value(nummer);
    if (!g)
        return;
    // a macro may end the conversation or the server while it runs
    const QPointer<GisDdeServer> selbst(this);
    // Has to be asked after each abarbeiten, before a member is touched again. The test of selbst
    // comes first because m_gespraeche is gone once the server object is destroyed.
    auto beendet = [&] { return !selbst || !m_gespraeche.contains(nummer); };
    if (g->abgewiesen) {
        g->verbindung->Alles_Lesen();
        return;
    }
    g->puffer += g->verbindung->Alles_Lesen();
    for (;;) {
        // input not yet taken as a whole macro is held in memory: limited
        if (g->zeilenBytes + g->puffer.size() > kMaxUnvollstaendig) {
            qWarning().noquote() << "GIS-Eingang: Makro zu lang, Verbindung getrennt.";
            abweisen(*g, QStringLiteral("Das Makro ist zu lang."));
            return;
        }
        const qsizetype ende = g->puffer.indexOf('\n');
        if (ende < 0) {
            // Without a newline yet, the line is refused as soon as it exceeds the limit;
            // otherwise the rest is awaited. With "MAK" in the buffer nothing happens until "RO 0"
            // and the newline follow.
            if (g->puffer.size() > kMaxZeilenlaenge)
                abweisen(*g, QStringLiteral("Die Zeile ist zu lang."));
            return;
        }
        if (ende > kMaxZeilenlaenge) {
            abweisen(*g, QStringLiteral("Die Zeile ist zu lang."));
            return;
        }
        QByteArray roh = g->puffer.left(ende);
        g->puffer.remove(0, ende + 1);
        if (roh.endsWith('\r'))
            roh.chop(1);
        const QString zeile = QString::fromUtf8(roh);

        // While a macro is under way, each line is content, even one that reads like "THEMA x".
        // After "MAKRO 2" the second line makes the sizes equal, the macro is queued and -1
        // switches back to commands.
        if (g->erwarteteZeilen >= 0) {
            g->zeilen << zeile;
            g->zeilenBytes += roh.size() + 1;
            if (g->zeilen.size() == g->erwarteteZeilen) {
                // Queued under the conversation's number, so the answer finds its way back even if
                // the macro has to wait behind others.
                m_auftraege << Auftrag {nummer, g->zeilen};
                g->zeilen.clear();
                g->zeilenBytes = 0;
                g->erwarteteZeilen = -1;
                abarbeiten();
                if (beendet())
                    return;
            }
            continue;
        }
        if (zeile.startsWith(QLatin1String("THEMA "))) {
            if (zeile.mid(6).compare(m_thema, Qt::CaseInsensitive) != 0) {
                abweisen(*g, QStringLiteral("Das Thema ist nicht bekannt."));
                return;
            }
            g->themaOffen = true;
            schreiben(*g->verbindung, QStringLiteral("OK"));
            continue;
        }
        if (zeile.startsWith(QLatin1String("MAKRO "))) {
            if (!g->themaOffen) {
                abweisen(*g, QStringLiteral("Es wurde kein Thema geöffnet."));
                return;
            }
            bool ok = false;
            const int n = zeile.mid(6).toInt(&ok);
            if (!ok || n < 0 || n > kMaxMakrozeilen) {
                abweisen(*g, QStringLiteral("Die Zeilenzahl des Makros ist ungültig."));
                return;
            }
            // A macro without lines is queued at once. With erwarteteZeilen at 0 the next line
            // would be taken as content, and the count, then 1, would never match.
            if (n == 0) {
                m_auftraege << Auftrag {nummer, {}};
                abarbeiten();
                if (beendet())
                    return;
            } else {
                g->erwarteteZeilen = n;
            }
            continue;
        }
        abweisen(*g, QStringLiteral("Unbekannter Befehl."));
        return;
    }
}

void GisDdeServer::abarbeiten()
{
    // a macro that arrives while one runs (its messages are modal) waits
    if (m_laeuft)
        return;
    // Kept set for the whole loop. If a modal message lets further input in, lesen only adds to
    // the queue and returns from here at once; this loop then takes the new macros in order of
    // arrival.
    m_laeuft = true;
    // the program may end while a macro shows a message; then the server is
    // gone when the macro returns
    const QPointer<GisDdeServer> selbst(this);
    while (!m_auftraege.isEmpty()) {
        const Auftrag a = m_auftraege.takeFirst();
        m_aktuellesGespraech = a.gespraech;
        m_vorabBestaetigt = false;
        // a refused macro is answered with its reason on one line
        QString antwort = QStringLiteral("OK");
        try {
            if (makroAusfuehren) {
                // Runs a copy, so the function stays alive during its own call even if the macro
                // destroys the server or replaces the member.
                const auto ausfuehren = makroAusfuehren;
                ausfuehren(a.zeilen);
            }
        } catch (const std::exception &e) {
            // Line breaks in the reason become blanks, because the caller reads one line as the
            // whole answer.
            const QString grund = QString::fromUtf8(e.what()).simplified();
            qWarning().noquote() << "GIS-Eingang: Makro abgewiesen:" << grund;
            antwort = QStringLiteral("FEHLER ") + grund;
        }
        if (!selbst)
            return;
        // Each macro gets exactly one answer. After an early "OK" the outcome is not sent, and a
        // later refusal appears only in the log.
        if (!m_vorabBestaetigt)
            antworten(a.gespraech, antwort);
    }
    m_vorabBestaetigt = false;
    m_laeuft = false;
}

// Lets a running macro answer "OK" before it has finished, so the caller need not wait for it.
// Outside a macro, or on a second call, it does nothing.
void GisDdeServer::Vorab_Bestaetigen()
{
    if (!m_laeuft || m_vorabBestaetigt)
        return;
    m_vorabBestaetigt = true;
    antworten(m_aktuellesGespraech, QStringLiteral("OK"));
}

// Sends one macro and blocks until it is answered. Failures are returned as "FEHLER" text, like
// the server's own refusals. The waiting time applies to the connection and to each wait for data
// separately, so the whole call can take longer.
QString GisDdeServer::Sende_Makro(const QString &dienst, const QString &thema, const QStringList &zeilen,
                                  int wartezeitMs)
{
    const QString pfad = Socketpfad(dienst);
    if (pfad.isEmpty())
        return QStringLiteral("FEHLER Der Laufzeitordner des Benutzers ist nicht bekannt.");
    std::unique_ptr<netz::Verbindung> socket;
    try {
        socket = netz::Lokal_Verbinden(pfad);
    } catch (const std::exception &e) {
        return QStringLiteral("FEHLER ") + QString::fromUtf8(e.what());
    }
    if (!socket->Warte_Verbunden(wartezeitMs))
        return QStringLiteral("FEHLER Tarnholt-Quendra ist nicht erreichbar: ") + socket->Fehlertext();

    auto antwort = [&socket, wartezeitMs]() -> QString {
        while (!socket->Zeile_Bereit()) {
            if (!socket->Warte_Daten(wartezeitMs))
                return QStringLiteral("FEHLER Keine Antwort von Tarnholt-Quendra.");
        }
        QByteArray zeile = socket->Zeile_Lesen();
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        return QString::fromUtf8(zeile);
    };
    auto senden = [&socket](const QString &zeile) { socket->Schreiben(zeile.toUtf8() + '\n'); };

    senden(QStringLiteral("THEMA ") + thema);
    socket->Senden();
    // The macro is sent only after the topic was accepted; a refusal is handed to the caller as it
    // came.
    const QString themaAntwort = antwort();
    if (themaAntwort != QLatin1String("OK"))
        return themaAntwort;
    senden(QStringLiteral("MAKRO ") + QString::number(zeilen.size()));
    for (const QString &z : zeilen) {
        QString einzeilig = z;
        // A newline inside an entry would upset the announced count. One entry "a\nb" sent after
        // "MAKRO 1" would end the macro at "a", and "b" would be refused as an unknown command.
        einzeilig.replace(QLatin1Char('\n'), QLatin1Char(' '));
        senden(einzeilig);
    }
    socket->Senden();
    const QString ergebnis = antwort();
    socket->Trennen();
    return ergebnis;
}

} // namespace qz
