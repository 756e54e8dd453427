// The IRIS.NRW delivery: the sheet rows of condominiums and houses from a
// search's selection, the rules of leaving contracts out, the file, and a
// selection of 70,000 contracts.
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/iris/tirisnrwexport.h"
#include "tests/officialstats/freie_selektion.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the IRIS.NRW export against a test database and compares its rows, protocol, messages and
// file. The constructor lays out a complete set of small key tables in a temporary system folder.
// A test then inserts contracts with Wohnung or Haus, selects them with Suche, takes default
// inputs from Eingaben and calls Lauf, which copies the results into the fixture for the checks.
// The expected cells follow from the key tables and the inserted values, so changing either means
// changing the checks too.
class IrisNRW : public qz::test::VertragsDatenbankTest
{
protected:
    IrisNRW()
        : dm(arbeitsplatz())
        , suche(dm->Dienste().Suchliste)
    {
        window.settings.Pfad_System = system.path() + QLatin1Char('/');
        const QDir ordner(system.filePath(QStringLiteral("Schluesseltabellen/Iris.NRW")));
        QDir().mkpath(ordner.path());
        auto schreibe = [&](const char *name, const QByteArray &inhalt) {
            QFile f(ordner.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        };
        // The term lists carry a heading line and a line of blanks beside the real entries, so
        // every run that reads them has to cope with both.
        schreibe("BesVerkaufsumstaende.txt", "# Begriffe\nZwangsversteigerung\n  \n");
        schreibe("EFH_Nebengebaeude.txt", "Garage\n");
        // Zone A1 leads to the 101 expected in column 19. Z9 must stay out of this list, because
        // tests use it to have a contract left out.
        schreibe("BRWListe.txt", "# Zone;Nummer\nA1;101\nB2;abc\n");
        const QByteArray leer =
            "<zuordnungsliste><eintrag><quendra></quendra><iris></iris></eintrag></zuordnungsliste>";
        schreibe("ETW_Geschosslage.xml", leer);
        // The same term "gut" maps to 2 for condominiums and to 3 for houses, so a run that took
        // the table of the wrong kind would show in the location column.
        schreibe("ETW_Wohnlage.xml",
                 "<zuordnungsliste><eintrag><quendra>gut</quendra><iris>2</iris></eintrag></zuordnungsliste>");
        schreibe("EFH_Wohnlage.xml",
                 "<zuordnungsliste><eintrag><quendra>gut</quendra><iris>3</iris></eintrag></zuordnungsliste>");
        // A table without entries still has to exist as a file, since a missing one stops the run.
        schreibe("EFH_Grundstuecksart.xml", "<zuordnungsliste/>");
        schreibe("ETW_Ausstattungsklasse.xml", "<zuordnungsliste/>");
        schreibe("EFH_Ausstattungsklasse.xml",
                 "<zuordnungsliste><eintrag><quendra></quendra><iris>2</iris></eintrag></zuordnungsliste>");
    }

    // The search's statement over the contracts given.
    void Suche(const QList<int> &ids)
    {
        // At least one id is needed, as "IN ()" is not valid SQL. The order of the ids does not
        // matter: the statement sorts by year and register number, which fixes the order of the
        // rows the tests expect.
        QStringList l;
        for (int id : ids)
            l << QString::number(id);
        suche.sql = {QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN"),
                     QStringLiteral("WHERE VERTRAGSDATEN.ID IN (") + l.join(',') + QLatin1Char(')'),
                     QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR")};
    }

    // A condominium ready for the sheet (zone "A1", a parcel with coordinates).
    void Wohnung(int id, const QString &zone = QStringLiteral("A1"), const QString &bemerkung = {})
    {
        // One id serves as the key of the contract, building, land register and parcel and also as
        // the register number, so contract 1 appears as "1/2008" in the protocol and "20081" in
        // the sheet. Ids must therefore be unique within a test. Zone and remark go into the SQL
        // text as they are and must not contain a single quote. Several amounts have decimals on
        // purpose, to show which columns are rounded.
        exec(
            {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                            "GR_STRASSE, GR_HAUSNUMMER, GR_POSTLEITZAHL, GR_GESAMTFLAECHE) VALUES (%1, %1, '%1', 2008, "
                            "5, '2008-05-10', 'Hauptstraße', '%1', '12345', 800)")
                 .arg(id),
             QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, GEBIETSGLIEDERUNG, BRW_ZONE, BRW_STICHTAG, "
                            "BRW_WERT, LAGEQUALITAET, BAUW_TYP) VALUES (%1, 'Innenstadt', '%2', '2008-01-01', 250.5, "
                            "'gut', 5)")
                 .arg(id)
                 .arg(zone),
             QStringLiteral(
                 "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, RND, GND) VALUES (%1, %1, "
                 "1, 2007, 60, 80)")
                 .arg(id),
             QStringLiteral(
                 "INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MEH_P, BERKP_O_NG_WF) VALUES (%1, 75.4, 2100)")
                 .arg(id),
             QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, REL_KAUFPREIS, ANZAHL_ANLAGE, "
                            "WOHNLAGE, VERMIETUNGSSITUATION) VALUES (%1, 1, 2300.6, 12, 'gut', 1)")
                 .arg(id),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id),
             QStringLiteral(
                 "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (%1, %1, 2512345.6, 5712345.4)")
                 .arg(id)});
        if (!bemerkung.isEmpty()) {
            // The remark lives in its own table and is linked by its id. The offset keeps these
            // ids apart from the contract ids, for example 100001 for contract 1. The UPDATE
            // relies on the UNBEBAURLAND row inserted above.
            exec(QStringLiteral("INSERT INTO MEMOFELDER (ID, TEXT) VALUES (%1, '%2')").arg(id + 100000).arg(bemerkung));
            exec(QStringLiteral("UPDATE UNBEBAURLAND SET ID_BEMERKUNGEN=%1 WHERE ID_VERTRAGSDATEN=%2")
                     .arg(id + 100000)
                     .arg(id));
        }
    }

    void Haus(int id, int baujahr)
    {
        // A house starts as a complete condominium and is then changed: another ART, the building
        // year given and an NHK_2000 row. The building is found by the contract's id because
        // Wohnung uses the same number for both.
        Wohnung(id);
        exec({QStringLiteral("UPDATE VERTRAGSDATEN SET ART=2 WHERE ID=%1").arg(id),
              QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR=%1 WHERE ID=%2").arg(baujahr).arg(id),
              QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE) VALUES (%1, %1)").arg(id)});
    }

    TIrisNRWExport::Eingaben Eingaben(bool etw = true)
    {
        // Valid inputs for either kind; tests change single fields afterwards. The file lies in a
        // temporary folder of the fixture, so a second run with the same inputs meets the file of
        // the first.
        TIrisNRWExport::Eingaben e;
        e.ETW = etw;
        e.Gemeindekennzeichen = QStringLiteral("05111000");
        e.Gemeinde = QStringLiteral("Düsseldorf");
        e.Gutachterausschusskennziffer = QStringLiteral("123");
        e.Bezeichnung = QStringLiteral("Gutachterausschuss");
        e.Bezugssystem = QStringLiteral("ETRS89");
        e.Datei = ausgabe.filePath(etw ? QStringLiteral("x_etw.xlsx") : QStringLiteral("x_efh.xlsx"));
        // With 12 a long remark is delivered whole, while 11 cuts it to 900 characters.
        e.Word_Version = 12;
        return e;
    }

    bool Lauf(const TIrisNRWExport::Eingaben &e)
    {
        // Every run gets a new export object, so nothing carries over from the run before. Its
        // results are copied because the object ends with this method, and they are copied after a
        // failed run too, which lets tests read the protocol of a refusal.
        TIrisNRWExport lauf(dm->Dienste().Datenbank, suche, window.settings);
        const bool ok = lauf.Ausfuehren(e);
        zeilen = lauf.Zeilen;
        formate = lauf.Formate;
        protokoll = lauf.Protokoll;
        return ok;
    }

    // The cells of a row from column 1.
    QVariant Zelle(int zeile, int spalte) const { return zeilen.value(zeile).value(spalte - 1); }

    // Must stay declared before suche, whose initialiser uses the services of dm; members are
    // initialised in the order of declaration.
    std::unique_ptr<TDM_Datenbanken> dm;
    qz::test::Freie_Selektion suche;
    QTemporaryDir system;
    QTemporaryDir ausgabe;
    // Index 0 is the header, so the first contract is row 1. Zelle reads with value(), which gives
    // an invalid QVariant outside the list; a check on a missing row fails instead of crashing.
    QList<QVariantList> zeilen;
    QStringList formate;
    QStringList protokoll;
};

} // namespace

