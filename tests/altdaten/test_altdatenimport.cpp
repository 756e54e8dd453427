// The import of an older database on an SQLite file read through its ODBC
// driver (standing in for the Access file): the refusals (a taken register
// number, an unknown committee code), the copy rules (Booleans, columns of
// one side only, buildings by object type, land record and uses of type 19),
// the defaults of new rows (the office's learned land settings), the
// all-or-nothing contract, the reconnection of both databases, and the
// window: chosen rows in list order, the batch run within its key bounds
// with its reconnection, its log and an unreadable file.

#include "altdaten/tdm_old_db_import.h"
#include "altdaten/ui/anbindung.h"
#include "altdaten/ui/tform_old_db_import.h"
#include "core/mainf_anbindung.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/anbindung.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/odbc/odbcverbindung.h"
#include "tests/support/vertragsdatenbank.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace qz;
using namespace qz::test;

namespace {

// Each entry is the text that follows CREATE TABLE: the table name and its column list.
// altdatenbank runs them all into a new file, so a row given by a test can name only the columns
// listed here, and a test that needs more adds them with ALTER TABLE. Some tests rest on what a
// list holds or lacks: the memo text is called F_TEXT, BP_ANP_GRZ_ART2 is a text column so that it
// can hold 'abc', and BW_ANP_ZEIT_ART2 does not exist, so its value must come from the office's
// default.
const char *const kTabellen[] = {
    "VERTRAGSDATEN (ID INTEGER, REG_NR_STR VARCHAR(20), REG_JAHR INTEGER, ART INTEGER, VERTRAGSDATUM DATE, "
    "EINGANGSDATUM DATE, KAUFPREIS DOUBLE, VERTRAGABGESCHLOSSEN BOOLEAN, GUTACHTERAUSSCHUSSKENNUNG VARCHAR(50), "
    "ID_MEMO INTEGER, "
    "ID_MEMO_HISTORIE INTEGER, ID_MEMO_ERFASSUNG INTEGER, ALTE_SPALTE VARCHAR(20))",
    "MEMOFELDER (ID INTEGER, F_TEXT TEXT)",
    "KAEUFER_VERKAUEFER (ID INTEGER, ID_VERTRAGSDATEN INTEGER, ART INTEGER, NUMMER INTEGER, NAME VARCHAR(50))",
    "KAEUFER_KONTAKT (ID INTEGER, ID_KAEUFER_VERKAUEFER INTEGER, ART VARCHAR(20), EINTRAG VARCHAR(50))",
    "GRUNDBUCH (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "FLURSTUECKE (ID INTEGER, ID_GRUNDBUCH INTEGER, GK_R DOUBLE, GK_H DOUBLE)",
    "NUTZUNGEN (ID INTEGER, ID_FLURSTUECKE INTEGER)",
    "FREIE_DEFINITION (ID_VERTRAGSDATEN INTEGER, FREI_TEXT_1 VARCHAR(100))",
    "ZUS_OBJEKTE (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "BESONDERHEITEN (ID INTEGER, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "ABW_TEILBEREICHE (ID INTEGER, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "VERHAELTNISSE (ID INTEGER, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    ("UNBEBAURLAND (ID_VERTRAGSDATEN INTEGER, ID_BEMERKUNGEN INTEGER, BRW_ZONE VARCHAR(20), BW_ANP_GFZ_ART2 INTEGER, "
     "BP_ANP_GRZ_ART2 VARCHAR(10), BW_ANP_ZEIT_FLAG INTEGER)"),
    "LAGE_FL_SONSTIGE (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "GRDST_ABSCHLAG (ID INTEGER, ID_VERTRAGSDATEN INTEGER, NUMMER INTEGER)",
    "TEILEIGENTUM (ID_VERTRAGSDATEN INTEGER, STANDARD VARCHAR(50))",
    "STELLPLAETZE (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "SONDERNUTZUNG (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "BAUTEILEINRICHTUNG (ID INTEGER, ID_GEBAEUDE INTEGER, ID_VERTRAGSDATEN INTEGER, ART INTEGER)",
    "ERBBAU (ID INTEGER, ID_VERTRAGSDATEN INTEGER, ID_BEMERKUNGEN INTEGER)",
    "HEIMFALL (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "GEBAEUDE (ID INTEGER, ID_VERTRAGSDATEN INTEGER, BEZEICHNUNG VARCHAR(50), BAUJAHR INTEGER)",
    "MIETEINHEITEN (ID INTEGER, ID_GEBAEUDE INTEGER)",
    "AUSSENANLAGEN (ID INTEGER, ID_VERTRAGSDATEN INTEGER)",
    "SACHWERT (ID_VERTRAGSDATEN INTEGER)",
};

// Joins the two sides of an import: dm is the workplace on the main database, modul the import
// built on its services, and dir holds the older file. A test writes the source with altdatenbank,
// runs it through importiere, compares the returned protocol and then reads the main database with
// scalar and anzahl. Hooks and settings of modul or dm have to be set before importiere, which
// runs the whole copy in one call.
class AltdatenimportTest : public VertragsDatenbankTest
{
protected:
    AltdatenimportTest()
    {
        // The workplace has to come first, because the import module is built from its database,
        // login and contract services.
        dm = arbeitsplatz();
        modul = std::make_unique<TDM_Old_DB_Import>(dm->Dienste().Datenbank, dm->Dienste().Anmeldung,
                                                    dm->Dienste().Vertrag);
        // Driver name and file attribute make the module open the source with the same driver and
        // the same connection key that altdatenbank uses to write it.
        modul->Treiber = QStringLiteral("SQLite3");
        modul->Dateiattribut = QStringLiteral("Database");
    }

    // the older database with the given rows
    QString altdatenbank(const QStringList &zeilen)
    {
        // The name is fixed, so a test can build one older file: a second call would meet the
        // tables of the first in the same folder.
        const QString datei = dir.filePath(QStringLiteral("alt.db"));
        odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        for (const char *t : kTabellen)
            v.Abfrage(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(t));
        // Each row is the text behind INSERT INTO, that is table, columns and VALUES. The rows go
        // in by list order, which matters where two rows compete, as with the two free definitions
        // of one contract.
        for (const QString &z : zeilen)
            v.Abfrage(QStringLiteral("INSERT INTO ") + z);
        // The writing connection goes out of scope with this return, before the import module
        // opens the file.
        return datei;
    }

    // Gives the row text for altdatenbank with the four columns a plain contract needs. The
    // parameters have the object type before the year, the columns the year before the type:
    // vertrag(12, "3", 19, 2016) becomes the values (12, '3', 2016, 19).
    static QString vertrag(int id, const QString &nummer, int art, int jahr = 2015)
    {
        return QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART) VALUES (%1, '%2', %3, %4)")
            .arg(id)
            .arg(nummer)
            .arg(jahr)
            .arg(art);
    }

    // copies every contract of the file; the protocol lines of all
    QStringList importiere(const QString &datei)
    {
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns the protocol. A failed opening is therefore reported here while
        // the calling test runs on.
        EXPECT_TRUE(modul->Open_Datenbank(datei));
        QStringList alle;
        // The module works on a current contract: Gehe_Zu has to select position i before
        // Kopiere_Vertrag copies it. Every contract gets a fresh list, and these are joined in
        // source order. The tests expect a row of stars at the end of each contract's lines, for
        // refused and failed ones too, and count contracts by it.
        for (int i = 0; i < modul->Anzahl(); ++i) {
            modul->Gehe_Zu(i);
            QStringList p;
            modul->Kopiere_Vertrag(p, false, QString());
            alle << p;
        }
        return alle;
    }

    // Counts the rows of the main database, not of the older file, so the result includes rows a
    // test or its setup put there before the import.
    int anzahl(const QString &tabelle) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    // Declared before modul, which uses its services: members are destroyed in reverse order, so
    // the import module goes first and the workplace after it.
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<TDM_Old_DB_Import> modul;
    // Holds the older file and the logs, damaged files and PDF of single tests. The folder is
    // removed with the fixture, so no test sees another's files.
    QTemporaryDir dir;
};

// The file that cannot be opened: the message says whether no file was
// named, the file is not there or the driver is missing (one the driver
// cannot read is walked with the MDB Tools).
TEST_F(AltdatenimportTest, AFileThatCannotBeOpenedSaysWhy)
{
    // The list is captured by reference and collects what the module reports, so it has to live as
    // long as the module may still report in this test.
    QStringList meldungen;
    modul->Fehler_Melden = [&](const QString &t) { meldungen << t; };
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.db"));
    {
        // The file exists and is not empty, so neither of the first two reasons applies to it. The
        // inner block closes it, which writes the bytes to disk before the module looks at it.
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // Each case pairs a file and a driver with the part of the message that gives the reason. The
    // first two keep the installed driver, so the file alone is at fault; the third has an
    // existing file and a driver name that is not set up.
    const struct {
        QString datei, treiber, grund;
    } faelle[] = {
        {QString(), QStringLiteral("SQLite3"), QStringLiteral("Es wurde keine Datei angegeben.")},
        {dir.filePath(QStringLiteral("fehlt.mdb")), QStringLiteral("SQLite3"),
         QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(dir.filePath(QStringLiteral("fehlt.mdb")))},
        {kaputt, QStringLiteral("KeinTreiber"),
         QStringLiteral("ihr ODBC-Treiber \"KeinTreiber\" ist auf diesem Rechner nicht eingerichtet. Installieren Sie "
                        "das Debian-Paket odbc-mdbtools")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.grund.toStdString());
        // Without emptying the list the second case would already hold two messages, and the check
        // for exactly one would fail.
        meldungen.clear();
        modul->Treiber = f.treiber;
        EXPECT_FALSE(modul->Open_Datenbank(f.datei));
        // This has to stop the test when it fails, since the next lines read the first element of
        // the list.
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die angegebene Datenbank läßt sich nicht öffnen.\n\n")));
        EXPECT_TRUE(meldungen[0].contains(f.grund)) << meldungen[0].toStdString();
    }
}

// An empty file opens but holds no contracts: the message says so, that
// nothing was taken over and which file to choose; the file is closed again.
TEST_F(AltdatenimportTest, AnEmptyFileSaysWhatHappenedAndWhatToDo)
{
    QStringList meldungen;
    modul->Fehler_Melden = [&](const QString &t) { meldungen << t; };
    modul->Treiber = QStringLiteral("SQLite3");
    const QString leer = dir.filePath(QStringLiteral("leer.mdb"));
    {
        // Opening for writing and closing at once leaves a file of zero bytes. SQLite takes such a
        // file as a database without tables, so the connection succeeds and the refusal comes at
        // the contracts table. That is why the expected message begins differently from that of a
        // file that cannot be opened.
        QFile f(leer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(modul->Open_Datenbank(leer));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Tabelle Vertragsdaten läßt sich in der Datenbank nicht öffnen. "
                                                       "Die Datei \"%1\" ist leer")
                                            .arg(leer)))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("es wurde nichts übernommen")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Bitte wählen Sie die Datenbankdatei (.mdb)")));
    // A refused opening must not leave the source connected.
    EXPECT_FALSE(modul->Offen());
}

TEST_F(AltdatenimportTest, RefusesATakenRegisterNumberAndAnUnknownCommitteeCode)
{
    // The main database already holds contract 12a/2015 under committee 3, whose designation is
    // 'Nordkreis'. The new contracts are measured against these two rows.
    exec({QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (3, 'Nordkreis', 1)"),
          QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG) "
                         "VALUES (900, '12a', 12, 2015, 3)")});
    // The first contract differs from 12a/2015 in its text alone: '0012A' has leading zeros and a
    // capital letter, ' nordkreis ' has blanks and a small letter. It must still count as the same
    // number of the same committee. The second has a free number but a designation the list does
    // not know, the third is valid in both.
    const QString datei = altdatenbank({
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG) VALUES "
                       "(1, '0012A', 2015, 1, ' nordkreis ')"),
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG) VALUES "
                       "(2, '13', 2015, 1, 'X')"),
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG) VALUES "
                       "(3, '14', 2015, 1, 'Nordkreis')"),
    });
    // Has to be set before the import. While codes are switched off the designation is not looked
    // up at all and the contract gets code 0, as WhatIsNotTakenIsNamedAndTheRestTaken shows.
    dm->GAA_Kennung_Aktiv = true;
    const QStringList p = importiere(datei);
    const QString sterne = QStringLiteral("*****************");
    // The whole protocol is compared, so a line too many or in another order fails as well. The
    // head line repeats number and designation as the source holds them, blanks included, although
    // the comparison ignores those differences. Each refusal stands between its own head line and
    // stars, and the contracts after it are still copied.
    EXPECT_EQ(p, (QStringList {
                     QStringLiteral("Kopiere Vertrag: 0012A/2015; GAA-Kennung:  nordkreis ; ID: 1"),
                     QStringLiteral("Vertrag kann nicht importiert werden, da bereits ein Vertrag mit der angegebenen "
                                    "Reg.-Nr. besteht."),
                     sterne,
                     QStringLiteral("Kopiere Vertrag: 13/2015; GAA-Kennung: X; ID: 2"),
                     QStringLiteral("GAA-Kennung: \"X\" ist keine gültige Kennung."),
                     sterne,
                     QStringLiteral("Kopiere Vertrag: 14/2015; GAA-Kennung: Nordkreis; ID: 3"),
                     sterne,
                 }));
    // only the third one arrived, under its committee's code
    EXPECT_EQ(anzahl(QStringLiteral("VERTRAGSDATEN")), 2);
    // The main database stores the key of the committee, 3, where the source had its designation
    // as text.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT GUTACHTERAUSSCHUSSKENNUNG FROM VERTRAGSDATEN WHERE REG_NR_STR = '14'")).toInt(),
        3);
    // The source has no REG_NR column: the numeric part is worked out from the text, here '14' to
    // 14.
    EXPECT_EQ(scalar(QStringLiteral("SELECT REG_NR FROM VERTRAGSDATEN WHERE REG_NR_STR = '14'")).toInt(), 14);
}

