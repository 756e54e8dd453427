// The developer mode: the index workbook read (.xlsx written here, .xls as
// a saved copy of the same workbook), its series written into the tables
// and into the series files that the schema's loader reads back.

#include "indexupdater/bpi_arbeitsmappe.h"
#include "indexupdater/tindexnachtrag.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/registry/registry.h"
#include "platform/text/cnumericscope.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace qz;
using namespace qz::indexupdater;
using schema::Baupreisindexreihe;

namespace {

// A cell of the sample workbook: a number, a text, or a date (serial number).
struct ta_Zelle {
    int zeile, spalte; // 1-based
    QVariant wert;
};

// Counts the days from 30.12.1899, the zero point at which the count agrees with Excel's date
// serials from March 1900 on. 15.02.1958 gives 21231.
double ta_Serie(int j, int m, int t)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(j, m, t)));
}

// The residential sheet: a whole year written as texts, two quarters, and
// a quarter not yet published (no DATUM).
QList<ta_Zelle> ta_Wohngebaeude(const QString &stoerung)
{
    // Row 3 holds the headings, data starts in row 4. Column 2 and column 19 both carry dates, and
    // they differ in the quarter rows, so a reader that takes the wrong one is noticed. Column 3
    // stays empty.
    QList<ta_Zelle> z {{1, 1, QStringLiteral("Baupreisindizes für Wohngebäude")},
                       {3, 1, QStringLiteral("Quartal")},
                       {3, 2, QStringLiteral("Datum")},
                       {3, 19, QStringLiteral("Veröffentlicht")},
                       {3, 20, QStringLiteral("2015")},
                       {3, 21, QStringLiteral("Bemerkung")}};
    // Columns 4 to 18 take their headings from the first fifteen entries of the schema's column
    // list, so column c belongs to entry c - 4.
    for (int c = 4; c <= 18; ++c)
        z << ta_Zelle {3, c, schema::kIndexspalten[static_cast<size_t>(c - 4)]};
    // One value for each of columns 4 to 18. The 0 at index 4 never reaches the sheet, because
    // column 8 gets a text instead; 317.4000001 is there to be rounded to 317.4.
    const double q1958[] = {339,   317.4000001, 250.37, 135.44, 0,     74.16, 49.83, 34.69,
                            25.88, 22.62,       18.17,  15.53,  15.73, 15.41, 13.53};
    const double q2023[] = {4458.6, 4174.8, 3292.91, 1781.3, 1285.27, 975.41, 655.39, 456.31,
                            340.43, 297.5,  238.99,  204.25, 206.94,  202.64, 177.89};
    // The year row carries its dates and its single value as texts. "11,904" has a decimal comma
    // and must come out as 11.9.
    z << ta_Zelle {4, 1, QStringLiteral("1957")} << ta_Zelle {4, 2, QStringLiteral("01.07.1957")}
      << ta_Zelle {4, 19, QStringLiteral("01.07.1957")} << ta_Zelle {4, 20, QStringLiteral("11,904")};
    z << ta_Zelle {5, 1, QStringLiteral("1/1958")} << ta_Zelle {5, 2, ta_Serie(1958, 2, 15)}
      << ta_Zelle {5, 19, ta_Serie(1958, 5, 15)} << ta_Zelle {5, 20, 12.2};
    z << ta_Zelle {6, 1, QStringLiteral("2/2023")} << ta_Zelle {6, 2, ta_Serie(2023, 5, 15)}
      << ta_Zelle {6, 19, ta_Serie(2023, 7, 10)} << ta_Zelle {6, 20, 160.2}
      << ta_Zelle {6, 21, QStringLiteral("vorläufig")};
    // This row has a date in column 2 but none in column 19. ta_Pruefen expects three residential
    // rows, so it has to be left out although cells of it are filled.
    z << ta_Zelle {7, 1, QStringLiteral("3/2023")} << ta_Zelle {7, 2, ta_Serie(2023, 8, 15)};
    for (int c = 4; c <= 18; ++c) {
        const size_t i = static_cast<size_t>(c - 4);
        // Column 8 of the 1958 row is a text among numbers: "97,724" has to be read with its comma
        // and rounded to 97.72, which ta_Pruefen looks up as B1958.
        z << ta_Zelle {5, c, c == 8 ? QVariant(QStringLiteral("97,724")) : QVariant(q1958[i])}
          << ta_Zelle {6, c, q2023[i]};
        if (c >= 6)
            z << ta_Zelle {7, c, 0.0};
    }
    // The disturbing text is appended after the regular number for row 6, column 12. ta_Mappe
    // writes in list order, so the later entry replaces the number; put before the loop, it would
    // itself be overwritten.
    if (!stoerung.isEmpty())
        z << ta_Zelle {6, 12, stoerung};
    return z;
}

