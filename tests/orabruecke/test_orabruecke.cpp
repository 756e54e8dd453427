// The Oracle bridge against a stand-in Oracle database: an SQLite file
// reached through the SQLite ODBC driver, named by the bridge's database
// text host:port/database as a path below the test folder. The connection
// table of the main database, the test connect, the synchronisation run on
// its worker thread (moved, shared and invalid coordinates, an invalid
// line, a read error, a second run waiting) and the test area's insert.

#include "core/geheimablage.h"
#include "core/mainf_anbindung.h"
#include "orabruecke/brueckeneinstellungen.h"
#include "orabruecke/oracleabgleich.h"
#include "orabruecke/oracleverbindung.h"
#include "orabruecke/tdm_ora_bridge.h"
#include "orabruecke/torathread.h"
#include "orabruecke/ui/anbindung.h"
#include "orabruecke/ui/tform_ora_bridge.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/registry/registry.h"
#include "tests/support/vertragsdatenbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;
using qz::orabruecke::Brueckeneinstellungen;
using qz::orabruecke::Oracleverbindung;

namespace {

// The tests drive the bridge end to end: vertrag fills the main database, lauf starts a
// synchronisation run and waits for it, and oracle reads the result back as one text line per row,
// which is compared with the expected list. The state they share reaches beyond the fixture: the
// working directory, the registry settings and the one connection returned by Gemeinsam. The
// constructor therefore points them at a temporary folder before the module is built, and the
// destructor lets running threads finish before it takes anything away. Tests that synchronise
// store the connection data first with speichere_verbindung.
class OraBrueckeTest : public VertragsDatenbankTest
{
protected:
    OraBrueckeTest()
    {
        dm = arbeitsplatz();
        // the stand-in: the database text is a path below the test folder
        alterOrdner = QDir::currentPath();
        // SQLite resolves a relative file name against the working directory, so a database text
        // such as ora1:1521/GIS ends up inside the temporary folder. The directory belongs to the
        // whole process, hence the saved old value.
        QDir::setCurrent(ora.path());
        // SQLite makes a missing file but not a missing folder. Both host:port folders are needed,
        // the second for the case with an empty port.
        QDir(ora.path()).mkpath(QStringLiteral("ora1:1521"));
        QDir(ora.path()).mkpath(QStringLiteral("ora1:"));
        Registry r;
        r.writeString(Brueckeneinstellungen::kSchluessel, QStringLiteral("ODBC-Treiber"), QStringLiteral("SQLite3"));
        r.writeString(Brueckeneinstellungen::kSchluessel, QStringLiteral("Datenbankattribut"),
                      QStringLiteral("Database"));
        modul = std::make_unique<TDM_Ora_Bridge>(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer());
    }
    ~OraBrueckeTest() override
    {
        // The order matters: a running thread still uses the shared connection and the relative
        // path, so it has to end first. The connection is closed next, and the directory is left
        // before the member ora deletes the folder.
        TOraThread::Warte_Auf_Laeufe();
        Oracleverbindung::Gemeinsam().Schliessen();
        QDir::setCurrent(alterOrdner);
    }

    // the stored connection to the stand-in
    void speichere_verbindung(const QString &port = QStringLiteral("1521"))
    {
        modul->Lege_Verbindungstabelle_an();
        // A fatal assertion only leaves this helper, not the test that called it, so a failed save
        // shows up here and the test still carries on.
        ASSERT_TRUE(modul->saveconnectiondata(QStringLiteral("ORA"), QStringLiteral("gis"), QString(),
                                              QStringLiteral("ora1"), port, QStringLiteral("GIS")))
            << modul->Get_Fehlertext().toStdString();
    }

