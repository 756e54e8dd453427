// The window of the market report output: the proposed file, the two
// modes, the type boxes, cancelling before and during a run, the Word run
// through the window and the workbook with the question before an existing
// file is replaced.

#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "documents/tutilsword_protokoll.h"
#include "lookup/arbeitsmappe.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/ui/gmb_chartzeichner.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "platform/firebird/transaction.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numeric>

using namespace qz;

namespace {

// Fixture for the window tests: a database with one report, its entry tree and a window whose ways
// out to Word and to other programs are replaced by recorders. A test adds its entries, calls
// laden(), builds a window with fenster() and then reads log, geoeffnet, the dialog texts and the
// files in ordner. baum holds on to modul, so modul has to stay declared before it.
class Fenster : public test::EintragsDB
{
protected:
    QTemporaryDir ordner;
    test::Testanmeldung anmeldung {false};
    test::Testeinstellungen einstellungen;
    TDM_Grundstuecksmarktbericht modul {dienst};
    TInhaltsverzeichnis baum {dienste, modul};
    // log takes the lines that the Word recorder writes, geoeffnet the paths the window wants to
    // open. Both live in the fixture because the callbacks set in fenster() write to them for as
    // long as a window exists.
    QStringList log, geoeffnet;
    // the settings are read in the attachment's own transaction
    fb::Transaction standard {db.get(), fb::TransactionOptions::editing()};

    Fenster()
    {
        // The connection keeps only a pointer to standard. As the last member, standard is already
        // constructed when this body runs and is the first to be destroyed.
        db->setDefaultTransaction(&standard);
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB 2023', 2023, 1)"));
        baum.Set_ID_GMB(1);
        baum.Set_Jahr(2023);
        baum.Set_Anzahl(1);
        // The colon and the blank are here on purpose: neither may reach the proposed file name,
        // which turns "Bericht: 2023" into "Bericht__2023".
        baum.Set_Bezeichnung(QStringLiteral("Bericht: 2023"));
    }

    // Reads the tree from the database in a transaction of its own. A test calls it after its
    // eintrag() calls, since an entry inserted later would not be in baum.
    void laden()
    {
        auto t = dienst.Create_IBTransaction();
        t->start();
        baum.Laden(*t);
        t->commit();
    }

    // Builds a window that is ready to show but not shown: art 0 writes the Word document, art 1
    // the workbook of the selection results. The callbacks capture the fixture, so the window must
    // not outlive it. They are set before show(), and a test may still replace one before it
    // starts the run.
    std::unique_ptr<TFormGMBTexterzeugung> fenster(int art)
    {
        auto f = std::make_unique<TFormGMBTexterzeugung>(nullptr, dienste, einstellungen, anmeldung);
        f->Ausgabeart = art;
        f->Inhaltsverzeichnis = &baum;
        f->Einstellungen_Lesen = [this] {
            GMB_Ausgabeeinstellungen e;
            // This folder does not exist yet in the temporary directory. The Word test relies on
            // that when it checks that a run fills it with the templates.
            e.Pfad_Textvorlagen = ordner.filePath(QStringLiteral("Vorlagen/"));
            e.Pfad_Statistiken = ordner.path() + u'/';
            e.Pfad_Temp = ordner.path() + u'/';
            e.Benutzer = QStringLiteral("Meier");
            e.Word_Starten = false;
            return e;
        };
        // Each call makes a new recorder and hands its ownership to the window. All of them append
        // to the same log, so the order of the Word commands can be checked after the recorder
        // itself is gone.
        f->Word_Erzeugen = [this] {
            auto w = std::make_unique<documents::TUtilsWord_Protokoll>();
            w->Mitschrift = &log;
            return w;
        };
        // Notes the path and reports success without opening anything. An empty geoeffnet
        // therefore proves that the window did not ask for the file to be opened.
        f->Dokument_Oeffnen = [this](const QString &d) {
            geoeffnet << d;
            return true;
        };
        return f;
    }

