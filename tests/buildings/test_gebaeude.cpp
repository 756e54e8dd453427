// The buildings of a contract: defaults of a new building, gross cubic
// content, sums of special parts, the index look-up, the operating-cost row
// of each building, the NHK records and the overview that follow it.

#include "tests/buildings/gebaeudetest.h"

#include <QDate>

using namespace qz;
using namespace qz::test;

// Drives the buildings module through a database: tests open a contract, add or change buildings
// with neuesGebaeude() and setze(), then call a method of gebaeude or rely on what a post sets
// off. Results are read from the current building, g(), from the dependent queries, or from the
// tables by SQL with wert(), which shows what was stored. Messages collect in dialogs, where an
// answer has to be queued before the step that asks for it. Loops that reuse one building write
// the inputs again in each pass and cancel the edit afterwards, so no case builds on the result of
// another.
TEST_F(GebaeudeTest, NewBuildingTakesItsDefaults)
{
    struct Fall {
        const char *modell; // NHK/MODELL in the settings table (null: none)
        const char *flaeche; // NHK/FLAECHE
        int basistabelle, basisjahr, berart;
    };
    // There is no setting for the base year, so it has to follow from MODELL: "1" gives table 1
    // with 2000, "3" gives table 3 with 2010. Without settings the result is table 3, 2010 and
    // NHK_BERART 2, a value neither of the other cases yields.
    const Fall faelle[] = {{nullptr, nullptr, 3, 2010, 2}, {"1", "1", 1, 2000, 1}, {"3", "0", 3, 2010, 0}};
    int zeile = 900;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.modell ? f.modell : "ohne Einstellung");
        // The settings have to be in place before the contract is opened and the row appended.
        // Rows of the previous pass are removed first, or the third case would find two MODELL
        // rows.
        exec(QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE GRUPPE='NHK'"));
        if (f.modell) {
            exec(QStringLiteral(
                     "INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('NHK', %1, 'MODELL', '%2')")
                     .arg(++zeile)
                     .arg(QLatin1String(f.modell)));
            exec(QStringLiteral(
                     "INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('NHK', %1, 'FLAECHE', '%2')")
                     .arg(++zeile)
                     .arg(QLatin1String(f.flaeche)));
        }
        oeffnen();
        // The row is appended but not posted, so the values checked below are those present as
        // soon as a new building is begun.
        g().append();
        EXPECT_EQ(F(g(), "ID_VERTRAGSDATEN").asInteger(), dm->Offene_Vertrags_ID());
        // Only the first element names std::pair; it fixes the list's type as const char * and
        // int, and the shorter braces after it convert to that.
        for (const auto &[spalte, erwartet] : {std::pair {"HAUPTGEBAEUDE", 0},
                                               {"CHECK_FOLGENUTZUNG", 1},
                                               {"RND_AUS_ASSISTENT", 0},
                                               {"ZUSEINFLUSS_FLAG", 0},
                                               {"BBW_ART", 1},
                                               {"BBZ_ART", 1},
                                               {"BEW_ART", 1},
                                               {"BEZ_ART", 1},
                                               {"NHK_ZUAB_ART", 2},
                                               {"ENERGIEBEDARF_NACH", 0},
                                               {"NHK_BASISTABELLE", f.basistabelle},
                                               {"NHK_BASISJAHR", f.basisjahr},
                                               {"NHK_BERART", f.berart}}) {
            // Tested apart from the value, so that a column left empty cannot pass for one that is
            // expected to hold 0.
            EXPECT_FALSE(F(g(), spalte).isNull()) << spalte;
            EXPECT_EQ(F(g(), spalte).asInteger(), erwartet) << spalte;
        }
        EXPECT_GT(F(g(), "ID").asInteger(), 0);
        // The text is the same in all three cases although NHK_BERART is 2, 1 and 0, so it does
        // not depend on that column.
        EXPECT_EQ(F(g(), "CALC_STR_BERART").asString(), QStringLiteral("differenziert"));
        // The unfinished row is dropped before the contract closes; the next pass opens it again
        // under its own settings.
        g().cancel();
        dm->Close_Vertragsdaten();
    }
}

