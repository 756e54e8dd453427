#pragma once

// One exchange with a graphics system over TCP: the document goes to the
// graphics system (Server_IP, Server_Port), then the graphics system
// connects back to Client_Port and sends its answer as lines, ending the
// answer by closing its connection.
//
// Connecting: an attempt every 500 ms, each on the user-interface thread,
// until TimeOut_Verbindungsaufbau seconds after the start; then the attempts
// end with "Verbindungsaufbau fehlgeschlagen!". A refused connection ends
// them at once: nothing listens on the port, and waiting would not change it. Waiting: the answer server
// listens on loopback when the graphics system is this machine, otherwise on
// every address but admits only the graphics system's addresses; it takes
// one connection at a time and one answer per document, and stops when
// TimeOut_Antwort seconds have passed. Everything runs on the
// user-interface thread, driven by timers and socket events.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace qz::netz {
class Server;
class Verbindung;
} // namespace qz::netz

class TGrafikverbindung : public QObject
{
    Q_OBJECT
public:
    struct Einstellungen {
        QString Server_IP = QStringLiteral("localhost");
        int Server_Port = 5211;
        int Client_Port = 5212;
        int TimeOut_Verbindungsaufbau = 15;
        int TimeOut_Antwort = 600;
    };
    enum class Zustand { Bereit, Verbindet, Wartet, Beantwortet };

    explicit TGrafikverbindung(Einstellungen e, QObject *parent = nullptr);
    ~TGrafikverbindung() override;

    // "Verbindung aufbauen": the first attempt 500 ms from now.
    void Starten(const QByteArray &dokument);
    // Ends the attempts ("Abbruch Verbindungsaufbau") or the wait.
    void Abbrechen();
    // Stops the server and the timers (the window closes).
    void Beenden();

    Zustand Aktueller_Zustand() const { return m_zustand; }
    const Einstellungen &Werte() const { return m_e; }
    int Versuche() const { return m_versuche; }
    // Whether the attempts ended because the graphics system refused the
    // connection (nothing listens on its port) rather than at the time-out.
    bool Abgelehnt() const { return m_abgelehnt; }
    quint16 Antwortport() const;

    // What the window shows: the status line with the progress bar (value;
    // hidden when sichtbar is false).
    std::function<void(const QString &status, int fortschritt, int maximum, bool sichtbar)> Status;
    // The attempts ran out or the connection was refused
    // ("Verbindungsaufbau fehlgeschlagen!" is the window's message).
    std::function<void()> Fehlgeschlagen;
    // An answer connection began / ended with its text (lines each ended by
    // CR LF).
    std::function<void()> Antwort_Beginnt;
    std::function<void(const QByteArray &antwort)> Antwort;
    // The answer wait reached TimeOut_Antwort; the server no longer listens.
    std::function<void()> Antwort_Abgelaufen;
    // The clock (settable for tests).
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

private:
    int vergangen() const;
    void versuch();
    void warten();
    void neueVerbindung();
    void stopServer();
    void status(const QString &text, int wert, bool sichtbar = true);

    Einstellungen m_e;
    Zustand m_zustand = Zustand::Bereit;
    QByteArray m_dokument;
    QDateTime m_start;
    QTimer m_timerVerbindung;
    QTimer m_timerAntwort;
    std::unique_ptr<qz::netz::Server> m_server;
    std::unique_ptr<qz::netz::Verbindung> m_antwort;
    QByteArray m_puffer;
    // the graphics system's addresses: an answer may come from them or from
    // this machine
    QStringList m_grafiksystem;
    int m_versuche = 0;
    bool m_abgelehnt = false;
};
