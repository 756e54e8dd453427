#include "core/anmeldefehler.h"
#include "core/dienste.h"
#include "core/listenaenderung.h"
#include "core/mainwindowlink.h"
#include "core/qzdbbenutzer.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/tdmdbxnachschlagerweiterbareauswahlfelder.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/programmfenster.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "platform/firebird/servicemanager.h"
#include "schema/schemaupdater.h"

using namespace qz;

namespace {

// The main window as the data module sees it.

class DatenbankenTest : public ::testing::Test
{
protected:
    DatenbankenTest()
        : window(db.folder())
    {
        // the module opens the file of the settings' folder by its standard name
        QFile::rename(db.path(), db.folder() + QStringLiteral("/quendra.gdb"));
    }

    void exec(const QString &sql)
    {
        fb::Database other;
        other.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        other.open();
        other.executeImmediate(sql);
    }

    test::TestDatabase db;
    test::ProgrammFenster window;
    test::RecordingDialogs dialogs;
};

} // namespace

// A database folder on a server in the settings is the server's: the main
// and the lookup database lie there under their names, and the module knows
// the server (the folder is no folder of this machine).
TEST_F(DatenbankenTest, AServerFolderOfTheSettingsNamesTheServer)
{
    window.settings.SetPfad_Datenbank(QStringLiteral("localhost/30661:/srv/quendra"));
    EXPECT_EQ(window.settings.GetPfad_Datenbank(), QStringLiteral("localhost/30661:/srv/quendra/"));
    TDM_Datenbanken dm;
    EXPECT_EQ(dm.Get_DB_Dateiname(), QStringLiteral("localhost/30661:/srv/quendra/quendra.gdb"));
    EXPECT_EQ(dm.Get_Nachschlag_DB_Dateiname(), QStringLiteral("localhost/30661:/srv/quendra/nachschlag.gdb"));
    EXPECT_EQ(dm.Datenbankserver(), QStringLiteral("localhost/30661"));
    // the switches \SERVER: and \PFAD: still come first
    dm.Server_Name = QStringLiteral("srv");
    dm.Server_Pfad = QStringLiteral("/daten/");
    EXPECT_EQ(dm.Get_DB_Dateiname(), QStringLiteral("srv:/daten/quendra.gdb"));
    EXPECT_EQ(dm.Datenbankserver(), QStringLiteral("srv"));
    // a folder of this machine names no server
    window.settings.SetPfad_Datenbank(db.folder());
    TDM_Datenbanken lokal;
    EXPECT_TRUE(lokal.Datenbankserver().isEmpty());
    EXPECT_EQ(lokal.Get_DB_Dateiname(), db.folder() + QStringLiteral("/quendra.gdb"));
}

// A login while the database is shut down for maintenance: the clerk
// reads in German that maintenance is under way, no administrator password
// is asked for and the settings are not offered; once the database is
// online again the login goes through.
TEST_F(DatenbankenTest, ALoginDuringMaintenanceSaysSo)
{
    const QString datei = db.folder() + QStringLiteral("/quendra.gdb");
    fb::ServiceManager().shutdownDatabase(datei, 0);
    {
        TDM_Datenbanken dm;
        EXPECT_FALSE(dm.Check_Login(QStringLiteral("Meier"), QStringLiteral("egal")));
        EXPECT_EQ(dm.Letzter_Verbindungsfehler(), TDM_Datenbanken::Verbindungsfehler::Wartung);
    }
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Die Datenbank \"%1\" ist zur Wartung heruntergefahren: ein Administrator "
                                          "sichert sie oder stellt sie wieder her. Bitte melden Sie sich wieder an, "
                                          "wenn er die Wartung beendet hat.")
                               .arg(datei)});
    EXPECT_TRUE(dialogs.passwordPrompts.isEmpty());
    EXPECT_TRUE(dialogs.databaseErrors.isEmpty());
    fb::ServiceManager().bringOnline(datei);
    TDM_Datenbanken dm;
    EXPECT_TRUE(dm.Check_Connection());
    EXPECT_EQ(dm.Letzter_Verbindungsfehler(), TDM_Datenbanken::Verbindungsfehler::Keiner);
}