    // the stand-in's table as another client reads it
    QStringList oracle(const QString &datei = QStringLiteral("ora1:1521/GIS"))
    {
        // A connection of its own sees only what the bridge has committed, and it needs neither
        // the shared connection nor its lock. It can therefore read while a run is held up.
        odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(ora.filePath(datei)));
        QStringList zeilen;
        // The sort order makes the list comparable with a fixed expectation. Rows pass through
        // TOraThread::Zeile, the formatter of the bridge itself, giving lines such as
        // 1|2019|35|10|20.
        for (const QVariantList &r : v.Abfrage(QStringLiteral("SELECT id, reg_jahr, reg_nr, rechtswert, hochwert FROM "
                                                              "QZ_QUENDRA ORDER BY id, rechtswert, hochwert")))
            zeilen << TOraThread::Zeile(r.value(0), r.value(1), r.value(2), r.value(3), r.value(4));
        return zeilen;
    }
    void oracle_exec(const QString &sql)
    {
        odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=")
                    + odbc::Verbindungswert(ora.filePath(QStringLiteral("ora1:1521/GIS"))));
        v.Abfrage(sql);
    }

    // a contract with parcels at the coordinates
    void vertrag(int id, int jahr, int nummer, const QList<QPair<double, double>> &parzellen)
    {
        // The land register row takes the contract's own ID, so a parcel finds its contract
        // through ID_GRUNDBUCH and then ID_VERTRAGSDATEN. Both places marked %3 receive the same
        // number, once as a number and once as text.
        QStringList sql {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_JAHR, REG_NR, REG_NR_STR) VALUES (%1, %2, "
                                        "%3, '%3')")
                             .arg(id)
                             .arg(jahr)
                             .arg(nummer),
                         QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id)};
        int f = 0;
        // Parcel IDs are the contract ID times 100 plus a counter from 1: contract 2 with three
        // parcels gets 201, 202 and 203. More than 99 parcels would run into the next contract's
        // range. Fixed notation keeps a value like 999999999999 from being written with an
        // exponent.
        for (const auto &p : parzellen)
            sql << QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (%1, %2, %3, %4)")
                       .arg(id * 100 + ++f)
                       .arg(id)
                       .arg(QString::number(p.first, 'f', 4), QString::number(p.second, 'f', 4));
        exec(sql);
    }

    // one run as the entry window starts it, waited for
    QStringList lauf()
    {
        // Cleared first, so that the returned texts belong to this run alone; an empty list means
        // that the run reported nothing.
        dialogs.messages.clear();
        qz::orabruecke::Starte_Oracle_Abgleich(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer(),
                                               [](const QString &t) { ShowMessage(t); });
        TOraThread::Warte_Auf_Laeufe();
        // Runs after the wait, so that a message queued for this thread by the worker is delivered
        // before the texts are read.
        QCoreApplication::processEvents();
        return dialogs.texts();
    }

    // The module is built on the database services of dm. Members are destroyed in reverse order,
    // so modul must stay declared after dm.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Ora_Bridge> modul;
    QTemporaryDir ora;
    QString alterOrdner;
};

