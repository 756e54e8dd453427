// The copy of a contract: the parts each option takes, the operating costs
// that stay with their own record, and a failed copy that leaves nothing.

#include "contract/vertragskopie.h"
#include "platform/data/memorydataset.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qz;
using namespace qz::test;
using qz::contract::TVertragKopierer;

namespace {

// Stores one source contract under key 9000, copies it with TVertragKopierer and then queries the
// tables for what arrived under the new key. quelle() has to run before kopiere(), because the
// copy reads the rows stored there; the object type passed to it decides which parts the copy may
// take. A successful copy returns the new contract's key, a failed one returns -1 and leaves the
// reason in k.Fehler, and the tests check both outcomes against the same tables.
// LandwirtschaftKopieTest reuses the setup for two more object types. One test needs no database:
// it runs Kopiere_Datensatz and Kopiere_Feldwert on two datasets in memory.
class VertragskopieTest : public VertragsDatenbankTest
{
protected:
    // gtest calls this before each test body, so each test works on a dm of its own. The source
    // contract is not stored here, since the tests need it with different object types (2, 4, 5
    // and 19).
    void SetUp() override { dm = arbeitsplatz(); }

    // A contract of the object type with remarks, land register, parcel,
    // parties, an attachment, land row and two buildings (each with its
    // operating-cost record, the first with a rental unit of its own record).
    void quelle(int art)
    {
        // Parent rows are listed before the rows that refer to them, the remarks before the
        // contract and the BWK records before the costs and buildings. The costs differ per owner
        // so that a mix-up shows in a sum: record 9001 of 'Haus' holds 10 + 11 = 21, record 9002
        // of the rental unit holds 20, record 9003 of 'Garage' holds 30.
        const QStringList sql {
            "INSERT INTO MEMOFELDER (ID, TEXT) VALUES (9001, 'Vertragsbemerkung')",
            "INSERT INTO MEMOFELDER (ID, TEXT) VALUES (9002, 'Bodenbemerkung')",
            QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART, REG_NR_STR, REG_NR, REG_JAHR, ID_MEMO, FLAG_BEMERKUNG, "
                           "FLAG_ADRESSEN, BESONDERHEITEN_FLAG, USER_ERSTELLT, VERTRAGABGESCHLOSSEN) VALUES "
                           "(9000, %1, '17', 17, 2024, 9001, 1, 1, 1, 'Alt', 1)")
                .arg(art),
            "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBLATT) VALUES (9000, 9000, '812')",
            "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR, NOTIZ) VALUES (9000, 9000, '3', 'Notiz')",
            "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART, FLAECHE) VALUES (9000, 9000, 'Acker', 1200)",
            "INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, NACHNAME) VALUES (9000, 9000, 1, 1, "
            "'Kern')",
            "INSERT INTO KAEUFER_KONTAKT (ID, ID_KAEUFER_VERKAUEFER, ART, EINTRAG) VALUES (9000, 9000, 'Telefon', "
            "'0511')",
            "INSERT INTO ZUS_OBJEKTE (ID, ID_VERTRAGSDATEN, BEZ, EXTERN, PFAD, TYP, OBJEKT) VALUES (9000, 9000, "
            "'Foto', 0, '/x/haus.jpeg', 'jpe', x'FFD8FF00')",
            "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ID_BEMERKUNGEN) VALUES (9000, 9002)",
            "INSERT INTO GRDST_ABSCHLAG (ID, ID_VERTRAGSDATEN, BEZ) VALUES (9000, 9000, 'Hang')",
            "INSERT INTO LAGE_FL_SONSTIGE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (9000, 9000, 'Waldrand')",
            "INSERT INTO BWK (ID) VALUES (9001)",
            "INSERT INTO BWK (ID) VALUES (9002)",
            "INSERT INTO BWK (ID) VALUES (9003)",
            "INSERT INTO BETRIEBSKOSTEN (ID, ID_BWK, WERT1) VALUES (9001, 9001, 10)",
            "INSERT INTO BETRIEBSKOSTEN (ID, ID_BWK, WERT1) VALUES (9002, 9001, 11)",
            "INSERT INTO BETRIEBSKOSTEN (ID, ID_BWK, WERT1) VALUES (9003, 9002, 20)",
            "INSERT INTO BETRIEBSKOSTEN (ID, ID_BWK, WERT1) VALUES (9004, 9003, 30)",
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, ID_BWK) VALUES (9001, 9000, "
            "'Haus', 1, 9001)",
            "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, ID_BWK) VALUES (9002, 9000, "
            "'Garage', 0, 9003)",
            "INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, ID_BWK, NUTZUNG_PRIVAT) VALUES (9001, 9001, "
            "9000, "
            "9002, 1)",
            "INSERT INTO AUSSENANLAGEN (ID, ID_VERTRAGSDATEN, WERT) VALUES (9000, 9000, 5000)",
            "INSERT INTO SACHWERT (ID_VERTRAGSDATEN, GEBAEUDEWERT, AAN_WERT) VALUES (9000, 250000, 5000)",
        };
        exec(sql);
    }

