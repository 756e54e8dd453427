/*
 * Runs the Firebird layer against real databases: name parsing, statements and their parameters,
 * transactions, events, error texts, server users, termination signals, the statement cache and
 * the statement trace. Most tests use a fixture that creates an empty database in a temporary
 * folder and attaches to it, so a test first builds the tables it needs. Schema goes through exec
 * and single values through scalar, which commits a transaction of its own. Tests about cursors,
 * locks or several attachments build their Transaction and Statement objects themselves. The
 * remote test is skipped unless a server password is supplied, and German messages are compared
 * word for word.
 */
#include "platform/firebird/database.h"
#include "platform/firebird/databasename.h"
#include "platform/firebird/error.h"
#include "platform/firebird/eventlistener.h"
#include "platform/firebird/recordwrites.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementcache.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/terminationsignal.h"
#include "platform/firebird/transaction.h"
#include "tests/support/printers.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <functional>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>

using namespace qz;
using namespace qz::fb;

namespace {

// A database without schema, created per test.
class FirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so a missing folder does
        // not lead to follow-up failures on a database that was never attached.
        ASSERT_TRUE(dir.isValid());
        path = test::TestDatabase::createEmpty(dir.path());
        db.setDatabaseName(path);
        db.open();
    }

    // Takes no parameters and returns nothing. Tests query a table from a new transaction right
    // after creating it here, so they count on the work being committed when this returns.
    void exec(const QString &sql) { db.executeImmediate(sql); }

    // Prepares and runs one statement in its own transaction and returns the first column of the
    // first row, or a null QVariant if there is no row. If the statement throws, the commit is
    // skipped and the transaction ends with its default action as it leaves scope. An INSERT needs
    // RETURNING only where the test wants a value back.
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql(sql);
        // Values are bound by position, also where the SQL text names its parameters. The list
        // must not be longer than the statement's parameters.
        for (int i = 0; i < params.size(); ++i)
            s.params()[i].setValue(params[i]);
        s.execute();
        // The value is read before the commit because a hard commit closes open cursors, after
        // which the row is gone.
        const QVariant v = s.eof() ? QVariant() : s.value(0);
        t.commit();
        return v;
    }

    // Members are destroyed in reverse order: db goes first and the folder last, so the attachment
    // object no longer exists when the database file is removed.
    QTemporaryDir dir;
    QString path;
    Database db;
};

} // namespace

// Which names go to a server and which to the engine on this machine, and
// the folder's separator before a file.
TEST(DatabaseName, ServerOrFileOfThisMachine)
{
    // One case: the raw name and the two parts expected from it. An empty server means the name
    // belongs to the engine on this machine.
    struct Fall {
        const char *name, *server, *pfad;
    };
    // The rows pin down which colon separates a server. One after a single drive letter does not
    // ("C:\DB"), nor does one after a slash ("/tmp/a:b"), and colons within brackets belong to the
    // address ("[::1]/3050"). After a server name the first colon counts, so the drive letter
    // behind "db.amt.example:" stays in the path. Blanks around the whole name are dropped.
    const Fall faelle[] = {
        {"localhost/30661:/srv/quendra/", "localhost/30661", "/srv/quendra/"},
        {"srv:/daten/quendra.gdb", "srv", "/daten/quendra.gdb"},
        {"db.amt.example:C:\\DB\\quendra.gdb", "db.amt.example", "C:\\DB\\quendra.gdb"},
        {"10.0.0.5/gds_db:/x.gdb", "10.0.0.5/gds_db", "/x.gdb"},
        {"[::1]/3050:/x.gdb", "[::1]/3050", "/x.gdb"},
        {" srv:/x.gdb ", "srv", "/x.gdb"},
        {"C:\\DB\\quendra.gdb", "", "C:\\DB\\quendra.gdb"},
        {"c:/db/", "", "c:/db/"},
        {"/home/amt/db/quendra.gdb", "", "/home/amt/db/quendra.gdb"},
        {"/tmp/a:b/quendra.gdb", "", "/tmp/a:b/quendra.gdb"},
        {"quendra.gdb", "", "quendra.gdb"},
        {"", "", ""},
    };
    for (const Fall &f : faelle) {
        const DatabaseName d = parseDatabaseName(QString::fromUtf8(f.name));
        EXPECT_EQ(d.server, QString::fromUtf8(f.server)) << f.name;
        EXPECT_EQ(d.path, QString::fromUtf8(f.pfad)) << f.name;
        // Looks at the first character of the expected server: it is the terminator only for an
        // empty string, so onServer must be true exactly where a server is listed.
        EXPECT_EQ(d.onServer(), *f.server != 0) << f.name;
    }
    // The separator added follows the style of the path: "/srv/db" gets a slash, "C:\DB" a
    // backslash even behind a server name. A path that already ends in one stays as it is, and an
    // empty name stays empty instead of turning into the root folder.
    EXPECT_EQ(withFolderSeparator(QStringLiteral("localhost/30661:/srv/db")),
              QStringLiteral("localhost/30661:/srv/db/"));
    EXPECT_EQ(withFolderSeparator(QStringLiteral("srv:C:\\DB")), QStringLiteral("srv:C:\\DB\\"));
    EXPECT_EQ(withFolderSeparator(QStringLiteral("/home/db/")), QStringLiteral("/home/db/"));
    EXPECT_EQ(withFolderSeparator(QString()), QString());
    // The folder has no trailing separator here, so inFolder has to insert it: "/srv/db" and
    // "q.gdb" become "/srv/db/q.gdb". The server part must survive the joining and come back in
    // toString.
    const DatabaseName haupt =
        DatabaseName::inFolder(QStringLiteral("localhost/3050:/srv/db"), QStringLiteral("q.gdb"));
    EXPECT_EQ(haupt.server, QStringLiteral("localhost/3050"));
    EXPECT_EQ(haupt.path, QStringLiteral("/srv/db/q.gdb"));
    EXPECT_EQ(haupt.toString(), QStringLiteral("localhost/3050:/srv/db/q.gdb"));
}

