/*
 * Builds the statements that write a dataset's rows back to one table, and narrows the update to
 * changed columns on request. setTable() supplies table and keys, generateFor() fills the
 * statements from the dataset's fields, and modifyOnly() reuses the column list and key condition
 * kept from that run. A copy of each statement's lines is stored after generation, so a later
 * comparison shows whether the owner has changed it.
 */
#include "platform/data/updatesql.h"

#include "platform/data/dataset.h"

namespace qz::data {

UpdateSQL::UpdateSQL(const QString &table, const QString &keyFields)
{
    setTable(table, keyFields);
}

void UpdateSQL::setTable(const QString &table, const QString &keyFields)
{
    // Forgetting the version makes the next generateFor() run again even if the dataset's fields
    // are unchanged.
    m_generatedFor = 0;
    m_table = table.trimmed().toUpper();
    m_keys.clear();
    for (const QString &k : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_keys << k.trimmed().toUpper();
}

SqlText *UpdateSQL::statement(int i)
{
    // This order fixes the index into m_generated and m_made; modifyOnly() relies on 0 being the
    // modify statement.
    SqlText *const statements[kStatements] = {&modifySQL, &insertSQL, &deleteSQL, &refreshSQL};
    return statements[i];
}

// The statements made for these fields are in place (a list shared with
// what was generated compares at once).
bool UpdateSQL::generatedIsCurrent(const DataSet &dataSet)
{
    if (m_generatedFor != dataSet.fieldsVersion())
        return false;
    for (int i = 0; i < kStatements; ++i)
        if (statement(i)->lines() != m_generated[i])
            return false;
    return true;
}

void UpdateSQL::generateFor(const DataSet &dataSet)
{
    if (m_table.isEmpty() || generatedIsCurrent(dataSet))
        return;
    // empty statements and those still as generated before are made anew
    bool ours[kStatements];
    for (int i = 0; i < kStatements; ++i) {
        SqlText &s = *statement(i);
        // A statement the owner set is recorded in m_generated too, but with m_made false, so it
        // is kept even though the text matches.
        ours[i] = s.isEmpty() || (m_made[i] && s.lines() == m_generated[i]);
        if (ours[i])
            s.clear();
    }
    QStringList columns;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field &f = dataSet.fieldAt(i);
        if (f.fieldKind() != FieldKind::Data || f.isReadOnly())
            continue;
        // A field that names no relation is accepted as one of this table.
        if (!f.relation().isEmpty() && f.relation().compare(m_table, Qt::CaseInsensitive) != 0)
            continue;
        // The origin "KUNDE.NAME" yields "NAME"; without an origin the field name itself counts as
        // the column.
        const QString column = f.origin().isEmpty() ? f.fieldName() : f.origin().section(QLatin1Char('.'), 1);
        if (column.compare(f.fieldName(), Qt::CaseInsensitive) != 0)
            continue; // an alias: not a column of the table
        if (m_keysByServer && m_keys.contains(f.fieldName().toUpper()))
            continue;
        columns << f.fieldName().toUpper();
    }
    QStringList where;
    // The old key values find the row even when the edit changes the key: ID and NR give "ID =
    // :OLD_ID AND NR = :OLD_NR".
    for (const QString &k : m_keys)
        where << k + QStringLiteral(" = :OLD_") + k;
    const QString whereText = where.join(QStringLiteral(" AND "));
    m_columns = columns;
    m_where = whereText;
    if (modifySQL.isEmpty()) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = :") + c;
        modifySQL.setText(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), whereText));
    }
    if (insertSQL.isEmpty()) {
        QStringList params;
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        insertSQL.setText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(m_table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    }
    if (deleteSQL.isEmpty())
        deleteSQL.setText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, whereText));
    // Only made when the server assigns the keys; it looks the row up by the new key values, not
    // the :OLD_ ones.
    if (refreshSQL.isEmpty() && m_keysByServer) {
        QStringList byKey;
        for (const QString &k : m_keys)
            byKey << k + QStringLiteral(" = :") + k;
        refreshSQL.setText(
            QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_table, byKey.join(QStringLiteral(" AND "))));
    }
    // All four are recorded, the owner's included, so that generatedIsCurrent() notices a later
    // change to any of them.
    for (int i = 0; i < kStatements; ++i) {
        m_generated[i] = statement(i)->lines();
        m_made[i] = ours[i];
    }
    m_generatedFor = dataSet.fieldsVersion();
}

bool UpdateSQL::modifyOnly(const QStringList &columns, QString &sql) const
{
    sql.clear();
    if (!m_made[0] || modifySQL.lines() != m_generated[0])
        return false;
    QStringList sets;
    for (const QString &c : columns)
        if (m_columns.contains(c))
            sets << c + QStringLiteral(" = :") + c;
    // If none of the columns is written, sql stays empty and the result is still true: there is
    // nothing to update.
    if (!sets.isEmpty())
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), m_where);
    return true;
}

} // namespace qz::data
