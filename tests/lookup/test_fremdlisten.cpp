// The place, district and coordinate lists filled from outside sources: an
// ODBC source (an SQLite file stands in for an Access file), workbooks
// (.xlsx written here) and CSV files; the emptying question, the rows
// waiting for OK, the columns a CSV header names, the market-segment
// sheet's end, a missing alias, the samples and the shared settings of the
// two land-register members.

#include "lookup/fremdlisten.h"
#include "lookup/fremdquellen.h"
#include "lookup/ui/tform_fremdliste.h"
#include "platform/data/query.h"
#include "platform/odbc/odbcverbindung.h"
#include "tests/support/grossedateien.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace qz;
using namespace qz::lookup;
using namespace qz::test;

namespace {

class FremdlistenTest : public VertragsDatenbankTest
{
protected:
    FremdlistenTest()
    {
        dm = arbeitsplatz();
        transaktion = dm->Create_IBTransaction();
        exec(QStringLiteral(
            "INSERT INTO N_ORT_STRASSE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (5, 'Alte Gasse', 5, 'Bonn')"));
        exec(QStringLiteral("INSERT INTO N_ORT_STRASSE (ID, BEZ, SORT_ORDER, ORTNAME) VALUES (9, 'Markt', 9, 'Bonn')"));
    }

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
        const QString datei = dir.filePath(QStringLiteral("strassen.db"));
        const QString verbindung = QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei);
        odbc::Verbindung v;
        v.Verbinden(verbindung);
        v.Abfrage(QStringLiteral("CREATE TABLE STRASSEN (ORT TEXT, STRASSE TEXT)"));
        for (const char *s : {"Hauptstraße", "Lindenweg", "Am Bach"})
            v.Abfrage(QStringLiteral("INSERT INTO STRASSEN VALUES (?, ?)"),
                      {QStringLiteral("Neudorf"), QString::fromUtf8(s)});
        return verbindung;
    }

    int anzahl(const QString &tabelle) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<TDM_Datenbanken> dm;
    std::unique_ptr<fb::Transaction> transaktion;
};

const QString kStrassenSql = QStringLiteral("SELECT ORT AS s_ORT, STRASSE AS s_STRASSE FROM STRASSEN");

} // namespace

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
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    f->reject();
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE")), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(BEZ, ',') FROM (SELECT BEZ FROM N_ORT_STRASSE ORDER BY ID)")).toString(),
        QStringLiteral("Alte Gasse,Markt"));
}

