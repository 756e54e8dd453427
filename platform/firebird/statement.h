#pragma once

#include "platform/firebird/column.h"
#include "platform/firebird/database.h"
#include "platform/firebird/params.h"
#include "platform/firebird/transaction.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace qz::fb {

class Database;

enum class StatementType {
    Unknown,
    Select,
    SelectForUpdate,
    Insert,
    Update,
    Delete,
    Ddl,
    ExecProcedure,
    StartTransaction,
    Commit,
    Rollback,
    SetGenerator,
    SavePoint,
};

// A prepared statement on one database and transaction: the layer's raw
// path. Parameters are bound by position or as ":NAME"; results are
// fetched row by row and read as QVariant (NULL is an invalid QVariant,
// CHAR and VARCHAR are QString, exact numerics with a scale are double,
// DATE/TIMESTAMP is QDateTime, text blobs QString, other blobs QByteArray).
class Statement : public TransactionClient, public DatabaseClient
{
public:
    Statement(Database *database = nullptr, Transaction *transaction = nullptr);
    ~Statement() override;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void setDatabase(Database *database);
    Database *database() const { return m_database; }
    void setTransaction(Transaction *transaction);
    Transaction *transaction() const { return m_transaction; }

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    void prepare();
    void unprepare();
    bool isPrepared() const;
    // Changes with every preparation: the columns described at one number
    // stay as they are until it changes.
    quint64 preparation() const { return m_preparation; }
    StatementType type();

    Params &params() { return m_params; }
    Param &param(const QString &name) { return m_params.byName(name); }
    Param &param(int index) { return m_params[index]; }

    // Executes. A select opens its cursor and fetches the first row (eof()
    // tells whether there was one); EXECUTE PROCEDURE delivers its output
    // parameters as the one row. The transaction starts when needed.
    void execute();
    // Fetches the next row; false at the end.
    bool next();
    bool eof() const { return m_eof; }
    // Closes an open cursor; the statement stays prepared.
    void close();
    bool isOpen() const;

    int rowsAffected();

    // Result columns (after prepare).
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const Column &column(int i) const { return m_columns.at(static_cast<size_t>(i)); }
    int columnIndex(const QString &name) const; // -1 when unknown
    const std::vector<Column> &columns() const { return m_columns; }

    // Values of the current row.
    bool isNull(int i) const;
    QVariant value(int i) const;
    QVariant value(const QString &name) const;
    QString asString(int i) const;
    qint64 asInteger(int i) const;
    double asDouble(int i) const;
    // A date or timestamp column as the day count of dialect-1 dates (days
    // since 30.12.1899, the time of day in whole milliseconds as the
    // fraction), read without making a date-time value; nothing for NULL
    // and for columns of other types.
    std::optional<double> asDayCount(int i) const;

    // Firebird's plan of the prepared statement; `detailed`: the explained
    // form, stream by stream with the kind of each index scan.
    QString plan(bool detailed = false);

    void transactionEnding(bool retaining) override;
    void databaseClosing() override;
    // The transaction is destroyed: the statement forgets it (without a
    // word to it) and needs another before it runs again.
    void transactionDestroyed(Transaction *transaction);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void bindInput();
    void describeOutput();
    void freeCursor();
    void freeHandles();
    QVariant decode(int i) const;

    QPointer<Database> m_database;
    Transaction *m_transaction = nullptr;
    QString m_sql;
    Params m_params;
    std::vector<Column> m_columns;
    quint64 m_preparation = 0;
    bool m_eof = true;
    bool m_singleRow = false;
};

} // namespace qz::fb