TEST(IrisNRWName, ProposedNameAndKind)
{
    // The folder is given without a closing slash and the name supplies it. Date and time are
    // padded with zeros: 3 July 2024, 9:05 becomes 20240703_0905.
    const QString name =
        TIrisNRWExport::Vorgeschlagener_Name(QStringLiteral("/daten"), QDateTime(QDate(2024, 7, 3), QTime(9, 5)));
    EXPECT_EQ(name, QStringLiteral("/daten/20240703_0905_etw.xlsx"));
    EXPECT_EQ(TIrisNRWExport::Art_Im_Namen(name, false), QStringLiteral("/daten/20240703_0905_efh.xlsx"));
    // The kind is recognised in capitals as well and replaced in small letters.
    EXPECT_EQ(TIrisNRWExport::Art_Im_Namen(QStringLiteral("a_EFH.xlsx"), true), QStringLiteral("a_etw.xlsx"));
}

// Condominiums: the row of a contract, a zone missing from BRWListe.txt and
// a missing building year leaving contracts out, the following rows moving up.
TEST_F(IrisNRW, CondominiumRowsAndContractsLeftOut)
{
    Wohnung(1);
    Wohnung(2, QStringLiteral("Z9")); // zone missing from the list
    Wohnung(3);
    // The row is first inserted complete and then loses its building year, so this is the one
    // reason for contract 3 to be left out.
    exec(QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR=NULL WHERE ID=3"));
    Wohnung(4);
    Suche({1, 2, 3, 4});
    TIrisNRWExport::Eingaben e = Eingaben();
    e.ZusatzRW = QStringLiteral("32");
    ASSERT_TRUE(Lauf(e)) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(e.Datei));
    // Two of four contracts remain, plus the header. This stops the test if it fails, because the
    // checks below index into the rows.
    ASSERT_EQ(zeilen.size(), 3); // header, contracts 1 and 4
    EXPECT_EQ(zeilen[0].size(), 37);
    EXPECT_EQ(Zelle(0, 1).toString(), QStringLiteral("Gemeindekenn-zeichen"));
    EXPECT_EQ(Zelle(0, 8).toString(), QStringLiteral("Aufteilungs-plannummer"));
    EXPECT_EQ(Zelle(1, 5).toString(), QStringLiteral("20081"));
    // Contract 4 stands directly below contract 1, so contracts left out leave no empty rows
    // behind.
    EXPECT_EQ(Zelle(2, 5).toString(), QStringLiteral("20084"));
    // Dates are delivered as a count of days from 30 December 1899, as spreadsheets store them: 10
    // May 2008 is 39578.
    EXPECT_EQ(Zelle(1, 6).toDouble(), QDate(1899, 12, 30).daysTo(QDate(2008, 5, 10)));
    EXPECT_EQ(Zelle(1, 7).toString(), QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(Zelle(1, 11).toDouble(), 2); // let
    // Rounded to whole numbers, from 2300.6 here and from 75.4 to 75 in column 30, whereas the
    // 250.5 in column 21 keeps its decimals.
    EXPECT_EQ(Zelle(1, 12).toDouble(), 2301);
    // The prefix is put in front of the digits, not added: 2512345.6 is rounded to 2512346 and
    // "32" goes before it. The result has nine digits, hence the 64-bit comparison.
    EXPECT_EQ(Zelle(1, 13).toLongLong(), 322512346LL); // "32" and the easting 2512345.6
    EXPECT_EQ(Zelle(1, 14).toLongLong(), 5712345LL);
    EXPECT_EQ(Zelle(1, 18).toDouble(), 2);
    EXPECT_EQ(Zelle(1, 19).toDouble(), 101);
    EXPECT_EQ(Zelle(1, 21).toDouble(), 250.5);
    EXPECT_EQ(Zelle(1, 28).toDouble(), 12);
    EXPECT_EQ(Zelle(1, 30).toDouble(), 75);
    EXPECT_EQ(Zelle(1, 31).toDouble(), 9);
    EXPECT_EQ(Zelle(1, 36).toDouble(), 9);
    // The formats count from 0 while Zelle counts from 1, so index 5 belongs to column 6, the date
    // checked above.
    EXPECT_EQ(formate.value(5), QStringLiteral("TT.MM.JJJJ"));
    EXPECT_EQ(formate.value(19), QStringLiteral("TT.MM.JJJJ"));
    // Compared as a whole, which also fixes the order: the note on the kind, one line for each
    // contract left out in the order of the search, then the totals.
    EXPECT_EQ(protokoll, QStringList({QStringLiteral("Aus dem Suchergebnis werden nur Verträge mit der Objektart "
                                                     "'Wohnungseigentum' verarbeitet."),
                                      QStringLiteral("\"2/2008\" 'BRW-Zone' \"Z9\" konnte in Schlüsseltabelle nicht "
                                                     "gefunden werden."),
                                      QStringLiteral("\"3/2008\" Pflichtfeld 'Gebäude - Baujahr' ist leer."),
                                      QStringLiteral("2 Verträge ausgegeben, 2 Verträge ausgelassen.")}));
}

// A search whose contracts are all left out writes no workbook and says
// why, in the protocol and in its message.
TEST_F(IrisNRW, NothingDeliveredWritesNoWorkbook)
{
    Wohnung(1, QStringLiteral("Z9"));
    Suche({1});
    const TIrisNRWExport::Eingaben e = Eingaben();
    EXPECT_FALSE(Lauf(e));
    EXPECT_FALSE(QFile::exists(e.Datei));
    // Not even the header is left in the rows when no contract is delivered.
    EXPECT_TRUE(zeilen.isEmpty());
    const QString grund = QStringLiteral("Es wurde keine Datei geschrieben, weil der einzige ausgewählte Vertrag "
                                         "ausgelassen wurde; der Grund steht im Protokoll.");
    EXPECT_EQ(protokoll.last(), grund);
    EXPECT_EQ(dialogs.texts().last(), grund);
}

// Houses: the object group by building and sale year.
TEST_F(IrisNRW, HouseObjectGroup)
{
    // Both houses were sold in 2008. The one built in 2007 is one year old at the sale and gets
    // group 1; the one built in 2006 is two years old and gets group 3.
    Haus(1, 2007);
    Haus(2, 2006);
    Suche({1, 2});
    ASSERT_TRUE(Lauf(Eingaben(false))) << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(zeilen.size(), 3) << protokoll.join('\n').toStdString();
    // Houses have one column more than condominiums, and column 8 has a different meaning, so
    // column numbers cannot be carried over from one kind to the other.
    EXPECT_EQ(zeilen[0].size(), 38);
    EXPECT_EQ(Zelle(0, 8).toString(), QStringLiteral("Objektgruppe"));
    EXPECT_EQ(Zelle(1, 8).toDouble(), 1);
    EXPECT_EQ(Zelle(2, 8).toDouble(), 3);
    EXPECT_EQ(Zelle(1, 17).toDouble(), 3); // the house's location
    EXPECT_EQ(Zelle(1, 21).toDouble(), 13);
    EXPECT_EQ(Zelle(1, 22).toDouble(), 1);
    EXPECT_EQ(Zelle(1, 32).toDouble(), 2);
    EXPECT_EQ(Zelle(1, 36).toDouble(), 800);
}

TEST_F(IrisNRW, ARemarkCutTo900CharactersUnderVersion11)
{
    // With 950 characters the remark lies above the limit of 900, so the two versions must give
    // different lengths.
    Wohnung(1, QStringLiteral("A1"), QString(950, QLatin1Char('x')));
    Suche({1});
    for (int version : {11, 12}) {
        TIrisNRWExport::Eingaben e = Eingaben();
        e.Word_Version = version;
        // Without this the second pass would find the first one's file and raise the question
        // about overwriting, for which no answer is prepared.
        QFile::remove(e.Datei);
        ASSERT_TRUE(Lauf(e));
        EXPECT_EQ(Zelle(1, 37).toString().size(), version == 11 ? 900 : 950);
        // The protocol has to mention the cut when it happens and stay silent about it otherwise.
        EXPECT_EQ(protokoll.contains(QStringLiteral("\"1/2008\" Bemerkung wurde auf 900 Zeichen gekürzt")),
                  version == 11);
    }
}

// A contract with two main buildings gives two rows, both inside the sheet.
TEST_F(IrisNRW, TwoMainBuildingsStayInsideTheSheet)
{
    Wohnung(1);
    // Building 50 is a second main building of contract 1; the number is free because Wohnung uses
    // 1 and 2 for its own buildings.
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR) VALUES (50, 1, 1, 2001)"));
    Wohnung(2);
    Suche({1, 2});
    ASSERT_TRUE(Lauf(Eingaben()));
    // The header, two rows for contract 1 and one for contract 2. The last contract must still be
    // there although the rows outnumber the contracts selected.
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(Zelle(3, 5).toString(), QStringLiteral("20082"));
}

