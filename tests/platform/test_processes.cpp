/*
 * Lets three processes insert into one embedded Firebird file at the same time and checks that no
 * row is lost. The test first creates the table and closes its connection, then starts two client
 * programs and inserts its own rows while they run. Only after both clients have ended does it
 * count the rows. At the end it closes the database and has gfix validate the file, or skips that
 * last part if gfix is not installed.
 */
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace qz;

// Two further processes work on the embedded file while this one does too;
// afterwards the file validates clean.
TEST(EmbeddedProcesses, ShareOneDatabaseFile)
{
    QTemporaryDir dir;
    const QString path = test::TestDatabase::createEmpty(dir.path());
    {
        fb::Database db;
        db.setDatabaseName(path);
        db.open();
        db.executeImmediate(QStringLiteral("CREATE TABLE T (WER VARCHAR(10), NR INTEGER, TEXT VARCHAR(40))"));
        // The table is committed and this connection gone before the clients start, so they find
        // the table in place.
        db.close();
    }
    const QString client = QCoreApplication::applicationDirPath() + QStringLiteral("/qz_test_dbclient");
    constexpr int kRows = 200;
    QProcess a, b;
    // Both clients are started before this process opens the file, so that the three overlap
    // instead of running in turn.
    a.start(client, {path, QStringLiteral("A"), QString::number(kRows)});
    b.start(client, {path, QStringLiteral("B"), QString::number(kRows)});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());

    fb::Database db;
    db.setDatabaseName(path);
    db.open();
    for (int i = 0; i < kRows; ++i) {
        // One transaction for each row, so the processes compete for the file 200 times and not
        // just once.
        fb::Transaction t(&db, fb::TransactionOptions::editing());
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("INSERT INTO T (WER, NR) VALUES ('C', ?)"));
        s.params()[0].setValue(i);
        s.execute();
        t.commit();
    }
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    {
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT WER) FROM T"));
        s.execute();
        // With 200 rows from each writer, 600 rows and the three names A, B and C are expected.
        EXPECT_EQ(s.asInteger(0), 3 * kRows);
        EXPECT_EQ(s.asInteger(1), 3);
        t.commit();
    }
    // gfix needs the database to itself for a validation, so this connection has to be closed
    // first.
    db.close();

    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix fehlt";
    QProcess v;
    v.start(gfix,
            {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), path});
    ASSERT_TRUE(v.waitForFinished(60000));
    EXPECT_EQ(v.exitCode(), 0);
    const QString report = QString::fromLocal8Bit(v.readAllStandardOutput() + v.readAllStandardError()).trimmed();
    // gfix prints nothing when it finds no errors, so any output counts as a failure and is shown.
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
}