    // The copy asks for number 18 of 2025 while the source is 17 of 2024, so a number or year
    // carried over unchanged would show. ANumberTakenMeanwhileStopsTheCopy depends on these two
    // values, because it occupies that very number beforehand.
    int kopiere(TVertragKopierer &k)
    {
        return k.Kopiere_Vertrag(9000, QStringLiteral("18"), -1, QStringLiteral("2025"));
    }
    // Puts the key in place of %1. toInt() turns a NULL into 0, so where NULL and 0 must be told
    // apart the query itself has to do it, with COUNT(column) or IS NULL.
    int anzahl(const QString &sql, int id) { return scalar(sql.arg(id)).toInt(); }

    // The copiers are built on the database of this object, so it has to outlive them. They are
    // locals of the test bodies and are gone before the fixture is destroyed.
    std::unique_ptr<TDM_Datenbanken> dm;
};

} // namespace

// Goes through the copy table by table, following its own keys from the contract down to the
// operating costs, and at the end looks at the source again.
TEST_F(VertragskopieTest, EveryOptionCopiesTheWholeContract)
{
    quelle(2);
    // taken over from a unit of the valuation database: the copy is not
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET WEDB_EINHEIT = 30 WHERE ID = 9000"));
    TVertragKopierer k(dm->IBDatabase_Quendra);
    k.Setze_Alle_Optionen(true);
    // Expected in USER_ERSTELLT of the copy, where the source has 'Alt'.
    k.Benutzer = QStringLiteral("Meier");
    const int neu = kopiere(k);
    // Stops the test here on failure, since the queries below would otherwise look for a contract
    // with key -1. The copier's own message goes into the test output.
    ASSERT_GT(neu, 0) << k.Fehler.toStdString();
    ASSERT_NE(neu, 9000);
    // Four columns are joined into one string. In SQL a NULL operand makes the whole concatenation
    // NULL, so a single column left unset already fails the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT REG_NR_STR || '/' || REG_JAHR || '/' || REG_NR || '/' || USER_ERSTELLT "
                                    "FROM VERTRAGSDATEN WHERE ID = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("18/2025/18/Meier"));
    // The source is marked as concluded with 1; the copy has to start as an open contract.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT VERTRAGABGESCHLOSSEN FROM VERTRAGSDATEN WHERE ID = %1"), neu), 0);
    // COUNT over a column counts its non-NULL values, so 0 means that the unit number 30 set above
    // was not taken along.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(WEDB_EINHEIT) FROM VERTRAGSDATEN WHERE ID = %1"), neu), 0);
    // remarks are copies of their own
    const int memo = anzahl(QStringLiteral("SELECT ID_MEMO FROM VERTRAGSDATEN WHERE ID = %1"), neu);
    // If the copy shared memo 9001 with the source, editing the remark of one contract would
    // change the other.
    EXPECT_NE(memo, 9001);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEXT FROM MEMOFELDER WHERE ID = %1").arg(memo)).toString(),
              QStringLiteral("Vertragsbemerkung"));
    // The same holds for the remark of the land row, which in the source is memo 9002.
    EXPECT_NE(anzahl(QStringLiteral("SELECT ID_BEMERKUNGEN FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1"), neu), 9002);
    // land register, parcel with its note; uses only for agricultural land
    EXPECT_EQ(scalar(QStringLiteral("SELECT F.NOTIZ FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                    "WHERE G.ID_VERTRAGSDATEN = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("Notiz"));
    // The source parcel does have a use ('Acker', 1200), so the 0 comes from object type 2.
    // LandwirtschaftKopieTest expects the same row to be copied for types 4 and 19.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN N JOIN FLURSTUECKE F ON F.ID = N.ID_FLURSTUECKE "
                                    "JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE G.ID_VERTRAGSDATEN = %1"),
                     neu),
              0);
    // parties with contacts, attachment with its stored contents
    EXPECT_EQ(
        anzahl(QStringLiteral("SELECT COUNT(*) FROM KAEUFER_KONTAKT K JOIN KAEUFER_VERKAUEFER P ON P.ID = "
                              "K.ID_KAEUFER_VERKAUEFER WHERE P.ID_VERTRAGSDATEN = %1 AND P.NUMMER = 1 AND P.ART = 1"),
               neu),
        1);
    // The contents are compared byte by byte. They end in a zero byte, so handling them as a
    // zero-terminated string would lose the last one.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT OBJEKT FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN = %1").arg(neu)).toByteArray(),
        QByteArray::fromHex("FFD8FF00"));
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN = %1"), neu), 1);
    // buildings, each operating cost with the record of its owner
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1"), neu), 2);
    // 10 + 11 from the two rows of record 9001. The sum alone would also come out right if the
    // copied building still pointed at 9001; the check of the ID_BWK values further down rules
    // that out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(B.WERT1) FROM BETRIEBSKOSTEN B JOIN GEBAEUDE G ON G.ID_BWK = B.ID_BWK "
                                    "WHERE G.ID_VERTRAGSDATEN = %1 AND G.BEZEICHNUNG = 'Haus'")
                         .arg(neu))
                  .toDouble(),
              21.0);
    // The rental unit has its own record 9002 with a single cost of 20. A sum of 21 or 41 would
    // mean that the costs of the building had got into it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(B.WERT1) FROM BETRIEBSKOSTEN B JOIN MIETEINHEITEN M ON M.ID_BWK = "
                                    "B.ID_BWK WHERE M.ID_VERTRAGSDATEN = %1")
                         .arg(neu))
                  .toDouble(),
              20.0);
    // Joins the copied unit to its building through the new key, so it also shows that the unit
    // hangs on the copied building. The 1 stands for 'Haus', the one building with a unit, and
    // both records have to differ from those of the source.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE G JOIN MIETEINHEITEN M ON M.ID_GEBAEUDE = G.ID "
                                    "WHERE G.ID_VERTRAGSDATEN = %1 AND G.ID_BWK <> 9001 AND M.ID_BWK <> 9002"),
                     neu),
              1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT GEBAEUDEWERT FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1").arg(neu)).toDouble(),
        250000.0);
    // the source keeps its rows
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM BETRIEBSKOSTEN WHERE ID_BWK = %1"), 9001), 2);
}

