/*
 * Runs a stored procedure through a statement built from its catalogue entry. Preparation happens
 * on the first execProc after the name or database was set: it reads the parameter names, lays
 * them out in m_params and builds the call. Each run then copies the inputs into the statement and
 * the results back into m_params.
 */
#include "platform/data/storedproc.h"

#include "platform/data/types.h"
#include "platform/firebird/statement.h"

namespace qz::data {

StoredProc::StoredProc(fb::Database *database, fb::Transaction *transaction)
    : m_database(database)
    , m_transaction(transaction)
{ }

StoredProc::~StoredProc() = default;

void StoredProc::setDatabase(fb::Database *database)
{
    m_database = database;
    m_prepared = false;
}

void StoredProc::setTransaction(fb::Transaction *transaction)
{
    // The preparation stays valid, since execProc hands the statement its current transaction at
    // each run.
    m_transaction = transaction;
}

fb::Transaction *StoredProc::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void StoredProc::setStoredProcName(const QString &name)
{
    m_name = name.trimmed().toUpper();
    m_prepared = false;
}

void StoredProc::prepare()
{
    if (m_prepared)
        return;
    fb::Transaction *t = transaction();
    if (!m_database || !m_database->isConnected() || !t)
        throw DataSetError(QStringLiteral("Die Datenbank der Prozedur ist nicht geöffnet."));
    t->ensureStarted();
    fb::Statement cat(m_database, t);
    // Sorting by type first puts inputs (type 0) before outputs, each in declared order, so the
    // first m_inputCount entries of m_params match the markers by position.
    cat.setSql(QStringLiteral("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                              "WHERE RDB$PROCEDURE_NAME = ? ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    cat.params()[0].setValue(m_name);
    cat.execute();
    QStringList inputs, outputs;
    while (!cat.eof()) {
        (cat.asInteger(1) == 0 ? inputs : outputs) << cat.asString(0).trimmed();
        cat.next();
    }
    cat.close();
    // Values set before the preparation are kept aside, because the placeholders are laid out
    // anew.
    fb::Params old = m_params;
    m_params.setPlaceholders(inputs + outputs);
    m_params.assignValues(old);
    m_inputCount = static_cast<int>(inputs.size());
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_name;
    if (!inputs.isEmpty()) {
        // Two inputs give "(?,?)"; without inputs the parentheses are left out.
        QStringList marks(inputs.size(), QStringLiteral("?"));
        sql += QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    m_stmt = std::make_unique<fb::Statement>(m_database, t);
    m_stmt->setSql(sql);
    m_prepared = true;
}

void StoredProc::execProc()
{
    prepare();
    fb::Transaction *t = transaction();
    t->ensureStarted();
    m_stmt->setTransaction(t);
    for (int i = 0; i < m_inputCount; ++i)
        m_stmt->params()[i].setValue(m_params[i].value());
    m_stmt->execute();
    // Outputs are matched by column name; without a result row they become null instead of keeping
    // the previous run's values.
    for (int c = 0; c < m_stmt->columnCount(); ++c)
        if (fb::Param *p = m_params.find(m_stmt->column(c).name))
            p->setValue(m_stmt->eof() ? QVariant() : m_stmt->value(c));
    m_stmt->close();
}

} // namespace qz::data