TEST_F(OraBrueckeTest, TheConnectionTableIsMadeOnFirstUseAndKeepsItsRows)
{
    // the database's schema makes the table, granted to the program's user
    EXPECT_TRUE(modul->FBTableExist(QStringLiteral("VERBINDUNGSDATEN")));
    // Firebird keeps one row per privilege here, and stores names given without quotes in upper
    // case, hence toUpper.
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = "
                                    "'VERBINDUNGSDATEN' AND RDB$USER = '%1'")
                         .arg(TDM_Datenbanken::Programm_Benutzer().toUpper()))
                  .toInt(),
              4); // select, insert, update, delete and references
    // A database system without a stored row gives an empty list, not a list of empty fields.
    EXPECT_TRUE(modul->Lese_Verbindungsdaten(QStringLiteral("ORA")).isEmpty());
    modul->Lege_Verbindungstabelle_an();
    EXPECT_EQ(modul->Get_Fehlertext(), QString());

    // A row of another database system, which saving the ORA row must leave alone.
    exec(QStringLiteral("INSERT INTO VERBINDUNGSDATEN (DBMS, BENUTZER, HOST) VALUES ('PG', 'postgres', 'pg1')"));
    ASSERT_TRUE(modul->saveconnectiondata(QStringLiteral("ORA"), QStringLiteral("gis"), QStringLiteral("geheim"),
                                          QStringLiteral("ora1"), QStringLiteral("1521"), QStringLiteral("GIS")));
    // The key in lower case has to replace the ORA row and not add a second one. The apostrophe in
    // the user name must come back unchanged.
    ASSERT_TRUE(modul->saveconnectiondata(QStringLiteral("ora"), QStringLiteral("o'brien"), QStringLiteral("geheim"),
                                          QStringLiteral("ora2"), QStringLiteral("1522"), QStringLiteral("GIS2")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERBINDUNGSDATEN WHERE DBMS = 'ORA'")).toInt(), 1);
    // The fields come as user, password, host, port and database. The password stays empty
    // although one was passed.
    EXPECT_EQ(modul->Lese_Verbindungsdaten(QStringLiteral("ORA")),
              (QStringList {QStringLiteral("o'brien"), QString(), QStringLiteral("ora2"), QStringLiteral("1522"),
                            QStringLiteral("GIS2")}));
    // no password in the table
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PASSWORT FROM VERBINDUNGSDATEN WHERE DBMS = 'ORA'")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT HOST FROM VERBINDUNGSDATEN WHERE DBMS = 'PG'")).toString(),
              QStringLiteral("pg1"));
    // a user name of 61 characters cannot be stored: the row stays
    EXPECT_FALSE(modul->saveconnectiondata(QStringLiteral("ORA"), QString(61, QLatin1Char('x')), QString(),
                                           QStringLiteral("ora3"), QStringLiteral("1"), QStringLiteral("X")));
    EXPECT_TRUE(modul->Get_Fehlertext().startsWith(
        QStringLiteral("saveconnectiondata: Der Befehl konnt nicht ausgeführt werden.")));
    // Index 2 is the host. Still reading ora2 shows that the failed save neither removed nor
    // changed the earlier row.
    EXPECT_EQ(modul->Lese_Verbindungsdaten(QStringLiteral("ORA")).value(2), QStringLiteral("ora2"));
}

TEST_F(OraBrueckeTest, ADatabaseWithoutTheTableOpensTheWindowEmptyAndSaysNothing)
{
    exec(QStringLiteral("DROP TABLE VERBINDUNGSDATEN"));
    TForm_Ora_Bridge fenster(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer());
    fenster.Lege_Verbindungstabelle_an();
    EXPECT_TRUE(fenster.leHost->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // the program's user may not make tables: the error is only collected
    EXPECT_TRUE(fenster.Get_Fehlertext().startsWith(QStringLiteral("Fehler beim Anlegen von Tabellen:")));
}

TEST_F(OraBrueckeTest, TheWindowTestsTheConnectionAndStoresItWithItsPasswordKeptApart)
{
    // A port as typed and the database text expected from it. An empty port keeps its colon, so
    // ora1, nothing and GIS give ora1:/GIS.
    struct Fall {
        QString port;
        QString text;
    };
    for (const Fall &f : {Fall {QStringLiteral("1521"), QStringLiteral("ora1:1521/GIS")},
                          Fall {QString(), QStringLiteral("ora1:/GIS")}}) {
        dialogs.messages.clear();
        EXPECT_EQ(Oracleverbindung::DataBase(QStringLiteral("ora1"), f.port, QStringLiteral("GIS")), f.text);
        TForm_Ora_Bridge fenster(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer());
        fenster.Lege_Verbindungstabelle_an();
        // Saving is locked until a connection test has succeeded; the same button is checked again
        // after the test.
        EXPECT_FALSE(fenster.spbtnSaveOracleConnection->isEnabled());
        EXPECT_EQ(fenster.lePW->echoMode(), QLineEdit::Password);
        fenster.leHost->setText(QStringLiteral("ora1"));
        fenster.lePort->setText(f.port);
        fenster.leDB->setText(QStringLiteral("GIS"));
        fenster.leUser->setText(QStringLiteral("gis"));
        // A semicolon separates the attributes of an ODBC connection string, so this password only
        // gets through if it is quoted there, and it must also be stored unchanged.
        fenster.lePW->setText(QStringLiteral("pw;1"));
        fenster.Teste_Oracle_Verbindung();
        EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Verbindung erfolgreich getestet.")});
        // the driver made the stand-in's file at the database text
        EXPECT_TRUE(QFileInfo::exists(ora.filePath(f.text)));
        // The test connect does not leave the shared connection open for later runs.
        EXPECT_FALSE(Oracleverbindung::Gemeinsam().Offen());
        ASSERT_TRUE(fenster.spbtnSaveOracleConnection->isEnabled());
        fenster.Speichere_Oracle_Verbindung();
        // The message of the connection test is still in the list, so only the last text is
        // compared.
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("Die Verbindungsdaten zur Oracle-Datenbank wurden gespeichert."));
        EXPECT_EQ(Brueckeneinstellungen::Oracle_Passwort(), QStringLiteral("pw;1"));
        // the next window shows the stored connection
        TForm_Ora_Bridge wieder(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer());
        // In the second pass the empty port must replace the 1521 stored by the first pass.
        EXPECT_EQ(wieder.lePort->text(), f.port);
        EXPECT_EQ(wieder.lePW->text(), QStringLiteral("pw;1"));
    }
}

