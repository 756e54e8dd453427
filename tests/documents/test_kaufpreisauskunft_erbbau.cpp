// The purchase-price information on hereditary building rights and on
// condominiums held under one, on seeded contracts; every document opens
// in a real LibreOffice.
#include "documents/kaufpreisauskunft_erbbau.h"
#include "documents/kaufpreisauskunft_wte_ebr.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "documents/vorlagenfueller.h"
#include "tests/contract/texttest.h"
#include "tests/documents/dokumenttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

using E = Kaufpreisauskunft_Erbbauzellen;
using K = Kaufpreisauskunft_Erbbau;
using W = Kaufpreisauskunft_WTE_EBR;

// The functions tested here need no contract and no database: they map a text or a number to a
// text, so the cases call them directly.
TEST(KaufpreisauskunftErbbau, Anpassungsmassstab)
{
    // Long wording on the left, expected abbreviation on the right. The last two pairs fix the
    // unabbreviated cases: "Staffel" comes back as it is, and an empty text stays empty.
    const std::pair<const char *, const char *> faelle[] = {{"keine Vereinbarung getroffen", "kV"},
                                                            {"Bodenwertsteigerung", "BW"},
                                                            {"Lebenshaltungskostenentwicklung", "LHK"},
                                                            {"Einkommensentwicklung, Arbeiter", "EAr"},
                                                            {"Einkommensentwicklung, Angestellte", "EAn"},
                                                            {"Staffel", "Staffel"},
                                                            {"", ""}};
    for (const auto &[lang, kurz] : faelle)
        EXPECT_EQ(E::Anpassungsmassstab_Kurz(QString::fromLatin1(lang)), QString::fromLatin1(kurz)) << lang;
    // The template name is built from the contract kind and the variant text. Kind 7 with "intern"
    // gives Erbbaurecht_Unbeb_intern, kind 10 with "extern" gives ErbbauGrdst_Beb_extern. The
    // temporary file name checked further down ends in the same text.
    EXPECT_EQ(K::Vorlagenname(7, "intern"), "KP-Auskunft_Erbbaurecht_Unbeb_intern.rtf");
    EXPECT_EQ(K::Vorlagenname(10, "extern"), "KP-Auskunft_ErbbauGrdst_Beb_extern.rtf");
    EXPECT_EQ(W::Vorlagenname(13, "extern"), "KP-Auskunft_WE_EBR_Beb_extern.rtf");
    EXPECT_EQ(W::Vorlagenname(14, "intern"), "KP-Auskunft_TE_EBR_Beb_intern.rtf");
    EXPECT_EQ(W::Teilmarkt_Text(3), "Weiterverkauf");
    // A number without a market text yields "--", so the table cell is not left blank.
    EXPECT_EQ(W::Teilmarkt_Text(7), "--");
}

