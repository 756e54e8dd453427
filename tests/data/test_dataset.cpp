#include "platform/data/clientdataset.h"
#include "platform/data/datasetmodel.h"
#include "platform/data/datasource.h"
#include "platform/data/fielddatalink.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/storedproc.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementtrace.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

using namespace qz;
using namespace qz::data;

namespace {

class DataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.setDatabaseName(test::TestDatabase::createEmpty(dir.path()));
        db.open();
        db.executeImmediate(QStringLiteral("CREATE TABLE M (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
        db.executeImmediate(QStringLiteral("CREATE TABLE D (ID INTEGER NOT NULL PRIMARY KEY, ID_M INTEGER, "
                                           "WERT NUMERIC(15,2), DATUM DATE, FLAG SMALLINT)"));
        db.executeImmediate(QStringLiteral("CREATE GENERATOR G_D"));
        run(QStringLiteral("INSERT INTO M VALUES (1, 'Eins')"));
        run(QStringLiteral("INSERT INTO M VALUES (2, 'Zwei')"));
        run(QStringLiteral("INSERT INTO D VALUES (11, 1, 1.5, NULL, 0)"));
        run(QStringLiteral("INSERT INTO D VALUES (12, 1, 2.5, NULL, 0)"));
        run(QStringLiteral("INSERT INTO D VALUES (21, 2, 7, NULL, 1)"));
        run(QStringLiteral("SET GENERATOR G_D TO 100"));
        edit.setDefaultDatabase(&db);
        db.setDefaultTransaction(&edit);
    }

    void run(const QString &sql)
    {
        fb::Transaction t(&db);
        t.start();
        t.executeImmediate(sql);
        t.commit();
    }

    QVariant scalar(const QString &sql)
    {
        fb::Transaction t(&db);
        fb::Statement s(&db, &t);
        s.setSql(sql);
        s.execute();
        const QVariant v = s.value(0);
        t.commit();
        return v;
    }

    QTemporaryDir dir;
    fb::Database db;
    fb::Transaction edit;
};

} // namespace

TEST_F(DataSetTest, ReadOnlyWithoutModifyStatements)
{
    Query q(&db);
    q.sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    q.open();
    EXPECT_FALSE(q.canModify());
    EXPECT_THROW(q.edit(), DataSetError);
    EXPECT_THROW(q.append(), DataSetError);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_THROW(q.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("x")), DataSetError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("GIBTSNICHT")), DataSetError);
    EXPECT_EQ(q.findField(QStringLiteral("name")), &q.fieldByName(QStringLiteral("NAME")));
}

TEST_F(DataSetTest, PostWritesCancelRestores)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("M"));
    q.setUpdateObject(&upd);
    q.sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    q.open();
    Field &name = q.fieldByName(QStringLiteral("NAME"));

    q.edit();
    name.setAsString(QStringLiteral("Geändert"));
    EXPECT_TRUE(q.isModified());
    EXPECT_EQ(name.oldValue().toString(), QStringLiteral("Eins"));
    q.cancel();
    EXPECT_EQ(name.asString(), QStringLiteral("Eins"));
    EXPECT_EQ(q.state(), DataSetState::Browse);

    q.edit();
    name.setAsString(QStringLiteral("Größe"));
    q.post();
    // posted rows are in the transaction at once
    fb::Statement s(&db, &edit);
    s.setSql(QStringLiteral("SELECT NAME FROM M WHERE ID = 1"));
    s.execute();
    EXPECT_EQ(s.asString(0), QStringLiteral("Größe"));
    s.close();
    edit.commit();
    EXPECT_FALSE(q.isActive()); // a commit closes the datasets of the transaction
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM M WHERE ID = 1")).toString(), QStringLiteral("Größe"));
}

TEST_F(DataSetTest, FieldChangeEventFiresOncePerAssignment)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    q.sql().setText(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    Field &wert = q.declareField(QStringLiteral("WERT"));
    QStringList changes;
    wert.onChange = [&](Field &f) { changes << f.asString(); };
    q.open();
    q.edit();
    wert.setAsFloat(3.25);
    wert.setAsFloat(3.25); // the same value again is an assignment too
    q.fieldByName(QStringLiteral("FLAG")).setAsInteger(1);
    EXPECT_EQ(changes, (QStringList {QStringLiteral("3,25"), QStringLiteral("3,25")}));
    q.cancel();
    EXPECT_EQ(changes.size(), 2); // cancel restores without change events
    // the handler of a declared field survives close and open
    q.close();
    q.open();
    q.edit();
    wert.setAsFloat(1);
    EXPECT_EQ(changes.size(), 3);
    q.cancel();
}