// The building-types sheet: base years in row 2 over groups of three
// columns (residential, office, commercial).
QList<ta_Zelle> ta_Gebaeudetypen()
{
    // The two base years are given in different forms, a text "2010 = 100" over columns 9 to 11
    // and the plain number 2015 over columns 12 to 14. Both must lead to the right value columns,
    // B2010 and B2015.
    QList<ta_Zelle> z {{2, 9, QStringLiteral("2010 = 100")},
                       {2, 12, 2015},
                       {3, 1, QStringLiteral("Quartal")},
                       {3, 2, QStringLiteral("Datum")}};
    for (int c : {9, 12})
        z << ta_Zelle {3, c, QStringLiteral("Wohngebäude")} << ta_Zelle {3, c + 1, QStringLiteral("Bürogebäude")}
          << ta_Zelle {3, c + 2, QStringLiteral("Gewerbliche Betriebsgebäude")};
    const struct {
        const char *quartal;
        double datum;
        double buero2010, gewerbe2010, buero2015, gewerbe2015;
    } zeilen[] = {{"1/1997", ta_Serie(1997, 2, 15), 83.83, 82.24, 75.28, 73.77},
                  {"2/2023", ta_Serie(2023, 5, 15), 181.07, 181.16, 162.6, 162.5}};
    int r = 4;
    for (const auto &d : zeilen) {
        // The residential column 9 is filled with 100.0, which must not get into the residential
        // series: a 1997 row from here would break the count of three in ta_Pruefen. The
        // residential column 12 is left empty.
        z << ta_Zelle {r, 1, QString::fromUtf8(d.quartal)} << ta_Zelle {r, 2, d.datum} << ta_Zelle {r, 9, 100.0}
          << ta_Zelle {r, 10, d.buero2010} << ta_Zelle {r, 11, d.gewerbe2010} << ta_Zelle {r, 13, d.buero2015}
          << ta_Zelle {r, 14, d.gewerbe2015};
        ++r;
    }
    z << ta_Zelle {r, 1, QStringLiteral("3/2023")}; // not yet published: no date
    return z;
}

