// The report of a derivation group: its file names, the five sheets read
// back from the written workbook, the criteria in words, struck values and
// the marks of step 4, a group without zone grouping, and the dialog.

#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwableitungsbericht.h"
#include "landvalues/ableitung/brwauswahlzustand.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/tform_texterzeugung_brwableitung.h"
#include "lookup/arbeitsmappe.h"
#include "search/engine/tsucheauswertung.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchquelle.h"
#include "tests/support/printers.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/zipteil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>
#include <utility>

using namespace qz;
using namespace qz::brw;

namespace {

// Whether the font of a cell (e.g. "D7") of the k-th sheet has strike-out,
// bold or a frame, read from the workbook's parts.
struct Zellart {
    // Stays false as well when the cell is not found in the sheet, because zellart then returns
    // the defaults.
    bool durchgestrichen = false;
    bool fett = false;
    // True for a border on any side; the test does not tell the sides apart.
    bool rahmen = false;
};
// Follows the references of the workbook format: the cell's s attribute is a position in the list
// of cell formats, and that format names a font and a border by their own positions. A cell with
// s="4" takes the fifth xf, and with fontId="2" in it the third font decides about strike-out and
// bold.
Zellart zellart(const QString &datei, int blatt, const QString &zelle)
{
    const QString xml = QString::fromUtf8(
        test::Zip_Teil(datei, QStringLiteral("xl/worksheets/sheet%1.xml").arg(blatt).toUtf8().constData()));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(zelle)).match(xml);
    if (!m.hasMatch())
        return {};
    const QString stile = QString::fromUtf8(test::Zip_Teil(datei, "xl/styles.xml"));
    // The cut to cellXfs matters, because styles.xml may hold xf elements in cellStyleXfs too;
    // counting those would shift each position.
    const QString xfs = stile.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    QStringList xf;
    for (auto it = QRegularExpression(QStringLiteral("<xf [^>]*>")).globalMatch(xfs); it.hasNext();)
        xf << it.next().captured(0);
    // value returns an empty text for a position outside the list, and the two searches below then
    // yield 0, the default font and border.
    const QString x = xf.value(m.captured(1).toInt());
    const int font = QRegularExpression(QStringLiteral("fontId=\"(\\d+)\"")).match(x).captured(1).toInt();
    const int border = QRegularExpression(QStringLiteral("borderId=\"(\\d+)\"")).match(x).captured(1).toInt();
    QStringList fonts;
    // A font element may span several lines, so the dot has to match line breaks; the lazy
    // quantifier ends each match at its own closing tag.
    const QRegularExpression fre(QStringLiteral("<font>(.*?)</font>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = fre.globalMatch(stile); it.hasNext();)
        fonts << it.next().captured(1);
    const QString f = fonts.value(font);
    // By convention border 0 of a workbook is the empty one, so a higher number means a frame.
    return {f.contains(QStringLiteral("<strike/>")), f.contains(QStringLiteral("<b/>")), border > 0};
}

// The texts of a sheet: row by row, empty cells as empty texts.
QList<QStringList> blatt(const QString &datei, const QString &name)
{
    QList<QStringList> l;
    for (const QVariantList &z : lookup::Arbeitsmappe_Blatt(datei, name)) {
        QStringList t;
        for (const QVariant &v : z)
            t << v.toString();
        // cells written only for their format end a row as empty texts
        while (!t.isEmpty() && t.last().isEmpty())
            t.removeLast();
        // Rows without text are added as well, so positions in the list keep step with the rows
        // that were read.
        l << t;
    }
    return l;
}

// The row (from 1) whose column A is the text; 0 when none.
int zeile(const QList<QStringList> &Blatt, const QString &A)
{
    // The first match wins, and value(0) copes with an empty row. The result counts from 1 like
    // the cell names: a hit at index 4 returns 5, to be used as s1[5 - 1] in the list but as "A5"
    // for zellart.
    for (int i = 0; i < Blatt.size(); ++i)
        if (Blatt[i].value(0) == A)
            return i + 1;
    return 0;
}

// Compares the whole text of column A, so a text that is merely part of a cell does not count.
bool enthaelt(const QList<QStringList> &Blatt, const QString &A)
{
    return zeile(Blatt, A) > 0;
}

// The fixture prepares one group, 901, in the two places the report draws on: rows in the database
// for the sales, characteristics and settings, and trees filled by hand for the results of the
// five steps. No step is calculated here, so the expected cells can be read off the constructor.
// eingabe gathers pointers to these members, and schreibe turns them into a workbook that the
// tests read back.
class Bericht : public test::VertragsDatenbankTest
{
protected:
    Bericht()
        : dm(arbeitsplatz(QStringLiteral("U")))
        , modul(*dm)
        , baum1(TBRWAbleitungSchritt1::kSpalten)
        , baum2(7)
        , vertraege3(31)
        , brw3(19)
        , vertraege4(7)
        , brw4(5)
        , baum5(8)
        , schritt1(baum1, modul, *dm)
    {
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART) VALUES (900, 'Ableitung', 126)"));
        // The group hangs below profile 900 through ID_SUCHPROFILE; the settings further down
        // refer to the group's own ID.
        exec(QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, ID_SUCHPROFILE, ART_FUNKTION) "
                            "VALUES (901, 'Ost', 2126, 900, 5)"));
        // Zone row 7 links the database to the trees: the characteristic values below point to it,
        // and the zone node of step 2 carries the same ID.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNG (ID, ID_SUCHPROFILE, BRW_ZONE) VALUES (7, 901, '101')"));
        // Sale 1 is shown as 12/2022 and sale 2 as 5/2023, the row labels of the sheets for steps
        // 1 and 2.
        for (const char *sql : {"INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART) "
                                "VALUES (1, 12, '12', 2022, 1)",
                                "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART) "
                                "VALUES (2, 5, '5', 2023, 1)"})
            exec(QString::fromLatin1(sql));
        // three characteristics; the second sale's width is an outlier
        const auto wert = [&](TBRWMerkmal m, int vertrag, const char *w, int ausreisser) {
            exec(QStringLiteral("INSERT INTO BRWABLEITUNGSCHRITT2AUSR (ID_BRWABLEITUNG, ART, ID_VERTRAGSDATEN, WERT, "
                                "AUSREISSER) VALUES (7, %1, %2, '%3', %4)")
                     .arg(Get_BRWMerkmalscode(m))
                     .arg(vertrag)
                     .arg(QString::fromLatin1(w))
                     .arg(ausreisser));
        };
        wert(TBRWMerkmal::Flaeche, 1, "600", 0);
        wert(TBRWMerkmal::Flaeche, 2, "700", 0);
        // Depth is stored for the first sale alone, so the second must show an empty cell there
        // and not a 0.
        wert(TBRWMerkmal::Tiefe, 1, "30", 0);
        wert(TBRWMerkmal::Breite, 1, "20", 0);
        // The last argument marks the 90 as an outlier; the sheet for step 2 has to show it,
        // struck through.
        wert(TBRWMerkmal::Breite, 2, "90", 1);
        const auto anpassung = [&](TBRWMerkmal m, int auswahl, int art, const char *rest) {
            // rest is a piece of SQL for the last four columns, QUELLE, GRUPPE, PROZENT and
            // FAKTOR, so that a case can pass NULL for what its kind of calculation does not use.
            exec(QStringLiteral("INSERT INTO BRWABLEITUNGANPASSUNGEN (ID_SUCHPROFILE, ART, AUSWAHL, ART_BERECHNUNG, "
                                "QUELLE, GRUPPE, PROZENT, FAKTOR) VALUES (901, %1, %2, %3, %4)")
                     .arg(Get_BRWMerkmalscode(m))
                     .arg(auswahl)
                     .arg(art)
                     .arg(QString::fromLatin1(rest)));
        };
        // Kind 3 prints as a percentage per year, kind 1 as a local table with source and group,
        // and kind 4 as an individual factor. The depth has AUSWAHL 0 and must not appear in the
        // report although its factor is stored.
        anpassung(TBRWMerkmal::Wertverhaeltnisse, 1, 3, "NULL, NULL, 2.5, NULL");
        anpassung(TBRWMerkmal::Flaeche, 1, 1, "'Tabelle', 'Nord', NULL, NULL");
        anpassung(TBRWMerkmal::Tiefe, 0, 4, "NULL, NULL, NULL, 1.1");
        anpassung(TBRWMerkmal::GFZ, 1, 4, "NULL, NULL, NULL, 0.95");
        // The numbers come back as words: weighting 1 for the prices as reciprocal to age, 0 for
        // the previous values as equal. For the means, kind 0 weights by the number of prices and
        // kind 1 uses the individual 40 percent. The limits 20 and 30 differ so that a mix-up
        // would show.
        exec(QStringLiteral("INSERT INTO BRWABLEITUNGEINSTELLUNG (ID_SUCHPROFILE, AUSSCHLUSSGRENZE_KP, "
                            "AUSSCHLUSSGRENZE_BRW, GEWICHTUNG_KP, GEWICHTUNG_BRW, GEWICHTUNG_MITTEL_KP_ART, "
                            "GEWICHTUNG_MITTEL_BRW_ART, GEWICHTUNG_MITTEL_KP_PROZ, GEWICHTUNG_MITTEL_BRW_PROZ) "
                            "VALUES (901, 20, 30, 1, 0, 0, 1, 0, 40)"));

