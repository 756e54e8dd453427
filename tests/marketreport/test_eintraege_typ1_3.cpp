// The entries of types 1 to 3 on a real database: where their figures land,
// the years they show, the change column, the sums beyond 2^31 €, the means
// with their bounds and the soil numbers, and what their save writes.

#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp2.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/store/tgmbergebnistabelle.h"

#include "core/qzexception.h"
#include "tests/marketreport/eintragsdatenbank.h"
#include "tests/support/fehlermeldung.h"
#include "tests/support/printers.h"

using namespace qz;

namespace {

// The display texts of a table, row by row, cells joined by "|".
QStringList texte(const TGMBErgebnisTabelle &t)
{
    // Rows and cells count from 1 and row 1 is the header, so entry k of the returned list is
    // table row k + 1. The tests use both ways of counting: value(0) is the header and value(6) is
    // the same row as Element(7, s).
    QStringList r;
    for (int z = 1; z <= t.Zeilenanzahl(); ++z) {
        QStringList zeile;
        for (int s = 1; s <= t.Spaltenanzahl(); ++s)
            zeile << t.Element(z, s).Get_Anzeigetext();
        // An empty cell still gets its separator, so "Sonstige||2|" reads as no figure for the
        // first year, 2 for the second and no change. A figure that lands in a wrong column
        // therefore fails the comparison.
        r << zeile.join(u'|');
    }
    return r;
}

// The base class supplies what the tests share: dienste for building entries, dialoge with the
// wait windows and messages shown, selektion for what a profile selects, and helpers that insert
// rows. An entry reads the database when Berechnen runs, so contracts added between two calls
// appear in the second result.
class Eintraege : public test::EintragsDB
{
protected:
    // Builds an entry that is ready for Berechnen. The defaults give the two years 2022 and 2023,
    // the sum profile 1 and no detail profile; in types 2 and 3 the sums need the first profile
    // and the means need the second.
    template <class T>
    std::unique_ptr<T> neu(int untertyp, int jahr = 2023, int anzahl = 2, int profil = 1, int detail = 0)
    {
        auto e = std::make_unique<T>(dienste, QStringLiteral("Eintrag"), QStringLiteral("1"));
        e->Set_Untertyp(untertyp);
        e->Set_Jahr(jahr);
        e->Set_Anzahl(anzahl);
        // A 0 skips the setter, so the profile stays NULL as in a fresh entry. The tests with
        // empty sum or mean rows depend on this; calling the setter with 0 would be a different
        // case.
        if (profil)
            e->Set_ID_Suchprofil(profil);
        if (detail)
            e->Set_ID_Suchprofil_Detail(detail);
        return e;
    }
};

// The contracts are given as kind, year, area in m² and price in €. Kinds 1, 4 and 2 have rows of
// their own, 5 and 6 share the condominium row, and kinds 3 and 9 meet in "Sonstige", which
// therefore counts 2.
TEST_F(Eintraege, Typ1ObjectTypesLandInTheirRows)
{
    // one contract of each kind in 2023, two of kind 1 in 2022
    vertrag(1, 2023, 1000, 100000);
    vertrag(2, 2023, 2000, 300000);
    vertrag(4, 2023, 30000, 50000);
    vertrag(5, 2023, 0, 200000);
    vertrag(3, 2023, 500, 10000);
    vertrag(9, 2023, 700, 20000);
    vertrag(1, 2022, 400, 40000);
    vertrag(1, 2022, 600, 60000);
    auto e = neu<TEintragNodeDataTyp1>(1);
    // One call fills the tables of counts, areas and prices. Areas are shown in ha: 400 + 600 m²
    // make 0,10 for 2022, and the six areas of 2023 make 34,200 m² or 3,42. The change is taken
    // from the unrounded sums, (34200 - 1000) / 1000 = 3,320 %. Where the year before has no
    // figure, the change cell stays empty.
    e->Berechnen(false);
    const QString kopf = QStringLiteral("Teilmarkt/Objektart|2022|2023|Veränderung gegenüber Vorjahr [%]");
    EXPECT_EQ(texte(e->Tabelle_Anzahl()),
              (QStringList {kopf, QStringLiteral("unbebautes baureifes Land|2|1|- 50"),
                            QStringLiteral("Flächen der Land- und Forstwirtschaft||1|"),
                            QStringLiteral("bebaute Grundstücke||1|"), QStringLiteral("Wohnungs-/Teileigentume||1|"),
                            QStringLiteral("Sonstige||2|"), QStringLiteral("Summe|2|6|+ 200")}));
    // the area table has no condominium row: its "Sonstige" is row 5
    EXPECT_EQ(texte(e->Tabelle_Flaeche()),
              (QStringList {kopf, QStringLiteral("unbebautes baureifes Land|0,10|0,10|+ 0"),
                            QStringLiteral("Flächen der Land- und Forstwirtschaft||3,00|"),
                            QStringLiteral("bebaute Grundstücke||0,20|"), QStringLiteral("Sonstige||0,12|"),
                            QStringLiteral("Summe|0,10|3,42|+ 3.320")}));
    // Prices are shown in millions, so 10,000 + 20,000 € become 0,03. This table does have the
    // condominium row, which puts "Sonstige" one row lower than in the area table.
    EXPECT_EQ(texte(e->Tabelle_Wert()).value(5), QStringLiteral("Sonstige||0,03|"));
    // 680,000 € after 100,000 € is an increase of 580 %.
    EXPECT_EQ(texte(e->Tabelle_Wert()).value(6), QStringLiteral("Summe|0,10|0,68|+ 580"));
}

// The mapping from group to row is checked twice, first by calling Zeile directly and then through
// Berechnen. The second part shows that the group read from the database reaches the same row.
TEST_F(Eintraege, Typ1GroupsOfLandUseAndBuildingType)
{
    // Row numbers start at 2 because row 1 is the header. A NULL group goes to the last group row
    // of sub-types 2 and 3, and 0 means that the sub-type has no row for the group, as with
    // contract kind 1 in the condominium sub-type 5. Land uses match by a word they contain,
    // whatever their case, and field is tested before wood.
    const struct {
        int untertyp;
        QVariant gruppe;
        int zeile;
    } faelle[] = {
        {3, QStringLiteral(" Wald und Acker "), 2},
        {3, QStringLiteral("GRÜNLAND"), 3},
        {3, QStringLiteral("Forst"), 4},
        {3, QStringLiteral("Weinberg"), 5},
        {3, QVariant(), 6},
        {2, 9, 2},
        {2, 12, 3},
        {2, QVariant(), 4},
        {4, 9, 6},
        {4, 18, 2},
        {4, 16, 3},
        {4, 14, 4},
        {4, 13, 5},
        {5, 5, 2},
        {5, 6, 3},
        {5, 1, 0},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(TEintragNodeDataTyp1::Zeile(f.untertyp, f.gruppe, false), f.zeile)
            << f.untertyp << ' ' << f.gruppe.toString().toStdString();

    // through the database: building type 9 is "Wohnen" in sub-type 2 and
    // "Sonstige" in sub-type 4; a land use naming wood and field is arable
    land(vertrag(1, 2023, 100, 1000), 9, QStringLiteral("Wald, Acker"));
    // The same single contract is read under three sub-types. With one year there is no change
    // column, so a row is just its title and its count.
    auto grob = neu<TEintragNodeDataTyp1>(2, 2023, 1);
    grob->Berechnen(false);
    EXPECT_EQ(texte(grob->Tabelle_Anzahl()).value(1), QStringLiteral("Wohnen|1"));
    auto fein = neu<TEintragNodeDataTyp1>(4, 2023, 1);
    fein->Berechnen(false);
    EXPECT_EQ(texte(fein->Tabelle_Anzahl()).value(5), QStringLiteral("Sonstige|1"));
    auto nutzung = neu<TEintragNodeDataTyp1>(3, 2023, 1);
    nutzung->Berechnen(false);
    EXPECT_EQ(texte(nutzung->Tabelle_Anzahl()).value(1), QStringLiteral("Ackerland|1"));
    EXPECT_EQ(texte(nutzung->Tabelle_Anzahl()).value(0), QStringLiteral("Bauweise Typ|2023"));
}

// The sums, the choice of years and the change column are checked on one entry that is computed
// again and again. A later Berechnen has to replace the earlier tables completely, or old columns
// would remain when fewer years are shown.
TEST_F(Eintraege, Typ1YearsChangeColumnAndLargeSums)
{
    for (int i = 0; i < 10; ++i)
        vertrag(1, 2022, 100, 1000);
    for (int i = 0; i < 12; ++i)
        vertrag(1, 2023, 100, 1000);
    // a yearly turnover above 2^31 € is summed exactly
    vertrag(2, 2023, 100, 2000000000.0);
    // Each of the two prices fits into 32 bits with sign, but their sum of 3,500,000,001 exceeds
    // 2,147,483,647. The odd last euro would be lost if the sum passed through a float.
    vertrag(2, 2023, 100, 1500000001.0);

    auto e = neu<TEintragNodeDataTyp1>(1, 2023, 3);
    e->Berechnen(false);
    const QStringList anzahl = texte(e->Tabelle_Anzahl());
    EXPECT_EQ(anzahl.value(0), QStringLiteral("Teilmarkt/Objektart|2021|2022|2023|Veränderung gegenüber Vorjahr [%]"));
    // 10 -> 12 is + 20 %; 2021 had no contract and keeps its cells empty
    EXPECT_EQ(anzahl.value(1), QStringLiteral("unbebautes baureifes Land||10|12|+ 20"));
    // The two expensive contracts of kind 2 count in the total as well: 12 + 2 = 14 after 10 is +
    // 40 %.
    EXPECT_EQ(anzahl.value(6), QStringLiteral("Summe||10|14|+ 40"));
    // Column 1 holds the titles, so columns 2 to 4 are 2021 to 2023, and row 4 holds the built-up
    // plots. Get_Text gives the exact euros, while Get_Anzeigetext gives the rounded millions.
    EXPECT_EQ(e->Tabelle_Wert().Element(4, 4).Get_Text(), QStringLiteral("3500000001"));
    // The total adds the twelve contracts of 1,000 € to the large sum: 3,500,000,001 + 12,000.
    EXPECT_EQ(e->Tabelle_Wert().Element(7, 4).Get_Text(), QStringLiteral("3500012001"));
    EXPECT_EQ(e->Tabelle_Wert().Element(7, 4).Get_Anzeigetext(), QStringLiteral("3.500,01"));

    // "Zeitreihen über" 3 years shows the last three whatever the report says
    e->Set_Anzahl(7);
    // With the switch at 1 the period replaces the report's number of years, and the list still
    // ends with the report's year. 2023 with a period of 3 gives 2021 to 2023, although Anzahl is
    // 7.
    e->Set_CBZeitraum(1);
    e->Set_Zeitraum(3);
    EXPECT_EQ(e->Jahresliste(), (QStringList {QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}));
    EXPECT_EQ(e->Jahresbedingung(e->Jahresliste()), QStringLiteral("AND VERTRAGSDATEN.REG_JAHR IN (2021, 2022, 2023)"));
    // Switching off brings back the report's 7 years; the period of 3 stays set but has no effect.
    e->Set_CBZeitraum(0);
    EXPECT_EQ(e->Jahresliste().size(), 7);

    // one year shown: no change column, though the report has several
    e->Set_CBZeitraum(1);
    e->Set_Zeitraum(1);
    e->Berechnen(false);
    EXPECT_EQ(texte(e->Tabelle_Anzahl()).value(0), QStringLiteral("Teilmarkt/Objektart|2023"));

    // no year: empty tables, nothing computed
    e->Set_Zeitraum(0);
    // Just the title column is left. The 2023 column of the call before must be gone, even though
    // nothing new is computed.
    e->Berechnen(false);
    EXPECT_EQ(e->Tabelle_Anzahl().Spaltenanzahl(), 1);
}

// Berechnen treats missing input in two ways: without a profile it returns quietly, while with a
// profile a missing year or an unknown sub-type raises an exception with a text for the user.
TEST_F(Eintraege, RefusalsWithoutYearOrWithUnknownSubType)
{
    auto e = std::make_unique<TEintragNodeDataTyp1>(dienste, QStringLiteral("E"), QString());
    e->Berechnen(false); // no profile: nothing, not even the year check
    e->Set_ID_Suchprofil(1);
    e->Set_Untertyp(1);
    EXPECT_EQ(test::Fehlermeldung([&] { e->Berechnen(false); }),
              QStringLiteral("Jahr bzw. Anzahl der Jahre wurde nicht gesetzt."));
    e->Set_Jahr(2023);
    e->Set_Anzahl(1);
    e->Set_Untertyp(99);
    EXPECT_EQ(test::Fehlermeldung([&] { e->Berechnen(false); }),
              QStringLiteral("Für den Untertyp 99 wurde noch keine Exportroutine realisiert."));
    // Type 3 refuses an unknown sub-type with the same text as type 1.
    auto d = neu<TEintragNodeDataTyp3>(99, 2023, 1);
    EXPECT_EQ(test::Fehlermeldung([&] { d->Berechnen(false); }),
              QStringLiteral("Für den Untertyp 99 wurde noch keine Exportroutine realisiert."));
    // The template name is put together from the type and the sub-type without checking that the
    // sub-type is known. An absent sub-type is refused, as the last test of these entries shows.
    EXPECT_EQ(d->Get_Vorlagenname(), QStringLiteral("GMB_3_99"));
}

TEST_F(Eintraege, Typ2And3ShowTheWaitWindowOnlyWhileTheyCompute)
{
    vertrag(3, 2023, 10000, 100000);
    auto e2 = neu<TEintragNodeDataTyp2>(1, 2023, 1);
    auto e3 = neu<TEintragNodeDataTyp3>(5, 2023, 1);
    // The argument of Berechnen decides whether the wait window is shown. With false the figures
    // are computed all the same, but no window may appear.
    e2->Berechnen(false);
    e3->Berechnen(false);
    EXPECT_TRUE(dialoge.waits.isEmpty());
    e2->Berechnen(true);
    e3->Berechnen(true);
    const QString warten = QStringLiteral("Summen werden gebildet.");
    EXPECT_EQ(dialoge.waits, (QStringList {warten, warten}));
    // waits records the windows that were opened and openWaits those still open, so the two checks
    // together show that both came up and both were closed.
    EXPECT_EQ(dialoge.openWaits, 0);
    EXPECT_EQ(texte(e3->Get_Tabelle()).value(1), QStringLiteral("Anzahl Verträge|1"));
    // without the report's year: the window came up and is gone again
    auto ohne = std::make_unique<TEintragNodeDataTyp3>(dienste, QStringLiteral("E"), QString());
    ohne->Set_ID_Suchprofil(1);
    ohne->Set_Untertyp(5);
    // The exception leaves Berechnen while the window is up, so closing it must not depend on the
    // normal way out. Otherwise openWaits would stay at 1 and the user would be left with the
    // window.
    EXPECT_EQ(test::Fehlermeldung([&] { ohne->Berechnen(true); }),
              QStringLiteral("Jahr bzw. Anzahl der Jahre wurde nicht gesetzt."));
    EXPECT_EQ(dialoge.waits.size(), 3);
    EXPECT_EQ(dialoge.openWaits, 0);
}

// The fourth argument of land is the price per m². Only 4 and 6 enter the mean, (4 + 6) / 2 =
// 5,00; taking the 0 and the NULL as zeros would give 2,50.
TEST_F(Eintraege, Typ2MeansLeaveOutZeroAndNullPrices)
{
    const int a = vertrag(4, 2023, 10000, 50000);
    const int b = vertrag(4, 2023, 20000, 80000);
    const int c = vertrag(4, 2023, 30000, 90000);
    const int d = vertrag(4, 2023, 0, 1000);
    land(a, {}, {}, 4.0);
    land(b, {}, {}, 6.0);
    land(c, {}, {}, 0.0); // no price: not in the mean
    land(d, {}, {}, QVariant());
    // only the detail profile: the means, no sums
    auto e = neu<TEintragNodeDataTyp2>(12, 2023, 1, 0, 2);
    // Bound 0 switches the trimming off for the price. The 6,00 further down depends on it, since
    // the default bound would drop two of the four prices.
    e->Set_Ausreisserschranke(1, 0);
    e->Berechnen(false);
    // Type 2 keeps its sum rows without a sum profile and leaves them empty. The area mean of 2,00
    // ha comes from 1, 2 and 3 ha, so the contract with area 0 is left out there too.
    EXPECT_EQ(texte(e->Get_Tabelle()),
              (QStringList {QStringLiteral("Summe|2023"), QStringLiteral("Anzahl Verträge|"),
                            QStringLiteral("Summe Fläche [ha]|"), QStringLiteral("Summe Kaufpreis [Mio €]|"),
                            QStringLiteral("Ø ber. Kaufpreis [€/m²]|5,00"), QStringLiteral("Ø Fläche [ha]|2,00"),
                            QStringLiteral("Ø Ackerzahl|")}));
    // a NULL bound is used as 30 %: of 4, 5, 6 and 9 (mean 6) the 4 and the
    // 9 go, 5 and 6 stay
    land(vertrag(4, 2023, 100, 100), {}, {}, 5.0);
    // The recomputed mean is (4 + 5 + 6 + 9) / 4 = 6,00, still without trimming.
    land(vertrag(4, 2023, 100, 100), {}, {}, 9.0);
    e->Berechnen(false);
    EXPECT_EQ(e->Get_Tabelle().Element(5, 2).Get_Anzeigetext(), QStringLiteral("6,00"));
    e->Loesche_Ausreisserschranke(1);
    // The getter gives 30 for a NULL bound while the null test still tells it from a bound set to
    // 30. Saving needs that difference, because an unset bound has to remain NULL in the database.
    EXPECT_EQ(e->Get_Ausreisserschranke(1), 30);
    EXPECT_TRUE(e->Ausreisserschranke_Ist_Null(1));
    e->Berechnen(false);
    // 30 % around the mean of 6 is 4.2 to 7.8, which leaves (5 + 6) / 2 = 5,50. The band comes
    // from the untrimmed mean and is applied once.
    EXPECT_EQ(e->Get_Tabelle().Element(5, 2).Get_Anzeigetext(), QStringLiteral("5,50"));
    // both profiles: the sums as well
    e->Set_ID_Suchprofil(1);
    e->Berechnen(false);
    // All six contracts count, including the two without a usable price; leaving out belongs to
    // the means. Their areas add up to 60,200 m², shown as 6,02 ha.
    EXPECT_EQ(texte(e->Get_Tabelle()).value(1), QStringLiteral("Anzahl Verträge|6"));
    EXPECT_EQ(texte(e->Get_Tabelle()).value(2), QStringLiteral("Summe Fläche [ha]|6,02"));
    // sub-type 14 has no soil row; sub-types 1 to 11 neither mean area
    EXPECT_EQ(TEintragNodeDataTyp2::Zeilentexte(14).size(), 5);
    EXPECT_EQ(TEintragNodeDataTyp2::Zeilentexte(3).size(), 4);
    EXPECT_EQ(TEintragNodeDataTyp2::Eckentext(3), QString());
}

// A contract's soil number is the mean of its uses weighted by area, and the row shows the plain
// mean of these contract values. Two entries are computed one after the other to show that the
// intermediate values of the first do not reach the second.
TEST_F(Eintraege, Typ2SoilNumbersOfTwoComputationsKeepTheirOwnMeans)
{
    // two contracts with uses: (60 x 1000 + 40 x 3000) / 4000 = 45 and 50;
    // grassland 30 and 20; a contract without uses stays out
    auto nutzung = [&](int vertrag, int az, int gz, double flaeche) {
        // A use hangs on a contract through a land register entry and a parcel, so those rows must
        // exist first. Each call makes a new chain, which means that the two uses of one contract
        // lie on different parcels and have to be brought together by contract.
        const int g = schluessel("GRUNDBUCH");
        ausfuehren(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (?, ?)"), {g, vertrag});
        const int f = schluessel("FLURSTUECKE");
        ausfuehren(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH) VALUES (?, ?)"), {f, g});
        ausfuehren(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, AZ, GZ, FLAECHE) VALUES (?, ?, ?, ?, ?)"),
                   {schluessel("NUTZUNGEN"), f, az, gz, flaeche});
    };
    const int a = vertrag(4, 2023, 4000, 10000);
    nutzung(a, 60, 30, 1000);
    nutzung(a, 40, 30, 3000);
    const int b = vertrag(4, 2023, 1000, 10000);
    nutzung(b, 50, 20, 1000);
    // This contract has no uses. Counted with a soil number of 0 it would pull the mean down.
    vertrag(4, 2023, 1000, 10000);
    // RDB$RELATIONS is Firebird's own list of tables and views. Comparing its row count before and
    // after shows whether a computation left a table behind.
    const int tabellen = wert(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).toInt();

    auto acker = neu<TEintragNodeDataTyp2>(12, 2023, 1);
    auto gruen = neu<TEintragNodeDataTyp2>(13, 2023, 1);
    acker->Berechnen(false);
    gruen->Berechnen(false);
    // The mean is 47.5, shown as 48. Weighting by area across both contracts would give 230000 /
    // 5000 = 46 instead, so the figure tells the two methods apart.
    EXPECT_EQ(texte(acker->Get_Tabelle()).value(6), QStringLiteral("Ø Ackerzahl|48")); // (45 + 50) / 2
    EXPECT_EQ(texte(gruen->Get_Tabelle()).value(6), QStringLiteral("Ø Grünlandzahl|25"));
    auto ohne = neu<TEintragNodeDataTyp2>(14, 2023, 1);
    ohne->Berechnen(false);
    EXPECT_EQ(ohne->Get_Tabelle().Zeilenanzahl(), 6);
    // no table of the database was made for it
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).toInt(), tabellen);
    EXPECT_TRUE(dialoge.messages.isEmpty());
}

