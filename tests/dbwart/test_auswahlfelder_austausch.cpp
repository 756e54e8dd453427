/*
 * Exercises the export of selection lists to a QZX file and their import back, against real
 * Firebird test databases. Each database test builds its own fixture, which holds two known rows
 * in one list, writes or forges a file, runs the import and then compares the return value, the
 * added-row count and the table contents. The contents are read back in one of two ways: through
 * the fixture's own connection, after committing its shared transaction, or through a separate
 * attachment that sees only committed rows. Dialog texts recorded by the fixture serve to check
 * the refusal messages.
 */
#include "dbwart/auswahlfelder_austausch.h"
#include "dbwart/tdm_dbwart.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/dbwart/hauptdatenbank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace qz;
using namespace qz::dbwart;

namespace {

const QString kTabelle = QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG");

struct Austausch : test::Hauptdatenbank_Mit_Listen {
    Austausch()
    {
        // This catalogue row ties the table to its database. The import accepts only tables listed
        // here, so without it the successful imports below would be refused like
        // BENUTZERVERWALTUNG.
        ausfuehren(QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, N_TABELLE, "
                                  "N_TABELLE_DATENBANK) VALUES (9001, 'Kennung', 6, 'N_GUTACHTERAUSSCHUSSKENNUNG', "
                                  "'Quendra Datenbank')"));
        // Start from an empty list, because the tests count on exactly two rows. Deleting does not
        // reset the generator, so the new IDs need not begin at 1; the tests rely on their order,
        // not on their values.
        ausfuehren(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
        // SORT_ORDER is left out and stays null, which gives the empty middle part in lines such
        // as "Nord||Mandant "1"". The quotation marks inside the value have to survive the trip
        // through XML, or the re-import would take the row for a new one.
        for (const char *werte : {"'Nord', 'Mandant \"1\"'", "'Süd', 'S'"})
            ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, BEZ_QUENDRAWEB) VALUES "
                                      "(GEN_ID(G_N_GUTACHTERAUSSCHUSSKENNUNG, 1), %1)")
                           .arg(QString::fromUtf8(werte)));
    }
    void ausfuehren(const QString &sql) { test::Ausfuehren(dm.Quendra(), sql); }
    QStringList zeilen()
    {
        // The read below runs in a transaction of its own and would miss uncommitted work of the
        // shared one. The commit also means that rows an import had left pending become visible
        // here.
        if (dm.Transaktion_Quendra().isActive())
            dm.Transaktion_Quendra().commit();
        fb::Transaction t(&dm.Quendra());
        fb::Statement s(&dm.Quendra(), &t);
        // Joining with a null makes the whole string null in SQL, hence the COALESCE around
        // SORT_ORDER. BEZ_QUENDRAWEB has no such guard and must be filled in every row.
        s.setSql(QStringLiteral(
            "SELECT BEZ || '|' || COALESCE(CAST(SORT_ORDER AS VARCHAR(10)), '') || '|' || BEZ_QUENDRAWEB "
            "FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY ID"));
        QStringList out;
        for (s.execute(); !s.eof(); s.next())
            out << s.asString(0);
        s.close();
        t.commit();
        return out;
    }
    // Initialised after the base class, which supplies dm, and before the constructor body runs;
    // destroyed before dm as well, so the connections and transactions passed in outlive it.
    TAuswahlfelderAustausch austausch {dm.Quendra(), dm.Transaktion_Quendra(), dm.Nachschlag(),
                                       dm.Transaktion_Nachschlag()};
    QTemporaryDir ordner;
};

// ASSERT_TRUE leaves only this function, so a failed open marks the test as failed but the caller
// carries on. WriteOnly truncates, so each call replaces the earlier content, and f is flushed and
// closed when it goes out of scope.
void schreiben(const QString &datei, const QString &inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt.toUtf8());
}

} // namespace

TEST(DBWartAuswahlfelderAustausch, TabellenJeEinmal)
{
    // Database and table together form the key, compared without surrounding blanks. The second
    // call repeats the first apart from blanks and is dropped; the third has the same table name
    // in another database and is kept, which makes 2.
    QList<Auswahltabelle> l;
    Auswahltabelle_Hinzufuegen(l, QStringLiteral("Quendra Datenbank"), QStringLiteral("N_A"));
    Auswahltabelle_Hinzufuegen(l, QStringLiteral(" Quendra Datenbank "), QStringLiteral("N_A  "));
    Auswahltabelle_Hinzufuegen(l, QStringLiteral("Nachschlage Datenbank"), QStringLiteral("N_A"));
    EXPECT_EQ(l.size(), 2);
}

