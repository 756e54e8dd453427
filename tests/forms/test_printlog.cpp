/*
 * Checks the print log from its text to the finished job: wrapping lines at 92 characters, placing
 * them on pages, and driving the log window and its progress window through a real print. The
 * layout tests are pure arithmetic on a made-up 600 dpi page, so each expected position can be
 * recomputed by hand. The window tests run modal loops and answer them with zero-delay timers,
 * which have to be queued before the call that blocks. Printing goes to a PDF in a temporary
 * directory, and the assertions read the recorded print elements rather than the PDF.
 */
#include "platform/text/dateformat.h"
#include "widgets/forms/analyseprotokolllayout.h"
#include "widgets/forms/ui/tfrmanalyseprotokoll.h"
#include "widgets/forms/ui/tfrmdruckverlauf.h"

#include "tests/support/printers.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using qz::AnalyseProtokollLayout;
using qz::DruckElement;

// --- wrapping at 92 characters ---------------------------------------------------

namespace {

// n words of the given length, separated by single blanks.
QString words(int n, int length)
{
    // The letter changes from word to word, so a wrapped text that loses or swaps neighbouring
    // words no longer compares equal.
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << QString(length, QChar(u'a' + i % 26));
    return w.join(QLatin1Char(' '));
}

} // namespace

