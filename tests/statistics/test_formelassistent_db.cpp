// The store of the formula assistant: free formulas by name (the same
// case rule for the look-up and the replacement), the offered analyses
// with their profile's columns, and the choice of the offered analyses
// with the links it keeps.

#include "statistics/tdm_formelassistent.h"
#include "statistics/tdm_formelauswahl.h"
#include "tests/statistics/statistikdatenbank.h"

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::statistics;

namespace {

// Gives each test the same stored analyses: a regression and a significance analysis on profile 1
// and a second regression on profile 2. Nothing is offered in the assistant yet; the tests insert
// those rows themselves, as they differ in which analyses are offered.
class FormelassistentDbTest : public test::StatistikDatenbankTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts need its database.
        StatistikDatenbankTest::SetUp();
        // Column B is calculated as A/100, so its label must come from the formula and not from a
        // field. K3 is the only inactive category and must not appear in the loaded model.
        // Analysis 3 belongs to profile 2, so the lists can be checked across profiles.
        exec(QStringList {
            "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL) "
            "VALUES (1, 1, 0, 10, 'A')",
            "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, FORMEL, NKMSTELLEN, SPALTENKUERZEL) "
            "VALUES (2, 1, 1, 'A/100', 2, 'B')",
            "INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL) "
            "VALUES (3, 1, 0, 20, 'L')",
            // a regression A = C*B+D and a significance analysis of A by L and B
            "INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL, BESCHREIBUNG) "
            "VALUES (1, 1, 0, 'A', 'C*B+D', 'Preis nach Nummer')",
            "INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL) "
            "VALUES (2, 1, 1, 'A', 'MITTELWERT+K1*L[B1]+K2*L[B2]+K4*B')",
            "INSERT INTO STATISTIK_GMM (ID, ID_PROFILE, ART, VARIABLENNAME, FORMEL) VALUES (3, 2, 0, 'A', 'E*B')",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, ABLEITUNG, SCHAETZWERT) "
            "VALUES (1, 1, 'C', 'B', 100)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, ABLEITUNG, SCHAETZWERT) "
            "VALUES (2, 1, 'D', '1', 5)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, KONSTANTE, KOVARIANZ_AKTIV, "
            "SCHAETZWERT) VALUES (3, 2, 'MITTELWERT', 1, 0, 1000)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
            "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (4, 2, 'K1', 'L', 'B1', 1, 1, 10)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
            "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (5, 2, 'K2', 'L', 'B2', 1, 1, 20)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, ABLEITUNG, KOVARIANZ_ART, "
            "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (6, 2, 'K3', 'L', 'B3', 1, 0, 30)",
            "INSERT INTO STATISTIK_GMM_KOEFF (ID, ID_STATISTIK_GMM, VARIABLENNAME, PARAM, KOVARIANZ_ART, "
            "KOVARIANZ_AKTIV, SCHAETZWERT) VALUES (7, 2, 'K4', 'B', 0, 1, 2)",
        });
    }
};

} // namespace

TEST_F(FormelassistentDbTest, SavingOverAnExistingNameReplacesItWhateverItsCase)
{
    TDM_FormelAssistent s(*dm);
    // The last argument is the kind of formula. A name is unique within its kind only, and the
    // returned ID is used below to see whether the row survives.
    const int erste = s.Speichere_Formel(QStringLiteral("Bodenwert"), QStringLiteral("a*x"), true,
                                         {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}, 0);
    s.Speichere_Formel(QStringLiteral("Anderes"), QStringLiteral("b"), true, {}, 0);
    // The same name under kind 1 must leave the formula of kind 0 alone.
    s.Speichere_Formel(QStringLiteral("BODENWERT"), QStringLiteral("c"), true, {}, 1);
    // The look-up ignores case and the blanks around the name, and finds one row because it keeps
    // to kind 0.
    ASSERT_EQ(s.Formeln_mit_Namen(0, QStringLiteral(" bodenWERT ")).size(), 1u);
    const auto f = s.Formel(erste);
    ASSERT_TRUE(f.has_value());
    // The list of lines is stored as one text, joined by carriage return and line feed.
    EXPECT_EQ(f->Beschreibung, QStringLiteral("Zeile 1\r\nZeile 2"));

    // Replacing gives the formula a new ID and the old one finds nothing any more. A caller that
    // holds an ID must go on with the returned one.
    const int zweite = s.Speichere_Formel(QStringLiteral("BODENWERT"), QStringLiteral("2*a*x"), true, {}, 0);
    EXPECT_NE(zweite, erste);
    EXPECT_FALSE(s.Formel(erste).has_value());
    const auto liste = s.Formeln(0);
    // "Anderes" and the replacement remain; the name now has the spelling used in the last save.
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Bezeichnung, QStringLiteral("Anderes"));
    EXPECT_EQ(liste[1].Bezeichnung, QStringLiteral("BODENWERT"));
    EXPECT_EQ(liste[1].Formel, QStringLiteral("2*a*x"));
    // the formula of the other kind stays
    EXPECT_EQ(s.Formeln(1).size(), 1u);

    s.Benenne_Formel_Um(zweite, QStringLiteral("Bodenwert neu"));
    EXPECT_EQ(s.Formel(zweite)->Bezeichnung, QStringLiteral("Bodenwert neu"));
    // Deleting by ID leaves "Anderes" as the only formula of kind 0.
    s.Loesche_Formel(zweite);
    EXPECT_EQ(s.Formeln(0).size(), 1u);
}

