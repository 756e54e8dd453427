/*
 * Computes steps 2 and 3 on text tables whose first row and column hold the titles. Step 2
 * evaluates each group's power function on a grid of cost values and fits a logarithmic function
 * over the levels to each row. Step 3 evaluates those row functions at doubling levels and fits a
 * power function over the cost values to each column. Later stages parse the cell texts again, so
 * they work with the displayed, rounded numbers. A table must be built, then fitted, before the
 * next step or the curves can use its parameters.
 */
#include "derivations/sachwertfaktorstufen.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/ematherror.h"
#include "core/qzexception.h"
#include "derivations/zweiparameterschaetzung.h"
#include "platform/text/numberformat.h"
#include "statistics/diagrammeinheit.h"

#include <cmath>
#include <iterator>

namespace qz::derivations {

namespace {

const QString kSsKeine = QStringLiteral("Mit Ihren Daten kann keine Schätzung durchgeführt werden.");
// The order fixes the cell positions: a is the first and b the third result, which is why readers
// use offsets 1 and 3 after the data cells. ssErgebnis must return its texts in the same order.
const char *const kSsErgebnis[] = {"a", "Sigma a", "b", "Sigma b", "Korrel."};
constexpr int kSsDiagonalkreuz = 6;

// An empty optional marks a blank or unreadable cell, which is how values that could not be
// computed travel between the steps.
std::optional<double> ssZahl(const QString &t)
{
    double w = 0;
    if (t.trimmed().isEmpty() || !text::strToFloat(t, w))
        return std::nullopt;
    return w;
}

QString ssNiveautext(double w)
{
    return text::formatFloat(QStringLiteral("###,##0.00"), w) + QStringLiteral(" €");
}

QString ssErgebnistext(const std::optional<double> &w)
{
    return w ? text::formatFloat(QStringLiteral("0.00000"), *w) : QString();
}

// The five result texts of a converged fit.
QStringList ssErgebnis(const Zweiparameterergebnis &r, double grenze)
{
    return {ssErgebnistext(r.a), ssErgebnistext(r.Sigma_a()), ssErgebnistext(r.b), ssErgebnistext(r.Sigma_b()),
            ssErgebnistext(r.Rho(grenze))};
}

// Runs the fits of the rows or columns in turn: a missing start value, a
// failed adjustment or logarithm ends the run (the rows done keep their
// results), a fit without convergence leaves its row empty.
template <class Einzeln>
void ssLauf(int anzahl, Einzeln einzeln)
{
    // Held until the function returns, so the early return closes the wait window too.
    const std::unique_ptr<WaitWindow> warten =
        Dialogs::current().showWait(QStringLiteral("Parameterschätzung wird durchgeführt."));
    for (int i = 1; i <= anzahl; ++i) {
        const std::optional<Zweiparameterergebnis> r = einzeln(i);
        if (!r)
            continue;
        using A = Zweiparameterergebnis::Ausgangsart;
        if (r->Ausgang == A::Keine_Konvergenz)
            MessageDlg(r->Meldung, MessageType::Information, DialogButton::Ok);
        if (r->Ausgang == A::Meldung || r->Ausgang == A::Fehler) {
            MessageDlg(r->Meldung, r->Ausgang == A::Meldung ? MessageType::Information : MessageType::Error,
                       DialogButton::Ok);
            return;
        }
    }
}

quint32 ssFarbe(int k)
{
    // The modulo restarts the colour table when there are more rows or columns than colours.
    return quint32(statistics::Farbtabelle[k % int(std::size(statistics::Farbtabelle))].Farbe);
}

// A point series and the curve of one row or column, both with its title.
void ssPaar(QList<Diagrammreihe> &reihen, const QString &titel, quint32 farbe, const QList<Diagrammpunkt> &punkte,
            const QList<Diagrammpunkt> &kurve)
{
    Diagrammreihe p;
    p.Titel = titel;
    p.Farbe = farbe;
    p.Symbol = kSsDiagonalkreuz;
    p.Punkte = punkte;
    Diagrammreihe l;
    l.Titel = titel;
    l.Farbe = farbe;
    l.Linie = true;
    l.Punkte = kurve;
    // Points come first, then the curve, so each row or column takes up two consecutive series,
    // even if one of them has no points.
    reihen << p << l;
}

} // namespace

std::optional<int> Sachwertfaktorstufen::Schrittzahl(const QString &Text)
{
    // Text that is not an integer gets the same message as a number outside 4 to 65535.
    qint64 n = 0;
    if (text::strToInt(Text, n) && n >= 4 && n <= 65535)
        return int(n);
    MessageDlg(QStringLiteral("Ungültiger Wert für Anzahl der Schritte (muss > 3)."), MessageType::Information,
               DialogButton::Ok);
    return std::nullopt;
}

// Start and step are rounded up to multiples of 10000 by adding one half before rounding. For
// 123456 to 987654 and n = 4 the start is 12.35 + 0.5, rounded 13, so 130000; the step is 21.60 +
// 0.5, rounded 22, so 220000. The n + 1 values run from 130000 to 1010000 and may pass the
// maximum.
QList<double> Sachwertfaktorstufen::Rasterwerte(double MinSW, double MaxSW, int n)
{
    const double s = 10000.0 * double(Runden(0, MinSW / 10000.0L + 0.5L));
    const double d = 10000.0 * double(Runden(0, (MaxSW - MinSW) / n / 10000.0L + 0.5L));
    QList<double> r;
    for (int i = 0; i <= n; ++i)
        r << s + i * d;
    return r;
}

Stufentabelle Sachwertfaktorstufen::Schritt2_Tabelle(const QList<double> &Raster, const QList<Stufengruppe> &Gruppen)
{
    Stufentabelle t;
    QStringList kopf = {QStringLiteral("vorl. SW [€]")};
    // These rounded header texts later serve as the x values of the row fits.
    for (const Stufengruppe &g : Gruppen)
        kopf << ssNiveautext(double(Runden(0, g.Niveau)));
    for (const char *e : kSsErgebnis)
        kopf << QString::fromLatin1(e);
    t << kopf;
    for (double v : Raster) {
        QStringList z = {text::formatFloat(QStringLiteral("###,###,##0.00"), v)};
        for (const Stufengruppe &g : Gruppen) {
            // a and b belong to cost values in million euros: for v = 500000, a = 0.9 and b = -0.2
            // the factor is 0.9 * 0.5^-0.2 = 1.0338. An infinite or undefined power leaves the
            // cell blank, and the fit then skips that row.
            const double k = g.a * std::pow(v / 1000000.0, g.b);
            z << (std::isfinite(k) ? text::formatFloat(QStringLiteral("0.0000"), k) : QString());
        }
        // Reserves the five result cells, so that the fit can assign them by index.
        for (int i = 0; i < 5; ++i)
            z << QString();
        t << z;
    }
    return t;
}

int Sachwertfaktorstufen::Gruppenzahl(const Stufentabelle &Schritt2)
{
    // The 6 are the title column and the five result columns: a header of 9 cells means 3 groups.
    return Schritt2.isEmpty() ? 0 : int(Schritt2[0].size()) - 6;
}

int Sachwertfaktorstufen::Niveauzahl(const Stufentabelle &Schritt3)
{
    // Only the title column is subtracted, because step 3 keeps its results in rows below the
    // data.
    return Schritt3.isEmpty() ? 0 : int(Schritt3[0].size()) - 1;
}

void Sachwertfaktorstufen::Schritt2_Schaetzen(Stufentabelle &Tabelle)
{
    const int G = Gruppenzahl(Tabelle);
    if (G < 1)
        return;
    ssLauf(int(Tabelle.size()) - 1, [&](int r) -> std::optional<Zweiparameterergebnis> {
        QList<Beobachtung> b;
        for (int g = 1; g <= G; ++g) {
            const std::optional<double> k = ssZahl(Tabelle[r][g]);
            if (!k)
                return std::nullopt; // a factor that could not be computed
            b << Beobachtung {double(Betrag_aus_Text(Tabelle[0][g])), *k, true};
        }
        // The first and last groups supply the two points for the start values, so the order of
        // the groups matters.
        const Zweiparameterergebnis e = Zweiparameterschaetzung::Schaetzen(
            Zweiparametermodell::Logarithmus, b, {b.first().x, b.first().y, b.last().x, b.last().y}, kSsKeine, true);
        // Other outcomes write nothing; ssLauf reports them.
        if (e.Ausgang == Zweiparameterergebnis::Ausgangsart::Ergebnis) {
            const QStringList t = ssErgebnis(e, 1e-8);
            for (int i = 0; i < 5; ++i)
                Tabelle[r][G + 1 + i] = t[i];
        }
        return e;
    });
}

QList<double> Sachwertfaktorstufen::Niveaus(qint64 Start, int Anzahl)
{
    QList<double> l;
    // Each level doubles the one before: a start of 50 and a count of 4 give 50, 100, 200 and 400.
    for (int c = 0; c < Anzahl; ++c)
        l << double(Start) * std::pow(2.0, c);
    return l;
}

std::optional<Stufentabelle> Sachwertfaktorstufen::Schritt3_Tabelle(const Stufentabelle &Schritt2, const QString &Start,
                                                                    const QString &Anzahl)
{
    const int s = StrToInt(Start);
    // A negative count is treated as 0 and gives a table without level columns.
    const int m = std::max(0, StrToInt(Anzahl));
    const int G = Gruppenzahl(Schritt2);
    const QList<double> niveaus = Niveaus(s, m);
    Stufentabelle t;
    QStringList kopf = {QStringLiteral("vorl. SW[Mio. €]")};
    for (double l : niveaus)
        kopf << ssNiveautext(l);
    t << kopf;
    // The bound of at least 1 makes an empty step-2 table run one pass, where the missing
    // parameters lead to the message instead of a table without data rows.
    for (int r = 1; r <= std::max(1, int(Schritt2.size()) - 1); ++r) {
        // without a step-2 table there are no parameters either
        const std::optional<double> a = G >= 0 && r < Schritt2.size() ? ssZahl(Schritt2[r][G + 1]) : std::nullopt;
        const std::optional<double> b = G >= 0 && r < Schritt2.size() ? ssZahl(Schritt2[r][G + 3]) : std::nullopt;
        // A single row without a and b stops the whole step, so every step-2 row must have been
        // fitted.
        if (!a || !b) {
            MessageDlg(QStringLiteral("Die aus Schritt 2 benötigten Funktionsparameter (a, b) wurden nicht "
                                      "vollständig berechnet.\r\nDie Ausführung von Schritt 3 ist daher nicht "
                                      "möglich."),
                       MessageType::Information, DialogButton::Ok);
            return std::nullopt;
        }
        // The row title changes from euros to million euros, the unit in which the column fit
        // reads its x values: 130000 becomes 0.13.
        QStringList z = {
            text::formatFloat(QStringLiteral(".00000"), double(Betrag_aus_Text(Schritt2[r][0])) / 1000000.0)};
        for (double l : niveaus) {
            // The logarithm of 0 does not exist, so the cell stays blank. As levels arise by
            // doubling, a start of 0 blanks every column.
            if (l == 0) {
                z << QString();
                continue;
            }
            if (l < 0)
                throw EMathError(EMathError::ungueltigeOperation());
            // With a = -0.1 and b = 1.5, a level of 200 gives -0.1 * 5.2983 + 1.5 = 0.9702.
            z << text::formatFloat(QStringLiteral("0.0000"), *a * std::log(l) + *b);
        }
        t << z;
    }
    // Appends the five result rows as wide as the header; the fit fills them by index.
    for (const char *e : kSsErgebnis) {
        QStringList z = {QString::fromLatin1(e)};
        for (int c = 0; c < m; ++c)
            z << QString();
        t << z;
    }
    return t;
}

void Sachwertfaktorstufen::Schritt3_Schaetzen(Stufentabelle &Tabelle)
{
    const int m = Niveauzahl(Tabelle);
    // Subtracts the header row and the five result rows. An empty table gives -6 and is caught by
    // the next check.
    const int R = int(Tabelle.size()) - 6;
    if (R < 1)
        return;
    ssLauf(m, [&](int c) -> std::optional<Zweiparameterergebnis> {
        QList<Beobachtung> b;
        for (int r = 1; r <= R; ++r) {
            const std::optional<double> k = ssZahl(Tabelle[r][c]);
            if (!k)
                return std::nullopt; // a level of 0
            b << Beobachtung {double(Betrag_aus_Text(Tabelle[r][0])), *k, true};
        }
        // Same power form as step 1, but for one level across all cost values; the first and last
        // data rows supply the start points.
        const Zweiparameterergebnis e = Zweiparameterschaetzung::Schaetzen(
            Zweiparametermodell::Potenz, b, {b.first().x, b.first().y, b.last().x, b.last().y}, kSsKeine, true);
        if (e.Ausgang == Zweiparameterergebnis::Ausgangsart::Ergebnis) {
            const QStringList t = ssErgebnis(e, 1e-9);
            // Results go down the column, starting directly below the R data rows.
            for (int i = 0; i < 5; ++i)
                Tabelle[R + 1 + i][c] = t[i];
        }
        return e;
    });
}

QList<Diagrammreihe> Sachwertfaktorstufen::Schritt2_Reihen(const Stufentabelle &Tabelle)
{
    QList<Diagrammreihe> reihen;
    const int G = Gruppenzahl(Tabelle);
    if (G < 1)
        return reihen;
    QList<double> bw;
    for (int g = 1; g <= G; ++g)
        bw << double(Betrag_aus_Text(Tabelle[0][g]));
    for (int r = 1; r < Tabelle.size(); ++r) {
        QList<Diagrammpunkt> punkte, kurve;
        for (int g = 1; g <= G; ++g)
            if (const std::optional<double> k = ssZahl(Tabelle[r][g]))
                punkte << Diagrammpunkt {bw[g - 1], *k, Tabelle[r][g]};
        // Offsets 1 and 3 after the group columns hold a and b. A row that was not fitted has
        // blanks there and is drawn with points only.
        const std::optional<double> a = ssZahl(Tabelle[r][G + 1]), b = ssZahl(Tabelle[r][G + 3]);
        if (a && b)
            for (int i = 0; i < Ableitungsdiagramm::Kurvenpunkte; ++i) {
                const double x = bw.first() + i * (bw.last() - bw.first()) / Ableitungsdiagramm::Kurvenpunkte;
                // Skips positions where the logarithm is undefined.
                if (x > 0)
                    kurve << Diagrammpunkt {x, *a * std::log(x) + *b, QString()};
            }
        ssPaar(reihen, Tabelle[r][0], ssFarbe(r), punkte, kurve);
    }
    return reihen;
}

QList<Diagrammreihe> Sachwertfaktorstufen::Schritt3_Reihen(const Stufentabelle &Tabelle)
{
    QList<Diagrammreihe> reihen;
    const int R = int(Tabelle.size()) - 6;
    if (R < 1)
        return reihen;
    QList<double> x;
    for (int r = 1; r <= R; ++r)
        x << double(Betrag_aus_Text(Tabelle[r][0]));
    for (int c = 1; c <= Niveauzahl(Tabelle); ++c) {
        QList<Diagrammpunkt> punkte, kurve;
        for (int r = 1; r <= R; ++r)
            if (const std::optional<double> k = ssZahl(Tabelle[r][c]))
                punkte << Diagrammpunkt {x[r - 1] * 1000000.0, *k, Tabelle[r][c]};
        const std::optional<double> a = ssZahl(Tabelle[R + 1][c]), b = ssZahl(Tabelle[R + 3][c]);
        if (a && b)
            for (int i = 0; i < Ableitungsdiagramm::Kurvenpunkte; ++i) {
                const double xi = x.first() + i * (x.last() - x.first()) / Ableitungsdiagramm::Kurvenpunkte;
                // The power is taken in million euros, the unit of the fitted a and b; scaling xi
                // beforehand would change the curve.
                const double y = *a * std::pow(xi, *b);
                // A position of 0 with a negative b gives infinity, and such points are left out.
                if (std::isfinite(y))
                    kurve << Diagrammpunkt {xi * 1000000.0, y, QString()};
            }
        ssPaar(reihen, Tabelle[0][c], ssFarbe(c), punkte, kurve);
    }
    return reihen;
}

} // namespace qz::derivations
