// The deliveries to the state statistics offices of Saxony,
// Mecklenburg-Vorpommern and Thuringia: periods, code rules, the record
// layouts, and runs on a test database with the shipped sample key tables
// (the workbook saved through LibreOffice Calc and read back).
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/arbeitsmappe.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/stateoffices/landesamtcodes.h"
#include "officialstats/stateoffices/landesamtsaetze.h"
#include "officialstats/stateoffices/landesamtvertrag.h"
#include "officialstats/stateoffices/tlandesamtexport.h"
#include "tests/officialstats/statistiklauf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace la = qz::officialstats::landesamt;
using Land = la::Land;

TEST(Landesamtcodes, PeriodsTextRoutinesAndRounding)
{
    struct P {
        Land land;
        int quartal;
        QDate von, bis;
    };
    // The states cut the year differently. Saxony counts from 1 January, so quarter 3 covers
    // January to September. Mecklenburg-Vorpommern takes the quarter alone, July to September.
    // Thuringia's quarter 2 also starts on 1 January, but its quarter 1 starts a year earlier, on
    // 1 January 2023 for 2024.
    for (const P &p : std::vector<P> {{Land::Sachsen, 3, {2024, 1, 1}, {2024, 9, 30}},
                                      {Land::Sachsen, 1, {2024, 1, 1}, {2024, 3, 31}},
                                      {Land::MV, 3, {2024, 7, 1}, {2024, 9, 30}},
                                      {Land::MV, 4, {2024, 10, 1}, {2024, 12, 31}},
                                      {Land::Thueringen, 1, {2023, 1, 1}, {2024, 3, 31}},
                                      {Land::Thueringen, 2, {2024, 1, 1}, {2024, 6, 30}}}) {
        QDate von, bis;
        la::Ermittle_Zeitraum_Quartal(p.land, 2024, p.quartal, von, bis);
        EXPECT_EQ(von, p.von) << int(p.land) << "/" << p.quartal;
        EXPECT_EQ(bis, p.bis) << int(p.land) << "/" << p.quartal;
    }
    QDate von, bis;
    la::Ermittle_Zeitraum_Jahr(2024, von, bis);
    EXPECT_EQ(von, QDate(2024, 1, 1));
    EXPECT_EQ(bis, QDate(2024, 12, 31));
    // A quarter outside 1 to 4 must throw. ADD_FAILURE is reached when the call returns normally,
    // so a silently accepted 5 fails the test.
    try {
        la::Ermittle_Zeitraum_Quartal(Land::Sachsen, 2024, 5, von, bis);
        ADD_FAILURE();
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ungültige Angabe für Quartal."));
    }

    // Just the first hyphen gives way to a zero; the second one stays in the result.
    EXPECT_EQ(la::Ersetze_Bindestrich(QStringLiteral("12-3-4")), QStringLiteral("1203-4"));
    // Blank text becomes "0", but text with content comes back untouched, including the trailing
    // blank of "7 ".
    EXPECT_EQ(la::Leer_zu_Null(QStringLiteral("  ")), QStringLiteral("0"));
    EXPECT_EQ(la::Leer_zu_Null(QStringLiteral("7 ")), QStringLiteral("7 "));
    // Text fills up with blanks on the left, 16 of them for four characters in a width of 20, and
    // cuts text that is too long at its right end.
    EXPECT_EQ(la::Text(QStringLiteral("12 A"), 20), QString(16, ' ') + QStringLiteral("12 A"));
    EXPECT_EQ(la::Text(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(la::Ziffern(85000, 9), QStringLiteral("000085000"));
    // Ziffern pads but never cuts: ten digits in a width of nine stay ten and would lengthen a
    // fixed-width record. Ziffern_gekappt keeps the leading digits instead, so 12345678 in seven
    // places loses its 8.
    EXPECT_EQ(la::Ziffern(1234567890, 9), QStringLiteral("1234567890"));
    EXPECT_EQ(la::Ziffern_gekappt(12345678, 7), QStringLiteral("1234567"));
    // Halves go to the even neighbour, so 1000.5 falls to 1000 while 1001.5 rises to 1002. The
    // area figures expected in the runs further down depend on this.
    EXPECT_EQ(la::Ganzzahl(1000.5), 1000);
    EXPECT_EQ(la::Ganzzahl(1001.5), 1002);
}

TEST(Landesamtcodes, KindOfPlotAndOfBuildingArea)
{
    struct G {
        int art, feld1, feld3, stufe, typ;
        QString freitext2;
        Land land;
        std::optional<QString> code;
    };
    // The surrounding blanks and the mixed case are deliberate test input: the free text must be
    // recognised in spite of them.
    const QString betrieb = QStringLiteral(" Land- und forstwirtschaftlicher BETRIEB ");
    // The same contract can get different codes by state: type 12 with the farm text gives 3 in
    // Saxony and 1 in Thuringia. Stage 8 alone yields no code, but together with the fields 3 and
    // 8 it yields 5. An empty optional means that no code can be determined, which is not the same
    // as an empty code.
    for (const G &g : std::vector<G> {{1, 1, 1, 0, 0, {}, Land::Sachsen, "4"},
                                      {3, 3, 8, 8, 0, {}, Land::Sachsen, "5"},
                                      {3, 0, 0, 6, 0, {}, Land::Sachsen, "2"},
                                      {3, 0, 0, 8, 0, {}, Land::Sachsen, std::nullopt},
                                      {1, 0, 0, 0, 12, betrieb, Land::Sachsen, "3"},
                                      {1, 0, 0, 0, 12, betrieb, Land::Thueringen, "1"},
                                      {1, 0, 0, 0, 12, QStringLiteral("Gärtnerei"), Land::Thueringen, "3"},
                                      {1, 0, 0, 0, 5, {}, Land::MV, "1"}}) {
        Landesamtvertrag v;
        v.ART = g.art;
        v.GEMEINBEDARF_FELD_1 = g.feld1;
        v.GEMEINBEDARF_FELD_3 = g.feld3;
        v.WBAUL_ENTWICKLUNGSSTUFE = g.stufe;
        v.BAUW_TYP = g.typ;
        v.FREI_TEXT_2 = g.freitext2;
        EXPECT_EQ(la::Art_des_Grundstuecks(v, g.land), g.code) << g.art << "/" << g.typ;
    }
    struct B {
        int nutzung, typ, bauweise, art;
        std::optional<QString> code;
    };
    // For use 12 with type 5 the building style decides: 2 gives code 3, 1 gives code 4, and 0
    // gives none. With type 9 the code is 2 even without a style. Use 8 with type 13 depends on
    // ART: 1 gives code 5, 3 gives none. A missing use, read as 0, has no code either.
    for (const B &b : std::vector<B> {{1, 11, 0, 1, "1"},
                                      {4, 5, 0, 1, "1"},
                                      {12, 9, 0, 1, "2"},
                                      {12, 5, 2, 1, "3"},
                                      {12, 5, 1, 1, "4"},
                                      {12, 5, 0, 1, std::nullopt},
                                      {3, 0, 0, 1, "5"},
                                      {8, 13, 0, 1, "5"},
                                      {8, 13, 0, 3, std::nullopt},
                                      {5, 0, 0, 1, "6"},
                                      {0, 5, 0, 1, std::nullopt}}) {
        Landesamtvertrag v;
        v.BAUW_ART_NUTZUNG = b.nutzung;
        v.BAUW_TYP = b.typ;
        v.BAUWEISE = b.bauweise;
        v.ART = b.art;
        EXPECT_EQ(la::Art_des_Baugebiets(v, Land::Sachsen), b.code) << b.nutzung << "/" << b.typ;
    }
}

TEST(Landesamtsaetze, SaxonAndThuringianRecords)
{
    Landesamtvertrag v;
    v.VERTRAGSDATUM = QDate(2024, 3, 5);
    v.KAUFPREIS = 85000;
    v.GR_GESAMTFLAECHE = 612;
    v.Gemarkung = QStringLiteral("1234");
    v.Art_Grundstueck = QStringLiteral("1");
    v.Art_Baugebiet = QStringLiteral("2");
    v.Veraeusserer = QStringLiteral("07");
    v.Erwerber = QStringLiteral("1");
    v.REG_NR_STR = QStringLiteral("123");
    v.REG_JAHR = QStringLiteral("2024");
    v.FLUR = QStringLiteral("3");
    v.FLURSTUCK_1 = QStringLiteral("15");
    v.FLURSTUCK_2 = QStringLiteral("3");
    v.Grundstuecksart = QStringLiteral("9");
    v.Flaeche = 1000;
    v.Ertragsmesszahl = 4711;
    // The blanks sit on different sides on purpose. OFD and FA are trimmed and then filled with
    // zeros, so "3 " and " 7" become 0307 at the start of the building land record.
    la::Angaben a;
    a.OFD = QStringLiteral("3 ");
    a.FA = QStringLiteral(" 7");
    a.GAAKuerzel = QStringLiteral("7 ");

    const QString bau = la::Satz_Bilden(la::Saetze(Land::Sachsen, true).at(0), v, a);
    // The pieces checked below cover the record without a gap: 4 + 20 + 8 + 9 + 7 + 15 = 63
    // characters. If a field changes its width, each position after it shifts.
    ASSERT_EQ(bau.size(), 63);
    EXPECT_EQ(bau.mid(0, 4), QStringLiteral("0307"));
    EXPECT_EQ(bau.mid(4, 20), QString(20, '0')); // an empty list number
    EXPECT_EQ(bau.mid(24, 8), QStringLiteral("05032024"));
    EXPECT_EQ(bau.mid(32, 9), QStringLiteral("000085000"));
    EXPECT_EQ(bau.mid(41, 7), QStringLiteral("0000612"));
    // These 15 characters are the Gemarkung filled to eight digits (00001234), plot kind 1,
    // building area kind 2, seller 07, buyer 1 filled to 01, and a closing 1.
    EXPECT_EQ(bau.mid(48, 15), QStringLiteral("00001234120701") + QStringLiteral("1"));

    const QList<la::Satz> &lw = la::Saetze(Land::Sachsen, false);
    // Saxon agricultural land takes two records for one contract, each 80 characters long. The
    // blanks at their ends belong to the record and must not be trimmed.
    ASSERT_EQ(lw.size(), 2);
    const QString eins = la::Satz_Bilden(lw[0], v, a);
    const QString zwei = la::Satz_Bilden(lw[1], v, a);
    ASSERT_EQ(eins.size(), 80);
    ASSERT_EQ(zwei.size(), 80);
    // The start splits into 114, 70, 0000000123 and 2024. The blank of "7 " ends up as a zero
    // behind the 7, where a trimmed value filled from the left would give 07.
    EXPECT_EQ(eins.left(19), QStringLiteral("1147000000001232024")); // "7 " is not trimmed
    EXPECT_EQ(eins.mid(35, 10), QStringLiteral("00000015/3"));
    EXPECT_EQ(eins.mid(45, 6), QStringLiteral("032024"));
    EXPECT_EQ(eins.right(12), QString(12, ' '));
    // After the currency come the price in eight digits, 24 zeros, the price once more as 00085000
    // and the Ertragsmesszahl as 00004711, which makes 11 + 24 + 16 = 51 characters.
    EXPECT_EQ(zwei.mid(19, 51), QStringLiteral("EUR00085000") + QString(24, '0') + QStringLiteral("0008500000004711"));
    EXPECT_EQ(zwei.right(10), QString(10, ' '));

    // Thuringia: the committee's designation, "00" without one
    const QString tb = la::Satz_Bilden(la::Saetze(Land::Thueringen, true).at(0), v, a);
    ASSERT_EQ(tb.size(), 63);
    // Where Saxony has the list number, Thuringia puts the contract's register number, filled with
    // zeros to 20 digits. The record still has the same 63 characters.
    EXPECT_EQ(tb.left(24), QStringLiteral("4100") + QString(17, '0') + QStringLiteral("123"));
    a.GAA_Aktiv = true;
    // The first two characters of the committee's text, 05, are what reaches the record, and
    // GAA_Aktiv has to be set for that.
    a.GAA_Text = QStringLiteral("05 Nordkreis");
    EXPECT_EQ(la::Satz_Bilden(la::Saetze(Land::Thueringen, true).at(0), v, a).left(4), QStringLiteral("4105"));
    v.REG_NR_STR = QStringLiteral("12345678");
    const QList<la::Satz> &tl = la::Saetze(Land::Thueringen, false);
    EXPECT_EQ(la::Satz_Bilden(tl[0], v, a).size(), 68);
    EXPECT_EQ(la::Satz_Bilden(tl[1], v, a).size(), 70);
    // The register number has seven places here, so 12345678 is cut to 1234567 and the record
    // keeps its length. The 18 characters are 41, 05, 1234567 and seven zeros.
    EXPECT_EQ(la::Satz_Bilden(tl[1], v, a).mid(1, 18), QStringLiteral("410512345670000000"));
}

namespace {

// Fixture for whole export runs. A test inserts contracts with Vertrag and parcel uses with
// Nutzung, fills the inputs with Eingaben, starts the export with Lauf, and checks the file, the
// protocol, the recorded dialogs and the rows in TLS_PROTOKOLL.
class Landesamtlauf : public qz::test::Statistiklauf
{
protected:
    Landesamtlauf()
    {
        // The tables land below the test's system folder, so a test can delete one there to
        // provoke the missing-table message.
        Schluesseltabellen_Kopieren(QStringLiteral(QZ_SCHLUESSELTABELLEN));
        // MATCHING (ID) overwrites a row that already exists and adds it otherwise, so the texts
        // are known in either case. Vertrag uses type 7 as the seller and type 1 as the buyer.
        exec({QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (1, 'Privatperson') MATCHING (ID)"),
              QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (7, 'Unternehmen') MATCHING (ID)")});
    }

    // A contract with one parcel of the Gemarkung; building land with its
    // undeveloped-land row.
    void Vertrag(int id, int art, const QString &datum, const QString &gemarkung = QStringLiteral("Altmühlen"),
                 const QString &nutzung = QStringLiteral("4"), int stufe = 0, const QString &regnr = {})
    {
        // One ID serves the contract, its land register entry and its parcel, which lets Nutzung
        // address the parcel by the contract's number. The use is passed as text so that "NULL"
        // can go into the statement as a real null. The area 1200.5, the price 85000 and the types
        // 7 and 1 reappear in the expected records, and an empty regnr falls back to the ID.
        exec(
            {QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                            "VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS, VERKAEUFER_TYP, KAEUFER_TYP, GR_ORTSNAME, "
                            "VERTRAGABGESCHLOSSEN, GEMEINBEDARF_FLAG, GEEIGNET, GR_POSTLEITZAHL) VALUES (%1, %1, '%2', "
                            "2024, %3, '%4', 1, 1200.5, 85000, 7, 1, '%5', 1, 0, 1, '34567')")
                 .arg(id)
                 .arg(regnr.isEmpty() ? QString::number(id) : regnr)
                 .arg(art)
                 .arg(datum)
                 .arg(gemarkung),
             QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_ART_NUTZUNG, BAUW_TYP, "
                            "WBAUL_ENTWICKLUNGSSTUFE, UEBERW_NUTZUNGSART) VALUES (%1, %2, 5, %3, 'Ackerland')")
                 .arg(id)
                 .arg(nutzung)
                 .arg(stufe),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id),
             QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1) VALUES (%1, %1, "
                            "'%2', '3', '%1')")
                 .arg(id)
                 .arg(gemarkung)});
    }

    void Nutzung(int flurstueck, int n, const QString &flaeche, int emz)
    {
        exec(
            QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, FLAECHE, AZ, GZ, EMZ) VALUES (%1, %2, %3, 0, 0, "
                           "%4)")
                .arg(flurstueck * 10 + n)
                .arg(flurstueck)
                .arg(flaeche)
                .arg(emz));
    }

    TLandesamtExport::Eingaben Eingaben(Land land, TLandesamtExport::Satzart art, int quartal)
    {
        TLandesamtExport::Eingaben e;
        e.Bundesland = land;
        e.Art = art;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = quartal;
        // The trailing blank shows how each format treats it: the Saxon text record has 03, the
        // Mecklenburg workbook " 3".
        e.Angaben.OFD = QStringLiteral("3 ");
        e.Angaben.FA = QStringLiteral("12");
        e.Angaben.GAAKuerzel = QStringLiteral("07");
        e.Angaben.Grunderwerbsliste = QStringLiteral("0");
        return e;
    }

    QString Lauf(const TLandesamtExport::Eingaben &e)
    {
        TLandesamtExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        // The run's day is fixed because it goes into file and sheet names: 2 October 2024 gives
        // 02102024. With the real date the expected names would fail.
        lauf.Heute = QDate(2024, 10, 2);
        // The protocol goes in before the run and comes back after it. That makes it visible
        // whether a run that stopped early kept the previous text or replaced it. An empty return
        // value means that no file was written.
        lauf.Protokoll = protokoll;
        const QString datei = lauf.Ausfuehren(e);
        protokoll = lauf.Protokoll;
        return datei;
    }

    QStringList Zeilen(const QString &datei)
    {
        QFile f(datei);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QString text = QString::fromLatin1(f.readAll());
        QStringList z = text.split(QStringLiteral("\r\n"));
        // Each record ends with a line break, the last one too, so splitting leaves an empty piece
        // at the end. It is checked and removed, and the size of the list is then the number of
        // records.
        EXPECT_EQ(z.takeLast(), QString());
        return z;
    }

    // Counts the rows of the whole table, not those of the latest run, so after a repeat the
    // number covers both runs.
    int Geliefert() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL")).toInt(); }

    QStringList protokoll;
};

