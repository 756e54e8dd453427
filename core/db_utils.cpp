/*
 * Gathers the database helpers: they change and post dataset rows, build SQL fragments, copy row
 * values into parameters, look up single values, fill string lists, set field formats and keys,
 * and compose database paths. The list functions that take a table name build a select and mostly
 * run it through fillFromSql in a transaction of its own, while those that take a dataset go
 * through appendRows and, except for Fill_Bez_Liste, open the dataset for the call if needed.
 * Names and conditions mostly enter the SQL text as given, so callers must pass valid SQL there.
 * Build_Insert_SQL names each parameter after its field, which is how Copy_Feldwerte finds the
 * place for each value. Set_ID_Platzhalter and Set_Neue_ID also belong together: the first marks a
 * new row, the second replaces the mark by a generated key.
 */
#include "core/db_utils.h"

// query.h needs the complete DataSource for its inline dataSource()
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/error.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/sqlscan.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QSet>

using qz::data::DataSet;
using qz::data::Field;
using qz::data::FieldKind;
using qz::data::FieldType;
using qz::data::Query;

namespace {

// Longest name of a database object in Firebird 3.
constexpr int kMaxObjectNameLength = 31;

// SQL dialect of a dataset's database (1 when it has none).
int dialectOf(const DataSet &dataSet)
{
    // A dataset that is no Query, or a Query without a database, counts as dialect 1, so its names
    // are trimmed and upper-cased.
    if (const auto *query = qobject_cast<const Query *>(&dataSet); query && query->database())
        return query->database()->sqlDialect();
    return 1;
}

// An identifier as it goes into SQL text: dialect 1 knows no quoted names,
// so the name is trimmed and upper-cased; dialect 3 double-quotes it.
QString quoteIdentifier(int dialect, const QString &name)
{
    // In dialect 1 " Kauf " becomes KAUF. In dialect 3 the case is kept and a quote inside the
    // name is doubled, so a"b becomes "a""b".
    if (dialect < 3)
        return name.trimmed().toUpper();
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The name under which a field or parameter of that identifier is found
// (field and parameter names compare case-insensitively).
QString identifierName(int dialect, const QString &name)
{
    // Field and parameter lists hold bare names, so in dialect 3 the name is looked up without the
    // quotes that SQL text needs.
    return dialect < 3 ? quoteIdentifier(dialect, name) : name;
}

// Runs `body` on the dataset, opened for the call when it is closed and
// closed again afterwards.
template <typename Body>
void withOpenDataSet(DataSet &dataSet, Body body)
{
    // A dataset the caller had open stays open; only one opened here is closed again.
    const bool wasOpen = dataSet.isActive();
    if (!wasOpen)
        dataSet.open();
    try {
        body();
    } catch (...) {
        // The error from body is the one the caller must see. An error while closing is therefore
        // only logged, and the throw below passes on the first one.
        if (!wasOpen) {
            try {
                dataSet.close();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Datenmenge: Schließen nach einem Fehler");
            }
        }
        throw;
    }
    // Outside the try block, so that an error of this close reaches the caller and close is not
    // attempted twice.
    if (!wasOpen)
        dataSet.close();
}

// Adds the text of `column` (and of ID to `ids`) of every row from the first.
void appendRows(DataSet &dataSet, QStringList &list, const QString &column, QStringList *ids = nullptr,
                bool unique = false)
{
    // The field objects are fetched once and show the values of whichever row is current, so the
    // loop need not look them up again.
    const Field &field = dataSet.fieldByName(column);
    const Field *id = ids ? &dataSet.fieldByName(QStringLiteral("ID")) : nullptr;
    // The loop does not call first() itself; it relies on walk, which must live until the last row
    // has been read.
    const qz::data::Walk walk(dataSet);
    while (!dataSet.eof()) {
        const QString text = field.asString();
        // Comparison ignores case and the first spelling stays: "Acker" followed by "acker" leaves
        // one entry. Each row searches the whole list, so long unique lists grow slow.
        if (!unique || !list.contains(text, Qt::CaseInsensitive))
            list << text;
        // An ID is added for every row, also when its text was left out as a duplicate. The two
        // lists match by index only while unique is false, so do not combine the two.
        if (id)
            *ids << id->asString();
        dataSet.next();
    }
}

// Runs a select on the database in a read-only transaction of its own and
// fills the list(s) from its rows.
void fillFromSql(qz::fb::Database &database, const QStringList &sql, QStringList &list, const QString &column,
                 QStringList *ids = nullptr)
{
    // Cleared before the select runs, so a failing statement does not leave entries of an earlier
    // call behind.
    list.clear();
    if (ids)
        ids->clear();
    // Declared before the query that uses it, so the query is destroyed first.
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    Query query(&database, &transaction);
    query.sql().setLines(sql);
    query.open();
    appendRows(query, list, column, ids);
    query.close();
}

// Selects all columns because the callers read different ones: the text column by name and, for
// paired lists, ID too. The where lines must bring their own WHERE keyword.
QStringList selectAll(const QString &table, const QString &orderBy, const QStringList &where = {})
{
    QStringList sql {QStringLiteral("SELECT * FROM"), table};
    sql << where;
    sql << QStringLiteral("ORDER BY ") + orderBy;
    return sql;
}

// With true the table must have a SORT_ORDER column; false sorts by ID.
QString sortColumn(bool sortOrder)
{
    return sortOrder ? QStringLiteral("SORT_ORDER") : QStringLiteral("ID");
}

// Splits a long value list into several IN groups joined by OR and wrapped in one outer pair of
// parentheses, so that an AND before it applies to the whole. With groups of two, the values 1, 2,
// 3 for ID would read ((ID IN (1,2)) OR (ID IN (3))). Values are inserted as they are, so texts
// must arrive already quoted.
QStringList inClauseLines(const QStringList &values, const QString &field)
{
    QStringList lines;
    // No values give no lines at all; a WHERE or AND the caller has already written would then
    // stand without a condition.
    if (values.isEmpty())
        return lines;
    lines << QStringLiteral(" (");
    for (qsizetype i = 0; i < values.size(); i += kInClauseGroupSize) {
        if (i > 0)
            lines << QStringLiteral("  OR");
        lines << QStringLiteral("  (") + field + QStringLiteral(" IN (")
                     + values.mid(i, kInClauseGroupSize).join(QLatin1Char(',')) + QStringLiteral("))");
    }
    lines << QStringLiteral(" )");
    return lines;
}

QStringList integerTexts(const QList<int> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int v : values)
        texts << QString::number(v);
    return texts;
}

// "TABLE.COLUMN" of every computed column of the database. Firebird
// describes them like stored columns, so the catalogue tells them apart.
QSet<QString> computedColumns(qz::fb::Database &database)
{
    // The entries have the form in which Build_Insert_SQL compares a field's origin: table and
    // column joined by a point.
    QSet<QString> result;
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    qz::fb::Statement statement(&database, &transaction);
    statement.setSql(QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                    "WHERE F.RDB$COMPUTED_BLR IS NOT NULL"));
    // The catalogue pads its names with blanks, and without trimming no entry would match.
    for (statement.execute(); !statement.eof(); statement.next())
        result.insert(statement.asString(0).trimmed() + QLatin1Char('.') + statement.asString(1).trimmed());
    statement.close();
    return result;
}

