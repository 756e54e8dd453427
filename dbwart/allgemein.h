#pragma once

// General routines of the administration tool: its version, the names of
// the two database files and how a database name is built from the
// window's entries.

#include "core/qz_allgemein.h"

#include <QString>

namespace qz::data {
class DataSet;
}
namespace qz::fb {
class Transaction;
}

namespace qz::dbwart {

// The version the tool shows and writes into the maintenance log: the one
// version of the programs.
inline const QString kVersion = qz::Programmversion();

// The administrator every connection and service call of the tool uses.
inline const QString kSysdba = QStringLiteral("SYSDBA");

inline const QString kQuendraDatei = QStringLiteral("quendra.gdb");
inline const QString kNachschlagDatei = QStringLiteral("nachschlag.gdb");

// The folder with its separator: "/" on a Unix server, "\" on another
// remote server; on this machine the separator the folder itself uses
// ("\" only when it holds no "/"). An empty folder stays empty, a folder
// ending with "\" or "/" gets none.
QString Ordner_Mit_Trenner(const QString &ordner, bool remote, bool unix);

// Where a database lies by the window's entries: the connection chosen
// (a remote server by its address, or this machine), and the database
// folder with its separator. A folder that names a server itself
// ("host/port:pfad", as the main program's settings may hold it) lies on
// that server, whatever connection is chosen.
struct Datenbankort {
    bool remote = false;
    QString server;
    QString ordner; // with its separator, without the server
    // The name of a file of the folder as the client is given it.
    QString Name(const QString &datei) const;
};
Datenbankort Ort_Der_Datenbank(const QString &ordner, bool remote, const QString &server, bool unix);

// The name the server is given: the folder with its separator, the file,
// and for a remote server the server address and ":" in front.
QString Datenbankname(const QString &ordner, const QString &datei, bool remote, const QString &server, bool unix);

// The proposed backup file: the folder with its separator and the file
// name with the extension ".GBK".
QString Standard_Sicherungsdatei(const QString &ordner, const QString &datei, bool remote, bool unix);

// Handles the application's messages until the time has passed or the
// application is ending.
void Warte_Millisekunden(int millisekunden);

// The datasets of the tool's pages, each in a transaction of its own:
// opening rolls back what the transaction still holds, starts it anew,
// opens the dataset and goes to its first row; closing (only when open)
// posts a pending edit, closes and commits.
void Eigenen_Datensatz_Oeffnen(data::DataSet &ds, fb::Transaction &tr);
void Eigenen_Datensatz_Schliessen(data::DataSet &ds, fb::Transaction &tr);

} // namespace qz::dbwart
