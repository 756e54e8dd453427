// The store of the analyses against a fresh main database: a new analysis
// with its defaults, coefficient and hypothesis rows, the one "Punktwolke"
// of a profile and the deletion of an analysis with everything it owns.

#include "statistics/analyse_anlegen.h"
#include "statistics/statistik_gmm_ausr.h"
#include "statistics/statistik_gmm_speicher.h"
#include "tests/statistics/statistikdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::statistics;

namespace {

using AnalysenSpeicherTest = test::StatistikDatenbankTest;

// Two rows reach the same expectations by different paths: Anlegen writes a complete record, while
// the raw INSERT names only ID and ID_PROFILE and leaves the rest to the table. A default changed
// in only one of the two places makes the loop fail.
TEST_F(AnalysenSpeicherTest, NewAnalysisKeepsTheDefaultsOfTheTable)
{
    TDMStatistikmodulGMM s(*dm);
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral("A*X+B"));
    s.Anlegen(a);
    EXPECT_GT(a.ID, 0);
    // the columns' own defaults agree with the record's
    exec(QStringLiteral("INSERT INTO STATISTIK_GMM (ID, ID_PROFILE) VALUES (9999, 1)"));
    const std::vector<Analyse_Satz> gelesen = s.Analysen(1);
    ASSERT_EQ(gelesen.size(), 2u);
    for (const Analyse_Satz &g : gelesen) {
        EXPECT_EQ(g.Art, Analyseart::Regression);
        EXPECT_EQ(g.Signifikanzniveau, 5);
        EXPECT_TRUE(g.Diagramm);
        EXPECT_FALSE(g.Punktwolke);
        EXPECT_EQ(g.Farbe_Aktiv, 0xFF0000);
        EXPECT_EQ(g.Farbe_Passiv, 0x000080);
        EXPECT_EQ(g.Farbe_Kurve, 0);
        EXPECT_EQ(g.Symbol_Aktiv, 5);
        EXPECT_EQ(g.Prozent_Wert, 30);
        EXPECT_EQ(g.Prozent_Farbe, 0xA4A0A0);
        EXPECT_EQ(g.Sigma_Wert, 3);
        EXPECT_EQ(g.Sigma_Farbe, 0xA4A0A0);
        EXPECT_FALSE(g.Calc_Success);
        EXPECT_FALSE(g.QSumme);
    }
    // Index 0 has to be the record from Anlegen. The row with ID 9999 was inserted without a
    // formula or a variable name, so the order of the returned list matters here.
    EXPECT_EQ(gelesen[0].Formel, QStringLiteral("A*X+B"));
    EXPECT_EQ(gelesen[0].Variablenname, QStringLiteral("Y"));
}

