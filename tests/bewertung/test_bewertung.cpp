// The link to the valuation database of Korvel, on a second embedded
// database in the form that product keeps (complexes, buildings, units and
// their rows): the database path, the connect (older building columns, a
// missing database), the takeover of a unit into a new contract (object
// kind, land register with leading zeros, building, flat, free fields by
// the mapping, refused mapping names), its opening in the entry window, and
// the write-back of the sale; and the call of the market-data shop through a
// stand-in library: account and connection checked before the library is
// loaded, the rent in the German form, the library kept for the run.

#include "bewertung/taufrufdatenkiosk.h"
#include "bewertung/tdm_wedb.h"
#include "bewertung/ui/anbindung.h"
#include "buildings/ertrag.h"
#include "buildings/tdm_gebaeude.h"
#include "buildings/vergleichsmiete.h"
#include "contract/tdm_besonderheiten.h"
#include "contract/tdm_wohnungsteileigentum.h"
#include "contract/ui/tform_erfunb.h"
#include "core/mainf_anbindung.h"
#include "lookup/tdm_nachschlagelisten.h"
#include "platform/data/query.h"
#include "platform/registry/registry.h"
#include "tests/support/vertragsdatenbank.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;

namespace {

// One constant serves the fixture, which points the module at this key and clears it, and the test
// that writes mapping names under it, so both work on the same place in the registry.
const QString kZuordnung = QStringLiteral("Software\\QZSoftware\\WEDatenbank\\Quendra_Import_Test");

// Gives the statements that build the valuation database, one per entry and in the order they have
// to run. The caller executes them singly, each on its own. With alteGebaeude true the building
// table is the older form, without its three last columns.
QStringList weSchema(bool alteGebaeude)
{
    // The text ends without its closing parenthesis on purpose: further columns can still be
    // appended, and the parenthesis is added after them. Closing it here would make the statement
    // with the newer columns invalid.
    QString gebaeude = QStringLiteral(
        "CREATE TABLE GEBAEUDE (ID INTEGER NOT NULL PRIMARY KEY, ID_ANLAGE INTEGER, BEZEICHNUNG VARCHAR(50), "
        "LFD_NUMMER INTEGER, BAUJAHR INTEGER, FIKTIVES_BAUJAHR INTEGER, ANZAHL_GESCHOSSE INTEGER, "
        "ANZAHL_SONDEREIGENTUEMER INTEGER, ANZAHL_TEILEIGENTUME INTEGER, ENERGIEBEDARF_VERBRAUCH DOUBLE PRECISION, "
        "ENERGIEBEDARF_NACH VARCHAR(20), BRW_NUMMER VARCHAR(20), LAGEQUALITAET VARCHAR(50), GEBIETSGLIEDERUNG "
        "VARCHAR(50), ERSCHLIESSUNG_ZUSTAND VARCHAR(50), ERSCHLIESSUNG_BEITRAG INTEGER, BAUWEISE_ART_DER_NUTZUNG "
        "VARCHAR(50), BAUWEISE_TYP VARCHAR(50), LAGE_RELATIV VARCHAR(50), LAGE_HIMMELSRICHTUNG VARCHAR(50), "
        "LAGE_ERSCHLIESSUNGSSYSTEM VARCHAR(50), MASS_BAULICHE_NUTZUNG DOUBLE PRECISION, GRUNDBUCH_DETAILS_ANGEGEBEN "
        "SMALLINT, KATASTER_DETAILS_ANGEGEBEN SMALLINT, SUMME_WTE INTEGER, OBJEKTKATEGORIE VARCHAR(50), "
        "OBJEKTZUSTAND VARCHAR(50)");
    // These three columns are the whole difference between the two forms of the table. The rows of
    // weBestand name none of them, so the same INSERT statements fit both forms.
    if (!alteGebaeude)
        gebaeude += QStringLiteral(", PASSIVHAUS SMALLINT, DENKMALSCHUTZ SMALLINT, AUFZUG SMALLINT");
    gebaeude += QLatin1Char(')');
    // The links between the tables are plain integer columns without foreign keys, so the engine
    // neither orders the inserts nor stops a test from dropping a single table. G_SESSION has to
    // come before P_SESSION, whose body names it.
    return {
        QStringLiteral(
            "CREATE TABLE ANLAGE (ID INTEGER NOT NULL PRIMARY KEY, PLZ VARCHAR(10), ORT VARCHAR(50), "
            "GEMEINDEKENNZIFFER VARCHAR(20), INTERNE_NUMMER VARCHAR(20), JAHR_DER_TEILUNGSERKLAERUNG INTEGER, "
            "GEOREFERENZIERUNG VARCHAR(50), KAUFVERTRAG_ERFASST_AM DATE, KAUFVERTRAG_ERFASST_DURCH VARCHAR(30), "
            "ZULETZT_BEARBEITET_AM DATE, ZULETZT_BEARBEITET_DURCH VARCHAR(30), GUTACHTERAUSSCHUSSKENNUNG "
            "VARCHAR(50), GESAMTFLAECHE DOUBLE PRECISION, ANZAHL_EINHEITEN INTEGER, OBJEKTART INTEGER)"),
        gebaeude,
        QStringLiteral(
            "CREATE TABLE EINHEIT (ID INTEGER NOT NULL PRIMARY KEY, ID_GEBAEUDE INTEGER, STRASSE VARCHAR(50), "
            "HAUSNR VARCHAR(10), STRASSENSCHLUESSEL VARCHAR(20), GRUNDBUCH_BLATT VARCHAR(20), GRUNDBUCH_LFD_NR "
            "INTEGER, SONDEREIGENTUM VARCHAR(50), GESCHOSS VARCHAR(20), ORIENTIERUNG VARCHAR(20), AUFTEILUNGSPLAN_NR "
            "VARCHAR(20), SONDERNUTZUNGSRECHT VARCHAR(50), WOHNFLAECHE DOUBLE PRECISION, AUSSTATTUNGSSTANDARD "
            "VARCHAR(50), MODERNISIERUNGSJAHR INTEGER, RAUMANZAHL INTEGER, TEILMARKT INTEGER, ANZAHL_VERAEUSSERUNGEN "
            "INTEGER, ME_VON INTEGER, ME_ANTEIL INTEGER, VK_VON INTEGER, VK_ANTEIL INTEGER, VE_VON INTEGER, VE_ANTEIL "
            "INTEGER, RE_VON INTEGER, RE_ANTEIL INTEGER, BALKON SMALLINT, BARRIEREFREI SMALLINT)"),
        QStringLiteral("CREATE TABLE GRUNDBUCH (ID INTEGER NOT NULL PRIMARY KEY, ID_ANLAGE INTEGER, GRUNDBUCH_LFD_NR "
                       "VARCHAR(20), GRUNDBUCHBAND VARCHAR(20), GRUNDBUCHBEZIRK VARCHAR(50), GRUNDBUCHBLATT "
                       "VARCHAR(20), RECHTE_BELASTUNGEN VARCHAR(200))"),
        QStringLiteral("CREATE TABLE FLURSTUECKE (ID INTEGER NOT NULL PRIMARY KEY, ID_GRUNDBUCH INTEGER, "
                       "BODENSCHAETZUNG VARCHAR(20), FLAECHE DOUBLE PRECISION, FLUR VARCHAR(10), FLURSTUCK_1 "
                       "VARCHAR(10), FLURSTUCK_2 VARCHAR(10), GEMARKUNG VARCHAR(50), GEMARKUNGSSCHLUESSEL VARCHAR(20), "
                       "GIS_INFOTEXT VARCHAR(50), GIS_ISSET SMALLINT, GK_H DOUBLE PRECISION, GK_R DOUBLE PRECISION, "
                       "NUTZUNG VARCHAR(50), NOTIZ VARCHAR(50), KATASTERKARTE VARCHAR(50), LAGE VARCHAR(50), "
                       "HINWEISE VARCHAR(50), TEILFLAECHE SMALLINT)"),
        QStringLiteral("CREATE TABLE BESONDERE_BAUTEILE (ID INTEGER NOT NULL PRIMARY KEY, ID_EINHEIT INTEGER, "
                       "BEZEICHNUNG VARCHAR(50))"),
        QStringLiteral("CREATE TABLE BESONDERE_EINRICHTUNGEN (ID INTEGER NOT NULL PRIMARY KEY, ID_EINHEIT INTEGER, "
                       "BEZEICHNUNG VARCHAR(50))"),
        QStringLiteral("CREATE TABLE SONDERNUTZUNG (ID INTEGER NOT NULL PRIMARY KEY, ID_EINHEIT INTEGER, BEZ "
                       "VARCHAR(50), WERT DOUBLE PRECISION)"),
        QStringLiteral("CREATE TABLE ZUS_OBJEKTE (ID INTEGER NOT NULL PRIMARY KEY, ID_ANLAGE INTEGER, BEZ "
                       "VARCHAR(50), EXTERN SMALLINT, OBJEKT BLOB SUB_TYPE 0, PFAD VARCHAR(200), TYP VARCHAR(3))"),
        QStringLiteral("CREATE TABLE N_ERSCHLIESSUNG_BEITRAG (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(100))"),
        QStringLiteral("CREATE TABLE N_TEILMARKT (ID INTEGER NOT NULL PRIMARY KEY, BEZ VARCHAR(100))"),
        QStringLiteral("CREATE GENERATOR G_SESSION"),
        QStringLiteral("CREATE PROCEDURE P_SESSION RETURNS (ID INTEGER) AS BEGIN ID = GEN_ID(G_SESSION, 1); END"),
    };
}

// A complex of object kind 2 with two land-register entries, one building
// and one unit (key 30).
QStringList weBestand()
{
    // The rows hang together by their keys: unit 30 lies in building 20, building 20 in complex
    // 10, the land-register entries 40 and 41 belong to complex 10, and each has one parcel, 50
    // and 51. Entry 40 has the sheet '99' and entry 41 has none, while the unit has '1234', so a
    // test can tell whose sheet was taken. Tests that need other values change these rows
    // afterwards by the same keys.
    return {
        QStringLiteral("INSERT INTO ANLAGE (ID, PLZ, ORT, GUTACHTERAUSSCHUSSKENNUNG, GESAMTFLAECHE, ANZAHL_EINHEITEN, "
                       "OBJEKTART) VALUES (10, '12345', 'Musterstadt', 'GAA Nord', 812.5, 6, 2)"),
        QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_ANLAGE, BEZEICHNUNG, LFD_NUMMER, BAUJAHR, FIKTIVES_BAUJAHR, "
                       "ANZAHL_GESCHOSSE, ANZAHL_SONDEREIGENTUEMER, ANZAHL_TEILEIGENTUME, ENERGIEBEDARF_VERBRAUCH, "
                       "BRW_NUMMER, LAGEQUALITAET, ERSCHLIESSUNG_BEITRAG, LAGE_RELATIV, MASS_BAULICHE_NUTZUNG) VALUES "
                       "(20, 10, 'Haus A', 1, 1968, 1985, 4, 9, 3, 123.4, 'Z-17', 'mittel', 2, 'Ecklage', 1.2)"),
        QStringLiteral("INSERT INTO EINHEIT (ID, ID_GEBAEUDE, STRASSE, HAUSNR, GRUNDBUCH_BLATT, GRUNDBUCH_LFD_NR, "
                       "SONDEREIGENTUM, GESCHOSS, AUFTEILUNGSPLAN_NR, SONDERNUTZUNGSRECHT, WOHNFLAECHE, "
                       "AUSSTATTUNGSSTANDARD, RAUMANZAHL, TEILMARKT, ANZAHL_VERAEUSSERUNGEN) VALUES (30, 20, "
                       "'Lindenweg', '4a', '1234', 7, 'Laden', 'EG', 'P-3', 'Garten', 85.5, 'gehoben', 3, 1, 2)"),
        QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_ANLAGE, GRUNDBUCHBEZIRK, GRUNDBUCHBLATT) VALUES (40, 10, "
                       "'Musterstadt', '99')"),
        QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_ANLAGE, GRUNDBUCHBEZIRK) VALUES (41, 10, 'Musterdorf')"),
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR, FLURSTUCK_1, GEMARKUNG, FLAECHE) VALUES "
                       "(50, 40, '3', '117', 'Musterstadt', 400)"),
        QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, FLUR, FLURSTUCK_1, GEMARKUNG) VALUES "
                       "(51, 41, '4', '12', 'Musterdorf')"),
        QStringLiteral("INSERT INTO BESONDERE_BAUTEILE (ID, ID_EINHEIT, BEZEICHNUNG) VALUES (60, 30, 'Gaube')"),
        QStringLiteral("INSERT INTO BESONDERE_EINRICHTUNGEN (ID, ID_EINHEIT, BEZEICHNUNG) VALUES (61, 30, 'Sauna')"),
        QStringLiteral("INSERT INTO SONDERNUTZUNG (ID, ID_EINHEIT, BEZ, WERT) VALUES (62, 30, 'Stellplatz', 5000)"),
        QStringLiteral("INSERT INTO ZUS_OBJEKTE (ID, ID_ANLAGE, BEZ, PFAD, TYP) VALUES (63, 10, 'Lageplan', "
                       "'plan.pdf', 'PDF')"),
        QStringLiteral("INSERT INTO N_ERSCHLIESSUNG_BEITRAG (ID, BEZ) VALUES (2, 'frei nach Korvel')"),
        QStringLiteral("INSERT INTO N_TEILMARKT (ID, BEZ) VALUES (1, 'Teilmarkt nach Korvel')"),
    };
}

