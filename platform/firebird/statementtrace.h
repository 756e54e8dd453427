#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

namespace qz::fb {

class Database;

// What a piece of work sends to one attachment, in order: every statement
// executed (prepared statements, immediate ones) and every start and end of
// a transaction. A test pins with it how many statements a clerk's step
// costs, a measurement lists them. While none listens, the layer's calls
// cost one look at a counter. One trace listens to an attachment at a time
// (a second one on the same attachment takes over until it goes).
class StatementTrace
{
public:
    enum class Kind {
        Statement, // a prepared statement executed
        Immediate, // a statement executed without preparing it
        Prepare, // a statement prepared (before its execution)
        Transaction, // START, COMMIT, COMMIT RETAINING, ROLLBACK, ROLLBACK RETAINING
    };
    struct Entry {
        Kind kind;
        QString text;
        // when the layer reported it (a listing gives the time from one
        // entry to the next)
        std::chrono::steady_clock::time_point when;
    };

    explicit StatementTrace(Database *database);
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    const std::vector<Entry> &entries() const { return m_entries; }
    // The statements executed (prepared and immediate ones), in order.
    QStringList statements() const;
    int statementCount() const;
    int count(Kind kind) const;
    void clear() { m_entries.clear(); }

    // The layer reports here.
    static void note(const Database *database, Kind kind, const QString &text);

private:
    Database *m_database;
    StatementTrace *m_previous = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace qz::fb
