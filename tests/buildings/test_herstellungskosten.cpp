// The production cost of the standard building: the index of the
// valuation date from a series, the NHK value carried to that date, the
// quantity of the reference unit and the surcharges, the two parts of a
// building mix, and the published index series shipped with the program.

#include "buildings/herstellungskosten.h"
#include "schema/baupreisindex_daten.h"
#include "tests/buildings/gebaeudetest.h"

#include <QLocale>

using namespace qz;
using namespace qz::test;
using buildings::BPI_Ergebnis;
using buildings::Indexzeile;

namespace {

Indexzeile zeile(int jahr, std::optional<int> quartal, std::optional<double> wert)
{
    return {jahr, quartal, schema::Indexdatum(jahr, quartal), wert};
}

// year 2011, quarters 1/2012 and 2/2012, year 2012 without a value of the base
const std::vector<Indexzeile> kReihe {zeile(2011, std::nullopt, 104.44), zeile(2012, 1, 105.04), zeile(2012, 2, 105.66),
                                      zeile(2012, std::nullopt, std::nullopt), zeile(2012, 4, 106.37)};

} // namespace

TEST(Baupreisindex, RowDatesByQuarterAndYear)
{
    struct Fall {
        std::optional<int> quartal;
        QDate datum;
    };
    const Fall faelle[] = {{1, QDate(2016, 2, 15)},  {2, QDate(2016, 5, 15)},           {3, QDate(2016, 8, 15)},
                           {4, QDate(2016, 11, 15)}, {std::nullopt, QDate(2016, 7, 1)}, {7, QDate(2016, 7, 1)}};
    for (const Fall &f : faelle) {
        EXPECT_EQ(schema::Indexdatum(2016, f.quartal), f.datum);
        EXPECT_TRUE(buildings::Ist_Indexstichtag(f.datum));
    }
    EXPECT_FALSE(buildings::Ist_Indexstichtag(QDate(2016, 5, 16)));
    EXPECT_FALSE(buildings::Ist_Indexstichtag(QDate(2016, 3, 15)));
}

TEST(Baupreisindex, SeriesAndBaseYearsComeFromFixedLists)
{
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen) {
        EXPECT_EQ(schema::Reihe_Aus_Name(schema::Reihenname(r)), r);
        EXPECT_EQ(schema::Reihe_Aus_Tabelle(QLatin1String(schema::Indextabelle(r))), r);
    }
    EXPECT_EQ(schema::Reihe_Aus_Name(QString()), schema::Baupreisindexreihe::Wohngebaeude);
    EXPECT_FALSE(schema::Reihe_Aus_Tabelle(QStringLiteral("GEBAEUDE; DROP TABLE X")).has_value());
    EXPECT_EQ(schema::Basisjahr_Spalte(2010), QStringLiteral("B2010"));
    EXPECT_FALSE(schema::Basisjahr_Spalte(2011).has_value());
    // the dialog's list holds 14 years; 2005 and 2015 have columns but are not offered
    EXPECT_TRUE(buildings::Ist_Listenbasisjahr(1913));
    EXPECT_FALSE(buildings::Ist_Listenbasisjahr(2005));
    EXPECT_FALSE(buildings::Ist_Listenbasisjahr(2015));
}

