// The place, district and coordinate lists filled from outside sources: an
// ODBC source (an SQLite file stands in for an Access file), workbooks
// (.xlsx written here) and CSV files; the emptying question, the rows
// waiting for OK, the columns a CSV header names, the market-segment
// sheet's end, a missing alias, lists with values they cannot take (whole
// or not at all), the samples and the shared settings of the two
// land-register members.

#include "lookup/fremdlisten.h"
#include "lookup/fremdquellen.h"
#include "lookup/ui/tform_fremdliste.h"
#include "platform/data/query.h"
#include "platform/firebird/statementtrace.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/text/cnumericscope.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/speicherspitze.h"
#include "tests/support/vertragsdatenbank.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace qz;
using namespace qz::lookup;
using namespace qz::test;

namespace {

// Runs imports from start to finish: a test writes a source, opens a list window, queues the
// answer for the coming question, imports, closes the window and then compares the database table.
// The fixture shares one data module and one transaction among the windows of a test, so an import
// stays provisional until accept() keeps it or reject() drops it. Sources reach the list either
// through TForm_Fremdzugriff, with a connection string and a query, or through the CSV import of
// the window. Answers must be queued before the call that asks, since the dialogs are answered
// from that queue.
class FremdlistenTest : public VertragsDatenbankTest
{
protected:
    // Two streets with keys 5 and 9 are in the database before each fixture test, whichever list
    // it works on. Their SORT_ORDER equals their ID, which the count of rows with SORT_ORDER = ID
    // relies on later.
    FremdlistenTest()
    {
        dm = arbeitsplatz();
        transaktion = dm->Create_IBTransaction();
        exec(QStringLiteral(
            "INSERT INTO N_ORT_STRASSE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (5, 'Alte Gasse', 5, 'Bonn')"));
        exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (9, 'Markt', 9, 'Bonn')"));
    }

    // Opens the list that belongs to a class name. The result of Fremdliste_zu is dereferenced
    // unchecked, so the name must be a known one. Windows made in the same test work in the same
    // transaction, and a second one therefore starts from what the first left there.
    std::unique_ptr<TForm_Fremdliste> fenster(const char *klasse)
    {
        auto f = std::make_unique<TForm_Fremdliste>(*Fremdliste_zu(QString::fromLatin1(klasse)), dm->IBDatabase_Quendra,
                                                    transaktion.get(), &window.settings);
        f->Oeffnen();
        return f;
    }

    // an ODBC source: the streets of two places
    QString strassenquelle()
    {
        // Call this once in a test: the file name is fixed and CREATE TABLE has no IF NOT EXISTS,
        // so a second call would meet the existing table. A test that needs the connection string
        // twice keeps it in a variable.
        const QString datei = dir.filePath(QStringLiteral("strassen.db"));
        const QString verbindung = QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei);
        // The connection is a local, so it ends with this method, before an import opens the same
        // database file by the returned string.
        odbc::Verbindung v;
        v.Verbinden(verbindung);
        v.Abfrage(QStringLiteral("CREATE TABLE STRASSEN (ORT TEXT, STRASSE TEXT)"));
        for (const char *s : {"Hauptstraße", "Lindenweg", "Am Bach"})
            v.Abfrage(QStringLiteral("INSERT INTO STRASSEN VALUES (?, ?)"),
                      {QStringLiteral("Neudorf"), QString::fromUtf8(s)});
        return verbindung;
    }

    // The argument is pasted behind FROM, so a caller may pass a condition along with the table,
    // as in "N_ORT_STRASSE WHERE SORT_ORDER = ID".
    int anzahl(const QString &tabelle) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    // Members are destroyed from the last to the first: the transaction goes before the data
    // module that created it, and the directory with the source files goes after both.
    QTemporaryDir dir;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<fb::Transaction> transaktion;
};

// The aliases tie the source's columns to the list's fields; the column names ORT and STRASSE
// themselves could be different ones.
const QString kStrassenSql = QStringLiteral("SELECT ORT AS s_ORT, STRASSE AS s_STRASSE FROM STRASSEN");

} // namespace

// With Yes the two old streets are removed and three appended, but inside the list's transaction,
// so leaving the window by reject() must bring back the two.
TEST_F(FremdlistenTest, ImportAnsweredYesThenClosedWithoutOkLeavesTheTable)
{
    auto f = fenster("TForm_Liste_Ort_Strasse");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    zugriff.Edit_Connection_String->setText(strassenquelle());
    zugriff.Memo_SQL->setPlainText(kStrassenSql);
    dialogs.answers << ModalResult::Yes;
    ASSERT_TRUE(zugriff.Importieren()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Achtung! Soll die alte Liste gelöscht werden?"));
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Straßenliste wird importiert."));
    EXPECT_EQ(dialogs.openWaits, 0);
    // within the list's transaction only the source rows are left
    data::Query &q = f->Daten().Abfrage();
    // Closing and opening runs the query again, so the count comes from the rows in the
    // transaction and not from what the dataset held. Three means the old two are gone; five would
    // mean they were kept.
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    f->reject();
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE")), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(BEZ, ',') FROM (SELECT BEZ FROM N_ORT_STRASSE ORDER BY ID)")).toString(),
        QStringLiteral("Alte Gasse,Markt"));
}