TEST_F(DataSetTest, DetailFollowsMaster)
{
    Query master(&db);
    master.sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    DataSource ds(&master);
    Query detail(&db);
    detail.sql().add(QStringLiteral("SELECT * FROM D WHERE ID_M = :ID ORDER BY ID"));
    detail.setDataSource(&ds);
    master.open();
    detail.open();
    EXPECT_EQ(detail.paramByName(QStringLiteral("ID")).value().toInt(), 1);
    detail.last();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_TRUE(detail.isActive());
    EXPECT_EQ(detail.fieldByName(QStringLiteral("ID")).asInteger(), 21);
    detail.last();
    EXPECT_EQ(detail.recordCount(), 1);
    master.close();
    EXPECT_FALSE(detail.isActive());
}

TEST_F(DataSetTest, DetailReadsOncePerMasterReadingAndFollowsANewRow)
{
    // a master whose data-change handler opens the detail as well, the way
    // the land register opens its parcels
    Query master(&db);
    UpdateSQL upd(QStringLiteral("M"));
    master.setUpdateObject(&upd);
    master.sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    DataSource ds(&master);
    Query detail(&db);
    detail.sql().add(QStringLiteral("SELECT * FROM D WHERE ID_M = :ID ORDER BY ID"));
    detail.setDataSource(&ds);
    int lesungen = 0;
    detail.afterOpen = [&](DataSet &) { ++lesungen; };
    ds.onDataChange = [&](DataSource &, Field *) {
        if (master.isActive() && !detail.followsMaster()) {
            detail.close();
            detail.open();
        }
    };
    master.open();
    EXPECT_EQ(lesungen, 1);
    EXPECT_TRUE(detail.followsMaster());
    // the master's next reading reads the detail anew
    master.refresh();
    EXPECT_EQ(lesungen, 2);
    // a new current row brings its own rows
    master.next();
    EXPECT_EQ(lesungen, 3);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("ID")).asInteger(), 21);
    // a field of the master that is no parameter changes nothing
    master.edit();
    master.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Zwo"));
    EXPECT_EQ(lesungen, 3);
    master.cancel();
    detail.close();
    EXPECT_FALSE(detail.followsMaster());
}

TEST_F(DataSetTest, AppendWithGeneratorCalcAndLookupFields)
{
    Query names(&db);
    names.sql().add(QStringLiteral("SELECT ID, NAME FROM M"));
    names.open();

    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    q.generatorField = {QStringLiteral("ID"), QStringLiteral("G_D")};
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    Field &doppelt = q.declareField(QStringLiteral("DOPPELT"), FieldKind::Calculated, FieldType::Float);
    Field &masterName = q.declareField(QStringLiteral("LU_NAME"), FieldKind::Lookup, FieldType::String, 20);
    masterName.lookupDataSet = &names;
    masterName.keyFields = QStringLiteral("ID_M");
    masterName.lookupKeyFields = QStringLiteral("ID");
    masterName.lookupResultField = QStringLiteral("NAME");
    q.onCalcFields = [&](DataSet &ds) { doppelt.setAsFloat(ds.fieldByName(QStringLiteral("WERT")).asFloat() * 2); };
    QList<int> newIds;
    q.afterInsert = [&](DataSet &ds) { newIds << ds.fieldByName(QStringLiteral("ID")).asInteger(); };
    q.open();
    EXPECT_DOUBLE_EQ(doppelt.asFloat(), 3.0);
    EXPECT_EQ(masterName.asString(), QStringLiteral("Eins"));

    q.append();
    EXPECT_EQ(newIds, QList<int> {101}); // the key is there before the post
    EXPECT_FALSE(q.isModified()); // new-record values do not count as changes
    q.fieldByName(QStringLiteral("ID_M")).setAsInteger(2);
    // a control of the calculated field hears of its new value
    DataSource quelle(&q);
    FieldDataLink anzeige;
    anzeige.setDataSource(&quelle);
    anzeige.setFieldName(QStringLiteral("DOPPELT"));
    int angezeigt = 0;
    anzeige.onDataChange = [&] { ++angezeigt; };
    q.fieldByName(QStringLiteral("WERT")).setText(QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(doppelt.asFloat(), 9.0); // recalculated on change
    EXPECT_GE(angezeigt, 1);
    EXPECT_EQ(masterName.asString(), QStringLiteral("Zwei"));
    q.post();
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_EQ(q.recordCount(), 4);
    edit.commit();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT WERT FROM D WHERE ID = 101")).toDouble(), 4.5);
}

TEST_F(DataSetTest, LeavingARowPostsOrCancels)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    int posts = 0;
    q.beforePost = [&](DataSet &) { ++posts; };
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("FLAG")).setAsInteger(5);
    q.next(); // a modified row is posted
    EXPECT_EQ(posts, 1);
    q.edit();
    q.next(); // an unmodified one is cancelled
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(q.state(), DataSetState::Browse);

    // an insert stopped by Abort leaves nothing behind
    q.beforeInsert = [](DataSet &) { abortOperation(); };
    const int before = q.recordCount();
    EXPECT_THROW(q.append(), Abort);
    EXPECT_EQ(q.recordCount(), before);
    EXPECT_EQ(q.state(), DataSetState::Browse);
    edit.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLAG FROM D WHERE ID = 11")).toInt(), 5);
}