TEST_F(DatenbankenTest, ConnectsAndReadsSettings)
{
    exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN,1), "
                        "'GAA_KENNUNG', 'GAA_KENNUNG', '1')"));
    exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN,1), "
                        "'ERFASSUNG', 'HAUPTFLURSTUECK_EINSTELLUNG', '2')"));
    TDM_Datenbanken dm;
    TdmDBXNachschlagErweiterbareAuswahlfelder listen(dm.IBDatabase_Quendra);
    dm.Set_Auswahllisten(&listen);
    ASSERT_TRUE(dm.Check_Connection()) << dm.Fehlerliste.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.Get_DB_Dateiname(), db.folder() + QStringLiteral("/quendra.gdb"));
    EXPECT_EQ(dm.Get_Nachschlag_DB_Dateiname(), db.folder() + QStringLiteral("/nachschlag.gdb"));
    EXPECT_TRUE(dm.GAA_Kennung_Aktiv);
    EXPECT_FALSE(dm.Datenschutz_Erfasser);
    EXPECT_EQ(dm.Hauptflurstueck_Einstellung, 2);
    EXPECT_EQ(dm.GIS_Land, QStringLiteral("00"));
    EXPECT_EQ(dm.Server_Generation, 1);
    EXPECT_GT(dm.Session_ID, 0);
    EXPECT_TRUE(listen.GAA_Kennungen()->isActive());
    EXPECT_EQ(dialogs.waits, QStringList {QStringLiteral("Datenbanken werden geöffnet")});
    EXPECT_EQ(dialogs.openWaits, 0);
    EXPECT_EQ(dm.IBDatabase_Quendra->userName(), Datenbankbenutzer::kQZDBUser);

    // a second program run draws another session number
    TDM_Datenbanken second;
    ASSERT_TRUE(second.Check_Connection());
    EXPECT_NE(second.Session_ID, dm.Session_ID);

    // an open connection is taken as it is
    dialogs.waits.clear();
    EXPECT_TRUE(dm.Check_Connection());
    EXPECT_TRUE(dialogs.waits.isEmpty());
    dm.Disconnect_Datenbanken();
    EXPECT_FALSE(dm.IBDatabase_Quendra->isConnected());
    EXPECT_FALSE(listen.GAA_Kennungen()->isActive());
}

// A database of another schema version is not opened: an older one (or one
// that carries no version) with the update that brings it up to date, a
// newer one with the program that opens it.
TEST_F(DatenbankenTest, RefusesAnotherSchemaVersion)
{
    const QString datei = db.folder() + QStringLiteral("/quendra.gdb");
    struct Case {
        const char *sql;
        const char *ist;
        const char *kern;
        const char *weg; // how it is brought up to date, or which program opens it
    };
    const char *const aelter = "ist nicht auf dem aktuellen Stand";
    const char *const aktualisieren = "mit \"qzschema einrichten\" (oder ./run.sh) und dem Kennwort des "
                                      "Datenbankadministrators (SYSDBA)";
    const Case cases[] = {
        {"UPDATE EINSTELLUNGEN SET WERT = '17.2.0.0' WHERE GRUPPE = 'DATENBANK'", "17.2.0.0", aelter, aktualisieren},
        {"UPDATE EINSTELLUNGEN SET WERT = '17.3.0.0' WHERE GRUPPE = 'DATENBANK'", "17.3.0.0", aelter, aktualisieren},
        {"UPDATE EINSTELLUNGEN SET WERT = '99.0.0.0' WHERE GRUPPE = 'DATENBANK'", "99.0.0.0",
         "ist neuer als dieses Programm", "mit ./run.sh aus ihrem Ordner installiert"},
        {"DELETE FROM EINSTELLUNGEN WHERE GRUPPE = 'DATENBANK'", "keine Angabe", aelter, aktualisieren},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ist);
        exec(QString::fromLatin1(c.sql));
        TDM_Datenbanken dm;
        dialogs.messages.clear();
        EXPECT_FALSE(dm.Connect_Datenbanken());
        ASSERT_EQ(dialogs.messages.size(), 1);
        const QString text = dialogs.messages[0].text;
        EXPECT_EQ(dialogs.messages[0].type, MessageType::Error);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datenbank \"%1\" ").arg(datei) + QLatin1String(c.kern)))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("(Soll: %1; Ist: %2)").arg(schema::kDatabaseVersion, QLatin1String(c.ist))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.weg))) << text.toStdString();
        EXPECT_TRUE(dm.IBDatabase_Quendra->isConnected()); // the connections stay open
    }
}

