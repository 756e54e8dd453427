// The house price index: its selections, the parking code, the records and
// the quarterly files of a run, on a test database.
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tcoresenden.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/hpisaetze.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "officialstats/datml/thpiexport.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/officialstats/statistiklauf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

using Satzart = TdmDBXStatistischeLandesaemter::HPI_Satzart;
namespace hpi = qz::officialstats::hpi;

namespace {

// Reads a written message back as a list of records, each a list of name and value pairs in
// document order. Tests can therefore check the position and the number of fields as well as their
// values. An empty kennung takes every record.
QList<QList<std::pair<QString, QString>>> Saetze(const QString &datei, QString kennung = {})
{
    QFile f(datei);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QDomDocument d;
    // The true switches on namespace processing; without it the search by namespace below would
    // find no records.
    EXPECT_TRUE(d.setContent(&f, true));
    QList<QList<std::pair<QString, QString>>> s;
    const QDomNodeList saetze = d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("satz"));
    for (int i = 0; i < saetze.size(); ++i) {
        if (!kennung.isEmpty() && saetze.at(i).toElement().attribute(QStringLiteral("kennung")) != kennung)
            continue;
        QList<std::pair<QString, QString>> felder;
        // Walks the direct children only, so fields nested deeper would not be mixed in.
        for (QDomElement mm = saetze.at(i).firstChildElement(QStringLiteral("mm")); !mm.isNull();
             mm = mm.nextSiblingElement(QStringLiteral("mm")))
            felder << std::pair {mm.attribute(QStringLiteral("name")),
                                 mm.firstChildElement(QStringLiteral("wert")).text()};
        s << felder;
    }
    return s;
}

// The value of the first field with this name. The marker for a missing field differs from an
// empty text, so a test can tell a field left out from one written empty.
QString Wert(const QList<std::pair<QString, QString>> &satz, const QString &name)
{
    for (const auto &[n, w] : satz)
        if (n == name)
            return w;
    return QStringLiteral("<fehlt>");
}

// Fixture for runs of the index: it writes small key tables, builds contracts row by row and
// offers two ways in. IDs asks the module for a selection directly, Lauf goes through the whole
// export up to the files.
class Haeuserpreisindex : public qz::test::Statistiklauf
{
protected:
    Haeuserpreisindex()
    {
        auto schreibe = [&](const char *name, const QByteArray &inhalt) {
            Schluesseldatei(QStringLiteral("Haeuserpreisindex/") + QString::fromLatin1(name), inhalt);
        };
        // Maps the cadastral key 051234, which every Flurstueck row carries, to the municipality
        // 05111000 expected in the sales record.
        schreibe("gemarkung_gemeinde.txt", "051234\t05111000\n");
        // Each table translates the program's wording into the code to be delivered, here "gut"
        // into 3. Other wordings are left out, which SalesRecordAndTheParcelChoice uses with "sehr
        // gut".
        schreibe("Lagequalitaet.xml",
                 "<lage><lagequalitaet><quendra>gut</quendra><ausgabe>3</ausgabe></lagequalitaet></lage>");
        schreibe("Geschoss.xml",
                 "<zuordnungsliste><geschoss><quendra>EG</quendra><ausgabe>0</ausgabe></geschoss></zuordnungsliste>");
        schreibe("Veraeusserer.xml", "<veraeusserer><verkaeufer><quendra>Privatperson</quendra><ausgabe>1</ausgabe></"
                                     "verkaeufer></veraeusserer>");
        schreibe("Erwerber.xml",
                 "<erwerber><kaeufer><quendra>Privatperson</quendra><ausgabe>1</ausgabe></kaeufer></erwerber>");
        // A table without entries, but present as a file. Removing a table altogether ends a run,
        // as AMissingKeyTableEndsTheRun shows with Geschoss.xml.
        schreibe("Flaechenart.xml", "<zuordnungsliste/>");
        // Gives buyer type 1 the wording that Erwerber.xml translates. MATCHING (ID) makes the
        // statement work whether or not the row exists already.
        exec(QStringLiteral("UPDATE OR INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (1, 'Privatperson') MATCHING (ID)"));
        // Covers the default contract date 2024-05-10. This filter serves the direct selections
        // and counts; a run through Lauf is steered by its Eingaben instead.
        filter.Von = QDate(2024, 1, 1);
        filter.Bis = QDate(2024, 12, 31);
    }

