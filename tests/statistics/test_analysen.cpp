// The regression and significance analyses without a database: the
// symbolic derivative, the checks of a new analysis, the Gauss-Newton
// regression with its start values, tests and outlier bands, the
// significance analysis on a worked example and the chart's series.

#include "statistics/analyse_anlegen.h"
#include "statistics/analysendiagramm.h"
#include "statistics/regressionsanalyse.h"
#include "statistics/signifikanzanalyse.h"
#include "statistics/symbolische_ableitung.h"
#include "statistics/tmathparser.h"
#include "statistics/verteilungen.h"
#include "tests/statistics/analysenmatrix.h"
#include "tests/support/recordingdialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qz;
using namespace qz::statistics;

namespace {

// Evaluates a formula with the program's own parser. Variables are looked up in upper case, so the
// keys of werte have to be upper case as well. The result is returned even if parsing failed, so a
// caller that must tell failure from a number has to pass ok.
long double auswerten(const QString &formel, const QHash<QString, long double> &werte, bool *ok = nullptr)
{
    TMathParser p;
    p.OnGetVar = [&](QObject *, const QString &name, long double &v, bool &gefunden) {
        // An unknown name gives the value 0 here, but gefunden tells the parser that it was not
        // found.
        gefunden = werte.contains(name.toUpper());
        v = werte.value(name.toUpper());
    };
    p.SetParseString(formel);
    p.Parse();
    if (ok)
        *ok = !p.ParseFailed;
    return p.ParseResult;
}

// --- the symbolic derivative -------------------------------------------------------------------

TEST(SymbolischeAbleitungTest, DerivativesAgreeWithDifferenceQuotients)
{
    // The derivative is checked by its value at one point and not by its text, so a different but
    // equal form would pass too. The cases cover the rules for sums, products, quotients, powers
    // with the variable in base or exponent, and the functions.
    struct Fall {
        const char *formel, *variable;
    };
    // Formula and variable are given in mixed case and with an umlaut, since names have to match
    // regardless of case. "1,5*A*X" brings in the decimal comma.
    const Fall faelle[] = {
        {"A*X+B", "A"},           {"a*x^b+c", "B"},      {"A*EXP(B*X)", "B"}, {"A*LN(X)", "A"},
        {"SIN(A*X)+COS(B)", "A"}, {"A/(X+B)", "B"},      {"SQRT(A*X)", "A"},  {"ATAN(A*X)", "A"},
        {"A*X^2+B*X+C", "A"},     {"-A*X+(A+X)^2", "A"}, {"2^(A*X)", "A"},    {"A^X", "A"},
        {"ABS(A-X)", "A"},        {"SQR(A)*X-1/A", "A"}, {"X^(A/B)", "B"},    {"(A-X)/(A+X)", "A"},
        {"A*Flächenzahl", "a"},   {"1,5*A*X", "A"},
    };
    // The values stay clear of the places where a derivative does not exist: ABS(A-X) is taken at
    // 1.3 - 2.1 = -0.8, away from its kink at 0.
    const QHash<QString, long double> werte = {
        {"A", 1.3L}, {"B", 0.7L}, {"C", 2.0L}, {"X", 2.1L}, {QStringLiteral("FLÄCHENZAHL"), 3.0L}};
    for (const Fall &f : faelle) {
        QString d, fehler;
        ASSERT_TRUE(Symbolische_Ableitung(QString::fromUtf8(f.formel), QString::fromUtf8(f.variable), d, fehler))
            << f.formel << " " << fehler.toStdString();
        const QString v = QString::fromUtf8(f.variable).toUpper();
        // The original formula goes directly to the parser for the difference quotient, so the
        // decimal comma is turned into a point first. The derivative d is evaluated exactly as it
        // was returned.
        QString formel = QString::fromUtf8(f.formel).toUpper().replace(QLatin1Char(','), QLatin1Char('.'));
        // The central difference has an error that shrinks with the square of h, here about 1e-12,
        // far below the tolerance of 1e-5. Plus and minus are changed in separate copies, so werte
        // stays the point for the symbolic value.
        const long double h = 1e-6L;
        QHash<QString, long double> plus = werte, minus = werte;
        plus[v] += h;
        minus[v] -= h;
        const long double numerisch = (auswerten(formel, plus) - auswerten(formel, minus)) / (2 * h);
        bool ok = false;
        const long double symbolisch = auswerten(d, werte, &ok);
        ASSERT_TRUE(ok) << f.formel << " -> " << d.toStdString();
        EXPECT_NEAR(double(symbolisch), double(numerisch), 1e-5) << f.formel << " -> " << d.toStdString();
    }
}

// The text is checked here: factors of 1 and terms of 0 have to disappear, so a*x+b gives X and
// not X*1+0. Names come back in upper case.
TEST(SymbolischeAbleitungTest, ShortFormsAndRefusals)
{
    QString d, fehler;
    ASSERT_TRUE(Symbolische_Ableitung(QStringLiteral("a*x+b"), QStringLiteral("a"), d, fehler));
    EXPECT_EQ(d, QStringLiteral("X"));
    ASSERT_TRUE(Symbolische_Ableitung(QStringLiteral("A*X+B"), QStringLiteral("B"), d, fehler));
    EXPECT_EQ(d, QStringLiteral("1"));
    ASSERT_TRUE(Symbolische_Ableitung(QStringLiteral("A*X^3"), QStringLiteral("X"), d, fehler));
    EXPECT_EQ(d, QStringLiteral("A*3*X^2"));
    // A marker that must survive the three refusals below: an unsupported function, an unfinished
    // bracket and a blank formula return false and leave the output text alone.
    d = QStringLiteral("vorher");
    EXPECT_FALSE(Symbolische_Ableitung(QStringLiteral("ROUND(A*X)"), QStringLiteral("A"), d, fehler));
    EXPECT_FALSE(Symbolische_Ableitung(QStringLiteral("A*(X+"), QStringLiteral("A"), d, fehler));
    EXPECT_FALSE(Symbolische_Ableitung(QStringLiteral(" "), QStringLiteral("A"), d, fehler));
    EXPECT_EQ(d, QStringLiteral("vorher"));
}

// --- a new analysis ---------------------------------------------------------------------------------

TEST(NeueAnalyseTest, DefaultsOfTheTable)
{
    // The blanks around the formula are passed in deliberately, because the record has to hold it
    // trimmed.
    const Analyse_Satz a = Neue_Analyse(4, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral(" A*X "));
    EXPECT_EQ(a.Profil, 4);
    EXPECT_EQ(a.Formel, QStringLiteral("A*X"));
    EXPECT_EQ(a.Signifikanzniveau, 5);
    EXPECT_TRUE(a.Diagramm);
    EXPECT_FALSE(a.Punktwolke);
    EXPECT_FALSE(a.Calc_Success);
    EXPECT_EQ(a.Farbe_Aktiv, 0xFF0000);
    EXPECT_EQ(a.Farbe_Passiv, 0x000080);
    EXPECT_EQ(a.Farbe_Kurve, 0);
    EXPECT_EQ(a.Symbol_Aktiv, 5);
    EXPECT_EQ(a.Symbol_Passiv, 5);
    EXPECT_FALSE(a.Prozent_Aktiv);
    EXPECT_EQ(a.Prozent_Wert, 30);
    EXPECT_EQ(a.Prozent_Farbe, 0xA4A0A0);
    EXPECT_FALSE(a.Sigma_Aktiv);
    EXPECT_EQ(a.Sigma_Wert, 3);
    EXPECT_EQ(a.Sigma_Farbe, 0xA4A0A0);
    EXPECT_FALSE(a.Korrelationskoeff);
    EXPECT_FALSE(a.QSumme);
}

TEST(NeueAnalyseTest, FormulaRefusalsInTheirOrder)
{
    // A name that matches a column is a variable; the others are coefficients to be estimated.
    // With the columns X and Y, "2*X+3" therefore has nothing to estimate.
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    struct Fall {
        const char *formel, *links, *meldung;
        Formelfehler::Fokusfeld fokus;
    };
    // The left side is compared after trimming and regardless of case, and with coefficients as
    // well as columns: " b" collides with the B in A*X+B. A repeated coefficient is listed in the
    // spelling of its repetition, so A, b, a, B gives "(a, B)".
    const Fall faelle[] = {
        {"A*X", "", "Sie haben noch keinen Parameter für die linke Seite der Gleichung gewählt.",
         Formelfehler::Linke_Seite},
        {"A*y+B", "Y", "Der Parameter der linken Seite wird auch in der Formel verwendet. Dies ist unzulässig.",
         Formelfehler::Formel},
        {"A*X+B", " b", "Der Parameter der linken Seite wird auch in der Formel verwendet. Dies ist unzulässig.",
         Formelfehler::Formel},
        {"2*X+3", "Y", "Sie haben keine zu schätzenden Parameter angegeben. Dies ist unzulässig.",
         Formelfehler::Formel},
        {"A*X+A", "Y",
         "Einer oder mehrere Koeffizienten (A) werden in der Formel mehrfach verwendet. Dies ist unzulässig.",
         Formelfehler::Unveraendert},
        {"A*X+b+a*X^2+B", "Y",
         "Einer oder mehrere Koeffizienten (a, B) werden in der Formel mehrfach verwendet. Dies ist unzulässig.",
         Formelfehler::Unveraendert},
    };
    for (const Fall &f : faelle) {
        const auto fehler = Regression_Pruefen(QString::fromUtf8(f.formel), QString::fromUtf8(f.links), m);
        ASSERT_TRUE(fehler) << f.formel;
        EXPECT_EQ(fehler->Meldung, QString::fromUtf8(f.meldung)) << f.formel;
        EXPECT_EQ(fehler->Fokus, f.fokus) << f.formel;
    }
    // The valid counterpart: lower-case x and y are recognised as the columns, and a coefficient
    // may stand in the exponent.
    EXPECT_FALSE(Regression_Pruefen(QStringLiteral("A*x^B+C"), QStringLiteral("y"), m));
    // the templates' coefficients stay where no column has their letter
    EXPECT_EQ(Vorlage_Fuer_Spalten(QStringLiteral("a*X^2+b*X+c"), m), QStringLiteral("a*X^2+b*X+c"));
    // a column B: all of them renamed, and X stays the column's place
    TStatistikmodulBerechnungspalten mitB;
    // One collision renames all coefficients of a template and not just the b, so the result is k1
    // to k4 in order of appearance. X is kept although this matrix has no such column, and in
    // ln(X) the function name is left alone.
    test::Analysenmatrix_Spalte(mitB, QStringLiteral("B"), 'd');
    EXPECT_EQ(Vorlage_Fuer_Spalten(QStringLiteral("a*X^3+b*X^2+c*X+d"), mitB), QStringLiteral("k1*X^3+k2*X^2+k3*X+k4"));
    EXPECT_EQ(Vorlage_Fuer_Spalten(QStringLiteral("a*ln(X)+b"), mitB), QStringLiteral("k1*ln(X)+k2"));
    // Names are collected in the order of their appearance and in upper case, hence B before A.
    const Formelnamen n = Namen_Sammeln(QStringLiteral("b*X+a"), m);
    EXPECT_EQ(n.Koeffizienten, (QStringList {"B", "A"}));
    EXPECT_EQ(n.Spalten, (QStringList {"X"}));
}

TEST(NeueAnalyseTest, CoefficientNamesAvoidTheColumns)
{
    struct Fall {
        std::vector<const char *> spalten;
        const char *praefix;
    };
    // The prefixes are tried in the order k, p, Koeff, Param. One is ruled out if a column bears
    // it alone or with a number in use. For two coefficients K1 blocks k, but k3 does not, because
    // the numbers go no further than 2.
    const Fall faelle[] = {
        {{"X"}, "k"},
        {{"k"}, "p"},
        {{"K1"}, "p"},
        {{"k3"}, "k"},
        {{"K", "P1"}, "Koeff"},
        {{"K2", "p"}, "Koeff"},
        {{"K", "P", "KOEFF2"}, "Param"},
    };
    for (const Fall &f : faelle) {
        TStatistikmodulBerechnungspalten m;
        for (const char *s : f.spalten)
            test::Analysenmatrix_Spalte(m, QString::fromLatin1(s), 'd');
        EXPECT_EQ(Waehle_Praefix(m, 2), QString::fromLatin1(f.praefix)) << f.spalten.size();
    }
    EXPECT_EQ(Koeffizientenname(QStringLiteral("k"), 5, 99), QStringLiteral("K5"));
    // The third argument decides on padding: with 99 the fifth name is K5, with 120 it is K05.
    // Numbers of two digits stay as they are, and the name is put in upper case.
    EXPECT_EQ(Koeffizientenname(QStringLiteral("k"), 5, 120), QStringLiteral("K05"));
    EXPECT_EQ(Koeffizientenname(QStringLiteral("k"), 15, 120), QStringLiteral("K15"));
    EXPECT_EQ(Koeffizientenname(QStringLiteral("Koeff"), 1, 3), QStringLiteral("KOEFF1"));
}

// Turns columns into the rows of a significance analysis: a numeric column gives one coefficient,
// a text column one for each different text. The column of the left side, found regardless of
// case, gives neither a coefficient nor a hypothesis.
TEST(NeueAnalyseTest, SignificanceRowsOfTextAndNumberColumns)
{
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("PREIS"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("LAGE"), 't');
    test::Analysenmatrix_Spalte(m, QStringLiteral("FL"), 'z');
    test::Analysenmatrix_Spalte(m, QStringLiteral("LEER"), 't');
    // "gut" and "Gut " are one category, kept in the spelling met first, and the blank text is
    // none. LAGE therefore has two categories, and LEER, which has no values, has none but still
    // gets its hypothesis.
    test::Analysenmatrix_Zeilen(
        m,
        {{1, "gut", 1, QVariant()}, {2, "Gut ", 2, QVariant()}, {3, " ", 3, QVariant()}, {4, "mittel", 4, QVariant()}});
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
    // The callback stands for the ticks of the user: column 2, FL, is the one left out. It still
    // gets its rows, just with Kovarianz_Aktiv false.
    Signifikanz_Zeilen(
        m, QStringLiteral("preis"), [](int spalte) { return spalte != 2; }, k, h);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].Variablenname, QStringLiteral("LAGE"));
    EXPECT_EQ(h[1].Variablenname, QStringLiteral("FL"));
    EXPECT_EQ(h[2].Variablenname, QStringLiteral("LEER"));
    // the constant, the numeric column, the two categories; the empty text column none
    ASSERT_EQ(k.size(), 4u);
    EXPECT_TRUE(k[0].Konstante);
    EXPECT_EQ(k[0].Variablenname, QStringLiteral("Mittelwert"));
    EXPECT_EQ(k[1].Param, QStringLiteral("FL"));
    EXPECT_EQ(k[1].Kovarianz_Art, 0);
    EXPECT_FALSE(k[1].Kovarianz_Aktiv);
    // The numbers follow the order of the columns, so LAGE takes K1 and K2 and FL gets K3,
    // although the row of FL is stored ahead of the categories.
    EXPECT_EQ(k[1].Variablenname, QStringLiteral("K3"));
    EXPECT_EQ(k[2].Ableitung, QStringLiteral("gut"));
    EXPECT_EQ(k[2].Variablenname, QStringLiteral("K1"));
    EXPECT_EQ(k[3].Ableitung, QStringLiteral("mittel"));
    for (int i : {2, 3}) {
        EXPECT_EQ(k[size_t(i)].Param, QStringLiteral("LAGE"));
        EXPECT_EQ(k[size_t(i)].Kovarianz_Art, 1);
        EXPECT_TRUE(k[size_t(i)].Kovarianz_Aktiv);
    }
    // The formula is put together from the active rows in their stored order. FL is missing until
    // it is ticked, and then appears before the categories with its K3.
    EXPECT_EQ(Signifikanzformel(k), QStringLiteral("MITTELWERT+K1*LAGE[gut]+K2*LAGE[mittel]"));
    k[1].Kovarianz_Aktiv = true;
    EXPECT_EQ(Signifikanzformel(k), QStringLiteral("MITTELWERT+K3*FL+K1*LAGE[gut]+K2*LAGE[mittel]"));
}

