// The remaining useful life of a building through the recalculation of a
// seeded contract of 2015: each model the remaining-life record chooses, a
// remaining useful life typed by hand, the fictitious build year of the NHK
// 2000 record and the fictitious new build year of a core renovation.

#include "tests/recalc/komplettberechnung_fixture.h"

#include <gtest/gtest.h>

using qz::test::KomplettberechnungTest;

namespace {

// Each test builds its contracts with gebaeude(), runs the recalculation and reads the building
// row back with geb(). Contract, building and remaining-life record share one id.
class RestnutzungsdauerTest : public KomplettberechnungTest
{
protected:
    // A built-up plot sold on 30 June 2015 with one building and its
    // remaining-life record; rnd and rndOld the applied and the model's value.
    void gebaeude(int id, int baujahr, int gnd, int rnd, int rndOld, const QString &methode, double punkte,
                  const QString &spalten = {}, const QString &werte = {})
    {
        // The contract row has to exist before its date is set below. That date fixes the year
        // 2015 from which the ages in these tests are counted.
        vertrag(id, 2, 300000, 600);
        // An empty method name switches the points method off by writing 0 to CHECK_PUNKTRASTER.
        // spalten and werte are appended to the column and value lists, so both must be given
        // together and in the same order. Equal rnd and rndOld mark a value that was not typed by
        // hand.
        exec(QStringList {
            QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM='2015-06-30' WHERE ID=%1").arg(id),
            QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, BAUJAHR, GND, RND, "
                           "RND_OLD, GEB_ALTER) VALUES (%1, %1, 1, 'Haus %1', %2, %3, %4, %5, 40)")
                .arg(id)
                .arg(baujahr)
                .arg(gnd)
                .arg(rnd)
                .arg(rndOld),
            QStringLiteral("INSERT INTO RND_BESTIMMUNG (ID, ID_GEBAEUDE, CHECK_PUNKTRASTER, PUNKTRASTERMETHODE, "
                           "RND_NACH_MODERNISIERUNG%1) VALUES (%2, %2, %3, '%4', %5%6)")
                .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
                .arg(id)
                .arg(methode.isEmpty() ? 0 : 1)
                .arg(methode)
                .arg(punkte)
                .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte)});
    }
    QVariant geb(int id, const char *spalte) { return wert("GEBAEUDE", "ID", id, spalte); }
};

} // namespace

