// The criteria hit list as a workbook: both sheets read back from the
// written file, the empty search, a folder that does not exist, and the
// dialog's proposal, overwrite question and opening of the written file.

#include "search/results/trefferliste_mappe.h"
#include "search/ui/tformexceltexterzeugung.h"
#include "tests/support/recordingdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <map>

using namespace qz;

namespace {

// Written workbooks are checked from outside: the file is opened as a zip archive, its XML parts
// are parsed, and a sheet becomes a map from cell reference to text. The tests compare that map
// with the criteria rows handed to the writer, and the last one drives the dialog through its
// replaceable functions. An archive or part that cannot be opened yields empty bytes, so it
// surfaces as a failed comparison further on.
QByteArray tmt_Eintrag(const QString &datei, const char *name)
{
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        return {};
    QByteArray inhalt;
    if (unzLocateFile(zip, name, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char puffer[4096];
        int n = 0;
        // The call returns the number of bytes read, 0 at the end and a negative value on error,
        // so the loop ends in either case.
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0)
            inhalt.append(puffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return inhalt;
}

// The texts of the elements `element` in document order.
QStringList tmt_Texte(const QByteArray &xml, const QString &element)
{
    QStringList texte;
    QXmlStreamReader r(xml);
    // The reader also counts as finished after a parse error, so empty or broken XML ends the loop
    // with the texts found so far.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == element)
            texte << r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texte;
}

// The cells of a sheet as reference -> text (shared strings resolved).
std::map<QString, QString> tmt_Blatt(const QString &datei, int nummer)
{
    // The position in this list is the index the cells refer to, so the document order must be
    // kept.
    const QStringList strings = tmt_Texte(tmt_Eintrag(datei, "xl/sharedStrings.xml"), QStringLiteral("si"));
    std::map<QString, QString> zellen;
    QXmlStreamReader r(tmt_Eintrag(datei, QStringLiteral("xl/worksheets/sheet%1.xml").arg(nummer).toUtf8()));
    // Reference and type stand on the cell element, the value in a child element that follows, so
    // both are kept across rounds.
    QString ref;
    QString typ;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            typ = r.attributes().value(QLatin1String("t")).toString();
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            // A cell of type "s" holds an index: the value 0 stands for the first shared string.
            // Other cells keep their raw text, and an index outside the list gives an empty text.
            zellen[ref] = typ == QLatin1String("s") ? strings.value(v.toInt()) : v;
        }
    }
    return zellen;
}

// One header row and three criteria; the expected cell references in the tests follow from this
// number. The last row has an umlaut, a comparison sign that XML must escape, and a count of zero.
QList<QStringList> tmt_Zeilen()
{
    return {{"Suchfeld", "Wert", "# Treffer"},
            {"Gemeinde", "Altdorf|Neustadt", "12"},
            {"Kaufpreis", "100000:200000", "7"},
            {"Grundstücksfläche", ">500", "0"}};
}

} // namespace

