// The market report document: the run over the outline with a recording
// word-processor session (order of the document, headings, unticked
// branches, the condominium table, the series of two entries, a missing
// template, a table without data, cancelling), the file names, the chart
// data, and one document written by LibreOffice Writer and read back.

#include "documents/tutilsword_protokoll.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "marketreport/output/gmb_diagramm.h"
#include "marketreport/output/gmb_texterzeugung.h"
#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "marketreport/ui/gmb_chartzeichner.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"
#include "tests/marketreport/docxtext.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace qz;
using documents::TUtilsWord_Protokoll;
using gmb::Diagramm;
using test::docx_text;

namespace {

// Draws every chart as a small picture and keeps what it was asked.
class Testzeichner final : public gmb::Diagrammzeichner
{
public:
    QList<Diagramm> Diagramme;
    bool Zeichnen(const Diagramm &D, const QString &Datei) override
    {
        Diagramme << D;
        QImage bild(60, 40, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        return bild.save(Datei, "PNG");
    }
};

// The pages of a written document as the running office prints it.
QStringList gedruckt(const QString &Dokument)
{
    documents::TUtilsWord_LibreOffice w;
    w.Datei_Oeffnen(Dokument);
    const QString pdf = Dokument + QStringLiteral(".pdf");
    w.Datei_Speichern_unter(pdf);
    w.Word_Beenden(false);
    return test::pdf_texte(pdf);
}

class Texterzeugung : public test::EintragsDB
{
protected:
    QTemporaryDir ordner;
    QString vorlagen = ordner.filePath(QStringLiteral("Vorlagen/"));
    QStringList log;
    Testzeichner zeichner;
    TDM_Grundstuecksmarktbericht modul {dienst};
    TInhaltsverzeichnis baum {dienste, modul};

    Texterzeugung()
    {
        EXPECT_TRUE(GMB_Texterzeugung::Vorlagen_Bereitstellen(vorlagen));
        QDir().mkpath(ordner.filePath(QStringLiteral("Temp")));
        ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB 2023', 2023, 3)"));
    }

    GMB_Ausgabeeinstellungen einstellungen() const
    {
        GMB_Ausgabeeinstellungen e;
        e.Pfad_Textvorlagen = vorlagen;
        e.Pfad_Statistiken = ordner.path() + u'/';
        e.Pfad_Temp = ordner.filePath(QStringLiteral("Temp/"));
        e.Name_GAA = {QStringLiteral("Gutachterausschuss"), QStringLiteral("für Grundstückswerte"),
                      QStringLiteral("in Musterstadt")};
        e.Anschrift.Strasse = QStringLiteral("Am Markt 1");
        e.Word_Starten = false;
        e.Benutzer = QStringLiteral("Meier");
        return e;
    }

    void laden()
    {
        baum.Set_ID_GMB(1);
        baum.Set_Jahr(2023);
        baum.Set_Anzahl(3);
        auto t = dienst.Create_IBTransaction();
        t->start();
        baum.Laden(*t);
        t->commit();
    }

    // an outline row of the report with its sub-type
    int punkt(int lfd, const QString &text, int art, int untertyp, const QVariant &profil = {},
              const QVariant &eltern = {}, int aktiv = 1)
    {
        const int id =
            eintrag(eltern.isNull() ? QVariant(1) : QVariant(), eltern, lfd, text, art, profil, profil, 1, aktiv);
        ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET UNTERTYP=?, ZEITRAUM=3 WHERE ID=?"),
                   {untertyp, id});
        return id;
    }

    std::unique_ptr<GMB_Texterzeugung> lauf() { return lauf(einstellungen()); }
    std::unique_ptr<GMB_Texterzeugung> lauf(const GMB_Ausgabeeinstellungen &E)
    {
        auto l = std::make_unique<GMB_Texterzeugung>(&baum, E);
        l->Zeichner = &zeichner;
        l->Word_Erzeugen = [this] {
            auto w = std::make_unique<TUtilsWord_Protokoll>();
            w->Mitschrift = &log;
            return w;
        };
        return l;
    }

