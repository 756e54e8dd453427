// The hit list of a search, the selection list, the session's selection
// table and the reading of field-selection values.

#include "core/db_utils.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/clientdataset.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/trefferliste.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace qz;

namespace {

// Gives each test its own seeded database, a program window and recorded dialogs. The tests create
// their own TDM_Datenbanken, while admin is a second connection that prepares rows and reads back
// what dm has written. Contracts 1, 2, 3 and 5 belong to 2023 and contract 4 to 2022, and the
// expected hit lists build on that.
class SucheTest : public ::testing::Test
{
protected:
    SucheTest()
        : window(db.folder())
    {
        // With this switch on, the window keeps the statements shown in gezeigt, where the first
        // test reads them.
        window.sqlZeigen = true;
        // The file gets its new name before admin opens it, and admin then connects under that
        // name.
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
        admin.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        admin.open();
        // The catalogue rows are written with MATCHING (ID), so a row the schema already brings is
        // overwritten instead of breaking the key. The register numbers 3, 1, 2, 9 and 4 differ
        // from the order of the IDs, which lets a sort by REG_NR be told from the order as loaded.
        // Contracts 2 and 3 share the same GEMEINBEDARF_FELD_1 and differ in the flag.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (7, 'GAA Nord') MATCHING (ID)",
                 "UPDATE OR INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (1, 'unbebaut') MATCHING (ID)",
                 "UPDATE OR INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (2, 'bebaut') MATCHING (ID)",
                 "UPDATE OR INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (11, 'Bauplatz', "
                 "1) "
                 "MATCHING (ID)",
                 "UPDATE OR INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (21, "
                 "'Reihenhaus', 2) "
                 "MATCHING (ID)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG, "
                 "VIEW_TEILMARKT, "
                 "VIEW_OBJEKTART, GEMEINBEDARF_FLAG, GEMEINBEDARF_FELD_1, URKUNDENNR) VALUES (1, '3', 3, 2023, 7, 1, "
                 "11, 0, "
                 "NULL, 'U-1')",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG, "
                 "VIEW_TEILMARKT, "
                 "VIEW_OBJEKTART, GEMEINBEDARF_FLAG, GEMEINBEDARF_FELD_1) VALUES (2, '1', 1, 2023, 7, 2, 21, 1, 3)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG, "
                 "VIEW_TEILMARKT, "
                 "VIEW_OBJEKTART, GEMEINBEDARF_FLAG, GEMEINBEDARF_FELD_1) VALUES (3, '2', 2, 2023, 7, 2, 21, 0, 3)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                 "VALUES (4, '9', 9, 2022, 7)",
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                 "VALUES (5, '4', 4, 2023, 7)",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
    }

