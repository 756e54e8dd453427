// What the formula assistant computes: free formulas with their
// parameters, stored regressions and significance analyses; a computation
// without a number gives no value and a message, never 0.

#include "statistics/formelassistent_rechnung.h"
#include "statistics/tformelvariablenliste.h"

#include <gtest/gtest.h>

using namespace qz::statistics;

namespace {

// Turns pairs of name and value into parameters in the order given, so a test can address them by
// index. An empty second string is a parameter left blank by the user, which is not the same as a
// parameter that is absent from the list.
std::vector<Formelparameter> parameter(std::initializer_list<std::pair<const char *, const char *>> p)
{
    std::vector<Formelparameter> v;
    for (const auto &[n, w] : p)
        v.push_back({QString::fromUtf8(n), QString::fromUtf8(w), QString(), QString()});
    return v;
}

// Builds one stored coefficient. The constant is the one marked inactive, since Kovarianz_Aktiv is
// derived as the opposite of konstante. With art 1 the coefficient belongs to the category named
// by merkmal, with art 0 it multiplies a number. An estimate of std::nullopt means not computed,
// which must stay distinct from 0.
Koeffizient_Satz koeffizient(const char *name, const char *param, const char *merkmal, int art,
                             std::optional<double> schaetzwert, bool konstante = false)
{
    Koeffizient_Satz k;
    k.Variablenname = QString::fromUtf8(name);
    k.Param = QString::fromUtf8(param);
    k.Ableitung = QString::fromUtf8(merkmal);
    k.Kovarianz_Art = art;
    k.Kovarianz_Aktiv = !konstante;
    k.Konstante = konstante;
    k.Schaetzwert = schaetzwert;
    return k;
}

// a significance analysis of the price: constant 100, LAGE in three
// categories, FLAECHE as a number
Signifikanzmodell lagemodell()
{
    // The order counts: the three LAGE rows become Qualitativ[0] to [2] in this sequence, and the
    // tests use those indexes. K2 has a real estimate of 0.
    const std::vector<Koeffizient_Satz> k = {
        koeffizient("MITTELWERT", "", "", 0, 100, true), koeffizient("K1", "LAGE", "gut", 1, 10),
        koeffizient("K2", "LAGE", "mittel", 1, 0), koeffizient("K3", "LAGE", "schlecht", 1, -20),
        koeffizient("K4", "FLAECHE", "", 0, 0.5)};
    // "lage" is in lower case although the coefficients say LAGE, so the column is only found when
    // the comparison ignores case. The second column is calculated and carries a formula in place
    // of a field and a mask.
    const std::vector<Profilspalte> s = {{"lage", false, "", 0, "Lage", "Boden"}, {"FLAECHE", true, "A/B", 2, "", ""}};
    return Signifikanz_Laden(k, s);
}

} // namespace

TEST(Formelassistent, VariablesAreCollectedOnceInOrderOfFirstAppearance)
{
    // The entry left from before must vanish: the list is replaced, not extended.
    QStringList v {QStringLiteral("alt")};
    // The variables come as a, X, b, x, A. The last two repeat X and a in the other case, so they
    // are dropped and the spelling met first is kept.
    TFormelVariablenliste::Variablen_Ermitteln(QStringLiteral("a*X+b*x^2+A"), v);
    EXPECT_EQ(v, QStringList({"a", "X", "b"}));
    // The open bracket makes the formula invalid, yet its variables are still collected.
    TFormelVariablenliste::Variablen_Ermitteln(QStringLiteral("a*(b"), v);
    EXPECT_EQ(v, QStringList({"a", "b"}));
}

TEST(Formelassistent, ParametersFollowTheFormula)
{
    // Matching against "a*x" keeps A with its value 2 although the formula writes it small, drops
    // ALT, which the formula lacks, and appends X without a value.
    std::vector<Formelparameter> p = parameter({{"A", "2"}, {"ALT", "5"}});
    // Three results are pinned here: 1 when X is new at index 1, 0 when the list already fits, and
    // -1 when the formula leaves no parameters.
    EXPECT_EQ(Parameter_Abgleichen(QStringLiteral("a*x"), p), 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Parameter, QStringLiteral("A"));
    EXPECT_EQ(p[0].Wert, QStringLiteral("2"));
    EXPECT_EQ(p[1].Parameter, QStringLiteral("X"));
    EXPECT_TRUE(p[1].Wert.isEmpty());
    p[1].Wert = QStringLiteral("3");
    EXPECT_EQ(Parameter_Abgleichen(QStringLiteral("a*x"), p), 0);
    // A formula of numbers alone empties the list, including the values already typed.
    EXPECT_EQ(Parameter_Abgleichen(QStringLiteral("7"), p), -1);
    EXPECT_TRUE(p.empty());
}

