/*
 * Exercises the settings object against a real test database, reading and writing rows of
 * EINSTELLUNGEN through two routes: the main Firebird database with its default transaction, and a
 * second, light connection to the same database. The fixture opens both before each test; its
 * helpers seed and count rows in short transactions of their own, so they neither start nor end
 * the default one. The tests then cover the conversion rules for stored text, which transaction a
 * read or write runs in, and how the two routes exclude each other.
 */
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

class DBEinstellungenTest : public ::testing::Test
{
protected:
    // The database and its default transaction are linked in both directions, so a statement
    // without an explicit transaction can end up in edit. edit is left unstarted here, which lets
    // the tests ask afterwards whether a call started it and left it running.
    void SetUp() override
    {
        main = db.attach();
        main->setDefaultTransaction(&edit);
        edit.setDefaultDatabase(main.get());
        light.setDatabaseName(db.path());
        light.open();
    }

    // Seeds a row and commits it at once, so any transaction started later can see it. This is a
    // plain insert that never updates an existing pair; an invalid QVariant is stored as NULL.
    void put(const QString &gruppe, const QString &kuerzel, const QVariant &wert)
    {
        fb::Transaction t(main.get());
        fb::Statement s(main.get(), &t);
        s.setSql(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) "
                                "VALUES (GEN_ID(G_EINSTELLUNGEN, 1), ?, ?, ?)"));
        // The parameters count from zero in the order of the question marks; the ID comes from the
        // generator and takes none.
        s.params()[0].setValue(gruppe);
        s.params()[1].setValue(kuerzel);
        s.params()[2].setValue(wert);
        s.execute();
        t.commit();
    }

    // Counts committed rows only: Firebird does not show one transaction the uncommitted rows of
    // another, so a pending write in edit is missing from the result. The write test relies on
    // this.
    int rows(const QString &gruppe)
    {
        fb::Transaction t(main.get());
        fb::Statement s(main.get(), &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE GRUPPE = ?"));
        s.params()[0].setValue(gruppe);
        s.execute();
        // The count is fetched before the commit, which ends the transaction the cursor lives in.
        const int n = static_cast<int>(s.asInteger(0));
        t.commit();
        return n;
    }

    // Members are destroyed in reverse order: the light connection and the transaction go before
    // the database object they work with, and the test database goes last. Keep this order when
    // adding members.
    test::TestDatabase db;
    std::unique_ptr<fb::Database> main;
    fb::Transaction edit;
    data::SqlConnection light;
};

} // namespace

TEST_F(DBEinstellungenTest, ReadingRules)
{
    put(QStringLiteral("GIS"), QStringLiteral("NULLWERT"), QVariant());
    put(QStringLiteral("GIS"), QStringLiteral("LEER"), QStringLiteral("   "));
    put(QStringLiteral("GIS"), QStringLiteral("EINS"), QStringLiteral("1"));
    put(QStringLiteral("GIS"), QStringLiteral("ZWEI"), QStringLiteral("2"));
    put(QStringLiteral("GIS"), QStringLiteral("MINUS"), QStringLiteral("-1"));
    put(QStringLiteral("GIS"), QStringLiteral("JA"), QStringLiteral("ja"));
    put(QStringLiteral("GIS"), QStringLiteral("ZAHL"), QStringLiteral("42"));
    TDBEinstellungen e;
    e.setIBDatabase(main.get());
    ASSERT_TRUE(e.IBXActive());

    // no row: the defaults
    EXPECT_EQ(e.ReadString(QStringLiteral("GIS"), QStringLiteral("FEHLT"), QStringLiteral("00")), QStringLiteral("00"));
    EXPECT_TRUE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("FEHLT"), true));
    EXPECT_EQ(e.ReadInteger(QStringLiteral("GIS"), QStringLiteral("FEHLT"), -1), -1);
    // a null value is the empty text, not the default
    EXPECT_EQ(e.ReadString(QStringLiteral("GIS"), QStringLiteral("NULLWERT"), QStringLiteral("x")), QString());
    // The default passed is the opposite of the expected result, so a read that fell back to it
    // would fail the test. The other boolean checks on existing rows work the same way.
    EXPECT_FALSE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("NULLWERT"), true));
    EXPECT_TRUE(e.ReadBool_NullTrue(QStringLiteral("GIS"), QStringLiteral("NULLWERT"), false));
    // NULL reads as empty text, which is no number, so the conversion throws instead of returning
    // 5. The default stands in for a missing row, not for an unreadable value.
    EXPECT_THROW(e.ReadInteger(QStringLiteral("GIS"), QStringLiteral("NULLWERT"), 5), EConvertError);
    EXPECT_EQ(e.ReadString(QStringLiteral("GIS"), QStringLiteral("LEER"), QString()), QStringLiteral("   "));
    EXPECT_FALSE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("LEER"), true));
    EXPECT_TRUE(e.ReadBool_NullTrue(QStringLiteral("GIS"), QStringLiteral("LEER"), false));
    // only 1 is true
    EXPECT_TRUE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("EINS"), false));
    EXPECT_FALSE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("ZWEI"), true));
    EXPECT_FALSE(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("MINUS"), true));
    EXPECT_THROW(e.ReadBool(QStringLiteral("GIS"), QStringLiteral("JA"), false), EConvertError);
    EXPECT_EQ(e.ReadInteger(QStringLiteral("GIS"), QStringLiteral("ZAHL"), 0), 42);
    // section and key are trimmed, and compared with their case
    EXPECT_EQ(e.ReadInteger(QStringLiteral(" GIS "), QStringLiteral("ZAHL "), 0), 42);
    // The 0 is the default: the lower-case section finds no row, where a match would give 42.
    EXPECT_EQ(e.ReadInteger(QStringLiteral("gis"), QStringLiteral("ZAHL"), 0), 0);
    // the reads ended the default transaction they started: a read-write
    // transaction left running would hold back the removal of old row
    // versions in the whole database
    EXPECT_FALSE(edit.isActive());
    // inside the caller's running transaction a read leaves it running
    edit.start();
    EXPECT_EQ(e.ReadInteger(QStringLiteral("GIS"), QStringLiteral("ZAHL"), 0), 42);
    EXPECT_TRUE(edit.isActive());
    edit.commit();
}

