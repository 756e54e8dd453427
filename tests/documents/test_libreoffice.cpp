// The word-processor session over LibreOffice: a document assembled in one
// real office process (file, heading, table of contents, picture, a table
// with merged and split cells and borders, page breaks, the end cleaned,
// a style defined) saved as .docx and .pdf and read back; the message when
// the office is missing.
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <minizip/unzip.h>

using namespace qz::documents;

namespace {

// The parts of a ZIP file by name.
QMap<QString, QByteArray> entpacke(const QString &datei)
{
    // A file that cannot be opened as a ZIP gives an empty map. The caller then reads empty bytes
    // for word/document.xml and stops at its check that the text is not empty.
    QMap<QString, QByteArray> teile;
    unzFile zip = unzOpen64(QFile::encodeName(datei).constData());
    if (!zip)
        return teile;
    // Both the end of the directory and an error end the loop, since either returns something
    // other than UNZ_OK. The continue below still runs the step to the next entry, so one
    // unreadable entry does not cost the rest.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        QByteArray inhalt;
        char puffer[8192];
        int n = 0;
        // The read gives the number of bytes, 0 at the end and a negative value on error, so both
        // stop the loop. An entry that breaks off keeps what was read up to then.
        while ((n = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0)
            inhalt.append(puffer, n);
        unzCloseCurrentFile(zip);
        teile.insert(QString::fromUtf8(name), inhalt);
    }
    unzClose(zip);
    return teile;
}

} // namespace

TEST(LibreOfficeTest, OhneLibreOfficeEineDeutscheMeldung)
{
    // An empty folder as the program folder makes the office missing even on a machine that has it
    // installed.
    QTemporaryDir leer;
    qz::test::RecordingDialogs dialoge;
    TUtilsWord_LibreOffice::Programmordner_Setzen(leer.path());
    TUtilsWord_LibreOffice w;
    // The same failure shows itself in two ways: connecting throws, opening a document returns
    // false. Both calls together may leave just one message in the dialogs.
    EXPECT_THROW(w.Word_Verbinden(), Textverarbeitungsfehler);
    EXPECT_FALSE(w.Dokument_Oeffnen(leer.path() + "/a.rtf", true));
    ASSERT_EQ(dialoge.messages.size(), 1);
    EXPECT_TRUE(dialoge.texts()[0].startsWith(
        "Fehler beim Aufruf der Textverarbeitung!\r\rLibreOffice Writer wurde nicht gefunden."));
    // The folder is set through the class and outlives the object w. Left on the empty folder, it
    // would also hold for the next test in this process.
    TUtilsWord_LibreOffice::Programmordner_Setzen("/usr/lib/libreoffice/program");
}