// An update that stops halfway (killed, or a step that fails) leaves the
// older version in the database: the program names it instead of working on
// a schema half brought up to date.
TEST_F(DatenbankenTest, AnUpdateThatStoppedHalfwayLeavesTheOlderVersion)
{
    exec(QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = '17.3.0.0' WHERE GRUPPE = 'DATENBANK'"));
    exec(QStringLiteral("ALTER TABLE VERTRAGSDATEN DROP WEDB_EINHEIT"));
    // a step of the update fails: the constraint cannot be made again
    exec(QStringLiteral("ALTER TABLE EINSTELLUNGEN DROP CONSTRAINT UQ_EINSTELLUNGEN"));
    exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, 1), "
                        "'DATENBANK', 'VERSION', '17.3.0.0')"));
    {
        fb::Database d;
        d.setDatabaseName(db.folder() + QStringLiteral("/quendra.gdb"));
        d.open();
        schema::SchemaUpdater updater(d, schema::DatabaseKind::Main);
        updater.setReferenzdaten(false);
        EXPECT_ANY_THROW(updater.apply());
    }
    // the login says so, and nothing else: the settings are not offered
    TDM_Datenbanken dm;
    dialogs.messages.clear();
    EXPECT_FALSE(dm.Check_Login(QStringLiteral("Verwalter"), QStringLiteral("egal")));
    EXPECT_EQ(dm.Letzter_Verbindungsfehler(), TDM_Datenbanken::Verbindungsfehler::Version);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("ist nicht auf dem aktuellen Stand")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Ist: 17.3.0.0")));
    EXPECT_EQ(window.pfadeinstellungen, 0);
}

TEST_F(DatenbankenTest, MissingDatabaseShowsTheConnectionError)
{
    window.settings.SetPfad_Datenbank(db.folder() + QStringLiteral("/gibtsnicht"));
    TDM_Datenbanken dm;
    EXPECT_FALSE(dm.Check_Connection());
    ASSERT_EQ(dialogs.databaseErrors.size(), 1);
    EXPECT_EQ(dialogs.databaseErrors[0][0],
              QStringLiteral("Eine Verbindung mit dem SQL-Server (Quendra) kann nicht aufgebaut werden."));
    EXPECT_TRUE(dialogs.databaseErrors[0][1].startsWith(QStringLiteral("DatabaseName = ")));
    EXPECT_TRUE(dialogs.databaseErrors[0][2].startsWith(QStringLiteral("qz::fb::Error: ")));
    EXPECT_TRUE(
        dm.Fehlerliste.first().startsWith(QStringLiteral("function TDM_Datenbanken.DB_Open\r\nqz::fb::Error\r\n")));
    EXPECT_EQ(dialogs.openWaits, 0);
    // no server: no repair is attempted and no password asked for
    EXPECT_TRUE(dialogs.passwordPrompts.isEmpty());
}

TEST_F(DatenbankenTest, FailingSessionProcedureGivesMinusOne)
{
    exec(QStringLiteral("ALTER PROCEDURE P_SESSION RETURNS (GEN INTEGER) AS BEGIN GEN = 1 / 0; SUSPEND; END"));
    TDM_Datenbanken dm;
    EXPECT_TRUE(dm.Connect_Datenbanken());
    EXPECT_EQ(dm.Session_ID, -1);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Eindeutige Session ID kann nicht ermittelt werden.")));
    EXPECT_TRUE(dm.Fehlerliste.join(QString()).contains(QStringLiteral("function TDM_Datenbanken.Get_Session_ID")));
}