TEST_F(DataSetTest, EditOfEmptyDatasetInsertsAndDeleteRemoves)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    q.sql().add(QStringLiteral("SELECT * FROM D WHERE ID_M = :ID"));
    q.paramByName(QStringLiteral("ID")).setValue(99);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof() && q.bof());
    q.edit();
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.fieldByName(QStringLiteral("ID")).setAsInteger(500);
    q.fieldByName(QStringLiteral("ID_M")).setAsInteger(99);
    q.post();
    EXPECT_FALSE(q.isEmpty());
    q.deleteRecord();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_THROW(q.deleteRecord(), DataSetError);
    edit.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM D WHERE ID = 500")).toInt(), 0);
}

TEST_F(DataSetTest, CommitRetainingKeepsRowAndPosition)
{
    Query q(&db);
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    q.open();
    q.next();
    edit.commitRetaining();
    EXPECT_TRUE(q.isActive());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 12);
    edit.rollback();
    EXPECT_FALSE(q.isActive());
}

TEST_F(DataSetTest, NavigationLocateAndLookup)
{
    Query q(&db);
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    int scrolls = 0;
    q.afterScroll = [&](DataSet &) { ++scrolls; };
    q.open();
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.prior());
    EXPECT_TRUE(q.next());
    EXPECT_TRUE(q.next());
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 21); // stays on the last row
    q.first();
    EXPECT_TRUE(q.locate(QStringLiteral("ID_M;FLAG"), {2, 1}));
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_FALSE(q.locate(QStringLiteral("ID"), 4711));
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_DOUBLE_EQ(q.lookup(QStringLiteral("ID"), {12}, QStringLiteral("WERT")).toDouble(), 2.5);
    EXPECT_EQ(q.recNo(), 3);

    Query m(&db);
    m.sql().add(QStringLiteral("SELECT * FROM M"));
    m.open();
    EXPECT_TRUE(m.locate(QStringLiteral("NAME"), QStringLiteral("zw"), {true, true}));
    EXPECT_EQ(m.fieldByName(QStringLiteral("ID")).asInteger(), 2);
}

