// The shipped building price index series on base 2010: every year and
// quarter of 2010 to 2024 against the published figures, the rebasing by the
// link factor, and a schema update that brings an existing database's
// delivered rows up to date without touching the office's own.

#include "schema/baupreisindex_daten.h"
#include "tests/schema/abfragen.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <optional>

using namespace qz;
using schema::Baupreisindexreihe;

namespace {

const Baupreisindexreihe W = Baupreisindexreihe::Wohngebaeude;
const Baupreisindexreihe B = Baupreisindexreihe::Buero;
const Baupreisindexreihe G = Baupreisindexreihe::Gewerbe;

// A published row of 2010 to 2024: its value on base 2015 (0: none
// published) and the value on base 2010 the table must hold: the published
// one where there is one, else the base-2015 figure times the base year
// 2015's published average on base 2010 (111,1 / 111,4 / 111,5) / 100,
// rounded half up to one decimal.
struct bpi_Fall {
    Baupreisindexreihe reihe;
    int jahr;
    int quartal; // 0: the whole year
    double b2015;
    double b2010;
};

const bpi_Fall kFaelle[] = {
    // residential buildings (the series of the NHK 2010 cost approach)
    {W, 2010, 0, 90.1, 100.0}, // the base year itself
    {W, 2011, 0, 92.5, 102.8},
    {W, 2012, 0, 94.9, 105.4},
    {W, 2013, 0, 96.8, 107.5},
    {W, 2013, 1, 0, 106.8},
    {W, 2014, 0, 98.5, 109.4},
    {W, 2015, 0, 100.0, 111.1},
    {W, 2015, 2, 0, 110.9},
    {W, 2015, 3, 0, 111.4},
    {W, 2015, 4, 0, 111.6},
    {W, 2016, 0, 102.1, 113.4},
    {W, 2016, 1, 0, 112.5},
    {W, 2016, 2, 0, 113.2},
    {W, 2016, 3, 0, 113.7},
    {W, 2016, 4, 0, 114.1},
    {W, 2017, 0, 105.3, 117.0},
    {W, 2017, 3, 0, 117.2},
    {W, 2018, 0, 109.9, 122.1},
    {W, 2018, 1, 0, 120.0},
    {W, 2018, 2, 109.2, 121.2}, // published on both bases: the published one (rebased 121,3)
    {W, 2019, 0, 114.6, 127.3},
    {W, 2019, 1, 113.4, 126.0},
    {W, 2020, 0, 116.4, 129.3},
    {W, 2021, 0, 127.0, 141.1},
    {W, 2022, 0, 147.8, 164.2},
    {W, 2022, 1, 138.1, 153.4},
    {W, 2022, 2, 147.2, 163.5},
    {W, 2022, 3, 151.0, 167.8},
    {W, 2022, 4, 154.7, 171.9},
    {W, 2023, 1, 158.9, 176.5},
    {W, 2023, 2, 160.2, 178.0},
    {W, 2023, 3, 160.6, 178.4},
    {W, 2024, 1, 163.3, 181.4},
    {W, 2024, 4, 0, 184.7}, // published on base 2021 and rebased by the Berlin committee
    // office buildings
    {B, 2010, 0, 89.8, 100.0},
    {B, 2011, 0, 92.5, 103.0},
    {B, 2012, 0, 94.8, 105.5}, // published (rebased 105,6)
    {B, 2013, 0, 96.7, 107.6}, // published (rebased 107,7)
    {B, 2014, 0, 98.4, 109.6},
    {B, 2015, 0, 100.0, 111.4},
    {B, 2015, 2, 0, 111.2},
    {B, 2015, 3, 0, 111.7},
    {B, 2015, 4, 0, 112.0},
    {B, 2016, 0, 102.2, 113.9},
    {B, 2016, 1, 0, 112.9},
    {B, 2016, 2, 0, 113.7},
    {B, 2016, 3, 0, 114.2},
    {B, 2016, 4, 0, 114.6},
    {B, 2017, 0, 105.5, 117.5},
    {B, 2017, 3, 0, 117.9},
    {B, 2018, 0, 110.2, 122.8},
    {B, 2018, 1, 0, 120.8},
    {B, 2018, 2, 0, 121.8},
    {B, 2019, 0, 115.0, 128.1},
    {B, 2019, 1, 113.7, 126.7},
    {B, 2020, 0, 116.8, 130.1},
    {B, 2021, 0, 127.5, 142.0},
    {B, 2022, 0, 149.9, 167.0},
    {B, 2022, 1, 139.7, 155.6},
    {B, 2022, 2, 149.2, 166.2},
    {B, 2022, 3, 153.4, 170.9},
    {B, 2022, 4, 157.2, 175.1},
    {B, 2023, 1, 161.3, 179.7},
    {B, 2023, 2, 162.6, 181.1},
    {B, 2023, 3, 163.2, 181.8},
    // commercial operating buildings
    {G, 2010, 0, 89.7, 100.0},
    {G, 2011, 0, 92.5, 103.1},
    {G, 2012, 0, 94.8, 105.8}, // published (rebased 105,7)
    {G, 2013, 0, 96.6, 107.8}, // published (rebased 107,7)
    {G, 2014, 0, 98.4, 109.7},
    {G, 2015, 0, 100.0, 111.5},
    {G, 2015, 2, 0, 111.3},
    {G, 2015, 3, 0, 111.8},
    {G, 2015, 4, 0, 112.0},
    {G, 2016, 0, 102.1, 113.7}, // published (rebased 113,8)
    {G, 2016, 1, 0, 112.8},
    {G, 2016, 2, 0, 113.5},
    {G, 2016, 3, 0, 114.1},
    {G, 2017, 0, 105.5, 117.6},
    {G, 2017, 3, 0, 117.9},
    {G, 2018, 0, 110.2, 122.9},
    {G, 2018, 1, 0, 120.8},
    {G, 2018, 2, 0, 121.9},
    {G, 2019, 0, 115.1, 128.3},
    {G, 2019, 1, 113.9, 127.0},
    {G, 2020, 0, 116.9, 130.3},
    {G, 2021, 0, 128.1, 142.8},
    {G, 2022, 0, 150.6, 167.9},
    {G, 2022, 1, 140.0, 156.1},
    {G, 2022, 2, 150.4, 167.7},
    {G, 2022, 3, 154.2, 171.9},
    {G, 2022, 4, 157.7, 175.8},
    {G, 2023, 1, 161.6, 180.2},
    {G, 2023, 2, 162.5, 181.2},
    {G, 2023, 3, 163.0, 181.7},
};

QString bpi_Name(Baupreisindexreihe r, int jahr, std::optional<int> quartal)
{
    return schema::Reihenname(r) + QStringLiteral(" ") + schema::Zeilenname(jahr, quartal);
}

std::optional<int> bpi_Quartal(int q)
{
    return q == 0 ? std::nullopt : std::optional<int>(q);
}

} // namespace