        // Labels and texts belong together by position. The first label lacks a colon and the
        // second has one; the sheet must show exactly one after either.
        suche.Hilfslisten->Kriterium_Beschriftungen = {QStringLiteral("Vertragsdatum"),
                                                       QStringLiteral("Zur Auswertung / Bewertung geeignet:")};
        suche.Hilfslisten->Kriterium_Texte = {QStringLiteral("01.01.2020:31.12.2023"), QStringLiteral("1|3:5\\2")};
        // Takes the criteria over from the two lists, so it is called after they are filled.
        suche.Kriterien_Uebernehmen();

        auswahl.Mittelwertmodus = true;
        auswahl.Objektart = 1;
        BRWAuswahlWert &f = auswahl.Wert(TBRWMerkmal::Flaeche);
        // In the sheet for step 2 these become the range of ±100 m², the rounding to 50 m² and the
        // outlier limit of ±20 percent.
        f = {true, 100, 50, 20, false};
        // For the kind of use, the 3 is printed as a lower bound, ">=3", with neither unit nor
        // rounding.
        auswahl.Wert(TBRWMerkmal::Art_Baul_Nutzung) = {true, 3, 0, 0, false};

        // step 1: zone 101 with its two sales
        auto z1 = std::make_unique<TBRWNodeData>();
        z1->Zone = QStringLiteral("101");
        z1->BRW_Wert = 1250;
        z1->BRW_Stichtag = QDate(2022, 1, 1);
        BRWKnoten *k1 = baum1.Anhaengen(nullptr, std::move(z1));
        // The prices cover both forms of the number format: 255.5 gains a second decimal as
        // 255,50, and 1300 a thousands separator as 1.300,00.
        for (auto [nr, jahr, preis] : {std::tuple {"12", 2022, 255.5}, std::tuple {"5", 2023, 1300.0}}) {
            auto v = std::make_unique<TVertragNodeData>();
            v->Reg_Nr = QString::fromLatin1(nr);
            v->Reg_Jahr = static_cast<qint16>(jahr);
            v->Kaufpreis_bereinigt = preis;
            baum1.Anhaengen(k1, std::move(v));
        }
        // step 2: its three characteristics
        auto z2 = std::make_unique<TBRWNodeData>();
        z2->Zone = QStringLiteral("101");
        // Must equal the ID of the BRWABLEITUNG row, since the characteristic values of the sales
        // are stored under that zone.
        z2->ID = 7;
        BRWKnoten *k2 = baum2.Anhaengen(nullptr, std::move(z2));
        // The order of the children is the order of the columns: area in B, depth in C and width
        // in D, after the sale in A.
        for (TBRWMerkmal m : {TBRWMerkmal::Flaeche, TBRWMerkmal::Tiefe, TBRWMerkmal::Breite}) {
            auto d = std::make_unique<TMittelwertNodeData>();
            d->Merkmal = m;
            d->Mittelwert = QStringLiteral("650");
            d->Sigma = QStringLiteral("50");
            d->Anzahl = 2;
            baum2.Anhaengen(k2, std::move(d));
        }
        // step 3: one adjusted sale, one adjusted previous value
        auto z3 = std::make_unique<TBRWNodeData>();
        z3->Zone = QStringLiteral("101");
        BRWKnoten *k3 = vertraege3.Anhaengen(nullptr, std::move(z3));
        auto v3 = std::make_unique<TVertragAnpassungNodeData>();
        v3->Reg_Nr = QStringLiteral("12");
        v3->Reg_Jahr = 2022;
        v3->Kaufpreis_bereinigt = 255.5;
        v3->Kaufpreis_angepasst = 270;
        v3->Faktoren[0] = QStringLiteral("1,06"); // FAKTOR
        // Position 27 in the tree lands in column N of the sheet, while position 0 lands in column
        // E. The report has its own column order, which is why two distant factors are filled.
        v3->Faktoren[27] = QStringLiteral("0,98"); // FAKTOR_ZUSCHNITT
        vertraege3.Anhaengen(k3, std::move(v3));
        auto b3z = std::make_unique<TBRWNodeData>();
        b3z->Zone = QStringLiteral("101");
        BRWKnoten *kb3 = brw3.Anhaengen(nullptr, std::move(b3z));
        auto b3 = std::make_unique<TBRWAnpassungNodeData>();
        b3->BRW_Stichtag = QDate(2022, 1, 1);
        b3->Wert_Alt = 250;
        b3->Wert_Neu = 262.5;
        // Position 15 comes out in column F, directly behind the one for factor 0, which is empty
        // here.
        b3->Faktoren[15] = QStringLiteral("1,05"); // FAKTOR_WERTVERHAELTNISSE
        brw3.Anhaengen(kb3, std::move(b3));
        // step 4: a cleared entry, an excluded ticked one, a mixed one
        auto z4 = std::make_unique<TVertragSchritt4NodeData>();
        z4->Zone = QStringLiteral("101");
        // These four values form the average line of step 4: 270,00 ± 5,00, then the ratio 1,03
        // and the difference 7,50.
        z4->Mittelwert = 270;
        z4->Sigma = 5;
        z4->Verhaeltnis = 1.03;
        z4->Differenz = 7.5;
        BRWKnoten *k4 = vertraege4.Anhaengen(nullptr, std::move(z4));
        const auto eintrag = [&](const char *nr, bool ausreisser, Qt::CheckState zustand) {
            auto e = std::make_unique<TVertragSchritt4EntryData>();
            e->Reg_Nr = QString::fromLatin1(nr);
            e->Reg_Jahr = 2022;
            e->Kaufpreis_angepasst = 270;
            e->Ausreisser = ausreisser;
            // The check state belongs to the node and not to its data, so it can be set only once
            // the tree has created the node.
            vertraege4.Anhaengen(k4, std::move(e))->Markierung = zustand;
        };
        // The three cases must look different in the sheet: the cleared one has a dash and is
        // struck through, the excluded one has an X and is struck through, and the mixed one has
        // no mark and is not struck.
        eintrag("12", false, Qt::Unchecked);
        eintrag("13", true, Qt::Checked);
        eintrag("14", false, Qt::PartiallyChecked);
        // step 5: the last value 250 of 1 January 2010
        auto z5 = std::make_unique<TSchritt5NodeData>();
        z5->Zone = QStringLiteral("101");
        z5->Letzter_BRW_Stichtag = QDate(2010, 1, 1);
        z5->Setze_Letzter_BRW(250);
        baum5.Anhaengen(nullptr, std::move(z5));
    }

    // Passes pointers to the fixture's members, not copies, so a test may change schritt1 before
    // writing and the report sees it. The members have to outlive the report.
    BRWBerichtEingabe eingabe()
    {
        BRWBerichtEingabe e;
        e.Gruppe = 901;
        e.Gruppenname = QStringLiteral("Ost");
        e.Stichtag = QDate(2024, 1, 1);
        e.Auswahl = &auswahl;
        e.Suche = &suche;
        e.Schritt1 = &schritt1;
        e.Baum1 = &baum1;
        e.Baum2 = &baum2;
        e.Vertraege3 = &vertraege3;
        e.BRW3 = &brw3;
        e.Vertraege4 = &vertraege4;
        e.BRW4 = &brw4;
        e.Schritt5 = &baum5;
        return e;
    }

    // The head is collected before the zones, so the criteria stand above the zone blocks in the
    // sheets. Every test writes to the same name but in a temporary folder of its own. A failed
    // write is recorded as a failure, and the path is still returned.
    QString schreibe(const BRWBerichtEingabe &e)
    {
        TBRWAbleitungsbericht b(e, BRWBerichtQuellen::Datenbank(modul, *dm));
        b.Sammle_Kopf();
        b.Sammle_Zonen();
        const QString datei = ordner.filePath(QStringLiteral("bericht.xlsx"));
        QString fehler;
        EXPECT_TRUE(b.Schreiben(datei, fehler)) << fehler.toStdString();
        return datei;
    }

    // The order of these members matters, because they are built from top to bottom: modul needs
    // the object behind dm, and schritt1 needs baum1, modul and dm.
    std::unique_ptr<TDM_Datenbanken> dm;
    // The lambda fetches dm when it is asked, so the source holds no pointer of its own to it.
    test::Suchquelle suchquelle {[this] { return dm.get(); }};
    TDM_Bodenrichtwertableitung modul;
    BRWAbleitungsbaum baum1, baum2, vertraege3, brw3, vertraege4, brw4, baum5;
    TBRWAbleitungSchritt1 schritt1;
    TSucheAuswertung suche;
    BRWAuswahlZustand auswahl;
    // The folder and the reports written into it are removed when the test ends.
    QTemporaryDir ordner;
};

} // namespace