TEST_F(RestnutzungsdauerTest, EachModelOfTheRecordGivesTheRemainingUsefulLife)
{
    // The row for a relative age of 50 is replaced, so the interpolation below works on known
    // numbers whatever the table held before.
    exec(QStringList {QStringLiteral("DELETE FROM N_RND_TL_HM WHERE REL_GEBALTER=50"),
                      QStringLiteral("INSERT INTO N_RND_TL_HM (ID, REL_GEBALTER, PKT_1, PKT_4, PKT_8, PKT_13, PKT_18) "
                                     "VALUES (9050, 50, 50, 60, 70, 80, 90)")});
    // rnd is expected in RND, rndOld in RND_OLD and alter in GEB_ALTER. In each case alter is the
    // total useful life less the model's value, not less the applied one: 35 - 10 = 25 for the
    // building of 2003, although 23 is applied.
    struct Fall {
        int baujahr, gnd;
        const char *methode;
        double punkte;
        int rnd, rndOld, alter;
    };
    // The relative age is the age over the total useful life: (2015 - 1945) / 80 = 87.5 %. The
    // linear value is the total useful life less the age: 35 - (2015 - 2003) = 23, and 80 - 40 =
    // 40 without a points method.
    const Fall faelle[] = {
        // relative age 87.5: the formula 76.5625 - 183.75 + 122 = 14.8125
        {1945, 80, "Sachwertrichtlinie", 0, 15, 15, 65},
        // the published rows 2 and 3 (ImmoWertV 2021): 22.9335 + 0.5 x (25.1105 - 22.9335)
        {1955, 80, "ImmoWertV21", 2.5, 24, 24, 56},
        // relative age 50, between 4 and 8 points: 60 + 2 / 4 x 10 = 65 % of 80
        {1975, 80, "Tarnholt/Hallmer", 6, 52, 52, 28},
        // the polynomial of 12 points of the family 80 at age 40: 43.22
        {1975, 80, "AGVGA-NRW/Tarnholt", 12, 43, 43, 37},
        // an unknown name runs the polynomial model
        {1975, 80, "unbekannt", 12, 43, 43, 37},
        // a building too young for its points: the linear value, the model's value stays
        {2003, 35, "AGVGA-NRW/Tarnholt", 5, 23, 10, 25},
        // no points method: the linear value
        {1975, 80, "", 12, 40, 40, 40},
    };
    int id = 0;
    for (const Fall &f : faelle) {
        ++id;
        // Both stored values start at 10, so the applied one does not count as typed and may be
        // replaced. The expected results differ from 10 except for the RND_OLD of the building of
        // 2003, where the 10 shows that the model's value was left alone.
        gebaeude(id, f.baujahr, f.gnd, 10, 10, QString::fromUtf8(f.methode), f.punkte);
        QStringList hinweise;
        ASSERT_TRUE(rechnen(id, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(geb(id, "RND").toInt(), f.rnd) << f.methode;
        EXPECT_EQ(geb(id, "RND_OLD").toInt(), f.rndOld) << f.methode;
        EXPECT_EQ(geb(id, "GEB_ALTER").toInt(), f.alter) << f.methode;
        // The real age from the build year, kept apart from GEB_ALTER, which follows from the
        // model: 60 against 56 for the building of 1955.
        EXPECT_EQ(geb(id, "ALTER_GEB").toInt(), 2015 - f.baujahr) << f.methode;
        // This note would mean that the step was skipped, so its absence shows that the values
        // come from the model step.
        EXPECT_FALSE(hinweise.contains(QStringLiteral("Schritt 'Calc_RND': nicht verfügbar")));
    }
}

TEST_F(RestnutzungsdauerTest, ATypedRemainingUsefulLifeIsKeptWithANote)
{
    // 30 applied against 10 from the model: the difference is what makes the value count as typed
    // by hand.
    gebaeude(1, 1955, 80, 30, 10, QStringLiteral("ImmoWertV21"), 2.5);
    QStringList hinweise;
    ASSERT_TRUE(rechnen(1, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(geb(1, "RND").toInt(), 30);
    // Only the applied value is protected. The model still runs and stores its 24, and the age
    // below follows from that: 80 - 24 = 56, not 80 - 30.
    EXPECT_EQ(geb(1, "RND_OLD").toInt(), 24);
    EXPECT_EQ(geb(1, "GEB_ALTER").toInt(), 56);
    // The note names the building by the BEZEICHNUNG that gebaeude() builds from the id.
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Die automatisierte Neuberechnung verändert nicht die angesetzte RND "
                                                 "für das Gebäude 'Haus 1', da diese sich von der berechneten RND "
                                                 "unterscheidet.")));
}

TEST_F(RestnutzungsdauerTest, TheFictitiousBuildYearOfTheNhk2000RecordOnRequest)
{
    // Two buildings alike in all but their ids, each with a NHK 2000 record of 1950, so a
    // different outcome can come only from the option.
    gebaeude(1, 1955, 80, 10, 10, QStringLiteral("ImmoWertV21"), 2.5);
    gebaeude(2, 1955, 80, 10, 10, QStringLiteral("ImmoWertV21"), 2.5);
    exec(QStringList {QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (1, 1, 1950)"),
                      QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (2, 2, 1950)")});
    QStringList hinweise;
    Neuberechnungsoptionen fbj;
    fbj.FBJ = true;
    ASSERT_TRUE(rechnen(1, &hinweise, fbj)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wert("NHK_2000", "ID", 1, "BAUJAHR").toInt(), 1959); // 24 + 2015 - 80
    EXPECT_TRUE(hinweise.contains(QStringLiteral("Die automatisierte Neuberechnung unterstützt die Aktualisierung des "
                                                 "fiktiven Baujahrs für das Gebäude 'Haus 1' im aktuellen Vertrag.")));
    // Run without the options argument, so the fictitious build year is not asked for.
    ASSERT_TRUE(rechnen(2, &hinweise)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wert("NHK_2000", "ID", 2, "BAUJAHR").toInt(), 1950) << "without the option";
}

TEST_F(RestnutzungsdauerTest, ARequiredCoreRenovationMovesTheBuildYear)
{
    // The first three columns switch the renovation and its assistant on. After them each part of
    // the building has a tick and a percentage.
    const QString spalten = QStringLiteral("CHECK_KERNSAN_ERFORDERLICH, JAHR_ENTKERNUNG, ASSISTENT_KERNSANIERUNG, "
                                           "WAENDE_CHECK, WAENDE_EDIT_PROZ, GEBAEUDEDECKEN_CHECK, "
                                           "GEBAEUDEDECKEN_EDIT_PROZ, FUNDAMENTE_CHECK, FUNDAMENTE_EDIT_PROZ");
    // Walls are ticked with 20 % and floors with 5 %; the foundations carry 30 % but are not
    // ticked. Only ticked parts may count, so the sum must be 25 and not 55.
    const QString werte = QStringLiteral("1, 2010, 1, 1, 20, 1, 5, 0, 30");
    // the typed value differs from the model's: the renovation is looked at
    gebaeude(1, 1960, 80, 30, 10, QString(), 0, spalten, werte);
    // The same input on a building of 2000 also leads to 1995, which lies before its build year,
    // so the build year is the lower limit.
    gebaeude(2, 2000, 80, 30, 10, QString(), 0, spalten, werte);
    for (int id : {1, 2})
        ASSERT_TRUE(rechnen(id)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wert("RND_BESTIMMUNG", "ID", 1, "PROZENTUALER_GESANTEIL").toInt(), 25); // walls and floors kept
    // 80 x 25 % = 20 years are taken off the year of the contract. Counting from the renovation
    // year 2010 would give 1990 instead.
    EXPECT_EQ(wert("RND_BESTIMMUNG", "ID", 1, "NEUES_BAUJAHR").toInt(), 1995); // 2015 - 80 x 25 %
    EXPECT_EQ(wert("RND_BESTIMMUNG", "ID", 2, "NEUES_BAUJAHR").toInt(), 2000) << "never before the build year";
}

TEST_F(RestnutzungsdauerTest, TheTotalUsefulLifeOfAnNhk2010BuildingFromItsLevels)
{
    // the NHK 2010 step of the building runs the useful life alone when only it is asked for
    exec(QStringList {
        QStringLiteral("INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ) VALUES (9001, 'Testgruppe')"),
        QStringLiteral("INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (9001, 9001, 'Testart')"),
        QStringLiteral("INSERT INTO N_NHK2010_NUTZUNGSGRUPPE (ID, BEZ) VALUES (9002, 'Eigengruppe')"),
        QStringLiteral(
            "INSERT INTO N_NHK2010_GEBAEUDEART (ID, ID_NUTZUNGSGRUPPE, BEZ) VALUES (9002, 9002, 'Eigenart')"),
        QStringLiteral(
            "INSERT INTO N_NHK2010_GND (ID, ID_GEBAEUDEART, GND1, GND2, GND3, GND4, GND5) VALUES (9001, 9001, "
            "55, 60, 65, 70, 75)"),
        QStringLiteral(
            "INSERT INTO N_NHK2010_GND (ID, ID_GEBAEUDEART, GND1, GND2, GND3, GND4, GND5) VALUES (9002, 9002, "
            "55, 60, 65, 70, 75)"),
        QStringLiteral("INSERT INTO N_NHK2010_GND_EIGEN (ID, ID_GEBAEUDEART, ID_GEBAEUDEART_2, AKTIV, GND, "
                       "GND_IMMOWERTV) VALUES (9001, 9002, 9002, 1, 77, 77)")});
    // gewichtet goes into FLAG_GEWICHTETE_NHK and chooses between the stored weights of the levels
    // and the single level in standard. gnd and gerundet are the values expected in GND and
    // GND_GERUNDET.
    struct Fall {
        const char *gruppe, *art;
        int gewichtet, standard;
        const char *gewichte; // GEWICHT_3, GEWICHT_4
        int gnd, gerundet;
    };
    // Both kinds have the same table of 55 to 75 years, so level 2 would give 60 for the third
    // case too. The 77 can only come from the active row in N_NHK2010_GND_EIGEN, and in that case
    // GND_GERUNDET keeps the 11 it was seeded with.
    const Fall faelle[] = {
        {"Testgruppe", "Testart", 1, 0, "40, 60", 68, 68}, // (65 x 40 + 70 x 60) / 100
        {"Testgruppe", "Testart", 0, 2, "NULL, NULL", 60, 60}, // level 2 alone, weighted 100
        {"Eigengruppe", "Eigenart", 0, 2, "NULL, NULL", 77, 11}, // the committee's own useful life wins
    };
    int id = 0;
    for (const Fall &f : faelle) {
        ++id;
        // The useful life starts at 50, a value none of the cases expects, so a step that did
        // nothing would be noticed.
        gebaeude(id, 1975, 50, 10, 10, QString(), 0);
        // The building row must already exist for this UPDATE, so it follows gebaeude(). The 11 in
        // GND_GERUNDET serves as a marker that shows whether the field was written.
        exec(QStringList {
            QStringLiteral("UPDATE GEBAEUDE SET NHK_BASISTABELLE=3, NHK_BASISJAHR=2010, GND_GERUNDET=11 WHERE ID=%1")
                .arg(id),
            QStringLiteral("INSERT INTO NHK_2010 (ID, ID_GEBAEUDE, NUTZUNGSGRUPPE, GEBAEUDEART, FLAG_GEWICHTETE_NHK, "
                           "STANDARD, GEWICHT_3, GEWICHT_4) VALUES (%1, %1, '%2', '%3', %4, %5, %6)")
                .arg(id)
                .arg(QString::fromLatin1(f.gruppe), QString::fromLatin1(f.art))
                .arg(f.gewichtet)
                .arg(f.standard)
                .arg(QString::fromLatin1(f.gewichte))});
        Neuberechnungsoptionen gnd;
        gnd.GND = true;
        ASSERT_TRUE(rechnen(id, nullptr, gnd)) << m->Fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(geb(id, "GND").toInt(), f.gnd) << id;
        EXPECT_EQ(geb(id, "GND_GERUNDET").toInt(), f.gerundet) << id;
    }
    // The single level of the second case is stored back as a weight of 100, although the record
    // was seeded without weights.
    EXPECT_DOUBLE_EQ(wert("NHK_2010", "ID", 2, "GEWICHT_2").toDouble(), 100);
}