// Fixture of the row and document tests. The helpers insert contracts piece by piece, and a test
// then either opens one contract and asks for its table row, or adds contracts to the hit list and
// has whole documents written through t and q.
class ErbbauTest : public TextTest
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, because text is read a few lines below.
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        t.Vorbereiten(Testeinstellungen(dir.path() + "/"));
        // Instead of opening a viewer, the callback notes the path and reports success. The tests
        // compare this list with the written documents to see which were shown, and in which
        // order.
        t.Anzeigen = [this](const QString &pfad) {
            gezeigt << pfad;
            return true;
        };
        // The sources hold a pointer to the hit list, so hits that a test adds after SetUp are
        // seen when a document is written.
        q.Treffer = &treffer;
        q.Text = text.get();
        // Stands in for the criteria form and answers by field name; a field not named here gives
        // a null string. The Y coordinate is answered without an X, so the document has to print
        // it alone.
        q.Kriterium = [](const QString &feld) {
            if (feld == "Ed_Nutzungsgruppe")
                return QStringLiteral("Wohnhaus");
            if (feld == "Ed_Gebaeudeart2010")
                return QStringLiteral("EFH");
            if (feld == "Ed_EntfY")
                return QStringLiteral("5600000");
            if (feld == "Ed_Orte")
                return QStringLiteral("Nordheim \\ S\u00fcdtal");
            if (feld == "Ed_WohnNutzFlaeche")
                return QStringLiteral("80");
            return QString();
        };
        // The building number is ignored, so every building gets the same values. The 1985 appears
        // in parentheses below the building's own year, and standard "1" appears as "m" in the
        // row.
        q.NHK_Wert = [](int, bool nhk2010, const QString &feld) {
            if (feld == "BAUJAHR")
                return QStringLiteral("1985");
            if (feld == "STANDARD_WERT" && nhk2010)
                return QStringLiteral("3,46");
            return feld == "AUSSTATTUNGSSTANDARD" ? QStringLiteral("1") : QString();
        };
        q.Benutzer = "MUE";
    }
    // Seeds a sale of the given kind and returns its id, which the other helpers use as the
    // foreign key. The area 600 and the registration number come back in the rows and documents.
    int vertrag(int art, const char *regnr)
    {
        const int id = anlegen(1, 2, "600");
        // Each arg() call replaces the lowest place marker still present, so the order of the
        // calls must follow the numbering. The values go in as plain SQL text; a quote in regnr
        // would end the literal.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET ART=%1, REG_NR_STR='%2', REG_JAHR=2024, KAUFPREIS=300000, "
                            "VERTRAGSDATUM='2024-05-02', GR_ORTSNAME='Nordheim', GR_STRASSE='Ring', "
                            "GR_HAUSNUMMER='5' WHERE ID=%3")
                 .arg(art)
                 .arg(QString::fromLatin1(regnr))
                 .arg(id));
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN) VALUES (%1)").arg(id));
        return id;
    }
    void erbbaurecht(int id)
    {
        // One arg() call fills both %1 markers, so the right takes the contract's id as its own
        // ID. The braces in the purpose test the escaping, and 50000 is the amount that the
        // undeveloped row must leave out.
        exec(QStringLiteral("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN, NUTZUNGSZWECK, RESTLAUFZEIT, "
                            "ERBBAUZINS_URSPRUNG, ANPASSUNGSMASSTAB, ERBBAUZINS_GEZAHLT, ERBBAUZINS_PROZ, "
                            "GEBAEUDEENTSCHAEDIGUNG, BODENWERT) VALUES (%1, %1, 'Wohnen {Eigen}', 60, 1200, "
                            "'Bodenwertsteigerung', 1500, 2.5, 50000, 180000)")
                 .arg(id));
    }
    // The parameter werte is raw SQL for the eight columns from BEZEICHNUNG to MIETE_TAT_MONAT, in
    // that order. Left empty, it makes a garage without year or areas, which serves as the side
    // building.
    void gebaeude(int id, int gebaeude_id, bool haupt, const QString &werte = QString())
    {
        exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, BAUJAHR, "
                            "FLAECHE_MEH_P, NHK_BERART, FLAECHE, BEW_ART, BEZ_ART, MIETE_TAT_MONAT) VALUES (%1, %2, "
                            "%3, %4)")
                 .arg(gebaeude_id)
                 .arg(id)
                 .arg(haupt ? 1 : 0)
                 .arg(werte.isEmpty() ? QStringLiteral("'Garage', NULL, NULL, NULL, NULL, 1, 1, NULL") : werte));
    }
    // The ids are passed as contract, building, unit but inserted as unit, building, contract. The
    // area is unquoted SQL text; rent, floor and plan number are the same for every unit.
    void einheit(int id, int gebaeude_id, int einheit_id, int privat, const char *flaeche)
    {
        exec(
            QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG, NUTZUNG_PRIVAT, "
                           "FLAECHE, MIETE_TAT_QM, ETAGE, PLAN_NR) VALUES (%1, %2, %3, 'Wohnen', %4, %5, 7.5, '2. OG', "
                           "'W4')")
                .arg(einheit_id)
                .arg(gebaeude_id)
                .arg(id)
                .arg(privat)
                .arg(QString::fromLatin1(flaeche)));
    }
    void besonderheit(int id, int nr, const char *tabelle, const char *bez, double wert)
    {
        // The ID is contract times 100 plus number, so contract 3 with number 2 gets 302. That
        // stays unique within a table while numbers are below 100; the two feature tables may hold
        // the same ID.
        exec(QStringLiteral("INSERT INTO %1 (ID, ID_VERTRAGSDATEN, NUMMER, BEZ, WERT) VALUES (%2, %3, %4, '%5', %6)")
                 .arg(QString::fromLatin1(tabelle))
                 .arg(id * 100 + nr)
                 .arg(id)
                 .arg(nr)
                 .arg(QString::fromUtf8(bez))
                 .arg(wert));
    }
    // A built-up hereditary building right: main building, rental unit,
    // cost approach and the right.
    int bebaut(const char *regnr)
    {
        const int id = vertrag(8, regnr);
        // Building ids are contract times 10 plus a running digit, which leaves room for a garage
        // with digit 2. Calculation basis 2 with area 250 puts the figure into the second line of
        // the measures cell.
        gebaeude(id, id * 10 + 1, true, "'EFH <A>', 1970, 120, 2, 250, 0, 0, 900");
        einheit(id, id * 10 + 1, id * 10 + 1, 1, "120");
        // This price per area is the value that the internal row shows as 2.500 and the external
        // row leaves out.
        exec(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF) VALUES (%1, 2500)").arg(id));
        exec(QStringLiteral("INSERT INTO BAUTEILEINRICHTUNG (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, BEZEICHNUNG, ART) "
                            "VALUES (%1, %2, %3, 'Kamin', 3)")
                 .arg(id)
                 .arg(id * 10 + 1)
                 .arg(id));
        erbbaurecht(id);
        return id;
    }
    // A condominium under a heritable building right of the type.
    int wohnung(int art, const char *regnr, int privat)
    {
        const int id = vertrag(art, regnr);
        // No hereditary right is inserted for the condominium, so the cells of the right have to
        // cope with a missing record.
        gebaeude(id, id * 10 + 1, true, "'MFH', 1990, 80, 0, NULL, 1, 1, 700");
        // The column list in gebaeude() has no FLAECHE_MEH_G, so the usable area is added
        // afterwards.
        exec(QStringLiteral("UPDATE GEBAEUDE SET FLAECHE_MEH_G=95 WHERE ID=%1").arg(id * 10 + 1));
        einheit(id, id * 10 + 1, id * 10 + 1, privat, "80");
        // The values are picked for their formatting: 2000.4 is rounded to 2.000, "mittel bis
        // gehoben" becomes "m/g", and 1.05 is printed as 1,05.
        exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, REL_KAUFPREIS, WOHNLAGE, STANDARD, "
                            "AUSSTATTUNGSFAKTOR, ANZAHL_WTE, MODERNISIERUNGSJAHR) VALUES (%1, 3, 2000.4, 'gut', "
                            "'mittel bis gehoben', 1.05, 12, 2010)")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, WERT) VALUES (%1, %1, 15000)").arg(id));
        return id;
    }
    // Opens the contract first and the lookup tables second; schliessen() undoes both in reverse.
    // A failed assertion leaves this helper but not the calling test.
    void oeffnen(int id)
    {
        ASSERT_TRUE(text->Open_Vertragsdaten(id));
        Nachschlagetexte(*text).Tabellen_oeffnen();
    }
    void schliessen()
    {
        Nachschlagetexte(*text).Tabellen_schliessen();
        text->Close_Vertragsdaten();
    }

    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    Trefferliste treffer;
    E::Quellen q;
    QStringList gezeigt;
};