// --- top-level words of a statement ------------------------------------------------

bool isWordChar(QChar c)
{
    // The dollar sign belongs to names such as RDB$RELATIONS, which must stay one word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Walks an SQL text and yields the words outside parentheses, skipping
// string literals, quoted names, comments and qualified names ("T.FROM").
class SqlWords
{
public:
    explicit SqlWords(const QString &text)
        : m_text(text)
    { }

    // start is the first character of the word, end the position just after its last.
    struct Word {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    // Gives the next word at parenthesis depth 0 and remembers the position, so a second call goes
    // on behind it. From SELECT A, (SELECT MAX(B) FROM T2) FROM T1 come SELECT, A, FROM and T1.
    // Returns false at the end of the text and then leaves word unchanged.
    bool nextTopLevelWord(Word &word)
    {
        const qsizetype n = m_text.size();
        while (m_pos < n) {
            const QChar c = m_text[m_pos];
            const qz::fb::SqlPiece piece = qz::fb::sqlPieceAt(m_text, m_pos);
            // Comments and blanks leave m_afterDot as it is, so in "T . FROM" the last word still
            // counts as qualified.
            if (piece.isComment()) {
                m_pos = piece.end;
            } else if (piece.isQuoted()) {
                m_pos = piece.end;
                m_afterDot = false;
            } else if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('(')) {
                ++m_depth;
                ++m_pos;
                m_afterDot = false;
            } else if (c == QLatin1Char(')')) {
                // The depth must not fall below 0, or after a surplus closing parenthesis no later
                // word would be at depth 0.
                if (m_depth > 0)
                    --m_depth;
                ++m_pos;
                m_afterDot = false;
            } else if (isWordChar(c)) {
                const qsizetype start = m_pos;
                // The word is read to its end at any depth, so that scanning never resumes in the
                // middle of one.
                while (m_pos < n && isWordChar(m_text[m_pos]))
                    ++m_pos;
                const bool qualified = m_afterDot;
                m_afterDot = false;
                if (m_depth == 0 && !qualified) {
                    word = Word {start, m_pos};
                    return true;
                }
            } else {
                // Any other character, such as a comma or an operator, ends the qualification.
                m_afterDot = c == QLatin1Char('.');
                ++m_pos;
            }
        }
        return false;
    }

    bool is(const Word &word, QLatin1String keyword) const
    {
        return QStringView(m_text).sliced(word.start, word.end - word.start).compare(keyword, Qt::CaseInsensitive) == 0;
    }

private:
    // Only a reference: the text must outlive the scanner and must not change meanwhile, since the
    // word positions point into it.
    const QString &m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_afterDot = false;
};

} // namespace

