// The NHK 2010 of a building through the recalculation: the list value of
// a chosen level, a level given as a value, the shares of the equipment
// form with a correction factor, and a mix of two building types.

#include "platform/firebird/database.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"
#include "tests/recalc/komplettberechnung_fixture.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace qz;
using qz::test::KomplettberechnungTest;

TEST_F(KomplettberechnungTest, TheNhk2010OfABuildingFromTheValueList)
{
    // One group with one kind of building; the two types below both hang on this kind, so the mix
    // case can combine them.
    QStringList seed {
        QStringLiteral("INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ) VALUES (9101, 'Gruppe')"),
        QStringLiteral("INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (9101, 9101, 'Art')")};
    // two types of the kind with the cost values 600 ... 1,000 and 1,000 ... 1,800
    for (int t : {1, 2}) {
        // The type number completes the ids: 9101 for 'Typ1' and 9102 for 'Typ2', each with a name
        // row of the same id.
        seed << QStringLiteral("INSERT INTO N_NHK2010_GEBAEUDETYP_BEZ (ID, BEZ) VALUES (910%1, 'Typ%1')").arg(t)
             << QStringLiteral(
                    "INSERT INTO N_NHK2010_GEBAEUDETYP (ID, ID_GEBAEUDEART, ID_N_TYP_BEZ) VALUES (910%1, 9101, "
                    "910%1)")
                    .arg(t);
        // Five levels for each type. Level 3 gives 500 + 100 x 3 = 800 for the first type and 800
        // + 200 x 3 = 1,400 for the second; the row ids run from 911 to 915 and from 921 to 925.
        for (int s = 1; s <= 5; ++s)
            seed << QStringLiteral(
                        "INSERT INTO N_NHK2010_LISTE (ID, ID_GEBAEUDETYP, ID_STANDARD, NHK_WERT) VALUES (9%1%2, "
                        "910%1, %2, %3)")
                        .arg(t)
                        .arg(s)
                        .arg(t == 1 ? 500 + 100 * s : 800 + 200 * s);
    }
    exec(seed);
    // The text holds five column values that are pasted into the INSERT as they stand, so their
    // order must match its last five columns. basis is expected in NHK_BASIS and gewichtet in
    // NHK10_NHKGEW.
    struct Fall {
        const char *nhk2010; // STANDARD, STANDARD_WERT, CHECK_KORR1, FAKTOR_KORR1, FLAG_GEBAEUDEMIX
        double basis, gewichtet;
    };
    // The correction factor shows in the basis only: 0.5 x 800 + 0.5 x 900 = 850 weighted, and 850
    // x 1.1 = 935. The 0 of the mix case is a filler that is not compared.
    const Fall faelle[] = {
        {"3, NULL, 0, NULL, 0", 800, 800}, // the list value of level 3
        {"-1, 3.4, 0, NULL, 0", 840, 840}, // 40 % of the way from level 3 to 4
        {"3, NULL, 1, 1.1, 0", 935, 850}, // half at level 3, half at 4, corrected by 1.1
        {"3, NULL, 0, NULL, 1", 1040, 0}, // 60 % of 800 and 40 % of 1,400
    };
    int id = 0;
    // Contract, building and NHK 2010 record of a case share one id counted from 1, so building i
    // belongs to faelle[i - 1].
    for (const Fall &f : faelle) {
        ++id;
        vertrag(id, 2, 300000, 1000);
        // Each record carries the second type and the shares 60 and 40, but they count only where
        // FLAG_GEBAEUDEMIX is 1; the first case still yields the plain 800.
        exec(QStringList {
            QStringLiteral(
                "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, NHK_BASISTABELLE, NHK_BASISJAHR, "
                "NHK_BERART) VALUES (%1, %1, 1, 3, 2010, 2)")
                .arg(id),
            QStringLiteral(
                "INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, GEBAEUDETYP, "
                "GEBAEUDETYP_MIX, ANTEIL_GESAMTGEBAEUDE, ANTEIL_GESAMTGEBAEUDE_MIX, STANDARD, STANDARD_WERT, "
                "CHECK_KORR1, FAKTOR_KORR1, FLAG_GEBAEUDEMIX) VALUES (%1, %1, 'Gruppe', 'Art', 'Typ1', 'Typ2', "
                "60, 40, %2)")
                .arg(id)
                .arg(QString::fromLatin1(f.nhk2010))});
    }
    // the equipment form of the third building: half of it at level 3, half at level 4
    exec(QStringList {QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, "
                                     "AUSSTD_NR, ANTEIL, PROZ_WERT) VALUES (1, 3, 9101, 3, 1, 100, 0.5)"),
                      QStringLiteral("INSERT INTO NHK_2010_AUSST_STD (ID, ID_GEBAEUDE, ID_GEBAEUDEART, ID_STANDARD, "
                                     "AUSSTD_NR, ANTEIL, PROZ_WERT) VALUES (2, 3, 9101, 4, 1, 100, 0.5)")});
    // The NHK is recomputed only on request, so the option has to be passed to each run.
    Neuberechnungsoptionen nhk;
    nhk.NHK = true;
    for (int i = 1; i <= id; ++i) {
        ASSERT_TRUE(rechnen(i, nullptr, nhk)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", i, "NHK_BASIS").toDouble(), faelle[i - 1].basis) << i;
        // The mix case is left out here; its two shares are checked after the loop instead.
        if (i < 4) {
            EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", i, "NHK10_NHKGEW").toDouble(), faelle[i - 1].gewichtet) << i;
        }
    }
    // The flag tells where the value came from: 0 for the level chosen directly, 1 for the third
    // building, whose equipment rows take precedence over its stored level 3.
    EXPECT_EQ(wert("NHK_2010", "ID", 1, "FLAG_GEWICHTETE_NHK").toInt(), 0);
    EXPECT_EQ(wert("NHK_2010", "ID", 3, "FLAG_GEWICHTETE_NHK").toInt(), 1);
    // The level derived from the form: 0.5 x 3 + 0.5 x 4 = 3.5, written back over the NULL of the
    // seed.
    EXPECT_DOUBLE_EQ(wert("NHK_2010", "ID", 3, "STANDARD_WERT").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(wert("NHK_2010", "ID", 3, "REL_GEBANTEIL13").toDouble(), 50);
    // The part of level 4 in the weighted value: 0.5 x 900 = 450; level 3 adds the other 400 of
    // the 850.
    EXPECT_DOUBLE_EQ(wert("NHK_2010", "ID", 3, "REL_NHKANTEIL14").toDouble(), 450);
    // The shares behind the 1,040 of the mix: 60 % of 800 is 480 and 40 % of 1,400 is 560.
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 4, "NHK10_ANTEILWERT1").toDouble(), 480);
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 4, "NHK10_ANTEILWERT2").toDouble(), 560);
}

