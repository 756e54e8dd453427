// Ground-lease values; yield measures, soil quality, waiting time and risks
// of agricultural and developing land.

#include "core/dienste.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Adds contracts with a ground lease to the base fixture. The rows are written by SQL before the
// contract is opened, so the field handlers under test run only on what a test sets afterwards.
class ErbbauTest : public FeldlogikTest
{
protected:
    // A hereditary-building-right contract with its ground-lease row.
    int erbbauVertrag(int objektart, const QString &flaeche, const QString &erbbauSpalten = QString(),
                      const QString &erbbauWerte = QString())
    {
        // Area, columns and values are pasted in as SQL text, so "NULL" is a valid area. Columns
        // and values must be given together and match in number, since either list brings its own
        // leading comma.
        const int id = anlegen(3, objektart, flaeche);
        exec(QStringLiteral("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN%1) VALUES (GEN_ID(G_ERBBAU, 1), %2%3)")
                 .arg(erbbauSpalten.isEmpty() ? QString() : QStringLiteral(", ") + erbbauSpalten)
                 .arg(id)
                 .arg(erbbauWerte.isEmpty() ? QString() : QStringLiteral(", ") + erbbauWerte));
        return id;
    }
};

} // namespace

// Entering the paid rent derives the rent per square metre. For object type 17 the area is first
// reduced to the co-ownership share: 1000 m² × 100 / 1000 = 100 m², and 400 / 100 = 4.00. Type 9
// uses the full area: 4000 / 1000 = 4.00.
TEST_F(ErbbauTest, PaidGroundRentPerSquareMetre)
{
    struct Fall {
        int objektart;
        QString flaeche;
        QString anteil, von; // condominium share, empty without a condominium row
        double zins, qm;
    };
    const Fall faelle[] = {
        {9, QStringLiteral("1000"), QString(), QString(), 4000, 4.00},
        {17, QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("1000"), 400, 4.00},
        {17, QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("0"), 400, kLeer}, // no share
        {17, QStringLiteral("1000"), QString(), QString(), 400, kLeer}, // no condominium row
        {9, QStringLiteral("NULL"), QString(), QString(), 500, 7.00}, // no area: per m² untouched
        {9, QStringLiteral("0"), QString(), QString(), 500, 7.00},
    };
    for (const Fall &f : faelle) {
        // The stored 7 tells the outcomes apart: it stays when there is no area to divide by, and
        // is cleared when type 17 has no usable share.
        const int id =
            erbbauVertrag(f.objektart, f.flaeche, QStringLiteral("ERBBAUZINS_GEZAHLT_QM"), QStringLiteral("7"));
        if (!f.anteil.isEmpty())
            exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, %2, %3)")
                     .arg(id)
                     .arg(f.anteil, f.von));
        oeffnen(id);
        ASSERT_TRUE(dm->Open_Erbbau());
        setze(erbbau(), "ERBBAUZINS_GEZAHLT", f.zins);
        EXPECT_TRUE(GleichOderLeer(wert(erbbau(), "ERBBAUZINS_GEZAHLT_QM"), f.qm))
            << f.objektart << " " << f.flaeche.toStdString();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(ErbbauTest, LandValueAndPercentage)
{
    const int id = erbbauVertrag(9, QStringLiteral("1000"));
    oeffnen(id);
    ASSERT_TRUE(dm->Open_Erbbau());
    setze(erbbau(), "ERBBAUZINS_GEZAHLT", 4000);
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_PROZ"))); // no land value yet
    setze(land(), "BRW_WERT", 80);
    dm->Calc_Bodenwert(); // 1000 m² × 80 = 80000, taken over into the ground lease
    // Taking over the land value also triggers the percentage, because the rent is already there:
    // 4000 / 80000 = 5 %.
    EXPECT_EQ(wert(erbbau(), "BODENWERT"), 80000);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_PROZ"), 5.00);
    // a standard land value of 0 is none: the land value stays as it was,
    // and so does the ground lease's
    setze(land(), "BRW_WERT", 0);
    dm->Calc_Bodenwert();
    EXPECT_EQ(wert(land(), "BODENWERT"), 80000);
    EXPECT_EQ(wert(erbbau(), "BODENWERT"), 80000);
    dm->Commit_Vertrag();
    // Read from the table after the commit, so the derived percentage is known to be saved and not
    // just shown in the field.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERBBAUZINS_PROZ FROM ERBBAU WHERE ID_VERTRAGSDATEN=%1").arg(id)).toDouble(),
              5.0);
}

