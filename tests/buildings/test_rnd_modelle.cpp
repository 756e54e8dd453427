// The four remaining-life models on their worked cases and at the edges of
// their bands, the storing rule of RND and RND_OLD, and the published
// coefficient and grade tables compiled in from schema/data.

#include "buildings/rnd_modelle.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz::buildings::rnd;

namespace {

// Builds an input with the points method switched on; the fields not set here keep the defaults of
// Eingabe, and tests that need another switch change it afterwards.
Eingabe mitPunkten(int GND, int A, double P)
{
    Eingabe e;
    e.GND = GND;
    e.Alter = A;
    e.Punkte = P;
    e.Punktraster = true;
    return e;
}

} // namespace

TEST(RndModelle, AgvgaWorkedCasesAndEdges)
{
    struct Fall {
        int GND, A;
        double P;
        double R; // expected before rounding
        int gespeichert;
        int meldungen;
    };
    // GND 45 has no curves of its own and takes the mean of its neighbours: (13.8995 + 22.0) / 2 =
    // 17.94975, stored as 18. An age above GND is cut to GND before the curve is read and adds one
    // message.
    const Fall faelle[] = {
        {100, 50, 8, 50.5996, 51, 0}, // curve 3 of GND 100
        {45, 30, 8, 17.95, 18, 0}, // half of the decades 40 and 50
        {50, 30, 8, RND_Tabelle(50, 8, 30), Runde(RND_Tabelle(50, 8, 30)), 0}, // a decade itself
        {80, 50, 0.4, 30, 30, 0}, // 0.4 rounds to 0 points: GND - age
        {25, 10, 8, 15, 15, 0}, // below 30: GND - age
        {100, 110, 8, RND_Tabelle(100, 8, 100), Runde(RND_Tabelle(100, 8, 100)), 1}, // age above GND
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.GND << "/" << f.A << "/" << f.P);
        Hinweise h;
        const Ergebnis r = Berechne_AGVGA(mitPunkten(f.GND, f.A, f.P), h);
        EXPECT_NEAR(r.R, f.R, 1e-3);
        EXPECT_EQ(Runde(r.R), f.gespeichert);
        EXPECT_EQ(r.Meldungen.size(), f.meldungen);
        EXPECT_EQ(r.Art, Speicherung::Posten);
        // The preliminary value is plain GND - age and stops at 0: 100 - 110 gives 0, although the
        // curve still yields a result for that case.
        EXPECT_EQ(r.Vorlaeufig, std::max(f.GND - f.A, 0));
    }
}

// The first evaluation sets the flag of its band and stays silent; the second finds the flag set,
// shows the message and clears it, so a third would be silent again.
TEST(RndModelle, AgvgaTooYoungShowsItsMessageAtEverySecondEvaluation)
{
    struct Band {
        int GND, A;
        // Points to the member of Hinweise that the band is expected to toggle, so one loop body
        // can check three different flags.
        bool Hinweise::*schalter;
    };
    // The cases sit at the band edges: 31 already shares the flag of 40, and 41 that of 100. Ages
    // 9, 14 and 19 are the highest tried that still count as too young.
    for (const Band &b :
         {Band {30, 9, &Hinweise::GND30}, Band {40, 14, &Hinweise::GND40}, Band {31, 14, &Hinweise::GND40},
          Band {100, 19, &Hinweise::GND100}, Band {41, 19, &Hinweise::GND100}}) {
        SCOPED_TRACE(b.GND);
        // The flag lives in the caller's object, so both evaluations must share one Hinweise,
        // while each band needs a fresh one to start silent.
        Hinweise h;
        const Ergebnis erst = Berechne_AGVGA(mitPunkten(b.GND, b.A, 5), h);
        EXPECT_TRUE(erst.Meldungen.isEmpty());
        EXPECT_EQ(erst.R, b.GND - b.A);
        EXPECT_EQ(erst.Art, Speicherung::Ohne_Posten);
        EXPECT_TRUE(h.*b.schalter);
        const Ergebnis zweit = Berechne_AGVGA(mitPunkten(b.GND, b.A, 5), h);
        ASSERT_EQ(zweit.Meldungen.size(), 1);
        EXPECT_TRUE(zweit.Meldungen[0].startsWith(QStringLiteral("Das angegebene Gebäudealter ist zu gering")));
        EXPECT_FALSE(h.*b.schalter);
    }
    // one year older leaves the band: the curves apply
    Hinweise h;
    EXPECT_EQ(Berechne_AGVGA(mitPunkten(30, 10, 5), h).Art, Speicherung::Posten);
    EXPECT_EQ(Berechne_AGVGA(mitPunkten(100, 20, 5), h).Art, Speicherung::Posten);
    EXPECT_FALSE(h.GND30 || h.GND40 || h.GND100);
}

