/*
 * Exercises TDM_DefaultValues, which holds default values per pair of TABELLE and FELD between
 * Oeffnen and Schliessen and brings changes into DEFAULTVALUES when it is closed. The object under
 * test works on the connection `light`, while the fixture seeds and inspects the table over a
 * second connection, `other`. A value that `stored` returns has therefore been committed and is
 * not just pending in the object. Reading or writing outside the span from Oeffnen to Schliessen
 * raises ENotInitialized.
 */
#include "core/tdm_defaultvalues.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

class DefaultValuesTest : public ::testing::Test
{
protected:
    // The three rows cover an exact "Wahr", a lower-case "wahr" and a NULL value. They are
    // committed before a test calls Oeffnen, so the object finds them when it loads.
    void SetUp() override
    {
        light.setDatabaseName(db.path());
        light.open();
        other = db.attach();
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'UNBEBAURLAND', 'BW_ANPASSUNG_FLAG', 'Wahr')"));
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'UNBEBAURLAND', 'KLEIN', 'wahr')"));
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'TEILEIGENTUM', 'BASISTABELLE', NULL)"));
    }

    // Runs one statement in a transaction of its own and commits at once, so that transactions
    // started later on `light` can see the result.
    void exec(const QString &sql)
    {
        fb::Transaction t(other.get());
        t.start();
        t.executeImmediate(sql);
        t.commit();
    }

    // Reads the committed WERT of a pair. The marker text for a missing row keeps "no such row"
    // apart from a row whose WERT is NULL.
    QVariant stored(const QString &tabelle, const QString &feld)
    {
        fb::Transaction t(other.get());
        fb::Statement s(other.get(), &t);
        s.setSql(QStringLiteral("SELECT WERT, COUNT(*) OVER () FROM DEFAULTVALUES WHERE TABELLE = ? AND FELD = ?"));
        s.params()[0].setValue(tabelle);
        s.params()[1].setValue(feld);
        s.execute();
        const QVariant v = s.eof() ? QVariant(QStringLiteral("<keine Zeile>")) : s.value(0);
        t.commit();
        return v;
    }

    // Members are destroyed in reverse order, so both connections go before the test database they
    // are attached to.
    test::TestDatabase db;
    data::SqlConnection light;
    std::unique_ptr<fb::Database> other;
};

} // namespace

TEST_F(DefaultValuesTest, ReadingRules)
{
    TDM_DefaultValues dm(&light);
    EXPECT_THROW(dm.Lese_Vorgabewert(QStringLiteral("A"), QStringLiteral("B"), QString()), ENotInitialized);
    dm.Oeffnen();
    // The names are passed in lower case although the row was stored in upper case: a pair is
    // found regardless of case.
    EXPECT_TRUE(
        dm.Lese_Vorgabewert_Boolean(QStringLiteral("unbebaurland"), QStringLiteral("bw_anpassung_flag"), false));
    EXPECT_FALSE(
        dm.Lese_Vorgabewert_Boolean(QStringLiteral("UNBEBAURLAND"), QStringLiteral("KLEIN"), true)); // only "Wahr"
    EXPECT_EQ(dm.Lese_Vorgabewert(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("KEINEINTRAG")),
              QStringLiteral("KEINEINTRAG"));
    EXPECT_EQ(dm.Lese_Vorgabewert_Byte(QStringLiteral("X"), QStringLiteral("Y"), 6), 6);
    // an empty stored value is the empty text, not the fallback
    EXPECT_EQ(dm.Lese_Vorgabewert(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), QStringLiteral("0")),
              QString());
    // The row exists, so the fallback true is not used, and an empty text is not "Wahr".
    EXPECT_FALSE(dm.Lese_Vorgabewert_Boolean(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), true));
    // The empty text of an existing row cannot be converted to a number, and this raises an error
    // instead of returning the fallback 0.
    EXPECT_THROW(dm.Lese_Vorgabewert_Integer(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), 0),
                 EConvertError);
    dm.Schliessen();
}

TEST_F(DefaultValuesTest, WritesReachTheTableOnlyWhenClosed)
{
    TDM_DefaultValues dm(&light);
    dm.Oeffnen();
    dm.Schreibe_Vorgabewert_Boolean(QStringLiteral("UNBEBAURLAND"), QStringLiteral("BW_ANPASSUNG_FLAG"), true);
    EXPECT_EQ(dm.Anzahl_Aenderungen(), 0); // the same value changes nothing
    dm.Schreibe_Vorgabewert_Integer(QStringLiteral("BRWABLEITUNGSCHRITT4"), QStringLiteral("AUSSCHLUSSGRENZE_KP"),
                                    1250);
    dm.Schreibe_Vorgabewert_Boolean(QStringLiteral("unbebaurland"), QStringLiteral("klein"), true);
    EXPECT_EQ(
        dm.Lese_Vorgabewert_Integer(QStringLiteral("BRWABLEITUNGSCHRITT4"), QStringLiteral("AUSSCHLUSSGRENZE_KP"), 0),
        1250);
    // One change is the new pair, the other turns "wahr" into "Wahr": values count as different
    // when only their case differs. The object already returns 1250 while the table has no such
    // row.
    EXPECT_EQ(dm.Anzahl_Aenderungen(), 2);
    EXPECT_EQ(stored(QStringLiteral("BRWABLEITUNGSCHRITT4"), QStringLiteral("AUSSCHLUSSGRENZE_KP")).toString(),
              QStringLiteral("<keine Zeile>"));
    dm.Schliessen();
    EXPECT_EQ(stored(QStringLiteral("BRWABLEITUNGSCHRITT4"), QStringLiteral("AUSSCHLUSSGRENZE_KP")).toString(),
              QStringLiteral("1250"));
    EXPECT_EQ(stored(QStringLiteral("unbebaurland"), QStringLiteral("klein")).toString(), QStringLiteral("Wahr"));
    EXPECT_THROW(dm.Schreibe_Vorgabewert(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")),
                 ENotInitialized);

    // a second Oeffnen before Schliessen discards what was written
    dm.Oeffnen();
    dm.Schreibe_Vorgabewert(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    dm.Oeffnen();
    EXPECT_EQ(dm.Lese_Vorgabewert(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("-")), QStringLiteral("-"));
    dm.Schliessen();
    EXPECT_EQ(stored(QStringLiteral("A"), QStringLiteral("B")).toString(), QStringLiteral("<keine Zeile>"));
}

// The pair is missing when Oeffnen runs and present when Schliessen writes. The pending "2" must
// replace the "1" stored in between.
TEST_F(DefaultValuesTest, PairStoredMeanwhileIsUpdatedNotDoubled)
{
    TDM_DefaultValues dm(&light);
    dm.Oeffnen();
    dm.Schreibe_Vorgabewert(QStringLiteral("BRWABLEITUNGMITTELWERTE"), QStringLiteral("GEWICHTUNG_BRW"),
                            QStringLiteral("2"));
    // another workstation stores the same pair first
    exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                        "'BRWABLEITUNGMITTELWERTE', 'GEWICHTUNG_BRW', '1')"));
    dm.Schliessen();
    EXPECT_EQ(stored(QStringLiteral("BRWABLEITUNGMITTELWERTE"), QStringLiteral("GEWICHTUNG_BRW")).toString(),
              QStringLiteral("2"));
}