TEST(Baupreisindex, Basis2010Von2010Bis2024AusDenVeroeffentlichtenZahlen)
{
    QSet<QString> erwartet;
    for (const bpi_Fall &f : kFaelle) {
        const QString name = bpi_Name(f.reihe, f.jahr, bpi_Quartal(f.quartal));
        erwartet.insert(name);
        const std::vector<schema::Baupreisindexzeile> &reihe = schema::Baupreisindex_Lieferung(f.reihe);
        const auto z = std::find_if(reihe.begin(), reihe.end(), [&](const schema::Baupreisindexzeile &r) {
            return r.jahr == f.jahr && r.quartal == bpi_Quartal(f.quartal);
        });
        ASSERT_NE(z, reihe.end()) << name.toStdString();
        EXPECT_EQ(z->datum, schema::Indexdatum(f.jahr, bpi_Quartal(f.quartal))) << name.toStdString();
        if (f.b2015 != 0)
            EXPECT_DOUBLE_EQ(z->werte.value(QStringLiteral("B2015")), f.b2015) << name.toStdString();
        else
            EXPECT_FALSE(z->werte.contains(QStringLiteral("B2015"))) << name.toStdString();
        EXPECT_DOUBLE_EQ(z->werte.value(QStringLiteral("B2010"), -1), f.b2010) << name.toStdString();
    }
    // no quarter of these years beyond the published ones, and every row of
    // the whole series with a value on base 2015 has one on base 2010
    for (Baupreisindexreihe r : schema::kBaupreisindexreihen)
        for (const schema::Baupreisindexzeile &z : schema::Baupreisindex_Lieferung(r)) {
            const QString name = bpi_Name(r, z.jahr, z.quartal);
            if (z.jahr >= 2010)
                EXPECT_TRUE(erwartet.contains(name)) << name.toStdString();
            if (z.werte.contains(QStringLiteral("B2015")))
                EXPECT_TRUE(z.werte.contains(QStringLiteral("B2010"))) << name.toStdString();
        }
}