// Without a paid rent the percentage of the land value is not known: the
// land value taken over keeps a captured percentage and leaves an empty one
// empty (not 0); the clerk who takes the rent away takes what follows from
// it too.
TEST_F(ErbbauTest, WithoutAPaidRentThePercentageIsNotComputed)
{
    // Both starting states get a land value but no rent, so an empty percentage and a captured 3.5
    // must each survive the step.
    for (const QString &vorher : {QStringLiteral("NULL"), QStringLiteral("3.5")}) {
        const int id = erbbauVertrag(9, QStringLiteral("1000"), QStringLiteral("ERBBAUZINS_PROZ"), vorher);
        oeffnen(id);
        ASSERT_TRUE(dm->Open_Erbbau());
        setze(land(), "BRW_WERT", 80);
        dm->Calc_Bodenwert();
        EXPECT_EQ(wert(erbbau(), "BODENWERT"), 80000);
        if (vorher == QLatin1String("NULL")) {
            EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_PROZ")));
        } else {
            EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_PROZ"), 3.5);
        }
        dm->Close_Vertragsdaten();
    }
    // This lease starts with a stored land value, so typing the rent is enough to get the
    // percentage: 4000 / 80000 = 5 %.
    const int id = erbbauVertrag(9, QStringLiteral("1000"), QStringLiteral("BODENWERT"), QStringLiteral("80000"));
    oeffnen(id);
    ASSERT_TRUE(dm->Open_Erbbau());
    setze(erbbau(), "ERBBAUZINS_GEZAHLT", 4000);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_PROZ"), 5.00);
    // The total and the rent per square metre depend on each other in both directions. Emptying
    // either one empties the other and the percentage, while typing 2.5 per m² gives 2.5 × 1000 =
    // 2500.
    setze(erbbau(), "ERBBAUZINS_GEZAHLT", QVariant());
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_GEZAHLT_QM")));
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_PROZ")));
    setze(erbbau(), "ERBBAUZINS_GEZAHLT_QM", 2.5);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT"), 2500.00);
    setze(erbbau(), "ERBBAUZINS_GEZAHLT_QM", QVariant());
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_GEZAHLT")));
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_PROZ")));
    dm->Close_Vertragsdaten();
}

// The land-value step and the saving as the services hand them to the
// windows: the same computation, and the saved row is seen outside.
TEST_F(ErbbauTest, LandValueThroughTheServices)
{
    const int id = erbbauVertrag(9, QStringLiteral("1000"));
    oeffnen(id);
    ASSERT_TRUE(dm->Open_Erbbau());
    setze(land(), "BRW_WERT", 80);
    // The service works on the same open contract as `dm`, so its result shows up in the land()
    // and erbbau() fields without reopening anything.
    qz::Vertragssitzung &vertrag = dm->Dienste().Vertrag;
    vertrag.Rechnen(qz::Vertragsschritt::Bodenwert);
    EXPECT_EQ(wert(land(), "BODENWERT"), 80000);
    EXPECT_EQ(wert(erbbau(), "BODENWERT"), 80000);
    vertrag.Save_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BODENWERT FROM ERBBAU WHERE ID_VERTRAGSDATEN=%1").arg(id)).toDouble(),
              80000.0);
}