    // A built-up contract with its main building and land row.
    void Haus(int id, int bauwTyp, const QString &bezeichnung, const QString &datum = QStringLiteral("2024-05-10"),
              const QString &kaeufer = QStringLiteral("1"), const QString &meh = QStringLiteral("NULL, NULL"),
              const QString &regnr = {})
    {
        // The id doubles as key of the contract, the building and the land register entry, so
        // Flurstueck can take the contract's id as its grundbuch. The buyer type and the pair of
        // areas go in unquoted, which is why they are strings: "NULL" and "150, 30" both become
        // plain SQL. The price has a fraction to show the rounding.
        exec(
            {QStringLiteral(
                 "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                 "VERTRAGSTYP, KAEUFER_TYP, VERKAEUFER_TYP, GEEIGNET, GR_STRASSE) VALUES (%1, %1, '%2', 2024, "
                 "2, '%3', 1, %4, 1, 1, 'Hauptstraße')")
                 .arg(id)
                 .arg(regnr.isEmpty() ? QString::number(id) : regnr, datum, kaeufer),
             QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG, BAUJAHR, "
                            "FLAECHE_MEH_P, FLAECHE_MEH_G) VALUES (%1, %1, 1, '%2', 2022, %3)")
                 .arg(id)
                 .arg(bezeichnung, meh),
             QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_TYP, KAUFPREIS_BEREINIGT, LAGEQUALITAET, "
                            "GRUNDSTUECKSFLAECHE_BEREINIGT) VALUES (%1, %2, 250000.4, 'gut', 500)")
                 .arg(id)
                 .arg(bauwTyp),
             QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id)});
    }

    // The id is also written as parcel number, so the field Flurstueck in the output tells which
    // row was chosen. The coordinate is printed with one fixed decimal, because the default format
    // keeps six digits and would turn 412345.6 into 412346 before the code under test could round
    // it.
    void Flurstueck(int id, int grundbuch, double flaeche, double teil, int haupt, double rechts = 412345.6)
    {
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, FLUR, FLURSTUCK_1, "
                            "FLAECHE, TEILFLAECHE, HAUPTFLURSTUECK, GK_R, GK_H) VALUES (%1, %2, '051234', '3', '%1', "
                            "%3, %4, %5, %6, 5712345.5)")
                 .arg(id)
                 .arg(grundbuch)
                 .arg(flaeche)
                 .arg(teil)
                 .arg(haupt)
                 .arg(rechts, 0, 'f', 1));
    }

    // A condominium with its building, land row and a parking row.
    void Wohnung(int id, const QString &stellplatz, const QString &wert)
    {
        // The parking price is inserted unquoted so that it can be NULL, which ParkingCases tells
        // apart from a real amount.
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                             "VERTRAGSTYP) VALUES (%1, %1, '%1', 2024, 5, '2024-05-10', 1)")
                  .arg(id),
              QStringLiteral(
                  "INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, TEILMARKT, MODERNISIERUNGSGRAD) VALUES (%1, 1, 5.5)")
                  .arg(id),
              QStringLiteral(
                  "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG) VALUES (%1, %1, 1, "
                  "'Wohnhaus')")
                  .arg(id),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT) VALUES (%1, 180000)")
                  .arg(id),
              QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (%1, %1, '%2', %3)")
                  .arg(id)
                  .arg(stellplatz, wert)});
    }

    // Opens the selection, collects the contract ids and closes it again. The query is a reference
    // into the module, so it is not used after Schliesse_HPI.
    QList<int> IDs(Satzart s)
    {
        QList<int> ids;
        qz::data::Query &q = modul.Oeffne_HPI(s, filter);
        for (q.first(); !q.eof(); q.next())
            ids << q.fieldByName(QStringLiteral("VID")).value().toInt();
        modul.Schliesse_HPI();
        // Sorted, so that the comparisons do not depend on the order in which the server delivers
        // the rows.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Satzart counts from 0 here while the files and the log count from 1: 0 gives the record "1"
    // and "(S1)", 3 gives the record "4". The reporting unit begins with the state, here 05.
    THPIExport::Eingaben Eingaben(int satzart, int quartal)
    {
        THPIExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = quartal;
        e.Satzart = satzart;
        e.Berichtseinheit = QStringLiteral("0512345");
        return e;
    }

    THPIExport::Ergebnis Lauf(const THPIExport::Eingaben &e)
    {
        THPIExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        // A fixed clock whose seconds rise by one with every call. File names become predictable
        // and stay distinct: the first reads 093000, the second 093001. The counter belongs to the
        // fixture and goes on over several runs in one test.
        lauf.Uhr = [this] { return QDateTime(QDate(2024, 10, 2), QTime(9, 30, sekunde++)); };
        const THPIExport::Ergebnis r = lauf.Ausfuehren(e);
        // Replaces the log of the run before, so a check sees the latest run only.
        protokoll = lauf.Protokoll;
        return r;
    }

    TdmDBXStatistischeLandesaemter::HPI_Filter filter;
    QStringList protokoll;
    int sekunde = 0;
};

} // namespace

