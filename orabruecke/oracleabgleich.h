#pragma once

// The start of a synchronisation into the Oracle table after a contract
// was closed: the stored connection (row "ORA" of VERBINDUNGSDATEN, its
// password from the secret store) is read, and a worker thread connects,
// makes sure of QZ_QUENDRA and compares. Without a stored connection (no
// row, or no host, database or user) nothing happens and nothing is said.

#include <QString>

#include <functional>

namespace qz {
class Datenbankdienst;
}

namespace qz::orabruecke {

// Melden: where the run's reports go (on the thread of the event loop).
void Starte_Oracle_Abgleich(Datenbankdienst &Datenbank, const QString &Programmbenutzer,
                            std::function<void(const QString &)> Melden);

// The compare button of the test area: a run over the open connection.
void Starte_Vergleich(Datenbankdienst &Datenbank, std::function<void(const QString &)> Melden);

} // namespace qz::orabruecke
