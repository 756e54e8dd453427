// The statistics result tree and its figures, the output table with its
// formats and its three writers (text file, workbook, RTF document) and the
// data of the diagram.

#include "core/qzexception.h"
#include "core/teingabefeld.h"
#include "lookup/fremdquellen.h"
#include "statistics/diagrammdaten.h"
#include "statistics/diagrammeinheit.h"
#include "statistics/klassenbildung.h"
#include "statistics/rtftext.h"
#include "statistics/statistikausgabe.h"
#include "statistics/statistikberechnung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/tstatistikmodulstatistikbaumklasse.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::statistics;

namespace {

using E = TStatistikBaumEintragEinzelWert;

// In Beispiel, art 1 goes with float cells, 2 with dates and 4 with strings. The mask matters
// beyond the field itself: the output tests expect it again as a German column format, while a
// field without one, such as the town, gets "@".
std::unique_ptr<TEingabefeld> feld(int id, quint8 art, const QString &name, const QString &maske = QString())
{
    TEingabefeld::Daten d;
    d.id = id;
    d.art = art;
    d.bezeichnung = name;
    d.maske = maske;
    return std::make_unique<TEingabefeld>(d, 19);
}

// Contracts 1 to 4 with a price (2, 4, 6, 8), a sale date and a town;
// contract 2 in a second row that repeats its cells.
struct Beispiel {
    // Each test builds its own Beispiel, so switching rows off, forming classes or clearing a cell
    // in one test cannot change the figures another expects.
    TStatistikmodulBerechnungspalten m;
    Beispiel()
    {
        // The columns have to exist before the loop, which reaches them by position: 0 price, 1
        // date, 2 town. The result tree and an output table with the contract column put contracts
        // first, which shifts each of these by one.
        m.Feld_Anhaengen(feld(10, 1, QStringLiteral("Kaufpreis"), QStringLiteral("#,##0.00")));
        m.Feld_Anhaengen(feld(11, 2, QStringLiteral("Kaufdatum"), QStringLiteral("dd.mm.yyyy")));
        m.Feld_Anhaengen(feld(12, 4, QStringLiteral("Gemeinde")));
        // The three arrays run in parallel, one entry per row. Indexes 1 and 2 both belong to
        // contract 2 and agree in every cell, so they count as repeats; many expected counts below
        // differ by one because of this pair.
        const int vertraege[] = {1, 2, 2, 3, 4};
        const double preise[] = {2, 4, 4, 6, 8};
        // The leading blank of the first town is deliberate: the tree must count " a" and "a" as
        // one text, while the text file must keep the blank. Kröpelin brings in a character
        // outside ASCII for the code page checks.
        const QString orte[] = {QStringLiteral(" a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"),
                                QStringLiteral("Kröpelin")};
        for (int i = 0; i < 5; ++i) {
            const int v = vertraege[i];
            m.Zeile_Anhaengen_Ohne_Objektart(v, QString::number(v), v, 2024);
            m.GetSpalte(0)->Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(
                                              v, QStringLiteral("#,##0.00"), preise[i] * 1000));
            // The day numbers are 45002, 45004, 45004, 45006 and 45008, that is 17.03.2023 to
            // 23.03.2023, spaced like the prices so that both columns have easily checked figures.
            m.GetSpalte(1)->Setze_Wert(i, TStatistikmodulBerechnungsWertDatum::Create_Mit_Anzeigetext(
                                              v, QStringLiteral("dd.mm.yyyy"), 45000 + 2 * v));
            m.GetSpalte(2)->Setze_Wert(i, new TStatistikmodulBerechnungsWertString(v, orte[i]));
        }
        // Repeats are marked after all rows and cells are in, and the matrix is built last. A test
        // that changes a cell afterwards calls Matrix_Aufbauen again before it reads points.
        m.Gleiche_Zeilen_Markieren();
        m.Matrix_Aufbauen();
    }
};