// Joining the buildings yields two rows for the contract of 2022. Its count, area and price must
// still enter once: 1, 1,00 ha and 0,10 million rather than twice as much.
TEST_F(Eintraege, Typ3CountsAContractOfTwoBuildingsOnce)
{
    const int a = vertrag(3, 2022, 10000, 100000);
    gebaeude(a, 80);
    gebaeude(a, 120);
    vertrag(3, 2023, 20000, 200000);
    vertrag(3, 2023, 5000, 100000);
    // These entries give profile 1 a table of its own and the condition that links it to the
    // contracts. The two contracts of 2023 have no building and drop out of the join, so that year
    // and the change column stay empty.
    selektion.Eigene_Tabellen[1] = {QStringLiteral("GEBAEUDE")};
    selektion.Eigene_Verknuepfungen[1] = {QStringLiteral("GEBAEUDE.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID")};
    auto e = neu<TEintragNodeDataTyp3>(5, 2023, 2, 1, 1);
    e->Berechnen(false);
    EXPECT_EQ(texte(e->Get_Tabelle()),
              (QStringList {QStringLiteral("|2022|2023|Veränderung gegenüber Vorjahr [%]"),
                            QStringLiteral("Anzahl Verträge|1||"), QStringLiteral("Summe Fläche [ha]|1,00||"),
                            QStringLiteral("Summe Kaufpreis [Mio €]|0,10||")}));
    // without the buildings' join both years count
    selektion.Eigene_Tabellen.clear();
    e->Berechnen(false);
    EXPECT_EQ(texte(e->Get_Tabelle()).value(1), QStringLiteral("Anzahl Verträge|1|2|+ 100"));
    // 0,30 million is the sum of both contracts of 2023, three times the 0,10 of the year before.
    EXPECT_EQ(texte(e->Get_Tabelle()).value(3), QStringLiteral("Summe Kaufpreis [Mio €]|0,10|0,30|+ 200"));
}

