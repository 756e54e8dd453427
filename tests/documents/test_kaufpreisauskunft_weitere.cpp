// The purchase-price information of developing land, agricultural land,
// built-up plots and condominiums, on seeded contracts.
#include "documents/einzeldokumente.h"
#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_bebaut.h"
#include "documents/kaufpreisauskunft_land.h"
#include "documents/kaufpreisauskunft_rahmen.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "documents/vertragsanlagen.h"
#include "documents/vorlagenfueller.h"
#include "tests/documents/auskunfttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/spaltenbreiten.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

using L = Kaufpreisauskunft_Land;
using B = Kaufpreisauskunft_Bebaut;
using Z = Kaufpreisauskunft_Zellen;

// Two small text functions, tested without a database.
TEST(KaufpreisauskunftWeitere, KuerzelUndTeilmarkt)
{
    EXPECT_EQ(L::Klammerkuerzel("Bauerwartungsland (BE)"), "BE");
    // With several brackets the last one counts, so "(R) (RBL)" gives RBL. A text without brackets
    // gives "--".
    EXPECT_EQ(L::Klammerkuerzel("Rohbauland (R) (RBL)"), "RBL");
    EXPECT_EQ(L::Klammerkuerzel("Rohbauland"), "--");
    // The position in the array is the market number. Numbers 0 and 4 lie on either side of the
    // known range 1 to 3 and both give "--".
    const char *teilmaerkte[] = {"--", "Erstverkauf (N)", "Erstverkauf (U)", "Weiterverkauf", "--"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(B::Teilmarkt_Text(i), teilmaerkte[i]);
}

// The rows take the columns of the template in use: an office's own
// template with other widths than the shipped one keeps its rows under its
// heading; a row of another number of cells stays as written.
TEST(KaufpreisauskunftWeitere, ZeilenInDenSpaltenDerVorlage)
{
    // A small template: one header row, marked by \trhdr, with right edges at 1000, 4000 and 9000,
    // and the placeholder for the rows after it.
    const QString vorlage = QStringLiteral("{\\rtf1 \\trowd\\trgaph57\\trhdr\\cellx1000\\cellx4000\\cellx9000 "
                                           "\\pard\\intbl {A\\cell B\\cell C\\cell }\\row @TABELLENZEILEN@}");
    // Two rows with edges of their own. The first has three cells like the header and must take
    // over its edges; the second has two and must keep 900 and 3800.
    const QString zeilen = Tabellenzeile_Beginn({900, 2300, 3800}, QStringLiteral("\\f1\\fs16"))
                           + QStringLiteral("1\\cell 2\\cell 3\\cell \\row ")
                           + Tabellenzeile_Beginn({900, 3800}, QStringLiteral("\\f1\\fs16"))
                           + QStringLiteral("1\\cell 2\\cell \\row ");
    const QString r = Kaufpreisauskunft_Spalten_Der_Vorlage(zeilen, vorlage);
    EXPECT_EQ(Spaltenraender(r), (QList<int> {1000, 4000, 9000}));
    // The search for the second row starts just behind the first row end. The pattern cannot hit
    // \trowd, since there the backslash is followed by a t.
    EXPECT_EQ(Spaltenraender(r, r.indexOf(QStringLiteral("\\row")) + 1), (QList<int> {900, 3800}));
    EXPECT_TRUE(r.contains(QStringLiteral("1\\cell 2\\cell 3\\cell \\row "))) << r.toStdString();
    // a template without a header row leaves the rows alone
    EXPECT_EQ(Kaufpreisauskunft_Spalten_Der_Vorlage(zeilen, QStringLiteral("{\\rtf1 }")), zeilen);
}

// Adds to the base fixture what these tests vary: criteria and cost-table values held in hashes,
// and a Stand with three note lists for tests that call a row function directly. The document
// functions are not handed this Stand.
class WeitereTest : public AuskunftTest
{
protected:
    void SetUp() override
    {
        AuskunftTest::SetUp();
        // The lambdas read the hashes when they are called, so a test can fill them after SetUp.
        // An unknown key gives a null string, like a field left empty.
        q.Kriterium = [this](const QString &feld) { return kriterien.value(feld); };
        // The key is building, table year and field joined by slashes, for example
        // "501/2000/AUSSTATTUNGSSTANDARD".
        q.NHK_Wert = [this](int gebaeude, bool nhk2010, const QString &feld) {
            return nhk.value(QString::number(gebaeude) + (nhk2010 ? "/2010/" : "/2000/") + feld);
        };
        // The row functions write their notes into these lists through the pointers. A test that
        // calls several of them finds the notes of all its rows here.
        stand.Liste_B = &liste_b;
        stand.Liste_BE = &liste_be;
        stand.Liste_BES = &liste_bes;
    }
    // Switches to the internal form. Number and text have to change together, as the text ends up
    // in the file name; without this call a test keeps the variant of the base setup.
    void intern()
    {
        t.Dokumentvariante = 1;
        t.Variantentext = "intern";
    }
    // A sale with registration, price and month.
    int verkauf(int teilmarkt, int objektart, const char *regnr, double preis, const char *flaeche = "NULL")
    {
        // The area is SQL text rather than a number, so the default "NULL" stores a missing area
        // while "0" stores a real zero.
        const int id = anlegen(teilmarkt, objektart, QString::fromLatin1(flaeche));
        // The date is the same for every sale and appears as 3/24 in the rows.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='%1', REG_JAHR=2024, KAUFPREIS=%2, "
                            "VERTRAGSDATUM='2024-03-15', GR_ORTSNAME='Nordheim', GR_STRASSE='Am Anger', "
                            "GR_HAUSNUMMER='7' WHERE ID=%3")
                 .arg(QString::fromLatin1(regnr))
                 .arg(preis)
                 .arg(id));
        return id;
    }

    QHash<QString, QString> kriterien, nhk;
    QStringList liste_b, liste_be, liste_bes;
    Z::Stand stand;
};