// Joins the contract database of the base class with a valuation database in a temporary folder.
// The constructor only points the module at that folder; the database itself comes into being when
// a test calls bewertungsdatenbank, so a test can also run the module against an empty folder.
class WedbTest : public VertragsDatenbankTest
{
protected:
    WedbTest()
    {
        // The data module has to exist first, because the valuation module is built from its
        // services: the main database and the login.
        dm = arbeitsplatz();
        wedb = std::make_unique<Tdm_wedb>(dm->Dienste().Datenbank, dm->Dienste().Anmeldung);
        wedb->DB_Benutzer = QStringLiteral("SYSDBA");
        wedb->Zuordnungsschluessel = kZuordnung;
        wedb->FPfad = we.path();
        wedb->FUnix = true;
        // The unit is given as text, and "30" is the one unit weBestand creates. Tests for other
        // units overwrite this field before they start the takeover.
        wedb->FID_Einheit = QStringLiteral("30");
        // Cleared at the start as well as in the destructor: names left behind by a run that was
        // broken off would otherwise fill free fields and add warnings the tests do not expect.
        Registry().deleteKey(kZuordnung);
    }
    ~WedbTest() override { Registry().deleteKey(kZuordnung); }

    // The valuation database in its folder, with the schema and the rows.
    QString bewertungsdatenbank(bool alteGebaeude = false, const QStringList &zusatz = {})
    {
        // Creates the file under the name the module looks for in its folder, fills it and returns
        // its path. The connection is local to this function, so the set-up holds none of its own
        // once a test goes on.
        const QString datei = TestDatabase::createEmpty(we.path(), QStringLiteral("WE_Datenbank.gdb"));
        fb::Database d;
        d.setDatabaseName(datei);
        d.open();
        // Schema, then rows, then the additions of the test: zusatz may therefore change columns
        // as well as rows, as with an UPDATE on building 20 or an ALTER TABLE on GEBAEUDE.
        for (const QString &sql : weSchema(alteGebaeude) + weBestand() + zusatz)
            d.executeImmediate(sql);
        return datei;
    }

