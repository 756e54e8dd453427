/*
 * Fits a linear model to the usable rows of the matrix: the left side as a constant, plus an
 * effect per category of the qualitative columns, plus a slope per quantitative column.
 * Bereite_Listen_vor picks columns and rows, Schaetze_Parameter solves the least-squares problem
 * into m_b, m_rs and m_omega, and Signifikanzanalyse writes estimates and sigmas to the
 * coefficient rows. Hypothesentest repeats the estimation and runs F tests on whole columns; it
 * and Ausreisser_Markieren need Calc_Success from an earlier analysis. One parameter order holds
 * throughout: constant, categories, quantitative columns.
 */
#include "statistics/signifikanzanalyse.h"

#include "core/calcrout.h"
#include "core/qzexception.h"
#include "core/tmatrix.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/analysenprotokoll.h"
#include "statistics/ausreisserband.h"
#include "statistics/matrixroutinen.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/verteilungen.h"

#include <cmath>

using namespace qz::statistics;

namespace {

// The form in which categories are compared: trimmed and upper case, as Bereite_Listen_vor stores
// them. A missing cell reads like an empty one.
QString zellText(const TStatistikmodulBerechnungsWert *w)
{
    return w ? w->Anzeigetext().trimmed().toUpper() : QString();
}

} // namespace

TSignifikanzanalyse::~TSignifikanzanalyse() = default;

// Sums the stored estimates for one row and adds up their squared sigmas, without covariance
// terms. With constant 12 (sigma 1), a matching category -2 (sigma 1) and slope 0.5 (sigma 0.5) at
// x = 4, wert is 12 - 2 + 2 = 12 and sigma is sqrt(1 + 1 + 4) = 2.45. On false both outputs are 0.
bool TSignifikanzanalyse::Funktionswert(int zeile, long double &wert, long double &sigma) const
{
    wert = 0;
    sigma = 0;
    const TGridLine *l = m_matrix.Get_Zeile(zeile);
    if (!l)
        return false;
    long double varianz = 0, summe = 0;
    for (const Koeffizient_Satz &k : m_koeff) {
        // Empty estimates count as 0, so the function also works before a fit; Bereite_Listen_vor
        // uses it that way, purely to learn whether the row can be evaluated.
        const long double b = k.Schaetzwert.value_or(0), s = k.Sigma.value_or(0);
        if (k.Konstante) {
            summe += b;
            varianz += s * s;
            continue;
        }
        if (!k.Kovarianz_Aktiv)
            continue;
        const int spalte = m_matrix.SpaltenindexVonKuerzel(k.Param);
        if (spalte < 0)
            return false;
        const TStatistikmodulBerechnungsWert *w = l->Get_Zelle(spalte);
        // Kovarianz_Art 1 is a category: Ableitung holds its text, and the estimate counts in full
        // or not at all. A text that differs from the category adds nothing but does not reject
        // the row; an empty cell does.
        if (k.Kovarianz_Art == 1) {
            if (m_matrix.GetSpalte(spalte)->Berechnet() || zellText(w).isEmpty())
                return false;
            if (zellText(w) == k.Ableitung.trimmed().toUpper()) {
                summe += b;
                varianz += s * s;
            }
        } else {
            long double x = 0;
            if (!TStatistikmodulBerechnungsWert::Zahlenwert(w, x))
                return false;
            summe += b * x;
            varianz += x * x * s * s;
        }
    }
    wert = summe;
    sigma = std::sqrt(varianz);
    return true;
}