TEST_F(ErbbauTest, ZeileEinesBebautenErbbaurechts)
{
    const int id = bebaut("11");
    oeffnen(id);
    // Both rows share one Stand, so the numbering of the notes runs on from the internal to the
    // external row.
    K::Stand stand;
    QStringList b, be;
    stand.Liste_B = &b;
    stand.Liste_BE = &be;
    const QString intern = K::Zeile_Beb(*text, stand, 1, q);
    const QString extern_ = K::Zeile_Beb(*text, stand, 2, q);
    schliessen();
    // Variant 1 has one cell more than variant 2; the difference is the price per area, checked
    // below.
    EXPECT_EQ(intern.count("\\cell "), 22) << intern.toStdString();
    EXPECT_EQ(extern_.count("\\cell "), 21);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(intern));
    EXPECT_TRUE(intern.contains("\\qc WF(ges.)=")) << intern.toStdString();
    EXPECT_TRUE(intern.contains("WF=120"));
    // calculation basis 2: the area in the second line
    EXPECT_TRUE(intern.contains("\\qc -- m\\u178?\\line 250 m\\u178?\\line \\cell "));
    EXPECT_TRUE(intern.contains("\\qc 2.500\\cell "));
    EXPECT_FALSE(extern_.contains("\\qc 2.500\\cell "));
    EXPECT_TRUE(intern.contains("\\qc EFH <A>\\cell \\qc 1970\\line (1985)\\cell \\qc m\\cell "));
    EXPECT_TRUE(intern.contains("\\qc 600\\cell \\qc \\cell \\qc 7"));
    // The installation gets number (1), the features cell reads "keine" since there are neither
    // features nor side buildings, and the braces of the purpose arrive escaped.
    EXPECT_TRUE(intern.contains("\\qc (1)\\cell \\qc keine\\cell \\qc Wohnen \\{Eigen\\}\\cell \\qc 60\\cell "));
    EXPECT_TRUE(intern.contains("\\qc BW\\cell "));
    EXPECT_TRUE(intern.endsWith("\\row }\\pard\\plain "));
    // One entry for each of the two rows. The assertion stops the test before be[0] could be read
    // from an empty list.
    ASSERT_EQ(be.size(), 2);
    // kinds 3 and 4 of the building's installations, "; " after a non-empty first
    EXPECT_EQ(be[0], QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Kamin; ");
    EXPECT_EQ(stand.Nummer_BE, 2);
}