TEST(BRWBerichtsname, ProposalAndXlsxAppendRule)
{
    // A missing slash after the folder is added. Without a group name, the date is dropped as well
    // and a fixed name takes the place of both.
    EXPECT_EQ(Berichtsname_Vorschlag(QStringLiteral("/a/Auswertungen/"), QStringLiteral("U"), QDate(2024, 1, 1),
                                     QStringLiteral("Ost")),
              QStringLiteral("/a/Auswertungen/U 01.01.2024 Ost.xlsx"));
    EXPECT_EQ(Berichtsname_Vorschlag(QStringLiteral("/a"), QStringLiteral("U"), QDate(2024, 1, 1), QString()),
              QStringLiteral("/a/U Ableitung BRW.xlsx"));
    // An ending .xlsx is kept whatever its case. The older .xls is not replaced but extended, so
    // "b.xls" becomes "b.xls.xlsx" and the content always fits the last ending.
    const std::pair<const char *, const char *> faelle[] = {
        {"b.xlsx", "b.xlsx"}, {"b.XLSX", "b.XLSX"}, {"b.xls", "b.xls.xlsx"}, {"b.XLS", "b.XLS.xlsx"}, {"b", "b.xlsx"}};
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(Berichtsname(QString::fromLatin1(ein)), QString::fromLatin1(aus)) << ein;
    // The bar becomes ODER, the colon BIS and the backslash NICHT, each with a space on both
    // sides. A criterion that starts with the backslash therefore begins with a space.
    EXPECT_EQ(Kriterium_in_Worten(QStringLiteral("1|3:5")), QStringLiteral("1 ODER 3 BIS 5"));
    EXPECT_EQ(Kriterium_in_Worten(QStringLiteral("\\2")), QStringLiteral(" NICHT 2"));
}