// Checks that the cells of the active columns are there. The row index must be valid, as the line
// is used without a null test. Cells outside text columns only have to exist here; whether they
// hold a number is left to Funktionswert.
bool TSignifikanzanalyse::Zeile_vollstaendig(int zeile) const
{
    const TGridLine *l = m_matrix.Get_Zeile(zeile);
    auto gefuellt = [&](int spalte) {
        const TStatistikmodulBerechnungsWert *w = l->Get_Zelle(spalte);
        if (!w)
            return false;
        return !Ist_Textspalte(m_matrix, spalte) || !zellText(w).isEmpty();
    };
    for (const QString &q : m_qualitativ) {
        const int s = m_matrix.SpaltenindexVonKuerzel(q);
        // Unknown and calculated qualitative columns are passed over here; Funktionswert refuses
        // the row for them.
        if (s >= 0 && !m_matrix.GetSpalte(s)->Berechnet() && !gefuellt(s))
            return false;
    }
    for (const Quantitativ &q : m_quantitativ) {
        const int s = m_matrix.SpaltenindexVonKuerzel(q.param);
        if (s < 0 || !gefuellt(s))
            return false;
    }
    return true;
}

// Rebuilds the working lists from the active coefficients and the current outlier marks, so it has
// to run again whenever either has changed. The order of m_kategorien and m_quantitativ fixes the
// columns of the design matrix and the indexes into m_b and m_rs.
bool TSignifikanzanalyse::Bereite_Listen_vor()
{
    m_quantitativ.clear();
    m_qualitativ.clear();
    m_kategorien.clear();
    m_zeilen.clear();
    m_linkeSeite = m_matrix.SpaltenindexVonKuerzel(m_analyse.Variablenname);
    QStringList gesehen;
    for (const Koeffizient_Satz &k : m_koeff) {
        if (k.Konstante || !k.Kovarianz_Aktiv)
            continue;
        const QString p = k.Param.trimmed().toUpper();
        if (k.Kovarianz_Art == 1) {
            // The column is listed once in m_qualitativ, but each of its coefficient rows becomes
            // a category of its own.
            if (!m_qualitativ.contains(p))
                m_qualitativ << p;
            // A quantitative column, in contrast, gets one slope however many coefficient rows
            // name it; the first one supplies the name.
            m_kategorien.push_back({p, k.Variablenname.trimmed().toUpper(), k.Ableitung.trimmed().toUpper()});
        } else if (!gesehen.contains(p)) {
            gesehen << p;
            m_quantitativ.push_back({p, k.Variablenname.trimmed().toUpper()});
        }
    }
    for (int i = 0; i < m_matrix.Anzahl_Gridzeilen(); ++i) {
        const TGridLine *l = m_matrix.Get_Zeile(i);
        // f and s are discarded. The call to Funktionswert only ensures that every row kept here
        // can be evaluated later, which lets the later loops ignore the return values.
        long double y = 0, f = 0, s = 0;
        // a row without a number on the left side has nothing to explain
        if (l->Doppelt || l->Ist_Ausreisser() || !Zeile_vollstaendig(i) || !Funktionswert(i, f, s) || m_linkeSeite < 0
            || !TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(m_linkeSeite), y))
            continue;
        m_zeilen.push_back(i);
    }
    m_n = int(m_zeilen.size());
    m_q = int(m_kategorien.size());
    m_m = int(m_quantitativ.size());
    m_r = int(m_qualitativ.size());
    // m_f leaves out the constant, so the number of unknowns is m_f + 1. Three categories in one
    // column and two quantitative columns give m_q = 3, m_m = 2, m_r = 1, m_f = 5 and six
    // unknowns.
    m_f = m_q + m_m;
    return true;
}