TEST_F(DataSetTest, TextsAndFormatsInGerman)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    q.open();
    Field &wert = q.fieldByName(QStringLiteral("WERT"));
    Field &datum = q.fieldByName(QStringLiteral("DATUM"));
    EXPECT_TRUE(wert.isFloat());
    EXPECT_EQ(datum.dataType(), FieldType::DateTime);
    q.edit();
    wert.setText(QStringLiteral("1234567,891"));
    EXPECT_EQ(wert.text(), QStringLiteral("1234567,891"));
    wert.setDisplayFormat(QStringLiteral("#,###,##0.00"));
    EXPECT_EQ(wert.displayText(), QStringLiteral("1.234.567,89"));
    EXPECT_THROW(wert.setText(QStringLiteral("12a")), DataSetError);
    // a formatted field takes its own thousands points back, but a point that
    // separates no thousands is refused, the value left as it was
    wert.setText(QStringLiteral("31.050,5"));
    EXPECT_DOUBLE_EQ(wert.asFloat(), 31050.5);
    for (const char *falsch : {"310.50", "1.5", "1.000.0", "12.345.6,7"}) {
        try {
            wert.setText(QString::fromUtf8(falsch));
            ADD_FAILURE() << falsch << " genommen als " << wert.asFloat();
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(QString::fromUtf8(falsch)));
        }
        EXPECT_DOUBLE_EQ(wert.asFloat(), 31050.5) << falsch;
    }
    wert.setText(QString());
    EXPECT_TRUE(wert.isNull());
    datum.setText(QStringLiteral("29.02.2024"));
    EXPECT_EQ(datum.asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(datum.displayText(), QStringLiteral("29.02.2024"));
    EXPECT_THROW(datum.setText(QStringLiteral("30.02.2024")), DataSetError);
    // an integer field given a fraction rounds half to even
    Field &flag = q.fieldByName(QStringLiteral("FLAG"));
    flag.setAsFloat(2.5);
    EXPECT_EQ(flag.asInteger(), 2);
    flag.setAsFloat(3.5);
    EXPECT_EQ(flag.asInteger(), 4);
    // a text handler replaces the parsing
    wert.onSetText = [](Field &f, const QString &t) { f.assignText(QString(t).remove(QLatin1Char('.'))); };
    wert.setText(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(wert.asFloat(), 1234.5);
    q.cancel();
}

TEST_F(DataSetTest, DisabledControlsHearOneChangeAtTheEnd)
{
    Query q(&db);
    q.sql().add(QStringLiteral("SELECT * FROM D ORDER BY ID"));
    DataSource src(&q);
    int events = 0;
    QObject::connect(&src, &DataSource::dataEvent, [&](DataEvent, Field *) { ++events; });
    q.open();
    events = 0;
    q.disableControls();
    q.next();
    q.next();
    EXPECT_EQ(events, 0);
    q.enableControls();
    EXPECT_EQ(events, 1);
}

TEST_F(DataSetTest, StoredProcOutputParameters)
{
    db.executeImmediate(QStringLiteral("CREATE PROCEDURE P_SUMME (A INTEGER, B INTEGER) RETURNS (S INTEGER) "
                                       "AS BEGIN S = A + B; SUSPEND; END"));
    StoredProc p(&db, &edit);
    p.setStoredProcName(QStringLiteral("p_Summe"));
    p.prepare();
    EXPECT_EQ(p.inputCount(), 2);
    p.paramByName(QStringLiteral("A")).setValue(2);
    p.paramByName(QStringLiteral("B")).setValue(40);
    p.execProc();
    EXPECT_EQ(p.paramByName(QStringLiteral("S")).value().toInt(), 42);
    EXPECT_EQ(p.params()[2].value().toInt(), 42);
    edit.commit();
}

TEST(MemoryDataSetTest, RowsAndModel)
{
    MemoryDataSet m;
    m.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 9);
    m.open();
    DataSetModel model(&m);
    for (int i = 1; i <= 3; ++i) {
        m.append();
        m.fieldByName(QStringLiteral("ID")).setAsInteger(i);
        m.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Eintrag %1 mit Überlänge").arg(i));
        m.post();
    }
    EXPECT_EQ(m.fieldByName(QStringLiteral("BEZ")).asString(), QStringLiteral("Eintrag 3")); // cut to its size
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Eintrag 2"));
    // editing through the model moves the cursor and assigns the text
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("Neu")));
    m.post();
    EXPECT_EQ(m.recNo(), 1);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Neu"));
    m.emptyTable();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
}

// A before-close handler that fails (a stamp posted into a row another
// workstation holds) still leaves the dataset closed, and the caller hears
// of the failure. The next open starts afresh.
TEST_F(DataSetTest, FailingBeforeCloseStillCloses)
{
    // counted until the query's close in its destructor: declared before it
    int geschlossen = 0;
    Query q(&db);
    UpdateSQL upd(QStringLiteral("M"));
    q.setUpdateObject(&upd);
    q.sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
    q.beforeClose = [](DataSet &ds) {
        ds.edit();
        ds.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Stempel"));
        throw DataSetError(QStringLiteral("Stempel abgelehnt"));
    };
    q.afterClose = [&](DataSet &) { ++geschlossen; };
    q.open();
    EXPECT_THROW(q.close(), DataSetError);
    EXPECT_FALSE(q.isActive());
    EXPECT_EQ(q.state(), DataSetState::Inactive);
    EXPECT_EQ(geschlossen, 1);

    q.beforeClose = nullptr;
    q.open();
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Eins"));
}

// An auto-commit query owns its private transaction; its statements must
// be gone before that transaction is (AddressSanitizer sees the order).
TEST_F(DataSetTest, AutoCommitQueryReleasesItsStatementsFirst)
{
    for (bool ausfuehren : {false, true}) {
        SCOPED_TRACE(ausfuehren);
        auto q = std::make_unique<Query>(&db);
        q->setAutoCommit(true);
        if (ausfuehren) {
            q->sql().add(QStringLiteral("UPDATE M SET NAME = NAME WHERE ID = 1"));
            q->execSQL();
        } else {
            q->sql().add(QStringLiteral("SELECT * FROM M ORDER BY ID"));
            q->open();
            EXPECT_EQ(q->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Eins"));
        }
        q.reset();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), 2);
}