// Switches on just three options and expects the rest to stay behind, including the flags and
// references that would point at parts not copied.
TEST_F(VertragskopieTest, OptionsLeaveTheirParts)
{
    quelle(2);
    TVertragKopierer k(dm->IBDatabase_Quendra);
    k.Boden = true;
    k.Sachwert = true;
    k.Sachwert_Aussenanlagen = true;
    const int neu = kopiere(k);
    ASSERT_GT(neu, 0) << k.Fehler.toStdString();
    // A query with %1 for the key of the copy, and the count it has to give.
    struct Fall {
        const char *sql;
        int soll;
    };
    // Conditions inside the queries tell a row that is missing from a row copied with empty
    // columns. The parcel, for example, is copied but its note is NULL, as is the remark of the
    // land row. In SACHWERT the 5000 of the outside facilities stays, because
    // Sachwert_Aussenanlagen is set, while the building value of 250000 is dropped along with the
    // buildings.
    const Fall faelle[] = {
        {"SELECT COUNT(*) FROM VERTRAGSDATEN WHERE ID = %1 AND ID_MEMO IS NULL AND FLAG_BEMERKUNG IS NULL AND "
         "FLAG_ADRESSEN IS NULL AND BESONDERHEITEN_FLAG IS NULL",
         1},
        {"SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE G.ID_VERTRAGSDATEN = %1 "
         "AND F.NOTIZ IS NULL",
         1},
        {"SELECT COUNT(*) FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1 AND ID_BEMERKUNGEN IS NULL", 1},
        {"SELECT COUNT(*) FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN = %1", 0},
        {"SELECT COUNT(*) FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN = %1", 0},
        {"SELECT COUNT(*) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1", 0},
        {"SELECT COUNT(*) FROM AUSSENANLAGEN WHERE ID_VERTRAGSDATEN = %1", 1},
        {"SELECT COUNT(*) FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1 AND GEBAEUDEWERT IS NULL AND AAN_WERT = 5000", 1},
    };
    // EXPECT lets the remaining cases run after a failure, and the streamed query tells which case
    // it was.
    for (const Fall &f : faelle)
        EXPECT_EQ(anzahl(QString::fromLatin1(f.sql), neu), f.soll) << f.sql;
}

