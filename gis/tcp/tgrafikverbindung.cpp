/*
 * Delivers one document to a graphics system and collects the answer from a connection the other
 * side opens. Starten starts a timer that runs versuch until the document is written and the
 * answer server listens; then warten counts down while neueVerbindung gathers the bytes. The close
 * of the answer connection triggers the conversion of the lines and the Antwort callback.
 * m_zustand separates the phases, and both time limits count from m_start.
 */
#include "gis/tcp/tgrafikverbindung.h"

#include "platform/netz/netz.h"

#include <QDebug>

TGrafikverbindung::TGrafikverbindung(Einstellungen e, QObject *parent)
    : QObject(parent)
    , m_e(std::move(e))
{
    m_timerVerbindung.setInterval(500);
    // An attempt can block for longer than the interval, so this timer fires once and versuch
    // restarts it after a failure. The answer timer repeats, because it also refreshes the
    // countdown.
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
    // The maximum depends on m_zustand, so callers set the new state before they report it; with
    // the default settings it is 15 while connecting and 600 otherwise.
    if (Status)
        Status(text, wert, m_zustand == Zustand::Verbindet ? m_e.TimeOut_Verbindungsaufbau : m_e.TimeOut_Antwort,
               sichtbar);
}

quint16 TGrafikverbindung::Antwortport() const
{
    return m_server ? m_server->Port() : 0;
}

void TGrafikverbindung::Starten(const QByteArray &dokument)
{
    // Ends an exchange still under way, so that its timers and answer connection cannot interfere
    // with the new one.
    Beenden();
    // the graphics system's addresses: only they may answer (this first: it
    // loads the network, which may be missing)
    m_grafiksystem = qz::netz::Adressen_Von(m_e.Server_IP);
    m_dokument = dokument;
    m_start = Jetzt();
    m_versuche = 0;
    m_abgelehnt = false;
    m_zustand = Zustand::Verbindet;
    status(QStringLiteral("Status:"), m_e.TimeOut_Verbindungsaufbau);
    m_timerVerbindung.start();
}