// The entries of a group's column, top down.
QStringList spalte(const TStatistikmodulStatistikBaumklasse &b, int gruppe, int position)
{
    QStringList texte;
    const QModelIndex g = b.index(gruppe, 0);
    for (int z = 0; z < b.rowCount(g); ++z) {
        // Blank cells are skipped, so the list gives the order of the entries but not their tree
        // row: a date column without a sum simply comes out one entry shorter than the price
        // column.
        const QString t = b.index(z, position, g).data().toString();
        if (!t.isEmpty())
            texte << t;
    }
    return texte;
}

TEST(StatistikbaumTest, FiguresOfTwoFourSixEightAndTheRowCountOfContracts)
{
    Beispiel b;
    TStatistikmodulStatistikBaumklasse baum;
    // No classes have been formed, so the total is the only group.
    Statistiken_Berechnen(baum, b.m, 0, 0xFFFFFF);
    ASSERT_EQ(baum.Gruppenanzahl(), 1);
    EXPECT_EQ(baum.index(0, 0).data().toString(), QStringLiteral("Gesamt"));
    // four contracts in five rows; the repeated price cell counts once
    EXPECT_EQ(spalte(baum, 0, 0), QStringList {QStringLiteral("= 4")});
    // In order: count, sum, smallest, greatest, then mean and median, both 5,000 here, and the
    // deviation. That last figure is the sample deviation divided by the root of the count:
    // squared distances of 9, 1, 1 and 9 million add up to 20 million, divided by 3 the root is
    // 2,581.99, and divided by 2 it is 1,290.99.
    EXPECT_EQ(spalte(baum, 0, 1),
              (QStringList {QStringLiteral("= 4"), QStringLiteral("= 20.000,00"), QStringLiteral("= 2.000,00"),
                            QStringLiteral("= 8.000,00"), QStringLiteral("= 5.000,00"), QStringLiteral("= 5.000,00"),
                            QStringLiteral("= 1.290,99")}));
    // dates: no sum, the deviation in days
    EXPECT_EQ(spalte(baum, 0, 2), (QStringList {QStringLiteral("= 4"), QStringLiteral("= 17.03.2023"),
                                                QStringLiteral("= 23.03.2023"), QStringLiteral("= 20.03.2023"),
                                                QStringLiteral("= 20.03.2023"), QStringLiteral("= 1,3 Tage")}));
    // texts counted trimmed, a contract once
    EXPECT_EQ(spalte(baum, 0, 3), (QStringList {QStringLiteral("\"a\" #= 2"), QStringLiteral("\"b\" #= 1"),
                                                QStringLiteral("\"Kröpelin\" #= 1")}));
    // Row 1 below the group is the sum and column 1 the price, so this is the picture number of
    // the price sum.
    EXPECT_EQ(baum.index(1, 1, baum.index(0, 0)).data(TStatistikmodulStatistikBaumklasse::Bildrolle).toInt(), 0);
}

TEST(StatistikbaumTest, OneValueHasNoDeviationAndInactiveRowsTakeNoPart)
{
    Beispiel b;
    // Only row 0 stays active, contract 1 with 2,000. The deviation divides by the count less one,
    // which is zero for a single value, so the column ends after six entries instead of seven.
    for (int i = 1; i < 5; ++i)
        b.m.SetAktiv(i, false);
    TStatistikmodulStatistikBaumklasse baum;
    Statistiken_Berechnen(baum, b.m, 0, 0);
    EXPECT_EQ(spalte(baum, 0, 1),
              (QStringList {QStringLiteral("= 1"), QStringLiteral("= 2.000,00"), QStringLiteral("= 2.000,00"),
                            QStringLiteral("= 2.000,00"), QStringLiteral("= 2.000,00"), QStringLiteral("= 2.000,00")}));
}

