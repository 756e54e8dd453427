// The single-contract sheets on seeded contracts: the placeholders of land,
// land register and condominium, and the whole document with and without
// land-register rows.
#include "documents/einzelvertragsdaten.h"
#include "documents/nachschlagetexte.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/contract/texttest.h"
#include "tests/documents/libreoffice_pruefung.h"
#include "tests/documents/testdateien.h"
#include "tests/support/recordingdialogs.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

using namespace qz;
using namespace qz::documents;
using namespace qz::test;

namespace {

// Fixture for the single-contract sheets. The contracts are real rows in the test database of
// TextTest, while the search result is a table in memory. paare() checks the placeholders of one
// contract alone, and Erzeuge() is run for whole documents.
class EinzelvertragsdatenTest : public TextTest
{
protected:
    // The base class has to be set up first, because text and dm are used below.
    void SetUp() override
    {
        TextTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        t.Vorbereiten(Testeinstellungen(dir.path() + "/"));
        t.Bearbeiter_Name = QStringLiteral("Frau Ahrens");
        treffer.addFieldDef("ID", data::FieldType::Integer);
        treffer.addFieldDef("DRUCKFLAG", data::FieldType::Integer);
        treffer.addFieldDef("VIEW_TEILMARKT", data::FieldType::Integer);
        treffer.addFieldDef("VIEW_OBJEKTART", data::FieldType::Integer);
        treffer.open();
        // q keeps plain pointers to the hit table and the text module and owns neither. Both
        // outlive it, one as an earlier member and the other in the base class.
        q.Treffer = &treffer;
        q.Text = text.get();
        q.Bez = Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
        // Stands in for the NHK records. Each question is noted as building, flag and field, with
        // the flag written as 1 or 0, so a test can check who was asked for what. BAUJAHR gives
        // 1975, other fields give their own name in angle brackets.
        q.NHK_Wert = [this](int gebaeude, bool nhk2010, const QString &feld) {
            gefragt << QStringLiteral("%1 %2 %3").arg(gebaeude).arg(nhk2010).arg(feld);
            return feld == "BAUJAHR" ? QStringLiteral("1975") : QStringLiteral("Gruppe <%1>").arg(feld);
        };
    }

    // Adds one row to the search result. Only rows with DRUCKFLAG 1 are expected in the document.
    void treffer_dazu(int id, int druckflag, int teilmarkt, int objektart)
    {
        treffer.append();
        treffer.fieldByName("ID").setValue(id);
        treffer.fieldByName("DRUCKFLAG").setValue(druckflag);
        treffer.fieldByName("VIEW_TEILMARKT").setValue(teilmarkt);
        treffer.fieldByName("VIEW_OBJEKTART").setValue(objektart);
        treffer.post();
    }

