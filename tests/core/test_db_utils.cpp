/*
 * Checks the database helpers at three levels: helpers that only build or cut SQL and path texts,
 * helpers that drive a dataset through edit and post, and helpers that read and write a Firebird
 * database. Many tests walk a table of cases under SCOPED_TRACE, so a failure names its case. The
 * dataset tests run on an in-memory dataset; the database tests share a fixture that gives them a
 * connection, an editing transaction and a small lookup table. The expected lists and new keys all
 * derive from the rows and the generator value set up there, so changing that table changes many
 * expectations. Output arguments are mostly prefilled, which shows whether a helper replaces,
 * clears or keeps old content.
 */
#include "core/db_utils.h"

// query.h needs the complete DataSource for its inline dataSource()
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/error.h"
#include "platform/firebird/servicemanager.h"
#include "platform/firebird/statement.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failure output for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// The quotes and braces keep similar lists apart in a failure message: no entries print as {}, one
// empty text as {""}, and a text containing a comma stays recognisable as one entry.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE

using namespace qz;
using data::DataSet;
using data::DataSetState;
using data::FieldKind;
using data::FieldType;
using data::Query;

namespace {

// A dataset over rows held in memory that accepts every change; stands for
// the client datasets of the windows.
class MemoryDataSet : public DataSet
{
public:
    // Copies the rows and takes over just name and type of each column; the other members of
    // ColumnDef keep their defaults.
    MemoryDataSet(const QList<QPair<QString, FieldType>> &columns, const std::vector<Row> &rows)
        : m_rows(rows)
    {
        for (const auto &[name, type] : columns) {
            ColumnDef c;
            c.name = name;
            c.type = type;
            m_columns.push_back(c);
        }
    }
    // Closing has to happen here, while this class still exists: during the base destructor a
    // virtual call no longer reaches the overrides below.
    ~MemoryDataSet() override { close(); }

    bool canModify() const override { return true; }

protected:
    // Rewinds the source, so that a dataset opened again delivers its rows from the first one. The
    // result refers to a member and is valid as long as this object lives.
    const std::vector<ColumnDef> &openSource() override
    {
        m_next = 0;
        return m_columns;
    }
    // Hands out the next rows and tells whether more are left; a negative count takes all that
    // remain. With four rows, a count of 3 appends three and returns true, and the next call
    // appends the fourth and returns false. The rows are copied out and m_rows is never written,
    // so edits do not reach it and a reopened dataset starts with the original values.
    bool fetchRows(int count, std::deque<Row> &out) override
    {
        for (int n = 0; (count < 0 || n < count) && m_next < m_rows.size(); ++n)
            out.push_back(m_rows[m_next++]);
        return m_next < m_rows.size();
    }
    void closeSource() override { }

private:
    std::vector<ColumnDef> m_columns;
    std::vector<Row> m_rows;
    // Index of the next row to hand out; it equals m_rows.size() once all have been delivered.
    size_t m_next = 0;
};

// Four rows whose FLAG is 0, 1, null and 5, so that null and a number other than 1 occur too. The
// object is returned as an unnamed temporary, which is built directly in the caller's variable; a
// named local would need a copy or move, which a QObject does not have.
MemoryDataSet flagRows()
{
    return MemoryDataSet({{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("FLAG"), FieldType::Integer}},
                         {{1, 0}, {2, 1}, {3, QVariant()}, {4, 5}});
}

// Walks the whole dataset and leaves the cursor at its end, so checks of the current row have to
// come before this call.
QStringList flags(DataSet &ds)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(QStringLiteral("FLAG")).asString();
    return out;
}

// Both ends are included: numbers(1, 3) gives 1, 2, 3. If from is greater than to, the list is
// empty.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

// --- SQL texts and paths ---------------------------------------------------------

