/*
 * Drives TForm_Plausi_Protokoll without a user: a check protocol or a column log goes in, and the
 * tree, the printed PDF and the saved text file are compared with expected results. Helpers
 * flatten the tree into strings, count PDF pages and build the sample protocol. The print and save
 * dialogs are replaced by callbacks, which must be set on the window before the button handlers
 * run. The page layout is tested by numbers alone first and then used to predict the page count of
 * a real PDF.
 */
#include "core/mainwindowlink.h"
#include "core/plausiprotokoll.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "shell/ui/tform_plausi_protokoll.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Each tree line as "text [shown icon number]", children indented by two
// blanks.
void zeilen(const QTreeWidgetItem *item, const QString &einzug, QStringList &out)
{
    // A null entry is reported with icon -1 instead of crashing the helper. Since the entry's text
    // must equal the text of its item, the tests can go on to compare plain strings.
    const TOParentMeineDaten *e = TForm_Plausi_Protokoll::Eintrag(item);
    EXPECT_EQ(e ? e->Text : QString(), item->text(0));
    out << einzug + item->text(0) + QStringLiteral(" [%1]").arg(e ? e->Icon2 : -1);
    for (int i = 0; i < item->childCount(); ++i)
        zeilen(item->child(i), einzug + QStringLiteral("  "), out);
}

// Each item is written before its children, so the list reads like the fully expanded tree from
// top to bottom.
QStringList baum(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        zeilen(tree->topLevelItem(i), QString(), out);
    return out;
}

int pdfSeiten(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The [^s] keeps the /Pages tree nodes out of the count: "/Type /Page" followed by a line
    // break matches, "/Type /Pages" does not.
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary parts of the PDF do not disturb the
    // search.
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(seite));
}

// The parameter sets just the number of text lines for the memo, the printout and the saved file;
// the two checks behind the tree stay the same. The umlauts and the euro sign matter to the code
// page test, which compares bytes.
TPlausiProtokoll protokoll(int zeilen)
{
    TPlausiProtokoll p;
    p.Titel = QStringLiteral("Vertrag :17/2023");
    p.Pruefdatum = QStringLiteral("Prüfdatum: 01.02.2024 10:00:00");
    p.Pruefungen = {QStringLiteral("A: eins"), QStringLiteral("B: zwei")};
    p.Ergebnisse = {QStringLiteral("Erfolgreich"), QStringLiteral("Erfolgreich")};
    p.Erfolgreich = QStringLiteral("2/2");
    p.Fehlerhaft = QStringLiteral("0/2");
    p.Dateiname_Teil = QStringLiteral("17_2023");
    for (int i = 0; i < zeilen; ++i)
        p.Zeilen << QStringLiteral("Zeile %1 äöü €").arg(i + 1);
    return p;
}

} // namespace

TEST(PlausiProtokoll, TreeOfARunWithoutFailures)
{
    TForm_Plausi_Protokoll f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Prüfungsprotokoll"));
    f.Uebernehme_Plausi_Protokoll(protokoll(3));
    EXPECT_EQ(f.Dateiname_Teil, QStringLiteral("17_2023"));
    EXPECT_EQ(f.Memo1->toPlainText().split(QLatin1Char('\n')).size(), 3);
    const QStringList erwartet {
        QStringLiteral("Vertrag :17/2023 [2]"),
        QStringLiteral("Prüfdatum: 01.02.2024 10:00:00 [2]"),
        QStringLiteral("Fehlgeschlagene Prüfungen 0/2 [2]"), // no failed check
        QStringLiteral("Erfolgreiche Prüfungen 2/2 [5]"),
        QStringLiteral("  A: eins [1]"),
        QStringLiteral("  B: zwei [1]"),
    };
    EXPECT_EQ(baum(f.vstProtokoll), erwartet);
    // The group of failed checks has no children here, yet its row must still be a group object.
    EXPECT_TRUE(dynamic_cast<TOMeineGruppe *>(TForm_Plausi_Protokoll::Eintrag(f.vstProtokoll->topLevelItem(2))));

    // Results and check names are paired by index, so x and z land under the failed checks and y
    // under the passed ones. The rows of the first protocol have to be gone.
    f.Zeige_Pruefprotokoll(
        QStringLiteral("a"), QStringLiteral("b"),
        {QStringLiteral("Fehlgeschlagen"), QStringLiteral("Erfolgreich"), QStringLiteral("Fehlgeschlagen")},
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, QStringLiteral("2/3"), QStringLiteral("1/3"));
    const QStringList danach {
        QStringLiteral("a [2]"),   QStringLiteral("b [2]"),   QStringLiteral("Fehlgeschlagene Prüfungen 2/3 [2]"),
        QStringLiteral("  x [0]"), QStringLiteral("  z [0]"), QStringLiteral("Erfolgreiche Prüfungen 1/3 [5]"),
        QStringLiteral("  y [1]"),
    };
    EXPECT_EQ(baum(f.vstProtokoll), danach);
}