    // with QZ_LAYOUT_BILDER the window's picture (scripts/screenshot.sh)
    static void bild(QWidget &w, const QString &name)
    {
        // An unset or empty variable skips the picture, so an ordinary run leaves nothing behind.
        if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
            w.grab().save(o + u'/' + name + QStringLiteral(".png"));
    }
};

// Covers what the window shows before a run, first for the Word mode and then for the workbook
// mode. Neither window starts a run, so the tree stays unloaded here.
TEST_F(Fenster, ProposedFilesCaptionsAndTheTypeBoxes)
{
    auto f = fenster(0);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Texterzeugung Grundstücksmarktbericht"));
    // The field may hold the platform's own separators, so the path is turned back to slashes
    // before comparing. The name is made of user, kind of output and title, with one underscore
    // each for the colon and the blank of "Bericht: 2023".
    EXPECT_EQ(QDir::fromNativeSeparators(f->Ed_DateiPfadName->text()),
              ordner.path() + QStringLiteral("/Meier_Grundstücksmarktbericht_Bericht__2023.docx"));
    EXPECT_EQ(f->Dateifilter(), QStringLiteral("Word Dokumente (*.doc *.docx)"));
    // the developer's options stay hidden on the designed window
    EXPECT_FALSE(f->CB_SchreibeTyp1->isVisible());
    EXPECT_FALSE(f->Memo1->isVisible());
    EXPECT_TRUE(f->Button_OK_Neu->isVisible());
    bild(*f, QStringLiteral("TFormGMBTexterzeugung"));
    // With all four types off there is nothing to write and the start button is disabled; a single
    // type is enough to enable it again.
    for (QCheckBox *b : {f->CB_SchreibeTyp1, f->CB_SchreibeTyp2, f->CB_SchreibeTyp3, f->CB_SchreibeTyp4})
        b->setChecked(false);
    EXPECT_FALSE(f->Button_OK_Neu->isEnabled());
    f->CB_SchreibeTyp3->setChecked(true);
    EXPECT_TRUE(f->Button_OK_Neu->isEnabled());
    // Enlarging the window beyond its designed size is what brings the hidden options into view.
    f->resize(700, 600);
    EXPECT_TRUE(f->CB_SchreibeTyp1->isVisible());
    // cancelling before a run closes at once, without a question
    f->Button_Cancel_Neu->click();
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
    EXPECT_TRUE(dialoge.messages.isEmpty());

    // A second window on the same tree: only Ausgabeart differs, and with it the title, the first
    // line and the extension of the proposed file.
    auto x = fenster(1);
    x->show();
    EXPECT_EQ(x->windowTitle(), QStringLiteral("Texterzeugung Selektionsergebnisse"));
    EXPECT_TRUE(x->Lb_Zeile1->text().contains(QStringLiteral("Dokument der Selektionsergebnisse")));
    EXPECT_EQ(QDir::fromNativeSeparators(x->Ed_DateiPfadName->text()),
              ordner.path() + QStringLiteral("/Meier_Selektionsergebnisse_Bericht__2023.xlsx"));
    bild(*x, QStringLiteral("TFormGMBTexterzeugung_Selektionsergebnisse"));
}

TEST_F(Fenster, TheWordRunAsksBeforeItStops)
{
    // Three entries are needed to see where the run stops: the second is still written, the third
    // must not be.
    eintrag(1, {}, 1, QStringLiteral("Vorwort"), 0);
    eintrag(1, {}, 2, QStringLiteral("Zweites"), 0);
    eintrag(1, {}, 3, QStringLiteral("Drittes"), 0);
    laden();
    auto f = fenster(0);
    f->show();
    // the question comes while the first entry is written; Yes stops the run
    // once the entry being written is done
    dialoge.answers = {ModalResult::Yes};
    // Takes the value of Laeuft() at the moment of the click. Without it the test could pass on a
    // click before the run, which closes the window without a question.
    bool gefragt = false;
    // The capture copies the recorder's factory before the assignment replaces it. Calling
    // f->Word_Erzeugen inside the lambda instead would call the lambda itself without end.
    f->Word_Erzeugen = [&, vorher = f->Word_Erzeugen] {
        // A timer of zero fires when events are next processed. The run has not returned by then,
        // so the click reaches the window only because the run handles events between its steps.
        // With the window as context the timer is dropped if the window goes first.
        QTimer::singleShot(0, f.get(), [&] {
            gefragt = f->Laeuft();
            f->Button_Cancel_Neu->click();
        });
        return vorher();
    };
    // The click returns only when the run has ended, so the checks below can follow without
    // waiting.
    f->Button_OK_Neu->click();
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(dialoge.texts().value(0), QStringLiteral("Möchten Sie die Texterzeugung wirklich abbrechen?"));
    EXPECT_EQ(log.filter(QStringLiteral("FileSaveAs")).size(), 0);
    // indexOf compares whole log lines and gives -1 for a missing one. Greater than 0 also demands
    // that something was logged before the second entry.
    EXPECT_GT(log.indexOf(QStringLiteral("Insert Zweites")), 0);
    EXPECT_EQ(log.indexOf(QStringLiteral("Insert Drittes")), -1);
    // The order matters: the abandoned document is marked as unchanged first, and only then is
    // Word told to exit.
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList {QStringLiteral("SetDocumentDirty 0"), QStringLiteral("FileExit 1")}));
    EXPECT_FALSE(f->isVisible());
    // the shipped templates were put into the empty template folder
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath(QStringLiteral("Vorlagen/GMB_gesamt.docx"))));
}