    // Land sold with a price, two land-register rows and a standard land value.
    int land()
    {
        // The area of 640 given here comes back as 640 m² in the placeholder test.
        const int id = anlegen(1, 2, "640");
        // The street contains braces and a backslash on purpose. It must stay unchanged in the
        // pair list and appear escaped only in the finished RTF.
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='17', REG_JAHR=2024, KAUFPREIS=125000, "
                            "VERTRAGSTYP=1, GR_STRASSE='Am {Anger}\\2', URKUNDENNR='UR 12/24' WHERE ID=%1")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBEZIRK, GRUNDBUCHBAND, "
                            "GRUNDBUCHBLATT) VALUES (%1, %2, 'Nordheim', '12', '401')")
                 .arg(++naechste)
                 .arg(id));
        // Keeps the ID of the first land-register row. It has to be read before the next insert
        // raises naechste again, otherwise the parcels would hang on the second row.
        const int g = naechste;
        // Differs from the first row in the volume alone, 13 instead of 12, so only that entry may
        // get the "u.a." mark.
        exec(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBEZIRK, GRUNDBUCHBAND, "
                            "GRUNDBUCHBLATT) VALUES (%1, %2, 'Nordheim', '13', '401')")
                 .arg(++naechste)
                 .arg(id));
        // Two parcels on the same land-register row. They share district and location but differ
        // in Flur and number, which again decides where "u.a." appears.
        for (const char *werte : {"'Nordheim', '3', '12', NULL, 'Ortslage'", "'Nordheim', '4', '13', '1', 'Ortslage'"})
            exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, "
                                "FLURSTUCK_2, LAGE) VALUES (%1, %2, %3)")
                     .arg(++naechste)
                     .arg(g)
                     .arg(QString::fromLatin1(werte)));
        // The figures are chosen to show the output formats: 1.234 is cut to two decimals as 1,23,
        // 0.8 stays 0,8, and 250 gets its unit without decimals.
        exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE, BRW_WERT, BRW_MASS_TEXT, "
                            "BRW_MASS_FAKT, MASS_TATS_1, GRDST_BREITE) VALUES (%1, '4711', 250, 1, 0.8, 1.234, 20)")
                 .arg(id));
        exec(QStringLiteral("INSERT INTO GRDST_ABSCHLAG (ID, ID_VERTRAGSDATEN, NUMMER, BEZ) VALUES (%1, %2, 1, "
                            "'Hanglage')")
                 .arg(++naechste)
                 .arg(id));
        return id;
    }

    // The lookup lists the sheets read (the test database has them empty).
    void listen()
    {
        exec(QStringLiteral("INSERT INTO N_VERTRAGSTYP (ID, BEZ) VALUES (1, 'Kaufvertrag')"));
        exec(QStringLiteral("INSERT INTO N_MASS_BAUL_NUTZUNG (ID, BEZ) VALUES (1, 'Geschossflächenzahl (GFZ)')"));
        exec(QStringLiteral("INSERT INTO N_VERMIETUNGSSITUATION (ID, BEZ) VALUES (1, 'vermietet')"));
    }

    // Builds the pair list of one contract. The contract has to be opened before the lookup
    // tables, and both must stay open while Paare() reads them.
    Tauschliste paare(int id, int suchart, int teilmarkt, int objektart)
    {
        EXPECT_TRUE(text->Open_Vertragsdaten(id));
        // The guard needs a name. An unnamed temporary would be destroyed at the end of this
        // statement and close the tables before they are read.
        Nachschlagetexte_Offen offen(*text);
        // The list is complete before the guard closes the tables on leaving the function, so the
        // returned pairs no longer depend on them.
        const Tauschliste p = Einzelvertragsdaten::Paare(*text, q, suchart, teilmarkt, objektart, t.Bearbeiter_Name);
        return p;
    }

    // The value of a placeholder in a pair list.
    static QString wert(const Tauschliste &p, const QString &platzhalter)
    {
        // The first match counts. A placeholder that is absent gives "<fehlt>", which cannot be
        // confused with the empty values some tests expect.
        for (const TauschObjekt &o : p)
            if (o.Platzhalter == platzhalter)
                return o.Wert;
        return QStringLiteral("<fehlt>");
    }

    // Latin-1 maps each byte to one character, so the RTF source can be searched without decoding
    // errors.
    QString lesen(const QString &pfad)
    {
        QFile f(pfad);
        // Not a fatal assertion, because those may only be used in functions that return nothing.
        // If the file cannot be opened, the text is empty and the later checks fail too.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return QString::fromLatin1(f.readAll());
    }

    // Opens the contract's tables the way the generator does.
    struct Nachschlagetexte_Offen {
        explicit Nachschlagetexte_Offen(TDM_Text &text);
        ~Nachschlagetexte_Offen();
        TDM_Text &m_text;
    };

    // Declared first among the members here, so it is destroyed last and is still there for
    // messages raised while the others are cleaned up.
    RecordingDialogs meldungen;
    QTemporaryDir dir;
    TTexterzeugung t;
    data::MemoryDataSet treffer;
    Einzelvertragsdaten::Quellen q;
    QStringList gefragt;
    // Counter for the IDs of the rows that land() inserts. It is raised before use, so the first
    // one is 7001.
    int naechste = 7000;
};

EinzelvertragsdatenTest::Nachschlagetexte_Offen::Nachschlagetexte_Offen(TDM_Text &text)
    : m_text(text)
{
    // The helper object ends with this statement. The open tables therefore have to be held by
    // text, where the destructor reaches them through a new helper.
    Nachschlagetexte(text).Tabellen_oeffnen();
}

