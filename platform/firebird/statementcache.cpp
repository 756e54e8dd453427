/*
 * Hands out one shared Statement per SQL text from a hash and creates it when the text has none
 * yet. Each request binds the statement to the caller's transaction, and a full hash first sheds
 * the statements without an open cursor. The hash owns the statements, so a returned reference
 * must not be used after clear() or after a later call that made room by dropping it.
 */
#include "platform/firebird/statementcache.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::fb {

StatementCache::StatementCache(Database *database)
    : m_database(database)
{ }

StatementCache::~StatementCache() = default;

Statement &StatementCache::statement(const QString &sql, Transaction *transaction)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        // Statements with an open cursor stay, so the hash can grow past the limit: with 512 open
        // ones, the next new text makes 513.
        if (m_statements.size() >= kGrenze) {
            // a caller may still read from a statement with an open cursor
            for (auto alt = m_statements.begin(); alt != m_statements.end();)
                alt = (*alt)->isOpen() ? std::next(alt) : m_statements.erase(alt);
        }
        auto s = std::make_shared<Statement>(m_database, transaction);
        s->setSql(sql);
        it = m_statements.insert(sql, std::move(s));
    }
    Statement &s = **it;
    // A statement found in the hash may still carry the transaction of an earlier request.
    s.setTransaction(transaction);
    return s;
}

void StatementCache::transactionDestroyed(Transaction *transaction)
{
    for (const std::shared_ptr<Statement> &s : std::as_const(m_statements))
        s->transactionDestroyed(transaction);
}

void StatementCache::clear()
{
    m_statements.clear();
}

} // namespace qz::fb
