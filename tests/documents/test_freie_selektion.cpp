// The free selection's list, the data inspection's questionnaire and the
// texts all purchase-price documents share, on seeded contracts.
#include "documents/freie_selektion.h"
#include "documents/kaufpreistexte.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/contract/texttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

// Checks three things on the RTF level: the short texts shared by the price documents, the list of
// ticked contracts, and the inspection questionnaire. The fixture prepares a generator on a
// temporary folder and an in-memory hit list, then ties both to the seeded database through a
// bundle of pointers and callbacks. Tests seed contracts and parcels first, then either open one
// contract and call a text helper directly, or run a generator, read the written file back and
// compare raw RTF fragments. A contract opened for a helper is closed again at the end of the
// test.
TEST(Kaufpreistexte, KurzformenDerAusstattung)
{
    // An ID outside the known range gives "--", both just above it (15) and for -1, so a table
    // cell never ends up blank for an unknown code.
    const std::pair<int, const char *> codes[] = {{0, "e"},     {4, "l"},   {7, "e/g"}, {11, "m/g"},
                                                  {14, "sg/l"}, {15, "--"}, {-1, "--"}};
    for (const auto &[code, text] : codes)
        EXPECT_EQ(Kaufpreistexte::ASS_ID_to_String(code), QString::fromLatin1(text)) << code;
    // Wording is matched regardless of case, and both "bis" and "-" join a range: "MITTEL -
    // Gehoben" becomes "m/g". An empty text stays empty here, unlike an unknown ID, which becomes
    // "--".
    const std::pair<const char *, const char *> texte[] = {
        {"stark gehoben bis luxus", "sg/l"}, {"MITTEL - Gehoben", "m/g"}, {"einfach", "e"}, {"", ""}};
    for (const auto &[text, kurz] : texte)
        EXPECT_EQ(Kaufpreistexte::ASS_String_to_String(QString::fromLatin1(text)), QString::fromLatin1(kurz)) << text;
    // Rounded to the requested two decimals (,456 becomes ,46), with points between thousands and
    // a decimal comma.
    EXPECT_EQ(Kaufpreistexte::Zahltext(1234567.456, 2), "1.234.567,46");
    EXPECT_EQ(Kaufpreistexte::Ganzzahltext(-1234.4), "-1.234");
}

class FreieSelektionTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The folder is handed over with its trailing slash; the tests below likewise append file
        // names directly to the generator's paths.
        t.Vorbereiten(Testeinstellungen(dir.path() + "/"));
        // The columns must be defined before the set is opened. The two VIEW_ columns are optional
        // for the list, as the test with the reduced selection list shows.
        treffer.addFieldDef("ID", data::FieldType::Integer);
        treffer.addFieldDef("DRUCKFLAG", data::FieldType::Integer);
        treffer.addFieldDef("VIEW_TEILMARKT", data::FieldType::Integer);
        treffer.addFieldDef("VIEW_OBJEKTART", data::FieldType::Integer);
        treffer.open();
        // The bundle holds plain pointers and owns neither the hit list nor the contract text;
        // both must outlive each run that uses it.
        q.Treffer = &treffer;
        q.Text = text.get();
        // Any ID other than 1 gives an empty text, which the list prints as "--". The built-up
        // plot with submarket 2 and type 6 relies on this.
        q.Teilmarkt_Text = [](int id) { return id == 1 ? QStringLiteral("unbebaute Flächen") : QString(); };
        q.Objektart_Text = [](int id) { return id == 2 ? QStringLiteral("baureifes Land") : QString(); };
        // Records each request as "building flag" and answers with a fixed year, so a test can
        // check who was asked about and what reached the cell. Building 77 with the 2010 flag set
        // is logged as "77 1".
        q.Fiktives_Baujahr = [this](int gebaeude, bool nhk2010) {
            gefragt << QStringLiteral("%1 %2").arg(gebaeude).arg(nhk2010);
            return QStringLiteral("1975");
        };
    }

    void treffer_dazu(int id, int druckflag, int teilmarkt, int objektart)
    {
        treffer.append();
        treffer.fieldByName("ID").setValue(id);
        treffer.fieldByName("DRUCKFLAG").setValue(druckflag);
        treffer.fieldByName("VIEW_TEILMARKT").setValue(teilmarkt);
        treffer.fieldByName("VIEW_OBJEKTART").setValue(objektart);
        treffer.post();
    }

    // A land-register row with its parcels ("Gemarkung|Flur|1|2").
    int grundbuch(int vertrag, const QStringList &flurstuecke)
    {
        // One counter serves both tables, so afterwards it holds the ID of the last parcel
        // inserted. Starting from 5000 with two parcels, the register row gets 5001 and the
        // parcels 5002 and 5003.
        const int g = ++naechste;
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %2)").arg(g).arg(vertrag));
        for (const QString &f : flurstuecke) {
            const QStringList teile = f.split('|');
            // The fourth part is optional and becomes NULL when absent: "Nordheim|3|13|1" is
            // printed as 13/1, "Nordheim|3|12" as plain 12. The parts go between quotes as they
            // are, so they must not contain an apostrophe.
            exec(
                QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2) "
                               "VALUES (%1, %2, '%3', '%4', '%5', %6)")
                    .arg(++naechste)
                    .arg(g)
                    .arg(teile[0], teile[1], teile[2],
                         teile.size() > 3 ? QLatin1Char('\'') + teile[3] + QLatin1Char('\'') : QStringLiteral("NULL")));
        }
        return g;
    }

    QByteArray lesen(const QString &pfad)
    {
        QFile f(pfad);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. If opening
        // fails, the test goes on with empty content and later checks fail too.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return f.readAll();
    }

    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    data::MemoryDataSet treffer;
    Freie_Selektion::Quellen q;
    QStringList gefragt;
    int naechste = 5000;
};

