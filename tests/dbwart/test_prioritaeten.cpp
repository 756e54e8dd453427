#include "dbwart/prioritaeten.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::dbwart;

namespace {

// N_PLAUSI_MELDUNGSART with rows of the given priorities (IDs 1, 2, ...),
// opened in the order of PRIORITAET.
class Prioritaeten : public ::testing::Test
{
protected:
    void fuellen(const QList<int> &prioritaeten)
    {
        if (t) {
            q.reset();
            t->commit();
        }
        test::TestDatabase::execute(db.path(), QStringLiteral("DELETE FROM N_PLAUSI_MELDUNGSART"));
        for (int i = 0; i < prioritaeten.size(); ++i)
            test::TestDatabase::execute(
                db.path(),
                QStringLiteral("INSERT INTO N_PLAUSI_MELDUNGSART (ID, BEZ, PRIORITAET, ZEILE) VALUES (?, ?, ?, ?)"),
                {i + 1, QStringLiteral("Art %1").arg(i + 1), prioritaeten[i], prioritaeten[i] / 10});
        // new rows draw keys beyond the ones given here
        test::TestDatabase::execute(db.path(), QStringLiteral("SET GENERATOR G_N_PLAUSI_MELDUNGSART TO 100"));
        verbindung = db.attach();
        t = std::make_unique<fb::Transaction>(verbindung.get());
        t->start();
        q = std::make_unique<data::Query>(verbindung.get(), t.get());
        q->sql().setText(QStringLiteral("SELECT * FROM N_PLAUSI_MELDUNGSART ORDER BY PRIORITAET"));
        q->setUpdateObject(&update);
        q->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_PLAUSI_MELDUNGSART")};
        q->open();
    }
    // "ID:PRIORITAET:ZEILE" of every row in the order of the dataset.
    QStringList zeilen()
    {
        QStringList out;
        const int hier = q->recNo();
        for (q->first(); !q->eof(); q->next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q->fieldByName(QStringLiteral("ID")).asInteger())
                       .arg(q->fieldByName(QStringLiteral("PRIORITAET")).asInteger())
                       .arg(q->fieldByName(QStringLiteral("ZEILE")).asInteger());
        if (hier > 0)
            q->setRecNo(hier);
        return out;
    }
    // The stored rows in the order of PRIORITAET, read anew.
    QStringList gespeichert()
    {
        q->close();
        q->open();
        return zeilen();
    }

    test::TestDatabase db;
    data::UpdateSQL update {QStringLiteral("N_PLAUSI_MELDUNGSART")};
    std::unique_ptr<fb::Database> verbindung;
    std::unique_ptr<fb::Transaction> t;
    std::unique_ptr<data::Query> q;
};

} // namespace

TEST_F(Prioritaeten, NummerierenNachDemOeffnen)
{
    fuellen({5, 7, 100});
    int posts = 0;
    q->beforePost = [&](data::DataSet &) { ++posts; };
    Nummeriere_Prioritaeten(*q);
    EXPECT_EQ(q->recNo(), 1);
    EXPECT_EQ(posts, 0); // the table's own handlers stay out of the renumbering
    EXPECT_TRUE(q->beforePost);
    EXPECT_EQ(gespeichert(), (QStringList {"1:10:1", "2:20:2", "3:30:3"}));
}

TEST_F(Prioritaeten, NachObenUndNachUnten)
{
    // the third of four one place up, and the second of four one place down
    for (bool hoch : {true, false}) {
        fuellen({10, 20, 30, 40});
        q->setRecNo(hoch ? 3 : 2);
        hoch ? Prioritaet_Nach_Oben(*q) : Prioritaet_Nach_Unten(*q);
        EXPECT_EQ(gespeichert(), (QStringList {"1:10:1", "3:20:2", "2:30:3", "4:40:4"})) << hoch;
    }
    // the first row cannot go up, the last not down
    fuellen({10, 20, 30});
    q->first();
    Prioritaet_Nach_Oben(*q);
    q->last();
    Prioritaet_Nach_Unten(*q);
    EXPECT_EQ(gespeichert(), (QStringList {"1:10:1", "2:20:2", "3:30:3"}));
}

TEST_F(Prioritaeten, NeueZeileUndLoeschen)
{
    // a new row in the middle of four, then put in place after its post
    fuellen({10, 20, 30, 40});
    q->setRecNo(2);
    q->insert();
    q->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("neu"));
    Setze_Prioritaet_Neu(*q);
    EXPECT_EQ(q->fieldByName(QStringLiteral("PRIORITAET")).asInteger(), -5);
    q->post();
    const int neu = q->fieldByName(QStringLiteral("ID")).asInteger();
    Ordne_Prioritaet_Nach_Post(*q);
    EXPECT_EQ(gespeichert(),
              (QStringList {"1:10:1", QStringLiteral("%1:20:2").arg(neu), "2:30:3", "3:40:4", "4:50:5"}));

    // a new row at the end gets the reference + 10
    q->last();
    q->append();
    Setze_Prioritaet_Neu(*q, 50);
    EXPECT_EQ(q->fieldByName(QStringLiteral("PRIORITAET")).asInteger(), 60);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ZEILE")).asInteger(), 6);
    q->cancel();

    // deleting the second of four closes the gap and stays on the row that moved up
    fuellen({10, 20, 30, 40});
    q->setRecNo(2);
    q->deleteRecord();
    Schliesse_Prioritaetsluecken(*q);
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(gespeichert(), (QStringList {"1:10:1", "3:20:2", "4:30:3"}));
}