EinzelvertragsdatenTest::Nachschlagetexte_Offen::~Nachschlagetexte_Offen()
{
    // Closes in the reverse order of opening, the lookup tables first and the contract after them.
    Nachschlagetexte(m_text).Tabellen_schliessen();
    m_text.Close_Vertragsdaten();
}

TEST(Einzelvertragsvorlagen, NachArt)
{
    // Kinds 2, 120 and 204 share one pair of templates, while 1 and 6 have their own. Kinds 3 and
    // 201 have no sheet and must give empty names instead of falling back to another template.
    const std::tuple<int, const char *, const char *> arten[] = {
        {1, "Tabelle_Vertragsdaten_ubL.rtf", "Kaufvertrag_ubL.rtf"},
        {2, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
        {120, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
        {204, "Tabelle_Vertragsdaten_bG.rtf", "Kaufvertrag_bG.rtf"},
        {6, "Tabelle_Vertragsdaten_WTE.rtf", "Kaufvertrag_WTE.rtf"},
        {3, "", ""},
        {201, "", ""}};
    for (const auto &[suchart, tabelle, rahmen] : arten) {
        EXPECT_EQ(Einzelvertragsdaten::Tabellenvorlage(suchart), QString::fromLatin1(tabelle)) << suchart;
        EXPECT_EQ(Einzelvertragsdaten::Rahmenvorlage(suchart), QString::fromLatin1(rahmen)) << suchart;
    }
}

TEST_F(EinzelvertragsdatenTest, PlatzhalterDesLandes)
{
    // Needed before the pairs are built, because the texts for contract type and land use measure
    // come from these lists.
    listen();
    const Tauschliste p = paare(land(), 1, 1, 2);
    // Must be fatal, since the following lines access the list by index.
    ASSERT_EQ(p.size(), Einzelvertragsdaten::kAnzahl);
    // The named placeholders sit inside the numbered sequence: @SEL_DATUM@ takes index 87 and
    // @SEL_AZ@ index 89. Inserting a pair before them would shift both.
    EXPECT_EQ(p[87].Platzhalter, "@SEL_DATUM@");
    EXPECT_EQ(p[89].Platzhalter, "@SEL_AZ@");
    // Three kinds of missing value have to be kept apart here: "--", "##" and the empty text.
    // "u.a." is added only where several rows differ, so Band 12 and 13 give "12 u.a.", while
    // Blatt 401 in both rows stays plain.
    const std::pair<const char *, QString> erwartet[] = {{"@F1@", "17/2024"},
                                                         {"@F3@", "UR 12/24"},
                                                         {"@F6@", "Kaufvertrag"},
                                                         {"@F10@", "125.000,00 €"},
                                                         {"@F13@", "Am {Anger}\\2"},
                                                         // two land-register rows: only the differing volume is marked
                                                         {"@F15@", "Nordheim"},
                                                         {"@F16@", "12 u.a."},
                                                         {"@F17@", "401"},
                                                         {"@F19@", ""},
                                                         // two parcels of the first row in different Flur
                                                         {"@F20@", "Nordheim"},
                                                         {"@F21@", "3 u.a."},
                                                         {"@F22@", "12 u.a."},
                                                         {"@F23@", "640 m²"},
                                                         {"@F25@", "Ortslage"},
                                                         {"@F32@", "unbebautes baureifes Land"},
                                                         {"@F33@", "--"},
                                                         {"@F38@", "4711"},
                                                         {"@F39@", "250 €/m²"},
                                                         {"@F40@", "--"},
                                                         {"@F46@", "Geschossflächenzahl (GFZ)"},
                                                         {"@F47@", "0,8"},
                                                         {"@F48@", ""},
                                                         {"@F59@", "1,23"},
                                                         {"@F61@", ""},
                                                         {"@F67@", "20 m"},
                                                         {"@F70@", "Hanglage"},
                                                         // no building: the building values stay unset
                                                         {"@F71@", "##"},
                                                         {"@F77@", ""},
                                                         {"@F89@", "Frau Ahrens"},
                                                         {"@F91@", ""},
                                                         {"@F120@", ""}};
    for (const auto &[platzhalter, w] : erwartet) {
        // The row @F89@ stands for the user name, whose pair is called @SEL_NAME@ and not by its
        // number.
        const QString name =
            platzhalter == QStringLiteral("@F89@") ? QStringLiteral("@SEL_NAME@") : QString::fromLatin1(platzhalter);
        EXPECT_EQ(wert(p, name), w) << platzhalter;
    }
    EXPECT_EQ(wert(p, "@SEL_DATUM@"), QDate::currentDate().toString("dd.MM.yyyy"));
    // data values go in as text, escaped by the engine
    for (const TauschObjekt &o : p)
        if (o.Platzhalter != "@F94@" && o.Platzhalter != "@F95@" && !o.Platzhalter.startsWith("@F11")) {
            // The pairs left out above may carry finished RTF such as \line. A data value marked
            // raw by mistake would put the braces of the street into the document unescaped.
            EXPECT_FALSE(o.Roh) << o.Platzhalter.toStdString();
        }
}

TEST_F(EinzelvertragsdatenTest, OhneGrundbuchBleibenDieAngabenOffen)
{
    // Created without an area and without any further rows, so each value below comes from the
    // handling of missing data.
    const int id = anlegen(1, 2);
    const Tauschliste p = paare(id, 1, 1, 2);
    for (int n : {15, 16, 19, 20, 22, 24, 29})
        EXPECT_EQ(wert(p, QStringLiteral("@F%1@").arg(n)), "##") << n;
    // A missing price or area is shown as "--" and not as a zero amount, and an unset contract
    // type as empty text.
    EXPECT_EQ(wert(p, "@F10@"), "--");
    EXPECT_EQ(wert(p, "@F23@"), "--");
    EXPECT_EQ(wert(p, "@F6@"), "");
    EXPECT_EQ(wert(p, "@F70@"), "--");
}

TEST_F(EinzelvertragsdatenTest, BebautesGrundstueck)
{
    const int id = anlegen(2, 6, "812");
    // Building 81 holds the data but is not flagged as the main building. The flag sits on 82, the
    // garage, which has no year of its own. This separates what is taken from the first row from
    // what is taken from the flagged one.
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "NHK_BASISTABELLE, NHK_BASISJAHR, GEBAEUDEWERT, RND, GEB_ALTER) VALUES "
                        "(81, %1, 'Wohnhaus', 0, 1962, 3, 2010, 150000, 35, 62)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, GEBAEUDEWERT) "
                        "VALUES (82, %1, 'Garage', 1, 9000)")
             .arg(id));
    const Tauschliste p = paare(id, 2, 2, 6);
    // The sheet names the first building and adds "u.a." for the garage, although that one carries
    // the main flag.
    EXPECT_EQ(wert(p, "@F71@"), "Wohnhaus u.a.");
    EXPECT_EQ(wert(p, "@F79@"), "150.000,00 € u.a.");
    // the fictitious year of the main building's NHK 2010 record
    EXPECT_EQ(wert(p, "@F77@"), "1962 (1975)");
    EXPECT_EQ(wert(p, "@F121@"), "Gruppe <NUTZUNGSGRUPPE>");
    EXPECT_EQ(wert(p, "@F123@"), "35");
    EXPECT_EQ(wert(p, "@F124@"), "62");
    EXPECT_EQ(wert(p, "@F125@"), "");
    EXPECT_EQ(wert(p, "@F32@"), "bebaute Grundstücke");
    EXPECT_EQ(wert(p, "@F93@"), "");
    // Exactly three questions are allowed, all for NHK 2010. The year is asked for the flagged
    // building 82, group and type for building 81, the first row.
    EXPECT_EQ(gefragt, QStringList({"82 1 BAUJAHR", "81 1 NUTZUNGSGRUPPE", "81 1 GEBAEUDEART"}));
}