TEST_F(WeitereTest, WerdendesBauland)
{
    exec("INSERT INTO N_WERDBAUL_ENTWSTUFE (ID, BEZ) VALUES (1, 'Bauerwartungsland (BE)')");
    // The area of 0 is the point of this sale: it has an adjusted price per m², but no plot area
    // to go with it.
    const int id = verkauf(1, 3, "5", 80000, "0");
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT, KAUFPREIS_BEREINIGT_QM, "
                        "WBAUL_ENTWICKLUNGSSTUFE, WBAUL_WARTEZEIT, BRW_LAGE_VG_BRW, BRW_MASS_FAKT) "
                        "VALUES (%1, 80000, 40, 1, 5, 1.1, 0.95)")
             .arg(id));
    oeffnen(id);
    const QString zeile = L::Zeile_WBL(*text, stand, 1, q.Bez);
    schliessen();
    // an adjusted price on a plot of 0 m² is not shown, but counted
    EXPECT_TRUE(zeile.contains("\\qc 80.000\\line --\\line 3/24\\cell \\qc 0\\cell ")) << zeile.toStdString();
    EXPECT_DOUBLE_EQ(stand.Summe_Bereinigt_QM, 40);
    // The bracket of the looked-up stage becomes its abbreviation, and the waiting time of 5 is
    // printed with one decimal.
    EXPECT_TRUE(zeile.contains("\\qc BE\\cell \\qc 5,0\\cell \\qc \\cell ")) << zeile.toStdString();
    // the two factors side by side; 6-point rows
    EXPECT_TRUE(zeile.contains("\\qc 1,10,95\\cell \\qc keine\\cell "));
    EXPECT_TRUE(zeile.endsWith("{\\f1\\fs12 \\row }\\pard\\plain "));

    // The hit list is filled only now, since the row test above works on the opened contract and
    // not on a search.
    dazu(id, 3);
    // The backslash in the last criterion must come out as a slash, because in the RTF it would
    // begin a control word.
    kriterien = {{"Ed_EntfX", "2500000"}, {"Ed_EntfY", "5600000"}, {"QZ_SearchEdit4", "\\BE"}};
    intern();
    const QString pfad = L::Erzeuge_RTF_Dokument_WBL(t, q, false, dir.path() + "/WBL.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    // No at sign may be left at all, which covers every placeholder of the template. This works
    // because no seeded value contains one.
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("X = 2500000 m   Y = 5600000 m"));
    EXPECT_TRUE(rtf.contains("/BE"));
    // These figures carry their units, unlike those in the sale's row. The 40,00 appears here
    // although the row shows "--", in line with the sum checked above.
    EXPECT_TRUE(rtf.contains("\\qc 80.000 \\u8364?\\line 40,00 \\u8364?/m\\u178?"));
}

TEST_F(WeitereTest, LandUndForst)
{
    // The row does not print these two texts in full; they are expected as "HE" and "l/f", joined
    // by a comma.
    exec("INSERT INTO N_NUTZUNG_A (ID, BEZ) VALUES (1, 'im Haupterwerb')");
    exec("INSERT INTO N_NUTZUNG_B (ID, BEZ) VALUES (1, 'rein land- und/oder forstwirtschaftlich')");
    const int id = verkauf(1, 4, "9", 30000, "10000");
    // The 48.4 is printed without decimals, as 48.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET BONITAET=48.4 WHERE ID=%1").arg(id));
    // The 47.25 lies exactly between two values with one decimal. The row is expected to show
    // 47,2, so a different rounding would fail here.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT_QM, NUTZUNG_A, NUTZUNG_B, "
                        "BR_WERT, BR_WERTZAHL) VALUES (%1, 3, 1, 1, 2.5, 47.25)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (1, %1, 1, 'Wegerecht')")
             .arg(id));
    oeffnen(id);
    const QString zeile = L::Zeile_LF(*text, stand, 1, q.Bez);
    schliessen();
    // never the house number; the adjusted price whenever it is set
    EXPECT_TRUE(zeile.contains("\\qc Nordheim\\line Am Anger\\cell ")) << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("\\qc 30.000\\line 3,00\\line 3/24\\cell \\qc 10.000\\cell \\qc 48\\cell "));
    EXPECT_TRUE(zeile.contains("\\qc HE, l/f\\cell \\qc --\\cell "));
    EXPECT_TRUE(zeile.contains("\\qc 2,5 \\u8364?/m\\u178?\\line --\\line 47,2\\line --\\line --\\line \\cell "));
    // features without value: the number alone
    EXPECT_TRUE(zeile.contains("\\qc (1)\\cell "));
    // Reading with value(0) gives an empty string when the list is empty, so a missing note fails
    // the comparison and does not break off the test.
    EXPECT_EQ(liste_b.value(0), QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Wegerecht");
}