TEST(MemoryDataSetTest, FieldsAreFoundByNameWithoutCaseAfterEveryChangeOfTheColumns)
{
    struct Lookup {
        const char *name;
        int field; // position among the fields, -1: none
    };
    auto check = [](const DataSet &m, std::initializer_list<Lookup> lookups) {
        for (const Lookup &l : lookups) {
            const QString name = QString::fromUtf8(l.name);
            SCOPED_TRACE(l.name);
            EXPECT_EQ(m.findField(name), l.field < 0 ? nullptr : &m.fieldAt(l.field));
        }
    };
    MemoryDataSet m;
    m.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    m.addFieldDef(QStringLiteral("ÄNDERUNG"), FieldType::String, 9);
    m.addFieldDef(QStringLiteral("Id"), FieldType::Integer); // the first of equal names counts
    m.addFieldDef(QStringLiteral("KLASSE"), FieldType::String, 9);
    m.addFieldDef(QStringLiteral("\U00010400"), FieldType::String, 9); // a pair of surrogates
    m.open();
    check(m, {{"id", 0}, {"änderung", 1}, {"Änderung", 1}, {"ANDERUNG", -1}, {"BEZ", -1}});
    // letters outside ASCII that fold to ASCII ones (Kelvin sign, long s)
    // and a folded pair of surrogates
    check(m, {{"\u212Alasse", 3}, {"KLAS\u017FE", 3}, {"KLASS", -1}, {"\U00010428", 4}});

    // declared while open: found at once
    m.declareField(QStringLiteral("Summe"), FieldKind::Calculated, FieldType::Float);
    check(m, {{"SUMME", 5}});

    // the same columns again: the fields and what was derived from them stay
    const quint64 version = m.fieldsVersion();
    m.close();
    m.open();
    EXPECT_EQ(m.fieldsVersion(), version);

    // other columns after close and open
    m.close();
    m.clearFieldDefs();
    m.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 9);
    m.open();
    check(m, {{"ID", -1}, {"änderung", -1}, {"klasse", -1}, {"bez", 0}, {"summe", 1}});

    m.close();
    m.removeDeclaredField(QStringLiteral("SUMME"));
    check(m, {{"summe", -1}, {"Bez", 0}});

    // Names of static storage are found again by their text's address: a
    // literal after another change of the columns, and a text of raw data
    // whose buffer holds another name at the second look-up.
    EXPECT_EQ(m.findField(QStringLiteral("bez")), &m.fieldAt(0));
    m.clearFieldDefs();
    m.addFieldDef(QStringLiteral("WERT"), FieldType::Float);
    m.addFieldDef(QStringLiteral("BEZ"), FieldType::String, 9);
    m.open();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m.findField(QStringLiteral("bez")), &m.fieldAt(1));
        EXPECT_EQ(m.findField(QStringLiteral("WERT")), &m.fieldAt(0));
    }
    char16_t puffer[] = u"BEZ";
    const QString roh = QString::fromRawData(reinterpret_cast<const QChar *>(puffer), 3);
    EXPECT_EQ(m.findField(roh), &m.fieldAt(1));
    std::copy_n(u"ID_", 3, puffer);
    EXPECT_EQ(m.findField(roh), nullptr);
    std::copy_n(u"wer", 3, puffer);
    EXPECT_EQ(m.findField(QString::fromRawData(reinterpret_cast<const QChar *>(puffer), 3)), nullptr);
    std::copy_n(u"Bez", 3, puffer);
    EXPECT_EQ(m.findField(roh), &m.fieldAt(1));
}