using S = TLandesamtExport::Satzart;

} // namespace

// Saxony, building land of quarter 3: the period from 1 January, the
// contracts left out, each with its line, the difference table, and a
// second run of the day that asks before it replaces the file.
TEST_F(Landesamtlauf, SaxonBuildingLand)
{
    // Contract 1 is the one that gets through. Contract 2 has no use and contract 3 is at stage 8
    // without a plot code, while contract 4 lies in a place the key table lacks. Contract 5 falls
    // outside the period, so it is neither counted nor logged.
    Vertrag(1, 1, QStringLiteral("2024-01-02"));
    Vertrag(2, 1, QStringLiteral("2024-05-10"), QStringLiteral("Altmühlen"), QStringLiteral("NULL"));
    Vertrag(3, 3, QStringLiteral("2024-06-10"), QStringLiteral("Altmühlen"), QStringLiteral("4"), 8);
    Vertrag(4, 1, QStringLiteral("2024-07-10"), QStringLiteral("Fremddorf"));
    Vertrag(5, 1, QStringLiteral("2024-10-01")); // after the quarter
    const QString datei = Lauf(Eingaben(Land::Sachsen, S::Bauland, 3));
    // The name holds the kind of delivery and the day, but not the quarter. Any further Saxon
    // building land run on the same day therefore meets the same file, which is why the export
    // asks before replacing it.
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("ub02102024.txt"));
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 1) << protokoll.join('\n').toStdString() << dialogs.texts().join('\n').toStdString();
    // Read from the left: 0312, an empty list number, 02012024, the price 000085000, the area
    // 1200.5 rounded to 0001200, then 00001234 for Altmühlen, kinds 1 and 1, seller 07, buyer 01
    // and the closing 1.
    EXPECT_EQ(z[0],
              QStringLiteral("0312") + QString(20, '0') + QStringLiteral("020120240000850000001200000012341107011"));
    // Contract 2 causes two lines but is one omission, so four lines stand for three contracts
    // left out. The first two entries are the heading and the path, which other tests skip with
    // mid(2).
    EXPECT_EQ(protokoll.join('\n').toStdString(),
              (QStringList {QStringLiteral("Ausgabe in Datei:"), QDir::toNativeSeparators(datei),
                            QStringLiteral("\"2/2024\" Art des Baugebiets kann nicht ermittelt werden."),
                            QStringLiteral("\"2/2024\" Bauweise: Art der baul. Nutzung ist leer."),
                            QStringLiteral("\"3/2024\" Art des Grundstücks kann nicht ermittelt werden."),
                            QStringLiteral("\"4/2024\" Gemarkung \"Fremddorf\" konnte in Schlüsseltabelle "
                                           "nicht gefunden werden."),
                            QStringLiteral("1 Vertrag ausgegeben, 3 Verträge ausgelassen.")})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(dialogs.texts().join('\n').toStdString(),
              (QStringLiteral("Exportdatei\n") + QDir::toNativeSeparators(datei)
               + QStringLiteral("\nwurde geschrieben.\n1 Vertrag ausgegeben, 3 Verträge ausgelassen."))
                  .toStdString());
    EXPECT_EQ(Geliefert(), 1);

    // the same day again: No keeps the file and records nothing new
    exec(QStringLiteral("UPDATE TLS_PROTOKOLL SET DATUM='2024-01-01'"));
    dialogs.messages.clear();
    dialogs.answers = {qz::ModalResult::No};
    // A new contract that would be delivered; after the No it must appear neither in the file nor
    // in TLS_PROTOKOLL.
    Vertrag(6, 1, QStringLiteral("2024-08-01"));
    EXPECT_TRUE(Lauf(Eingaben(Land::Sachsen, S::Bauland, 3)).isEmpty());
    // the question names the delivery the file holds
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(datei)
                                                   + QStringLiteral("\" enthält bereits eine Lieferung \"Bauland, 3. "
                                                                    "Quartal 2024\" (geschrieben am ")))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(dialogs.texts().first().endsWith(QStringLiteral(".\nSoll sie ersetzt werden?")));
    EXPECT_EQ(Zeilen(datei).size(), 1);
    EXPECT_EQ(Geliefert(), 1);
    // Yes: contract 1 delivered again keeps its one row with the new date
    dialogs.answers = {qz::ModalResult::Yes};
    Lauf(Eingaben(Land::Sachsen, S::Bauland, 3));
    // Contracts 1 and 6 are now both in the file. The table goes from one row to two and not to
    // three, since the row of contract 1 is replaced instead of doubled.
    EXPECT_EQ(Zeilen(datei).size(), 2);
    EXPECT_EQ(Geliefert(), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL WHERE ID_VERTRAGSDATEN=1 AND DATUM>'2024-01-01'"))
            .toInt(),
        1);
}