// The opposite direction to the paid rent: the typed rate gives the total, 2.50 × 1234 = 3085.00,
// and the total then replaces the stored percentage of 1.
TEST_F(ErbbauTest, TypedRentPerSquareMetre)
{
    const int id = erbbauVertrag(9, QStringLiteral("1234"), QStringLiteral("BODENWERT, ERBBAUZINS_PROZ"),
                                 QStringLiteral("61700, 1"));
    oeffnen(id);
    ASSERT_TRUE(dm->Open_Erbbau());
    setze(erbbau(), "ERBBAUZINS_GEZAHLT_QM", 2.50);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT"), 3085.00);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT_QM"), 2.50); // kept as typed
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_PROZ"), 5.00); // 3085 / 61700
    // Rate and total each set the other, so this flag has to be down again after the step; the
    // next entry is computed as usual only then.
    EXPECT_FALSE(dm->Erbbauzins_In_Berechnung);

    // without an area the typed value changes nothing
    setze(v(), "GR_GESAMTFLAECHE", 0);
    setze(erbbau(), "ERBBAUZINS_GEZAHLT_QM", 3);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT"), 3085.00);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_PROZ"), 5.00);

    // the import of older databases computes nothing
    setze(v(), "GR_GESAMTFLAECHE", 1000);
    // The area is back at 1000, so a computation would give 4 × 1000 = 4000. An unchanged total of
    // 3085 shows that the flag suppresses it.
    dm->Massenimport = true;
    setze(erbbau(), "ERBBAUZINS_GEZAHLT_QM", 4);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT"), 3085.00);
    dm->Massenimport = false;
}

// A change in the condominium row reaches into the ground lease. With 200 of 1000 shares the area
// is 200 m², so the rent of 400 gives 2.00 per m². A denominator of 0 leaves no share, and the
// rate is emptied.
TEST_F(ErbbauTest, CoOwnershipShareChangesTheRentPerSquareMetre)
{
    const int id =
        erbbauVertrag(17, QStringLiteral("1000"), QStringLiteral("ERBBAUZINS_GEZAHLT"), QStringLiteral("400"));
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (%1, 100, 1000)")
             .arg(id));
    oeffnen(id);
    ASSERT_TRUE(dm->Open_Erbbau());
    ASSERT_TRUE(teileigentum->Open_Teileigentum());
    setze(te(), "ME_ANTEIL", 200);
    EXPECT_EQ(wert(erbbau(), "ERBBAUZINS_GEZAHLT_QM"), 2.00);
    te().fieldByName(QStringLiteral("ME_VON")).setAsInteger(0);
    EXPECT_TRUE(std::isnan(wert(erbbau(), "ERBBAUZINS_GEZAHLT_QM")));
}

TEST_F(ErbbauTest, OtherObjectTypesHaveNoGroundLease)
{
    // Pairs of the first two arguments of anlegen. None of these contracts gets an ERBBAU row.
    const int paare[][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 19}, {2, 6}, {4, 13}, {4, 14}};
    for (const auto &p : paare) {
        const int id = anlegen(p[0], p[1], QStringLiteral("500"));
        oeffnen(id);
        setze(land(), "BRW_WERT", 100);
        dm->Calc_Bodenwert();
        EXPECT_EQ(wert(land(), "BODENWERT"), 50000);
        // Called directly as well, because copying must neither open the ground-lease query nor
        // create a row when the contract has no lease. The land value itself is still computed:
        // 500 × 100 = 50000.
        dm->Copy_Bodenwert_Erbbau();
        EXPECT_FALSE(erbbau().isActive()) << p[0] << "/" << p[1];
        dm->Commit_Vertrag();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ERBBAU WHERE ID_VERTRAGSDATEN=%1").arg(id)).toInt(), 0);
    }
}

