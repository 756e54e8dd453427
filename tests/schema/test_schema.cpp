/*
 * Checks how schema scripts are cut into statements, how versions are ordered, and how the updater
 * builds a Firebird database or brings an older one up to date. The tests up to the version
 * comparison work on text and tables in memory; those after it open real databases. Several follow
 * one path: attach to a fresh test database, age or damage it with plain SQL, run the updater,
 * then compare its list of changes and Firebird's system tables with what is expected. An empty
 * list from a further run shows that the update has settled, so the order of the apply calls
 * matters.
 */
#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/indexstatistik.h"
#include "schema/schemaupdater.h"
#include "schema/sqlscript.h"
#include "tests/schema/abfragen.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace qz;

using test::run;
using test::scalar;

TEST(SqlScript, SplitsStatements)
{
    // Semicolons stand here in a line comment, a string literal, a block comment and a procedure
    // body. A splitter that cuts at each semicolon would break all four places; only a semicolon
    // outside them, or the terminator set by SET TERM, ends a statement.
    const QString script = QStringLiteral("-- a comment; with a semicolon\n"
                                          "CREATE TABLE A (X VARCHAR(5) DEFAULT 'a;b');\n"
                                          "/* block; comment */ INSERT INTO A VALUES ('x;y');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
                                          "SET TERM ; ^\n"
                                          "CREATE INDEX I ON A (X);\n");
    const QStringList st = schema::splitSqlScript(script);
    // Seven semicolon or terminator traps leave four statements: the SET TERM lines steer the
    // splitter and are not handed on, and neither the comments nor the terminators remain in the
    // text.
    ASSERT_EQ(st.size(), 4);
    EXPECT_EQ(st[0], QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT 'a;b')"));
    EXPECT_EQ(st[1], QStringLiteral("INSERT INTO A VALUES ('x;y')"));
    EXPECT_EQ(st[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
    EXPECT_EQ(st[3], QStringLiteral("CREATE INDEX I ON A (X)"));
    // The leading comment is skipped, the words come back in upper case, and the limit of 4 cuts
    // the list before P_X.
    EXPECT_EQ(schema::leadingWords(QStringLiteral(" /* x */ create or alter procedure P_X"), 4),
              (QStringList {QStringLiteral("CREATE"), QStringLiteral("OR"), QStringLiteral("ALTER"),
                            QStringLiteral("PROCEDURE")}));
}

// The updater creates an index or a constraint whose name the database does
// not know yet and skips one it knows: a name the scripts give twice with
// two definitions would leave the second one never made.
TEST(Schema, EveryIndexAndConstraintNameHasOneDefinition)
{
    for (const schema::DatabaseKind kind : {schema::DatabaseKind::Main, schema::DatabaseKind::Lookup}) {
        // The map starts afresh for each kind of database, so the main and the lookup scripts may
        // use one name for different things; within a kind, a name is compared across all its
        // script files.
        QHash<QString, QString> definition;
        for (const QString &file : schema::SchemaUpdater::scripts(kind)) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            for (const QString &st : schema::splitSqlScript(QString::fromUtf8(f.readAll()))) {
                // Six words are just enough for the longest form read below: in ALTER TABLE T ADD
                // CONSTRAINT N the name N is word 5, counted from 0. For an index the name is the
                // word after INDEX, wherever UNIQUE or a sort direction has pushed it.
                const QStringList w = schema::leadingWords(st, 6);
                QString name;
                if (w.value(0) == QLatin1String("CREATE") && w.contains(QStringLiteral("INDEX")))
                    name = w.value(w.indexOf(QStringLiteral("INDEX")) + 1);
                else if (w.value(0) == QLatin1String("ALTER") && w.value(3) == QLatin1String("ADD")
                         && w.value(4) == QLatin1String("CONSTRAINT"))
                    name = w.value(5);
                // Statements that make neither an index nor a named constraint leave the name
                // empty and have nothing to compare.
                if (name.isEmpty())
                    continue;
                // Line breaks, runs of spaces and letter case do not count as a difference, so the
                // same definition laid out in another way still passes.
                const QString text = st.simplified().toUpper();
                const auto da = definition.constFind(name.toUpper());
                // The first definition of a name is kept, and a later one must equal it. An exact
                // repeat is harmless because the updater skips the name the second time anyway.
                if (da == definition.constEnd())
                    definition.insert(name.toUpper(), text);
                else
                    EXPECT_EQ(da->toStdString(), text.toStdString())
                        << name.toStdString() << " in " << file.toStdString();
            }
        }
        // Without this the test would pass on an empty list of scripts, or if the name search
        // above stopped matching.
        EXPECT_FALSE(definition.isEmpty());
    }
}

// Every change of the scripts or of the delivered lists raises the schema
// version: the fingerprint of what this program writes is the one its
// version stands for, and each version stands for one schema.
TEST(Schema, EveryChangeOfTheSchemaRaisesItsVersion)
{
    const QString fingerabdruck = schema::Schemafingerabdruck();
    EXPECT_EQ(fingerabdruck.size(), 64);
    // The newest state has to be the last row of the table: it is compared with both the program's
    // version and the fingerprint computed just now. New rows therefore go at the end, and this
    // row needs a fingerprint, since a std::string cannot be built from a null pointer.
    const schema::Schemastand &letzter = std::end(schema::kSchemastaende)[-1];
    EXPECT_EQ(schema::kDatabaseVersion, QLatin1String(letzter.version));
    EXPECT_EQ(std::string(letzter.fingerabdruck), fingerabdruck.toStdString())
        << "Die Skripte oder gelieferten Listen des Schemas haben sich geändert: eine neue Zeile am Ende von "
           "kSchemastaende (schema/schemaupdater.h) mit einer höheren Version und dem Fingerabdruck "
        << fingerabdruck.toStdString() << " hebt die Datenbankversion an.";
    QSet<QString> gesehen;
    for (size_t i = 0; i < std::size(schema::kSchemastaende); ++i) {
        const schema::Schemastand &s = schema::kSchemastaende[i];
        // Versions must rise strictly from row to row; the first row has no predecessor to compare
        // with.
        if (i > 0)
            EXPECT_LT(schema::Versionsvergleich(QLatin1String(schema::kSchemastaende[i - 1].version),
                                                QLatin1String(s.version)),
                      0)
                << s.version;
        // A row may have no fingerprint; it still takes part in the version order but not in the
        // search for duplicates.
        if (s.fingerabdruck) {
            EXPECT_FALSE(gesehen.contains(QLatin1String(s.fingerabdruck))) << s.version;
            gesehen.insert(QLatin1String(s.fingerabdruck));
        }
    }
}

TEST(Schema, VersionsCompareNumberByNumber)
{
    struct Fall {
        const char *a, *b;
        int vergleich;
    };
    const Fall faelle[] = {
        {"17.3.0.0", "17.3.0.0", 0},  {"17.3.0.0", "17.3.1.0", -1},
        {"17.10.0.0", "17.9.0.0", 1}, {"17.3", "17.3.0.0", 0},
        {"", "1.0.0.0", -1},          {"18.0.0.0", "", 1},
        {" 17.3.1.0", "17.3.1.0", 0}, {"", "", 0},
    };
    for (const Fall &f : faelle) {
        const int v = schema::Versionsvergleich(QLatin1String(f.a), QLatin1String(f.b));
        // Only the sign of the result is part of the contract: (v > 0) - (v < 0) turns 5 into 1
        // and -3 into -1 before the comparison.
        EXPECT_EQ((v > 0) - (v < 0), f.vergleich) << f.a << " / " << f.b;
    }
}

TEST(Schema, NewMainDatabase)
{
    test::TestDatabase t;
    auto db = t.attach();
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(),
              QStringLiteral("WIN1252"));
    EXPECT_EQ(
        scalar(*db, QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE='DATENBANK' AND KUERZEL='VERSION'"))
            .toString(),
        schema::kDatabaseVersion);
    // every table with an integer ID has its generator and key procedure
    for (const char *table :
         {"EINSTELLUNGEN", "DEFAULTVALUES", "BENUTZERVERWALTUNG", "VERTRAGSDATEN", "KAUFPREISAUSKUNFT", "MEMOFELDER"}) {
        const QString t = QString::fromLatin1(table);
        // Reading GEN from the key procedure draws a new key, so the second read must give first +
        // 1. The two spellings p_ and P_ name the same procedure because Firebird folds unquoted
        // names to upper case.
        const int first = scalar(*db, QStringLiteral("SELECT GEN FROM p_%1").arg(t)).toInt();
        EXPECT_EQ(scalar(*db, QStringLiteral("SELECT GEN FROM P_%1").arg(t)).toInt(), first + 1) << table;
    }
    const int s1 = scalar(*db, QStringLiteral("SELECT GEN FROM p_SESSION")).toInt();
    // The same procedure also answers EXECUTE PROCEDURE, and both ways of calling it draw from one
    // sequence: after s1 comes s1 + 1.
    EXPECT_EQ(scalar(*db, QStringLiteral("EXECUTE PROCEDURE p_SESSION")).toInt(), s1 + 1);

    // child rows go with their contract; settings do not repeat
    run(*db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (1)"));
    run(*db, QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN, USER_GESPERRT) VALUES (1, 'Meier')"));
    run(*db, QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID = 1"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM VERTRAG_USER")).toInt(), 0);
    // The version row read above already holds DATENBANK and VERSION, so this insert must be
    // refused. The error has to be recognised as a unique violation; another database error would
    // fail the test too.
    try {
        run(*db,
            QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL) VALUES ('DATENBANK', 999, 'VERSION')"));
        FAIL() << "duplicate setting accepted";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
}

TEST(Schema, NewDatabaseIsHandedOverWithForcedWrites)
{
    // written without forced writes, handed over with them (the tests'
    // templates switch them off again for speed)
    QTemporaryDir dir;
    // The database is made directly here, not through TestDatabase, whose template would hide the
    // setting under test.
    auto db = test::angelegt(dir.filePath(QStringLiteral("neu.fdb")), schema::DatabaseKind::Lookup);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
}

TEST(Schema, UpToDateDatabaseStaysAsItIs)
{
    test::TestDatabase t;
    auto db = t.attach();
    // the templates leave the reference figures out: without them, and
    // once they are in, nothing changes
    schema::SchemaUpdater ohne(*db, schema::DatabaseKind::Main);
    // The three runs build on each other: without reference figures nothing is to do, the full run
    // then reports the figures it adds, and the next full run must find them in place.
    ohne.setReferenzdaten(false);
    EXPECT_EQ(ohne.apply(), QStringList());
    EXPECT_FALSE(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply().isEmpty());
    EXPECT_EQ(schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply(), QStringList());
    test::TestDatabase l(schema::DatabaseKind::Lookup);
    auto ldb = l.attach();
    schema::SchemaUpdater ohneListen(*ldb, schema::DatabaseKind::Lookup);
    ohneListen.setReferenzdaten(false);
    EXPECT_EQ(ohneListen.apply(), QStringList());
}

// A work table that older schemas kept persistent (with its key to the
// contract and the trigger that uses it) becomes temporary.
TEST(Schema, PersistentWorkTableBecomesTemporary)
{
    test::TestDatabase t;
    auto db = t.attach();
    const QString art = QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                       "'STAT_RLP_TEMP'");
    // Relation type 4 is a global temporary table whose rows outlive a commit and last until the
    // connection ends; 0, expected further down, is an ordinary persistent table.
    EXPECT_EQ(scalar(*db, art).toInt(), 4);
    // The trigger sits on VERTRAGSDATEN but uses the work table, and Firebird does not drop a
    // table that another object still depends on. It has to go first, here and in the updater's
    // own conversion.
    run(*db, QStringLiteral("DROP TRIGGER TAD_VERTRAGSDATEN_STAT_RLP"));
    run(*db, QStringLiteral("DROP TABLE STAT_RLP_TEMP"));
    run(*db, QStringLiteral("CREATE TABLE STAT_RLP_TEMP (ID_SESSION INTEGER NOT NULL, ID_VERTRAGSDATEN INTEGER NOT "
                            "NULL, CONSTRAINT PK_STAT_RLP_TEMP PRIMARY KEY (ID_SESSION, ID_VERTRAGSDATEN))"));
    run(*db, QStringLiteral("ALTER TABLE STAT_RLP_TEMP ADD CONSTRAINT FK_STAT_RLP_TEMP_VERTRAG FOREIGN KEY "
                            "(ID_VERTRAGSDATEN) REFERENCES VERTRAGSDATEN (ID) ON DELETE CASCADE"));
    run(*db, QStringLiteral("CREATE INDEX IX_STAT_RLP_TEMP_VERTRAG ON STAT_RLP_TEMP (ID_VERTRAGSDATEN)"));
    run(*db, QStringLiteral("CREATE TRIGGER TAD_VERTRAGSDATEN_STAT_RLP FOR VERTRAGSDATEN AFTER DELETE POSITION 1 AS "
                            "BEGIN DELETE FROM STAT_RLP_TEMP WHERE ID_VERTRAGSDATEN = OLD.ID; END"));
    run(*db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID) VALUES (7)"));
    // A row that refers to an existing contract puts the foreign key to use, so the conversion is
    // tried on a table that is filled and linked, not on an empty shell.
    run(*db, QStringLiteral("INSERT INTO STAT_RLP_TEMP (ID_SESSION, ID_VERTRAGSDATEN) VALUES (1, 7)"));
    EXPECT_EQ(scalar(*db, art).toInt(), 0);

    schema::SchemaUpdater updater(*db, schema::DatabaseKind::Main);
    updater.setReferenzdaten(false);
    const QStringList changes = updater.apply();
    EXPECT_TRUE(changes.contains(QStringLiteral("Tabelle STAT_RLP_TEMP entfernt (wird temporär)")))
        << changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(*db, art).toInt(), 4);
    // Trigger and index must be back after the conversion, since dropping the table takes its
    // index along and the trigger has to make way for it.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                         "'TAD_VERTRAGSDATEN_STAT_RLP'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                         "'IX_STAT_RLP_TEMP_VERTRAG'"))
                  .toInt(),
              1);
    // Deleting the contract fires the recreated trigger against the temporary table; the statement
    // would fail if the trigger no longer fitted it.
    run(*db, QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID = 7"));
    EXPECT_EQ(updater.apply(), QStringList());
}