// --- the regression ---------------------------------------------------------------------------------

class RegressionTest : public ::testing::Test
{
protected:
    // y = f(x) at x = 1..n
    void Daten(int n, const std::function<double(double)> &f)
    {
        // Appends to the fixture's matrix and does not clear it, so a test calls this once. X is
        // column 0 and Y column 1, and each row becomes a contract of its own.
        test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
        test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
        std::vector<std::vector<QVariant>> z;
        for (int i = 1; i <= n; ++i)
            z.push_back({double(i), f(i)});
        test::Analysenmatrix_Zeilen(m, z);
    }
    std::unique_ptr<TRegressionsanalyse> Analyse(const QString &formel)
    {
        // The regression works on the fixture's own analyse, k and h: tests put start values into
        // k after this call and read the estimates from there. Start values have to wait until
        // then, because Bilde_Ableitungen creates the coefficient rows.
        analyse = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), formel);
        auto r = std::make_unique<TRegressionsanalyse>(m, analyse, k, h);
        EXPECT_TRUE(r->Bilde_Ableitungen());
        return r;
    }
    // Finds a coefficient by name, so a test need not know its position. The reference points into
    // k and is valid until the rows are rebuilt; a wrong name ends the test with an exception and
    // not with a stray row.
    const Koeffizient_Satz &K(const char *name)
    {
        for (const Koeffizient_Satz &s : k)
            if (s.Variablenname == QLatin1String(name))
                return s;
        throw std::runtime_error(name);
    }

    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
    Analyse_Satz analyse;
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
};