TEST(Baupreisindex, DeterminationOfTheValuationDate)
{
    struct Fall {
        const char *name;
        QDate stichtag;
        bool letzten_tabellierten;
        std::optional<double> tabelliert, stichtag_wert, vorschlag;
        bool nach_letztem;
    };
    const Fall faelle[] = {
        // exact date: the row of that date, rounded
        {"exakt", QDate(2012, 5, 15), false, 105.66, 105.7, 105.7, false},
        {"exakt mit Einstellung", QDate(2012, 5, 15), true, 105.66, 105.7, 105.7, false},
        // the latest row before the date; the setting keeps it unrounded
        {"dazwischen", QDate(2012, 5, 20), false, 105.66, 105.7, 105.7, false},
        {"dazwischen, letzter tabellierter", QDate(2012, 5, 20), true, 105.66, 105.7, 105.66, false},
        // after the last row: the last value unrounded, not extrapolated
        {"nach der letzten Zeile", QDate(2013, 3, 1), false, 106.37, 99.9, 106.37, true},
        // before the first row, or on a row without a value of the base: no index
        {"vor der ersten Zeile", QDate(2010, 1, 1), false, std::nullopt, 99.9, std::nullopt, false},
        {"Zeile ohne Wert", QDate(2012, 8, 1), false, std::nullopt, 99.9, std::nullopt, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const BPI_Ergebnis e = buildings::Ermittle_Baupreisindex(kReihe, f.stichtag, f.letzten_tabellierten, 99.9);
        EXPECT_EQ(e.Tabelliert, f.tabelliert);
        ASSERT_EQ(e.Stichtag.has_value(), f.stichtag_wert.has_value());
        if (f.stichtag_wert) {
            EXPECT_NEAR(*e.Stichtag, *f.stichtag_wert, 1e-9);
        }
        ASSERT_EQ(e.Vorschlag.has_value(), f.vorschlag.has_value());
        if (f.vorschlag) {
            EXPECT_NEAR(*e.Vorschlag, *f.vorschlag, 1e-9);
        }
        EXPECT_EQ(e.Nach_Letztem_Index, f.nach_letztem);
    }
    EXPECT_EQ(buildings::Letzter_Index_Text(kReihe.back()), QStringLiteral("4.Quartal 2012 = 106,4"));
    EXPECT_EQ(buildings::Letzter_Index_Text(kReihe.front()), QStringLiteral(" 2011 = 104,4"));
    EXPECT_TRUE(buildings::Kein_Index_Meldung(schema::Baupreisindexreihe::Buero, 2010, QDate(2012, 8, 1))
                    .contains(QStringLiteral("01.08.2012")));
}

TEST(Baupreisindex, UnitsAndTheBaseYearTheyBring)
{
    // list: BRI, BGF, WF/NF, uR
    const int berart[] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buildings::Berart_Aus_Listenindex(i), berart[i]);
        EXPECT_EQ(buildings::Einheit_Listenindex(berart[i]), i);
    }
    EXPECT_EQ(buildings::Einheit_Listenindex(std::nullopt), -1);
    EXPECT_EQ(buildings::Basisjahr_Der_Einheit(3), 2000);
    EXPECT_EQ(buildings::Basisjahr_Der_Einheit(0), 1913);
    EXPECT_FALSE(buildings::Basisjahr_Der_Einheit(2).has_value());
    EXPECT_FALSE(buildings::Basisjahr_Der_Einheit(1).has_value());
}

TEST(Sachwertrundung, ThreeLeadingDigitsBeyond32Bits)
{
    struct Fall {
        double wert, gerundet;
    };
    const Fall faelle[] = {
        {123456.78, 123000},  {122500, 122000}, {-12345, -12000}, {5000000000.0, 5e9}, {12345678901.0, 12300000000.0},
        {-3000000000.4, -3e9}};
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(TDM_Gebaeude::Runde_Drei_Stellen(f.wert), f.gerundet) << f.wert;
}

class HerstellungskostenTest : public GebaeudeTest
{
protected:
    double zahl(const char *spalte) { return F(g(), spalte).isNull() ? -1.0 : F(g(), spalte).asFloat(); }
};