TEST_F(OraBrueckeTest, RunsOnlyAfterACoordinateWasEdited)
{
    speichere_verbindung();
    vertrag(1, 2019, 35, {{356789.12, 567890.5}});
    mainf::TMainF_Anbindung anbindung;
    // The edit flag is handed over as a function, not as a value, so a change made to it after
    // this call still counts for the next start.
    qz::orabruecke::Anbinden(
        anbindung, [this] { return &dm->Dienste(); }, [this] { return dm->Koordinaten_Geaendert; });
    anbindung.Starte_Oracle_Abgleich(true);
    TOraThread::Warte_Auf_Laeufe();
    // Connecting alone would make the SQLite file. Its absence shows that the bridge never got as
    // far as Oracle.
    EXPECT_FALSE(QFileInfo::exists(ora.filePath(QStringLiteral("ora1:1521/GIS"))));
    dm->Koordinaten_Geaendert = true;
    anbindung.Starte_Oracle_Abgleich(true);
    TOraThread::Warte_Auf_Laeufe();
    EXPECT_EQ(oracle(), QStringList {QStringLiteral("1|2019|35|356789.12|567890.5")});
}

TEST_F(OraBrueckeTest, BringsTheOracleTableInLineWithTheContracts)
{
    speichere_verbindung();
    vertrag(1, 2019, 35, {{356789.12, 567890.5}});
    // two parcels at one place, one at another
    vertrag(2, 2020, 7, {{100.5, 200.25}, {100.5, 200.25}, {300.0, 400.0}});
    // no valid coordinate: 0 and 999999999999
    vertrag(3, 2020, 8, {{0, 200.0}, {999999999999.0, 5.0}});
    // four decimals, kept at the Oracle column's three
    vertrag(4, 2021, 9, {{1.2345, 6.7891}});
    // Nothing in the fixture makes QZ_QUENDRA, so the first run also has to create the table.
    EXPECT_EQ(lauf(), QStringList {});
    // Contract 2 has three parcels but gives two lines, since equal coordinates count once.
    // Contract 3 gives none: one invalid coordinate of the pair is enough to drop a parcel.
    // Contract 4 arrives with 1.2345 as 1.235 and 6.7891 as 6.789.
    const QStringList erwartet {QStringLiteral("1|2019|35|356789.12|567890.5"), QStringLiteral("2|2020|7|100.5|200.25"),
                                QStringLiteral("2|2020|7|300|400"), QStringLiteral("4|2021|9|1.235|6.789")};
    EXPECT_EQ(oracle(), erwartet);

    // a second run over the same data writes nothing
    oracle_exec(QStringLiteral("CREATE TABLE ZEUGE (N INTEGER)"));
    // The table would look the same if a run deleted its rows and wrote them again. The trigger
    // notes each insert in ZEUGE, so a count of 0 rules that out.
    oracle_exec(QStringLiteral("CREATE TRIGGER T_ZEUGE AFTER INSERT ON QZ_QUENDRA BEGIN INSERT INTO ZEUGE VALUES (1); "
                               "END"));
    EXPECT_EQ(lauf(), QStringList {});
    odbc::Verbindung v;
    v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=")
                + odbc::Verbindungswert(ora.filePath(QStringLiteral("ora1:1521/GIS"))));
    EXPECT_EQ(v.Abfrage(QStringLiteral("SELECT COUNT(*) FROM ZEUGE")).value(0).value(0).toInt(), 0);

    // the parcel moves; a row of invalid coordinates in Oracle goes
    exec(QStringLiteral("UPDATE FLURSTUECKE SET GK_R = 356790.5 WHERE ID = 101"));
    oracle_exec(QStringLiteral("INSERT INTO QZ_QUENDRA VALUES (9, 2020, 1, 0, 5)"));
    oracle_exec(QStringLiteral("INSERT INTO QZ_QUENDRA VALUES (9, 2020, 1, 999999999999, 5)"));
    QString fehler;
    fb::Database &haupt = dm->Dienste().Datenbank.Hauptdatenbank();
    const QStringList fb = TOraThread::FBDaten(haupt, true, fehler);
    QStringList add, remove;
    {
        Oracleverbindung &o = Oracleverbindung::Gemeinsam();
        // The shared connection may only be read under its lock. The block ends before the next
        // lauf, whose worker needs the same lock and would otherwise wait forever.
        QMutexLocker sperre(&o.Sperre());
        TOraThread::Vergleiche_Listen(fb, TOraThread::ORADaten(o.Odbc(), fehler), add, remove);
    }
    // Lines are compared as a whole, so a moved parcel is no update: it appears as the new line in
    // add and as the old line in remove.
    EXPECT_EQ(add, QStringList {QStringLiteral("1|2019|35|356790.5|567890.5")});
    EXPECT_EQ(remove, (QStringList {QStringLiteral("1|2019|35|356789.12|567890.5"), QStringLiteral("9|2020|1|0|5"),
                                    QStringLiteral("9|2020|1|999999999999|5")}));
    EXPECT_EQ(lauf(), QStringList {});
    EXPECT_EQ(oracle(),
              (QStringList {QStringLiteral("1|2019|35|356790.5|567890.5"), QStringLiteral("2|2020|7|100.5|200.25"),
                            QStringLiteral("2|2020|7|300|400"), QStringLiteral("4|2021|9|1.235|6.789")}));
}