TEST(BRWBerichtBlatt, GrowsForExtraColumnsAndKeepsMarksAndFrames)
{
    // The block starts with 15 columns and one row. Schreibe fills row 1 and moves on to row 2,
    // and Leerzeile moves on to row 3, where the extra cell goes.
    BRWBerichtBlatt b(15);
    EXPECT_EQ(b.Zeilen(), 1);
    b.Schreibe({QStringLiteral("Kopf")}, true);
    b.Leerzeile();
    // a zone with a 15th characteristic widens the block to column P
    b.Setze(16, b.Zeile, QStringLiteral("x"));
    b.Durchstreichen(16, b.Zeile);
    // The arguments are column and row of one corner, then of the opposite one: columns 1 to 16,
    // rows 3 to 5. The frame reaches below the last text and so extends the block to five rows.
    b.Rahmen(1, 3, 16, 5);
    EXPECT_EQ(b.Spalten(), 16);
    EXPECT_EQ(b.Zeilen(), 5);
    EXPECT_TRUE(b.Ist_Fett(1, 1));
    // Bold applies to the cells that Schreibe filled, not to the whole row.
    EXPECT_FALSE(b.Ist_Fett(2, 1));
    EXPECT_TRUE(b.Ist_Durchgestrichen(16, 3));
    EXPECT_TRUE(b.Ist_Gerahmt(16, 5));
    EXPECT_FALSE(b.Ist_Gerahmt(1, 2));
    EXPECT_EQ(b.Text(16, 3), QStringLiteral("x"));
    // Reading outside the block gives an empty text and does not enlarge it.
    EXPECT_EQ(b.Text(1, 9), QString());
}