    // The rows of STATISTIK_TEMP of a session, as contract IDs.
    QList<int> auswahl(int session)
    {
        // A new transaction for each call lets the query see what dm's connection has committed up
        // to that moment.
        fb::Transaction t(&admin);
        t.start();
        fb::Statement s(&admin, &t);
        // The sorted result makes the comparison independent of the order in which the rows were
        // inserted.
        s.setSql(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM STATISTIK_TEMP WHERE ID_SESSION = :S ORDER BY 1"));
        s.param(QStringLiteral("S")).setValue(session);
        s.execute();
        QList<int> ids;
        while (!s.eof()) {
            ids << static_cast<int>(s.asInteger(0));
            s.next();
        }
        s.close();
        t.commit();
        return ids;
    }

    // The field-selection catalogue: created here when the schema does not
    // bring it yet.
    void feldauswahlKatalog()
    {
        // Each table is checked on its own, so a schema that brings just one of them works too.
        // The grant opens a table created by admin to the user QZDBUSER.
        if (!Table_Exists(admin, QStringLiteral("N_FELDAUSWAHL_TABELLEN"))) {
            admin.executeImmediate(QStringLiteral(
                "CREATE TABLE N_FELDAUSWAHL_TABELLEN (ID INTEGER NOT NULL PRIMARY KEY, ID_N_FELDAUSWAHL_TABELLEN "
                "INTEGER, "
                "JOIN_ANWEISUNG VARCHAR(255), ORDER_ANWEISUNG VARCHAR(255), WHERE_ANWEISUNG VARCHAR(255), "
                "PFLICHTTABELLE SMALLINT, TABELLE VARCHAR(50), TABELLE_AS VARCHAR(50), TABLE_PREFIX VARCHAR(20), "
                "EIGENE_ID SMALLINT, RELATION SMALLINT)"));
            admin.executeImmediate(QStringLiteral("GRANT ALL ON N_FELDAUSWAHL_TABELLEN TO QZDBUSER"));
        }
        if (!Table_Exists(admin, QStringLiteral("N_FELDAUSWAHL_FELD"))) {
            admin.executeImmediate(QStringLiteral(
                "CREATE TABLE N_FELDAUSWAHL_FELD (ID INTEGER NOT NULL PRIMARY KEY, ID_N_FELDAUSWAHL_TABELLEN INTEGER, "
                "BEZEICHNUNG VARCHAR(100), FELDNAME VARCHAR(50), ART INTEGER, REF_TABELLE VARCHAR(50), "
                "REF_FELD VARCHAR(50), REF_ERGEBNIS VARCHAR(50), SORT_ORDER INTEGER, MASKE VARCHAR(50), AKTIV "
                "SMALLINT)"));
            admin.executeImmediate(QStringLiteral("GRANT ALL ON N_FELDAUSWAHL_FELD TO QZDBUSER"));
        }
        // Table 1 is the root, table 2 its child with the order "kv.id desc", and table 3 names a
        // parent 99 that does not exist, for the error case. Field 11 shows the BEZ of a
        // referenced row instead of its own number. These are plain inserts with fixed IDs, so a
        // test can call this method once per database.
        for (const char *sql : {
                 "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG, ORDER_ANWEISUNG, "
                 "PFLICHTTABELLE, TABELLE, TABELLE_AS, TABLE_PREFIX, EIGENE_ID) VALUES (1, NULL, ' vertragsdaten ', "
                 "NULL, 1, "
                 "'VERTRAGSDATEN', 'VERTRAGSDATEN', 'VD_', 1)",
                 "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG, ORDER_ANWEISUNG, "
                 "PFLICHTTABELLE, TABELLE, TABELLE_AS, TABLE_PREFIX, EIGENE_ID) VALUES (2, 1, 'left outer join "
                 "kaeufer_verkauefer kv on kv.id_vertragsdaten = vertragsdaten.id', 'kv.id desc', 0, "
                 "'KAEUFER_VERKAUEFER', "
                 "'KV', 'KV_', 1)",
                 "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG, ORDER_ANWEISUNG, "
                 "PFLICHTTABELLE, TABELLE, TABELLE_AS, TABLE_PREFIX, EIGENE_ID) VALUES (3, 99, 'x', NULL, 0, 'X', 'X', "
                 "'X_', 0)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, ID_N_FELDAUSWAHL_TABELLEN, BEZEICHNUNG, FELDNAME, ART) "
                 "VALUES (10, 1, 'Urkundennummer', 'URKUNDENNR', 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, ID_N_FELDAUSWAHL_TABELLEN, BEZEICHNUNG, FELDNAME, ART, "
                 "REF_TABELLE, "
                 "REF_FELD, REF_ERGEBNIS) VALUES (11, 1, 'Gutachterausschuss', 'GUTACHTERAUSSCHUSSKENNUNG', 5, "
                 "'N_GUTACHTERAUSSCHUSSKENNUNG', 'ID', 'BEZ')",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, ID_N_FELDAUSWAHL_TABELLEN, BEZEICHNUNG, FELDNAME, ART) "
                 "VALUES (12, 2, 'Nachname', 'NACHNAME', 1)",
                 "INSERT INTO N_FELDAUSWAHL_FELD (ID, ID_N_FELDAUSWAHL_TABELLEN, BEZEICHNUNG, FELDNAME, ART) "
                 "VALUES (13, 3, 'Verwaist', 'X', 1)",
                 "INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, NACHNAME) VALUES (1, 1, 1, 0, "
                 "'Neu')",
                 "INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, NUMMER, ART, NACHNAME) VALUES (2, 1, 2, 0, "
                 "'Alt')",
             })
            admin.executeImmediate(QString::fromUtf8(sql));
    }

    // The IDs of the search list in its current order.
    static QList<int> ids(data::DataSet &ds)
    {
        // The walk moves the cursor and leaves it at the end; a caller that needs a certain row
        // has to locate it again.
        QList<int> result;
        ds.first();
        while (!ds.eof()) {
            result << ds.fieldByName(QStringLiteral("ID")).asInteger();
            ds.next();
        }
        return result;
    }