// Least squares with equal weights, where the effects of each qualitative column are tied to a sum
// of 0. The result stays in m_b, m_rs and m_omega; the coefficient records are not touched. Too
// few rows give a message and false, while exceptions from the matrix routines pass to the caller.
bool TSignifikanzanalyse::Schaetze_Parameter(QStringList &p)
{
    Bereite_Listen_vor();
    // Each qualitative column brings one restriction and so saves one row. With categories 3 + 2
    // in two columns and one slope there are 7 unknowns less 2 restrictions, so more than 5 rows
    // are needed.
    if (Freiheitsgrade() <= 0) {
        Analysenhinweis(
            QStringLiteral("Es stehen nicht ausreichend Daten zur Verfügung um alle unbekannten Parameter zu "
                           "schätzen.\r\n")
            + QString::asprintf("Es liegen %d Datensätze vor, benötigt werden aber mehr als %d.", m_n, m_f + 1 - m_r));
        return false;
    }
    const int u = m_f + 1;
    TMatrix X(QStringLiteral("X~-Matrix")), y(QStringLiteral("y-Matrix")), RS(QStringLiteral("RS-Matrix")),
        Xt(QStringLiteral("X~'-Matrix")), N(QStringLiteral("X~'X-Matrix")), B(QStringLiteral("B-Matrix")),
        E(QStringLiteral("E-Matrix"));
    X.Dimensionieren(TMatrix::Allgemein, quint16(m_n), quint16(u));
    y.Dimensionieren(TMatrix::Allgemein, quint16(m_n), 1);
    for (int d = 0; d < m_n; ++d) {
        const TGridLine *l = m_matrix.Get_Zeile(m_zeilen[size_t(d)]);
        // Matrix elements count from 1 and column 1 is the constant. Category i therefore sits in
        // column i + 2 and slope j in column m_q + j + 2, whereas the 0-based m_b has them at i +
        // 1 and m_q + j + 1.
        X.Setze_Element(d + 1, 1, 1);
        long double w = 0;
        TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(m_linkeSeite), w);
        y.Setze_Element(d + 1, 1, w);
        for (const QString &q : std::as_const(m_qualitativ)) {
            const int s = m_matrix.SpaltenindexVonKuerzel(q);
            if (s < 0 || m_matrix.GetSpalte(s)->Berechnet() || !Ist_Textspalte(m_matrix, s))
                continue;
            const QString text = zellText(l->Get_Zelle(s));
            for (int i = 0; i < m_q; ++i)
                if (m_kategorien[size_t(i)].param == q && m_kategorien[size_t(i)].kategorie == text) {
                    X.Setze_Element(d + 1, i + 2, 1);
                    // At most one category per qualitative column is set to 1 in a row; a text
                    // that matches none leaves zeros.
                    break;
                }
        }
        for (int j = 0; j < m_m; ++j) {
            long double x = 0;
            TStatistikmodulBerechnungsWert::Zahlenwert(
                l->Get_Zelle(m_matrix.SpaltenindexVonKuerzel(m_quantitativ[size_t(j)].param)), x);
            X.Setze_Element(d + 1, m_q + j + 2, x);
        }
    }
    Matrix_Transponieren(X, Xt);
    Matrix_Multiplizieren(Xt, X, N);
    // Without categories the normal matrix is inverted directly. With them the category columns of
    // a qualitative column add up to the constant's column, so N alone is singular and the
    // restrictions have to come in.
    if (m_r == 0)
        Matrix_Invertieren(N, RS);
    else {
        // the categories of a column sum to 0 (B); E spans what X cannot
        // tell apart (a category against the constant)
        B.Dimensionieren(TMatrix::Allgemein, quint16(m_r), quint16(u));
        E.Dimensionieren(TMatrix::Allgemein, quint16(m_r), quint16(u));
        int g = 0;
        for (int i = 0; i < m_q; ++i) {
            // A new restriction row starts when the column name changes, so the categories of one
            // column must stand next to each other in m_koeff for g to end at m_r.
            if (i == 0 || m_kategorien[size_t(i)].param != m_kategorien[size_t(i - 1)].param)
                ++g;
            B.Setze_Element(g, i + 2, 1);
            E.Setze_Element(g, i + 2, 1);
            E.Setze_Element(g, 1, -1);
        }
        TMatrix Bt(QStringLiteral("B~'-Matrix")), BtB(QStringLiteral("X~'B-Matrix")),
            Z1(QStringLiteral("Zwischenergebnis-Matrix")), Z1i(QStringLiteral("Zwischenergebnis^-1 - Matrix")),
            Et(QStringLiteral("E'-Matrix")), BtBEt(QStringLiteral("B'BE'-Matrix")),
            Z2(QStringLiteral("Zwischenergebnis-Matrix")), Z2i(QStringLiteral("Zwischenergebnis^-2 - Matrix")),
            Z2iE(QStringLiteral("InvZw1E - Matrix")), Z3(QStringLiteral("Zwischenergebnis^-3 - Matrix"));
        Matrix_Transponieren(B, Bt);
        Matrix_Multiplizieren(Bt, B, BtB);
        // RS = (N + B'B)^-1 - E'(E B'B E')^-1 E. Adding B'B makes the matrix invertible, and the
        // second term takes the part due to the restrictions out again. For one row each in
        // categories A and B with y = 10 and 14, RS has the rows (0.5, 0, 0), (0, 0.5, -0.5), (0,
        // -0.5, 0.5). With X'y = (24, 10, 14) this gives the constant 12 and the effects -2 and
        // +2, which sum to 0.
        Matrix_Addieren(N, BtB, Z1);
        Matrix_Invertieren(Z1, Z1i);
        Matrix_Transponieren(E, Et);
        Matrix_Multiplizieren(BtB, Et, BtBEt);
        Matrix_Multiplizieren(E, BtBEt, Z2);
        Matrix_Invertieren(Z2, Z2i);
        Matrix_Multiplizieren(Z2i, E, Z2iE);
        Matrix_Multiplizieren(Et, Z2iE, Z3);
        Matrix_Subtrahieren(Z1i, Z3, RS);
    }
    p << QStringLiteral("== Eingangswerte ==");
    Matrix_Protokollieren(p, QStringLiteral("X~-Matrix:"), X);
    Matrix_Protokollieren(p, QStringLiteral("Y-Matrix:"), y);
    p << QStringLiteral("P-Matrix: (%1x%1)-Einheitsmatrix").arg(m_n) << QString();
    if (m_r > 0) {
        Matrix_Protokollieren(p, QStringLiteral("B~-Matrix:"), B);
        Matrix_Protokollieren(p, QStringLiteral("E~-Matrix:"), E);
        Matrix_Protokollieren(p, QStringLiteral("RS~-Matrix:"), RS);
    }
    TMatrix Xty(QStringLiteral("X~'y-Matrix")), b(QStringLiteral("Beta^~-Matrix")), Xb(QStringLiteral("XBeta-Matrix")),
        e(QStringLiteral("e-Matrix")), et(QStringLiteral("e'-Matrix")), Omega(QStringLiteral("Omega-Matrix"));
    Matrix_Multiplizieren(Xt, y, Xty);
    Matrix_Multiplizieren(RS, Xty, b);
    Matrix_Multiplizieren(X, b, Xb);
    // The residuals are fitted minus observed; the sign is lost in e'e, the residual sum of
    // squares.
    Matrix_Subtrahieren(Xb, y, e);
    Matrix_Transponieren(e, et);
    Matrix_Multiplizieren(et, e, Omega);
    // Copied into members because the matrices end with this call, while Signifikanzanalyse needs
    // the diagonal of RS and Teste_Hypothese needs all of it.
    m_b.assign(size_t(u), 0);
    m_rs.assign(size_t(u), std::vector<long double>(size_t(u), 0));
    for (int i = 0; i < u; ++i) {
        m_b[size_t(i)] = b.Element(i + 1, 1);
        for (int j = 0; j < u; ++j)
            m_rs[size_t(i)][size_t(j)] = RS.Element(i + 1, j + 1);
    }
    m_omega = Omega.Element(1, 1);
    p << QStringLiteral("== Ergebnis ==");
    Matrix_Protokollieren(p, QStringLiteral("Beta^~:"), b);
    Matrix_Protokollieren(p, QStringLiteral("Omega:"), Omega);
    return true;
}

