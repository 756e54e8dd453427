// The window of step 3 of the derivation on a small group: the run starts
// after the window shows and fills both trees and the tables; a lookup
// error keeps the zones before it and does not let the window report step 3
// as done; the trees show in views that follow each other; the protocol
// prints to PDF.

#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt3.h"
#include "landvalues/ui/brwbaumansicht.h"
#include "landvalues/ui/tform_brwableitunganpassungenberechnen.h"
#include "lookup/nachschlagetabellen.h"
#include "tests/landvalues/anpassungsdaten.h"
#include "tests/support/recordingdialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::brw;

namespace {

// The fixture owns two trees, a failing or working lookup and the step 3 window, which gets
// pointers to the trees and its callbacks here. A test starts the calculation by showing the
// window and waiting, or by calling Berechne_Anpassungen itself. It then compares the outputs of
// the run: the trees, the WERT_NEU column and the protocol text in Memo1. The lookup reads the
// flag fehler at the time of each call, so a test may set it after construction.
class AnpassungenFenster : public test::Anpassungsdaten
{
protected:
    // The trees take their column counts from TBRWAbleitungSchritt3, the step that fills them;
    // modul and dm come from the base class and so exist before the window is built.
    AnpassungenFenster()
        : vertraege(TBRWAbleitungSchritt3::kSpaltenVertraege)
        , bodenrichtwerte(TBRWAbleitungSchritt3::kSpaltenBRW)
        , fenster(modul, *dm)
    {
        // The zones have to be in the database before a run. Tests address A as zone 10 and B as
        // zone 11, whose WERT_NEU is 5 until a run reaches it.
        zonen_mit_verkaeufen();
        fenster.Gruppen_ID = 901;
        fenster.Baum_Vertraege = &vertraege;
        fenster.Baum_Bodenrichtwerte = &bodenrichtwerte;
        // The coefficient returned is the value asked for, so the results follow from the
        // fixture's own numbers and no real table is needed.
        fenster.Nachschlag = [this] {
            TAnpassungsnachschlag n;
            n.Koeffizient = [this](const QString &, const QString &, const QString &, double w) {
                // The error depends on one particular value, so with fehler set the run fails part
                // of the way through, after zone A, and not at its first lookup.
                if (w == 99 && fehler)
                    throw EIndexErmittlung(QStringLiteral("Tabelle fehlt"));
                return w;
            };
            return n;
        };
        // what an earlier run left in the trees
        vertraege.Anhaengen(nullptr, std::make_unique<TBRWNodeData>());
    }

