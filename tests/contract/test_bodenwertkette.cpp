// The chain of factors of the land value of a built-up plot.

#include "contract/bodenwertkette.h"
#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace qz::contract;
using qz::data::FieldType;
using qz::data::MemoryDataSet;

// Checks the land value calculation and its location factor on a one-row in-memory dataset. Each
// case lists column values to write first; bwAnlegen builds the row with the adjustment and its
// rows ticked, then applies that list. The calculation under test works on the dataset itself, and
// the test reads the results back from its fields. This quiet NaN stands for an empty field
// throughout: as an input it clears the column, as an expected location factor it demands null.
constexpr double kLeerBw = std::numeric_limits<double>::quiet_NaN();

// bwAnlegen defines each name as a Float field, the flag columns included, although those are
// filled through setAsInteger.
const char *const kBwSpalten[] = {"BRW_WERT",
                                  "BRW_NICHTENTHBEITR",
                                  "BRW_BAFREI",
                                  "BW_ANPASSUNG_FLAG",
                                  "BW_ANP_LZK_WERT",
                                  "BW_BA_ZUST_FREI",
                                  "BW_ANP_ZEIT_FLAG",
                                  "BW_ANP_LAGE_FLAG",
                                  "BW_ANP_BAULNUTZ_FLAG",
                                  "BW_ANP_GFZ_FLAG",
                                  "BW_ANP_GRZ_FLAG",
                                  "BW_ANP_FLAECHE_FLAG",
                                  "BW_ANP_BAUWEISE_FLAG",
                                  "BW_ANP_GRDSTFORM_FLAG",
                                  "BW_ANP_ZEIT_FAKT",
                                  "BW_ANP_LAGE_FAKT",
                                  "BW_ANP_BAULNUTZ_FAKT",
                                  "BW_ANP_GFZ_FAKT",
                                  "BW_ANP_GRZ_FAKT",
                                  "BW_ANP_FLAECHE_FAKT",
                                  "BW_ANP_BAUWEISE_FAKT",
                                  "GRDST_ZUSCHNITT_FAKT",
                                  "LAGE_RELATIV_FAKT",
                                  "LAGE_HIMMEL_FAKT",
                                  "LAGE_ERSCHLIESS_FAKT",
                                  "LAGE_SONSTIGE_FAKT"};

struct BwFall {
    const char *name;
    // Written in list order, so a column named twice ends with its last value.
    std::vector<std::pair<const char *, double>> vorher;
    // Only the columns listed here are checked, and each must be non-null.
    std::vector<std::pair<const char *, double>> nachher;
};

// BRW 200 + 10 contributions; time 1.104, location 1.1, kind of use 0.95,
// GFZ 1.2, plot shape 0.9 (all rows ticked unless a case says otherwise).
const std::vector<std::pair<const char *, double>> kBwGrund = {
    {"BRW_WERT", 200},
    {"BRW_NICHTENTHBEITR", 10},
    {"BW_ANP_ZEIT_FAKT", 1.104},
    {"BW_ANP_LAGE_FAKT", 1.1},
    {"BW_ANP_BAULNUTZ_FAKT", 0.95},
    {"BW_ANP_GFZ_FAKT", 1.2},
    {"GRDST_ZUSCHNITT_FAKT", 0.9},
    {"BW_ANP_LZK_WERT", 77},
};

std::vector<std::pair<const char *, double>> bwMit(std::vector<std::pair<const char *, double>> w)
{
    auto r = kBwGrund;
    // Appending instead of replacing is enough: the base value is written first and the case's
    // value then overwrites it.
    r.insert(r.end(), w.begin(), w.end());
    return r;
}

// Worked through for AlleZeilen: the level keeps 1.104 and gives 242.2728, while the value uses
// 1.10 and gives 260.7066, so 260.71. Without the shape factor 0.9 it stays at 289.674, so 289.67.
// Without the time row, 219.45 * 1.2 * 0.9 = 237.006, so 237.01.
const BwFall kBwFaelle[] = {
    // not adjusting: the land value is BRW_BAFREI, the level untouched
    {"OhneAnpassung",
     bwMit({{"BW_ANPASSUNG_FLAG", 0}}),
     {{"BRW_BAFREI", 210}, {"BW_BA_ZUST_FREI", 210}, {"BW_ANP_LZK_WERT", 77}}},
    // level: 210 * 1.104 * 1.1 * 0.95 unrounded; value: 210 * 1.10 * 1.1 * 0.95 * 1.2 * 0.9 rounded
    {"AlleZeilen", bwMit({}), {{"BW_ANP_LZK_WERT", 210 * 1.104 * 1.1 * 0.95}, {"BW_BA_ZUST_FREI", 260.71}}},
    {"LeererFaktorFaelltWeg", bwMit({{"GRDST_ZUSCHNITT_FAKT", kLeerBw}}), {{"BW_BA_ZUST_FREI", 289.67}}},
    {"FaktorNullGibtNull", bwMit({{"BW_ANP_BAULNUTZ_FAKT", 0}}), {{"BW_ANP_LZK_WERT", 0}, {"BW_BA_ZUST_FREI", 0}}},
    {"ZeileAbgewaehlt",
     bwMit({{"BW_ANP_ZEIT_FLAG", 0}}),
     {{"BW_ANP_LZK_WERT", 210 * 1.1 * 0.95}, {"BW_BA_ZUST_FREI", 237.01}}},
};