// At GND 100 an age of 15 would be too young and give GND - age. A GND above 100 skips that test,
// so the curve is read and GND100 stays unset.
TEST(RndModelle, AgvgaAbove100WarnsAndComputesWith100WithoutTheAgeTest)
{
    Hinweise h;
    const Ergebnis r = Berechne_AGVGA(mitPunkten(120, 15, 8), h);
    ASSERT_EQ(r.Meldungen.size(), 1);
    EXPECT_TRUE(r.Meldungen[0].startsWith(QStringLiteral("Sie haben eine GND von mehr als 100 Jahren")));
    EXPECT_DOUBLE_EQ(r.R, RND_Tabelle(100, 8, 15));
    // The preliminary value keeps the GND as entered, 120 - 15, although the curve is read with
    // 100.
    EXPECT_EQ(r.Vorlaeufig, 105);
    EXPECT_FALSE(h.GND100);
}

TEST(RndModelle, AgvgaCurveValueByPointBand)
{
    // the points bands of a table: single curves and whole-number means
    auto K = [](int nr) { return RND_Tabelle(100, std::array {0, 3, 8, 12, 17}[nr - 1], 40); };
    struct Fall {
        int P;
        double T;
    };
    // Counts between two curves take the mean of both, rounded to a whole number, while a single
    // curve is returned unrounded. Outside 0 to 20 points there is no curve and the result is 0.
    const Fall faelle[] = {{0, K(1)},
                           {1, std::nearbyint((K(1) + K(2)) / 2)},
                           {2, std::nearbyint((K(1) + K(2)) / 2)},
                           {4, K(2)},
                           {6, std::nearbyint((K(2) + K(3)) / 2)},
                           {7, K(3)},
                           {9, K(3)},
                           {10, std::nearbyint((K(3) + K(4)) / 2)},
                           {14, K(4)},
                           {15, std::nearbyint((K(4) + K(5)) / 2)},
                           {20, K(5)},
                           {21, 0},
                           {-1, 0}};
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(RND_Tabelle(100, f.P, 40), f.T) << f.P;
    EXPECT_NEAR(RND_Tabelle(100, 8, 50), 50.5996, 1e-4);
    EXPECT_NEAR(RND_Tabelle(40, 8, 30), 13.8995, 1e-4);
    EXPECT_NEAR(RND_Tabelle(50, 8, 30), 22.0, 1e-9);
    // The table function knows whole decades only and returns 0 for 45; the mean of 40 and 50 is
    // formed in Berechne_AGVGA.
    EXPECT_EQ(RND_Tabelle(45, 8, 30), 0);
    EXPECT_EQ(Potenz(7, 3), 343);
    EXPECT_EQ(Potenz(7, 0), 0);
}