TEST_F(AltdatenimportTest, CopiesTheRowsByTheRulesOfEachObjectType)
{
    // Three contracts of different object types: 10 is a flat (type 5), 11 a built-up plot (type
    // 2) and 12 has type 19. The source keys 77, 5, 6, 40 and 41 link the dependent rows and need
    // not survive, so the checks below follow the links of the main database. The value -1 is how
    // Access stores a true Boolean.
    QStringList zeilen {
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, KAUFPREIS, VERTRAGABGESCHLOSSEN, "
                       "ID_MEMO, ALTE_SPALTE) VALUES (10, '1', 2016, 5, '2016-03-01', 125000.5, -1, 77, 'weg')"),
        QStringLiteral(
            "VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, VERTRAGABGESCHLOSSEN) VALUES (11, '2', 2016, 2, 0)"),
        vertrag(12, QStringLiteral("3"), 19, 2016),
        QStringLiteral("MEMOFELDER (ID, F_TEXT) VALUES (77, 'alte Bemerkung')"),
        QStringLiteral("GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (5, 12)"),
        QStringLiteral("FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R) VALUES (6, 5, 356789.12)"),
        QStringLiteral("UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (12, 'Z9')"),
        QStringLiteral("UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (11, 'Z2')"),
        QStringLiteral(
            "KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART, NUMMER, NAME) VALUES (40, 11, 1, 1, 'Verkäufer')"),
        QStringLiteral("KAEUFER_KONTAKT (ID, ID_KAEUFER_VERKAUEFER, ART, EINTRAG) VALUES (41, 40, 'Tel', '0123')"),
        QStringLiteral("FREIE_DEFINITION (ID_VERTRAGSDATEN, FREI_TEXT_1) VALUES (11, 'erst')"),
        QStringLiteral("FREIE_DEFINITION (ID_VERTRAGSDATEN, FREI_TEXT_1) VALUES (11, 'zuletzt')"),
    };
    // three buildings for the flat and for the built-up plot
    for (int v : {10, 11})
        for (int g = 1; g <= 3; ++g)
            zeilen << QStringLiteral("GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG) VALUES (%1, %2, 'Haus %3')")
                          .arg(v * 10 + (4 - g))
                          .arg(v)
                          .arg(g);
    // The building keys run against the names: v * 10 + (4 - g) gives contract 10 the keys 103 for
    // 'Haus 1', 102 for 'Haus 2' and 101 for 'Haus 3'. The rows are inserted from 'Haus 1' on, so
    // the order of insertion and the order of keys can be told apart in the result.
    const QStringList p = importiere(altdatenbank(zeilen));
    ASSERT_EQ(p.count(QStringLiteral("*****************")), 3) << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.filter(QStringLiteral("Fehler")), QStringList {});

    // A contract gets a new key on import, so it is found by its register number. That is enough
    // here, because no number occurs twice in this test.
    const auto id = [&](const QString &nummer) {
        return scalar(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE REG_NR_STR = '%1'").arg(nummer)).toInt();
    };
    // a Boolean arrives as 1 or 0; a column of one side only is skipped
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT VERTRAGABGESCHLOSSEN FROM VERTRAGSDATEN WHERE ID = %1").arg(id("1"))).toInt(), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT VERTRAGABGESCHLOSSEN FROM VERTRAGSDATEN WHERE ID = %1").arg(id("2"))).toInt(), 0);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT KAUFPREIS FROM VERTRAGSDATEN WHERE ID = %1").arg(id("1"))).toDouble(), 125000.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERTRAGSDATUM FROM VERTRAGSDATEN WHERE ID = %1").arg(id("1")))
                  .toDateTime()
                  .date(),
              QDate(2016, 3, 1));
    // The memo is reached through the new contract's own ID_MEMO, which shows that the copy stored
    // the text under a key of the main database and set the link to it. Its column is F_TEXT in
    // the source and TEXT here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT M.TEXT FROM VERTRAGSDATEN V JOIN MEMOFELDER M ON M.ID = V.ID_MEMO "
                                    "WHERE V.ID = %1")
                         .arg(id("1")))
                  .toString(),
              QStringLiteral("alte Bemerkung"));
    // the flat gets one building, the built-up plot all three in source order
    const auto gebaeude = [&](int vertrag) {
        // Several rows are needed, which scalar does not give, so this reads over a connection of
        // its own. It sees only what the import has committed. Sorting by the new key gives the
        // order in which the buildings were created.
        QStringList namen;
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(
            QStringLiteral("SELECT BEZEICHNUNG FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1 ORDER BY ID").arg(vertrag));
        s.execute();
        for (; !s.eof(); s.next())
            namen << s.asString(0);
        return namen;
    };
    // 'Haus 3' has the lowest source key, 101, though it was inserted last: the one building a
    // flat receives is the first by key. The built-up plot below gets its buildings in the same
    // key order.
    EXPECT_EQ(gebaeude(id("1")), QStringList {QStringLiteral("Haus 3")});
    EXPECT_EQ(gebaeude(id("2")),
              (QStringList {QStringLiteral("Haus 3"), QStringLiteral("Haus 2"), QStringLiteral("Haus 1")}));
    // object type 19 (other areas): land register and land record, as the
    // entry window shows them
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BRW_ZONE FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(id("3"))).toString(),
        QStringLiteral("Z9"));
    // The value is found only if both links were carried over, from the parcel to its land
    // register sheet and from there to the contract, since the join runs over the new keys.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT F.GK_R FROM FLURSTUECKE F JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH "
                                           "WHERE G.ID_VERTRAGSDATEN = %1")
                                .arg(id("3")))
                         .toDouble(),
                     356789.12);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BRW_ZONE FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(id("2"))).toString(),
        QStringLiteral("Z2"));
    // the party with its contact, the last free definition
    EXPECT_EQ(scalar(QStringLiteral("SELECT K.EINTRAG FROM KAEUFER_KONTAKT K JOIN KAEUFER_VERKAUEFER P ON "
                                    "P.ID = K.ID_KAEUFER_VERKAUEFER WHERE P.ID_VERTRAGSDATEN = %1")
                         .arg(id("2")))
                  .toString(),
              QStringLiteral("0123"));
    // The source holds two rows for this contract and the main database is asked for one value:
    // the row written later, 'zuletzt', must be the one that counts.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FREI_TEXT_1 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = %1").arg(id("2")))
            .toString(),
        QStringLiteral("zuletzt"));
}