// Clears the test results together with the estimates they rest on. As Calc_Success goes too, a
// run that stops early leaves no old numbers that could pass for current ones.
void TSignifikanzanalyse::Ergebnisse_Leeren()
{
    for (Koeffizient_Satz &k : m_koeff)
        k.Schaetzwert.reset(), k.Sigma.reset();
    for (Hypothese_Satz &h : m_hypo)
        h.Testwert.reset(), h.Fraktilwert.reset();
    m_analyse.Calc_Success = false;
}

// Runs the complete fit: clear, estimate, derive the sigmas, write back, correlate. Calc_Success
// is set only at the end, so each earlier exit leaves the analysis without a result.
bool TSignifikanzanalyse::Signifikanzanalyse()
{
    QStringList p;
    Ueberschrift_Protokollieren(p, Ueberschrift::Signifikanzanalyse);
    if (Wartefenster)
        Wartefenster(QStringLiteral("Signifikanzanalyse wird durchgeführt."));
    // The returns below all go through ende, so that Wartefenster gets its closing call after an
    // abort or a failure as well.
    auto ende = [this](bool ergebnis) {
        if (Wartefenster)
            Wartefenster(QString());
        return ergebnis;
    };
    Ergebnisse_Leeren();
    if (Nachrichten)
        Nachrichten();
    if (Abbruch_bestaetigt && Abbruch_bestaetigt())
        return ende(false);
    try {
        if (!Schaetze_Parameter(p))
            return ende(false);
    } catch (const std::exception &e) {
        Analysenhinweis(qz::Meldung_Von(e));
        return ende(false);
    }
    const int df = Freiheitsgrade();
    // df is positive here, since Schaetze_Parameter has refused anything else. A residual sum of
    // 24 with df = 6 gives s2 = 4; with 0.25 on the diagonal of RS the sigma is sqrt(0.25 * 4) =
    // 1.
    const long double s2 = m_omega / df;
    p << QStringLiteral("Sigma^²:") << QString::asprintf("%e", double(s2)) << QString();
    if (Nachrichten)
        Nachrichten();
    if (Abbruch_bestaetigt && Abbruch_bestaetigt())
        return ende(false);
    const int u = m_f + 1;
    std::vector<long double> sigma(static_cast<size_t>(u), 0.0L);
    for (int i = 0; i < u; ++i) {
        const long double d = m_rs[size_t(i)][size_t(i)] * s2;
        // Written as a negation so that NaN is caught along with zero and negative variances. A
        // residual sum of exactly 0 ends here too. The check covers all parameters before the
        // first estimate is written, so the records are never half filled.
        if (!(d > 0)) {
            Analysenhinweis(
                QStringLiteral("Mit den vorliegenden Daten kann für die ausgewählten Parameter \r\nkeine nummerisch "
                               "stabile Lösung ermittelt werden."));
            return ende(false);
        }
        sigma[size_t(i)] = std::sqrt(d);
    }
    // Carries the results back by matching column, name and, for categories, the text in
    // Ableitung, with the same trimming and upper case as in the lists. Inactive coefficients keep
    // the empty values from Ergebnisse_Leeren.
    for (Koeffizient_Satz &k : m_koeff) {
        if (k.Konstante) {
            k.Schaetzwert = double(m_b[0]);
            k.Sigma = double(sigma[0]);
            continue;
        }
        if (!k.Kovarianz_Aktiv)
            continue;
        const QString param = k.Param.trimmed().toUpper(), name = k.Variablenname.trimmed().toUpper();
        for (int i = 0; i < m_q; ++i)
            if (k.Kovarianz_Art == 1 && m_kategorien[size_t(i)].param == param && m_kategorien[size_t(i)].name == name
                && m_kategorien[size_t(i)].kategorie == k.Ableitung.trimmed().toUpper()) {
                k.Schaetzwert = double(m_b[size_t(i + 1)]);
                k.Sigma = double(sigma[size_t(i + 1)]);
            }
        for (int j = 0; j < m_m; ++j)
            if (k.Kovarianz_Art == 0 && m_quantitativ[size_t(j)].param == param
                && m_quantitativ[size_t(j)].name == name) {
                k.Schaetzwert = double(m_b[size_t(m_q + j + 1)]);
                k.Sigma = double(sigma[size_t(m_q + j + 1)]);
            }
    }
    // Pearson of the observed and the fitted values
    long double r = 0;
    if (m_n > 0) {
        try {
            TMatrix paare(QStringLiteral("Matrix1"));
            paare.Dimensionieren(TMatrix::Allgemein, quint16(m_n), 2);
            for (int d = 0; d < m_n; ++d) {
                long double y = 0, f = 0, s = 0;
                TStatistikmodulBerechnungsWert::Zahlenwert(m_matrix.GetWert(m_zeilen[size_t(d)], m_linkeSeite), y);
                // Reads the estimates just stored in m_koeff, so this has to follow the loop that
                // writes them.
                Funktionswert(m_zeilen[size_t(d)], f, s);
                paare.Setze_Element(d + 1, 1, y);
                paare.Setze_Element(d + 1, 2, f);
            }
            r = CalcPearson(paare);
            p << QString::asprintf("Pearsonscher-Korrelationskoeff. :%.8f", double(r))
              << QString::asprintf("Bestimmtheitsmaß :%.8f", double(r * r));
        } catch (const std::exception &e) {
            p << QStringLiteral(
                     "Es ist ein Problem bei der Berechnung des Pearsonnschen-Korrelationskoeffizienten.\r\n")
                     + qz::Meldung_Von(e);
            // A failed correlation does not spoil the fit: the reason goes into the log, r stays 0
            // and the analysis still counts as successful.
            r = 0;
        }
    } else
        p << QString();
    m_analyse.Calc_Success = true;
    m_analyse.Korrelationskoeff = double(r);
    // Replaces the log of earlier runs; Hypothesentest later appends to it.
    m_analyse.Protokoll = p.join(QStringLiteral("\r\n"));
    return ende(true);
}