TEST_F(Bericht, FiveSheetsReadBackWithCriteriaStepsAndMarks)
{
    const QString datei = schreibe(eingabe());
    // The names are compared together with their order, since the style checks below address a
    // sheet by its number.
    EXPECT_EQ(lookup::Arbeitsmappe_Blaetter(datei),
              (QStringList {"Schritt 1", "Schritt 2", "Schritt 3", "Schritt 4", "Schritt 5"}));

    const QList<QStringList> s1 = blatt(datei, QStringLiteral("Schritt 1"));
    EXPECT_EQ(s1.value(0).value(0), QStringLiteral("Gruppierung: Ost"));
    EXPECT_EQ(s1.value(2).value(0), QStringLiteral("Stichtag: 01.01.2024"));
    const int k = zeile(s1, QStringLiteral("Zur Auswertung / Bewertung geeignet:"));
    // Ends the test when the heading is missing; a row of 0 would make the index k - 1 negative.
    ASSERT_GT(k, 0);
    // The value stands in column C. It runs through all three signs of a criterion at once:
    // "1|3:5\2".
    EXPECT_EQ(s1[k - 1].value(2), QStringLiteral("1 ODER 3 BIS 5 NICHT 2"));
    EXPECT_EQ(s1[k - 2], (QStringList {"Vertragsdatum:", "", "01.01.2020:31.12.2023"}));
    // The fixture sets none of these limits, so they are the values schritt1 starts with. fromUtf8
    // is needed for the umlaut.
    for (const char *t : {"Mindestanzahl Kaufpreise: 8", "Maximale Rückschau für Kaufpreise: 4",
                          "Maximale Rückschau für Bodenrichtwerte: 4", "Rückschau erfolgt über Vertragsdatum"})
        EXPECT_TRUE(enthaelt(s1, QString::fromUtf8(t))) << t;
    const int z1 = zeile(s1, QStringLiteral("BRW-Nr.: 101"));
    ASSERT_GT(z1, 0);
    EXPECT_EQ(s1[z1 - 1], (QStringList {"BRW-Nr.: 101", "Anzahl Verträge: 2", "BRW: 1.250,00 (01.01.2022)"}));
    // z1 counts from 1. The zone line is s1[z1 - 1], the sales follow at s1[z1 + 1] and s1[z1 +
    // 2], and the second sale is therefore row z1 + 3 for the style check below.
    EXPECT_EQ(s1[z1 + 1], (QStringList {"12/2022", "255,50"}));
    EXPECT_EQ(s1[z1 + 2], (QStringList {"5/2023", "1.300,00"}));
    EXPECT_TRUE(zellart(datei, 1, QStringLiteral("B%1").arg(z1 + 3)).rahmen);
    EXPECT_TRUE(zellart(datei, 1, QStringLiteral("A%1").arg(z1)).fett);

    const QList<QStringList> s2 = blatt(datei, QStringLiteral("Schritt 2"));
    EXPECT_TRUE(enthaelt(s2, QStringLiteral("Grundstücksfläche: Ausreißerschranke: ±20,00% Grenzbereich: ±100,00m² "
                                            "Rundung auf: 50,00m²")));
    EXPECT_TRUE(enthaelt(s2, QStringLiteral("Art d. baul. Nutzung: Grenzbereich: >=3")));
    const int kopf = zeile(s2, QStringLiteral("Vertrag"));
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(s2[kopf - 1], (QStringList {"Vertrag", "Grundstücksfläche [m²]", "Tiefe [m]", "Breite [m]"}));
    EXPECT_EQ(s2[kopf], (QStringList {"12/2022", "600", "30", "20"}));
    EXPECT_EQ(s2[kopf + 1], (QStringList {"5/2023", "700", "", "90"}));
    // The means stand one row apart from the last sale. They come from the nodes of step 2 and are
    // not recalculated from the values above, which is why all three read 650.
    EXPECT_EQ(s2[kopf + 3], (QStringList {"Mittelwert: ", "650", "650", "650"}));
    EXPECT_EQ(s2[kopf + 5].value(0), QStringLiteral("Anzahl (für Mittelwertberechnung): "));
    // the outlier in the third characteristic: column D struck through
    EXPECT_TRUE(zellart(datei, 2, QStringLiteral("D%1").arg(kopf + 2)).durchgestrichen);
    EXPECT_FALSE(zellart(datei, 2, QStringLiteral("D%1").arg(kopf + 1)).durchgestrichen);
    // The frame runs as far as column G, although three characteristics fill the sheet only up to
    // D.
    EXPECT_TRUE(zellart(datei, 2, QStringLiteral("G%1").arg(kopf + 5)).rahmen);

    const QList<QStringList> s3 = blatt(datei, QStringLiteral("Schritt 3"));
    EXPECT_TRUE(enthaelt(s3, QStringLiteral("allg. Wertverhältnisse: Berechnungsbasis: Prozent/JahrProzentsatz:2,5")));
    EXPECT_TRUE(
        enthaelt(s3, QStringLiteral("Grundstücksfläche [m²]: Berechnungsbasis: örtlich Quelle:Tabelle Gruppe:Nord")));
    EXPECT_TRUE(enthaelt(s3, QStringLiteral("GFZ: Berechnungsbasis: individuellFaktor: 0,95")));
    // The adjustment for depth is stored but not selected, so its line has to be missing.
    EXPECT_FALSE(enthaelt(s3, QStringLiteral("Tiefe [m]: Berechnungsbasis: individuellFaktor: 1,1")));
    const int v3 = zeile(s3, QStringLiteral("12/2022"));
    ASSERT_GT(v3, 0);
    // Column D holds no factor for this sale, so it must stay empty and not move the 1,06 to the
    // left.
    EXPECT_EQ(s3[v3 - 1].mid(0, 5), (QStringList {"12/2022", "255,50", "270,00", "", "1,06"}));
    EXPECT_EQ(s3[v3 - 1].value(13), QStringLiteral("0,98"));
    const int b3 = zeile(s3, QStringLiteral("01.01.2022"));
    ASSERT_GT(b3, 0);
    EXPECT_EQ(s3[b3 - 1].mid(0, 6), (QStringList {"01.01.2022", "250,00", "262,50", "", "", "1,05"}));

    const QList<QStringList> s4 = blatt(datei, QStringLiteral("Schritt 4"));
    EXPECT_TRUE(enthaelt(s4, QStringLiteral("Ausschlussgrenzen für die angepassten Kaufpreise: 20,00")));
    EXPECT_TRUE(enthaelt(s4, QStringLiteral("Gewichtung der angepassten Kaufpreise: reziprok zum Alter")));
    EXPECT_TRUE(enthaelt(s4, QStringLiteral("Gewichtung der angepassten BRW: gleichgewichtig")));
    const int e4 = zeile(s4, QStringLiteral("12/2022"));
    ASSERT_GT(e4, 0);
    // The dash shows that the entry was cleared by hand; the weight in the last column is printed
    // all the same.
    EXPECT_EQ(s4[e4 - 1], (QStringList {"12/2022", "—", "270,00", "1,00"}));
    EXPECT_EQ(s4[e4].mid(0, 2), (QStringList {"13/2022", "X"}));
    EXPECT_EQ(s4[e4 + 1].value(1), QString());
    EXPECT_TRUE(zellart(datei, 4, QStringLiteral("A%1").arg(e4)).durchgestrichen);
    // An excluded entry is struck through even though its box is ticked; the exclusion outweighs
    // the tick.
    EXPECT_TRUE(zellart(datei, 4, QStringLiteral("A%1").arg(e4 + 1)).durchgestrichen);
    EXPECT_FALSE(zellart(datei, 4, QStringLiteral("A%1").arg(e4 + 2)).durchgestrichen);
    // The average text stands in column E, to the right of the entry's columns, so the cells
    // between are empty.
    EXPECT_EQ(s4[e4 + 2], (QStringList {"Durchschnitt:", "", "", "", "270,00 ± 5,00€/m²", "1,03", "7,50"}));

    const QList<QStringList> s5 = blatt(datei, QStringLiteral("Schritt 5"));
    EXPECT_TRUE(enthaelt(s5, QStringLiteral("Gewichtung des Kaufpreismittels: entsprechend der Anzahl der verwendeten "
                                            "Kaufpreise")));
    EXPECT_TRUE(enthaelt(s5, QStringLiteral("Gewichtung des BRW-Mittels: individuell: 40,00")));
    const int w5 = zeile(s5, QStringLiteral("vorl. BRW"));
    ASSERT_GT(w5, 0);
    // The last value and its date share one cell, two rows below the heading and in the second
    // column.
    EXPECT_EQ(s5[w5 + 1].value(1), QStringLiteral("250,00(01.01.2010)"));
    EXPECT_TRUE(enthaelt(s5, QStringLiteral("Bodenrichtwertzone: 101")));
}