TEST(Formelassistent, FreeFormulaTakesAnEmptyVariableAsZero)
{
    // X is present but blank and counts as 0: 2,5 * 0 + 1 = 1. The decimal comma in the value is
    // understood.
    const Formelwert w = Freie_Formel_Berechnen(QStringLiteral("a*x+1"), parameter({{"A", "2,5"}, {"X", ""}}));
    ASSERT_TRUE(w.Wert.has_value());
    EXPECT_DOUBLE_EQ(double(*w.Wert), 1.0);
    // Names in lower case and blanks around the number are accepted: 2,5 * 4 = 10.
    const Formelwert v = Freie_Formel_Berechnen(QStringLiteral("a*x"), parameter({{"a", "2,5"}, {"x", " 4 "}}));
    ASSERT_TRUE(v.Wert.has_value());
    EXPECT_DOUBLE_EQ(double(*v.Wert), 10.0);
}

TEST(Formelassistent, FailedEvaluationGivesNoValueAndSaysWhy)
{
    struct Fall {
        const char *formel;
        std::vector<Formelparameter> p;
        const char *meldung;
    };
    // Each row fails at a different stage. Blank X counts as 0, so 1/x divides by zero; "a*(x"
    // cannot be parsed; "zwei" is no number; y has no parameter at all, which is an error where a
    // blank one would be 0; and a formula of blanks is refused as empty.
    const Fall faelle[] = {
        {"1/x", parameter({{"X", ""}}), "Die Formel kann mit diesen Werten nicht berechnet werden"},
        {"a*(x", parameter({{"A", "1"}, {"X", "1"}}), "Die Formel ist fehlerhaft und kann nicht berechnet werden."},
        {"a*x", parameter({{"A", "1"}, {"X", "zwei"}}), "Der Wert \"zwei\" von X ist keine gültige Zahl."},
        {"a*y", parameter({{"A", "1"}}), "Die Formel kann nicht berechnet werden: für y gibt es keinen Wert."},
        {"  ", {}, "Bitte geben Sie eine Formel ein."},
    };
    for (const Fall &f : faelle) {
        const Formelwert w = Freie_Formel_Berechnen(QString::fromUtf8(f.formel), f.p);
        EXPECT_FALSE(w.Wert.has_value()) << f.formel;
        // Only the beginning is compared, so a message may go on with details after the fixed
        // sentence.
        EXPECT_TRUE(w.Meldung.startsWith(QString::fromUtf8(f.meldung))) << f.formel << " " << w.Meldung.toStdString();
    }
}

TEST(Formelassistent, RegressionPutsItsEstimatesIntoItsFormula)
{
    Analyse_Satz a;
    a.Variablenname = QStringLiteral("P");
    a.Formel = QStringLiteral("A*N+B");
    // The second coefficient is named "b" while the formula says B. It must still be recognised,
    // otherwise B would turn up as a parameter to be typed in.
    Koeffizient_Satz ka = koeffizient("A", "", "N", 0, 3), kb = koeffizient("b", "", "", 0, 10);
    const std::vector<Profilspalte> s = {{"n", false, "", 0, "Nummer", "Vertrag"}};
    Regressionsmodell m = Regression_Laden(a, {ka, kb}, s);
    // A and B get their numbers from the estimates, so only N is left for the user. Its field and
    // mask come from the column "n", again found without regard to case.
    ASSERT_EQ(m.Parameter.size(), 1u);
    EXPECT_EQ(m.Parameter[0].Parameter, QStringLiteral("N"));
    EXPECT_EQ(m.Parameter[0].Eingabefeld, QStringLiteral("Nummer"));
    EXPECT_EQ(m.Parameter[0].Eingabemaske, QStringLiteral("Vertrag"));
    // a parameter without value, or a coefficient without estimate, leaves no value
    EXPECT_FALSE(Regression_Berechnen(m).Wert.has_value());
    // With N = 4 the formula gives 3 * 4 + 10 = 22.
    m.Parameter[0].Wert = QStringLiteral("4");
    ASSERT_TRUE(Regression_Berechnen(m).Wert.has_value());
    EXPECT_DOUBLE_EQ(double(*Regression_Berechnen(m).Wert), 22.0);
    // A missing estimate must not be counted as 0, which would give a plausible but false 12. The
    // message names B as the formula spells it, not as the coefficient does.
    m.Koeffizienten[1].Schaetzwert.reset();
    const Formelwert w = Regression_Berechnen(m);
    EXPECT_FALSE(w.Wert.has_value());
    EXPECT_EQ(w.Meldung, QStringLiteral("Die Formel kann nicht berechnet werden: für B gibt es keinen Wert."));
}