TEST_F(Fenster, TheWorkbookIsWrittenAndAnExistingFileOnlyAfterTheQuestion)
{
    // The setting is read from the database, not from the structure that fenster() supplies, so it
    // has to be stored before the run.
    ausfuehren(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (9001, "
                              "'DATENANALYSE', 'EXCEL_STARTEN', '0')"));
    vertrag(1, 2023, 1000, 100000);
    // The profile's number is handed to the entry below, which ties the entry to the profile that
    // the workbook evaluates.
    const int p = profil(QStringLiteral("P"));
    eintrag(1, {}, 1, QStringLiteral("Umsätze"), 1, p);
    laden();
    auto f = fenster(1);
    f->show();
    const QString datei = ordner.filePath(QStringLiteral("mappe.xlsx"));
    f->Ed_DateiPfadName->setText(datei);
    // Return in the file name starts the run
    f->activateWindow();
    // The key is sent to the field itself, with the window active and the field focused as it
    // would be for a user.
    f->Ed_DateiPfadName->setFocus();
    QTest::keyClick(f->Ed_DateiPfadName, Qt::Key_Return);
    // One entry gives four sheets, and comparing the lists checks their order as well as their
    // names.
    EXPECT_EQ(lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {QStringLiteral("SK_Umsätze"), QStringLiteral("3_Umsätze"), QStringLiteral("2_Umsätze"),
                            QStringLiteral("1_Umsätze")}));
    EXPECT_TRUE(geoeffnet.isEmpty())
        << geoeffnet.join(u'|').toStdString(); // EXCEL_STARTEN "0": the file is the only result
    EXPECT_FALSE(f->isVisible());
    // the end names the file
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Die Selektionsergebnisse wurden gespeichert unter:\n\n")
                                            + QDir::toNativeSeparators(datei)});
    // Forgets the closing message of the first run, so that the first text below is the question
    // of the second window.
    dialoge.messages.clear();
    // No to the question writes nothing
    QFile::resize(datei, 5);
    // The file was just cut to five bytes. Any writing would change that size, so the size alone
    // shows whether No was respected.
    auto g = fenster(1);
    g->show();
    g->Ed_DateiPfadName->setText(datei);
    dialoge.answers = {ModalResult::No};
    g->Button_OK_Neu->click();
    // value(0) gives an empty string when no dialog appeared, so a missing question fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(dialoge.texts().value(0),
              QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben werden?").arg(datei));
    EXPECT_EQ(QFileInfo(datei).size(), 5);
}