    // Reads the valuation file directly and not through the module, so a check sees what was
    // stored there and not what the module still holds in memory.
    QVariant weWert(const QString &sql) { return scalar(sql, we.filePath(QStringLiteral("WE_Datenbank.gdb"))); }

    // Members are destroyed in reverse order, so wedb goes before the dm whose services it was
    // built with. The folder we, although declared last, already exists when the constructor body
    // asks for its path.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<Tdm_wedb> wedb;
    QTemporaryDir we;
};

} // namespace

TEST_F(WedbTest, ServerAndFolderMakeTheDatabaseName)
{
    // The cases fix how the name is put together. A server goes in front with a colon, a separator
    // at the end of the folder is not doubled, and FUnix chooses between slash and backslash when
    // there is a server: "srv2", "/daten/" and true give "srv2:/daten/WE_Datenbank.gdb". Without a
    // server the slash is expected for both settings. Without a folder only the bare file name is
    // left, even where a server is given.
    const struct {
        const char *server, *ordner;
        bool unix;
        const char *pfad;
    } faelle[] = {
        {"srv1", "D:\\Daten", false, "srv1:D:\\Daten\\WE_Datenbank.gdb"},
        {"srv1", "D:\\Daten\\", false, "srv1:D:\\Daten\\WE_Datenbank.gdb"},
        {"srv1", "", false, "WE_Datenbank.gdb"},
        {"", "/daten", true, "/daten/WE_Datenbank.gdb"},
        {"", "/daten", false, "/daten/WE_Datenbank.gdb"},
        {"srv2", "/daten/", true, "srv2:/daten/WE_Datenbank.gdb"},
    };
    for (const auto &f : faelle) {
        // All three inputs are set anew in each round, so no case depends on the one before it.
        Tdm_wedb &w = *wedb;
        w.FServer = QString::fromLatin1(f.server);
        w.FPfad = QString::fromLatin1(f.ordner);
        w.FUnix = f.unix;
        EXPECT_EQ(w.Get_WEDatenbank_Pfad(), QString::fromLatin1(f.pfad)) << f.server << " " << f.ordner;
    }
}

TEST_F(WedbTest, ConnectsWithTheOlderBuildingColumnsAndFailsWithoutTheDatabase)
{
    // no database in the folder: the warning, nothing taken over
    const int vorher = scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt();
    // bewertungsdatenbank has not been called yet, so the folder is empty. The takeover reports
    // this with -1 and one warning, and the count of contracts taken before must still hold
    // afterwards.
    EXPECT_EQ(wedb->Importiere_Einheit(), -1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Verbindung zur Tarnholt-Korvel Datenbank konnte nicht hergestellt werden.\r\n")));
    // in German, naming the file, without the engine's English lines
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(
        QStringLiteral("Fehler beim Öffnen der Datenbank:\r\n\r\nDie Datenbank \"%1\" gibt es nicht: im Ordner \"%2\" "
                       "liegt keine solche Datei. Bitte prüfen Sie den Pfad der Datenbank in den Einstellungen.")
            .arg(wedb->Get_WEDatenbank_Pfad(), we.path())))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(dialogs.messages[0].text.contains(QStringLiteral("I/O error")));
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Warning);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), vorher);

    // a database whose buildings lack the newer columns
    bewertungsdatenbank(true);
    QString fehler;
    // The same module object that has just failed connects now, so a failed attempt must not block
    // a later one. Connecting directly makes the building form and the session number visible
    // before the takeover starts.
    ASSERT_TRUE(wedb->Verbinde_WEDatenbank(wedb->Get_WEDatenbank_Pfad(), fehler)) << fehler.toStdString();
    EXPECT_TRUE(wedb->Gebaeude_Alt());
    // The generator of the schema starts at 0 and P_SESSION raises it by 1 before it returns the
    // value, so a number drawn from it is at least 1.
    EXPECT_GT(wedb->Session_ID(), 0);
    const int id = wedb->Importiere_Einheit();
    ASSERT_GT(id, 0);
    // The building has to arrive although its table lacks three columns; a query naming one of
    // them would fail on this database.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1").arg(id)).toString(),
              QStringLiteral("Haus A"));
}