TEST_F(FirebirdTest, DialectOneSemantics)
{
    // real division of integers, double-quoted literals, DATE with time
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT 1/2 FROM RDB$DATABASE")).toDouble(), 0.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"abc\" FROM RDB$DATABASE")).toString(), QStringLiteral("abc"));
    exec(QStringLiteral("CREATE TABLE T (D DATE)"));
    // The time of day is the point of this value: a column type that held only the day would
    // return midnight instead of 13:45:12.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 12));
    scalar(QStringLiteral("INSERT INTO T (D) VALUES (?) RETURNING D"), {stamp});
    EXPECT_EQ(scalar(QStringLiteral("SELECT D FROM T")).toDateTime(), stamp);
    // an empty date (an empty field's value) is stored as NULL
    for (const QVariant &leer : {QVariant(QDate()), QVariant(QDateTime())})
        EXPECT_TRUE(scalar(QStringLiteral("INSERT INTO T (D) VALUES (?) RETURNING D"), {leer}).isNull());
    EXPECT_EQ(db.sqlDialect(), 1);
}

TEST_F(FirebirdTest, DayCountOfDatesAndTimestampsWithoutDateTimeValues)
{
    // the day count the statistics read dates as: days since 30.12.1899,
    // the time in whole milliseconds as the fraction
    exec(QStringLiteral("CREATE TABLE T (N INTEGER, D DATE)"));
    // The cases cover the zero day itself (0.0), half a day after it (1.5), a time with
    // milliseconds, and a day before it. For 1 January 1800, 06:00, the day count is -36522 and
    // the time is still added, giving -36521.75.
    const QDateTime zeiten[] = {
        {QDate(1899, 12, 30), QTime(0, 0)},
        {QDate(1899, 12, 31), QTime(12, 0)},
        {QDate(2024, 2, 29), QTime(13, 45, 12, 345)},
        {QDate(1800, 1, 1), QTime(6, 0)},
    };
    // N stores the index into zeiten, so that each row read back can find its own expected value.
    for (int i = 0; i < int(std::size(zeiten)); ++i)
        scalar(QStringLiteral("INSERT INTO T (N, D) VALUES (?, ?) RETURNING N"), {i, zeiten[i]});
    // 99 marks the row with the NULL date; it lies outside the indexes used for zeiten.
    scalar(QStringLiteral("INSERT INTO T (N, D) VALUES (99, NULL) RETURNING N"));
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT N, D, CAST(D AS TIMESTAMP) FROM T ORDER BY N"));
    int gelesen = 0;
    for (s.execute(); !s.eof(); s.next(), ++gelesen) {
        const int n = int(s.asInteger(0));
        EXPECT_FALSE(s.asDayCount(0).has_value()) << "an integer column";
        // Has to come before zeiten[n] is used, since 99 is no valid index there.
        if (n == 99) {
            EXPECT_FALSE(s.asDayCount(1).has_value()) << "NULL";
            continue;
        }
        const QDateTime &z = zeiten[n];
        // Days and time are summed as whole 64-bit milliseconds and divided once, so the only
        // rounding is in that division. Noon on 31.12.1899 gives (86400000 + 43200000) / 86400000
        // = 1.5. The checks below compare exactly, not within a tolerance, so asDayCount must
        // arrive at the same double.
        const double erwartet =
            double(QDate(1899, 12, 30).daysTo(z.date()) * 86400000LL + z.time().msecsSinceStartOfDay()) / 86400000.0;
        ASSERT_TRUE(s.asDayCount(1).has_value()) << n;
        EXPECT_EQ(*s.asDayCount(1), erwartet) << n;
        EXPECT_EQ(*s.asDayCount(2), erwartet) << n;
    }
    // Four dated rows and the NULL row. Without this count, an empty result would pass because the
    // loop would never run.
    EXPECT_EQ(gelesen, 5);
    t.commit();
    // A fixed number for one date, so the zero day is also checked apart from the formula that the
    // loop shares with its expectation.
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)), 45351);
}

