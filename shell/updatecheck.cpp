/*
 * Asks a server for a small text file, compares the version in it with the program's own and keeps
 * the result in public fields. The constructor runs Starten, which turns the settings into an
 * address and a request; when the request ends, Antwort_Erhalten passes the content to
 * Antwort_Auswerten or the error to Fehlschlag. Every reported end goes through Beenden, which
 * sends Beendet and schedules the deletion. The fields must therefore be complete before Beenden
 * is called, and nobody may use the object after the event loop has deleted it.
 */
#include "shell/updatecheck.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "platform/netz/netz.h"

namespace {

// A server that does not answer within this time fails the check; the
// program never waits for it.
constexpr int kZeitlimitMs = 30000;

using qz::netz::Http_Fehler;

struct Fehlerbild {
    Http_Fehler fehler;
    const char *text;
};

// German texts of the failures a clerk may meet; others name the HTTP
// status or the network layer's own text.
const Fehlerbild kFehlerbilder[] = {
    {Http_Fehler::Verbindung_Abgelehnt, "Der Update-Server hat die Verbindung abgelehnt."},
    {Http_Fehler::Gegenstelle_Geschlossen, "Der Update-Server hat die Verbindung vorzeitig beendet."},
    {Http_Fehler::Host_Nicht_Gefunden, "Der Update-Server wurde nicht gefunden."},
    {Http_Fehler::Zeitueberschreitung, "Der Update-Server antwortet nicht."},
    {Http_Fehler::Abgebrochen, "Der Update-Server antwortet nicht."},
    {Http_Fehler::Ssl_Fehlgeschlagen, "Die gesicherte Verbindung zum Update-Server ist fehlgeschlagen."},
    {Http_Fehler::Netzsitzung_Fehlgeschlagen, "Es besteht keine Netzwerkverbindung."},
    {Http_Fehler::Voruebergehend_Kein_Netz, "Es besteht keine Netzwerkverbindung."},
    {Http_Fehler::Proxy_Abgelehnt, "Der Proxy-Server hat die Verbindung abgelehnt."},
    {Http_Fehler::Proxy_Geschlossen, "Der Proxy-Server hat die Verbindung vorzeitig beendet."},
    {Http_Fehler::Proxy_Nicht_Gefunden, "Der Proxy-Server wurde nicht gefunden."},
    {Http_Fehler::Proxy_Zeitueberschreitung, "Der Proxy-Server antwortet nicht."},
    {Http_Fehler::Proxy_Anmeldung_Verlangt,
     "Der Proxy-Server hat die Anmeldung abgelehnt. Bitte prüfen Sie Benutzername und Passwort des Proxys."},
    {Http_Fehler::Inhalt_Nicht_Gefunden, "Die Versionsdatei wurde auf dem Update-Server nicht gefunden."},
    {Http_Fehler::Zu_Viele_Weiterleitungen, "Der Update-Server leitet die Anfrage zu oft weiter."},
    {Http_Fehler::Unsichere_Weiterleitung, "Der Update-Server leitet die Anfrage auf eine ungesicherte Adresse um."},
};

// The table comes first, then the HTTP status, then the network layer's text. A status 503 with
// the reason "Service Unavailable" and no table entry gives "Der Update-Server meldet den
// HTTP-Status 503 (Service Unavailable)."; a missing file is caught by its table entry and does
// not reach the status.
QString fehlertext(const qz::netz::Http_Abruf &antwort)
{
    for (const Fehlerbild &f : kFehlerbilder) {
        if (f.fehler == antwort.Fehler())
            return QString::fromUtf8(f.text);
    }
    if (const int status = antwort.Status(); status > 0) {
        QString text = QStringLiteral("Der Update-Server meldet den HTTP-Status %1").arg(status);
        const QString grund = antwort.Statusgrund();
        if (!grund.isEmpty())
            text += QStringLiteral(" (%1)").arg(grund);
        return text + QLatin1Char('.');
    }
    return QStringLiteral("Netzwerkfehler: ") + antwort.Fehlertext();
}

// The request of the version file at url, through the proxy of the settings.
qz::netz::Http_Anfrage versionsanfrage(const QUrl &url, const qz::UpdateCheckEinstellungen &e)
{
    qz::netz::Http_Anfrage anfrage;
    anfrage.Adresse = url;
    anfrage.Zeitlimit_ms = kZeitlimitMs;
    qz::netz::Http_Anfrage::Proxy proxy; // none unless one is set
    const quint16 port = qz::Proxy_Port(e.ProxyPort);
    // Switch, server and a valid port are all needed; if one is missing, the request carries the
    // empty proxy. A port text "80a" thus means no proxy, not an error.
    if (e.ProxyAktiv && !e.ProxyServer.isEmpty() && port != 0) {
        proxy.Server = e.ProxyServer;
        proxy.Port = port;
        if (!e.ProxyBenutzer.isEmpty() && !e.ProxyPasswort.isEmpty()) {
            // the proxy may ask again (and for a tunnel to an https server
            // it must, as the header below would travel to the server)
            proxy.Benutzer = e.ProxyBenutzer;
            proxy.Passwort = e.ProxyPasswort;
            // Only for a plain HTTP address do the credentials also go along as a header, the
            // base64 form of "user:password".
            if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
                const QByteArray zugang = (e.ProxyBenutzer + QLatin1Char(':') + e.ProxyPasswort).toUtf8();
                anfrage.Kopfzeilen.append({"Proxy-Authorization", "Basic " + zugang.toBase64()});
            }
        }
    }
    anfrage.Proxy_Einstellung = proxy;
    return anfrage;
}

} // namespace