TEST_F(DatenbankenTest, MaintenanceEventReachesModuleOnceAndExactly)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    QTest::qWait(200);
    exec(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'QZ_Wartung'; POST_EVENT 'qz_wartung'; END"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.wartung > 0; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(window.wartung, 1);
    EXPECT_EQ(window.information, 0);
    exec(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'QZ_Information'; END"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.information == 1; }, 5000));
    dm.IBEvents1EventAlert(QStringLiteral("QZ_ANDERES")); // other names do nothing
    EXPECT_EQ(window.wartung, 1);
}

TEST_F(DatenbankenTest, FactoriesKeysAndCounts)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    EXPECT_EQ(TDM_Datenbanken::Next_Key_SQL(QStringLiteral(" p_einstellungen ")),
              QStringLiteral("SELECT GEN FROM P_EINSTELLUNGEN"));
    const int k1 = dm.Get_Next_Key(QStringLiteral(" p_einstellungen "));
    EXPECT_EQ(dm.Get_Next_Key_DBX(QStringLiteral("P_EINSTELLUNGEN")), k1 + 1);
    EXPECT_EQ(dm.Get_Anzahl(QStringLiteral("EINSTELLUNGEN"), QStringLiteral("GRUPPE='DATENBANK'")), 1);
    EXPECT_EQ(dm.Get_Anzahl(QStringLiteral("EINSTELLUNGEN"), QStringLiteral("1=1"), QStringLiteral("KUERZEL='X'")), 0);
    dm.Get_Anzahl(QStringLiteral("EINSTELLUNGEN"), QStringLiteral("1=1"));
    EXPECT_EQ(dm.IBQuery_Count->sql().count(), 3); // no AND line for an empty second condition

    // factory objects on the edit transaction are part of its unit of work
    auto q = dm.Create_IBQuery();
    EXPECT_EQ(q->transaction(), dm.IBTransaction_Edit.get());
    auto t = dm.Create_IBTransaction();
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(t->defaultAction(), fb::TransactionAction::Rollback);

    // a query with its own transaction discards an unfinished write
    {
        auto qt = dm.Create_IBQueryTransaction();
        qt->GetSQL().setText(QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (4711, 'weg')"));
        qt->ExecSQL();
    }
    EXPECT_EQ(dm.Get_Anzahl(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=4711")), 0);
    {
        auto qt = dm.Create_IBQueryTransaction();
        qt->GetSQL().setText(QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (4712, 'bleibt')"));
        qt->ExecSQL();
        qt->Commit();
    }
    EXPECT_EQ(dm.Get_Anzahl(QStringLiteral("MEMOFELDER"), QStringLiteral("ID=4712")), 1);
}

// What a module is handed reaches the same database, user and open contract
// as the central module.
TEST_F(DatenbankenTest, ServicesAnswerForTheModule)
{
    TDM_Datenbanken dm;
    ASSERT_TRUE(dm.Check_Connection());
    qz::Dienste &d = dm.Dienste();
    EXPECT_EQ(&dm.Dienste().Datenbank, &d.Datenbank); // one set per module

    EXPECT_EQ(&d.Datenbank.Hauptdatenbank(), dm.IBDatabase_Quendra);
    const int k1 = d.Datenbank.Get_Next_Key(QStringLiteral("P_EINSTELLUNGEN"));
    EXPECT_EQ(dm.Get_Next_Key(QStringLiteral("P_EINSTELLUNGEN")), k1 + 1);
    EXPECT_EQ(d.Datenbank.Create_IBQuery()->transaction(), dm.IBTransaction_Edit.get());
    EXPECT_EQ(
        d.Datenbank.DB_Einstellungen()->ReadString(QStringLiteral("DATENBANK"), QStringLiteral("VERSION"), QString()),
        schema::kDatabaseVersion);

    dm.Benutzer_Name = QStringLiteral("Meier");
    dm.Recht_Exportieren = true;
    dm.Recht_Zugang_Bebaut = false;
    EXPECT_EQ(d.Anmeldung.Benutzer_Name(), QStringLiteral("Meier"));
    EXPECT_EQ(d.Anmeldung.Session_ID(), dm.Session_ID);
    EXPECT_TRUE(d.Anmeldung.Hat_Recht(qz::Benutzerrecht::Exportieren));
    EXPECT_FALSE(d.Anmeldung.Hat_Recht(qz::Benutzerrecht::Importieren));
    EXPECT_FALSE(d.Anmeldung.Hat_Zugang_Teilmarkt(2));
    dm.GAA_Kennung_Aktiv = true;
    dm.Set_GAA_Kennung(3);
    EXPECT_TRUE(d.Anmeldung.GAA_Kennung_Aktiv());
    EXPECT_EQ(d.Anmeldung.Get_GAA_Kennung(), 3);

    EXPECT_EQ(d.Vertrag.Offene_Vertrags_ID(), -1);
    EXPECT_EQ(&d.Vertrag.Vertragsdaten(), dm.IBQuery_Vertragsdaten.get());
    EXPECT_TRUE(d.Suchliste.Get_Suche_SQL().isEmpty());
    // the main window's settings, or the defaults without one
    EXPECT_EQ(&d.Einstellungen.Modulspezifische_Einstellungen(), &window.settings);
}

TEST_F(DatenbankenTest, NumberAndPostcodeInputFilters)
{
    TDM_Datenbanken dm;
    data::MemoryDataSet m;
    m.addFieldDef(QStringLiteral("BETRAG"), data::FieldType::Float);
    m.addFieldDef(QStringLiteral("ANZAHL"), data::FieldType::Integer);
    m.addFieldDef(QStringLiteral("PLZ"), data::FieldType::String, 5);
    m.open();
    dm.Set_Zahlenfeld_Filter(m);
    m.fieldByName(QStringLiteral("PLZ")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    EXPECT_FALSE(m.fieldByName(QStringLiteral("ANZAHL")).onSetText); // integer fields keep their own parsing
    m.append();
    m.fieldByName(QStringLiteral("BETRAG")).setText(QStringLiteral("1.234,50 €"));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("BETRAG")).asFloat(), 1234.5);
    m.fieldByName(QStringLiteral("BETRAG")).setText(QStringLiteral("-123,4 EUR"));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("BETRAG")).asFloat(), -123.4);
    // letters are no number, and a point is no decimal point: said, and the value stays
    for (const char *falsch : {"-12a3,4", "abc", "12x", "310.50", "1.5", "1.000.0"}) {
        try {
            m.fieldByName(QStringLiteral("BETRAG")).setText(QString::fromLatin1(falsch));
            ADD_FAILURE() << falsch << " taken";
        } catch (const data::DataSetError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(falsch)));
        }
        EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("BETRAG")).asFloat(), -123.4);
    }
    m.fieldByName(QStringLiteral("PLZ")).setText(QStringLiteral("D-53 127"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("PLZ")).asString(), QStringLiteral("53127"));
    m.cancel();
}

