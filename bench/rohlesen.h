#pragma once

// The yardstick of the grid and compilation benchmarks: a statement over
// the session's contracts read into a vector of rows as the raw layer gives
// them.

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace qz::bench {

inline size_t Roh_Lesen(fb::Database &db, const QString &sql, int session)
{
    fb::Transaction t(&db, fb::TransactionOptions::lists());
    t.start();
    fb::Statement q(&db, &t);
    q.setSql(sql);
    q.param(QStringLiteral("IDSession")).setValue(session);
    std::vector<std::vector<QVariant>> zeilen;
    for (q.execute(); !q.eof(); q.next()) {
        std::vector<QVariant> z;
        z.reserve(size_t(q.columnCount()));
        for (int c = 0; c < q.columnCount(); ++c)
            z.push_back(q.value(c));
        zeilen.push_back(std::move(z));
    }
    q.close();
    t.commit();
    return zeilen.size();
}

} // namespace qz::bench