TEST_F(FormelassistentDbTest, OfferedAnalysesWithTheirProfileColumns)
{
    // Analysis 3 is inserted before analysis 1, so the order checked below cannot be that of
    // insertion.
    exec(QStringList {"INSERT INTO STATISTIK_FORMELASSISTENT (ID_STATISTIK_GMM, BEZEICHNUNG, BESCHREIBUNG) VALUES "
                      "(3, 'Zweite', 'zu Profil 2')",
                      "INSERT INTO STATISTIK_FORMELASSISTENT (ID_STATISTIK_GMM, BEZEICHNUNG) VALUES (1, 'Erste')",
                      "INSERT INTO STATISTIK_FORMELASSISTENT (ID_STATISTIK_GMM, BEZEICHNUNG) VALUES (2, 'Lage')"});
    TDM_FormelAssistent s(*dm);
    const auto r = s.Angebotene_Analysen(Analyseart::Regression);
    // Analysis 2 is offered as well but has the other kind, so two remain. They come from both
    // profiles.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Bezeichnung, QStringLiteral("Erste"));
    // The stored formula is only the right side; Calc_Formel puts the dependent variable and the
    // equals sign in front.
    EXPECT_EQ(r[0].Calc_Formel(), QStringLiteral("A=C*B+D"));
    EXPECT_EQ(r[1].Beschreibung, QStringLiteral("zu Profil 2"));

    const auto spalten = s.Profilspalten(1);
    ASSERT_EQ(spalten.size(), 3u);
    // A plain column takes its label and mask from the field it refers to, a calculated one brings
    // its own formula.
    EXPECT_EQ(spalten[0].Eingabefeld, QStringLiteral("Kaufpreis"));
    EXPECT_EQ(spalten[0].Eingabemaske, QStringLiteral("Vertrag"));
    EXPECT_TRUE(spalten[1].Berechnet);
    EXPECT_EQ(spalten[1].Formel, QStringLiteral("A/100"));

    Regressionsmodell m = Regression_Laden(r[0].Analyse, s.Koeffizienten(r[0].Analyse), spalten);
    // C and D are coefficients, so B is the one value to type in. The '1' stored as ABLEITUNG of D
    // does not become a parameter.
    ASSERT_EQ(m.Parameter.size(), 1u);
    EXPECT_EQ(m.Parameter[0].Parameter, QStringLiteral("B"));
    m.Parameter[0].Wert = QStringLiteral("2");
    // 100 * 2 + 5 = 205.
    EXPECT_DOUBLE_EQ(double(*Regression_Berechnen(m).Wert), 205);

    // the significance analysis: its active coefficients, the first category chosen
    const auto g = s.Angebotene_Analysen(Analyseart::Signifikanz);
    ASSERT_EQ(g.size(), 1u);
    Signifikanzmodell sm = Signifikanz_Laden(s.Koeffizienten(g[0].Analyse), spalten);
    // The constant is stored with KOVARIANZ_AKTIV 0 and is loaded all the same; for a category
    // that value means it is left out.
    EXPECT_DOUBLE_EQ(sm.Konstante, 1000);
    // L has three categories in the table, but K3 is inactive.
    ASSERT_EQ(sm.Qualitativ.size(), 2u);
    EXPECT_TRUE(sm.Qualitativ[0].Auswahl);
    EXPECT_EQ(sm.Qualitativ[0].Eingabefeld, QStringLiteral("Blatt"));
    ASSERT_EQ(sm.Quantitativ.size(), 1u);
    EXPECT_EQ(sm.Quantitativ[0].Eingabefeld, QStringLiteral("A/100"));
    sm.Quantitativ[0].Wert = QStringLiteral("3");
    // Index 1 is B2 with the estimate 20, so the sum is 1000 + 20 + 2 * 3 = 1026. The 10 of the
    // category chosen at first no longer counts.
    Kategorie_Waehlen(sm.Qualitativ, 1);
    EXPECT_DOUBLE_EQ(double(*Signifikanz_Berechnen(sm).Wert), 1000 + 20 + 2 * 3);
}