TEST_F(HerstellungskostenTest, CostCarriedToTheValuationDateByTheIndexRatio)
{
    oeffnen();
    struct Fall {
        const char *name;
        double basis, index, indexb, menge, zuab;
        int berart;
        double stichtag, ohne, herstellung;
    };
    const Fall faelle[] = {
        // the published example: 1 005 EUR/m2 x 116.5 / 113.7
        {"Beispiel", 1005, 116.5, 113.7, 100, 0, 2, 1029.75, 102975, 102975},
        {"mit Abschlag", 1000, 112.3, 100, 150, -500, 2, 1123, 168450, 167950},
        {"Raumeinheit", 300, 110, 100, 1000, 250.5, 3, 330, 330000, 330250.5},
        {"Basisindex 0", 1000, 112.3, 0, 150, 0, 2, 0, 0, 0},
        // large buildings: no 32-bit limits in the sums
        {"groß", 2500, 150, 100, 1500000, 1e6, 1, 3750, 5625000000.0, 5626000000.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        neuesGebaeude({{"NHK_BASIS", f.basis},
                       {"NHK_BAUPREISINDEX", f.index},
                       {"NHK_BAUPREISINDEXB", f.indexb},
                       {"NHK_BERART", f.berart},
                       {buildings::Mengenspalte(f.berart), f.menge},
                       {"NHK_ZUABSCHL", f.zuab}});
        buildings::Calc_NHK_Stich(g());
        EXPECT_DOUBLE_EQ(zahl("NHK_STICHTAG"), f.stichtag);
        EXPECT_DOUBLE_EQ(zahl("NHK_WERT_O_ZUAB"), f.ohne);
        EXPECT_DOUBLE_EQ(zahl("HERSTELLUNGSWERT"), f.herstellung);
        Post_DataSet(g());
    }
}

TEST_F(HerstellungskostenTest, BuildingMixAreasSharesAndWeightedBase)
{
    oeffnen();
    neuesGebaeude({{"NHK_BERART", 2}, {"FLAECHE", 200}, {"NHK10_BASIS1", 1000}, {"NHK10_BASIS2", 1500}});
    data::Query &n = DM_NHK2010()->IBQuery_NHK_2010();
    ASSERT_TRUE(n.isActive());
    ASSERT_FALSE(n.isEmpty());
    const double menge = buildings::Menge(g());
    EXPECT_DOUBLE_EQ(menge, 200);
    Edit_DataSet(n);
    F(n, "ANTEIL_GESAMTGEBAEUDE").setAsFloat(60);
    buildings::Gebaeudemix_Anteil_Verlassen(n, 1, menge, 50);
    EXPECT_DOUBLE_EQ(F(n, "ANTEIL_GESAMTGEBAEUDE_MIX").asFloat(), 40);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE").asFloat(), 120);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE_MIX").asFloat(), 80);
    buildings::Berechne_Gebaeudemix_NHK(g(), n);
    EXPECT_DOUBLE_EQ(zahl("NHK10_ANTEILWERT1"), 600);
    EXPECT_DOUBLE_EQ(zahl("NHK10_ANTEILWERT2"), 600);
    EXPECT_DOUBLE_EQ(zahl("NHK_BASIS"), 1200);
    // a share above 100 goes back to the value it had
    F(n, "ANTEIL_GESAMTGEBAEUDE").setAsFloat(130);
    buildings::Gebaeudemix_Anteil_Verlassen(n, 1, menge, 60);
    EXPECT_DOUBLE_EQ(F(n, "ANTEIL_GESAMTGEBAEUDE").asFloat(), 60);
    EXPECT_DOUBLE_EQ(F(n, "ANTEIL_GESAMTGEBAEUDE_MIX").asFloat(), 40);
    // an area leaves the rest to the other part; the shares follow
    F(n, "FLAECHE_GESAMTGEBAEUDE_MIX").setAsFloat(50);
    buildings::Gebaeudemix_Flaeche_Verlassen(n, 2, menge, 80);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE").asFloat(), 150);
    EXPECT_DOUBLE_EQ(F(n, "ANTEIL_GESAMTGEBAEUDE").asFloat(), 75);
    EXPECT_DOUBLE_EQ(F(n, "ANTEIL_GESAMTGEBAEUDE_MIX").asFloat(), 25);
    // a larger area than the building goes back
    F(n, "FLAECHE_GESAMTGEBAEUDE").setAsFloat(250);
    buildings::Gebaeudemix_Flaeche_Verlassen(n, 1, menge, 150);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE").asFloat(), 150);
    // a changed quantity re-derives the areas from the shares
    buildings::Pruefe_Gebaeudemix_Flaechen(n, 400);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE").asFloat(), 300);
    EXPECT_DOUBLE_EQ(F(n, "FLAECHE_GESAMTGEBAEUDE_MIX").asFloat(), 100);
    // with the mix on, a changed part value carries into the weighted base at once
    F(n, "FLAG_GEBAEUDEMIX").setAsInteger(1);
    Edit_DataSet(g());
    F(g(), "NHK10_BASIS2").setAsFloat(2000);
    EXPECT_DOUBLE_EQ(zahl("NHK10_ANTEILWERT1"), 750);
    EXPECT_DOUBLE_EQ(zahl("NHK10_ANTEILWERT2"), 500);
    EXPECT_DOUBLE_EQ(zahl("NHK_BASIS"), 1250);
}

