// The statistics data module: the selections' statements and what they
// select, the detail datasets, the difference table and the CORE rows.
#include "core/dienste.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "tests/support/vertragsdatenbank.h"

#include <gtest/gtest.h>

using Auswahl = TdmDBXStatistischeLandesaemter::Auswahl;
using Detail = TdmDBXStatistischeLandesaemter::Detail;
using Kriterien = TdmDBXStatistischeLandesaemter::Kriterien;

namespace {

// Checks the statistics module on two levels. The Statistikauswahl tests call the static Anweisung
// and look at the SQL lines, which needs no database. The Statistikmodul tests insert small
// contracts with Vertrag, open selections with Oeffne, and compare the sorted IDs with the
// expected ones and often with Zaehle for the same criteria. The remaining tests cover the detail
// datasets, the writers of TLS_PROTOKOLL, which marks contracts as delivered, and the rows in CORE
// and CORE_VERTRAEGE. Criteria travel in a Kriterien value that a test often changes between two
// calls.
const QString kKennung = QStringLiteral("AND V.GUTACHTERAUSSCHUSSKENNUNG=:GAAKennung");

// Counts whole lines that are equal to the text, not lines that contain it, so a clause must stand
// on a line of its own to be found.
int Anzahl(const QStringList &zeilen, const QString &zeile)
{
    return static_cast<int>(zeilen.count(zeile));
}

// Gives each test its own dm and modul. dm has to be declared first, because modul is initialised
// from its database.
class Statistikmodul : public qz::test::VertragsDatenbankTest
{
protected:
    Statistikmodul()
        : dm(arbeitsplatz())
        , modul(dm->Dienste().Datenbank)
    { }

    // A contract of the period 2024 with its undeveloped-land row.
    void Vertrag(int id, int art, int kennung, double flaeche, int stufe = 0, int abgeschlossen = 1,
                 const QString &datum = QStringLiteral("2024-05-10"), int typ = 1)
    {
        // The arg() calls follow the marker numbers, not the parameter order, so a new column must
        // be fitted in at the right place. The ID also serves as REG_NR, since %1 occurs twice.
        // For example Vertrag(2, 3, 0, 800, 6) is contract 2 of ART 3, committee 0, area 800 and
        // development stage 6.
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, VERTRAGSDATUM, VERTRAGSTYP, "
                             "GR_GESAMTFLAECHE, VERTRAGABGESCHLOSSEN, GUTACHTERAUSSCHUSSKENNUNG) VALUES (%1, %1, 2024, "
                             "%2, '%3', %4, %5, %6, %7)")
                  .arg(id)
                  .arg(art)
                  .arg(datum)
                  .arg(typ)
                  .arg(flaeche)
                  .arg(abgeschlossen)
                  .arg(kennung),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, WBAUL_ENTWICKLUNGSSTUFE) VALUES (%1, %2)")
                  .arg(id)
                  .arg(stufe)});
    }

    // Sorts because the tests care about which contracts were selected, not their order.
    // Duplicates are kept, so a contract delivered by both parts of a UNION would fail the
    // comparison.
    QList<int> IDs(qz::data::Query &q)
    {
        QList<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.fieldByName(QStringLiteral("ID")).value().toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Covers 1 January to 31 December 2024; the default of -1 means no restriction to a committee.
    static Kriterien Jahr2024(int kennung = -1)
    {
        Kriterien k;
        k.Kennung = kennung;
        k.Von = QDate(2024, 1, 1);
        k.Bis = QDate(2024, 12, 31);
        return k;
    }

    std::unique_ptr<TDM_Datenbanken> dm;
    TdmDBXStatistischeLandesaemter modul;
};

} // namespace

// The committee clause: none for -1, one per part of a UNION from 0 on;
// the selections without a committee never get it.
TEST(Statistikauswahl, CommitteeLineOncePerPartFromKeyZeroOn)
{
    struct Fall {
        Auswahl auswahl;
        int teile;
        bool mitKennung;
    };
    // Each row holds the selection, the number of SELECT parts, and whether it takes a committee
    // at all. Sachsen_Landwirtschaft is the one that doesn't, so a key of 5 must add nothing
    // there.
    const std::vector<Fall> faelle = {
        {Auswahl::Sachsen_Bauland, 2, true},           {Auswahl::MV_Bauland, 2, true},
        {Auswahl::Saarland_Bauland, 2, true},          {Auswahl::Thueringen_Bauland, 2, true},
        {Auswahl::Sachsen_Landwirtschaft, 1, false},   {Auswahl::Saarland_Landwirtschaft, 1, true},
        {Auswahl::Thueringen_Landwirtschaft, 1, true}, {Auswahl::Bayern_Bauland, 1, true},
        {Auswahl::Kaufwerte_Bauland, 1, true},         {Auswahl::Kaufwerte_Landwirtschaft, 1, true},
    };
    for (const Fall &f : faelle)
        for (bool zaehlen : {false, true})
            for (int kennung : {-1, 0, 5}) {
                Kriterien k;
                k.Kennung = kennung;
                // The list and the count are built from the same criteria, so the clause has to
                // appear in both forms. Key 0 is a real committee: a test for "not zero" in place
                // of "not negative" would lose it.
                const QList<QStringList> teile = TdmDBXStatistischeLandesaemter::Anweisung(f.auswahl, k, zaehlen);
                ASSERT_EQ(teile.size(), f.teile) << static_cast<int>(f.auswahl);
                for (const QStringList &t : teile)
                    EXPECT_EQ(Anzahl(t, kKennung), kennung >= 0 && f.mitKennung ? 1 : 0)
                        << static_cast<int>(f.auswahl) << " " << kennung;
            }
}