TEST(PlausiProtokoll, ColumnLogReplacesThePreviousOne)
{
    TForm_Plausi_Protokoll f;
    Form_Plausi_Protokoll = &f;
    QList<TSpaltenprotokoll_Eintrag> erste {{0, QStringLiteral("unbenutzt"), {}, 0},
                                            {1, QStringLiteral("Preis"), {}, 0}};
    f.Zeige_Spaltenprotokoll(erste);
    // The last number of an entry picks its group: 0 and 3 count as transferred, 2 as faulty, 1
    // and 4 as other. The entry for column 0 gets no row. Column 4 carries both kinds of line
    // break, and either one becomes a single blank.
    QList<TSpaltenprotokoll_Eintrag> zweite {
        {0, QStringLiteral("unbenutzt"), {}, 0},
        {3, QStringLiteral("Fläche"), {}, 0},
        {4, QStringLiteral("Datum"), QStringLiteral("Zeile eins\r\nZeile zwei\nZeile drei"), 2},
        {5, QStringLiteral("X"), {}, 4},
        {6, QStringLiteral("Y"), {}, 1},
        {7, QStringLiteral("Z"), {}, 3},
    };
    f.Zeige_Spaltenprotokoll(zweite);
    const QStringList erwartet {
        QStringLiteral("Statistik [2]"),
        QStringLiteral("Erfolgreich übertragene Spalten [5]"),
        QStringLiteral("  Spalte 3: Fläche [1]"),
        QStringLiteral("  Spalte 7: Z | Vorgabewert übertragen [1]"),
        QStringLiteral("Fehlerhafte Spalten [2]"),
        QStringLiteral("  Spalte 4: Datum\n Zeile eins Zeile zwei Zeile drei [0]"),
        QStringLiteral("Sonstige Spalten [2]"),
        QStringLiteral("  Spalte 5   | Spalte doppelt definiert [2]"),
        QStringLiteral("  Spalte 6   | Spalte nicht definiert [2]"),
    };
    EXPECT_EQ(baum(f.vstProtokoll), erwartet);
    // f is destroyed when this test returns, so the global pointer must not keep its address.
    Form_Plausi_Protokoll = nullptr;
}

TEST(PlausiProtokoll, PageLayoutOfThePrintedProtocol)
{
    struct Fall {
        int dpi, seitenhoehe, ueberschrift, zeile, zeilen;
        // At 254 dpi the date stands at 60 + 40 + 100 = 200, the rule one centimetre lower at 300,
        // and the first line at 300 + 50 + 40 = 390. At 600 dpi a centimetre is 236 dots, the
        // fraction dropped.
        int cm, datumY, linieY;
        QList<TProtokoll_Drucklayout::Position> erwartet; // first, last before the break, first after, last
        QList<int> indizes;
    };
    // 254 dpi: one cm is 100 dots; the lines start at 160 + 100 + 50 + 40
    const Fall faelle[] = {
        {254, 3000, 60, 40, 3, 100, 200, 300, {{0, 390}, {0, 430}, {0, 470}}, {0, 1, 2}},
        // page 3000 - 200: lines up to y 2800 stay, y 2830 opens page 2 at 40
        {254, 3000, 60, 40, 70, 100, 200, 300, {{0, 390}, {0, 2790}, {1, 40}, {1, 120}}, {0, 60, 61, 63}},
        // 6130 would pass 6600 - 472: line 43 opens page 2, 51 lines a page after it
        {600, 6600, 140, 120, 200, 236, 496, 732, {{0, 970}, {0, 6010}, {1, 120}, {4, 480}}, {0, 42, 43, 199}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.dpi);
        const TProtokoll_Drucklayout l(f.dpi, f.seitenhoehe, f.ueberschrift, f.zeile);
        EXPECT_EQ(l.Zentimeter(), f.cm);
        EXPECT_EQ(l.Rand_Links(), 2 * f.cm);
        EXPECT_EQ(l.Linie_Ende(), 10 * f.cm);
        EXPECT_EQ(l.Ueberschrift_Y(), f.ueberschrift);
        EXPECT_EQ(l.Datum_Y(), f.datumY);
        EXPECT_EQ(l.Linie_Y(), f.linieY);
        const QList<TProtokoll_Drucklayout::Position> p = l.Zeilen(f.zeilen);
        ASSERT_EQ(p.size(), f.zeilen);
        for (qsizetype i = 0; i < f.indizes.size(); ++i)
            EXPECT_EQ(p.at(f.indizes.at(i)), f.erwartet.at(i)) << "Zeile " << f.indizes.at(i);
        // The bottom margin of two centimetres must hold for the lines between the sampled ones
        // too.
        for (const TProtokoll_Drucklayout::Position &z : p)
            EXPECT_LE(z.Y, f.seitenhoehe - 2 * f.cm);
    }
}