// What the copy does not take is named in the protocol with the contract,
// the table, the column and the text, and the rest of the contract is
// taken: a text with a character outside WIN1252 (the database's), a column
// the main database does not have, the committee's designation while codes
// are switched off, rows of a table the copy does not know (linked to the
// contract or to a building), rows the object type has no place for. A
// contract of type 19 (other areas) keeps its land record and its uses.
TEST_F(AltdatenimportTest, WhatIsNotTakenIsNamedAndTheRestTaken)
{
    // Contract 1 has something to lose in nearly every table, contract 2 of type 19 has parts that
    // must arrive. The Greek Ω does not exist in WIN1252, while € and ß do. So 'Wohnhaus €' has to
    // be copied and the two texts with Ω have to be named.
    const QString datei = altdatenbank({
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, KAUFPREIS, GUTACHTERAUSSCHUSSKENNUNG, ID_MEMO, "
                       "ALTE_SPALTE) VALUES (1, '1', 2024, 2, 250000, 'GAA Altkreis', 70, 'Meier')"),
        QStringLiteral("MEMOFELDER (ID, F_TEXT) VALUES (70, 'Bemerkung mit Ω')"),
        QStringLiteral("FREIE_DEFINITION (ID_VERTRAGSDATEN, FREI_TEXT_1) VALUES (1, 'Straße am Ωberg')"),
        QStringLiteral("GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, BAUJAHR) VALUES (7, 1, 'Wohnhaus €', 1968)"),
        QStringLiteral("GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (5, 1)"),
        QStringLiteral("FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R) VALUES (6, 5, 3567.5)"),
        QStringLiteral("NUTZUNGEN (ID, ID_FLURSTUECKE) VALUES (8, 6)"),
        QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART) VALUES (2, '2', 2024, 19)"),
        QStringLiteral("GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (15, 2)"),
        QStringLiteral("FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R) VALUES (16, 15, 3568.5)"),
        QStringLiteral("UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (2, 'Ortskern')"),
    });
    {
        // Extends the finished file before the import opens it. The statements run in list order,
        // and the columns have to be added before the UPDATE and INSERT that fill them.
        // NHK_2010_ALT belongs to contract 1 through building 7, ALTE_NOTIZEN through the contract
        // key, and N_ALTE_LISTE has no such column, so it can be assigned to no contract.
        odbc::Verbindung v;
        v.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        for (const char *sql : {
                 "ALTER TABLE NUTZUNGEN ADD COLUMN NUTZUNGSART VARCHAR(100)",
                 "ALTER TABLE NUTZUNGEN ADD COLUMN FLAECHE DOUBLE",
                 "ALTER TABLE UNBEBAURLAND ADD COLUMN BRW_WERT DOUBLE",
                 "ALTER TABLE UNBEBAURLAND ADD COLUMN BRW_STICHTAG DATE",
                 "UPDATE UNBEBAURLAND SET BRW_WERT = 150, BRW_STICHTAG = '2017-01-01' WHERE ID_VERTRAGSDATEN = 2",
                 "INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART, FLAECHE) VALUES (17, 16, 'Gartenland', 464)",
                 // tables of the older version the copy does not know
                 "CREATE TABLE NHK_2010_ALT (ID INTEGER, ID_GEBAEUDE INTEGER, KOSTEN DOUBLE)",
                 "INSERT INTO NHK_2010_ALT VALUES (1, 7, 1200)",
                 "INSERT INTO NHK_2010_ALT VALUES (2, 7, 1300)",
                 "CREATE TABLE ALTE_NOTIZEN (ID INTEGER, ID_VERTRAGSDATEN INTEGER, NOTIZ VARCHAR(50))",
                 "INSERT INTO ALTE_NOTIZEN VALUES (1, 1, 'Rückruf')",
                 "CREATE TABLE N_ALTE_LISTE (ID INTEGER, BEZ VARCHAR(20))",
             })
            v.Abfrage(QString::fromLatin1(sql));
    }
    const QStringList p = importiere(datei);
    ASSERT_EQ(p.count(QStringLiteral("*****************")), 2) << p.join(QLatin1Char('\n')).toStdString();
    // Leaving something out is no error: the lines about it must not contain the word that marks a
    // failed contract.
    EXPECT_EQ(p.filter(QStringLiteral("Fehler")), QStringList {}) << p.join(QLatin1Char('\n')).toStdString();
    // The lines are compared in full but not in their order. They also fix the wording by number:
    // the two rows of NHK_2010_ALT give "2 Zeilen ... wurden", a single row gives "1 Zeile ...
    // wurde".
    for (const QString &zeile : {
             QStringLiteral("Vertrag 1/2024: die Gutachterausschusskennung 'GAA Altkreis' der älteren Datenbank wurde "
                            "nicht übernommen: Kennungen sind nicht eingeschaltet, der Vertrag hat die Kennung 0."),
             QStringLiteral("Vertrag 1/2024: der Wert 'Meier' der Spalte ALTE_SPALTE der Tabelle VERTRAGSDATEN wurde "
                            "nicht übernommen: die Datenbank hat keine solche Spalte."),
             QStringLiteral("Vertrag 1/2024: der Text 'Bemerkung mit Ω' der Spalte F_TEXT der Tabelle MEMOFELDER (ID "
                            "70) enthält das Zeichen \"Ω\", das die Datenbank nicht speichern kann, und wurde nicht "
                            "übernommen."),
             QStringLiteral("Vertrag 1/2024: der Text 'Straße am Ωberg' der Spalte FREI_TEXT_1 der Tabelle "
                            "FREIE_DEFINITION enthält das Zeichen \"Ω\", das die Datenbank nicht speichern kann, und "
                            "wurde nicht übernommen."),
             QStringLiteral("Vertrag 1/2024: 1 Zeile der Tabelle NUTZUNGEN der älteren Datenbank wurde nicht "
                            "übernommen: die Objektart 2 führt keine Nutzungen."),
             QStringLiteral("Vertrag 1/2024: 2 Zeilen der Tabelle NHK_2010_ALT der älteren Datenbank wurden nicht "
                            "übernommen: die Übernahme kennt diese Tabelle nicht."),
             QStringLiteral("Vertrag 1/2024: 1 Zeile der Tabelle ALTE_NOTIZEN der älteren Datenbank wurde nicht "
                            "übernommen: die Übernahme kennt diese Tabelle nicht."),
         })
        EXPECT_TRUE(p.contains(zeile)) << zeile.toStdString() << "\n" << p.join(QLatin1Char('\n')).toStdString();
    // a table of no contract's is no part of the protocol
    EXPECT_EQ(p.filter(QStringLiteral("N_ALTE_LISTE")), QStringList {});

    const auto id = [&](const QString &nummer) {
        return scalar(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE REG_NR_STR = '%1'").arg(nummer)).toInt();
    };
    // the rest of contract 1 arrived: price, building, parcel; the texts
    // that could not be converted stay empty
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT KAUFPREIS FROM VERTRAGSDATEN WHERE ID = %1").arg(id("1"))).toDouble(), 250000);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BEZEICHNUNG FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1").arg(id("1"))).toString(),
        QStringLiteral("Wohnhaus €"));
    // The text is dropped as a whole and the column stays NULL: 'Straße am Ωberg' is neither
    // shortened nor stored with a substitute for the one character.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT FREI_TEXT_1 FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN = %1").arg(id("1")))
            .isNull());
    // This test leaves the codes switched off, so the contract gets 0 and the designation survives
    // only in the protocol line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GUTACHTERAUSSCHUSSKENNUNG FROM VERTRAGSDATEN WHERE ID = %1").arg(id("1")))
                  .toInt(),
              0);
    // contract 2, type 19: its land record and its use
    const QString land = QStringLiteral(" FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1").arg(id("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BRW_ZONE") + land).toString(), QStringLiteral("Ortskern"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BRW_WERT") + land).toDouble(), 150);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BRW_STICHTAG") + land).toDateTime().date(), QDate(2017, 1, 1));
    // Both columns are joined into one text so that a single query checks them, and the row is
    // found only if use, parcel and land register sheet are linked by the new keys. The 464 of the
    // source reads 464.00 because the main database keeps the area with two decimals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT N.NUTZUNGSART || '|' || N.FLAECHE FROM NUTZUNGEN N JOIN FLURSTUECKE F ON "
                                    "F.ID = N.ID_FLURSTUECKE JOIN GRUNDBUCH G ON G.ID = F.ID_GRUNDBUCH WHERE "
                                    "G.ID_VERTRAGSDATEN = %1")
                         .arg(id("2")))
                  .toString(),
              QStringLiteral("Gartenland|464.00"));
}