// --- dataset state ----------------------------------------------------------

void Edit_DataSet(DataSet &dataSet)
{
    // A row already being edited keeps its pending values, because edit() is not called a second
    // time.
    if (!dataSet.isEditing())
        dataSet.edit();
}

void Post_DataSet(DataSet &dataSet)
{
    if (!dataSet.isEditing())
        return;
    // Only a database error leads to the second attempt; any other exception goes straight to the
    // caller.
    try {
        dataSet.post();
    } catch (const qz::DatabaseError &) {
        // a second attempt; its error is the caller's
        dataSet.post();
    }
}

void Toggle_Flag_Alle(DataSet &dataSet, const QString &keyField, const QString &flagField)
{
    // A closed dataset is left alone, neither opened nor reported.
    if (!dataSet.isActive())
        return;
    // the controls are held from the pending row's post on: one change at the end
    qz::data::RowKeeper keeper(dataSet, qz::data::RowKeeper::Controls::Disable, keyField);
    Post_DataSet(dataSet);
    // Must be read before the loop, while the dataset still stands on the caller's row.
    const bool ohneSchluessel = dataSet.fieldByName(keyField).isNull();
    Field &flag = dataSet.fieldByName(flagField);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        dataSet.edit();
        // Any value other than 0 counts as set: 0 becomes 1, while 1 or 5 becomes 0. Each row is
        // posted by itself, so an error midway leaves the earlier rows toggled.
        flag.setValue(flag.asInteger() == 0 ? 1 : 0);
        dataSet.post();
    }
    // a row without key cannot be found again: the list starts at its first row
    if (ohneSchluessel) {
        // Released before moving, so that the keeper does not try to return to the old row
        // afterwards.
        keeper.release();
        dataSet.first();
    }
}

void Clear_Params(Query &query)
{
    query.params().clearValues();
}

void Clear_Params(qz::fb::Statement &statement)
{
    statement.params().clearValues();
}

bool ByteToBool(quint8 value)
{
    return value != 0;
}

bool SmallintToBool(qint16 value)
{
    return value != 0;
}

// --- SQL text builders --------------------------------------------------------

void Add_IN_Klausel(const QStringList &values, QStringList &sql, const QString &field)
{
    sql << inClauseLines(values, field);
}

void Add_IN_Klausel(const QStringList &values, qz::data::SqlText &sql, const QString &field)
{
    const QStringList lines = inClauseLines(values, field);
    // setLines replaces the whole text, so the existing lines are put in front again. With no
    // values the statement is not touched.
    if (!lines.isEmpty())
        sql.setLines(sql.lines() + lines);
}

void Add_IN_Klausel_Int(const QList<int> &values, QStringList &sql, const QString &field)
{
    // Numbers need no quotes, so their decimal text can go into the clause directly.
    Add_IN_Klausel(integerTexts(values), sql, field);
}

void Add_IN_Klausel_Int(const QList<int> &values, qz::data::SqlText &sql, const QString &field)
{
    Add_IN_Klausel(integerTexts(values), sql, field);
}