// Tests whether all p combinations in H b are 0 at once; p must be the number of rows of H. The
// value is (Hb)'(H RS H')^-1(Hb) / p / s2. For a single slope b = 3 with RS element 0.25 and s2 =
// 4 that is 9 / 0.25 / 4 = 9, the square of b / sigma = 3 / 1.
void TSignifikanzanalyse::Teste_Hypothese(Hypothese_Satz &h, const TMatrix &H, int p, QStringList &protokoll)
{
    Matrix_Protokollieren(protokoll, QStringLiteral("H~-Matrix:"), H);
    // The level is stored in percent: 5 becomes 0.05.
    const long double alpha = m_analyse.Signifikanzniveau / 100.0L;
    const int u = m_f + 1;
    const int df = Freiheitsgrade();
    try {
        TMatrix b(QStringLiteral("Beta^~-Matrix")), RS(QStringLiteral("RS-Matrix")), Hb(QStringLiteral("Hbeta-Matrix")),
            dt(QStringLiteral("M1'-Matrix")), Ht(QStringLiteral("HT-Matrix")), RSHt(QStringLiteral("RS*HT-Matrix")),
            M(QStringLiteral("H*RS*HT-Matrix")), Mi(QStringLiteral("H*RS*HT^-1 - Matrix")),
            M2(QStringLiteral("M2-Matrix")), R(QStringLiteral("R-Matrix"));
        b.Dimensionieren(TMatrix::Allgemein, quint16(u), 1);
        RS.Dimensionieren(TMatrix::Allgemein, quint16(u), quint16(u));
        for (int i = 0; i < u; ++i) {
            b.Setze_Element(i + 1, 1, m_b[size_t(i)]);
            for (int j = 0; j < u; ++j)
                RS.Setze_Element(i + 1, j + 1, m_rs[size_t(i)][size_t(j)]);
        }
        // w = 0: d = H b
        Matrix_Multiplizieren(H, b, Hb);
        Matrix_Transponieren(Hb, dt);
        Matrix_Transponieren(H, Ht);
        Matrix_Multiplizieren(RS, Ht, RSHt);
        Matrix_Multiplizieren(H, RSHt, M);
        Matrix_Invertieren(M, Mi);
        Matrix_Multiplizieren(Mi, Hb, M2);
        Matrix_Multiplizieren(dt, M2, R);
        if (H.Zeilenanzahl() > 0 && df > 0) {
            const long double T = R.Element(1, 1) / p;
            const long double s2 = m_omega / df;
            // With no residual variance there is nothing to divide by, and Testwert stays empty as
            // the caller left it.
            if (s2 != 0)
                h.Testwert = double(T / s2);
        }
    } catch (const std::exception &e) {
        // An exception, such as from inverting M, costs only the test value of this hypothesis. It
        // is logged, the quantile below is still set, and the caller goes on with the next column.
        protokoll << QStringLiteral("Fehler: ") + qz::Meldung_Von(e);
    }
    if (df >= 1)
        h.Fraktilwert = double(F_Quantil(p, df, alpha));
}