namespace qz {

UpdateCheckEinstellungen UpdateCheckEinstellungen::Lesen(const TModulspezifische_Einstellungen &e)
{
    // Copies the values into a plain structure, so that the request is built without going back to
    // the settings object.
    UpdateCheckEinstellungen u;
    u.Server = e.Lese_RegString(e.QZ_ModulRegKey, kUpdateServerSektion, kUpdateServerName, kUpdateServerVorgabe);
    u.ProxyAktiv = e.GetProxy_Aktiv();
    u.ProxyServer = e.GetProxy_Server();
    u.ProxyPort = e.GetProxy_Port();
    u.ProxyBenutzer = e.GetProxy_Username();
    u.ProxyPasswort = e.GetProxy_Password();
    return u;
}

QUrl Versionsdatei_Adresse(const QString &server)
{
    QString text = server.trimmed();
    if (text.isEmpty())
        return {};
    // Without a scheme in front, "host:8080" would be parsed with "host" as the scheme.
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    QUrl url(text, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return {};
    QString pfad = url.path();
    // kVersionsdateiPfad begins with a slash, so a slash left here would be doubled.
    while (pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    url.setPath(pfad + kVersionsdateiPfad);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

quint16 Proxy_Port(const QString &port)
{
    bool ok = false;
    const int n = port.trimmed().toInt(&ok);
    // The range is checked before the conversion to 16 bits, where 70000 would wrap to 4464. Text
    // that is no number leaves ok false and gives 0 as well.
    return ok && n >= 1 && n <= 65535 ? quint16(n) : quint16(0);
}

} // namespace qz

TUpdateCheckThread::TUpdateCheckThread(const TModulspezifische_Einstellungen &einstellungen, QObject *parent)
    : TUpdateCheckThread(qz::UpdateCheckEinstellungen::Lesen(einstellungen), parent)
{ }

TUpdateCheckThread::TUpdateCheckThread(const qz::UpdateCheckEinstellungen &einstellungen, QObject *parent)
    : QObject(parent)
{
    Starten(einstellungen);
}

// a request still running is cancelled without reporting
TUpdateCheckThread::~TUpdateCheckThread() = default;

QString TUpdateCheckThread::Meldungstext(const QString &version)
{
    return QStringLiteral(
               "Es ist eine neue Quendra Version verfügbar, bitte kontaktieren Sie ihren Administrator.    \r\n"
               "Aktuelle Version: ")
           + qz::kQuendraVersion + QStringLiteral("\r\nNeuste Version:  ") + version + QStringLiteral("\r\n");
}

void TUpdateCheckThread::Antwort_Auswerten(const QString &inhalt)
{
    QString text = inhalt;
    // A byte order mark is not removed by trimmed; left in, it would become part of Version and
    // make an equal version look different.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // the file ends with a line break like any text file: it is no part of
    // the version or the address
    QString version, link;
    Teile_String_an_Zeichen(text.trimmed(), QLatin1Char(','), version, link);
    Version = version.trimmed();
    Link = link.trimmed();
    // Plain text inequality decides, without ordering the numbers. "1.2.3, adresse" gives Version
    // "1.2.3" and Link "adresse", and no Meldung if the program is "1.2.3" too.
    Meldung = Version != qz::kQuendraVersion ? Meldungstext(Version) : QString();
}

void TUpdateCheckThread::Starten(const qz::UpdateCheckEinstellungen &e)
{
    const QUrl url = qz::Versionsdatei_Adresse(e.Server);
    QString fehler;
    if (!url.isValid()) {
        fehler = QStringLiteral("Die Adresse des Update-Servers \"%1\" ist ungültig.").arg(e.Server);
    } else {
        try {
            m_antwort = qz::netz::Http_Starten(versionsanfrage(url, e));
            // The callback may use this because m_antwort belongs to this object and goes with it.
            m_antwort->Bei_Ende = [this] { Antwort_Erhalten(); };
        } catch (const std::exception &f) {
            // no network module
            fehler = QString::fromUtf8(f.what());
        }
    }
    // reported like every other end: after the creator had the chance to connect
    if (!fehler.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, fehler] { Fehlschlag(fehler); }, Qt::QueuedConnection);
}

void TUpdateCheckThread::Antwort_Erhalten()
{
    if (!m_antwort || m_beendet)
        return;
    if (m_antwort->Fehler() != Http_Fehler::Kein) {
        Fehlschlag(fehlertext(*m_antwort));
        return;
    }
    Antwort_Auswerten(QString::fromUtf8(m_antwort->Inhalt()));
    if (Version.isEmpty()) {
        // an empty file names no version: no reason to announce a new one
        Fehlschlag(QStringLiteral("Der Update-Server hat keine Versionsangabe geliefert."));
        return;
    }
    Beenden();
}

void TUpdateCheckThread::Fehlschlag(const QString &text)
{
    // Antwort_Auswerten may already have set Meldung for an empty version, as empty text differs
    // from the program's version too.
    Meldung.clear();
    Fehler = true;
    Fehlertext = text;
    Beenden();
}

void TUpdateCheckThread::Beenden()
{
    if (m_beendet)
        return;
    // Set before the signal, so that a slot leading back here cannot send Beendet twice.
    m_beendet = true;
    emit Beendet(this);
    // Not a direct delete: control may still be inside the callback of m_antwort, which this
    // object owns.
    deleteLater();
}

TUpdateCheckThread *TUpdateCheckThread::Beim_Start_Pruefen(const TModulspezifische_Einstellungen &einstellungen,
                                                           QObject *fenster,
                                                           std::function<void(const QString &meldung)> hinweis)
{
    // Connecting after the constructor is in time for a bad address too, since Starten queues that
    // failure. The check is also the receiver of the connection, so the lambda and hinweis go with
    // it. A caller must not keep the returned pointer beyond Beendet.
    auto *pruefung = new TUpdateCheckThread(einstellungen, fenster);
    connect(pruefung, &TUpdateCheckThread::Beendet, pruefung, [hinweis = std::move(hinweis)](TUpdateCheckThread *s) {
        // a failure at start-up shows nothing
        if (s && !s->Fehler && !s->Meldung.isEmpty() && hinweis)
            hinweis(s->Meldung);
    });
    return pruefung;
}