QString Get_IN_Klausel_Namen(const QStringList &nameValueList, const QString &field)
{
    // An empty list gives an empty text, not an empty pair of parentheses, so the caller has to
    // check before adding an AND.
    if (nameValueList.isEmpty())
        return QString();
    QStringList names;
    names.reserve(nameValueList.size());
    for (const QString &entry : nameValueList) {
        // Cut at the first equals sign, so the value part may contain more of them; an entry
        // without one is taken whole. "1=Acker" and "2=Wald" for the field ID give ((ID IN
        // (1,2))).
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        names << (eq < 0 ? entry : entry.left(eq));
    }
    QStringList groups;
    for (qsizetype i = 0; i < names.size(); i += kInClauseGroupSize)
        groups << QStringLiteral("(") + field + QStringLiteral(" IN (")
                      + names.mid(i, kInClauseGroupSize).join(QLatin1Char(',')) + QStringLiteral("))");
    return QLatin1Char('(') + groups.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString Build_Insert_SQL(Query &query, const QStringList &excluded, const QString &table)
{
    qz::fb::Database *database = query.database();
    QSet<QString> computed;
    // Only a connected database can be asked for its computed columns; otherwise the filters on
    // the field itself must do.
    if (database && database->isConnected())
        computed = computedColumns(*database);
    QStringList names;
    QStringList params;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const Field &field = query.fieldAt(i);
        // Leaves out fields that exist only in the dataset, such as calculated and lookup fields,
        // and those that cannot be written.
        if (field.fieldKind() != FieldKind::Data || field.isReadOnly() || field.dataType() == FieldType::Unknown)
            continue;
        if (excluded.contains(field.fieldName(), Qt::CaseInsensitive))
            continue;
        // Firebird refuses an insert that names a computed column. A field without origin cannot
        // be checked and is kept.
        if (!field.origin().isEmpty() && computed.contains(field.origin().toUpper()))
            continue;
        // Names and parameters are added in pairs, so both lists have the same order: ID and BEZ
        // give (ID, BEZ) values (:ID, :BEZ).
        names << field.fieldName();
        params << QLatin1Char(':') + field.fieldName();
    }
    // An empty text tells the caller that no column can be written.
    if (names.isEmpty())
        return QString();
    const int dialect = database ? database->sqlDialect() : 1;
    return QStringLiteral("insert into ") + quoteIdentifier(dialect, table) + QStringLiteral(" (")
           + names.join(QStringLiteral(", ")) + QStringLiteral(") values (") + params.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

bool Zerlege_SQL(const QString &statement, QStringList &parts, QStringList &lines)
{
    // Line ends become blanks first, so that the test for "select " also holds when the column
    // list starts on a new line. All positions below refer to this flattened text.
    QString text = statement;
    text.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // single line ends (our SQL texts join their lines with LF) likewise
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.trimmed();

    // parts already holds FROM when the statement is rejected below, while lines then keeps what
    // the caller had in it.
    parts.clear();
    parts << QStringLiteral("FROM");
    const QString lower = text.toLower();
    // Accepts selects only. The search for "into " covers the whole text, not just the top level,
    // and is meant for the lower-cased copy; the pieces returned come from text with its case
    // kept.
    if (!lower.startsWith(QLatin1String("select ")) || lower.contains(QLatin1String("into ")))
        return false;

    SqlWords scanner(text);
    SqlWords::Word word;
    bool found = false;
    while (scanner.nextTopLevelWord(word)) {
        // The first FROM outside parentheses is the statement's own; one in a subselect of the
        // column list or in EXTRACT(YEAR FROM D) is passed over.
        if (scanner.is(word, QLatin1String("from"))) {
            found = true;
            break;
        }
    }
    if (!found) {
        lines = QStringList {QStringLiteral("FROM ")};
        return false;
    }
    // Kept in a variable because word is overwritten by the search for ORDER BY.
    const qsizetype restStart = word.end;
    const QString rest = text.mid(restStart).trimmed();
    parts << rest;
    // parts keeps the sorting and lines drops it: "select ID from KV where X=1 order by ID" puts
    // "KV where X=1 order by ID" into parts and "FROM KV where X=1" into lines. Without ORDER BY
    // this assignment stays as it is.
    lines = QStringList {QStringLiteral("FROM ") + rest};

    while (scanner.nextTopLevelWord(word)) {
        if (!scanner.is(word, QLatin1String("order")))
            continue;
        // Saved before the next call moves word on to what follows. Only when that is BY does the
        // text end here, so an ORDER BY inside a subselect is never cut off.
        const qsizetype orderStart = word.start;
        if (scanner.nextTopLevelWord(word) && scanner.is(word, QLatin1String("by"))) {
            lines = QStringList {QStringLiteral("FROM ") + text.mid(restStart, orderStart - restStart).trimmed()};
            break;
        }
    }
    return true;
}

// --- copying values into parameters -------------------------------------------

void Copy_Feldwerte(DataSet &source, Query &target, DataSet &fieldList, QStringList &messages, const QString &table,
                    const QStringList &excluded)
{
    // Copy_Feldwert sets nothing for a null field. Without this step, a target used for several
    // rows would carry a value of the previous row into the next.
    Clear_Params(target);
    const int targetDialect = target.database() ? target.database()->sqlDialect() : 1;
    for (int i = 0; i < fieldList.fieldCount(); ++i) {
        const Field &field = fieldList.fieldAt(i);
        if (field.fieldKind() == FieldKind::Calculated || field.fieldKind() == FieldKind::Lookup)
            continue;
        const QString &name = field.fieldName();
        if (excluded.contains(name, Qt::CaseInsensitive))
            continue;
        // A column the target statement does not use is skipped without a message. From here,
        // Copy_Feldwert can thus only report a field missing in the source.
        if (!target.params().find(identifierName(targetDialect, name)))
            continue;
        Copy_Feldwert(source, target, name, messages, table);
    }
}

void Copy_Feldwert(DataSet &source, Query &target, const QString &name, QStringList &messages, const QString &table)
{
    const int targetDialect = target.database() ? target.database()->sqlDialect() : 1;
    // Source and target may belong to databases of different dialects, so each side looks the name
    // up by its own rule.
    qz::fb::Param *param = target.params().find(identifierName(targetDialect, name));
    Field *field = source.findField(identifierName(dialectOf(source), name));
    auto missing = [&](const QString &where) {
        messages << QStringLiteral("Feld \"") + name + QStringLiteral("\" in ") + where + QStringLiteral(" (\"") + table
                        + QStringLiteral("\") nicht gefunden.");
    };
    // Tested first, so that a name unknown on both sides gives one message about the table and not
    // one about a single side.
    if (!param && !field) {
        missing(QStringLiteral("Tabelle"));
        return;
    }
    if (!field) {
        missing(QStringLiteral("Ausgangstabelle"));
        return;
    }
    if (!param) {
        missing(QStringLiteral("Zieltabelle"));
        return;
    }
    // The parameter keeps its present value, so a caller that uses this function alone must clear
    // it beforehand if null is to be carried over.
    if (field->isNull())
        return;
    // Numbers, dates and other non-text values are handed over in their own type, without a detour
    // through text.
    if (!field->isText()) {
        param->setValue(field->value());
        return;
    }
    const QString text = field->asString();
    // A text of blanks only is stored as null. A fixed-length CHAR field comes padded, so "AB   "
    // is passed on as "AB"; other texts keep their outer blanks.
    if (text.trimmed().isEmpty())
        param->clear();
    else if (field->dataType() == FieldType::FixedChar)
        param->setAsString(text.trimmed());
    else
        param->setAsString(text);
}

// --- existence tests and single values ------------------------------------------

bool Table_Exists(qz::fb::Database &database, const QString &table)
{
    // Without a connection the answer is false as well, so false alone does not prove that the
    // table is missing.
    if (!database.isConnected())
        return false;
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    transaction.setDefaultAction(qz::fb::TransactionAction::Rollback);
    qz::fb::Statement statement(&database, &transaction);
    statement.setSql(
        QStringLiteral("SELECT COUNT(RDB$RELATION_NAME) ANZAHL FROM RDB$RELATIONS WHERE RDB$RELATION_NAME =:Table"));
    // Compared exactly with the catalogue, which holds unquoted names in upper case; a lower-case
    // name finds nothing.
    statement.param(QStringLiteral("Table")).setAsString(table);
    statement.execute();
    const bool exists = statement.value(QStringLiteral("ANZAHL")).toLongLong() > 0;
    statement.close();
    transaction.rollback();
    return exists;
}

bool StoredProc_Exists(qz::fb::Database &database, qz::fb::Transaction &transaction, const QString &procedure)
{
    // Runs in the caller's transaction and leaves it open; only the statement is closed. Unlike
    // Table_Exists, it ignores the case of the name.
    qz::fb::Statement statement(&database, &transaction);
    statement.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES\n"
                                    "WHERE UPPER(RDB$PROCEDURE_NAME)=Upper(:SPName)"));
    statement.param(QStringLiteral("SPName")).setAsString(procedure);
    statement.execute();
    const bool exists = statement.asInteger(0) > 0;
    statement.close();
    return exists;
}