TEST_F(OraBrueckeTest, AnInvalidLineUndoesOnlyTheAddList)
{
    speichere_verbindung();
    vertrag(1, 2019, 35, {{10, 20}});
    EXPECT_EQ(lauf(), QStringList {});
    // a contract without registration year, and an Oracle row that is gone
    exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR) VALUES (2, 5, '5')"),
          QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (2, 2)"),
          QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (201, 2, 1, 2)"),
          QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_JAHR, REG_NR, REG_NR_STR) VALUES (3, 2020, 6, '6')"),
          QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (3, 3)"),
          QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (301, 3, 3, 4)")});
    oracle_exec(QStringLiteral("INSERT INTO QZ_QUENDRA VALUES (8, 2018, 1, 5, 5)"));
    const QStringList meldungen = lauf();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(
        meldungen[0].startsWith(QStringLiteral("TOraThread.InsertNewEntryInOracle: Fehler bei Datenaufnahme.")));
    // neither new row arrived, the stale one is gone
    EXPECT_EQ(oracle(), QStringList {QStringLiteral("1|2019|35|10|20")});
}

TEST_F(OraBrueckeTest, AReadErrorLeavesTheOracleTableAsItWas)
{
    speichere_verbindung();
    vertrag(1, 2019, 35, {{10, 20}});
    EXPECT_EQ(lauf(), QStringList {});
    oracle_exec(QStringLiteral("INSERT INTO QZ_QUENDRA VALUES (8, 2018, 1, 5, 5)"));
    // a main database whose contract tables cannot be read
    const QString leer = TestDatabase::createEmpty(ora.path());
    // The order is filled by hand because the usual start would name the real main database. The
    // parameters are taken from there, so only the tables are lacking, not the access.
    TOraThread::Auftrag a;
    a.Datenbankname = leer;
    a.Datenbankparameter = dm->Dienste().Datenbank.Hauptdatenbank().params();
    a.Nur_Abgleich = true;
    dialogs.messages.clear();
    TOraThread::Starten(a, [](const QString &t) { ShowMessage(t); });
    TOraThread::Warte_Auf_Laeufe();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts()[0].startsWith(QStringLiteral("function TOraThread.FBDaten: Fehler beim ermitteln der Daten.")));
    // Row 8 has no contract, so a completed run would have removed it. If the failed read were
    // taken for an empty list, both rows would be deleted.
    EXPECT_EQ(oracle(), (QStringList {QStringLiteral("1|2019|35|10|20"), QStringLiteral("8|2018|1|5|5")}));
}