// With No the old rows stay: keys 5 and 9 remain and the three new streets get keys from 10 on,
// which makes five rows.
TEST_F(FremdlistenTest, ImportAnsweredNoAddsTheRowsWithNewKeysOnOk)
{
    auto f = fenster("TForm_Liste_Ort_Strasse");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    const QString quelle = strassenquelle();
    zugriff.Edit_Connection_String->setText(quelle);
    zugriff.Memo_SQL->setPlainText(kStrassenSql);
    dialogs.answers << ModalResult::No;
    ASSERT_TRUE(zugriff.Importieren());
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE")), 5);
    // keys past the highest one, the sort order following the key
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(ID) FROM N_ORT_STRASSE WHERE ORTNAME = 'Neudorf'")).toInt(), 10);
    // All five rows must match, the two from the fixture and the three imported, so one new row
    // with a sort order that differs from its key lowers the count.
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE WHERE SORT_ORDER = ID")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORTNAME FROM N_ORT_STRASSE WHERE BEZ = 'Hauptstraße'")).toString(),
              QStringLiteral("Neudorf"));

    // Cancel on the question: nothing happens
    dialogs.answers << ModalResult::Cancel;
    auto g = fenster("TForm_Liste_Ort_Strasse");
    // Taken before the second import, so the later comparison counts that import's wait notices
    // alone: one for reading the source and none for writing.
    const qsizetype warten = dialogs.waits.size();
    TForm_Fremdzugriff zweiter(g->Daten(), window.settings);
    zweiter.Edit_Connection_String->setText(quelle);
    zweiter.Memo_SQL->setPlainText(kStrassenSql);
    EXPECT_FALSE(zweiter.Importieren());
    // the source was read for its check before the question, nothing written
    EXPECT_EQ(dialogs.waits.size(), warten + 1);
    // Even OK after a cancelled import must store nothing, so the table still has the five rows of
    // the first import.
    g->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE")), 5);
}

TEST_F(FremdlistenTest, CsvHeaderNamesTheColumnsInAnyOrder)
{
    // This row is there to be removed: after Yes the count must be 2, the rows of the file, and
    // not 3.
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG) VALUES (1, 'Alt')"));
    const QString datei = dir.filePath(QStringLiteral("koordinaten.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // the heading split at the separator and at blanks; a blank line holds no row
    csv.write("s_gemarkung;s_flur s_rw;s_hw;s_flaeche;s_flurstueck1;s_flurstueck2\r\n"
              "\"Altstadt; Nord\";3;2512345,5;;;;\r\n\r\nNeustadt;;;;;;\r\n");
    // Closing flushes the buffered bytes; the import opens the file by its path and would
    // otherwise find it incomplete.
    csv.close();
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    // The file picker is a static of the window class and can outlive this test's locals, so the
    // lambda captures the path by value.
    TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
    dialogs.answers << ModalResult::Yes;
    f->CSV_Importieren();
    f->accept();
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Liste der GK-Rechts, GK-Hoch und Flächen wird importiert."));
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 2);
    // Traces the first row: the quoted separator stays inside the district, the blank in the
    // heading "s_flur s_rw" still makes two columns, so 3 lands in FLUR and 2512345,5 in RW as
    // 2512345.5. Empty fields become NULL, not 0 or an empty text.
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE GEMARKUNG = 'Altstadt; Nord' AND FLUR = 3 AND RW = 2512345.5 "
                                    "AND HW IS NULL AND FLAECHE IS NULL AND FLURSTUECK_1 IS NULL")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE GEMARKUNG = 'Neustadt' AND FLUR IS NULL AND RW IS NULL")), 1);
}

namespace {

// Files a clerk may pick for the coordinates list that are not such a list,
// or are cut short: each is refused before the clerk is asked whether the old
// list goes, with a message naming the file and why, and the three old rows
// stay as they were, every byte.
struct Falschdatei {
    // Shown by SCOPED_TRACE, so a failed check in the shared loop tells which case it belongs to.
    const char *name;
    QByteArray inhalt;
    // QString::arg fills the lowest-numbered marker that is left, so a text whose remaining marker
    // is %3 takes the file name just as one with %1 does.
    QString meldung; // %1: the file
};

} // namespace