TEST_F(FreieSelektionTest, FlurstuecksangabenNachVariante)
{
    const int id = anlegen(1, 2);
    grundbuch(id, {"Nordheim|3|12", "Nordheim|3|13|1", "Nordheim|4|7", "Südtal|4|8"});
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    // Parcels are grouped by district and Flur, with the plural used for two or more: 12 and 13/1
    // share one line, 7 stands alone. Südtal gets no Flur line of its own; its Flur 4 equals that
    // of the parcel before it.
    EXPECT_EQ(Kaufpreistexte::Flurstuecksangaben(*text, 1),
              "Nordheim\\line Flur 3\\line Flurst\\u252?cke 12, 13/1\\line Flur 4\\line Flurst\\u252?ck 7"
              "\\line S\\u252?dtal\\line Flurst\\u252?ck 8");
    // Variant 2 reduces the same four parcels to the district names, each once and each followed
    // by a line break.
    EXPECT_EQ(Kaufpreistexte::Flurstuecksangaben(*text, 2), "Nordheim\\line S\\u252?dtal\\line ");
    text->Close_Vertragsdaten();
}

TEST_F(FreieSelektionTest, BodenzahlenDerErstenNutzung)
{
    const int id = anlegen(1, 4);
    grundbuch(id, {"Nordheim|3|12", "Nordheim|3|13"});
    // naechste - 1 is the first of the two parcels. It gets two uses, and the 99s of the second
    // must not show up in the result.
    exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (1, %1, 45, 50)").arg(naechste - 1));
    exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ) VALUES (2, %1, 99, 99)").arg(naechste - 1));
    exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ) VALUES (3, %1, 38)").arg(naechste));
    ASSERT_TRUE(text->Open_Vertragsdaten(id));
    // The third use has no GZ, so there is no G part after A38, and the last part carries no
    // comma.
    EXPECT_EQ(Kaufpreistexte::Angaben_AZ_GZ(*text), "A45,\\line G50,\\line A38");
    text->Close_Vertragsdaten();
}

