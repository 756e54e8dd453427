// A workstation killed while it captures contracts: a child process opens
// new contracts with a building, a rental unit and the remaining-life row
// and saves them, over and over, and is killed at a random point. What it
// leaves behind is only what it saved: no contract without a saving, no
// row without its contract or building.

#include "buildings/rnd_assistent.h"
#include "tests/buildings/gebaeudetest.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace qz;
using namespace qz::test;

namespace {

const char *const kOrdnerVariable = "QZ_TEST_SCHREIBER_ORDNER";

// The child is the writing workstation on the parent's database folder; the
// parent starts it, kills it and reads what is left, and opens no
// workstation of its own.
class AbsturzTest : public GebaeudeTest
{
protected:
    static bool kind() { return qEnvironmentVariableIsSet(kOrdnerVariable); }

    void SetUp() override
    {
        if (!kind())
            return;
        window.settings.SetPfad_Datenbank(qEnvironmentVariable(kOrdnerVariable));
        GebaeudeTest::SetUp();
    }

    // Row counts of every table with a key column that names a row of
    // another table, without that row: the orphans the crashes left.
    QStringList waisen()
    {
        struct Bezug {
            const char *spalte;
            const char *tabelle;
        };
        const Bezug bezuege[] = {{"ID_VERTRAGSDATEN", "VERTRAGSDATEN"}, {"ID_GEBAEUDE", "GEBAEUDE"}};
        QStringList gefunden;
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        fb::Transaction t(&other);
        for (const Bezug &b : bezuege) {
            fb::Statement tabellen(&other, &t);
            tabellen.setSql(QStringLiteral("SELECT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F "
                                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
                                           "WHERE F.RDB$FIELD_NAME = :SPALTE AND R.RDB$VIEW_BLR IS NULL "
                                           "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
            tabellen.param(QStringLiteral("SPALTE")).setValue(QString::fromLatin1(b.spalte));
            QStringList namen;
            for (tabellen.execute(); !tabellen.eof(); tabellen.next())
                namen << tabellen.asString(0);
            tabellen.close();
            for (const QString &tabelle : namen) {
                fb::Statement z(&other, &t);
                z.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 X WHERE X.%2 IS NOT NULL AND NOT EXISTS "
                                        "(SELECT 1 FROM %3 V WHERE V.ID = X.%2)")
                             .arg(tabelle, QString::fromLatin1(b.spalte), QString::fromLatin1(b.tabelle)));
                z.execute();
                if (const qint64 n = z.value(0).toLongLong(); n != 0)
                    gefunden << QStringLiteral("%1.%2: %3").arg(tabelle, QString::fromLatin1(b.spalte)).arg(n);
                z.close();
            }
        }
        t.commit();
        return gefunden;
    }
};

} // namespace

// Never ends by itself: the parent kills it. Every contract is saved once
// with its rows and closed with the closing's commit.
TEST_F(AbsturzTest, ChildCapturesContractsUntilKilled)
{
    if (!kind())
        GTEST_SKIP() << "only as the child process of the kill test";
    for (int runde = 1;; ++runde) {
        oeffnen();
        std::printf("offen %d\n", runde);
        std::fflush(stdout);
        setze(*dm->IBQuery_Vertragsdaten, {{"VERTRAGSDATUM", QDate(2024, 6, 30)}, {"KAUFPREIS", 250000 + runde}});
        neuesGebaeude({{"GND", 80}, {"BAUJAHR", 1960 + runde % 50}});
        data::Query &einheiten = gebaeude->IBQuery_Mieteinheiten();
        einheiten.append();
        F(einheiten, "FLAECHE").setValue(50 + runde % 30);
        F(einheiten, "MIETE_ORT_QM").setValue(8.0);
        Post_DataSet(einheiten);
        {
            buildings::RND_Assistent rnd(*gebaeude, dm->Dienste());
            rnd.Zeigen();
            rnd.Schliessen();
        }
        dm->Save_Vertrag();
        setze(*dm->IBQuery_Vertragsdaten, {{"KAUFPREIS", 260000 + runde}});
        dm->Commit_Vertrag();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(AbsturzTest, KilledWhileSavingLeavesNoUnsavedContract)
{
    if (kind())
        GTEST_SKIP();
    QRandomGenerator zufall(20240630);
    for (int lauf = 0; lauf < 20; ++lauf) {
        SCOPED_TRACE(lauf);
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOrdnerVariable), db.folder());
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=AbsturzTest.ChildCapturesContractsUntilKilled")});
        ASSERT_TRUE(kind.waitForStarted());
        // the first contract is open: the workstation is at its work
        QByteArray ausgabe;
        while (!ausgabe.contains("offen") && kind.waitForReadyRead(60000))
            ausgabe += kind.readAllStandardOutput();
        ASSERT_TRUE(ausgabe.contains("offen")) << ausgabe.toStdString();
        QThread::msleep(zufall.bounded(20, 1500));
        kind.kill();
        ASSERT_TRUE(kind.waitForFinished(30000));
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << "the workstation ended by itself";
    }
    // the workstations saved contracts, and every contract left was saved:
    // it has the price and the building that each saving writes
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE KAUFPREIS IS NULL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE NOT EXISTS "
                                    "(SELECT 1 FROM GEBAEUDE G WHERE G.ID_VERTRAGSDATEN = V.ID)"))
                  .toInt(),
              0);
    EXPECT_EQ(waisen(), QStringList());
}