TEST_F(FremdlistenTest, FilesThatAreNoListOrAreCutShortAreRefusedBeforeTheQuestion)
{
    // The old rows mix filled and NULL denominators, whole and broken numbers, so a change in one
    // column of one row shows in the comparison.
    exec({QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, RW, HW, "
                         "FLAECHE) VALUES (1, 'Altdorf', 1, '17', NULL, 421667.5, 5652954, 812.5)"),
          QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, RW, HW, "
                         "FLAECHE) VALUES (2, 'Neudorf', 2, '1', '3', 421700, 5653000, 420)"),
          QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR, FLURSTUECK_1, FLURSTUECK_2, RW, HW, "
                         "FLAECHE) VALUES (3, 'Lindenau', 3, '19', NULL, 421800, 5653100, 1000)")});
    // Joins the whole table into one text. COALESCE is needed because || with a NULL gives NULL
    // and LIST skips NULLs, which would drop the row from the comparison unseen. Row 1 begins
    // "1|Altdorf|1|17|-|". The inner ORDER BY keeps the rows in a fixed order.
    const QString alles = QStringLiteral(
        "SELECT LIST(ID || '|' || COALESCE(GEMARKUNG, '-') || '|' || "
        "COALESCE(FLUR, '-') || '|' || COALESCE(FLURSTUECK_1, '-') || '|' || COALESCE(FLURSTUECK_2, '-') || '|' || "
        "COALESCE(RW, '-') || '|' || COALESCE(HW, '-') || '|' || COALESCE(FLAECHE, '-'), ';') FROM (SELECT * FROM "
        "N_RWHWFLAECHE ORDER BY ID)");
    const QString vorher = scalar(alles).toString();
    const QByteArray kopf = "s_GEMARKUNG;s_FLUR;s_FLURSTUECK1;s_FLURSTUECK2;s_RW;s_HW;s_FLAECHE\r\n";
    // Filled in two steps: the two-argument arg() puts the column names at %2 and a literal "%1"
    // back at %1, leaving it for the file name in the loop. Two chained arg() calls would not do,
    // since the second would overwrite the restored %1.
    const QString fehlend = QStringLiteral("Es wurden nicht alle notwendigen Felder angegeben.\r\nDie Überschrift der "
                                           "Datei \"%1\" nennt die Spalten %2 der Liste nicht; die bisherige Liste "
                                           "bleibt unverändert.");
    // Expected for a heading alone and also for a heading followed by blank lines or lines of bare
    // separators, since neither holds a row.
    const QString keineZeilen = QStringLiteral("Die Liste wurde nicht importiert: die Datei \"%1\" enthält keine "
                                               "Zeilen für die Liste. Die bisherige Liste bleibt unverändert.");
    const QString zeile3 = QStringLiteral("Die Liste wurde nicht importiert: 1 Zeile der Datei \"%1\" können nicht "
                                          "übernommen werden.\r\nDie bisherige Liste bleibt unverändert.\r\n\r\n"
                                          "Zeile 3: %2.");
    const Falschdatei faelle[] = {
        {"Bild", qz::test::Bilddatei(), qz::test::Meldung_Keine_Textdatei(QStringLiteral("Die Datei \"%3\""), 8)},
        {"leer", QByteArray(), QStringLiteral("Die Datei \"%1\" ist leer; die bisherige Liste bleibt unverändert.")},
        {"nur Ueberschrift", kopf, keineZeilen},
        {"Ueberschrift und Leerzeilen", kopf + "\r\n  \r\n;;;;;;\r\n", keineZeilen},
        {"fremde Ueberschrift", "Gemarkung;Flur;Flurstueck\r\nNeudorf;2;1\r\n",
         fehlend.arg(QStringLiteral("%1"), QStringLiteral("s_GEMARKUNG, s_FLUR, s_FLURSTUECK1, s_FLURSTUECK2, s_RW, "
                                                          "s_HW, s_FLAECHE"))},
        {"Spalte fehlt", "s_GEMARKUNG;s_FLUR;s_RW;s_HW\r\nNeudorf;2;1;2\r\n",
         fehlend.arg(QStringLiteral("%1"), QStringLiteral("s_FLURSTUECK1, s_FLURSTUECK2, s_FLAECHE"))},
        {"abgeschnitten", kopf + "Altdorf;1;17;;421667,5;5652954;812,5\r\nNeudorf;2;1",
         zeile3.arg(QStringLiteral("%1"), QStringLiteral("die Zeile hat 3 Felder, die Überschrift nennt 7; die Zeile "
                                                         "ist unvollständig"))},
        {"offenes Anfuehrungszeichen", kopf + "Altdorf;1;17;;421667,5;5652954;812,5\r\n\"Neudorf;2;1;3;1;2;3",
         zeile3.arg(QStringLiteral("%1"),
                    QStringLiteral("ein Anführungszeichen bleibt offen, die Zeile ist unvollständig"))},
        {"Zeichen ausserhalb WIN1252", kopf + "Altdorf;1;17;;421667,5;5652954;812,5\r\nΩmega;2;1;3;1;2;3\r\n",
         QStringLiteral("Die Liste wurde nicht importiert: 1 Zeile der Datei \"%1\" können nicht übernommen werden."
                        "\r\nDie bisherige Liste bleibt unverändert.\r\n\r\nZeile 3, Spalte \"Gemarkung\", Wert "
                        "\"Ωmega\": das Zeichen \"Ω\" (U+03A9) gehört nicht zum Zeichensatz WIN1252 der Datenbank.")},
        {"Wert ohne Platz", kopf + "Altdorf;1;17;;421667,5;5652954;1e308\r\n",
         QStringLiteral("Die Liste wurde nicht importiert: 1 Zeile der Datei \"%1\" können nicht übernommen werden."
                        "\r\nDie bisherige Liste bleibt unverändert.\r\n\r\nZeile 2, Spalte \"Fläche\", Wert "
                        "\"1e308\": der Wert ist größer als 21.474.836,47.")},
    };
    const QString datei = dir.filePath(QStringLiteral("liste.csv"));
    // Set once for the whole loop, since the cases are written one after the other to the same
    // path.
    TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
    for (const Falschdatei &fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(qz::test::Schreibe_Bytes(datei, fall.inhalt));
        // Messages of the previous case would spoil the count of exactly one below.
        dialogs.messages.clear();
        // Assigned and not appended, because a refused file asks nothing and leaves its answer in
        // the queue. Yes is the harmful answer: should the question appear after all, the old rows
        // would be removed and the checks below would fail.
        dialogs.answers = {ModalResult::Yes};
        auto f = fenster("TForm_Liste_RWHWFlaeche");
        f->CSV_Importieren();
        // one message, no question that would empty the list
        ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialogs.messages[0].text, fall.meldung.arg(datei));
        EXPECT_EQ(dialogs.openWaits, 0);
        // The list in the window must still show the three old rows; the comparison after accept()
        // then looks at the table itself.
        EXPECT_EQ(f->Daten().Abfrage().recordCount(), 3);
        // Closing with OK is the harder test, as it would keep a partial change that reject()
        // would undo.
        f->accept();
        EXPECT_EQ(scalar(alles).toString(), vorher);
    }
}