TEST_F(IrisNRW, NoToAnExistingFileSavesNothing)
{
    Wohnung(1);
    Suche({1});
    const TIrisNRWExport::Eingaben e = Eingaben();
    QFile alt(e.Datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    // Closed before the run so that the old content is on disk and the file is no longer held
    // open.
    alt.close();
    // The answer is queued before the run, because the question comes up while Lauf is still
    // working.
    dialogs.answers << qz::ModalResult::No;
    EXPECT_FALSE(Lauf(e));
    QFile f(e.Datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    EXPECT_TRUE(
        dialogs.texts().first().endsWith(QStringLiteral("existiert bereits.\r\nSoll diese überschrieben werden?")));
    dialogs.answers << qz::ModalResult::Yes;
    EXPECT_TRUE(Lauf(e));
    // The old file held three bytes, so a size above 1000 shows that it was really replaced.
    EXPECT_GT(QFileInfo(e.Datei).size(), 1000);
}

TEST_F(IrisNRW, ASecondRunDeliversTheChangedSearch)
{
    Wohnung(1);
    Wohnung(2);
    Suche({1});
    TIrisNRWExport::Eingaben e = Eingaben();
    ASSERT_TRUE(Lauf(e));
    EXPECT_EQ(zeilen.size(), 2);
    Suche({1, 2});
    // A new file name keeps the second run clear of the question about overwriting.
    e.Datei = ausgabe.filePath(QStringLiteral("zwei_etw.xlsx"));
    ASSERT_TRUE(Lauf(e));
    // The header and both contracts: the changed statement is used and the rows of the first run
    // are not kept.
    EXPECT_EQ(zeilen.size(), 3);
}

TEST_F(IrisNRW, AMissingKeyTableWritesNothing)
{
    // A house table is removed although the run is for condominiums, so the run depends on this
    // table even for the other kind.
    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/Iris.NRW/EFH_Wohnlage.xml")));
    Wohnung(1);
    Suche({1});
    const TIrisNRWExport::Eingaben e = Eingaben();
    EXPECT_FALSE(Lauf(e));
    EXPECT_FALSE(QFile::exists(e.Datei));
    // Exactly one message is expected, and the check protects the calls to first() below.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Schlüsseltabelle \"")));
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("\" fehlt. Die Geschäftsstelle erhält sie ")));
}