TEST_F(AnalysenSpeicherTest, RowsValuesAndTheOnePointCloud)
{
    TDMStatistikmodulGMM s(*dm);
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Signifikanz, QStringLiteral("PREIS"), QString());
    Analyse_Satz b = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral("A*X"));
    s.Anlegen(a);
    s.Anlegen(b);
    // Handed over as K2, Mittelwert, K1, and expected back as Mittelwert, K1, K2, so the order of
    // input does not decide the order of the rows.
    std::vector<Koeffizient_Satz> k(3);
    k[0].Variablenname = QStringLiteral("K2");
    k[0].Param = QStringLiteral("LAGE");
    k[0].Ableitung = QStringLiteral("mittel");
    k[1].Variablenname = QStringLiteral("Mittelwert");
    k[1].Konstante = true;
    k[2].Variablenname = QStringLiteral("K1");
    k[2].Param = QStringLiteral("LAGE");
    k[2].Ableitung = QStringLiteral("gut");
    std::vector<Hypothese_Satz> h {{0, QStringLiteral("LAGE"), std::nullopt, std::nullopt}};
    s.Zeilen_Ersetzen(a.ID, k, h);
    // Zeilen_Ersetzen reorders the caller's vector as well: the constant was put in at index 1 and
    // is now at index 0. From here on k[1] means K1 with "gut", which is why the estimate set next
    // is looked for in that row.
    EXPECT_TRUE(k[0].Konstante);
    k[1].Schaetzwert = 1.25;
    k[1].Sigma = 0.5;
    s.Koeffizienten_Speichern(k);
    h[0].Testwert = 3;
    h[0].Fraktilwert = 4;
    s.Hypothesen_Speichern(h);
    const std::vector<Koeffizient_Satz> gelesen = s.Koeffizienten(a.ID);
    ASSERT_EQ(gelesen.size(), 3u);
    EXPECT_EQ(gelesen[0].Variablenname, QStringLiteral("Mittelwert"));
    EXPECT_EQ(gelesen[1].Ableitung, QStringLiteral("gut"));
    EXPECT_EQ(*gelesen[1].Schaetzwert, 1.25);
    // K2 never got an estimate and has to come back empty, not as 0.
    EXPECT_FALSE(gelesen[2].Schaetzwert);
    const std::vector<Hypothese_Satz> hg = s.Hypothesen(a.ID);
    ASSERT_EQ(hg.size(), 1u);
    // The test value 3 stays below the fractile 4, hence not significant. Comparing with an
    // optional that holds false also rules out an empty result.
    EXPECT_EQ(hg[0].Signifikant(), std::optional<bool>(false));

    a.Punktwolke = true;
    EXPECT_TRUE(s.Speichern(a).empty());
    b.Punktwolke = true;
    // Speichern returns the IDs of the analyses that lost the point cloud to the saved one: none
    // for a, then a.ID for b. The local record a still says true afterwards, so the loop reads the
    // state from the database again.
    EXPECT_EQ(s.Speichern(b), std::vector<int> {a.ID});
    for (const Analyse_Satz &g : s.Analysen(1))
        EXPECT_EQ(g.Punktwolke, g.ID == b.ID);
}

TEST_F(AnalysenSpeicherTest, DeletingAnAnalysisTakesItsRowsAndMarks)
{
    TDMStatistikmodulGMM s(*dm);
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral("A*X"));
    // Copied before a is stored, so that b does not take over the ID which Anlegen gives to a.
    Analyse_Satz b = a;
    s.Anlegen(a);
    s.Anlegen(b);
    // Both analyses get a row in each of the three dependent tables. The rows of b are the control
    // that Loeschen keeps to the given ID.
    for (int id : {a.ID, b.ID}) {
        std::vector<Koeffizient_Satz> k(1);
        k[0].Variablenname = QStringLiteral("A");
        std::vector<Hypothese_Satz> h {{0, QStringLiteral("A"), std::nullopt, std::nullopt}};
        s.Zeilen_Ersetzen(id, k, h);
        Ausreisser_Schreiben(*dm, id, {{3, true, true, false}});
    }
    s.Loeschen(a.ID);
    for (const char *t : {"STATISTIK_GMM_KOEFF", "STATISTIK_GMM_HYPO", "STATISTIK_GMM_AUSR"})
        EXPECT_EQ(
            scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_STATISTIK_GMM = %2").arg(QLatin1String(t)).arg(a.ID))
                .toInt(),
            0)
            << t;
    EXPECT_EQ(Ausreisser_Lesen(*dm, b.ID).size(), 1u);
    // the database alone does the same for a row deleted elsewhere, and a
    // profile takes its analyses along
    exec(QStringLiteral("DELETE FROM PROFILE WHERE ID = 1"));
    // Analysis b and its rows still existed before the profile was deleted, so the empty tables
    // prove both steps: from the profile to its analyses, and from these to their rows.
    for (const char *t : {"STATISTIK_GMM", "STATISTIK_GMM_KOEFF", "STATISTIK_GMM_HYPO", "STATISTIK_GMM_AUSR"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
}

} // namespace