    // The declaration order counts: window is built from db.folder(), so db must come first. On
    // destruction admin goes first, while db still exists.
    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
    fb::Database admin;
};

// Builds the statement in five entries, with the condition at index 3, where the first test looks
// for it. The condition has to begin with AND because it follows the entry from Suche_Where(). The
// closing ORDER BY fixes the order as loaded, which the sorting test expects as 1, 2, 3, 5.
QStringList suchstatement(const QString &bedingung)
{
    return {QStringLiteral("SELECT ") + qz::search::Trefferliste::Suche_Felder(),
            QStringLiteral("FROM") + qz::search::Trefferliste::Suche_Tabellen() + QStringLiteral(" VERTRAGSDATEN"),
            qz::search::Trefferliste::Suche_Where(), bedingung, QStringLiteral("ORDER BY VERTRAGSDATEN.ID")};
}

} // namespace

TEST_F(SucheTest, OpensTheRepairedSearchWithItsTexts)
{
    TDM_Datenbanken dm;
    // The lists work on dm's database and the hit list is given both. Declared in this order, they
    // are destroyed before dm.
    TdmDBXNachschlagErweiterbareAuswahlfelder listen(dm.IBDatabase_Quendra);
    dm.Set_Auswahllisten(&listen);
    ASSERT_TRUE(dm.Check_Connection());
    search::Trefferliste treffer(*dm.SQLConnectionQuendra, *dm.IBTransaction_Liste, &listen, dm);
    // Collects each reported count, so the check below also shows that opening reports exactly
    // once.
    QList<int> anzahlen;
    treffer.Anzahl_Anzeigen = [&](int n) { anzahlen << n; };
    EXPECT_EQ(treffer.Anzahl(), 0); // closed
    EXPECT_EQ(treffer.Treffer(), nullptr);
    EXPECT_TRUE(treffer.Anweisung().isEmpty());

    // the bracket fault ")/))" of the search engine is repaired before the
    // statement runs (as written it would not)
    treffer.Oeffnen(suchstatement(QStringLiteral("AND ((VERTRAGSDATEN.REG_JAHR IN (2023)/))")));
    // Anweisung() returns the statement as repaired, not as passed in: the slash is gone and the
    // three brackets stay.
    EXPECT_EQ(treffer.Anweisung()[3], QStringLiteral("AND ((VERTRAGSDATEN.REG_JAHR IN (2023)))"));
    // One opening shows one statement, and it is the repaired one.
    ASSERT_EQ(window.gezeigt.size(), 1);
    EXPECT_TRUE(window.gezeigt[0].contains(QStringLiteral("(2023)))")));
    EXPECT_EQ(treffer.Anzahl(), 4);
    EXPECT_EQ(anzahlen, QList<int> {4});
    // The transaction stays active as long as the list is open; Schliessen() ends it, as checked
    // further down.
    EXPECT_TRUE(dm.IBTransaction_Liste->isActive());

    struct Zeile {
        int id;
        const char *teilmarkt;
        const char *objektart;
    };
    // Contract 2 has the flag 1 and the field value 3, so the public-use text replaces its object
    // type "Reihenhaus". Contract 3 has the same value with the flag 0 and keeps its object type.
    // Contract 5 has NULL in both columns and gets empty texts.
    const Zeile zeilen[] = {
        {1, "unbebaut", "Bauplatz"},
        {2, "bebaut", "bleibende Gemeinbedarsfläche"}, // remaining public-use land
        {3, "bebaut", "Reihenhaus"}, // public use without its flag
        {5, "", ""}, // no sub-market
    };
    // The reference stays usable when the hit list is closed and opened again; the checks below go
    // on using it. Treffer() points to the same data set while the list is open and is null
    // otherwise.
    data::ClientDataSet &liste = treffer.Liste();
    EXPECT_EQ(treffer.Treffer(), &liste);
    for (const Zeile &z : zeilen) {
        SCOPED_TRACE(z.id);
        // Asserted, because the checks after it would otherwise read whatever row happens to be
        // current.
        ASSERT_TRUE(liste.locate(QStringLiteral("ID"), z.id));
        EXPECT_EQ(liste.fieldByName(QStringLiteral("STR_TEILMARKT")).asString(), QString::fromUtf8(z.teilmarkt));
        EXPECT_EQ(liste.fieldByName(QStringLiteral("STR_OBJEKTART")).asString(), QString::fromUtf8(z.objektart));
        // The loaded rows start out marked with 1.
        EXPECT_EQ(liste.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger(), 1);
        EXPECT_EQ(liste.fieldByName(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG")).asString(),
                  QStringLiteral("GAA Nord"));
    }
    // REG_NR is hidden but still part of the data, so the list can be sorted by it.
    EXPECT_FALSE(liste.fieldByName(QStringLiteral("REG_NR")).isVisible());
    // The year is shown without a thousands separator.
    EXPECT_EQ(liste.fieldByName(QStringLiteral("REG_JAHR")).displayText(), QStringLiteral("2023"));
    // the postcode fields take digits only
    EXPECT_TRUE(liste.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).onSetText != nullptr);

    // Closing undoes what opening set up: the count drops to 0, the pointer becomes null and the
    // transaction ends.
    treffer.Schliessen();
    EXPECT_EQ(treffer.Anzahl(), 0);
    EXPECT_EQ(treffer.Treffer(), nullptr);
    EXPECT_FALSE(dm.IBTransaction_Liste->isActive());

    // a statement without the committee's designation: the lookup field
    // of the list shows it
    treffer.Oeffnen(
        QStringList {QStringLiteral("SELECT ") + qz::search::Trefferliste::Suche_Felder().section(QLatin1Char(','), 1),
                     QStringLiteral("FROM VERTRAGSDATEN WHERE VERTRAGSDATEN.ID = 1")});
    // The section() call above drops the select list up to its first comma, so the column with the
    // committee's text is missing from this statement.
    ASSERT_EQ(treffer.Anzahl(), 1);
    data::Field &lookup = liste.fieldByName(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG"));
    // The field keeps its name but changes its kind, and its value now comes from the selection
    // list instead of the statement.
    EXPECT_EQ(lookup.fieldKind(), data::FieldKind::Lookup);
    EXPECT_EQ(lookup.asString(), QStringLiteral("GAA Nord"));
    // and back to a statement that brings it (an open list closes first)
    treffer.Oeffnen(suchstatement(QStringLiteral("AND VERTRAGSDATEN.ID = 1")));
    // The field is fetched by name again instead of through the earlier reference, since reopening
    // changes how it is provided.
    EXPECT_EQ(liste.fieldByName(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG")).fieldKind(), data::FieldKind::Data);
    treffer.Schliessen();
}

TEST_F(SucheTest, WithoutListsTheTextsStayEmptyAndTheCommitteeComesFromTheStatement)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    // The null pointer stands for a program without selection lists, and Set_Auswahllisten() is
    // not called either.
    search::Trefferliste treffer(*dm.SQLConnectionQuendra, *dm.IBTransaction_Liste, nullptr, dm);
    treffer.Oeffnen(suchstatement(QStringLiteral("AND VERTRAGSDATEN.ID = 2")));
    data::ClientDataSet &liste = treffer.Liste();
    ASSERT_EQ(treffer.Anzahl(), 1);
    // Contract 2 does have a sub-market, number 2, but its text would come from the lists. The
    // public-use text below needs no list because it follows from the flag and the field value of
    // the contract.
    EXPECT_EQ(liste.fieldByName(QStringLiteral("STR_TEILMARKT")).asString(), QString());
    EXPECT_EQ(liste.fieldByName(QStringLiteral("STR_OBJEKTART")).asString(),
              QStringLiteral("bleibende Gemeinbedarsfläche"));
    EXPECT_EQ(liste.fieldByName(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG")).asString(), QStringLiteral("GAA Nord"));
    // one committee column
    int spalten = 0;
    // Counted by hand because fieldByName() returns one field and would hide a second column of
    // the same name, such as a lookup field left beside the data field.
    for (int i = 0; i < liste.fieldCount(); ++i)
        if (liste.fieldAt(i).fieldName() == QLatin1String("LU_GUTACHTERAUSSCHUSSKENNUNG"))
            ++spalten;
    EXPECT_EQ(spalten, 1);
}

TEST_F(SucheTest, SortingReusesItsIndexesAndAddsOnePerNewOrder)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    search::Trefferliste treffer(*dm.SQLConnectionQuendra, *dm.IBTransaction_Liste, nullptr, dm);
    treffer.Oeffnen(suchstatement(QStringLiteral("AND VERTRAGSDATEN.REG_JAHR = 2023")));
    data::ClientDataSet &liste = treffer.Liste();

    // definitionen is the total number of indexes after the step, so it stays the same when an
    // existing index is used again.
    struct Schritt {
        const char *felder;
        bool aufsteigend;
        const char *index;
        int definitionen;
        QList<int> reihenfolge;
    };
    // Contracts 1, 2, 3 and 5 have the register numbers 3, 1, 2 and 4, hence 2, 3, 1, 5 in
    // ascending order. With the sub-market in front, contract 5 comes first because its value is
    // NULL, then contract 1 with 1, then 2 and 3, which share 2 and are ordered by number. Blanks
    // around the field names are ignored. The last step clears the index name but keeps the three
    // definitions.
    const Schritt schritte[] = {
        {"REG_NR", true, "AUT_1", 1, {2, 3, 1, 5}},
        {" REG_NR ", true, "AUT_1", 1, {2, 3, 1, 5}}, // the same index again
        {"REG_NR", false, "AUT_2", 2, {5, 1, 3, 2}}, // the opposite direction is a new one
        {"REG_NR", true, "AUT_1", 2, {2, 3, 1, 5}},
        {"VIEW_TEILMARKT;REG_NR", true, "AUT_3", 3, {5, 1, 2, 3}},
        {"  ", true, "", 3, {1, 2, 3, 5}}, // no fields: the order as loaded
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.felder);
        treffer.Sortieren(QString::fromLatin1(s.felder), s.aufsteigend);
        EXPECT_EQ(liste.indexName(), QString::fromLatin1(s.index));
        EXPECT_EQ(liste.indexDefs().size(), s.definitionen);
        EXPECT_EQ(ids(liste), s.reihenfolge);
    }
    // Entry 1 is AUT_2, made by the first descending step.
    EXPECT_TRUE(liste.indexDefs()[1].descending);
    EXPECT_TRUE(liste.indexDefs()[1].caseInsensitive);

    // a new opening starts without indexes
    treffer.Schliessen();
    treffer.Oeffnen(suchstatement(QStringLiteral("AND VERTRAGSDATEN.REG_JAHR = 2023")));
    // Without this reset the numbering would go on at AUT_4. After reopening, the first new order
    // gets AUT_1 again, even though it is a descending one.
    EXPECT_TRUE(liste.indexDefs().isEmpty());
    treffer.Sortieren(QStringLiteral("REG_NR"), false);
    EXPECT_EQ(liste.indexName(), QStringLiteral("AUT_1"));
}

TEST_F(SucheTest, InvertingTheChoiceKeepsTheCurrentRow)
{
    TDM_Datenbanken dm;
    // This data set lives in memory, so the test needs no Check_Connection().
    data::MemoryDataSet &wahl = *dm.MemoryData_Vertraege_Auswaehlen;
    dm.Invert_Druckflag(); // closed: nothing
    wahl.open();
    // The null variant stands for a row whose DRUCKFLAG was never set.
    const QVariant flags[] = {1, 0, QVariant()};
    for (int i = 0; i < 3; ++i) {
        wahl.append();
        wahl.fieldByName(QStringLiteral("ID")).setAsInteger(i + 1);
        wahl.fieldByName(QStringLiteral("DRUCKFLAG")).setValue(flags[i]);
        wahl.post();
    }
    // The cursor is put on the middle row, since staying on the first or last row could also be a
    // side effect of the walk through the data.
    wahl.locate(QStringLiteral("ID"), 2);
    dm.Invert_Druckflag();
    EXPECT_EQ(wahl.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // The rows were appended in ID order, so the list holds the inverted flags of contracts 1, 2
    // and 3.
    QList<int> danach;
    wahl.first();
    while (!wahl.eof()) {
        danach << wahl.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger();
        wahl.next();
    }
    // an empty choice counts as chosen
    EXPECT_EQ(danach, (QList<int> {0, 1, 0}));
}

TEST_F(SucheTest, SessionSelectionReplacesOnlyThisSessionsRows)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    const int s = dm.Session_ID;
    // The old row of this session is contract 4, which is in none of the expected selections. It
    // has to be gone after the first fill.
    admin.executeImmediate(
        QStringLiteral("INSERT INTO STATISTIK_TEMP (ID_SESSION, ID_VERTRAGSDATEN) VALUES (%1, 4)").arg(s));
    // A row under a different session number, checked again after each step, shows that the
    // replacement is limited to one session.
    admin.executeImmediate(
        QStringLiteral("INSERT INTO STATISTIK_TEMP (ID_SESSION, ID_VERTRAGSDATEN) VALUES (%1, 1)").arg(s + 1000));

    struct Fall {
        const char *statement;
        const char *warnung; // beginning of the warning, empty for none
        QList<int> auswahl;
    };
    // The cases build on each other and must keep their order: the second leaves {1, 2}, and the
    // two failing ones have to find exactly that afterwards. The first two also differ in form:
    // lower case with ORDER BY, and upper case with two tables and no ORDER BY.
    const Fall faelle[] = {
        {"select vertragsdaten.id from vertragsdaten where reg_jahr = 2023 order by vertragsdaten.id",
         "",
         {1, 2, 3, 5}},
        {"SELECT "
         "VERTRAGSDATEN.ID FROM"
         " N_GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSDATEN WHERE "
         "N_GUTACHTERAUSSCHUSSKENNUNG.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG AND VERTRAGSDATEN.ID < 3",
         "",
         {1, 2}},
        // SELECT ... INTO cannot be split: the selection stays
        {"select id into :x from vertragsdaten",
         "Die übergebene SQL-Anweisung konnte nicht zerlegt werden.\r\nselect id into",
         {1, 2}},
        // a failing insert is not committed: the old rows stay
        {"select vertragsdaten.id from vertragsdaten where gibtsnicht = 1",
         "Die Daten konnten nicht in die temporären Tabelle geschrieben werden.\r\nFehlermeldung:",
         {1, 2}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.statement);
        // Cleared for each step, so the expected count of one message refers to this call alone.
        dialogs.messages.clear();
        dm.Fill_Statistik_Temp(QString::fromUtf8(f.statement), s);
        const QString warnung = QString::fromUtf8(f.warnung);
        if (warnung.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].type, MessageType::Warning);
            // Only the beginning is compared, because the rest depends on the statement or on the
            // message of the database.
            EXPECT_TRUE(dialogs.messages[0].text.startsWith(warnung)) << dialogs.messages[0].text.toStdString();
        }
        EXPECT_EQ(auswahl(s), f.auswahl);
        EXPECT_EQ(auswahl(s + 1000), QList<int> {1}); // another program run's rows
    }
}