TEST_F(FremdlistenTest, ImportAnsweredNoAddsTheRowsWithNewKeysOnOk)
{
    auto f = fenster("TForm_Liste_Ort_Strasse");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    zugriff.Edit_Connection_String->setText(strassenquelle());
    zugriff.Memo_SQL->setPlainText(kStrassenSql);
    dialogs.answers << ModalResult::No;
    ASSERT_TRUE(zugriff.Importieren());
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE")), 5);
    // keys past the highest one, the sort order following the key
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(ID) FROM N_ORT_STRASSE WHERE ORTNAME = 'Neudorf'")).toInt(), 10);
    EXPECT_EQ(anzahl(QStringLiteral("N_ORT_STRASSE WHERE SORT_ORDER = ID")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORTNAME FROM N_ORT_STRASSE WHERE BEZ = 'Hauptstraße'")).toString(),
              QStringLiteral("Neudorf"));

    // Cancel on the question: nothing happens
    dialogs.answers << ModalResult::Cancel;
    auto g = fenster("TForm_Liste_Ort_Strasse");
    const qsizetype warten = dialogs.waits.size();
    TForm_Fremdzugriff zweiter(g->Daten(), window.settings);
    EXPECT_FALSE(zweiter.Importieren());
    EXPECT_EQ(dialogs.waits.size(), warten);
}

TEST_F(FremdlistenTest, CsvHeaderFillsExactlyItsColumns)
{
    exec(QStringLiteral("INSERT INTO N_RWHWFLAECHE (ID, GEMARKUNG) VALUES (1, 'Alt')"));
    const QString datei = dir.filePath(QStringLiteral("koordinaten.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("s_gemarkung;s_flur s_rw\r\n\"Altstadt; Nord\";3;2512345,5\r\nNeustadt;;\r\n");
    csv.close();
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
    dialogs.answers << ModalResult::Yes;
    f->CSV_Importieren();
    f->accept();
    EXPECT_EQ(dialogs.waits.last(), QStringLiteral("Liste der GK-Rechts, GK-Hoch und Flächen wird importiert."));
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE GEMARKUNG = 'Altstadt; Nord' AND FLUR = 3 AND RW = 2512345.5 "
                                    "AND HW IS NULL AND FLAECHE IS NULL AND FLURSTUECK_1 IS NULL")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE WHERE GEMARKUNG = 'Neustadt' AND FLUR IS NULL AND RW IS NULL")), 1);
}

TEST_F(FremdlistenTest, CsvValueThatIsNoNumberStopsWithTheMessage)
{
    const QString datei = dir.filePath(QStringLiteral("falsch.csv"));
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("S_GEMARKUNG;S_FLUR\nA;1\nB;zwei\nC;3\n");
    csv.close();
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
    dialogs.answers << ModalResult::No;
    f->CSV_Importieren();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Es wurden nicht alle notwendigen Felder angegeben."));
    f->accept();
    // the rows before the faulty one stay in the transaction
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(GEMARKUNG) FROM N_RWHWFLAECHE")).toString(), QStringLiteral("A"));
}

// A list a clerk picks with a line or a size far beyond any real one is
// refused with a message naming it, and nothing is imported.
TEST_F(FremdlistenTest, CsvBeyondTheLimitsIsRefusedNamingTheFile)
{
    const QString datei = dir.filePath(QStringLiteral("gross.csv"));
    for (const qz::test::Uebergrosse_Textdatei &fall : qz::test::kUebergrosse_Textdateien) {
        ASSERT_TRUE(fall.schreiben(datei));
        auto f = fenster("TForm_Liste_RWHWFlaeche");
        TForm_Fremdliste::CSV_Datei_Waehlen = [datei](QWidget *) { return datei; };
        dialogs.answers << ModalResult::No;
        f->CSV_Importieren();
        EXPECT_EQ(dialogs.texts().last(), fall.meldung(qz::test::Dateiname_In_Meldung(datei)));
        f->accept();
        EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 0);
    }
}

TEST_F(FremdlistenTest, MarketSegmentSheetEndsAtTheFirstEmptyDistrict)
{
    const QString datei = dir.filePath(QStringLiteral("marktsegmente.xlsx"));
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Marktsegmente");
    worksheet_write_string(blatt, 0, 0, "s_GEMARKUNG", nullptr);
    worksheet_write_string(blatt, 0, 1, "s_MARKTSEGMENT", nullptr);
    for (int r = 1; r <= 10; ++r) {
        worksheet_write_string(blatt, r, 0, QStringLiteral("Gemarkung %1").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_number(blatt, r, 1, r * 10, nullptr);
    }
    worksheet_write_string(blatt, 11, 1, "ohne Gemarkung", nullptr);
    worksheet_write_string(blatt, 12, 0, "Danach", nullptr);
    worksheet_write_string(blatt, 12, 1, "X", nullptr);
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);

    auto f = fenster("TForm_Liste_Gemarkung_ms");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    ASSERT_NE(zugriff.Button_Beispiel_Xlsx, nullptr);
    zugriff.Beispiel(true);
    // the sample, pointed at the file written here
    zugriff.Edit_Connection_String->setText(
        zugriff.Edit_Connection_String->text().replace(QStringLiteral("d:\\temp\\marktsegmente.xlsx"), datei));
    dialogs.answers << ModalResult::No;
    ASSERT_TRUE(zugriff.Importieren()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_MARKTSEGMENTE_GEMARKUNG")), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEGMENT FROM N_MARKTSEGMENTE_GEMARKUNG WHERE GEMARKUNG = 'Gemarkung 3'"))
                  .toString(),
              QStringLiteral("30"));
}