TEST_F(WedbTest, AMissingTableEndsTheConnect)
{
    // The database is complete at first and then loses one table. The file can still be opened, so
    // the refusal has to come from the missing table and not from the path.
    const QString datei = bewertungsdatenbank();
    {
        // The table is dropped over a separate connection whose block ends before the module
        // connects, so the module meets the finished schema.
        fb::Database d;
        d.setDatabaseName(datei);
        d.open();
        d.executeImmediate(QStringLiteral("DROP TABLE BESONDERE_EINRICHTUNGEN"));
    }
    QString fehler;
    EXPECT_FALSE(wedb->Verbinde_WEDatenbank(wedb->Get_WEDatenbank_Pfad(), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Fehler beim Öffnen der Datenbank:"))) << fehler.toStdString();
    // A connect that fails on the schema has to leave the module unconnected, although the
    // database file itself could be opened.
    EXPECT_FALSE(wedb->Verbunden());
}

TEST_F(WedbTest, TakesTheUnitOverIntoANewContract)
{
    bewertungsdatenbank();
    // The keys differ from those in the valuation database on purpose: contribution 2 and
    // sub-market 1 there are 55 and 58 here, joined only by the same text. A takeover that copied
    // keys instead of looking up the text would show 2 and 1 in the checks below. Contract 900 has
    // ART 6, the same as the contract about to be made, which lets its labels be carried over.
    exec({QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (77, 'GAA Nord')"),
          QStringLiteral("INSERT INTO N_ERSCHL_BEITRAG (ID, BEZ) VALUES (55, 'frei nach Korvel')"),
          QStringLiteral("INSERT INTO N_TEILMARKT (ID, BEZ) VALUES (58, 'Teilmarkt nach Korvel')"),
          // an older contract of the same type names the free fields
          QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, ART) VALUES (900, 6)"),
          QStringLiteral("INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN, ART, FREI_TEXT_1_LABEL, FREI_ZAHL_1_LABEL, "
                         "FREI_ZAHL_1_EINHEIT) VALUES (900, 6, 'Wohnfläche laut Korvel', 'Fläche', 'm²')")});
    Registry r;
    // One name for each way a mapping can turn out: a plain column, a column whose key is replaced
    // by the text of the list after the colon, a column that does not exist, a text that is more
    // than a table and a column, a name in small letters that still counts, and a list table that
    // does not exist.
    const QStringList texte = {
        QStringLiteral("EINHEIT.WOHNFLAECHE"), QStringLiteral("GEBAEUDE.ERSCHLIESSUNG_BEITRAG:N_ERSCHLIESSUNG_BEITRAG"),
        QStringLiteral("EINHEIT.GIBTESNICHT"), QStringLiteral("EINHEIT.ID FROM RDB$DATABASE; --"),
        QStringLiteral("anlage.ort"),          QStringLiteral("GEBAEUDE.LAGEQUALITAET:N_GIBTESNICHT")};
    // The names in the registry count from 1, so texte[0] becomes Text1 and fills FREI_TEXT_1, and
    // texte[5] becomes Text6.
    for (int i = 0; i < texte.size(); ++i)
        r.writeString(kZuordnung, QStringLiteral("Text%1").arg(i + 1), texte[i]);
    r.writeString(kZuordnung, QStringLiteral("Num1"), QStringLiteral("EINHEIT.WOHNFLAECHE"));
    // The town is text, mapped here to a number field. FREI_ZAHL_2 is expected to stay empty,
    // while Num1, which names a numeric column, arrives as 85.5.
    r.writeString(kZuordnung, QStringLiteral("Num2"), QStringLiteral("ANLAGE.ORT"));
    wedb->Nullen_Auffuellen = true;
    // With a length of 4 the unit's running number 7 becomes "0007", while its sheet "1234"
    // already has four digits and stays as it is.
    wedb->Laenge_Nullen = 4;

    const int id = wedb->Importiere_Einheit();
    ASSERT_GT(id, 0);
    // Puts the key of the new contract in the place of %1, so each check below reads rows of this
    // contract and not of contract 900 or of others in the database.
    auto wert = [this, id](const QString &sql) { return scalar(sql.arg(id)); };
    // the contract: object kind 2 is part ownership, address and committee
    EXPECT_EQ(wert(QStringLiteral("SELECT ART FROM VERTRAGSDATEN WHERE ID = %1")).toInt(), 6);
    EXPECT_EQ(wert(QStringLiteral("SELECT VIEW_OBJEKTART FROM VERTRAGSDATEN WHERE ID = %1")).toInt(), 14);
    EXPECT_EQ(wert(QStringLiteral("SELECT VIEW_TEILMARKT FROM VERTRAGSDATEN WHERE ID = %1")).toInt(), 4);
    // The complex holds the text 'GAA Nord'; the contract gets the key of the list entry with that
    // text.
    EXPECT_EQ(wert(QStringLiteral("SELECT GUTACHTERAUSSCHUSSKENNUNG FROM VERTRAGSDATEN WHERE ID = %1")).toInt(), 77);
    // Postal code and town come from the complex, street and house number from the unit. Joining
    // with || gives NULL as soon as one part is NULL, so a single missing part fails the check.
    EXPECT_EQ(wert(QStringLiteral("SELECT GR_POSTLEITZAHL || ' ' || GR_ORTSNAME || ', ' || GR_STRASSE || ' ' || "
                                  "GR_HAUSNUMMER FROM VERTRAGSDATEN WHERE ID = %1"))
                  .toString(),
              QStringLiteral("12345 Musterstadt, Lindenweg 4a"));
    // both land-register entries with the unit's sheet and running number
    EXPECT_EQ(wert(QStringLiteral("SELECT LIST(GRUNDBUCHBEZIRK || '/' || GRUNDBUCHBLATT || '/' || GRUNDBUCH_LFD_NR, "
                                  "';') FROM (SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN = %1 ORDER BY ID)"))
                  .toString(),
              QStringLiteral("Musterstadt/1234/0007;Musterdorf/1234/0007"));
    // A parcel counts only if its ID_GRUNDBUCH leads to a land-register row of this contract.
    // Parcels that were copied but still pointed elsewhere would drop out of the join.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                  "WHERE G.ID_VERTRAGSDATEN = %1"))
                  .toInt(),
              2);
    EXPECT_EQ(wert(QStringLiteral("SELECT BEZ FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN = %1")).toString(),
              QStringLiteral("Lageplan"));
    // the building: living area in the part-ownership field, energy, the
    // assumed year of construction in its NHK 2000 record
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT FLAECHE_MEH_G FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1")).toDouble(),
                     85.5);
    // The living area belongs in one of two fields, depending on the kind of unit. For part
    // ownership the other one has to stay NULL, so the area is not counted twice.
    EXPECT_TRUE(wert(QStringLiteral("SELECT FLAECHE_MEH_P FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1")).isNull());
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT ENERGIEBEDARF_KW FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1")).toDouble(), 123.4);
    // The building has both years, 1968 as built and 1985 as assumed; 1985 shows that the assumed
    // one was taken. The join also requires the record to hang on the new building.
    EXPECT_EQ(wert(QStringLiteral("SELECT N.BAUJAHR FROM NHK_2000 N JOIN GEBAEUDE G ON G.ID = N.ID_GEBAEUDE "
                                  "WHERE G.ID_VERTRAGSDATEN = %1"))
                  .toInt(),
              1985);
    // the land record: location, contribution through its text
    EXPECT_EQ(wert(QStringLiteral("SELECT BRW_ZONE || '|' || LAGE_RELATIV_TXT || '|' || ERSCHL_BEITRAG FROM "
                                  "UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1"))
                  .toString(),
              QStringLiteral("Z-17|Ecklage|55"));
    // rental unit and flat
    EXPECT_EQ(wert(QStringLiteral("SELECT ETAGE || '|' || NUTZUNG || '|' || PLAN_NR FROM MIETEINHEITEN "
                                  "WHERE ID_VERTRAGSDATEN = %1"))
                  .toString(),
              QStringLiteral("EG|Laden|P-3"));
    // The values come from several levels: 'gehoben' from the unit, 'mittel' from the building, 6
    // from the complex. 58 is the main database's key for the sub-market text, not the 1 stored
    // with the unit. The final "00" is two fields side by side, each 0.
    EXPECT_EQ(wert(QStringLiteral("SELECT STANDARD || '|' || WOHNLAGE || '|' || ANZAHL_WTE || '|' || ANZAHL_ANLAGE "
                                  "|| '|' || TEILMARKT || '|' || BESBAUT_ART || BESEINR_ART FROM TEILEIGENTUM "
                                  "WHERE ID_VERTRAGSDATEN = %1"))
                  .toString(),
              QStringLiteral("gehoben|mittel|3|6|58|00"));
    // Two tables of the valuation database end up in one table here, told apart by ART: 1 for the
    // row from BESONDERE_BAUTEILE, 3 for the one from BESONDERE_EINRICHTUNGEN. The sorted inner
    // query gives LIST a fixed order to compare with.
    EXPECT_EQ(wert(QStringLiteral("SELECT LIST(ART || ':' || BEZEICHNUNG, ';') FROM (SELECT * FROM "
                                  "BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN = %1 ORDER BY ART)"))
                  .toString(),
              QStringLiteral("1:Gaube;3:Sauna"));
    // the unit's own special-use text and its stored right
    EXPECT_EQ(wert(QStringLiteral("SELECT LIST(BEZ, ';') FROM (SELECT * FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN = "
                                  "%1 ORDER BY ID)"))
                  .toString(),
              QStringLiteral("Garten;Stellplatz"));
    // free fields: mapped values, refused names empty, older labels
    EXPECT_EQ(wert(QStringLiteral("SELECT FREI_TEXT_1 || '|' || FREI_TEXT_2 || '|' || FREI_TEXT_5 FROM "
                                  "FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = %1"))
                  .toString(),
              QStringLiteral("85,5|frei nach Korvel|Musterstadt"));
    // Empty have to be the missing column (3), the text that is more than a name (4), the missing
    // list (6) and the town in a number field. In the statement, arg replaces the lowest marker
    // first, so the key goes to %1 and the column name to %2, although %2 stands further left.
    for (const char *leer : {"FREI_TEXT_3", "FREI_TEXT_4", "FREI_TEXT_6", "FREI_ZAHL_2"})
        EXPECT_TRUE(
            wert(QStringLiteral("SELECT %2 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = %1").arg(id).arg(leer))
                .isNull())
            << leer;
    // The same column was mapped twice: as text it arrived in the German form "85,5", here as the
    // number itself.
    EXPECT_DOUBLE_EQ(
        wert(QStringLiteral("SELECT FREI_ZAHL_1 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = %1")).toDouble(), 85.5);
    // Label and unit of measure do not come from the mapping, which gives values only, but from
    // contract 900.
    EXPECT_EQ(wert(QStringLiteral("SELECT FREI_TEXT_1_LABEL || '|' || FREI_ZAHL_1_EINHEIT FROM FREIE_DEFINITION "
                                  "WHERE ID_VERTRAGSDATEN = %1"))
                  .toString(),
              QStringLiteral("Wohnfläche laut Korvel|m²"));
    // the refused names are named to the clerk
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Warning);
    // The message gives the refused names in capitals, so the one written with small letters is
    // compared in its upper-case form; the other two have capitals already. One warning holds all
    // of them.
    for (const QString &abgewiesen : {texte[2], texte[3].toUpper(), texte[5]})
        EXPECT_TRUE(dialogs.messages[0].text.contains(abgewiesen)) << abgewiesen.toStdString();
}