TEST(DbUtilsText, InClausesAreCutIntoGroupsOf1400)
{
    // The expected lines leave out the leading WHERE and the opening parenthesis, which the loop
    // puts in front for each case.
    struct Case {
        int count;
        QStringList expected; // lines after the opening " ("
    };
    const QString all1400 = numbers(1, 1400).join(QLatin1Char(','));
    // The counts sit at the limit: 1400 IDs still fit one group, while 1401 need a second one,
    // joined by a line with OR and holding just the last ID. The outer parentheses keep the OR
    // groups together when further conditions follow.
    const Case cases[] = {
        {1, {QStringLiteral("  (V.ID IN (1))"), QStringLiteral(" )")}},
        {1400, {QStringLiteral("  (V.ID IN (") + all1400 + QStringLiteral("))"), QStringLiteral(" )")}},
        {1401,
         {QStringLiteral("  (V.ID IN (") + all1400 + QStringLiteral("))"), QStringLiteral("  OR"),
          QStringLiteral("  (V.ID IN (1401))"), QStringLiteral(" )")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        QList<int> ints;
        for (int i = 1; i <= c.count; ++i)
            ints << i;
        // The target already holds a line, because the clause has to be appended to a statement
        // begun by the caller and must not replace it.
        QStringList expected {QStringLiteral("WHERE")};
        expected << QStringLiteral(" (") << c.expected;

        QStringList texts {QStringLiteral("WHERE")};
        Add_IN_Klausel(numbers(1, c.count), texts, QStringLiteral("V.ID"));
        EXPECT_EQ(texts, expected);

        QStringList fromInts {QStringLiteral("WHERE")};
        Add_IN_Klausel_Int(ints, fromInts, QStringLiteral("V.ID"));
        EXPECT_EQ(fromInts, expected);

        // The overload for a query's SQL text has to give the same lines as the one for a string
        // list.
        data::SqlText sql;
        sql.add(QStringLiteral("WHERE"));
        Add_IN_Klausel_Int(ints, sql, QStringLiteral("V.ID"));
        EXPECT_EQ(sql.lines(), expected);
    }

    // No IDs add no line at all, not even parentheses. A caller that has already written WHERE is
    // left with it open and has to deal with the empty list itself.
    QStringList untouched {QStringLiteral("WHERE")};
    Add_IN_Klausel({}, untouched, QStringLiteral("V.ID"));
    EXPECT_EQ(untouched, QStringList {QStringLiteral("WHERE")});
}

TEST(DbUtilsText, InClauseOverNames)
{
    // Only the part before the first equals sign is used: "b=x=y" gives b, and "c=" with its empty
    // value still gives c.
    EXPECT_EQ(Get_IN_Klausel_Namen({QStringLiteral("a=1"), QStringLiteral("b=x=y"), QStringLiteral("c=")},
                                   QStringLiteral("field")),
              QStringLiteral("((field IN (a,b,c)))"));

    // The limit of 1400 holds for names too, but here the groups come back in one text, joined by
    // OR within the outer parentheses.
    QStringList many;
    for (int i = 1; i <= 1401; ++i)
        many << QStringLiteral("%1=Wert").arg(i);
    EXPECT_EQ(Get_IN_Klausel_Namen(many, QStringLiteral("ID")), QStringLiteral("((ID IN (")
                                                                    + numbers(1, 1400).join(QLatin1Char(','))
                                                                    + QStringLiteral(")) OR (ID IN (1401)))"));
    // An empty list gives an empty text rather than an empty pair of parentheses, which would be
    // invalid SQL.
    EXPECT_EQ(Get_IN_Klausel_Namen({}, QStringLiteral("ID")), QString());
}

// The helper swaps the database file in a path for another one. In the first case the name
// quendra.gdb is dropped from C:\DB\quendra.gdb, nachschlag.gdb takes its place and the server S
// goes in front with a colon.
TEST(DbUtilsText, DatabasePaths)
{
    struct Case {
        QString server, folder, file;
        // Decides which separator is added when the folder lacks one at its end: a slash if true,
        // a backslash if false.
        bool unixServer;
        QString expected;
    };
    // The folder may be a full file path, with the extension in either case, or a plain folder
    // with or without its final separator. No server means no prefix and no colon. A bare file
    // name or an empty text leaves just the new file name.
    const Case cases[] = {
        {"S", R"(C:\DB\quendra.gdb)", "nachschlag.gdb", false, R"(S:C:\DB\nachschlag.gdb)"},
        {"S", "/db/quendra.gdb", "nachschlag.gdb", true, "S:/db/nachschlag.gdb"},
        {"", R"(C:\DB\quendra.gdb)", "nachschlag.gdb", false, R"(C:\DB\nachschlag.gdb)"},
        {"", "/db/quendra.gdb", "nachschlag.gdb", true, "/db/nachschlag.gdb"},
        {"", R"(C:\DB\Quendra.GDB)", "nachschlag.gdb", false, R"(C:\DB\nachschlag.gdb)"},
        {"S", R"(C:\DB)", "nachschlag.gdb", false, R"(S:C:\DB\nachschlag.gdb)"},
        {"S", R"(C:\DB\)", "nachschlag.gdb", false, R"(S:C:\DB\nachschlag.gdb)"},
        {"S", "/srv/db", "nachschlag.gdb", true, "S:/srv/db/nachschlag.gdb"},
        {"", "quendra.gdb", "nachschlag.gdb", true, "nachschlag.gdb"},
        {"", "", "nachschlag.gdb", false, "nachschlag.gdb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // The old content must not show in the result, since the helper assigns the path instead
        // of extending it.
        QString path = QStringLiteral("alt");
        Build_DB_Pfad(c.server, c.folder, c.file, path, c.unixServer);
        EXPECT_EQ(path, c.expected);
    }
}

TEST(DbUtilsText, SplittingSelects)
{
    // On success parts holds FROM and everything after it, including the sorting, while lines
    // holds a single FROM line without the final ORDER BY.
    struct Case {
        QString statement;
        bool ok;
        QStringList parts;
        QStringList lines;
    };
    // The first statement shows both results: parts keeps "order by reg_nr", lines ends at "art =
    // 1". In the third, the FROM inside Extract, in the column name From_Feld and in the quoted
    // name is passed over, and only the last one splits the text. A select with INTO, a statement
    // that is no select and a select without FROM are refused. Even then parts becomes just FROM,
    // and the select without FROM also overwrites lines, so a caller has to look at the return
    // value before using either list.
    const Case cases[] = {
        {"select vertragsdaten.id from vertragsdaten where art = 1 order by reg_nr",
         true,
         {"FROM", "vertragsdaten where art = 1 order by reg_nr"},
         {"FROM vertragsdaten where art = 1"}},
        // line ends of every kind become blanks; FROM and ORDER BY inside
        // parentheses, strings and comments do not count
        {"SELECT V.ID, (SELECT COUNT(*) FROM B) AS N\r\nFROM VERTRAGSDATEN V\n"
         "WHERE V.ART IN (SELECT A FROM X ORDER BY A) AND V.TEXT <> ' from  order by '\n"
         "/* order by V.ID */ ORDER BY V.ID",
         true,
         {"FROM", "VERTRAGSDATEN V WHERE V.ART IN (SELECT A FROM X ORDER BY A) AND V.TEXT <> ' from  order by ' "
                  "/* order by V.ID */ ORDER BY V.ID"},
         {"FROM VERTRAGSDATEN V WHERE V.ART IN (SELECT A FROM X ORDER BY A) AND V.TEXT <> ' from  order by ' "
          "/* order by V.ID */"}},
        {"Select Extract(Year From D), T.From_Feld, \"x from\" From T", true, {"FROM", "T"}, {"FROM T"}},
        {"select distinct vertragsdaten.id from vertragsdaten",
         true,
         {"FROM", "vertragsdaten"},
         {"FROM vertragsdaten"}},
        {"select id into :x from vertragsdaten", false, {"FROM"}, {"unverändert"}},
        {"update vertragsdaten set art = 1", false, {"FROM"}, {"unverändert"}},
        {"select 1 + 2", false, {"FROM"}, {"FROM "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        // The entry "alt" must vanish in each case, refused ones included, whereas "unverändert"
        // survives where the helper does not touch lines.
        QStringList parts {QStringLiteral("alt")};
        QStringList lines {QStringLiteral("unverändert")};
        EXPECT_EQ(Zerlege_SQL(c.statement, parts, lines), c.ok);
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(lines, c.lines);
    }
}

// --- dataset state ----------------------------------------------------------------

TEST(DbUtilsDataSet, EditAndPostFollowTheState)
{
    MemoryDataSet ds = flagRows();
    // beforePost runs only when a post is really carried out, so the counter tells a skipped post
    // from one that changed nothing visible.
    int posts = 0;
    ds.beforePost = [&](DataSet &) { ++posts; };

    Post_DataSet(ds); // closed: nothing
    // Unlike posting, editing a closed dataset is an error and raises.
    EXPECT_THROW(Edit_DataSet(ds), data::DataSetError);

    ds.open();
    Post_DataSet(ds); // browsing: nothing
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    Edit_DataSet(ds);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.fieldByName(QStringLiteral("FLAG")).setValue(7);
    Post_DataSet(ds);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("FLAG")).asInteger(), 7);

    // an open insert stays open
    ds.insert();
    // Switching to Edit here would lose the new row's state, so the helper has to leave Insert
    // alone.
    Edit_DataSet(ds);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // The open insert already counts: four rows and the new one make five. The number is the same
    // after the post, so exactly one row was added.
    EXPECT_EQ(ds.recordCount(), 5);
    Post_DataSet(ds);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 5);
}

// Post_DataSet repeats a failed post exactly once, and only for database and dataset errors. The
// script of each case says how the first and the second attempt end.
TEST(DbUtilsDataSet, PostTriesOnceMoreAfterADatabaseError)
{
    enum class Fail { None, Firebird, DataSet, Other, Abort };
    struct Case {
        const char *name;
        QList<Fail> script; // what the n-th post raises
        int expectedPosts;
        bool raises;
    };
    // A second failure goes on to the caller, even if it is of another kind than the first. Other
    // exceptions and the silent abort are not repeated: their scripts would let a second attempt
    // succeed, yet one post is expected.
    const Case cases[] = {
        {"success", {Fail::None}, 1, false},
        {"lock conflict once", {Fail::Firebird, Fail::None}, 2, false},
        {"dataset error twice", {Fail::DataSet, Fail::DataSet}, 2, true},
        {"firebird then dataset error", {Fail::Firebird, Fail::DataSet}, 2, true},
        {"other error", {Fail::Other, Fail::None}, 1, true},
        {"silent abort", {Fail::Abort, Fail::None}, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataSet ds = flagRows();
        ds.open();
        int posts = 0;
        ds.beforePost = [&](DataSet &) {
            // The counter rises before anything is thrown, so failed attempts are counted as well.
            // An attempt beyond the end of the script gets the default None and succeeds.
            switch (c.script.value(posts++, Fail::None)) {
            case Fail::None: break;
            case Fail::Firebird: throw fb::Error(QStringLiteral("lock conflict"), -901, fb::Error::LockConflict);
            case Fail::DataSet: throw data::DataSetError(QStringLiteral("Feld 'X' muss einen Wert haben."));
            case Fail::Other: throw std::runtime_error("anderer Fehler");
            case Fail::Abort: data::abortOperation();
            }
        };
        ds.edit();
        ds.fieldByName(QStringLiteral("FLAG")).setValue(9);
        bool raised = false;
        // Catches everything because the cases raise different types, and the silent abort arrives
        // as an exception too.
        try {
            Post_DataSet(ds);
        } catch (...) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(posts, c.expectedPosts);
        // after a failure the pending row stays for the caller's handling
        EXPECT_EQ(ds.state(), c.raises ? DataSetState::Edit : DataSetState::Browse);
        // The value 9 is there in both outcomes, stored after a success and still pending after a
        // failure, so the retry does not discard the input.
        EXPECT_EQ(ds.fieldByName(QStringLiteral("FLAG")).asInteger(), 9);
    }
}

TEST(DbUtilsDataSet, ToggleFlagOnEveryRow)
{
    // A closed dataset is neither opened nor reported as an error.
    MemoryDataSet closed = flagRows();
    EXPECT_NO_THROW(Toggle_Flag_Alle(closed, QStringLiteral("ID"), QStringLiteral("FLAG")));
    EXPECT_FALSE(closed.isActive());

    // counted until the dataset's close in its destructor: declared before it
    int changes = 0;
    MemoryDataSet ds = flagRows();
    ds.open();
    // The third row starts with a null flag. The pending 1 has to count before the toggling, so
    // this row ends as 0; toggled from its stored null it would not show whether the edit was
    // respected.
    ds.setRecNo(3);
    ds.edit();
    ds.fieldByName(QStringLiteral("FLAG")).setValue(1); // pending edit is posted first
    QObject::connect(&ds, &DataSet::dataEvent, [&](data::DataEvent, data::Field *) { ++changes; });

    Toggle_Flag_Alle(ds, QStringLiteral("ID"), QStringLiteral("FLAG"));
    // The helper finds its way back by the key. This has to be checked before flags() below moves
    // the cursor.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // Controls switched off for the loop must be switched on again, or the bound windows would
    // stay frozen.
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_LE(changes, 3); // one change at the end instead of one per row and field
    // The flags 0, 1, the posted 1 and 5 become 1, 0, 0, 0: zero turns into 1, and a number other
    // than zero into 0.
    EXPECT_EQ(flags(ds), (QStringList {"1", "0", "0", "0"}));

    // a row without key: back on the first row
    ds.insert();
    // The new row's ID is null, so there is no key to search for afterwards, and the open insert
    // must not remain either.
    Toggle_Flag_Alle(ds, QStringLiteral("ID"), QStringLiteral("FLAG"));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST(DbUtilsDataSet, FormatsPrefixesAndPlaceholder)
{
    // Two names share a prefix in different case, one field is text, and the ID is null so that
    // the placeholder has something to fill.
    MemoryDataSet ds({{"ID", FieldType::Integer},
                      {"FAKTOR_1", FieldType::Float},
                      {"BETRAG", FieldType::BCD},
                      {"Faktor_2", FieldType::Float},
                      {"TEXT", FieldType::String}},
                     {{QVariant(), 1.5, 10.0, 2.0, "x"}});
    ds.open();

    // Field names are found regardless of case. A text field and a name that does not exist are
    // passed over without an error, so a caller may format columns that a query does not always
    // have.
    Set_Format_Betrag(ds, QStringLiteral("betrag"));
    Set_Format_Prozent(ds, QStringLiteral("FAKTOR_1"));
    Set_Format_Betrag(ds, QStringLiteral("TEXT"));
    Set_Format_Betrag(ds, QStringLiteral("FEHLT"));
    EXPECT_EQ(ds.fieldByName("BETRAG").displayFormat(), QStringLiteral("#,###,##0.00"));
    EXPECT_EQ(ds.fieldByName("BETRAG").editFormat(), QStringLiteral("#,###,##0.00"));
    EXPECT_EQ(ds.fieldByName("FAKTOR_1").displayFormat(), QStringLiteral("#0.00"));
    EXPECT_EQ(ds.fieldByName("FAKTOR_1").editFormat(), QStringLiteral("#0.00"));
    EXPECT_TRUE(ds.fieldByName("TEXT").displayFormat().isEmpty());

    // The prefix is compared without regard to case. The fields come back in the order of the
    // dataset, with their names spelled as defined.
    const QList<data::Field *> factors = Get_Felder_mit_Praefix(ds, QStringLiteral("faktor_"));
    ASSERT_EQ(factors.size(), 2);
    EXPECT_EQ(factors[0]->fieldName(), QStringLiteral("FAKTOR_1"));
    EXPECT_EQ(factors[1]->fieldName(), QStringLiteral("Faktor_2"));
    EXPECT_TRUE(Get_Felder_mit_Praefix(ds, QStringLiteral("KEINE_")).isEmpty());

    // Setting the placeholder writes to the field, so the row has to be in edit first.
    ds.edit();
    Set_ID_Platzhalter(ds);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 99999);
    // Only a null ID gets the placeholder; a key that is already there stays.
    ds.fieldByName("ID").setValue(5);
    Set_ID_Platzhalter(ds);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 5);

    // A dataset without an ID field is accepted, and it need not be in edit either because nothing
    // is written.
    MemoryDataSet withoutId({{"BEZ", FieldType::String}}, {{"a"}});
    withoutId.open();
    EXPECT_NO_THROW(Set_ID_Platzhalter(withoutId));

    // Every value but zero counts as true, including the -1 that some databases store for it.
    EXPECT_TRUE(SmallintToBool(-1));
    EXPECT_FALSE(SmallintToBool(0));
    EXPECT_TRUE(ByteToBool(255));
    EXPECT_FALSE(ByteToBool(0));
}

// --- on a database -----------------------------------------------------------------

namespace {

// Gives each test its own database with a filled lookup table and an empty table. GoogleTest
// builds a new fixture object per test, so rows, generator values and open transactions do not
// carry over.
class DbUtilsDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = file.attach();
        // The member is built without a database, because the connection does not exist until
        // SetUp; it has to be bound before a query uses it.
        transaction.setDefaultDatabase(db.get());
        // a lookup table with the usual ID, BEZ, SORT_ORDER and its key
        // generator in step with the highest ID, as the schema keeps them
        db->executeImmediate(QStringLiteral("CREATE TABLE N_TEST_LISTE (ID INTEGER NOT NULL PRIMARY KEY, "
                                            "BEZ VARCHAR(50), SORT_ORDER INTEGER, ORTNAME VARCHAR(50))"));
        db->executeImmediate(QStringLiteral("CREATE GENERATOR G_N_TEST_LISTE"));
        // SORT_ORDER runs differently from ID, so a result shows which of the two it was sorted
        // by. ORTNAME has repeated towns, nulls in rows 3 and 7 and an empty text in row 4. The
        // doubled quote in the last row is SQL escaping; the stored text is Sieben's.
        const char *rows[] = {"1, 'Eins', 30, 'Bonn'",   "2, 'Zwei', 10, 'Köln'", "3, 'Drei', 20, NULL",
                              "4, 'Vier', 50, ''",       "5, 'Fünf', 40, 'Bonn'", "6, 'Sechs', 60, 'Köln'",
                              "7, 'Sieben''s', 70, NULL"};
        for (const char *r : rows)
            db->executeImmediate(QStringLiteral("INSERT INTO N_TEST_LISTE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (%1)")
                                     .arg(QString::fromUtf8(r)));
        // The next draw gives 8. NewKeysComeFromTheGenerator relies on this number.
        db->executeImmediate(QStringLiteral("SET GENERATOR G_N_TEST_LISTE TO 7"));
        // Stays without rows, for the maximum and the count over nothing.
        db->executeImmediate(QStringLiteral("CREATE TABLE LEER (ID INTEGER)"));
    }

    // Returns the query closed, on the given transaction or, without one, on that of the fixture.
    std::unique_ptr<Query> query(const QString &sql, fb::Transaction *t = nullptr)
    {
        auto q = std::make_unique<Query>(db.get(), t ? t : &transaction);
        q->sql().setText(sql);
        return q;
    }

    // Members are destroyed in reverse order: first the transaction, then the connection it runs
    // on, then the database file. Another order of declaration would take the connection away from
    // a living transaction.
    test::TestDatabase file;
    std::unique_ptr<fb::Database> db;
    fb::Transaction transaction {nullptr, fb::TransactionOptions::editing()};
};

// The order by SORT_ORDER 10, 20, 30, 40, 50, 60, 70, which is that of the IDs 2, 3, 1, 5, 4, 6,
// 7.
const QStringList kBySortOrder {"Zwei", "Drei", "Eins", "Fünf", "Vier", "Sechs", "Sieben's"};
const QStringList kById {"Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben's"};

} // namespace