// What makes the written RTF unsound: a second font table, a cell or a
// row end that no row definition ("\\trowd") opened. Empty: sound.
QString rtf_fehler(const QString &rtf)
{
    QStringList fehler;
    // A missing font table is reported as well as a second one, since any count other than one is
    // a finding.
    if (const qsizetype n = rtf.count(QStringLiteral("\\fonttbl")); n != 1)
        fehler << QStringLiteral("%1 Schrifttabellen").arg(n);
    // The lookahead rejects longer control words, so \cellx, which only defines a column edge, is
    // not taken for the end of a cell.
    static const QRegularExpression wort(QStringLiteral("\\\\(trowd|row|cell)(?![a-z])"));
    // Follows the table words in their order: \trowd opens a row, \row closes it. In "\trowd
    // a\cell \row b\cell" the second \cell is therefore reported.
    bool inZeile = false;
    for (const QRegularExpressionMatch &m : wort.globalMatch(rtf)) {
        const QString w = m.captured(1);
        if (w == QLatin1String("trowd"))
            inZeile = true;
        else if (!inZeile)
            fehler << QStringLiteral("\\%1 außerhalb einer Tabelle bei %2: %3")
                          .arg(w)
                          .arg(m.capturedStart())
                          .arg(rtf.mid(std::max<qsizetype>(0, m.capturedStart() - 60), 80));
        else if (w == QLatin1String("row"))
            inZeile = false;
    }
    return fehler.join(QLatin1Char('\n'));
}

TEST_F(WeitereTest, BebautesGrundstueck)
{
    const int id = verkauf(2, 6, "12", 250000, "600");
    // the first building without units: its areas; the second with units
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "FLAECHE_MEH_P, FLAECHE_MEH_G, NHK_BERART, FLAECHE, ANZ_GARAGEN, MIETE_TAT_MONAT, BEW_ART, "
                        "BEZ_ART) VALUES (501, %1, 'Einfamilienhaus', 1, 1965, 120, 30, 1, 180.4, 2, 900, 0, 0)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE) VALUES (502, %1, "
                        "'Anbau', 1)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE) VALUES (503, %1, "
                        "'Schuppen', 0)")
             .arg(id));
    // One private and one other unit, both in building 502. Together with building 501 the totals
    // are 120 + 45 = 165 living area and 30 + 20 = 50 usable area.
    exec(QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, FLAECHE, NUTZUNG_PRIVAT) "
                        "VALUES (601, 502, %1, 45, 1)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, FLAECHE, NUTZUNG_PRIVAT) "
                        "VALUES (602, 502, %1, 20, 0)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, BEZEICHNUNG, ART) "
                        "VALUES (701, 501, %1, 'Kamin', 3)")
             .arg(id));
    // The value fits the seeded areas: 250000 divided by 165 + 50 is 1162.79.
    exec(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF) VALUES (%1, 1162.79)").arg(id));
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, NUMMER, BEZ, WERT) VALUES (2, %1, 1, "
                        "'Wohnrecht', -5000)")
             .arg(id));
    nhk["501/2000/AUSSTATTUNGSSTANDARD"] = "1";
    oeffnen(id);
    const QString zeile = B::Zeile_Beb_Grdst(*text, stand, 1, q);
    schliessen();
    EXPECT_TRUE(zeile.contains("\\qc 250.000\\line 3/24\\cell ")) << zeile.toStdString();
    // The totals over both main buildings come first, then the 45 and 20 of the second building's
    // units. The side building adds nothing.
    EXPECT_TRUE(zeile.contains("\\qc WF(ges.)=165\\line NF(ges.)=50\\line WF=45\\line NF=20\\line \\cell "));
    // basis 1: the building area in the third line
    EXPECT_TRUE(zeile.contains("\\qc -- m\\u179?\\line -- m\\u178?\\line 180 m\\u178?\\line \\cell "))
        << zeile.toStdString();
    // Two main buildings are shown as the name of the first followed by "u.a."; the second has no
    // year, so its line in the year cell is empty.
    EXPECT_TRUE(zeile.contains("\\qc 1.162,79\\cell \\qc Einfamilienhaus u.a.\\cell \\qc 1965\\line \\line \\cell "));
    // Equipment standard "1" appears as "m". After it come plot area, garages, monthly rent and
    // the number of the note on the fireplace.
    EXPECT_TRUE(zeile.contains("\\qc m\\cell \\qc 600\\cell \\qc 2\\cell \\qc 900\\cell \\qc (1)\\cell "));
    // side building and features: both numbers, one list entry
    EXPECT_TRUE(zeile.contains("\\qc (1)\\line (2)\\line -5000\\cell "));
    // The assertion guards liste_b[0]. One entry is expected although the cell shows two numbers,
    // since the note on side buildings and the feature are merged.
    ASSERT_EQ(liste_b.size(), 1);
    EXPECT_TRUE(liste_b[0].startsWith("(1)\\line (2)" + QString(Vorlagenfueller::kListentrenner)));
    EXPECT_TRUE(liste_b[0].contains("o.\\u228?. enthalten.\\line Wohnrecht"));
    EXPECT_EQ(liste_be.value(0), QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Kamin; ");

    // The hit is entered under 2, the number for built-up plots in the search, which differs from
    // the object type 6 given to verkauf().
    dazu(id, 2);
    intern();
    const QString pfad = B::Erzeuge_RTF_Dokument_Beb_Grdst(t, q, false, dir.path() + "/Beb.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Kamin"));
    EXPECT_TRUE(rtf.contains("\\qc 250.000 \\u8364?\\cell "));
    // the notes below the table are paragraphs in the document's one font table
    EXPECT_EQ(rtf_fehler(rtf), QString()) << rtf.toStdString();
    // The note's text has its own font settings inside a group, so they end with the closing brace
    // and do not run on into the next paragraph.
    EXPECT_TRUE(rtf.contains("\\tab{\\b0\\f1\\fs14 Kamin;}\\par")) << rtf.toStdString();
}