// Houses by building type or designation; a mixed-use building is a
// multi-family house with at most 20 % commercial area.
TEST_F(Haeuserpreisindex, SelectionsByBuildingKind)
{
    // Contracts 1 and 2 share the building type and differ in the designation, which alone lets
    // the house in and keeps the barn out.
    Haus(1, 12, QStringLiteral("Einfamilienhaus"));
    Haus(2, 12, QStringLiteral("Scheune"));
    // Contracts 3 and 4 differ only in the second area: 30 beside 150 stays within the limit, 40
    // beside 150 goes beyond it.
    Haus(3, 9, QStringLiteral("Wohn- und Geschäftshaus"), QStringLiteral("2024-05-10"), QStringLiteral("1"),
         QStringLiteral("150, 30"));
    Haus(4, 9, QStringLiteral("Wohn- und Geschäftshaus"), QStringLiteral("2024-05-10"), QStringLiteral("1"),
         QStringLiteral("150, 40"));
    // The same building type 9, but a plain designation and no commercial area: it belongs to
    // neither selection. Contract 6 with the same designation is taken for its type 7.
    Haus(5, 9, QStringLiteral("Wohnhaus"), QStringLiteral("2024-05-10"), QStringLiteral("1"), QStringLiteral("150, 0"));
    Haus(6, 7, QStringLiteral("Wohnhaus"));
    EXPECT_EQ(IDs(Satzart::Bebaute_Grundstuecke), QList<int>({1}));
    EXPECT_EQ(IDs(Satzart::Mehrfamilienhaus), QList<int>({3, 6}));
    // The count has a query of its own, so it must agree with the selections above.
    EXPECT_EQ(modul.Zaehle_HPI(Satzart::Mehrfamilienhaus, filter), 2);
    EXPECT_EQ(modul.Zaehle_HPI(Satzart::Bebaute_Grundstuecke, filter), 1);
}

TEST_F(Haeuserpreisindex, BuyerTypeFilter)
{
    // Three buyers: none, type 3 and type 7. With the filter off all three appear; with it on,
    // type 3 drops out.
    Haus(1, 5, QStringLiteral("Haus"), QStringLiteral("2024-05-10"), QStringLiteral("NULL"));
    Haus(2, 5, QStringLiteral("Haus"), QStringLiteral("2024-05-10"), QStringLiteral("3"));
    Haus(3, 5, QStringLiteral("Haus"), QStringLiteral("2024-05-10"), QStringLiteral("7"));
    EXPECT_EQ(IDs(Satzart::Bebaute_Grundstuecke), QList<int>({1, 2, 3}));
    filter.Kaeufertyp = true;
    // The contract without a buyer type must stay. In SQL a comparison of NULL with 3 is not true,
    // so a plain "unequal 3" would lose it.
    EXPECT_EQ(IDs(Satzart::Bebaute_Grundstuecke), QList<int>({1, 3}));
    // every filter line of every selection and count is accepted by the server
    filter.Kennung = 0;
    filter.Abgeschlossen = true;
    filter.PLZ = QStringLiteral("12345");
    filter.Differenz = true;
    filter.RegJahr = QStringLiteral("2024");
    // Runs three kinds for two states, six combinations in all, each as selection and as count.
    // With everything switched on no contract matches, so the point is that the statements run
    // without an error.
    for (Satzart s : {Satzart::Bebaute_Grundstuecke, Satzart::Wohnungseigentum, Satzart::Mehrfamilienhaus})
        for (const QString &land : {QStringLiteral("16"), QStringLiteral("05")}) {
            filter.Land = land;
            EXPECT_TRUE(IDs(s).isEmpty());
            EXPECT_EQ(modul.Zaehle_HPI(s, filter), 0);
        }
}