TEST_F(FormelassistentDbTest, ChoiceOfOfferedAnalysesKeepsLinksAndRows)
{
    exec(QStringLiteral("INSERT INTO STATISTIK_FORMELASSISTENT (ID_STATISTIK_GMM, BEZEICHNUNG) VALUES (3, 'Alt')"));
    {
        // The inner block ends the life of this object before the final checks, which therefore
        // see just what is in the tables.
        TDM_FormelAuswahl a(*dm);
        std::vector<TDM_FormelAuswahl::Zeile> z = a.Analysen(Analyseart::Regression);
        // Every analysis of the kind is listed, offered or not: 1 and 3. The tick on the second
        // row comes from the row inserted above, which also supplies its name.
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].Profil, QStringLiteral("Auswertung"));
        EXPECT_EQ(z[0].Formel, QStringLiteral("A=C*B+D"));
        EXPECT_EQ(z[0].Analysenotiz, QStringLiteral("Preis nach Nummer"));
        EXPECT_FALSE(z[0].Ausgewaehlt);
        EXPECT_TRUE(z[1].Ausgewaehlt);
        EXPECT_EQ(z[1].Bezeichnung, QStringLiteral("Alt"));
        // visited but left unchanged: only the links are written
        a.Verknuepfen(1);
        // The tables are read only after Schreiben, which follows Verknuepfen and, where rows were
        // edited, Uebernehmen.
        a.Schreiben();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMEL_ART WHERE "
                                        "ID_STATISTIK_FORMELASSISTENT=1 AND ID_N_STATISTIK_FORMELN=1"))
                      .toInt(),
                  1);
        // Without Uebernehmen the offered analyses stay as they were.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMELASSISTENT")).toInt(), 1);

        // a ticked row needs a name, each name once
        z[0].Ausgewaehlt = true;
        // Pruefen returns the message for the first check that fails and no value when the rows
        // may be stored. It is static and judges only the rows passed in.
        EXPECT_EQ(TDM_FormelAuswahl::Pruefen(z),
                  QStringLiteral("Bei allen ausgewählten Analysen muss eine Bezeichnung angegeben werden."));
        // "alt" clashes with "Alt" of the second row, which is still ticked: names are compared
        // without regard to case.
        z[0].Bezeichnung = QStringLiteral("alt");
        EXPECT_TRUE(TDM_FormelAuswahl::Pruefen(z).has_value());
        z[0].Bezeichnung = QStringLiteral("Neu");
        z[0].Beschreibung = QStringLiteral("offen");
        // Removing the tick withdraws analysis 3, so its name no longer takes part in the check.
        z[1].Ausgewaehlt = false;
        EXPECT_FALSE(TDM_FormelAuswahl::Pruefen(z).has_value());
        a.Verknuepfen(1);
        a.Uebernehmen(z);
        a.Schreiben();
    }
    // One link is left although Verknuepfen ran twice and the offered row was exchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMEL_ART")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEZEICHNUNG FROM STATISTIK_FORMELASSISTENT")).toString(),
              QStringLiteral("Neu"));
    // The row "Neu" belongs to analysis 1; the one for analysis 3 is gone because its tick was
    // removed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_STATISTIK_GMM FROM STATISTIK_FORMELASSISTENT")).toInt(), 1);
    // the offered row goes with its analysis
    exec(QStringLiteral("DELETE FROM STATISTIK_GMM WHERE ID=1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMELASSISTENT")).toInt(), 0);
    // The link disappears together with the offered row, with no call to the store.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATISTIK_FORMEL_ART")).toInt(), 0);
}