// The last three arguments of land are the price, the waiting time and the risks. The means are
// 11, 2.5 and -15, and the default bound of 30 % keeps both prices and both waiting times.
TEST_F(Eintraege, Typ3WaitingTimeRisksAndCondominiums)
{
    const int a = vertrag(3, 2023, 1000, 1000);
    const int b = vertrag(3, 2023, 1000, 1000);
    land(a, {}, {}, 10.0, 2.0, -10.0);
    land(b, {}, {}, 12.0, 3.0, -20.0);
    auto e = neu<TEintragNodeDataTyp3>(3, 2023, 1, 0, 1);
    e->Set_Ausreisserschranke(3, 0); // a negative mean has no band around it
    e->Berechnen(false);
    // a mean waiting time of 2.5 is shown as 2 (halves to even)
    EXPECT_EQ(texte(e->Get_Tabelle()),
              (QStringList {QStringLiteral("|2023"), QStringLiteral("Ø ber. Kaufpreis [€/m²]|11,00"),
                            QStringLiteral("Ø Wartezeit insgesamt|2"), QStringLiteral("Ø Risiken insgesamt|- 15")}));
    // without detail profile the rows stay empty
    e->Loesche_ID_Suchprofil_Detail();
    e->Set_ID_Suchprofil(1);
    e->Berechnen(false);
    // With the sum profile three sum rows come first and the price mean moves from entry 1 to
    // entry 4. Its title still appears although there is no detail profile to fill it.
    EXPECT_EQ(texte(e->Get_Tabelle()).value(4), QStringLiteral("Ø ber. Kaufpreis [€/m²]|"));

    // condominiums: the count row counts joined rows
    const int w = vertrag(5, 2023, 0, 100000);
    ausfuehren(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, REL_KAUFPREIS) VALUES (?, 2000)"), {w});
    gebaeude(w, 50);
    gebaeude(w, 0);
    // Profile 2 is limited to this one contract, which keeps the two contracts above out of the
    // condominium figures.
    selektion.Vertraege[2] = {w};
    auto t = neu<TEintragNodeDataTyp3>(6, 2023, 1, 2, 2);
    t->Berechnen(false);
    // The contract joined with its two buildings makes 2 rows. The living area of 0 is left out of
    // its own count and of the mean, minimum and maximum, which is why the minimum is 50,00 and
    // not 0,00.
    EXPECT_EQ(
        texte(t->Get_Tabelle()),
        (QStringList {QStringLiteral("|2023"), QStringLiteral("Anzahl Verträge|2"),
                      QStringLiteral("Anzahl Verträge WF > 0m²|1"), QStringLiteral("Ø rel. Kaufpreis [€/m²]|2.000,00"),
                      QStringLiteral("Min. rel. Kaufpreis [€/m²]|2.000,00"),
                      QStringLiteral("Max. rel. Kaufpreis [€/m²]|2.000,00"), QStringLiteral("Ø Wohnfläche [m²]|50,00"),
                      QStringLiteral("Min. Wohnfläche [m²]|50,00"), QStringLiteral("Max. Wohnfläche [m²]|50,00")}));
}