TEST_F(FirebirdTest, Win1252TextsRoundTrip)
{
    exec(QStringLiteral("CREATE TABLE T (V VARCHAR(20), C CHAR(6), M BLOB SUB_TYPE TEXT)"));
    // The euro sign is in WIN1252 but not in Latin-1, so a conversion that confuses the two
    // character sets fails here.
    const QString text = QStringLiteral("Größe € Maß ÄÖÜ");
    scalar(QStringLiteral("INSERT INTO T (V, C, M) VALUES (?, ?, ?) RETURNING V"), {text, QStringLiteral("ßü"), text});
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT V, C, M, CHAR_LENGTH(V), OCTET_LENGTH(C) FROM T"));
    s.execute();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.value(0).toString(), text);
    // CHAR keeps its blank padding to the declared length
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("ßü    "));
    EXPECT_EQ(s.value(2).toString(), text);
    // QString counts UTF-16 units. Every character of this text takes exactly one, so its size can
    // stand for the number of characters.
    EXPECT_EQ(s.asInteger(3), text.size());
    EXPECT_EQ(s.asInteger(4), 6); // one byte per character in the column
    EXPECT_EQ(s.column(1).size, 6);
    t.commit();
    // a character that WIN1252 cannot hold is refused, not mangled
    EXPECT_THROW(scalar(QStringLiteral("INSERT INTO T (V) VALUES (?) RETURNING V"), {QStringLiteral("日本")}), Error);
}

TEST_F(FirebirdTest, ColumnTypesAndNulls)
{
    exec(QStringLiteral("CREATE TABLE T (S SMALLINT, I INTEGER, D DOUBLE PRECISION, N9 NUMERIC(9,2), "
                        "N15 NUMERIC(15,2), B BOOLEAN, BIN BLOB SUB_TYPE 0, X VARCHAR(10))"));
    // The length is given because the data begins with a zero byte, and a constructor that looks
    // for the end of the string would produce an empty array. Three bytes plus the seven of "
    // binary" make 10.
    const QByteArray bytes("\x00\x01\xff binary", 10);
    // The last value is an invalid QVariant and must arrive as NULL; isNull and value are both
    // checked for it below.
    scalar(QStringLiteral("INSERT INTO T VALUES (:S, :I, :D, :N9, :N15, :B, :BIN, :X) RETURNING S"),
           {-3, 70000, 2.5, 1234.56, 98765.43, true, bytes, QVariant()});
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT S, I, D, N9, N15, B, BIN, X FROM T"));
    s.execute();
    EXPECT_EQ(s.value(0).toInt(), -3);
    EXPECT_EQ(s.value(1).toInt(), 70000);
    EXPECT_DOUBLE_EQ(s.value(2).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(s.value(3).toDouble(), 1234.56);
    // The scale is a power of ten: 1234.56 in a NUMERIC(9,2) is held as the integer 123456 with
    // scale -2.
    EXPECT_EQ(s.column(3).scale, -2);
    EXPECT_DOUBLE_EQ(s.value(4).toDouble(), 98765.43);
    EXPECT_TRUE(s.value(5).toBool());
    EXPECT_EQ(s.value(6).toByteArray(), bytes);
    EXPECT_TRUE(s.isNull(7));
    EXPECT_TRUE(s.value(7).isNull());
    EXPECT_EQ(s.column(0).type, SqlType::SmallInt);
    EXPECT_EQ(s.column(6).type, SqlType::Blob);
    EXPECT_EQ(s.column(7).relation, QStringLiteral("T"));
    t.commit();
}

TEST_F(FirebirdTest, NamedAndPositionalParameters)
{
    exec(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(10))"));
    Transaction t(&db);
    Statement ins(&db, &t);
    // Set once and executed three times: only the parameter values change between the runs, and
    // rowsAffected must report each run by itself.
    ins.setSql(QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)"));
    for (int i = 1; i <= 3; ++i) {
        ins.param(QStringLiteral("a")).setValue(i); // names compare without case
        ins.param(QStringLiteral("B")).setValue(QStringLiteral("x:%1").arg(i));
        ins.execute();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    Statement sel(&db, &t);
    // one name used twice is one parameter; ":" inside a literal is no parameter
    sel.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE (A = :V OR A = :V + 1) AND B <> ':V' AND A > ?"));
    // V counts once although it appears twice, the quoted ':V' does not count, and the question
    // mark is the second parameter.
    EXPECT_EQ(sel.params().count(), 2);
    // With V = 1 the first condition admits A = 1 and A = 2, and A > 1 leaves only the row with 2.
    // Its B is "x:2", which differs from the literal ":V", so the count is 1. Had the literal been
    // replaced as well, the text sent would be a different one.
    sel.param(QStringLiteral("V")).setValue(1);
    // Parameters are numbered by first appearance, so the unnamed one has index 1 after V at 0.
    sel.param(1).setValue(1);
    sel.execute();
    EXPECT_EQ(sel.asInteger(0), 1);
    // An unknown name is an error instead of a silently added parameter, so a misspelt name shows
    // up at once.
    EXPECT_THROW(sel.param(QStringLiteral("UNBEKANNT")), Error);
    t.commit();

    // Markers in comments are skipped: :B in the block comment and :C in the line comment. The
    // line comment ends at the line break, so :OLD_ID behind it is found again.
    const ParsedSql parsed = parseSqlParams(QStringLiteral("UPDATE X SET A=:A /* :B */ -- :C\n WHERE ID=:OLD_ID"));
    EXPECT_EQ(parsed.placeholders, (QStringList {QStringLiteral("A"), QStringLiteral("OLD_ID")}));
    // procedural bodies keep their variables
    const QString block =
        QStringLiteral("EXECUTE BLOCK AS DECLARE X INT; BEGIN SELECT 1 FROM RDB$DATABASE INTO :X; END");
    EXPECT_EQ(parseSqlParams(block).sql, block);
}

TEST_F(FirebirdTest, ExecuteProcedureDeliversOutputRow)
{
    exec(QStringLiteral("CREATE GENERATOR G_X"));
    // SUSPEND lets the same procedure also serve as the source of a SELECT, which the second half
    // of the test uses.
    exec(QStringLiteral("CREATE PROCEDURE P_X RETURNS (GEN INTEGER) AS BEGIN GEN = GEN_ID(G_X, 1); SUSPEND; END"));
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("EXECUTE PROCEDURE P_X"));
    // The type is available before execute. Asking for it must not run the procedure, or the
    // generator would already stand at 2 when the row is read.
    EXPECT_EQ(s.type(), StatementType::ExecProcedure);
    s.execute();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.asInteger(0), 1);
    // The same Statement takes a new text while the previous result has not been closed. The value
    // 2 afterwards shows that each execution advanced the generator exactly once.
    s.setSql(QStringLiteral("SELECT GEN FROM P_X"));
    s.execute();
    EXPECT_EQ(s.value(QStringLiteral("gen")).toInt(), 2);
    t.commit();
}