TEST(StatistikbaumTest, ClassGroupsAreColouredAndTheExportLeavesRoomForHeaders)
{
    Beispiel b;
    // Two equal classes over the prices 2,000 to 8,000 give a step of 3,000 and the bounds 2,000,
    // 5,000 and 8,000. Forming classes comes first, then assigning the rows to them, and only then
    // the statistics, which need the assignment for their class groups.
    b.m.Klassenliste().Automatisch_Bilden(b.m, 0, 2);
    Klassen_Zuordnen(b.m);
    TStatistikmodulStatistikBaumklasse baum;
    Statistiken_Berechnen(baum, b.m, 0x000000, 0xFFFFFF);
    ASSERT_EQ(baum.Gruppenanzahl(), 3);
    EXPECT_EQ(baum.Gruppe(1).Bezeichnung, QStringLiteral("Wert <= 5.000,00"));
    EXPECT_FALSE(baum.Gruppe(0).Hat_Farbe);
    EXPECT_EQ(baum.Gruppe(1).Farbe, 0x000000);
    // The colour runs from the first value towards the second by class number over class count:
    // 255 * 1 / 2 is 127.5, rounded to 0x80 per channel. The last class therefore stops short of
    // the end colour.
    EXPECT_EQ(baum.Gruppe(2).Farbe, 0x808080); // step 1 of 2
    // Contracts 1 and 2 lie at or below 5,000; the second row of contract 2 does not raise the
    // count.
    EXPECT_EQ(spalte(baum, 1, 0), QStringList {QStringLiteral("= 2")});
    // Zelle takes the row first here, unlike Ausgabedaten, which takes the column first. Row 1
    // holds the group, row 2 the column headings, and the figures start in row 3 with their labels
    // in front.
    const auto t = baum.Tabelle(&b.m, 2);
    EXPECT_EQ(t.Spalten, 4);
    EXPECT_EQ(t.Zelle(1, 1).toString(), QStringLiteral("Gesamt"));
    EXPECT_EQ(t.Zelle(1, 2).toString(), QStringLiteral("@NEU@"));
    EXPECT_EQ(t.Zelle(2, 2).toString(), QStringLiteral("[A] Kaufpreis\n"));
    EXPECT_EQ(t.Zelle(3, 1).toString(), QStringLiteral("Anzahl = 4"));
    EXPECT_EQ(t.Zelle(4, 2).toString(), QStringLiteral("Summe = 20.000,00"));
    // rows: 3 groups with their value rows, one more, one per class
    int knoten = 0;
    for (int g = 0; g < 3; ++g)
        knoten += 1 + baum.rowCount(baum.index(g, 0));
    EXPECT_EQ(t.Zeilen, knoten + 1 + 2);
}

TEST(StatistikbaumTest, AnEntryNeedsAGroup)
{
    TStatistikmodulStatistikBaumklasse baum;
    // The tree is still empty, so group 0 does not exist; the entry is refused with an exception
    // instead of creating the group.
    EXPECT_THROW(baum.Eintrag_Hinzufuegen(0, E::Summe, QStringLiteral("1")), qz::Exception);
}

qz::statistics::Ausgabeoptionen optionen(bool vertrag, bool ersteZeile, bool doppelte)
{
    // The three flags are easy to mix up at the call: contract column, only the first row of a
    // contract, and repeated values written out.
    Ausgabeoptionen o;
    o.Mit_Vertrag = vertrag;
    o.Nur_Erste_Zeile = ersteZeile;
    o.Doppelte_Werte = doppelte;
    return o;
}

