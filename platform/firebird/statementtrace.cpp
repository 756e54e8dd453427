/*
 * Appends what the database layer reports through note() to the trace registered for that
 * attachment. A global map holds the listening trace per database; constructor and destructor
 * change it and note() looks it up, all under g_mutex. g_listening counts the living traces, so
 * that note() returns without taking the lock when there are none.
 */
#include "platform/firebird/statementtrace.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace qz::fb {

namespace {

std::atomic<int> g_listening {0};
std::mutex g_mutex;

QHash<const Database *, StatementTrace *> &traces()
{
    static QHash<const Database *, StatementTrace *> t;
    return t;
}

} // namespace

StatementTrace::StatementTrace(Database *database)
    : m_database(database)
{
    const std::lock_guard lock(g_mutex);
    // The displaced trace is kept here and put back by the destructor, which presumes that traces
    // on one database end in reverse order of their creation.
    m_previous = traces().value(database, nullptr);
    traces().insert(database, this);
    ++g_listening;
}

StatementTrace::~StatementTrace()
{
    const std::lock_guard lock(g_mutex);
    if (m_previous)
        traces().insert(m_database, m_previous);
    else
        traces().remove(m_database);
    --g_listening;
}

QStringList StatementTrace::statements() const
{
    QStringList texts;
    for (const Entry &e : m_entries)
        if (e.kind == Kind::Statement || e.kind == Kind::Immediate)
            texts << e.text;
    return texts;
}

int StatementTrace::statementCount() const
{
    return count(Kind::Statement) + count(Kind::Immediate);
}

int StatementTrace::count(Kind kind) const
{
    int n = 0;
    for (const Entry &e : m_entries)
        n += e.kind == kind;
    return n;
}

void StatementTrace::note(const Database *database, Kind kind, const QString &text)
{
    // Relaxed order is enough: the counter only decides whether to look at all, and the map is
    // read under the mutex.
    if (g_listening.load(std::memory_order_relaxed) == 0)
        return;
    const std::lock_guard lock(g_mutex);
    if (StatementTrace *t = traces().value(database, nullptr))
        t->m_entries.push_back({kind, text, std::chrono::steady_clock::now()});
}

} // namespace qz::fb