TEST_F(WeitereTest, NurNebengebaeude)
{
    // The plot area is left at its default NULL, and the garage below is stored as a side
    // building, so the sale has no main building.
    const int id = verkauf(2, 6, "13", 100000);
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BEW_ART) VALUES "
                        "(511, %1, 'Garage', 0, 1)")
             .arg(id));
    oeffnen(id);
    const QString zeile = B::Zeile_Beb_Grdst(*text, stand, 2, q);
    schliessen();
    // no main building: measures of basis 0, no designation
    EXPECT_TRUE(zeile.contains("\\qc 0 m\\u179?\\line -- m\\u178?\\line -- m\\u178?\\line \\cell \\qc --\\cell "
                               "\\qc \\cell "))
        << zeile.toStdString();
    // No installations, but a number in the features cell: the side building alone is enough to
    // produce a note.
    EXPECT_TRUE(zeile.contains("\\qc keine\\cell \\qc (1)\\cell "));
    EXPECT_EQ(liste_b.value(0), QStringLiteral("(1)") + Vorlagenfueller::kListentrenner
                                    + "In diesem Kaufpreis sind auch die Werte von Nebengeb\\u228?uden o.\\u228?. "
                                      "enthalten.");
}

// A table row of the document: the right edges of its cells and their texts.
struct Tabellenzeile {
    // Entry i is the right edge of cell i; the left edge is the entry before it, or 0 for the
    // first cell.
    QList<int> Grenzen;
    QStringList Zellen;
};

// The row that holds the text, read back from the RTF.
Tabellenzeile tabellenzeile(const QString &rtf, const QString &inhalt)
{
    // A text that is not found gives an empty row. The size assertions in the tests then fail with
    // a clear message.
    const qsizetype bei = rtf.indexOf(inhalt);
    if (bei < 0)
        return {};
    // The row is cut out from the last \trowd before the text to the first \row after it, which
    // assumes that tables are not nested.
    const qsizetype anfang = rtf.lastIndexOf(QStringLiteral("\\trowd"), bei);
    const qsizetype ende = rtf.indexOf(QStringLiteral("\\row"), bei);
    const QString zeile = rtf.mid(anfang, ende - anfang);
    Tabellenzeile z;
    static const QRegularExpression grenze(QStringLiteral("\\\\cellx(\\d+)"));
    for (const QRegularExpressionMatch &m : grenze.globalMatch(zeile))
        z.Grenzen << m.captured(1).toInt();
    // The cell texts start at \intbl. Without this cut the row definition with its edges would
    // count as part of the first cell.
    const QString zellen = zeile.mid(zeile.indexOf(QStringLiteral("\\intbl")));
    static const QRegularExpression zelle(QStringLiteral("\\\\cell(?![a-z])"));
    z.Zellen = zellen.split(zelle);
    // Splitting at \cell leaves one piece more than there are cells: "a\cell b\cell " gives three
    // pieces, and the last is only what follows the final cell.
    z.Zellen.removeLast();
    return z;
}

// The caption of the header column that spans exactly the cell of the row.
QString ueberschrift(const Tabellenzeile &kopf, const Tabellenzeile &zeile, int zelle)
{
    // A caption belongs to a cell only if both edges agree. With edges 900 and 2300, cell 1
    // reaches from 900 to 2300, and a header column ending at 2300 but starting elsewhere does not
    // count.
    const int links = zelle == 0 ? 0 : zeile.Grenzen.value(zelle - 1);
    const int rechts = zeile.Grenzen.value(zelle);
    for (int i = 0; i < kopf.Grenzen.size(); ++i)
        if (kopf.Grenzen[i] == rechts && (i == 0 ? 0 : kopf.Grenzen[i - 1]) == links)
            return kopf.Zellen.value(i);
    // Returned as text so that the caller's search for a caption fails and the message says why.
    return QStringLiteral("(keine Spalte)");
}