TEST_F(DatenbankenTest, WaitWindowAndSilentImport)
{
    TDM_Datenbanken dm;
    dm.Close_Warten(); // none open: nothing happens
    dm.Show_Warten(QStringLiteral("Vertragsdaten werden aufbereitet."));
    EXPECT_TRUE(dm.Is_Warten_Aktiv());
    EXPECT_EQ(dialogs.waitPlacements.last(), WaitPlacement::MdiChild);
    dm.Close_Warten();
    EXPECT_FALSE(dm.Is_Warten_Aktiv());
    EXPECT_EQ(dialogs.openWaits, 0);
    window.stumm = true;
    dm.Show_Warten(QStringLiteral("still"));
    EXPECT_FALSE(dm.Is_Warten_Aktiv());
    EXPECT_EQ(dialogs.waits.size(), 1);
}

// Rows written to a list by its editor show in the open lists at once.
TEST_F(DatenbankenTest, SavedListRowsShowWithoutRestart)
{
    TDM_Datenbanken dm;
    TdmDBXNachschlagErweiterbareAuswahlfelder listen(dm.IBDatabase_Quendra);
    dm.Set_Auswahllisten(&listen);
    ASSERT_TRUE(dm.Check_Connection());
    const auto hat = [](qz::data::DataSet &ds, int id) {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName(QStringLiteral("ID")).asInteger() == id)
                return true;
        return false;
    };
    exec(QStringLiteral("INSERT INTO N_VERTRAG_TEILMARKT (ID, BEZ) VALUES (7, 'Sonderflächen')"));
    exec(QStringLiteral("INSERT INTO N_VERTRAG_OBJEKTART (ID, BEZ, ID_N_VERTRAG_TEILMARKT) VALUES (70, 'Garage', 7)"));
    EXPECT_FALSE(hat(*listen.Teilmarkt_Liste(), 7));
    qz::Listenaenderung::Melden(QStringLiteral("N_VERTRAG_TEILMARKT"));
    EXPECT_TRUE(hat(*listen.Teilmarkt_Liste(), 7));
    EXPECT_TRUE(hat(*listen.Objektart_Liste(), 70));
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (8, 'GA Süd', 8)"));
    qz::Listenaenderung::Melden(QStringLiteral("n_gutachterausschusskennung"));
    EXPECT_TRUE(hat(*listen.GAA_Kennungen(), 8));
}