void TGrafikverbindung::versuch()
{
    if (m_zustand != Zustand::Verbindet)
        return;
    const int rest = m_e.TimeOut_Verbindungsaufbau - vergangen();
    // Zero seconds left still allows an attempt: with a limit of 15 the end comes once 16 whole
    // seconds have passed.
    if (rest < 0) {
        m_zustand = Zustand::Bereit;
        status(QStringLiteral("Status: Timeout: Server hat nicht geantwortet."), 0);
        if (Fehlgeschlagen)
            Fehlgeschlagen();
        return;
    }
    ++m_versuche;
    status(QStringLiteral("Status: Verbindungsaufbau zu Server (Wartezeit : %1 sec.)").arg(rest), rest);
    const std::unique_ptr<qz::netz::Verbindung> client =
        qz::netz::Tcp_Verbinden(m_e.Server_IP, quint16(m_e.Server_Port));
    bool gesendet = client->Warte_Verbunden(1000);
    if (!gesendet && client->Abgelehnt()) {
        m_abgelehnt = true;
        m_zustand = Zustand::Bereit;
        status(QStringLiteral("Status: Server hat die Verbindung abgelehnt."), 0);
        if (Fehlgeschlagen)
            Fehlgeschlagen();
        return;
    }
    if (gesendet) {
        client->Schreiben(m_dokument);
        // Waits until nothing is left to write. If a wait fails, the attempt counts as failed and
        // the next one sends the document again from its beginning.
        while (gesendet && client->Zu_Schreiben() > 0)
            gesendet = client->Warte_Geschrieben(2000);
    }
    if (gesendet) {
        m_puffer.clear();
        // The answer server opens before the sending connection is closed below, so it already
        // listens when the graphics system sees the end of the document. If the port cannot be
        // opened, the attempt is repeated.
        m_server = qz::netz::Tcp_Server(qz::netz::Alle_Lokal(m_grafiksystem) ? qz::netz::Bereich::Nur_Dieser_Rechner
                                                                             : qz::netz::Bereich::Alle_Adressen,
                                        quint16(m_e.Client_Port));
        gesendet = m_server->Lauscht();
        if (gesendet)
            m_server->Bei_Verbindung = [this] { neueVerbindung(); };
        else
            m_server.reset();
    }
    client->Trennen();
    if (!client->Getrennt())
        client->Warte_Getrennt(1000);
    if (!gesendet) {
        // no message: the next attempt in 500 ms
        m_timerVerbindung.start();
        return;
    }
    m_zustand = Zustand::Wartet;
    // The time spent connecting is deducted: with limits of 15 and 600 and 12 seconds left, 3 have
    // passed and 597 remain.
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

void TGrafikverbindung::neueVerbindung()
{
    // m_server is tested on each turn, because Antwort_Beginnt is called within the loop and may
    // end the exchange.
    while (std::unique_ptr<qz::netz::Verbindung> s = m_server ? m_server->Naechste_Verbindung() : nullptr) {
        // one answer connection at a time, from the graphics system only
        if (m_antwort || !qz::netz::Peer_Erlaubt(s->Gegenstelle(), m_grafiksystem)) {
            qWarning().noquote() << "Grafiksystem: Verbindung von" << s->Gegenstelle() << "abgewiesen";
            s->Abbrechen();
            continue;
        }
        // the connection outlives the server, which stops after the answer
        m_antwort = std::move(s);
        qz::netz::Verbindung *v = m_antwort.get();
        m_puffer.clear();
        if (Antwort_Beginnt)
            Antwort_Beginnt();
        // Data is merely collected here; the answer has no end mark of its own, so it is complete
        // when the connection closes.
        v->Bei_Daten = [this, v] {
            m_puffer += v->Alles_Lesen();
            if (m_puffer.size() > 64 * 1024 * 1024)
                v->Abbrechen();
        };
        v->Bei_Trennung = [this, v] {
            // Bytes that came together with the close are fetched first, because the reset below
            // destroys the connection v points to.
            m_puffer += v->Alles_Lesen();
            m_antwort.reset();
            // one answer per document
            m_timerAntwort.stop();
            stopServer();
            m_zustand = Zustand::Beantwortet;
            // every line ended by CR LF, written into one buffer sized
            // once; the received bytes are dropped then
            QByteArray text;
            // Each LF may gain a CR, and a last line without LF gains two bytes: "a\nb" needs 3 +
            // 1 + 2 = 6 bytes as "a\r\nb\r\n".
            text.reserve(m_puffer.size() + m_puffer.count('\n') + 2);
            for (qsizetype anfang = 0;;) {
                const qsizetype ende = m_puffer.indexOf('\n', anfang);
                QByteArrayView zeile =
                    QByteArrayView(m_puffer).sliced(anfang, (ende < 0 ? m_puffer.size() : ende) - anfang);
                // A CR already present is removed first, so a line ending in CR LF does not get a
                // second CR.
                if (zeile.endsWith('\r'))
                    zeile.chop(1);
                text += zeile;
                text += "\r\n";
                if (ende < 0)
                    break;
                anfang = ende + 1;
            }
            // After a final LF the loop has added one more empty line: "a\n" became "a\r\n\r\n",
            // and the last two bytes are taken off again.
            if (m_puffer.endsWith('\n'))
                text.chop(2);
            m_puffer = QByteArray();
            status(QStringLiteral("Status: Antwort vom Server erhalten."), 0, false);
            if (Antwort)
                Antwort(text);
        };
    }
}

void TGrafikverbindung::Abbrechen()
{
    // While connecting no answer server is open, so stopping the timer suffices. Neither branch
    // calls Fehlgeschlagen or Antwort_Abgelaufen; an abort shows in the status line alone.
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
    m_server.reset();
}

void TGrafikverbindung::Beenden()
{
    // Can be called repeatedly and in any phase. It reports nothing and leaves m_zustand as it
    // was; Starten sets the state afterwards.
    m_timerVerbindung.stop();
    m_timerAntwort.stop();
    stopServer();
    if (m_antwort)
        m_antwort->Abbrechen();
    m_antwort.reset();
}