// No start values are set, so Berechne has to find them itself before it iterates. The data lie
// exactly on 3x + 7, which is why the sum of squares must be 0 and the correlation 1.
TEST_F(RegressionTest, ExactLinearDataGiveTheirParametersFromTheGridSearch)
{
    Daten(10, [](double x) { return 3 * x + 7; });
    // Both ways of writing the sum have to give the same estimates for A and B, so values may not
    // be assigned by position in the formula.
    for (const char *formel : {"A*X+B", "B+A*X"}) {
        auto r = Analyse(QString::fromLatin1(formel));
        // The bounds are set narrow but still leave starting points from which 3 and 7 are
        // reached.
        r->Einstellungen.Exponent_Unten = 0;
        r->Einstellungen.Exponent_Oben = 1;
        ASSERT_TRUE(r->Berechne()) << formel << dialoge.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(*K("A").Schaetzwert, 3, 1e-9) << formel;
        EXPECT_NEAR(*K("B").Schaetzwert, 7, 1e-9) << formel;
        // The start values found by the search are written back to the coefficient rows and also
        // noted in the protocol.
        EXPECT_TRUE(K("A").Naeherungswert) << formel;
        EXPECT_NEAR(*analyse.QSumme, 0, 1e-12);
        EXPECT_NEAR(*analyse.Korrelationskoeff, 1, 1e-12);
        EXPECT_TRUE(analyse.Protokoll.contains(QStringLiteral("Gefundene Näherungswerte:")));
        EXPECT_TRUE(analyse.Protokoll.contains(QStringLiteral("****** Schritt:   1")));
    }
    // the coefficient rows in store order with their derivatives
    ASSERT_EQ(k.size(), 2u);
    // The last formula run was B+A*X, and yet the first row is A: the stored order does not depend
    // on the formula's order. Two rows after two runs also show that the rows are replaced and not
    // appended.
    EXPECT_EQ(k[0].Variablenname, QStringLiteral("A"));
    EXPECT_EQ(k[0].Ableitung, QStringLiteral("X"));
    EXPECT_EQ(k[1].Ableitung, QStringLiteral("1"));
}