// Saxony, agricultural land: the quarter is ignored, the area sums are
// rounded to even, a sale between relatives is left out with a line of its
// own.
TEST_F(Landesamtlauf, SaxonAgriculturalLand)
{
    // Dated November although quarter 1 is asked for, so its delivery shows that the whole year
    // counts.
    Vertrag(1, 4, QStringLiteral("2024-11-20"));
    // The uses with an Ertragsmesszahl above zero add up to 600.25 + 400.25 = 1000.5, which
    // becomes 1000, and to 30 + 1 = 31. If the second use counted, the area would be 1400.75.
    Nutzung(1, 1, QStringLiteral("600.25"), 30);
    Nutzung(1, 2, QStringLiteral("400.25"), 0); // counts for nothing
    Nutzung(1, 3, QStringLiteral("400.25"), 1);
    Vertrag(2, 4, QStringLiteral("2024-02-01"));
    // The counterpart to contract 1: 1001.5 lies just as far from both neighbours but goes up to
    // 1002.
    Nutzung(2, 1, QStringLiteral("1001.5"), 10);
    Vertrag(3, 4, QStringLiteral("2024-03-01"));
    exec(QStringLiteral(
        "INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (1, 3, ' verwandtschaftsverkauf ')"));
    Vertrag(4, 4, QStringLiteral("2024-04-01"));
    // A free text that the list lacks leaves contract 4 out. It gets its own message and not the
    // general line that contract 3 gets.
    exec(QStringLiteral("INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN, FREI_TEXT_3) VALUES (4, 'Moor')"));
    const QString datei = Lauf(Eingaben(Land::Sachsen, S::Landwirtschaft, 1));
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("lf02102024.txt"));
    const QStringList z = Zeilen(datei);
    // Two records each for contracts 1 and 2, in that order: entries 0 and 1 belong to the first
    // contract, 2 and 3 to the second.
    ASSERT_EQ(z.size(), 4);
    for (const QString &zeile : z)
        EXPECT_EQ(zeile.size(), 80);
    EXPECT_EQ(z[0].left(19), QStringLiteral("1140700000000012024"));
    // Month and year 112024, then 219, then the contract's area 1200.5 as 0001200, and last the
    // summed area of the uses as 0001000.
    EXPECT_EQ(z[0].mid(45, 23), QStringLiteral("112024219") + QStringLiteral("0001200") + QStringLiteral("0001000"));
    EXPECT_EQ(z[1].mid(62, 8), QStringLiteral("00000031"));
    EXPECT_EQ(z[2].mid(61, 7), QStringLiteral("0001002"));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Moor: In Liste_FreiText nicht vorhanden")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral(
        "\"3/2024\" erfüllt die Bedingungen der Lieferung nicht (Verwandtschaftsverkauf, Freitext 3 leer oder "
        "Schlüssel fehlt) und wird nicht ausgegeben.")));
    EXPECT_EQ(protokoll.last(), QStringLiteral("2 Verträge ausgegeben, 2 Verträge ausgelassen."));
    // Heading, path, the line for "Moor", the line for contract 3 and the total; a further message
    // would show up here.
    EXPECT_EQ(protokoll.size(), 5);
    EXPECT_EQ(Geliefert(), 2);
}