// Writes the sample workbook: two leading sheets that are never read, the
// two index sheets, and one more sheet of another name.
QString ta_Mappe(const QString &ordner, const QString &stoerung = {},
                 const QStringList &blaetter = {
                     QStringLiteral("Inhalt"), QStringLiteral("Erläuterungen"), QStringLiteral("D - QW (2015)"),
                     QStringLiteral("D - Gebäudetypen QW (2015)"), QStringLiteral("Tabelle5")})
{
    // The file name is fixed, so a second call with the same folder overwrites the earlier
    // workbook. Read one before writing the next.
    const QString datei = ordner + QStringLiteral("/Baupreisindex.xlsx");
    // the numbers in the file's own form, as Excel writes them
    const qz::text::CNumericScope cZahlen;
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    for (const QString &name : blaetter) {
        lxw_worksheet *blatt = workbook_add_worksheet(mappe, name.toUtf8().constData());
        // The content follows the exact sheet name. A sheet with another name gets just its own
        // name in the first cell, and the disturbing text reaches the residential sheet alone.
        const QList<ta_Zelle> zellen = name == QLatin1String("D - QW (2015)") ? ta_Wohngebaeude(stoerung)
                                       : name == QStringLiteral("D - Gebäudetypen QW (2015)")
                                           ? ta_Gebaeudetypen()
                                           : QList<ta_Zelle> {{1, 1, name}};
        for (const ta_Zelle &c : zellen) {
            // libxlsxwriter counts rows and columns from 0, the cell list from 1: row 6, column 12
            // is written as 5, 11.
            const auto r = static_cast<lxw_row_t>(c.zeile - 1);
            const auto s = static_cast<lxw_col_t>(c.spalte - 1);
            if (c.wert.typeId() == QMetaType::QString)
                worksheet_write_string(blatt, r, s, c.wert.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(blatt, r, s, c.wert.toDouble(), nullptr);
        }
    }
    // The library puts the file together on closing, so cZahlen must still be in scope here. The
    // call also frees the workbook, which must not be used afterwards.
    EXPECT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    return datei;
}

using Werte = QMap<QString, double>;

// What the sample workbook gives.
void ta_Pruefen(const BPI_Einlesung &e)
{
    // An ASSERT in this helper leaves the helper, not the calling test. The size checks come
    // before the indexed accesses that rely on them.
    ASSERT_EQ(e.Reihen.size(), 3);
    EXPECT_EQ(e.Blaetter,
              (QStringList {QStringLiteral("D - QW (2015)"), QStringLiteral("D - Gebäudetypen QW (2015)")}));
    const auto &wohn = e.Reihen.value(Baupreisindexreihe::Wohngebaeude);
    ASSERT_EQ(wohn.size(), 3u);
    // the whole year: no quarter, its values read as German texts
    EXPECT_EQ(wohn[0].id, 1);
    EXPECT_EQ(wohn[0].jahr, 1957);
    EXPECT_FALSE(wohn[0].quartal);
    EXPECT_EQ(wohn[0].datum, QDate(1957, 7, 1));
    // The map is compared as a whole, so the empty cells of the year row must not leave entries,
    // not even zeros.
    EXPECT_EQ(wohn[0].werte, (Werte {{QStringLiteral("B2015"), 11.9}}));
    // a quarter: DATUM from the column two to the left of the last one, values rounded
    EXPECT_EQ(wohn[1].quartal, 1);
    EXPECT_EQ(wohn[1].jahr, 1958);
    EXPECT_EQ(wohn[1].datum, QDate(1958, 5, 15));
    // Fifteen values from columns 4 to 18 plus the one from column 20.
    EXPECT_EQ(wohn[1].werte.size(), 16);
    EXPECT_DOUBLE_EQ(wohn[1].werte.value(QStringLiteral("B1913")), 339);
    EXPECT_DOUBLE_EQ(wohn[1].werte.value(QStringLiteral("B1914")), 317.4);
    EXPECT_DOUBLE_EQ(wohn[1].werte.value(QStringLiteral("B1958")), 97.72);
    EXPECT_DOUBLE_EQ(wohn[1].werte.value(QStringLiteral("B2015")), 12.2);
    EXPECT_EQ(wohn[2].id, 3);
    EXPECT_EQ(wohn[2].quartal, 2);
    // 10.07.2023 is the date in column 19; column 2 of the same row has 15.05.2023.
    EXPECT_EQ(wohn[2].datum, QDate(2023, 7, 10));
    EXPECT_DOUBLE_EQ(wohn[2].werte.value(QStringLiteral("B2005")), 202.64);
    const struct {
        Baupreisindexreihe reihe;
        Werte erste, letzte;
    } typen[] = {{Baupreisindexreihe::Buero,
                  {{QStringLiteral("B2010"), 83.83}, {QStringLiteral("B2015"), 75.28}},
                  {{QStringLiteral("B2010"), 181.07}, {QStringLiteral("B2015"), 162.6}}},
                 {Baupreisindexreihe::Gewerbe,
                  {{QStringLiteral("B2010"), 82.24}, {QStringLiteral("B2015"), 73.77}},
                  {{QStringLiteral("B2010"), 181.16}, {QStringLiteral("B2015"), 162.5}}}};
    for (const auto &t : typen) {
        const auto &zeilen = e.Reihen.value(t.reihe);
        ASSERT_EQ(zeilen.size(), 2u);
        // On this sheet the date comes from column 2, unlike on the residential one. The row for
        // 3/2023 has no date there and is missing from the two rows expected.
        EXPECT_EQ(zeilen[0].datum, QDate(1997, 2, 15));
        EXPECT_EQ(zeilen[0].werte, t.erste);
        EXPECT_EQ(zeilen[1].jahr, 2023);
        EXPECT_EQ(zeilen[1].quartal, 2);
        EXPECT_EQ(zeilen[1].werte, t.letzte);
    }
    EXPECT_EQ(Baupreisindex_Stand(e.Reihen), QStringLiteral("2. Quartal 2023"));
}

// Compares row by row in the given order, with values compared as exact doubles. A series that
// went through a text form is equal only if no digit was lost on the way.
bool ta_Gleich(const std::vector<schema::Baupreisindexzeile> &a, const std::vector<schema::Baupreisindexzeile> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].jahr != b[i].jahr || a[i].quartal != b[i].quartal || a[i].datum != b[i].datum
            || a[i].werte != b[i].werte)
            return false;
    return true;
}