// The average row's figures stand under the price and plot-area captions in
// both forms, the gross volume in m³; a sale without special parts has no
// note to refer to.
TEST_F(WeitereTest, DurchschnittUndEinheitenStehenUnterIhrenUeberschriften)
{
    const int id = verkauf(2, 6, "31", 300000, "682");
    // Basis 0 together with the volume of 812 fills the first line of the measures cell; the two
    // area lines stay at "--".
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, NHK_BERART, KUBUS) "
                        "VALUES (521, %1, 'Haus', 1, 0, 812)")
             .arg(id));
    dazu(id, 2);
    // The form of the base setup is tested first, because intern() has no counterpart that would
    // switch back.
    for (const bool innen : {false, true}) {
        if (innen)
            intern();
        const QString pfad = B::Erzeuge_RTF_Dokument_Beb_Grdst(t, q, false, dir.path() + "/Schnitt.rtf");
        ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
        const QString rtf = lesen(pfad);
        const Tabellenzeile kopf = tabellenzeile(rtf, QStringLiteral("Reg.-Nr."));
        const Tabellenzeile schnitt = tabellenzeile(rtf, QStringLiteral("Durchschnitt"));
        // The average row joins columns and has five cells, while the header has fifteen. A cell's
        // index therefore says nothing about its caption, and the captions are looked up by edges.
        ASSERT_EQ(schnitt.Zellen.size(), 5) << innen;
        EXPECT_TRUE(schnitt.Zellen[1].contains(QStringLiteral("300.000 \\u8364?"))) << schnitt.Zellen[1].toStdString();
        EXPECT_TRUE(ueberschrift(kopf, schnitt, 1).contains(QStringLiteral("Kaufpreis"))) << innen;
        EXPECT_TRUE(schnitt.Zellen[3].contains(QStringLiteral("682 m\\u178?"))) << schnitt.Zellen[3].toStdString();
        // The caption is compared in its RTF spelling: \- is an optional hyphen, and \'fc and \'b2
        // are the umlaut and the superscript two.
        EXPECT_TRUE(ueberschrift(kopf, schnitt, 3).contains(QStringLiteral("Grund\\-st\\'fcck [m\\'b2]")))
            << ueberschrift(kopf, schnitt, 3).toStdString();
        // no caption breaks inside a word, nor the name of an NHK 2010 kind
        // in the building's column ("Bürogebäud e" before)
        Pruefe_Kopfzeile(rtf, 14, 0.15);
        // The column edges are read from the written document, so the width checks below measure
        // the template as it is delivered.
        const QList<int> spalten = Tabellenkopf(rtf).Raender;
        ASSERT_EQ(spalten.size(), 15);
        // The longest words are measured against the inner width of column 7. The factor 1.15
        // demands 15 percent more room than the measured text needs.
        for (const char *wort : {"Mehrfamilienhäuser", "Bürogebäude,", "Werkstätten,"})
            EXPECT_LE(Arialbreite(QString::fromUtf8(wort), 16, false) * 1.15, Innenbreite(spalten, 7)) << wort;
        // nor a building's areas and price per m² ("2.534,0 0" before)
        EXPECT_LE(Arialbreite(QStringLiteral("WF(ges.)=440"), 16, false) * 1.15, Innenbreite(spalten, 4));
        EXPECT_LE(Arialbreite(QStringLiteral("2.534,00"), 16, false) * 1.15, Innenbreite(spalten, 6));
        // the sale's row: the gross volume under its caption in m³
        const Tabellenzeile zeile = tabellenzeile(rtf, QStringLiteral("812 m"));
        // Unlike the average row, a sale's row has as many cells as the header, so the fixed
        // indexes 5 and 13 below are valid.
        ASSERT_EQ(zeile.Zellen.size(), kopf.Zellen.size());
        EXPECT_TRUE(zeile.Zellen[5].contains(QStringLiteral("812 m\\u179?\\line -- m\\u178?\\line -- m\\u178?")))
            << zeile.Zellen[5].toStdString();
        EXPECT_TRUE(ueberschrift(kopf, zeile, 5).contains(QStringLiteral("BRI\\line BGF\\line GF")));
        EXPECT_TRUE(zeile.Zellen[13].contains(QStringLiteral("keine"))) << zeile.Zellen[13].toStdString();
        // Without features, installations or side buildings, no number may occur anywhere in the
        // document.
        EXPECT_FALSE(rtf.contains(QStringLiteral("(1)"))) << innen;
        EXPECT_EQ(rtf_fehler(rtf), QString()) << rtf.toStdString();
    }
}

