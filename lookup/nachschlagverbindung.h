#pragma once

#include <QString>

#include <functional>

class TDM_Datenbanken;
namespace qz::fb {
class Database;
}

namespace qz::lookup {

// Connects a connection of the lookup database with the program's database
// user (disconnecting first); false with the error text ("class: message").
bool Nachschlag_Verbinden(qz::fb::Database &Datenbank, const QString &Datenbankname, QString &Fehlertext);

// The same under the wait window "Allgemeine Nachschlagelisten werden
// geöffnet"; a failure shows the connection error window. True at once when
// connected.
bool Nachschlag_Oeffnen(TDM_Datenbanken &dm, qz::fb::Database &Datenbank, const QString &Datenbankname,
                        const std::function<bool(QString &Fehlertext)> &Verbinden);

} // namespace qz::lookup