TEST_F(KomplettberechnungTest, TheNhk2010OfABuildingFromTheShippedCostFigures)
{
    {
        // The reference data go in over a separate connection, kept in its own block so that it is
        // gone before the test reads the catalogue.
        fb::Database db;
        db.setDatabaseName(path());
        db.open();
        schema::Referenzdaten_Einspielen(db);
    }
    // a type of the shipped catalogue with its value at level 3
    const QVariant typ = scalar(QStringLiteral("SELECT MIN(ID_GEBAEUDETYP) FROM N_NHK2010_LISTE WHERE ID_STANDARD=3 "
                                               "AND NHK_WERT > 0"));
    // MIN over no rows still returns one row holding NULL, so this is the check that catches an
    // empty catalogue. Without it the id would turn into 0 and the lookups below would find
    // nothing.
    ASSERT_FALSE(typ.isNull()) << "the cost figures ship with the database";
    const auto text = [this, &typ](const char *sql) {
        return scalar(QString::fromLatin1(sql).arg(typ.toInt())).toString();
    };
    // The NHK 2010 record names its type, kind and group by text, not by id, so the three names
    // are looked up from the type upwards.
    const QString typName = text("SELECT B.BEZ FROM N_NHK2010_GEBAEUDETYP T, N_NHK2010_GEBAEUDETYP_BEZ B WHERE T.ID=%1 "
                                 "AND B.ID=T.ID_N_TYP_BEZ");
    const QString art = text("SELECT A.BEZ FROM N_NHK2010_GEBAEUDETYP T, N_NHK2010_GEBAEUDEART A WHERE T.ID=%1 AND "
                             "A.ID=T.ID_GEBAEUDEART");
    const QString gruppe = text("SELECT G.BEZ FROM N_NHK2010_GEBAEUDETYP T, N_NHK2010_GEBAEUDEART A, "
                                "N_NHK2010_NUTZUNGSGRUPPE G WHERE T.ID=%1 AND A.ID=T.ID_GEBAEUDEART AND "
                                "G.ID=A.ID_NUTZUNGSGRUPPE");
    // The expected value comes from the same list the run reads, so the test does not depend on
    // which type has the lowest id.
    const double wert3 =
        scalar(QStringLiteral("SELECT NHK_WERT FROM N_NHK2010_LISTE WHERE ID_STANDARD=3 AND ID_GEBAEUDETYP=%1")
                   .arg(typ.toInt()))
            .toDouble();
    vertrag(1, 2, 300000, 1000);
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, NHK_BASISTABELLE, NHK_BASISJAHR, "
                        "NHK_BERART) VALUES (1, 1, 1, 3, 2010, 2)"));
    // The names come from the catalogue, so they are bound as parameters; an apostrophe in one of
    // them would end a literal pasted into the SQL text.
    data::Query q(dm->IBDatabase_Quendra, dm->IBTransaction_Edit.get());
    q.sql().setText(QStringLiteral("INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, GEBAEUDETYP, "
                                   "STANDARD) VALUES (1, 1, :G, :A, :T, 3)"));
    q.paramByName(QStringLiteral("G")).setValue(gruppe);
    q.paramByName(QStringLiteral("A")).setValue(art);
    q.paramByName(QStringLiteral("T")).setValue(typName);
    q.execSQL();
    // The record is stored for good before the recalculation starts.
    dm->IBTransaction_Edit->commit();
    Neuberechnungsoptionen nhk;
    nhk.NHK = true;
    ASSERT_TRUE(rechnen(1, nullptr, nhk)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 1, "NHK10_NHKGEW").toDouble(), wert3) << typName.toStdString();
    // The basis is a whole number while the weighted value above keeps its decimals. In the
    // default rounding mode nearbyint() takes halves to the even neighbour: 802.5 becomes 802,
    // 803.5 becomes 804.
    EXPECT_DOUBLE_EQ(wert("GEBAEUDE", "ID", 1, "NHK_BASIS").toDouble(), std::nearbyint(wert3));
}