TEST_F(ErbbauTest, RemainingTerm)
{
    struct Fall {
        QString datum;
        QVariant bis;
        int restlaufzeit;
    };
    // The term is the end year minus the year of the contract date: 2080 - 2015 = 65. If the end
    // year is 0 or empty, or the date is missing, the stored 12 stays.
    const Fall faelle[] = {{QStringLiteral("'01.06.2015'"), 2080, 65},
                           {QStringLiteral("'01.06.2015'"), 0, 12},
                           {QStringLiteral("'01.06.2015'"), QVariant(), 12},
                           {QStringLiteral("NULL"), 2080, 12}};
    for (const Fall &f : faelle) {
        const int id = erbbauVertrag(8, QStringLiteral("1000"), QStringLiteral("RESTLAUFZEIT"), QStringLiteral("12"));
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM=%1 WHERE ID=%2").arg(f.datum).arg(id));
        oeffnen(id);
        ASSERT_TRUE(dm->Open_Erbbau());
        setze(erbbau(), "JAHR_BIS", f.bis);
        dm->Calc_Restlaufzeit();
        EXPECT_EQ(erbbau().fieldByName(QStringLiteral("RESTLAUFZEIT")).asInteger(), f.restlaufzeit)
            << f.datum.toStdString() << " " << f.bis.toString().toStdString();
        dm->Close_Vertragsdaten();
    }
}

// --- agricultural land -----------------------------------------------------------------

namespace {

// Builds the chain from contract to land-register entry to parcels to uses that the soil quality
// is computed along.
class NutzungenTest : public FeldlogikTest
{
protected:
    // A contract with one land-register entry and the given parcels.
    int landVertrag(int objektart, int flurstuecke, QList<int> &ids)
    {
        const int id = anlegen(1, objektart, QStringLiteral("1000"));
        // The entry reuses the contract's id as its own, so parcels can refer to it without a
        // lookup.
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id));
        for (int i = 0; i < flurstuecke; ++i) {
            // Parcel ids derive from the contract id, which keeps them distinct between contracts
            // for up to ten parcels each: contract 12 gets 120, 121 and so on.
            const int fs = id * 10 + i;
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (%1, %2)").arg(fs).arg(id));
            ids << fs;
        }
        return id;
    }
    // Values are SQL text, so "NULL" can be passed. The insert bypasses the field handlers, so a
    // missing EMZ really stays missing until the code under test fills it.
    void nutzung(int flurstueck, const QString &flaeche, const QString &az, const QString &gz, const QString &emz)
    {
        exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE, AZ, GZ, EMZ) "
                            "VALUES (GEN_ID(G_NUTZUNGEN, 1), %1, %2, %3, %4, %5)")
                 .arg(flurstueck)
                 .arg(flaeche, az, gz, emz));
    }
    data::Query &n() { return *dm->IBQuery_Nutzungen; }
};

} // namespace

TEST_F(NutzungenTest, YieldMeasureOfAUse)
{
    struct Fall {
        QVariant flaeche, az, gz;
        QVariant emz;
    };
    // The area is rounded to whole square metres first, halves going to the even number, then
    // multiplied by AZ or GZ as a percentage and rounded again. So 2.5 becomes 2, and 12346 × 0.45
    // = 5555.7 becomes 5556. Without an area the measure is empty.
    const Fall faelle[] = {
        {12345.5, 45, QVariant(), 5556}, // W = 12346 (to even), 5555.7
        {12345.5, QVariant(), 40, 4938}, // 12346 × 0.40 = 4938.4
        {1000, 50, 40, 500}, // the arable number wins
        {2.5, 100, QVariant(), 2}, // W = 2
        {1050, 50, QVariant(), 525},
        {QVariant(), 45, QVariant(), QVariant()},
    };
    QList<int> fs;
    const int id = landVertrag(4, 1, fs);
    oeffnen(id);
    n().open();
    for (const Fall &f : faelle) {
        n().append();
        // A new use already carries its own id and the current parcel before anything is typed.
        EXPECT_EQ(n().fieldByName(QStringLiteral("ID_FLURSTUECKE")).asInteger(), fs.first());
        EXPECT_FALSE(n().fieldByName(QStringLiteral("ID")).isNull());
        n().fieldByName(QStringLiteral("FLAECHE")).setValue(f.flaeche);
        // GZ goes in before AZ. The second case thus checks that an empty AZ set last does not
        // wipe out the result from GZ.
        n().fieldByName(QStringLiteral("GZ")).setValue(f.gz);
        n().fieldByName(QStringLiteral("AZ")).setValue(f.az);
        EXPECT_EQ(n().fieldByName(QStringLiteral("EMZ")).value(), f.emz) << f.flaeche.toString().toStdString();
        n().post();
    }
    // the handlers of the area and the arable number are back
    EXPECT_TRUE(static_cast<bool>(n().fieldByName(QStringLiteral("AZ")).onChange));
    EXPECT_TRUE(static_cast<bool>(n().fieldByName(QStringLiteral("FLAECHE")).onChange));
    EXPECT_TRUE(dm->Fehlerliste.isEmpty());
}