// The curve is a * age * age / GND - b * age + c * GND, used from a relative age that depends on
// the points; below it GND - age applies.
TEST(RndModelle, SachwertrichtlinieWorkedCasesAndThresholds)
{
    struct Fall {
        int GND, A;
        double P, R;
        Speicherung art;
    };
    // At exactly 60 % row 1 gives 36 - 126 + 122 = 32, the same as 80 - 48, so the curve joins the
    // straight line without a jump. With no points the remaining years decide: 70 left is stored
    // without an item, 15 left goes through row 1.
    const Fall faelle[] = {
        {100, 70, 6, 42.105, Speicherung::Posten},
        {80, 50, 1, 1.25 * 2500 / 80 - 2.625 * 50 + 1.525 * 80, Speicherung::Posten}, // 62.5 % >= 60: row 1
        {80, 48, 1, 1.25 * 48 * 48 / 80 - 2.625 * 48 + 1.525 * 80, Speicherung::Posten}, // exactly 60 %
        {80, 40, 1, 40, Speicherung::Posten}, // 50 %: GND - age
        {100, 30, 0, 70, Speicherung::Ohne_Posten}, // no points, V >= 20
        {100, 85, 0, 1.25 * 85 * 85 / 100 - 2.625 * 85 + 152.5, Speicherung::Posten}, // V < 20
        {100, 50, 20, 0.2 * 2500 / 100 - 0.44 * 50 + 94.2, Speicherung::Posten}, // above 18: row 18
        {100, 150, 13, 0.33 * 100 - 0.735 * 100 + 95.28, Speicherung::Posten}, // age cut to GND
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.GND << "/" << f.A << "/" << f.P);
        const Ergebnis r = Berechne_SWRL(mitPunkten(f.GND, f.A, f.P));
        EXPECT_NEAR(r.R, f.R, 1e-9);
        EXPECT_EQ(r.Art, f.art);
    }
    EXPECT_EQ(Runde(Berechne_SWRL(mitPunkten(100, 70, 6)).R), 42);
    // the threshold follows the points of the row: 19 % is below 20 for 5-8 points
    EXPECT_EQ(RND_Zeile_SWRL(100, 19, 100, 1.1, 0.005, 6), 81);
    EXPECT_NEAR(RND_Zeile_SWRL(100, 20, 100, 1.1, 0.005, 6), 0.5 * 4 - 22 + 100, 1e-9);
    // With 9 points the threshold is lower, so 15 % already takes the curve: 84.625 instead of 85.
    EXPECT_NEAR(RND_Zeile_SWRL(100, 15, 100, 1.1, 0.005, 9), 0.5 * 2.25 - 16.5 + 100, 1e-9);
}