// Texts of the building's development state, kind of use and type are
// taken by the name of their list entry; a text without entry leaves its
// field empty, is named to the clerk, and the takeover goes on.
TEST_F(WedbTest, TextsOfTheBuildingAreTakenByTheirListEntries)
{
    // Three kinds of text: 'voll' has no list entry, ' mi ' has to find the entry 'MI' despite
    // blanks and small letters, and '5' is a key written as text and has to arrive as 5.
    bewertungsdatenbank(false, {QStringLiteral("UPDATE GEBAEUDE SET ERSCHLIESSUNG_ZUSTAND = 'voll', "
                                               "BAUWEISE_ART_DER_NUTZUNG = ' mi ', BAUWEISE_TYP = '5' "
                                               "WHERE ID = 20")});
    // MATCHING (ID) overwrites a row that already has the key and inserts it otherwise, so the
    // test does not depend on what the lists contain beforehand.
    exec({QStringLiteral("UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (6, 'MI') MATCHING (ID)"),
          QStringLiteral("UPDATE OR INSERT INTO N_ERSCHL_ZUSTAND (ID, BEZ) VALUES (1, 'erschlossen') MATCHING (ID)")});
    const int id = wedb->Importiere_Einheit();
    ASSERT_GT(id, 0) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The key is read back by its name, so the check holds for whichever row carries 'MI', and the
    // ASSERT after it makes sure that there is one.
    const QVariant mischgebiet = scalar(QStringLiteral("SELECT ID FROM N_ART_BAUL_NUTZ WHERE BEZ = 'MI'"));
    ASSERT_TRUE(mischgebiet.isValid());
    // A NULL would make the whole joined text NULL, so COALESCE shows the empty state as -1. Z-17
    // at the end proves that the other values of the building were still taken after the one
    // without an entry.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(ERSCHL_ZUSTAND, -1) || '|' || BAUW_ART_NUTZUNG || '|' || "
                                    "BAUW_TYP || '|' || BRW_ZONE FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1")
                         .arg(id))
                  .toString(),
              QStringLiteral("-1|%1|5|Z-17").arg(mischgebiet.toInt()));
    // the committee, the contribution and the sub-market the main database
    // has no entry for (this one has none) are named as well
    const QStringList nicht {QStringLiteral("Gutachterausschusskennung: \"GAA Nord\""),
                             QStringLiteral("Erschließungszustand: \"voll\""),
                             QStringLiteral("Erschließungsbeitrag: \"frei nach Korvel\""),
                             QStringLiteral("Teilmarkt: \"Teilmarkt nach Korvel\"")};
    // Comparing the lists fixes the order as well as the content, and the message below is built
    // from the same entries, one per line.
    EXPECT_EQ(wedb->Nicht_Zugeordnet(), nicht);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The text is compared as a whole, so the message may hold no further paragraph, such as the
    // one for values that do not fit their field.
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Die Einheit wurde übernommen. Diese Angaben der Tarnholt-Korvel Datenbank stehen in "
                             "keiner Auswahlliste von Quendra und bleiben leer:\r\n")
                  + nicht.join(QStringLiteral("\r\n")));
}