// A caller that works in a transaction of its own reads in it: the value as
// that transaction sees it, its transaction left running, the default one
// not started.
TEST_F(DBEinstellungenTest, ReadsInTheCallersTransactionWhenGivenOne)
{
    put(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QStringLiteral("1,10"));
    fb::Transaction eigene(main.get());
    eigene.start();
    fb::Statement s(main.get(), &eigene);
    // Left uncommitted on purpose: 1,20 exists only inside eigene, while every other transaction
    // still sees 1,10. The value read therefore tells which transaction was used.
    s.setSql(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT='1,20' WHERE GRUPPE='BKFR'"));
    s.execute();
    TDBEinstellungen e;
    e.setIBDatabase(main.get());
    e.setTransaction(&eigene);
    EXPECT_EQ(e.ReadString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QString()), QStringLiteral("1,20"));
    EXPECT_EQ(e.ReadString(QStringLiteral("BKFR"), QStringLiteral("FEHLT"), QStringLiteral("1,00")),
              QStringLiteral("1,00"));
    EXPECT_TRUE(eigene.isActive());
    EXPECT_FALSE(edit.isActive());
    // The rollback discards 1,20. With the transaction then set back to null, the next read goes
    // through the default one, finds the committed 1,10 and ends what it started.
    eigene.rollback();
    e.setTransaction(nullptr);
    EXPECT_EQ(e.ReadString(QStringLiteral("BKFR"), QStringLiteral("FAKTOR"), QString()), QStringLiteral("1,10"));
    EXPECT_FALSE(edit.isActive());
}

TEST_F(DBEinstellungenTest, WritesKeepOneRowPerPair)
{
    TDBEinstellungen e;
    e.setSQLConnection(&light);
    ASSERT_TRUE(e.DBXActive());
    e.WriteString(QStringLiteral("ORT"), QStringLiteral("NAME"), QStringLiteral("Köln \"Süd\" 'x'"));
    // The section is trimmed, so this hits the row written just before and replaces its value
    // instead of adding a second row. The value itself is not trimmed, and its outer spaces come
    // back on reading.
    e.WriteString(QStringLiteral(" ORT"), QStringLiteral("NAME"), QStringLiteral(" Bonn "));
    EXPECT_EQ(rows(QStringLiteral("ORT")), 1); // the light connection wrote at once
    EXPECT_EQ(e.ReadString(QStringLiteral("ORT"), QStringLiteral("NAME"), QString()), QStringLiteral(" Bonn "));
    e.WriteBool(QStringLiteral("ORT"), QStringLiteral("AKTIV"), true);
    e.WriteInteger(QStringLiteral("ORT"), QStringLiteral("ZAHL"), -7);
    EXPECT_TRUE(e.ReadBool(QStringLiteral("ORT"), QStringLiteral("AKTIV"), false));
    EXPECT_EQ(e.ReadInteger(QStringLiteral("ORT"), QStringLiteral("ZAHL"), 0), -7);
    // Three pairs are stored by now: NAME, AKTIV and ZAHL.
    EXPECT_EQ(rows(QStringLiteral("ORT")), 3);

    // on the main database a write joins its default transaction
    TDBEinstellungen m;
    m.setIBDatabase(main.get());
    m.WriteString(QStringLiteral("ORT"), QStringLiteral("PLZ"), QStringLiteral("53127"));
    // The PLZ row is still pending in edit, so the count stays at 3. The rollback drops it and
    // leaves 3; only the repeated write followed by a commit makes it 4.
    EXPECT_EQ(rows(QStringLiteral("ORT")), 3);
    edit.rollback();
    EXPECT_EQ(rows(QStringLiteral("ORT")), 3);
    m.WriteString(QStringLiteral("ORT"), QStringLiteral("PLZ"), QStringLiteral("53127"));
    edit.commit();
    EXPECT_EQ(rows(QStringLiteral("ORT")), 4);
}

TEST_F(DBEinstellungenTest, OneConnectionKindAtATime)
{
    TDBEinstellungen e;
    e.setSQLConnection(&light);
    // An open light connection refuses the main database, and the reverse holds below. To switch
    // over, the assigned one must first be cleared with a null pointer.
    EXPECT_THROW(e.setIBDatabase(main.get()), Exception);
    e.setSQLConnection(nullptr);
    e.setIBDatabase(main.get());
    EXPECT_THROW(e.setSQLConnection(&light), Exception);

    // an assigned but closed light connection blocks both paths
    TDBEinstellungen f;
    data::SqlConnection closed;
    f.setSQLConnection(&closed);
    // This assignment is accepted because the light connection is not open, unlike the one above.
    // Neither route counts as active afterwards, so the read returns its default without an
    // exception.
    f.setIBDatabase(main.get());
    EXPECT_FALSE(f.DBXActive());
    EXPECT_FALSE(f.IBXActive());
    EXPECT_EQ(f.ReadString(QStringLiteral("DATENBANK"), QStringLiteral("VERSION"), QStringLiteral("d")),
              QStringLiteral("d"));
}