// Thuringia: quarter 1 reaches back to the previous year, the committee is
// "00" without committee codes, the file name begins without blanks, and a
// second run delivers nothing, says so and leaves the first file as it was.
TEST_F(Landesamtlauf, ThuringianBuildingLand)
{
    // June 2023 lies inside the period, which for quarter 1 of 2024 begins on 1 January 2023.
    // Contract 3, dated one day before that, is outside and does not count as left out.
    Vertrag(1, 1, QStringLiteral("2023-06-01"), QStringLiteral("Birkenfelde"));
    Vertrag(2, 1, QStringLiteral("2024-02-01"), QStringLiteral("Altmühlen"), QStringLiteral("NULL"));
    Vertrag(3, 1, QStringLiteral("2022-12-31"));
    const QString datei = Lauf(Eingaben(Land::Thueringen, S::Bauland, 1));
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("ub02102024.txt"));
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].left(4), QStringLiteral("4100"));
    EXPECT_EQ(z[0].mid(24, 8), QStringLiteral("01062023"));
    // no line of the building area's rules, the line of a contract left out
    EXPECT_EQ(protokoll.mid(2),
              (QStringList {QStringLiteral("\"2/2024\" erfüllt die Bedingungen der Lieferung nicht "
                                           "(Verwandtschaftsverkauf, Freitext 3 leer oder Schlüssel fehlt) und wird "
                                           "nicht ausgegeben."),
                            QStringLiteral("1 Vertrag ausgegeben, 1 Vertrag ausgelassen.")}));
    EXPECT_EQ(dialogs.texts(),
              QStringList {QStringLiteral("Export abgeschlossen.\n1 Vertrag ausgegeben, 1 Vertrag ausgelassen.")});
    EXPECT_EQ(Geliefert(), 1);

    dialogs.messages.clear();
    dialogs.answers = {qz::ModalResult::Yes};
    // Contract 1 was recorded as delivered by the first run and is not selected again, unlike in
    // the Saxon repeat. That leaves contract 2, which is left out once more, so there is no record
    // to write.
    EXPECT_TRUE(Lauf(Eingaben(Land::Thueringen, S::Bauland, 1)).isEmpty());
    // the file that stays is named with its delivery
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("Es wurde keine Datei geschrieben, weil der einzige ausgewählte Vertrag ausgelassen wurde; der "
                       "Grund steht im Protokoll.\nIm Ordner liegt weiterhin die Datei \"")
        + QDir::toNativeSeparators(datei)
        + QStringLiteral("\" eines früheren Laufs für die Lieferung \"Bauland, 1. Quartal 2024\" (geschrieben am ")))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(Zeilen(datei).size(), 1);
    EXPECT_EQ(Geliefert(), 1);
}

