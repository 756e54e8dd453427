#pragma once

// What a clerk reads when a connection through the ODBC driver manager
// fails: in German, what is missing on this machine and where it is set
// up, followed by the driver manager's own diagnostic lines.

#include <QString>

namespace qz::odbc {

// The message for an empty connection string.
QString Keine_Verbindungszeichenfolge();

// The message for a failed connect with this connection string and these
// diagnostic lines ("STATE: text", one per line).
QString Verbindungsfehler(const QString &Verbindungstext, const QString &Diagnose);

} // namespace qz::odbc