TEST(LibreOfficeTest, DokumentZusammenstellenUndAlsDocxUndPdfSpeichern)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    QTemporaryDir dir;
    qz::test::RecordingDialogs dialoge;
    const QString basis = dir.path() + "/";
    // The letter carries two marks: @INHALTSVERZEICHNIS@ is where the table of contents goes,
    // @PLATZ@ is swapped for a word by Text_Ersetzen.
    qz::test::Schreibe_Datei(basis + "brief.rtf",
                             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 @INHALTSVERZEICHNIS@\\par Anfang @PLATZ@ "
                             "Ende\\par}");
    qz::test::Schreibe_Datei(basis + "anlage.rtf",
                             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Eingef\\u252?gte Anlage\\par}");
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(basis + "bild.png"));

    TUtilsWord_LibreOffice w;
    ASSERT_TRUE(w.Dokument_Oeffnen(basis + "brief.rtf", false)) << dialoge.texts().join("\n").toStdString();
    w.Absatz_Einfuegen(1);
    EXPECT_TRUE(w.Datei_Einfuegen(basis + "anlage.rtf"));
    w.Dokumentende();
    w.Absatz_Einfuegen(1);
    // The style has to be set before the text, because it turns the line into a heading that the
    // table of contents can pick up.
    w.Formatvorlage_Setzen(1);
    w.Text_Einfuegen("Kapitel Eins", 0);
    w.Seitenwechsel_Einfuegen();
    w.Grafik_Einfuegen(basis + "bild.png", false);
    w.Absatz_Einfuegen(1);
    // a merged title row, two rows of cells and a last row split into three
    w.Tabelle_Einfuegen(4, 2);
    w.Tabellenrahmen_Setzen();
    w.Zellen_Verbinden(1);
    w.Text_Einfuegen("Verbunden", 1);
    w.Naechste_Zelle();
    // The title row is one cell after merging, so four texts with a step after each fill rows two
    // and three and leave the cursor in the last row, where the split has to happen. The last text
    // holds braces and a backslash, which are control characters in RTF and must arrive unchanged.
    for (const char *zelle : {"Zelle A1", "Zelle B1", "Zelle A2", "Größe {1} \\"}) {
        w.Text_Einfuegen(zelle, 0);
        w.Naechste_Zelle();
    }
    w.Zellen_Teilen(2);
    for (const char *zelle : {"Teil 1", "Teil 2", "Teil 3"}) {
        w.Text_Einfuegen(zelle, 0);
        w.Naechste_Zelle();
    }
    // a page break with empty paragraphs at the end, removed again
    w.Dokumentende();
    w.Seitenwechsel_Einfuegen();
    w.Absatz_Einfuegen(1);
    // If this left the second page break standing, the PDF would run to a third page; the page
    // count at the end relies on it.
    w.Dokumentende_Bereinigen(2, true);
    w.Text_Ersetzen("@PLATZ@", "ersetzt", false);
    w.Inhaltsverzeichnis_Einfuegen();
    w.Formatvorlage_Definieren("Überschrift 1", "DejaVu Serif", "20", false, true, false);
    w.Datei_Speichern_unter(basis + "ergebnis.docx");
    w.Datei_Speichern_unter(basis + "ergebnis.pdf");
    w.Word_Beenden(false);
    TUtilsWord_LibreOffice::Buero_Beenden();
    EXPECT_TRUE(dialoge.messages.isEmpty()) << dialoge.texts().join("\n").toStdString();

    const QMap<QString, QByteArray> docx = entpacke(basis + "ergebnis.docx");
    const QString text = QString::fromUtf8(docx.value("word/document.xml"));
    ASSERT_FALSE(text.isEmpty());
    // Besides the texts, w:gridSpan stands for the merged cells and w:sdt for the block that holds
    // the table of contents.
    for (const char *teil : {"Anfang ersetzt Ende", "Eingefügte Anlage", "Zelle A1", "Zelle B1", "Größe {1} \\",
                             "<w:tbl>", "Verbunden", "w:gridSpan", "Teil 1", "Teil 2", "Teil 3", "w:sdt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil;
    EXPECT_FALSE(text.contains("@INHALTSVERZEICHNIS@"));
    // the heading and its line in the table of contents
    EXPECT_GE(text.count("Kapitel Eins"), 2);
    EXPECT_LT(text.indexOf("Teil 1"), text.indexOf("Teil 2"));
    EXPECT_TRUE(text.contains("w:tcBorders") || text.contains("w:tblBorders")) << "Tabellenrahmen";
    EXPECT_TRUE(QString::fromUtf8(docx.value("word/styles.xml")).contains("DejaVu Serif"));
    EXPECT_TRUE(QString::fromUtf8(docx.value("word/numbering.xml")).contains("w:val=\"decimal\"")) << "Nummern";
    // A page break can be stored as a break inside a run or as a property of the following
    // paragraph; either form is accepted.
    EXPECT_TRUE(text.contains("w:type=\"page\"") || text.contains("<w:pageBreakBefore")) << "Seitenwechsel";
    bool mitBild = false;
    for (const QString &name : docx.keys())
        mitBild = mitBild || name.startsWith("word/media/");
    EXPECT_TRUE(mitBild);

    QFile pdf(basis + "ergebnis.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray pdfText = pdf.readAll();
    EXPECT_TRUE(pdfText.startsWith("%PDF-"));
    // Page objects have the type /Page, the nodes of the page tree /Pages. The [^s] keeps the
    // nodes out of the count.
    const qsizetype seiten = QString::fromLatin1(pdfText).count(QRegularExpression("/Type\\s*/Page[^s]"));
    EXPECT_EQ(seiten, 2);
}
