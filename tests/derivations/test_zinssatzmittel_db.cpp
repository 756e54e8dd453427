// The mean capitalisation rate on the capitalisation-rate grouping: only
// contracts with a main building are shown and counted, inactive contracts
// and contracts without a rate are left out, fewer than two clear the
// group's results; the x values of the chart.

#include "core/etabellegeschlossen.h"
#include "derivations/gruppenloeschung.h"
#include "derivations/zinssatzmittel.h"
#include "search/profiles/suchprofilgruppierung.h"
#include "tests/derivations/zinssatzdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::derivations;

using qz::test::ZinssatzmittelTest;

// The SQL changes add up from case to case, since nothing undoes them. Rates 4, 5, 6 give the mean
// 5 and the deviation of the mean sqrt(2 / (3 * 2)) = 1/sqrt(3). Without the 5 the rates 4 and 6
// remain: mean 5, deviation sqrt(2 / (2 * 1)) = 1. Then the contract with 6 loses its main
// building, one rate is left, and the results have to be NULL.
TEST_F(ZinssatzmittelTest, MeanOfTheActiveRatesIsPostedAndStored)
{
    struct Fall {
        QString sql;
        QVariant n, m, s;
    } faelle[] = {
        {QString(), 3, 5.0, 1.0 / std::sqrt(3.0)},
        // a contract without a rate is skipped
        {QStringLiteral("UPDATE SACHWERT SET LIEGENSCHAFTSZINS=NULL WHERE ID_VERTRAGSDATEN=%1").arg(v[1]), 2, 5.0, 1.0},
        // a contract without a main building is neither shown nor counted
        {QStringLiteral("UPDATE GEBAEUDE SET HAUPTGEBAEUDE=0 WHERE ID_VERTRAGSDATEN=%1").arg(v[2]), QVariant(),
         QVariant(), QVariant()},
    };
    for (const Fall &c : faelle) {
        // The first case has no statement and runs on the data of SetUp. The others change the
        // tables while the grouping is closed, so that reopening reads the changed rows.
        if (!c.sql.isEmpty()) {
            profile->Liegenschaftszinsgruppierung_Schliessen();
            exec(c.sql);
            oeffnen();
        }
        Zinssatzmittelwert::Speichern(lz());
        // Closed before the results are read, so the checks do not lean on the open datasets.
        profile->Liegenschaftszinsgruppierung_Schliessen();
        EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 301).isNull(), c.n.isNull());
        EXPECT_EQ(wert("MARKTANPASSUNG_A", 301).isNull(), c.m.isNull());
        EXPECT_EQ(wert("MARKTANPASSUNG_SIGMA_A", 301).isNull(), c.s.isNull());
        // Count, mean and deviation are empty together in the table of cases, so the count decides
        // for all three.
        if (!c.n.isNull()) {
            EXPECT_EQ(wert("ANZAHL_DATENSAETZE", 301).toInt(), c.n.toInt());
            EXPECT_NEAR(wert("MARKTANPASSUNG_A", 301).toDouble(), c.m.toDouble(), 1e-12);
            EXPECT_NEAR(wert("MARKTANPASSUNG_SIGMA_A", 301).toDouble(), c.s.toDouble(), 1e-12);
        }
        // The next round closes the grouping again, and the checks after the loop need it open.
        oeffnen();
    }
    EXPECT_TRUE(wert("MARKTANPASSUNG_B", 301).isNull());
    // Three of four: the contract without a main building is gone, while the one without a rate
    // and the inactive one are still listed.
    EXPECT_EQ(lz().Ergebnisliste()->recordCount(), 3);
}