    // Reduces a tree to one text per top node, its name and its number of children: zone A with
    // one sale reads "A:1". The list keeps the tree's order, so a comparison checks the order of
    // the zones as well.
    static QStringList zonen(const BRWAbleitungsbaum &b)
    {
        QStringList l;
        for (int i = 0; i < b.Anzahl_Oben(); ++i)
            l << QStringLiteral("%1:%2").arg(b.Oben(i)->Daten()->Get_Bezeichnung()).arg(b.Oben(i)->Anzahl_Kinder());
        return l;
    }
    // Reads the adjusted price back from the table, not from the tree, to prove that the run has
    // stored it. A NULL or missing row would read as 0.
    double wert_neu(int zone)
    {
        return scalar(QStringLiteral("SELECT WERT_NEU FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=%1").arg(zone))
            .toDouble();
    }
    // The pages of the printed protocol and whether they stand upright.
    std::pair<int, bool> drucke(const QString &datei)
    {
        // Returning true plays the part of an accepted printer choice; the output is turned into a
        // PDF file, so no dialog and no printer is involved.
        fenster.Drucker_Waehlen = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(datei);
            return true;
        };
        fenster.Drucke_Protokoll();
        QFile f(datei);
        // Without a file the caller gets zero pages, which fails its comparison.
        if (!f.open(QIODevice::ReadOnly))
            return {0, false};
        const QByteArray pdf = f.readAll();
        // Latin-1 turns each byte into one character, so the compressed parts of the PDF cannot
        // disturb the search. The first MediaBox found decides the orientation.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                              .match(QString::fromLatin1(pdf));
        // The line break in the pattern keeps "/Type /Pages", the node of the page tree, out of
        // the count. Upright means width below height, for example a box of 595 by 842.
        return {static_cast<int>(pdf.count("/Type /Page\n")),
                m.hasMatch() && m.captured(1).toDouble() < m.captured(2).toDouble()};
    }
    // The text of a PDF (pdftotext of poppler-utils); none without the tool.
    static QStringList pdf_text(const QString &datei)
    {
        // An empty list tells the callers to skip their checks of the text, so the test also runs
        // on machines without the tool.
        const QString werkzeug = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (werkzeug.isEmpty())
            return {};
        QProcess p;
        p.start(werkzeug, {QStringLiteral("-layout"), datei, QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList zeilen;
        // Blank lines and outer spaces are dropped, so an index counts lines of text whatever the
        // spacing on the page.
        for (const QString &z : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                zeilen << z.trimmed();
        return zeilen;
    }

    // Collects the texts of messages for comparison; an empty list means that the run reported
    // nothing.
    test::RecordingDialogs dialogs;
    bool fehler = false;
    // The trees are declared before the window that points to them. Members are destroyed in
    // reverse order, so the window goes first.
    BRWAbleitungsbaum vertraege;
    BRWAbleitungsbaum bodenrichtwerte;
    TForm_BRWAbleitungAnpassungenBerechnen fenster;
};

} // namespace

TEST_F(AnpassungenFenster, RunsAfterShowingAndFillsTreesAndTables)
{
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("BRW-Ableitung angepasste Kaufpreise"));
    EXPECT_EQ(fenster.Button_OK->text(), QStringLiteral("&S&chließen"));
    EXPECT_TRUE(fenster.Button_Cancel->isHidden());
    EXPECT_TRUE(fenster.BitBtn_Std_Help->isHidden());
    EXPECT_EQ(fenster.SpeedButton1->toolTip(), QStringLiteral("Meldungen ausdrucken"));
    fenster.show();
    // Showing the window does not run the calculation itself; the run needs the event loop, which
    // has not turned yet.
    EXPECT_FALSE(fenster.Lauf_beendet());
    QElapsedTimer uhr;
    uhr.start();
    // Processing events lets the delayed start fire. The limit of 20 seconds turns a hanging run
    // into a failed assertion, and the short sleep keeps the loop from using the processor fully.
    while (!fenster.Lauf_beendet() && uhr.elapsed() < 20000) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    // Stops here on an unfinished run, because the checks below reach into nodes that only a
    // finished run guarantees; the recorded messages tell why it failed.
    ASSERT_TRUE(fenster.Lauf_beendet()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(fenster.Button_OK->isEnabled());
    EXPECT_TRUE(fenster.ProgressBar1->isHidden());
    EXPECT_TRUE(fenster.ProgressBar2->isHidden());
    // The node added in the constructor must be gone, or the list would hold another entry. Zone B
    // has a sale but no previous value, hence B:1 here and B:0 in the second tree.
    EXPECT_EQ(zonen(vertraege), (QStringList {QStringLiteral("A:1"), QStringLiteral("B:1")}));
    EXPECT_EQ(zonen(bodenrichtwerte), (QStringList {QStringLiteral("A:1"), QStringLiteral("B:0")}));
    EXPECT_EQ(vertraege.Oben(0)->Kind(0)->Daten_als<TVertragAnpassungNodeData>()->Kaufpreis_angepasst, 159);
    EXPECT_EQ(bodenrichtwerte.Oben(0)->Kind(0)->Daten_als<TBRWAnpassungNodeData>()->Wert_Neu, 208);
    EXPECT_DOUBLE_EQ(wert_neu(10), 159);
    // 5 is the value from before the run, so any other number shows that zone B was calculated
    // too.
    EXPECT_NE(wert_neu(11), 5);
    const QStringList prot = fenster.Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(prot.first(), QStringLiteral("*** BRW-Nr.:          A ***"));
    EXPECT_TRUE(prot.contains(QStringLiteral("*** BRW-Nr.:          B ***")));
    // with QZ_BILDER naming a folder, the window after its run is saved there
    if (const QString bilder = qEnvironmentVariable("QZ_BILDER"); !bilder.isEmpty())
        fenster.grab().save(bilder + QStringLiteral("/brwableitung_anpassungen.png"));
    fenster.Button_OK->click();
    // After a complete run the window reports 1; the tests below show 0 for a run that failed or
    // was closed early.
    EXPECT_EQ(fenster.result(), 1);
}

TEST_F(AnpassungenFenster, ALookupErrorKeepsTheZonesBeforeItAndStep3NotDone)
{
    fehler = true;
    EXPECT_FALSE(fenster.Berechne_Anpassungen());
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Tabelle fehlt")});
    EXPECT_TRUE(fenster.Button_OK->isEnabled());
    // Progress bars stay after an error, while a successful run hides them. isHidden is asked
    // because this window is not shown, so isVisible would be false in either case.
    EXPECT_FALSE(fenster.ProgressBar1->isHidden());
    // Zone B is missing altogether, not present without children: the trees hold just what was
    // finished before the error.
    EXPECT_EQ(zonen(vertraege), QStringList {QStringLiteral("A:1")});
    EXPECT_EQ(zonen(bodenrichtwerte), QStringList {QStringLiteral("A:1")});
    EXPECT_DOUBLE_EQ(wert_neu(10), 159);
    EXPECT_DOUBLE_EQ(wert_neu(11), 5);
    // Even an explicit request for 1 is turned into 0, so the caller cannot take step 3 as done
    // after a failed run.
    fenster.done(1);
    EXPECT_EQ(fenster.result(), 0);
}

TEST_F(AnpassungenFenster, ClosingDuringTheRunClosesAfterItsEndWithoutStep3Done)
{
    fenster.show();
    // Stops the delayed start, so the direct call below is the one run of this test.
    fenster.Timer1->stop();
    // The zero timer fires when events are next processed, which happens inside the calculation.
    // The lambda therefore runs in the middle of it, as a click of the user would.
    QTimer::singleShot(0, &fenster, [this] {
        EXPECT_TRUE(fenster.Laeuft());
        EXPECT_FALSE(fenster.Button_OK->isEnabled());
        fenster.close();
    });
    // The close request does not abort the calculation: it runs to its end and returns true, its
    // values are stored, and the window then closes with result 0.
    EXPECT_TRUE(fenster.Berechne_Anpassungen());
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(fenster.result(), 0);
    EXPECT_DOUBLE_EQ(wert_neu(10), 159);
}

TEST_F(AnpassungenFenster, TheTreesShowInViewsThatFollowEachOther)
{
    // A second step object works on the same trees as the window and sets their columns. Object
    // type 4 is set before the views are connected and type 1 afterwards, so both the taking over
    // of a state and its later change are covered.
    TBRWAbleitungSchritt3 schritt3(vertraege, bodenrichtwerte, modul, *dm);
    schritt3.Setze_Objektart(4, true);
    QWidget seite;
    auto *l = new QVBoxLayout(&seite);
    auto *oben = new QTreeView(&seite);
    auto *unten = new QTreeView(&seite);
    l->addWidget(oben);
    l->addWidget(unten);
    Verbinde_Baumansicht(*oben, vertraege);
    Verbinde_Baumansicht(*unten, bodenrichtwerte);
    EXPECT_TRUE(oben->isColumnHidden(15));
    EXPECT_FALSE(oben->isColumnHidden(21));
    ASSERT_TRUE(fenster.Berechne_Anpassungen());
    schritt3.Setze_Objektart(1, true);
    schritt3.Setze_Spaltentitel();
    EXPECT_FALSE(oben->isColumnHidden(15));
    EXPECT_TRUE(oben->isColumnHidden(21));
    // The counts in the title fit the run, which put two zones with one sale each into the upper
    // tree; the title is therefore set after it.
    EXPECT_EQ(oben->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("BRW-Nr. (#2/2)"));

    // a sale chosen above chooses its zone below; a zone expanded below
    // expands its namesake above
    const QModelIndex a = vertraege.index(0, 0);
    oben->setCurrentIndex(vertraege.index(0, 1, a));
    // The current cell may lie in another column, so the comparison goes by the first cell of its
    // row.
    EXPECT_EQ(unten->currentIndex().siblingAtColumn(0), bodenrichtwerte.index(0, 0));
    unten->expand(bodenrichtwerte.index(0, 0));
    EXPECT_TRUE(oben->isExpanded(a));
    unten->collapse(bodenrichtwerte.index(0, 0));
    EXPECT_FALSE(oben->isExpanded(a));
    // Expanding everything at once has to reach the other view as well, not just the opening of a
    // single node.
    oben->expandAll();
    EXPECT_TRUE(unten->isExpanded(bodenrichtwerte.index(0, 0)));
    EXPECT_EQ(vertraege.data(vertraege.index(0, 3, a), Qt::DisplayRole).toString(), QStringLiteral("159,00"));
    if (const QString bilder = qEnvironmentVariable("QZ_BILDER"); !bilder.isEmpty()) {
        seite.resize(900, 400);
        seite.show();
        // Columns are fitted to their contents so that the saved picture shows the values in full.
        for (QTreeView *t : {oben, unten})
            for (int i = 0; i < t->model()->columnCount(); ++i)
                t->resizeColumnToContents(i);
        seite.grab().save(bilder + QStringLiteral("/brwableitung_schritt3.png"));
    }
}

TEST_F(AnpassungenFenster, PrintsTheProtocol)
{
    QTemporaryDir temp;
    // with QZ_BILDER naming a folder, the printed protocols are kept there
    const QString bilder = qEnvironmentVariable("QZ_BILDER");
    const QDir ordner(bilder.isEmpty() ? temp.path() : bilder);
    // an empty protocol: the heading, the date line and the rule on one page
    EXPECT_EQ(drucke(ordner.filePath(QStringLiteral("leer.pdf"))), std::make_pair(1, true));
    EXPECT_GT(QFile(ordner.filePath(QStringLiteral("leer.pdf"))).size(), 0);
    if (const QStringList t = pdf_text(ordner.filePath(QStringLiteral("leer.pdf"))); !t.isEmpty()) {
        // The drawn rule has no text and blank lines are dropped, so heading and date remain. The
        // check stops the test before t[1] could reach past the end.
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0], QStringLiteral("Protokoll: Tarnholt-Quendra BRW-Ableitung: Automatische Anpassung an BRW"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Datum: \\d\\d\\.\\d\\d\\.\\d{4} - \\d\\d:\\d\\d:\\d\\d$"))
                        .match(t[1])
                        .hasMatch())
            << t[1].toStdString();
    }
    // 120 lines are more than one page holds, which forces a page break.
    for (int i = 0; i < 120; ++i)
        fenster.Memo1->appendPlainText(QStringLiteral("Vertrag: %1/2011 wird angepasst.").arg(i));
    const auto [seiten, hochkant] = drucke(ordner.filePath(QStringLiteral("lang.pdf")));
    // Where a page breaks depends on the font, so two or three pages are accepted.
    EXPECT_GE(seiten, 2);
    EXPECT_LE(seiten, 3);
    EXPECT_TRUE(hochkant);
    if (const QStringList t = pdf_text(ordner.filePath(QStringLiteral("lang.pdf"))); !t.isEmpty()) {
        // The first line appears once and the last line ends the text, so the page break neither
        // repeats the beginning nor cuts off the end.
        EXPECT_EQ(t.count(QStringLiteral("Vertrag: 0/2011 wird angepasst.")), 1);
        EXPECT_EQ(t.last(), QStringLiteral("Vertrag: 119/2011 wird angepasst."));
    }
    // cancelled: nothing printed
    fenster.Drucker_Waehlen = [](QPrinter &) { return false; };
    fenster.Drucke_Protokoll();
}