// The parking code of condominiums (parking rows) and houses (buildings).
TEST_F(Haeuserpreisindex, ParkingCases)
{
    // The first two differ only in the price of the parking space: without one the code is 2, with
    // 5000 it is 0.
    Wohnung(1, QStringLiteral("Tiefgaragenstellplatz"), QStringLiteral("NULL"));
    Wohnung(2, QStringLiteral("Tiefgaragenstellplatz"), QStringLiteral("5000"));
    Wohnung(3, QStringLiteral("Stellplatz außen"), QStringLiteral("NULL"));
    Wohnung(4, QStringLiteral("Keller"), QStringLiteral("NULL"));
    // For houses the buildings decide: here the main building itself is named as an outdoor space
    // and gives 1.
    Haus(5, 5, QStringLiteral("Stellplatz außen"));
    Haus(6, 5, QStringLiteral("Einfamilienhaus"));
    // A number of garages on the main building is enough for code 2, although its designation
    // mentions none.
    exec(QStringLiteral("UPDATE GEBAEUDE SET ANZ_GARAGEN=2 WHERE ID=6"));
    Haus(7, 5, QStringLiteral("Einfamilienhaus"));
    // A second building that is not the main one. Its garage does not count, so contract 7 stays
    // at 0.
    exec(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BEZEICHNUNG) VALUES (70, 7, 0, "
                        "'Doppelgarage')"));
    struct Fall {
        int vertrag;
        Satzart art;
        QString code;
    };
    for (const Fall &f : std::vector<Fall> {{1, Satzart::Wohnungseigentum, "2"},
                                            {2, Satzart::Wohnungseigentum, "0"},
                                            {3, Satzart::Wohnungseigentum, "1"},
                                            {4, Satzart::Wohnungseigentum, "0"},
                                            {5, Satzart::Bebaute_Grundstuecke, "1"},
                                            {6, Satzart::Bebaute_Grundstuecke, "2"},
                                            {7, Satzart::Bebaute_Grundstuecke, "0"}})
        EXPECT_EQ(modul.Ermittle_Stellplatz(f.vertrag, f.art), f.code) << f.vertrag;
}

TEST(Haeuserpreisindexsaetze, CoordinatesAndModernisation)
{
    EXPECT_EQ(hpi::Koordinate(412345.6), QStringLiteral("412346,000"));
    // An exact half does not simply go up: 412344.5 becomes 412344, where ordinary rounding would
    // give 412345. The result has a decimal comma and three zeros, and a missing coordinate gives
    // an empty text.
    EXPECT_EQ(hpi::Koordinate(412344.5), QStringLiteral("412344,000"));
    EXPECT_TRUE(hpi::Koordinate(std::nullopt).isEmpty());
    struct Fall {
        QString rmod, code;
    };
    // Points are grouped into codes 1 to 3. Values outside the scale, here 25 and -3, give an
    // empty code and not the nearest one.
    for (const Fall &f :
         std::vector<Fall> {{"5.5", "2"}, {"4.5", "1"}, {"0", "1"}, {"11", "3"}, {"25", ""}, {"-3", ""}})
        EXPECT_EQ(hpi::Modernisierungsgrad(f.rmod), f.code) << f.rmod.toStdString();
    QDate von, bis;
    // The first quarter of 2025 reaches back to the start of 2024. That makes five quarters and
    // thus five files below, from the first quarter of the year before to the current one.
    THPIExport::Ermittle_Berichtszeitraum(2025, 1, von, bis);
    EXPECT_EQ(von, QDate(2024, 1, 1));
    EXPECT_EQ(bis, QDate(2025, 3, 31));
    const QList<THPIExport::Datei> d = THPIExport::Dateien(2025, 1);
    ASSERT_EQ(d.size(), 5);
    // The V marks the quarter of the year before, so the two first quarters in one delivery do not
    // get the same name.
    EXPECT_EQ(THPIExport::Quartalskennung(d[0]), QStringLiteral("_Q1V_"));
    EXPECT_EQ(THPIExport::Quartalskennung(d[4]), QStringLiteral("_Q1_"));
    THPIExport::Eingaben e;
    // With a record kind chosen, the missing reporting unit is reported.
    e.Satzart = 0;
    EXPECT_EQ(THPIExport::Pruefe_Eingaben(e, false, false),
              QStringLiteral("Sie haben keine Berichtseinheit erfasst!\rDiese können Sie über die Schaltfläche neben "
                             "dem Eingabefeld nachblättern."));
    // The unit is still missing as well, yet now the record kind is reported: it is checked first.
    e.Satzart = -1;
    EXPECT_EQ(THPIExport::Pruefe_Eingaben(e, false, false), QStringLiteral("Sie haben keine Satzart ausgewählt!"));
}

