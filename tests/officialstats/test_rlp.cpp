// The Rhineland-Palatinate deliveries: the statistics office's fixed-width
// records (building land, agricultural land) in code page 850, the finance
// administration's record types F1 to F5, their selections on the creation
// date with the temporary work table of F3, and runs on a test database
// with the shipped sample key tables.
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/lieferzeitraeume.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/rlp/finanzrlpsaetze.h"
#include "officialstats/rlp/landesamtrlpsaetze.h"
#include "officialstats/rlp/oemtext.h"
#include "officialstats/rlp/tfinanzverwaltungrlpexport.h"
#include "officialstats/rlp/tstatlandesamtrlpexport.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/officialstats/statistiklauf.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rlp = qz::officialstats::rlp;
using RLP = TdmDBXStatistischeLandesaemter::RLP_Auswahl;

// Checks the record builders first as plain functions on contracts filled by hand, then whole
// export runs on a database. For a run, Vertrag and Nutzung insert rows, Landesamt or Finanz
// starts the export and leaves its protocol and output path in protokoll and datei, and Zeilen
// reads the file back. Both members are overwritten by the next run, so a test has to look at them
// before it starts another. The last tests need no contracts: they examine the generated SQL lines
// and the list of deliveries that decides whether a file may be replaced.
TEST(RLP_Landesamtsaetze, CodesAndCodePage)
{
    struct L {
        int art, feld3, nutzung, stufe;
        std::optional<QString> code;
    };
    // GEMEINBEDARF_FELD_3 outranks the use: kind 1 with use 3 gives "4" when it is set and "3"
    // when it is not. For kind 3 the development stage decides, 6 giving "2" and 8 giving no code.
    // An empty result means the contract cannot be written.
    for (const L &l : std::vector<L> {{1, 1, 3, 0, "4"},
                                      {1, 0, 3, 0, "3"},
                                      {1, 0, 4, 0, "1"},
                                      {3, 0, 4, 6, "2"},
                                      {3, 0, 4, 8, std::nullopt},
                                      {2, 0, 4, 0, std::nullopt}}) {
        // A fresh contract for each row, so that no field of the previous row influences the next
        // code.
        RLP_Landesamtvertrag v;
        v.ART = l.art;
        v.GEMEINBEDARF_FELD_3 = l.feld3;
        v.BAUW_ART_NUTZUNG = l.nutzung;
        v.WBAUL_ENTWICKLUNGSSTUFE = l.stufe;
        EXPECT_EQ(rlp::Landcode(v), l.code) << l.art << "/" << l.stufe;
    }
    struct N {
        int nutzung, bauweise;
        std::optional<QString> code;
    };
    // Uses 1, 3, 5 and 7 get their code with the building style left at 0. Uses 12 and 14 are
    // tested with a style: 12 with 2 gives "3", 14 with 1 gives "4". Use 15 with style 2 has no
    // code.
    for (const N &n : std::vector<N> {{1, 0, "1"},
                                      {3, 0, "5"},
                                      {7, 0, "2"},
                                      {5, 0, "6"},
                                      {12, 2, "3"},
                                      {14, 1, "4"},
                                      {0, 0, std::nullopt},
                                      {15, 2, std::nullopt}}) {
        RLP_Landesamtvertrag v;
        v.BAUW_ART_NUTZUNG = n.nutzung;
        v.BAUWEISE = n.bauweise;
        EXPECT_EQ(rlp::Nutzungscode(v), n.code) << n.nutzung;
    }
    // One byte per character keeps the fixed-width columns aligned. The euro sign does not exist
    // in code page 850 and becomes a question mark instead of vanishing, which would shift the
    // rest of the record.
    EXPECT_EQ(qz::officialstats::OEM_Text(QStringLiteral("äÖß€")), QByteArray("\x84\x99\xe1?"));
}

TEST(RLP_Landesamtsaetze, BuildingLandRecordAndTooWideValues)
{
    RLP_Landesamtvertrag v;
    v.ART = 1;
    // Just the digits count, and of these 21 the last 20 are kept: the leading "1" is dropped, so
    // the field starts with "2345".
    v.REG_NR_STR = QStringLiteral("ABC-123456789012345678901");
    v.VERTRAGSDATUM = QDate(2009, 2, 3);
    v.KAUFPREIS_BEREINIGT = 85000.5; // half to even
    v.GRUNDSTUECKSFLAECHE_BEREINIGT = 612.4;
    v.GEMARKUNGSSCHLUESSEL = QStringLiteral("123");
    v.Gemeinde = QStringLiteral("0713100");
    v.BAUW_ART_NUTZUNG = 4;
    v.Veraeusserer = QStringLiteral("5");
    v.Erwerber = QStringLiteral("12");
    // Satz_Bilden fills this with the name and value of the field that did not fit; the returned
    // optional is empty in that case.
    QString feld;
    const std::optional<QString> satz = rlp::Satz_Bilden(rlp::Baulandsatz(), v, feld);
    ASSERT_TRUE(satz);
    // The fields add up to 4 + 20 + 8 + 9 + 7 + 15 = 63 characters, without the line end.
    ASSERT_EQ(satz->size(), 63);
    // Keys are left-aligned and filled with blanks, while numbers below are right-aligned and
    // filled with zeros.
    EXPECT_EQ(satz->left(4), QStringLiteral("123 "));
    EXPECT_EQ(satz->mid(4, 20), QStringLiteral("23456789012345678901"));
    EXPECT_EQ(satz->mid(24, 8), QStringLiteral("03022009"));
    EXPECT_EQ(satz->mid(32, 9), QStringLiteral("000085000"));
    EXPECT_EQ(satz->mid(41, 7), QStringLiteral("0000612"));
    // Eight characters of municipality with one blank, land code "1", use code "2" for use 4,
    // seller "5" with a blank, buyer "12", and "1" as relation code because the contract has no
    // relation.
    EXPECT_EQ(satz->mid(48, 15), QStringLiteral("0713100 125 121"));

    // values wider than their field refuse the record
    struct Z {
        std::function<void(RLP_Landesamtvertrag &)> setzen;
        QString feld;
    };
    // Every case is one digit too long for its field: ten digits for a price of nine, eight for an
    // area of seven, nine for a municipality key of eight, three for a buyer of two. Cutting them
    // would deliver a wrong but plausible value.
    for (const Z &z : std::vector<Z> {
             {[](RLP_Landesamtvertrag &w) { w.KAUFPREIS_BEREINIGT = 1234567890; },
              QStringLiteral("Kaufpreis \"1234567890\"")},
             {[](RLP_Landesamtvertrag &w) { w.GRUNDSTUECKSFLAECHE_BEREINIGT = 12345678; },
              QStringLiteral("Grundstücksfläche \"12345678\"")},
             {[](RLP_Landesamtvertrag &w) { w.Gemeinde = QStringLiteral("071310012"); },
              QStringLiteral("Gemeindeschlüssel \"071310012\"")},
             {[](RLP_Landesamtvertrag &w) { w.Erwerber = QStringLiteral("123"); }, QStringLiteral("Erwerber \"123\"")},
         }) {
        // Starts from the valid contract, so the changed field is the sole reason for the refusal.
        RLP_Landesamtvertrag w = v;
        z.setzen(w);
        EXPECT_FALSE(rlp::Satz_Bilden(rlp::Baulandsatz(), w, feld));
        EXPECT_EQ(feld, z.feld);
    }
}