TEST(Formelassistent, SignificanceStartsWithTheFirstCategoryOfEachColumn)
{
    const Signifikanzmodell m = lagemodell();
    EXPECT_TRUE(m.Hat_Konstante);
    EXPECT_DOUBLE_EQ(m.Konstante, 100);
    // The five coefficients are split into one constant, three categories and one number.
    ASSERT_EQ(m.Qualitativ.size(), 3u);
    EXPECT_TRUE(m.Qualitativ[0].Auswahl);
    EXPECT_FALSE(m.Qualitativ[1].Auswahl);
    EXPECT_FALSE(m.Qualitativ[2].Auswahl);
    EXPECT_EQ(m.Qualitativ[2].Merkmal, QStringLiteral("schlecht"));
    EXPECT_EQ(m.Qualitativ[0].Eingabefeld, QStringLiteral("Lage"));
    EXPECT_EQ(m.Qualitativ[0].Eingabemaske, QStringLiteral("Boden"));
    ASSERT_EQ(m.Quantitativ.size(), 1u);
    // a calculation column shows its formula
    EXPECT_EQ(m.Quantitativ[0].Eingabefeld, QStringLiteral("A/B"));
}

TEST(Formelassistent, ExactlyOneCategoryPerColumnTheLastOneClicked)
{
    Signifikanzmodell m = lagemodell();
    // The model is captured by reference, so each call reads the flags as they are after the
    // latest click.
    auto ausgewaehlt = [&m] {
        std::vector<bool> a;
        for (const auto &q : m.Qualitativ)
            a.push_back(q.Auswahl);
        return a;
    };
    Kategorie_Waehlen(m.Qualitativ, 2);
    EXPECT_EQ(ausgewaehlt(), std::vector<bool>({false, false, true}));
    // Clicking the chosen category again must not switch it off, or the column would be left
    // without a choice.
    Kategorie_Waehlen(m.Qualitativ, 2);
    EXPECT_EQ(ausgewaehlt(), std::vector<bool>({false, false, true}));
    // An index beyond the three rows changes nothing.
    Kategorie_Waehlen(m.Qualitativ, 7);
    EXPECT_EQ(ausgewaehlt(), std::vector<bool>({false, false, true}));
}

TEST(Formelassistent, SignificanceSumsConstantCategoryAndNumbers)
{
    Signifikanzmodell m = lagemodell();
    // a numeric column without value: the message, no value
    Formelwert w = Signifikanz_Berechnen(m);
    EXPECT_FALSE(w.Wert.has_value());
    EXPECT_EQ(w.Meldung, QStringLiteral("Bitte tragen Sie für alle quantitativen Parameter einen Wert ein."));
    m.Quantitativ[0].Wert = QStringLiteral("200");
    Kategorie_Waehlen(m.Qualitativ, 2);
    w = Signifikanz_Berechnen(m);
    ASSERT_TRUE(w.Wert.has_value());
    // Only the chosen category counts: 100 - 20 + 100 = 180.
    EXPECT_DOUBLE_EQ(double(*w.Wert), 100 - 20 + 0.5 * 200);
    // an analysis not computed yet has no estimates
    m.Qualitativ[2].Schaetzwert.reset();
    // The reset estimate belongs to the chosen category; it must not be summed as 0.
    EXPECT_FALSE(Signifikanz_Berechnen(m).Wert.has_value());
}

TEST(Formelassistent, FilterOfStoredFormulas)
{
    struct Fall {
        const char *filter;
        const char *name;
        bool passt;
    };
    // Without a wildcard the filter is compared with the beginning of the name, ignoring case:
    // "bod" fits, "wert" does not. Both * and % stand for any text, so "*WERT" finds the end of
    // the name. An empty filter, or a star with blanks around it, lets the name through.
    const Fall faelle[] = {
        {"", "Bodenwert", true},      {" * ", "Bodenwert", true},   {"bod", "Bodenwert", true},
        {"wert", "Bodenwert", false}, {"*WERT", "Bodenwert", true}, {"%den%", "Bodenwert", true},
        {"*x", "Bodenwert", false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Filter_Passt(QString::fromUtf8(f.filter), QString::fromUtf8(f.name)), f.passt) << f.filter;
}

TEST(Formelassistent, ResultTextRoundsForDisplayOnly)
{
    EXPECT_EQ(Ergebnis_Text(std::nullopt, true, 2), QStringLiteral("kein Wert"));
    // With rounding switched off the number of decimals has no effect.
    EXPECT_EQ(Ergebnis_Text(1.23456L, false, 2), QStringLiteral("1,23456"));
    EXPECT_EQ(Ergebnis_Text(1.23456L, true, 2), QStringLiteral("1,23"));
    // The half goes to the even neighbour, so 2,5 shows as 2 and not as 3.
    EXPECT_EQ(Ergebnis_Text(2.5L, true, 0), QStringLiteral("2"));
    // Two decimals are an upper limit: no zeros are added to fill them up.
    EXPECT_EQ(Ergebnis_Text(0.0L, true, 2), QStringLiteral("0"));
    // Digits are not grouped in thousands.
    EXPECT_EQ(Ergebnis_Text(12345.678L, true, 1), QStringLiteral("12345,7"));
}
