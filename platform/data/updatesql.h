#pragma once

#include "platform/data/sqltext.h"

#include <QString>
#include <QStringList>

namespace qz::data {

class DataSet;

// The statements with which a query writes its rows back. Parameters
// ":FELD" take the new value of the field, ":OLD_FELD" the value before
// the edit. Without an update object a query is read-only.
class UpdateSQL
{
public:
    UpdateSQL() = default;
    // Statements generated for a table from the query's data fields of
    // that table, keyed by keyFields (";"-separated).
    UpdateSQL(const QString &table, const QString &keyFields = QStringLiteral("ID"));

    SqlText modifySQL;
    SqlText insertSQL;
    SqlText deleteSQL;
    SqlText refreshSQL;

    void setTable(const QString &table, const QString &keyFields = QStringLiteral("ID"));
    // The generated modify and insert statements leave the key columns out
    // (the server assigns them); delete and refresh use them.
    void setKeysWrittenByServer(bool on)
    {
        m_keysByServer = on;
        m_generatedFor = 0;
    }
    const QString &table() const { return m_table; }
    const QStringList &keyFields() const { return m_keys; }

    // Fills the empty statements of a table-based object from the
    // dataset's fields. The statements are made once for a version of the
    // dataset's fields; generated ones follow when the fields change,
    // statements set by the owner stay as they are.
    void generateFor(const DataSet &dataSet);

    // The generated modify statement narrowed to those of the given columns
    // (upper case) it writes, so that a post writes only what changed: false
    // when the owner set the modify statement himself; `sql` empty when none
    // of the columns is written by it.
    bool modifyOnly(const QStringList &columns, QString &sql) const;

private:
    static constexpr int kStatements = 4; // modify, insert, delete, refresh
    SqlText *statement(int i);
    bool generatedIsCurrent(const DataSet &dataSet);

    // each statement as the last generation left it, whether that made it,
    // and the version of the dataset's fields it was made from (0: none)
    QStringList m_generated[kStatements];
    bool m_made[kStatements] = {};
    quint64 m_generatedFor = 0;
    QString m_table;
    QStringList m_keys;
    QStringList m_columns; // the columns the generated statements write
    QString m_where; // the generated key condition
    bool m_keysByServer = false;
};

} // namespace qz::data