TEST_F(SucheTest, ReadsOneFieldSelectionValueOfOneContract)
{
    // The catalogue is filled before dm connects, through admin's own connection.
    feldauswahlKatalog();
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    struct Fall {
        int feld;
        int vertrag;
        const char *wert;
        const char *fehler;
    };
    // For field 12 the order "kv.id desc" delivers "Alt" with ID 2 first and "Neu" with ID 1 last,
    // so "Neu" remains. Field 99 has no catalogue row, which is why its message names table 0.
    // Field 13 exists, but its table 3 refers to the missing parent 99.
    const Fall faelle[] = {
        {10, 1, "U-1", nullptr},
        {10, 2, "", nullptr}, // NULL reads as empty
        {11, 1, "GAA Nord", nullptr}, // reference field through its join
        {12, 1, "Neu", nullptr}, // several rows: the last in the table's order wins
        {0, 1, "", nullptr}, // no field
        {99, 1, "", "Es wird auf eine nicht existierende Tabelle (0) verwiesen!"},
        {13, 1, "", "Übergeordnete Tabelle (99) konnte nicht gefunden werden."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.feld);
        // The old content shows that the call writes its result even when there is nothing to
        // read: NULL and field 0 both have to turn it into an empty text.
        QString wert = QStringLiteral("alt");
        QString fehler;
        // The message is kept for comparison and stays empty when nothing is thrown, so an
        // unexpected exception fails the case without ending the loop.
        try {
            dm.Get_Feldauswahl_Wert(f.feld, f.vertrag, wert);
        } catch (const qz::Exception &e) {
            fehler = e.message();
        }
        EXPECT_EQ(fehler, f.fehler ? QString::fromUtf8(f.fehler) : QString());
        // After an error the content of wert is not fixed, so it is compared just for the cases
        // that succeed.
        if (!f.fehler) {
            EXPECT_EQ(wert, QString::fromUtf8(f.wert));
        }
        // The table list has to be closed again after a failure as well as after a success.
        EXPECT_FALSE(dm.mdTabellenliste->isActive());
        // The call puts the one contract into this session's selection, and it is there even when
        // the field then turns out to be faulty. Field 0 is left out of this check.
        if (f.feld != 0) {
            EXPECT_EQ(auswahl(dm.Session_ID), QList<int> {f.vertrag});
        }
    }
    // Four of the seven calls show the wait message, as many as there are cases with an existing
    // field that can be read. No wait may stay open, not even after the two exceptions.
    EXPECT_EQ(dialogs.waits.count(QStringLiteral("Daten werden abgerufen.")), 4);
    EXPECT_EQ(dialogs.openWaits, 0);

    QString bezeichnung;
    dm.Get_Feldbezeichnung(11, bezeichnung);
    EXPECT_EQ(bezeichnung, QStringLiteral("Gutachterausschuss"));
    // The variable still holds the name of field 11, so an unknown field has to clear it.
    dm.Get_Feldbezeichnung(99, bezeichnung);
    EXPECT_EQ(bezeichnung, QString());
}