TEST_F(EinzelvertragsdatenTest, Wohnungseigentum)
{
    const int id = anlegen(4, 13);
    // Sets the numeric register number. The condominium sheet builds 5/2025 from it for @F91@,
    // while the land test fills REG_NR_STR for @F1@.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR=5, REG_JAHR=2025 WHERE ID=%1").arg(id));
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, BEZEICHNUNG, HAUPTGEBAEUDE, BAUJAHR, "
                        "FLAECHE_MEH_P) VALUES (91, %1, 'Wohnanlage', 1, 1994, 78.5)")
             .arg(id));
    // Creates units 901 and 902 in the same building, with the values "1. OG", "W1" and "2. OG",
    // "W2". The argument i fills both places marked %3.
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("INSERT INTO MIETEINHEITEN (ID, ID_GEBAEUDE, ID_VERTRAGSDATEN, NUTZUNG, ETAGE, PLAN_NR, "
                            "NUTZUNG_PRIVAT) "
                            "VALUES (%1, 91, %2, 'Wohnung', '%3. OG', 'W%3', 1)")
                 .arg(900 + i)
                 .arg(id)
                 .arg(i));
    // The share of 125 in 1000 becomes "125,00 / 1.000", and the price of 2450.5 becomes "2.450,50
    // €". Submarket 3 is printed as "Weiterverkauf".
    exec(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON, VK_ANTEIL, REL_KAUFPREIS, "
                        "TEILMARKT, LAGEFAKTOR, INVENTAR_WERT, VERMIETUNGSSITUATION) VALUES "
                        "(%1, 125, 1000, 3.5, 2450.5, 3, 1.05, 4000, 1)")
             .arg(id));
    exec(QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (95, %1, 'Tiefgarage', "
                        "15000)")
             .arg(id));
    const Tauschliste p = paare(id, 5, 4, 13);
    // The \line codes in @F94@ and @F95@ are RTF line breaks, which is why these two may be raw.
    // Of the two units the first is shown, and only the plan number carries a mark for the second.
    // The 1975 in brackets comes from NHK_Wert in the fixture.
    const std::pair<const char *, QString> erwartet[] = {{"@F91@", "5/2025"},
                                                         {"@F92@", "Wohnanlage"},
                                                         {"@F93@", "Wohnung"},
                                                         {"@F96@", "1. OG"},
                                                         {"@F99@", "--"},
                                                         {"@F102@", "W1,  u.a."},
                                                         {"@F94@", "ME = 125,00 / 1.000\\line VK = 3,50\\line "},
                                                         {"@F95@", "1994\\line  (1975)"},
                                                         {"@F97@", "Tiefgarage"},
                                                         {"@F100@", "15.000,00 €"},
                                                         {"@F103@", "--"},
                                                         {"@F104@", "78,5 m²"},
                                                         {"@F107@", "2.450,50 €"},
                                                         {"@F108@", "--"},
                                                         {"@F109@", "1,05"},
                                                         {"@F110@", "Weiterverkauf"},
                                                         {"@F115@", "--"},
                                                         {"@F116@", ""},
                                                         {"@F119@", "Pauschal"},
                                                         {"@F120@", "4.000,00"},
                                                         {"@F32@", "Wohnungseigentum"}};
    for (const auto &[platzhalter, w] : erwartet)
        EXPECT_EQ(wert(p, QString::fromLatin1(platzhalter)), w) << platzhalter;
    EXPECT_EQ(wert(p, "@F113@"), "--");
    // Between the two checks the lookup list gains ID 1 and the search kind changes from 5 to 6,
    // so a failure of the second check can come from either.
    listen();
    EXPECT_EQ(wert(paare(id, 6, 4, 13), "@F113@"), "vermietet");
}