// A file that cannot be opened gives an empty text and reports no failure of its own.
QString ta_Lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Both formats go through the same ta_Pruefen. A change to the sample cells above therefore also
// needs a newly saved .xls in the test data, or the second call fails.
TEST(BpiArbeitsmappeTest, ReadsTheIndexSheetsOfBothWorkbookFormats)
{
    QTemporaryDir dir;
    ta_Pruefen(Lese_BPI_Arbeitsmappe(ta_Mappe(dir.path())));
    // the same workbook saved in the older format
    ta_Pruefen(Lese_BPI_Arbeitsmappe(QStringLiteral(QZ_TESTDATEN "/Baupreisindex.xls")));
}

TEST(BpiArbeitsmappeTest, BadCellsAndMissingSheets)
{
    QTemporaryDir dir;
    try {
        // A single unreadable cell must reject the workbook with an exception instead of being
        // skipped. The row and column in the message count from 1, as in ta_Zelle.
        Lese_BPI_Arbeitsmappe(ta_Mappe(dir.path(), QStringLiteral("k.A.")));
        FAIL() << "keine Zahl angenommen";
    } catch (const lookup::Quellfehler &f) {
        EXPECT_STREQ(f.what(), "Tabellenblatt \"D - QW (2015)\", Zeile 6, Spalte 12: \"k.A.\" ist keine Zahl.");
    }
    // the index sheets count only from the third sheet on
    const BPI_Einlesung e = Lese_BPI_Arbeitsmappe(
        ta_Mappe(dir.path(), {}, {QStringLiteral("D - QW (2015)"), QStringLiteral("D - Gebäudetypen QW (2015)")}));
    // Both sheets have the right names but stand in first and second place, so they are passed
    // over. The result is empty rather than an exception; the missing file below does throw.
    EXPECT_TRUE(e.Reihen.isEmpty());
    EXPECT_THROW(Lese_BPI_Arbeitsmappe(dir.path() + QStringLiteral("/fehlt.xlsx")), lookup::Quellfehler);
}

TEST(BpiArbeitsmappeTest, SeriesFilesRoundTripThroughTheLoader)
{
    schema::Baupreisindexreihen reihen;
    for (Baupreisindexreihe r : schema::kBaupreisindexreihen)
        reihen[r] = schema::Baupreisindex_Lieferung(r);
    // The source text carries a semicolon and double quotes, and the rows must still come back
    // unchanged. The two texts are for the residential and the non-residential series, in the
    // order in which the loader takes them.
    const auto [wohn, nichtwohn] = schema::Baupreisindex_Dateitexte(reihen, QStringLiteral("Quelle; mit \"Zeichen\""));
    const schema::Baupreisindexreihen zurueck = schema::Baupreisindex_Lesen(wohn, nichtwohn);
    for (Baupreisindexreihe r : schema::kBaupreisindexreihen)
        EXPECT_TRUE(ta_Gleich(zurueck.value(r), reihen.value(r))) << schema::Indextabelle(r);
}