TEST_F(FreieSelektionTest, ListeDerGewaehltenVertraege)
{
    // land with a price and no area; two land-register rows
    const int land = anlegen(1, 2, "0");
    // With an area of 0 no price per square metre can be formed, so the price cell expects "--"
    // under 125.000 while the area cell still prints 0.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='17', REG_JAHR=2024, KAUFPREIS=125000, "
                        "VERTRAGSDATUM='2024-03-01' WHERE ID=%1")
             .arg(land));
    grundbuch(land, {"Nordheim|3|12", "Nordheim|3|13"});
    grundbuch(land, {"Südtal|1|4|2"});
    // a built-up plot with a building and no price
    const int bebaut = anlegen(2, 6, "812");
    // The braces in the name must arrive escaped, since bare ones would open an RTF group. Main
    // building flag and base year 2010 make the list ask for the notional year, printed in
    // brackets under 1962.
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "NHK_BASISTABELLE, NHK_BASISJAHR, FLAECHE_MEH_P) VALUES (77, %1, 'Wohnhaus {A}', 1, 1962, 3, "
                        "2010, 142.5)")
             .arg(bebaut));
    // Not ticked, so it is missing from the count of 2, but its row still takes part in the
    // progress.
    const int nicht = anlegen(1, 2);
    treffer_dazu(land, 1, 1, 2);
    treffer_dazu(nicht, 0, 1, 2);
    treffer_dazu(bebaut, 1, 2, 6);
    // the clerk's row in the list: the run leaves the list on it
    treffer.setRecNo(2);
    QList<int> fortschritt;
    q.Fortschritt = [&fortschritt](int position, int) { fortschritt << position; };
    // The criteria arrive as finished RTF: the \par inside must reach the document unescaped.
    q.Selektionskriterien = [] { return QStringLiteral("Teilmarkt = 1\\par UND"); };

    const QString pfad = Freie_Selektion::Erzeuge_Liste(t, q, dir.path() + "/Auskuenfte/Liste.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    // One call per row of the hit list, ticked or not, then a final 0.
    EXPECT_EQ(fortschritt, QList<int>({1, 2, 3, 0}));
    const QString rtf = QString::fromLatin1(lesen(pfad));
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    // every row in the table's font; no control character of the C
    // escapes in the text
    EXPECT_TRUE(rtf.contains("\\f1\\fs14 \\qc 17/2024")) << rtf.toStdString();
    EXPECT_FALSE(std::any_of(rtf.begin(), rtf.end(), [](QChar c) { return c < QChar(' ') && c != '\n' && c != '\r'; }));
    EXPECT_TRUE(rtf.contains("Vertr\\'e4ge: 2\\par"));
    EXPECT_TRUE(rtf.contains("Teilmarkt = 1\\par UND"));
    // land: the price without decimals, "--" per square metre; both first parcels
    EXPECT_TRUE(rtf.contains("\\qc 17/2024\\cell \\qc unbebaute Fl\\u228?chen\\cell \\qc baureifes Land\\cell "
                             "\\qc 01.03.2024\\cell \\ql Nordheim, 3, 12,  u.a.S\\u252?dtal, 1, 4/2\\cell \\qc 0\\cell "
                             "\\qc --\\cell \\qc \\cell \\qc --\\cell \\qc 125.000\\line --\\cell "))
        << rtf.toStdString();
    // built-up plot: the building, its year and the main building's NHK 2010 year
    EXPECT_TRUE(rtf.contains("\\qc --\\cell \\qc --\\cell \\qc --\\cell \\ql \\cell \\qc 812\\cell "
                             "\\qc Wohnhaus \\{A\\}\\cell \\qc 1962\\line (1975)\\cell \\qc 142,5"))
        << rtf.toStdString();
    // Exactly one request: the land contract has no building and must not ask for a year.
    EXPECT_EQ(gefragt, QStringList {"77 1"});
    EXPECT_EQ(treffer.fieldByName("ID").asInteger(), nicht);
}

// The list of a seeded search opens in a real LibreOffice without a message
// and is written as a PDF.
TEST_F(FreieSelektionTest, ListeOeffnetSichInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    for (int i = 0; i < 3; ++i) {
        const int id = anlegen(1, 2, "640");
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='%1', REG_JAHR=2025, KAUFPREIS=99000 WHERE ID=%2")
                 .arg(i + 1)
                 .arg(id));
        // Gives parcels 10, 11 and 12 for the three contracts, each with parcel 20 beside it.
        grundbuch(id, {"Nordheim|3|1" + QString::number(i), "Nordheim|3|20"});
        treffer_dazu(id, 1, 1, 2);
    }
    const QString pfad = Freie_Selektion::Erzeuge_Liste(t, q, dir.path() + "/Auskuenfte/Suche.rtf");
    ASSERT_FALSE(pfad.isEmpty());
    Pruefe_In_LibreOffice(pfad, dir.path() + "/Suche.pdf", meldungen);
}