TEST_F(OraBrueckeTest, ASecondRunWaitsForTheFirst)
{
    speichere_verbindung();
    vertrag(1, 2019, 35, {{10, 20}});
    EXPECT_EQ(lauf(), QStringList {});
    vertrag(2, 2019, 36, {{11, 21}});
    {
        // a run holds the connection: the next one waits for it
        QMutexLocker laufend(&Oracleverbindung::Gemeinsam().Sperre());
        qz::orabruecke::Starte_Oracle_Abgleich(dm->Dienste().Datenbank, TDM_Datenbanken::Programm_Benutzer(), {});
        // Gives the second run time to reach the lock. If it did not wait there, contract 2 would
        // already be in the table at the next check.
        QThread::msleep(200);
        EXPECT_EQ(oracle(), QStringList {QStringLiteral("1|2019|35|10|20")});
    }
    // Must stand outside the block: waiting for the run while still holding the lock would never
    // end.
    TOraThread::Warte_Auf_Laeufe();
    EXPECT_EQ(oracle(), (QStringList {QStringLiteral("1|2019|35|10|20"), QStringLiteral("2|2019|36|11|21")}));
}

TEST_F(OraBrueckeTest, TheTestAreaInsertsOnceAndWritesABlankNorthingAsZero)
{
    speichere_verbindung();
    // The test area's table is made here, and the grant is needed because the module works as the
    // program's user.
    exec({QStringLiteral("CREATE TABLE VERTRAGTEST (ID INTEGER, RECHTSWERT DOUBLE PRECISION, HOCHWERT DOUBLE "
                         "PRECISION, REG_NR INTEGER, REG_JAHR INTEGER)"),
          QStringLiteral("GRANT ALL ON VERTRAGTEST TO %1").arg(TDM_Datenbanken::Programm_Benutzer())});
    vertrag(1, 2019, 35, {{10, 20}});
    Oracleverbindung &o = Oracleverbindung::Gemeinsam();
    QString fehler;
    // The connection is opened directly and not by a run, so driver and attribute are set on the
    // object before connecting.
    o.Treiber = QStringLiteral("SQLite3");
    o.Datenbankattribut = QStringLiteral("Database");
    ASSERT_TRUE(
        TDM_Ora_Bridge::Verbinde_Oracle(o, QStringLiteral("ora1:1521/GIS"), QStringLiteral("gis"), QString(), fehler))
        << fehler.toStdString();
    // The order is ID, easting, northing, number and year, with number before year, unlike the
    // lines of oracle. The decimal comma in 356789,5 must arrive as 356789.5.
    const QStringList werte {QStringLiteral("7"), QStringLiteral("356789,5"), QString(), QStringLiteral("3"),
                             QStringLiteral("2019")};
    modul->Daten_Uebernehmen(o, werte);
    EXPECT_EQ(modul->Get_Fehlertext(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGTEST WHERE ID = 7 AND HOCHWERT = 0 AND RECHTSWERT = "
                                    "356789.5"))
                  .toInt(),
              1);
    // No run was started here, so contract 1 reaches QZ_QUENDRA through Daten_Uebernehmen itself,
    // and is there when the call returns. The test row 7 does not go to Oracle.
    const QStringList danach = oracle();
    EXPECT_EQ(danach, QStringList {QStringLiteral("1|2019|35|10|20")});
    modul->Daten_Uebernehmen(o, werte);
    EXPECT_EQ(modul->Get_Fehlertext(), QStringLiteral("Daten schon vorhanden."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGTEST")).toInt(), 1);
    EXPECT_EQ(oracle(), danach);
}

} // namespace