// The rebasing of the file reader: which dates get a base-2010 value and how
// it is rounded.
TEST(Baupreisindex, UmbasierungMitDemVerkettungsfaktor)
{
    const QString wohn = QStringLiteral("jahr;quartal;wert;basis\n"
                                        "2015;;100.0;2015=100\n"
                                        "2015;;133.2;2010=100\n" // the link factor of base 2015
                                        "2017;;87.5;2015=100\n"
                                        "2018;2;109.2;2015=100\n"
                                        "2018;2;121.2;2010=100\n"
                                        "2024;4;130.8;2021=100\n"
                                        "2023;4;128.0;2021=100\n"
                                        "2021;;127.0;2015=100\n"
                                        "1995;;60.0;2015=100\n"
                                        "1995;;100.0;1995=100\n"
                                        "1999;3;98.6;1995=100\n");
    const std::vector<schema::Baupreisindexzeile> z = schema::Baupreisindex_Lesen(wohn, QString()).value(W);
    const struct {
        int jahr, quartal;
        std::optional<double> b2010;
    } faelle[] = {
        // 87,5 * 133,2 / 100 = 116,55 exactly: half up (in binary fractions 116,549999...)
        {2017, 0, 116.6},
        // a published value stays
        {2018, 2, 121.2},
        {2015, 0, 133.2},
        // base 2021 linked through its year rebased from base 2015:
        // 127 * 133,2 / 100 = 169,164 -> 169,2; 130,8 * 169,2 / 100 = 221,3136
        {2021, 0, 169.2},
        {2024, 4, 221.3},
        {2023, 4, 216.6},
        // an earlier base links nothing, though its year is rebased
        {1995, 0, 79.9},
        {1999, 3, std::nullopt},
    };
    ASSERT_EQ(z.size(), std::size(faelle));
    for (const auto &f : faelle) {
        const auto r = std::find_if(z.begin(), z.end(), [&](const schema::Baupreisindexzeile &x) {
            return x.jahr == f.jahr && x.quartal == bpi_Quartal(f.quartal);
        });
        ASSERT_NE(r, z.end()) << f.jahr;
        if (f.b2010)
            EXPECT_DOUBLE_EQ(r->werte.value(QStringLiteral("B2010"), -1), *f.b2010) << f.jahr;
        else
            EXPECT_FALSE(r->werte.contains(QStringLiteral("B2010"))) << f.jahr;
        // a base without a column is not kept
        EXPECT_FALSE(r->werte.contains(QStringLiteral("B2021"))) << f.jahr;
    }
}

namespace {

// A main database whose index tables were filled before the base 2010 was
// rebased and before deliveries were recorded, as older installations are.
class BaupreisindexBestand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            fb::Transaction t(db.get());
            t.start();
            for (Baupreisindexreihe r : schema::kBaupreisindexreihen)
                schema::Baupreisindex_Schreiben(*db, t, r);
            t.commit();
        }
        for (const char *tabelle : {"N_BAUPREISINDEX_STD", "N_BAUPREISINDEX_BUERO", "N_BAUPREISINDEX_GEWERBE"})
            test::run(*db, QStringLiteral("UPDATE %1 SET B2010 = NULL WHERE B2015 IS NOT NULL AND JAHR <> 2012 AND "
                                          "JAHR <> 2013 AND JAHR <> 2014 AND JAHR <> 2015 AND JAHR <> 2016")
                               .arg(QLatin1String(tabelle)));
    }
    QVariant b2010(int jahr, const char *quartal = "IS NULL")
    {
        return test::scalar(*db, QStringLiteral("SELECT B2010 FROM N_BAUPREISINDEX_STD WHERE JAHR = %1 AND QUARTAL %2")
                                     .arg(jahr)
                                     .arg(QLatin1String(quartal)));
    }
    int zeilen(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return test::scalar(*db, QStringLiteral("SELECT COUNT(*) FROM N_BAUPREISINDEX_STD WHERE ") + bedingung).toInt();
    }

    test::TestDatabase datenbank;
    std::unique_ptr<fb::Database> db = datenbank.attach();
};

} // namespace