TEST_F(DbUtilsDb, ListsFromTables)
{
    fb::Database &d = *db;
    using Fill = std::function<void(QStringList &, QStringList &)>;
    // Each case wraps one helper, so helpers with different parameters share a loop. An empty
    // expectedIds means that the ID list is not checked.
    struct Case {
        const char *name;
        Fill fill;
        QStringList expected;
        QStringList expectedIds;
    };
    const QString t = QStringLiteral("N_TEST_LISTE");
    // Helpers without a choice of order sort by SORT_ORDER, and those of the Order group by ID
    // unless a column is given. The Where helpers take a finished SQL condition, whereas the
    // Filter helpers take a value and compare it literally: a quote in it belongs to the text, and
    // "x' OR '1'='1" finds nothing. An empty filter value matches null and empty text alike, which
    // gives the rows 3, 4 and 7. A value of 300 characters in a column of 50 finds no row instead
    // of raising. Null values arrive in the lists as empty texts.
    const Case cases[] = {
        {"aus_Tabelle", [&](QStringList &l, QStringList &) { Fill_Liste_aus_Tabelle(d, t, l); }, kBySortOrder, {}},
        {"aus_Tabelle_Feld",
         [&](QStringList &l, QStringList &) { Fill_Liste_aus_Tabelle_Feld(d, t, l, "ID"); },
         {"2", "3", "1", "5", "4", "6", "7"},
         {}},
        {"aus_Tabelle_Sort by ID",
         [&](QStringList &l, QStringList &) { Fill_Liste_aus_Tabelle_Sort(d, t, l, false); },
         kById,
         {}},
        {"aus_Tabelle_Sort by SORT_ORDER",
         [&](QStringList &l, QStringList &) { Fill_Liste_aus_Tabelle_Sort(d, t, l, true); },
         kBySortOrder,
         {}},
        {"aus_Tabelle_Ex",
         [&](QStringList &l, QStringList &) { Fill_Liste_aus_Tabelle_Ex(d, t, l, false, "SORT_ORDER"); },
         {"30", "10", "20", "50", "40", "60", "70"},
         {}},
        {"Where",
         [&](QStringList &l, QStringList &) { Fill_Liste_Where(d, t, "ID IN (1, 2)", l); },
         {"Zwei", "Eins"},
         {}},
        {"Where_Feld",
         [&](QStringList &l, QStringList &) { Fill_Liste_Where_Feld(d, t, "ORTNAME='Bonn'", l, "ID"); },
         {"1", "5"},
         {}},
        {"Where_Ex by ID",
         [&](QStringList &l, QStringList &) { Fill_Liste_Where_Ex(d, t, "ID IN (1, 2)", l, false, "BEZ"); },
         {"Eins", "Zwei"},
         {}},
        {"Filter",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter(d, t, "ORTNAME", l, "Köln"); },
         {"Zwei", "Sechs"},
         {}},
        {"Filter empty value takes nulls",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter(d, t, "ORTNAME", l, ""); },
         {"Drei", "Vier", "Sieben's"},
         {}},
        {"Filter_Feld",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter_Feld(d, t, "ORTNAME", l, "", "ID"); },
         {"3", "4", "7"},
         {}},
        {"Filter value with a quote finds its own row",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter(d, t, "BEZ", l, "Sieben's"); },
         {"Sieben's"},
         {}},
        {"Filter value cannot widen the condition",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter(d, t, "BEZ", l, "x' OR '1'='1"); },
         {},
         {}},
        {"Filter value longer than its column takes no row",
         [&](QStringList &l, QStringList &) { Fill_Liste_Filter(d, t, "ORTNAME", l, QString(300, QLatin1Char('x'))); },
         {},
         {}},
        {"Order", [&](QStringList &l, QStringList &) { Fill_Liste_Order(d, t, l); }, kById, {}},
        {"Order_Feld",
         [&](QStringList &l, QStringList &) { Fill_Liste_Order_Feld(d, t, l, "ORTNAME"); },
         {"Bonn", "Köln", "", "", "Bonn", "Köln", ""},
         {}},
        {"Order_Ex",
         [&](QStringList &l, QStringList &) { Fill_Liste_Order_Ex(d, t, l, "SORT_ORDER", "ID"); },
         {"2", "3", "1", "5", "4", "6", "7"},
         {}},
        {"Listen_Bez_ID", [&](QStringList &l, QStringList &ids) { Fill_Listen_Bez_ID(d, t, l, ids); }, kById,
         numbers(1, 7)},
        {"Listen_Bez_ID_Order",
         [&](QStringList &l, QStringList &ids) { Fill_Listen_Bez_ID_Order(d, t, l, "SORT_ORDER", ids); },
         kBySortOrder,
         {"2", "3", "1", "5", "4", "6", "7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists start with an old entry that must be gone afterwards, since the helpers
        // replace the content.
        QStringList list {QStringLiteral("alt")};
        QStringList ids {QStringLiteral("alt")};
        c.fill(list, ids);
        EXPECT_EQ(list, c.expected);
        if (!c.expectedIds.isEmpty()) {
            EXPECT_EQ(ids, c.expectedIds);
        }
    }

    QStringList list {QStringLiteral("alt")};
    // The list is already cleared when the statement fails, so a caller cannot count on its old
    // content after an error.
    EXPECT_THROW(Fill_Liste_aus_Tabelle(d, QStringLiteral("N_GIBT_ES_NICHT"), list), fb::Error);
    EXPECT_TRUE(list.isEmpty());

    // the names of a filter must be a table and a column of the database
    const struct {
        const char *table;
        const char *field;
    } fremd[] = {{"N_TEST_LISTE", "BEZ='' OR 1=1 OR BEZ"},
                 {"N_TEST_LISTE WHERE 1=1 --", "BEZ"},
                 {"N_GIBT_ES_NICHT", "BEZ"},
                 {"N_TEST_LISTE", "GIBT_ES_NICHT"}};
    // Names that are not a plain table or column are refused with a DataSetError, unlike the
    // fb::Error that the unknown table raised above. The list is emptied here as well.
    for (const auto &f : fremd) {
        SCOPED_TRACE(f.table + std::string(" / ") + f.field);
        list = QStringList {QStringLiteral("alt")};
        EXPECT_THROW(Fill_Liste_Filter(d, QString::fromUtf8(f.table), QString::fromUtf8(f.field), list, QString()),
                     data::DataSetError);
        EXPECT_TRUE(list.isEmpty());
    }
    // lower case names are found as the database keeps them
    Fill_Liste_Filter(d, QStringLiteral("n_test_liste"), QStringLiteral("ortname"), list, QStringLiteral("Bonn"));
    EXPECT_EQ(list, (QStringList {"Eins", "Fünf"}));
}