TEST_F(GebaeudeTest, DesignationBecomesTheSubsequentUse)
{
    oeffnen();
    neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("Wohnhaus")}});
    EXPECT_EQ(F(g(), "FOLGENUTZUNG").asString(), QStringLiteral("Wohnhaus"));
    // without the tick the subsequent use stays as entered
    setze(g(), {{"CHECK_FOLGENUTZUNG", 0},
                {"FOLGENUTZUNG", QStringLiteral("Lager")},
                {"BEZEICHNUNG", QStringLiteral("Halle")}});
    // Read from the table and not from the field, which proves that the post itself left "Lager"
    // alone while the designation changed to "Halle".
    EXPECT_EQ(wert(QStringLiteral("SELECT FOLGENUTZUNG FROM GEBAEUDE WHERE ID=:ID"), F(g(), "ID").value()).toString(),
              QStringLiteral("Lager"));
}

TEST_F(GebaeudeTest, GrossVolumeWithAndWithoutRoofPitch)
{
    struct Fall {
        double neigung;
        QVariant kubus; // null: unchanged (the message)
        bool meldung;
    };
    // L 10, B 8, cellar 2.5, knee wall 0, 2 storeys of 2.75, roof 3
    const Fall faelle[] = {
        {0.0, 760.0, false}, // 10 × 8 × (2.5 + 5.5 + 3 / 2)
        {45.0, 800.0, false}, // roof height tan 45° × 8 / 2 = 4, the stored 3 is not used
        {90.0, QVariant(), true}, // no tangent: message, roof height cleared
    };
    oeffnen();
    // 111 is a marker no case can compute, so a KUBUS still at 111 means that the calculation
    // wrote nothing.
    neuesGebaeude({{"BRI_LAENGE", 10},
                   {"BRI_BREITE", 8},
                   {"BRI_HOEHE_KG", 2.5},
                   {"BRI_HOEHE_KNIESTOCK", 0},
                   {"BRI_ANZAHL_VG", 2},
                   {"BRI_HOEHE_VG", 2.75},
                   {"KUBUS", 111}});
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.neigung);
        // The stored roof height of 3 separates the first two cases: used at 45° as well, it would
        // give 760 again instead of 10 × 8 × (2.5 + 5.5 + 4 / 2) = 800.
        setze(g(), {{"BRI_DACHNEIGUNG", f.neigung}, {"BRI_HOEHE_DG", 3}, {"KUBUS", 111}});
        dialogs.messages.clear();
        gebaeude->Berechne_BRI();
        EXPECT_TRUE(g().isEditing()); // the dialog posts or cancels
        EXPECT_DOUBLE_EQ(F(g(), "KUBUS").asFloat(), f.kubus.isNull() ? 111.0 : f.kubus.toDouble());
        if (f.meldung) {
            // An assertion, because the next check takes the first message and needs the list not
            // to be empty.
            ASSERT_EQ(dialogs.texts(),
                      QStringList {QStringLiteral("Mit der eingegebenen Dachneigung läßt sich keine Höhe berechnen!")});
            EXPECT_EQ(dialogs.messages.first().type, MessageType::Information);
            EXPECT_TRUE(F(g(), "BRI_HOEHE_DG").isNull());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            // The height of 4 derived from the pitch of 45° goes into the volume only; the field
            // keeps the entered 3.
            EXPECT_DOUBLE_EQ(F(g(), "BRI_HOEHE_DG").asFloat(), 3.0);
        }
        // Drops what Berechne_BRI() left in the open edit, such as the roof height cleared at 90°,
        // so the next case starts from the posted row.
        g().cancel();
    }
}