TEST(RLP_Landesamtsaetze, AgriculturalRecords)
{
    RLP_Landesamtvertrag v;
    v.REG_NR_STR = QStringLiteral("42");
    v.GEMARKUNGSSCHLUESSEL = QStringLiteral("1234");
    v.Gemeinde = QStringLiteral("07131001");
    v.VERTRAGSDATUM = QDate(2009, 5, 20);
    v.Veraeusserer = QStringLiteral("12");
    v.KAUFPREIS = 25000;
    v.GR_GESAMTFLAECHE = 10000;
    v.Nutzungsnamen = {QStringLiteral("ACKER")};
    v.Flaeche = 10000;
    // Both figures are equal because this contract has arable land alone; the cases further down
    // split them into 3000 and 1500.
    v.EMZ_Alle = v.EMZ_Acker = 4500;
    v.BR_WERT = 2.996;
    const QList<rlp::Festsatz> &s = rlp::Landwirtschaftssaetze();
    QString feld;
    QStringList saetze;
    // One contract gives three records of 80 characters, and all of them are built from the same
    // contract data.
    for (const rlp::Festsatz &f : s) {
        const std::optional<QString> satz = rlp::Satz_Bilden(f, v, feld);
        ASSERT_TRUE(satz) << feld.toStdString();
        ASSERT_EQ(satz->size(), 80);
        saetze << *satz;
    }
    // These 18 characters follow the record number in column 0: the parcel district "1234" filled
    // up to the left, then the registration number 42 in seven digits.
    const QString gemeinsam = QStringLiteral("27000001234") + QStringLiteral("0000042");
    EXPECT_EQ(saetze[0].left(19), QStringLiteral("1") + gemeinsam);
    // The key "07131001" is written without its leading "07", and blanks fill the rest of the nine
    // characters compared.
    EXPECT_EQ(saetze[0].mid(19, 9), QStringLiteral("131001   ")); // "07" loses its first character
    EXPECT_EQ(saetze[0].mid(34, 1), QStringLiteral("1")); // arable land only
    // The date is reduced to month and year, so 20 May 2009 becomes "052009". The two areas are
    // equal here because the use covers the whole 10000 square metres.
    EXPECT_EQ(saetze[0].mid(45, 23),
              QStringLiteral("052009") + QStringLiteral("1 9") + QStringLiteral("0010000") + QStringLiteral("0010000"));
    // After the currency and the price come 24 zeros, then the price again and the yield figure
    // 4500, both in eight digits.
    EXPECT_EQ(saetze[1].mid(19, 51),
              QStringLiteral("EUR00025000") + QString(24, '0') + QStringLiteral("0002500000004500"));
    // The yield figure is per are: 4500 * 100 / 10000 = 45. Prices per square metre are in cents:
    // 25000 / 10000 = 2.50 gives "00250", and the land value 2.996 is rounded to 3.00 and gives
    // "00300".
    EXPECT_EQ(saetze[2].mid(19, 40), QStringLiteral("0000000045") + QString(10, '0') + QStringLiteral("00000")
                                         + QStringLiteral("00250") + QStringLiteral("00000") + QStringLiteral("00300"));

    // the kinds of use decide position 35 and the yield figures
    struct K {
        QStringList namen;
        QString pos35;
        double ertrag;
    };
    v.EMZ_Acker = 3000;
    v.EMZ_Gruenland = 1500;
    // Grassland alone takes its own figure 1500; arable land with grassland takes 3000 + 1500 =
    // 4500. A third agricultural name leaves position 35 blank without changing the figure. Forest
    // beside arable land keeps the code "1" but sets the yield figure to 0.
    for (const K &k :
         std::vector<K> {{{QStringLiteral("GRÜNLAND")}, QStringLiteral("2"), 1500},
                         {{QStringLiteral("ACKER"), QStringLiteral("GRÜNLAND")}, QStringLiteral("1"), 4500},
                         {{QStringLiteral("ACKER"), QStringLiteral("ACKERLAND"), QStringLiteral("GRÜNLAND")},
                          QStringLiteral(" "),
                          4500},
                         {{QStringLiteral("WALD"), QStringLiteral("ACKER")}, QStringLiteral("1"), 0}}) {
        v.Nutzungsnamen = k.namen;
        EXPECT_EQ(rlp::Landnutzung(v), k.pos35) << k.namen.join('/').toStdString();
        EXPECT_EQ(rlp::Ertragsmesszahl(v), k.ertrag) << k.namen.join('/').toStdString();
    }
    v.Nutzungsnamen = {QStringLiteral("WALD")};
    // Without an agricultural use there is no code at all, which differs from the blank returned
    // for three names above.
    EXPECT_FALSE(rlp::Landnutzung(v));
    // the names as typed, umlauts in capitals as well
    EXPECT_EQ(rlp::Nutzungsname(QStringLiteral(" Grünland\t")), QStringLiteral("GRÜNLAND"));
    EXPECT_TRUE(rlp::Ist_Landwirtschaft(rlp::Nutzungsname(QStringLiteral("grünland"))));
    // a price per square metre of 1000 euros does not fit
    v.Nutzungsnamen = {QStringLiteral("ACKER")};
    // 10000000 / 10000 = 1000 euros, that is 100000 cents: six digits for a field of five. The
    // message therefore shows the value in cents.
    v.KAUFPREIS = 10000000;
    EXPECT_FALSE(rlp::Satz_Bilden(s[2], v, feld));
    EXPECT_EQ(feld, QStringLiteral("Preis je m² \"100000\""));
}

