// The mapping of contracts of a fresh database into export records: the
// sub-market, the contract head, the master-data defaults, the run's key
// tables and a contract whose rows cannot be read.
#include "tests/support/printers.h"
#include "tests/webexport/vertragsexport.h"
#include "tests/webexport/webexporttest.h"
#include "webexport/tdm_zkps_export.h"
#include "webexport/tzkps_exporter.h"
#include "webexport/zkps_runden.h"

#include "core/qzexception.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

#include <gtest/gtest.h>

using namespace qz::webexport;
using qz::test::ZkpsVertrag;

// Which sub-market a contract is exported under, from its object type and
// its flags of arrondation and community need.
TEST_F(ZkpsVertrag, SubMarketFromObjectTypeAndFlags)
{
    // `spalten` and `land` hold "COLUMN=value" pairs that go unchanged to Vertrag(), for the
    // contract row and the land row; `teilmarkt` is the text expected back.
    struct Fall {
        int art;
        const char *spalten;
        const char *land;
        const char *teilmarkt;
    };
    // The rows also fix the order of precedence: a use such as 'GARTENLAND' on the land row
    // decides for type 1 as well as type 2, and with both flags set arrondation wins over
    // community need.
    const Fall faelle[] = {
        {2, "GEMEINBEDARF_FLAG=1;ARRONDIERUNG_FLAG=0", "", "VERTRAG_BEB_GEMEINBEDARF"},
        {2, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_BEB_GS"},
        {1, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "UEBERW_NUTZUNGSART='GARTENLAND'", "VERTRAG_SONSTFLAECHEN"},
        {2, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "UEBERW_NUTZUNGSART='Friedhof'", "VERTRAG_SONSTFLAECHEN"},
        {1, "GEMEINBEDARF_FLAG=1;ARRONDIERUNG_FLAG=1", "", "VERTRAG_ARRON"},
        // residential property with community need: none by type, 14 by the flag
        {5, "GEMEINBEDARF_FLAG=1;ARRONDIERUNG_FLAG=0", "", "VERTRAG_UNBEB_GEMEINBEDARF"},
        {5, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_WE"},
        {9, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_EBGS"},
        {13, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_WEBR"},
        {3, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_WERDBAUL"},
        // no object type, neither flag: other areas
        {0, "GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0", "", "VERTRAG_SONSTFLAECHEN"},
        // a flag other than 1 counts as not set
        {5, "GEMEINBEDARF_FLAG=2;ARRONDIERUNG_FLAG=0", "", "VERTRAG_WE"},
    };
    // Counted up before use, so the first contract is 101. Vertrag() writes the id as key and
    // register number, so each case needs its own.
    int id = 100;
    for (const Fall &f : faelle) {
        // The rows are written before Export() starts its run, because a run sees the database as
        // it stood at its start.
        Vertrag(++id, f.art, QString::fromLatin1(f.spalten), QString::fromLatin1(f.land));
        EXPECT_EQ(Export(id)->Wert(QStringLiteral("teilmarkt")), QString::fromLatin1(f.teilmarkt))
            << f.art << " " << f.spalten << " " << f.land;
    }
}

// Three contracts share one set of master data and differ in how complete they are. A value of the
// contract itself goes before the master datum, which only fills the gap. Each record is checked
// before the next Export() replaces the module that built it.
TEST_F(ZkpsVertrag, ContractHeadDeedAndMasterDataDefaults)
{
    // All master data are in place before the first Export(), as a run would not see rows added
    // after its start.
    Stammdatum(QStringLiteral("gakenz"), QStringLiteral("05315"));
    Stammdatum(QStringLiteral("l_gabez"), QStringLiteral("GAA Köln"));
    Stammdatum(QStringLiteral("l_verkaeufer"), QStringLiteral("Gemeinde"));
    Stammdatum(QStringLiteral("l_gemeinde"), QStringLiteral("Köln"));
    Stammdatum(QStringLiteral("l_kauffallgeeignet"), QStringLiteral("bedingt"));
    // Zeile() splits the pairs at ";" and at the first "=", and puts the values into the INSERT as
    // they stand. Texts therefore bring their own quotes and must not contain a semicolon.
    Vertrag(1, 2,
            QStringLiteral("URKUNDENNR='123/2019';KAUFPREIS=150000.5;VERTRAGSDATUM='2024-03-05';KAEUFER_TYP=1;"
                           "GR_STRASSE='Ringstr.';GR_POSTLEITZAHL='50667';GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;"
                           "GUTACHTERAUSSCHUSSKENNUNG=1"),
            QStringLiteral("GRUNDSTUECKSFLAECHE_BEREINIGT=350"));
    // A deed number without a slash, and a place of its own that competes with the master datum.
    Vertrag(2, 2, QStringLiteral("URKUNDENNR='123';GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;GR_ORTSNAME='Bonn'"));
    // A deed with a year but nothing before the slash. GEEIGNET=1 points to the lookup row 'ja'
    // that the fixture inserts.
    Vertrag(3, 2, QStringLiteral("URKUNDENNR='/2019';GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;GEEIGNET=1"));
    const auto v1 = Export(1);
    // "123/2019" is split at the slash: the number goes before it, the year after it.
    EXPECT_EQ(v1->Wert(QStringLiteral("urkundenr")), QStringLiteral("123"));
    EXPECT_EQ(v1->Wert(QStringLiteral("urkundejahr")), QStringLiteral("2019"));
    // The register number is the id and the register year the fixed 2024, both written by
    // Vertrag().
    EXPECT_EQ(v1->Wert(QStringLiteral("regnr")), QStringLiteral("1"));
    EXPECT_EQ(v1->Wert(QStringLiteral("nrjahr")), QStringLiteral("2024"));
    // No master datum sets the decimals here, and 150000.5 comes out with two of them and a point.
    EXPECT_EQ(v1->Wert(QStringLiteral("gesamtkaufpreis")), QStringLiteral("150000.50"));
    EXPECT_EQ(v1->Wert(QStringLiteral("vertragdatum")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(v1->Wert(QStringLiteral("baulandflaeche")), QStringLiteral("350"));
    EXPECT_EQ(v1->Wert(QStringLiteral("grossinvestition")), QStringLiteral("false"));
    EXPECT_EQ(v1->Wert(QStringLiteral("anteilgesamtobjekt_nenner")), QStringLiteral("1"));
    EXPECT_EQ(v1->Wert(QStringLiteral("gakenz")), QStringLiteral("05315"));
    EXPECT_EQ(v1->Wert(QStringLiteral("l_gabez")), QStringLiteral("GAA Köln"));
    // the buyer's kind from the list, the seller's from the master data
    EXPECT_EQ(v1->Wert(QStringLiteral("l_erwerber")), QStringLiteral("Privatperson"));
    EXPECT_EQ(v1->Wert(QStringLiteral("l_verkaeufer")), QStringLiteral("Gemeinde"));
    // Contract 1 names no GR_ORTSNAME, so the place falls back to the master datum.
    EXPECT_EQ(v1->Wert(QStringLiteral("l_gemeinde")), QStringLiteral("Köln"));
    EXPECT_EQ(v1->Wert(QStringLiteral("l_kauffallgeeignet")), QStringLiteral("bedingt"));
    // GUTACHTERAUSSCHUSSKENNUNG=1 leads to the fixture's lookup row, whose BEZ_QUENDRAWEB is the
    // tenant's name.
    EXPECT_EQ(v1->Mandant, QStringLiteral("gaa_koeln"));
    const auto v2 = Export(2);
    EXPECT_EQ(v2->Wert(QStringLiteral("urkundenr")), QStringLiteral("123"));
    // Without a slash the whole text is the number and the year stays unset, which Wert() returns
    // as an empty string.
    EXPECT_EQ(v2->Wert(QStringLiteral("urkundejahr")), QString());
    // The contract's own place replaces the default 'Köln'.
    EXPECT_EQ(v2->Wert(QStringLiteral("l_gemeinde")), QStringLiteral("Bonn"));
    const auto v3 = Export(3);
    EXPECT_EQ(v3->Wert(QStringLiteral("urkundenr")), QString());
    // An empty number does not keep the year from being taken.
    EXPECT_EQ(v3->Wert(QStringLiteral("urkundejahr")), QStringLiteral("2019"));
    // 'ja' from the contract's lookup row stands against 'bedingt' from the master data.
    EXPECT_EQ(v3->Wert(QStringLiteral("l_kauffallgeeignet")), QStringLiteral("ja"));
}

// A floating-point value with the master datum's decimals (areas too: the
// main database keeps its decimal columns as floating point); a whole one as
// it stands.
TEST_F(ZkpsVertrag, FloatingPointValuesTakeTheDecimalsOfTheMasterDatum)
{
    // Three decimals instead of the two seen without this datum, so a value that ignored it would
    // show up in the price and in the area.
    Stammdatum(QStringLiteral("Nachkommastellen_Nummerischer_Felder"), QStringLiteral("3"));
    Vertrag(1, 2, QStringLiteral("KAUFPREIS=1234.5;GR_GESAMTFLAECHE=812.5;GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    Vertrag(2, 2, QStringLiteral("KAUFPREIS=1234;GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    EXPECT_EQ(Export(1)->Wert(QStringLiteral("gesamtkaufpreis")), QStringLiteral("1234.500"));
    EXPECT_EQ(Export(1)->Wert(QStringLiteral("gesamtgrundstuecksflaeche")), QStringLiteral("812.500"));
    // 1234 has no fraction and gets no zeros. This fits TBaseClass::Setze_Feldwert, which formats
    // a floating-point field only when its display text contains a comma.
    EXPECT_EQ(Export(2)->Wert(QStringLiteral("gesamtkaufpreis")), QStringLiteral("1234"));
}

// With an empty folder path the database texts and the sub-market names come out as they are, and
// a missing folder is no error.
TEST_F(ZkpsVertrag, WithoutKeyTableFolderEveryRecordIsBuiltUntranslated)
{
    Vertrag(1, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;GR_ORTSNAME='Köln'"));
    Vertrag(2, 5, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    // The exporter is used directly, not through Export(), so that both contracts are read in one
    // run and collected in one list.
    TZKPS_Exporter exporter(dm->Dienste().Datenbank, QString(), false);
    exporter.Lese_Vertrag(1);
    exporter.Lese_Vertrag(2);
    // ASSERT ends the test here on a wrong count, since the lines below index the list without a
    // check of their own.
    ASSERT_EQ(exporter.Vertraege().size(), 2u);
    EXPECT_EQ(exporter.Vertraege()[0]->Wert(QStringLiteral("l_gemeinde")), QStringLiteral("Köln"));
    EXPECT_EQ(exporter.Vertraege()[1]->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_WE"));
}

// Covers both outcomes of a translation: a key text that replaces the database text, and an entry
// that suppresses the field.
TEST_F(ZkpsVertrag, KeyTablesOfTheFolderTranslateTheSubMarketAndTheHead)
{
    // The folder is a temporary directory deleted with this object, so it has to live until
    // Export() has read the tables.
    qz::test::Schluesselordner ordner;
    ordner.Tabelle(QStringLiteral("teilmarkt"), {{QStringLiteral("VERTRAG_WE"), QStringLiteral("we")}});
    // An entry with an empty key text. It differs from a missing entry, with which 'Köln' would be
    // kept as in the test without a folder.
    ordner.Tabelle(QStringLiteral("l_gemeinde"), {{QStringLiteral("Köln"), QString()}});
    ordner.Steuerung({});
    // The run learns the folder from this master datum, so it has to be written before Export().
    Stammdatum(QStringLiteral("Pfad_Schluesseltabellen"), ordner.Pfad());
    Vertrag(1, 5, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0;GR_ORTSNAME='Köln'"));
    const auto v = Export(1);
    EXPECT_EQ(v->Wert(QStringLiteral("teilmarkt")), QStringLiteral("we"));
    // mapped to nothing: the element stays out
    EXPECT_EQ(v->Wert(QStringLiteral("l_gemeinde")), QString());
}

// A broken table must stop the run with an error that names the file, even when the contract has
// no use for that table.
TEST_F(ZkpsVertrag, AKeyTableWithASyntaxErrorStopsAtTheFirstRecord)
{
    qz::test::Schluesselordner ordner;
    // Neither element is closed, so the XML ends too early. The contract below gives no street,
    // and the error is expected all the same.
    ordner.Datei(QStringLiteral("l_strasse.xml"), QStringLiteral("<root><l_strasse>"));
    Stammdatum(QStringLiteral("Pfad_Schluesseltabellen"), ordner.Pfad());
    Vertrag(1, 2, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    try {
        Export(1);
        // Reached only if nothing was thrown; FAIL() then leaves the test as failed.
        FAIL() << "no error";
    } catch (const qz::Exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("l_strasse.xml"))) << e.what();
    }
}

// A contract whose rows cannot be read whole is left out and named; the
// others go on.
TEST_F(ZkpsVertrag, AContractWhoseRowsCannotBeReadIsLeftOutAndNamed)
{
    // a column of the hereditary-right table that cannot be computed for a row
    exec(QStringLiteral("ALTER TABLE ERBBAU ADD KAPUTT COMPUTED BY (1/0)"));
    // Both contracts are of type 8, which gives VERTRAG_EBR when the reading succeeds; only the
    // first gets a row in ERBBAU.
    Vertrag(1, 8, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    // The insert succeeds because a computed column is evaluated when it is read; the division by
    // zero comes up only when the export fetches the row.
    exec(QStringLiteral("INSERT INTO ERBBAU (ID, ID_VERTRAGSDATEN) VALUES (1, 1)"));
    Vertrag(2, 8, QStringLiteral("GEMEINBEDARF_FLAG=0;ARRONDIERUNG_FLAG=0"));
    // read alone, and announced (the block of both fails, each is read alone)
    for (const bool ankuendigen : {false, true}) {
        // A new exporter for each pass, so that the records and the list of contracts left out
        // start empty.
        TZKPS_Exporter exporter(dm->Dienste().Datenbank, QString(), false);
        // Announcing comes before the first Lese_Vertrag(), and the expectations below are the
        // same with and without it.
        if (ankuendigen)
            exporter.Vertraege_Ankuendigen({QStringLiteral("1"), QStringLiteral("2")});
        exporter.Lese_Vertrag(1);
        exporter.Lese_Vertrag(2);
        // The unreadable contract keeps its place in the list, with "-1" as sub-market.
        // TAusgabe_ZKPS skips records marked that way, and contract 2 stays at index 1.
        EXPECT_EQ(exporter.Vertraege()[0]->Wert(QStringLiteral("teilmarkt")), QStringLiteral("-1"));
        EXPECT_EQ(exporter.Vertraege()[1]->Wert(QStringLiteral("teilmarkt")), QStringLiteral("VERTRAG_EBR"));
        // Named by register number and year. The whole list is compared, so contract 2 must not
        // appear and contract 1 must appear just once, even though its reading fails twice when
        // announced.
        EXPECT_EQ(exporter.Ausgelassen(), QStringList {QStringLiteral("1/2024")}) << ankuendigen;
    }
}

// Pins down how the three functions treat a half: Runde_Ganzzahl and Runde_Halb_Gerade go to the
// even neighbour, Runde_auf_Stellen away from zero.
TEST(Zkpsrunden, RoundingsAtTheirHalves)
{
    struct Fall {
        double x;
        double ganzzahl;
        double null_stellen;
        double gerade;
    };
    // The rules part at 14.5 (14 against 15) and at 2.5 (2 against 3). At 15.5 and 3.5 the even
    // neighbour is also the upper one. 2.495 must give 2: rounding first to 2.50 and then to a
    // whole number would give 3.
    const Fall faelle[] = {
        {15.5, 16, 16, 16}, {14.5, 14, 15, 14}, {0, 0, 0, 0},    {2.5, 2, 3, 2},
        {3.5, 4, 4, 4},     {2.51, 3, 3, 3},    {2.49, 2, 2, 2}, {2.495, 2, 2, 2},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Runde_Ganzzahl(f.x), f.ganzzahl) << f.x;
        EXPECT_EQ(Runde_auf_Stellen(0, f.x), f.null_stellen) << f.x;
        EXPECT_EQ(Runde_Halb_Gerade(f.x), f.gerade) << f.x;
    }
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value exactly
    // would give 2.67. The decimal half is expected to count, also for negative values.
    EXPECT_EQ(Runde_auf_Stellen(2, 2.675), 2.68);
    EXPECT_EQ(Runde_auf_Stellen(2, -2.675), -2.68);
}

// The key texts the web edition expects of stored codes.
TEST(Zkpsschluesseltexte, TablesOfTheKeyTexts)
{
    // The second argument decides which codes are translated: "WA" has a text under 3 and comes
    // back unchanged under 13, while "LW" has one under 14 and not under 3.
    EXPECT_EQ(TDM_ZKPS_Export::Art_baulicher_Nutzung(QStringLiteral("WA"), 3),
              QStringLiteral("allgemeine Wohngebiete (WA)"));
    EXPECT_EQ(TDM_ZKPS_Export::Art_baulicher_Nutzung(QStringLiteral("WA"), 13), QStringLiteral("WA"));
    EXPECT_EQ(TDM_ZKPS_Export::Art_baulicher_Nutzung(QStringLiteral("LW"), 14),
              QStringLiteral("Sondernutzungsflächen (SN)"));
    EXPECT_EQ(TDM_ZKPS_Export::Art_baulicher_Nutzung(QStringLiteral("LW"), 3), QStringLiteral("LW"));
    EXPECT_EQ(TDM_ZKPS_Export::Wertrelevante_Nutzung(QStringLiteral("Villa"), QString()),
              QStringLiteral("individueller Wohnungsbau"));
    // For this house type the second argument decides: "1" gives the open form, "2" the closed
    // one.
    EXPECT_EQ(
        TDM_ZKPS_Export::Wertrelevante_Nutzung(QStringLiteral("Mehrfamilienhaus (Mietwohnungen)"), QStringLiteral("1")),
        QStringLiteral("Geschosswohnungsbau offen"));
    EXPECT_EQ(
        TDM_ZKPS_Export::Wertrelevante_Nutzung(QStringLiteral("Mehrfamilienhaus (Mietwohnungen)"), QStringLiteral("2")),
        QStringLiteral("Geschosswohnungsbau geschlossen"));
    // An unknown use gives an empty text, unlike Art_baulicher_Nutzung, which returns the unknown
    // code itself.
    EXPECT_EQ(TDM_ZKPS_Export::Wertrelevante_Nutzung(QStringLiteral("Garage"), QString()), QString());
    EXPECT_EQ(TDM_ZKPS_Export::Dachausbau(QStringLiteral("tlw. ausg. DG")), QStringLiteral("teilweise ausgebaut"));
    EXPECT_EQ(TDM_ZKPS_Export::Dachform(QStringLiteral("Satteldach")), QString());
    EXPECT_EQ(TDM_ZKPS_Export::Erschliessungsdetail(QStringLiteral("nein")), QStringLiteral("nicht ausgebaut"));
    // The type number is put before the text, here found from all three arguments together.
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_NHK2010_Typ(QStringLiteral("EG, OG, n. unterkellert, n. ausg. DG"),
                                                    QStringLiteral("Reihenmittelhäuser"),
                                                    QStringLiteral("Ein- und Zweifamilienhäuser")),
              QStringLiteral("3.32 EG, OG, n. unterkellert, n. ausg. DG"));
    // Without a first text the second one is looked up and used for the result.
    EXPECT_EQ(
        TDM_ZKPS_Export::Ermittle_NHK2010_Typ(QString(), QStringLiteral("Hotels"), QStringLiteral("Beherbergung")),
        QStringLiteral("11.1 Hotels"));
    // A combination that is not in the table gives an empty text, not a number close to it.
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_NHK2010_Typ(QStringLiteral("Bungalow"), QStringLiteral("freistehend"),
                                                    QStringLiteral("Ein- und Zweifamilienhäuser")),
              QString());
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Wahrheitswert(QStringLiteral("1")), QStringLiteral("true"));
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Wahrheitswert(QStringLiteral("0")), QStringLiteral("false"));
    // Anything but "1" and "0" stays empty, so an unknown value is not exported as false.
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Wahrheitswert(QStringLiteral("2")), QString());
    EXPECT_EQ(TDM_ZKPS_Export::Ermittle_Wahrheitswert(QString()), QString());
}