// A missing key table: its message, no file, the previous protocol kept.
TEST_F(Landesamtlauf, MissingKeyTable)
{
    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/StatLandesamtMV/Gemeindeschluessel.xml")));
    Vertrag(1, 1, QStringLiteral("2024-08-01"));
    // A marker text: if it is still there afterwards, the run stopped before it began a protocol
    // of its own.
    protokoll = QStringList {QStringLiteral("voriger Lauf")};
    EXPECT_TRUE(Lauf(Eingaben(Land::MV, S::Bauland, 3)).isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(),
              Fehlende_Tabelle(QStringLiteral("StatLandesamtMV"), QStringLiteral("Gemeindeschluessel.xml")));
    EXPECT_EQ(protokoll, QStringList {QStringLiteral("voriger Lauf")});
    EXPECT_TRUE(QDir(statistik.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Geliefert(), 0);
}

// Mecklenburg-Vorpommern: quarter 3 alone, an invalid second of three
// contracts, the workbook saved as .xls and read back.
TEST_F(Landesamtlauf, MecklenburgWorkbooks)
{
    // Contracts 1 and 3 lie on the first and last day of the quarter, so both ends count as
    // inside; contract 4 is one day too early.
    Vertrag(1, 1, QStringLiteral("2024-07-01"));
    Vertrag(2, 1, QStringLiteral("2024-07-02"), QStringLiteral("Fremddorf"));
    Vertrag(3, 1, QStringLiteral("2024-09-30"), QStringLiteral("Birkenfelde"));
    Vertrag(4, 1, QStringLiteral("2024-06-30")); // before the quarter
    const QString datei = Lauf(Eingaben(Land::MV, S::Bauland, 3));
    ASSERT_EQ(QFileInfo(datei).fileName(), QStringLiteral("ub_02102024.xls"));
    EXPECT_EQ(qz::lookup::Arbeitsmappe_Blaetter(datei), QStringList {QStringLiteral("ub02102024")});
    const QList<QVariantList> b = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("ub02102024"));
    // One heading row and two contracts. The one left out between them leaves no empty row, so
    // contract 3 stands directly below contract 1.
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].value(0).toString(), QStringLiteral("Bezirk"));
    EXPECT_EQ(b[0].value(11).toString(), QStringLiteral("Verwandtschaftsverhältnis"));
    // The input "3 " is trimmed and filled with a blank on the left to two characters, where the
    // Saxon text record uses a zero.
    EXPECT_EQ(b[1].value(0).toString(), QStringLiteral(" 3"));
    EXPECT_EQ(b[1].value(4).toInt(), 85000);
    EXPECT_EQ(b[1].value(6).toInt(), 13071001);
    EXPECT_EQ(b[2].value(6).toInt(), 13071002);
    EXPECT_TRUE(protokoll.contains(QStringLiteral(
        "\"2/2024\" Gemeindeschlüssel \"Fremddorf\" konnte in Schlüsseltabelle nicht gefunden werden.")));
    EXPECT_EQ(Geliefert(), 2);
    EXPECT_EQ(protokoll.last(), QStringLiteral("2 Verträge ausgegeben, 1 Vertrag ausgelassen."));
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Exportdatei\n") + QDir::toNativeSeparators(datei)
                                            + QStringLiteral("\nwurde geschrieben.\n2 Verträge ausgegeben, 1 "
                                                             "Vertrag ausgelassen.")});

    // March lies outside quarter 3, yet the contract is delivered because agricultural land covers
    // the year here too. The register number has two hyphens, of which the first becomes a zero.
    Vertrag(5, 4, QStringLiteral("2024-03-01"), QStringLiteral("Altmühlen"), QStringLiteral("4"), 0,
            QStringLiteral("12-3-4"));
    TLandesamtExport::Eingaben e = Eingaben(Land::MV, S::Landwirtschaft, 3);
    // A blank committee mark must come out as the number 0 in the sheet, not as an empty cell.
    e.Angaben.GAAKuerzel = QStringLiteral(" ");
    const QString lf = Lauf(e);
    const QList<QVariantList> l = qz::lookup::Arbeitsmappe_Blatt(lf, QStringLiteral("lf02102024"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].size(), 28);
    EXPECT_EQ(l[1].value(2).toInt(), 0);
    EXPECT_EQ(l[1].value(3).toString(), QStringLiteral("1203-4"));
    EXPECT_EQ(l[1].value(5).toInt(), 13071001);
    EXPECT_EQ(l[1].value(9).toInt(), 0); // no second parcel number
    EXPECT_EQ(l[1].value(13).toInt(), 9);
}