    qsizetype stelle(const QString &befehl, qsizetype ab = 0) const { return log.indexOf(befehl, ab); }
};

TEST(GMB_Ausgabe, FileNamesAndTheCommitteeName)
{
    GMB_Ausgabeeinstellungen e;
    e.Pfad_Statistiken = QStringLiteral("/st/");
    e.Benutzer = QStringLiteral("Meier");
    const struct {
        int word;
        bool mappe;
        const char *name, *datei;
    } faelle[] = {{16, false, "Bericht 2024: \"neu\"?", "/st/Meier_Grundstücksmarktbericht_Bericht_2024___neu__.docx"},
                  {11, false, "a/b", "/st/Meier_Grundstücksmarktbericht_a_b.doc"},
                  {16, true, "GMB*", "/st/Meier_Selektionsergebnisse_GMB_.xlsx"}};
    for (const auto &f : faelle) {
        e.Wordversion = f.word;
        EXPECT_EQ(GMB_Texterzeugung::Vorgeschlagener_Dateiname(e, QString::fromUtf8(f.name), f.mappe),
                  QString::fromUtf8(f.datei));
    }
    EXPECT_EQ(GMB_Texterzeugung::Vorgeschlagener_Dateiname(e, {}, true, 11).right(4), QStringLiteral(".xls"));
    e.Name_GAA[0] = QStringLiteral("A");
    e.Name_GAA[2] = QStringLiteral("C");
    const QChar umbruch(0x0B);
    EXPECT_EQ(e.Name_Gutachterausschuss(), QStringLiteral("A") + umbruch + umbruch + QStringLiteral("C") + umbruch);
}

TEST(GMB_Ausgabe, ChartDataGivesCategoriesAndSeries)
{
    Diagramm d;
    d.Daten = QStringLiteral(" 2021; 2022;#1.200;n.v.;#");
    EXPECT_EQ(d.Kategorien(), (QStringList {QStringLiteral("2021"), QStringLiteral("2022")}));
    ASSERT_EQ(d.Reihen().size(), 1);
    EXPECT_EQ(d.Reihen()[0].Werte.value(0), 1200.0);
    EXPECT_TRUE(std::isnan(d.Reihen()[0].Werte.value(1)));
    // lines: the first cell of each row names the series
    d.Typ = Diagramm::Linien_Punkte;
    d.Daten = QStringLiteral("Jahr;2022;2023;#Neubau ;2,5;3;#");
    EXPECT_EQ(d.Kategorien(), (QStringList {QStringLiteral("2022"), QStringLiteral("2023")}));
    EXPECT_EQ(d.Reihen()[0].Name, QStringLiteral("Neubau "));
    EXPECT_EQ(d.Reihen()[0].Werte, (QList<double> {2.5, 3.0}));
    // series in columns: one category per row
    d.Typ = Diagramm::Torte_3D;
    d.Reihen_In = 2;
    d.Daten = QStringLiteral("Acker;4;#Wald;6;#");
    EXPECT_EQ(d.Kategorien(), (QStringList {QStringLiteral("Acker"), QStringLiteral("Wald")}));
    EXPECT_EQ(d.Reihen()[0].Werte, (QList<double> {4.0, 6.0}));
    EXPECT_TRUE(d.Hat_Werte());
    // a price series of years without prices: nothing to draw
    d.Typ = Diagramm::Linien_Punkte;
    d.Reihen_In = 1;
    d.Daten = QStringLiteral(" ;2024;2025;#Neubauten;;;#");
    EXPECT_FALSE(d.Hat_Werte());
}

TEST(GMB_Ausgabe, SeriesAddYearByYear)
{
    GMB_Texterzeugung l(nullptr, {});
    l.Addiere_WTE_Reihe(QStringLiteral("4_10"), QStringLiteral("Ø rel. Kaufpreis;1.000,5;;2;#"));
    l.Addiere_WTE_Reihe(QStringLiteral("4_10"), QStringLiteral("Ø rel. Kaufpreis;1,25;;x;#"));
    EXPECT_EQ(l.WTE_Umwandlung, QStringLiteral("1001,75;;2,00;"));
    l.Addiere_WTE_Reihe(QStringLiteral("4_10"), QStringLiteral("nur;"));
    EXPECT_TRUE(l.WTE_Umwandlung.isEmpty());
}

TEST_F(Texterzeugung, TheRunWritesTheChaptersInOrder)
{
    for (const int jahr : {2021, 2022, 2023})
        for (int i = 0; i < 3; ++i)
            wohnung(jahr, 1000.0 * (jahr - 2020), 2023, 80);
    vertrag(1, 2023, 1000, 100000);
    const int p = profil(QStringLiteral("P")), leer = profil(QStringLiteral("leer"));
    selektion.Vertraege[leer] = {999999};
    punkt(1, QStringLiteral("Vorwort"), 0, 1);
    punkt(2, QStringLiteral("Umsätze"), 1, 1, p);
    const int aus = punkt(3, QStringLiteral("Aus"), 0, 1, {}, {}, 0);
    punkt(1, QStringLiteral("Kind"), 0, 1, {}, aus);
    punkt(4, QStringLiteral("Wohnungseigentum"), 3, 6, p);
    punkt(5, QStringLiteral("Umwandlung A"), 4, 10, p);
    punkt(6, QStringLiteral("Umwandlung B"), 4, 10, p);
    punkt(7, QStringLiteral("Agrar"), 2, 1, leer);
    punkt(8, QStringLiteral("Einwohner"), 0, 7);
    QFile::remove(vorlagen + QStringLiteral("GMB_Einwohner_Struktur_Wirtschaftsdaten.docx"));
    laden();
    auto l = lauf();
    int schritte = 0;
    l->Schritt = [&] { return ++schritte > 0; };
    const QString ziel = ordner.filePath(QStringLiteral("Bericht 2024.DOCX"));
    EXPECT_FALSE(l->Erzeugen(ziel)); // the recording session writes no file

    // master copy opened from a file of this run, cover, imprint, header, contents page
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(
        log.value(1).contains(QRegularExpression(QStringLiteral("^FileOpen .*/Temp/GMB_gesamt_temp_\\w+\\.docx$"))))
        << log.value(1).toStdString();
    const qsizetype deckblatt = stelle(QStringLiteral("InsertFile ") + vorlagen + QStringLiteral("GMB_Deckblatt.docx"));
    EXPECT_GT(deckblatt, 0);
    EXPECT_GT(stelle(QStringLiteral("EditReplace @JAHR@|2023|ReplaceNext"), deckblatt), deckblatt);
    const qsizetype kopf = stelle(QStringLiteral("ViewHeader"));
    EXPECT_EQ(log.value(kopf + 1), QStringLiteral("EditReplace @JAHR@|2023|ReplaceNext"));
    EXPECT_GT(stelle(QStringLiteral("InsertFile ") + vorlagen + QStringLiteral("GMB_Inhaltsverzeichnis.docx")), kopf);
    // headings with their styles; nothing of the unticked branch
    const qsizetype vorwort = stelle(QStringLiteral("Insert Vorwort"));
    EXPECT_EQ(log.mid(vorwort, 5), (QStringList {QStringLiteral("Insert Vorwort"), QStringLiteral("LeftPara"),
                                                 QStringLiteral("EditFind Vorwort|Up|Wrap"),
                                                 QStringLiteral("Style Überschrift 1"), QStringLiteral("LineDown 1")}));
    // a depth-0 entry begins on a new page
    EXPECT_EQ(log.mid(vorwort - 2, 2),
              (QStringList {QStringLiteral("EndOfDocument"), QStringLiteral("InsertBreak 0")}));
    EXPECT_EQ(stelle(QStringLiteral("Insert Kind")), -1);
    EXPECT_EQ(stelle(QStringLiteral("Insert Aus")), -1);
    EXPECT_EQ(schritte, 7);
    // type 1: its template, charts at their places, the end without placeholders
    const qsizetype typ1 = stelle(QStringLiteral("InsertFile ") + vorlagen + QStringLiteral("GMB_Typ1.docx"));
    EXPECT_GT(typ1, vorwort);
    EXPECT_GT(stelle(QStringLiteral("EditReplace @ABB_DIAGRAMM1@|Abb.: Anzahl der Kaufverträge|ReplaceNext"), typ1), 0);
    // the condominium table: three years as 8 x 7 cells, the last year first
    const qsizetype tabelle = stelle(QStringLiteral("TableInsertTable 8 7"));
    ASSERT_GT(tabelle, 0) << log.mid(stelle(QStringLiteral("Insert Wohnungseigentum")), 40).join(u'\n').toStdString();
    const qsizetype j23 = stelle(QStringLiteral("Insert 2023"), tabelle),
                    j22 = stelle(QStringLiteral("Insert 2022"), tabelle),
                    j21 = stelle(QStringLiteral("Insert 2021"), tabelle);
    EXPECT_TRUE(j23 > tabelle && j22 > j23 && j21 > j22) << j23 << " " << j22 << " " << j21;
    // two entries of sub-type 10 add into one series; the chart of all three at the end
    EXPECT_FALSE(l->WTE_Umwandlung.isEmpty());
    EXPECT_TRUE(l->WTE_Jahre.endsWith(QStringLiteral("2021;2022;2023;"))) << l->WTE_Jahre.toStdString();
    // a table without data and the template that is missing
    EXPECT_GT(stelle(QStringLiteral("EditReplace @ABB_DIAGRAMM1@| >> Tabelle enthält keine Daten! <<|ReplaceNext")), 0);
    EXPECT_TRUE(dialoge.texts().contains(
        QStringLiteral("Die Datei\r\r\"%1GMB_Einwohner_Struktur_Wirtschaftsdaten.docx\"\r\rkann nicht in den "
                       "Grundstücksmarktbericht eingefügt werden,\rdie Datei wurde nicht gefunden. \r\rBitte "
                       "überprüfen Sie Ihre Installation!")
            .arg(vorlagen)));
    // the end: the condominium chart, the contents, saved beside the target
    EXPECT_GT(
        stelle(QStringLiteral("EditReplace @ABB_DIAGRAMM_WTE@|Abb.: Ø rel. Kaufpreise (Baujahre ab 1975)|ReplaceNext")),
        0);
    const qsizetype inhalt = stelle(QStringLiteral("InsertTableOfContents 1 4"));
    EXPECT_GT(inhalt, 0);
    // page numbers in every footer but the cover's before, the indexes anew after the contents
    EXPECT_GT(stelle(QStringLiteral("InsertPageNumbers ohne erste Seite")), 0);
    EXPECT_LT(stelle(QStringLiteral("InsertPageNumbers ohne erste Seite")), inhalt);
    EXPECT_GT(stelle(QStringLiteral("UpdateIndexes"), inhalt), inhalt);
    EXPECT_TRUE(log.filter(QStringLiteral("FileSaveAs "))
                    .value(0)
                    .startsWith(QStringLiteral("FileSaveAs ") + ordner.path() + QStringLiteral("/.GMB_")));
    EXPECT_TRUE(dialoge.texts().contains(QStringLiteral("Das Dokument ")
                                         + ordner.filePath(QStringLiteral("Bericht_2024.DOCX"))
                                         + QStringLiteral(" konnte nicht gespeichert werden!")));
    const Diagramm &wte = zeichner.Diagramme.last();
    EXPECT_EQ(wte.Titel, QStringLiteral("Ø rel. Kaufpreis [€/m²]"));
    EXPECT_EQ(wte.Reihen().size(), 3);
    // the working copy is gone with the run
    l.reset();
    EXPECT_TRUE(QDir(ordner.filePath(QStringLiteral("Temp"))).isEmpty());
}

// The committee chapter: each member area of the settings with members is a
// heading of its own over the table of its members; an area without members
// gives neither heading nor table, and without any member there is no table.
TEST_F(Texterzeugung, TheCommitteeChapterListsEachAreaWithItsMembers)
{
    punkt(1, QStringLiteral("Der Gutachterausschuss"), 0, 4);
    laden();
    GMB_Ausgabeeinstellungen e = einstellungen();
    e.Gremium[0] = {QStringLiteral("Vorsitz"),
                    {QStringLiteral("Dr. Anna Albers"), QStringLiteral("Bernd Brandt")},
                    {QStringLiteral("Vermessungsdirektorin"), QStringLiteral("Architekt")}};
    e.Gremium[1] = {QStringLiteral("Stellvertreter"), {}, {}};
    e.Gremium[3] = {QStringLiteral("Vertreter der Finanzämter"),
                    {QStringLiteral("Clara Claußen")},
                    {QStringLiteral("Finanzamt Weilingen")}};
    lauf(e)->Erzeugen(ordner.filePath(QStringLiteral("Gremium.docx")));
    const qsizetype kapitel = stelle(QStringLiteral("Insert Der Gutachterausschuss"));
    ASSERT_GT(kapitel, 0);
    const QStringList gremium = log.mid(kapitel);
    const qsizetype name = gremium.indexOf(QStringLiteral("Insert Gutachterausschuss\u000Bfür Grundstückswerte\u000Bin "
                                                          "Musterstadt\u000B")),
                    vorsitz = gremium.indexOf(QStringLiteral("Insert Vorsitz")),
                    finanzamt = gremium.indexOf(QStringLiteral("Insert Vertreter der Finanzämter"));
    EXPECT_TRUE(name > 0 && vorsitz > name && finanzamt > vorsitz) << gremium.join(u'\n').toStdString();
    EXPECT_EQ(gremium.mid(vorsitz, 14),
              (QStringList {QStringLiteral("Insert Vorsitz"), QStringLiteral("LeftPara"),
                            QStringLiteral("FormatLine 12 fett"), QStringLiteral("InsertPara"),
                            QStringLiteral("TableInsertTable 2 2"), QStringLiteral("Insert Dr. Anna Albers"),
                            QStringLiteral("LeftPara"), QStringLiteral("FormatLine 12"), QStringLiteral("NextCell"),
                            QStringLiteral("Insert Vermessungsdirektorin"), QStringLiteral("LeftPara"),
                            QStringLiteral("FormatLine 12"), QStringLiteral("NextCell"),
                            QStringLiteral("Insert Bernd Brandt")}));
    EXPECT_EQ(gremium.filter(QStringLiteral("TableInsertTable")),
              (QStringList {QStringLiteral("TableInsertTable 2 2"), QStringLiteral("TableInsertTable 1 2")}));
    EXPECT_EQ(gremium.indexOf(QStringLiteral("Insert Stellvertreter")), -1);

    // no member at all: no table, no heading of an area
    log.clear();
    lauf()->Erzeugen(ordner.filePath(QStringLiteral("Gremium.docx")));
    EXPECT_GT(stelle(QStringLiteral("Insert Der Gutachterausschuss")), 0);
    EXPECT_EQ(log.filter(QStringLiteral("TableInsertTable")), QStringList());
    EXPECT_EQ(log.filter(QStringLiteral("Insert Gutachterausschuss")), QStringList());
}

TEST_F(Texterzeugung, TwoEntriesOfSubTypeTenAddIntoOneSeries)
{
    for (const int jahr : {2022, 2023})
        for (int i = 0; i < 3; ++i)
            wohnung(jahr, 1000.0 * (jahr - 2020), 2023, 80);
    const int p = profil(QStringLiteral("P"));
    const int a = punkt(1, QStringLiteral("A"), 4, 10, p);
    laden();
    auto eins = lauf();
    eins->Ausgabeart = 1; // no document needed for the series
    eins->Erzeugen({});
    punkt(2, QStringLiteral("B"), 4, 10, p);
    laden();
    auto zwei = lauf();
    zwei->Ausgabeart = 1;
    zwei->Erzeugen({});
    Q_UNUSED(a);
    const QStringList e = eins->WTE_Umwandlung.split(u';'), z = zwei->WTE_Umwandlung.split(u';');
    ASSERT_EQ(e.size(), z.size());
    ASSERT_FALSE(eins->WTE_Umwandlung.remove(u';').isEmpty());
    for (qsizetype i = 0; i < e.size(); ++i) {
        double x = 0, y = 0;
        if (e[i].isEmpty()) {
            EXPECT_TRUE(z[i].isEmpty());
            continue;
        }
        ASSERT_TRUE(text::strToFloat(e[i], x) && text::strToFloat(z[i], y)) << e[i].toStdString();
        EXPECT_DOUBLE_EQ(y, 2 * x);
    }
}

// A pie of one slice says nothing a line would not: where the sales of the
// last year are all of one kind, a line stands in the place of the chart.
// Before, the pie showed one slice of 100 % "Verteilung auf die
// verschiedenen Teilmärkte" also where it split by building method.
TEST_F(Texterzeugung, APieOfOneSliceIsALine)
{
    for (const int jahr : {2022, 2023})
        land(vertrag(1, jahr, 500, 100000), 5); // a detached house: "Wohnen"
    land(vertrag(1, 2022, 800, 200000), 10); // a workshop: "Gewerbe"
    punkt(1, QStringLiteral("Bauland"), 1, 2, profil(QStringLiteral("P")));
    laden();
    auto l = lauf();
    l->Erzeugen(ordner.filePath(QStringLiteral("Torte.docx")));
    EXPECT_GT(stelle(QStringLiteral("EditReplace @ABB_DIAGRAMM2@|Kaufverträge 2023: ganz Wohnen (100\u00A0%)|"
                                    "ReplaceNext")),
              0)
        << log.join(u'\n').toStdString();
    EXPECT_GT(stelle(QStringLiteral("EditReplace @ABB_DIAGRAMM5@|Flächenumsatz 2023: ganz Wohnen (100\u00A0%)|"
                                    "ReplaceNext")),
              0);
    for (const Diagramm &d : zeichner.Diagramme)
        EXPECT_NE(d.Typ, Diagramm::Torte_3D) << d.Daten.toStdString();
    EXPECT_EQ(GMB_Texterzeugung::Verteilung_Auf(2), QStringLiteral("Wohnen, Gewerbe und Sonstige"));
}

// The condominium series of the chart "Ø rel. Kaufpreise (Baujahre ab 1975)"
// average the sales of the construction years its caption names: new
// buildings and those of the second group, none older. Before, a series of
// conversions or resales took their new buildings only.
TEST_F(Texterzeugung, TheCondominiumSeriesTakeTheYearsTheirCaptionNames)
{
    wohnung(2023, 1000, 2022, 80);
    wohnung(2023, 1100, 1980, 80);
    wohnung(2023, 1300, 1960, 80); // built before 1975
    punkt(1, QStringLiteral("Umwandlung"), 4, 10, profil(QStringLiteral("P")));
    laden();
    auto l = lauf();
    l->Ausgabeart = 1;
    l->Erzeugen({});
    EXPECT_EQ(l->WTE_Ab(), 1975);
    EXPECT_EQ(l->WTE_Umwandlung, QStringLiteral(";;1050,00;"));
}

TEST_F(Texterzeugung, CancelSavesNothingAndNoTickedEntryOpensNothing)
{
    punkt(1, QStringLiteral("Vorwort"), 0, 1);
    punkt(2, QStringLiteral("Zweites"), 0, 1);
    laden();
    auto l = lauf();
    int schritte = 0;
    // the first entry is written while the cancel comes in; the run stops after it
    l->Schritt = [&] { return ++schritte < 1; };
    EXPECT_FALSE(l->Erzeugen(ordner.filePath(QStringLiteral("x.docx"))));
    EXPECT_TRUE(l->Abgebrochen());
    EXPECT_EQ(log.filter(QStringLiteral("FileSaveAs")).size(), 0);
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList {QStringLiteral("SetDocumentDirty 0"), QStringLiteral("FileExit 1")}));
    EXPECT_GT(stelle(QStringLiteral("Insert Vorwort")), 0);
    EXPECT_EQ(stelle(QStringLiteral("Insert Zweites")), -1);

    // nothing ticked: no document at all
    log.clear();
    baum.Alle_Abwaehlen();
    auto nichts = lauf();
    EXPECT_FALSE(nichts->Erzeugen(ordner.filePath(QStringLiteral("x.docx"))));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Texterzeugung, LibreOfficeWritesTheDocument)
{
    if (!documents::TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    vertrag(1, 2023, 1000, 100000);
    const int p = profil(QStringLiteral("P")), leer = profil(QStringLiteral("leer"));
    selektion.Vertraege[leer] = {999999};
    for (const int jahr : {2021, 2022, 2023})
        wohnung(jahr, 1000.0 * (jahr - 2020), 2023, 80);
    punkt(1, QStringLiteral("Vorwort"), 0, 1);
    punkt(2, QStringLiteral("Umsätze"), 1, 1, p);
    punkt(1, QStringLiteral("Unterpunkt"), 0, 2, {}, punkt(3, QStringLiteral("Markt"), 0, 1));
    punkt(4, QStringLiteral("Wohnungseigentum"), 3, 6, p);
    punkt(5, QStringLiteral("Bauland"), 3, 1, leer);
    laden();
    // a target folder that does not exist gives way to the statistics
    // folder, which a new installation has not made yet
    GMB_Ausgabeeinstellungen e = einstellungen();
    e.Pfad_Statistiken = ordner.filePath(QStringLiteral("Statistiken/"));
    GMB_Texterzeugung l(&baum, e);
    GMB_Chartzeichner charts;
    l.Zeichner = &charts;
    l.Word_Erzeugen = [] { return std::make_unique<documents::TUtilsWord_LibreOffice>(); };
    const QString ziel = ordner.filePath(QStringLiteral("fehlt/Bericht 2024.DOCX"));
    ASSERT_TRUE(l.Erzeugen(ziel)) << dialoge.texts().join(u'|').toStdString();
    EXPECT_EQ(l.Gespeichert_Als(), ordner.filePath(QStringLiteral("Statistiken/Bericht_2024.DOCX")));
    const QString text = docx_text(l.Gespeichert_Als());
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
        QFile::copy(l.Gespeichert_Als(), o + QStringLiteral("/Grundstuecksmarktbericht.docx"));
    for (const char *t : {"Gutachterausschuss", "Am Markt 1", "Inhaltsverzeichnis", "Vorwort", "Umsätze", "Unterpunkt",
                          "Wohnungseigentum", "Kauffälle, bei denen die Wohnfläche bekannt war",
                          "Abb.: Anzahl der Kaufverträge", ">> Tabelle enthält keine Daten! <<"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // no placeholder is left; each caption stands below its chart's picture
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("@[A-Z_0-9]+@"))))
        << text.mid(text.indexOf(u'@') - 40, 80).toStdString();
    EXPECT_EQ(test::docx_abbildungen_ohne_bild(test::docx_bloecke(l.Gespeichert_Als())), QStringList());
    // the condominium table, the last year first
    EXPECT_LT(text.indexOf(QStringLiteral("2023\n1\n")), text.indexOf(QStringLiteral("2021\n1\n")));
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(u'|').toStdString();
    EXPECT_EQ(QDir(ordner.filePath(QStringLiteral("Temp"))).entryList(QDir::Files), QStringList());
    // printed: every page carries its number, the contents name the pages
    // of the headings
    const QStringList seiten = gedruckt(l.Gespeichert_Als());
    ASSERT_GE(seiten.size(), 5);
    EXPECT_EQ(test::pdf_seiten_ohne_nummer(seiten), QList<int> {1}); // the cover without
    int eintraege = 0;
    EXPECT_EQ(test::pdf_inhalt_abweichungen(seiten, &eintraege), QStringList());
    EXPECT_EQ(eintraege, 6);
    // the office goes on for the next test, which ends it
}