TEST_F(HerstellungskostenTest, IndexLookUpsByEnumerationWithABoundDate)
{
    exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (1, 2016, "
                        "2, '15.05.2016', 113.7, NULL)"));
    exec(QStringLiteral("INSERT INTO N_BAUPREISINDEX_BUERO (ID, JAHR, QUARTAL, DATUM, B2010, B2015) VALUES (2, 2016, "
                        "NULL, '01.07.2016', 113.9, 102.3)"));
    oeffnen();
    fb::Database *db = dm->IBDatabase_Quendra;
    fb::Transaction *t = dm->IBTransaction_Edit.get();
    const auto buero = schema::Baupreisindexreihe::Buero;
    const std::vector<Indexzeile> z = buildings::Lese_Indexreihe(db, t, buero, 2010);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Datum, QDate(2016, 5, 15));
    EXPECT_EQ(z[1].Quartal, std::nullopt);
    EXPECT_EQ(z[1].Wert, 113.9);
    // a base year without a column of the list reads no value at all
    for (const Indexzeile &r : buildings::Lese_Indexreihe(db, t, buero, 2015))
        EXPECT_FALSE(r.Wert.has_value());
    EXPECT_EQ(buildings::Letztes_Indexdatum(db, t, buero, QDate(2016, 6, 30)), QDate(2016, 5, 15));
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, buero, 2010, QDate(2016, 5, 15)), 113.7);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, buero, 2015, QDate(2016, 5, 15)), std::nullopt);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, buero, 1999, QDate(2016, 5, 15)), std::nullopt);
    // the other series is another table
    EXPECT_TRUE(buildings::Lese_Indexreihe(db, t, schema::Baupreisindexreihe::Gewerbe, 2010).empty());
}

TEST_F(HerstellungskostenTest, PublishedSeriesFillEmptyTablesOnce)
{
    const QStringList getan = schema::Baupreisindex_Einspielen(*dm->IBDatabase_Quendra);
    EXPECT_EQ(getan.size(), 3);
    EXPECT_TRUE(schema::Baupreisindex_Einspielen(*dm->IBDatabase_Quendra).isEmpty());
    oeffnen();
    fb::Database *db = dm->IBDatabase_Quendra;
    fb::Transaction *t = dm->IBTransaction_Edit.get();
    // the year row sits on 1 July, a quarter row on the 15th of its middle month
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Wohngebaeude, 2010, QDate(2016, 8, 15)),
              113.7);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Wohngebaeude, 2015, QDate(1958, 7, 1)),
              12.5);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Buero, 1995, QDate(2000, 8, 15)), 99.3);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Gewerbe, 2015, QDate(2023, 8, 15)), 163.0);
    // nothing is invented: a quarter that was not published has no row
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD WHERE JAHR = 2020 AND QUARTAL IS NOT NULL"))
                  .toInt(),
              0);
    // base 2010 rebased from base 2015 where it was not published (12,5 * 111,1 / 100)
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Wohngebaeude, 2010, QDate(1958, 7, 1)),
              13.9);
    // and a base neither published nor linked for a date stays empty (the
    // quarter published only on base 1995, without VAT)
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Buero, 1995, QDate(1999, 8, 15)), 98.6);
    EXPECT_EQ(buildings::Lese_Indexwert(db, t, schema::Baupreisindexreihe::Buero, 2010, QDate(1999, 8, 15)),
              std::nullopt);
    // new rows of the index updater continue after the shipped keys
    EXPECT_GE(wert(QStringLiteral("SELECT GEN_ID(G_N_BAUPREISINDEX_STD, 0) FROM RDB$DATABASE")).toInt(),
              wert(QStringLiteral("SELECT MAX(ID) FROM N_BAUPREISINDEX_STD")).toInt());
}