// The wrapper takes a list of lines and returns one flat list, so a long entry grows into several
// entries while its neighbours keep their order. An empty line must come back as one empty line;
// dropping it would swallow blank lines in the log.
TEST(AnalyseProtokoll, WrapsAtTheLastBlankWithin92)
{
    struct Row {
        QString line;
        QStringList expected;
    };
    const QString x92(92, QLatin1Char('x'));
    // The fifth row has 95 characters and its last blank at index 4. The cut falls there, the
    // remaining blanks in front of it are trimmed to leave "ab", and the 90 characters behind it
    // fit on one line.
    const QList<Row> rows {
        {QString(), {QString()}},
        {QStringLiteral("kurz"), {QStringLiteral("kurz")}},
        {x92, {x92}}, // exactly 92 stays
        {QString(50, QLatin1Char('a')) + QLatin1Char(' ') + QString(50, QLatin1Char('b')),
         {QString(50, QLatin1Char('a')), QString(50, QLatin1Char('b'))}},
        // the part before the blank is trimmed, the part after it is not
        {QStringLiteral("ab   ") + QString(90, QLatin1Char('c')),
         {QStringLiteral("ab"), QString(90, QLatin1Char('c'))}},
        // no blank among the first 92: cut at 92
        {QString(200, QLatin1Char('z')),
         {QString(92, QLatin1Char('z')), QString(92, QLatin1Char('z')), QString(16, QLatin1Char('z'))}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(AnalyseProtokollLayout::Zeilen_Umbrechen({r.line}), r.expected) << r.line.toStdString();

    // a line of 200 characters with blanks: three or more lines of at most
    // 92, split at blanks, nothing lost
    const QString lang = words(20, 9); // 20 * 9 + 19 = 199 characters
    // Nine words with their blanks take 89 characters and a tenth would make 99, so the 20 words
    // split 9, 9 and 2. With "zwei" that makes the four entries required as a minimum below.
    const QStringList teile = AnalyseProtokollLayout::Zeilen_Umbrechen({lang, QStringLiteral("zwei")});
    ASSERT_GE(teile.size(), 4);
    EXPECT_EQ(teile.last(), QStringLiteral("zwei"));
    for (const QString &t : teile)
        EXPECT_LE(t.size(), 92);
    // Each cut consumes exactly one blank here, so joining with single blanks restores the input.
    // This would not hold for text with runs of blanks, because those are trimmed at the cut.
    EXPECT_EQ(teile.mid(0, teile.size() - 1).join(QLatin1Char(' ')), lang);
}

// Verb and noun both change with the number: only 1 takes the singular, and 0 takes the plural
// like 2.
TEST(AnalyseProtokoll, Summary)
{
    EXPECT_EQ(AnalyseProtokollLayout::Zusammenfassung(0), QStringLiteral("Es wurden insgesamt 0 Verträge analysiert"));
    EXPECT_EQ(AnalyseProtokollLayout::Zusammenfassung(1), QStringLiteral("Es wurde insgesamt 1 Vertrag analysiert"));
    EXPECT_EQ(AnalyseProtokollLayout::Zusammenfassung(2), QStringLiteral("Es wurden insgesamt 2 Verträge analysiert"));
}

// --- the page layout ---------------------------------------------------------------

namespace {

// 600 dpi (cm = 236), page 6600 dots high (limit 6128), heading lines of
// 100 and body lines of 80 dots.
AnalyseProtokollLayout layoutOf(int lines)
{
    // One centimetre is 600 / 2.54, rounded to 236 dots. The limit of 6128 is the page height less
    // 2 cm: 6600 - 472.
    AnalyseProtokollLayout::Seite seite {600, 6600, 100, 80};
    AnalyseProtokollLayout::Inhalt inhalt;
    inhalt.protokollzeit = QStringLiteral("01.02.2026 10:00:00");
    inhalt.importdatei = QStringLiteral("/daten/import.qzx");
    inhalt.dateidatum = QStringLiteral("31.01.2026 - 09:00:00");
    for (int i = 0; i < lines; ++i)
        inhalt.druckzeilen << QStringLiteral("Zeile %1").arg(i + 1);
    // A count of one selects the singular summary sentence that the page break test expects.
    inhalt.anzahlVertraege = 1;
    return AnalyseProtokollLayout(seite, inhalt);
}

DruckElement textAt(int seite, int y, const QString &text, DruckElement::Art art = DruckElement::Art::Text)
{
    DruckElement e;
    e.art = art;
    e.seite = seite;
    e.x = 472;
    e.y = y;
    e.text = text;
    return e;
}

// The ends are multiples of 236: 472 is 2 cm and 2360 is 10 cm.
DruckElement ruleAt(int seite, int y)
{
    DruckElement e;
    e.art = DruckElement::Art::Linie;
    e.seite = seite;
    e.x = 472;
    e.x2 = 2360;
    e.y = y;
    return e;
}

} // namespace

// The positions build on each other: 100 for the first heading line, 336 one centimetre lower, 336
// + 472 + 80 = 888 for the import file, 968 one body line further and 1204 for the rule. The first
// log line follows at 1204 + 118 + 80 = 1402. A change to one distance therefore shifts everything
// after it.
TEST(AnalyseProtokoll, HeadingBlock)
{
    const AnalyseProtokollLayout l = layoutOf(1);
    EXPECT_EQ(l.cm(), 236);
    EXPECT_EQ(l.linkerRand(), 472);
    EXPECT_EQ(l.untereGrenze(), 6128);
    using A = DruckElement::Art;
    const QList<DruckElement> kopf {
        textAt(0, 100, QStringLiteral("Tarnholt-Quendra Administration"), A::Ueberschrift),
        textAt(0, 336,
               QStringLiteral("Analyseprotokoll: ausgewählte Vertragsdaten importieren vom 01.02.2026 10:00:00"),
               A::Ueberschrift),
        textAt(0, 888, QStringLiteral("Importdatei: /daten/import.qzx")), // 2 cm + a line below the heading
        textAt(0, 968, QStringLiteral("Dateidatum: 31.01.2026 - 09:00:00")),
        ruleAt(0, 1204), // one cm lower, to 10 cm
    };
    EXPECT_EQ(l.kopf(), kopf);
    EXPECT_EQ(l.zeilen().first(), textAt(0, 1402, QStringLiteral("Zeile 1"))); // half a cm plus a line below
}

// A line may start at any height up to 6128, even if it is close to the limit. Page one holds 60
// lines, k = 0 to 59, and the next page starts again at 80 without the heading block. The summary
// needs 80 + 236 dots after the last line: with 56 lines it lands at 6118 and stays, with 57 it
// would land at 6198 and moves to the top of a new page.
TEST(AnalyseProtokoll, NewPageWhenALineWouldStartBelowTheLimit)
{
    struct Row {
        int lines;
        int line; // 0-based print line looked at
        int page, y; // where it stands
        int summaryPage, summaryY;
    };
    // lines 1402 + 80 k; k = 59 starts at 6122 (on the page), k = 60 at 6202
    const QList<Row> rows {
        {56, 55, 0, 5802, 0, 5802 + 80 + 236}, // the summary one cm below the last line
        {57, 56, 0, 5882, 1, 80}, // ... would start below the limit
        {70, 59, 0, 6122, 1, 880 + 236},
        {70, 60, 1, 80, 1, 880 + 236},
        {70, 69, 1, 800, 1, 880 + 236},
        {60, 59, 0, 6122, 1, 80},
    };
    for (const Row &r : rows) {
        const AnalyseProtokollLayout l = layoutOf(r.lines);
        ASSERT_EQ(l.zeilen().size(), r.lines);
        EXPECT_EQ(l.zeilen()[r.line].seite, r.page) << r.lines << "/" << r.line;
        EXPECT_EQ(l.zeilen()[r.line].y, r.y) << r.lines << "/" << r.line;
        ASSERT_EQ(l.abschluss().size(), 2);
        EXPECT_EQ(l.abschluss()[0],
                  textAt(r.summaryPage, r.summaryY, QStringLiteral("Es wurde insgesamt 1 Vertrag analysiert")));
        // The closing rule stays on the summary's page even when it falls below the limit: with 56
        // lines it stands at 6118 + 236 = 6354, past 6128.
        EXPECT_EQ(l.abschluss()[1], ruleAt(r.summaryPage, r.summaryY + 236));
        EXPECT_EQ(l.seiten(), r.summaryPage + 1);
    }
}

// --- the window ------------------------------------------------------------------------

namespace {

// Clicks a button of the modal window as soon as the loop runs.
void clickLater(QPushButton *button)
{
    // The timer fires only once an event loop runs, so this must be called before the modal call
    // it is meant to end. Passing the button as context drops the click if the button is destroyed
    // first.
    QTimer::singleShot(0, button, [button] { button->click(); });
}

// Shows a log window once and closes it with OK, leaving it ready for Drucken(). The member order
// matters, because both paths are built from the directory declared above them. The print dialog
// callback captures this object, so it must stay where it was constructed.
struct PdfLog {
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("protokoll.pdf"));
    QString importFile = dir.filePath(QStringLiteral("import.qzx"));
    TfrmAnalyseProtokoll *window = new TfrmAnalyseProtokoll;
    int dialogs = 0;
    QString jobTitle;

    explicit PdfLog(const QStringList &lines)
    {
        QFile f(importFile);
        // An EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        frmAnalyseProtokoll = window;
        // Stands in for the print dialog: it counts the calls, notes the job title already set on
        // the printer, redirects the output to the PDF and accepts.
        window->Druckdialog = [this](QPrinter &printer, QWidget *) {
            ++dialogs;
            jobTitle = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        clickLater(window->btnOK);
        window->Zeige_Protokoll(QStringLiteral("Importprotokoll vom "), {importFile, QStringLiteral("weitere")}, lines,
                                QDateTime(QDate(2026, 2, 1), QTime(10, 30, 0)));
    }
    ~PdfLog() { delete window; }

    // Rules carry no text, so they are left out; the headings, log lines and summary keep their
    // print order.
    QStringList printedTexts() const
    {
        QStringList out;
        for (const DruckElement &e : window->LetzterDruck().elemente)
            if (e.art != DruckElement::Art::Linie)
                out << e.text;
        return out;
    }
};

} // namespace

// No click is queued here, so a modal loop started by mistake would hang the test. The title is
// set even though the window stays closed.
TEST(AnalyseProtokollFenster, NoLinesNoWindow)
{
    TfrmAnalyseProtokoll w;
    EXPECT_EQ(
        w.Zeige_Protokoll(QStringLiteral("Exportprotokoll vom "), {}, {}, QDateTime(QDate(2026, 2, 1), QTime(10, 30))),
        qz::ModalResult::Cancel);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportprotokoll vom 01.02.2026 10:30:00"));
}

TEST(AnalyseProtokollFenster, ShowsTheLinesModally)
{
    TfrmAnalyseProtokoll w;
    w.Anzahl_Vertraege = 5;
    clickLater(w.btnOK);
    EXPECT_EQ(w.Zeige_Protokoll(QStringLiteral("Exportprotokoll vom "), {QStringLiteral("a.xml")},
                                {QStringLiteral("eins"), QStringLiteral("zwei")},
                                QDateTime(QDate(2026, 2, 1), QTime(10, 30))),
              qz::ModalResult::Ok);
    EXPECT_EQ(w.mProtokoll->toPlainText(), QStringLiteral("eins\nzwei"));
    EXPECT_TRUE(w.mProtokoll->isReadOnly());
    // The count set before the call is back at 0 when it returns, so a print made afterwards
    // reports 0 contracts.
    EXPECT_EQ(w.Anzahl_Vertraege, 0);
}

TEST(AnalyseProtokollFenster, PrintsToPdfOnTheScheme)
{
    QStringList lines;
    // The prefix adds 11 to 13 characters to the 119 of the words. Each entry is thus 130 to 132
    // long and wraps into two lines, giving the 300 printed lines checked below.
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("Vertrag %1: ").arg(i + 1) + words(12, 9); // 119 characters: two print lines each
    PdfLog log(lines);
    qz::test::RecordingDialogs dialogs;
    ASSERT_TRUE(log.window->Drucken());
    EXPECT_EQ(log.dialogs, 1);
    EXPECT_EQ(log.jobTitle, QStringLiteral("Tarnholt-Quendra Administration: Import-Analyse-Protokoll"));
    EXPECT_TRUE(QFile(log.pdf).size() > 0);
    EXPECT_TRUE(frmDruckverlauf.isNull()); // released after the job
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const TfrmAnalyseProtokoll::Druckergebnis &d = log.window->LetzterDruck();
    EXPECT_FALSE(d.abgebrochen);
    EXPECT_EQ(d.gedruckteZeilen, 300);
    const QStringList texts = log.printedTexts();
    EXPECT_EQ(texts.first(), QStringLiteral("Tarnholt-Quendra Administration"));
    EXPECT_EQ(texts[1],
              QStringLiteral("Analyseprotokoll: ausgewählte Vertragsdaten importieren vom 01.02.2026 10:30:00"));
    // Two files were handed to the window, but only the first is named in the heading.
    EXPECT_EQ(texts[2], QStringLiteral("Importdatei: ") + log.importFile);
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("Dateidatum: ")));
    // The file is written while the test runs, so only the length of the date is compared; the
    // pattern text serves as a ruler.
    EXPECT_EQ(texts[3].size(), QStringLiteral("Dateidatum: dd.mm.yyyy - hh:nn:ss").size());
    EXPECT_EQ(texts.last(), QStringLiteral("Es wurden insgesamt 0 Verträge analysiert"));

    // every element at the left margin of 2 cm; pages follow each other
    QPrinter probe(QPrinter::HighResolution);
    // The margin depends on the resolution of the printer in use, so it is computed from a second
    // high-resolution printer instead of being fixed at 472.
    const int cm = static_cast<int>(std::lround(probe.logicalDpiX() / 2.54));
    int page = 0;
    for (const DruckElement &e : d.elemente) {
        EXPECT_EQ(e.x, 2 * cm);
        EXPECT_GE(e.seite, page);
        page = e.seite;
    }
    EXPECT_GT(d.seiten, 1);
    EXPECT_EQ(d.seiten, page + 1);
}

