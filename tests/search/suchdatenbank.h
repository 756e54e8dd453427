#pragma once

// A fresh main database for the search tests: statements are prepared on it
// (so every predicate the tests produce is checked by Firebird itself) and
// run against a few contracts whose texts hold quotes and SQL pieces.

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qz::test {

class Suchdatenbank
{
public:
    Suchdatenbank()
        : m_db(m_datei.attach())
    { }

    // Prepares a statement; Firebird's error passes through.
    void vorbereiten(const QString &sql)
    {
        fb::Transaction t(m_db.get());
        t.start();
        fb::Statement s(m_db.get(), &t);
        s.setSql(sql);
        s.prepare();
        t.rollback();
    }

    // The values of one column (the first by default) of every row, as
    // whole numbers.
    QList<int> ids(const QString &sql, int spalte = 0)
    {
        fb::Transaction t(m_db.get());
        t.start();
        fb::Statement s(m_db.get(), &t);
        s.setSql(sql);
        s.execute();
        QList<int> ergebnis;
        for (; !s.eof(); s.next())
            ergebnis << static_cast<int>(s.asInteger(spalte));
        s.close();
        t.rollback();
        return ergebnis;
    }

    // The keys of the rows of the predicate's table ("TABLE.COLUMN") that
    // the predicate selects, in key order.
    QList<int> treffer(const QString &spalte, const QString &bedingung)
    {
        return ids(abfrage(spalte, bedingung) + QStringLiteral(" ORDER BY 1"));
    }

    static QString abfrage(const QString &spalte, const QString &bedingung)
    {
        const QString tabelle = spalte.section(QLatin1Char('.'), 0, 0);
        return QStringLiteral("SELECT ") + tabelle + QStringLiteral(".ID FROM ") + tabelle + QStringLiteral(" WHERE ")
               + bedingung;
    }

    fb::Database &datenbank() { return *m_db; }

    // Runs one statement with parameters and commits it.
    void ausfuehren(const QString &sql, const QVariantList &parameter = {})
    {
        fb::Transaction t(m_db.get());
        t.start();
        fb::Statement s(m_db.get(), &t);
        s.setSql(sql);
        for (int i = 0; i < parameter.size(); ++i)
            s.param(i).setValue(parameter[i]);
        s.execute();
        t.commit();
    }

private:
    TestDatabase m_datei;
    std::unique_ptr<fb::Database> m_db;
};

} // namespace qz::test