TEST_F(NutzungenTest, SoilQualityOfTheContract)
{
    struct Nutzung {
        int flurstueck; // 0 current parcel, 1 another one
        const char *flaeche, *az, *gz, *emz;
    };
    struct Fall {
        int objektart;
        QList<Nutzung> nutzungen;
        double bonitaet;
    };
    // The soil quality is the sum of the yield measures over the sum of the areas, times 100 and
    // rounded: 6500 / 15000 gives 43. Uses without a positive AZ or GZ are left out. The use on
    // the other parcel counts with its area but with a measure of 0: 5000 / 20000 gives 25.
    const Fall faelle[] = {
        {4, {{0, "10000", "50", "NULL", "5000"}, {0, "5000", "30", "NULL", "1500"}}, 43}, // 6500 / 15000
        {4, {{0, "12345.5", "45", "NULL", "NULL"}}, 45}, // filled: 5555; 5555 / 12345.5 = 44.996
        {4, {{0, "1000", "0", "0", "300"}, {0, "500", "NULL", "NULL", "100"}}, kLeer}, // none counts
        {4, {{0, "10000", "50", "NULL", "5000"}, {1, "10000", "50", "NULL", "NULL"}}, 25}, // other parcel: EMZ 0
        {19, {{0, "1000", "NULL", "40", "400"}}, 40},
        {2, {{0, "1000", "50", "NULL", "500"}}, 77}, // undeveloped land: untouched
    };
    for (const Fall &f : faelle) {
        QList<int> fs;
        const int id = landVertrag(f.objektart, 2, fs);
        // The preset 77 separates "not touched", as for undeveloped land, from "emptied", as when
        // no use counts.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET BONITAET=77 WHERE ID=%1").arg(id));
        for (const Nutzung &u : f.nutzungen)
            nutzung(fs[u.flurstueck], QString::fromLatin1(u.flaeche), QString::fromLatin1(u.az),
                    QString::fromLatin1(u.gz), QString::fromLatin1(u.emz));
        oeffnen(id);
        n().open();
        // Leaves the query on a known row, since Calc_Bonitaet walks through the uses and must
        // return to the row the user was on.
        n().last();
        const int aktuell = n().fieldByName(QStringLiteral("ID")).asInteger();
        dm->Calc_Bonitaet();
        EXPECT_TRUE(GleichOderLeer(wert(v(), "BONITAET"), f.bonitaet)) << id;
        EXPECT_EQ(n().fieldByName(QStringLiteral("ID")).asInteger(), aktuell);
        dm->Commit_Vertrag();
        // The missing measure is filled in and saved as 5555, not the 5556 that typing the same
        // area and AZ gives in YieldMeasureOfAUse.
        if (f.objektart == 4 && f.nutzungen.size() == 1) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT EMZ FROM NUTZUNGEN WHERE ID_FLURSTUECKE=%1").arg(fs[0])).toInt(),
                      5555);
        }
        // On the other parcel the missing measure is merely counted as 0; the stored row keeps its
        // NULL.
        if (f.nutzungen.size() == 2 && f.nutzungen[1].flurstueck == 1) {
            EXPECT_TRUE(
                scalar(QStringLiteral("SELECT EMZ FROM NUTZUNGEN WHERE ID_FLURSTUECKE=%1").arg(fs[1])).isNull());
        }
    }
}