TEST_F(WeitereTest, WohnungsUndTeileigentum)
{
    exec("INSERT INTO N_VERMIETUNGSSITUATION (ID, BEZ) VALUES (1, 'vermietet')");
    const int we = verkauf(4, 13, "20", 200000);
    const int te = verkauf(4, 14, "21", 50000);
    // Flat and part ownership get the same building and the same further data. They differ in the
    // relative price, 2649 against 0, and in the unit, parking space and installation that only
    // the flat receives below.
    for (const auto &[id, geb] : {std::pair {we, 801}, std::pair {te, 802}}) {
        exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                            "FLAECHE_MEH_P, FLAECHE_MEH_G, MIETE_TAT_MONAT) VALUES (%1, %2, 'MFH', 1, 1990, 75.5, "
                            "12, 650)")
                 .arg(geb)
                 .arg(id));
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, VERMIETUNGSSITUATION, "
                            "REL_KAUFPREIS, ANZAHL_WTE, STANDARD, AUSSTATTUNGSFAKTOR, WOHNLAGE) VALUES (%1, 3, 1, "
                            "%2, 8, 'mittel bis gehoben', 1.05, 'Vorderhaus')")
                 .arg(id)
                 .arg(id == we ? 2649 : 0));
    }
    exec(QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG, ETAGE, PLAN_NR, "
                        "MIETE_TAT_QM, NUTZUNG_PRIVAT) VALUES (901, 801, %1, 'Wohnung', '2. OG', '7', 8.5, 1)")
             .arg(we));
    exec(QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (1, %1, 'TG', 15000)")
             .arg(we));
    // Stored without a building and with kind 5. The test expects it in the third note list,
    // unlike the fireplace of the built-up plot, which went into the second.
    exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, ART) VALUES (902, %1, "
                        "'Einbauk\u00fcche', 5)")
             .arg(we));
    nhk["801/2000/BAUJAHR"] = "1995";
    oeffnen(we);
    const QString zeile = B::Zeile_Wohnungseigentum(*text, stand, 1, 5, q);
    schliessen();
    // For the flat the living area is the main one and has two decimals without a label; the
    // usable area follows as NF=12.
    EXPECT_TRUE(zeile.contains("\\qc Weiterverkauf\\line vermietet\\cell \\qc 75,50\\line NF=12\\cell "
                               "\\qc 2.649\\cell "))
        << zeile.toStdString();
    // The fourth line of the first cell is "--" and the last line of the year cell is empty,
    // because neither value was seeded.
    EXPECT_TRUE(zeile.contains("\\qc MFH\\line 8\\line Wohnung\\line --\\cell \\qc 1990\\line (1995)\\line \\cell "));
    EXPECT_TRUE(zeile.contains("\\qc m/g\\line 1,05\\cell \\qc Vorderhaus\\line 2. OG\\line 7\\cell "
                               "\\qc 15.000\\cell \\qc 8,5\\line 650\\cell \\qc (1)\\line \\cell \\qc keine\\cell "));
    EXPECT_EQ(liste_bes.value(0), QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Einbauk\\u252?che");

    // part ownership: the usable area is the main one
    oeffnen(te);
    const QString teil = B::Zeile_Wohnungseigentum(*text, stand, 2, 6, q);
    schliessen();
    // The order is reversed for part ownership: 12,00 comes first, and the living area of 75.5
    // follows rounded as WF=76. A relative price of 0 leaves its cell empty.
    EXPECT_TRUE(teil.contains("\\qc 12,00\\line WF=76\\cell \\qc \\cell ")) << teil.toStdString();
    EXPECT_EQ(stand.Anzahl_Hauptflaeche, 2);
    // Both rows went through the same Stand, but the price of 0 was not counted. An average over
    // the relative prices thus divides by 1 and not by 2.
    EXPECT_EQ(stand.Anzahl_Relativpreis, 1);

    // the documents of each type list only their own contracts
    dazu(we, 5);
    dazu(te, 6);
    intern();
    const QString pfad = B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, false, 6, dir.path() + "/TE.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Teileigentum"));
    EXPECT_TRUE(rtf.contains("\\qc 21/2024\\cell "));
    // The flat is in the same hit list, so its absence shows that the document selects by type.
    EXPECT_FALSE(rtf.contains("\\qc 20/2024\\cell "));
    // no relative price: the average cell stays empty
    EXPECT_TRUE(rtf.contains("\\qc 12,00 m\\u178?\\cell \\qc \\cell "));
    // the flats' average relative price per m², as its column is headed; no
    // caption breaks inside a word ("Miete/Mon at" before), its rows share
    // the heading's columns
    const QString wohnungen = lesen(B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, false, 5, dir.path() + "/WE.rtf"));
    EXPECT_TRUE(wohnungen.contains("\\qc 2.649 \\u8364?/m\\u178?")) << wohnungen.toStdString();
    for (const QString &dokument : {wohnungen, rtf}) {
        Pruefe_Kopfzeile(dokument, 10, 0.25);
        // Found by the registration number's cell, the sale's row must have the same edges as the
        // heading.
        EXPECT_EQ(Raender_der_Zeile_mit(dokument, "/2024\\cell "), Tabellenkopf(dokument).Raender);
    }

    // the combined free selection: into the temporary folder, not shown
    gezeigt.clear();
    const QString einzeln = B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, true, 5, QString());
    EXPECT_EQ(einzeln, t.Pfad_Temp + "Temp_MUE_fr_Sel_KP-Auskunft_WE_intern.rtf");
    EXPECT_TRUE(gezeigt.isEmpty());
    // No criteria were set in this test, so an empty paragraph stands between the two headings.
    EXPECT_TRUE(lesen(einzeln).contains("Kriterien\\par \\par Operatoren"));
}

