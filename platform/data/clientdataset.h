#pragma once

#include "platform/data/dataset.h"

#include <QPointer>

namespace qz::fb {
class Database;
}

namespace qz::data {

class Query;
class UpdateSQL;

// An in-memory copy of a query's rows with a change log: opening fetches
// every row of the provider query (which is closed again), edits stay in
// memory until applyUpdates writes them back, all or nothing, in one
// transaction of the provider's database. Rows are told apart by their
// key fields, which a change must not alter. The rows are held once: a
// modifiable dataset keeps a second copy as loaded for its change log, a
// read-only one only the order in which they came.
class ClientDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit ClientDataSet(QObject *parent = nullptr);

    void setProvider(Query *provider);
    Query *provider() const;
    void setKeyFields(const QString &keyFields) { m_keyFields = keyFields; }
    void setReadOnly(bool on) { m_readOnly = on; }
    // (one opened read-only stays so until it is opened again: it keeps no
    // rows to compare changes with)
    bool canModify() const override { return !m_readOnly && (!isActive() || m_snapshot); }
    // Statements that write the changes (":FELD" new value, ":OLD_FELD"
    // value as loaded); without one nothing can be applied.
    void setUpdateObject(UpdateSQL *updateObject) { m_updateObject = updateObject; }

    // Indexes: orders of the rows by a ";"-separated field list.
    struct IndexDef {
        QString name;
        QString fields;
        bool caseInsensitive = false;
        bool descending = false;
    };
    const QList<IndexDef> &indexDefs() const { return m_indexDefs; }
    void addIndex(const QString &name, const QString &fields, bool caseInsensitive, bool descending);
    void clearIndexDefs();
    // Orders the rows by the named index; an empty name brings back the
    // order in which they were loaded (for a dataset without changes).
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }

    // Rows added, changed or removed since opening.
    int changeCount() const;
    // Back to the rows as loaded.
    void cancelUpdates();
    // Writes the changes in one transaction; any refusal rolls the whole
    // transfer back and raises. With maxErrors < 0 the errors are counted
    // and committed rows stay; the count is returned.
    int applyUpdates(int maxErrors = 0);

protected:
    const std::vector<ColumnDef> &openSource() override;
    bool fetchRows(int count, std::deque<Row> &out) override;
    void closeSource() override;

private:
    struct Change {
        enum Kind { Insert, Modify, Delete } kind;
        Row oldRow;
        Row newRow;
    };
    std::vector<Change> changes() const;
    QString keyOf(const Row &row) const;
    std::vector<int> keySlots() const;
    void restoreLoadOrder();

    QPointer<Query> m_provider;
    QString m_keyFields = QStringLiteral("ID");
    bool m_readOnly = false;
    UpdateSQL *m_updateObject = nullptr;
    std::vector<ColumnDef> m_columns;
    std::deque<Row> m_loaded; // the rows as fetched (modifiable only)
    bool m_snapshot = false; // m_loaded is kept
    // read-only: where each row stood when loaded (empty: where it stands)
    std::vector<int> m_loadPosition;
    std::deque<Row> m_pending; // fetched by the provider's opening
    bool m_fromSnapshot = false;
    QList<IndexDef> m_indexDefs;
    QString m_indexName;
    bool m_sorted = false;
    bool m_delivered = false;
};

} // namespace qz::data
