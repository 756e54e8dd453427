#pragma once

// The check for a newer program version: one HTTP request of the version
// file on the maker's download server, answered asynchronously so that
// neither the start-up nor the about box waits for the network. Nothing
// that the server sends is run or opened; its answer is only compared and
// shown.

#include "core/qz_allgemein.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class TModulspezifische_Einstellungen;

namespace qz::netz {
class Http_Abruf;
}

namespace qz {

// The version of this program as the check compares it (the file version
// of the program).
inline const QString kQuendraVersion = Programmversion();

// The server of the version file (module setting Update\Server): a host
// name, optionally with ":port", or a base address with scheme
// ("https://host:port"); a host alone is asked over plain HTTP.
inline const QString kUpdateServerSektion = QStringLiteral("Update");
inline const QString kUpdateServerName = QStringLiteral("Server");
inline const QString kUpdateServerVorgabe = QStringLiteral("download.qzsoftware.de");
// The version file below the server.
inline const QString kVersionsdateiPfad = QStringLiteral("/Desktop-Software/Quendra/Quendra_Version.txt");

// What the check takes from the module settings; read on the user-interface
// thread when the check starts.
struct UpdateCheckEinstellungen {
    QString Server = kUpdateServerVorgabe;
    bool ProxyAktiv = false;
    QString ProxyServer;
    QString ProxyPort;
    QString ProxyBenutzer;
    QString ProxyPasswort;

    // Update\Server and the Proxy values (the password through its secret
    // accessor).
    static UpdateCheckEinstellungen Lesen(const TModulspezifische_Einstellungen &einstellungen);
};

// The address of the version file on a server (see Update\Server); an
// invalid address when the server text cannot form one.
QUrl Versionsdatei_Adresse(const QString &server);

// The proxy port as a number: a whole number 1..65535, else 0.
quint16 Proxy_Port(const QString &port);

} // namespace qz

// One check. It starts when it is created, reports its end once through
// Beendet (on the thread that created it, after the fields are set) and
// then frees itself. Destroying it earlier (with its parent) cancels the
// request; then Beendet is not sent.
class TUpdateCheckThread : public QObject
{
    Q_OBJECT
public:
    // Reads the settings and starts the request.
    explicit TUpdateCheckThread(const TModulspezifische_Einstellungen &einstellungen, QObject *parent = nullptr);
    explicit TUpdateCheckThread(const qz::UpdateCheckEinstellungen &einstellungen, QObject *parent = nullptr);
    ~TUpdateCheckThread() override;

    QString Meldung; // message for the clerk; empty when there is nothing to report
    bool Fehler = false; // the request failed
    QString Fehlertext; // German text of the failure
    QString Version; // version named by the server
    QString Link; // the rest of the server's answer after the version (the download address)

    // Takes the content of the version file: Version before the first
    // comma, Link after it; Meldung when the version differs from this
    // program's.
    void Antwort_Auswerten(const QString &inhalt);

    // The check of the start-up: silent on failure; a message for the
    // clerk goes to hinweis. The check lives at most as long as fenster.
    static TUpdateCheckThread *Beim_Start_Pruefen(const TModulspezifische_Einstellungen &einstellungen,
                                                  QObject *fenster,
                                                  std::function<void(const QString &meldung)> hinweis);

    // The text of Meldung for a version of the server.
    static QString Meldungstext(const QString &version);

signals:
    void Beendet(TUpdateCheckThread *sender);

private:
    void Starten(const qz::UpdateCheckEinstellungen &einstellungen);
    void Antwort_Erhalten();
    void Fehlschlag(const QString &text);
    void Beenden();

    std::unique_ptr<qz::netz::Http_Abruf> m_antwort;
    bool m_beendet = false;
};