namespace {

// The developer mode against a main database in its folder.
class EntwicklermodusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Registry reg;
        reg.deleteKey(QStringLiteral("Software\\QZSoftware\\Quendra"));
        reg.writeString(QStringLiteral("SOFTWARE\\QZSoftware\\Quendra\\Dateiablage"), QStringLiteral("Datenbank"),
                        QString());
        schema::Baupreisindex_Einspielen(*db.attach());
        datei = db.folder() + QStringLiteral("/quendra.gdb");
        // The window is given the folder below, not the file, so the database needs this name. If
        // the rename fails, the ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QFile::rename(db.path(), datei));
        // Comes before the paths are set, because Init_Programm can fill in fields of the window
        // itself, as the last check on Exceldatei in the first test shows.
        fenster.Init_Programm(Programm::Quendra);
        fenster.Datenbankeingabe = db.folder();
        fenster.Reihenordner = ausgabe.path();
    }

    // Every row of the three tables, and the stored workbook.
    QList<QVariantList> stand()
    {
        // A connection of its own, opened anew for each call: Firebird shows it committed data
        // only, so the result is what a run has really left in the database.
        auto verbindung = std::make_unique<fb::Database>();
        verbindung->setDatabaseName(datei);
        verbindung->open();
        fb::Transaction t(verbindung.get());
        t.start();
        QList<QVariantList> alle;
        for (Baupreisindexreihe r : schema::kBaupreisindexreihen) {
            fb::Statement s(verbindung.get(), &t);
            // All columns are read, so a change in any of them is noticed, and the order by ID
            // makes two results comparable with ==.
            s.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(schema::Indextabelle(r))));
            for (s.execute(); !s.eof(); s.next()) {
                QVariantList zeile;
                for (int i = 0; i < s.columnCount(); ++i)
                    zeile << s.value(i);
                alle << zeile;
            }
            s.close();
        }
        fb::Statement s(verbindung.get(), &t);
        // Appended after the table rows, so that the stored workbook, if there is one, is the last
        // entry.
        s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = 'READEXCELFILE'"));
        for (s.execute(); !s.eof(); s.next())
            alle << QVariantList {s.value(0)};
        s.close();
        t.commit();
        return alle;
    }

    // Members are destroyed in reverse order: the window goes first, then the folders and the
    // dialogs, the database last. Keep fenster at the end, so that what it works with outlives it.
    test::TestDatabase db;
    QString datei; // the main database in its folder
    test::RecordingDialogs dialoge;
    QTemporaryDir mappen, ausgabe;
    TIndexnachtrag fenster;
};

} // namespace

TEST_F(EntwicklermodusTest, WorkbookFillsTheTablesAndTheSeriesFiles)
{
    const QString mappe = ta_Mappe(mappen.path());
    fenster.Exceldatei = QLatin1Char('"') + mappe + QLatin1Char('"'); // as pasted from a file manager
    ASSERT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Fertig);
    // The workbook is read a second time directly, as the measure for the files the window has
    // written.
    const BPI_Einlesung e = Lese_BPI_Arbeitsmappe(mappe);
    const QString wohnDatei = ausgabe.filePath(QLatin1String(schema::kBaupreisindexDateien[0]));
    const QString nichtwohnDatei = ausgabe.filePath(QLatin1String(schema::kBaupreisindexDateien[1]));
    // what replaced the shipped rows, series by series: the workbook's office
    // and commercial rows of the 2nd quarter 2023 have their own base 2010
    auto geliefert = [](Baupreisindexreihe r, int weniger) {
        // The number passed as weniger is the count of shipped rows that stay as changed rows and
        // so do not count as removed: 1 for office and commercial, 0 for residential. The range
        // still names the first and last shipped row.
        const std::vector<schema::Baupreisindexzeile> &z = schema::Baupreisindex_Lieferung(r);
        return QStringLiteral("entfernt %1 Zeilen (%2 bis %3)")
            .arg(z.size() - weniger)
            .arg(schema::Zeilenname(z.front().jahr, z.front().quartal),
                 schema::Zeilenname(z.back().jahr, z.back().quartal));
    };
    // The whole list is compared, so exactly one dialog may have appeared. The five texts go in
    // with one arg call, which keeps a percent sign in a path from being taken for a placeholder.
    EXPECT_EQ(
        dialoge.texts(),
        QStringList {QStringLiteral("Baupreisindex Update 2. Quartal 2023 wurde aktualisiert:\n"
                                    "Wohngebäude insgesamt: neu 3 Zeilen (1957, 1. Quartal 1958, 2. Quartal 2023); "
                                    "%1\n"
                                    "Bürogebäude: neu 1 Zeile (1. Quartal 1997); geändert 1 Zeile (2. Quartal "
                                    "2023), Werte zur Basis 2010; %2\n"
                                    "Gewerbliche Betriebsgebäude: neu 1 Zeile (1. Quartal 1997); geändert 1 Zeile "
                                    "(2. Quartal 2023), Werte zur Basis 2010; %3\n"
                                    "Die Indexreihe steht in \"%4\" und \"%5\".")
                         .arg(geliefert(Baupreisindexreihe::Wohngebaeude, 0), geliefert(Baupreisindexreihe::Buero, 1),
                              geliefert(Baupreisindexreihe::Gewerbe, 1), wohnDatei, nichtwohnDatei)});

    // the written files give the series read, through the schema's loader
    const schema::Baupreisindexreihen zurueck =
        schema::Baupreisindex_Lesen(ta_Lesen(wohnDatei), ta_Lesen(nichtwohnDatei));
    for (Baupreisindexreihe r : schema::kBaupreisindexreihen)
        EXPECT_TRUE(ta_Gleich(zurueck.value(r), e.Reihen.value(r))) << schema::Indextabelle(r);

    // the tables hold exactly these rows, and the workbook is offered at the next start
    const QList<QVariantList> nachher = stand();
    // Three residential, two office and two commercial rows, plus the stored workbook path.
    EXPECT_EQ(nachher.size(), 3 + 2 + 2 + 1);
    // The path is stored without the quotation marks it was entered with.
    EXPECT_EQ(nachher.last(), QVariantList {mappe});
    fenster.Schliessen();
    // A second window plays the next program start. Its Exceldatei is not set here, so the path
    // can only come from Init_Programm.
    TIndexnachtrag neu;
    neu.Init_Programm(Programm::Quendra);
    EXPECT_EQ(neu.Exceldatei, mappe);
}

