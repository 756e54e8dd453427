// The worksheet of the data analysis: its cell store, the text file and
// the workbook (read back by the program's own workbook reader).

#include "core/qzexception.h"
#include "dataanalysis/datenanalyse_mappe.h"
#include "dataanalysis/eexcelcolerror.h"
#include "dataanalysis/texcelarbeitsblatt.h"
#include "lookup/arbeitsmappe.h"
#include "tests/support/zipteil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::dataanalysis;

namespace {

// Opened without the Text flag, so the line ends arrive as the bytes on disk and the expected
// strings can tell \r\n at a row end from a bare \n inside a cell. A file that can't be opened
// records a failure and yields an empty string.
QString lies(const QString &datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString t;
    // The cast to uchar keeps bytes from 0x80 up in the range 128 to 255; a signed char would turn
    // them negative first.
    for (char c : f.readAll())
        t += QChar(uchar(c)); // the test texts keep to Latin-1
    return t;
}

// Titles A, B, C; row 2 text 0815, 1234,5 and a date; rows 3 and 5 empty;
// row 4 a non-date under the date format; row 6 texts with delimiter,
// separator and line break.
TExcelArbeitsblatt beispiel()
{
    // The setters order their arguments differently. Text takes row, text, column, format; a
    // number takes row, column, format, value; an integer takes row, value, column, format. So (6,
    // 7, 2, ...) puts the value 7 into row 6, column 2.
    TExcelArbeitsblatt b;
    b.Neu_Anlegen(6, 3);
    for (const char *t : {"A", "B", "C"})
        b.Setze_Titel(QString::fromLatin1(t));
    b.Setze_Text(2, QStringLiteral("0815"), 1, QStringLiteral("@"));
    b.Setze_Zahl(2, 2, QStringLiteral("#.##0,00"), 1234.5);
    b.Setze_Text(2, QStringLiteral("31.01.2024"), 3, QStringLiteral("TT.MM.JJJJ"));
    b.Setze_Leer(3, 1);
    b.Setze_Text(4, QStringLiteral("kein Datum"), 3, QStringLiteral("TT.MM.JJJJ"));
    b.Setze_Text(6, QStringLiteral("sagt \"ja\""), 1, QStringLiteral("@"));
    b.Setze_Ganzzahl(6, 7, 2, QStringLiteral("#.##0,00"));
    b.Setze_Text(6, QStringLiteral("a;b\nc"), 3, QStringLiteral("TT.MM.JJJJ"));
    return b;
}

} // namespace

// Rows grow on demand, columns do not: writing to row 5 of a 2 by 2 sheet extends it to five rows,
// while column 3 is refused and reported through Meldung_Spalte.
TEST(ArbeitsblattTest, StoreGrowsAndRefusesColumnsBeyondItsWidth)
{
    TExcelArbeitsblatt b;
    EXPECT_EQ(b.Spaltenanzahl(), 1);
    b.Neu_Anlegen(2, 2);
    QString meldung;
    b.Meldung_Spalte = [&](const QString &m) { meldung = m; };
    b.Setze_Text(5, QStringLiteral("x"), 2, QString());
    EXPECT_EQ(b.Zeilenanzahl(), 5);
    EXPECT_EQ(b.Zelle(5, 2).toString(), QStringLiteral("x"));
    // The text was set with an empty format, and the column ends up with the text format "@".
    EXPECT_EQ(b.Format(2), QStringLiteral("@"));
    b.Setze_Text(1, QStringLiteral("y"), 3, QString());
    // First the refused cell as row/column, 1/3, then the size of the sheet, 5 rows and 2 columns.
    EXPECT_EQ(meldung, QStringLiteral("1/3M:5/2"));
    EXPECT_FALSE(b.Zelle(1, 3).isValid());
    // a null number leaves cell and format alone; the column rises in every case
    int s = 1;
    b.Setze_Typwert(qz::data::FieldType::Float, QVariant(), QString(), 1, QStringLiteral("0,00"), s);
    EXPECT_EQ(s, 2);
    EXPECT_TRUE(b.Format(1).isEmpty());
    b.Memo_Zeilentrenner = QStringLiteral("##");
    // The counter s now stands on 2, so the memo lands in column 2. The pair \r\n becomes one
    // separator, not two, which gives a##b.
    b.Setze_Typwert(qz::data::FieldType::Memo, QStringLiteral("a\r\nb"), QString(), 1, QString(), s);
    EXPECT_EQ(b.Zelle(1, 2).toString(), QStringLiteral("a##b"));
    // Even a null field moves the counter, from 3 to 4, so the columns that follow keep their
    // places.
    b.Setze_Feldwert(nullptr, 1, QString(), s);
    EXPECT_EQ(s, 4);
    b.Zuruecksetzen();
    EXPECT_EQ(b.Spaltenanzahl(), 1);
    EXPECT_EQ(b.Basiszeile, 2);
}