TEST(Statistikauswahl, ThuringiaClosesPartOneOnlyAndAlwaysLeavesOutWhatWasDelivered)
{
    // The criteria are left at their defaults, yet both parts must refer to TLS_PROTOKOLL;
    // Thuringia doesn't wait for Differenz to be set.
    const QList<QStringList> t = TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Thueringen_Bauland, {}, false);
    EXPECT_EQ(Anzahl(t[0], QStringLiteral("AND V.VERTRAGABGESCHLOSSEN=1")), 1);
    EXPECT_EQ(Anzahl(t[1], QStringLiteral("AND V.VERTRAGABGESCHLOSSEN=1")), 0);
    for (const QStringList &teil : t)
        EXPECT_TRUE(teil.join(QLatin1Char(' ')).contains(QStringLiteral("TLS_PROTOKOLL")));
    // its agricultural count leaves the buyer and seller types out
    const QStringList liste =
        TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Thueringen_Landwirtschaft, {}, false)[0];
    // The count has no :KAEUFER parameter, so code that binds values must treat the list and the
    // count differently.
    const QStringList zahl = TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Thueringen_Landwirtschaft, {}, true)[0];
    EXPECT_TRUE(liste.join(QLatin1Char(' ')).contains(QStringLiteral(":KAEUFER")));
    EXPECT_FALSE(zahl.join(QLatin1Char(' ')).contains(QStringLiteral(":KAEUFER")));
}

TEST(Statistikauswahl, PurchaseValuesRulesOfRecipientSixteenAndThePostcode)
{
    Kriterien k;
    // Recipient 16 adds two rules: building land looks at "Abbruch" entries, and agricultural land
    // needs a bonitaet above 0. With recipient 05 both must disappear.
    k.Empfaenger = QStringLiteral("16");
    const QString bau = TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Kaufwerte_Bauland, k, false)[0].join('\n');
    const QString land =
        TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Kaufwerte_Landwirtschaft, k, false)[0].join('\n');
    EXPECT_TRUE(bau.contains(QStringLiteral("B.BEZ LIKE \"Abbruch%\"")));
    EXPECT_TRUE(land.contains(QStringLiteral("AND v.bonitaet>0")));
    EXPECT_FALSE(bau.contains(QStringLiteral(":plz")));
    k.Empfaenger = QStringLiteral("05");
    k.PLZ = QStringLiteral("12345");
    // Built as a count, so the beginning can be checked together with the postcode clause, which
    // has to be the last line. Without a PLZ the parameter :plz must not occur.
    const QString bau2 = TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Kaufwerte_Bauland, k, true)[0].join('\n');
    const QString land2 =
        TdmDBXStatistischeLandesaemter::Anweisung(Auswahl::Kaufwerte_Landwirtschaft, k, false)[0].join('\n');
    EXPECT_FALSE(bau2.contains(QStringLiteral("Abbruch")));
    EXPECT_FALSE(land2.contains(QStringLiteral("bonitaet")));
    EXPECT_TRUE(bau2.startsWith(QStringLiteral("SELECT COUNT(v.id) AS Anzahl FROM")));
    EXPECT_TRUE(bau2.endsWith(QStringLiteral("AND v.gr_postleitzahl=:plz")));
}

