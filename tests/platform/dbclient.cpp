// A second program on the same embedded database: inserts rows, each in a
// transaction of its own, and reads them back.
//   qz_test_dbclient <datei> <kennung> <anzahl>
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>

#include <cstdio>

// Writes the requested number of rows under the given tag, commits each one singly, then counts
// the tag's rows in a new transaction and answers through the exit code. 0 means that the count
// matches, 1 a database error, 2 a wrong number of arguments and 3 a different count.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    try {
        qz::fb::Database db;
        db.setDatabaseName(args[1]);
        db.open();
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i) {
            // Declared inside the loop and before the statement, so each pass destroys the
            // statement first and then its transaction.
            qz::fb::Transaction t(&db, qz::fb::TransactionOptions::editing());
            qz::fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("INSERT INTO T (WER, NR, TEXT) VALUES (:WER, :NR, :TEXT)"));
            s.param(QStringLiteral("WER")).setValue(args[2]);
            s.param(QStringLiteral("NR")).setValue(i);
            s.param(QStringLiteral("TEXT")).setValue(QStringLiteral("Zeile %1 für Prüfung").arg(i));
            s.execute();
            t.commit();
        }
        qz::fb::Transaction r(&db, qz::fb::TransactionOptions::reports());
        qz::fb::Statement c(&db, &r);
        c.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE WER = ?"));
        c.params()[0].setValue(args[2]);
        c.execute();
        const qint64 n = c.asInteger(0);
        r.commit();
        db.close();
        // The count covers all rows of the tag, so a tag already used in T gives 3.
        return n == count ? 0 : 3;
    } catch (const qz::fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
