#pragma once

#include "platform/data/dataset.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/database.h"
#include "platform/firebird/params.h"
#include "platform/firebird/transaction.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <map>
#include <memory>
#include <optional>

namespace qz::fb {
class Statement;
}

namespace qz::data {

class DataSource;
class UpdateSQL;

// Where a query draws the key of a new row from a generator.
enum class GeneratorApply { OnNewRecord, OnPost };

struct GeneratorField {
    QString field;
    QString generator;
    int incrementBy = 1;
    GeneratorApply applyEvent = GeneratorApply::OnNewRecord;
    bool isSet() const { return !field.isEmpty() && !generator.isEmpty(); }
};

// A dataset over an SQL select on one database and transaction. Rows are
// fetched as they are needed; a commit or rollback of the transaction
// closes the query (a retaining one keeps it open). With an update object
// posted rows are written at once in the query's transaction.
class Query : public DataSet, public fb::TransactionClient
{
    Q_OBJECT
public:
    explicit Query(fb::Database *database = nullptr, fb::Transaction *transaction = nullptr, QObject *parent = nullptr);
    ~Query() override;

    void setDatabase(fb::Database *database);
    fb::Database *database() const { return m_database; }
    // Without a transaction of its own the query uses the database's
    // default transaction.
    void setTransaction(fb::Transaction *transaction);
    fb::Transaction *transaction() const;
    // A list read in a read-only transaction and edited now and then writes
    // its posted rows, draws their keys and reads them back in a
    // transaction of its own, which its owner commits or rolls back. A hard
    // end of that one closes the query as well.
    void setWriteTransaction(fb::Transaction *transaction);
    // The transaction the rows are written in, started (the query's own
    // without a write transaction).
    fb::Transaction *writeTransaction();

    SqlText &sql() { return m_sql; }
    const SqlText &sql() const { return m_sql; }
    fb::Params &params() { return m_params; }
    fb::Param &paramByName(const QString &name) { return m_params.byName(name); }

    void prepare();
    void unprepare();
    bool isPrepared() const;
    // Executes a statement without result rows (INSERT, UPDATE, DELETE,
    // EXECUTE PROCEDURE ...).
    void execSQL();
    int rowsAffected() const { return m_rowsAffected; }
    QString plan();

    void setUpdateObject(UpdateSQL *updateObject) { m_updateObject = updateObject; }
    UpdateSQL *updateObject() const { return m_updateObject; }
    bool canModify() const override { return m_updateObject != nullptr; }

    GeneratorField generatorField;
    // Columns (upper case) a post of a changed row leaves as the table holds
    // them although their field changed: what the owner empties again
    // before the commit anyway. New rows are written whole. A column left
    // out is written by the next post that no longer leaves it out, also
    // when its field did not change again.
    std::function<bool(const QString &column)> keepsColumn;

    // Master-detail: parameters named like fields of the master take their
    // values from the master's current row; the query follows the master.
    void setDataSource(DataSource *master);
    DataSource *dataSource() const;
    // Open on the rows of the master's current row: opened after the master
    // last read its rows, with the parameters its current row gives.
    bool followsMaster();

    // CHAR values come back without their trailing blanks.
    void setTrimChar(bool on) { m_trimChar = on; }

    // Rows another statement of the same columns has read already (several
    // queries' rows read at once), for the parameters as they are set now:
    // the next opening takes them in place of executing its own statement,
    // when the parameters are still the same. Ignored while the query is open.
    void setPrefetchedRows(std::deque<Row> rows);

    // Without a transaction of its own and with auto commit, the query runs
    // in a private read-committed transaction that commits when the query
    // closes or execSQL has run (the statements of a light connection take
    // effect at once).
    void setAutoCommit(bool on);
    bool autoCommit() const { return m_autoCommit; }

    void transactionEnding(bool retaining) override;

    // Next value of a generator in the query's transaction.
    qint64 generatorValue(const QString &generator, int incrementBy = 1);

protected:
    const std::vector<ColumnDef> &openSource() override;
    bool fetchRows(int count, std::deque<Row> &out) override;
    void closeSource() override;
    void applyInsert(Row &row) override;
    void applyUpdate(const Row &oldRow, Row &row) override;
    void applyDelete(const Row &row) override;
    void newRecordInitialised() override;
    void beforeApply() override;

private:
    enum class Kind { Modify, Insert, Delete, Refresh };
    fb::Transaction *activeTransaction();
    void sqlChanged();
    void markComputedColumns(std::vector<ColumnDef> &cols);
    void masterChanged(DataEvent event, Field *field);
    // Takes the master's values into the parameters (`apply`) or only
    // compares; true when one differs.
    bool paramsFromMaster(bool apply = true);
    const SqlText &updateText(Kind kind);
    void runUpdate(Kind kind, const Row *oldRow, Row &row);
    void runStatement(Kind kind, const QString &sql, const Row *oldRow, Row &row);
    fb::Statement &updateStatement(Kind kind, const QString &sql);

    QPointer<fb::Database> m_database;
    fb::Transaction *m_transaction = nullptr;
    fb::Transaction *m_writeTransaction = nullptr;
    // The private transaction of auto commit. Declared before the statements
    // that live in it, so that they are destroyed first (the destructor
    // releases them explicitly as well).
    std::unique_ptr<fb::Transaction> m_autoTransaction;
    SqlText m_sql;
    fb::Params m_params;
    std::unique_ptr<fb::Statement> m_stmt;
    std::unique_ptr<fb::Statement> m_updateStmts[4];
    QString m_updateSql[4]; // (the modify slot unused: see m_modifyStmts)
    static constexpr size_t kModifyStatements = 32;
    std::map<QString, std::unique_ptr<fb::Statement>> m_modifyStmts;
    std::unique_ptr<fb::Statement> m_generatorStmt; // the key of a new row
    fb::Transaction *m_openTransaction = nullptr;
    UpdateSQL *m_updateObject = nullptr;
    QPointer<DataSource> m_master;
    QMetaObject::Connection m_masterConnection;
    quint64 m_masterReadSerial = 0; // the master's rows at the last opening
    bool m_firstRowPending = false;
    // rows handed in for the next opening, and those of the open one not yet
    // taken by the data set
    std::optional<std::deque<Row>> m_prefetched;
    QVariantList m_prefetchedParams;
    std::optional<std::deque<Row>> m_prefetchedOpen;
    bool m_trimChar = false;
    int m_rowsAffected = -1;
    std::vector<bool> m_trimColumn;
    bool m_autoCommit = false;
    void endAutoTransaction();
    // the statements of posted rows and new keys, freed of their transaction
    void releaseWriteStatements();
    // computed columns of the tables the query reads (they are not written back)
    QHash<QString, QSet<QString>> m_computed;
    bool m_computedKnown = false;
    // the columns as described at one preparation of the statement, for
    // the update object's presence and the trimming of that time
    struct Spaltenstand {
        quint64 preparation = 0;
        bool modifiable = false;
        bool trimChar = false;
        bool operator==(const Spaltenstand &) const = default;
    };
    Spaltenstand m_spaltenstand;
    std::vector<ColumnDef> m_spalten;
    quint64 m_columnsStamp = 0;
    quint64 columnsStamp() const override { return m_columnsStamp; }
    // the changed columns keepsColumn left out of a post since the query
    // was opened, still to be written
    QSet<QString> m_keptColumns;
};

} // namespace qz::data