// Building land in two parts: the list and its count select the same
// contracts, with and without a committee.
TEST_F(Statistikmodul, TwoPartCountsEqualTheList)
{
    Vertrag(1, 1, 0, 500); // part one
    Vertrag(2, 3, 0, 800, 6); // part two
    Vertrag(3, 3, 0, 800, 4); // development stage too low
    Vertrag(4, 1, 7, 500); // another committee
    Vertrag(5, 1, 0, 99); // too small
    Vertrag(6, 1, 0, 500, 0, 1, QStringLiteral("2023-12-31")); // outside the period
    Vertrag(7, 1, 0, 500, 0, 0); // not closed
    for (Auswahl a : {Auswahl::Sachsen_Bauland, Auswahl::MV_Bauland, Auswahl::Saarland_Bauland}) {
        struct Fall {
            int kennung;
            bool abgeschlossen;
            QList<int> ids;
        };
        // Contracts 3, 5 and 6 fail in every case by stage, area or date. Without a committee 1, 2
        // and 4 remain, and committee 0 drops 4. With Abgeschlossen false the open contract 7
        // joins 1 and 2: the flag lifts the restriction and doesn't select open contracts alone.
        for (const Fall &f : std::vector<Fall> {{-1, true, {1, 2, 4}}, {0, true, {1, 2}}, {0, false, {1, 2, 7}}}) {
            Kriterien k = Jahr2024(f.kennung);
            k.Abgeschlossen = f.abgeschlossen;
            EXPECT_EQ(IDs(modul.Oeffne(a, k)), f.ids);
            // Counts while the list is still open, so the two must not disturb each other.
            EXPECT_EQ(modul.Zaehle(a, k), f.ids.size());
            modul.Schliesse(a);
        }
    }
}

TEST_F(Statistikmodul, DifferenceDeliveryLeavesOutDeliveredContracts)
{
    Vertrag(1, 1, 0, 500);
    Vertrag(2, 1, 0, 500);
    // A row in this table is what makes contract 2 count as delivered; the contract itself stays
    // unchanged.
    exec(QStringLiteral("INSERT INTO TLS_PROTOKOLL (DATUM, ID_VERTRAGSDATEN) VALUES ('2024-06-01', 2)"));
    Kriterien k = Jahr2024();
    k.Differenz = true;
    EXPECT_EQ(IDs(modul.Oeffne(Auswahl::Kaufwerte_Bauland, k)), QList<int>({1}));
    EXPECT_EQ(modul.Zaehle(Auswahl::Kaufwerte_Bauland, k), 1);
    // The same criteria go to a two-part selection, where the exclusion must work as well.
    EXPECT_EQ(IDs(modul.Oeffne(Auswahl::Sachsen_Bauland, k)), QList<int>({1}));
    EXPECT_EQ(modul.Zaehle(Auswahl::Sachsen_Bauland, k), 1);
}

TEST_F(Statistikmodul, PurchaseValuesBuildingLandDevelopmentStagesAndDemolition)
{
    Vertrag(1, 1, 0, 500);
    Vertrag(2, 3, 0, 500, 7);
    Vertrag(3, 3, 0, 500, 8); // 8 counts for the state offices only
    Vertrag(4, 1, 0, 500);
    // Contract 4 differs from contract 1 just by this entry, so any difference between the two
    // comes from the demolition rule.
    exec(QStringLiteral("INSERT INTO BESONDERHEITEN (ID, ID_VERTRAGSDATEN, BEZ) VALUES (1, 4, 'Abbruch Altbau')"));
    Kriterien k = Jahr2024(0);
    EXPECT_EQ(IDs(modul.Oeffne(Auswahl::Kaufwerte_Bauland, k)), QList<int>({1, 2, 4}));
    k.Empfaenger = QStringLiteral("16");
    // Opens the same selection again without closing it first; the new criteria must take effect,
    // and contract 4 drops out.
    EXPECT_EQ(IDs(modul.Oeffne(Auswahl::Kaufwerte_Bauland, k)), QList<int>({1, 2}));
    EXPECT_EQ(modul.Zaehle(Auswahl::Kaufwerte_Bauland, k), 2);
    // The criteria still carry recipient 16, but the Saxon selection pays no heed to it: contract
    // 4 is back, and stage 8 lets contract 3 in.
    EXPECT_EQ(IDs(modul.Oeffne(Auswahl::Sachsen_Bauland, k)), QList<int>({1, 2, 3, 4}));
}