TEST_F(ErbbauTest, BesonderheitenMitNebengebaeuden)
{
    // A case is a side building or none, the count of rows in each feature table, the value stored
    // with the features, and then the expected cell and number of list entries.
    struct Fall {
        bool neben;
        int merkmale, werte;
        double merkmalwert;
        const char *zelle;
        int eintraege;
    };
    // Two features share one number, so the side building's note and both features give (1) and
    // (2) in a single entry. A row of the value table beside the note gets its own entry instead,
    // which makes two. A value of 250 is printed under the number, a value of 0 is not.
    const Fall faelle[] = {
        {true, 0, 0, 0, "\\qc (1)\\cell ", 1},           {true, 0, 1, 0, "\\qc (1)\\line (2)\\cell ", 2},
        {true, 2, 0, 0, "\\qc (1)\\line (2)\\cell ", 1}, {false, 1, 0, 250, "\\qc (1)\\line 250\\cell ", 1},
        {false, 0, 1, 0, "\\qc (1)\\cell ", 1},          {false, 0, 0, 0, "\\qc keine\\cell ", 0},
    };
    int nr = 0;
    for (const Fall &f : faelle) {
        const int id = vertrag(8, "1");
        gebaeude(id, id * 10 + 1, true, "'EFH', 1970, 120, 0, NULL, 1, 1, NULL");
        if (f.neben)
            gebaeude(id, id * 10 + 2, false);
        for (int i = 1; i <= f.merkmale; ++i)
            besonderheit(id, i, "BESONDERHEITEN", i == 1 ? "Altlast" : "Wegerecht", f.merkmalwert);
        for (int i = 1; i <= f.werte; ++i)
            besonderheit(id, i, "BESONDERHEITEN_WERT", "Modernisierung", 0);
        oeffnen(id);
        // A fresh Stand and list for every case let the numbering begin again at (1).
        E::Stand stand;
        QStringList b;
        stand.Liste_B = &b;
        EXPECT_EQ(E::Besonderheiten_Nebengebaeude(*text, stand, "\\fs16", true), QString::fromLatin1(f.zelle)) << nr;
        EXPECT_EQ(b.size(), f.eintraege) << nr;
        if (f.neben && f.merkmale > 0) {
            // one entry with both numbers, the note first
            EXPECT_TRUE(b[0].startsWith("(1)\\line (2)" + QString(Vorlagenfueller::kListentrenner) + "In diesem"))
                << b[0].toStdString();
            EXPECT_TRUE(b[0].endsWith("enthalten.\\line Altlast, Wegerecht"));
        }
        if (f.neben && f.werte > 0) {
            EXPECT_TRUE(b[0].endsWith("enthalten."));
            EXPECT_TRUE(b[1].contains("Modernisierung"));
        }
        schliessen();
        ++nr;
    }
}

