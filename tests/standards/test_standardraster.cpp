// The grid of the NHK 2010 equipment-standard form: level sums, remainder
// rule, normalised texts, the row-sum check, the weight sets and the checks
// before closing.

#include "standards/nhk2010_standardraster.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::standards;

namespace {

// Builds the grid by hand, without a form or a database. A test calls zeilen first, works on the
// cells, and reads the sums or the messages collected in dialogs.
class RasterTest : public ::testing::Test
{
protected:
    // rows with the weights (percent) and a description in every cell
    void zeilen(std::initializer_list<double> gewichte)
    {
        int r = 0;
        for (double g : gewichte) {
            Rasterzeile &z = raster.Zeilen[r];
            z.Vorhanden = true;
            z.Bezeichnung = QStringLiteral("Teil %1 ").arg(r + 1);
            // The weight is held twice: Tag as a whole number of tenths of a percent (23 becomes
            // 230) and Gewicht as the displayed text "23,0". The name above ends in a blank on
            // purpose of the message test, which expects "Teil 1" without it.
            z.Tag = TStandardraster::Zehntel(g);
            z.Gewicht = TStandardraster::Eine_Stelle(g);
            for (Rasterzelle &c : z.Zellen)
                c.Sichtbar = true;
            ++r;
        }
        // The fields were set directly, so the sums are out of date until this call.
        raster.Calculate();
    }

    QStringList stufentexte() const
    {
        QStringList t;
        for (int k = 1; k <= kStufen; ++k)
            t << raster.Stufentext(k);
        return t;
    }

    // Declared before the grid, so it is constructed earlier and destroyed later than the grid
    // that reports to it.
    test::RecordingDialogs dialogs;
    TStandardraster raster;
};

} // namespace

// With a share of 1,0 a row counts fully on its level: 23 + 15 = 38 on level 3 and 11 on level 4,
// together 49. Toggling the same cell again must remove both the tick and the share.
TEST_F(RasterTest, LevelSumsAndTotalOfTheTicks)
{
    zeilen({23, 15, 11});
    EXPECT_TRUE(raster.Zelle_Umschalten(1, 3)); // the focus goes into the share
    raster.Zelle_Umschalten(2, 3);
    raster.Zelle_Umschalten(3, 4);
    EXPECT_EQ(raster.Zelle(1, 3).Anteil, QStringLiteral("1,0"));
    EXPECT_EQ(stufentexte(), (QStringList {"0,0%", "0,0%", "38,0%", "11,0%", "0,0%"}));
    EXPECT_EQ(raster.Gesamttext(), QStringLiteral("49,0%"));
    // unticking empties the share and takes the row out
    raster.Zelle_Umschalten(3, 4);
    EXPECT_TRUE(raster.Zelle(3, 4).Anteil.isEmpty());
    EXPECT_FALSE(raster.Zelle(3, 4).Haken);
    EXPECT_EQ(raster.Stufentext(4), QStringLiteral("0,0%"));
}

// Row 1 is combined with row 2 and brings row 2's weight, 20, to its level in place of its own 10.
// Row 4 has no following row to take a weight from.
TEST_F(RasterTest, CombinedRowCountsTheNextRowsWholeWeight)
{
    zeilen({10, 20, 5, 7});
    raster.Zeilen[0].Kombiniert = true;
    raster.Zeilen[3].Kombiniert = true; // row 4 cannot be combined: it adds nothing
    raster.Zelle_Umschalten(1, 2);
    raster.Zelle_Umschalten(4, 5);
    raster.Calculate();
    // Gewicht_Stufe counts from 0, so index 1 is level 2 and index 4 is level 5.
    EXPECT_DOUBLE_EQ(raster.Gewicht_Stufe[1], 20.0);
    EXPECT_DOUBLE_EQ(raster.Gewicht_Stufe[4], 0.0);
    // The total is taken over the weights of the rows that are not combined, ticked or not: 20 + 5
    // = 25. Rows 2 and 3 have no tick yet at this point.
    EXPECT_DOUBLE_EQ(raster.Gesamt, 25.0);
    // a combined row needs no tick at closing
    raster.Zelle_Umschalten(2, 1);
    raster.Zelle_Umschalten(3, 1);
    EXPECT_FALSE(raster.Hat_Unbewertete_Zeile());
}

// Entering an empty cell fills in what the row lacks to 1: after 0,3 and 0,5 that is 0,2. A row
// already above 1 gives a negative share, 1 - 1.2 = -0,2, and a full row leaves the cell empty and
// unticked.
TEST_F(RasterTest, RemainderRule)
{
    zeilen({23});
    struct Fall {
        std::array<const char *, kStufen> vorher;
        int stufe;
        const char *erwartet;
        bool haken;
    } faelle[] = {
        {{"", "", "", "", ""}, 2, "1,0", true},        {{"", "0,3", "0,5", "", ""}, 4, "0,2", true},
        {{"", "0,6", "0,6", "", ""}, 1, "-0,2", true}, {{"0,5", "", "0,5", "", ""}, 2, "", false},
        {{"0,3", "", "0,7", "", ""}, 5, "", false},
    };
    for (const Fall &f : faelle) {
        // All five cells are overwritten with a tick that matches the share, so no case depends on
        // the one before it.
        for (int k = 1; k <= kStufen; ++k) {
            Rasterzelle &c = raster.Zelle(1, k);
            c.Anteil = QString::fromUtf8(f.vorher[k - 1]);
            c.Haken = !c.Anteil.isEmpty();
        }
        raster.Anteil_Betreten(1, f.stufe);
        EXPECT_EQ(raster.Zelle(1, f.stufe).Anteil, QString::fromUtf8(f.erwartet)) << f.erwartet;
        EXPECT_EQ(raster.Zelle(1, f.stufe).Haken, f.haken) << f.erwartet;
    }
    // a share already there stays
    raster.Zelle(1, 3).Anteil = QStringLiteral("0,4");
    // The row now holds 0,3 and 0,4, so a remainder of 0,3 would be available; false is returned
    // because the cell is occupied.
    EXPECT_FALSE(raster.Fuelle_Restanteil(1, 3));
    EXPECT_EQ(raster.Zelle(1, 3).Anteil, QStringLiteral("0,4"));
}