// The exponent is estimated too, so the problem is not linear and has to converge from 2, 1.3, 2
// to the true 2.5, 1.5, 3.
TEST_F(RegressionTest, NonlinearExactDataFromStartValues)
{
    Daten(12, [](double x) { return 2.5 * std::pow(x, 1.5) + 3; });
    auto r = Analyse(QStringLiteral("A*X^B+C"));
    const double start[] = {2, 1.3, 2};
    // The rows are in the order A, B, C, which the start values rely on.
    for (size_t i = 0; i < k.size(); ++i)
        k[i].Naeherungswert = start[i];
    r->Einstellungen.Epsilon = 9;
    ASSERT_TRUE(r->Berechne()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(*K("A").Schaetzwert, 2.5, 1e-7);
    EXPECT_NEAR(*K("B").Schaetzwert, 1.5, 1e-7);
    EXPECT_NEAR(*K("C").Schaetzwert, 3, 1e-6);
}

// For a straight line the general test of one coefficient must agree with the textbook t test,
// squared. The slope, its standard deviation and the test value are therefore computed a second
// time from plain sums and compared.
TEST_F(RegressionTest, HypothesisTestOfEveryCoefficient)
{
    // scattered data: n = 12, u = 2, level 5 %
    const double rauschen[] = {0.3, -0.2, 0.1, -0.4, 0.2, 0.0, -0.1, 0.5, -0.3, 0.1, -0.2, 0.1};
    // x runs from 1 to 12, so x - 1 is the index into the scatter values.
    Daten(12, [&](double x) { return 2 * x + 1 + rauschen[int(x) - 1]; });
    auto r = Analyse(QStringLiteral("A*X+B"));
    k[0].Naeherungswert = 1;
    k[1].Naeherungswert = 1;
    ASSERT_TRUE(r->Berechne());
    ASSERT_EQ(h.size(), 2u);
    // the same as the t test of a straight line, squared
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 1; i <= 12; ++i) {
        const double y = 2 * i + 1 + rauschen[i - 1];
        sx += i, sy += y, sxx += i * i, sxy += i * y;
    }
    // qxx is the sum of squared distances of x from its mean, and b the slope of the least-squares
    // line.
    const double qxx = sxx - sx * sx / 12, b = (sxy - sx * sy / 12) / qxx;
    // Twelve rows less two coefficients leave 10 degrees of freedom.
    const double s2 = *analyse.QSumme / 10;
    for (const Hypothese_Satz &t : h) {
        // 4.9646 is the 5 % limit of the F distribution with 1 and 10 degrees of freedom, the
        // square of the two-sided t limit 2.228.
        EXPECT_NEAR(*t.Fraktilwert, 4.9646, 1e-4);
        EXPECT_TRUE(*t.Signifikant());
    }
    // The tolerance is relative, since the test value of such a clear slope is large.
    EXPECT_NEAR(*h[0].Testwert, b * b / (s2 / qxx), 1e-6 * b * b / (s2 / qxx));
    EXPECT_NEAR(*K("A").Schaetzwert, b, 1e-9);
    EXPECT_NEAR(*K("A").Sigma, std::sqrt(s2 / qxx), 1e-9);
}

TEST_F(RegressionTest, ARowTheFormulaFailsForIsAnErrorNotAZero)
{
    // x = 0 makes A/X fail for the first row
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    test::Analysenmatrix_Zeilen(m, {{0.0, 5.0}, {1.0, 4.0}, {2.0, 2.0}, {4.0, 1.0}});
    auto r = Analyse(QStringLiteral("A/X"));
    k[0].Naeherungswert = 1;
    EXPECT_FALSE(r->Berechne());
    EXPECT_TRUE(dialoge.texts().last().startsWith(
        QStringLiteral("Es ist ein Fehler bei der Aufstellung der Matrizen aufgetreten.\r\n")));
    EXPECT_FALSE(k[0].Schaetzwert);
    // the grid search passes over every combination: none is a candidate
    k[0].Naeherungswert.reset();
    r->Einstellungen.Exponent_Unten = 0;
    r->Einstellungen.Exponent_Oben = 0;
    ASSERT_TRUE(r->Bereite_vor());
    ASSERT_TRUE(r->Ermittle_Naeherungswerte());
    // No combination could be evaluated, so no candidate replaced the initial 0. The search itself
    // still counts as successful.
    EXPECT_TRUE(analyse.Protokoll.contains(QStringLiteral("A=0")));
}

// The stride spreads the sample of the search over all contracts. The expected values fit the
// number of contracts divided by twice the number of coefficients, rounded down: 1000 / 6 = 166
// and 10 / 6 = 1. Four contracts would give 0 and are raised to 1 with a warning; two are fewer
// than the three coefficients and give 0 with a refusal.
TEST_F(RegressionTest, StrideOfTheGridSearch)
{
    struct Fall {
        int vertraege, koeffizienten, schrittweite;
        const char *meldung;
    };
    const Fall faelle[] = {
        {10, 3, 1, nullptr},
        {1000, 3, 166, nullptr},
        {4, 3, 1, "Mit der vorliegenden Datenmenge ist eine Berechnung der Näherungswerte nur unzureichend möglich."},
        {2, 3, 0, "Die Anzahl der vorliegenden Daten reicht für eine Berechnung der Näherungswerte nicht aus."},
    };
    // The index is the number of coefficients in the formula, so entry 0 is a mere placeholder.
    const char *formeln[] = {"", "A*X", "A*X+B", "A*X^2+B*X+C"};
    for (const Fall &f : faelle) {
        // A new matrix for each case, because rows are appended and the number of contracts is
        // what is being tested.
        TStatistikmodulBerechnungspalten mm;
        test::Analysenmatrix_Spalte(mm, QStringLiteral("X"), 'd');
        test::Analysenmatrix_Spalte(mm, QStringLiteral("Y"), 'd');
        std::vector<std::vector<QVariant>> z;
        for (int i = 1; i <= f.vertraege; ++i)
            z.push_back({double(i), double(i)});
        test::Analysenmatrix_Zeilen(mm, z);
        Analyse_Satz a =
            Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QString::fromLatin1(formeln[f.koeffizienten]));
        TRegressionsanalyse r(mm, a, k, h);
        ASSERT_TRUE(r.Bereite_vor());
        // Emptied after the preparation, so that the comparison below sees the messages of
        // Schrittweite alone.
        dialoge.messages.clear();
        EXPECT_EQ(r.Schrittweite(), f.schrittweite) << f.vertraege;
        EXPECT_EQ(dialoge.texts(), f.meldung ? QStringList {QString::fromUtf8(f.meldung)} : QStringList {});
        if (f.vertraege == 1000) {
            const std::vector<int> zeilen = r.Zeilen_Auswaehlen(166);
            ASSERT_GE(zeilen.size(), 3u);
            // A stride of 166 from the first contract leads to contracts 1, 167 and 333.
            EXPECT_EQ(mm.GetVertragsID(zeilen[0]), 1);
            EXPECT_EQ(mm.GetVertragsID(zeilen[1]), 167);
            EXPECT_EQ(mm.GetVertragsID(zeilen[2]), 333);
        }
    }
}