int Get_Anzahl_Datensaetze(qz::fb::Database &database, qz::fb::Transaction &transaction, const QString &table,
                           const QString &condition)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ") + table;
    // The condition comes without the word WHERE; a blank one counts all rows of the table.
    if (!condition.trimmed().isEmpty())
        sql += QStringLiteral("\nWHERE ") + condition;
    qz::fb::Statement statement(&database, &transaction);
    statement.setSql(sql);
    statement.execute();
    const int count = static_cast<int>(statement.value(QStringLiteral("ANZAHL")).toLongLong());
    statement.close();
    return count;
}

bool Get_Feldwert_by_ID(qz::fb::Database &database, const QString &table, const QString &keyColumn, QString &value,
                        int id, const QString &column)
{
    // Cleared first, so false always comes with an empty value. A row whose column is empty still
    // gives true, so test the result and not the text.
    value.clear();
    if (!database.isConnected())
        return false;
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    transaction.setDefaultAction(qz::fb::TransactionAction::Rollback);
    Query query(&database, &transaction);
    // The order of the two columns matters, since the value is read by position as field 1.
    query.sql().setLines({QStringLiteral("SELECT ") + keyColumn + QLatin1Char(',') + column,
                          QStringLiteral("FROM ") + table,
                          QStringLiteral("WHERE ") + keyColumn + QStringLiteral("=:Id")});
    query.paramByName(QStringLiteral("Id")).setAsInteger(id);
    query.open();
    const bool found = !query.isEmpty();
    if (found)
        value = query.fieldAt(1).asString();
    query.close();
    transaction.rollback();
    return found;
}

bool Get_Bez_by_ID(qz::fb::Database &database, const QString &table, int id, QString &value)
{
    return Get_Feldwert_by_ID(database, table, QStringLiteral("ID"), value, id, QStringLiteral("BEZ"));
}

bool Get_ID_by_Bez(qz::fb::Database &database, const QString &table, const QString &keyColumn, int &id,
                   const QString &text, const QString &textColumn)
{
    // Stays 0 when nothing is found or there is no connection.
    id = 0;
    if (!database.isConnected())
        return false;
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    transaction.setDefaultAction(qz::fb::TransactionAction::Rollback);
    Query query(&database, &transaction);
    query.sql().setLines({QStringLiteral("SELECT ") + keyColumn + QLatin1Char(',') + textColumn,
                          QStringLiteral("FROM ") + table,
                          QStringLiteral("WHERE ") + textColumn + QStringLiteral("=:Bez")});
    // Outer blanks of the typed text are ignored. If several rows carry the text, the first one
    // delivered is used, and no sort order fixes which that is.
    query.paramByName(QStringLiteral("Bez")).setAsString(text.trimmed());
    query.open();
    const bool found = !query.isEmpty();
    if (found)
        id = query.fieldAt(0).asInteger();
    query.close();
    transaction.rollback();
    return found;
}