TEST_F(GebaeudeTest, SpecialPartsSumByWayOfValuation)
{
    struct Fall {
        int art;
        const char *methode;
        const char *wert;
        int verfahren; // 0 itemised, 1 lump sum, 2 percentage
        double erwartet; // -1: unchanged
    };
    // Each kind has its own pair of columns for method and value. Kind 1 sums 1000 + 500; kind 4
    // has no rows and is set to 0, not left alone. With a lump sum or a percentage the value is
    // not a sum of rows, so it has to stay even where rows exist, as for kind 2.
    const Fall faelle[] = {{1, "BBW_ART", "BBW_WERT", 0, 1500.0},
                           {2, "BBZ_ART", "BBZ_WERT", 0, 700.0},
                           {2, "BBZ_ART", "BBZ_WERT", 2, -1},
                           {3, "BEW_ART", "BEW_WERT", 1, -1},
                           {4, "BEZ_ART", "BEZ_WERT", 0, 0.0}};
    oeffnen();
    const int id = neuesGebaeude();
    // rows of kinds 1 and 2, and of another building
    for (const auto &[art, w] : {std::pair {1, 1000.0}, {1, 500.0}, {2, 700.0}})
        ausfuehren(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_GEBAEUDE, ART, WERT) VALUES "
                                  "(GEN_ID(G_BAUTEILEINRICHTUNG, 1), %1, %2, %3)")
                       .arg(id)
                       .arg(art)
                       .arg(w));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert + QString::number(f.verfahren).toStdString());
        // 42 equals none of the sums, so it shows whether the value was overwritten.
        setze(g(), {{f.methode, f.verfahren}, {f.wert, 42.0}});
        // The summing call takes no argument: the kind opened here decides which rows are added
        // and which column receives the total, so opening has to come first.
        gebaeude->BauteilEinrichtung_Open(f.art);
        gebaeude->Summiere_Bauteile_Einrichtungen();
        EXPECT_DOUBLE_EQ(F(g(), f.wert).asFloat(), f.erwartet < 0 ? 42.0 : f.erwartet);
        gebaeude->BauteilEinrichtung_Close();
        g().cancel();
    }
    // a new row of the open kind is summed when it is posted
    setze(g(), {{"BBZ_ART", 0}});
    // Kind 2 already holds a row of 700, so the posted 300 must bring the total to 1000 without a
    // call of the summing method.
    gebaeude->BauteilEinrichtung_Open(2);
    data::Query &b = gebaeude->IBQuery_BauteilEinrichtung();
    b.append();
    F(b, "WERT").setAsFloat(300);
    b.post();
    // The test enters WERT alone; the kind and the building are filled in from what is open, which
    // ties the new row to the right total.
    EXPECT_EQ(F(b, "ART").asInteger(), 2);
    EXPECT_EQ(F(b, "ID_GEBAEUDE").asInteger(), id);
    EXPECT_DOUBLE_EQ(F(g(), "BBZ_WERT").asFloat(), 1000.0);
}

TEST_F(GebaeudeTest, SurchargeSumIsZeroWithoutRows)
{
    oeffnen();
    neuesGebaeude();
    ASSERT_TRUE(gebaeude->Open_NHK_Zuabschlag());
    gebaeude->Summiere_NHK_Zuabschlaege();
    // A SQL SUM over no rows is null, so the zero is checked as a stored value and not merely as
    // an empty field.
    EXPECT_FALSE(F(g(), "NHK_ZUABSCHL").isNull());
    EXPECT_DOUBLE_EQ(F(g(), "NHK_ZUABSCHL").asFloat(), 0.0);
    data::Query &z = gebaeude->IBQuery_NHK_ZUABSCHLAG();
    // A negative amount counts as a deduction: the posts take the sum from 0 to 1200 and then to
    // 1000, again without an explicit call.
    for (double w : {1200.0, -200.0}) {
        z.append();
        F(z, "WERT").setAsFloat(w);
        z.post();
    }
    EXPECT_DOUBLE_EQ(F(g(), "NHK_ZUABSCHL").asFloat(), 1000.0);
}

TEST_F(GebaeudeTest, IndexLookUpBeforeTheFirstRow)
{
    exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (1, 2010, 2, "
                        "'15.05.2010', 100.0, 90.5)"));
    exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (2, 2015, 2, "
                        "'15.05.2015', 110.3, 100.0)"));
    oeffnen();
    const QString t = QStringLiteral("N_BAUPREISINDEX_STD");
    struct Fall {
        QDate stichtag;
        QDate letzter;
        double b2010;
    };
    // The look-up takes the latest row on or before the key date. A date equal to a row's date
    // counts, 2014 falls back to 2010 although 2015 is nearer, and 2020 takes the last row. Before
    // the first row there is no date.
    const Fall faelle[] = {{QDate(2009, 12, 31), QDate(), 0.0},
                           {QDate(2010, 5, 15), QDate(2010, 5, 15), 100.0},
                           {QDate(2014, 1, 1), QDate(2010, 5, 15), 100.0},
                           {QDate(2020, 1, 1), QDate(2015, 5, 15), 110.3}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.stichtag.toString().toStdString());
        const QDate letzter = gebaeude->Letztes_Baupreisindex_Datum(t, f.stichtag);
        EXPECT_EQ(letzter, f.letzter);
        // The date found is passed straight on, so the first case also checks that an invalid date
        // gives the index 0 instead of an exception.
        EXPECT_DOUBLE_EQ(gebaeude->Lese_Baupreisindex(QStringLiteral("2010"), t, letzter), f.b2010);
    }
    // only the index tables are read, and only their base-year columns
    EXPECT_ANY_THROW(gebaeude->Letztes_Baupreisindex_Datum(QStringLiteral("GEBAEUDE"), QDate(2020, 1, 1)));
    // Table and date are ones that worked above with 2010, which leaves the base year as the cause
    // of the refusal.
    EXPECT_ANY_THROW(gebaeude->Lese_Baupreisindex(QStringLiteral("1800"), t, QDate(2010, 5, 15)));
}