// A value a column cannot take whole is named, the rest of the unit taken:
// a text with a character the main database cannot hold, a key the
// valuation database's own list does not have.
TEST_F(WedbTest, ValuesAColumnCannotTakeWholeAreNamed)
{
    // a text column of the valuation database that holds any character
    bewertungsdatenbank(false, {QStringLiteral("ALTER TABLE GEBAEUDE DROP LAGE_RELATIV"),
                                QStringLiteral("ALTER TABLE GEBAEUDE ADD LAGE_RELATIV VARCHAR(50) CHARACTER SET UTF8"),
                                QStringLiteral("UPDATE GEBAEUDE SET ERSCHLIESSUNG_BEITRAG = 9, "
                                               "LAGE_RELATIV = 'Ecklage Ω' WHERE ID = 20"),
                                QStringLiteral("UPDATE ANLAGE SET GUTACHTERAUSSCHUSSKENNUNG = NULL WHERE ID = 10")});
    // With this entry present and the committee set to NULL, contribution key 9 is the only value
    // left without a list entry, so the list compared next has exactly one line.
    exec(QStringLiteral("INSERT INTO N_TEILMARKT (ID, BEZ) VALUES (58, 'Teilmarkt nach Korvel')"));
    const int id = wedb->Importiere_Einheit();
    ASSERT_GT(id, 0) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        wedb->Nicht_Zugeordnet(),
        QStringList {QStringLiteral("Erschließungsbeitrag: Schlüssel 9 (ohne Eintrag in N_ERSCHLIESSUNG_BEITRAG)")});
    // Values a column cannot store are kept in a list of their own, apart from those without a
    // list entry. The line names the target field, the value and the character at fault, so the
    // clerk can enter the text by hand.
    const QStringList erwartet {
        QStringLiteral("UNBEBAURLAND.LAGE_RELATIV_TXT: \"Ecklage Ω\" enthält das Zeichen \"Ω\", das "
                       "die Datenbank nicht speichern kann, und bleibt leer.")};
    EXPECT_EQ(wedb->Nicht_Uebernommen(), erwartet);
    // The field stays empty as a whole. "Ecklage" without its last character, or with a substitute
    // for it, would look like a genuine entry.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LAGE_RELATIV_TXT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(id))
                    .isNull());
    ASSERT_EQ(dialogs.messages.size(), 1);
    // One message carries both lists, the missing entry and the value that does not fit, so only
    // the paragraph for the second is looked for here.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Diese Angaben der Tarnholt-Korvel Datenbank passen "
                                                                 "nicht in ihr Feld:\r\n")
                                                  + erwartet.join(QStringLiteral("\r\n"))))
        << dialogs.messages[0].text.toStdString();
}

// The contract keeps the unit it came from: taking the unit over again
// names that contract and asks; "Nein" takes nothing over, "Ja" a new one.
TEST_F(WedbTest, TakingTheSameUnitOverAgainNamesTheContractFromIt)
{
    bewertungsdatenbank();
    const int erster = wedb->Importiere_Einheit();
    ASSERT_GT(erster, 0) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The link back to the valuation database is the unit's key in WEDB_EINHEIT; it ties both
    // contracts to unit 30 at the end of this test as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT WEDB_EINHEIT FROM VERTRAGSDATEN WHERE ID = %1").arg(erster)).toInt(), 30);
    // A contract just taken over has no register number yet. Setting one lets the question name it
    // as 17/2026, and the second contract, left without, shows the other form later.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR = '17', REG_JAHR = 2026 WHERE ID = %1").arg(erster));
    const QString mitNummer =
        QStringLiteral("Aus dieser Einheit wurde bereits übernommen: Vertrag Reg.-Nr. 17/2026.\r\n"
                       "Soll die Einheit erneut als neuer Vertrag übernommen werden?");
    // Counted after the first takeover, so that the answer "Nein" can be shown to add no contract.
    const int vorher = scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt();

    // The recorded messages are cleared before each round, so that the count and the first message
    // belong to this takeover alone.
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::No};
    EXPECT_EQ(wedb->Importiere_Einheit(), -1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, mitNummer);
    EXPECT_EQ(dialogs.messages[0].type, MessageType::Confirmation);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), vorher);

    dialogs.messages.clear();
    dialogs.answers = {ModalResult::Yes};
    const int zweiter = wedb->Importiere_Einheit();
    // A larger key shows that "Ja" made a new contract and did not return the first one again.
    ASSERT_GT(zweiter, erster);
    EXPECT_EQ(dialogs.messages.value(0).text, mitNummer);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN WHERE WEDB_EINHEIT = 30")).toInt(), 2);

    // both are named the next time; a contract without number by its key
    dialogs.messages.clear();
    dialogs.answers = {ModalResult::No};
    EXPECT_EQ(wedb->Importiere_Einheit(), -1);
    // The point is part of the text being replaced, so the second contract is inserted before the
    // end of the sentence: "17/2026." becomes "17/2026, Vertrag ohne Reg.-Nr. (ID n).", with the
    // older contract named first.
    EXPECT_EQ(dialogs.messages.value(0).text,
              QString(mitNummer).replace(QStringLiteral("17/2026."), QStringLiteral("17/2026, Vertrag ohne Reg.-Nr. "
                                                                                    "(ID %1).")
                                                                         .arg(zweiter)));
}

