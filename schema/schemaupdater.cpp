/*
 * Brings a Firebird database up to the schema scripts held in the program's resources, and creates
 * new databases from them. apply() reads the system tables into sets of names and sources, then
 * walks one list of script statements phase by phase and runs the definitions those sets lack or
 * hold with another body. A step that defines an object also enters it in the sets, so a repeated
 * definition in the same run is recognised. Definitions go through ddl() into an open transaction;
 * whatever reads the database has to call commitBatch() first. createDatabase() runs the same
 * apply() on an empty database and drops it on failure.
 */
#include "schema/schemaupdater.h"

#include "platform/firebird/database.h"
#include "platform/firebird/error.h"
#include "platform/firebird/sqlscan.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "schema/baupreisindex_daten.h"
#include "schema/indexstatistik.h"
#include "schema/listenumstellung.h"
#include "schema/referenzdaten.h"
#include "schema/sqlscript.h"
#include "schema/startlisten.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>
#include <utility>

namespace qz::schema {

namespace {

// Firebird 3 takes object names of at most 31 characters; keyName() cuts to this length.
constexpr int kMaxNameLength = 31;

// Makes sources comparable: runs of blanks and line breaks become one blank and the ends are
// trimmed, so a routine that was only laid out differently counts as unchanged. Upper and lower
// case still make a difference.
QString normalizeSource(const QString &s)
{
    return s.simplified();
}

// The schema texts are read as they always were: quotes count, comments
// are text like any other.
constexpr fb::SqlSyntax kQuotesOnly {.comments = false, .parameters = false};

// Index of the matching closing parenthesis of the one at `open`.
qsizetype matchingParen(const QString &s, qsizetype open)
{
    // s[open] has to be the opening parenthesis itself, which takes the depth from 0 to 1. In
    // "(A(1))" with open 0 the depth goes 1, 2, 1, 0 and the result is index 5. A parenthesis
    // inside quotes is not a Text piece and does not count.
    int depth = 0;
    for (qsizetype i = open; i < s.size();) {
        const fb::SqlPiece piece = fb::sqlPieceAt(s, i, kQuotesOnly);
        if (piece.kind == fb::SqlPieceKind::Text) {
            if (s[i] == QLatin1Char('('))
                ++depth;
            else if (s[i] == QLatin1Char(')') && --depth == 0)
                return i;
        }
        i = piece.end;
    }
    // The text ended before the depth came back to 0; callers test for this negative value.
    return -1;
}

// Splits at commas outside parentheses and strings.
QStringList splitTopLevel(const QString &s)
{
    // The depth keeps the comma of a type out of the split: "ID INTEGER, PREIS NUMERIC(15,2)"
    // gives two parts, because the second comma stands at depth 1.
    QStringList parts;
    QString cur;
    int depth = 0;
    for (qsizetype i = 0; i < s.size();) {
        const fb::SqlPiece piece = fb::sqlPieceAt(s, i, kQuotesOnly);
        const QChar c = s[i];
        i = piece.end;
        if (piece.kind == fb::SqlPieceKind::Text) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0) {
                parts << cur.trimmed();
                cur.clear();
                continue;
            }
        }
        // The whole piece is taken over, not just its first character, so a quoted text arrives
        // unchanged with its commas and parentheses.
        cur += QStringView(s).sliced(piece.start, piece.length());
    }
    // The last part has no comma after it and is added here; a blank rest is dropped, so an empty
    // text gives an empty list.
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

// Text after the first top-level keyword AS of a procedure or trigger.
QString bodyAfterAs(const QString &statement)
{
    // The word boundaries keep words such as ACTIVE in a trigger's head from being taken for AS.
    static const QRegularExpression as(QStringLiteral("\\bAS\\b"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    for (qsizetype i = 0; i < statement.size();) {
        const fb::SqlPiece piece = fb::sqlPieceAt(statement, i, kQuotesOnly);
        const QChar c = statement[i];
        if (piece.kind == fb::SqlPieceKind::Text) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a'))) {
                // The match is anchored at i, so the expression tests this one position and does
                // not search ahead into text whose quotes and parentheses have not been counted
                // yet. "CREATE PROCEDURE P (X INTEGER) AS BEGIN END" gives " BEGIN END"; the
                // caller trims the leading blank.
                const QRegularExpressionMatch m = as.match(statement, i, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
                if (m.hasMatch() && (i == 0 || !statement[i - 1].isLetterOrNumber()))
                    return statement.mid(i + 2);
            }
        }
        i = piece.end;
    }
    return QString();
}

// Finds the name by its keyword and not by a fixed position, since words such as OR ALTER or
// UNIQUE may stand before it. Empty if the keyword is missing or is the last of the words kept.
QString objectNameAfter(const QStringList &words, const QString &keyword)
{
    const qsizetype k = words.indexOf(keyword);
    return k >= 0 && k + 1 < words.size() ? words[k + 1] : QString();
}

// Prefix and table name together are cut to the limit, which leaves 29 characters of the table
// name after "G_" or "P_". Tables therefore have to differ within those 29 characters to get key
// objects of their own.
QString keyName(const QString &prefix, const QString &table)
{
    return (prefix + table).left(kMaxNameLength);
}

} // namespace

// The state of one apply() run. The names read from the catalogue are trimmed and in upper case,
// and lookups compare exactly, so a name looked up here has to be in upper case too.
struct SchemaUpdater::Impl {
    fb::Database &db;
    // One line of text for each change made, in order; apply() returns them.
    QStringList changes;