void bwAnlegen(MemoryDataSet &ds, const std::vector<std::pair<const char *, double>> &werte)
{
    for (const char *s : kBwSpalten)
        ds.addFieldDef(QString::fromLatin1(s), FieldType::Float);
    ds.open();
    ds.append();
    // The ticks come before the case's values, so that a case can untick a row or switch off the
    // adjustment with a 0.
    for (int i = 0; i < kBodenwertzeilen; ++i)
        ds.fieldByName(QString::fromLatin1(Bodenwert_Flagspalte(static_cast<Bodenwertzeile>(i)))).setAsInteger(1);
    ds.fieldByName(QStringLiteral("BW_ANPASSUNG_FLAG")).setAsInteger(1);
    for (const auto &[feld, wert] : werte) {
        // NaN compares unequal to everything, itself included, hence isnan.
        if (std::isnan(wert))
            ds.fieldByName(QString::fromLatin1(feld)).clear();
        else
            ds.fieldByName(QString::fromLatin1(feld)).setAsFloat(wert);
    }
    ds.post();
}

class Bodenwertkette : public ::testing::TestWithParam<BwFall>
{ };

TEST_P(Bodenwertkette, Kette)
{
    MemoryDataSet ds;
    bwAnlegen(ds, GetParam().vorher);
    Berechne_Bodenwert(ds, Bodenwert_Auswahl_aus(ds));
    for (const auto &[feld, soll] : GetParam().nachher) {
        const qz::data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
        // Stops the case at an empty field, before its number is read.
        ASSERT_FALSE(f.isNull()) << feld;
        // The tolerance is tight enough to tell the unrounded level 242.2728 from a rounded
        // 242.27.
        EXPECT_NEAR(f.asFloat(), soll, 1e-9) << feld;
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Bodenwertkette, ::testing::ValuesIn(kBwFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BodenwertketteLage, LagefaktorAusTeilfaktoren)
{
    struct Fall {
        std::vector<std::pair<const char *, double>> teile;
        double soll;
    };
    // Nothing entered, or zeros alone, leaves the factor empty. Entered parts multiply, 1.2 * 0.9
    // = 1.08, and a zero beside a non-zero part counts, giving 0.
    const Fall faelle[] = {{{}, kLeerBw},
                           {{{"LAGE_RELATIV_FAKT", 0}, {"LAGE_HIMMEL_FAKT", 0}}, kLeerBw},
                           {{{"LAGE_RELATIV_FAKT", 1.1}}, 1.1},
                           {{{"LAGE_RELATIV_FAKT", 1.2}, {"LAGE_HIMMEL_FAKT", 0.9}}, 1.08},
                           {{{"LAGE_RELATIV_FAKT", 1.1}, {"LAGE_HIMMEL_FAKT", 0}}, 0}};
    for (const Fall &f : faelle) {
        MemoryDataSet ds;
        auto werte = f.teile;
        // A stale 7 is preset, so a factor that is not overwritten or cleared fails the case.
        werte.emplace_back("BW_ANP_LAGE_FAKT", 7.0);
        bwAnlegen(ds, werte);
        Berechne_Lagefaktor_Bodenwert(ds);
        const qz::data::Field &lage = ds.fieldByName(QStringLiteral("BW_ANP_LAGE_FAKT"));
        if (std::isnan(f.soll)) {
            EXPECT_TRUE(lage.isNull());
        } else {
            EXPECT_NEAR(lage.asFloat(), f.soll, 1e-9);
        }
    }
}

TEST(BodenwertketteLage, AuswahlHinUndZurueck)
{
    MemoryDataSet ds;
    // Each row starts ticked, so a row unticked in the selection matches only if the write stores
    // it.
    bwAnlegen(ds, {});
    Bodenwert_Auswahl a;
    a.Anpassen = true;
    a.Zeilen[static_cast<int>(Bodenwertzeile::GRZ)] = true;
    // bwAnlegen has posted the row, so it is put back into edit mode for the write; the selection
    // is then read back without a post in between.
    ds.edit();
    Bodenwert_Auswahl_Schreiben(ds, a);
    const Bodenwert_Auswahl b = Bodenwert_Auswahl_aus(ds);
    EXPECT_TRUE(b.Anpassen);
    EXPECT_EQ(b.Zeilen, a.Zeilen);
}

} // namespace