// Tests each active column as a whole, provided it has a row in m_hypo. The estimation is repeated
// first, which refills m_b, m_rs and the lists from the present state of the matrix; the estimates
// in the coefficient rows stay untouched.
bool TSignifikanzanalyse::Hypothesentest()
{
    if (!m_analyse.Calc_Success) {
        Analysenhinweis(QStringLiteral("Bevor Sie den Hypothesentest durchführen können, muss das \r\nErgebnis der "
                                       "Signifikanzanalyse vorliegen."));
        return false;
    }
    QStringList p;
    Ueberschrift_Protokollieren(p, Ueberschrift::Hypothesentest);
    if (Wartefenster)
        Wartefenster(QStringLiteral("Hypothesentest wird durchgeführt."));
    bool ok = true;
    try {
        ok = Schaetze_Parameter(p);
    } catch (const std::exception &e) {
        Analysenhinweis(qz::Meldung_Von(e));
        ok = false;
    }
    for (Hypothese_Satz &h : m_hypo)
        h.Testwert.reset(), h.Fraktilwert.reset();
    // Returns a pointer into m_hypo, valid because the vector is not resized during the test.
    auto hypothese = [this](const QString &v) -> Hypothese_Satz * {
        for (Hypothese_Satz &h : m_hypo)
            if (h.Variablenname.trimmed().compare(v, Qt::CaseInsensitive) == 0)
                return &h;
        return nullptr;
    };
    auto abbruch = [this] {
        if (Nachrichten)
            Nachrichten();
        return Abbruch_bestaetigt && Abbruch_bestaetigt();
    };
    const int u = m_f + 1;
    if (ok && abbruch())
        ok = false;
    for (int v = 0; ok && v < m_qualitativ.size(); ++v) {
        if (abbruch()) {
            ok = false;
            break;
        }
        const QString &name = m_qualitativ[v];
        std::vector<int> spalten;
        // Collects the 1-based matrix columns of this column's categories; one with an empty text
        // is left out.
        for (int i = 0; i < m_q; ++i)
            if (m_kategorien[size_t(i)].param == name && !m_kategorien[size_t(i)].kategorie.isEmpty())
                spalten.push_back(i + 2);
        const int k = int(spalten.size());
        Hypothese_Satz *h = hypothese(name);
        // A single category has nothing to be compared with, so its hypothesis keeps empty
        // results.
        if (!h || k < 2)
            continue;
        p << QStringLiteral("=== Hypothesentest für: ") + name + QStringLiteral(" ===");
        TMatrix H(QStringLiteral("H~-Matrix"));
        // One row fewer than categories: as the effects sum to 0, the last is 0 once the others
        // are. Three categories in columns 2 to 4 with no further parameters give the rows (0, 1,
        // 0, 0) and (0, 0, 1, 0), thus p = 2. A further row would depend on the others and make H
        // RS H' singular.
        H.Dimensionieren(TMatrix::Allgemein, quint16(k - 1), quint16(u));
        for (int z = 0; z < k - 1; ++z)
            H.Setze_Element(z + 1, spalten[size_t(z)], 1);
        Teste_Hypothese(*h, H, k - 1, p);
    }
    for (int j = 0; ok && j < m_m; ++j) {
        if (abbruch()) {
            ok = false;
            break;
        }
        Hypothese_Satz *h = hypothese(m_quantitativ[size_t(j)].param);
        if (!h)
            continue;
        p << QStringLiteral("=== Hypothesentest für: ") + m_quantitativ[size_t(j)].param + QStringLiteral(" ===");
        TMatrix H(QStringLiteral("H~-Matrix"));
        H.Dimensionieren(TMatrix::Allgemein, 1, quint16(u));
        H.Setze_Element(1, m_q + j + 2, 1);
        Teste_Hypothese(*h, H, 1, p);
    }
    // An abort also discards the tests already finished, so m_hypo holds either a complete run or
    // nothing.
    if (!ok)
        for (Hypothese_Satz &h : m_hypo)
            h.Testwert.reset(), h.Fraktilwert.reset();
    // Appended after a failure or an abort as well, so the log shows how far the run came.
    m_analyse.Protokoll += QStringLiteral("\r\n") + p.join(QStringLiteral("\r\n"));
    if (Wartefenster)
        Wartefenster(QString());
    return ok;
}