TEST_F(DbUtilsDb, ListsFromQueries)
{
    // The helpers below take the rows in the order of the query, which is why the results are
    // compared with the lists by ID.
    auto q = query(QStringLiteral("SELECT ID, BEZ, ORTNAME FROM N_TEST_LISTE ORDER BY ID"));
    QStringList list {QStringLiteral("alt")};
    QStringList ids;

    Fill_Liste_aus_Query(*q, list);
    EXPECT_EQ(list, kById);
    EXPECT_FALSE(q->isActive()); // closed again

    // With true each value is taken once, in the order of its first appearance. Bonn, Köln, null,
    // empty, Bonn, Köln, null shrink to Bonn, Köln and one empty text, because null and empty read
    // the same. With false all seven remain.
    Fill_Liste_Feld_aus_Query(*q, QStringLiteral("ORTNAME"), true, list);
    EXPECT_EQ(list, (QStringList {"Bonn", "Köln", ""}));
    Fill_Liste_Feld_aus_Query(*q, QStringLiteral("ORTNAME"), false, list);
    EXPECT_EQ(list.size(), 7);

    Fill_Listen_Bez_ID_aus_Query(*q, list, ids);
    EXPECT_EQ(list, kById);
    EXPECT_EQ(ids, numbers(1, 7));

    // This helper does not open the query itself, in contrast to the ones above.
    EXPECT_THROW(Fill_Bez_Liste(*q, list), data::DataSetError); // needs an open query
    q->open();
    // Starts in the middle: the helper has to go back to the first row, or the IDs 1 to 3 would be
    // missing.
    q->setRecNo(4);
    Fill_Liste_aus_Query_Feld(*q, list, QStringLiteral("ID"));
    EXPECT_EQ(list, numbers(1, 7));
    EXPECT_TRUE(q->isActive()); // was open, stays open
    Fill_Bez_Liste(*q, list);
    EXPECT_EQ(list, kById);
    EXPECT_TRUE(q->isActive());

    // A field that the query does not have is an error, not an empty list.
    EXPECT_THROW(Fill_Liste_aus_Query_Feld(*q, list, QStringLiteral("FEHLT")), data::DataSetError);
}