// The columns whose format follows the dialog: Saarland's reporter code.
TEST(Landesamtsaetze, SaarlandReporterFormat)
{
    const QList<la::Mappenspalte> &s = la::Mappenspalten(Land::Saarland, true);
    ASSERT_EQ(s.size(), 14);
    Landesamtvertrag v;
    la::Angaben a;
    // The format of column 1 follows the length of the trimmed code: one digit takes "0 ", two
    // take "0.0". An empty code is written as two blanks.
    for (const auto &[fa, format, wert] : std::vector<std::tuple<QString, QString, QString>> {
             {QStringLiteral(" 5"), QStringLiteral("0 "), QStringLiteral("5")},
             {QStringLiteral("12"), QStringLiteral("0.0"), QStringLiteral("12")},
             {QString(), QStringLiteral("0.0"), QStringLiteral("  ")}}) {
        a.FA = fa;
        EXPECT_EQ(s[1].Format(v, a), format) << fa.toStdString();
        EXPECT_EQ(s[1].Wert(v, a).toString(), wert) << fa.toStdString();
    }
    EXPECT_EQ(la::Mappenspalten(Land::Bayern, true).size(), 11);
    EXPECT_EQ(la::Mappenspalten(Land::Saarland, false).size(), 28);
    // Unlike Leer_zu_Null, which leaves "7 " as it is, this function also trims text that has
    // content.
    EXPECT_EQ(la::Leer_durch_Null(QStringLiteral(" 7 ")), QStringLiteral("7"));
}