TEST_F(FirebirdTest, ErrorsCarryCodesAndText)
{
    try {
        scalar(QStringLiteral("SELEKT 1 FROM RDB$DATABASE"));
        // Reached only if the wrong statement went through. FAIL records the failure and returns
        // from the test; it is not caught by the handler below.
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.sqlCode(), -104);
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_TRUE(e.message().contains(QStringLiteral("SELEKT")));
        EXPECT_EQ(e.germanMessage(), e.message()); // no known case: Firebird's text
    }
    exec(QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY)"));
    scalar(QStringLiteral("INSERT INTO T VALUES (1) RETURNING A"));
    try {
        // The first insert was committed by its own scalar call, so this one meets a key already
        // stored, not one pending in another transaction.
        scalar(QStringLiteral("INSERT INTO T VALUES (1) RETURNING A"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_TRUE(e.germanMessage().startsWith(QStringLiteral("Der Datensatz kann nicht gespeichert werden")));
    }
}

// A statement text with a NUL is refused by the layer: the server would end
// the statement there (also when told the text's length) and run the part
// before it, here a DELETE without its condition. Prepared and immediate
// statements alike.
TEST_F(FirebirdTest, StatementTextWithANulIsRefused)
{
    exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    // The condition names A=2 while the only row holds 1. Run in full, the statement would delete
    // nothing; run up to the NUL, it would empty the table. The count at the end can therefore
    // tell the two apart.
    const QString sql = QStringLiteral("DELETE FROM T") + QChar(0) + QStringLiteral(" WHERE A=2");
    // The two ways to the server: scalar prepares the text, exec sends it immediately. Both must
    // refuse it with the same message.
    const std::function<void()> wege[] = {[&] { scalar(sql); }, [&] { exec(sql); }};
    for (const auto &weg : wege) {
        try {
            weg();
            // ADD_FAILURE does not return, so the second way is tried even if the first one fails.
            ADD_FAILURE() << "executed";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Die SQL-Anweisung enthält ein Nullzeichen und wird nicht ausgeführt."));
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

// A text longer than the column its parameter stands for is refused by the
// layer before the statement runs, in German with the limit (trailing blanks
// are cut as the engine cuts them); the engine's own refusals of a value its
// column cannot hold read German in germanMessage.
TEST_F(FirebirdTest, OverlongTextParameterIsRefusedInGermanBeforeTheStatement)
{
    exec(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B NUMERIC(9,2), C VARCHAR(5))"));
    // An empty meldung means that the statement must succeed. The lengths count characters, not
    // bytes: "Ä1234567" is 8 although it takes 9 bytes in UTF-8. A named parameter appears in the
    // message by its name; for "?" the text stays general.
    const struct {
        QString sql;
        QVariantList werte;
        QString meldung;
    } faelle[] = {
        {QStringLiteral("INSERT INTO T (A) VALUES (:NAME)"),
         {QStringLiteral("sechss")},
         QStringLiteral("Der Text für \"NAME\" ist 6 Zeichen lang, das Feld der Datenbank fasst höchstens 5 Zeichen.")},
        {QStringLiteral("SELECT COUNT(*) FROM T WHERE A = ?"),
         {QStringLiteral("Ä1234567")},
         QStringLiteral("Ein Text ist 8 Zeichen lang, das Feld der Datenbank fasst höchstens 5 Zeichen.")},
        {QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("fünf    ")}, QString()},
    };
    for (const auto &f : faelle) {
        try {
            scalar(f.sql, f.werte);
            // Covers both directions: a statement that runs although a message was expected fails
            // here, and an unexpected error fails in the handler, where its message is compared
            // with the empty text.
            EXPECT_TRUE(f.meldung.isEmpty()) << f.sql.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), f.meldung) << f.sql.toStdString();
            EXPECT_EQ(e.germanMessage(), f.meldung);
            EXPECT_TRUE(e.hasCode(Error::StringTruncation));
        }
    }
    // Only the value with trailing blanks was stored. The first statement of the next table needs
    // this row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    // The texts are literals or come from a column, so there is no parameter for the layer to
    // measure and the engine itself has to refuse. In the first case "fünf" was stored cut to five
    // characters, with one blank left; joined to itself it gives the 10 characters in the message.
    const std::pair<QString, QString> motor[] = {
        {QStringLiteral("INSERT INTO T (C) SELECT A || A FROM T WHERE A = 'fünf'"),
         QStringLiteral("Ein Text ist 10 Zeichen lang, das Feld der Datenbank fasst höchstens 5 Zeichen.")},
        {QStringLiteral("INSERT INTO T (A) VALUES ('Ω')"),
         QStringLiteral("Ein Text enthält ein Zeichen, das die Datenbank nicht speichern kann: sie hält nur Zeichen "
                        "des Zeichensatzes WIN1252.")},
        {QStringLiteral("INSERT INTO T (B) VALUES (1e308)"),
         QStringLiteral("Eine Zahl liegt außerhalb des Bereichs, den das Feld der Datenbank fasst.")},
    };
    for (const auto &[sql, meldung] : motor) {
        try {
            scalar(sql);
            ADD_FAILURE() << "executed: " << sql.toStdString();
        } catch (const Error &e) {
            // Prints the engine's own text on a mismatch, since that is what germanMessage had to
            // work from.
            EXPECT_EQ(e.germanMessage(), meldung) << e.message().toStdString();
        }
    }
}

// The engine's I/O errors read German and name where: a database file that
// is not there (opened for real here), and a full disk during a save (the
// engine's status as it reports it: the file, "write", the system's
// ENOSPC). Nothing of the engine's English stays in the text.
TEST_F(FirebirdTest, IoErrorsSayInGermanWhatAndWhere)
{
    // The folder "unter" is not created either. The message must still name both the file and the
    // folder it was looked for in.
    const QString fehlt = dir.filePath(QStringLiteral("unter/fehlt.gdb"));
    try {
        Database d;
        d.setDatabaseName(fehlt);
        d.open();
        ADD_FAILURE() << "opened";
    } catch (const Error &e) {
        EXPECT_TRUE(e.hasCode(Error::IoError)) << e.message().toStdString();
        EXPECT_EQ(e.germanMessage(), QStringLiteral("Die Datenbank \"%1\" gibt es nicht: im Ordner \"%2\" liegt keine "
                                                    "solche Datei. Bitte prüfen Sie den Pfad der Datenbank in den "
                                                    "Einstellungen.")
                                         .arg(fehlt, dir.filePath(QStringLiteral("unter"))));
    }
    // Filling a real disk is not practical here, so the error is put together by hand: the
    // engine's text, the SQL code, the main code, the list of codes and the system's error number.
    const Error voll(QStringLiteral("I/O error during \"write\" operation for file \"/srv/quendra/quendra.gdb\"\n"
                                    "-Error while trying to write to file\n-No space left on device"),
                     -902, Error::IoError, {Error::IoError, 335544735L}, ENOSPC);
    EXPECT_EQ(voll.germanMessage(),
              QStringLiteral("Auf dem Datenträger des Ordners \"/srv/quendra\" ist kein Platz mehr frei: die Datenbank "
                             "konnte nicht schreiben, was gespeichert werden sollte. Es wurde nichts gespeichert und "
                             "nichts beschädigt. Bitte schaffen Sie dort Platz (oder lassen Sie ihn schaffen) und "
                             "speichern Sie dann erneut."));
    // the same from a server that sends the system's number alone
    const Error server(QStringLiteral("I/O error during \"write\" operation for file \"D:\\Daten\\quendra.gdb\""), -902,
                       Error::IoError, {Error::IoError}, ENOSPC);
    // The folder must be cut out of a Windows path by its backslash whatever system the test runs
    // on. Without the engine's additional lines, only ENOSPC tells that the disk is full.
    EXPECT_TRUE(server.germanMessage().startsWith(
        QStringLiteral("Auf dem Datenträger des Ordners \"D:\\Daten\" ist kein Platz mehr frei")));
}

TEST_F(FirebirdTest, TransactionsEndAndRetain)
{
    exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    Transaction t(&db);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("INSERT INTO T VALUES (1)"));
    s.execute();
    // Makes the first insert permanent but keeps the transaction, so the prepared statement can
    // run again without a new start.
    t.commitRetaining();
    EXPECT_TRUE(t.isActive());
    s.execute();
    // Undoes only what came after commitRetaining, that is the second insert. This is why the
    // count further down is 1 and neither 0 nor 2.
    t.rollbackRetaining();
    EXPECT_TRUE(t.isActive());
    t.rollback();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);

    // a transaction left active ends by its default action
    {
        Transaction r(&db);
        // The block ends without commit or rollback, so the row with 2 may only vanish through the
        // destructor applying this action.
        r.setDefaultAction(TransactionAction::Rollback);
        Statement w(&db, &r);
        w.setSql(QStringLiteral("INSERT INTO T VALUES (2)"));
        w.execute();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);

    // a hard end closes open cursors
    Transaction c(&db);
    Statement q(&db, &c);
    q.setSql(QStringLiteral("SELECT A FROM T"));
    q.execute();
    EXPECT_TRUE(q.isOpen());
    c.commit();
    EXPECT_FALSE(q.isOpen());
    // This transaction was never started: ending it is an error, not a call without effect.
    EXPECT_THROW(Transaction(&db).commit(), Error);
}