TEST_F(GebaeudeTest, OneOperatingCostRecordPerBuilding)
{
    oeffnen();
    const int a = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("A")}});
    const int b = neuesGebaeude({{"BEZEICHNUNG", QStringLiteral("B")}});
    // Every move makes another building current and brings up its dependent records. Going back
    // and forth repeatedly would expose a record created per visit instead of per building.
    for (int i = 0; i < 3; ++i) {
        g().first();
        g().next();
    }
    const QString zaehle = QStringLiteral("SELECT COUNT(*) FROM BWK");
    // Counts the whole table, so the test depends on no other operating-cost rows being there.
    EXPECT_EQ(wert(zaehle).toInt(), 2);
    const QVariant bwkA = wert(QStringLiteral("SELECT ID_BWK FROM GEBAEUDE WHERE ID=:ID"), a);
    const QVariant bwkB = wert(QStringLiteral("SELECT ID_BWK FROM GEBAEUDE WHERE ID=:ID"), b);
    // Both have to be non-null before they are compared, since a null variant converts to 0 and
    // would look like an ordinary id.
    ASSERT_FALSE(bwkA.isNull());
    ASSERT_FALSE(bwkB.isNull());
    EXPECT_NE(bwkA.toInt(), bwkB.toInt());
    // the open operating-cost row is the current building's
    g().locate(QStringLiteral("ID"), a);
    EXPECT_EQ(F(gebaeude->IBQuery_BWK(), "ID").asInteger(), bwkA.toInt());
}

// Each building has one NHK 2010 record to edit; one the opening made for a
// building without one is not stored while nobody fills it (a save adds no
// empty record).
TEST_F(GebaeudeTest, ExactlyOneNhk2010RecordPerBuilding)
{
    oeffnen();
    const int a = neuesGebaeude();
    const int b = neuesGebaeude();
    for (int i = 0; i < 3; ++i) {
        g().first();
        g().next();
    }
    // The two tables differ on purpose: the NHK 2000 record is stored at once for each building,
    // while the NHK 2010 record exists only in the open query until it is filled.
    for (int id : {a, b}) {
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010 WHERE ID_GEBAEUDE=:ID"), id).toInt(), 0) << id;
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), id).toInt(), 1) << id;
    }
    // the record modules sit on the current building; every tick starts at 0
    g().locate(QStringLiteral("ID"), a);
    data::Query &nhk = DM_NHK2010()->IBQuery_NHK_2010();
    EXPECT_EQ(F(nhk, "ID_GEBAEUDE").asInteger(), a);
    EXPECT_EQ(DM_NHK2010()->ID_Gebaeude, a);
    EXPECT_EQ(F(nhk2000->IBQuery_NHK_2000(), "ID_GEBAEUDE").asInteger(), a);
    for (const char *s : {"CHECK_KORR1", "CHECK_KORR88", "CHECK_KORR9_TH", "CHECK_KORR99_TH", "CHECK_SONST2"})
        EXPECT_EQ(F(nhk, s).value(), QVariant(0)) << s;
    // Ticks at 0 and the building's id do not count as content, so the record is still taken as
    // empty.
    EXPECT_TRUE(DM_NHK2010()->Leerer_Satz());
    // once something is entered the record is stored, and opening it again
    // creates no second row
    setze(nhk, {{"GEBAEUDETYP", QStringLiteral("1.01")}});
    Post_DataSet(nhk);
    EXPECT_FALSE(DM_NHK2010()->Leerer_Satz());
    // Opening has to find the stored row for this building and use it; the count below would be 2
    // if it added another.
    EXPECT_TRUE(DM_NHK2010()->Open_NHK2010_Lookups(3, a));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM NHK_2010 WHERE ID_GEBAEUDE=:ID"), a).toInt(), 1);
}

