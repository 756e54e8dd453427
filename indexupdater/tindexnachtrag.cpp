#include "indexupdater/tindexnachtrag.h"

#include "core/dialogs.h"
#include "indexupdater/verbindungsangabe.h"

#include <exception>

namespace qz::indexupdater {

namespace {

QString ti_Modulname(Programm p)
{
    return p == Programm::Talvo ? QStringLiteral("TALVO/VOSSIK") : QStringLiteral("Quendra");
}

void ti_Melden(const QString &text, MessageType art)
{
    MessageRequest m;
    m.text = text;
    m.type = art;
    Dialogs::current().message(m);
}

} // namespace

TIndexnachtrag::TIndexnachtrag() = default;
TIndexnachtrag::~TIndexnachtrag() = default;

void TIndexnachtrag::Init_Programm(Programm p)
{
    dm.DB_Close();
    Einstellungen = std::make_unique<TEinstellungen>(ti_Modulname(p));
    Remote = Einstellungen->b_Remote;
    Unix = Einstellungen->b_Unix;
    Passwort = Einstellungen->s_SYSDBA_Passwort;
    Server = Remote ? Einstellungen->s_SERVER_IP : QStringLiteral("localhost");
    dm.setProArt(p);
    Datenbankeingabe = dm.Datenbank();
    Verbinde_Datenbank();
}

bool TIndexnachtrag::Verbinde_Datenbank()
{
    QString fehler;
    const auto a = Verbindung_Bilden(Datenbankeingabe, dm.ProArt(), Remote, Server, Unix, fehler);
    if (!a) {
        if (!fehler.isEmpty())
            ti_Melden(fehler, MessageType::Information);
        return false;
    }
    if (!dm.DB_Open(a->verbindung, Passwort)) {
        ti_Melden(Verbindungsfehler(a->verbindung), MessageType::Error);
        return false;
    }
    dm.SetDatenbankpfad(a->ordner);
    return true;
}

bool TIndexnachtrag::Eingabe_Vorhanden()
{
    if (!Datenbankeingabe.trimmed().isEmpty())
        return true;
    ti_Melden(QString::fromUtf8(kKeinDatenbankpfad), MessageType::Information);
    return false;
}

TIndexnachtrag::Lauf TIndexnachtrag::Aktualisieren()
{
    if (!Eingabe_Vorhanden() || !Verbinde_Datenbank())
        return Lauf::Abgebrochen;
    try {
        if (!dm.BPI_Aktualisieren())
            return Lauf::Veraltet;
    } catch (const std::exception &e) {
        ti_Melden(QStringLiteral("Die Baupreisindextabellen wurden nicht geändert:\n") + QString::fromUtf8(e.what()),
                  MessageType::Error);
        return Lauf::Abgebrochen;
    }
    ti_Melden(Titel() + QStringLiteral(" wurde aktualisiert."), MessageType::Information);
    return Lauf::Fertig;
}

bool TIndexnachtrag::Passwort_Uebernehmen(const QString &neu)
{
    if (!Eingabe_Vorhanden())
        return false;
    Passwort = neu;
    if (!Verbinde_Datenbank())
        return false; // tried again with the next action, never stored
    Einstellungen->s_SYSDBA_Passwort = neu;
    Einstellungen->b_Remote = Remote;
    Einstellungen->b_Unix = Unix;
    if (Remote)
        Einstellungen->s_SERVER_IP = Server.trimmed();
    try {
        Einstellungen->Schreibe_Registry();
    } catch (const std::exception &e) {
        ti_Melden(QString::fromUtf8(e.what()), MessageType::Error);
    }
    return true;
}

bool TIndexnachtrag::Anzeigen_Vorbereiten()
{
    return Eingabe_Vorhanden() && Verbinde_Datenbank();
}

void TIndexnachtrag::Schliessen()
{
    const QString e = Datenbankeingabe.trimmed();
    if (!dm.Verbunden() || dm.Verbindung() != e) {
        QString ordner = e;
        const QString datei = Datenbankdatei(dm.ProArt());
        const qsizetype p = ordner.indexOf(datei, 0, Qt::CaseInsensitive);
        if (p >= 0)
            ordner.remove(p, datei.size());
        dm.SetDatenbankpfad(ordner);
    }
    Einstellungen.reset();
    try {
        dm.DB_Close();
    } catch (const std::exception &) {
        // the server or the engine is already going (a termination signal):
        // nothing of the run is open, only the reading transaction is lost
    }
}

QString TIndexnachtrag::Titel()
{
    return QStringLiteral("Baupreisindex Update ") + Baupreisindex_Stand();
}

} // namespace qz::indexupdater
