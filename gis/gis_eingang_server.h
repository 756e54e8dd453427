#pragma once

// The entry through which outside GIS programs hand a selection to the
// running main program: a local socket that stands in for the classic
// DDE server. The service name is the name of the program file without
// extension; the socket lies in the user's runtime folder (a folder only
// the user can enter), is created for the user alone, and a connecting
// process of another user is turned away. One run offers one server with at
// most one topic; a second run finds the name in use and offers none.
//
// Conversation (UTF-8 text, lines end with "\n", a "\r" before it is
// dropped):
//   client: "THEMA <topic>"                 server: "OK" or "FEHLER <text>"
//   client: "MAKRO <n>", then n lines       server: "OK" once the macro ran,
//                                           or "FEHLER <text>"; "OK" at once
//                                           when the macro asks the clerk
// A conversation may carry several macros; the topic must come first and is
// compared regardless of case. Macros run on the user-interface thread one
// at a time in the order they arrived; "OK" is the acknowledgement of the
// execute request and says nothing about what the macro found.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qz {

namespace netz {
class Server;
class Verbindung;
} // namespace netz

class GisDdeServer : public QObject
{
    Q_OBJECT
public:
    explicit GisDdeServer(QObject *parent = nullptr);
    ~GisDdeServer() override;

    // The socket of a service in the user's runtime folder.
    static QString Socketpfad(const QString &dienst);
    // The service name of this program: its file name without extension.
    static QString Dienstname();

    // Offers the topic under the service name; false (and a log line) when
    // the runtime folder is missing or another running program holds the
    // name. A socket left behind by an ended run is replaced.
    bool Starten(const QString &dienst, const QString &thema);
    // Unhooks the conversation and removes the socket.
    void Beenden();

    bool Aktiv() const;
    QString Thema() const { return m_thema; }
    QString Pfad() const { return m_pfad; }

    // Runs one macro (the lines of the execute request).
    std::function<void(const QStringList &zeilen)> makroAusfuehren;
    // Called by the running macro before it asks the clerk: its request is
    // answered "OK" now, so that the GIS program does not wait for the
    // clerk. Whether that happened for the running macro (what it refuses
    // afterwards can no longer go back on the socket).
    void Vorab_Bestaetigen();
    bool Vorab_Bestaetigt() const { return m_laeuft && m_vorabBestaetigt; }

    // The client side, for GIS programs and their bridges: connects to the
    // service (a name, or a full socket path), opens the topic, sends one
    // macro and waits for the answer. Returns the server's answer ("OK",
    // "FEHLER ...") or a German text that begins with "FEHLER" when the
    // connection failed. Blocks; call it outside the server's thread.
    static QString Sende_Makro(const QString &dienst, const QString &thema, const QStringList &zeilen,
                               int wartezeitMs = 30000);

    // Limits of one conversation: the length of a line, the lines of a
    // macro and the bytes of input not yet taken as a whole macro.
    static constexpr qsizetype kMaxZeilenlaenge = 64 * 1024;
    static constexpr int kMaxMakrozeilen = 100000;
    static constexpr qsizetype kMaxUnvollstaendig = 1024 * 1024;
    // Conversations at once; a further connection is turned away.
    static constexpr int kMaxVerbindungen = 16;

private:
    struct Gespraech;
    // A macro to run and the conversation to answer (a number, as the
    // conversation may end before the macro ran).
    struct Auftrag {
        quint64 gespraech = 0;
        QStringList zeilen;
    };

    void neueVerbindung();
    void lesen(quint64 nummer);
    void abweisen(Gespraech &g, const QString &text);
    void abarbeiten();
    void antworten(quint64 nummer, const QString &text);

    std::unique_ptr<netz::Server> m_server;
    QString m_pfad;
    QString m_thema;
    QHash<quint64, std::shared_ptr<Gespraech>> m_gespraeche;
    quint64 m_naechsteNummer = 0;
    QList<Auftrag> m_auftraege;
    bool m_laeuft = false;
    quint64 m_aktuellesGespraech = 0; // of the running macro
    bool m_vorabBestaetigt = false;
};

} // namespace qz