// The first sheet repeats the rows with their header. The second omits the header, so the criteria
// begin in A1, and it puts the legend after one blank row: three criteria fill rows 1 to 3 and the
// legend stands in A5.
TEST(TrefferlisteMappe, BothSheetsHoldTheCriteriaCountsAndLegend)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Trefferliste.xlsx"));
    // A file with other content lies at the target beforehand, so the writer has to replace it;
    // what is left of "alt" would not open as an archive.
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    QString fehler;
    ASSERT_TRUE(search::Trefferliste_Mappe_Schreiben(datei, tmt_Zeilen(), fehler)) << fehler.toStdString();
    EXPECT_EQ(tmt_Texte(tmt_Eintrag(datei, "xl/workbook.xml"), QStringLiteral("sheet")).size(), 2);
    const QByteArray mappe = tmt_Eintrag(datei, "xl/workbook.xml");
    // The order of the entries in the workbook part is the order of the sheets, so the hit list
    // has to come first.
    EXPECT_LT(mappe.indexOf("name=\"Trefferliste\""), mappe.indexOf("name=\"Selektionskriterien\""));

    std::map<QString, QString> treffer = tmt_Blatt(datei, 1);
    EXPECT_EQ(treffer["A1"], QStringLiteral("Suchfeld"));
    EXPECT_EQ(treffer["C1"], QStringLiteral("# Treffer"));
    EXPECT_EQ(treffer["A3"], QStringLiteral("Kaufpreis"));
    EXPECT_EQ(treffer["B2"], QStringLiteral("Altdorf|Neustadt"));
    EXPECT_EQ(treffer["C2"], QStringLiteral("12"));
    EXPECT_EQ(treffer["A4"], QStringLiteral("Grundstücksfläche"));
    // Asked with count, because the index operator would add the missing cell to the map.
    EXPECT_EQ(treffer.count(QStringLiteral("A5")), 0u);

    std::map<QString, QString> kriterien = tmt_Blatt(datei, 2);
    EXPECT_EQ(kriterien["A1"], QStringLiteral("Gemeinde"));
    EXPECT_EQ(kriterien["B3"], QStringLiteral(">500"));
    EXPECT_EQ(kriterien.count(QStringLiteral("A4")), 0u);
    EXPECT_EQ(kriterien["A5"], QString::fromUtf8(search::kTrefferliste_Legende));
    // nothing but the workbook is left in the folder
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// No criteria is a valid input and still gives both sheets. With zero rows the legend moves up to
// A2, by the same blank row as in a filled workbook.
TEST(TrefferlisteMappe, AnEmptySearchWritesTheLegendOnlyAndAMissingFolderIsReported)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("leer.xlsx"));
    QString fehler;
    ASSERT_TRUE(search::Trefferliste_Mappe_Schreiben(datei, {}, fehler));
    EXPECT_TRUE(tmt_Blatt(datei, 1).empty());
    std::map<QString, QString> kriterien = tmt_Blatt(datei, 2);
    EXPECT_EQ(kriterien.size(), 1u);
    EXPECT_EQ(kriterien["A2"], QString::fromUtf8(search::kTrefferliste_Legende));

    // The writer does not create the missing folder; it returns false and puts the reason into the
    // error text.
    EXPECT_FALSE(search::Trefferliste_Mappe_Schreiben(dir.filePath(QStringLiteral("fehlt/x.xlsx")), {}, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("existiert nicht")));
    // The old extension is replaced and a missing one is added, so both names end in .xlsx.
    EXPECT_EQ(search::Trefferliste_Dateiname(QStringLiteral("a.xls")), QStringLiteral("a.xlsx"));
    EXPECT_EQ(search::Trefferliste_Dateiname(QStringLiteral("a")), QStringLiteral("a.xlsx"));
    EXPECT_EQ(search::Trefferliste_Vorschlag(QStringLiteral("/s")), QStringLiteral("/s/Trefferliste.xlsx"));
}

// Three runs of the OK button: a free name is written and opened at once, a taken name answered
// with No changes nothing, and a failed write is reported. In the last two the dialog stays open.
TEST(TrefferlisteMappe, DialogProposesAsksBeforeOverwritingAndOpensTheWorkbook)
{
    test::RecordingDialogs dialogs;
    QTemporaryDir dir;
    QStringList geoeffnet;
    TFormExcelTexterzeugung::Statistikordner = [&dir] { return dir.path(); };
    // Collects the paths instead of starting a program, so the test can count how often a workbook
    // would be opened.
    TFormExcelTexterzeugung::Dokument_Oeffnen = [&geoeffnet](const QString &d) { geoeffnet << d; };
    const QString datei = dir.filePath(QStringLiteral("Trefferliste.xlsx"));
    {
        TFormExcelTexterzeugung form;
        form.Modus = 1;
        form.show();
        // The edit shows the path with the separators of the platform, so it is converted back
        // before comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(form.Ed_DateiPfadName->text()), datei);
        form.Button_OK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(geoeffnet, QStringList {datei});
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    // The size after the first write is the reference for the later attempts, which must not touch
    // the file.
    const qint64 groesse = QFileInfo(datei).size();
    {
        TFormExcelTexterzeugung form;
        form.Modus = 1;
        form.show();
        // The answer must be queued before the click, since the question is asked within it.
        dialogs.answers = {ModalResult::No};
        form.Button_OK->click();
        EXPECT_TRUE(form.isVisible()); // kept open for another name
        EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Die Datei ") + QDir::toNativeSeparators(datei)
                                                    + QStringLiteral(" existiert bereits.\r\nSoll diese überschrieben "
                                                                     "werden?"));
        // Still one entry, from the first dialog: a declined overwrite must not open the existing
        // file either.
        EXPECT_EQ(geoeffnet.size(), 1);
        form.Ed_DateiPfadName->setText(dir.filePath(QStringLiteral("fehlt/t.xlsx")));
        form.Button_OK->click();
        EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("Fehler bei Excel speichern unter: ")));
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(QFileInfo(datei).size(), groesse);
    // The function is static and would outlive this test, while it refers to the local list of
    // opened paths.
    TFormExcelTexterzeugung::Dokument_Oeffnen = nullptr;
}