TEST(GMB_Chartzeichner, EveryKindOfChartBecomesAPicture)
{
    QTemporaryDir ordner;
    GMB_Chartzeichner z;
    // One case for each kind of chart, the last one with a data table below it. That case also has
    // a value with thousands point and decimal comma ("2.500,5") and an empty field where a series
    // lacks a year.
    const struct {
        int typ, reihen;
        bool tabelle;
        // Fields end with ";" and rows with "#". With reihen 1 the first row holds the column
        // labels and the next ones the values, as in "2021;2022;2023;#10;12;15;#". With 2 each row
        // is a label and its value, as in "Acker;4;#".
        const char *daten;
    } faelle[] = {{gmb::Diagramm::Saeulen_3D, 1, false, "2021;2022;2023;#10;12;15;#"},
                  {gmb::Diagramm::Torte_3D, 2, false, "Acker;4;#Wald;6;#"},
                  {gmb::Diagramm::Linien_Punkte, 1, true, " Jahr;2022;2023;#Neubau ;2.500,5;3.000;#Weiter ;;2.000;#"}};
    int n = 0;
    for (const auto &f : faelle) {
        gmb::Diagramm d;
        d.Typ = f.typ;
        d.Reihen_In = f.reihen;
        d.Datentabelle = f.tabelle;
        d.Daten = QString::fromUtf8(f.daten);
        d.Titel = QStringLiteral("Titel");
        const QString datei = ordner.filePath(QStringLiteral("d%1.png").arg(++n));
        // Without a picture the checks on its size would say nothing, so the test ends here.
        ASSERT_TRUE(z.Zeichnen(d, datei)) << f.daten;
        const QImage bild(datei);
        EXPECT_EQ(bild.width(), z.Breite);
        // the data table adds its rows below the chart
        EXPECT_EQ(bild.height() > z.Hoehe, f.tabelle);
        if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
            bild.save(o + QStringLiteral("/GMB_Diagramm_%1.png").arg(n));
    }
    // A chart without data is refused by the return value, which a caller has to look at before it
    // uses the file.
    gmb::Diagramm leer;
    EXPECT_FALSE(z.Zeichnen(leer, ordner.filePath(QStringLiteral("leer.png"))));
}

// Column labels that the chart's own axis would shorten ("Individueller
// Wohnu...") stand whole, broken between their words where they must.
TEST(GMB_Chartzeichner, ColumnLabelsStandWhole)
{
    QTemporaryDir ordner;
    GMB_Chartzeichner z;
    int n = 0;
    // In the first case the middle column has no value ("26;;60"), yet its label is still expected
    // below the axis.
    for (const char *daten : {"Individueller Wohnungsbau;Gewerbe- und Industriegebäude;Sonstige;#26;;60;#",
                              "Wohnbauland;Gewerbliches Bauland;Bauerwartungsland;Rohbauland;#10;12;15;8;#",
                              "2021;2022;2023;#10;12;15;#"}) {
        gmb::Diagramm d;
        d.Typ = gmb::Diagramm::Saeulen_3D;
        d.Reihen_In = 1;
        d.Daten = QString::fromUtf8(daten);
        d.Titel = QStringLiteral("Umsätze nach Gebäudeart");
        d.Wertachse = QStringLiteral("Prozent");
        const QString datei = ordner.filePath(QStringLiteral("s%1.png").arg(n + 1));
        ASSERT_TRUE(z.Zeichnen(d, datei)) << daten;
        if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
            QFile::copy(datei, o + QStringLiteral("/GMB_Saeulen_%1.png").arg(++n));
        // The chart writer stores the texts it has drawn in the picture itself, under the key
        // "Beschriftungen" and one to a line. The tests read them there, so no text has to be
        // recognised from pixels.
        const QStringList texte = QImage(datei).text(QStringLiteral("Beschriftungen")).split(u'\n');
        // The part before the first "#" is the row of labels, and its closing ";" would leave an
        // empty one, which is skipped. A label must appear as one entry even if it was drawn on
        // two lines.
        for (const QString &k : QString::fromUtf8(daten).section(u'#', 0, 0).split(u';', Qt::SkipEmptyParts))
            EXPECT_TRUE(texte.contains(k)) << k.toStdString() << "\n" << texte.join(u'|').toStdString();
        EXPECT_EQ(texte.filter(QStringLiteral("...")), QStringList()) << daten;
    }
}