TEST(RLP_Finanzsaetze, FieldsFormatsAndFileNames)
{
    const std::map<int, int> felder = {{1, 57}, {2, 67}, {3, 38}, {4, 57}, {5, 46}};
    for (const auto &[satzart, anzahl] : felder)
        EXPECT_EQ(rlp::Finanzsatz(satzart).size(), anzahl) << satzart;
    struct H {
        QString nummer, ziffern, zusatz;
    };
    // A number made of digits alone is trimmed and cut to four places. Anything else goes as a
    // whole into the addition, with commas turned into underscores and the text cut to seven
    // characters: "12-14,16a" becomes "12-14_1". One of the two results is thus always empty.
    for (const H &h : std::vector<H> {{QStringLiteral("12"), QStringLiteral("12"), {}},
                                      {QStringLiteral(" 12345 "), QStringLiteral("1234"), {}},
                                      {QStringLiteral("12a"), {}, QStringLiteral("12a")},
                                      {QStringLiteral("12,5"), {}, QStringLiteral("12_5")},
                                      {QStringLiteral("12-14,16a"), {}, QStringLiteral("12-14_1")},
                                      {{}, {}, {}}}) {
        EXPECT_EQ(rlp::Hausnummer(h.nummer), h.ziffern) << h.nummer.toStdString();
        EXPECT_EQ(rlp::Hausnummernzusatz(h.nummer), h.zusatz) << h.nummer.toStdString();
    }
    // The key needs the prefix "21-" and three characters after it; those three are the result.
    // Too short a key or another prefix gives none.
    EXPECT_EQ(rlp::Nutzungsschluessel(QStringLiteral("21-110")), QStringLiteral("110"));
    EXPECT_FALSE(rlp::Nutzungsschluessel(QStringLiteral("21-11")));
    EXPECT_FALSE(rlp::Nutzungsschluessel(QStringLiteral("22-110")));
    EXPECT_EQ(rlp::Flaeche_Text(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(rlp::Flaeche_Text(1200), QStringLiteral("1200"));
    // Areas are rounded to few decimals and lose trailing zeros, so 0.004 ends as "0".
    EXPECT_EQ(rlp::Flaeche_Text(0.004), QStringLiteral("0"));
    EXPECT_EQ(rlp::Zwei_Stellen(1.5), QStringLiteral("1.50"));
    EXPECT_EQ(rlp::Anteil_Text(0.5), QStringLiteral("0.5"));
    // A share keeps at least one decimal and has at most ten in these cases, unlike an area, which
    // drops the decimal point for whole numbers.
    EXPECT_EQ(rlp::Anteil_Text(1.0), QStringLiteral("1.0"));
    EXPECT_EQ(rlp::Anteil_Text(1.0 / 3), QStringLiteral("0.3333333333"));
    // Cut off, not rounded. The runs below rely on it when a price of 84999.9 appears as 84999.
    EXPECT_EQ(rlp::Ganze(1999.99), QStringLiteral("1999"));
    EXPECT_EQ(rlp::Datum_Text(QDate(2009, 4, 7)), QStringLiteral("\"2009.04.07\""));
    // The comma separates the fields, so one inside a text becomes a point. An "@" inside a field
    // becomes a separator and yields two columns. The final empty field still gets its own comma,
    // hence two at the end.
    EXPECT_EQ(rlp::Finanzzeile({QStringLiteral("\"Am Markt, Nord\""), QStringLiteral("a@b"), QString()}),
              QStringLiteral("\"Am Markt. Nord\",a,b,,"));

    // The name is "f", the record type, the tax office right-aligned in four places, a "2" and the
    // quarter: type 3, office 4711, quarter 2 give "f3471122". A shorter office number leaves
    // blanks in the name.
    EXPECT_EQ(
        QFileInfo(TFinanzverwaltungRLPExport::Dateiname(3, QStringLiteral("4711"), 2, QStringLiteral("/s"))).fileName(),
        QStringLiteral("f3471122.dat"));
    EXPECT_EQ(
        QFileInfo(TFinanzverwaltungRLPExport::Dateiname(1, QStringLiteral("12"), 1, QStringLiteral("/s"))).fileName(),
        QStringLiteral("f1  1221.dat"));
    // the typed tax office never names another folder
    EXPECT_EQ(TFinanzverwaltungRLPExport::Dateiname(1, QStringLiteral("../x"), 1, QStringLiteral("/s")),
              QStringLiteral("/s/f1   x21.dat"));
    // The blank before the year is trimmed, since otherwise it would end up inside the file name.
    EXPECT_EQ(QFileInfo(TStatLandesamtRLPExport::Dateiname(TStatLandesamtRLPExport::Satzart::Baulandpreise, 1,
                                                           QStringLiteral(" 2009"), QStringLiteral("/s")))
                  .fileName(),
              QStringLiteral("bv0005.q1j2009.txt"));
    EXPECT_EQ(QFileInfo(TStatLandesamtRLPExport::Dateiname(TStatLandesamtRLPExport::Satzart::Landwirtschaft, 4,
                                                           QStringLiteral("2010"), QStringLiteral("/s")))
                  .fileName(),
              QStringLiteral("kwlgde.q4j2010.txt"));
    QDate von, bis;
    // Both ends belong to the period: quarter 2 starts on the first of April and ends on the last
    // day of June.
    TFinanzverwaltungRLPExport::Get_Zeitraum(QStringLiteral("2009"), 2, von, bis);
    EXPECT_EQ(von, QDate(2009, 4, 1));
    EXPECT_EQ(bis, QDate(2009, 6, 30));
    EXPECT_THROW(TFinanzverwaltungRLPExport::Get_Zeitraum(QStringLiteral("2009"), 5, von, bis), qz::Exception);
    // The type of the exception is left open here, while a quarter out of range must give
    // qz::Exception.
    EXPECT_ANY_THROW(TFinanzverwaltungRLPExport::Get_Zeitraum(QStringLiteral("20x9"), 1, von, bis));
}

namespace {

// Gives each test its own copy of the key tables and the lookup rows that Vertrag refers to. The
// helpers keep the result of the last run in protokoll and datei.
class RLP_Lauf : public qz::test::Statistiklauf
{
protected:
    RLP_Lauf()
    {
        // Tests append to, rename and delete key tables, so they must work on a copy in the system
        // folder and not on the samples themselves.
        Schluesseltabellen_Kopieren(QStringLiteral(QZ_SCHLUESSELTABELLEN));
        QStringList listen;
        const QStringList kaeufer = {QStringLiteral("Privatperson"),
                                     QStringLiteral("Verwandte(r) der anderen Vertragspartei"),
                                     QStringLiteral("Gemeinde")};
        // UPDATE OR INSERT with MATCHING (ID) also replaces a row that already exists, so the
        // names are certain whatever the database brings along. The loop gives IDs 1 to 3, of
        // which Vertrag uses 3 for the seller and 1 for the buyer.
        for (int i = 0; i < kaeufer.size(); ++i)
            listen << QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (%1, '%2') MATCHING (ID)")
                          .arg(i + 1)
                          .arg(kaeufer[i]);
        // These IDs (style 1, use 11, type 5) are the ones Vertrag writes into the land row; the
        // exports look up their codes by the names given here.
        listen << QStringLiteral("UPDATE OR INSERT INTO N_BAUWEISE (ID, BEZ) VALUES (1, 'offen') MATCHING (ID)")
               << QStringLiteral("UPDATE OR INSERT INTO N_ART_BAUL_NUTZ (ID, BEZ) VALUES (11, 'WA') "
                                 "MATCHING (ID)")
               << QStringLiteral(
                      "UPDATE OR INSERT INTO N_TYP_BAUL_NUTZ (ID, BEZ) VALUES (5, 'Einfamilienhaus (freistehend)') "
                      "MATCHING (ID)");
        exec(listen);
    }

    // A contract recorded on `erstellt` with one parcel of the district key
    // and its land row.
    // `setze` changes columns of the contract row ("COL=value, ...").
    void Vertrag(int id, int art, const QString &erstellt, const QString &setze = {})
    {
        // The contract, its land register row and its parcel share one ID, so a test can reach the
        // parcel with the contract's number. The contract date stays 2009-01-15 in every case,
        // which lets tests show that the recording date alone selects.
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                             "DATUM_ERSTELLT, VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS, VERKAEUFER_TYP, KAEUFER_TYP, "
                             "GEEIGNET, GEMEINBEDARF_FELD_1, GEMEINBEDARF_FLAG, GR_HAUSNUMMER, GR_STRASSE) VALUES "
                             "(%1, %1, '%1', 2009, %2, '2009-01-15', '%3', 1, 1200, 85000, 3, 1, 1, 0, 0, '7', "
                             "'Am Markt, Nord')")
                  .arg(id)
                  .arg(art)
                  .arg(erstellt),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_ART_NUTZUNG, BAUWEISE, BAUW_TYP, "
                             "KAUFPREIS_BEREINIGT, GRUNDSTUECKSFLAECHE_BEREINIGT, UEBERW_NUTZUNGSART, BR_WERT) VALUES "
                             "(%1, 11, 1, 5, 84999.9, 1234.5, 'Ackerland', 2.5)")
                  .arg(id),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id),
              QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, "
                             "FLURSTUCK_2, LAGE, NUTZUNG) VALUES (%1, %1, '1234', '3', '%1', '2', 'Im Feld', "
                             "'21-110')")
                  .arg(id)});
        // Runs after the inserts and reaches the contract row alone; changes to the land or parcel
        // rows need their own statement in the test.
        if (!setze.isEmpty())
            exec(QStringLiteral("UPDATE VERTRAGSDATEN SET %1 WHERE ID=%2").arg(setze).arg(id));
    }

    void Nutzung(int flurstueck, int n, const QString &art, double flaeche, int emz)
    {
        // The ID is parcel * 10 + n, so use 2 of parcel 1 is row 12. It stays unique as long as n
        // is below 10.
        exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART, FLAECHE, AZ, GZ, EMZ) VALUES "
                            "(%1, %2, '%3', %4, 45, 50, %5)")
                 .arg(flurstueck * 10 + n)
                 .arg(flurstueck)
                 .arg(art)
                 .arg(flaeche)
                 .arg(emz));
    }

    QStringList Zeilen(const QString &datei)
    {
        QFile f(datei);
        // EXPECT and not ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        QList<QByteArray> z = f.readAll().split('\n');
        // The piece after the last line feed must be empty, which proves that the file ends with a
        // complete line. It is taken off here so that it is not counted as a line.
        EXPECT_EQ(z.takeLast(), QByteArray());
        QStringList zeilen;
        for (const QByteArray &b : z) {
            EXPECT_TRUE(b.endsWith('\r'));
            // Latin-1 maps one byte to one character, so the size of a line is its width in bytes.
            // Umlauts from code page 850 do not come out as such; tests on them have to compare
            // raw bytes.
            zeilen << QString::fromLatin1(b.chopped(1));
        }
        return zeilen;
    }

    bool Landesamt(TStatLandesamtRLPExport::Satzart art, int quartal)
    {
        TStatLandesamtRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TStatLandesamtRLPExport::Eingaben e;
        e.Art = art;
        e.Jahr = QStringLiteral("2009");
        e.Quartal = quartal;
        // Set before the run, so the path is known even when Ausfuehren throws. The protocol is
        // copied after it and would then still be that of the previous run.
        datei = TStatLandesamtRLPExport::Dateiname(art, quartal, e.Jahr, window.settings.Pfad_Statistiken);
        e.Datei = datei;
        const bool ok = lauf.Ausfuehren(e);
        protokoll = lauf.Protokoll;
        return ok;
    }

    // The tax office is fixed to "27" and goes into the file name. Session 7 is the number that
    // F3WorkTable also passes to the data module.
    bool Finanz(int satzart, int quartal, int session = 7)
    {
        TFinanzverwaltungRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TFinanzverwaltungRLPExport::Eingaben e;
        e.Satzart = satzart;
        e.Jahr = QStringLiteral("2009");
        e.Quartal = quartal;
        e.Session = session;
        datei = TFinanzverwaltungRLPExport::Dateiname(satzart, QStringLiteral("27"), quartal,
                                                      window.settings.Pfad_Statistiken);
        e.Datei = datei;
        const bool ok = lauf.Ausfuehren(e);
        protokoll = lauf.Protokoll;
        return ok;
    }

    QStringList protokoll;
    QString datei;
};