// The built-up documents of a seeded search open in a real LibreOffice.
TEST_F(WeitereTest, OeffnenSichInLibreOffice)
{
    // Unlike a test that also checks text, this one has nothing to do without LibreOffice, so it
    // skips before seeding.
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    const int id = verkauf(2, 6, "12", 250000, "600");
    // The braces in the name would unbalance the RTF groups if they were written unescaped.
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "FLAECHE_MEH_P) VALUES (501, %1, 'Haus {A}', 1, 1965, 120)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (1, %1, 1, 'Recht')")
             .arg(id));
    // a detached house of 140 m² for 420.000 €, 3.000 €/m²
    const int haus = verkauf(2, 6, "31", 420000, "600");
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "FLAECHE_MEH_P) VALUES (502, %1, 'Haus', 1, 1998, 140)")
             .arg(haus));
    exec(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF) VALUES (%1, 3000)").arg(haus));
    // A parcel hangs on a land-register entry and not on the contract itself, so the chain
    // contract, 503, 504 is needed for it to be found.
    exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (503, %1)").arg(haus));
    exec("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLAECHE, HAUPTFLURSTUECK) "
         "VALUES (504, 503, 'Nordheim', '3', '117', 600, 1)");
    const int we = verkauf(4, 13, "20", 200000);
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, REL_KAUFPREIS) VALUES (%1, 2500)").arg(we));
    dazu(id, 2);
    dazu(haus, 2);
    dazu(we, 5);
    intern();
    const QString beb = B::Erzeuge_RTF_Dokument_Beb_Grdst(t, q, false, dir.path() + "/Beb.rtf");
    const QString wohnung = B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, false, 5, dir.path() + "/WE.rtf");
    // A document that was not written has no path to convert, so the test stops here before
    // LibreOffice is started.
    ASSERT_FALSE(beb.isEmpty());
    ASSERT_FALSE(wohnung.isEmpty());
    Pruefe_In_LibreOffice(beb, dir.path() + "/Beb.pdf", meldungen);
    Pruefe_In_LibreOffice(wohnung, dir.path() + "/WE.pdf", meldungen);
    // the external form of the built plots as well
    t.Dokumentvariante = 2;
    t.Variantentext = "extern";
    // Written under a second name, because the loop below reads the PDFs of both forms.
    const QString aussen = B::Erzeuge_RTF_Dokument_Beb_Grdst(t, q, false, dir.path() + "/Beb_extern.rtf");
    ASSERT_FALSE(aussen.isEmpty()) << meldungen.texts().join('\n').toStdString();
    Pruefe_In_LibreOffice(aussen, dir.path() + "/Beb_extern.pdf", meldungen);

    // read back from the printed pages of both forms: each figure of the
    // house stands whole in its cell ("WF(ges.)=14" over "0", "3.000,0" over
    // "0" before), and the external form's parcel column, headed by what it
    // shows, names the district alone
    for (const bool innen : {true, false}) {
        const QString seite = PDF_Text(dir.path() + (innen ? "/Beb.pdf" : "/Beb_extern.pdf"));
        // An empty text is skipped and not counted as a failure. The conversion itself has been
        // checked above.
        if (seite.isEmpty())
            continue; // no pdftotext: the PDF was written, its text is not read
        for (const char *zahl : {"WF(ges.)=140", "420.000", "3.000,00", "31/2024"})
            EXPECT_TRUE(seite.contains(QString::fromLatin1(zahl))) << innen << " " << zahl << "\n"
                                                                   << seite.toStdString();
        // Compares two truth values: the parcel must be present in the internal form and absent
        // from the external one.
        EXPECT_EQ(seite.contains(QStringLiteral("Flurstück 117")), innen) << seite.toStdString();
        // The captions may be separated by any number of spaces, as the text taken from the page
        // fills the gap between columns with them.
        const QRegularExpression kopf(innen ? QStringLiteral("Lage +Flurstücke +Kaufpreis")
                                            : QStringLiteral("Lage +Gemarkung +Kaufpreis"));
        EXPECT_TRUE(seite.contains(kopf)) << seite.toStdString();
    }
}