TEST_F(ZinssatzmittelTest, ChartValuesOfTheCharacteristics)
{
    data::Query &l = *lz().Ergebnisliste();
    l.first();
    // The values below belong to the first contract, the one with an NHK_2000 row, so the order of
    // the list matters.
    ASSERT_EQ(l.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), v[0]);
    EXPECT_EQ(Zinssatzmittelwert::Merkmalswert(25, l), 1985.0); // the NHK 2000 year
    EXPECT_EQ(Zinssatzmittelwert::Merkmalswert(27, l), 40.0);
    EXPECT_EQ(Zinssatzmittelwert::Merkmalswert(29, l), 12000.0);
    // A date becomes a day number on the axis, through the same conversion the index estimation
    // uses.
    EXPECT_EQ(Zinssatzmittelwert::Merkmalswert(1, l), Indexschaetzung::Tageszahl(QDate(2020, 1, 15)));
    // 99 is none of the codes the chart offers, so there is no value.
    EXPECT_FALSE(Zinssatzmittelwert::Merkmalswert(99, l));
    l.next();
    EXPECT_EQ(Zinssatzmittelwert::Merkmalswert(25, l), 1970.0); // its own year

    int schritte = 0;
    const QList<Diagrammreihe> r =
        Zinssatzmittelwert::Gruppe_Zeichnen(lz().Gruppen(), l, 27, [&schritte] { ++schritte; });
    // The callback runs once for each contract of the list, the inactive one included.
    EXPECT_EQ(schritte, 4);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Titel, QStringLiteral("Gruppe (inaktiv)"));
    EXPECT_EQ(r[0].Punkte.size(), 1);
    // The inactive contract carries the rate 9; y is the rate and x the chosen characteristic,
    // here the 40 of RND.
    EXPECT_EQ(r[0].Punkte[0].y, 9.0);
    EXPECT_EQ(r[1].Titel, QStringLiteral("Gruppe (aktiv)"));
    ASSERT_EQ(r[1].Punkte.size(), 3);
    EXPECT_EQ(r[1].Punkte[0].x, 40.0);
    const QString vd = QStringLiteral(" FROM VERTRAGSDATEN WHERE ID=%1").arg(v[0]);
    EXPECT_EQ(r[1].Punkte[0].Beschriftung, scalar(QStringLiteral("SELECT REG_NR_STR") + vd).toString()
                                               + QLatin1Char('/')
                                               + scalar(QStringLiteral("SELECT REG_JAHR") + vd).toString());
    // all contracts inactive: the inactive series only
    for (int i = 0; i < 3; ++i)
        profile->Liegenschaftszins_Auswahl_Umschalten(500 + i);
    // 500 to 502 are the hit rows of the three active contracts. With them switched off the active
    // series is left out instead of being returned empty, and the callback may be omitted.
    const QList<Diagrammreihe> p = Zinssatzmittelwert::Gruppe_Zeichnen(lz().Gruppen(), *lz().Ergebnisliste(), 27);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].Punkte.size(), 4);
}

TEST_F(ZinssatzmittelTest, ClosedGroupingIsRefused)
{
    profile->Liegenschaftszinsgruppierung_Schliessen();
    EXPECT_THROW(Zinssatzmittelwert::Speichern(lz()), ETabelleGeschlossen);
}

TEST_F(ZinssatzmittelTest, CopiesTheHitsOfTheSearchIntoTheGroup)
{
    // Picks the first and the last of the four contracts, which are both in the group already.
    const QString sql = QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID IN "
                                       "(%1, %2) ORDER BY VERTRAGSDATEN.ID")
                            .arg(v[0])
                            .arg(v[3]);
    QStringList details;
    // The statement is handed over as a function. The inner lambda holds its own copy of the text
    // and does not depend on the caller's argument.
    auto kopieren = [&](bool fragen, const QString &s) {
        return Zinssatzmittelwert::Suchergebnis_Kopieren(
            dm->IBDatabase_Quendra, lz(), fragen, [s] { return s; }, &details);
    };
    // One answer is enough: the later calls pass false for the question.
    dialogs.answers = {ModalResult::No};
    EXPECT_FALSE(kopieren(true, sql)); // the group shows contracts: No keeps them
    EXPECT_EQ(lz().Ergebnisliste()->recordCount(), 4);
    EXPECT_TRUE(details.isEmpty());
    EXPECT_TRUE(kopieren(false, sql));
    // Two, not four: the hits replace the former contracts of the group and are not added to them.
    EXPECT_EQ(lz().Ergebnisliste()->recordCount(), 2);
    EXPECT_EQ(details.size(), 2);
    EXPECT_FALSE(kopieren(false, QStringLiteral("UPDATE VERTRAGSDATEN SET ART=1")));
    EXPECT_TRUE(
        dialogs.texts().last().startsWith(QStringLiteral("Die SQL-Anweisung konnte nicht zerlegt werden.\r\n")));
    profile->Liegenschaftszinsgruppierung_Schliessen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=301")), 0);
    EXPECT_THROW(kopieren(false, sql), ETabelleGeschlossen);
}

// SetUp leaves the cursor on group 301, a sub-group, which is why the result is Untergruppe and
// derivation 300 survives: one of the two rows is left. The hits of 301 go with it.
TEST_F(ZinssatzmittelTest, DeletesASubgroupWithItsContractsAfterTheQuestion)
{
    dialogs.answers = {ModalResult::No};
    EXPECT_EQ(Ableitungsgruppe_Loeschen(dm->IBDatabase_Quendra, lz().Gruppen(), lz().Transaktion(), false, {}),
              Gruppenloeschung::Nichts);
    dialogs.answers = {ModalResult::Yes};
    EXPECT_EQ(Ableitungsgruppe_Loeschen(dm->IBDatabase_Quendra, lz().Gruppen(), lz().Transaktion(), false, {}),
              Gruppenloeschung::Untergruppe);
    profile->Liegenschaftszinsgruppierung_Schliessen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHPROFILE WHERE ID IN (300, 301)")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM SUCHERGEBNIS WHERE ID_SUCHPROFILE=301")), 0);
}