TEST(PlausiProtokoll, PrintsToAPdfOverSeveralPages)
{
    QTemporaryDir dir;
    TForm_Plausi_Protokoll f;
    f.Uebernehme_Plausi_Protokoll(protokoll(150));
    const QString pdf = dir.filePath(QStringLiteral("protokoll.pdf"));

    // cancelled: nothing is printed
    f.Druckdialog = [](QPrinter &) { return false; };
    f.SpeedButton1Click();
    EXPECT_FALSE(QFile::exists(pdf));

    int dpi = 0, hoehe = 0;
    // Plays the user in the print dialog. The resolution is set before dpi and height are read,
    // because both depend on it and the layout below needs the values of the actual printout.
    f.Druckdialog = [&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setResolution(300);
        dpi = p.logicalDpiX();
        hoehe = p.height();
        return true;
    };
    f.SpeedButton1Click();
    ASSERT_NE(f.Drucker(), nullptr);
    EXPECT_EQ(f.Drucker()->docName(), QStringLiteral("Tarnholt-Quendra Prüfungsprotokoll"));
    EXPECT_EQ(f.Drucker()->pageLayout().orientation(), QPageLayout::Portrait);
    ASSERT_TRUE(QFile::exists(pdf));
    // Measured against the printer, the font heights come out in its dots and not in those of the
    // screen. The fonts have to match the printed ones, or the predicted page count drifts.
    const QFontMetrics ue(QFont(QStringLiteral("Arial"), 12, QFont::Bold, true), f.Drucker());
    const QFontMetrics text(QFont(QStringLiteral("Arial"), 10), f.Drucker());
    const TProtokoll_Drucklayout l(dpi, hoehe, ue.height() + std::max(0, ue.leading()),
                                   text.height() + std::max(0, text.leading()));
    const int seiten = l.Zeilen(150).last().Seite + 1;
    // With a single page the comparison below would say nothing about page breaks.
    EXPECT_GE(seiten, 2);
    EXPECT_EQ(pdfSeiten(pdf), seiten);
}

TEST(PlausiProtokoll, SavesThePlainTextInCodePage1252)
{
    QTemporaryDir dir;
    qz::test::RecordingDialogs dialogs;
    TForm_Plausi_Protokoll f;
    f.Uebernehme_Plausi_Protokoll(protokoll(2));
    QString vorschlag;
    const QString datei = dir.filePath(QStringLiteral("p.txt"));
    // Receives the suggested path, keeps it for the checks below and returns the path to write to.
    f.Speicherdialog = [&](const QString &v) {
        vorschlag = v;
        return datei;
    };
    f.SpeedButton2Click();
    EXPECT_TRUE(vorschlag.endsWith(QStringLiteral("/Quendra-Prüfprotokoll 17_2023.txt")));
    // The expected folder comes from a settings object set up here, so the check does not rely on
    // a fixed path.
    TModulspezifische_Einstellungen e;
    e.QZ_ModulName = QStringLiteral("Quendra");
    e.Definiere_ModulRegKey();
    EXPECT_TRUE(vorschlag.startsWith(e.GetPfad_Pruefprotokolle()));
    QFile f2(datei);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    // In code page 1252 the euro sign is the single byte 80, which Latin-1 would not give. Lines
    // end in CR LF, the last one included.
    EXPECT_EQ(f2.readAll(), QByteArray("Zeile 1 \xe4\xf6\xfc \x80\r\nZeile 2 \xe4\xf6\xfc \x80\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // a folder that cannot be written: the error is shown, the window stays
    f.Speicherdialog = [&](const QString &) { return dir.filePath(QStringLiteral("fehlt/p.txt")); };
    // The subfolder "fehlt" was not created, so the file cannot be opened. One message must
    // appear, after the successful save showed none.
    f.SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].type, qz::MessageType::Error);
}