TEST(TransactionOptions, ParameterWords)
{
    const TransactionOptions o = TransactionOptions::fromParams({QStringLiteral("nowait")});
    EXPECT_FALSE(o.wait);
    EXPECT_EQ(o.isolation, Isolation::Concurrency);
    const TransactionOptions r =
        TransactionOptions::fromParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                        QStringLiteral("read"), QStringLiteral("lock_timeout=5")});
    EXPECT_EQ(r.isolation, Isolation::ReadCommitted);
    EXPECT_TRUE(r.readOnly);
    EXPECT_EQ(r.lockTimeout, 5);
    // toParams and fromParams must be inverse to each other, so options can be written out as
    // words and read back without loss.
    EXPECT_EQ(TransactionOptions::fromParams(r.toParams()), r);
    EXPECT_EQ(TransactionOptions::editing().wait, false);
    EXPECT_TRUE(TransactionOptions::reports().readOnly);
    EXPECT_THROW(TransactionOptions::fromParams({QStringLiteral("sofort")}), Error);
}

TEST_F(FirebirdTest, TwoWorkstationsNoWaitLockConflict)
{
    exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, REG_NR INTEGER)"));
    scalar(QStringLiteral("INSERT INTO T VALUES (1, 10) RETURNING ID"));

    // A second attachment to the same file stands in for the second workstation; locks between the
    // two behave as between separate clients.
    Database other;
    other.setDatabaseName(path);
    other.open();

    // workstation 1 holds the row with a dummy update
    Transaction hold(&db);
    Statement lock(&db, &hold);
    // Setting the column to itself changes no data but writes a new record version, which locks
    // the row until this transaction ends.
    lock.setSql(QStringLiteral("UPDATE T SET REG_NR = REG_NR WHERE ID = :ID"));
    lock.param(QStringLiteral("ID")).setValue(1);
    lock.execute();

    // workstation 2 tests the row without waiting
    Transaction test(&other, TransactionOptions::fromParams({QStringLiteral("nowait")}));
    Statement probe(&other, &test);
    probe.setSql(QStringLiteral("UPDATE T SET REG_NR = REG_NR WHERE ID = :ID"));
    probe.param(QStringLiteral("ID")).setValue(1);
    QElapsedTimer timer;
    timer.start();
    try {
        probe.execute();
        FAIL() << "no lock conflict";
    } catch (const Error &e) {
        // Checks the general classification and the concrete code separately, since callers can
        // ask for either.
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_TRUE(e.hasCode(Error::Deadlock));
    }
    EXPECT_LT(timer.elapsed(), 2000); // at once, not after waiting
    test.rollback();

    hold.commit();
    // A new transaction, begun after the commit: one with an older snapshot would still conflict
    // with the version committed in the meantime.
    Transaction again(&other, TransactionOptions::fromParams({QStringLiteral("nowait")}));
    Statement probe2(&other, &again);
    probe2.setSql(QStringLiteral("UPDATE T SET REG_NR = REG_NR WHERE ID = 1"));
    EXPECT_NO_THROW(probe2.execute());
    EXPECT_EQ(probe2.rowsAffected(), 1);
    again.rollback();
}

