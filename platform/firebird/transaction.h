#pragma once

#include "platform/firebird/transactionoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Firebird {
class ITransaction;
}

namespace qz::fb {

class Database;

// Something that lives inside a transaction (an open cursor, a dataset) and
// must know when the transaction ends.
class TransactionClient
{
public:
    virtual ~TransactionClient() = default;
    // Called before the transaction commits or rolls back. A hard end
    // (commit, rollback) closes cursors and datasets; a retaining one keeps
    // them.
    virtual void transactionEnding(bool retaining) = 0;
};

enum class TransactionAction { Commit, Rollback };

// A transaction on one database, with its own parameters. Several may be
// active on one attachment at once.
class Transaction
{
public:
    explicit Transaction(Database *database = nullptr, const TransactionOptions &options = {});
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void setDefaultDatabase(Database *database);
    Database *defaultDatabase() const { return m_database; }

    void setOptions(const TransactionOptions &options);
    const TransactionOptions &options() const { return m_options; }
    // The classic parameter words, e.g. {"nowait"}.
    void setParams(const QStringList &params);

    // What happens to an active transaction when it is destroyed or its
    // database closes.
    void setDefaultAction(TransactionAction action) { m_defaultAction = action; }
    TransactionAction defaultAction() const { return m_defaultAction; }
    // Whether statements and datasets may start it by themselves.
    void setAutoStart(bool on) { m_autoStart = on; }
    bool autoStart() const { return m_autoStart; }

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return m_handle != nullptr; }
    bool inTransaction() const { return isActive(); }
    // Starts the transaction when it is inactive and auto start is allowed.
    void ensureStarted();
    void endByDefaultAction();

    void executeImmediate(const QString &sql);

    void addClient(TransactionClient *client);
    void removeClient(TransactionClient *client);

    Firebird::ITransaction *handle() const { return m_handle; }

private:
    friend class Database;
    void databaseDestroyed();
    void notifyClients(bool retaining);
    void end(bool commit, bool retaining);

    Database *m_database = nullptr;
    TransactionOptions m_options;
    TransactionAction m_defaultAction = TransactionAction::Commit;
    bool m_autoStart = true;
    Firebird::ITransaction *m_handle = nullptr;
    QList<TransactionClient *> m_clients;
};

} // namespace qz::fb