TEST_F(EinzelvertragsdatenTest, DokumentMitUndOhneGrundbuch)
{
    const int mit = land();
    const int ohne = anlegen(1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET REG_NR_STR='18', REG_JAHR=2024 WHERE ID=%1").arg(ohne));
    treffer_dazu(mit, 1, 1, 2);
    // An unchosen contract between two chosen ones. It must not get a sheet, yet it still counts
    // as a position in the progress.
    treffer_dazu(anlegen(1, 2), 0, 1, 2);
    treffer_dazu(ohne, 1, 1, 2);
    // The kind of search selects the templates, here Tabelle_Vertragsdaten_ubL.rtf and
    // Kaufvertrag_ubL.rtf.
    t.Suchart = 1;
    QList<int> fortschritt;
    q.Fortschritt = [&fortschritt](int position, int) { fortschritt << position; };
    const QString pfad = Einzelvertragsdaten::Erzeuge(t, q, dir.path() + "/Auskuenfte/Einzel.rtf");
    ASSERT_FALSE(pfad.isEmpty()) << meldungen.texts().join('\n').toStdString();
    // One call for each of the three rows, including the unchosen one, and a last call with 0 once
    // the run is over.
    EXPECT_EQ(fortschritt, QList<int>({1, 2, 3, 0}));
    const QString rtf = lesen(pfad);
    EXPECT_TRUE(RTF_Klammern_Ausgeglichen(rtf));
    // The seeded data contain no at sign, so any that remains belongs to a placeholder that was
    // not filled.
    EXPECT_FALSE(rtf.contains('@')) << rtf.toStdString();
    // One heading for each chosen contract. A third would mean that the print flag was ignored.
    EXPECT_EQ(rtf.count("Kaufvertrag Reg.-Nr. "), 2);
    EXPECT_TRUE(rtf.contains("Reg.-Nr. 17/2024"));
    EXPECT_TRUE(rtf.contains("Reg.-Nr. 18/2024"));
    EXPECT_TRUE(rtf.contains("Am \\{Anger\\}\\\\2"));
    EXPECT_TRUE(rtf.contains("12 u.a. / 401 / "));
    // the contract without land register shows its unknown entries
    EXPECT_TRUE(rtf.contains("## / ## / ##"));
    EXPECT_TRUE(rtf.contains("Frau Ahrens"));

    // without the frame template: the message, no document
    ASSERT_TRUE(QFile::remove(t.Pfad_Textvorlagen + "Kaufvertrag_ubL.rtf"));
    // A folder now bears the name of the template, so the file can be neither read nor provided
    // again by the generator.
    QDir().mkpath(t.Pfad_Textvorlagen + "Kaufvertrag_ubL.rtf");
    // Drops earlier messages, so the check below can only be met by one from the second run.
    meldungen.messages.clear();
    EXPECT_TRUE(Einzelvertragsdaten::Erzeuge(t, q, dir.path() + "/Auskuenfte/Ohne.rtf").isEmpty());
    EXPECT_FALSE(meldungen.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/Auskuenfte/Ohne.rtf"));
}

TEST_F(EinzelvertragsdatenTest, AbbruchSchreibtNichts)
{
    treffer_dazu(land(), 1, 1, 2);
    t.Suchart = 1;
    // Sets the cancel flag from within the progress call, that is, while the run is already under
    // way. Erzeuge() must notice it afterwards, return no path and leave no file.
    q.Fortschritt = [this](int, int) { t.Abbruch = true; };
    EXPECT_TRUE(Einzelvertragsdaten::Erzeuge(t, q, dir.path() + "/Auskuenfte/Abbruch.rtf").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/Auskuenfte/Abbruch.rtf"));
}

// The condominium sheets of a seeded search open in a real LibreOffice.
TEST_F(EinzelvertragsdatenTest, OeffnetSichInLibreOffice)
{
    if (!TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    treffer_dazu(land(), 1, 1, 2);
    treffer_dazu(anlegen(1, 2), 1, 1, 2);
    // Kind 2 takes the templates for built-up land although both contracts are seeded as land, so
    // many fields are filled with the marks for missing values.
    t.Suchart = 2;
    const QString pfad = Einzelvertragsdaten::Erzeuge(t, q, dir.path() + "/Auskuenfte/Bebaut.rtf");
    ASSERT_FALSE(pfad.isEmpty());
    // This test installs no office factory. The generator writes the file, and LibreOffice is used
    // to check that it opens.
    Pruefe_In_LibreOffice(pfad, dir.path() + "/Bebaut.pdf", meldungen);
}

} // namespace
