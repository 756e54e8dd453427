#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>

namespace qz::fb {
class Database;
class Param;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Field;
class Query;
class SqlText;
} // namespace qz::data

// A query that owns its transaction: the transaction does not start by
// itself, Open and ExecSQL start it, Commit and Rollback end it, and the
// destructor rolls back what was not committed.
class TIBQueryTransaction
{
public:
    explicit TIBQueryTransaction(qz::fb::Database *database);
    ~TIBQueryTransaction();

    qz::data::Query *Query;
    qz::fb::Transaction *Transaction;

    void Open();
    void ExecSQL();
    void Commit();
    void Rollback();
    void Close();
    qz::data::Field &FieldByName(const QString &name);
    qz::data::Field &GetField(int index);
    qz::fb::Param &ParamByName(const QString &name);
    qz::data::SqlText &GetSQL();
    bool GetEof() const;
    bool IsEmpty() const;
    void Next();
    qz::data::Query *GetQuery() const { return Query; }

private:
    std::unique_ptr<qz::fb::Transaction> m_transaction;
    std::unique_ptr<qz::data::Query> m_query;
};