TEST(RndModelle, ImmoWertV21WorkedCasesAndBands)
{
    struct Fall {
        int GND, A;
        double P, R;
        int gespeichert;
        Speicherung art;
    };
    // Fractional points interpolate between the two neighbouring rows: for 7.5 points row 7 gives
    // 44.7965 and row 8 gives 47.5, so the result is 46.14825, stored as 46.
    const Fall faelle[] = {
        {80, 70, 0, 14.8125, 15, Speicherung::Posten},
        {100, 70, 7.5, 44.7965 + (47.5 - 44.7965) * 0.5, 46, Speicherung::Posten},
        {100, 30, 0, 70, 70, Speicherung::Ohne_Posten},
        {100, 70, 8, 47.5, 48, Speicherung::Posten},
        {100, 50, 18, 0.2 * 25 - 22 + 94.2, 77, Speicherung::Posten},
        {100, 50, 17.5, 0, 0, Speicherung::Posten}, // checked below
    };
    for (const Fall &f : faelle) {
        if (f.P == 17.5)
            continue;
        SCOPED_TRACE(testing::Message() << f.GND << "/" << f.A << "/" << f.P);
        const Ergebnis r = Berechne_ImmoWertV21(mitPunkten(f.GND, f.A, f.P));
        EXPECT_NEAR(r.R, f.R, 1e-9);
        EXPECT_EQ(Runde(r.R), f.gespeichert);
        EXPECT_EQ(r.Art, f.art);
    }
    // between 17 and 18 the rows 17 and 18
    const double r17 = 0.226 * 25 - 0.499 * 50 + 94.42;
    const double r18 = 0.2 * 25 - 0.44 * 50 + 94.2;
    // Row 17 gives 75.12 and row 18 gives 77.2, so halfway between them lies 76.16.
    EXPECT_NEAR(Berechne_ImmoWertV21(mitPunkten(100, 50, 17.5)).R, r17 + (r18 - r17) * 0.5, 1e-9);
    // points method off: GND - age
    Eingabe aus = mitPunkten(80, 70, 0);
    aus.Punktraster = false;
    // The same building with the method on and 0 points gives 14.8125 in the first case above, so
    // 10 shows that the switch bypasses the curve.
    EXPECT_EQ(Berechne_ImmoWertV21(aus).R, 10);

    // the relative-age thresholds of the bands of Q, GND 100
    struct Band {
        double Q;
        int theta;
    };
    // A fractional Q takes the threshold of the next whole point above it: 1.1 already uses the 55
    // of row 2, and 8.1 the 19 of row 9.
    for (const Band &b : {Band {0.5, 60}, Band {1, 60}, Band {1.1, 55}, Band {3, 55}, Band {3.1, 40}, Band {5, 35},
                          Band {8, 20}, Band {8.1, 19}, Band {17, 11}, Band {17.1, 10}, Band {20, 10}}) {
        SCOPED_TRACE(b.Q);
        const Koeffizienten k {1, 1, 1, 0};
        EXPECT_EQ(RND_Zeile_ImmoWertV21(100, b.theta - 1, k.c, k.b, k.a, b.Q), 100 - (b.theta - 1));
        const int A = b.theta;
        EXPECT_NEAR(RND_Zeile_ImmoWertV21(100, A, 1, 1, 1, b.Q), A * A / 100.0 - A + 100, 1e-9);
    }
    // Above 20 points no band applies and GND - age remains, even at a relative age of 90 %.
    EXPECT_EQ(RND_Zeile_ImmoWertV21(100, 90, 1, 1, 1, 20.5), 10);
}

TEST(RndModelle, PublishedCoefficientRows)
{
    struct Zeile {
        int P;
        double a, b, c;
        int ab;
    };
    for (const Zeile &z :
         {Zeile {1, 1.25, 2.625, 1.525, 60}, Zeile {2, 1.0767, 2.2757, 1.3878, 55}, Zeile {4, 0.73, 1.577, 1.1133, 40},
          Zeile {5, 0.6725, 1.4578, 1.085, 35}, Zeile {7, 0.5575, 1.2193, 1.0283, 25}, Zeile {8, 0.5, 1.1, 1, 20},
          Zeile {9, 0.466, 1.027, 0.9906, 19}, Zeile {13, 0.33, 0.735, 0.9528, 15},
          Zeile {17, 0.226, 0.499, 0.9442, 11}, Zeile {18, 0.2, 0.44, 0.942, 10}}) {
        SCOPED_TRACE(z.P);
        const Koeffizienten &k = ImmoWertV21_Zeile(z.P);
        EXPECT_DOUBLE_EQ(k.a, z.a);
        EXPECT_DOUBLE_EQ(k.b, z.b);
        EXPECT_DOUBLE_EQ(k.c, z.c);
        EXPECT_EQ(k.Relatives_Alter_Ab, z.ab);
    }
    // each row between two anchors is their interpolation rounded to four places
    for (int j = 1; j <= 18; ++j) {
        const int anker[] = {1, 4, 8, 13, 18};
        int i = 0;
        // Stops at the interval whose upper anchor is at least j, so anker[i + 1] stays inside the
        // array for j up to 18. For j = 9 it picks 8 and 13 with t = 0.2, and a = 0.5 - 0.17 * 0.2
        // = 0.466.
        while (i < 4 && anker[i + 1] < j)
            ++i;
        const Koeffizienten &lo = ImmoWertV21_Zeile(anker[i]), &hi = ImmoWertV21_Zeile(anker[i + 1]);
        const double t = double(j - anker[i]) / (anker[i + 1] - anker[i]);
        // Half a unit of the fourth decimal place is the largest rounding error allowed; the tiny
        // addend covers floating-point noise.
        EXPECT_NEAR(ImmoWertV21_Zeile(j).a, lo.a + (hi.a - lo.a) * t, 0.00005 + 1e-12) << j;
        EXPECT_NEAR(ImmoWertV21_Zeile(j).c, lo.c + (hi.c - lo.c) * t, 0.00005 + 1e-12) << j;
    }
}