// An import keeps the old rows (No on the question) whose keys lie above the
// generator: the new rows get keys past the highest, and the table's
// highest key is read once for the whole import, not once per row (a MAX
// reads the whole table, so a list of many rows took time by the square of
// its rows).
TEST_F(FremdlistenTest, ImportReadsTheHighestKeyOnceForAllItsRows)
{
    // The key is given by hand and lies far above those handed out so far, so a key taken from the
    // generator as it stands would not be past the highest one.
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG) VALUES (1000, 'Alt')"));
    const QString datei = dir.filePath(QStringLiteral("viele.csv"));
    {
        QFile csv(datei);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        // The headings are in capitals here and in small letters in other tests; the import takes
        // both.
        csv.write("S_GEMARKUNG;S_FLUR;S_FLURSTUECK1;S_FLURSTUECK2;S_RW;S_HW;S_FLAECHE\r\n");
        for (int i = 1; i <= 40; ++i)
            csv.write("Gemarkung " + QByteArray::number(i) + ";" + QByteArray::number(i) + ";;;;;\r\n");
    }
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
    dialogs.answers << ModalResult::No;
    // The trace starts after the window is open, so statements from opening the list are not
    // counted.
    fb::StatementTrace spur(f->Daten().Abfrage().database());
    f->CSV_Importieren();
    int hoechste = 0;
    // Counts executed statements by their text, which ties the test to the spelling "MAX(ID)". A
    // query per row would give 40.
    for (const fb::StatementTrace::Entry &e : spur.entries())
        if (e.kind == fb::StatementTrace::Kind::Statement && e.text.contains(QLatin1String("MAX(ID)")))
            ++hoechste;
    EXPECT_EQ(hoechste, 1);
    f->accept();
    // One old row and 40 new ones. The next checks need the 40 to lie above key 1000 and all 41
    // keys to differ, so reading the highest key once must not lead to a key given twice.
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 41);
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE ID > 1000")), 40);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM N_RWHWFLAECHE")).toInt(), 41);
    // The last row must still carry its own parcel number 40, which shows that values did not slip
    // between rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLUR FROM N_RWHWFLAECHE WHERE GEMARKUNG = 'Gemarkung 40'")).toInt(), 40);
}

// A coordinates list with values it cannot take at its start, in its middle
// or at its end, from a CSV file and from a workbook, the clerk having said
// to delete the old list and then confirming with OK: nothing is imported,
// the two old rows stay, and the message names each bad value by line,
// column, value and reason. A list without a bad value replaces the old.
struct Zeilenfehler {
    int zeile; // 0 to 2: the row of the source
    // Must be one of the names in kKopf: the index found there is used without a check, and an
    // unknown name gives -1.
    const char *spalte; // the CSV heading
    // "x60" is a mark for the 60-character text in kLang60; anything else is used as it stands,
    // read as UTF-8.
    const char *wert;
    // The column's name in the message, which differs from the heading: S_RW is reported as
    // "Rechtswert".
    const char *titel;
    // Written without a full stop, as the message adds it.
    const char *grund;
};
struct Importfall {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits or underscores.
    const char *name;
    // Empty means that the import must succeed. Otherwise the expected message lists the errors in
    // this order, so they have to stand in the order of the rows.
    std::vector<Zeilenfehler> fehler;
};

// Ten characters more than the 50 the district field holds, and more than the 40 a message quotes,
// so the case "Ende" covers both the length check and the shortened quotation.
const QString kLang60 = QString(60, QLatin1Char('x'));

// clang-format off
const Importfall kImportfaelle[] = {
    {"Anfang", {{0, "S_FLAECHE", "1e308", "Fläche", "der Wert ist größer als 21.474.836,47"}}},
    {"Mitte", {{1, "S_FLUR", "abc", "Flur", "der Wert ist keine ganze Zahl"}}},
    {"Ende", {{2, "S_GEMARKUNG", "x60", "Gemarkung", "der Text ist 60 Zeichen lang, das Feld fasst höchstens 50 Zeichen"}}},
    {"Negativ", {{1, "S_FLAECHE", "-851", "Fläche", "der Wert darf nicht negativ sein"}}},
    {"Zeichensatz", {{0, "S_GEMARKUNG", "Ωstadt", "Gemarkung", "das Zeichen \"Ω\" (U+03A9) gehört nicht zum Zeichensatz WIN1252 der Datenbank"}}},
    {"Bruch", {{2, "S_FLUR", "3,5", "Flur", "der Wert ist keine ganze Zahl"}}},
    {"AnfangUndEnde", {{0, "S_RW", "-421667", "Rechtswert", "der Wert darf nicht negativ sein"},
                       {2, "S_FLUR", "2147483648", "Flur", "der Wert ist größer als 2.147.483.647"}}},
    {"Fehlerfrei", {}},
};
// clang-format on