// A query reopened on its prepared statement keeps its fields as bound; the
// fields follow a change of the update object (computed columns are not
// written), a field declared in between and another SQL text.
TEST_F(DataSetTest, ReopenedQueryKeepsItsFieldsUntilSomethingChanged)
{
    run(QStringLiteral("ALTER TABLE D ADD DOPPELT COMPUTED BY (WERT * 2)"));
    Query q(&db, &edit);
    q.sql().setText(QStringLiteral("SELECT ID, WERT, DOPPELT FROM D WHERE ID = 11"));
    q.open();
    Field *wert = &q.fieldByName(QStringLiteral("WERT"));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("DOPPELT")).isReadOnly());
    const quint64 version = q.fieldsVersion();
    q.close();
    q.open();
    EXPECT_EQ(q.fieldsVersion(), version);
    EXPECT_EQ(&q.fieldByName(QStringLiteral("WERT")), wert);

    // editable now: the computed column is not written
    UpdateSQL upd(QStringLiteral("D"));
    q.close();
    q.setUpdateObject(&upd);
    q.open();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("DOPPELT")).isReadOnly());
    q.edit();
    q.fieldByName(QStringLiteral("WERT")).setAsFloat(4);
    EXPECT_NO_THROW(q.post());

    // a calculated field declared while closed gets its place at the opening
    q.close();
    q.declareField(QStringLiteral("SUMME"), FieldKind::Calculated, FieldType::Float);
    q.onCalcFields = [](DataSet &ds) {
        ds.fieldByName(QStringLiteral("SUMME")).setAsFloat(ds.fieldByName(QStringLiteral("WERT")).asFloat() + 1);
    };
    q.open();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("SUMME")).asFloat(), 5.0);

    // another text, other columns
    q.close();
    q.onCalcFields = nullptr;
    q.sql().setText(QStringLiteral("SELECT ID, FLAG FROM D WHERE ID = 11"));
    q.open();
    EXPECT_EQ(q.findField(QStringLiteral("WERT")), nullptr);
    EXPECT_EQ(q.fieldByName(QStringLiteral("FLAG")).asInteger(), 0);
    edit.rollback();
}

TEST_F(DataSetTest, GeneratedStatementsFollowTheColumnsOwnStatementsStay)
{
    Query q(&db);
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    const QString eigenes = QStringLiteral("DELETE FROM D WHERE ID = :OLD_ID AND ID_M IS NOT NULL");
    upd.deleteSQL.setText(eigenes);
    struct Schritt {
        const char *select;
        const char *field;
        int value;
        const char *modify;
    };
    const Schritt schritte[] = {
        {"SELECT ID, WERT FROM D ORDER BY ID", "WERT", 5, "UPDATE D SET ID = :ID, WERT = :WERT WHERE ID = :OLD_ID"},
        {"SELECT ID, FLAG FROM D ORDER BY ID", "FLAG", 1, "UPDATE D SET ID = :ID, FLAG = :FLAG WHERE ID = :OLD_ID"},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.select);
        q.close();
        q.sql().setText(QString::fromLatin1(s.select));
        q.open();
        for (int post = 0; post < 2; ++post) {
            q.edit();
            q.fieldByName(QString::fromLatin1(s.field)).setAsInteger(s.value + post);
            q.post();
            EXPECT_EQ(upd.modifySQL.text(), QString::fromLatin1(s.modify));
        }
        EXPECT_EQ(upd.deleteSQL.text(), eigenes);
    }
    edit.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM D WHERE ID = 11")).toDouble(), 6.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLAG FROM D WHERE ID = 11")).toInt(), 2);
}

// A post writes the columns that changed and nothing of a row nobody
// changed: another workstation's committed change of another column stays,
// and a row it holds locked can be left unchanged without a conflict.
TEST_F(DataSetTest, PostWritesOnlyTheColumnsThatChanged)
{
    edit.setOptions(fb::TransactionOptions::editing()); // read committed, never waits
    struct Fall {
        const char *name;
        const char *field; // changed here, null: nothing changed
        const char *other; // what the other workstation does first
        bool otherCommits;
        const char *check; // afterwards, committed
        double expected;
    };
    const Fall faelle[] = {
        {"other column kept", "WERT", "UPDATE D SET FLAG = 5 WHERE ID = 11", true,
         "SELECT FLAG * 100 + WERT FROM D WHERE ID = 11", 509},
        {"unchanged row not written", nullptr, "UPDATE D SET FLAG = 7 WHERE ID = 11", false,
         "SELECT FLAG * 100 + WERT FROM D WHERE ID = 11", 1.5},
        {"changed back not written", "WERT", "UPDATE D SET FLAG = 7 WHERE ID = 11", false,
         "SELECT FLAG * 100 + WERT FROM D WHERE ID = 11", 1.5},
        // read as a small integer, stored by the field as a wide one
        {"whole number set to itself not written", "FLAG", "UPDATE D SET WERT = 7 WHERE ID = 11", false,
         "SELECT FLAG * 100 + WERT FROM D WHERE ID = 11", 1.5},
    };
    fb::Database other; // another workstation
    other.setDatabaseName(db.databaseName());
    other.open();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        run(QStringLiteral("UPDATE D SET WERT = 1.5, FLAG = 0 WHERE ID = 11"));
        Query q(&db, &edit);
        UpdateSQL upd(QStringLiteral("D"));
        q.setUpdateObject(&upd);
        q.sql().setText(QStringLiteral("SELECT * FROM D WHERE ID = 11"));
        q.open();
        fb::Transaction t(&other);
        t.start();
        t.executeImmediate(QString::fromLatin1(f.other));
        if (f.otherCommits)
            t.commit();
        q.edit();
        if (f.field) {
            Field &w = q.fieldByName(QString::fromLatin1(f.field));
            const QVariant vorher = w.value();
            w.setAsFloat(9);
            if (!f.otherCommits)
                w.setValue(vorher); // and back
        }
        EXPECT_NO_THROW(q.post());
        edit.commit();
        if (t.isActive())
            t.rollback();
        EXPECT_DOUBLE_EQ(scalar(QString::fromLatin1(f.check)).toDouble(), f.expected);
    }
}