using S = TStatLandesamtRLPExport::Satzart;

} // namespace

// Building land of quarter 1 of 2009: the quarter of recording decides, an
// area of exactly 100 is not selected, development stage 8 is not written,
// a ten-digit price is refused with its line, the codes and the relation
// code, "ä" of a municipality key as byte 0x84.
TEST_F(RLP_Lauf, StatisticsOfficeBuildingLand)
{
    // Recorded in the afternoon of the last day of the quarter: the end date has to include the
    // whole day, not just midnight.
    Vertrag(1, 1, QStringLiteral("2009-03-31 17:30:00"));
    Vertrag(2, 1, QStringLiteral("2009-04-01")); // recorded in quarter 2
    Vertrag(3, 1, QStringLiteral("2009-02-01"), QStringLiteral("GR_GESAMTFLAECHE=100"));
    Vertrag(4, 3, QStringLiteral("2009-02-01"));
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET WBAUL_ENTWICKLUNGSSTUFE=8 WHERE ID_VERTRAGSDATEN=4"));
    Vertrag(5, 1, QStringLiteral("2009-02-02"));
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET KAUFPREIS_BEREINIGT=1234567890 WHERE ID_VERTRAGSDATEN=5"));
    Vertrag(6, 1, QStringLiteral("2009-02-03"), QStringLiteral("VERKAEUFER_TYP=2"));
    // Blanks around the text and small letters must not prevent the relation from being
    // recognised; it gives the "2" at the end of the second line.
    exec({QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (1, 6, ' verwandtschaft ')"),
          QStringLiteral("UPDATE FLURSTUECKE SET GEMARKUNGSSCHLUESSEL='9999' WHERE ID=6")});
    QFile tabelle(system.filePath(QStringLiteral("Schluesseltabellen/StatLandesamtRLP/gemarkung_gemeinde.txt")));
    // Appends to the copied table, and closing it below gets the new line onto the disk before the
    // run reads it.
    ASSERT_TRUE(tabelle.open(QIODevice::Append));
    tabelle.write("9999\t07\xe4\r\n"); // code page 1252
    tabelle.close();

    ASSERT_TRUE(Landesamt(S::Baulandpreise, 1)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("bv0005.q1j2009.txt"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Split as raw bytes, because the check of 0x84 is about the byte written and not about a
    // character.
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    // Two written lines and the empty rest after the last line feed.
    ASSERT_EQ(zeilen.size(), 3) << protokoll.join('\n').toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(zeilen[i].size(), 64); // 63 + CR (+ LF)
    // contract 1: "1234" + number + date + price + area + municipality + codes
    // (building land "1", a general residential area built open "4")
    EXPECT_EQ(zeilen[0], QByteArray("1234") + QByteArray(19, '0') + "1" + "15012009" + "000085000" + "0001234"
                             + "07131001" + "14" + "20" + "10" + "1\r");
    // contract 6: seller "5" as "50", relatives "2", "07ä" as 0x84
    EXPECT_EQ(zeilen[1].mid(48, 15), QByteArray("07\x84") + "00000" + "14" + "50" + "10" + "2");
    // The whole protocol is compared, so its order counts too. Contracts 2 and 3 do not appear
    // because the selection already leaves them out; "ausgelassen" counts 4 and 5, which were
    // selected and then refused.
    EXPECT_EQ(protokoll.join('\n').toStdString(),
              (QStringList {QStringLiteral("Ausgabe in Datei:"), datei, QStringLiteral("Satzart RLPBaulandpreise"),
                            QStringLiteral("\"4/2009\" Art des Grundstücks kann nicht ermittelt werden "
                                           "(Bauerwartungsland oder Entwicklungsstufe leer), der Vertrag wird nicht "
                                           "ausgegeben."),
                            QStringLiteral("\"5/2009\" Kaufpreis \"1234567890\" passt nicht in sein Feld, "
                                           "der Vertrag wird nicht ausgegeben."),
                            QStringLiteral("2 Verträge ausgegeben, 2 Verträge ausgelassen.")})
                  .join('\n')
                  .toStdString());
    EXPECT_EQ(dialogs.texts().join('\n').toStdString(),
              "Export abgeschlossen.\n2 Verträge ausgegeben, 2 Verträge ausgelassen.");
}

// Agricultural land: a sale whose uses are only "Acker" gets "1" at
// position 35 and its yield figure per are at record 3 position 20; a
// missing buyer table ends the run before anything is written.
TEST_F(RLP_Lauf, StatisticsOfficeAgriculturalLand)
{
    // The areas of the two uses add up to the total of 2000, and their yield figures to 60 + 30 =
    // 90.
    Vertrag(1, 4, QStringLiteral("2009-05-01"), QStringLiteral("GR_GESAMTFLAECHE=2000"));
    Nutzung(1, 1, QStringLiteral("Acker"), 1500, 60);
    Nutzung(1, 2, QStringLiteral("Acker"), 500, 30);
    Vertrag(2, 4, QStringLiteral("2009-05-02"), QStringLiteral("GR_GESAMTFLAECHE=2000"));
    Nutzung(2, 1, QStringLiteral("Wald"), 2000, 0); // no arable use: not selected
    Vertrag(3, 4, QStringLiteral("2009-05-03"), QStringLiteral("GR_GESAMTFLAECHE=2000"));
    Nutzung(3, 1, QStringLiteral("Grünland"), 2000, 40); // grassland as typed
    ASSERT_TRUE(Landesamt(S::Landwirtschaft, 2));
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("kwlgde.q2j2009.txt"));
    const QStringList z = Zeilen(datei);
    // Three records for each of contracts 1 and 3, so the second sale starts at index 3.
    ASSERT_EQ(z.size(), 6);
    EXPECT_EQ(z[3].mid(34, 1), QStringLiteral("2")) << "Grünland";
    for (const QString &zeile : z)
        EXPECT_EQ(zeile.size(), 80);
    EXPECT_EQ(z[0].left(1) + z[1].left(1) + z[2].left(1), QStringLiteral("123"));
    EXPECT_EQ(z[0].mid(34, 1), QStringLiteral("1"));
    EXPECT_EQ(z[0].mid(61, 7), QStringLiteral("0002000"));
    EXPECT_EQ(z[1].mid(62, 8), QStringLiteral("00000090"));
    EXPECT_EQ(z[2].mid(19, 20), QStringLiteral("0000000004") + QString(10, '0')); // 90 * 100 / 2000 = 4.5 → 4
    // 42.50 euros per square metre, written in cents.
    EXPECT_EQ(z[2].mid(44, 5), QStringLiteral("04250")); // 85000 / 2000

    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/StatLandesamtRLP/ErwerberLandwirtschaft.xml")));
    // The file of the first run has to go as well, otherwise its presence at the end would say
    // nothing about the failed run.
    QFile::remove(datei);
    dialogs.messages.clear();
    EXPECT_FALSE(Landesamt(S::Landwirtschaft, 2));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(
        QStringLiteral("Die Schlüsseltabelle \"ErwerberLandwirtschaft.xml\" fehlt. Die Geschäftsstelle erhält sie ")));
    EXPECT_FALSE(QFileInfo::exists(datei));
}