TEST_F(EntwicklermodusTest, FailuresChangeNothing)
{
    // Taken before the first failing run; the four runs that follow are measured against it
    // together.
    const QList<QVariantList> vorher = stand();
    // a bad cell
    fenster.Exceldatei = ta_Mappe(mappen.path(), QStringLiteral("k.A."));
    EXPECT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Abgebrochen);
    // no index sheet
    fenster.Exceldatei = ta_Mappe(mappen.path(), {}, {QStringLiteral("Inhalt")});
    // The reader itself returns an empty result for such a workbook, so it is Einlesen that has to
    // turn this into an abort.
    EXPECT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Abgebrochen);
    // a missing file
    fenster.Exceldatei = mappen.path() + QStringLiteral("/fehlt.xls");
    EXPECT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Abgebrochen);
    // the last table fails
    fenster.Exceldatei = ta_Mappe(mappen.path());
    // The trigger turns the second commercial row's ID into 1, which the first row already has, so
    // the insert fails. The other two tables have been written by then and must be rolled back
    // too.
    test::TestDatabase::execute(datei,
                                QStringLiteral("CREATE TRIGGER T_STOER FOR N_BAUPREISINDEX_GEWERBE BEFORE INSERT AS "
                                               "BEGIN IF (NEW.ID = 2) THEN NEW.ID = 1; END"));
    EXPECT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Abgebrochen);
    // Each failed run leaves one dialog, in the order of the calls; the indexes below depend on
    // there being four.
    ASSERT_EQ(dialoge.texts().size(), 4);
    EXPECT_TRUE(dialoge.texts()[0].contains(QStringLiteral("Zeile 6, Spalte 12")));
    EXPECT_TRUE(dialoge.texts()[1].contains(QStringLiteral("weder \"D - QW (2015)\"")));
    EXPECT_TRUE(dialoge.texts()[2].contains(QStringLiteral("fehlt.xls")));
    EXPECT_TRUE(dialoge.texts()[3].startsWith(QStringLiteral("Die Baupreisindextabellen wurden nicht geändert:")));
    EXPECT_EQ(stand(), vorher);
    // This includes the fourth run, whose workbook reads without error: when the tables fail, no
    // series file may be left behind either.
    EXPECT_TRUE(QDir(ausgabe.path()).isEmpty());

    // a table without DATUM: the caller's dialog, nothing read
    dialoge.messages.clear();
    // Exceldatei still names the good workbook, so with the trigger gone the missing column alone
    // can stop the next run.
    test::TestDatabase::execute(datei, QStringLiteral("DROP TRIGGER T_STOER"));
    // Firebird refuses to drop a column that an index still uses, so the index has to go first.
    test::TestDatabase::execute(datei, QStringLiteral("DROP INDEX IX_BAUPREISINDEX_BUERO_DATUM"));
    test::TestDatabase::execute(datei, QStringLiteral("ALTER TABLE N_BAUPREISINDEX_BUERO DROP DATUM"));
    EXPECT_EQ(fenster.Einlesen(), TIndexnachtrag::Lauf::Veraltet);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    EXPECT_TRUE(QDir(ausgabe.path()).isEmpty());
}