bool Get_Feldwert_aus_Query(DataSet &query, const QVariant &key, QString &value, const QString &valueField,
                            const QString &keyField)
{
    value.clear();
    bool found = false;
    withOpenDataSet(query, [&] {
        // locate moves the row of a dataset the caller has open, and it is not moved back here.
        if (query.locate(keyField, key)) {
            value = query.fieldByName(valueField).asString();
            found = true;
        }
    });
    return found;
}

bool Get_Bez_aus_Query(DataSet &query, const QVariant &key, QString &value)
{
    return Get_Feldwert_aus_Query(query, key, value, QStringLiteral("BEZ"), QStringLiteral("ID"));
}

int Get_Max_Wert_BDE(qz::fb::Database &database, const QString &table, const QString &field)
{
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    qz::fb::Statement statement(&database, &transaction);
    statement.setSql(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table);
    statement.execute();
    // An empty table is answered with 0 here, because MAX over no rows would still deliver one
    // row, holding null.
    if (statement.eof())
        return 0;
    // The same statement object is used again, so its first result is closed before it gets new
    // text.
    statement.close();
    statement.setSql(QStringLiteral("SELECT MAX(") + field + QStringLiteral(") AMAX FROM ") + table);
    statement.execute();
    const int max = static_cast<int>(statement.value(QStringLiteral("AMAX")).toLongLong());
    statement.close();
    return max;
}

int Get_Max_Wert_DBX(qz::fb::Database &connection, const QString &table, const QString &field)
{
    qz::fb::Transaction transaction(&connection, qz::fb::TransactionOptions::lists());
    qz::fb::Statement statement(&connection, &transaction);
    statement.setSql(QStringLiteral("SELECT MAX(") + field + QStringLiteral(") FROM ") + table);
    statement.execute();
    const int max = statement.eof() ? 0 : static_cast<int>(statement.asInteger(0));
    statement.close();
    return max;
}

int Get_Firebird_Version(qz::fb::ServiceManager &service, const QString &server, const QString &user,
                         const QString &password)
{
    try {
        // Server and login must be set before attach. The service is not detached here, so the
        // caller's object stays connected after a successful call.
        service.setServer(server);
        service.setLogin(user, password);
        service.attach();
        const QString version = service.serverVersion();
        // The text may carry another version number in front, so reading starts at the product
        // name: from "Firebird 3.0" the digit before the first point is 3.
        const qsizetype at = version.indexOf(QLatin1String("Firebird"));
        const QString tail = at < 0 ? version : version.mid(at);
        const qsizetype dot = tail.indexOf(QLatin1Char('.'));
        // Covers a text without a point, one that starts with a point, and a point that does not
        // follow a digit.
        if (dot < 1 || !tail[dot - 1].isDigit())
            return 0;
        return tail[dot - 1].digitValue();
    } catch (...) {
        // Every failure, be it server, login or connection, is reported as version 0 and never as
        // an exception.
        return 0;
    }
}

// --- filling string lists ---------------------------------------------------------

void Fill_Liste_aus_Query(DataSet &query, QStringList &list)
{
    Fill_Liste_aus_Query_Feld(query, list, QStringLiteral("BEZ"));
}

void Fill_Liste_aus_Query_Feld(DataSet &query, QStringList &list, const QString &field)
{
    list.clear();
    withOpenDataSet(query, [&] { appendRows(query, list, field); });
}

void Fill_Bez_Liste(DataSet &query, QStringList &list)
{
    // Unlike its neighbours this does not open the dataset; the caller must have done so.
    list.clear();
    appendRows(query, list, QStringLiteral("BEZ"));
}

void Fill_Liste_Feld_aus_Query(DataSet &query, const QString &field, bool unique, QStringList &list)
{
    list.clear();
    withOpenDataSet(query, [&] { appendRows(query, list, field, nullptr, unique); });
}

void Fill_Listen_Bez_ID_aus_Query(DataSet &query, QStringList &names, QStringList &ids)
{
    names.clear();
    ids.clear();
    // Both lists are filled from the same pass over the rows, so names[i] and ids[i] belong
    // together.
    withOpenDataSet(query, [&] { appendRows(query, names, QStringLiteral("BEZ"), &ids); });
}

void Fill_Liste_aus_Tabelle(qz::fb::Database &database, const QString &table, QStringList &list)
{
    // The short forms sort by SORT_ORDER, so they suit only tables that have this column; use the
    // Sort or Ex form with false for others.
    Fill_Liste_aus_Tabelle_Ex(database, table, list, true, QStringLiteral("BEZ"));
}

void Fill_Liste_aus_Tabelle_Feld(qz::fb::Database &database, const QString &table, QStringList &list,
                                 const QString &column)
{
    Fill_Liste_aus_Tabelle_Ex(database, table, list, true, column);
}