// The finance administration's F1: house number "12,5" and NUTZUNG
// "21-110", the mapped and the unmapped codes, a contract with relation
// texts in no record, every line ending with a comma.
TEST_F(RLP_Lauf, FinanceAdministrationF1)
{
    Vertrag(1, 1, QStringLiteral("2009-02-01"), QStringLiteral("GR_HAUSNUMMER='12,5'"));
    Vertrag(2, 3, QStringLiteral("2009-02-02"));
    exec(QStringLiteral("UPDATE FLURSTUECKE SET NUTZUNG='21-11' WHERE ID=2"));
    Vertrag(3, 1, QStringLiteral("2009-02-03"));
    exec(QStringLiteral("INSERT INTO VERHAELTNISSE (ID, ID_VERTRAGSDATEN, BEZ) VALUES (1, 3, 'Tausch')"));
    // Leaves the contract out of the selection itself: it gets neither a line nor a place in the
    // count of omitted contracts, unlike contract 3.
    Vertrag(4, 1, QStringLiteral("2009-02-04"), QStringLiteral("GEMEINBEDARF_FELD_1=2"));
    ASSERT_TRUE(Finanz(1, 1)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("f1  2721.dat"));
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 2) << protokoll.join('\n').toStdString();
    for (const QString &zeile : z)
        EXPECT_TRUE(zeile.endsWith(QLatin1Char(',')));
    const QStringList f = z[0].split(QLatin1Char(','));
    ASSERT_EQ(f.size(), 58); // 57 fields and the empty rest after the last comma
    // The house number "12,5" is not purely digits, so its own column stays empty and "12_5"
    // stands in the next one. The comma in the street has become a point, otherwise the columns
    // behind it would shift.
    EXPECT_EQ(f.mid(0, 13), (QStringList {"1234", "109", "\"2009.01.15\"", "3", "1", "2", "131001", "0", "", "12_5",
                                          "\"Am Markt. Nord\"", "\"Im Feld\"", "\"110\""}));
    EXPECT_EQ(f.mid(13, 12), (QStringList {"1234.5", "27", "0", "1", "0", "0", "1", "0", "\"\"", "0", "4", "1"}));
    EXPECT_EQ(f.value(27), QStringLiteral("1")); // plot kind
    EXPECT_EQ(f.value(33), QStringLiteral("2")); // seller: Gemeinde
    EXPECT_EQ(f.value(46), QStringLiteral("\"WA\""));
    // The adjusted price 84999.9 without its decimals.
    EXPECT_EQ(f.value(47), QStringLiteral("84999"));
    EXPECT_EQ(f.value(56), QStringLiteral("84999"));
    // Contract 2 is written in spite of two complaints in the protocol: a malformed use or an
    // unknown stage empties its column but does not omit the contract.
    const QStringList g = z[1].split(QLatin1Char(','));
    EXPECT_EQ(g.value(12), QStringLiteral("\"\""));
    EXPECT_EQ(g.value(23), QString()); // stage not in the lookup table
    EXPECT_TRUE(protokoll.contains(
        QStringLiteral("\"2/2009\" Flurstück Nutzung \"21-11\" hat ungültiges Format (erwartet \"21-xxx\").")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("\"2/2009\" Entwicklungsstufe \"\" konnte in Schlüsseltabelle "
                                                  "(Entwicklungszustand.xml) nicht gefunden werden.")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("\"3/2009\" gehört nicht zur Satzart F1 (Vertragsverhältnisse, "
                                                  "Vertragstyp oder Schlüsseltabelle der Grundstücksart), der Vertrag "
                                                  "wird nicht ausgegeben.")));
    EXPECT_EQ(dialogs.texts().join('\n').toStdString(),
              "Export abgeschlossen.\n2 Verträge ausgegeben, 1 Vertrag ausgelassen.");
}