// A sales record: the case number up to 20 characters, the date parts, the
// parcel by main flag or, for state "07", by effective area.
TEST_F(Haeuserpreisindex, SalesRecordAndTheParcelChoice)
{
    // The case number is built as number, underscore and year. "1234_2024" has 9 characters and
    // fits; the second contract's 16 digits give 21 characters, so its field is left out.
    Haus(1, 5, QStringLiteral("Einfamilienhaus"), QStringLiteral("2024-03-05"), QStringLiteral("1"),
         QStringLiteral("NULL, NULL"), QStringLiteral("1234"));
    // None of the three has the main flag. For state 05 the result is 11. For state 07 the area
    // decides: parcel 12 counts with its part of 300 and not with 800, so 13 wins with 600.
    Flurstueck(11, 1, 500, 0, 0);
    Flurstueck(12, 1, 800, 300, 0);
    Flurstueck(13, 1, 600, 0, 0);
    Haus(2, 5, QStringLiteral("Einfamilienhaus"), QStringLiteral("2024-03-05"), QStringLiteral("1"),
         QStringLiteral("NULL, NULL"), QStringLiteral("1234567890123456"));
    Flurstueck(21, 2, 500, 0, 0);
    // The smaller parcel has the main flag, and it is chosen for both states although 21 is
    // larger.
    Flurstueck(22, 2, 100, 0, 1);
    // A wording that Lagequalitaet.xml does not contain.
    exec(QStringLiteral("UPDATE UNBEBAURLAND SET LAGEQUALITAET='sehr gut' WHERE ID_VERTRAGSDATEN=2"));
    // The same data for two states; the difference lies in the first two digits of the reporting
    // unit.
    for (const QString &einheit : {QStringLiteral("0512345"), QStringLiteral("0712345")}) {
        THPIExport::Eingaben e = Eingaben(0, 2);
        e.Berichtseinheit = einheit;
        const THPIExport::Ergebnis r = Lauf(e);
        ASSERT_EQ(r.Dateien.size(), 1) << protokoll.join('\n').toStdString();
        const auto s = Saetze(r.Dateien.first());
        ASSERT_EQ(s.size(), 2);
        // The order of the two records is not relied on. The second field identifies the first
        // contract, and the other record has something else at that place because its case number
        // is left out.
        const auto &a = s[0][1].second == QLatin1String("1234_2024") ? s[0] : s[1];
        const auto &b = &a == &s[0] ? s[1] : s[0];
        EXPECT_EQ(a.first(), std::pair(QStringLiteral("Satzart"), QStringLiteral("1")));
        EXPECT_EQ(Wert(a, QStringLiteral("Kennummer_Kauffall")), QStringLiteral("1234_2024"));
        EXPECT_EQ(Wert(b, QStringLiteral("Kennummer_Kauffall")), QStringLiteral("<fehlt>")); // 21 characters
        EXPECT_EQ(Wert(a, QStringLiteral("Kaufdatum_TT")), QStringLiteral("05"));
        EXPECT_EQ(Wert(a, QStringLiteral("Kaufdatum_MM")), QStringLiteral("03"));
        EXPECT_EQ(Wert(a, QStringLiteral("Flurstueck")), einheit.startsWith(QLatin1String("07")) ? "13" : "11");
        EXPECT_EQ(Wert(b, QStringLiteral("Flurstueck")), QStringLiteral("22"));
        // a missing key leaves the field out and names the contract once
        EXPECT_EQ(Wert(b, QStringLiteral("Lagequalitaet")), QStringLiteral("<fehlt>"));
        // Exactly once per run, since Lauf replaces the log each time.
        EXPECT_EQ(protokoll.count(QStringLiteral("\"1234567890123456/2024\" Lagequalität \"sehr gut\" konnte in "
                                                 "Schlüsseltabelle (Lagequalitaet.xml) nicht gefunden werden.")),
                  1)
            << protokoll.join('\n').toStdString();
        // The inserted 412345.6 after rounding.
        EXPECT_EQ(Wert(a, QStringLiteral("X_Wert")), QStringLiteral("412346,000"));
        EXPECT_EQ(Wert(a, QStringLiteral("Gemeindeschluessel")), QStringLiteral("05111000"));
        EXPECT_EQ(Wert(a, QStringLiteral("Erwerber")), QStringLiteral("1"));
        EXPECT_EQ(Wert(a, QStringLiteral("Veraeusserer")), QStringLiteral("1"));
        EXPECT_EQ(Wert(a, QStringLiteral("Stellplatz")), QStringLiteral("0"));
        EXPECT_EQ(Wert(a, QStringLiteral("Lagequalitaet")), QStringLiteral("3"));
        // Rounded from the inserted 250000.4.
        EXPECT_EQ(Wert(a, QStringLiteral("Kaufpreis")), QStringLiteral("250000"));
        EXPECT_EQ(Wert(a, QStringLiteral("Ungewoehnlicher_Geschaeftsverkehr")), QStringLiteral("0"));
        EXPECT_EQ(Wert(a, QStringLiteral("Gebaeudeart")), QStringLiteral("1"));
        EXPECT_EQ(Wert(a, QStringLiteral("EPSG_Code")), QStringLiteral("25832"));
    }
}