TEST_F(Eintraege, SaveWritesArtAndOwnColumnsButThePeriodOnlyWhileItApplies)
{
    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (1, 'GMB', 2023, 5)"));
    // No profile is passed here because Suchprofil_Anlegen creates one below. It has to run before
    // Speichern so that the new ID goes into the entry's row.
    auto e = neu<TEintragNodeDataTyp2>(12, 2023, 5, 0);
    e->Set_ID_GMB(1);
    e->Set_Zeitraum(7); // the switch is off: never written
    e->Set_Ausreisserschranke(2, 15);
    e->Suchprofil_Anlegen();
    e->Speichern();
    // A successful save clears the change mark.
    EXPECT_FALSE(e->Ist_Geaendert());
    // Reads the entry's row afresh at every call, with the columns in the order of the SELECT. A
    // copy taken before a save does not show what that save wrote, so z is assigned again after
    // the next one.
    auto zeile = [&] {
        return zeilen(QStringLiteral("SELECT ART, ZEITRAUM, CBZEITRAUM, AUSREISSERSCHRANKE_1, AUSREISSERSCHRANKE_2, "
                                     "ID_SUCHPROFIL, ID_SUCHPROFIL_DETAIL FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"),
                      {e->Get_ID()})
            .value(0);
    };
    QVariantList z = zeile();
    EXPECT_EQ(z[0].toInt(), 2);
    EXPECT_TRUE(z[1].isNull());
    EXPECT_TRUE(z[2].isNull());
    EXPECT_TRUE(z[3].isNull()); // the default bound stays NULL
    EXPECT_EQ(z[4].toInt(), 15);
    EXPECT_EQ(z[5].toInt(), e->Get_ID_Suchprofil());
    EXPECT_EQ(wert(QStringLiteral("SELECT ART FROM SUCHPROFILE WHERE ID=?"), {z[5]}).toInt(), 209);
    EXPECT_TRUE(z[6].isNull());

    // switched on the period is written with the switch
    e->Set_CBZeitraum(1);
    e->Set_Zeitraum(3);
    e->Speichern();
    z = zeile();
    EXPECT_EQ(z[1].toInt(), 3);
    EXPECT_EQ(z[2].toInt(), 1);

    // a save whose only change is the heading still writes ART
    ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET ART=0 WHERE ID=?"), {e->Get_ID()});
    e->Set_Text_Individuell(QStringLiteral("Neu"));
    e->Speichern();
    EXPECT_EQ(zeile()[0].toInt(), 2);

    // type 1 stores no detail profile or bounds
    auto t1 = neu<TEintragNodeDataTyp1>(1, 2023, 5, 0);
    t1->Set_ID_GMB(1);
    // The bound is set on the entry, yet the column is expected to be NULL: type 1 accepts the
    // value in memory and does not store it.
    t1->Set_Ausreisserschranke(1, 10);
    t1->Speichern();
    EXPECT_TRUE(
        wert(QStringLiteral("SELECT AUSREISSERSCHRANKE_1 FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"), {t1->Get_ID()})
            .isNull());
    EXPECT_EQ(wert(QStringLiteral("SELECT ART FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"), {t1->Get_ID()}).toInt(), 1);
}

TEST_F(Eintraege, DefaultsCountAsUnchanged)
{
    TEintragNodeDataTyp2 e(dienste, QStringLiteral("E"), QStringLiteral("1"));
    // After this call the entry counts as unchanged, so the checks below depend on what is set
    // afterwards and not on what the constructor did.
    e.Aenderungen_Zuruecksetzen();
    EXPECT_FALSE(e.Ist_Geaendert());
    EXPECT_TRUE(e.ID_Suchprofil_Ist_Null());
    EXPECT_EQ(e.Get_Zeitraum(), 5);
    EXPECT_EQ(e.Get_CBZeitraum(), 0);
    EXPECT_TRUE(e.Jahr_Ist_Null());
    e.Set_Jahr(2020); // the report's values are no change
    e.Set_Anzahl(3);
    EXPECT_FALSE(e.Ist_Geaendert());
    // A bound is a column of the entry itself, so setting it marks the entry as changed, unlike
    // the year and the number of years above.
    e.Set_Ausreisserschranke(3, 10);
    EXPECT_TRUE(e.Ist_Geaendert());
    EXPECT_THROW(e.Get_Vorlagenname(), qz::Exception); // no sub-type
}

} // namespace