// A column the owner keeps out of a post stays as the table holds it; once
// the owner no longer keeps it out, the next post writes it, also when its
// field did not change again (the row's type changed in between, say).
TEST_F(DataSetTest, AColumnKeptOutOfAPostIsWrittenWhenNoLongerKeptOut)
{
    for (const bool spaeterGeschrieben : {false, true}) {
        SCOPED_TRACE(spaeterGeschrieben);
        run(QStringLiteral("UPDATE D SET WERT = 1.5, FLAG = 0 WHERE ID = 11"));
        Query q(&db, &edit);
        UpdateSQL upd(QStringLiteral("D"));
        q.setUpdateObject(&upd);
        bool ausgelassen = true;
        q.keepsColumn = [&ausgelassen](const QString &spalte) {
            return ausgelassen && spalte == QLatin1String("WERT");
        };
        q.sql().setText(QStringLiteral("SELECT * FROM D WHERE ID = 11"));
        q.open();
        q.edit();
        q.fieldByName(QStringLiteral("WERT")).setAsFloat(9);
        q.post();
        EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("WERT")).asFloat(), 9); // shown as entered
        ausgelassen = !spaeterGeschrieben;
        q.edit();
        q.fieldByName(QStringLiteral("FLAG")).setAsInteger(4); // another column, WERT as it was
        q.post();
        edit.commit();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FLAG * 100 + WERT FROM D WHERE ID = 11")).toDouble(),
                         spaeterGeschrieben ? 409 : 401.5);
    }
}

// A read-only client dataset holds its rows once: the provider is closed
// after the opening, and the order of loading comes back after any sorting.
TEST_F(DataSetTest, ReadOnlyClientDataSetSortsAndComesBackToTheLoadedOrder)
{
    run(QStringLiteral("UPDATE D SET FLAG = MOD(ID, 10)")); // 11: 1, 12: 2, 21: 1
    Query provider(&db);
    provider.sql().setText(QStringLiteral("SELECT ID, WERT, FLAG FROM D ORDER BY ID"));
    ClientDataSet cds;
    cds.setProvider(&provider);
    cds.setReadOnly(true);
    cds.open();
    EXPECT_FALSE(provider.isActive());
    EXPECT_FALSE(cds.canModify());
    EXPECT_EQ(cds.recordCount(), 3);
    auto ids = [&] {
        QList<int> out;
        for (int i = 0; i < cds.recordCount(); ++i)
            out << cds.valueAt(i, cds.fieldByName(QStringLiteral("ID"))).toInt();
        return out;
    };
    cds.addIndex(QStringLiteral("WERT_AB"), QStringLiteral("WERT"), false, true);
    cds.addIndex(QStringLiteral("FLAG"), QStringLiteral("FLAG"), false, false);
    struct Schritt {
        const char *index;
        QList<int> order;
    };
    // equal flags keep the order they had before
    const Schritt schritte[] = {
        {"WERT_AB", {21, 12, 11}}, {"FLAG", {21, 11, 12}},    {"", {11, 12, 21}},
        {"FLAG", {11, 21, 12}},    {"WERT_AB", {21, 12, 11}}, {"", {11, 12, 21}},
    };
    cds.locate(QStringLiteral("ID"), 12);
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.index);
        cds.setIndexName(QString::fromLatin1(s.index));
        EXPECT_EQ(ids(), s.order);
        EXPECT_EQ(cds.fieldByName(QStringLiteral("ID")).asInteger(), 12); // the cursor stays on its row
    }
    cds.setIndexName(QStringLiteral("WERT_AB"));
    cds.cancelUpdates();
    EXPECT_EQ(ids(), (QList<int> {11, 12, 21}));
    EXPECT_EQ(cds.changeCount(), 0);
}

