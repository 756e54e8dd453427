#include "indexupdater/verbindungsangabe.h"

namespace qz::indexupdater {

QString Datenbankdatei(Programm ProArt)
{
    return ProArt == Programm::Talvo ? QStringLiteral("talvo.gdb") : QStringLiteral("quendra.gdb");
}

std::optional<Verbindungsangabe> Verbindung_Bilden(const QString &Eingabe, Programm ProArt, bool Remote,
                                                   const QString &Server, bool Unix, QString &Fehler)
{
    Fehler.clear();
    const QString e = Eingabe.trimmed();
    if (e.isEmpty())
        return std::nullopt;
    const QString server = Server.trimmed();
    if (Remote && server.isEmpty()) {
        Fehler = QString::fromUtf8(kKeinServer);
        return std::nullopt;
    }
    const QString datei = Datenbankdatei(ProArt);
    const qsizetype p = e.indexOf(datei, 0, Qt::CaseInsensitive);
    Verbindungsangabe a;
    QString pfad;
    if (p < 0) {
        if (Unix || !Remote)
            a.ordner = Wandle_Unixpfad(e);
        else
            a.ordner = e.endsWith(QLatin1Char('\\')) ? e : e + QLatin1Char('\\');
        pfad = a.ordner + datei;
    } else {
        pfad = e;
        a.ordner = QString(e).remove(p, datei.size());
    }
    a.verbindung = Remote ? server + QLatin1Char(':') + pfad : pfad;
    return a;
}

QString Verbindungsfehler(const QString &Verbindung)
{
    return QStringLiteral("Eine Verbindung zum Datenbank %1 kann nicht aufgebaut werden. Bitte überprüfen Sie Ihre "
                          "Angaben.\nFalls Sie das Standardpasswort für den Datenbankadministrator SYSDBA\ngeändert "
                          "haben, geben Sie bitte das neue Passwort in das entsprechende Eingabefeld ein.")
        .arg(Verbindung);
}

} // namespace qz::indexupdater