TEST_F(SucheTest, FieldStatementWithoutOrderEndsWithoutOrderBy)
{
    feldauswahlKatalog();
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    // The statement is built from the rows of mdTabellenliste, so the list has to be loaded first.
    // It stays open for the change of a row further down.
    dm.Lade_Tabellenliste();
    QStringList sql;
    // The values are those of catalogue field 11: table 1, kind 5, and a reference that reads BEZ
    // from the committee table by its ID.
    dm.Build_Feldauswahl_SQL(1, 5, sql, QStringLiteral("VD_GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("VD_"),
                             QStringLiteral("BEZ"), QStringLiteral("ID"), QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"),
                             QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("Gutachterausschuss"));
    // The referenced table is joined under its own name with V0 appended, and as an outer join, so
    // a contract without a committee is not lost. The join with STATISTIK_TEMP limits the rows to
    // the session's contracts, and the session number stays a parameter. Table 1 has no
    // ORDER_ANWEISUNG, so the where line is the last one.
    EXPECT_EQ(sql,
              (QStringList {
                  QStringLiteral("SELECT DISTINCT"),
                  QStringLiteral("VERTRAGSDATEN.ID AS VD_ID,"),
                  QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNGV0.BEZ AS VD_GUTACHTERAUSSCHUSSKENNUNG"),
                  QStringLiteral("FROM"),
                  QStringLiteral("VERTRAGSDATEN"),
                  QStringLiteral(" LEFT OUTER JOIN N_GUTACHTERAUSSCHUSSKENNUNG N_GUTACHTERAUSSCHUSSKENNUNGV0 ON "
                                 "N_GUTACHTERAUSSCHUSSKENNUNGV0.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG"),
                  QStringLiteral("  inner join STATISTIK_TEMP on STATISTIK_TEMP.id_vertragsdaten=vertragsdaten.id"),
                  QStringLiteral("where STATISTIK_TEMP.id_session=:IDSession"),
              }));

    // a chosen child brings its order and its parent
    ASSERT_TRUE(dm.mdTabellenliste->locate(QStringLiteral("ID"), 2));
    // Marks table 2 as chosen. The change reaches the row with post(), so that has to come before
    // the next build.
    dm.mdTabellenliste->edit();
    dm.mdTabellenliste->fieldByName(QStringLiteral("AUSWAHL")).setAsBoolean(true);
    dm.mdTabellenliste->post();
    // Kind 1 reads the column directly, so the three arguments for the reference stay empty.
    dm.Build_Feldauswahl_SQL(2, 1, sql, QStringLiteral("KV_NACHNAME"), QStringLiteral("KV_"), QString(), QString(),
                             QString(), QStringLiteral("NACHNAME"), QStringLiteral("Nachname"));
    // sql still held the first statement, so the third entry also shows that a build replaces the
    // list instead of appending to it. The ID of the parent comes before that of the child.
    EXPECT_EQ(sql.mid(0, 5),
              (QStringList {QStringLiteral("SELECT DISTINCT"), QStringLiteral("VERTRAGSDATEN.ID AS VD_ID,"),
                            QStringLiteral("KV.ID AS KV_ID,"), QStringLiteral("KV.NACHNAME AS KV_NACHNAME"),
                            QStringLiteral("FROM")}));
    // The order from the catalogue, "kv.id desc", appears in upper case. KV.ID is also among the
    // selected columns, as SELECT DISTINCT requires of a column that is sorted by.
    EXPECT_EQ(sql.mid(sql.size() - 2), (QStringList {QStringLiteral("order by"), QStringLiteral("KV.ID DESC")}));
}