// Uses object type 5 with the same two buildings in the source.
TEST_F(VertragskopieTest, CondominiumTakesTheFirstBuildingOnly)
{
    quelle(5);
    TVertragKopierer k(dm->IBDatabase_Quendra);
    k.Setze_Alle_Optionen(true);
    const int neu = kopiere(k);
    ASSERT_GT(neu, 0) << k.Fehler.toStdString();
    // LIST joins the names of the rows found with commas, so a second copied building would give a
    // string with both names. 'Haus' has the lower key and is also the one with HAUPTGEBAEUDE = 1,
    // so the result does not tell which of the two the choice goes by.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(BEZEICHNUNG) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1").arg(neu))
                  .toString(),
              QStringLiteral("Haus"));
}

// Agricultural land (4) and other areas (19) keep the land row, the uses of
// the parcels and the other location features; they have no deductions and
// no buildings.
class LandwirtschaftKopieTest : public VertragskopieTest, public ::testing::WithParamInterface<int>
{ };

// Runs once for each object type given at the instantiation below, with all options on, so what is
// absent from the copy is absent because of the type.
TEST_P(LandwirtschaftKopieTest, TakesLandRowUsesAndOtherAreasButNoDeductions)
{
    const int art = GetParam();
    quelle(art);
    TVertragKopierer k(dm->IBDatabase_Quendra);
    k.Setze_Alle_Optionen(true);
    const int neu = kopiere(k);
    ASSERT_GT(neu, 0) << k.Fehler.toStdString();
    // Kind of use and area are part of the condition, so a use row copied without its contents
    // counts as missing.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM NUTZUNGEN N JOIN FLURSTUECKE F ON F.ID = "
                                    "N.ID_FLURSTUECKE JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                    "G.ID_VERTRAGSDATEN = %1 AND N.NUTZUNGSART = 'Acker' AND N.FLAECHE = 1200"),
                     neu),
              1);
    struct Fall {
        const char *tabelle;
        int soll;
    };
    // quelle() stores a row in every one of these tables, so a 0 means that the copier left the
    // part out and not that the source had none.
    const Fall faelle[] = {{"GRUNDBUCH", 1},    {"KAEUFER_VERKAUEFER", 1}, {"ZUS_OBJEKTE", 1},
                           {"UNBEBAURLAND", 1}, {"LAGE_FL_SONSTIGE", 1},   {"GRDST_ABSCHLAG", 0},
                           {"GEBAEUDE", 0},     {"SACHWERT", 0},           {"AUSSENANLAGEN", 0}};
    // The two-argument arg() replaces both places in one pass: %1 becomes the table name and %2
    // becomes the text "%1", which anzahl() then fills with the key. Two chained arg() calls would
    // treat the inserted "%1" as a place to fill.
    for (const Fall &f : faelle)
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_VERTRAGSDATEN = %2")
                             .arg(QString::fromLatin1(f.tabelle), QStringLiteral("%1")),
                         neu),
                  f.soll)
            << f.tabelle;
    EXPECT_EQ(scalar(QStringLiteral("SELECT M.TEXT FROM UNBEBAURLAND U JOIN MEMOFELDER M ON M.ID = "
                                    "U.ID_BEMERKUNGEN WHERE U.ID_VERTRAGSDATEN = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("Bodenbemerkung"));
}

// Gives two runs of the test, for type 4 and for type 19. Another type with the same parts can be
// added to the values here.
INSTANTIATE_TEST_SUITE_P(Vertragskopie, LandwirtschaftKopieTest, ::testing::Values(4, 19));

// Breaks the copy off at four different tables, so that more or fewer rows have been written by
// then, and compares the row counts with those from before.
TEST_F(VertragskopieTest, AFailedCopyLeavesNothing)
{
    quelle(2);
    const char *tabellen[] = {"VERTRAGSDATEN", "MEMOFELDER",    "ZUS_OBJEKTE", "BWK",
                              "GEBAEUDE",      "MIETEINHEITEN", "SACHWERT",    "VERGLEICHSWERT"};
    // Counts whole tables instead of rows of one contract, because a failed copy returns no key to
    // search for.
    auto stand = [&] {
        QStringList s;
        for (const char *t : tabellen)
            s << scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toString();
        return s;
    };
    // Taken once after quelle(). Each round is held against the same counts, so rows left by an
    // earlier round would show in the later ones as well.
    const QStringList vorher = stand();
    for (const char *fehler : {"MEMOFELDER", "GEBAEUDE", "BETRIEBSKOSTEN", "SACHWERT"}) {
        TVertragKopierer k(dm->IBDatabase_Quendra);
        k.Setze_Alle_Optionen(true);
        // The copier calls this with the name of a table, and the exception thrown here stands in
        // for a failing write. kopiere() must not let it out: the result is -1 and the exception's
        // text ends up in k.Fehler.
        k.Vor_Tabelle = [fehler](const QString &t) {
            if (t == QLatin1String(fehler))
                throw std::runtime_error("Schreibfehler");
        };
        EXPECT_EQ(kopiere(k), -1) << fehler;
        EXPECT_EQ(k.Fehler, QStringLiteral("Schreibfehler"));
        EXPECT_EQ(stand(), vorher) << fehler;
    }
    // a source that does not exist
    TVertragKopierer k(dm->IBDatabase_Quendra);
    // No contract has the key 4711. The call has to report this with -1 as well, without leaving a
    // half-made contract.
    EXPECT_EQ(k.Kopiere_Vertrag(4711, QStringLiteral("1"), -1, QStringLiteral("2025")), -1);
    EXPECT_EQ(stand(), vorher);
}

// Checks the two helper functions for single rows and single fields without a database.
TEST(Kopiere_Datensatz, CopiesTheDataColumnsTheTargetHasButTheExcludedOnes)
{
    data::MemoryDataSet quelle;
    data::MemoryDataSet ziel;
    for (data::MemoryDataSet *ds : {&quelle, &ziel}) {
        ds->addFieldDef(QStringLiteral("ID"), data::FieldType::Integer);
        ds->addFieldDef(QStringLiteral("BEZ"), data::FieldType::String, 50);
        ds->addFieldDef(QStringLiteral("WERT"), data::FieldType::Float);
    }
    // This column exists in the source alone; copying has to pass over it instead of failing on
    // the unknown name.
    quelle.addFieldDef(QStringLiteral("NUR_QUELLE"), data::FieldType::Integer);
    quelle.open();
    ziel.open();
    // WERT is deliberately not set, so the source row carries a NULL to be copied.
    quelle.append();
    quelle.fieldByName(QStringLiteral("ID")).setAsInteger(7);
    quelle.fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Garage"));
    quelle.fieldByName(QStringLiteral("NUR_QUELLE")).setAsInteger(1);
    quelle.post();

    // an empty target gets a row; the excluded key stays its own, NULL stays NULL
    qz::contract::Kopiere_Datensatz(quelle, ziel, {QStringLiteral("id")});
    // The excluded column was given as "id" and the field is called "ID", so names are matched
    // without regard to case. The row is also expected to be posted already, hence the check that
    // the target is no longer editing.
    ASSERT_EQ(ziel.recordCount(), 1);
    EXPECT_FALSE(ziel.isEditing());
    EXPECT_TRUE(ziel.fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_EQ(ziel.fieldByName(QStringLiteral("BEZ")).asString(), QStringLiteral("Garage"));
    EXPECT_TRUE(ziel.fieldByName(QStringLiteral("WERT")).isNull());

    // Puts a 3 into WERT first; only then can the copy of a NULL below be told from a field left
    // alone.
    ziel.edit();
    ziel.fieldByName(QStringLiteral("WERT")).setAsFloat(3);
    ziel.post();
    qz::contract::Kopiere_Feldwert(quelle, ziel, QStringLiteral("NUR_QUELLE")); // not in the target: nothing
    // Kopiere_Feldwert() writes into the current row, so the caller opens the edit and ends it.
    // The NULL of the source has to replace the 3.
    ziel.edit();
    qz::contract::Kopiere_Feldwert(quelle, ziel, QStringLiteral("WERT"));
    EXPECT_TRUE(ziel.fieldByName(QStringLiteral("WERT")).isNull());
    ziel.cancel();
}

// The number the dialog checked may be taken before the copy is stored: the
// copy checks it again under the year's lock and leaves nothing then.
TEST_F(VertragskopieTest, ANumberTakenMeanwhileStopsTheCopy)
{
    quelle(2);
    // The text '018' differs from the requested '18' but the number is 18 in both. The copy has to
    // be refused all the same, so comparing the texts alone would not do.
    exec(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR) VALUES (9100, '018', 18, 2025)"));
    // Counted after the competing contract is stored, so it covers the source and that contract.
    const int vorher = scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt();
    TVertragKopierer k(dm->IBDatabase_Quendra);
    k.Setze_Alle_Optionen(true);
    EXPECT_EQ(kopiere(k), -1);
    // This text is shown to the clerk. It names the number as requested, 18/2025, and not in the
    // '018' spelling of the other contract.
    EXPECT_EQ(k.Fehler, QStringLiteral("Die Reg.-Nr. 18/2025 ist inzwischen an einem anderen Arbeitsplatz vergeben "
                                       "worden."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), vorher);
    // another number of the year goes through
    EXPECT_GT(k.Kopiere_Vertrag(9000, QStringLiteral("19"), -1, QStringLiteral("2025")), 0);
}