    QSet<QString> tables, generators, indices, constraints, views, exceptions;
    // By table name. Views have entries as well, because the query reads the fields of all
    // relations that are not system ones.
    QHash<QString, QSet<QString>> columns;
    // The source is the text after AS, the form in which createOrAlterRoutine() compares it.
    QHash<QString, QString> procedures; // name -> normalized source
    QHash<QString, QString> triggers;

    explicit Impl(fb::Database &d)
        : db(d)
    { }

    // Reads the first column of a query. The system tables keep names in CHAR columns padded with
    // blanks, hence the trimming.
    QStringList names(const QString &sql)
    {
        // The query runs in a transaction of its own, which would not see definitions still
        // waiting uncommitted in the batch.
        commitBatch();
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        QStringList out;
        while (!s.eof()) {
            out << s.asString(0).trimmed().toUpper();
            s.next();
        }
        s.close();
        t.commit();
        return out;
    }

    // Works like names(), but for queries with two columns: the name and the stored source.
    QHash<QString, QString> sources(const QString &sql)
    {
        commitBatch();
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        QHash<QString, QString> out;
        while (!s.eof()) {
            out.insert(s.asString(0).trimmed().toUpper(), normalizeSource(s.asString(1)));
            s.next();
        }
        s.close();
        t.commit();
        return out;
    }