// The value axis reads as its ticks stand: a count of a few contracts in
// whole steps, a change of less than one percent with the decimals its steps
// need; before, the ticks 0, 0,5, 1 and 1,5 read 0, 1, 1, 2 and the changes
// "0, -0, -0, -1, -1".
TEST(GMB_Chartzeichner, ValueAxisLabelsReadAsTheirTicksStand)
{
    QTemporaryDir ordner;
    GMB_Chartzeichner z;
    // ganz tells whether the axis is expected in whole numbers: counts of 0, 1 and 1 are, changes
    // between -0,9 and 0,3 are not.
    const struct {
        const char *daten;
        bool ganz;
    } faelle[] = {{" ;A;B;C;#Anzahl ;0;1;1;#", true},
                  {" ;A;B;C;#Prozent ;-0,4;-0,9;0,3;#", false},
                  {" ;A;B;#Faktor ;0,25;0,4;#", false}};
    int n = 0;
    for (const auto &f : faelle) {
        gmb::Diagramm d;
        d.Typ = gmb::Diagramm::Linien_Punkte; // no value labels beside the axis' own
        d.Daten = QString::fromUtf8(f.daten);
        d.Titel = QStringLiteral("Achse");
        const QString datei = ordner.filePath(QStringLiteral("a%1.png").arg(++n));
        ASSERT_TRUE(z.Zeichnen(d, datei)) << f.daten;
        // Keeps only the texts that are numbers in German notation, such as "-0,4" or "1.000". The
        // title and the column labels "A", "B" and "C" fall out.
        QStringList achse;
        for (const QString &t : QImage(datei).text(QStringLiteral("Beschriftungen")).split(u'\n'))
            if (t.contains(QRegularExpression(QStringLiteral("^-?[\\d.]+(,\\d+)?$"))))
                achse << t;
        // At least three labels are required, because the checks below would pass on an empty
        // list.
        ASSERT_GE(achse.size(), 3) << f.daten << " " << achse.join(u'|').toStdString();
        // Two ticks rounded to the same text make the set smaller than the list: 0,5 and 1 both
        // read as "1" would leave one entry too few.
        EXPECT_EQ(QSet<QString>(achse.begin(), achse.end()).size(), achse.size()) << achse.join(u'|').toStdString();
        EXPECT_FALSE(achse.contains(QStringLiteral("-0"))) << achse.join(u'|').toStdString();
        // The labels of one axis have to agree: either none has a comma or each has one. On an
        // axis with decimals even zero must be written with them.
        for (const QString &t : std::as_const(achse))
            EXPECT_EQ(!t.contains(u','), f.ganz) << f.daten << " " << achse.join(u'|').toStdString();
    }
}