void Fill_Liste_aus_Tabelle_Sort(qz::fb::Database &database, const QString &table, QStringList &list, bool sortOrder)
{
    Fill_Liste_aus_Tabelle_Ex(database, table, list, sortOrder, QStringLiteral("BEZ"));
}

void Fill_Liste_aus_Tabelle_Ex(qz::fb::Database &database, const QString &table, QStringList &list, bool sortOrder,
                               const QString &column)
{
    fillFromSql(database, selectAll(table, sortColumn(sortOrder)), list, column);
}

void Fill_Liste_Where(qz::fb::Database &database, const QString &table, const QString &condition, QStringList &list)
{
    Fill_Liste_Where_Ex(database, table, condition, list, true, QStringLiteral("BEZ"));
}

void Fill_Liste_Where_Feld(qz::fb::Database &database, const QString &table, const QString &condition,
                           QStringList &list, const QString &column)
{
    Fill_Liste_Where_Ex(database, table, condition, list, true, column);
}

void Fill_Liste_Where_Ex(qz::fb::Database &database, const QString &table, const QString &condition, QStringList &list,
                         bool sortOrder, const QString &column)
{
    // The condition is given without WHERE and goes into the text unchanged, ahead of the ORDER
    // BY.
    fillFromSql(database, selectAll(table, sortColumn(sortOrder), {QStringLiteral("WHERE ") + condition}), list,
                column);
}

void Fill_Liste_Filter(qz::fb::Database &database, const QString &table, const QString &field, QStringList &list,
                       const QString &value)
{
    Fill_Liste_Filter_Feld(database, table, field, list, value, QStringLiteral("BEZ"));
}

void Fill_Liste_Filter_Feld(qz::fb::Database &database, const QString &table, const QString &field, QStringList &list,
                            const QString &value, const QString &column)
{
    list.clear();
    // Table and column go into the text only as the catalogue knows them,
    // the value as a parameter.
    const QString tabelle = table.trimmed().toUpper();
    // Trimmed and upper-cased as the catalogue stores unquoted names; the same spelling then goes
    // into the select.
    const QString feld = field.trimmed().toUpper();
    qz::fb::Transaction transaction(&database, qz::fb::TransactionOptions::lists());
    {
        // The block ends the catalogue statement before the actual select starts in the same
        // transaction.
        qz::fb::Statement katalog(&database, &transaction);
        katalog.setSql(QStringLiteral("SELECT COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
                                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                      "WHERE RF.RDB$RELATION_NAME = :TABELLE AND RF.RDB$FIELD_NAME = :FELD"));
        katalog.param(QStringLiteral("TABELLE")).setAsString(tabelle);
        katalog.param(QStringLiteral("FELD")).setAsString(feld);
        katalog.execute();
        const bool bekannt = !katalog.eof();
        // Read before the close. The length is 0 for a column that is not text, which switches off
        // the length test below.
        const qint64 laenge = bekannt ? katalog.asInteger(0) : 0;
        katalog.close();
        // A misspelt name raises an error here instead of passing for a filter without matches.
        if (!bekannt)
            throw qz::data::DataSetError(
                QStringLiteral("Die Spalte %1 der Tabelle %2 gibt es nicht.").arg(field.trimmed(), table.trimmed()));
        // a value longer than its text column equals no row
        QStringView wert(value);
        // SQL ignores trailing blanks when it compares texts, so they must not count towards the
        // length: for a column of 3 characters "AB  " goes on to the select, while "ABCD" returns
        // an empty list.
        while (wert.endsWith(QLatin1Char(' ')))
            wert.chop(1);
        if (laenge > 0 && wert.size() > laenge)
            return;
    }
    QStringList where {QStringLiteral("WHERE ") + feld + QStringLiteral(" = :WERT")};
    // An empty filter value also finds rows whose column was never filled, since null equals
    // nothing in SQL, not even an empty text.
    if (value.isEmpty())
        where << QStringLiteral("OR ") + feld + QStringLiteral(" IS NULL");
    Query query(&database, &transaction);
    query.sql().setLines(selectAll(tabelle, QStringLiteral("SORT_ORDER"), where));
    query.paramByName(QStringLiteral("WERT")).setAsString(value);
    query.open();
    appendRows(query, list, column);
    query.close();
}

void Fill_Liste_Order(qz::fb::Database &database, const QString &table, QStringList &list)
{
    // The Order functions name the sort column directly, so they also work for tables without
    // SORT_ORDER.
    Fill_Liste_Order_Ex(database, table, list, QStringLiteral("ID"), QStringLiteral("BEZ"));
}

void Fill_Liste_Order_Feld(qz::fb::Database &database, const QString &table, QStringList &list, const QString &column)
{
    Fill_Liste_Order_Ex(database, table, list, QStringLiteral("ID"), column);
}

void Fill_Liste_Order_Ex(qz::fb::Database &database, const QString &table, QStringList &list,
                         const QString &orderColumn, const QString &column)
{
    fillFromSql(database, selectAll(table, orderColumn), list, column);
}