// Sampling counts contracts and not rows: row 2 repeats contract 2 and gets no position of its
// own. If the row at a position lacks a value, the next usable one takes its place.
TEST_F(RegressionTest, AnUnusableRowIsReplacedByTheNextAndRepeatsUseUpATry)
{
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    // contract 1 without y; contract 2 twice; contract 7 without y, 8 and 9 usable
    test::Analysenmatrix_Zeilen(m,
                                {{1.0, QVariant()},
                                 {2.0, 2.0},
                                 {2.0, 2.0},
                                 {4.0, 4.0},
                                 {5.0, 5.0},
                                 {6.0, 6.0},
                                 {7.0, QVariant()},
                                 {8.0, 8.0},
                                 {9.0, 9.0}},
                                {1, 2, 2, 4, 5, 6, 7, 8, 9});
    analyse = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral("A*X"));
    TRegressionsanalyse r(m, analyse, k, h);
    ASSERT_TRUE(r.Bereite_vor());
    // counted rows: 0, 1, 3, 4, 5, 6, 7, 8; attempted 0 and 5 (the 4th after) ...
    const std::vector<int> s3 = r.Zeilen_Auswaehlen(3);
    // row 0 fails: rows 1 and 2 are tried (2 repeats and uses up a try): row 1
    // row 4 (counted 3) usable; row 7 (counted 6) usable
    EXPECT_EQ(s3, (std::vector<int> {1, 4, 7}));
    const std::vector<int> s1 = r.Zeilen_Auswaehlen(1);
    // With a stride of 1 the usable contracts appear once each: row 2 is missing as a repeat, row
    // 6 has no y, and rows 1 and 7 are not taken twice although they also stand in for rows 0 and
    // 6.
    EXPECT_EQ(s1, (std::vector<int> {1, 3, 4, 5, 7, 8}));
}

// The same four points are judged by the percent band, by the sigma band and with a negative
// fitted value, and then marks set by hand are protected from the automatic ones. The widths, 30 %
// and 3 sigma, are the defaults of Neue_Analyse.
TEST_F(RegressionTest, OutlierBands)
{
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    // f = A*X with A = 1 (or -1): 100 against 130, 131, 69, 70; -100 against -125
    test::Analysenmatrix_Zeilen(m, {{100.0, 130.0}, {100.0, 131.0}, {100.0, 69.0}, {100.0, 70.0}, {100.0, QVariant()}});
    analyse = Neue_Analyse(1, Analyseart::Regression, QStringLiteral("Y"), QStringLiteral("A*X"));
    TRegressionsanalyse r(m, analyse, k, h);
    ASSERT_TRUE(r.Bilde_Ableitungen());
    // The formula alone is not enough: without an estimate there is no fitted value to lay a band
    // around, so marking is refused.
    EXPECT_FALSE(r.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Es liegen keine Schätzwerte für alle unbekannten Parameter "
                                                     "vor.\r\nFühren Sie vorher die Regressionsanalyse durch."));
    k[0].Schaetzwert = 1;
    k[0].Sigma = 0.05;
    ASSERT_TRUE(r.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Alle Ausreißer wurden markiert."));
    // The band is 70 to 130 and its limits belong to it, so 130 and 70 stay active while 131 and
    // 69 are marked. The last row has no y and cannot be an outlier.
    const bool prozent[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.Get_Zeile(i)->Ist_Ausreisser(), prozent[i]) << i;
    // sigma band: s = x * sigma = 5, 3 sigma: 85..115
    ASSERT_TRUE(r.Ausreisser_Markieren(TRegressionsanalyse::Band::Sigma));
    // The narrower band, 85 to 115, excludes all four values, including the two that the percent
    // band had accepted.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m.Get_Zeile(i)->Ist_Ausreisser()) << i;
    // a negative fitted value: the bounds come reversed
    k[0].Schaetzwert = -1.25;
    ASSERT_TRUE(r.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    // f = -125, band -162.5 .. -87.5: every positive y lies outside
    EXPECT_TRUE(m.Get_Zeile(0)->Ist_Ausreisser());
    // a row marked by hand stays with the second option
    m.Get_Zeile(0)->Automatik = false;
    m.Get_Zeile(0)->Ausreisser_Manuell = true;
    r.Einstellungen.Pruefmodus = Regressionseinstellungen::Nicht_Manuell;
    // With Nicht_Manuell, true makes the other rows active and false marks them as outliers. Row 0
    // keeps its mark and its Automatik flag through both calls.
    ASSERT_TRUE(r.Alle_Vertraege(true));
    EXPECT_TRUE(m.Get_Zeile(0)->Ist_Ausreisser());
    EXPECT_FALSE(m.Get_Zeile(1)->Ist_Ausreisser());
    ASSERT_TRUE(r.Alle_Vertraege(false));
    EXPECT_TRUE(m.Get_Zeile(1)->Ist_Ausreisser());
    EXPECT_FALSE(m.Get_Zeile(0)->Automatik);
}

// One iteration from start values of 1 cannot settle on 2.5, 1.5 and 3, so the calculation gives
// up with the limit in its message. The alternating scatter of 0.1 also rules out an exact fit.
TEST_F(RegressionTest, IterationLimitAndMissingDerivatives)
{
    Daten(10, [](double x) { return 2.5 * std::pow(x, 1.5) + 3 + (int(x) % 2 ? 0.1 : -0.1); });
    auto r = Analyse(QStringLiteral("A*X^B+C"));
    for (Koeffizient_Satz &s : k)
        s.Naeherungswert = 1;
    r->Einstellungen.Iterationen = 1;
    EXPECT_FALSE(r->Berechne());
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Nach 1 Iterationen konnte kein eindeutiges Ergebnis ermittelt "
                                                     "werden."));
    // Row 1 is the coefficient B. A single missing derivative is enough to refuse the calculation,
    // even though the start values are still there.
    k[1].Ableitung.clear();
    EXPECT_FALSE(r->Berechne());
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Es existiert nicht für jede Unbekannte eine partielle "
                                                     "Ableitung.\r\nEine Regressionsanalyse ist daher nicht möglich."));
}