TEST_F(DbUtilsDb, SingleValues)
{
    QString text = QStringLiteral("alt");
    // Searches the column given before the output text for the number and returns the column named
    // last: ID 5 leads to the town Bonn.
    EXPECT_TRUE(Get_Feldwert_by_ID(*db, "N_TEST_LISTE", "ID", text, 5, "ORTNAME"));
    EXPECT_EQ(text, QStringLiteral("Bonn"));
    EXPECT_TRUE(Get_Bez_by_ID(*db, "N_TEST_LISTE", 7, text));
    EXPECT_EQ(text, QStringLiteral("Sieben's"));
    // The searched column need not be the key: SORT_ORDER 40 belongs to Fünf.
    EXPECT_TRUE(Get_Feldwert_by_ID(*db, "N_TEST_LISTE", "SORT_ORDER", text, 40, "BEZ"));
    EXPECT_EQ(text, QStringLiteral("Fünf"));
    // Without a match the text is cleared, so the value of an earlier call cannot be taken for a
    // result.
    EXPECT_FALSE(Get_Bez_by_ID(*db, "N_TEST_LISTE", 8, text));
    EXPECT_TRUE(text.isEmpty());

    int id = -1;
    // Blanks around the searched text are ignored, and the quote inside it is treated as part of
    // the text.
    EXPECT_TRUE(Get_ID_by_Bez(*db, "N_TEST_LISTE", "ID", id, "  Sieben's ", "BEZ"));
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(Get_ID_by_Bez(*db, "N_TEST_LISTE", "SORT_ORDER", id, "Zwei", "BEZ"));
    EXPECT_EQ(id, 10);
    // No match sets the number to 0 and does not keep the 10 of the call before.
    EXPECT_FALSE(Get_ID_by_Bez(*db, "N_TEST_LISTE", "ID", id, "zwei", "BEZ")); // exact comparison
    EXPECT_EQ(id, 0);

    EXPECT_EQ(Get_Max_Wert_BDE(*db, "N_TEST_LISTE", "SORT_ORDER"), 70);
    EXPECT_EQ(Get_Max_Wert_DBX(*db, "N_TEST_LISTE", "ID"), 7);
    // The maximum over no rows is null in SQL and is returned as 0. A table that does not exist
    // raises instead, so 0 does not hide a wrong name.
    EXPECT_EQ(Get_Max_Wert_BDE(*db, "LEER", "ID"), 0);
    EXPECT_EQ(Get_Max_Wert_DBX(*db, "LEER", "ID"), 0);
    EXPECT_THROW(Get_Max_Wert_DBX(*db, "N_GIBT_ES_NICHT", "ID"), fb::Error);

    // from a dataset: opened for the call when closed, left open when open
    auto q = query(QStringLiteral("SELECT ID, BEZ, SORT_ORDER FROM N_TEST_LISTE ORDER BY ID"));
    EXPECT_TRUE(Get_Bez_aus_Query(*q, 2, text));
    EXPECT_EQ(text, QStringLiteral("Zwei"));
    EXPECT_FALSE(q->isActive());
    q->open();
    // Finds the row with SORT_ORDER 50. In an open dataset the cursor stays on the row found, here
    // ID 4, so the call moves the caller's position.
    EXPECT_TRUE(Get_Feldwert_aus_Query(*q, 50, text, "BEZ", "SORT_ORDER"));
    EXPECT_EQ(text, QStringLiteral("Vier"));
    EXPECT_TRUE(q->isActive());
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 4);
    EXPECT_FALSE(Get_Bez_aus_Query(*q, 99, text));
    EXPECT_TRUE(text.isEmpty());

    // A connection that was never opened gives false rather than an exception, the same answer as
    // for a value that is not found.
    fb::Database detached;
    EXPECT_FALSE(Get_Feldwert_by_ID(detached, "N_TEST_LISTE", "ID", text, 1, "BEZ"));
    EXPECT_FALSE(Get_ID_by_Bez(detached, "N_TEST_LISTE", "ID", id, "Eins", "BEZ"));
}

