#include "platform/netz/netz.h"

#include "platform/nachladen/stellvertreter.h"
#include "platform/netz/netz_modul.h"

QZ_MODUL(modul, QZ_NETZ_MODUL, "libqt6network6", "Netzwerkverbindungen können nicht hergestellt werden")

QZ_STELLVERTRETER(modul(), qz::netz::Verbindung *, qz_netz_tcp_verbinden, (const QString *h, quint16 p), (h, p))
QZ_STELLVERTRETER(modul(), qz::netz::Verbindung *, qz_netz_lokal_verbinden, (const QString *p), (p))
QZ_STELLVERTRETER(modul(), qz::netz::Server *, qz_netz_tcp_server, (int b, quint16 p, int w), (b, p, w))
QZ_STELLVERTRETER(modul(), qz::netz::Server *, qz_netz_lokaler_server, (const QString *p, int n), (p, n))
QZ_STELLVERTRETER(modul(), void, qz_netz_lokal_entfernen, (const QString *p), (p))
QZ_STELLVERTRETER(modul(), qz::netz::Http_Abruf *, qz_netz_http, (const qz::netz::Http_Anfrage *a), (a))
QZ_STELLVERTRETER(modul(), int, qz_netz_ist_adresse, (const QString *t), (t))
QZ_STELLVERTRETER(modul(), int, qz_netz_peer_erlaubt, (const QString *p, const QStringList *e), (p, e))
QZ_STELLVERTRETER(modul(), void, qz_netz_adressen, (const QString *h, QStringList *a), (h, a))
QZ_STELLVERTRETER(modul(), int, qz_netz_alle_lokal, (const QStringList *a), (a))
QZ_STELLVERTRETER(modul(), int, qz_netz_internet, (), ())

namespace qz::netz {

std::unique_ptr<Verbindung> Tcp_Verbinden(const QString &host, quint16 port)
{
    return std::unique_ptr<Verbindung>(qz_netz_tcp_verbinden(&host, port));
}

std::unique_ptr<Verbindung> Lokal_Verbinden(const QString &pfad)
{
    return std::unique_ptr<Verbindung>(qz_netz_lokal_verbinden(&pfad));
}

std::unique_ptr<Server> Tcp_Server(Bereich bereich, quint16 port, int wartend)
{
    // Alle_Adressen crosses as 1 and Nur_Dieser_Rechner as 0; a further value of the enum would
    // also become 0, that is loopback.
    return std::unique_ptr<Server>(qz_netz_tcp_server(bereich == Bereich::Alle_Adressen ? 1 : 0, port, wartend));
}

std::unique_ptr<Server> Lokaler_Server(const QString &pfad, bool nurBenutzer)
{
    return std::unique_ptr<Server>(qz_netz_lokaler_server(&pfad, nurBenutzer ? 1 : 0));
}

void Lokalen_Server_Entfernen(const QString &pfad)
{
    qz_netz_lokal_entfernen(&pfad);
}

std::unique_ptr<Http_Abruf> Http_Starten(const Http_Anfrage &anfrage)
{
    return std::unique_ptr<Http_Abruf>(qz_netz_http(&anfrage));
}

bool Ist_Adresse(const QString &text)
{
    return qz_netz_ist_adresse(&text) != 0;
}

bool Peer_Erlaubt(const QString &peer, const QStringList &erlaubt)
{
    return qz_netz_peer_erlaubt(&peer, &erlaubt) != 0;
}

QStringList Adressen_Von(const QString &host)
{
    QStringList adressen;
    // The module fills a list that lives here, so no list has to be returned by value across the C
    // interface.
    qz_netz_adressen(&host, &adressen);
    return adressen;
}

bool Alle_Lokal(const QStringList &adressen)
{
    return qz_netz_alle_lokal(&adressen) != 0;
}

bool Internet_Erreichbar()
{
    return qz_netz_internet() != 0;
}

} // namespace qz::netz
