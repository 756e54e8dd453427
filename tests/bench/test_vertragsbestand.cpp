// The contracts the benchmarks measure on (the example contracts): written
// through the raw layer with keys from the generators, and complete, so that
// opening one for editing creates nothing and its cycle is the one of a
// contract in use.
#include "bench/vertragsbestand.h"
#include "core/db_utils.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

class VertragsbestandTest : public test::VertragsDatenbankTest
{ };

} // namespace

TEST_F(VertragsbestandTest, FilledContractsAreCompleteAndKeyedByTheGenerators)
{
    struct Tabelle {
        const char *name;
        const char *generator; // null: keyed by the contract
        int jeVertrag, hoechstens; // rows per contract: at least, at most
    };
    const Tabelle tabellen[] = {
        {"VERTRAGSDATEN", "G_VERTRAGSDATEN", 1, 1},
        {"GRUNDBUCH", "G_GRUNDBUCH", 1, 1},
        {"FLURSTUECKE", "G_FLURSTUECKE", 1, 2}, // sometimes a second parcel
        // plot uses on agricultural land and other areas only
        {"NUTZUNGEN", "G_NUTZUNGEN", 0, 2},
        // five per contract, a sixth for the ground lease of a building right
        {"MEMOFELDER", "G_MEMOFELDER", 5, 6},
        {"ERBBAU", "G_ERBBAU", 0, 1}, // building rights only
        {"UNBEBAURLAND", nullptr, 1, 1},
        {"FREIE_DEFINITION", nullptr, 1, 1},
        {"VERTRAG_USER", nullptr, 1, 1},
        {"GEBAEUDE", "G_GEBAEUDE", 0, 1}, // built plots and condominiums
        {"MIETEINHEITEN", "G_MIETEINHEITEN", 0, 6},
    };
    auto anzahl = [this](const Tabelle &t) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.name))).toInt();
    };
    std::vector<int> vorher;
    for (const Tabelle &t : tabellen)
        vorher.push_back(anzahl(t));
    {
        fb::Database db;
        db.setDatabaseName(path());
        db.open();
        int gemeldet = 0;
        bench::Vertraege_Anlegen(db, 30, [&](int n) { gemeldet = n; });
        EXPECT_EQ(gemeldet, 30);
        bench::Vertraege_Anlegen(db, 5); // appended
    }
    for (size_t i = 0; i < std::size(tabellen); ++i) {
        const Tabelle &t = tabellen[i];
        SCOPED_TRACE(t.name);
        EXPECT_GE(anzahl(t), vorher[i] + 35 * t.jeVertrag);
        EXPECT_LE(anzahl(t), vorher[i] + 35 * t.hoechstens);
        if (t.generator && anzahl(t) > vorher[i]) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(t.generator)))
                          .toLongLong(),
                      scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(QLatin1String(t.name))).toLongLong());
        }
    }

    // the sixth memo is the one of a ground-lease row
    EXPECT_EQ(anzahl(tabellen[4]) - vorher[4], 35 * 5 + anzahl(tabellen[5]) - vorher[5]);

    // a filled contract goes through the cycle and nothing is added to it
    const int id = scalar(QStringLiteral("SELECT MAX(ID) FROM VERTRAGSDATEN")).toInt();
    const int memos = scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt();
    auto dm = arbeitsplatz(QStringLiteral("Meier"));
    ASSERT_TRUE(dm->Open_Vertragsdaten(id, false)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(dm->Get_Read_Only());
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    v.fieldByName(QStringLiteral("KAUFPREIS")).setAsFloat(123456);
    dm->Save_Vertrag();
    dm->Close_Vertragsdaten();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAUFPREIS FROM VERTRAGSDATEN WHERE ID = %1").arg(id)).toDouble(), 123456);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MEMOFELDER")).toInt(), memos);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN = %1").arg(id)).toString(),
        QStringLiteral("Meier"));
}