// Turns the test results into the choice of columns for the next fit and rebuilds the formula from
// it. It belongs after Hypothesentest; columns without a hypothesis row keep their setting.
void TSignifikanzanalyse::Nur_Signifikante_Markieren()
{
    // all rows of a column follow its test (an empty result counts as not significant)
    for (const Hypothese_Satz &h : m_hypo)
        for (Koeffizient_Satz &k : m_koeff)
            if (!k.Konstante && k.Param.trimmed().compare(h.Variablenname.trimmed(), Qt::CaseInsensitive) == 0)
                k.Kovarianz_Aktiv = h.Signifikant().value_or(false);
    m_analyse.Formel = Signifikanzformel(m_koeff);
}

// Compares each row's left side with the value from the stored estimates, which is why a
// successful analysis must come first. Rows marked here drop out of m_zeilen the next time the
// lists are built.
bool TSignifikanzanalyse::Ausreisser_Markieren(TRegressionsanalyse::Band band)
{
    if (!m_analyse.Calc_Success) {
        Analysenhinweis(
            QStringLiteral("Bevor Sie Ausreisser markieren können, muss das \r\nErgebnis der Signifikanzanalyse "
                           "vorliegen."));
        return false;
    }
    // Needed for m_linkeSeite, which the callback below reads.
    Bereite_Listen_vor();
    const bool ok = Band_Markieren(m_matrix, band, Einstellungen, Fortschritt, Abbruch_bestaetigt,
                                   [this](int zeile, long double &y, long double &f, long double &s) {
                                       // False tells Band_Markieren that the row has no fitted
                                       // value or no number on the left side. The column index is
                                       // tested first because GetWert is called with it.
                                       return m_linkeSeite >= 0 && Funktionswert(zeile, f, s)
                                              && TStatistikmodulBerechnungsWert::Zahlenwert(
                                                  m_matrix.GetWert(zeile, m_linkeSeite), y);
                                   });
    if (!ok)
        return false;
    Analysenhinweis(QStringLiteral("Alle Ausreißer wurden markiert."));
    return true;
}