// An office that keeps a master document of its own without page numbers,
// and contents that fill more than one page: the pages behind the contents
// move, and the contents name where their headings stand now.
TEST_F(Texterzeugung, LongContentsAndAnOwnMasterWithoutPageNumbers)
{
    if (!documents::TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    {
        documents::TUtilsWord_LibreOffice w;
        ASSERT_TRUE(w.Word_Verbinden());
        w.Datei_Neu();
        w.Text_Einfuegen(QStringLiteral(" "), 0);
        w.Datei_Speichern_unter(vorlagen + QStringLiteral("GMB_gesamt.docx"));
        w.Word_Beenden(false);
    }
    ASSERT_FALSE(test::docx_teil(vorlagen + QStringLiteral("GMB_gesamt.docx"), "word/document.xml").isEmpty());
    for (int k = 1; k <= 12; ++k) {
        const int kapitel = punkt(k, QStringLiteral("Kapitel %1 des Berichts").arg(k), 0, 1);
        for (int u = 1; u <= 4; ++u)
            punkt(u, QStringLiteral("Abschnitt %1.%2 des Kapitels").arg(k).arg(u), 0, 2, {}, kapitel);
    }
    laden();
    GMB_Texterzeugung l(&baum, einstellungen());
    l.Word_Erzeugen = [] { return std::make_unique<documents::TUtilsWord_LibreOffice>(); };
    ASSERT_TRUE(l.Erzeugen(ordner.filePath(QStringLiteral("Lang.docx")))) << dialoge.texts().join(u'|').toStdString();
    const QStringList seiten = gedruckt(l.Gespeichert_Als());
    ASSERT_GE(seiten.size(), 16);
    EXPECT_EQ(test::pdf_seiten_ohne_nummer(seiten), QList<int> {1}); // the cover without
    int eintraege = 0;
    EXPECT_EQ(test::pdf_inhalt_abweichungen(seiten, &eintraege), QStringList());
    EXPECT_EQ(eintraege, 60);
    documents::TUtilsWord_LibreOffice::Buero_Beenden();
}

} // namespace