TEST(AusgabeTest, TableWithContractColumnFormatsAndCompaction)
{
    Beispiel b;
    // Index 3 is contract 3. With the heading in table row 1, data index i stands in row i + 2, so
    // the inactive contract is row 5 and the repeat of contract 2 is row 4.
    b.m.SetAktiv(3, false);
    const Ausgabedaten d(b.m, nullptr, optionen(true, true, false));
    EXPECT_EQ(d.Spaltenanzahl, 4);
    EXPECT_EQ(d.Zelle(1, 1).toString(), QStringLiteral("[Vertrag]"));
    EXPECT_EQ(d.Zelle(2, 1).toString(), QStringLiteral("[A] Kaufpreis\n"));
    EXPECT_EQ(d.Formate, (QStringList {QStringLiteral("@"), QStringLiteral("#.##0,00"), QStringLiteral("TT.MM.JJJJ"),
                                       QStringLiteral("@")}));
    EXPECT_EQ(d.Zelle(1, 2).toString(), QStringLiteral("1/2024"));
    // the repeated row and the inactive one are left out entirely
    EXPECT_EQ(d.Kompaktiert(1, d.Zeilenanzahl), (QList<int> {1, 2, 3, 6}));
    EXPECT_EQ(d.Zelle(2, 2).toDouble(), 2000.0);
    // with every row: repeated cells stay empty unless asked for
    const Ausgabedaten alle(b.m, nullptr, optionen(false, false, false));
    // Row 4 is the repeat of contract 2. All its cells are repeats, so without the contract column
    // nothing is left in it and the row counts as unoccupied; with repeated values asked for, the
    // price 4,000 returns.
    EXPECT_FALSE(alle.Zelle(1, 4).isValid());
    EXPECT_TRUE(alle.Zeile_Belegt(4) == false);
    const Ausgabedaten doppelt(b.m, nullptr, optionen(false, false, true));
    EXPECT_EQ(doppelt.Zelle(1, 4).toDouble(), 4000.0);
}