// A combined free selection: the single documents of two object types
// merged through LibreOffice into a portrait and a landscape document.
TEST_F(WeitereTest, ZusammengefuegtInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    // The two types are chosen for their page formats: the first ends up in the portrait result,
    // the flat in the landscape one.
    const int wbl = verkauf(1, 3, "5", 80000, "2000");
    exec(
        QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT_QM) VALUES (%1, 40)").arg(wbl));
    const int we = verkauf(4, 13, "20", 200000);
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, REL_KAUFPREIS) VALUES (%1, 2500)").arg(we));
    dazu(wbl, 3);
    dazu(we, 5);
    intern();
    t.Freie_Selektion_Einzeldokumente = true;
    // Both calls write into the temporary folder, since the flag is true and no path is given. The
    // merge below collects these files by user.
    ASSERT_FALSE(L::Erzeuge_RTF_Dokument_WBL(t, q, true, QString()).isEmpty());
    ASSERT_FALSE(B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, true, 5, QString()).isEmpty());
    TUtilsWord_LibreOffice::Einrichten();
    const QStringList ergebnisse =
        Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(t, "MUE", dir.path() + "/Gesamt.rtf", false, nullptr);
    // The factory is static and would outlast this test. It is reset before the assertion, because
    // a failing assertion leaves the function at once.
    TUtilsWord::Fabrik_Setzen({});
    // One file was asked for and two came back: "_hoch" and "_quer" are inserted before the
    // extension, portrait first. The indexes below depend on this order.
    ASSERT_EQ(ergebnisse, (QStringList {dir.path() + "/Gesamt_hoch.rtf", dir.path() + "/Gesamt_quer.rtf"}))
        << meldungen.texts().join('\n').toStdString();
    // The single documents must be gone after merging, or the next merge for this user could pick
    // them up again.
    EXPECT_TRUE(QDir(t.Pfad_Temp).entryList({"Temp_MUE_fr_Sel_*"}).isEmpty());
    const QString hoch = lesen(ergebnisse[0]);
    EXPECT_TRUE(hoch.contains("werdendes Bauland"));
    EXPECT_FALSE(hoch.contains("@SEITE_NR@"));
    EXPECT_FALSE(hoch.contains("@NAME_GAA@"));
    // the landscape frame's header is filled as well: no placeholder left
    // for the clerk
    const QString quer = lesen(ergebnisse[1]);
    EXPECT_TRUE(quer.contains("Wohnungseigentum"));
    EXPECT_FALSE(quer.contains("@SEITE_NR@")) << quer.toStdString();
    EXPECT_FALSE(quer.contains("@NAME_GAA@"));
    // the page number survives the office's saving as fields with " von "
    // between them (in the symbol font of its font table they came out as
    // private characters, "Seite 1   1")
    for (const QString &rtf : {hoch, quer}) {
        // The pattern does not cross a closing brace, so PAGE must stand inside the field
        // instruction and not somewhere later in the text.
        EXPECT_TRUE(rtf.contains(QRegularExpression("fldinst[^}]* PAGE "))) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains(QRegularExpression("fldinst[^}]* NUMPAGES ")));
        EXPECT_TRUE(rtf.contains(" von }"));
    }
    // Only the two merged results were shown; the single documents before them were not.
    EXPECT_EQ(gezeigt, ergebnisse);
    Pruefe_In_LibreOffice(ergebnisse[0], dir.path() + "/hoch.pdf", meldungen);
    Pruefe_In_LibreOffice(ergebnisse[1], dir.path() + "/quer.pdf", meldungen);
}

// A picture of 2 x 2 pixels as a Windows bitmap.
QByteArray bitmap()
{
    QByteArray b("BM");
    // Appends a number with its lowest byte first, as the bitmap format requires. The value 70 in
    // four bytes becomes 70, 0, 0, 0.
    auto zahl = [&b](quint32 wert, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char((wert >> (8 * i)) & 0xff));
    };
    // The two headers take 14 + 40 = 54 bytes, which is also where the pixels begin; with 16 pixel
    // bytes the file has 70. The order of the calls is the order of the fields.
    zahl(54 + 16, 4), zahl(0, 4), zahl(54, 4), zahl(40, 4), zahl(2, 4), zahl(2, 4), zahl(1, 2), zahl(24, 2);
    zahl(0, 4), zahl(16, 4), zahl(2835, 4), zahl(2835, 4), zahl(0, 4), zahl(0, 4);
    // A line of two pixels with three bytes each has 6 bytes and is padded to 8, since bitmap
    // lines end on a multiple of four. The length is given explicitly because the text contains
    // zero bytes.
    for (int zeile = 0; zeile < 2; ++zeile)
        b.append("\x00\x00\xff\xff\x00\x00\x00\x00", 8);
    return b;
}

// The photos of the chosen contracts as attachment pages of a finished
// document, through LibreOffice.
TEST_F(WeitereTest, FotosAlsAnlageInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    const int we = verkauf(4, 13, "20", 200000);
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, REL_KAUFPREIS) VALUES (%1, 2500)").arg(we));
    dazu(we, 5);
    intern();
    Vertragsanlagen::Quellen anlagen;
    anlagen.Treffer = &treffer;
    anlagen.Pfad_Temp = t.Pfad_Temp;
    // Answers for any contract id with the same registration number, which the attachment page
    // must then show in its heading. The two other output texts stay as they were.
    anlagen.Vertrag = [](int, QString &reg, QString &, QString &) {
        reg = "20/2024";
        return true;
    };
    // The photo comes from memory, so the test needs no picture file.
    anlagen.Gespeicherte = [](int) { return QList<Vertragsanlagen::Objekt> {{"", "BMP", false, bitmap()}}; };
    t.Fotomodus = 1;
    // The document run calls this back with the open document. It holds anlagen by reference, so
    // that variable has to live until the document is written, and it reads the photo mode at the
    // time of the call.
    t.Anlagen = [&anlagen, this](TUtilsWord &word, int flag) {
        Vertragsanlagen::Anlagen_Ausgeben(word, flag, t.Fotomodus, anlagen);
    };
    // The factory is needed during writing, since the attachment is added through the word object.
    // It is removed right after the call, before any assertion can end the test.
    TUtilsWord_LibreOffice::Einrichten();
    const QString pfad = B::Erzeuge_RTF_Dokument_Wohnungseigentum(t, q, false, 5, dir.path() + "/WE.rtf");
    TUtilsWord::Fabrik_Setzen({});
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(rtf.contains("Anlage zu Vertrag 20/2024"));
    EXPECT_TRUE(rtf.contains("\\pict")) << "the photo is in the document";
    // The finished document was shown once, so adding the attachment did not show it a second
    // time.
    EXPECT_EQ(gezeigt, QStringList {pfad});
    Pruefe_In_LibreOffice(pfad, dir.path() + "/WE.pdf", meldungen);
}

} // namespace