TEST_F(FreieSelektionTest, OhneGewaehlteVertraegeUndNachAbbruch)
{
    treffer_dazu(anlegen(1, 2), 0, 1, 2);
    const QString pfad = Freie_Selektion::Erzeuge_Liste(t, q, dir.path() + "/Auskuenfte/Leer.rtf");
    ASSERT_FALSE(pfad.isEmpty());
    const QString rtf = QString::fromLatin1(lesen(pfad));
    EXPECT_TRUE(rtf.contains("Vertr\\'e4ge: 0\\par"));
    // A contract row without data would contain "--" cells, so their absence shows that the
    // unticked contract wrote no row.
    EXPECT_FALSE(rtf.contains("\\qc --\\cell "));

    // The abort is raised from inside the run, at the first progress call. The result must then be
    // an empty path with no partial file left on disk.
    q.Fortschritt = [this](int, int) { t.Abbruch = true; };
    EXPECT_TRUE(Freie_Selektion::Erzeuge_Liste(t, q, dir.path() + "/Auskuenfte/Abbruch.rtf").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/Auskuenfte/Abbruch.rtf"));
}

TEST_F(FreieSelektionTest, AuswahllisteOhneArtspaltenNimmtDieDesVertrags)
{
    // Without the VIEW_ columns, submarket and type have to come from the contract itself, here 1
    // and 2, which the callbacks turn into the expected texts.
    data::MemoryDataSet auswahl;
    auswahl.addFieldDef("ID", data::FieldType::Integer);
    auswahl.addFieldDef("DRUCKFLAG", data::FieldType::Integer);
    auswahl.open();
    auswahl.append();
    auswahl.fieldByName("ID").setValue(anlegen(1, 2));
    auswahl.fieldByName("DRUCKFLAG").setValue(1);
    auswahl.post();
    q.Treffer = &auswahl;
    const QString pfad = Freie_Selektion::Erzeuge_Liste(t, q, dir.path() + "/Auskuenfte/Auswahl.rtf");
    ASSERT_FALSE(pfad.isEmpty());
    EXPECT_TRUE(
        QString::fromLatin1(lesen(pfad)).contains("\\qc unbebaute Fl\\u228?chen\\cell \\qc baureifes Land\\cell "));
}

TEST_F(FreieSelektionTest, FragebogenDerDatensichtung)
{
    treffer_dazu(anlegen(1, 2), 1, 1, 2);
    const QString pfad = Freie_Selektion::Fragebogen_Datensichtung(t, dir.path() + "/Auskuenfte/Fragebogen.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    const QString rtf = QString::fromLatin1(lesen(pfad));
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    EXPECT_EQ(rtf.count("Fragebogen zum Kaufvertrag"), 1);
    EXPECT_TRUE(rtf.contains("\\page"));
    EXPECT_FALSE(rtf.contains('@'));
    // the shipped templates went into the template folder, where an office may change them
    for (const QString name : {"KFragebogenbeb.rtf", "Fragebogen_Gesamtdokument.rtf", "Seitenwechsel.rtf"}) {
        EXPECT_TRUE(Mitgelieferte_Vorlagen::Namen().contains(name));
        EXPECT_TRUE(QFile::exists(t.Pfad_Textvorlagen + name)) << name.toStdString();
    }
    // The questionnaire copies the templates it needs; the list's own template is not among them.
    EXPECT_FALSE(QFile::exists(t.Pfad_Textvorlagen + "Ausgabe_freie_Selektion.rtf"));
    // A template already in the folder must win over the shipped one. The second run therefore has
    // to use this text, with its placeholder replaced, instead of restoring the original.
    Schreibe_Datei(t.Pfad_Textvorlagen + "KFragebogenbeb.rtf", "Eigener Bogen @F3@\r\n");
    const QString eigener = Freie_Selektion::Fragebogen_Datensichtung(t, dir.path() + "/Auskuenfte/Eigen.rtf");
    EXPECT_TRUE(QString::fromLatin1(lesen(eigener)).contains("Eigener Bogen \\pard"));
}

} // namespace