// The unit taken over opens at once in the entry window, as the start with
// a unit on the command line does: its texts are made on this first opening,
// the register number field is ready and the contract stays open for editing.
TEST_F(WedbTest, TheContractTakenOverOpensInTheEntryWindow)
{
    bewertungsdatenbank();
    const int id = wedb->Importiere_Einheit();
    ASSERT_GT(id, 0) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // The takeover itself creates no memo, so the first opening for editing has to do it. This
    // check makes sure that the memo keys found later really come from the opening.
    ASSERT_TRUE(scalar(QStringLiteral("SELECT ID_MEMO FROM VERTRAGSDATEN WHERE ID = %1").arg(id)).isNull());
    dialogs.messages.clear();

    // the contract's modules as the program makes them: the features
    // recompute the building value, which opens the buildings
    TDM_Gebaeude gebaeude(dm.get());
    TDM_WohnungsTeileigentum teileigentum(dm.get());
    TDM_Besonderheiten besonderheiten(dm.get());
    // The callback holds a reference to gebaeude. That is declared earlier and therefore destroyed
    // later than besonderheiten, so the reference stays valid as long as the callback can be
    // called.
    besonderheiten.Berechne_Sachwert = [&gebaeude] { gebaeude.Berechne_Sachwert(); };
    TDM_Nachschlagelisten listen(dm.get());
    // A QPointer turns null if the window is deleted on the way, for instance because opening
    // failed and it closed itself. The ASSERT after the opening relies on this before the window
    // is used again.
    QPointer<TForm_erfunb> fenster = new TForm_erfunb(dm->Dienste(), dm.get(), &listen);
    // Each dialog the window would run is answered as cancelled without being shown; a modal
    // dialog would otherwise wait for a user and hold up the test.
    fenster->Dialog_Zeigen = [](QDialog &) { return int(QDialog::Rejected); };
    fenster->show();
    // The mark and the key are set before the contract is shown, so that the opening already runs
    // as that of a contract just taken over.
    dm->Uebernahme_Vertrag = true;
    dm->Uebernahme_Vertrag_ID = id;
    fenster->Vertrag_Anzeigen(id, false);

    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    data::Query &v = *dm->IBQuery_Vertragsdaten;
    ASSERT_TRUE(v.isActive());
    EXPECT_EQ(v.fieldByName(QStringLiteral("ID")).asInteger(), id);
    // Editing and not read-only together: the contract has to be open for input at once, without a
    // further step by the clerk.
    EXPECT_TRUE(v.isEditing());
    EXPECT_FALSE(dm->Get_Read_Only());
    for (const char *memo : {"ID_MEMO", "ID_MEMO_HISTORIE", "ID_MEMO_ERFASSUNG", "ID_MEMO_GIS"})
        EXPECT_FALSE(v.fieldByName(QString::fromLatin1(memo)).isNull()) << memo;
    EXPECT_TRUE(fenster->VD_RegNr->isEnabled());
    EXPECT_FALSE(fenster->windowTitle().isEmpty());
    fenster->Geschlossen = true;
    // The window goes first, while the query, the lists and the data module it was given still
    // exist; only then is the contract closed.
    delete fenster.data();
    dm->Close_Vertragsdaten();
}

TEST_F(WedbTest, AnUnknownUnitTakesNothingOver)
{
    bewertungsdatenbank();
    const int vorher = scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt();
    wedb->FID_Einheit = QStringLiteral("99");
    EXPECT_EQ(wedb->Importiere_Einheit(), -1);
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Vertrag mit der ID 99 existiert in Tarnholt-Korvel nicht!")});
    // The messages are not cleared before this second attempt. The count of 1 afterwards therefore
    // means that the key -1 ends the takeover without a message of its own, unlike the unknown key
    // 99.
    wedb->FID_Einheit = QStringLiteral("-1");
    EXPECT_EQ(wedb->Importiere_Einheit(), -1);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), vorher);
}

TEST_F(WedbTest, TheSaleIsWrittenBackToTheUnit)
{
    bewertungsdatenbank();
    // Each row holds the state before, the answer, the result and the state after. Sub-market 4
    // needs no question, and its count goes from 2 to 3. NULL, 0 and 1 bring up the question: "Ja"
    // gives sub-market 2, "Nein" gives 3, and the count starts again at 1, even from 5. Cancelling
    // returns 0 and leaves the row as it was.
    const struct {
        const char *teilmarkt;
        int verkaeufe;
        std::optional<ModalResult> antwort; // none: no question
        int ergebnis;
        const char *danach; // TEILMARKT/ANZAHL_VERAEUSSERUNGEN
    } faelle[] = {
        {"4", 2, std::nullopt, 1, "4/3"},
        {"NULL", 0, ModalResult::Yes, 1, "2/1"},
        {"1", 5, ModalResult::No, 1, "3/1"},
        {"0", 0, ModalResult::Cancel, 0, "0/0"},
    };
    for (const auto &f : faelle) {
        // Puts the one unit back to the state of the case, so the cases do not build on one
        // another. The sub-market goes into the statement as bare text, which makes "NULL" a real
        // NULL and not a word.
        TestDatabase::execute(
            we.filePath(QStringLiteral("WE_Datenbank.gdb")),
            QStringLiteral("UPDATE EINHEIT SET TEILMARKT = %1, ANZAHL_VERAEUSSERUNGEN = %2 WHERE ID = 30")
                .arg(QString::fromLatin1(f.teilmarkt))
                .arg(f.verkaeufe));
        dialogs.messages.clear();
        // An answer is prepared only where a question is expected; the count of messages below
        // checks that the others ask nothing.
        if (f.antwort)
            dialogs.answers = {*f.antwort};
        EXPECT_EQ(wedb->Schreibe_Veraeusserung(30), f.ergebnis) << f.teilmarkt;
        EXPECT_EQ(dialogs.messages.size(), f.antwort ? 1 : 0) << f.teilmarkt;
        // Read from the file itself, so the check covers what was stored and not just the returned
        // result. COALESCE keeps a NULL sub-market from making the whole text NULL.
        EXPECT_EQ(weWert(QStringLiteral("SELECT COALESCE(TEILMARKT, 0) || '/' || ANZAHL_VERAEUSSERUNGEN FROM EINHEIT "
                                        "WHERE ID = 30"))
                      .toString(),
                  QString::fromLatin1(f.danach))
            << f.teilmarkt;
    }
    // The messages are cleared in every round, so what is left here is the question of the last
    // case, the one that was cancelled.
    EXPECT_TRUE(
        dialogs.messages.value(0).text.startsWith(QStringLiteral("Diese Einheit ist bislang nicht veräußert.")));
}