TEST_F(FirebirdTest, EventReachesOtherAttachmentOnMainThread)
{
    Database other;
    other.setDatabaseName(path);
    other.open();

    EventListener listener(&other, {QStringLiteral("QZ_Wartung"), QStringLiteral("QZ_Information")});
    QThread *receivedOn = nullptr;
    QStringList received;
    // Connected without a context object, the lambda runs in whichever thread emits the signal.
    // receivedOn therefore shows where the listener emits, and the list needs no lock as long as
    // that is the main thread.
    QObject::connect(&listener, &EventListener::eventAlert, [&](const QString &name, int count) {
        receivedOn = QThread::currentThread();
        received << QStringLiteral("%1:%2").arg(name).arg(count);
    });
    listener.setAutoRegister(true);
    ASSERT_TRUE(listener.isRegistered());
    QTest::qWait(200); // the first answer only reports the current counts

    // Events go out with the commit. The second name differs only in case and must not raise the
    // count or appear as an entry of its own.
    exec(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'QZ_Wartung'; POST_EVENT 'qz_wartung'; END"));
    // Waiting here runs the event loop, which a notification handed over to the main thread needs
    // in order to arrive; a plain sleep would block it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(receivedOn, QThread::currentThread());
    EXPECT_EQ(received, QStringList {QStringLiteral("QZ_Wartung:1")}); // names are exact

    exec(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'QZ_Information'; END"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received.last(), QStringLiteral("QZ_Information:1"));

    other.close(); // closing cancels the registration
    EXPECT_FALSE(listener.isRegistered());
}

TEST_F(FirebirdTest, ClosingEndsTransactionsByDefaultAction)
{
    exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    Transaction t(&db);
    // Set explicitly because the test depends on it: db.close() must commit the pending insert,
    // which the query after reopening then finds.
    t.setDefaultAction(TransactionAction::Commit);
    Statement s(&db, &t);
    s.setSql(QStringLiteral("INSERT INTO T VALUES (5)"));
    s.execute();
    db.close();
    EXPECT_FALSE(t.isActive());
    db.open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT A FROM T")).toInt(), 5);
    // statements prepared before the close prepare again
    s.setSql(QStringLiteral("SELECT A FROM T"));
    s.execute();
    EXPECT_EQ(s.asInteger(0), 5);
    // t was ended by the close and has started again with the statement above, so one Transaction
    // object survives closing and reopening its database.
    t.commit();
    EXPECT_FALSE(db.serverVersion().isEmpty());
}

TEST(FirebirdServer, RemoteDatabaseAndUsers)
{
    const QString password = test::testServerPassword();
    if (password.isEmpty())
        GTEST_SKIP() << "kein Testserver";
    const QString host = test::testServerHost();
    // a folder the server process may write
    const QString file = QStringLiteral("/tmp/qz_server_test_%1.fdb").arg(QCoreApplication::applicationPid());

    Database db;
    db.setDatabaseName(host + QLatin1Char(':') + file);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(password);
    db.create();
    {
        // The inner scope ends the statement and the transaction before drop. The result 0.5 shows
        // that a database made by create() divides integers the same way as the fixture's.
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT 1/2 FROM RDB$DATABASE"));
        s.execute();
        EXPECT_DOUBLE_EQ(s.asDouble(0), 0.5);
        t.commit();
    }
    db.drop();

    ServiceManager svc(host, QStringLiteral("SYSDBA"), password);
    EXPECT_TRUE(svc.serverVersion().contains(QStringLiteral("Firebird")));
    const QString name = QStringLiteral("QZ_TEST_%1").arg(QCoreApplication::applicationPid());
    svc.addUser(ServerUser {name, QStringLiteral("Erika"), {}, QStringLiteral("Muster"), false},
                QStringLiteral("geheim1"));
    // Reads the list from the server anew on each call and compares names without case. An empty
    // ServerUser stands for "not found", which the check after deleteUser relies on.
    auto find = [&] {
        for (const ServerUser &u : svc.users())
            if (u.userName.compare(name, Qt::CaseInsensitive) == 0)
                return u;
        return ServerUser {};
    };
    EXPECT_EQ(find().lastName, QStringLiteral("Muster"));
    // Passes no password: only the details of the user are changed.
    svc.modifyUser(ServerUser {name, QStringLiteral("Erika"), {}, QStringLiteral("Beispiel"), false});
    EXPECT_EQ(find().lastName, QStringLiteral("Beispiel"));
    svc.deleteUser(name);
    EXPECT_TRUE(find().userName.isEmpty());

    // a wrong password is refused as a login failure
    Database wrong;
    wrong.setDatabaseName(host + QStringLiteral(":employee"));
    wrong.setUserName(QStringLiteral("SYSDBA"));
    wrong.setPassword(QStringLiteral("falsch"));
    try {
        wrong.open();
        FAIL() << "login accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.isLoginFailure());
    }
}

TEST_F(FirebirdTest, TerminationSignalReachesTheProgramAndKeepsTheAttachment)
{
    // Atomic, so the count is right whichever thread calls the function passed in.
    std::atomic<int> received {0};
    interceptTerminationSignals([&received] { ++received; });
    // Without a handler in place SIGTERM would end the whole test process here.
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&received] { return received.load() == 1; }, 10000));
    // the attachment was not cut: the program can still end its work
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
    // The function refers to a local variable, so it has to be taken out before the test returns;
    // a later signal would otherwise write to a counter that no longer exists.
    interceptTerminationSignals({});
}