TEST(AusgabeTest, FormatsAndCellTexts)
{
    EXPECT_EQ(Format_Dezimal(QStringLiteral("#,##0.00")), QStringLiteral("#.##0,00"));
    // A field without a mask falls back to a format of optional digits only.
    EXPECT_EQ(Format_Dezimal(QString()), QStringLiteral("###.###.###,##########"));
    EXPECT_EQ(Format_Datum(QStringLiteral("dd.mm.yyyy")), QStringLiteral("TT.MM.JJJJ"));
    EXPECT_EQ(Format_Englisch(QStringLiteral("#.##0,00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(Format_Englisch(QStringLiteral("TT.MM.JJJJ")), QStringLiteral("DD.MM.YYYY"));
    // The last argument decides on the thousands point alone; the decimals still follow the
    // format.
    EXPECT_EQ(Zelltext(1234.5, QStringLiteral("#.##0,00"), true), QStringLiteral("1.234,50"));
    EXPECT_EQ(Zelltext(1234.5, QStringLiteral("#.##0,00"), false), QStringLiteral("1234,50"));
    // "#" is an optional digit, so zero leaves an empty text, not "0".
    EXPECT_EQ(Zelltext(0, QStringLiteral("#"), true), QString());
    EXPECT_EQ(Zelltext(QDateTime(QDate(2024, 3, 1), QTime()), QStringLiteral("TT.MM.JJJJ"), true),
              QStringLiteral("01.03.2024"));
    // A cell that already holds text passes through a number format unchanged, which labelled
    // statistics such as this one rely on.
    EXPECT_EQ(Zelltext(QStringLiteral("Mittelwert = 5"), QStringLiteral("#.##0,00"), true),
              QStringLiteral("Mittelwert = 5"));
}

TEST(AusgabeTest, TextFileInCodePage1252WithAndWithoutHeader)
{
    Beispiel b;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("aus.txt"));
    const Ausgabedaten d(b.m, nullptr, optionen(false, true, false));
    QString fehler;
    ASSERT_TRUE(Textdatei_Schreiben(d, datei, QStringLiteral(";"), QStringLiteral("\""), false, true, fehler));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    const QList<QByteArray> zeilen = inhalt.split('\n');
    // This call leaves the heading out, so the first line is data. Only the text is wrapped in
    // quotes; number and date stand bare, and lines end with carriage return and line feed.
    EXPECT_EQ(zeilen.value(0), QByteArray("2.000,00;17.03.2023;\" a\"\r"));
    EXPECT_TRUE(inhalt.contains("\"Kr\xF6pelin\""));
    EXPECT_EQ(zeilen.size(), 5); // four rows and the end
    ASSERT_TRUE(Textdatei_Schreiben(d, datei, QStringLiteral(";"), QStringLiteral("\""), true, false, fehler));
    // QFile refuses to open a file object that is already open, so it is closed before the second
    // reading.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The heading contains a line feed inside its quotes, so readLine stops in the middle of the
    // first field.
    EXPECT_TRUE(f.readLine().startsWith("\"[A] Kaufpreis\n"));
}

TEST(AusgabeTest, WorkbookIsReadBackWithItsSheets)
{
    Beispiel b;
    TStatistikmodulStatistikBaumklasse baum;
    Statistiken_Berechnen(baum, b.m, 0, 0);
    const auto tabelle = baum.Tabelle(&b.m, 0);
    Ausgabeoptionen o = optionen(true, true, false);
    o.Mit_Statistik = true;
    // The statistics table goes in by pointer; it is declared before d and so outlives it.
    const Ausgabedaten d(b.m, &tabelle, o);
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("mappe.xlsx"));
    QString fehler;
    ASSERT_TRUE(Mappe_Schreiben(d, datei,
                                Kriterien_Zerlegen(QStringLiteral("\\b Gemeinde\\b0  Kröpelin; \\b Ort\\b0  X")),
                                QStringLiteral("Logische Operatoren"), fehler))
        << fehler.toStdString();
    const QList<QVariantList> daten = qz::lookup::Lese_Tabellenblatt(datei, QStringLiteral("Tarnholt-Quendra"));
    // The heading and one row for each of the four contracts. The lists read back count from 0, so
    // daten[4] is contract 4 and value(3) its town, behind contract, price and date.
    ASSERT_EQ(daten.size(), 5);
    EXPECT_EQ(daten[0].value(0).toString(), QStringLiteral("[Vertrag]"));
    EXPECT_EQ(daten[1].value(0).toString(), QStringLiteral("1/2024"));
    EXPECT_DOUBLE_EQ(daten[1].value(1).toDouble(), 2000.0);
    EXPECT_EQ(daten[4].value(3).toString(), QStringLiteral("Kröpelin"));
    const QList<QVariantList> stat = qz::lookup::Lese_Tabellenblatt(datei, QStringLiteral("Statistiken"));
    ASSERT_FALSE(stat.isEmpty());
    EXPECT_EQ(stat[0].value(1).toString(), QStringLiteral("Gesamt"));
    const QList<QVariantList> krit = qz::lookup::Lese_Tabellenblatt(datei, QStringLiteral("Selektionskriterien"));
    ASSERT_FALSE(krit.isEmpty());
    // The bold run of the criteria text becomes the name and the text after it the value, trimmed
    // in front but keeping its semicolon.
    EXPECT_EQ(krit[0].value(0).toString(), QStringLiteral("Gemeinde"));
    EXPECT_EQ(krit[0].value(1).toString(), QStringLiteral("Kröpelin;"));
}

TEST(AusgabeTest, RtfTextInCodePage1252)
{
    // Characters of the code page become a hex escape, braces and backslash are escaped, and ł,
    // which the code page lacks, is written as its Unicode number 322 with "?" as the substitute.
    EXPECT_EQ(RtfText::Text(QStringLiteral("Größe {a}\\ ł €")), QByteArray("Gr\\'f6\\'dfe \\{a\\}\\\\ \\u322? \\'80"));
    EXPECT_TRUE(RtfText::Dokument("x").startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    Beispiel b;
    const Ausgabedaten d(b.m, nullptr, optionen(true, true, false));
    Dokumentangaben a;
    a.Mit_Vertrag = true;
    a.Vorlage = "{\\rtf1\\ansi\\ansicpg1252\\paperw11906\\margl1417\\margr1417 @SEL_NAME@ @SEL_ANZAHL@ @tabelle@}";
    // Only the name is supplied here; the count 4 and the table are filled in by
    // Dokument_Erzeugen. The inserted name is escaped like any other text.
    a.Platzhalter.insert(QStringLiteral("@SEL_NAME@"), QStringLiteral("Müller"));
    const QByteArray rtf = Dokument_Erzeugen(d, a);
    EXPECT_TRUE(rtf.contains("M\\'fcller 4 \\trowd")) << rtf.left(200).constData();
    EXPECT_TRUE(rtf.contains("Kr\\'f6pelin"));
    EXPECT_EQ(rtf.count("\\trhdr"), 1); // four columns fit one table
    // a narrow page: further tables, each with the contract column
    a.Vorlage = "{\\rtf1\\ansi\\paperw4000\\margl200\\margr200 @tabelle@}";
    const QByteArray schmal = Dokument_Erzeugen(d, a);
    // The page leaves 4000 - 200 - 200 = 3600 twips, enough for two columns. One of them is the
    // contract, so the price, date and town columns need three tables.
    EXPECT_EQ(Dokument_Spalten_Je_Tabelle(a.Vorlage), 2);
    EXPECT_EQ(schmal.count("\\trhdr"), 3);
    EXPECT_EQ(schmal.count("[Vertrag]"), 3);
}

TEST(DiagrammTest, HistogramCountsActiveRowsOfTheClassesAndPointsSkipGaps)
{
    Beispiel b;
    b.m.Klassenliste().Automatisch_Bilden(b.m, 0, 2);
    Klassen_Zuordnen(b.m);
    // Class -1 takes the row with 8,000 out of both classes. The first bar keeps 2,000 and twice
    // 4,000, the second only 6,000.
    b.m.Get_Zeile(4)->Setze_Klasse(-1);
    const QList<Histogrammbalken> h = Histogramm(b.m);
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].Anzahl, 3); // repeated rows count too
    EXPECT_EQ(h[1].Anzahl, 1);
    // X is the middle of the class, (2,000 + 5,000) / 2, and the width is its full span.
    EXPECT_DOUBLE_EQ(h[0].X, 3500.0);
    EXPECT_DOUBLE_EQ(h[0].Breite, 3000.0);
    // Contract 3 loses its date, so of the five rows four still have both values; the repeated row
    // gives a point of its own.
    b.m.GetSpalte(1)->Setze_Wert(3, nullptr);
    b.m.Matrix_Aufbauen();
    const QList<Diagrammpunkt> p = Punkte(b.m, 1, 0);
    EXPECT_EQ(p.size(), 4);
    EXPECT_DOUBLE_EQ(p[0].X, 45002.0);
    const auto bereich = Bereich({10.0, 20.0});
    // Each end moves out by 2 percent of its own value, not of the span: 10 - 0.2 and 20 + 0.4.
    EXPECT_DOUBLE_EQ(bereich->Min, 9.8);
    EXPECT_DOUBLE_EQ(bereich->Max, 20.4);
    EXPECT_FALSE(Bereich({}).has_value());
}

TEST(DiagrammTest, SymbolCodesAndColourTable)
{
    EXPECT_EQ(Punktstil_Aus_Symbol(1), Punktstil::Rechteck);
    EXPECT_EQ(Punktstil_Aus_Symbol(9), Punktstil::Punkt);
    // Codes on either side of 1 to 9 fall back to the diamond.
    EXPECT_EQ(Punktstil_Aus_Symbol(0), Punktstil::Raute);
    EXPECT_EQ(Punktstil_Aus_Symbol(10), Punktstil::Raute);
    EXPECT_EQ(Farbtabelle[9].Farbe, 255);
    EXPECT_STREQ(Farbtabelle[19].Name, "clMedGray");
    // stored colours are $00BBGGRR
    EXPECT_EQ(Rgb_Aus_Farbwert(255), 0xFF0000u);
    EXPECT_EQ(Rgb_Aus_Farbwert(0xFFFF), 0xFFFF00u);
}

} // namespace
