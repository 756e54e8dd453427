#pragma once

// One value or one statement on an open database, each in a transaction of
// its own, and a new database: the steps of the schema tests.

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"

#include <QVariant>

#include <memory>

namespace qz::test {

inline QVariant scalar(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    const QVariant v = s.eof() ? QVariant() : s.value(0);
    s.close();
    t.commit();
    return v;
}

inline void run(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    t.start();
    t.executeImmediate(sql);
    t.commit();
}

// A database created as the set-up creates it, opened.
inline std::unique_ptr<fb::Database> angelegt(const QString &pfad, schema::DatabaseKind art)
{
    schema::SchemaUpdater::createDatabase(pfad, art);
    auto db = std::make_unique<fb::Database>();
    db->setDatabaseName(pfad);
    db->open();
    return db;
}

} // namespace qz::test
