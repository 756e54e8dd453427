/*
 * Turns a window's entries into a connection string and the folder to store, and words the message
 * for a failed connection. Verbindung_Bilden first looks for a server inside the entry itself,
 * then settles server and remote access, and last splits the path into folder and file name. The
 * caller tells the two kinds of empty result apart by whether Fehler holds text.
 */
#include "indexupdater/verbindungsangabe.h"

#include "platform/firebird/databasename.h"

namespace qz::indexupdater {

QString Datenbankdatei(Programm ProArt)
{
    return ProArt == Programm::Talvo ? QStringLiteral("talvo.gdb") : QStringLiteral("quendra.gdb");
}

std::optional<Verbindungsangabe> Verbindung_Bilden(const QString &Eingabe, Programm ProArt, bool Remote,
                                                   const QString &Server, bool Unix, QString &Fehler)
{
    // Cleared up front, because the return for an empty entry sets no text and a message from an
    // earlier call would remain.
    Fehler.clear();
    const QString e = Eingabe.trimmed();
    if (e.isEmpty())
        return std::nullopt;
    // an entry that names its server ("host/port:pfad", as the main
    // program's settings may hold it) goes there, whatever the window says
    const fb::DatabaseName eigener = fb::parseDatabaseName(e);
    const QString server = eigener.onServer() ? eigener.server : Server.trimmed();
    const bool remote = eigener.onServer() || Remote;
    if (remote && server.isEmpty()) {
        Fehler = QString::fromUtf8(kKeinServer);
        return std::nullopt;
    }
    const QString eintrag = eigener.path;
    const QString datei = Datenbankdatei(ProArt);
    // Letter case is ignored: for "C:/db/QUENDRA.GDB" p is 6, and removing 11 characters leaves
    // the folder "C:/db/". A plain folder gives -1.
    const qsizetype p = eintrag.indexOf(datei, 0, Qt::CaseInsensitive);
    Verbindungsangabe a;
    QString pfad;
    if (p < 0) {
        // The Unix box has no effect when the entry names its own server; the backslash is left
        // for a server from the window with the box off.
        if (Unix || !remote || eigener.onServer())
            a.ordner = eigener.onServer() ? fb::withFolderSeparator(eintrag) : Wandle_Unixpfad(eintrag);
        else
            a.ordner = eintrag.endsWith(QLatin1Char('\\')) ? eintrag : eintrag + QLatin1Char('\\');
        pfad = a.ordner + datei;
    } else {
        pfad = eintrag;
        a.ordner = QString(eintrag).remove(p, datei.size());
    }
    // With server "srv", the entry "D:\db", the box off and Quendra this gives
    // "srv:D:\db\quendra.gdb".
    a.verbindung = remote ? server + QLatin1Char(':') + pfad : pfad;
    // the folder is stored as it was entered: with its server
    if (eigener.onServer())
        a.ordner = server + QLatin1Char(':') + a.ordner;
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