// A term list is a file from outside: one beyond the limits (here a line of
// more than 8 MB) is refused with the reason naming it, nothing written.
TEST_F(IrisNRW, ATermListBeyondTheLimitsIsRefusedNamingIt)
{
    const QString pfad = system.filePath(QStringLiteral("Schluesseltabellen/Iris.NRW/EFH_Nebengebaeude.txt"));
    {
        // The inner block closes the file at its end, so the whole line is on disk before the
        // export reads it.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8 << 20 is 8,388,608 bytes; one more puts the line just beyond the limit. The valid term
        // before it does not save the list.
        f.write("Garage\n" + QByteArray((8 << 20) + 1, 'x') + "\n");
    }
    Wohnung(1);
    Suche({1});
    const TIrisNRWExport::Eingaben e = Eingaben();
    EXPECT_FALSE(Lauf(e));
    EXPECT_FALSE(QFile::exists(e.Datei));
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The path appears twice, first with forward slashes and then with the separators of the
    // platform, so the two differ on Windows.
    EXPECT_EQ(
        dialogs.texts().first(),
        QStringLiteral("Datei kann nicht geladen werden. (%1) {Die Datei \"%2\" enthält eine Zeile von mehr als "
                       "8 MB am Stück und wird nicht gelesen.}")
            .arg(QDir(system.path()).filePath(QStringLiteral("Schluesseltabellen/Iris.NRW/EFH_Nebengebaeude.txt")),
                 QDir::toNativeSeparators(pfad)));
}