// --- the significance analysis -------------------------------------------------------------------

TEST(SignifikanzanalyseTest, OneTextColumnIsTheAnalysisOfVariance)
{
    // With one text column the analysis has to match a one-way analysis of variance, which is
    // small enough here to work out by hand. The deviations within the groups add up to 2 + 8 + 2
    // = 12, those between the group means to 74.
    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("PREIS"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("LAGE"), 't');
    // A: 1, 2, 3 (mean 2); B: 3, 5, 7 (mean 5); C: 8, 9, 10 (mean 9)
    test::Analysenmatrix_Zeilen(
        m, {{1, "A"}, {2, "A"}, {3, "A"}, {3, "B"}, {5, "B"}, {7, "B"}, {8, "C"}, {9, "C"}, {10, "C"}});
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Signifikanz, QStringLiteral("PREIS"), QString());
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
    Signifikanz_Zeilen(
        m, a.Variablenname, [](int) { return true; }, k, h);
    TSignifikanzanalyse s(m, a, k, h);
    // The test builds on the results of the analysis and therefore has to fail before it has run.
    EXPECT_FALSE(s.Hypothesentest());
    ASSERT_TRUE(s.Signifikanzanalyse()) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(a.Calc_Success);
    // constant, three categories, one restriction: 9 - 4 + 1 degrees of freedom
    EXPECT_EQ(s.Freiheitsgrade(), 6);
    ASSERT_EQ(k.size(), 4u);
    // The mean of the group means 2, 5 and 9. The groups are of equal size, so it is the overall
    // mean 48 / 9 too.
    const double mittel = 16.0 / 3;
    EXPECT_NEAR(*k[0].Schaetzwert, mittel, 1e-12);
    // The variance is 12 / 6 = 2, and the mean of nine values has a ninth of it.
    EXPECT_NEAR(*k[0].Sigma, std::sqrt(2.0 / 9), 1e-12);
    const double gruppen[] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        // The effects are -10/3, -1/3 and 11/3, which add up to 0 as the restriction demands.
        EXPECT_NEAR(*k[size_t(i + 1)].Schaetzwert, gruppen[i] - mittel, 1e-12) << i;
        // s^2 ((2/3)^2 / 3 + 2 (1/3)^2 / 3) with s^2 = 2
        EXPECT_NEAR(*k[size_t(i + 1)].Sigma, 2.0 / 3, 1e-12) << i;
    }
    ASSERT_TRUE(s.Hypothesentest());
    ASSERT_EQ(h.size(), 1u);
    // F = (SSB / 2) / (SSW / 6) = 37 / 2
    EXPECT_NEAR(*h[0].Testwert, 18.5, 1e-9);
    // Two degrees of freedom for three categories under one restriction, six for the residuals.
    // The last argument is the level of 5 % as a probability.
    EXPECT_NEAR(*h[0].Fraktilwert, double(F_Quantil(2, 6, 0.05L)), 1e-12);
    EXPECT_NEAR(*h[0].Fraktilwert, 5.1433, 1e-4);
    EXPECT_TRUE(*h[0].Signifikant());
    EXPECT_TRUE(a.Protokoll.contains(QStringLiteral("=== Hypothesentest für: LAGE ===")));
    // the headings are lines of 100 characters
    const QStringList zeilen = a.Protokoll.split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.value(0), QString(100, QLatin1Char('*')));
    EXPECT_EQ(zeilen.value(1).size(), 100);
    EXPECT_TRUE(zeilen.value(1).startsWith(QStringLiteral("*                           S I G N I F I K A N Z")));
    // 1 + 34 + 27 + 37 + 1 = 100 characters, the same width as the other headings.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("*") + QString(34, QLatin1Char(' '))
                                + QStringLiteral("H Y P O T H E S E N T E S T") + QString(37, QLatin1Char(' '))
                                + QStringLiteral("*")));
}

TEST(SignifikanzanalyseTest, UnequalGroupsGiveTheFTestOfTheirMeans)
{
    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("PREIS"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("LAGE"), 't');
    // Groups of 4, 3 and 2 rows. The overall mean, 43 / 9 = 4.78, now differs from the mean of the
    // group means, 5.5, so a mix-up of the two, hidden by equal groups, becomes visible.
    const std::vector<std::pair<double, const char *>> daten = {{1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {3, "B"},
                                                                {5, "B"}, {7, "B"}, {8, "C"}, {10, "C"}};
    std::vector<std::vector<QVariant>> z;
    for (const auto &[y, lage] : daten)
        z.push_back({y, QString::fromLatin1(lage)});
    test::Analysenmatrix_Zeilen(m, z);
    // the F statistic of the one-way analysis of variance
    QHash<QString, std::pair<double, int>> gruppen;
    double summe = 0;
    for (const auto &[y, lage] : daten) {
        gruppen[QString::fromLatin1(lage)].first += y;
        gruppen[QString::fromLatin1(lage)].second += 1;
        summe += y;
    }
    const double gesamt = summe / 9;
    double ssb = 0, ssw = 0;
    for (const auto &[y, lage] : daten) {
        const auto &g = gruppen[QString::fromLatin1(lage)];
        ssw += (y - g.first / g.second) * (y - g.first / g.second);
    }
    // A loop over a QHash gives its values, so g is the pair of sum and count. The squared
    // distance of a group counts as often as the group has rows.
    for (const auto &g : gruppen)
        ssb += g.second * (g.first / g.second - gesamt) * (g.first / g.second - gesamt);
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Signifikanz, QStringLiteral("PREIS"), QString());
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
    Signifikanz_Zeilen(
        m, a.Variablenname, [](int) { return true; }, k, h);
    TSignifikanzanalyse s(m, a, k, h);
    ASSERT_TRUE(s.Signifikanzanalyse());
    ASSERT_TRUE(s.Hypothesentest());
    // 56.56 / 2 over 15 / 6 gives about 11.31.
    EXPECT_NEAR(*h[0].Testwert, (ssb / 2) / (ssw / 6), 1e-9);
    // the constant is the mean of the group means, the categories their deviations
    EXPECT_NEAR(*k[0].Schaetzwert, (2.5 + 5 + 9) / 3, 1e-12);
    EXPECT_NEAR(*k[1].Schaetzwert, 2.5 - (2.5 + 5 + 9) / 3, 1e-12);
}

