/*
 * Both calls set the SQL, bind the values by position and run in the caller's transaction, which
 * they neither start nor commit; one collects rows, the other reports a count.
 */
#include "schema/anweisungen.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::schema {

namespace {

void an_Binden(fb::Statement &s, const QVariantList &parameter)
{
    // Position 0 is the first parameter of the statement, so the list must follow the order in the
    // SQL.
    for (qsizetype i = 0; i < parameter.size(); ++i)
        s.param(int(i)).setValue(parameter[i]);
}

} // namespace

QList<QVariantList> Zeilen_Lesen(fb::Database &db, fb::Transaction &t, const QString &sql, int spalten,
                                 const QVariantList &parameter)
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    an_Binden(s, parameter);
    QList<QVariantList> zeilen;
    for (s.execute(); !s.eof(); s.next()) {
        QVariantList z;
        for (int i = 0; i < spalten; ++i)
            z << s.value(i);
        zeilen << z;
    }
    s.close();
    return zeilen;
}

int Zeilen_Aendern(fb::Database &db, fb::Transaction &t, const QString &sql, const QVariantList &parameter)
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    an_Binden(s, parameter);
    s.execute();
    // Taken before close, while the statement still stands after its execution.
    const int n = s.rowsAffected();
    s.close();
    return n;
}

} // namespace qz::schema