// Bavaria: district "162", 2009, delivery 2; a sale without place and
// seller keys gives three lines and no row; the next sale takes its row.
TEST_F(Landesamtlauf, BavarianWorkbook)
{
    // a party type of the office's own that the recipient's key table lacks
    exec(QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (50, 'Treuhänder') MATCHING (ID)"));
    // For delivery 2 the period reaches from January to 30 June, so contracts 1 and 3 are inside
    // it.
    Vertrag(1, 1, QStringLiteral("2009-01-10"));
    Vertrag(2, 1, QStringLiteral("2009-02-10"), QStringLiteral("Fremddorf"));
    // Contract 2 now fails twice, by its place and by its seller type 50. Both problems are
    // logged, the place on two lines, but the total counts one omission.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET VERKAEUFER_TYP=50 WHERE ID=2"));
    Vertrag(3, 1, QStringLiteral("2009-06-30"), QStringLiteral("Birkenfelde"));
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET KAEUFER_TYP=7 WHERE ID=3"));
    Vertrag(4, 1, QStringLiteral("2009-07-01")); // after the delivery
    TLandesamtExport::Eingaben e = Eingaben(Land::Bayern, S::Bauland, 2);
    e.Jahr = QStringLiteral("2009");
    e.KreisSchluessel = QStringLiteral("162");
    e.Angaben.OFD = QStringLiteral("9");
    e.Angaben.FA = QStringLiteral("12");
    e.Angaben.GAASchluessel = QStringLiteral("09");
    const QString datei = Lauf(e);
    // The file is named after district, year and delivery, while the sheet inside still bears the
    // day of the run. A repeat on another day would thus meet the same file.
    ASSERT_EQ(QFileInfo(datei).fileName(), QStringLiteral("162-2009-2.xls"))
        << dialogs.texts().join('\n').toStdString();
    const QList<QVariantList> b = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("ub02102024"));
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].value(7).toString(), QStringLiteral("Art d. Baugebiets"));
    // OFD 9 and FA 12 side by side, read back as one number.
    EXPECT_EQ(b[1].value(0).toInt(), 912);
    EXPECT_EQ(b[1].value(1).toInt(), 1);
    EXPECT_EQ(b[1].value(5).toInt(), 90101); // "  09" and the key "0101"
    EXPECT_EQ(b[1].value(8).toString(), QStringLiteral("07"));
    EXPECT_EQ(b[1].value(10).toString(), QStringLiteral("1"));
    EXPECT_EQ(b[2].value(1).toInt(), 3);
    // Buyer type 7 of contract 3 becomes key 2, although the same type gives 07 in the seller
    // column. The two sides are translated with different keys.
    EXPECT_EQ(b[2].value(10).toString(), QStringLiteral("2"));
    EXPECT_EQ(
        protokoll.mid(2),
        (QStringList {QStringLiteral("\"2/2024\" Gemeindeschlüssel für Ort/Gemeinde(teil) \"Fremddorf\""),
                      QStringLiteral("  konnte in Schlüsseltabelle (Gemeindeschluessel.xml) nicht gefunden werden."),
                      QStringLiteral("\"2/2024\" Veräußerer \"Treuhänder\" konnte in Schlüsseltabelle "
                                     "(VeraeussererBauland.xml) nicht gefunden werden."),
                      QStringLiteral("2 Verträge ausgegeben, 1 Vertrag ausgelassen.")}));

    // No to the question leaves the file as it was
    const QDateTime vorher = QFileInfo(datei).lastModified();
    dialogs.answers = {qz::ModalResult::No};
    EXPECT_TRUE(Lauf(e).isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(QStringLiteral("Die Datei ")));
    EXPECT_EQ(QFileInfo(datei).lastModified(), vorher);

    // a missing municipality table: its message and no file
    QFile::remove(datei);
    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/StatLandesamtBayern/Gemeindeschluessel.xml")));
    dialogs.messages.clear();
    EXPECT_TRUE(Lauf(e).isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(),
              Fehlende_Tabelle(QStringLiteral("StatLandesamtBayern"), QStringLiteral("Gemeindeschluessel.xml")));
    EXPECT_FALSE(QFile::exists(datei));
}