TEST_F(ErbbauTest, UnbebautesErbbaurecht)
{
    const int id = vertrag(7, "4");
    erbbaurecht(id);
    besonderheit(id, 1, "BESONDERHEITEN", "Altlast", 0);
    // Number 1 can be used twice because the two calls write to different tables.
    besonderheit(id, 1, "BESONDERHEITEN_WERT", "Lage", 0);
    oeffnen(id);
    E::Stand stand;
    QStringList b;
    stand.Liste_B = &b;
    const QString zeile = K::Zeile_Unbeb(*text, stand, 1, q);
    schliessen();
    EXPECT_EQ(zeile.count("\\cell "), 17) << zeile.toStdString();
    EXPECT_TRUE(zeile.contains("\\qc (1)\\cell \\qc Wohnen"));
    // no compensation for the building in the undeveloped document
    EXPECT_FALSE(zeile.contains("50000"));
    // Both features go under one number. The entry first names the two together, then repeats the
    // one from BESONDERHEITEN after a line break.
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0], QStringLiteral("(1)") + Vorlagenfueller::kListentrenner + "Altlast, Lage\\line Altlast");
}

TEST_F(ErbbauTest, WohnungsUndTeileigentumImErbbaurecht)
{
    const int teil = wohnung(14, "21", 1);
    const int wohn = wohnung(13, "22", 1);
    // One Stand for both contracts, so the counters checked at the end must have been raised by
    // both rows.
    E::Stand stand;
    QStringList bes;
    stand.Liste_BES = &bes;
    oeffnen(teil);
    const QString t14 = W::Zeile(*text, stand, 14, 1, q);
    schliessen();
    oeffnen(wohn);
    const QString t13 = W::Zeile(*text, stand, 13, 1, q);
    schliessen();
    EXPECT_EQ(t14.count("\\cell "), 20) << t14.toStdString();
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(t14));
    // The second line is "--" because the seeded contract has no letting situation. For kind 14
    // the living area carries the label WF=; for kind 13 it is the main area and stands without
    // one.
    EXPECT_TRUE(t14.contains("\\qc Weiterverkauf\\line --\\cell \\qc WF=80\\line \\cell \\qc 2.000\\cell "))
        << t14.toStdString();
    EXPECT_TRUE(t13.contains("\\qc 80\\line \\cell "));
    // The year cell stacks the building's year, the cost-table year in parentheses and the year of
    // modernisation.
    EXPECT_TRUE(t14.contains("\\qc MFH\\line 12\\line Wohnen\\cell \\qc 1990\\line (1985)\\line 2010\\cell "));
    EXPECT_TRUE(t14.contains("\\qc m/g\\line 1,05\\cell \\qc gut\\line 2. OG\\line W4\\cell \\qc 15.000\\cell "));
    EXPECT_TRUE(t14.contains("\\qc --\\line \\cell \\qc keine\\cell "));
    // without a right: empty cells, the share of the rent as zero
    EXPECT_TRUE(t14.contains("\\qc \\cell \\qc \\cell \\qc \\cell \\qc \\line 0,00\\cell \\qc \\cell } \\widctlpar"));
    EXPECT_EQ(stand.Anzahl_Hauptflaeche, 2);
    EXPECT_EQ(stand.Anzahl_Relativ, 2);
}