// Both runs stop at a key table they cannot load, with the message naming
// the file and before anything is written, and end with an exception when
// the output cannot be made; an older file of the name stays as it was.
TEST_F(RLP_Lauf, KeyTablesAndTheOutputFileStopBothRuns)
{
    Vertrag(1, 1, QStringLiteral("2009-02-01"));
    // One key table to take away, the start of the expected message, and which of the two exports
    // needs the table.
    struct Fall {
        const char *tabelle;
        const char *meldung;
        bool finanz;
    };
    const Fall faelle[] = {
        {"StatLandesamtRLP/gemarkung_gemeinde.txt",
         "Die Schlüsseltabelle \"gemarkung_gemeinde.txt\" fehlt. Die "
         "Geschäftsstelle erhält sie von ihrem Statistischen Landesamt",
         false},
        {"StatLandesamtRLP/ErwerberBauland.xml",
         "Die Schlüsseltabelle \"ErwerberBauland.xml\" fehlt. Die "
         "Geschäftsstelle erhält sie von ihrem Statistischen Landesamt",
         false},
        {"FinanzverwaltungRLP/gemarkung_finanzamt.txt",
         "Die Schlüsseltabelle \"gemarkung_finanzamt.txt\" fehlt. Die "
         "Geschäftsstelle erhält sie von der Finanzverwaltung",
         true},
        {"FinanzverwaltungRLP/Bauweise.xml",
         "Die Schlüsseltabelle \"Bauweise.xml\" fehlt. Die Geschäftsstelle "
         "erhält sie von der Finanzverwaltung",
         true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        auto lauf = [&] { return f.finanz ? Finanz(1, 1) : Landesamt(S::Baulandpreise, 1); };
        dialogs.messages.clear();
        // This run with the table in place proves that the later failure comes from its absence.
        // It also sets datei, which the next steps use.
        ASSERT_TRUE(lauf()) << dialogs.texts().join('\n').toStdString();
        QFile ausgabe(datei);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
        // Replaces the output with a marker, so that any writing by the stopped run would show.
        ausgabe.write("aelter\r\n");
        ausgabe.close();

        const QString tabelle = system.filePath(QStringLiteral("Schluesseltabellen/") + QString::fromLatin1(f.tabelle));
        // Renamed and not deleted, because the table must be back in place before the next case
        // starts.
        ASSERT_TRUE(QFile::rename(tabelle, tabelle + QStringLiteral(".weg")));
        dialogs.messages.clear();
        EXPECT_FALSE(lauf());
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().first().startsWith(QString::fromUtf8(f.meldung)));
        EXPECT_TRUE(dialogs.texts().first().contains(QFileInfo(tabelle).fileName()));
        EXPECT_EQ(Zeilen(datei), QStringList {QStringLiteral("aelter")});
        ASSERT_TRUE(QFile::rename(tabelle + QStringLiteral(".weg"), tabelle));

        // a folder in the place of the file
        ASSERT_TRUE(QFile::remove(datei));
        // A folder of that name cannot be opened for writing, whatever rights the test has.
        ASSERT_TRUE(QDir().mkpath(datei));
        dialogs.messages.clear();
        // Caught by hand because the text is examined as well; EXPECT_THROW would check the type
        // alone.
        try {
            lauf();
            ADD_FAILURE() << "no exception";
        } catch (const qz::Exception &e) {
            // 10 is the length of "Die Datei ", so the comparison covers exactly that text and the
            // path.
            EXPECT_EQ(e.message().left(10 + datei.size()), QStringLiteral("Die Datei ") + datei);
            EXPECT_TRUE(e.message().contains(QStringLiteral(" kann nicht angelegt werden: ")));
        }
        // This failure reaches the caller as an exception and must not be shown in a dialog as
        // well.
        EXPECT_TRUE(dialogs.texts().isEmpty());
        // The next case may write a file of the same name, which the folder would block.
        ASSERT_TRUE(QDir(datei).removeRecursively());
    }
}