TEST(Schema, MissingObjectsComeBackAndRowsStay)
{
    test::TestDatabase t;
    auto db = t.attach();
    // This row must survive the update; its place name is read again at the end.
    run(*db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, GR_ORTSNAME, REG_NR) VALUES (7, 'Köln', 12)"));
    run(*db, QStringLiteral("ALTER TABLE VERTRAGSDATEN DROP GR_STRASSE"));
    run(*db, QStringLiteral("ALTER TABLE EINSTELLUNGEN DROP CONSTRAINT UQ_EINSTELLUNGEN"));
    run(*db, QStringLiteral("DROP PROCEDURE P_MEMOFELDER"));
    // The procedure still exists but always gives 0, so looking for missing names is not enough:
    // the updater has to notice the changed body.
    run(*db, QStringLiteral("ALTER PROCEDURE P_SESSION RETURNS (GEN INTEGER) AS BEGIN GEN = 0; SUSPEND; END"));
    run(*db, QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = '16.0.0.0' WHERE GRUPPE = 'DATENBANK'"));

    // the objects only: the reference figures have a test of their own
    schema::SchemaUpdater updater(*db, schema::DatabaseKind::Main);
    updater.setReferenzdaten(false);
    const QStringList changes = updater.apply();
    EXPECT_TRUE(changes.contains(QStringLiteral("Spalte VERTRAGSDATEN.GR_STRASSE ergänzt")))
        << changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changes.contains(QStringLiteral("Bedingung UQ_EINSTELLUNGEN angelegt")));
    EXPECT_TRUE(changes.contains(QStringLiteral("Schlüsselprozedur P_MEMOFELDER angelegt")));
    EXPECT_TRUE(changes.contains(QStringLiteral("Prozedur P_SESSION geändert")));
    EXPECT_TRUE(changes.contains(QStringLiteral("Datenbankversion %1 eingetragen").arg(schema::kDatabaseVersion)));
    // the new procedure is granted to the program user again
    EXPECT_TRUE(changes.contains(QStringLiteral("Rechte von QZDBUSER auf P_MEMOFELDER vergeben")));
    // Five repairs and one grant make six. The exact count also proves that nothing undamaged was
    // reported as changed; P_SESSION needs no new grant because altering a procedure keeps its
    // rights.
    EXPECT_EQ(changes.size(), 6);

    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT GR_ORTSNAME FROM VERTRAGSDATEN WHERE ID = 7")).toString(),
              QStringLiteral("Köln"));
    EXPECT_TRUE(scalar(*db, QStringLiteral("SELECT GR_STRASSE FROM VERTRAGSDATEN WHERE ID = 7")).isNull());
    // A key above 0 shows that the body giving the constant 0 has been replaced.
    EXPECT_GT(scalar(*db, QStringLiteral("SELECT GEN FROM p_SESSION")).toInt(), 0);
    // a second run changes nothing, and keeps the version of a newer program
    // that brought the database up to date meanwhile
    run(*db, QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = '99.0.0.0' WHERE GRUPPE = 'DATENBANK'"));
    EXPECT_EQ(updater.apply(), QStringList());
    EXPECT_EQ(
        scalar(*db, QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE='DATENBANK' AND KUERZEL='VERSION'"))
            .toString(),
        QStringLiteral("99.0.0.0"));
}

TEST(Schema, ProgramUsersHoldTheirRightsAlsoEmbedded)
{
    test::TestDatabase t;
    // Opens a further connection to the same database file under the given user name, so that the
    // rights of that user apply, not those of the test's owner.
    const auto as = [&](const QString &user) {
        auto db = std::make_unique<fb::Database>();
        db->setDatabaseName(t.path());
        db->setUserName(user);
        db->open();
        return db;
    };
    auto program = as(schema::kProgramUser);
    run(*program, QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (1, 'x')"));
    EXPECT_EQ(scalar(*program, QStringLiteral("SELECT GEN FROM p_SESSION")).toInt() > 0, true);
    auto tester = as(schema::kRuleTester);
    // The tester's separate connection sees only committed rows, so the count of 1 relies on the
    // program user's insert having been committed.
    EXPECT_EQ(scalar(*tester, QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt(), 1);
    // The tester may read but not write, and the failure must come from missing rights: the
    // message is checked so that some other error does not pass for a refusal.
    try {
        run(*tester, QStringLiteral("DELETE FROM MEMOFELDER"));
        FAIL() << "the rule tester may write";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no permission"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
}

TEST(Schema, NewGeneratorContinuesAfterExistingKeys)
{
    test::TestDatabase t;
    auto db = t.attach();
    // The key 41 is given outright, not drawn from the generator, so only the table itself knows
    // how far the keys have come.
    run(*db, QStringLiteral("INSERT INTO MEMOFELDER (ID) VALUES (41)"));
    // The procedure draws from the generator and so has to be dropped before it.
    run(*db, QStringLiteral("DROP PROCEDURE P_MEMOFELDER"));
    run(*db, QStringLiteral("DROP GENERATOR G_MEMOFELDER"));
    schema::SchemaUpdater(*db, schema::DatabaseKind::Main).apply();
    // The new generator is set to the highest key, 41, and the first draw gives 42. Starting from
    // zero, it would sooner or later hand out a key that is taken.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT GEN FROM p_MEMOFELDER")).toInt(), 42);
}

TEST(Schema, ReadableByFirebirdTools)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The command-line tools are optional on a test machine; without either of them the test is
    // skipped, not failed.
    if (gbak.isEmpty() || isql.isEmpty())
        GTEST_SKIP() << "Firebird-Werkzeuge fehlen";
    test::TestDatabase t;
    QProcess p;
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), t.path()});
    ASSERT_TRUE(p.waitForStarted());
    p.write("SHOW TABLE VERTRAG_USER;\nSHOW SQL DIALECT;\nquit;\n");
    // Closing the input tells isql that no more commands follow, so it cannot wait for more until
    // the time limit runs out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("USER_GESPERRT"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Database SQL dialect is: 1"), Qt::CaseInsensitive)) << out.toStdString();

    const QString backup = t.folder() + QStringLiteral("/test.fbk");
    QProcess b;
    b.start(gbak, {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), t.path(), backup});
    // A gbak that could not be started also makes this wait return false, so no separate check for
    // the start is needed.
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(backup));
}