// A suite of its own (its own process): the signals are taken before the
// process's first attachment, as the programs do at their start.
TEST(TerminationSignalBeforeFirstAttachment, StaysWithTheProgramAndKeepsTheAttachment)
{
    std::atomic<int> received {0};
    interceptTerminationSignals([&received] { ++received; });
    // An assertion that stops the test, because raising the signal further down without the
    // interception would end the process.
    ASSERT_TRUE(terminationSignalsIntercepted());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db;
    db.setDatabaseName(test::TestDatabase::createEmpty(dir.path()));
    db.open();
    // the client library set its handlers up with the attachments
    EXPECT_TRUE(terminationSignalsIntercepted());
    // The signal comes while the database is attached; the query afterwards shows that the
    // attachment still works.
    std::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&received] { return received.load() == 1; }, 10000));
    {
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        s.execute();
        EXPECT_EQ(s.value(0).toInt(), 1);
        t.commit();
    }
    db.close();
    interceptTerminationSignals({});
}

TEST_F(FirebirdTest, CachedStatementsArePreparedOncePerSession)
{
    exec(QStringLiteral("CREATE TABLE T (K INTEGER, V VARCHAR(10))"));
    exec(QStringLiteral("INSERT INTO T VALUES (1, 'eins')"));
    exec(QStringLiteral("INSERT INTO T VALUES (2, 'zwei')"));
    int vorbereitet = 0;
    // Counts real prepares, as opposed to executions. The observer refers to a local variable
    // while db outlives the test body, which is why it is removed at the end.
    db.setPrepareObserver([&](const QString &) { ++vorbereitet; });
    const QString sql = QStringLiteral("SELECT V FROM T WHERE K=:K");
    // Fetches the shared statement for the given transaction, runs it and copies the value out.
    // Closing the cursor keeps the statement prepared but frees it for the next caller, who gets
    // the same object.
    auto lies = [&](Transaction &t, int k) {
        Statement &s = db.prepared(sql, &t);
        s.param(QStringLiteral("K")).setValue(k);
        s.execute();
        const QString v = s.eof() ? QString() : s.asString(0);
        s.close();
        return v;
    };
    {
        // one statement per text, in any transaction of the attachment
        Transaction a(&db), b(&db);
        EXPECT_EQ(lies(a, 1), QStringLiteral("eins"));
        EXPECT_EQ(lies(b, 2), QStringLiteral("zwei"));
        // Same text, same object, although the transactions differ: the second call moves the
        // statement to b. A caller must therefore not keep a result open in one transaction while
        // asking for the same text in another.
        EXPECT_EQ(&db.prepared(sql, &a), &db.prepared(sql, &b));
        a.commit();
    }
    // the transactions went; the statement runs in the next one
    Transaction c(&db);
    EXPECT_EQ(lies(c, 2), QStringLiteral("zwei"));
    EXPECT_EQ(vorbereitet, 1);
    EXPECT_EQ(db.statementCache().size(), 1);
    c.commit();
    // prepared anew after the attachment was closed and opened again
    db.close();
    db.open();
    Transaction d(&db);
    EXPECT_EQ(lies(d, 1), QStringLiteral("eins"));
    // One prepare more than before: the statement did not survive the close, and the cache fetched
    // a new one without the caller doing anything.
    EXPECT_EQ(vorbereitet, 2);
    d.commit();
    // a transaction of another database is refused
    Database andere;
    Transaction fremd(&andere);
    EXPECT_THROW(db.prepared(sql, &fremd), Error);
    db.setPrepareObserver({});
}

