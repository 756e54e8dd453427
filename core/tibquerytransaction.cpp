/*
 * Couples one query with one transaction of its own and passes the calls on to them. Open and
 * ExecSQL start the transaction if none is running, so several statements can share it until
 * Commit or Rollback. Reading goes through the field calls, GetEof and Next after Open.
 */
#include "core/tibquerytransaction.h"

#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDebug>

using namespace qz;

TIBQueryTransaction::TIBQueryTransaction(fb::Database *database)
    : m_transaction(std::make_unique<fb::Transaction>(database))
    , m_query(std::make_unique<data::Query>(database, nullptr))
{
    m_transaction->setDefaultAction(fb::TransactionAction::Rollback);
    m_transaction->setAutoStart(false);
    m_query->setTransaction(m_transaction.get());
    // The public pointers only borrow the objects; the unique_ptr members own them, so callers
    // must not delete them.
    Query = m_query.get();
    Transaction = m_transaction.get();
}

TIBQueryTransaction::~TIBQueryTransaction()
{
    // An exception leaving a destructor would end the program, so a failure is logged and goes no
    // further. The query is closed before its transaction ends.
    try {
        if (m_query->isActive())
            m_query->close();
        if (m_transaction->isActive())
            m_transaction->rollback();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Abfrage mit Transaktion: Schließen beim Abbau");
    }
}

void TIBQueryTransaction::Open()
{
    if (!m_transaction->isActive())
        m_transaction->start();
    try {
        m_query->open();
    } catch (...) {
        // The statement is logged for diagnosis and the exception passed on. The transaction
        // started above is not ended here; that is left to the caller or the destructor.
        qWarning().noquote() << "SQL:" << m_query->sql().text();
        throw;
    }
}

void TIBQueryTransaction::ExecSQL()
{
    if (!m_transaction->isActive())
        m_transaction->start();
    m_query->execSQL();
}

void TIBQueryTransaction::Commit()
{
    // Without a running transaction this does nothing, so a repeated call is harmless.
    if (m_transaction->isActive())
        m_transaction->commit();
}

void TIBQueryTransaction::Rollback()
{
    if (m_transaction->isActive())
        m_transaction->rollback();
}

void TIBQueryTransaction::Close()
{
    // Closes the query only; the transaction goes on until Commit, Rollback or destruction.
    m_query->close();
}

data::Field &TIBQueryTransaction::FieldByName(const QString &name)
{
    return m_query->fieldByName(name);
}

data::Field &TIBQueryTransaction::GetField(int index)
{
    return m_query->fieldAt(index);
}

fb::Param &TIBQueryTransaction::ParamByName(const QString &name)
{
    return m_query->paramByName(name);
}

data::SqlText &TIBQueryTransaction::GetSQL()
{
    return m_query->sql();
}

bool TIBQueryTransaction::GetEof() const
{
    return m_query->eof();
}

bool TIBQueryTransaction::IsEmpty() const
{
    return m_query->isEmpty();
}

void TIBQueryTransaction::Next()
{
    m_query->next();
}