// Halves go to the even digit: 0,25 becomes 0,2 and 0,75 becomes 0,8. A whole number without
// decimals stays as typed, and so does text that is no number, except that a leading comma gets
// its 0 first (",x" becomes "0,x").
TEST_F(RasterTest, SharesAreWrittenShortWithOneDecimal)
{
    const std::pair<const char *, const char *> faelle[] = {
        {",5", "0,5"}, {"0,25", "0,2"},  {"0,75", "0,8"}, {"1,0", "1,0"}, {"0,50", "0,5"},
        {"1", "1"},    {"-0,2", "-0,2"}, {"abc", "abc"},  {"", ""},       {",x", "0,x"},
    };
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(TStandardraster::Formatiere_Anteil(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

// 0,6 + 0,6 = 1.2 is reported, and the level sums keep their last valid state while the typed
// value remains for correction. Zeile_ueber_Eins gives the row number counted from 1, or 0 if no
// row is above 1.
TEST_F(RasterTest, RowAboveOneIsReportedAndKeepsTheSums)
{
    zeilen({23});
    raster.Anteil_Uebernehmen(1, 2, QStringLiteral("0,6"));
    const double vorher = raster.Gewicht_Stufe[2];
    EXPECT_FALSE(raster.Anteil_Uebernehmen(1, 3, QStringLiteral("0,6")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Die Gesamtsumme des Gebäudeteils \"Teil 1\" ist größer als 1!"));
    EXPECT_DOUBLE_EQ(raster.Gewicht_Stufe[2], vorher);
    EXPECT_EQ(raster.Zelle(1, 3).Anteil, QStringLiteral("0,6")); // the value stays as typed
    EXPECT_EQ(raster.Zeile_ueber_Eins(), 1);
    raster.Anteil_Uebernehmen(1, 3, QStringLiteral("0,4"));
    EXPECT_EQ(raster.Zeile_ueber_Eins(), 0);
    EXPECT_EQ(raster.Gesamttext(), QStringLiteral("23,0%"));
}

// The cases build on each other: "x" is no number, so Tag must keep the 123 left by "12,34" while
// the text shows what was typed. An empty text sets Tag to 0 and counts as a missing weight.
TEST_F(RasterTest, RowWeightsAreTakenInTenthsOfAPercent)
{
    zeilen({23, 15});
    const std::tuple<const char *, int, const char *> faelle[] = {
        {"11", 110, "11,0"}, {",5", 5, "0,5"}, {"", 0, ""}, {"12,34", 123, "12,3"}, {"x", 123, "x"},
    };
    for (const auto &[text, tag, anzeige] : faelle) {
        raster.Waegungsanteil_Uebernehmen(2, QString::fromUtf8(text));
        EXPECT_EQ(raster.Zeilen[1].Tag, tag) << text;
        EXPECT_EQ(raster.Zeilen[1].Gewicht, QString::fromUtf8(anzeige)) << text;
    }
    raster.Waegungsanteil_Uebernehmen(2, QString());
    EXPECT_TRUE(raster.Hat_Fehlendes_Gewicht());
}

// Row 2 is combined, so both sets must pass over it and its Tag stays 150. The sums follow without
// a separate call to Calculate: level 3 goes from 23 to 20 with the first set.
TEST_F(RasterTest, WeightSetsLeaveHiddenWeightsAndRecomputeTheSums)
{
    zeilen({23, 15, 11});
    raster.Zeilen[1].Kombiniert = true;
    raster.Waegung_SWRL = {20, 10, 30};
    raster.Waegung_Individuell = {21.5, 0, 0};
    raster.Zelle_Umschalten(1, 3);
    raster.Werte_Setzen(false);
    EXPECT_EQ(raster.Zeilen[0].Tag, 200);
    EXPECT_EQ(raster.Zeilen[1].Tag, 150); // hidden: untouched
    EXPECT_EQ(raster.Zeilen[2].Gewicht, QStringLiteral("30,0"));
    EXPECT_EQ(raster.Stufentext(3), QStringLiteral("20,0%"));
    raster.Werte_Setzen(true);
    EXPECT_EQ(raster.Zeilen[0].Gewicht, QStringLiteral("21,5"));
    EXPECT_EQ(raster.Zeilen[2].Tag, 0);
    // 21.5 from row 1 and 0 from row 3; the 15 of the combined row 2 is not part of the total.
    EXPECT_EQ(raster.Gesamttext(), QStringLiteral("21,5%"));
    raster.Anteile_Loeschen();
    EXPECT_FALSE(raster.Zelle(1, 3).Haken);
    EXPECT_EQ(raster.Stufentext(3), QStringLiteral("0,0%"));
    EXPECT_TRUE(raster.Hat_Unbewertete_Zeile());
}

// Neither a click nor entering the share field may change a cell. The second case matters because
// entering normally fills in the remainder.
TEST_F(RasterTest, ReadOnlyGridIgnoresClicks)
{
    zeilen({23});
    raster.Aenderbar = false;
    EXPECT_FALSE(raster.Zelle_Umschalten(1, 1));
    raster.Anteil_Betreten(1, 1);
    EXPECT_FALSE(raster.Zelle(1, 1).Haken);
    EXPECT_TRUE(raster.Zelle(1, 1).Anteil.isEmpty());
}