TEST_F(Bericht, GroupingByAnotherKeyLeavesThePreviousValueLinesOut)
{
    // Any grouping other than by zone leaves no previous values to compare with. 2 is such a key,
    // and the second switch changes the look-back from the date of the contract to its
    // registration number.
    schritt1.Sortierung = 2;
    schritt1.Rueckschau_RegJahr = true;
    const QString datei = schreibe(eingabe());
    const QList<QStringList> s1 = blatt(datei, QStringLiteral("Schritt 1"));
    EXPECT_FALSE(enthaelt(s1, QStringLiteral("Mindestanzahl Kaufpreise: 8")));
    EXPECT_FALSE(enthaelt(s1, QStringLiteral("Maximale Rückschau für Bodenrichtwerte: 4")));
    // Without the zones the look-back for prices keeps its value of 4 but loses the word for
    // maximum.
    EXPECT_TRUE(enthaelt(s1, QStringLiteral("Rückschau für Kaufpreise: 4")));
    EXPECT_TRUE(enthaelt(s1, QStringLiteral("Rückschau erfolgt über Reg.-Nr.")));
    const QList<QStringList> s4 = blatt(datei, QStringLiteral("Schritt 4"));
    EXPECT_TRUE(enthaelt(s4, QStringLiteral("Gewichtung der angepassten Kaufpreise: reziprok zum Alter")));
    // The settings for previous values are still in the database with 0, 30 and 40, so it is the
    // grouping that keeps these lines out and not missing data.
    EXPECT_FALSE(enthaelt(s4, QStringLiteral("Gewichtung der angepassten BRW: gleichgewichtig")));
    EXPECT_FALSE(enthaelt(s4, QStringLiteral("Ausschlussgrenzen für die angepassten BRW: 30,00")));
    EXPECT_FALSE(enthaelt(blatt(datei, QStringLiteral("Schritt 5")),
                          QStringLiteral("Gewichtung des BRW-Mittels: individuell: 40,00")));
}

