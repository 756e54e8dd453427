#pragma once

// Statements of a test on an open attachment, each in a transaction of its
// own: one that changes rows (committed) and one that reads them (rolled
// back).

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace qz::test {

// The statement's text and its parameters, in order.
inline void Binden(fb::Statement &s, const QString &sql, const QVariantList &parameter)
{
    s.setSql(sql);
    for (int i = 0; i < parameter.size(); ++i)
        s.param(i).setValue(parameter[i]);
}

// Runs one statement with its parameters and commits it.
inline void Ausfuehren(fb::Database &db, const QString &sql, const QVariantList &parameter = {})
{
    fb::Transaction t(&db);
    t.start();
    fb::Statement s(&db, &t);
    Binden(s, sql, parameter);
    s.execute();
    s.close();
    t.commit();
}

// The rows of a statement, each as its values.
inline QList<QVariantList> Zeilen(fb::Database &db, const QString &sql, const QVariantList &parameter = {})
{
    fb::Transaction t(&db);
    t.start();
    fb::Statement s(&db, &t);
    Binden(s, sql, parameter);
    s.execute();
    QList<QVariantList> r;
    for (; !s.eof(); s.next()) {
        QVariantList z;
        for (int i = 0; i < s.columnCount(); ++i)
            z << s.value(i);
        r << z;
    }
    s.close();
    t.rollback();
    return r;
}

} // namespace qz::test