// F5: the parking values by kind and the co-ownership share.
TEST_F(RLP_Lauf, FinanceAdministrationF5)
{
    Vertrag(1, 5, QStringLiteral("2009-08-01"));
    // Kinds are compared without regard to case and summed before the decimals are cut: 10000 +
    // 5000.9 gives 15000. The open space keeps its own column with 5000, and the carport's 3000
    // lands in another. The share is 125 / 1000 = 0.125.
    exec(
        {QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, ME_ANTEIL, ME_VON) VALUES (1, 125, 1000)"),
         QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (1, 1, 'Garage', 10000)"),
         QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (2, 1, 'GARAGE', 5000.9)"),
         QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (3, 1, 'Stellplatz', 5000)"),
         QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (4, 1, 'Carport', 3000)")});
    Vertrag(2, 6, QStringLiteral("2009-08-02"));
    ASSERT_TRUE(Finanz(5, 3));
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 2);
    const QStringList f = z[0].split(QLatin1Char(','));
    ASSERT_EQ(f.size(), 47);
    // Columns 38 to 45 are the last eight of the 46 fields; the size of 47 includes the empty rest
    // after the closing comma.
    EXPECT_EQ(f.mid(38, 8), (QStringList {"0.125", "84999", "0", "15000", "5000", "", "3000", "84999"}));
    // no condominium row, no parking
    EXPECT_EQ(z[1].split(QLatin1Char(',')).mid(38, 8), (QStringList {"", "84999", "0", "", "", "", "0", "84999"}));
}