TEST_F(Bericht, StepsNotRunAreLeftOut)
{
    // Pointers that are not set stand for steps that have not run; here the first step alone is
    // given.
    BRWBerichtEingabe e;
    e.Gruppe = 901;
    e.Schritt1 = &schritt1;
    e.Baum1 = &baum1;
    const QString datei = schreibe(e);
    // The workbook keeps its five sheets, so the place of each step stays the same however far the
    // group has come.
    EXPECT_EQ(lookup::Arbeitsmappe_Blaetter(datei).size(), 5);
    const QList<QStringList> s1 = blatt(datei, QStringLiteral("Schritt 1"));
    EXPECT_FALSE(enthaelt(s1, QStringLiteral("Selektionskriterien")));
    EXPECT_TRUE(enthaelt(s1, QStringLiteral("BRW-Nr.: 101")));
    // The database still holds the rows for step 2, but without the selection and the tree the
    // sheet shows nothing of them.
    EXPECT_FALSE(enthaelt(blatt(datei, QStringLiteral("Schritt 2")), QStringLiteral("Kriterien zur Mittelbildung")));
    EXPECT_FALSE(enthaelt(blatt(datei, QStringLiteral("Schritt 5")), QStringLiteral("vorl. BRW")));
}

TEST_F(Bericht, DialogProposesTheNameWritesOpensAndReportsAFailedSave)
{
    // The three hooks are static and stand in for the folder setting, the question whether to
    // start the spreadsheet program and the opening of the document. They are set before the first
    // dialog exists, because it proposes its name from them.
    TForm_Texterzeugung_BRWAbleitung::Auswertungsordner = [this] { return ordner.path() + QLatin1Char('/'); };
    bool starten = true;
    // Captured by reference, so each pass of the loop can change the answer without setting the
    // hook again.
    TForm_Texterzeugung_BRWAbleitung::Excel_Starten = [&starten] { return starten; };
    QStringList geoeffnet;
    TForm_Texterzeugung_BRWAbleitung::Dokument_Oeffnen = [&geoeffnet](const QString &d) { geoeffnet << d; };

    for (bool an : {true, false}) {
        starten = an;
        TForm_Texterzeugung_BRWAbleitung d(dm->Dienste(), BRWBerichtQuellen::Datenbank(modul, *dm));
        d.Eingabe = eingabe();
        d.show();
        // The field shows the path with the separators of the platform, so the expected name has
        // to be converted as well.
        const QString name = QDir::toNativeSeparators(ordner.filePath(QStringLiteral("U 01.01.2024 Ost.xlsx")));
        EXPECT_EQ(d.Ed_DateiPfadName->text(), name);
        // The name is given without an ending; the dialog adds .xlsx, as the checks after the loop
        // show.
        d.Ed_DateiPfadName->setText(ordner.filePath(an ? QStringLiteral("mit") : QStringLiteral("ohne")));
        d.Button_OK->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // Both passes close the dialog as accepted and save a file, but only the one with the program
    // switched on opens it.
    EXPECT_EQ(geoeffnet, QStringList {ordner.filePath(QStringLiteral("mit.xlsx"))});
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("ohne.xlsx"))));

    // a missing folder: a clear message, the dialog stays open
    TForm_Texterzeugung_BRWAbleitung d(dm->Dienste(), BRWBerichtQuellen::Datenbank(modul, *dm));
    d.Eingabe = eingabe();
    d.show();
    // The folder does not exist, so the save must fail. The .xls ending also lets the test see
    // that the message names the path actually tried, with .xlsx added.
    d.Ed_DateiPfadName->setText(ordner.filePath(QStringLiteral("fehlt/bericht.xls")));
    d.Button_OK->click();
    EXPECT_TRUE(d.isVisible());
    // Guards the calls of last below, which need at least one recorded message.
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Das Dokument der BRW Ableitung konnte nicht unter ")))
        << dialogs.texts().last().toStdString();
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("bericht.xls.xlsx")));
    EXPECT_EQ(geoeffnet.size(), 1);
}