class Listenimport : public FremdlistenTest, public ::testing::WithParamInterface<Importfall>
{
protected:
    // the three rows of the source with the case's bad values
    QList<QStringList> zeilen() const
    {
        // Three valid rows in the column order of kKopf, with numbers as German text. The CSV test
        // writes them as they are, the workbook test turns them into number cells.
        QList<QStringList> z {{QStringLiteral("Altstadt"), QStringLiteral("1"), QStringLiteral("17"),
                               QStringLiteral("421667,5"), QStringLiteral("5652954"), QStringLiteral("812,5")},
                              {QStringLiteral("Neustadt"), QStringLiteral("2"), QStringLiteral("18"),
                               QStringLiteral("421700"), QStringLiteral("5653000"), QStringLiteral("420")},
                              {QStringLiteral("Lindenau"), QStringLiteral("3"), QStringLiteral("19"),
                               QStringLiteral("421800"), QStringLiteral("5653100"), QStringLiteral("1000")}};
        // Puts each bad value over a good one: {1, "S_FLUR", "abc"} replaces the "2" of Neustadt,
        // as S_FLUR has index 1 in kKopf. The other values stay valid, so no further error can
        // appear in the message.
        for (const Zeilenfehler &f : GetParam().fehler)
            z[f.zeile][kKopf.indexOf(QString::fromLatin1(f.spalte))] = wert(f);
        return z;
    }
    static QString wert(const Zeilenfehler &f)
    {
        return qstrcmp(f.wert, "x60") == 0 ? kLang60 : QString::fromUtf8(f.wert);
    }
    QString erwarteteMeldung(const QString &datei) const
    {
        QStringList z;
        // Collects the rows without repeats, because the message counts rows and not errors.
        // "AnfangUndEnde" has errors in rows 0 and 2 and gives "2 Zeilen"; one row gives the
        // singular.
        QList<int> nummern;
        for (const Zeilenfehler &f : GetParam().fehler)
            if (!nummern.contains(f.zeile))
                nummern << f.zeile;
        z << QStringLiteral("Die Liste wurde nicht importiert: %1 der Datei \"%2\" können nicht übernommen werden.")
                 .arg(nummern.size() == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(nummern.size()),
                      datei)
          << QStringLiteral("Die bisherige Liste bleibt unverändert.") << QString();
        // One line for each error, even for several in the same row. A value over 40 characters is
        // cut to 40 and gets an ellipsis, so the 60-character district shows as 40 times "x" and
        // "…".
        for (const Zeilenfehler &f : GetParam().fehler) {
            const QString w = wert(f);
            z << QStringLiteral("Zeile %1, Spalte \"%2\", Wert \"%3\": %4.")
                     .arg(f.zeile + 2)
                     .arg(QString::fromUtf8(f.titel), w.size() > 40 ? w.left(40) + QStringLiteral("…") : w,
                          QString::fromUtf8(f.grund));
        }
        return z.join(QStringLiteral("\r\n"));
    }
    // Old rows with names that do not occur in the source, so the list of districts alone tells
    // whether old or new rows are in the table.
    void vorher()
    {
        exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR) VALUES (1, 'Alt 1', 7)"));
        exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG, FLUR) VALUES (2, 'Alt 2', 8)"));
    }
    // Expects the import's own result and runs after accept(), so it judges what the table holds
    // once the window is closed with OK. Both kinds of source are held to the same messages and
    // line numbers.
    void pruefen(bool ok, const QString &datei)
    {
        if (GetParam().fehler.empty()) {
            EXPECT_TRUE(ok) << dialogs.texts().join('\n').toStdString();
            // Sorted by FLUR, which is 1, 2, 3 in the source, so the check does not depend on the
            // keys given. The old districts must be missing.
            EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(GEMARKUNG, ',') FROM (SELECT GEMARKUNG FROM N_RWHWFLAECHE "
                                            "ORDER BY FLUR)"))
                          .toString(),
                      QStringLiteral("Altstadt,Neustadt,Lindenau"));
            EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE FLAECHE = 812.5 AND RW = 421667.5 AND FLUR = 1")), 1);
            return;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(dialogs.texts().last(), erwarteteMeldung(datei));
        // Both old rows and nothing else: a bad value in the last row must not leave the good rows
        // before it in the table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(GEMARKUNG, ',') FROM (SELECT GEMARKUNG FROM N_RWHWFLAECHE "
                                        "ORDER BY ID)"))
                      .toString(),
                  QStringLiteral("Alt 1,Alt 2"));
    }
    // Gives the order of the columns for zeilen() and for both tests. S_FLURSTUECK2 is left out,
    // and each test adds it in its own way, since the list demands all seven columns.
    static inline const QStringList kKopf {QStringLiteral("S_GEMARKUNG"),   QStringLiteral("S_FLUR"),
                                           QStringLiteral("S_FLURSTUECK1"), QStringLiteral("S_RW"),
                                           QStringLiteral("S_HW"),          QStringLiteral("S_FLAECHE")};
};