TEST_F(FirebirdTest, StatementCacheMakesRoomButKeepsOpenCursors)
{
    Transaction t(&db);
    // The oldest entry and the only one with an open cursor. Dropped by age alone it would be the
    // first to go, leaving this reference dangling.
    Statement &offen = db.prepared(QStringLiteral("SELECT 0 FROM RDB$DATABASE"), &t);
    offen.execute();
    // Adds kGrenze further texts, starting at 1 so that none equals the text above. Together with
    // the open one that is one more than the limit, so a closed statement has to make room.
    for (int i = 1; i <= StatementCache::kGrenze; ++i)
        db.prepared(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i), &t);
    EXPECT_LE(db.statementCache().size(), StatementCache::kGrenze);
    EXPECT_TRUE(offen.isOpen());
    // Reads through the old reference to show that the object and its row are still there, beyond
    // what isOpen reports.
    EXPECT_EQ(offen.asInteger(0), 0);
    offen.close();
    t.commit();
}

TEST_F(FirebirdTest, StatementTraceListsWhatTheAttachmentSends)
{
    exec(QStringLiteral("CREATE TABLE T (K INTEGER, V VARCHAR(10))"));
    Database andere;
    andere.setDatabaseName(path);
    andere.open();
    // The counters belong to the attachment and run on, so the state before the work is needed to
    // compute a difference later.
    const QHash<int, qint64> vorher = recordWrites(db);
    // Created after the table, so the CREATE TABLE does not show up in the counts below.
    StatementTrace spur(&db);
    {
        Transaction t(&db);
        Statement s(&db, &t);
        s.setSql(QStringLiteral("INSERT INTO T VALUES (:K, 'x')"));
        for (int k = 1; k <= 2; ++k) {
            s.param(QStringLiteral("K")).setValue(k);
            s.execute();
        }
        t.executeImmediate(QStringLiteral("UPDATE T SET V='y' WHERE K=2"));
        t.commitRetaining();
        t.commit();
        // another attachment's statements are not this one's
        Transaction u(&andere);
        Statement fremd(&andere, &u);
        fremd.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
        fremd.execute();
        fremd.close();
        u.commit();
    }
    using K = StatementTrace::Kind;
    // Two executions of the insert and one immediate update. The prepare is counted by itself, as
    // one, because the statement is set once and run twice.
    EXPECT_EQ(spur.statementCount(), 3);
    EXPECT_EQ(spur.count(K::Prepare), 1);
    EXPECT_EQ(spur.count(K::Immediate), 1);
    EXPECT_EQ(spur.statements(), QStringList({QStringLiteral("INSERT INTO T VALUES (:K, 'x')"),
                                              QStringLiteral("INSERT INTO T VALUES (:K, 'x')"),
                                              QStringLiteral("UPDATE T SET V='y' WHERE K=2")}));
    QStringList transaktion;
    for (const auto &e : spur.entries())
        if (e.kind == K::Transaction)
            transaktion << e.text;
    // Only one START: COMMIT RETAINING keeps the transaction, so no second start follows it. The
    // other attachment's start and commit must be absent.
    EXPECT_EQ(transaktion,
              QStringList({QStringLiteral("START"), QStringLiteral("COMMIT RETAINING"), QStringLiteral("COMMIT")}));
    // the attachment's written rows: two inserts and one update more
    qint64 geschrieben = 0;
    const QHash<int, qint64> nachher = recordWrites(db);
    // Sums the growth over all keys. value() returns 0 for a key that was not there before, so a
    // table first written after the earlier reading counts in full.
    for (auto it = nachher.begin(); it != nachher.end(); ++it)
        geschrieben += it.value() - vorher.value(it.key());
    EXPECT_EQ(geschrieben, 3);
    EXPECT_TRUE(recordWrites(andere).isEmpty());
    // without a trace nothing is kept
    spur.clear();
    {
        // A second trace on the same attachment takes over what is sent while it lives: it lists
        // the one query, and the outer trace, cleared before, stays at 0.
        StatementTrace innen(&db);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
        EXPECT_EQ(innen.statementCount(), 1);
    }
    EXPECT_EQ(spur.statementCount(), 0);
    andere.close();
}