// The labels of a pie stand apart, each line leads from its slice to its
// label without crossing another line or label, and the shares make 100;
// before, "Ackerland; 2 %" and "Weingarten; 3 %" overlay each other, a
// label's arm crossed another label, and three thirds made 99 %.
TEST(GMB_Chartzeichner, PieLabelsStandApartAndTheirLinesCrossNothing)
{
    // Rounding each share by itself would give 33 three times, 99 in all. The missing point goes
    // to the first of the equal shares; with seven equal values of 14.29 the two missing points go
    // to the first two.
    EXPECT_EQ(GMB_Chartzeichner::Prozente({1, 1, 1}), (QList<int> {34, 33, 33}));
    // A missing value keeps its place with a share of 0, so the result can still be indexed like
    // the values.
    EXPECT_EQ(GMB_Chartzeichner::Prozente({2, NAN, 3, 95}), (QList<int> {2, 0, 3, 95}));
    EXPECT_EQ(GMB_Chartzeichner::Prozente({1, 1, 1, 1, 1, 1, 1}), (QList<int> {15, 15, 14, 14, 14, 14, 14}));
    const QFont schrift(QStringLiteral("Arial"), 10, QFont::Bold);
    const QRectF flaeche(0, 40, 900, 500);
    // The centre of flaeche: half of 900 across, and 40 plus half of 500 down.
    const QPointF mitte(450, 290);
    // Mostly thin slices side by side, whose labels would fall on the same spot, together with a
    // missing value, three equal slices and values that do not add up to 100 (13, 6, 19, 38, 25
    // make 101).
    const QList<QList<double>> faelle = {{2, 3, 95},
                                         {1, 1, 1, 1, 96},
                                         {2, 73, 3, 22},
                                         {13, 6, 19, 38, 25},
                                         {2, NAN, 3, 95},
                                         {1, 1, 1, 1, 1, 1, 1, 1, 92},
                                         {40, 1, 1, 1, 1, 1, 1, 1, 1, 52},
                                         {1, 1, 1}};
    // Ten names, as many as the longest case has values; a shorter list would leave slices without
    // a name.
    const QStringList namen = {QStringLiteral("Individueller Wohnungsbau"),
                               QStringLiteral("Mehrfamilienhäuser und Geschosswohnungsbau"),
                               QStringLiteral("Geschäfts-, Büro-, Verwaltungsgebäude"),
                               QStringLiteral("Gewerbe- und Industriegebäude"),
                               QStringLiteral("Sonstige"),
                               QStringLiteral("Ackerland"),
                               QStringLiteral("Grünland"),
                               QStringLiteral("Wald"),
                               QStringLiteral("Weingarten"),
                               QStringLiteral("Flächen der Land- und Forstwirtschaft")};
    // Tells whether a line touches a rectangle. The end points are tested first, because a line
    // lying wholly inside crosses none of the four sides.
    const auto schneidet = [](const QLineF &l, const QRectF &r) {
        if (r.contains(l.p1()) || r.contains(l.p2()))
            return true;
        const QLineF seiten[] = {{r.topLeft(), r.topRight()},
                                 {r.topRight(), r.bottomRight()},
                                 {r.bottomRight(), r.bottomLeft()},
                                 {r.bottomLeft(), r.topLeft()}};
        // intersects() also reports where the two lines would meet if extended; only a bounded
        // intersection lies on both of them.
        for (const QLineF &k : seiten)
            if (l.intersects(k, nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    };
    for (const QList<double> &werte : faelle) {
        const QList<int> p = GMB_Chartzeichner::Prozente(werte);
        EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0), 100);
        const QList<GMB_Chartzeichner::Tortenbeschriftung> b =
            GMB_Chartzeichner::Tortenbeschriftungen(werte, namen, mitte, 150, flaeche, schrift);
        // Only slices with a value above zero get a label, so {2, NAN, 3, 95} gives three labels
        // for four values.
        qsizetype positiv = 0;
        for (const double v : werte)
            positiv += !std::isnan(v) && v > 0 ? 1 : 0;
        ASSERT_EQ(b.size(), positiv);
        for (qsizetype i = 0; i < b.size(); ++i) {
            const QString wo = b[i].Text + QStringLiteral(" in ") + QString::number(werte.size());
            // Index is the position among the values, not among the labels. In {2, NAN, 3, 95} the
            // label of the 3 has to find its share at p[2]. The no-break space keeps the number
            // and its sign on one line.
            EXPECT_TRUE(b[i].Text.endsWith(QStringLiteral("; %1\u00A0%").arg(p[b[i].Index]))) << wo.toStdString();
            EXPECT_TRUE(flaeche.contains(b[i].Feld)) << wo.toStdString();
            // Each pair is visited in both orders, because the line of one label against the field
            // of the other is a different check from the reverse.
            for (qsizetype k = 0; k < b.size(); ++k) {
                if (k == i)
                    continue;
                EXPECT_FALSE(b[i].Feld.intersects(b[k].Feld)) << wo.toStdString() << " / " << b[k].Text.toStdString();
                // A line is a chain of points, taken here one segment at a time. With fewer than
                // two points the loop does not run.
                for (qsizetype s = 0; s + 1 < b[i].Linie.size(); ++s) {
                    const QLineF l(b[i].Linie[s], b[i].Linie[s + 1]);
                    EXPECT_FALSE(schneidet(l, b[k].Feld)) << wo.toStdString() << " / " << b[k].Text.toStdString();
                    for (qsizetype t = 0; t + 1 < b[k].Linie.size(); ++t)
                        EXPECT_NE(l.intersects(QLineF(b[k].Linie[t], b[k].Linie[t + 1]), nullptr),
                                  QLineF::BoundedIntersection)
                            << wo.toStdString() << " / " << b[k].Text.toStdString();
                }
            }
        }
    }
    // the picture of such a pie
    QTemporaryDir ordner;
    GMB_Chartzeichner z;
    gmb::Diagramm d;
    d.Typ = gmb::Diagramm::Torte_3D;
    d.Reihen_In = 2;
    // These values add up to 102, so the shares differ from them: 95 of 102 is 93.1, shown as 93,
    // while the others round to 2, 3, 1 and 1, which makes 100.
    d.Daten = QStringLiteral("Ackerland;2;#Weingarten;3;#Grünland;1;#Wald;1;#Sonstige;95;#");
    d.Titel = QStringLiteral("Umsätze nach überwiegender Nutzungsart");
    const QString datei = ordner.filePath(QStringLiteral("torte.png"));
    ASSERT_TRUE(z.Zeichnen(d, datei));
    const QStringList texte = QImage(datei).text(QStringLiteral("Beschriftungen")).split(u'\n');
    // each share with its sign on one line
    for (const char *t : {"Ackerland; 2", "Weingarten; 3", "Grünland; 1", "Wald; 1", "Sonstige; 93"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t) + QStringLiteral("\u00A0%"))) << t << "\n"
                                                                                      << texte.join(u'|').toStdString();
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
        QFile::copy(datei, o + QStringLiteral("/GMB_Torte_schmal.png"));
}