// Quarter 3 writes the files of Q2 and Q3; an empty quarter is not kept,
// even after a full one.
TEST_F(Haeuserpreisindex, QuarterThreeKeepsOnlyFilesWithRecords)
{
    // A date in May puts the only contract into the second quarter and leaves the third empty.
    Haus(1, 7, QStringLiteral("Wohnhaus"), QStringLiteral("2024-05-10"));
    const THPIExport::Ergebnis r = Lauf(Eingaben(2, 3));
    ASSERT_EQ(r.Dateien.size(), 1);
    EXPECT_EQ(QFileInfo(r.Dateien.first()).fileName(), QStringLiteral("HPI_Mehr_Q2_02102024_093000.xml"));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Es konnten keine Verträge für das Q3 selektiert werden (S3)...")))
        << protokoll.join('\n').toStdString();
    // Checks the folder itself and not just the result list, so a file left behind for the empty
    // quarter would show.
    EXPECT_EQ(QDir(statistik.path()).entryList(QDir::Files).size(), 1);
    // registered as the quarter the file holds
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CORE WHERE JAHR=2024 AND QUARTAL=2")).toInt(), 1);
    // The contract is linked to the delivery, which is what a later difference run relies on.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CORE_VERTRAEGE")).toInt(), 1);

    // A kind without any contract: both quarters are empty, so no file remains and the log ends by
    // saying so.
    const THPIExport::Ergebnis leer = Lauf(Eingaben(1, 3));
    EXPECT_TRUE(leer.Dateien.isEmpty());
    EXPECT_EQ(protokoll.last(), QStringLiteral("Es wurde keine Statistikdatei angelegt."));
}