TEST_F(DbUtilsDb, TablesProceduresAndCounts)
{
    EXPECT_TRUE(Table_Exists(*db, QStringLiteral("N_TEST_LISTE")));
    EXPECT_TRUE(Table_Exists(*db, QStringLiteral("VERTRAGSDATEN")));
    EXPECT_FALSE(Table_Exists(*db, QStringLiteral("N_GIBT_ES_NICHT")));
    fb::Database detached;
    EXPECT_FALSE(Table_Exists(detached, QStringLiteral("VERTRAGSDATEN")));

    // The procedure check and the counts run in the transaction handed to them, which is
    // independent of the fixture's.
    fb::Transaction t(db.get());
    // The name is found although it is given in lower case.
    EXPECT_TRUE(StoredProc_Exists(*db, t, QStringLiteral("p_session")));
    EXPECT_TRUE(StoredProc_Exists(*db, t, QStringLiteral("P_EINSTELLUNGEN")));
    EXPECT_FALSE(StoredProc_Exists(*db, t, QStringLiteral("P_GIBT_ES_NICHT")));

    // An empty condition counts the whole table; otherwise the text is used as the condition, and
    // two rows lie in Bonn.
    EXPECT_EQ(Get_Anzahl_Datensaetze(*db, t, QStringLiteral("N_TEST_LISTE"), QString()), 7);
    EXPECT_EQ(Get_Anzahl_Datensaetze(*db, t, QStringLiteral("N_TEST_LISTE"), QStringLiteral("ORTNAME='Bonn'")), 2);
    EXPECT_EQ(Get_Anzahl_Datensaetze(*db, t, QStringLiteral("LEER"), QString()), 0);
    // a row the caller's transaction has not committed yet counts there
    t.executeImmediate(QStringLiteral("INSERT INTO LEER (ID) VALUES (1)"));
    // Only the same transaction can see the uncommitted row. A count in a transaction of its own
    // would still give 0.
    EXPECT_EQ(Get_Anzahl_Datensaetze(*db, t, QStringLiteral("LEER"), QString()), 1);
}