// The NHK 2010 record of a building is read only for what uses it: without
// the NHK and useful-life options (and without the log) neither NHK step
// changes the building, and the record is not read.
TEST_F(KomplettberechnungTest, TheNhk2010RecordIsReadOnlyForTheOptionsThatUseIt)
{
    vertrag(1, 2, 300000, 1000);
    exec(QStringList {QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, NHK_BASISTABELLE, "
                                     "NHK_BASISJAHR, NHK_BERART, GND) VALUES (1, 1, 1, 3, 2010, 2, 70)"),
                      QStringLiteral("INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, STANDARD) "
                                     "VALUES (1, 1, 'Gruppe', 'Art', 3)")});
    // Counts by substring, so a read of a table whose name merely begins with NHK_2010, such as
    // the equipment rows, would count as well.
    const auto gelesen = [](const fb::StatementTrace &spur) {
        return spur.statements().filter(QStringLiteral("FROM NHK_2010")).size();
    };
    Neuberechnungsoptionen gnd;
    gnd.GND = true;
    struct Fall {
        const char *name;
        Neuberechnungsoptionen optionen;
        int lesungen;
    };
    // The run without options must not read the record at all, and the run for the useful life
    // must read it exactly once, not once per step.
    const Fall faelle[] = {{"no option", {}, 0}, {"useful life", gnd, 1}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new trace for each case, so the count covers this run alone.
        fb::StatementTrace spur(dm->IBDatabase_Quendra);
        ASSERT_TRUE(rechnen(1, nullptr, f.optionen)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(gelesen(spur), f.lesungen);
        // The test enters no useful life for the kind 'Art', so the stored 70 has to survive the
        // run with the option too.
        EXPECT_EQ(wert("GEBAEUDE", "ID", 1, "GND").toInt(), 70);
    }
}