TEST_F(BaupreisindexBestand, AktualisierungErgaenztGelieferteZeilenUndLaesstDieDesAmtes)
{
    ASSERT_TRUE(b2010(2019).isNull());
    // the office changed 2020, entered a quarter of its own and deleted a delivered one
    test::run(*db, QStringLiteral("UPDATE N_BAUPREISINDEX_STD SET B2015 = 116.5 WHERE JAHR = 2020"));
    test::run(*db, QStringLiteral("INSERT INTO N_BAUPREISINDEX_STD (ID, JAHR, QUARTAL, DATUM, B2015) VALUES (500, "
                                  "2021, 2, '2021-05-15', 125.0)"));
    test::run(*db, QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE JAHR = 2022 AND QUARTAL = 1"));
    const int vorher = zeilen();

    const QStringList getan = schema::Baupreisindex_Einspielen(*db);
    ASSERT_EQ(getan.size(), 3);
    EXPECT_TRUE(getan.first().startsWith(QStringLiteral("Daten: Baupreisindex Wohngebäude insgesamt: ")))
        << getan.first().toStdString();
    EXPECT_TRUE(getan.first().endsWith(QStringLiteral(" ergänzt, 0 Zeilen neu"))) << getan.first().toStdString();
    // delivered rows as delivered get the rebased base 2010
    EXPECT_DOUBLE_EQ(b2010(2010).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(b2010(2011).toDouble(), 102.8);
    EXPECT_DOUBLE_EQ(b2010(2019).toDouble(), 127.3);
    EXPECT_DOUBLE_EQ(b2010(2024, "= 1").toDouble(), 181.4);
    EXPECT_DOUBLE_EQ(b2010(1958).toDouble(), 13.9);
    // the office's rows stay as they are, the deleted one stays deleted
    EXPECT_TRUE(b2010(2020).isNull());
    EXPECT_DOUBLE_EQ(
        test::scalar(*db, QStringLiteral("SELECT B2015 FROM N_BAUPREISINDEX_STD WHERE JAHR = 2020")).toDouble(), 116.5);
    EXPECT_TRUE(b2010(2021, "= 2").isNull());
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(zeilen(QStringLiteral("JAHR = 2022 AND QUARTAL = 1")), 0);

    // a second run changes nothing
    EXPECT_TRUE(schema::Baupreisindex_Einspielen(*db).isEmpty());

    // now that deliveries are recorded: a deleted row stays deleted, a date
    // never delivered before is written under a new key
    test::run(*db, QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE JAHR = 2023 AND QUARTAL = 1"));
    test::run(*db, QStringLiteral("DELETE FROM N_BAUPREISINDEX_STD WHERE JAHR = 2023 AND QUARTAL = 2"));
    test::run(*db, QStringLiteral("DELETE FROM GELIEFERTE_ZEILEN WHERE TABELLE = 'N_BAUPREISINDEX_STD' AND "
                                  "SCHLUESSEL = 20230515"));
    EXPECT_EQ(
        schema::Baupreisindex_Einspielen(*db),
        QStringList {QStringLiteral("Daten: Baupreisindex Wohngebäude insgesamt: 0 Zeilen ergänzt, 1 Zeile neu")});
    EXPECT_EQ(zeilen(QStringLiteral("JAHR = 2023 AND QUARTAL = 1")), 0);
    EXPECT_DOUBLE_EQ(b2010(2023, "= 2").toDouble(), 178.0);
    EXPECT_EQ(test::scalar(*db, QStringLiteral("SELECT ID FROM N_BAUPREISINDEX_STD WHERE JAHR = 2023 AND QUARTAL = 2"))
                  .toInt(),
              501);
    EXPECT_TRUE(schema::Baupreisindex_Einspielen(*db).isEmpty());
}