// Without categories there is no restriction, and the analysis must give the least-squares line of
// Y over X. Constant, slope and test value are computed again from plain sums for comparison.
TEST(SignifikanzanalyseTest, NumericColumnsAreThePlainRegression)
{
    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("Z"), 'd');
    const double rauschen[] = {0.3, -0.2, 0.1, -0.4, 0.2, 0.0, -0.1, 0.5};
    std::vector<std::vector<QVariant>> z;
    for (int i = 1; i <= 8; ++i)
        z.push_back({2.0 * i + 1 + rauschen[i - 1], double(i), double(i % 3)});
    test::Analysenmatrix_Zeilen(m, z);
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Signifikanz, QStringLiteral("Y"), QString());
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
    // Z not ticked: no part in the design, empty estimate, no test
    Signifikanz_Zeilen(
        m, a.Variablenname, [](int spalte) { return spalte == 1; }, k, h);
    TSignifikanzanalyse s(m, a, k, h);
    ASSERT_TRUE(s.Signifikanzanalyse());
    // Eight rows less the constant and the slope; the unticked Z costs no degree of freedom.
    EXPECT_EQ(s.Freiheitsgrade(), 6);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 1; i <= 8; ++i) {
        const double y = 2.0 * i + 1 + rauschen[i - 1];
        sx += i, sy += y, sxx += i * i, sxy += i * y;
    }
    const double qxx = sxx - sx * sx / 8, b = (sxy - sx * sy / 8) / qxx, a0 = (sy - b * sx) / 8;
    EXPECT_NEAR(*k[0].Schaetzwert, a0, 1e-10);
    EXPECT_NEAR(*k[1].Schaetzwert, b, 1e-10);
    EXPECT_FALSE(k[2].Schaetzwert);
    ASSERT_TRUE(s.Hypothesentest());
    double sse = 0;
    for (int i = 1; i <= 8; ++i) {
        const double e = 2.0 * i + 1 + rauschen[i - 1] - a0 - b * i;
        sse += e * e;
    }
    // The squared slope over its variance, with the residual sum divided by the 6 degrees of
    // freedom.
    EXPECT_NEAR(*h[0].Testwert, b * b / (sse / 6 / qxx), 1e-6);
    EXPECT_NEAR(*h[0].Fraktilwert, double(F_Quantil(1, 6, 0.05L)), 1e-12);
    EXPECT_FALSE(h[1].Testwert);
    // only significant columns stay ticked; the untested one goes
    s.Nur_Signifikante_Markieren();
    EXPECT_TRUE(k[1].Kovarianz_Aktiv);
    EXPECT_FALSE(k[2].Kovarianz_Aktiv);
    EXPECT_EQ(a.Formel, QStringLiteral("MITTELWERT+K1*X"));
}