TEST_P(Listenimport, CsvFile)
{
    vorher();
    const QString datei = dir.filePath(QStringLiteral("koordinaten.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // every column of the list named: the parcel's denominator stays empty
    csv.write(kKopf.join(QLatin1Char(';')).toUtf8() + ";S_FLURSTUECK2\r\n");
    // The added separator makes the seventh, empty field for S_FLURSTUECK2. Without it a row would
    // have 6 fields under 7 headings and be refused as incomplete, whatever the case is about.
    for (const QStringList &z : zeilen())
        csv.write(z.join(QLatin1Char(';')).toUtf8() + ";\r\n");
    csv.close();
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    dialogs.answers << ModalResult::Yes;
    // the window is told once the list is written, not for each row
    // removed or appended (which made a long list's import take minutes)
    int anzeigen = 0;
    // Counts the events that reach listeners of the list's dataset during the import. The lambda
    // refers to the local counter, so the connection is cut right after the import, before
    // accept() can raise further events.
    const QMetaObject::Connection c = QObject::connect(&f->Daten().Abfrage(), &data::DataSet::dataEvent,
                                                       [&anzeigen](data::DataEvent, data::Field *) { ++anzeigen; });
    const bool ok = f->Daten().CSV_Importieren(datei);
    QObject::disconnect(c);
    // At most one and not exactly one, because a refused import need not announce anything.
    EXPECT_LE(anzeigen, 1);
    f->accept();
    pruefen(ok, datei);
}

TEST_P(Listenimport, Workbook)
{
    vorher();
    const QString datei = dir.filePath(QStringLiteral("rwhwflaeche.xlsx"));
    // libxlsxwriter formats numbers with the C library, whose decimal sign follows the locale. The
    // scope lasts to the end of the test and so covers workbook_close, which writes the cells out.
    const qz::text::CNumericScope punkt; // the workbook's numbers in their machine form
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Schluesselliste");
    // Same order as kKopf, so column c of a row from zeilen() belongs under heading c.
    const char *spalten[] = {"Gemarkung", "Flur", "Flurstueck1", "RW", "HW", "Flaeche"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(blatt, 0, c, spalten[c], nullptr);
    const QList<QStringList> z = zeilen();
    for (int r = 0; r < z.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            // numbers as number cells, the rest as texts
            bool zahl = false;
            // Read as German numbers, "421667,5" becomes the cell value 421667.5 and "-851" a
            // negative number cell. The district column stays text, as do "abc" and "1e308", which
            // is kept out by its "e" so that the message can quote it as written.
            const double w = QLocale(QLocale::German).toDouble(z[r][c], &zahl);
            if (zahl && c > 0 && !z[r][c].contains(QLatin1Char('e')))
                worksheet_write_number(blatt, r + 1, c, w, nullptr);
            else
                worksheet_write_string(blatt, r + 1, c, z[r][c].toUtf8().constData(), nullptr);
        }
    // Writes the file and releases the workbook, so neither the workbook nor its sheet may be used
    // afterwards.
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    zugriff.Edit_Connection_String->setText(QStringLiteral("Data Source=\"%1\"").arg(datei));
    // The workbook has no column for the denominator, but the list needs all seven fields named.
    // Flurstueck1 is therefore selected a second time under the alias s_FLURSTUECK2.
    zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT Gemarkung AS s_GEMARKUNG, Flur AS s_FLUR, Flurstueck1 AS "
                                                  "s_FLURSTUECK1, Flurstueck1 AS s_FLURSTUECK2, RW AS s_RW, HW AS "
                                                  "s_HW, Flaeche AS s_FLAECHE FROM [Schluesselliste$]"));
    dialogs.answers << ModalResult::Yes;
    const bool ok = zugriff.Importieren();
    f->accept();
    pruefen(ok, datei);
}

// Eight cases with two tests make 16 runs, named after the case, as in
// "Zeilen/Listenimport.CsvFile/Anfang".
INSTANTIATE_TEST_SUITE_P(Zeilen, Listenimport, ::testing::ValuesIn(kImportfaelle),
                         [](const ::testing::TestParamInfo<Importfall> &i) { return std::string(i.param.name); });

// A refusal of the database in the middle of an import (two equal keys)
// takes back the emptying and the rows before it: the old list stays.
TEST_F(FremdlistenTest, DatabaseRefusalTakesBackTheWholeImport)
{
    exec(QStringLiteral("INSERT INTO N_GEMARKUNGSSCHLUESSEL (GEMARKUNG, GEMARKUNGSSCHLUESSEL) VALUES ('Alt', '1')"));
    const QString datei = dir.filePath(QStringLiteral("schluessel.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Gemarkung;Schluessel\nNeu;2\nNeu;2\nNeu;3\n");
    csv.close();
    auto f = fenster("TForm_Liste_Gemarkungsschluessel");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    // A CSV file can serve as the data source too; the query then addresses it like a sheet, by
    // the file's name without its ending: [schluessel$].
    zugriff.Edit_Connection_String->setText(QStringLiteral("Data Source=%1").arg(datei));
    zugriff.Memo_SQL->setPlainText(
        QStringLiteral("SELECT Gemarkung AS s_GEMARKUNG, Schluessel AS s_SCHLUESSEL FROM [schluessel$]"));
    dialogs.answers << ModalResult::Yes;
    EXPECT_FALSE(zugriff.Importieren());
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Die Liste wurde nicht importiert, die bisherige Liste bleibt unverändert. Zeile 3: Der "
                             "Datensatz kann nicht gespeichert werden, weil ein gleicher Eintrag bereits vorhanden "
                             "ist."));
    // The emptying was already done when the refusal came, so the single row shown here has been
    // brought back. OK must then leave it in the table.
    EXPECT_EQ(f->Daten().Abfrage().recordCount(), 1);
    f->accept();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(GEMARKUNG || '/' || GEMARKUNGSSCHLUESSEL) FROM "
                                    "N_GEMARKUNGSSCHLUESSEL"))
                  .toString(),
              QStringLiteral("Alt/1"));
}

// A list of many short rows is read twice, a line at a time (checked, then
// written), and never held: the import's peak stays within four times the
// file, the small base of a reader and what the embedded engine takes for
// the pages of the rows it writes (the import held every row, and each row
// again in the list's dataset, before: some 670 bytes a row).
TEST_F(FremdlistenTest, ALongListOfShortRowsIsNotHeldWhileItIsImported)
{
    const QString datei = dir.filePath(QStringLiteral("kurz.csv"));
    // Enough rows to tell reading by line from holding the list: at some 670 bytes a row they
    // would take about 64 MB.
    constexpr int kZeilen = 100000;
    {
        QFile csv(datei);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        QByteArray d = "s_GEMARKUNG;s_FLUR;s_FLURSTUECK1;s_FLURSTUECK2;s_RW;s_HW;s_FLAECHE\n";
        // District and parcel number repeat in cycles of 97 and 13, while FLURSTUECK1 carries the
        // running number, by which the last row can be found again.
        for (int i = 1; i <= kZeilen; ++i)
            d += "G" + QByteArray::number(i % 97) + ";" + QByteArray::number(i % 13) + ";" + QByteArray::number(i)
                 + ";;;;\n";
        csv.write(d);
    }
    // Rounded up to whole megabytes. Rows of some 16 bytes make about 1.5 MB, which counts as 2.
    const long groesseMB = (QFileInfo(datei).size() + (1 << 20) - 1) >> 20;
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    dialogs.answers << ModalResult::Yes;
    // Started after the window is open and the buffer that built the file is released, so the
    // growth measured belongs to the import.
    const Speicherspitze spitze;
    ASSERT_TRUE(f->Daten().CSV_Importieren(datei)) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    // Read before accept(), which keeps the work of closing the window out of the figure.
    const long zuwachsMB = spitze.Zuwachs_MB();
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), kZeilen);
    // Looks for the last row by its values: FLURSTUECK_1 '100000' and FLUR 4, the remainder of
    // 100000 divided by 13. The count alone would not show that the end of the file arrived
    // intact.
    EXPECT_EQ(
        anzahl(QStringLiteral("N_RWHWFLAECHE WHERE FLURSTUECK_1 = '%1' AND FLUR = %2").arg(kZeilen).arg(kZeilen % 13)),
        1);
    // Where the peak cannot be measured the limit is skipped; the checks of the rows above still
    // hold.
    if (spitze.Gemessen()) {
        std::printf("Listenimport, %d kurze Zeilen (%ld MB): %ld MB\n", kZeilen, groesseMB, zuwachsMB);
        constexpr long kMaschineMB = 16; // the engine's page cache and bookkeeping for the rows written
        // With a file counted as 2 MB the limit is 4 * 2 + 8 + 16 = 32 MB.
        EXPECT_LT(zuwachsMB, 4 * groesseMB + 8 + kMaschineMB);
    }
}