// The dates of an older file arrive as the drivers write them, as text: a
// two-digit year takes the century that puts the date nearest to the
// import without passing today; a text that is no date leaves the column
// empty with a protocol line naming the contract, the column and the text.
TEST_F(AltdatenimportTest, DatesAreReadInTheDriversFormsAndAnUnreadableOneIsNamed)
{
    // Tomorrow is the nearest date that may no longer be read as lying in this century. Written
    // with two digits for the year it has to land a hundred years earlier: a tomorrow in 2030 is
    // written with 30 and is expected in 1930.
    const QDate morgen = QDate::currentDate().addDays(1);
    // With slashes the month comes first, with points the day: '09/30/14' is 30 September,
    // '01.02.03' is 1 February 2003. '12/31/65' becomes 1965, since 2065 has not come yet.
    // '02/30/14' has a valid form but names a day that does not exist, so it counts as unreadable
    // just like 'Januar 14'.
    const struct {
        QString text;
        QDate datum; // invalid: not readable
    } faelle[] = {
        {QStringLiteral("09/30/14 00:00:00"), QDate(2014, 9, 30)},
        {QStringLiteral("12/31/65"), QDate(1965, 12, 31)},
        {QLocale::c().toString(morgen, QStringLiteral("MM/dd/yy")), morgen.addYears(-100)},
        {QStringLiteral("24-JAN-2014"), QDate(2014, 1, 24)},
        {QStringLiteral("3-mar-09 12:30:00"), QDate(2009, 3, 3)},
        {QStringLiteral("01.02.03"), QDate(2003, 2, 1)},
        {QStringLiteral("2016-03-01"), QDate(2016, 3, 1)},
        {QStringLiteral("Januar 14"), QDate()},
        {QStringLiteral("02/30/14"), QDate()},
    };
    QStringList zeilen;
    int n = 0;
    for (const auto &f : faelle) {
        ++n;
        // The running number serves as source key and register number at once: one arg call fills
        // both places of %1. The second loop counts in the same way and so finds the contract of
        // each case.
        zeilen << QStringLiteral("VERTRAGSDATEN (ID, REG_NR_STR, REG_JAHR, ART, EINGANGSDATUM) VALUES (%1, '%1', "
                                 "2015, 1, '%2')")
                      .arg(n)
                      .arg(f.text);
    }
    const QStringList p = importiere(altdatenbank(zeilen));
    ASSERT_EQ(p.filter(QStringLiteral("Fehler")), QStringList {}) << p.join(QLatin1Char('\n')).toStdString();
    n = 0;
    for (const auto &f : faelle) {
        ++n;
        SCOPED_TRACE(f.text.toStdString());
        const QVariant wert =
            scalar(QStringLiteral("SELECT EINGANGSDATUM FROM VERTRAGSDATEN WHERE REG_NR_STR = '%1'").arg(n));
        // The search text includes the quotation marks, as the protocol writes the value, so a
        // line can be matched to the case whose text it quotes.
        const QStringList zeile = p.filter(QStringLiteral("'%1'").arg(f.text));
        // A readable date must arrive without a line of its own. An unreadable one must leave
        // NULL, not a substitute date, and exactly one line.
        if (f.datum.isValid()) {
            EXPECT_EQ(wert.toDateTime().date(), f.datum);
            EXPECT_TRUE(zeile.isEmpty());
        } else {
            EXPECT_TRUE(wert.isNull());
            EXPECT_EQ(zeile,
                      QStringList {QStringLiteral("Vertrag %1/2015: der Wert '%2' der Spalte EINGANGSDATUM der Tabelle "
                                                  "VERTRAGSDATEN ist kein lesbares Datum und wurde nicht übernommen.")
                                       .arg(n)
                                       .arg(f.text)});
        }
    }
}

