#pragma once

#include "platform/firebird/database.h"
#include "platform/firebird/params.h"
#include "platform/firebird/transaction.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace qz::fb {
class Statement;
}

namespace qz::data {

// An executable stored procedure: its input parameters are set by name,
// execProc runs it and its output parameters are read by name or position
// afterwards (input parameters first, then outputs, as the catalogue
// lists them).
class StoredProc
{
public:
    explicit StoredProc(fb::Database *database = nullptr, fb::Transaction *transaction = nullptr);
    ~StoredProc();

    void setDatabase(fb::Database *database);
    void setTransaction(fb::Transaction *transaction);
    fb::Transaction *transaction() const;
    void setStoredProcName(const QString &name);
    const QString &storedProcName() const { return m_name; }

    // Reads the parameters from the catalogue.
    void prepare();
    void execProc();

    fb::Params &params() { return m_params; }
    fb::Param &paramByName(const QString &name) { return m_params.byName(name); }
    int inputCount() const { return m_inputCount; }

private:
    QPointer<fb::Database> m_database;
    fb::Transaction *m_transaction = nullptr;
    QString m_name;
    fb::Params m_params;
    int m_inputCount = 0;
    bool m_prepared = false;
    std::unique_ptr<fb::Statement> m_stmt;
};

} // namespace qz::data
