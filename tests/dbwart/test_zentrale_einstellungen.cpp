/*
 * Checks how settings travel between the tool and the main database. The central settings move as
 * one map keyed "GRUPPE/KUERZEL": reading a new database yields defaults, and writing the map
 * creates or changes one row for each key. The GIS settings take a longer way: a command line
 * switch names the group, an XML file gives pairs of key and value, each pair is carried over
 * singly, and the stored rows are then edited and written back by ID. Each database test makes its
 * own Verbindung, so no rows pass from one test to another.
 */
#include "core/qzexception.h"
#include "dbwart/gis_einstellungen.h"
#include "dbwart/zentrale_einstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/dbwart/hauptdatenbank.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::dbwart;

namespace {

// A connection of the main database as the tool holds it: dialect 1, a
// default transaction.
struct Verbindung {
    Verbindung()
        : db(testDb.attach())
        , tr(db.get())
    {
        // The functions under test are handed only the database, and this is the transaction they
        // can find through it.
        db->setDefaultTransaction(&tr);
        tr.setDefaultAction(fb::TransactionAction::Commit);
    }
    // The order of these members matters: tr is built from db and db from testDb, and destruction
    // runs the other way, so the transaction goes before its connection.
    test::TestDatabase testDb;
    std::unique_ptr<fb::Database> db;
    fb::Transaction tr;