// Saarland: quarter 2 from 1 April only, the chosen committee in both
// kinds, "12-3" as 1203, the relation text, and the agricultural sheet.
TEST_F(Landesamtlauf, SaarlandWorkbooks)
{
    Vertrag(1, 1, QStringLiteral("2024-04-01"), QStringLiteral("Altmühlen"), QStringLiteral("4"), 0,
            QStringLiteral("12-3"));
    exec(QStringLiteral(
        "INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (1, 1, ' Verwandtschaftsverkauf ')"));
    Vertrag(2, 1, QStringLiteral("2024-03-31")); // quarter 1
    Vertrag(3, 1, QStringLiteral("2024-05-01")); // another committee
    Vertrag(4, 4, QStringLiteral("2024-06-01"));
    Nutzung(4, 1, QStringLiteral("800.5"), 20);
    Vertrag(5, 4, QStringLiteral("2024-06-02"));
    exec(QStringLiteral(
        "INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (2, 5, ' verwandtschaftsverkauf ')"));
    Vertrag(6, 4, QStringLiteral("2024-06-03")); // another committee
    Vertrag(7, 4, QStringLiteral("2024-01-15")); // quarter 1
    // Has to follow the inserts, because it sets the committee on rows that already exist: 6 for
    // contracts 3 and 6, 5 for the rest. The run asks for committee 5.
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GUTACHTERAUSSCHUSSKENNUNG=IIF(ID IN (3, 6), 6, 5)"));
    TLandesamtExport::Eingaben e = Eingaben(Land::Saarland, S::Bauland, 2);
    e.GAA_Kennung = 5;
    e.Angaben.FA = QStringLiteral("5");
    const QString ub = Lauf(e);
    ASSERT_EQ(QFileInfo(ub).fileName(), QStringLiteral("ub_02102024.xls")) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(protokoll.value(2), QStringLiteral("Datensatzbeschreibung: ab 2008"));
    const QList<QVariantList> b = qz::lookup::Arbeitsmappe_Blatt(ub, QStringLiteral("ub02102024"));
    // Heading and contract 1. Contract 2 is dated one day before the quarter and contract 3
    // belongs to the other committee.
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].value(11).toString(), QStringLiteral("Vw"));
    EXPECT_EQ(b[1].value(1).toInt(), 5);
    EXPECT_EQ(b[1].value(2).toInt(), 1203);
    EXPECT_EQ(b[1].value(6).toInt(), 10041100);
    // For building land a sale between relatives is delivered and marked with 2 in the column
    // "Vw"; the agricultural run further down leaves such a sale out.
    EXPECT_EQ(b[1].value(11).toString(), QStringLiteral("2"));
    EXPECT_FALSE(b[1].value(12).isValid());

    e.Art = S::Landwirtschaft;
    e.Angaben.GAAKuerzel = QStringLiteral("  ");
    const QString lf = Lauf(e);
    ASSERT_EQ(QFileInfo(lf).fileName(), QStringLiteral("lf02102024.xls"));
    const QList<QVariantList> l = qz::lookup::Arbeitsmappe_Blatt(lf, QStringLiteral("lf02102024"));
    // Contract 4 alone gets a row: 5 is a sale between relatives, 6 belongs to the other committee
    // and 7 is from January. Here, unlike in Saxony, the quarter limits agricultural land as well.
    ASSERT_EQ(l.size(), 2) << protokoll.join('\n').toStdString();
    EXPECT_EQ(l[1].value(1).toString(), QStringLiteral("10"));
    EXPECT_EQ(l[1].value(2).toInt(), 0);
    EXPECT_EQ(l[1].value(18).toInt(), 0);
    EXPECT_EQ(l[1].value(5).toInt(), 10041100);
    // The parcel's use of 800.5 is rounded to the even 800.
    EXPECT_EQ(l[1].value(15).toInt(), 800);
    for (int spalte : {23, 24, 25})
        EXPECT_EQ(l[1].value(spalte).toInt(), 0) << spalte;
    EXPECT_EQ(l[1].value(22).toInt(), 85000);
    EXPECT_EQ(l[1].value(27).toInt(), 20);
    // the sale between relatives left out with its line
    EXPECT_EQ(protokoll.mid(2).join('\n').toStdString(),
              "\"5/2024\" erfüllt die Bedingungen der Lieferung nicht (Verwandtschaftsverkauf, Freitext 3 leer oder "
              "Schlüssel fehlt) und wird nicht ausgegeben.\n1 Vertrag ausgegeben, 1 Vertrag ausgelassen.");
    // Both workbooks were written, yet TLS_PROTOKOLL has no row: for Saarland a run does not mark
    // its contracts as delivered.
    EXPECT_EQ(Geliefert(), 0);
}