// A list a clerk picks with a line or a size far beyond any real one is
// refused with a message naming it, and nothing is imported.
TEST_F(FremdlistenTest, CsvBeyondTheLimitsIsRefusedNamingTheFile)
{
    const QString datei = dir.filePath(QStringLiteral("gross.csv"));
    // Each case brings its own writer and its own expected message. All use the same path, so a
    // case overwrites the file of the one before.
    for (const qz::test::Uebergrosse_Textdatei &fall : qz::test::kUebergrosse_Textdateien) {
        ASSERT_TRUE(fall.schreiben(datei));
        auto f = fenster("TForm_Liste_RWHWFlaeche");
        TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
        dialogs.answers << ModalResult::No;
        f->CSV_Importieren();
        EXPECT_EQ(dialogs.texts().last(), fall.meldung(qz::test::Dateiname_In_Meldung(datei)));
        f->accept();
        // The table starts empty, so one row taken over from the oversized file would show here,
        // even with No as the answer.
        EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 0);
    }
}

TEST_F(FremdlistenTest, MarketSegmentSheetEndsAtTheFirstEmptyDistrict)
{
    const QString datei = dir.filePath(QStringLiteral("marktsegmente.xlsx"));
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Marktsegmente");
    // the headings "Liste exportieren" writes
    worksheet_write_string(blatt, 0, 0, "Gemarkung", nullptr);
    worksheet_write_string(blatt, 0, 1, "Marktsegment", nullptr);
    // Sheet rows 1 to 10 below the heading hold a district as text and its segment as a number, 10
    // to 100.
    for (int r = 1; r <= 10; ++r) {
        worksheet_write_string(blatt, r, 0, QStringLiteral("Gemarkung %1").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_number(blatt, r, 1, r * 10, nullptr);
    }
    // A segment without a district marks the end. The complete row below it must not be imported,
    // which tells stopping at the gap from merely skipping it.
    worksheet_write_string(blatt, 11, 1, "ohne Gemarkung", nullptr);
    worksheet_write_string(blatt, 12, 0, "Danach", nullptr);
    worksheet_write_string(blatt, 12, 1, "X", nullptr);
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);

    auto f = fenster("TForm_Liste_Gemarkung_ms");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    ASSERT_NE(zugriff.Button_Beispiel_Xlsx, nullptr);
    // Fills in the connection and the query for an .xlsx file. The test sets no query of its own,
    // so the import also proves that the sample fits the list's export.
    zugriff.Beispiel(true);
    // the sample, pointed at the file written here
    zugriff.Edit_Connection_String->setText(
        zugriff.Edit_Connection_String->text().replace(QStringLiteral("d:\\temp\\marktsegmente.xlsx"), datei));
    dialogs.answers << ModalResult::No;
    ASSERT_TRUE(zugriff.Importieren()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_MARKTSEGMENTE_GEMARKUNG")), 10);
    // The cell holds the number 30 and must arrive as "30", without decimals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEGMENT FROM N_MARKTSEGMENTE_GEMARKUNG WHERE GEMARKUNG = 'Gemarkung 3'"))
                  .toString(),
              QStringLiteral("30"));
}

TEST_F(FremdlistenTest, SourceWithoutAnAliasImportsNothing)
{
    const QString datei = dir.filePath(QStringLiteral("rwhw.xlsx"));
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Schluesselliste");
    // The sheet has a column RW that the query below does not select: what counts is the aliases
    // in the query, not the columns the sheet could offer.
    const char *kopf[] = {"Gemarkung", "Flurstueck1", "RW"};
    for (int c = 0; c < 3; ++c) {
        worksheet_write_string(blatt, 0, c, kopf[c], nullptr);
        worksheet_write_string(blatt, 1, c, "1", nullptr);
    }
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    zugriff.Edit_Connection_String->setText(QStringLiteral("Data Source=\"%1\"").arg(datei));
    // Names two of the seven fields. One column is written with its sheet and one without, and
    // both forms are accepted, so the missing aliases are the reason for the refusal.
    zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT [Schluesselliste$].Gemarkung AS s_GEMARKUNG, "
                                                  "Flurstueck1 AS s_FLURSTUECK1 FROM [Schluesselliste$]"));
    dialogs.answers << ModalResult::No;
    EXPECT_FALSE(zugriff.Importieren());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Es wurden nicht alle notwendigen Felder angegeben."));
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 0);
    // a column the sheet lacks is the source's error
    zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT Flur AS s_FLUR FROM [Schluesselliste$]"));
    // Testing the connection runs the query as well, so the unknown column is reported without an
    // import. Flurstueck1 does not pass for Flur: the name must match whole.
    EXPECT_FALSE(zugriff.Verbindung_Testen());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("\"Flur\"")));
}