// A modifiable one keeps the rows as loaded for its change log.
TEST_F(DataSetTest, ModifiableClientDataSetLogsAndCancelsItsChanges)
{
    Query provider(&db);
    provider.sql().setText(QStringLiteral("SELECT ID, WERT FROM D ORDER BY ID"));
    ClientDataSet cds;
    cds.setProvider(&provider);
    cds.open();
    EXPECT_TRUE(cds.canModify());
    cds.edit();
    cds.fieldByName(QStringLiteral("WERT")).setAsFloat(4);
    cds.post();
    EXPECT_EQ(cds.changeCount(), 1);
    cds.cancelUpdates();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_DOUBLE_EQ(cds.fieldByName(QStringLiteral("WERT")).asFloat(), 1.5);
}

// A new row that came to the key of a stored row (a lagging key source) is
// refused: it would otherwise be written over the stored row.
TEST_F(DataSetTest, ClientDataSetRefusesARowUnderAKeyTwice)
{
    Query provider(&db);
    provider.sql().setText(QStringLiteral("SELECT ID, NAME FROM M ORDER BY ID"));
    UpdateSQL upd(QStringLiteral("M"));
    ClientDataSet cds;
    cds.setProvider(&provider);
    cds.setUpdateObject(&upd);
    cds.open();
    cds.append();
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    cds.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Drei"));
    cds.post();
    upd.generateFor(cds);
    try {
        cds.applyUpdates(0);
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Der Schlüssel 1 kommt in der Liste zweimal vor; die "
                                                              "Änderungen können so nicht gespeichert werden."));
    }
    Query m(&db);
    m.sql().setText(QStringLiteral("SELECT LIST(NAME, '|') FROM (SELECT NAME FROM M ORDER BY ID)"));
    m.open();
    EXPECT_EQ(m.fieldAt(0).asString(), QStringLiteral("Eins|Zwei"));
}

TEST_F(DataSetTest, RowsReadBeforehandAreTakenOnlyForTheSameParameters)
{
    Query q(&db, &edit);
    q.sql().setText(QStringLiteral("SELECT ID, WERT FROM D WHERE ID_M = :M ORDER BY ID"));
    UpdateSQL upd(QStringLiteral("D"));
    q.setUpdateObject(&upd);
    auto ids = [&q] {
        QList<int> out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("ID")).asInteger();
        return out;
    };
    auto gelesen = [](std::initializer_list<std::pair<int, double>> zeilen) {
        std::deque<DataSet::Row> rows;
        for (const auto &[id, wert] : zeilen)
            rows.push_back({QVariant(id), QVariant(wert)});
        return rows;
    };
    // taken: no statement runs, the rows are editable as read ones
    q.paramByName(QStringLiteral("M")).setValue(1);
    q.setPrefetchedRows(gelesen({{11, 1.5}, {12, 9.5}}));
    {
        fb::StatementTrace spur(&db);
        q.open();
        for (const auto &e : spur.entries())
            EXPECT_FALSE(e.kind == fb::StatementTrace::Kind::Statement && e.text == q.sql().text()) << "gelesen";
    }
    EXPECT_EQ(ids(), (QList<int> {11, 12}));
    q.last();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("WERT")).asFloat(), 9.5);
    q.edit();
    q.fieldByName(QStringLiteral("WERT")).setAsFloat(3.5);
    q.post();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT WERT FROM D WHERE ID = 12")).toDouble(), 2.5); // not committed
    q.close();
    // once: the next opening reads
    q.open();
    EXPECT_EQ(ids(), (QList<int> {11, 12}));
    q.close();
    // other parameters by the opening: the statement reads
    q.setPrefetchedRows(gelesen({{11, 1.5}}));
    q.paramByName(QStringLiteral("M")).setValue(2);
    q.open();
    EXPECT_EQ(ids(), (QList<int> {21}));
    // handed in while open: not taken at the next opening
    q.setPrefetchedRows(gelesen({{99, 1}}));
    q.close();
    q.open();
    EXPECT_EQ(ids(), (QList<int> {21}));
    q.close();
    // rows of other columns are not taken
    std::deque<DataSet::Row> falsch {{QVariant(11)}};
    q.setPrefetchedRows(falsch);
    q.open();
    EXPECT_EQ(ids(), (QList<int> {21}));
    edit.rollback();
}