// Every document of a seeded search: placeholders filled, data escaped,
// opened by LibreOffice.
TEST_F(ErbbauTest, DokumenteOeffnenSichInLibreOffice)
{
    const int a = bebaut("31");
    const int c = vertrag(7, "33");
    erbbaurecht(c);
    besonderheit(c, 1, "BESONDERHEITEN", "Altlast {alt}", 150);
    gebaeude(a, a * 10 + 2, false);
    // Data that looks like a placeholder. Its at signs must be written as \'40, or filling the
    // template could replace part of a contract's text.
    besonderheit(a, 1, "BESONDERHEITEN", "Wegerecht @SEL_NAME@", 0);
    const int w1 = wohnung(13, "41", 1);
    const int w2 = wohnung(14, "42", 0);
    // One hit for each kind, so every document must list exactly one contract; the check for
    // "Kaufverträge: 1" relies on this.
    for (const auto &[id, art] : {std::pair {a, 8}, {c, 7}, {w1, 13}, {w2, 14}})
        treffer.dazu(id, art);

    QStringList pfade;
    // Checks shared by all documents. A path is appended after its checks, so pfade keeps the
    // order of writing for the comparison with gezeigt.
    auto pruefen = [&](const QString &pfad, const char *was) {
        ASSERT_FALSE(pfad.isEmpty()) << was << meldungen.texts().join('\n').toStdString();
        const QString rtf = Lese_Dokument(pfad);
        EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf)) << was;
        EXPECT_FALSE(rtf.contains("@SK")) << was;
        EXPECT_FALSE(rtf.contains("@SEL_")) << was;
        EXPECT_FALSE(rtf.contains("@TABELLENZEILEN@")) << was;
        EXPECT_TRUE(rtf.contains("Kaufvertr\\'e4ge: 1\\par")) << was;
        pfade << pfad;
    };
    // Number and text of the variant are set together: the number selects the form of the rows,
    // the text becomes part of file names.
    t.Dokumentvariante = 1;
    t.Variantentext = "intern";
    pruefen(K::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, false, 8, dir.path() + "/A/Beb.rtf"), "bebaut");
    const QString beb = Lese_Dokument(pfade.last());
    // the combined NHK criteria: the 2000 text with "|" before the 2010 text, else the 2010 text alone
    EXPECT_TRUE(beb.contains("\\tab Wohnhaus|\\par"));
    EXPECT_TRUE(beb.contains("\\tab EFH\\par"));
    EXPECT_TRUE(beb.contains("Y = 5600000 m"));
    EXPECT_TRUE(beb.contains("Nordheim / S\\u252?dtal"));
    EXPECT_TRUE(beb.contains("Wegerecht \\'40SEL_NAME\\'40"));
    EXPECT_TRUE(beb.contains("Kamin"));
    pruefen(K::Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(t, q, false, 7, dir.path() + "/A/Unbeb.rtf"), "unbebaut");
    EXPECT_TRUE(Lese_Dokument(pfade.last()).contains("Altlast \\{alt\\}"));
    pruefen(W::Erzeuge_RTF_Dokument_WTE_EBR(t, q, false, 13, dir.path() + "/A/WE.rtf"), "Wohnungseigentum");
    EXPECT_TRUE(Lese_Dokument(pfade.last()).contains("Nordheim / S\\u252?dtal"));
    EXPECT_TRUE(Lese_Dokument(pfade.last()).contains("80 m\\u178?"));
    t.Dokumentvariante = 2;
    t.Variantentext = "extern";
    pruefen(W::Erzeuge_RTF_Dokument_WTE_EBR(t, q, false, 14, dir.path() + "/A/TE.rtf"), "Teileigentum");
    pruefen(K::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, false, 8, dir.path() + "/A/BebExtern.rtf"), "extern");
    // Each document was shown once, in the order in which it was written.
    EXPECT_EQ(gezeigt, pfade);

    // the combined free selection: into the temporary folder, not shown
    const QString einzel = K::Erzeuge_RTF_Dokument_ErbbauGrdst_Unbeb(t, q, true, 7, QString());
    EXPECT_EQ(einzel, t.Pfad_Temp + "Temp_MUE_fr_Sel_KP-Auskunft_Erbbaurecht_Unbeb_extern.rtf");
    EXPECT_EQ(gezeigt.size(), pfade.size());
    // no sale of the type, or no criteria form: no document
    EXPECT_TRUE(K::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, false, 10, dir.path() + "/A/Leer.rtf").isEmpty());
    // Kind 8 has a hit, so the missing criteria form alone must keep this document from being
    // written. The callback is cleared last because the documents above need it.
    q.Kriterium = nullptr;
    EXPECT_TRUE(K::Erzeuge_RTF_Dokument_ErbbauGrdst_Beb(t, q, false, 8, dir.path() + "/A/Ohne.rtf").isEmpty());
    EXPECT_TRUE(meldungen.messages.isEmpty());

    // The skip comes after the text checks, so those run on machines without LibreOffice too.
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    for (const QString &pfad : pfade)
        Pruefe_In_LibreOffice(pfad, pfad + ".pdf", meldungen);
}

} // namespace