// No call to Calc_Bonitaet here: posting and deleting must trigger it themselves. The use gives
// 2000 × 0.60 = 1200, and 1200 / 2000 makes 60. With the last use gone the quality is empty, not
// 0.
TEST_F(NutzungenTest, PostingAUseRecomputesTheSoilQuality)
{
    QList<int> fs;
    const int id = landVertrag(4, 1, fs);
    oeffnen(id);
    n().open();
    n().append();
    n().fieldByName(QStringLiteral("FLAECHE")).setAsFloat(2000);
    n().fieldByName(QStringLiteral("AZ")).setAsInteger(60);
    n().post();
    EXPECT_EQ(wert(v(), "BONITAET"), 60);
    n().deleteRecord();
    EXPECT_TRUE(std::isnan(wert(v(), "BONITAET")));
}

TEST_F(NutzungenTest, AUseAlwaysBelongsToAStoredParcel)
{
    QList<int> fs;
    // The contract has a land-register entry but no parcel, so there is nothing yet that a new use
    // could refer to.
    const int id = landVertrag(4, 0, fs);
    oeffnen(id);
    ASSERT_TRUE(dm->IBQuery_Flurstueck->isEmpty());
    n().open();
    n().append();
    n().fieldByName(QStringLiteral("FLAECHE")).setAsFloat(100);
    n().post();
    dm->Commit_Vertrag();
    // The parcel is looked up through the entry, whose id equals the contract's. Finding it proves
    // that adding the use created and saved a parcel as well.
    const int parcel = scalar(QStringLiteral("SELECT ID FROM FLURSTUECKE WHERE ID_GRUNDBUCH=%1").arg(id)).toInt();
    EXPECT_GT(parcel, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN WHERE ID_FLURSTUECKE=%1").arg(parcel)).toInt(), 1);
}

// Both results are plain sums of the filled fields, with empty ones adding nothing: 1 + 0.5 + 2 +
// 1.25 = 4.75 for the waiting time and 10 + 5.5 + 2 = 17.5 for the risks.
TEST_F(FeldlogikTest, WaitingTimeAndRisksOfDevelopingLand)
{
    const int id = anlegen(1, 3);
    oeffnen(id);
    setze(land(), "WZEIT_BODEN_BIS", 1);
    land().fieldByName(QStringLiteral("WZEIT_BODEN_NACH")).setAsFloat(0.5);
    land().fieldByName(QStringLiteral("WZEIT_BPLANAUF_BIS")).setAsFloat(2);
    land().fieldByName(QStringLiteral("WZEIT_WARTEZ_JAHRE")).setAsFloat(1.25);
    dm->Calc_Wartezeit();
    EXPECT_EQ(wert(land(), "WBAUL_WARTEZEIT"), 4.75);
    land().fieldByName(QStringLiteral("RISIKEN_ERSCHLIESS")).setAsFloat(10);
    land().fieldByName(QStringLiteral("RISIKEN_FNP")).setAsFloat(5.5);
    land().fieldByName(QStringLiteral("RISIKEN_FREI_PROZ")).setAsFloat(2);
    dm->Calc_Risiken();
    EXPECT_EQ(wert(land(), "WBAUL_RISIKEN"), 17.5);
    dm->Commit_Vertrag();
    // read-only: nothing
    oeffnen(id, true);
    // Both steps would write into the land fields, so on a contract opened read-only they have to
    // return without raising an error.
    EXPECT_NO_THROW(dm->Calc_Wartezeit());
    EXPECT_NO_THROW(dm->Calc_Risiken());
}
