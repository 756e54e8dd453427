#pragma once

// The name a program gives its attachments to the main database, so that
// the administration tool's list of connections says who is attached where:
// every workstation reaches the database as the same database user, so
// the program user, the machine and the program are kept as context
// variables of the attachment (namespace USER_SESSION), which the
// monitoring tables show to the administrator. They hold no secret and
// go with the attachment.

#include <QString>

namespace qz {

namespace fb {
class Database;
}

class Verbindungsname
{
public:
    static constexpr const char *kBenutzer = "QZ_BENUTZER";
    static constexpr const char *kRechner = "QZ_RECHNER";
    static constexpr const char *kProgramm = "QZ_PROGRAMM";

    // Names the attachment after the program user and the program, on this
    // machine; a failure is only logged (the list then shows the database
    // user).
    static void Setzen(fb::Database &Datenbank, const QString &Benutzer, const QString &Programm);
    // The line of the list: "<user> an <machine> (<program>)".
    static QString Zeile(const QString &Benutzer, const QString &Rechner, const QString &Programm);
    // The machine of an address as the server reports it (MON$REMOTE_ADDRESS,
    // CLIENT_ADDRESS: "127.0.0.1/53678"), without the port of the one
    // attachment.
    static QString Rechneradresse(const QString &Adresse);
};

} // namespace qz
