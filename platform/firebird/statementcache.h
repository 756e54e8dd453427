#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace qz::fb {

class Database;
class Statement;
class Transaction;

// The statements of one attachment kept prepared for its session, one per
// SQL text: work that runs the same statement again and again (a settings
// value, a step of a contract's save) prepares it once. A statement is
// prepared at its first execution and again only after the attachment was
// closed and opened anew. Its parameters are the caller's to set and its
// cursor the caller's to close; the statement stays the cache's.
class StatementCache
{
public:
    explicit StatementCache(Database *database);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement of the text, on `transaction`.
    Statement &statement(const QString &sql, Transaction *transaction);

    // A transaction goes: the statements that ran in it forget it.
    void transactionDestroyed(Transaction *transaction);

    // The texts kept (a text used once more than that makes room by
    // dropping the statements that have no cursor open).
    static constexpr int kGrenze = 512;
    int size() const { return static_cast<int>(m_statements.size()); }
    void clear();

private:
    Database *m_database;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
};

} // namespace qz::fb