TEST_F(DatenbankenTest, CommitteeCodeDesignation)
{
    exec(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (3, 'GA Nord', 3)"));
    TDM_Datenbanken dm;
    TdmDBXNachschlagErweiterbareAuswahlfelder listen(dm.IBDatabase_Quendra);
    QString bez;
    ASSERT_TRUE(dm.Check_Connection());
    EXPECT_THROW(listen.Get_GAA_Kennung(3, bez), Exception); // list closed
    listen.Open_GAA_Kennungen();
    listen.Get_GAA_Kennung(3, bez);
    EXPECT_EQ(bez, QStringLiteral("GA Nord"));
    EXPECT_THROW(listen.Get_GAA_Kennung(-1, bez), Exception);
    EXPECT_THROW(listen.Get_GAA_Kennung(9, bez), Exception);
    // a new code takes a key of the table's generator and sorts by it
    listen.cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->append();
    const int id = listen.cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(listen.cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->fieldByName(QStringLiteral("SORT_ORDER")).asInteger(), id);
    listen.cds_INI_N_GUTACHTERAUSSCHUSSKENNUNG->cancel();
    listen.Close_GAA_Kennungen();
}

TEST(DatenbankenServer, PasswordErrorRepairsUsersWithTheTypedAdministratorPassword)
{
    const QString dba = test::testServerPassword();
    if (dba.isEmpty())
        GTEST_SKIP() << "kein Testserver";
    const QString folder = QStringLiteral("/tmp/qz_dm_%1/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString remote = test::testServerHost() + QLatin1Char(':') + folder + QStringLiteral("quendra.gdb");
    schema::SchemaUpdater::createDatabase(remote, schema::DatabaseKind::Main, QStringLiteral("SYSDBA"), dba);
    // the program user's password is not what the server holds
    fb::ServiceManager svc(test::testServerHost(), QStringLiteral("SYSDBA"), dba);
    for (const fb::ServerUser &u : svc.users())
        if (u.userName.compare(Datenbankbenutzer::kQZDBUser, Qt::CaseInsensitive) == 0)
            svc.deleteUser(u.userName);

    test::RecordingDialogs dialogs;
    dialogs.passwordAnswer = dba;
    TDM_Datenbanken dm;
    dm.Server_Name = test::testServerHost();
    dm.Server_Pfad = folder;
    const bool ok = dm.Check_Connection();
    EXPECT_TRUE(ok) << dm.Fehlerliste.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.passwordPrompts.size(), 1);
    EXPECT_GT(dm.Session_ID, 0);
    dm.Disconnect_Datenbanken();

    // failed logins over the network count at this workstation, whichever
    // port each program's attachment gets
    for (int i = 0; i < 2; ++i) {
        TDM_Datenbanken anderer;
        anderer.Server_Name = test::testServerHost();
        anderer.Server_Pfad = folder;
        EXPECT_FALSE(anderer.Check_Login(QStringLiteral("Niemand"), QStringLiteral("geraten")));
    }
    fb::Database admin;
    admin.setDatabaseName(remote);
    admin.setUserName(QStringLiteral("SYSDBA"));
    admin.setPassword(dba);
    admin.open();
    {
        fb::Transaction t(&admin);
        fb::Statement s(&admin, &t);
        s.setSql(QStringLiteral("SELECT ARBEITSPLATZ, FEHLVERSUCHE FROM ANMELDEFEHLER"));
        s.execute();
        ASSERT_FALSE(s.eof());
        // the address the server sees, without the port
        const QString arbeitsplatz = s.asString(0).trimmed();
        EXPECT_TRUE(arbeitsplatz.startsWith(Anmeldefehler::Arbeitsplatz() + QStringLiteral(" (")))
            << qPrintable(arbeitsplatz);
        EXPECT_FALSE(arbeitsplatz.contains(QLatin1Char('/'))) << qPrintable(arbeitsplatz);
        EXPECT_EQ(s.asInteger(1), 2);
        s.next();
        EXPECT_TRUE(s.eof());
        s.close();
        t.commit();
    }
    admin.drop();
    QDir(folder).removeRecursively();
}
