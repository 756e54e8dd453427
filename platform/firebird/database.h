#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace qz::fb {

class Statement;
class StatementCache;
class Transaction;

// Something that holds handles of an attachment (a prepared statement) and
// must drop them before the attachment goes.
class DatabaseClient
{
public:
    virtual ~DatabaseClient() = default;
    virtual void databaseClosing() = 0;
};

// One attachment to a Firebird database. A name without a host
// ("/pfad/quendra.gdb") opens the file embedded, "host:pfad" or
// "host/port:pfad" goes to a server. Statements are prepared in SQL
// dialect 1; the connection character set is UTF8, so Firebird converts
// to and from the WIN1252 columns and texts cross the layer as QString.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void setDatabaseName(const QString &name);
    QString databaseName() const;

    void setUserName(const QString &user);
    QString userName() const;
    void setPassword(const QString &password);
    void setRole(const QString &role);
    QString role() const;
    void setSqlDialect(int dialect);
    int sqlDialect() const;

    // Connection parameters in the "name=value" form of the classic
    // components: user_name, password, sql_role_name, lc_ctype. Replaces
    // user, password and role; lc_ctype is accepted and ignored, the
    // connection always speaks UTF8.
    void setParams(const QStringList &params);
    QStringList params() const;

    // Writes the database's forced-writes mode (synchronous page writes) at
    // the next create or open; the owner's attachment sets it for good.
    void setForcedWrites(bool on);

    // Transaction that statements and datasets use when given none.
    void setDefaultTransaction(Transaction *transaction);
    Transaction *defaultTransaction() const;

    void open();
    void close();
    bool isConnected() const;

    // Creates the database file (SQL dialect 1, default character set
    // WIN1252 unless told otherwise) and leaves it attached.
    void create(const QString &defaultCharset = QStringLiteral("WIN1252"), int pageSize = 8192);
    // Drops the attached database.
    void drop();

    // Statement without result on a transaction of its own (DDL mostly).
    void executeImmediate(const QString &sql);

    // Hears the text of every statement prepared on this attachment from
    // now on (empty: nobody): what a test or a measurement sees of the
    // statements a piece of work prepares.
    void setPrepareObserver(std::function<void(const QString &sql)> observer);
    const std::function<void(const QString &sql)> &prepareObserver() const;

    // The attachment's statement of the SQL text, prepared once in the
    // session (see StatementCache), on `transaction` (none: the default
    // transaction), which must be one of this database. Its cursor is the
    // caller's to close.
    Statement &prepared(const QString &sql, Transaction *transaction = nullptr);
    StatementCache &statementCache();

    // Version text of the engine (e.g. "LI-V3.0.11.33703 Firebird 3.0").
    QString serverVersion();

    // Internal: the attachment for the other classes of the layer.
    Firebird::IAttachment *attachment() const;

    // Transactions announce themselves, so that closing the database can
    // end them first.
    void registerTransaction(Transaction *t);
    void unregisterTransaction(Transaction *t);
    void addClient(DatabaseClient *client);
    void removeClient(DatabaseClient *client);

signals:
    void connected();
    void aboutToDisconnect();
    void disconnected();

private:
    void attachOrCreate(bool create, const QString &charset, int pageSize);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qz::fb
