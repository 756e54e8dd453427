#pragma once

// The database services of a run over one attachment, as the benchmark
// programs hand them to the modules they measure: queries in an editing
// transaction, transactions of the caller's own, keys from the key
// procedures and the settings table.

#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "core/tibquerytransaction.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <memory>

namespace qz::bench {

class Datenbankdienst final : public qz::Datenbankdienst
{
public:
    explicit Datenbankdienst(fb::Database &db)
        : m_db(db)
        , m_edit(&db, fb::TransactionOptions::editing())
    {
        // the settings table reads through the attachment's default transaction
        if (!m_db.defaultTransaction())
            m_db.setDefaultTransaction(&m_edit);
    }
    ~Datenbankdienst() override
    {
        if (m_db.defaultTransaction() == &m_edit)
            m_db.setDefaultTransaction(nullptr);
    }
    fb::Database &Hauptdatenbank() override { return m_db; }
    int Server_Hauptversion() const override { return 1; }
    QStringList Plausi_Meldungsarten() override { return {}; }
    data::SqlConnection *SQL_Verbindung() override { return nullptr; }
    std::unique_ptr<data::Query> Create_IBQuery() override { return std::make_unique<data::Query>(&m_db, &m_edit); }
    std::unique_ptr<fb::Statement> Create_IBSQL() override { return std::make_unique<fb::Statement>(&m_db, &m_edit); }
    std::unique_ptr<fb::Transaction> Create_IBTransaction() override
    {
        return std::make_unique<fb::Transaction>(&m_db);
    }
    std::unique_ptr<TIBQueryTransaction> Create_IBQueryTransaction() override
    {
        return std::make_unique<TIBQueryTransaction>(&m_db);
    }
    std::unique_ptr<data::Query> Create_SQLQuery() override { return Create_IBQuery(); }
    int Get_Next_Key(const QString &prozedur) override
    {
        fb::Transaction t(&m_db);
        fb::Statement s(&m_db, &t);
        s.setSql(QStringLiteral("SELECT GEN FROM ") + prozedur.trimmed().toUpper());
        s.execute();
        const int k = int(s.asInteger(0));
        s.close();
        t.commit();
        return k;
    }
    std::unique_ptr<TDBEinstellungen> DB_Einstellungen() override
    {
        auto e = std::make_unique<TDBEinstellungen>();
        e->setIBDatabase(&m_db);
        return e;
    }

private:
    fb::Database &m_db;
    fb::Transaction m_edit;
};

} // namespace qz::bench