TEST_F(GebaeudeTest, FictitiousYearWarningOnce)
{
    oeffnen();
    // Opened before the building exists and not opened again by the test, so the rows checked
    // further down show that the overview follows later posts.
    gebaeude->Open_Gebaeudeuebersicht();
    const int id = neuesGebaeude();
    // The fictitious year is set first, so that the change of the actual year meets a value that
    // can contradict it.
    setze(nhk2000->IBQuery_NHK_2000(), {{"BAUJAHR", 1960}});
    dialogs.messages.clear();
    // the question whether the fictitious year follows is answered No
    dialogs.answers << ModalResult::No;
    // One post brings two messages in this order: the question, then, because No keeps 1960 and
    // 1960 is before 1975, the warning.
    setze(g(), {{"BAUJAHR", 1975}});
    EXPECT_EQ(dialogs.texts(),
              (QStringList {QStringLiteral("Sie haben das Baujahr geändert.\r\nSoll das fiktive Baujahr auch geändert "
                                           "werden?"),
                            QStringLiteral("Das fiktive Baujahr ist älter als das eingegebene tatsächliche "
                                           "Baujahr. \r\nBitte heben Sie diesen Widerspruch auf.")}));
    // the post is not undone
    EXPECT_EQ(wert(QStringLiteral("SELECT BAUJAHR FROM GEBAEUDE WHERE ID=:ID"), id).toInt(), 1975);
    EXPECT_EQ(wert(QStringLiteral("SELECT BAUJAHR FROM NHK_2000 WHERE ID_GEBAEUDE=:ID"), id).toInt(), 1960);
    // the overview shows the building with both years
    data::Query &u = gebaeude->IBQueryGebBildschirm();
    ASSERT_FALSE(u.isEmpty());
    EXPECT_EQ(F(u, "ID").asInteger(), id);
    EXPECT_EQ(F(u, "BAUJAHR_TATS").asInteger(), 1975);
    EXPECT_EQ(F(u, "BAUJAHR_FIKTIV").asInteger(), 1960);
    EXPECT_EQ(F(u, "CALC_HAUPTGEBAEUDE").asString(), QStringLiteral("Nein"));
    // an older actual year is no contradiction
    dialogs.messages.clear();
    dialogs.answers << ModalResult::No;
    setze(g(), {{"BAUJAHR", 1950}});
    // The single message is the question: the fictitious 1960 is later than 1950, so no warning
    // follows.
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// A closed contract opened read-only whose buildings have no NHK 2000
// record (none is written there): the overview lists them all without a
// message, the fictitious year empty.
TEST_F(GebaeudeTest, OverviewOfAReadOnlyContractWithoutNhk2000Records)
{
    // Written by plain SQL before the contract is opened, so the buildings do not pass through the
    // module, which would give them NHK 2000 records.
    exec(QStringList {
        QStringLiteral(
            "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, VERTRAGABGESCHLOSSEN) VALUES (62, 62, 2012, "
            "2, 1)"),
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, BAUJAHR, HAUPTGEBAEUDE) VALUES (621, 62, "
            "'Wohnhaus', 1961, 1)"),
        QStringLiteral(
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, BAUJAHR, HAUPTGEBAEUDE) VALUES (622, 62, "
            "'Garage', 1975, 0)")});
    ASSERT_TRUE(dm->Open_Vertragsdaten(62, true)) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(gebaeude->Open_Gebaeude());
    gebaeude->Open_Gebaeudeuebersicht();
    data::Query &u = gebaeude->IBQueryGebBildschirm();
    EXPECT_EQ(u.recordCount(), 2);
    // The overview has to stand on the same building as the main query, not just hold the same
    // rows.
    EXPECT_EQ(F(u, "ID").asInteger(), F(g(), "ID").asInteger());
    EXPECT_TRUE(F(u, "BAUJAHR_FIKTIV").isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(GebaeudeTest, ContractWithoutBuildings)
{
    oeffnen();
    EXPECT_TRUE(g().isActive());
    EXPECT_TRUE(g().isEmpty());
    // The rental units are opened even without a building, whereas the operating costs stay closed
    // because they need a current one.
    EXPECT_TRUE(gebaeude->IBQuery_Mieteinheiten().isActive());
    EXPECT_FALSE(gebaeude->IBQuery_BWK().isActive());
    // Whether the module exists is asked first, so DM_NHK2010() is reached only if it does; a
    // missing module and a closed query are both accepted.
    EXPECT_FALSE(Assigned_DM_NHK2010() && DM_NHK2010()->IBQuery_NHK_2010().isActive());
    // Closing the contract has to close the building queries with it; the test does not close them
    // itself.
    dm->Close_Vertragsdaten();
    EXPECT_FALSE(g().isActive());
    EXPECT_FALSE(gebaeude->IBQuery_Sachwert().isActive());
}