    // WERT of every row of group and key ("GRUPPE/KUERZEL"), in key order.
    QStringList werte(const QString &gruppe, const QString &kuerzel)
    {
        return test::Einstellungswerte(*db, gruppe, kuerzel);
    }
};

// Writes the content to the same gis.xml each time, replacing what was there. A returned path is
// therefore good only until the next call with the same folder. EXPECT is used because ASSERT
// needs a function that returns void.
QString gisDatei(const QTemporaryDir &dir, const QByteArray &inhalt)
{
    const QString pfad = dir.filePath(QStringLiteral("gis.xml"));
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

} // namespace

TEST(ZentraleEinstellungen, NeueDatenbankZeigtVorgabenUndErstesSchliessenLegtJedenSchluesselAn)
{
    Verbindung v;
    const Einstellungswerte werte = Lese_Zentrale_Einstellungen(*v.db);
    // A selection of the defaults. They are compared as text, so the decimal comma of "1,00" and
    // both digits of "00" count.
    const QPair<const char *, const char *> vorgaben[] = {
        {"DATENANALYSE/PLAUSI", "1"},
        {"DATENANALYSE/EXCEL_STARTEN", "1"},
        {"DATENANALYSE/WORD_STARTEN", "1"},
        {"INFOANZEIGEN/GFZ", "1"},
        {"KOPIEREN/BESONDERHEITEN", "1"},
        {"KOPIEREN/BEMERKUNGEN", "1"},
        {"NHK/MODELL", "3"},
        {"NHK/FLAECHE", "2"},
        {"BRW/STICHTAG", "-99"},
        {"BKFR/FAKTOR", "1,00"},
        {"GIS/LAND", "00"},
        {"GAA_KENNUNG/GAA_KENNUNG", "0"},
        {"GMB_IND_BEBAUT/VON_4", "10"},
        {"GMB_IND_BEBAUT/NR_5", "0"},
        {"GMB_IND_BEBAUT/BEZ_2", "Baujahre ab 1975"},
    };
    for (const auto &[name, wert] : vorgaben)
        EXPECT_EQ(werte.value(QLatin1String(name)), QString::fromUtf8(wert)) << name;
    // Together with the loop below this shows that each known setting has a value, also those not
    // in the selection.
    EXPECT_EQ(werte.size(), static_cast<int>(Zentrale_Einstellungen().size()));

    Schreibe_Zentrale_Einstellungen(*v.db, werte);
    // A list of exactly one value also rules out a missing and a doubled row.
    for (const Zentrale_Einstellung &e : Zentrale_Einstellungen())
        EXPECT_EQ(v.werte(e.gruppe, e.kuerzel), QStringList {werte.value(Einstellungsname(e))})
            << e.kuerzel.toStdString();
    // a second pass changes values in place
    Einstellungswerte geaendert = werte;
    geaendert[QStringLiteral("DATENANALYSE/PLAUSI")] = QStringLiteral("0");
    Schreibe_Zentrale_Einstellungen(*v.db, geaendert);
    // One value, not two: the second pass has changed the row and not added another.
    EXPECT_EQ(v.werte(QStringLiteral("DATENANALYSE"), QStringLiteral("PLAUSI")), QStringList {"0"});
    // Comparing the whole map shows that the other settings kept their values.
    EXPECT_EQ(Lese_Zentrale_Einstellungen(*v.db), geaendert);
}

TEST(ZentraleEinstellungen, StichtagAlsTageszahlUndLeeresFeldBehaeltIhn)
{
    // Day 0 is 30 December 1899, and both directions of the conversion must agree on it.
    EXPECT_EQ(Tageszahl(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(Tageszahl(QDate(2020, 1, 1)), 43831);
    EXPECT_EQ(Datum_aus_Tageszahl(43831), QDate(2020, 1, 1));
    Verbindung v;
    Einstellungswerte werte = Lese_Zentrale_Einstellungen(*v.db);
    // 1 January 2020 is day 43831. The leap year 2020 adds 366 days and the next three years 365
    // each, 1461 in all, which gives 45292 for 1 January 2024.
    werte[QStringLiteral("BRW/STICHTAG")] = QString::number(Tageszahl(QDate(2024, 1, 1)));
    Schreibe_Zentrale_Einstellungen(*v.db, werte);
    werte.remove(QStringLiteral("BRW/STICHTAG")); // the emptied field
    Schreibe_Zentrale_Einstellungen(*v.db, werte);
    // A key missing from the map leaves its row alone. Had the row been deleted, the default "-99"
    // would come back here.
    EXPECT_EQ(Lese_Zentrale_Einstellungen(*v.db).value(QStringLiteral("BRW/STICHTAG")), QStringLiteral("45292"));
}

TEST(ZentraleEinstellungen, OhneVerbindungWirdNichtsGeschrieben)
{
    // The database is never opened. Writing then has to return quietly, without an exception.
    fb::Database db;
    EXPECT_NO_THROW(Schreibe_Zentrale_Einstellungen(db, {{QStringLiteral("NHK/MODELL"), QStringLiteral("1")}}));
}

TEST(GISEinstellungen, GruppeAusDemErstenSchalter)
{
    // The group comes back in capitals, and the switch is found in either case. With two switches
    // the first wins, so Nord beats Sued. Without the colon ("/gisabc") or the slash ("gis:x") it
    // is no switch and the group stays empty.
    const QPair<QStringList, QString> faelle[] = {
        {{"dbwart", "/gis:abc"}, "ABC"},
        {{"/GIS:Nord", "/GIS:Sued"}, "NORD"},
        {{"dbwart", "/gisabc", "gis:x"}, ""},
        {{}, ""},
    };
    for (const auto &[argumente, gruppe] : faelle)
        EXPECT_EQ(GIS_Gruppe(argumente), gruppe) << argumente.join(' ').toStdString();
}

TEST(GISEinstellungen, DateiZweimalGeladenFuegtNichtsHinzuUndWerteBleibenWieGetippt)
{
    Verbindung v;
    QTemporaryDir dir;
    // The apostrophes in the address would break a statement that pasted the value in unquoted,
    // and the umlaut checks the UTF-8 reading.
    const QString datei =
        gisDatei(dir, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<GISEinstellungen>"
                      "<Einstellung><Kuerzel>URL</Kuerzel><Wert>http://gis/?a='x'</Wert></Einstellung>"
                      "<Einstellung><Kuerzel>EBENE</Kuerzel><Wert>Flurstücke</Wert></Einstellung>"
                      "</GISEinstellungen>");
    const auto paare = Lies_GIS_Datei(datei);
    // The result is optional and is dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(paare);
    ASSERT_EQ(paare->size(), 2);
    // Two rounds over two pairs make four transfers, but only two rows may result.
    for (int lauf = 0; lauf < 2; ++lauf)
        for (const auto &[kuerzel, wert] : *paare)
            Uebertrage_GISEinstellung(*v.db, kuerzel, wert, QStringLiteral("ABC"));
    auto zeilen = Lese_GIS_Einstellungen(*v.db, QStringLiteral("ABC"));
    ASSERT_EQ(zeilen.size(), 2u);
    // The rows come sorted by key, so EBENE stands before URL although the file names URL first.
    EXPECT_EQ(zeilen[0].kuerzel, QStringLiteral("EBENE"));
    EXPECT_EQ(zeilen[0].wert, QStringLiteral("Flurstücke"));
    EXPECT_EQ(zeilen[1].wert, QStringLiteral("http://gis/?a='x'"));
    // an existing key keeps its value; values edited on the page are written by ID
    Uebertrage_GISEinstellung(*v.db, QStringLiteral("URL"), QStringLiteral("anders"), QStringLiteral("ABC"));
    // Index 1 is the URL row. The other row is written back too, with the value it was read with.
    zeilen[1].wert = QStringLiteral("neu'1");
    Schreibe_GIS_Einstellungen(*v.db, zeilen);
    EXPECT_EQ(v.werte(QStringLiteral("ABC"), QStringLiteral("URL")), QStringList {"neu'1"});
    EXPECT_EQ(v.werte(QStringLiteral("ABC"), QStringLiteral("EBENE")), QStringList {"Flurstücke"});
}

TEST(GISEinstellungen, UnbrauchbareDateienWerdenAbgelehnt)
{
    QTemporaryDir dir;
    // These two are complete documents, with a foreign root or without a single setting. They give
    // an empty result, as does the missing file below, and no exception.
    const QByteArray faelle[] = {
        "<Andere><Einstellung/></Andere>",
        "<GISEinstellungen></GISEinstellungen>",
    };
    for (const QByteArray &inhalt : faelle)
        EXPECT_FALSE(Lies_GIS_Datei(gisDatei(dir, inhalt))) << inhalt.constData();
    EXPECT_FALSE(Lies_GIS_Datei(dir.filePath(QStringLiteral("fehlt.xml"))));
    // an empty and a cut file are named, and why (the window shows it)
    const struct {
        QByteArray inhalt;
        const char *grund;
    } genannt[] = {
        {"", " ist leer und wird nicht gelesen."},
        {"<GISEinstellungen><Einstellung><Kuerzel>A</Kuerzel>",
         " endet mitten im Dokument (ein Element bleibt offen): Sie ist wohl abgeschnitten und wird nicht gelesen."},
    };
    for (const auto &f : genannt) {
        const QString datei = gisDatei(dir, f.inhalt);
        try {
            // The result is ignored because the call must throw; reaching the next line is the
            // failure.
            Lies_GIS_Datei(datei);
            ADD_FAILURE() << f.inhalt.constData();
        } catch (const qz::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Die Datei \"%1\"").arg(QDir::toNativeSeparators(datei))
                                       + QString::fromUtf8(f.grund));
        }
    }
}
