#pragma once

// The connection string of the main window's entries and the folder to
// store after a successful connection.

#include "indexupdater/tdm_main.h"

#include <QString>

#include <optional>

namespace qz::indexupdater {

struct Verbindungsangabe {
    QString verbindung; // "pfad" locally, "server:pfad" over TCP/IP
    QString ordner; // the folder with its trailing separator
};

// What the window's entries give: the database entry (a folder, or a folder
// with the program's file name in any letter case), "TCP/IP Netzwerk" with
// its server, and the Unix box. Folders get "/" locally and on a Unix
// server, "\" on another server. None when the entry is empty (no message)
// or the server is missing (Fehler holds the message).
std::optional<Verbindungsangabe> Verbindung_Bilden(const QString &Eingabe, Programm ProArt, bool Remote,
                                                   const QString &Server, bool Unix, QString &Fehler);

// The program's database file ("quendra.gdb", "talvo.gdb").
QString Datenbankdatei(Programm ProArt);

// The message of a failed connection, naming its connection string.
QString Verbindungsfehler(const QString &Verbindung);

inline const char *const kKeinDatenbankpfad = "Sie haben keinen Datenbankpfad angegeben.";
inline const char *const kKeinServer = "Sie haben keinen Server IP oder Servername angegeben.";

} // namespace qz::indexupdater