TEST(Fremdlisten, SamplesAndNotes)
{
    const Fremdliste &strassen = *Fremdliste_zu(QStringLiteral("TForm_Liste_Ort_Strasse"));
    // The second argument chooses the format: false gives the Jet provider with an .xls path, true
    // the ACE provider with .xlsx.
    EXPECT_EQ(Beispiel_Verbindung(strassen, false),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"d:\\temp\\strassen.xls\";"
                             "Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\""));
    EXPECT_EQ(Beispiel_Verbindung(strassen, true),
              QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"d:\\temp\\strassen.xlsx\";"
                             "Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\""));
    // the sheet and the headings of the list's export
    EXPECT_EQ(Beispiel_SQL(strassen),
              (QStringList {QStringLiteral("SELECT"),
                            QStringLiteral("  [Strassenverzeichnis$].[Ort/Gemeinde(teil)] AS s_ORT,"),
                            QStringLiteral("  [Strassenverzeichnis$].[Straße] AS s_STRASSE"), QStringLiteral("FROM"),
                            QStringLiteral("  [Strassenverzeichnis$]")}));
    // The extended properties are not the same for all lists: the coordinates sample ends after
    // HDR=Yes, while the streets sample also has IMEX=1.
    const Fremdliste &koordinaten = *Fremdliste_zu(QStringLiteral("TForm_Liste_RWHWFlaeche"));
    EXPECT_TRUE(Beispiel_Verbindung(koordinaten, false).endsWith(QStringLiteral("HDR=Yes;\";")));
    EXPECT_EQ(Hinweis_Zeilen(*Fremdliste_zu(QStringLiteral("TForm_Liste_Gemarkung_GruBuBez"))).first(),
              QStringLiteral("Tarnholt-Quendra benötigt folgende Felder (f_xxx) in der "));
    EXPECT_EQ(Fremdlisten_Klassen().size(), 7);
    // Takes the connection string apart again: keys are looked up in capitals, the quotes are
    // removed, and the semicolons inside quotes do not split, so "Excel 8.0;HDR=Yes;IMEX=1" stays
    // one value.
    const auto a = Verbindungsattribute(Beispiel_Verbindung(strassen, false));
    EXPECT_EQ(a.value(QStringLiteral("DATA SOURCE")), QStringLiteral("d:\\temp\\strassen.xls"));
    EXPECT_EQ(a.value(QStringLiteral("EXTENDED PROPERTIES")), QStringLiteral("Excel 8.0;HDR=Yes;IMEX=1"));
}

TEST_F(FremdlistenTest, LandRegisterMembersShareTheirSettings)
{
    auto f = fenster("TForm_Liste_Gemarkung_GruBuBez");
    {
        TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
        zugriff.Edit_Connection_String->setText(QStringLiteral("DSN=Grundbuch"));
        zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT A AS f_GEMARKUNG\n\nFROM B"));
        // OK in the access window stores the connection and the query in the settings. Its block
        // ends here, so nothing but the settings can carry them to the second window.
        zugriff.accept();
    }
    // Leaving the list without OK drops its rows but not the settings, which the access window has
    // already stored.
    f->reject();
    auto g = fenster("TForm_Liste_GrundBuch_Ortsnamen");
    // No call loads anything here: the constructor alone must fill the fields from the shared
    // settings. The blank line in the stored query is gone when it is read back.
    TForm_Fremdzugriff zugriff(g->Daten(), window.settings);
    EXPECT_EQ(zugriff.Edit_Connection_String->text(), QStringLiteral("DSN=Grundbuch"));
    EXPECT_EQ(zugriff.Memo_SQL->toPlainText(), QStringLiteral("SELECT A AS f_GEMARKUNG\nFROM B"));
}

TEST(Fremdquellen, CsvFileAsSourceWithGermanNumbers)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("quelle.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The literal is split after \xa4 because the "c" of "che" is a hexadecimal digit and would be
    // taken into the escape. The two bytes are "ä" in UTF-8.
    csv.write("Gemarkung;Fl\xc3\xa4"
              "che;Leer\n\"Alt;stadt\";1.234,5;\n\n;;\nNeu;7;\n");
    csv.close();
    // The query picks two of the three columns, so "Leer" must not appear in the result. A name
    // with an umlaut is given in brackets.
    const Quellergebnis e = Lese_Quelle(QStringLiteral("Data Source=%1").arg(datei),
                                        QStringLiteral("SELECT [quelle$].Gemarkung AS s_GEMARKUNG, [Fläche] AS "
                                                       "s_FLAECHE FROM [quelle$]"));
    EXPECT_EQ(e.Spalten, (QStringList {QStringLiteral("s_GEMARKUNG"), QStringLiteral("s_FLAECHE")}));
    ASSERT_EQ(e.Zeilen.size(), 2); // rows without any value are left out
    EXPECT_EQ(e.Zeilen[0][0].toString(), QStringLiteral("Alt;stadt"));
    bool ok = false;
    // The flag from the source says that numbers are in German form, so the point in "1.234,5"
    // groups thousands and the comma is the decimal sign: 1234.5.
    EXPECT_DOUBLE_EQ(Zahl_aus_Wert(e.Zeilen[0][1], e.Deutsche_Zahlen, ok), 1234.5);
    EXPECT_TRUE(ok);
    // A WHERE clause is refused with an exception instead of being ignored, which would hand back
    // rows the query meant to leave out.
    EXPECT_THROW(Lese_Quelle(QStringLiteral("Data Source=%1").arg(datei),
                             QStringLiteral("SELECT Gemarkung AS a FROM [quelle$] WHERE Gemarkung = 'x'")),
                 Quellfehler);
}