TEST(RndModelle, TarnholtHallmerReadsItsRowByRelativeAge)
{
    // The columns belong to 1, 4, 8, 13 and 18 points and hold the remaining life in percent of
    // GND. 2.5 points lie halfway between 80 and 60, so 70 % of 80 gives 56; below 1 and above 18
    // the outer column holds.
    const TL_HM_Zeile pkt {80, 60, 40, 30, 20};
    struct Fall {
        double P;
        double v;
    };
    for (const Fall &f : {Fall {0.5, 80}, Fall {1, 80}, Fall {2.5, 70}, Fall {4, 60}, Fall {6, 50}, Fall {8, 40},
                          Fall {10.5, 35}, Fall {13, 30}, Fall {15.5, 25}, Fall {18, 20}, Fall {20, 20}}) {
        SCOPED_TRACE(f.P);
        const Ergebnis r = Berechne_TL_HM(mitPunkten(80, 40, f.P), pkt);
        EXPECT_EQ(r.R, std::nearbyint(80 * f.v / 100));
    }
    // The relative age is a whole percentage capped at 100: 33 of 70 is 47.14 and becomes 47. With
    // GND 0 there is no percentage, and the model asks for the stored value to be emptied.
    EXPECT_EQ(RGA_TL_HM(mitPunkten(100, 130, 5)), 100);
    EXPECT_EQ(RGA_TL_HM(mitPunkten(70, 33, 5)), 47);
    EXPECT_EQ(RGA_TL_HM(mitPunkten(0, 33, 5)), std::nullopt);
    EXPECT_EQ(Berechne_TL_HM(mitPunkten(0, 33, 5), pkt).Art, Speicherung::Leeren_Posten);
    // no row for the age: every column reads 0
    EXPECT_EQ(Berechne_TL_HM(mitPunkten(80, 40, 6), TL_HM_Zeile {}).R, 0);
    Hinweise h;
    // Starts at a value no relative age can take, so a row reader that is not called would show
    // up.
    int gelesen = -1;
    Berechne(Modell::TL_HM, mitPunkten(100, 130, 6), h, [&](int rga) {
        gelesen = rga;
        return pkt;
    });
    EXPECT_EQ(gelesen, 100);
}

TEST(RndModelle, WithoutPointsMethodEveryModelGivesGndMinusAge)
{
    for (int m = 0; m < 4; ++m) {
        // Setting Nicht_Wesentlich has the same effect as switching the points method off, even
        // with 10 points entered.
        for (auto [punktraster, wesentlich, erforderlich] :
             {std::tuple {false, false, false}, std::tuple {true, true, false}}) {
            Eingabe e = mitPunkten(80, 30, 10);
            e.Punktraster = punktraster;
            e.Nicht_Wesentlich = wesentlich;
            e.Modernisierung_Erforderlich = erforderlich;
            Hinweise h;
            const Ergebnis r = Berechne(Modell_aus_Index(m), e, h, [](int) {
                // This row would give about 79 of 80 years, so the expected 50 shows that it does
                // not enter the result.
                return TL_HM_Zeile {99, 99, 99, 99, 99};
            });
            EXPECT_EQ(r.R, 50) << m;
            EXPECT_EQ(r.Art, Speicherung::Posten) << m;
        }
        // an age above GND: 0
        Eingabe e = mitPunkten(80, 90, 0);
        e.Punktraster = false;
        Hinweise h;
        EXPECT_EQ(Berechne(Modell_aus_Index(m), e, h, [](int) { return TL_HM_Zeile {}; }).R, 0);
    }
}