// "Transaktionsanzahl": every file holds the 28 fields; empty kinds give
// "0"; the estimate as typed, a blank one leaves its field out.
TEST_F(Haeuserpreisindex, TransactionCountFiles)
{
    Haus(1, 5, QStringLiteral("Haus"), QStringLiteral("2024-05-10"));
    Haus(2, 5, QStringLiteral("Haus"), QStringLiteral("2024-06-10"));
    // House 1 keeps its year 2022 and counts as newly built; house 2 loses its year and goes into
    // the count of unknown years.
    exec(QStringLiteral("UPDATE GEBAEUDE SET BAUJAHR=NULL WHERE ID=2"));
    THPIExport::Eingaben e = Eingaben(3, 3);
    // One estimate per file in file order: "12,5" for the second quarter, blanks for the third.
    e.Schaetzungen = {QStringLiteral("12,5"), QStringLiteral("  ")};
    const THPIExport::Ergebnis r = Lauf(e);
    ASSERT_EQ(r.Dateien.size(), 2);
    EXPECT_EQ(QFileInfo(r.Dateien[0]).fileName(), QStringLiteral("HPI_Tran_Q2_02102024_093000.xml"));
    EXPECT_EQ(QFileInfo(r.Dateien[1]).fileName(), QStringLiteral("HPI_Tran_Q3_02102024_093001.xml"));
    const auto q2 = Saetze(r.Dateien[0]);
    ASSERT_EQ(q2.size(), 1);
    EXPECT_EQ(q2[0].size(), 28);
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Satzart")), QStringLiteral("4"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Transaktionsanzahl_bebaute_Grundstuecke_Neubau")), QStringLiteral("1"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Transaktionsanzahl_bebaute_Grundstuecke_Baujahr_unbekannt")),
              QStringLiteral("1"));
    // Two prices inserted as 250000.4 add up to 500000.8, yet 500000 is expected: the total is not
    // rounded up to 500001.
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Geldumsatz_bebaute_Grundstuecke")), QStringLiteral("500000"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Transaktionsanzahl_Wohnungseigentum")), QStringLiteral("0"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Geldumsatz_Mehrfamilienhaeuser_Bestand")), QStringLiteral("0"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Transaktionsanzahl_gesamt_Schaetzung")), QStringLiteral("12,5"));
    EXPECT_EQ(Wert(q2[0], QStringLiteral("Transaktionsanzahl_gesamt")), QStringLiteral("2"));
    const auto q3 = Saetze(r.Dateien[1]);
    ASSERT_EQ(q3.size(), 1);
    // One less than 28, because the blank estimate leaves its field out. The other fields are
    // there with "0" even though the quarter has no contract.
    EXPECT_EQ(q3[0].size(), 27);
    EXPECT_EQ(Wert(q3[0], QStringLiteral("Transaktionsanzahl_gesamt_Schaetzung")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(Wert(q3[0], QStringLiteral("Transaktionsanzahl_gesamt")), QStringLiteral("0"));
    // Unlike the other kinds, an empty quarter is a valid result here, so its file is kept and the
    // log has no message about a failed selection.
    EXPECT_FALSE(protokoll.join('\n').contains(QStringLiteral("selektiert werden")));
}

// A difference run after a sent run selects none of the sent contracts.
TEST_F(Haeuserpreisindex, ADifferenceRunAfterASentRun)
{
    // This fixture does not set up the connector, so the test provides an existing Java folder and
    // clears an error or answer left over from other tests.
    qputenv("JAVA_HOME", system.path().toUtf8());
    qunsetenv("QZ_CONNECT_FEHLER");
    qunsetenv("QZ_CONNECT_ANTWORT");
    Haus(1, 5, QStringLiteral("Haus"));
    const THPIExport::Ergebnis r = Lauf(Eingaben(0, 2));
    ASSERT_EQ(r.Dateien.size(), 1);
    TCoreSenden::Umgebung u;
    u.Programmordner = QStringLiteral(QZ_CORE_PROGRAMM);
    u.Statistikordner = statistik.path();
    {
        // Sends the file as a user would, with the row that the run has registered. The block ends
        // the sender before the second run starts.
        TCoreSenden senden(dm->Dienste().Datenbank, u);
        senden.Anzeigen_vorbereiten(r.Core_ID);
        ASSERT_TRUE(senden.Senden(r.Dateien.first())) << dialogs.texts().join('\n').toStdString();
        senden.Beenden();
    }
    // The same input as before, with just the difference switched on, so the empty result comes
    // from that switch.
    THPIExport::Eingaben e = Eingaben(0, 2);
    e.Differenz = true;
    const THPIExport::Ergebnis zweiter = Lauf(e);
    EXPECT_TRUE(zweiter.Dateien.isEmpty());
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Es konnten keine Verträge für das Q2 selektiert werden (S1)...")));
}

TEST_F(Haeuserpreisindex, AMissingKeyTableEndsTheRun)
{
    // The constructor has written all tables, so this one is taken away again before the run.
    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/Haeuserpreisindex/Geschoss.xml")));
    Haus(1, 5, QStringLiteral("Haus"));
    const THPIExport::Ergebnis r = Lauf(Eingaben(0, 2));
    EXPECT_TRUE(r.Dateien.isEmpty());
    // One message for the missing table; the run does not go on and complain for each contract.
    ASSERT_EQ(dialogs.texts().size(), 1);
    // a missing table: named, with who supplies it and its folder
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("Die Schlüsseltabelle \"")));
    EXPECT_TRUE(dialogs.texts().first().contains(
        QStringLiteral("\" fehlt. Die Geschäftsstelle erhält sie von ihrem Statistischen Landesamt und legt sie in den "
                       "Ordner \"")));
    // The run stops before its first log entry, so the reason appears in the dialog alone.
    EXPECT_TRUE(protokoll.isEmpty());
}