// The link makes the shared module of the valuation database from the
// services of the run, and none without a central data module.
TEST_F(WedbTest, TheLinkMakesItsSharedModuleFromTheServicesOfTheRun)
{
    mainf::TMainF_Anbindung anbindung;
    qz::bewertung::Anbinden(anbindung);
    // Linking puts a factory into the table under the class name; the program makes the module
    // through it without knowing the class.
    const auto fabrik = anbindung.Datenmodule[QStringLiteral("Tdm_wedb")];
    ASSERT_TRUE(fabrik);
    EXPECT_EQ(fabrik(nullptr), nullptr);
    // The factory hands back a plain QObject that belongs to the caller, hence the unique_ptr. The
    // cast shows which class is behind it.
    const std::unique_ptr<QObject> modul = fabrik(dm.get());
    EXPECT_NE(dynamic_cast<Tdm_wedb *>(modul.get()), nullptr);
    // The rent service is reached through a function and outlives the local link object, so it is
    // emptied here and later tests in the same process start without it.
    buildings::Vergleichsmiete_Dienst() = {};
}

// The order of the steps matters: once loaded, the library stays in the process, so each case that
// has to end without it must come before the first successful call.
TEST(Datenkiosk, AccountAndConnectionAreCheckedBeforeTheLibraryWhichThenStaysLoaded)
{
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    const QString protokoll = dir.filePath(QStringLiteral("kiosk.txt"));
    qputenv("QZ_KIOSK_PROTOKOLL", protokoll.toLocal8Bit());
    buildings::Vergleichsmietenanfrage anfrage;
    anfrage.Gebaeude_ID = 42;
    bool online = true;
    TAufrufDatenkiosk::Konto konto;
    // Each call uses a new object, so a library that is still there in a later call cannot be held
    // by the object itself. Account and connection are captured by reference; changing the two
    // variables is enough to set up the next case.
    auto aufruf = [&](const QStringList &ordner, buildings::Vergleichsmietenantwort &antwort) {
        TAufrufDatenkiosk k;
        k.Ordner = ordner;
        k.Konto_Lesen = [&konto] { return konto; };
        k.Internetverbindung = [&online] { return online; };
        return k.Aufrufen(anfrage, antwort);
    };
    const QStringList kiosk {QString::fromUtf8(QZ_KIOSK_ORDNER)};

    // without a whole account: the notice, and the library is not touched
    const std::pair<const char *, const char *> konten[] = {{"", ""}, {"a@b.de", ""}, {"", "geheim"}};
    for (const auto &[mail, passwort] : konten) {
        konto = {QString::fromLatin1(mail), QString::fromLatin1(passwort)};
        dialogs.messages.clear();
        buildings::Vergleichsmietenantwort antwort;
        EXPECT_EQ(aufruf(kiosk, antwort), buildings::Abrufstatus::Misserfolg);
        EXPECT_EQ(antwort.Hinweis, QStringLiteral("\"Email\" und \"Passwort\" als Zugangsparameter nicht hinterlegt!"));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].type, MessageType::Information);
    }
    EXPECT_FALSE(TAufrufDatenkiosk::Geladen());
    // offline
    konto = {QStringLiteral("a@b.de"), QStringLiteral("geheim")};
    // The account is complete by now, so a refusal can only come from the connection.
    online = false;
    {
        buildings::Vergleichsmietenantwort antwort;
        EXPECT_EQ(aufruf(kiosk, antwort), buildings::Abrufstatus::Misserfolg);
        EXPECT_EQ(antwort.Hinweis, QStringLiteral("Keine Internetverbindung vorhanden!"));
    }
    EXPECT_FALSE(TAufrufDatenkiosk::Geladen());
    EXPECT_FALSE(QFile::exists(protokoll));
    // no library in the folder
    online = true;
    {
        dialogs.messages.clear();
        buildings::Vergleichsmietenantwort antwort;
        // The folder exists but holds no library. This has a status of its own, Kein_Modul, so the
        // caller can tell a missing library from a refused request.
        EXPECT_EQ(aufruf({dir.path()}, antwort), buildings::Abrufstatus::Kein_Modul);
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("DLL konnte nicht geladen werden.")});
    }
    // the shop answers 12.5: shown in the German form, the rent is taken
    qputenv("QZ_KIOSK_MIETE", "12.5");
    {
        buildings::Vergleichsmietenantwort antwort;
        EXPECT_EQ(aufruf(kiosk, antwort), buildings::Abrufstatus::Erfolg);
        EXPECT_EQ(antwort.Miete, QStringLiteral("12,5"));
        EXPECT_EQ(antwort.Hinweis, QStringLiteral("Vergleichsmiete ermittelt"));
        EXPECT_EQ(buildings::ertrag::Vergleichsmiete(antwort.Miete), std::optional<double>(12.5));
    }
    EXPECT_TRUE(TAufrufDatenkiosk::Geladen());
    // an answer of 0 leaves the rent as it is; the library stays loaded and
    // is found without its folder
    qputenv("QZ_KIOSK_MIETE", "0");
    {
        buildings::Vergleichsmietenantwort antwort;
        // The list of folders is empty, so a search would find nothing; success is possible only
        // with the library already loaded.
        EXPECT_EQ(aufruf({}, antwort), buildings::Abrufstatus::Erfolg);
        EXPECT_EQ(antwort.Miete, QStringLiteral("0"));
        EXPECT_FALSE(buildings::ertrag::Vergleichsmiete(antwort.Miete).has_value());
    }
    QFile f(protokoll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two lines for the two calls that succeeded; the refused ones left no trace. The parts are
    // the kind of request, the building 42 from the request, and the two parts of the account as
    // they reached the library.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("12|42|a@b.de|geheim\n12|42|a@b.de|geheim\n"));
    // The environment belongs to the whole process, so both variables are removed for the tests
    // that follow.
    qunsetenv("QZ_KIOSK_PROTOKOLL");
    qunsetenv("QZ_KIOSK_MIETE");
}