TEST_F(Statistikmodul, EveryDetailDatasetOpensOnAContract)
{
    Vertrag(1, 1, 0, 500);
    // Two parking rows of one kind and one of another, so that sums, groups and plain row counts
    // give different numbers.
    exec({QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (1, 1, 'Garage', 5000)"),
          QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (2, 1, 'Garage', 3000)"),
          QStringLiteral("INSERT INTO STELLPLAETZE (ID, ID_VERTRAGSDATEN, ART, WERT) VALUES (3, 1, 'Carport', 1000)")});
    for (Detail d :
         {Detail::Flurstuecke, Detail::Nutzungen, Detail::Unbebautes_Land, Detail::Verhaeltnisse,
          Detail::Abweichende_Teilbereiche, Detail::Teileigentum, Detail::Stellplaetze, Detail::Stellplaetze_ohne,
          Detail::Erbbau, Detail::Freie_Definition, Detail::Gebaeude, Detail::WTEBesEinr2}) {
        // The kind "Garage" is passed to every dataset, which must accept it even where it plays
        // no part.
        ASSERT_NO_THROW(modul.Oeffne(d, 1, QStringLiteral("Garage"))) << static_cast<int>(d);
        modul.Schliesse(d);
    }
    qz::data::Query &ohne = modul.Oeffne(Detail::Stellplaetze_ohne, 1, QStringLiteral("Garage"));
    // The named kind is left out: 5000 and 3000 for "Garage" fall away and the 1000 for "Carport"
    // remains.
    EXPECT_DOUBLE_EQ(ohne.fieldByName(QStringLiteral("SumWert")).value().toDouble(), 1000);
    qz::data::Query &je = modul.Oeffne(Detail::Stellplaetze, 1);
    // Three rows of two kinds must give two records, one per kind. The sum accepts both fetch
    // states: two records with everything fetched, or one with more to come.
    EXPECT_EQ(je.recordCount() + (je.allFetched() ? 0 : 1), 2);
    // An ID without rows gives an empty dataset, not an error.
    EXPECT_TRUE(modul.Oeffne(Detail::Nutzungen, 4711).isEmpty());
    // Counts the plain table rows, hence 3 here against the two grouped records above.
    EXPECT_EQ(modul.Zaehle_Zeilen(QStringLiteral("STELLPLAETZE"), QStringLiteral("ID_VERTRAGSDATEN"), 1), 3);
}

// The insert-or-update writers renew DATUM; the insert-only writer refuses
// a contract already delivered.
TEST_F(Statistikmodul, DifferenceTableWriters)
{
    Vertrag(1, 1, 0, 500);
    Vertrag(2, 1, 0, 500);
    // Contract 1 already has an old row and contract 2 has none, so the next call must update one
    // and insert the other.
    exec(QStringLiteral("INSERT INTO TLS_PROTOKOLL (DATUM, ID_VERTRAGSDATEN) VALUES ('2020-01-01', 1)"));
    QStringList ids {QStringLiteral("1"), QStringLiteral("2")};
    QStringList protokoll;
    modul.Schreibe_Differenzprotokoll(ids, protokoll);
    // The writer empties the list of IDs it is given, so a caller that still needs them has to
    // keep a copy. Failures would be reported in protokoll.
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(protokoll.isEmpty()) << protokoll.join('\n').toStdString();
    // Two rows dated today or later prove that the row of 2020 was renewed and not left beside a
    // second one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL WHERE DATUM >= 'TODAY'")).toInt(), 2);

    // The list has to be filled again after the first writer. By now both contracts have a row, so
    // this call meets existing rows alone.
    ids = {QStringLiteral("2"), QStringLiteral("1")};
    modul.Schreibe_Differenztabelle(ids, protokoll);
    EXPECT_TRUE(protokoll.isEmpty());

    // Contract 1 is already entered and "x" is no number. Both give a line in the order of the
    // IDs, so the first failure doesn't stop the second attempt.
    ids = {QStringLiteral("1"), QStringLiteral("x")};
    modul.Trage_Differenztabelle_Ein(ids, protokoll);
    EXPECT_EQ(protokoll,
              QStringList({QStringLiteral("Vertrag (ID=1) kann nicht in Differenztabelle geschrieben werden."),
                           QStringLiteral("Vertrag (ID=x) kann nicht in Differenztabelle geschrieben werden.")}));
    // Still two rows: the refused entries left nothing behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TLS_PROTOKOLL")).toInt(), 2);
}

TEST_F(Statistikmodul, ACoreRowWithItsContracts)
{
    Vertrag(1, 1, 0, 500);
    Vertrag(2, 1, 0, 500);
    // Without a quarter the column QUARTAL must become NULL, not 0. The returned ID is the key
    // under which the contracts are entered in CORE_VERTRAEGE.
    const int id = modul.Registriere_Core(2024, std::nullopt, QStringLiteral("/tmp/a.xml"), {1, 2});
    // An empty list of contracts is allowed and still gives a row with an ID of its own.
    const int id2 = modul.Registriere_Core(2024, 3, QStringLiteral("/tmp/b.xml"), {});
    EXPECT_NE(id, id2);
    // Checks ART and the NULL quarter in one query, since the condition finds the row just when
    // QUARTAL is NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM CORE WHERE ID=%1 AND QUARTAL IS NULL").arg(id)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUARTAL FROM CORE WHERE ID=%1").arg(id2)).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CORE_VERTRAEGE WHERE ID_CORE=%1").arg(id)).toInt(), 2);
}