TEST(SignifikanzanalyseTest, TooFewRowsAreRefusedAndPercentBandMarks)
{
    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
    test::Analysenmatrix_Spalte(m, QStringLiteral("Y"), 'd');
    test::Analysenmatrix_Spalte(m, QStringLiteral("X"), 'd');
    // Two rows for two unknowns, a constant and a slope. The line would fit exactly and leave no
    // degree of freedom for a variance, so more rows than unknowns are demanded.
    test::Analysenmatrix_Zeilen(m, {{1.0, 1.0}, {2.0, 2.0}});
    Analyse_Satz a = Neue_Analyse(1, Analyseart::Signifikanz, QStringLiteral("Y"), QString());
    std::vector<Koeffizient_Satz> k;
    std::vector<Hypothese_Satz> h;
    Signifikanz_Zeilen(
        m, a.Variablenname, [](int) { return true; }, k, h);
    TSignifikanzanalyse s(m, a, k, h);
    EXPECT_FALSE(s.Signifikanzanalyse());
    EXPECT_EQ(dialoge.texts().last(), QStringLiteral("Es stehen nicht ausreichend Daten zur Verfügung um alle "
                                                     "unbekannten Parameter zu schätzen.\r\nEs liegen 2 Datensätze "
                                                     "vor, benötigt werden aber mehr als 2."));
    // The refused analysis left no estimates, so marking has to be refused too.
    EXPECT_FALSE(s.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    // with estimates in place: f = 0 + 1 * x, y = 2 at x = 1 lies outside +-30 %
    a.Calc_Success = true;
    k[0].Schaetzwert = 0;
    k[1].Schaetzwert = 1;
    ASSERT_TRUE(s.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    EXPECT_FALSE(m.Get_Zeile(0)->Ist_Ausreisser());
    EXPECT_FALSE(m.Get_Zeile(1)->Ist_Ausreisser());
    // Doubling the slope gives a fitted value of 2 at x = 1. The band is 1.4 to 2.6, and the y of
    // row 0, which is 1, lies below it.
    k[1].Schaetzwert = 2;
    ASSERT_TRUE(s.Ausreisser_Markieren(TRegressionsanalyse::Band::Prozent));
    EXPECT_TRUE(m.Get_Zeile(0)->Ist_Ausreisser());
}

// --- the chart ------------------------------------------------------------------------------------------

class DiagrammTest : public ::testing::Test
{
protected:
    // Eleven rows with x from -1 to 1 in steps of 0.2, y = 2x + 1 and a constant Z. Row 0 is
    // marked as an outlier by hand, which leaves ten active points and one outlier for the chart.
    void SetUp() override
    {
        for (const char *s : {"X", "Y", "Z"})
            test::Analysenmatrix_Spalte(m, QString::fromLatin1(s), 'd');
        std::vector<std::vector<QVariant>> z;
        for (int i = -5; i <= 5; ++i)
            z.push_back({i / 5.0, 2.0 * i / 5.0 + 1, 1.0});
        test::Analysenmatrix_Zeilen(m, z);
        m.Get_Zeile(0)->Automatik = false;
        m.Get_Zeile(0)->Ausreisser_Manuell = true;
    }
    // Makes a finished analysis without calculating: the derivatives are built, then estimates and
    // a sigma of 0.1 are put in. The values follow the order of the coefficient rows; too few of
    // them raise an exception through at(), surplus ones are not used.
    Diagrammanalyse Regression(const char *links, const char *formel, std::vector<double> werte)
    {
        Diagrammanalyse d;
        d.Analyse = Neue_Analyse(1, Analyseart::Regression, QString::fromLatin1(links), QString::fromLatin1(formel));
        TRegressionsanalyse r(m, d.Analyse, d.Koeffizienten, d.Hypothesen);
        EXPECT_TRUE(r.Bilde_Ableitungen());
        for (size_t i = 0; i < d.Koeffizienten.size(); ++i) {
            d.Koeffizienten[i].Schaetzwert = werte.at(i);
            d.Koeffizienten[i].Sigma = 0.1;
        }
        return d;
    }
    test::RecordingDialogs dialoge;
    TStatistikmodulBerechnungspalten m;
};

TEST_F(DiagrammTest, CurvesPercentCurvesBandAndPoints)
{
    std::vector<Diagrammanalyse> a;
    a.push_back(Regression("Y", "A*X+B", {2, 1}));
    a.push_back(Regression("Y", "A*X", {3}));
    // The first analysis asks for the curve with both kinds of bands, the second for its points
    // but no curve. The chart has to combine them.
    a[0].Analyse.Prozent_Aktiv = true;
    a[0].Analyse.Sigma_Aktiv = true;
    a[1].Analyse.Punktwolke = true;
    a[1].Analyse.Diagramm = false;
    const auto d = Funktionsdiagramm(m, a);
    ASSERT_TRUE(d) << dialoge.texts().join(QLatin1Char('|')).toStdString();
    // the points of the unticked "Punktwolke" analysis, one curve, two percent curves, the band
    ASSERT_EQ(d->Reihen.size(), 7u);
    EXPECT_EQ(d->Reihen[0].Titel, QStringLiteral("Aktive Verträge"));
    EXPECT_EQ(d->Reihen[0].Punkte.size(), 10u);
    EXPECT_EQ(d->Reihen[0].Farbe, 0xFF0000);
    EXPECT_EQ(d->Reihen[1].Titel, QStringLiteral("Ausreißer"));
    ASSERT_EQ(d->Reihen[1].Punkte.size(), 1u);
    EXPECT_EQ(d->Reihen[1].Punkte[0].Beschriftung, QStringLiteral("1/2020"));
    EXPECT_NEAR(d->X_Bereich->first, -0.98, 1e-12);
    EXPECT_NEAR(d->Y_Bereich->second, 3 * 1.02, 1e-12);
    const Diagrammreihe &kurve = d->Reihen[2];
    EXPECT_EQ(kurve.Titel, QStringLiteral("A*X+B"));
    EXPECT_TRUE(kurve.Legende);
    // from -1 to 1 in steps of 0.02 without x = 0 and without the maximum
    EXPECT_EQ(kurve.Punkte.size(), 99u);
    for (const Kurvenpunkt &p : kurve.Punkte) {
        EXPECT_GE(std::fabs(p.x), 1e-5);
        EXPECT_NEAR(p.y, 2 * p.x + 1, 1e-12);
    }
    EXPECT_EQ(d->Reihen[3].Titel, QStringLiteral("A*X+B(+30%)"));
    EXPECT_FALSE(d->Reihen[3].Legende);
    // The first point is at x = -1 with y = -1, so the +30% curve begins at -1.3, below the main
    // curve, and the -30% curve at -0.7.
    EXPECT_NEAR(d->Reihen[3].Punkte[0].y, 1.3 * kurve.Punkte[0].y, 1e-12);
    EXPECT_NEAR(d->Reihen[4].Punkte[0].y, 0.7 * kurve.Punkte[0].y, 1e-12);
    EXPECT_EQ(d->Reihen[5].Titel, QStringLiteral("A*X+B(- 3 Sigma)"));
    // s = sqrt(x^2 * 0.01 + 0.01) at x = -1
    EXPECT_NEAR(d->Reihen[5].Punkte[0].y, -1 - 3 * std::sqrt(0.02), 1e-12);
    EXPECT_EQ(d->Reihen[6].Titel, QStringLiteral("A*X+B(+ 3 Sigma)"));
    EXPECT_NEAR(d->Reihen[6].Punkte[0].y, -1 + 3 * std::sqrt(0.02), 1e-12);
    EXPECT_TRUE(d->Legende);
    // The axis titles use the long name of the column's field and not the abbreviation that the
    // formula uses.
    EXPECT_EQ(d->X_Titel, QStringLiteral("Feld X"));
    EXPECT_EQ(d->Y_Titel, QStringLiteral("Feld Y"));
}

// A flat chart has one left side and one variable. Analyses that differ in either, a formula with
// two columns, or no analysis at all must give one message and no chart.
TEST_F(DiagrammTest, RefusalsLeaveNoChart)
{
    struct Fall {
        std::vector<std::pair<const char *, const char *>> analysen;
        const char *meldung;
    };
    const Fall faelle[] = {
        {{{"Y", "A*X+B"}, {"Z", "A*X"}},
         "Die ausgewählten Funktionen können nicht gemeinsam in einem Diagramm dargestellt werden,\r\nda die "
         "Ergebnisspalten sich unterscheiden."},
        {{{"Y", "A*X+B"}, {"Y", "A*Z"}},
         "Die ausgewählten Funktionen können nicht gemeinsam in einem Diagramm dargestellt werden,\r\nda die "
         "Parameter sich unterscheiden."},
        {{{"Y", "A*X+B*Z"}},
         "Die Anzahl der Parameter in Ihrer Funktion ist > 1.\r\nIn dem zweidimensionalen Diagramm können nur "
         "Funktionen mit einem Parameter dargestellt werden."},
        {{}, "Bitte aktivieren Sie mind. eine Funktion, die\r\nim Diagramm dargestellt werden soll."},
    };
    for (const Fall &f : faelle) {
        std::vector<Diagrammanalyse> a;
        for (const auto &[links, formel] : f.analysen)
            a.push_back(Regression(links, formel, {1, 1}));
        dialoge.messages.clear();
        EXPECT_FALSE(Funktionsdiagramm(m, a));
        EXPECT_EQ(dialoge.texts(), QStringList {QString::fromUtf8(f.meldung)});
    }
}

// A place where the formula cannot be evaluated costs the curve one point and not the chart. The
// 99 places of a normal curve become 98.
TEST_F(DiagrammTest, AFailingCurvePointIsLeftOut)
{
    std::vector<Diagrammanalyse> a;
    a.push_back(Regression("Y", "A/(X-0.5)", {1}));
    const auto d = Funktionsdiagramm(m, a);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->Reihen.size(), 1u);
    // x = 0.5 fails, x = 0 is left out
    EXPECT_EQ(d->Reihen[0].Punkte.size(), 98u);
    // One curve with neither bands nor points needs no legend, in contrast to the chart with seven
    // series.
    EXPECT_FALSE(d->Legende);
}

} // namespace