TEST(AnalyseProtokollFenster, CancelAskedAndNoContinues)
{
    PdfLog log({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    qz::test::RecordingDialogs dialogs;
    dialogs.answers << qz::ModalResult::No;
    // Must be queued after the log window has been shown: that modal loop would otherwise run the
    // timer while no progress window exists. Here it fires during Drucken(), when the pointer is
    // set.
    QTimer::singleShot(0, [] { frmDruckverlauf->btnCancel->click(); });
    ASSERT_TRUE(log.window->Drucken());
    // Exactly one question is expected, so answering No also has to withdraw the request;
    // otherwise it would be asked again before the third line.
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Möchten Sie den Druckvorgang abbrechen?")});
    EXPECT_EQ(dialogs.messages.first().type, qz::MessageType::Confirmation);
    EXPECT_FALSE(log.window->LetzterDruck().abgebrochen);
    EXPECT_EQ(log.window->LetzterDruck().gedruckteZeilen, 3);
    EXPECT_EQ(log.printedTexts().last(), QStringLiteral("Es wurden insgesamt 0 Verträge analysiert"));
}

TEST(AnalyseProtokollFenster, CancelAndYesEndsWithoutSummary)
{
    PdfLog log({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    qz::test::RecordingDialogs dialogs;
    dialogs.answers << qz::ModalResult::Yes;
    QTimer::singleShot(0, [] { frmDruckverlauf->btnCancel->click(); });
    // Drucken() returns true for a job broken off halfway as well. Only the abgebrochen flag tells
    // it apart from a complete one, whereas a rejected print dialog gives false.
    ASSERT_TRUE(log.window->Drucken());
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(log.window->LetzterDruck().abgebrochen);
    EXPECT_EQ(log.window->LetzterDruck().gedruckteZeilen, 1); // the question came before the second line
    EXPECT_EQ(log.printedTexts().last(), QStringLiteral("eins"));
}

TEST(AnalyseProtokollFenster, CancelledPrintDialogPrintsNothing)
{
    TfrmAnalyseProtokoll w;
    w.Druckdialog = [](QPrinter &, QWidget *) { return false; };
    EXPECT_FALSE(w.Drucken());
    EXPECT_TRUE(frmDruckverlauf.isNull());
    EXPECT_FALSE(w.LetzterDruck().gedruckt);
}

TEST(Druckverlauf, CaptionAndCancelFlag)
{
    QPrinter printer;
    printer.setDocName(QStringLiteral("Auftrag"));
    TfrmDruckverlauf w;
    w.Anzeigen(&printer);
    EXPECT_TRUE(w.isVisible());
    // The expected title takes the name from the printer itself, so the test does not depend on
    // which printers are installed.
    EXPECT_EQ(w.windowTitle(), printer.printerName() + QStringLiteral(" : Auftrag"));
    // the bar over the window's width, the button centred below it
    EXPECT_GE(w.pbDruck->width(), 540);
    EXPECT_GT(w.btnCancel->y(), w.pbDruck->geometry().bottom());
    EXPECT_NEAR(w.btnCancel->geometry().center().x(), w.width() / 2, 2);
    // Rejecting only raises the Abbruch flag and leaves the window open, since the print job still
    // has to ask whether to stop.
    w.reject(); // Esc is the cancel button
    EXPECT_TRUE(w.Abbruch);
    EXPECT_TRUE(w.isVisible());
}