    // Replaces the contents of the sets completely. Tables and views share one system table;
    // RDB$VIEW_BLR is filled for views alone and tells them apart.
    void readCatalogue()
    {
        tables.clear();
        for (const QString &n :
             names(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")))
            tables.insert(n);
        views.clear();
        for (const QString &n :
             names(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL")))
            views.insert(n);
        generators.clear();
        for (const QString &n : names(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            generators.insert(n);
        indices.clear();
        for (const QString &n : names(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            indices.insert(n);
        constraints.clear();
        for (const QString &n : names(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS")))
            constraints.insert(n);
        exceptions.clear();
        for (const QString &n : names(QStringLiteral("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS")))
            exceptions.insert(n);
        procedures = sources(QStringLiteral("SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        triggers = sources(QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        // a trigger's stored source begins with its AS, a procedure's after it
        static const QRegularExpression fuehrendesAs(QStringLiteral("^AS\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
        // Without this step "AS BEGIN ... END" from the catalogue would never equal the "BEGIN ...
        // END" that bodyAfterAs() takes from the script, and each run would alter the triggers
        // again.
        for (QString &quelle : triggers)
            if (fuehrendesAs.match(quelle).hasMatch())
                quelle = normalizeSource(quelle.mid(2));
        columns.clear();
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
        s.execute();
        while (!s.eof()) {
            columns[s.asString(0).trimmed().toUpper()].insert(s.asString(1).trimmed().toUpper());
            s.next();
        }
        s.close();
        t.commit();
    }

    // The definitions run in batches: one transaction takes the statements
    // until a step reads what they defined or a phase ends, and commits them
    // together. A statement that fails in the batch, or a commit that fails,
    // may have needed an earlier statement committed: the batch is undone and
    // run again one statement, one commit at a time, so that a real fault
    // shows as it would alone.
    std::unique_ptr<fb::Transaction> batch;
    // The statements that have succeeded in the open batch, in their order, kept so that they can
    // be run again after a rollback. Empty while no batch is open.
    QStringList batched;

    // An error is not caught here. It ends the update, while statements committed before it stay
    // in the database; the next run finds them through readCatalogue().
    void ddlAlone(const QString &sql)
    {
        fb::Transaction t(&db);
        t.start();
        t.executeImmediate(sql);
        t.commit();
    }

    // failed is the statement the batch broke on. It is not in batched yet, because ddl() adds a
    // statement only after it has succeeded. If A and B ran and C failed, then A, B and C now run
    // one by one. It is null after a failed commit, where all the statements are in the list
    // already.
    void batchAgainAlone(const QString *failed)
    {
        try {
            // A failing rollback is only logged; the statements are still repeated, and a lasting
            // fault shows up there.
            batch->rollback();
        } catch (const fb::Error &) {
            qz::Ausnahme_Protokollieren("Schema: Zurücknehmen des Stapels");
        }
        batch.reset();
        // The list is emptied before the repetition. Each statement commits on its own from here
        // on, and an entry left behind would be run a second time if a later batch failed.
        const QStringList again = std::exchange(batched, {});
        for (const QString &s : again)
            ddlAlone(s);
        if (failed)
            ddlAlone(*failed);
    }

    // Opens a batch if none is open. On return the statement may still be uncommitted, so callers
    // enter the new object in the sets themselves and do not read it back from the catalogue.
    void ddl(const QString &sql)
    {
        if (!batch) {
            batch = std::make_unique<fb::Transaction>(&db);
            batch->start();
        }
        try {
            batch->executeImmediate(sql);
        } catch (const fb::Error &) {
            batchAgainAlone(&sql);
            return;
        }
        batched << sql;
    }

    // Does nothing without an open batch, so any step can call it before reading.
    void commitBatch()
    {
        if (!batch)
            return;
        try {
            // Firebird carries out part of the work of a definition only at commit, so a fault may
            // show here although each statement went through.
            batch->commit();
        } catch (const fb::Error &) {
            batchAgainAlone(nullptr);
            return;
        }
        batch.reset();
        batched.clear();
    }

    // Runs one data statement in its own transaction and returns the number of rows it touched.
    // The batch is committed first, because the statement may use tables defined just before.
    int dml(const QString &sql)
    {
        commitBatch();
        fb::Transaction t(&db);
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        const int n = s.rowsAffected();
        s.close();
        t.commit();
        return n;
    }

    // The first column of the first row as an integer, 0 if the query returns no row.
    qint64 scalar(const QString &sql)
    {
        commitBatch();
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        const qint64 v = s.eof() ? 0 : s.asInteger(0);
        s.close();
        t.commit();
        return v;
    }

    // False also for a table without an ID column, since the query then returns no row.
    bool hasIntegerId(const QString &table)
    {
        commitBatch();
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = 'ID'"));
        s.params()[0].setValue(table);
        s.execute();
        bool result = false;
        if (!s.eof()) {
            const int type = static_cast<int>(s.asInteger(0));
            const int scale = static_cast<int>(s.asInteger(1));
            // NUMERIC and DECIMAL columns are stored in the same types with a scale other than 0,
            // so the type code alone would let them pass as integer keys.
            result = (type == 7 || type == 8 || type == 16) && scale == 0;
        }
        s.close();
        t.commit();
        return result;
    }

    // A work table the scripts declare temporary replaces a persistent one
    // of that name from an older schema (its rows are work rows of the
    // sessions, nothing to keep).
    void replacePersistent(const QString &name)
    {
        // Without a table of this name there is nothing to replace; createTable() creates it right
        // afterwards.
        if (!tables.contains(name))
            return;
        // 4 and 5: global temporary tables
        const qint64 art = scalar(QStringLiteral("SELECT COALESCE(RDB$RELATION_TYPE, 0) FROM RDB$RELATIONS "
                                                 "WHERE RDB$RELATION_NAME = '%1'")
                                      .arg(name));
        if (art == 4 || art == 5)
            return;
        // the triggers that use it go first; the scripts create them again
        for (const QString &t : names(QStringLiteral("SELECT DISTINCT D.RDB$DEPENDENT_NAME FROM RDB$DEPENDENCIES D "
                                                     "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME "
                                                     "WHERE D.RDB$DEPENDED_ON_NAME = '%1' AND D.RDB$DEPENDENT_TYPE = 2 "
                                                     "AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0")
                                          .arg(name))) {
            // Firebird refuses to drop a table that a trigger still depends on. Taking the name
            // out of triggers makes phase 5 see it as missing and create it again.
            ddl(QStringLiteral("DROP TRIGGER %1").arg(t));
            triggers.remove(t);
        }
        // its indexes and constraints go with it and come again with the scripts
        for (const QString &i :
             names(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1'").arg(name)))
            indices.remove(i);
        for (const QString &c : names(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                                                     "WHERE RDB$RELATION_NAME = '%1'")
                                          .arg(name)))
            constraints.remove(c);
        // The trigger drops are committed before the table goes, and the table's drop before its
        // name is used again by the new definition.
        commitBatch();
        ddl(QStringLiteral("DROP TABLE %1").arg(name));
        commitBatch();
        // With the name gone from tables, createTable() runs the full statement and does not try
        // to add columns.
        tables.remove(name);
        columns.remove(name);
        changes << QStringLiteral("Tabelle %1 entfernt (wird temporär)").arg(name);
    }

    // Creates a missing table with the statement as it stands. For an existing one it adds the
    // columns that are lacking; it drops no column and changes no column's type.
    void createTable(const QString &statement, const QString &name)
    {
        if (!tables.contains(name)) {
            ddl(statement);
            tables.insert(name);
            // a later file of the same run that defines the table again
            // must see these columns as present
            const qsizetype auf = statement.indexOf(QLatin1Char('('));
            const qsizetype zu = auf < 0 ? -1 : matchingParen(statement, auf);
            if (zu > 0)
                for (const QString &e : splitTopLevel(statement.mid(auf + 1, zu - auf - 1)))
                    if (const QStringList w = leadingWords(e, 1); !w.isEmpty())
                        columns[name].insert(w[0]);
            changes << QStringLiteral("Tabelle %1 angelegt").arg(name);
            return;
        }
        // The table exists, so the statement is not run but taken apart: the text between the
        // outer parentheses is split into its column and constraint definitions.
        const qsizetype open = statement.indexOf(QLatin1Char('('));
        const qsizetype close = open < 0 ? -1 : matchingParen(statement, open);
        if (close < 0)
            throw std::runtime_error(QStringLiteral("Ungültige Tabellendefinition: %1").arg(name).toStdString());
        const QStringList elements = splitTopLevel(statement.mid(open + 1, close - open - 1));
        // An element starting with one of these words is a constraint of the whole table and not a
        // column; for an existing table it is skipped. Constraints for existing tables come
        // through ALTER TABLE ... ADD CONSTRAINT in phase 6.
        static const QStringList tableConstraints {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                                   QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                                   QStringLiteral("CHECK")};
        if (!tables.contains(name)) {
            ddl(statement);
            tables.insert(name);
            // a later definition of the same table in this run only adds
            // the columns this one lacks
            for (const QString &e : elements) {
                const QStringList w = leadingWords(e, 1);
                if (!w.isEmpty() && !tableConstraints.contains(w[0]))
                    columns[name].insert(w[0]);
            }
            changes << QStringLiteral("Tabelle %1 angelegt").arg(name);
            return;
        }
        // A reference, so a column added in the loop below counts as present for the elements
        // after it.
        const QSet<QString> &existing = columns[name];
        bool hasRows = false;
        // The table is asked for rows once at most, and not at all if no column is missing.
        bool rowsChecked = false;
        for (const QString &e : elements) {
            const QStringList w = leadingWords(e, 1);
            if (w.isEmpty())
                continue;
            if (tableConstraints.contains(w[0]) || existing.contains(w[0]))
                continue;
            if (!rowsChecked) {
                // FIRST 1 ends the inner query at the first row, so the count is 0 or 1 and a
                // large table is not read through.
                hasRows = scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 1 1 X FROM %1)").arg(name)) > 0;
                rowsChecked = true;
            }
            QString def = e;
            if (hasRows) {
                // Existing rows hold no value for the new column, so NOT NULL or a key could not
                // be met. "NR INTEGER NOT NULL" becomes "NR INTEGER". The column stays that way,
                // since later runs find it present and skip it.
                static const QRegularExpression rx(QStringLiteral("\\b(NOT\\s+NULL|PRIMARY\\s+KEY|UNIQUE)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
                def.remove(rx);
            }
            ddl(QStringLiteral("ALTER TABLE %1 ADD %2").arg(name, def.simplified()));
            columns[name].insert(w[0]);
            changes << QStringLiteral("Spalte %1.%2 ergänzt").arg(name, w[0]);
        }
    }

    // The highest key of a table with an integer ID that has no generator
    // yet (0 without rows), -1 for a table that needs no key objects.
    qint64 keyStart(const QString &table)
    {
        if (!hasIntegerId(table))
            return -1;
        // The generator exists, so its start value is not needed. The answer is still 0 and not
        // -1, so that ensureKeyObjects() goes on to look for the key procedure.
        if (generators.contains(keyName(QStringLiteral("G_"), table)))
            return 0;
        return scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(table));
    }

    // max comes from keyStart(). With a highest key of 57 the new generator is set to 57, and the
    // first GEN_ID(..., 1) returns 58.
    void ensureKeyObjects(const QString &table, qint64 max)
    {
        if (max < 0)
            return;
        const QString gen = keyName(QStringLiteral("G_"), table);
        if (!generators.contains(gen)) {
            ddl(QStringLiteral("CREATE GENERATOR %1").arg(gen));
            generators.insert(gen);
            changes << QStringLiteral("Generator %1 angelegt").arg(gen);
            // a table that already holds rows continues after its highest key
            if (max > 0)
                ddl(QStringLiteral("SET GENERATOR %1 TO %2").arg(gen).arg(max));
        }
        // SUSPEND makes the procedure selectable: a SELECT from it returns one row with the next
        // key in GEN. It is created only if missing; the body of an existing one is not compared
        // here.
        const QString proc = keyName(QStringLiteral("P_"), table);
        if (!procedures.contains(proc)) {
            const QString body = QStringLiteral("\nBEGIN\n  GEN = GEN_ID(%1, 1);\n  SUSPEND;\nEND").arg(gen);
            ddl(QStringLiteral("CREATE PROCEDURE %1\nRETURNS (GEN INTEGER)\nAS%2").arg(proc, body));
            // Entered in normalized form, so that a script defining the same procedure in phase 4
            // can be compared with it.
            procedures.insert(proc, normalizeSource(body));
            changes << QStringLiteral("Schlüsselprozedur %1 angelegt").arg(proc);
        }
    }

    void createOrAlterRoutine(const QString &statement, const QString &name, QHash<QString, QString> &known,
                              const QString &label)
    {
        // What is compared is the text after AS; the head with parameters or the trigger's event
        // takes no part in it.
        const QString body = normalizeSource(bodyAfterAs(statement));
        if (known.contains(name) && known.value(name) == body)
            return;
        QString sql = statement;
        // The longest form has to come first among the alternatives. If CREATE were tried before
        // it, "CREATE OR ALTER" would turn into "CREATE OR ALTER OR ALTER".
        static const QRegularExpression head(QStringLiteral("^\\s*(CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER)\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
        // All forms end up as CREATE OR ALTER, which works whether the object exists or not and,
        // unlike dropping and creating it again, keeps the rights granted on it.
        sql.replace(head, QStringLiteral("CREATE OR ALTER "));
        ddl(sql);
        changes << QStringLiteral("%1 %2 %3")
                       .arg(label, name,
                            known.contains(name) ? QStringLiteral("geändert") : QStringLiteral("angelegt"));
        // Entered only after the message, which tells "geändert" from "angelegt" by whether the
        // name was known before.
        known.insert(name, body);
    }

    // Rights of the program users on every table, view, generator and procedure.
    void grantRights()
    {
        // The objects and rights defined so far have to be committed, or the query below would
        // miss them.
        commitBatch();
        // Built in upper case, so the user names it is searched for have to be in upper case as
        // well.
        QSet<QString> held; // "USER|OBJECT|PRIVILEGE"
        {
            fb::Transaction t(&db, fb::TransactionOptions::lists());
            t.start();
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("SELECT RDB$USER, RDB$RELATION_NAME, RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES"));
            s.execute();
            while (!s.eof()) {
                held.insert(s.asString(0).trimmed().toUpper() + QLatin1Char('|') + s.asString(1).trimmed().toUpper()
                            + QLatin1Char('|') + s.asString(2).trimmed().toUpper());
                s.next();
            }
            s.close();
            t.commit();
        }
        QStringList relations = QStringList(tables.begin(), tables.end()) + QStringList(views.begin(), views.end());
        // A QSet has no fixed order; sorting gives the same order of statements and messages in
        // each run.
        relations.sort();
        QStringList procs = procedures.keys();
        procs.sort();
        auto has = [&](const QString &user, const QString &object, const char *privilege) {
            return held.contains(user + QLatin1Char('|') + object + QLatin1Char('|') + QLatin1String(privilege));
        };
        for (const QString &r : relations) {
            // GRANT ALL is recorded as one row for each privilege. The DELETE right stands in the
            // test for all of them.
            if (!has(kProgramUser, r, "D")) {
                ddl(QStringLiteral("GRANT ALL ON %1 TO %2").arg(r, kProgramUser));
                changes << QStringLiteral("Rechte von %1 auf %2 vergeben").arg(kProgramUser, r);
            }
            // The second user gets nothing but reading, so SELECT is both the test and the grant.
            if (!has(kRuleTester, r, "S")) {
                ddl(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(r, kRuleTester));
                changes << QStringLiteral("Rechte von %1 auf %2 vergeben").arg(kRuleTester, r);
            }
        }
        // Firebird 3 asks for the right to draw from a generator as well
        QStringList gens(generators.begin(), generators.end());
        gens.sort();
        for (const QString &g : gens)
            if (!has(kProgramUser, g, "G")) {
                ddl(QStringLiteral("GRANT USAGE ON GENERATOR %1 TO %2").arg(g, kProgramUser));
                changes << QStringLiteral("Rechte von %1 auf %2 vergeben").arg(kProgramUser, g);
            }
        for (const QString &p : procs)
            if (!has(kProgramUser, p, "X")) {
                ddl(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(p, kProgramUser));
                changes << QStringLiteral("Rechte von %1 auf %2 vergeben").arg(kProgramUser, p);
            }
    }

    void writeVersion()
    {
        commitBatch();
        // Without the settings table there is nowhere to keep a version.
        if (!tables.contains(QStringLiteral("EINSTELLUNGEN")))
            return;
        fb::Transaction t(&db);
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = 'DATENBANK' AND KUERZEL = 'VERSION'"));
        s.execute();
        const bool exists = !s.eof();
        // Read before the statement is closed; a missing row and an empty value both lead to
        // writing the version, the first by INSERT, the second by UPDATE.
        const QString current = exists ? s.asString(0) : QString();
        s.close();
        // a database the update finds newer keeps its version: the programs
        // of that version know what it holds
        if (exists && Versionsvergleich(current, kDatabaseVersion) >= 0) {
            t.commit();
            return;
        }
        fb::Statement w(&db, &t);
        if (exists)
            w.setSql(QStringLiteral(
                "UPDATE EINSTELLUNGEN SET WERT = :WERT WHERE GRUPPE = 'DATENBANK' AND KUERZEL = 'VERSION'"));
        else
            w.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) "
                                    "VALUES ('DATENBANK', GEN_ID(G_EINSTELLUNGEN, 1), 'VERSION', :WERT)"));
        w.param(QStringLiteral("WERT")).setValue(kDatabaseVersion);
        w.execute();
        t.commit();
        changes << QStringLiteral("Datenbankversion %1 eingetragen").arg(kDatabaseVersion);
    }
};

// A SHA-256 over the names and contents of all resource files below :/schema, the CSV files in
// data included, so a change in any of them gives another fingerprint.
QString Schemafingerabdruck()
{
    QStringList dateien;
    QDirIterator it(QStringLiteral(":/schema"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        dateien << it.next();
    // The iterator promises no order, and the hash depends on it.
    dateien.sort();
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &d : dateien) {
        QFile f(d);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Skript %1 nicht lesbar").arg(d).toStdString());
        const QByteArray inhalt = f.readAll();
        // Name and length stand before the content, each closed by a zero byte. A file "a" with
        // the content "bc" adds "a", 0, "2", 0, "bc". The boundaries between files are thus part
        // of the hash, and moving text from one file to the next changes it.
        h.addData(d.toUtf8());
        h.addData(QByteArray(1, '\0'));
        h.addData(QByteArray::number(inhalt.size()));
        h.addData(QByteArray(1, '\0'));
        h.addData(inhalt);
    }
    return QString::fromLatin1(h.result().toHex());
}

// Returns -1, 0 or 1 for a older than, equal to or newer than b. The parts are compared as
// numbers, so "2.9" is older than "2.10", which a comparison as text would reverse.
int Versionsvergleich(const QString &a, const QString &b)
{
    // An empty version is older than any other: with only a empty the result is 0 - 1 = -1, with
    // both empty it is 0.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return int(!a.trimmed().isEmpty()) - int(!b.trimmed().isEmpty());
    const QStringList x = a.trimmed().split(QLatin1Char('.'));
    const QStringList y = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        // A part beyond the end of the shorter version reads as 0, so "3" equals "3.0". A part
        // that is not a number also counts as 0.
        const qlonglong u = x.value(i).toLongLong();
        const qlonglong v = y.value(i).toLongLong();
        if (u != v)
            return u < v ? -1 : 1;
    }
    return 0;
}

// Only keeps the reference, so the database has to outlive the updater; the work happens in
// apply().
SchemaUpdater::SchemaUpdater(fb::Database &database, DatabaseKind kind)
    : m_db(database)
    , m_kind(kind)
{ }

QStringList SchemaUpdater::scripts(DatabaseKind kind)
{
    const QString folder =
        kind == DatabaseKind::Main ? QStringLiteral(":/schema/main") : QStringLiteral(":/schema/lookup");
    // Sorting by name makes the file names decide the order. It matters where a table is defined
    // twice, and for views and procedures that use one another.
    QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString &f : files)
        f = folder + QLatin1Char('/') + f;
    return files;
}

QStringList SchemaUpdater::apply()
{
    Impl d(m_db);
    d.readCatalogue();

    // A statement with its first words, by which the phases recognise its kind and its object's
    // name.
    struct Stmt {
        QString sql;
        QStringList words;
    };
    // All scripts are read before the first phase, because each phase goes through the full list,
    // and because an unreadable script then ends the run before anything has changed.
    std::vector<Stmt> all;
    for (const QString &file : scripts(m_kind)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Skript %1 nicht lesbar").arg(file).toStdString());
        // Six words reach the last name that is needed: in ALTER TABLE T ADD CONSTRAINT C the name
        // C is the sixth.
        for (const QString &st : splitSqlScript(QString::fromUtf8(f.readAll())))
            all.push_back({st, leadingWords(st, 6)});
    }
    // True if the statement starts with exactly these words. {"CREATE", "TABLE"} does not match
    // CREATE GLOBAL TEMPORARY TABLE, which is why phase 2 asks for both.
    auto is = [](const QStringList &w, std::initializer_list<const char *> lead) {
        int i = 0;
        for (const char *l : lead) {
            if (i >= w.size() || w[i] != QLatin1String(l))
                return false;
            ++i;
        }
        return true;
    };
    // For CREATE OR ALTER TRIGGER T the index goes from 0 to 1 to 3 and the result is TRIGGER.
    // Other statements give some other word, such as TABLE, which the callers ignore.
    auto routineKind = [&](const QStringList &w) -> QString {
        // CREATE [OR ALTER] PROCEDURE|TRIGGER|VIEW, RECREATE ...
        int i = 0;
        if (i < w.size() && (w[i] == QLatin1String("CREATE") || w[i] == QLatin1String("RECREATE")))
            ++i;
        if (i + 1 < w.size() && w[i] == QLatin1String("OR") && w[i + 1] == QLatin1String("ALTER"))
            i += 2;
        return i < w.size() ? w[i] : QString();
    };

    // 1. exceptions and generators
    for (const Stmt &s : all) {
        if (is(s.words, {"CREATE", "GENERATOR"}) || is(s.words, {"CREATE", "SEQUENCE"})) {
            const QString name = s.words.value(2);
            if (!d.generators.contains(name)) {
                d.ddl(s.sql);
                d.generators.insert(name);
                d.changes << QStringLiteral("Generator %1 angelegt").arg(name);
            }
        } else if (is(s.words, {"CREATE", "EXCEPTION"})) {
            const QString name = s.words.value(2);
            if (!d.exceptions.contains(name)) {
                d.ddl(s.sql);
                d.exceptions.insert(name);
                d.changes << QStringLiteral("Ausnahme %1 angelegt").arg(name);
            }
        }
    }
    // Committed before the tables, whose definitions may already need these objects.
    d.commitBatch();
    // 2. tables and columns
    QStringList scriptTables;
    for (const Stmt &s : all) {
        const bool temporaer = is(s.words, {"CREATE", "GLOBAL", "TEMPORARY", "TABLE"});
        if (temporaer || is(s.words, {"CREATE", "TABLE"})) {
            // GLOBAL and TEMPORARY push the name from the third word to the fifth.
            const QString name = s.words.value(temporaer ? 4 : 2);
            if (temporaer)
                d.replacePersistent(name);
            d.createTable(s.sql, name);
            // Listed whether the table was new or not, so that older tables also get missing key
            // objects. A table defined twice stands here twice.
            scriptTables << name;
        }
    }
    d.commitBatch();
    // 3. keys of every table with an integer ID: the tables read first, then
    // the keys defined in one batch
    std::vector<qint64> keyStarts;
    for (const QString &t : scriptTables)
        keyStarts.push_back(d.keyStart(t));
    // Both lists run in parallel. For a table listed twice the second round finds its generator in
    // the set, so the start value is not set again.
    for (qsizetype i = 0; i < scriptTables.size(); ++i)
        d.ensureKeyObjects(scriptTables[i], keyStarts[static_cast<size_t>(i)]);
    d.commitBatch();
    // 4. views and procedures, in script order
    for (const Stmt &s : all) {
        const QString k = routineKind(s.words);
        if (k == QLatin1String("VIEW")) {
            const QString name = objectNameAfter(s.words, QStringLiteral("VIEW"));
            // Views are created only if missing; a view that exists keeps its definition, whereas
            // procedures are compared by their body.
            if (!d.views.contains(name)) {
                d.ddl(s.sql);
                d.views.insert(name);
                d.changes << QStringLiteral("Sicht %1 angelegt").arg(name);
            }
        } else if (k == QLatin1String("PROCEDURE")) {
            d.createOrAlterRoutine(s.sql, objectNameAfter(s.words, QStringLiteral("PROCEDURE")), d.procedures,
                                   QStringLiteral("Prozedur"));
        }
    }
    d.commitBatch();
    // 5. triggers
    for (const Stmt &s : all)
        if (routineKind(s.words) == QLatin1String("TRIGGER"))
            d.createOrAlterRoutine(s.sql, objectNameAfter(s.words, QStringLiteral("TRIGGER")), d.triggers,
                                   QStringLiteral("Trigger"));
    d.commitBatch();
    // 6. constraints and indexes
    for (const Stmt &s : all) {
        // A constraint needs a name in the script, since the name is how a later run recognises
        // it.
        if (is(s.words, {"ALTER", "TABLE"}) && s.words.value(3) == QLatin1String("ADD")
            && s.words.value(4) == QLatin1String("CONSTRAINT")) {
            const QString name = s.words.value(5);
            if (!d.constraints.contains(name)) {
                d.ddl(s.sql);
                d.constraints.insert(name);
                d.changes << QStringLiteral("Bedingung %1 angelegt").arg(name);
            }
        } else if (is(s.words, {"CREATE"}) && s.words.contains(QStringLiteral("INDEX"))) {
            // The name follows INDEX, whether UNIQUE or a sort direction stands before it or not.
            const QString name = objectNameAfter(s.words, QStringLiteral("INDEX"));
            if (!d.indices.contains(name)) {
                d.ddl(s.sql);
                d.indices.insert(name);
                d.changes << QStringLiteral("Index %1 angelegt").arg(name);
            }
        }
    }
    d.commitBatch();
    // 7. data: statements written so that a second run changes nothing
    for (const Stmt &s : all) {
        const QString first = s.words.value(0);
        if (first == QLatin1String("INSERT") || first == QLatin1String("MERGE") || first == QLatin1String("UPDATE")
            || first == QLatin1String("DELETE") || is(s.words, {"EXECUTE", "BLOCK"})) {
            // dml() commits each statement by itself, and only those that touched rows are
            // reported.
            if (d.dml(s.sql) > 0)
                d.changes << QStringLiteral("Daten: %1").arg(s.sql.simplified().left(60));
        } else if (first != QLatin1String("CREATE") && first != QLatin1String("RECREATE")
                   && first != QLatin1String("ALTER") && first != QLatin1String("COMMIT")) {
            // A statement that starts with any other word ends the update instead of being passed
            // over without notice. COMMIT is accepted but not run, because each step here commits
            // its own work.
            throw std::runtime_error(
                QStringLiteral("Unbekannte Anweisung im Schema: %1").arg(s.sql.simplified().left(60)).toStdString());
        }
    }
    d.commitBatch();
    // 7b. the lists delivered otherwise before changed once, the starter
    // lists, and the published reference figures into empty lookup tables
    if (m_referenzdaten && m_kind == DatabaseKind::Main)
        d.changes << Listen_Umstellen(m_db);
    // The lists and figures come after the phases above, because Referenzdaten_Einspielen() fills
    // tables from phase 2 and moves the G_ generators from phase 3.
    if (m_referenzdaten)
        d.changes << Startlisten_Einspielen(m_db, m_kind);
    if (m_kind == DatabaseKind::Main && m_referenzdaten) {
        d.changes << Referenzdaten_Einspielen(m_db);
        d.changes << Baupreisindex_Einspielen(m_db);
    }
    // 8. rights of the program users
    d.grantRights();
    // 9. version of the main database
    d.commitBatch();
    // The version goes in after all the schema and data steps, so a run that an exception ends
    // before this point leaves the stored version as it was. A lookup database gets none.
    if (m_kind == DatabaseKind::Main) {
        d.writeVersion();
        // statistics a bulk load through the program could not recompute
        if (!Indexstatistik_Nachholen(m_db).isEmpty())
            d.changes << QStringLiteral("Indexstatistik nach einem Import neu berechnet");
    }
    return d.changes;
}

// Creates the file, fills it through apply() and leaves it closed. If anything in apply() fails,
// the new database is dropped and the exception passed on, so that no half-built database remains.
void SchemaUpdater::createDatabase(const QString &name, DatabaseKind kind, const QString &user, const QString &password,
                                   bool referenzdaten)
{
    fb::Database db;
    db.setDatabaseName(name);
    db.setUserName(user);
    db.setPassword(password);
    // the schema is written without waiting for each page on the disk; the
    // database holds nothing before it is complete, and gets its forced
    // writes back before anyone else uses it
    db.setForcedWrites(false);
    db.create(QStringLiteral("WIN1252"));
    try {
        SchemaUpdater updater(db, kind);
        updater.setReferenzdaten(referenzdaten);
        updater.apply();
    } catch (...) {
        // A failing drop is only logged. Its exception must not replace the first one, which names
        // the real cause and is the one the throw below passes on.
        try {
            db.drop();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Schema: Löschen der unfertigen Datenbank");
        }
        throw;
    }
    db.close();
    // Set while the database is closed, as it was before create(), so the open() that follows is
    // the first one with forced writes on.
    db.setForcedWrites(true);
    db.open();
    db.close();
}

} // namespace qz::schema