// A selection beyond the 16-bit row counter is written whole.
TEST_F(IrisNRW, SeventyThousandContracts)
{
    // Above 65,535, the largest value of an unsigned 16-bit counter.
    constexpr int kAnzahl = 70000;
    // A single Firebird block inserts seven rows for each contract on the server, which avoids
    // 490,000 separate statements. Zone, building year and location are filled with values the key
    // tables accept, so that no contract is left out.
    exec({QStringLiteral(
              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
              "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
              "GR_GESAMTFLAECHE) VALUES (:I, :I, :I, 2008, 5, '2008-05-10', 800); "
              "INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, GEBIETSGLIEDERUNG, BRW_ZONE) VALUES (:I, 'Mitte', 'A1'); "
              "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR) VALUES (:I, :I, 1, 2000); "
              "INSERT INTO SACHWERT (ID_VERTRAGSDATEN, FLAECHE_MEH_P) VALUES (:I, 70); "
              "INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, REL_KAUFPREIS, ANZAHL_ANLAGE, WOHNLAGE) "
              "VALUES (:I, 1, 2000, 10, 'gut'); "
              "INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (:I, :I); "
              "INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GK_R, GK_H) VALUES (:I, :I, 2512345, 5712345); "
              "I = I + 1; END END")
              .arg(kAnzahl)});
    // Selects by kind instead of calling Suche, since a list of 70,000 ids is more than Firebird
    // accepts in one IN.
    suche.sql = {QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN"),
                 QStringLiteral("WHERE VERTRAGSDATEN.ART=5")};
    ASSERT_TRUE(Lauf(Eingaben())) << dialogs.texts().join('\n').toStdString();
    // A failure prints just the first five protocol lines, as a faulty run could produce one for
    // every contract.
    ASSERT_EQ(zeilen.size(), kAnzahl + 1) << protokoll.mid(0, 5).join('\n').toStdString();
    // The last row must hold the last contract, the year 2008 followed by the number 70000; a
    // counter that wrapped round would not get there.
    EXPECT_EQ(Zelle(kAnzahl, 5).toString(), QStringLiteral("200870000"));
}