// RND follows the model only while it equals RND_OLD; a differing RND counts as typed by the user
// and is kept, while RND_OLD still takes the new result.
TEST(RndModelle, TypedRndSurvivesEveryModel)
{
    for (int m = 0; m < 4; ++m) {
        // The inputs cover a curve result, a building with no points and many years left, and GND
        // 0, where a model may ask for emptying instead of a number.
        for (const Eingabe &e : {mitPunkten(100, 70, 6), mitPunkten(100, 30, 0), mitPunkten(0, 30, 6)}) {
            SCOPED_TRACE(testing::Message() << Modellnamen()[m].toStdString() << " " << e.GND << "/" << e.Alter);
            Hinweise h;
            const Ergebnis r = Berechne(Modell_aus_Index(m), e, h, [](int) {
                return TL_HM_Zeile {50, 50, 50, 50, 50};
            });
            RND_Werte getippt {33, 25};
            Uebernehme_Ergebnis(r, getippt);
            EXPECT_EQ(getippt.RND, 33);
            EXPECT_EQ(getippt.RND_OLD,
                      r.Art == Speicherung::Leeren_Posten ? std::nullopt : std::optional<int>(Runde(r.R)));
            RND_Werte vom_modell {25, 25};
            Uebernehme_Ergebnis(r, vom_modell);
            EXPECT_EQ(vom_modell.RND, vom_modell.RND_OLD);
            // Two empty values count as equal, so the first result fills both.
            RND_Werte neu;
            Uebernehme_Ergebnis(r, neu);
            EXPECT_EQ(neu.RND, neu.RND_OLD);
        }
    }
}

// An index outside the list or a name that does not match exactly, including its case, falls back
// to AGVGA. The order of the names is the order of the indexes, so the two must change together.
TEST(RndModelle, ModelChosenByIndexOrExactName)
{
    EXPECT_EQ(Modellnamen(),
              (QStringList {"AGVGA-NRW/Tarnholt", "Sachwertrichtlinie", "Tarnholt/Hallmer", "ImmoWertV21"}));
    EXPECT_EQ(Modell_aus_Index(3), Modell::ImmoWertV21);
    EXPECT_EQ(Modell_aus_Index(-1), Modell::AGVGA);
    EXPECT_EQ(Modell_aus_Index(4), Modell::AGVGA);
    EXPECT_EQ(Modell_aus_Name(QStringLiteral("Sachwertrichtlinie")), Modell::SWRL);
    EXPECT_EQ(Modell_aus_Name(QStringLiteral("sachwertrichtlinie")), Modell::AGVGA);
    EXPECT_EQ(Modell_aus_Name(QString()), Modell::AGVGA);
}

TEST(RndModelle, ModernisationGradeOfThePublishedTable)
{
    struct Fall {
        double P;
        const char *grad;
    };
    // Both ends of each grade are tried: 0 to 1, 2 to 5, 6 to 10, 11 to 17 and 18 to 20 points;
    // outside them the grade is an empty text.
    for (const Fall &f :
         {Fall {0, "nicht modernisiert"}, Fall {1, "nicht modernisiert"},
          Fall {2, "kleine Modernisierungen im Rahmen der Instandhaltung"},
          Fall {5, "kleine Modernisierungen im Rahmen der Instandhaltung"}, Fall {6, "mittlerer Modernisierungsgrad"},
          Fall {10, "mittlerer Modernisierungsgrad"}, Fall {11, "überwiegend modernisiert"},
          Fall {17, "überwiegend modernisiert"}, Fall {18, "umfassend modernisiert"},
          Fall {20, "umfassend modernisiert"}, Fall {21, ""}, Fall {-1, ""}})
        EXPECT_EQ(Modernisierungsgrad(f.P), QString::fromUtf8(f.grad)) << f.P;
}