// The search indexes reach a database made before them through the update,
// the expression index on the upper-case place name too; after a bulk load
// their statistics are recomputed, so the optimiser sees the rows there.
TEST(Schema, SearchIndexesComeToOldDatabasesAndGetTheirStatistics)
{
    test::TestDatabase t;
    auto db = t.attach();
    for (const char *index : {"IX_VERTRAGSDATEN_ORT_GROSS", "IX_VERTRAGSDATEN_KAUFPREIS"})
        run(*db, QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    schema::SchemaUpdater updater(*db, schema::DatabaseKind::Main);
    updater.setReferenzdaten(false);
    const QStringList changes = updater.apply();
    EXPECT_TRUE(changes.contains(QStringLiteral("Index IX_VERTRAGSDATEN_ORT_GROSS angelegt")))
        << changes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changes.contains(QStringLiteral("Index IX_VERTRAGSDATEN_KAUFPREIS angelegt")));

    // Reads the stored selectivity afresh at each call, so the same query serves before and after
    // the recalculation.
    auto statistik = [&] {
        return scalar(*db, QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES "
                                          "WHERE RDB$INDEX_NAME = 'IX_VERTRAGSDATEN_KAUFPREIS'"))
            .toDouble();
    };
    EXPECT_EQ(statistik(), 0.0); // made on an empty table
    // The prices are 1000, 2000, 3000 and 4000, all different, which gives the expected
    // selectivity of 1 / 4 = 0.25. Firebird does not refresh the figure on insert, so it has to be
    // computed explicitly.
    for (int i = 1; i <= 4; ++i)
        run(*db, QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, KAUFPREIS) VALUES (%1, %2)").arg(i).arg(i * 1000));
    const QStringList berechnet = schema::Indexstatistik_Neu_Berechnen(*db, {QStringLiteral("VERTRAGSDATEN")});
    EXPECT_TRUE(berechnet.contains(QStringLiteral("IX_VERTRAGSDATEN_KAUFPREIS")));
    EXPECT_FALSE(berechnet.contains(QStringLiteral("IX_GRUNDBUCH_VERTRAG_ID"))); // another table
    EXPECT_DOUBLE_EQ(statistik(), 0.25); // four different prices
    // the place name as the search compares it goes through its index
    fb::Transaction tr(db.get());
    fb::Statement s(db.get(), &tr);
    // Firebird uses an expression index only where the query repeats the indexed expression, so
    // both UPPER and the collation belong here. If the search and the index script drift apart,
    // the plan loses the index although the results stay right.
    s.setSql(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE UPPER(GR_ORTSNAME COLLATE PXW_INTL) LIKE 'KÖLN'"));
    EXPECT_TRUE(s.plan().contains(QLatin1String("IX_VERTRAGSDATEN_ORT_GROSS"))) << s.plan().toStdString();
    tr.rollback();
}
