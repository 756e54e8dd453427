// The exports of standard land values and reference values: the columns,
// the worksheet writer's text file and workbook, and the dialog with its
// settings.

#include "landvalues/richtwert_arbeitsblatt.h"
#include "landvalues/richtwertexport.h"
#include "landvalues/ui/tform_richtwerte_exportieren.h"
#include "lookup/arbeitsmappe.h"
#include "platform/data/clientdataset.h"
#include "tests/core/feldlogiktest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::test;
using namespace qz::richtwert;

namespace {

TEST(Richtwertexport, ColumnsOfBothExports)
{
    // The lists count from 0 while the export's column numbers count from 1, so at(8) is the ninth
    // column.
    ASSERT_EQ(BRW_Exportspalten().size(), 34);
    EXPECT_EQ(BRW_Exportspalten().first().Kopf, QStringLiteral("f_BRW_NR"));
    EXPECT_EQ(BRW_Exportspalten().at(8).Kopf, QStringLiteral("f_VOLLGESCH"));
    EXPECT_EQ(BRW_Exportspalten().last().Kopf, QStringLiteral("f_BW_GS_NACHBAR"));
    ASSERT_EQ(IRW_Exportspalten().size(), 77);
    // Each pair holds a column number counted from 1 and its heading. The numbers pin a step of
    // six between the numbered groups: f_W1 is 7 and f_W12 is 7 + 11 * 6 = 73, f_M1_QUELLE is 11
    // and f_M12_QUELLE is 11 + 66 = 77. A column inserted in between shifts the later pairs and
    // fails here.
    const std::pair<int, const char *> irw[] = {{1, "f_IRW_NR"}, {5, "f_VGL_GROESSE"}, {6, "f_M1"},
                                                {7, "f_W1"},     {8, "f_M1_ART"},      {11, "f_M1_QUELLE"},
                                                {73, "f_W12"},   {77, "f_M12_QUELLE"}};
    for (const auto &[nr, kopf] : irw)
        EXPECT_EQ(IRW_Exportspalten().at(nr - 1).Kopf, QString::fromLatin1(kopf)) << nr;
    ASSERT_EQ(IRW_Blattspalten().size(), 16);
    QStringList blatt;
    // IRW_Blattspalten holds numbers counted from 1 into the full list of 77, hence k - 1.
    for (int k : IRW_Blattspalten())
        blatt << IRW_Exportspalten().at(k - 1).Kopf;
    EXPECT_EQ(blatt.mid(0, 5),
              (QStringList {QStringLiteral("f_IRW_NR"), QStringLiteral("f_STICHTAG"), QStringLiteral("f_IRW_ART"),
                            QStringLiteral("f_WERT"), QStringLiteral("f_W1")}));
    EXPECT_EQ(blatt.last(), QStringLiteral("f_W12"));
    EXPECT_EQ(Umrechnungsart_Text(1), QStringLiteral("Nachschlagetabelle"));
    EXPECT_EQ(Umrechnungsart_Text(2), QStringLiteral("individuell"));
    // A null code gives an empty text, so the export can pass the field's value on without asking
    // first whether it is set.
    EXPECT_EQ(Umrechnungsart_Text(QVariant()), QString());
}

TEST(Richtwertexport, TextFileQuotesTextsAndFormatsNumbersAndDates)
{
    QTemporaryDir ordner;
    TExcelArbeitsblatt b;
    b.Zuruecksetzen();
    // Four rows and three columns, with the headings taking row 1. The setters order their
    // arguments differently: Setze_Text takes text, row, format, column, but Setze_Zahl takes row,
    // column, format, value.
    b.Neu_Anlegen(4, 3);
    // Zeile is the row the titles go to; each Setze_Titel call then takes the next column.
    b.Zeile = 1;
    for (const char *t : {"f_BRW_NR", "f_STICHTAG", "f_WERT"})
        b.Setze_Titel(QString::fromLatin1(t));
    b.Setze_Text(QStringLiteral("12\"A"), 2, QStringLiteral("@"), 1);
    b.Setze_Text(QStringLiteral("31.12.2008"), 2, QStringLiteral("TT.MM.JJJJ"), 2);
    b.Setze_Zahl(2, 3, QStringLiteral("#.##0,00"), 1234.5);
    b.Setze_Text(QStringLiteral("Übergang"), 4, QStringLiteral("@"), 1); // row 3 never set: left out
    b.Setze_Text(QStringLiteral("x"), 9, QStringLiteral("@"), 4); // outside the columns: a trace
    // The trace names the rejected cell first and the size of the sheet after it: row 9, column 4,
    // against 4 rows and 3 columns. The call has no other effect, as the expected files below show
    // no x.
    EXPECT_EQ(b.Spur, QStringLiteral("9/4M:4/3"));
    struct Fall {
        bool tausender, kopf;
        QByteArray erwartet;
    };
    // The format decides on the quotes: "@" cells are quoted and an inner quote is doubled, while
    // the date and number formats stay bare. Row 4 has its first cell only, yet both separators
    // are written. The file is single-byte, with Ü as 0xDC; the literal is split after \xdc
    // because the b and e of "bergang" would otherwise be read as further hex digits.
    const Fall faelle[] = {
        {true, false,
         "\"12\"\"A\";31.12.2008;1.234,50\r\n\"\xdc"
         "bergang\";;\r\n"},
        {false, true,
         "\"f_BRW_NR\";\"f_STICHTAG\";\"f_WERT\"\r\n\"12\"\"A\";31.12.2008;1234,50\r\n\"\xdc"
         "bergang\";;\r\n"},
    };
    for (const Fall &f : faelle) {
        // Both cases use the same name, so the second write also has to replace the first file
        // entirely.
        const QString datei = ordner.filePath(QStringLiteral("a.txt"));
        QString fehler;
        ASSERT_TRUE(b.Schreibe_Textdatei(datei, QStringLiteral(";"), f.tausender, f.kopf, QStringLiteral("\""), fehler))
            << fehler.toStdString();
        QFile d(datei);
        // Opened without the text flag, so that the \r\n line ends are compared byte for byte.
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        EXPECT_EQ(d.readAll(), f.erwartet);
    }
    // a folder that does not exist is reported
    QString fehler;
    EXPECT_FALSE(b.Schreibe_Textdatei(ordner.filePath(QStringLiteral("fehlt/a.txt")), QStringLiteral(";"), true, true,
                                      QStringLiteral("\""), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(
        b.Schreibe_Arbeitsmappe(ordner.filePath(QStringLiteral("fehlt/a.xlsx")), QStringLiteral("X"), {}, fehler));
}

// Counted in days from 30.12.1899, the form in which STICHTAG is stored and in which a workbook
// holds a date.
constexpr int k2008 = 39813; // 31.12.2008

class RichtwertexportTest : public FeldlogikTest
{
protected:
    void SetUp() override
    {
        FeldlogikTest::SetUp();
        dm->Recht_Change_Nachschlag = true;
        // Zone 12 is inserted before 05 so that the order of the list shows in the export. The
        // second zone leaves its storeys null. M1_ART 2 and M2_ART 1 cover both texts of
        // Umrechnungsart_Text.
        for (const char *sql : {
                 "INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT, BAUW_VOLLGESCHOSSE, SONSTIGE) VALUES ('12', "
                 "39813, 1234.5, 2.5, 'Ortsmitte')",
                 "INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('05', 39813, 90)",
                 "INSERT INTO N_IRW_IMMOBILIENART (ID, BEZ, SORT_ORDER, VERGLEICHSGROESSE, M1, M1_ART, M1_FORMEL, "
                 "M2, M2_ART, M2_QUELLE) VALUES (1, 'Reihenhaus', 1, 10, 20, 2, 'MV/MB', 30, 1, 'Gutachterausschuss')",
                 "INSERT INTO N_IMMOBILIENRICHTWERTE (ID, IRW_ART, STICHTAG, ZONE, WERT, W1, W2) VALUES (1, 1, "
                 "39813, 'A1', 1234.5, '120', '1975')",
             })
            exec(QString::fromUtf8(sql));
    }
    QTemporaryDir ordner;
};

TEST_F(RichtwertexportTest, StandardLandValuesToTextFileAndWorkbook)
{
    ubbl->Open_BRWListe();
    data::ClientDataSet &liste = *ubbl->cdsBRWListe;
    TExcelArbeitsblatt b;
    int gesehen = 0;
    // The callback runs once for each data row and its result decides whether to go on. This one
    // counts and stays true, so the collection runs to its end.
    ASSERT_TRUE(Richtwerte_Sammeln(b, liste, BRW_Exportspalten(), [&](int) { return ++gesehen > 0; }));
    EXPECT_EQ(gesehen, 2);
    EXPECT_EQ(b.Spalten(), 34);
    EXPECT_EQ(b.Zelle(1, 34).toString(), QStringLiteral("f_BW_GS_NACHBAR"));
    const QString mappe = ordner.filePath(QStringLiteral("brw.xlsx"));
    QString fehler;
    ASSERT_TRUE(b.Schreibe_Arbeitsmappe(mappe, QStringLiteral("Bodenrichtwerte"), {}, fehler)) << fehler.toStdString();
    EXPECT_EQ(lookup::Arbeitsmappe_Blaetter(mappe), QStringList {QStringLiteral("Bodenrichtwerte")});
    const QList<QVariantList> zeilen = lookup::Arbeitsmappe_Blatt(mappe, QStringLiteral("Bodenrichtwerte"));
    // One heading row and the two zones. Read back, rows and columns count from 0, so value(8)
    // below is column 9, f_VOLLGESCH.
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0].size(), 34);
    // The zone inserted last comes first, and as a text it keeps its leading zero.
    EXPECT_EQ(zeilen[1].value(0).toString(), QStringLiteral("05"));
    EXPECT_DOUBLE_EQ(zeilen[2].value(2).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(zeilen[2].value(8).toDouble(), 2.5);
    // A cell holding the text 31.12.2008 would give 0 here; only a numeric cell yields the day
    // number.
    EXPECT_EQ(zeilen[2].value(1).toInt(), k2008); // a real date
    // a cancelled collection stops before the next row
    EXPECT_FALSE(Richtwerte_Sammeln(b, liste, BRW_Exportspalten(), [](int z) { return z < 2; }));
    ubbl->Close_BRWListe();
}

TEST_F(RichtwertexportTest, ReferenceValuesSheetOfSixteenAndTextOfAll)
{
    ubbl->Open_IRWArt();
    ubbl->Open_IRWListe();
    // Oeffnen belongs to the class and not to one dialog, so a value set elsewhere would still be
    // there; it is emptied before the dialog is built.
    TForm_Richtwerte_Exportieren::Oeffnen = {};
    TForm_Richtwerte_Exportieren d(TForm_Richtwerte_Exportieren::Art::Immobilienrichtwerte, *ubbl->cdsIRWListe_Alle);
    d.show();
    // A child of a window that is not shown is never visible, so this check means something only
    // after show().
    EXPECT_FALSE(d.rbText->isVisible());
    // without a stored choice the text file is chosen
    EXPECT_TRUE(d.rbText->isChecked());
    // The folder "neu" does not exist yet. The worksheet writer alone would report that as an
    // error, so the export from the dialog has to provide the folder.
    const QString text = ordner.filePath(QStringLiteral("neu/irw.txt"));
    d.EditFileNameTxt->setText(text);
    d.EditFileNameExcel->setText(ordner.filePath(QStringLiteral("neu/irw.xlsx")));
    d.cbFeldnamen->setChecked(true);
    ASSERT_TRUE(d.Exportieren());
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 2);
    // 77 columns need 76 separators. In the row below, WERT is a number and stays bare as
    // 1.234,50, while the codes 10, 20 and 30 stand in quotes. M1_ART 2 comes out as
    // "individuell", and each empty column of a group leaves just its separator.
    EXPECT_EQ(zeilen[0].count(';'), 76);
    // codes in text columns are quoted as texts; empty texts give nothing
    EXPECT_TRUE(zeilen[1].startsWith("\"A1\";31.12.2008;\"Reihenhaus\";1.234,50;\"10\";\"20\";\"120\";\"individuell\";"
                                     "\"MV/MB\";;;\"30\";\"1975\";\"Nachschlagetabelle\";;;\"Gutachterausschuss\";;;"))
        << zeilen[1].toStdString();
    // the workbook gets the sixteen columns of the sheet
    d.rbExcel->setChecked(true);
    ASSERT_TRUE(d.Exportieren());
    const QList<QVariantList> blatt = lookup::Arbeitsmappe_Blatt(ordner.filePath(QStringLiteral("neu/irw.xlsx")),
                                                                 QStringLiteral("Immobilienrichtwerte"));
    ASSERT_EQ(blatt.size(), 2);
    EXPECT_EQ(blatt[0].size(), 16);
    EXPECT_EQ(blatt[0].value(15).toString(), QStringLiteral("f_W12"));
    // the value as the text the field displays
    const QVariant w = blatt[1].value(3);
    // The cell may come back as the text 1.234,50 or as a number; the German locale turns the text
    // into the same 1234.5.
    EXPECT_DOUBLE_EQ(w.typeId() == QMetaType::QString ? QLocale(QLocale::German).toDouble(w.toString()) : w.toDouble(),
                     1234.5);
    // Four leading columns, then W1 at index 4 and W2 at index 5.
    EXPECT_EQ(blatt[1].value(5).toString(), QStringLiteral("1975"));
    // an existing file is written only after the question
    dialogs.answers << ModalResult::No;
    // The workbook exists since the export above, so the queued No is used up here and the export
    // reports false.
    EXPECT_FALSE(d.Exportieren());
    // a relative name lies in the folder the name was proposed in, not in
    // the working folder
    window.settings.SetDatenanalyse_ExcelPfad(ordner.filePath(QStringLiteral("neu")));
    // Resolved against the folder in the settings, "neu" and "../" cancel out and the file lands
    // directly in the temporary folder.
    d.EditFileNameExcel->setText(QStringLiteral("../relN_test.xlsx"));
    ASSERT_TRUE(d.Exportieren());
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("relN_test.xlsx"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("relN_test.xlsx"))));
    ubbl->Close_IRWListe();
    ubbl->Close_IRWArt();
}

} // namespace