TEST_F(DbUtilsDb, InsertStatementAndCopiedValues)
{
    // The source has two columns that ZIEL lacks: GESPERRT, made read-only below, and DOPPELT,
    // which the database computes and which cannot be inserted.
    db->executeImmediate(QStringLiteral("CREATE TABLE QUELLE (ID INTEGER, TEXT_V VARCHAR(20), TEXT_C CHAR(8), "
                                        "LEERTEXT VARCHAR(10), ZAHL NUMERIC(15,2), DATUM DATE, NULLWERT INTEGER, "
                                        "GESPERRT INTEGER, DOPPELT COMPUTED BY (ZAHL * 2))"));
    db->executeImmediate(QStringLiteral("CREATE TABLE ZIEL (ID INTEGER, TEXT_V VARCHAR(20), TEXT_C CHAR(8), "
                                        "LEERTEXT VARCHAR(10), ZAHL NUMERIC(15,2), DATUM DATE, NULLWERT INTEGER)"));
    // LEERTEXT gets blanks only, NULLWERT is left out and so is null, and DATUM carries a time of
    // day that has to survive the copying.
    db->executeImmediate(QStringLiteral("INSERT INTO QUELLE (ID, TEXT_V, TEXT_C, LEERTEXT, ZAHL, DATUM, GESPERRT) "
                                        "VALUES (1, ' links ', 'AB', '   ', 12.5, '2024-02-29 13:45:00', 3)"));

    auto source = query(QStringLiteral("SELECT * FROM QUELLE"));
    // Fields that exist only in the dataset have no column behind them, so neither of the two may
    // turn up in the insert statement. They are declared before the query is opened.
    source->declareField(QStringLiteral("ANZEIGE"), FieldKind::Calculated, FieldType::String, 10);
    source->declareField(QStringLiteral("INTERN"), FieldKind::InternalCalc, FieldType::Integer);
    source->open();
    source->fieldByName(QStringLiteral("GESPERRT")).setReadOnly(true);

    const QString sql =
        Build_Insert_SQL(*source, {QStringLiteral("id"), QStringLiteral("Nullwert")}, QStringLiteral(" ziel "));
    // ID and NULLWERT are left out by the exclusion list, which ignores case; GESPERRT, DOPPELT
    // and the two calculated fields are left out because they cannot be written. The table name is
    // trimmed and put in upper case.
    EXPECT_EQ(sql, QStringLiteral("insert into ZIEL (TEXT_V, TEXT_C, LEERTEXT, ZAHL, DATUM) "
                                  "values (:TEXT_V, :TEXT_C, :LEERTEXT, :ZAHL, :DATUM)"));
    // If nothing is left to insert, the result is an empty text instead of a statement with an
    // empty column list.
    EXPECT_EQ(Build_Insert_SQL(*source, {"ID", "TEXT_V", "TEXT_C", "LEERTEXT", "ZAHL", "DATUM", "NULLWERT"},
                               QStringLiteral("ZIEL")),
              QString());

    // the target takes every column but the key; stale values are cleared first
    auto target = query(QStringLiteral("insert into ZIEL (ID, TEXT_V, TEXT_C, LEERTEXT, ZAHL, DATUM, NULLWERT) "
                                       "values (:ID, :TEXT_V, :TEXT_C, :LEERTEXT, :ZAHL, :DATUM, :NULLWERT)"));
    // Leftovers of an earlier row: NULLWERT must become null because the source is null, and ID
    // because it is excluded. Without the clearing, both would write 42.
    target->paramByName(QStringLiteral("NULLWERT")).setValue(42);
    target->paramByName(QStringLiteral("ID")).setValue(42);
    QStringList messages;
    Copy_Feldwerte(*source, *target, *source, messages, QStringLiteral("ZIEL"), {QStringLiteral("id")});
    // Fields that are left out, such as GESPERRT, are not reported even though the target has no
    // parameter for them.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // Blanks at the ends of a VARCHAR are kept, the padding of the CHAR(8) is removed, and a text
    // of blanks alone becomes null.
    EXPECT_EQ(target->paramByName("TEXT_V").value(), QVariant(QStringLiteral(" links ")));
    EXPECT_EQ(target->paramByName("TEXT_C").value(), QVariant(QStringLiteral("AB")));
    EXPECT_TRUE(target->paramByName("LEERTEXT").isNull());
    EXPECT_TRUE(target->paramByName("NULLWERT").isNull());
    EXPECT_TRUE(target->paramByName("ID").isNull());
    // The key has to be set after the copying, which clears all parameters first.
    target->paramByName(QStringLiteral("ID")).setValue(2);
    target->execSQL();

    auto check = query(QStringLiteral("SELECT * FROM ZIEL"));
    check->open();
    ASSERT_FALSE(check->isEmpty());
    EXPECT_EQ(check->fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(check->fieldByName("TEXT_V").asString(), QStringLiteral(" links "));
    // Trimmed because a CHAR(8) column pads the stored value to its full length again.
    EXPECT_EQ(check->fieldByName("TEXT_C").asString().trimmed(), QStringLiteral("AB"));
    EXPECT_TRUE(check->fieldByName("LEERTEXT").isNull());
    EXPECT_DOUBLE_EQ(check->fieldByName("ZAHL").asFloat(), 12.5);
    EXPECT_EQ(check->fieldByName("DATUM").asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
    EXPECT_TRUE(check->fieldByName("NULLWERT").isNull());
    check->close();

    // single fields: a null field leaves the parameter alone, missing ones are reported
    auto onlyKey = query(QStringLiteral("SELECT ID FROM QUELLE"));
    onlyKey->open();
    target->paramByName(QStringLiteral("NULLWERT")).setValue(5);
    struct Case {
        DataSet *source;
        QString name;
        QString message;
    };
    // The wording depends on where the field is absent: in source and target (FEHLT), only in the
    // target (GESPERRT) or only in the source (TEXT_V). Each message names the table passed in,
    // even when the source lacks the field. NULLWERT exists on both sides and is just null, so
    // nothing is reported.
    const Case cases[] = {
        {source.get(), "NULLWERT", {}},
        {source.get(), "FEHLT", R"(Feld "FEHLT" in Tabelle ("ZIEL") nicht gefunden.)"},
        {source.get(), "GESPERRT", R"(Feld "GESPERRT" in Zieltabelle ("ZIEL") nicht gefunden.)"},
        {onlyKey.get(), "TEXT_V", R"(Feld "TEXT_V" in Ausgangstabelle ("ZIEL") nicht gefunden.)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.clear();
        Copy_Feldwert(*c.source, *target, c.name, messages, QStringLiteral("ZIEL"));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList {c.message});
    }
    // Neither the null field nor the missing ones have overwritten a parameter. Copying a single
    // field does not clear beforehand, unlike Copy_Feldwerte.
    EXPECT_EQ(target->paramByName("NULLWERT").value().toInt(), 5);
    EXPECT_EQ(target->paramByName("TEXT_V").value(), QVariant(QStringLiteral(" links ")));

    Clear_Params(*target);
    EXPECT_TRUE(target->paramByName("TEXT_V").isNull());
    EXPECT_TRUE(target->paramByName("NULLWERT").isNull());
}

TEST_F(DbUtilsDb, NewKeysComeFromTheGenerator)
{
    // Declared before the queries because they keep a pointer to it and are destroyed first.
    data::UpdateSQL update(QStringLiteral("N_TEST_LISTE"));
    auto q = query(QStringLiteral("SELECT * FROM N_TEST_LISTE ORDER BY ID"));
    q->setUpdateObject(&update);
    q->open();

    q->append();
    Set_ID_Platzhalter(*q);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), kIdPlaceholder);
    q->fieldByName("BEZ").setValue(QStringLiteral("Acht"));
    // The placeholder counts as no key and is replaced by the generator's next value: it stood at
    // 7, so ID becomes 8, and the empty SORT_ORDER takes the same number.
    Set_Neue_ID(*q);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 8);
    EXPECT_EQ(q->fieldByName("SORT_ORDER").asInteger(), 8);
    q->post();

    // a second workstation draws its key while the first still holds one
    auto other = file.attach();
    // The second connection has its own transaction, so neither side sees the other's uncommitted
    // rows. A key computed from the highest stored ID could therefore be given out twice.
    fb::Transaction otherTransaction(other.get(), fb::TransactionOptions::editing());
    Query second(other.get(), &otherTransaction);
    second.sql().setText(QStringLiteral("SELECT * FROM N_TEST_LISTE"));
    second.setUpdateObject(&update);
    second.open();
    second.insert();
    Set_Neue_ID(second);

    q->append();
    q->fieldByName("SORT_ORDER").setValue(3);
    // The other workstation has already drawn 9, and generators work outside transactions, so this
    // row gets 10 although 9 is not posted yet. The SORT_ORDER of 3 was entered and is not
    // replaced.
    Set_Neue_ID(*q);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 10);
    EXPECT_EQ(q->fieldByName("SORT_ORDER").asInteger(), 3);
    EXPECT_EQ(second.fieldByName("ID").asInteger(), 9);
    q->post();
    second.post();
    transaction.commit();
    otherTransaction.commit();

    // a key that is set stays; its empty SORT_ORDER still takes it over
    q->open();
    q->append();
    q->fieldByName("ID").setValue(42);
    Set_Neue_ID(*q);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 42);
    EXPECT_EQ(q->fieldByName("SORT_ORDER").asInteger(), 42);
    // The row with 42 is discarded, so the highest stored ID below is the 10 from before.
    q->cancel();
    EXPECT_EQ(Get_Max_Wert_DBX(*db, "N_TEST_LISTE", "ID"), 10);

    // without a table behind ID there is no generator to draw from
    auto expression = query(QStringLiteral("SELECT CAST(NULL AS INTEGER) AS ID FROM RDB$DATABASE"));
    expression->open();
    // The key generator is found through the table the ID column comes from. A computed ID has
    // none, and the helper raises instead of leaving the key empty.
    EXPECT_THROW(Set_Neue_ID(*expression), data::DataSetError);
}

// One service object is used for all calls, so each call also has to cope with an attachment left
// by the one before. The helper returns the major version and needs a Firebird 3 on this machine.
TEST(DbUtilsServer, FirebirdVersion)
{
    fb::ServiceManager service;
    EXPECT_EQ(Get_Firebird_Version(service, QString(), QStringLiteral("SYSDBA"), QString()), 3);
    EXPECT_TRUE(service.isAttached());

    // Nothing is expected to answer on that port; the failure is returned as 0 and not raised.
    EXPECT_EQ(Get_Firebird_Version(service, QStringLiteral("127.0.0.1/1"), QStringLiteral("SYSDBA"), QString()), 0);

    const QString host = test::testServerHost();
    // The network part runs only where a test server is configured.
    if (!host.isEmpty()) {
        EXPECT_EQ(Get_Firebird_Version(service, host, QStringLiteral("SYSDBA"), test::testServerPassword()), 3);
        EXPECT_TRUE(service.isAttached());
        // A refused login also gives 0, so a caller cannot tell it from a server that does not
        // answer.
        EXPECT_EQ(Get_Firebird_Version(service, host, QStringLiteral("SYSDBA"), QStringLiteral("falsch")), 0);
    }
}
