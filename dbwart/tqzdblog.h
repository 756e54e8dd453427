#pragma once

// The maintenance log of a database (table QZ_DB_LOG): one row per server
// operation of the administration tool with the date, the time, the action
// and the tool's version. TQZDBLog writes it on a connection of its own.

#include <QString>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb

namespace qz::dbwart {

class TQZDBLog
{
public:
    // Connects to the database (dialect 1, the user and password given,
    // the character set as lc_ctype) after a short wait and starts the
    // transaction; a failure to connect passes to the caller.
    TQZDBLog(const QString &zeichensatz, const QString &passwort, const QString &userName, const QString &datenbank);
    ~TQZDBLog();
    TQZDBLog(const TQZDBLog &) = delete;
    TQZDBLog &operator=(const TQZDBLog &) = delete;

    bool Schreibe_Eintrag(const QString &aktion, const QString &version);
    // Commits an active transaction and disconnects; errors pass on.
    void Beenden();

private:
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
};

// Writes one row into QZ_DB_LOG in a transaction of its own (key from
// p_QZ_DB_LOG, the German short date and long time). False when the
// connection is closed or the database has no QZ_DB_LOG; errors of the key
// procedure or the insert pass to the caller.
bool Schreibe_Log_Eintrag(fb::Database &datenbank, const QString &aktion, const QString &version);

} // namespace qz::dbwart