// One Auswahlfeld per table with rows, its rows with every column in order;
// the re-import adds nothing; a changed value makes the row new, keyed by
// the generator.
TEST(DBWartAuswahlfelderAustausch, ExportUndWiedereinlesen)
{
    Austausch a;
    // The table name is passed with a trailing blank, yet the attribute checked below must come
    // out without it.
    const QString datei = QDir(a.ordner.path()).filePath(QStringLiteral("listen.qzx"));
    ASSERT_TRUE(a.austausch.Exportdatei_Schreiben(
        {{QStringLiteral("Quendra Datenbank"), kTabelle + QStringLiteral(" ")}}, datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The same QFile object is opened again at the end of the test, and open() fails on a file
    // that is still open.
    f.close();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")));
    // The blank after the name restricts the count to opening tags with attributes; neither the
    // closing tag nor the root element contains this text.
    EXPECT_EQ(text.count(QStringLiteral("<Auswahlfeld ")), 1);
    EXPECT_EQ(text.count(QStringLiteral("<DATEN>")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("N_TABELLE=\"N_GUTACHTERAUSSCHUSSKENNUNG\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("N_TABELLE_DATENBANK=\"Quendra Datenbank\"")));
    QXmlStreamReader r(text);
    QStringList namen;
    // readNext() has to stand first in the condition: it moves the reader on even after seven
    // names are collected, otherwise the loop would never reach the end. Seven names cover the
    // root, the list, the first DATEN and its four columns. SORT_ORDER is among them although its
    // value is null.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && namen.size() < 7)
            namen << r.name().toString();
    EXPECT_EQ(namen,
              (QStringList {QStringLiteral("exportdaten_QUENDRA_ErweiterbareAuswahlfelder"),
                            QStringLiteral("Auswahlfeld"), QStringLiteral("DATEN"), QStringLiteral("ID"),
                            QStringLiteral("BEZ"), QStringLiteral("SORT_ORDER"), QStringLiteral("BEZ_QUENDRAWEB")}));

    const QStringList vorher = a.zeilen();
    EXPECT_TRUE(a.austausch.Exportdatei_Einlesen(datei));
    EXPECT_EQ(a.austausch.Hinzugefuegt(), 0);
    EXPECT_EQ(a.zeilen(), vorher);
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(a.dialoge.openWaits, 0);

    // "S" no longer in its column: the row comes back with the next key
    a.ausfuehren(QStringLiteral("UPDATE N_GUTACHTERAUSSCHUSSKENNUNG SET BEZ_QUENDRAWEB = 'T' WHERE BEZ = 'Süd'"));
    // The file still holds Süd with S while the table now has T, so no existing row matches and
    // one is added. Nord matches in full and is skipped. The file's ID for Süd still belongs to
    // the changed row, so the new row needs a fresh key and therefore sorts last. It also arrives
    // with SORT_ORDER 1 where the exported row had none.
    EXPECT_TRUE(a.austausch.Exportdatei_Einlesen(datei));
    EXPECT_EQ(a.austausch.Hinzugefuegt(), 1);
    EXPECT_EQ(a.zeilen(), (QStringList {QStringLiteral("Nord||Mandant \"1\""), QStringLiteral("Süd||T"),
                                        QStringLiteral("Süd|1|S")}));
    // the new row's key is the generator's latest value
    {
        fb::Transaction t(&a.dm.Quendra());
        fb::Statement s(&a.dm.Quendra(), &t);
        // GEN_ID with step 0 reads the generator without advancing it. Three distinct IDs show
        // that the added row did not reuse a key.
        s.setSql(QStringLiteral("SELECT MAX(ID), GEN_ID(G_N_GUTACHTERAUSSCHUSSKENNUNG, 0), COUNT(DISTINCT ID) FROM "
                                "N_GUTACHTERAUSSCHUSSKENNUNG"));
        s.execute();
        EXPECT_EQ(s.value(0).toLongLong(), s.value(1).toLongLong());
        EXPECT_EQ(s.value(2).toInt(), 3);
        s.close();
        t.commit();
    }

    // an empty table leaves no element
    a.ausfuehren(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
    // Exporting only an empty table still succeeds and replaces the previous file. The search text
    // has no trailing blank this time, so it would also find an element without attributes.
    ASSERT_TRUE(a.austausch.Exportdatei_Schreiben({{QStringLiteral("Quendra Datenbank"), kTabelle}}, datei));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("<Auswahlfeld")));
}

// A table the catalogue does not name, an unknown column and a foreign
// file are refused; nothing is added and the file keeps its name.
TEST(DBWartAuswahlfelderAustausch, FremdesAbgelehnt)
{
    Austausch a;
    const QString datei = QDir(a.ordner.path()).filePath(QStringLiteral("fremd.qzx"));
    struct Fall {
        QString inhalt, meldung;
    };
    const QString kopf = QStringLiteral("<?xml version=\"1.0\"?><exportdaten_QUENDRA_ErweiterbareAuswahlfelder "
                                        "version=\"1.0\">");
    const QString ende = QStringLiteral("</exportdaten_QUENDRA_ErweiterbareAuswahlfelder>");
    // The cases fail at different levels: a table outside the catalogue, a row whose BEZ is valid
    // but whose BEZ_X does not exist, and well-formed XML with another root element. The last one
    // gets its own message without the general import error prefix.
    const Fall faelle[] = {
        {kopf
             + QStringLiteral("<Auswahlfeld N_TABELLE=\"BENUTZERVERWALTUNG\" N_TABELLE_DATENBANK=\"Quendra "
                              "Datenbank\"><DATEN><NAME>x</NAME></DATEN></Auswahlfeld>")
             + ende,
         QStringLiteral("Beim Import ist ein Fehler aufgetreten! Die Tabelle BENUTZERVERWALTUNG ist keine Liste eines "
                        "erweiterbaren Auswahlfeldes.")},
        {kopf
             + QStringLiteral("<Auswahlfeld N_TABELLE=\"N_GUTACHTERAUSSCHUSSKENNUNG\" N_TABELLE_DATENBANK=\"Quendra "
                              "Datenbank\"><DATEN><BEZ>Ost</BEZ><BEZ_X>1</BEZ_X></DATEN></Auswahlfeld>")
             + ende,
         QStringLiteral("Beim Import ist ein Fehler aufgetreten! Die Spalte BEZ_X gibt es in der Tabelle "
                        "N_GUTACHTERAUSSCHUSSKENNUNG nicht.")},
        {QStringLiteral("<?xml version=\"1.0\"?><andere/>"),
         QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt.")},
    };
    const QStringList vorher = a.zeilen();
    for (const Fall &f : faelle) {
        schreiben(datei, f.inhalt);
        EXPECT_FALSE(a.austausch.Exportdatei_Einlesen(datei));
        // Messages pile up over the loop, so only the latest belongs to the current case.
        EXPECT_EQ(a.dialoge.texts().last(), f.meldung);
        EXPECT_TRUE(QFile::exists(datei));
    }
    // One comparison after the loop covers all three cases, since a row added by any of them would
    // still be there.
    EXPECT_EQ(a.zeilen(), vorher);
}

namespace {

// The values of one column, read through an attachment of its own (as
// another workstation sees them).
QStringList Werte(const QString &datei, const QString &sql)
{
    fb::Database db;
    db.setDatabaseName(datei);
    db.open();
    // The transaction and the statement keep pointers to db, so they are declared after it and
    // destroyed before it.
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(sql);
    QStringList out;
    for (s.execute(); !s.eof(); s.next())
        out << s.asString(0);
    s.close();
    t.commit();
    return out;
}

} // namespace

// The lists of both databases go through one file: exported with their
// database, imported where they lack rows, committed at once (another
// attachment sees them without the tool closing anything); a file that
// fails in its second list adds nothing to the first.
TEST(DBWartAuswahlfelderAustausch, BeideDatenbanken)
{
    Austausch a;
    test::TestDatabase lookup(schema::DatabaseKind::Lookup);
    // This is the folder of the main test database, not a.ordner, which takes the export file. The
    // lookup database is copied here under its fixed file name because Open_Nachschlag is given
    // only a folder.
    const QString ordner = QDir(a.h.db.folder()).path();
    const QString nachschlag = QDir(ordner).filePath(kNachschlagDatei);
    ASSERT_TRUE(QFile::copy(lookup.path(), nachschlag));
    ASSERT_TRUE(
        a.dm.Open_Nachschlag(false, QString(), QStringLiteral("egal"), Ordner_Mit_Trenner(ordner, false, false)));
    // The catalogue lives in the main database even for lists kept in the lookup database, so this
    // entry is needed before N_BERUF can be imported.
    a.ausfuehren(QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, N_TABELLE, N_TABELLE_DATENBANK) "
                                "VALUES (9002, 'Beruf', 6, 'N_BERUF', 'Nachschlage Datenbank')"));
    auto imNachschlag = [&a](const QString &sql) { test::Ausfuehren(a.dm.Nachschlag(), sql); };
    imNachschlag(QStringLiteral("DELETE FROM N_BERUF"));
    for (const char *beruf : {"Maurerin", "Notar"})
        imNachschlag(QStringLiteral("INSERT INTO N_BERUF (ID, BEZ, SORT_ORDER) VALUES (GEN_ID(G_N_BERUF, 1), '%1', 0)")
                         .arg(QLatin1String(beruf)));
    const QString datei = QDir(a.ordner.path()).filePath(QStringLiteral("beide.qzx"));
    ASSERT_TRUE(a.austausch.Exportdatei_Schreiben(
        {{kQuendraDatenbankText, kTabelle}, {kNachschlageDatenbankText, QStringLiteral("N_BERUF")}}, datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_TRUE(text.contains(QStringLiteral("N_TABELLE=\"N_BERUF\" N_TABELLE_DATENBANK=\"Nachschlage Datenbank\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<BEZ>Notar</BEZ>")));

    // another installation lacks a row of each list
    imNachschlag(QStringLiteral("DELETE FROM N_BERUF WHERE BEZ = 'Notar'"));
    a.ausfuehren(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE BEZ = 'Süd'"));
    const QString berufe = QStringLiteral("SELECT BEZ FROM N_BERUF ORDER BY ID");
    const QString kennungen = QStringLiteral("SELECT BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY ID");
    EXPECT_TRUE(a.austausch.Exportdatei_Einlesen(datei));
    // The count runs over both lists: Süd in one and Notar in the other. The rows are then read
    // with Werte() because zeilen() would commit the shared transaction itself and hide a missing
    // commit.
    EXPECT_EQ(a.austausch.Hinzugefuegt(), 2);
    EXPECT_EQ(Werte(nachschlag, berufe), (QStringList {QStringLiteral("Maurerin"), QStringLiteral("Notar")}));
    EXPECT_EQ(Werte(a.h.datei, kennungen), (QStringList {QStringLiteral("Nord"), QStringLiteral("Süd")}));

    // the second list names a column its table lacks: the first list's new row is not kept either
    imNachschlag(QStringLiteral("DELETE FROM N_BERUF WHERE BEZ = 'Notar'"));
    a.ausfuehren(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG WHERE BEZ = 'Süd'"));
    QString kaputt = text;
    // Only the Notar row gets the unknown column. It is also the row missing from N_BERUF, just as
    // Süd is missing from the first list.
    kaputt.replace(QStringLiteral("<BEZ>Notar</BEZ>"), QStringLiteral("<BEZ>Notar</BEZ><BEZ_X>1</BEZ_X>"));
    {
        // The inner block closes the file, so its content is fully written before the import reads
        // it.
        QFile k(datei);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write(kaputt.toUtf8());
    }
    // The rollback is only tested if the good list comes first in the file. The check also fails
    // when the replacement found nothing, because indexOf then returns -1 for BEZ_X.
    ASSERT_TRUE(kaputt.indexOf(QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"))
                < kaputt.indexOf(QStringLiteral("BEZ_X")));
    EXPECT_FALSE(a.austausch.Exportdatei_Einlesen(datei));
    // The previous import left the count at 2, so 0 shows that it is reset for each run and does
    // not include the withdrawn Süd row.
    EXPECT_EQ(a.austausch.Hinzugefuegt(), 0);
    EXPECT_EQ(Werte(a.h.datei, kennungen), QStringList {QStringLiteral("Nord")});
    EXPECT_EQ(Werte(nachschlag, berufe), QStringList {QStringLiteral("Maurerin")});
}