// F3 through the temporary work table: reopened for another period it
// selects only that period's contracts; rows a run left behind do not stop
// the next one; the rows are private to the attachment.
TEST_F(RLP_Lauf, F3WorkTable)
{
    Vertrag(1, 4, QStringLiteral("2009-02-01"));
    Vertrag(2, 4, QStringLiteral("2009-05-01"));
    Vertrag(3, 4, QStringLiteral("2009-05-02"));
    // The flag keeps contract 3 out of the result but not out of the work table. That is why the
    // second quarter yields one contract below while the table holds two rows.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET BES_FL_LF_WEGEN_FLAG=1 WHERE ID_VERTRAGSDATEN=3"));
    // Reads from the current position to the end, so the query has to be opened anew before the
    // next call.
    auto ids = [&] {
        QList<int> l;
        for (qz::data::Query &q = modul.FinanzRLP_F3(); !q.eof(); q.next())
            l << q.fieldByName(QStringLiteral("ID")).asInteger();
        return l;
    };
    // -1 stands for no committee, and 7 is the session under which the rows are kept. The result
    // agrees with the number of contracts the query then delivers.
    EXPECT_EQ(modul.Oeffne_FinanzRLP_F3(-1, QDate(2009, 1, 1), QDate(2009, 3, 31), 7), 1);
    EXPECT_EQ(ids(), QList<int> {1});
    modul.Schliesse_FinanzRLP_F3(7);
    EXPECT_EQ(modul.Oeffne_FinanzRLP_F3(-1, QDate(2009, 4, 1), QDate(2009, 6, 30), 7), 1);
    EXPECT_EQ(ids(), QList<int> {2});
    // not closed: another workstation sees nothing of it, and the next run
    // of the same period does not fail on its key
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAT_RLP_TEMP")).toInt(), 0);
    EXPECT_EQ(modul.Oeffne_FinanzRLP_F3(-1, QDate(2009, 4, 1), QDate(2009, 6, 30), 7), 1);
    // Closes the query alone. The rows stay, as the counts below need them; Schliesse_FinanzRLP_F3
    // is what removes them.
    modul.FinanzRLP_F3().close();
    // a contract deleted meanwhile leaves the attachment's rows
    qz::fb::Database &eigene = dm->Dienste().Datenbank.Hauptdatenbank();
    auto zeilen = [&] {
        // A new transaction for each count, so it does not work on the view of an earlier one.
        qz::fb::Transaction t(&eigene);
        qz::fb::Statement s(&eigene, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM STAT_RLP_TEMP"));
        s.execute();
        const qint64 n = s.asInteger(0);
        t.commit();
        return n;
    };
    EXPECT_EQ(zeilen(), 2);
    Vertrag(4, 4, QStringLiteral("2009-05-03"));
    // Contract 4 was recorded after the table had been filled and has no row in it, so its
    // deletion changes nothing. Deleting contract 3 takes the count from 2 to 1.
    eigene.executeImmediate(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID=4"));
    EXPECT_EQ(zeilen(), 2);
    eigene.executeImmediate(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID=3"));
    EXPECT_EQ(zeilen(), 1);
    modul.Schliesse_FinanzRLP_F3(7);
    EXPECT_EQ(zeilen(), 0);

    // The full run fills the work table itself. Of the second quarter just contract 2 is left, so
    // one line is expected.
    ASSERT_TRUE(Finanz(3, 2));
    const QStringList z = Zeilen(datei);
    ASSERT_EQ(z.size(), 1);
    const QStringList f = z[0].split(QLatin1Char(','));
    ASSERT_EQ(f.size(), 39);
    EXPECT_EQ(f.value(12), QStringLiteral("600"));
    EXPECT_EQ(f.value(16), QString()); // no use row
    EXPECT_EQ(f.value(22), QStringLiteral("1"));
}

// The committee clause and the statements of the state office.
TEST(RLP_Auswahlen, CommitteeLine)
{
    // F3 is not in this list; its contracts come through the work table instead.
    for (RLP a : {RLP::FinanzRLP_F1, RLP::FinanzRLP_F2, RLP::FinanzRLP_F4, RLP::FinanzRLP_F5, RLP::LandesamtRLP_Bauland,
                  RLP::LandesamtRLP_Landwirtschaft}) {
        EXPECT_FALSE(TdmDBXStatistischeLandesaemter::RLP_Anweisung(a, -1).join(' ').contains(
            QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")));
        // 0 is a real committee number and adds the clause, in contrast to -1. The clause has to
        // be the last line of the statement.
        EXPECT_EQ(TdmDBXStatistischeLandesaemter::RLP_Anweisung(a, 0).last(),
                  QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung"));
        // contains() on a list compares whole entries, so the leading blank belongs to the
        // expected line.
        EXPECT_TRUE(TdmDBXStatistischeLandesaemter::RLP_Anweisung(a, 0).contains(
            QStringLiteral(" (V.DATUM_ERSTELLT <=:TagBis)")));
    }
}

// The folder's list of deliveries: what a run asks before it replaces a
// file (nothing without a file or for the same delivery; the other
// delivery or an unknown one named) and the line of a file that stays.
TEST(Lieferzeitraeume, QuestionsAndTheFileThatStays)
{
    using L = qz::officialstats::Lieferzeitraeume;
    // There is no fixture here, so the test brings its own recorder for the questions asked.
    qz::test::RecordingDialogs dialogs;
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("f1  2721.dat"));
    const QDateTime geschrieben(QDate(2024, 4, 2), QTime(10, 15));
    struct Fall {
        const char *name;
        bool datei; // a file of the name lies in the folder
        const char *vermerkt; // the delivery the list notes for it; null: none
        bool auchGleiche;
        const char *frage; // the question's middle; null: none asked
        // An empty text expects an empty result, as there is no file to mention; null skips the
        // check.
        const char *bleibt; // the line of the file that stays
    };
    // A tab in the noted delivery comes back as a blank, as the case of another delivery shows.
    // The unknown file has no entry in the list, so the question cannot name what it would
    // replace.
    const std::vector<Fall> faelle = {
        {"no file", false, nullptr, false, nullptr, ""},
        {"the same delivery", true, "F1, 1. Quartal 2026", false, nullptr,
         "\" eines früheren Laufs für die Lieferung \"F1, 1. Quartal 2026\" (geschrieben am 02.04.2024 um 10:15 Uhr)."},
        {"the same delivery, asked", true, "F1, 1. Quartal 2026", true,
         "\" enthält bereits eine Lieferung \"F1, 1. Quartal 2026\" (geschrieben am 02.04.2024 um 10:15 Uhr).\nSoll "
         "sie ersetzt werden?",
         nullptr},
        {"another delivery", true, "F1, 1. Quartal\t2024", false,
         "\" enthält die Lieferung \"F1, 1. Quartal 2024\" (geschrieben am 02.04.2024 um 10:15 Uhr).\nSoll sie durch "
         "die Lieferung \"F1, 1. Quartal 2026\" ersetzt werden?",
         "\" mit der Lieferung \"F1, 1. Quartal 2024\" (geschrieben am 02.04.2024 um 10:15 Uhr); sie gehört nicht zur "
         "Lieferung \"F1, 1. Quartal 2026\"."},
        {"an unknown file", true, nullptr, false,
         "\" liegt bereits im Ordner (geschrieben am 02.04.2024 um 10:15 Uhr); welche Lieferung sie enthält, ist "
         "nicht bekannt.\nSoll sie durch die Lieferung \"F1, 1. Quartal 2026\" ersetzt werden?",
         "\" (geschrieben am 02.04.2024 um 10:15 Uhr); welche Lieferung sie enthält, ist nicht bekannt. Sie gehört "
         "nicht zu diesem Lauf."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(datei);
        // The list lies in the folder as a hidden file. It is removed together with the delivery,
        // or the entry of the previous case would answer for the next one.
        QFile::remove(QDir(ordner.path()).filePath(QStringLiteral(".lieferzeitraeume")));
        if (f.datei) {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.close();
            // setFileTime needs an open file. Nothing is written afterwards, so the fixed time
            // stays and the messages can be compared word for word.
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            d.setFileTime(geschrieben, QFileDevice::FileModificationTime);
        }
        if (f.vermerkt) {
            // another file's entry stays beside it
            L::Eintragen(QDir(ordner.path()).filePath(QStringLiteral("f2  2721.dat")), QStringLiteral("F2"));
            // The noted time equals the modification time given to the file above, so entry and
            // file belong together.
            L::Eintragen(datei, QString::fromUtf8(f.vermerkt), geschrieben);
        }
        dialogs.messages.clear();
        // With "No" waiting as the answer, the result is false exactly when a question was asked,
        // so one expectation covers both kinds of case.
        dialogs.answers = {qz::ModalResult::No};
        EXPECT_EQ(L::Ersetzen_Erlaubt(datei, QStringLiteral("F1, 1. Quartal 2026"), f.auchGleiche), !f.frage);
        if (f.frage)
            EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(datei)
                                                    + QString::fromUtf8(f.frage)});
        else
            EXPECT_TRUE(dialogs.texts().isEmpty());
        if (f.bleibt) {
            const QString zeile = L::Verbleibt(datei, QStringLiteral("F1, 1. Quartal 2026"));
            EXPECT_EQ(zeile, *f.bleibt ? QStringLiteral("Im Ordner liegt weiterhin die Datei \"")
                                             + QDir::toNativeSeparators(datei) + QString::fromUtf8(f.bleibt)
                                       : QString());
        }
        // Noting a delivery must keep the entries of other files; the F2 entry was made before the
        // one under test.
        if (f.vermerkt)
            EXPECT_EQ(L::Lesen(QDir(ordner.path()).filePath(QStringLiteral("f2  2721.dat")))->Lieferung,
                      QStringLiteral("F2"));
    }
}