void Fill_Listen_Bez_ID(qz::fb::Database &database, const QString &table, QStringList &names, QStringList &ids)
{
    Fill_Listen_Bez_ID_Order(database, table, names, QStringLiteral("ID"), ids);
}

void Fill_Listen_Bez_ID_Order(qz::fb::Database &database, const QString &table, QStringList &names,
                              const QString &orderColumn, QStringList &ids)
{
    fillFromSql(database, selectAll(table, orderColumn), names, QStringLiteral("BEZ"), &ids);
}

// --- field formats and keys ----------------------------------------------------

namespace {

void setNumericFormat(DataSet &dataSet, const QString &name, const QString &format)
{
    Field *field = dataSet.findField(name);
    // A missing or non-numeric field is passed over, so the same call can serve datasets with
    // different columns.
    if (!field || !field->isNumeric())
        return;
    // Both formats are set alike, so an amount does not change its look when the user starts to
    // edit it.
    field->setDisplayFormat(format);
    field->setEditFormat(format);
}

} // namespace

void Set_Format_Betrag(DataSet &dataSet, const QString &field)
{
    // Two decimals and thousands groups: 250000.5 appears as 250.000,50 under German settings.
    setNumericFormat(dataSet, field, QStringLiteral("#,###,##0.00"));
}

void Set_Format_Prozent(DataSet &dataSet, const QString &field)
{
    setNumericFormat(dataSet, field, QStringLiteral("#0.00"));
}

QList<Field *> Get_Felder_mit_Praefix(const DataSet &dataSet, const QString &prefix)
{
    // The pointers lead to the dataset's own fields, so the list must not be used after the
    // dataset or its fields are gone. An empty prefix matches every field.
    QList<Field *> fields;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        Field &field = dataSet.fieldAt(i);
        if (field.fieldName().startsWith(prefix, Qt::CaseInsensitive))
            fields << &field;
    }
    return fields;
}

void Set_ID_Platzhalter(DataSet &dataSet)
{
    Field *id = dataSet.findField(QStringLiteral("ID"));
    // Marks a new row as having no real key yet; Set_Neue_ID recognises this value and replaces
    // it. A key already present is kept.
    if (id && id->isNull())
        id->setValue(kIdPlaceholder);
}

void Set_Neue_ID(Query &dataSet, const QString &table)
{
    Field &id = dataSet.fieldByName(QStringLiteral("ID"));
    // A real key is left alone, so calling this again for the same row does not draw a second one.
    if (id.isNull() || id.asLargeInt() == kIdPlaceholder) {
        // the key comes from the table's generator, never from MAX(ID) + 1,
        // so two workstations cannot draw the same key
        const QString name = table.trimmed().isEmpty() ? id.relation() : table.trimmed();
        if (name.isEmpty())
            throw qz::data::DataSetError(
                QStringLiteral("Für das Feld ID ist keine Tabelle bekannt, aus der ein neuer Schlüssel kommt."));
        // Table KV draws from generator G_KV. A table name of 30 characters or more makes the
        // result too long, and its end is cut; the generators in the database must be named by the
        // same rule.
        const QString generator = (QStringLiteral("G_") + name.toUpper()).left(kMaxObjectNameLength);
        id.setValue(dataSet.generatorValue(generator));
    }
    // Also runs when the ID was kept. An empty SORT_ORDER takes the key, so new rows sort in the
    // order of their keys, while a value the user has set remains.
    if (Field *sortOrder = dataSet.findField(QStringLiteral("SORT_ORDER")); sortOrder && sortOrder->isNull())
        sortOrder->setValue(id.value());
}

// --- database paths ---------------------------------------------------------------

void Build_DB_Pfad(const QString &server, const QString &folderOrDatabase, const QString &fileName, QString &path,
                   bool unixServer)
{
    QString folder = folderOrDatabase;
    // The argument may be a folder or a whole database path; from the latter only the folder is
    // kept. With D:\Daten\ALT.GDB, file NEU.GDB and server srv the result is srv:D:\Daten\NEU.GDB.
    if (folder.toUpper().endsWith(QLatin1String(".GDB"))) {
        const qsizetype cut =
            unixServer ? folder.lastIndexOf(QLatin1Char('/'))
                       : std::max(folder.lastIndexOf(QLatin1Char('\\')), folder.lastIndexOf(QLatin1Char(':')));
        // The separator found is kept. If there is none, cut is -1 and the folder becomes empty,
        // so a bare ALT.GDB is simply replaced by fileName.
        folder = folder.left(cut + 1);
    }
    const QChar separator = unixServer ? QLatin1Char('/') : QLatin1Char('\\');
    // An empty folder gets no separator, otherwise the path would point to the root directory.
    if (!folder.isEmpty() && !folder.endsWith(separator))
        folder += separator;
    path = folder + fileName;
    // A server name in front, parted by a colon, is Firebird's notation for a remote database; a
    // blank server gives a local path.
    if (!server.trimmed().isEmpty())
        path = server + QLatin1Char(':') + path;
}