// The column format decides how a cell is written: column 1 is text and quoted even for 0815, and
// the integer 7 becomes 7,00. "kein Datum" stays unquoted under the date format, but "a;b\nc" is
// quoted because it holds the delimiter and a line break. Quotes inside a text are doubled. The
// empty rows 3 and 5 leave no line.
TEST(ArbeitsblattTest, TextFileConvertsCellsByColumnFormat)
{
    QTemporaryDir dir;
    const TExcelArbeitsblatt b = beispiel();
    struct Fall {
        bool tausender, kopf;
        QString erwartet;
    } faelle[] = {
        {false, true,
         QStringLiteral("\"A\";\"B\";\"C\"\r\n\"0815\";1234,50;31.01.2024\r\n;;kein Datum\r\n"
                        "\"sagt \"\"ja\"\"\";7,00;\"a;b\nc\"\r\n")},
        {true, false,
         QStringLiteral("\"0815\";1.234,50;31.01.2024\r\n;;kein Datum\r\n\"sagt \"\"ja\"\"\";7,00;\"a;b\nc\"\r\n")},
    };
    for (const Fall &f : faelle) {
        QString fehler;
        const QString datei = dir.filePath(QStringLiteral("a.txt"));
        ASSERT_TRUE(b.Schreibe_Textdatei(datei, QStringLiteral(";"), f.tausender, f.kopf, QStringLiteral("\""), fehler))
            << fehler.toStdString();
        EXPECT_EQ(lies(datei), f.erwartet);
    }
    QString fehler;
    // The folder fehlt does not exist, so the file can't be created; the call returns false and
    // fills fehler instead of throwing.
    EXPECT_FALSE(b.Schreibe_Textdatei(dir.filePath(QStringLiteral("fehlt/a.txt")), QStringLiteral(";"), true, true,
                                      QStringLiteral("\""), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei"))) << fehler.toStdString();
}

TEST(ArbeitsblattTest, WorkbookDropsEmptyRowsAndColoursTheHeader)
{
    QTemporaryDir dir;
    TExcelArbeitsblatt b = beispiel();
    // The colour carries red in its lowest byte: 51200 is 200 * 256, so green is 200 and red and
    // blue are 0. The fourth argument is the last column, here 2.
    b.Faerbe_Bereich(1, 1, 51200, 2, 1); // 0, 200, 0
    b.Faerbe_Bereich(1, 3, 0, 0, 1); // a range of no column
    ASSERT_EQ(b.Farbbereiche().size(), 1);
    const QString datei = dir.filePath(QStringLiteral("m.xlsx"));
    Datenanalyse_Mappe m;
    QString fehler;
    ASSERT_TRUE(m.Anlegen(datei, fehler)) << fehler.toStdString();
    b.Schreibe_nach_Excel(m, QStringLiteral("Wohnungseigentum"));
    m.Kriterien_Schreiben({{QStringLiteral("Gemeinde"), QStringLiteral("Kröpelin")}});
    ASSERT_TRUE(m.Schliessen(fehler)) << fehler.toStdString();

    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {QStringLiteral("Wohnungseigentum"), QStringLiteral("Selektionskriterien")}));
    const QList<QVariantList> z = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("Wohnungseigentum"));
    // The title row and the sheet rows 2, 4 and 6 remain, so z[2] is sheet row 4 and z[3] is sheet
    // row 6.
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(z[1][0].toString(), QStringLiteral("0815"));
    EXPECT_DOUBLE_EQ(z[1][1].toDouble(), 1234.5);
    // The date was stored as the text 31.01.2024; writing under the date format turns it into a
    // number, while "kein Datum" in the same column stays text.
    EXPECT_DOUBLE_EQ(z[1][2].toDouble(), 45322.0); // 31.01.2024 as a day number
    EXPECT_EQ(z[2][2].toString(), QStringLiteral("kein Datum"));
    EXPECT_EQ(z[3][1].toInt(), 7);
    const QList<QVariantList> k = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("Selektionskriterien"));
    // The one criterion is in the first row and the legend of operators in the third.
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[0][1].toString(), QStringLiteral("Kröpelin"));
    EXPECT_EQ(k[2][0].toString(), Operatoren_Legende());
    // the fill in RGB notation, the number formats in English notation
    const QByteArray stile = qz::test::Zip_Teil(datei, "xl/styles.xml");
    EXPECT_TRUE(stile.contains("FF00C800")) << stile.constData();
    EXPECT_TRUE(stile.contains("#,##0.00"));
    EXPECT_TRUE(stile.contains("DD.MM.YYYY"));
}

// Office_Version decides whether column 256 is accepted: 11, 16 and an empty version take it, 10
// raises EExcelColError, and a version that is no number raises EConvertError.
TEST(ArbeitsblattTest, TooManyColumnsForOldOfficeVersions)
{
    QTemporaryDir dir;
    TExcelArbeitsblatt b;
    b.Neu_Anlegen(2, 256);
    b.Setze_Text(1, QStringLiteral("x"), 256, QString());
    for (const char *version : {"11", "16", ""}) {
        b.Office_Version = QString::fromLatin1(version);
        // A new workbook for each version, because each pass writes a sheet with the same name s.
        Datenanalyse_Mappe m;
        QString fehler;
        ASSERT_TRUE(m.Anlegen(dir.filePath(QStringLiteral("v.xlsx")), fehler));
        EXPECT_NO_THROW(b.Schreibe_nach_Excel(m, QStringLiteral("s")));
        EXPECT_NO_THROW(b.Faerbe_Bereich(1, 1, 200, 256, 1));
        EXPECT_TRUE(m.Schliessen(fehler)) << fehler.toStdString();
    }
    b.Office_Version = QStringLiteral("10");
    Datenanalyse_Mappe m;
    QString fehler;
    ASSERT_TRUE(m.Anlegen(dir.filePath(QStringLiteral("w.xlsx")), fehler));
    try {
        b.Schreibe_nach_Excel(m, QStringLiteral("s"));
        // FAIL() returns from the test at once, so a missing exception can't go on to the checks
        // below.
        FAIL();
    } catch (const EExcelColError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ungültige Spalte (256)")));
    }
    // Colouring checks the column by itself, without a sheet being written.
    EXPECT_THROW(b.Faerbe_Bereich(1, 1, 200, 256, 1), EExcelColError);
    b.Office_Version = QStringLiteral("elf");
    EXPECT_THROW(b.Schreibe_nach_Excel(m, QStringLiteral("t")), qz::EConvertError);
}