TEST_F(AltdatenimportTest, NewRowsStartWithTheOfficeDefaultsWhereTheSourceGivesNone)
{
    // the conversion settings the office has learned (one of them no
    // number), the place of the office, and a column that must hold a value
    const std::pair<const char *, const char *> gelernt[] = {
        {"BW_ANP_ZEIT_ART2", "5"},         {"BW_ANP_FLAECHE_FLAG", "Falsch"}, {"BW_ANP_GRZ_QUELLE", "Tabelle GRZ"},
        {"BW_ANP_GRZ_GRUPPE", "Gruppe 1"}, {"BW_ANP_GFZ_ART2", "4"},          {"BP_ANP_GRZ_ART2", "7"},
        {"BP_ANP_GFZ_ART2", "keine Zahl"},
    };
    // Fills the store from which the import takes defaults for the land record. Values are kept
    // there as text whatever the type of the column, which is why 'keine Zahl' can stand under a
    // numeric one.
    for (const auto &[feld, wert] : gelernt)
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'UNBEBAURLAND', '%1', '%2')")
                 .arg(QString::fromLatin1(feld), QString::fromLatin1(wert)));
    // The NOT NULL is set before the import so that the NULL the source gives for BW_ANP_GFZ_ART2
    // cannot be written. The copy has to keep the learned default 4 there instead of failing on
    // the whole row.
    exec({QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, 1), "
                         "'ORT', 'NAME', 'Musterstadt')"),
          QStringLiteral("ALTER TABLE UNBEBAURLAND ALTER BW_ANP_GFZ_ART2 SET NOT NULL")});
    // The source row gives one usable value, 'Z1'. NULL for BW_ANP_GFZ_ART2 and 'abc' for
    // BP_ANP_GRZ_ART2 cannot be stored, whereas NULL for BW_ANP_ZEIT_FLAG can and therefore
    // replaces a default. BW_ANP_ZEIT_ART2 is missing from the source table altogether.
    const QStringList p = importiere(altdatenbank({
        vertrag(1, QStringLiteral("1"), 2),
        QStringLiteral("UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, BW_ANP_GFZ_ART2, BP_ANP_GRZ_ART2, BW_ANP_ZEIT_FLAG) "
                       "VALUES (1, 'Z1', NULL, 'abc', NULL)"),
    }));
    ASSERT_EQ(p.filter(QStringLiteral("Fehler")), QStringList {}) << p.join(QLatin1Char('\n')).toStdString();
    // The expected content of one column; an empty QVariant means that the column has to be NULL.
    struct Fall {
        const char *spalte;
        QVariant erwartet;
    };
    // The order of precedence is: the source's value if the column can take it, then the value the
    // office has learned, then the built-in fallback. The learned text 'Falsch' has to arrive as 0
    // in a flag column.
    const Fall land[] = {
        {"BRW_ZONE", QStringLiteral("Z1")}, // the source's value
        {"BW_ANP_ZEIT_ART2", 5}, // the source lacks the column: the office's default
        {"BW_ANP_FLAECHE_FLAG", 0},
        {"BW_ANP_GRZ_QUELLE", QStringLiteral("Tabelle GRZ")},
        {"BW_ANP_GRZ_GRUPPE", QStringLiteral("Gruppe 1")},
        {"BW_ANP_GFZ_ART2", 4}, // NULL for a column that must hold a value: the default stays
        {"BP_ANP_GRZ_ART2", 7}, // a source value the target cannot take: the default stays
        {"BP_ANP_GFZ_ART2", 1}, // a learned text that is no number: the fallback
        {"BP_ANP_FLAECHE_ART2", 6}, // nothing learned: the fallback
        {"BRW_NICHTENTHBEITR_FLAG", 1}, // a constant default
        {"BODENPREISAENDERUNG_FLAG", 0},
        {"BW_ANP_ZEIT_FLAG", QVariant()}, // the source's NULL in a column that may be empty
    };
    for (const Fall &f : land) {
        // There is no WHERE, because the one imported contract brings the single land record of
        // this database.
        const QVariant wert = scalar(QStringLiteral("SELECT %1 FROM UNBEBAURLAND").arg(QString::fromLatin1(f.spalte)));
        // NULL is compared before the content, since as text a NULL and an empty string would look
        // the same. The content is compared as text so that the database's own number type does
        // not matter.
        EXPECT_EQ(wert.isNull(), f.erwartet.isNull()) << f.spalte;
        if (!f.erwartet.isNull()) {
            EXPECT_EQ(wert.toString(), f.erwartet.toString()) << f.spalte;
        }
    }
    // the contract row: the place of the office, an unchecked contract
    EXPECT_EQ(scalar(QStringLiteral("SELECT GR_ORTSNAME FROM VERTRAGSDATEN")).toString(),
              QStringLiteral("Musterstadt"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PLAUSI_MELDUNGSART FROM VERTRAGSDATEN")).toString(),
              QStringLiteral("ungeprüft"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLAG_BPI FROM VERTRAGSDATEN")).toInt(), 0);
    // the import teaches the office's store nothing
    EXPECT_EQ(anzahl(QStringLiteral("DEFAULTVALUES")), 7);
}

TEST_F(AltdatenimportTest, AnErrorInTheBuildingsLeavesNothingOfThatContract)
{
    const QString datei = altdatenbank({
        vertrag(1, QStringLiteral("1"), 2),
        QStringLiteral("GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (5, 1)"),
        QStringLiteral("KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART, NUMMER) VALUES (40, 1, 0, 1)"),
        QStringLiteral("GEBAEUDE (ID, ID_VERTRAGSDATEN) VALUES (7, 1)"),
        vertrag(2, QStringLiteral("2"), 1),
    });
    // Counted before the import, because the main database may already hold memos that do not come
    // from it.
    const int memos = anzahl(QStringLiteral("MEMOFELDER"));
    // The hook is called with the name of a table before it is copied, so this throws in the
    // middle of contract 1. Contract 2 runs under the same hook and still arrives, since with type
    // 1 and no building its copy is not stopped there.
    modul->Vor_Tabelle = [](const QString &tabelle) {
        if (tabelle == QLatin1String("GEBAEUDE"))
            throw std::runtime_error("Schreibfehler");
    };
    const QStringList p = importiere(datei);
    // The text of the exception reaches the protocol directly behind "Fehler:", and the run goes
    // on to the next contract instead of passing the exception to the caller.
    EXPECT_TRUE(p.contains(QStringLiteral("Fehler:Schreibfehler"))) << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.last(), QStringLiteral("*****************"));
    // the second contract arrived, nothing of the first
    EXPECT_EQ(anzahl(QStringLiteral("VERTRAGSDATEN")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT REG_NR_STR FROM VERTRAGSDATEN")).toString(), QStringLiteral("2"));
    // Contract 1 had a land register sheet and a party in the source. Neither may remain, or the
    // main database would hold rows whose contract does not exist.
    EXPECT_EQ(anzahl(QStringLiteral("GRUNDBUCH")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("KAEUFER_VERKAUEFER")), 0);
    // A memo left behind by the failed contract would raise this count, although no other table
    // would show it.
    EXPECT_EQ(anzahl(QStringLiteral("MEMOFELDER")), memos + 4 + 1); // the second contract's memos
}

// The attachment a connection holds.
qint64 anbindungVon(fb::Database &datenbank)
{
    // Firebird gives each attachment its own number, which CURRENT_CONNECTION returns;
    // RDB$DATABASE serves as a table with exactly one row. Comparing the number before and after
    // tells a real reconnection from a connection that merely stayed open. The commit ends the
    // transaction, so none is left open on the connection when it is closed.
    fb::Transaction t(&datenbank);
    fb::Statement s(&datenbank, &t);
    s.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    s.execute();
    const qint64 n = s.asInteger(0);
    t.commit();
    return n;
}

TEST_F(AltdatenimportTest, TheReconnectionClosesAndOpensBothDatabasesAgain)
{
    // The lookup module needs a database of its own beside the main one. The copy has to be in
    // place under this name before Open_Nachschlag is called, and QFile::copy returns false if the
    // target already exists.
    TestDatabase orte {schema::DatabaseKind::Lookup};
    ASSERT_TRUE(QFile::copy(orte.path(), db.folder() + QStringLiteral("/nachschlag.gdb")));
    mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    // Anbinden has registered a function that creates the module under this name; it is called
    // with the workplace as its argument. It returns a plain QObject, so the cast below gives null
    // if another type was registered.
    std::unique_ptr<QObject> modul = anbindung.Datenmodule[QStringLiteral("TDM_Nachschlag_Allgemein")](dm.get());
    auto *nachschlag = qobject_cast<TDM_Nachschlag_Allgemein *>(modul.get());
    ASSERT_NE(nachschlag, nullptr);
    ASSERT_TRUE(nachschlag->Open_Nachschlag());
    // Both numbers are taken before the reconnection, because afterwards the old attachments can
    // no longer be asked.
    const qint64 haupt = anbindungVon(*dm->IBDatabase_Quendra);
    const qint64 liste = anbindungVon(*nachschlag->IBDatabase_Nachschlag());

    altdaten::Neu_Verbinden([this] { dm->Neu_Verbinden(); }, anbindung);
    // Both have to be connected before their numbers are asked for, since a query on a closed
    // connection would hide the actual finding.
    ASSERT_TRUE(dm->IBDatabase_Quendra->isConnected());
    ASSERT_TRUE(nachschlag->IBDatabase_Nachschlag()->isConnected());
    // Other numbers than before mean that both connections were closed and opened again, not just
    // found open.
    EXPECT_NE(anbindungVon(*dm->IBDatabase_Quendra), haupt);
    EXPECT_NE(anbindungVon(*nachschlag->IBDatabase_Nachschlag()), liste);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Adds the window to the import fixture. The window works on the fixture's modul and
// einstellungen, so a test keeps it in a local variable, which is gone before those members are.
class AltdatenfensterTest : public AltdatenimportTest
{
protected:
    std::unique_ptr<TForm_Old_DB_Import> fenster()
    {
        return std::make_unique<TForm_Old_DB_Import>(*modul, einstellungen, false);
    }
    QStringList importiert()
    {
        // Gives the register numbers in the order of the new keys, which is the order in which the
        // contracts were imported. A connection of its own reads the committed state, independent
        // of the window and the workplace.
        QStringList n;
        fb::Database other;
        other.setDatabaseName(path());
        other.open();
        fb::Transaction t(&other);
        fb::Statement s(&other, &t);
        s.setSql(QStringLiteral("SELECT REG_NR_STR FROM VERTRAGSDATEN ORDER BY ID"));
        s.execute();
        for (; !s.eof(); s.next())
            n << s.asString(0);
        return n;
    }
    TModulspezifische_Einstellungen einstellungen;
};

TEST_F(AltdatenfensterTest, ImportsTheChosenRowsInListOrder)
{
    QStringList zeilen;
    for (int i = 1; i <= 10; ++i)
        zeilen << vertrag(i, QString::number(i), 1);
    const QString datei = altdatenbank(zeilen);
    auto f = fenster();
    f->show();
    // The path has to be in the input field before Datenbank_Oeffnen is called, which takes no
    // argument.
    f->Edit_Datei->setText(datei);
    ASSERT_TRUE(f->Datenbank_Oeffnen());
    ASSERT_TRUE(f->DBGrid1->isVisibleTo(f.get()));
    // the list is ordered by year and number text: 1, 10, 2, 3, ...
    QItemSelectionModel *auswahl = f->DBGrid1->selectionModel();
    // The numbers are list positions, not register numbers: since 10 sorts behind 1, position 1 is
    // contract 10, while positions 3, 5, 6 and 8 hold the contracts of the same number. The
    // selection is made in the order 8, 10, 5, 3, 6, and the import must still follow the list:
    // 10, 3, 5, 6, 8.
    for (int zeile : {8, 1, 5, 3, 6})
        auswahl->select(f->DBGrid1->model()->index(zeile, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->Import_Starten();
    EXPECT_EQ(importiert(), (QStringList {QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("5"),
                                          QStringLiteral("6"), QStringLiteral("8")}));
    EXPECT_EQ(f->Meldungen().count(QStringLiteral("*****************")), 5);
}

TEST_F(AltdatenfensterTest, TheMessagesArePrintedOnPagesOfTheirOwn)
{
    auto f = fenster();
    QStringList zeilen;
    for (int i = 1; i <= 150; ++i)
        zeilen << QStringLiteral("Kopiere Vertrag: %1/2015; ID: %1").arg(i);
    // The messages are set directly, so this test needs neither an older file nor an import.
    f->Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
    const QString datei = dir.filePath(QStringLiteral("meldungen.pdf"));
    QString auftrag;
    // The choice of the printer is a static function shared by all windows. It is kept here and
    // put back after the click, because the replacement refers to local variables of this test.
    const auto vorher = TForm_Old_DB_Import::Drucker_Waehlen;
    // Takes the place of the printer dialog, which would wait for a user. It notes the document
    // name, directs the output into a PDF file and returns true, as if the choice had been
    // confirmed.
    TForm_Old_DB_Import::Drucker_Waehlen = [&](QWidget *, QPrinter &drucker) {
        auftrag = drucker.docName();
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
        return true;
    };
    f->sbPrint->click();
    TForm_Old_DB_Import::Drucker_Waehlen = vorher;
    EXPECT_EQ(auftrag, QStringLiteral("Tarnholt-DB Update Protokoll"));
    QFile pdf(datei);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray inhalt = pdf.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    // 150 lines do not fit on one portrait page
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_GE(QString::fromLatin1(inhalt).count(seite), 2);
}

TEST_F(AltdatenfensterTest, ABatchRunCopiesItsKeyRangeReconnectsAndAppendsItsLog)
{
    QStringList zeilen;
    for (int i = 1; i <= 320; ++i)
        zeilen << vertrag(i, QString::number(i), 0);
    const QString datei = altdatenbank(zeilen);
    const QString log = dir.filePath(QStringLiteral("import.log"));
    {
        QFile alt(log);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Text));
        alt.write("frueherer Lauf\n");
    }
    auto f = fenster();
    f->Batchmodus = true;
    f->Unsichtbar = true;
    f->Batch_Datei = datei;
    f->Batch_Log = log;
    // Both bounds belong to the range and refer to the source keys: 100 to 300 makes 300 - 100 + 1
    // = 201 contracts out of 320.
    f->Set_Start_ID(100);
    f->Set_Ende_ID(300);
    // the reconnection of the run, with a lookup database that cannot be
    // opened: its message goes to the log, no box waits
    mainf::TMainF_Anbindung anbindung;
    qz::lookup::Anbinden(anbindung);
    // The lookup module is created but no lookup database is put beside the main one, so its
    // connection fails. The pointer has to be kept, because the module must still exist when the
    // run reconnects.
    const std::unique_ptr<QObject> nachschlag =
        anbindung.Datenmodule[QStringLiteral("TDM_Nachschlag_Allgemein")](dm.get());
    QList<int> verbunden;
    // Notes how many contracts the main database holds at each reconnection, then does the real
    // one. The length of the list thus gives the number of reconnections, and its values their
    // moments.
    f->Neu_Verbinden = [&] {
        verbunden << anzahl(QStringLiteral("VERTRAGSDATEN"));
        altdaten::Neu_Verbinden([this] { dm->Neu_Verbinden(); }, anbindung);
    };
    // Zeigen returns the function that shows the window; in batch mode it carries out the whole
    // run, so the results can be read directly after it.
    TForm_Old_DB_Import::Zeigen()(*f);
    // the source keys 100 to 300, one reconnection before the 200th copy
    const QStringList n = importiert();
    ASSERT_EQ(n.size(), 201);
    QStringList erwartet;
    for (int i = 100; i <= 300; ++i)
        erwartet << QString::number(i);
    // Both lists are sorted as text, because this test asks which contracts arrived and not in
    // which order.
    erwartet.sort();
    QStringList sortiert = n;
    sortiert.sort();
    EXPECT_EQ(sortiert, erwartet);
    // With 199 contracts present the next copy is the 200th. The range ends with the 201st, so
    // there is no second reconnection.
    EXPECT_EQ(verbunden, QList<int> {199});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QFile protokoll(log);
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly | QIODevice::Text));
    // The lines are read with value() below, which gives an empty string for a missing line, so a
    // log that is too short fails the check without ending the program.
    const QStringList inhalt = QString::fromUtf8(protokoll.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(inhalt.value(0), QStringLiteral("frueherer Lauf"));
    EXPECT_TRUE(inhalt.value(1).startsWith(QStringLiteral("****** Nächster Durchlauf: ")));
    EXPECT_TRUE(inhalt.value(1).endsWith(QStringLiteral("**********")));
    EXPECT_EQ(inhalt.count(QStringLiteral("*****************")), 201);
    // One reconnection, one failed lookup connection, one message: it must stand in the log while
    // the list of dialog messages stays empty.
    EXPECT_EQ(inhalt.filter(QStringLiteral("Eine Verbindung mit dem SQL-Server (Allgemeine Nachschlagelisten)")).size(),
              1);
}

TEST_F(AltdatenfensterTest, AnUnreadableFileInBatchModeIsLoggedAndTheRunEnds)
{
    const QString log = dir.filePath(QStringLiteral("import.log"));
    const QString datei = dir.filePath(QStringLiteral("kaputt.mdb"));
    {
        // The file has content but is no database, so it is neither missing nor empty. The block
        // closes it before the run opens it.
        QFile kaputt(datei);
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("keine Datenbank");
    }
    auto f = fenster();
    f->Batchmodus = true;
    f->Batch_Datei = datei;
    f->Batch_Log = log;
    // The call has to return by itself: nobody is there in batch mode to confirm a message. The
    // two checks below make sure that no box was opened and no window remained.
    TForm_Old_DB_Import::Zeigen()(*f);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(f->isVisible());
    QFile protokoll(log);
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString inhalt = QString::fromUtf8(protokoll.readAll());
    // the driver refuses the file at once or at its first table
    EXPECT_TRUE(inhalt.contains(QStringLiteral("läßt sich in der Datenbank nicht öffnen."))
                || inhalt.contains(QStringLiteral("Die angegebene Datenbank läßt sich nicht öffnen.")))
        << inhalt.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("VERTRAGSDATEN")), 0);
}

} // namespace