TEST_F(FremdlistenTest, SourceWithoutAnAliasImportsNothing)
{
    const QString datei = dir.filePath(QStringLiteral("rwhw.xlsx"));
    lxw_workbook *mappe = workbook_new(QFile::encodeName(datei).constData());
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Schluesselliste");
    const char *kopf[] = {"Gemarkung", "Flurstueck1", "RW"};
    for (int c = 0; c < 3; ++c) {
        worksheet_write_string(blatt, 0, c, kopf[c], nullptr);
        worksheet_write_string(blatt, 1, c, "1", nullptr);
    }
    ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    auto f = fenster("TForm_Liste_RWHWFlaeche");
    TForm_Fremdzugriff zugriff(f->Daten(), window.settings);
    zugriff.Edit_Connection_String->setText(QStringLiteral("Data Source=\"%1\"").arg(datei));
    zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT [Schluesselliste$].Gemarkung AS s_GEMARKUNG, "
                                                  "Flurstueck1 AS s_FLURSTUECK1 FROM [Schluesselliste$]"));
    dialogs.answers << ModalResult::No;
    EXPECT_FALSE(zugriff.Importieren());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Es wurden nicht alle notwendigen Felder angegeben."));
    f->accept();
    EXPECT_EQ(anzahl(QStringLiteral("N_RWHWFLAECHE")), 0);
    // a column the sheet lacks is the source's error
    zugriff.Memo_SQL->setPlainText(QStringLiteral("SELECT Flur AS s_FLUR FROM [Schluesselliste$]"));
    EXPECT_FALSE(zugriff.Verbindung_Testen());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("\"Flur\"")));
}

TEST(Fremdlisten, SamplesAndNotes)
{
    const Fremdliste &strassen = *Fremdliste_zu(QStringLiteral("TForm_Liste_Ort_Strasse"));
    EXPECT_EQ(Beispiel_Verbindung(strassen, false),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"d:\\temp\\strassen.xls\";"
                             "Extended Properties=\"Excel 8.0;HDR=Yes;IMEX=1\""));
    EXPECT_EQ(Beispiel_Verbindung(strassen, true),
              QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"d:\\temp\\strassen.xlsx\";"
                             "Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\""));
    EXPECT_EQ(Beispiel_SQL(strassen),
              (QStringList {QStringLiteral("SELECT"), QStringLiteral("  [Strassenliste$].ORTNAME AS s_ORT,"),
                            QStringLiteral("  [Strassenliste$].STRAßE AS s_STRASSE"), QStringLiteral("FROM"),
                            QStringLiteral("  [Strassenliste$]")}));
    const Fremdliste &koordinaten = *Fremdliste_zu(QStringLiteral("TForm_Liste_RWHWFlaeche"));
    EXPECT_TRUE(Beispiel_Verbindung(koordinaten, false).endsWith(QStringLiteral("HDR=Yes;\";")));
    EXPECT_EQ(Hinweis_Zeilen(*Fremdliste_zu(QStringLiteral("TForm_Liste_Gemarkung_GruBuBez"))).first(),
              QStringLiteral("Tarnholt-Quendra benötigt folgende Felder (f_xxx) in der "));
    EXPECT_EQ(Fremdlisten_Klassen().size(), 7);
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
        zugriff.accept();
    }
    f->reject();
    auto g = fenster("TForm_Liste_GrundBuch_Ortsnamen");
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
    csv.write("Gemarkung;Fl\xc3\xa4"
              "che;Leer\n\"Alt;stadt\";1.234,5;\n\n;;\nNeu;7;\n");
    csv.close();
    const Quellergebnis e = Lese_Quelle(QStringLiteral("Data Source=%1").arg(datei),
                                        QStringLiteral("SELECT [quelle$].Gemarkung AS s_GEMARKUNG, [Fläche] AS "
                                                       "s_FLAECHE FROM [quelle$]"));
    EXPECT_EQ(e.Spalten, (QStringList {QStringLiteral("s_GEMARKUNG"), QStringLiteral("s_FLAECHE")}));
    ASSERT_EQ(e.Zeilen.size(), 2); // rows without any value are left out
    EXPECT_EQ(e.Zeilen[0][0].toString(), QStringLiteral("Alt;stadt"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(Zahl_aus_Wert(e.Zeilen[0][1], e.Deutsche_Zahlen, ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_THROW(Lese_Quelle(QStringLiteral("Data Source=%1").arg(datei),
                             QStringLiteral("SELECT Gemarkung AS a FROM [quelle$] WHERE Gemarkung = 'x'")),
                 Quellfehler);
}