// The values above the columns show the decimals of their table: "36,70"
// beside "15,59", not "36,7"; a count stays whole. A long title is not cut.
TEST(GMB_Chartzeichner, ColumnValuesKeepTheDecimalsOfTheirTable)
{
    QTemporaryDir ordner;
    GMB_Chartzeichner z;
    // werte lists the texts expected above the columns. "38,10" must keep its closing zero and
    // "1.234" its thousands point. In the last case the blank after the sign goes, and so does the
    // plus: "+ 12" reads "12" and "- 3" reads "-3".
    const struct {
        const char *daten;
        int reihen;
        QStringList werte;
    } faelle[] = {{"2023;2024;2025;#36,70;15,59;38,10;#", 1, {"36,70", "15,59", "38,10"}},
                  {"2023;2024;2025;#12;7;1.234;#", 1, {"12", "7", "1.234"}},
                  {"Wohnen;+ 12;#Gewerbe;- 3;#", 2, {"12", "-3"}}};
    int n = 0;
    for (const auto &f : faelle) {
        gmb::Diagramm d;
        d.Typ = gmb::Diagramm::Saeulen_3D;
        d.Reihen_In = f.reihen;
        d.Daten = QString::fromUtf8(f.daten);
        // a long title stands whole, broken between its words
        d.Titel = QStringLiteral("Ø Kaufpreise (€/m²) für Ein- und Zweifamilienhäuser, Doppel- und Reihenhäuser "
                                 "insgesamt");
        const QString datei = ordner.filePath(QStringLiteral("w%1.png").arg(++n));
        ASSERT_TRUE(z.Zeichnen(d, datei)) << f.daten;
        const QStringList texte = QImage(datei).text(QStringLiteral("Beschriftungen")).split(u'\n');
        for (const QString &w : f.werte)
            EXPECT_TRUE(texte.contains(w)) << w.toStdString() << "\n" << texte.join(u'|').toStdString();
        // Covers the long title too, since a text cut short would carry the three dots.
        EXPECT_EQ(texte.filter(QStringLiteral("...")), QStringList()) << f.daten;
        if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
            QFile::copy(datei, o + QStringLiteral("/GMB_Saeulenwerte_%1.png").arg(n));
    }
}

} // namespace
