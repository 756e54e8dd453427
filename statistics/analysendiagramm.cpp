/*
 * Computes the series of a two-dimensional chart in two passes over the analyses. The first
 * prepares each ticked regression and settles the x and y column they must share; a mismatch shows
 * a message and returns nothing. Then come the value range of the x column and, if wanted, the
 * data points with their axis bounds. The second pass prepares each regression again and evaluates
 * it over that range as curve, percentage curves and deviation band. The regression object carries
 * state between its prepare, evaluate and finish calls, so their order matters.
 */
#include "statistics/analysendiagramm.h"

#include "core/calcrout.h"
#include "core/teingabefeld.h"
#include "statistics/analysenprotokoll.h"
#include "statistics/regressionsanalyse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <algorithm>

namespace qz::statistics {

namespace {

constexpr int kPunkte = 100;

// The curve of the prepared regression at kPunkte places from minimum on
// (the maximum itself and places within 10^-5 of 0 left out), scaled by
// 1 + prozent / 100.
Diagrammreihe kurvenreihe(TRegressionsanalyse &r, const QString &titel, int farbe, bool legende, int prozent,
                          double min, double max)
{
    Diagrammreihe reihe;
    reihe.Titel = titel;
    reihe.Farbe = farbe;
    reihe.Legende = legende;
    r.Bereite_Kurve_vor();
    for (int i = 0; i < kPunkte; ++i) {
        const double x = min + i * (max - min) / kPunkte;
        long double y = 0;
        if (Ist_Null(x) || !r.Funktionswert(x, y))
            continue;
        // A prozent of 20 gives the factor 1.2, -20 gives 0.8 and 0 leaves the curve as it is;
        // 100.0L keeps the division out of integers, where 20 / 100 would be 0.
        reihe.Punkte.push_back({x, double((prozent / 100.0L + 1) * y), QString()});
    }
    r.Beende_Kurve();
    return reihe;
}

} // namespace

bool Ist_Datumsspalte(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    // The column is used without a null check, so the index must be valid; Funktionsdiagramm turns
    // negative indexes away before it asks.
    const TStatistikmodulBerechnungspalte *s = matrix.GetSpalte(spalte);
    return !s->Berechnet() && s->Eingabefeld() && s->Eingabefeld()->Werttyp() == 2;
}

QString Spaltentitel(const TStatistikmodulBerechnungspalten &matrix, int spalte)
{
    return matrix.GetSpalte(spalte)->Get_Bezeichnung();
}

Diagrammreihe Punktreihe(const TStatistikmodulBerechnungspalten &matrix, int xSpalte, int ySpalte, bool aktiv,
                         int symbol, int farbe, const QString &titel)
{
    Diagrammreihe reihe;
    reihe.Art = Diagrammreihe::Punktwolke;
    reihe.Titel = titel;
    reihe.Symbol = symbol;
    reihe.Farbe = farbe;
    for (int i = 0; i < matrix.Anzahl_Gridzeilen(); ++i) {
        const TGridLine *l = matrix.Get_Zeile(i);
        // The comparison drops the outliers when aktiv is true and the others when it is false, so
        // two calls split the rows that are not repeats without overlap.
        if (l->Doppelt || l->Ist_Ausreisser() == aktiv)
            continue;
        long double x = 0, y = 0;
        if (!TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(xSpalte), x)
            || !TStatistikmodulBerechnungsWert::Zahlenwert(l->Get_Zelle(ySpalte), y))
            continue;
        reihe.Punkte.push_back({double(x), double(y), l->Registriernummer()});
    }
    return reihe;
}

std::optional<Analysendiagramm> Funktionsdiagramm(TStatistikmodulBerechnungspalten &matrix,
                                                  std::vector<Diagrammanalyse> &analysen,
                                                  const std::function<bool()> &abbruch)
{
    Analysendiagramm d;
    Diagrammanalyse *wolke = nullptr;
    bool angenommen = false;
    const QString zeile = QStringLiteral("\r\n");
    const QString gemeinsam =
        QStringLiteral("Die ausgewählten Funktionen können nicht gemeinsam in einem Diagramm dargestellt werden,")
        + zeile;
    for (Diagrammanalyse &a : analysen) {
        if (a.Analyse.Art != Analyseart::Regression)
            continue;
        // Stands before the Diagramm check, so an analysis can supply the points without having
        // its curve drawn; with several ticked the last one wins.
        if (a.Analyse.Punktwolke)
            wolke = &a;
        if (!a.Analyse.Diagramm)
            continue;
        TRegressionsanalyse r(matrix, a.Analyse, a.Koeffizienten, a.Hypothesen);
        if (!r.Bereite_vor())
            continue;
        const int variablen = r.Anzahl_Spaltenvariablen();
        // -1 stands for a formula without a column; it is refused after the loop, or earlier as a
        // mismatch with another regression's column.
        const int x = variablen > 0 ? r.Spalte_von_Variable(0) : -1;
        const int y = r.Spalte_der_linken_Seite();
        r.Listen_Freigeben();
        if (variablen > 1) {
            Analysenhinweis(
                QStringLiteral("Die Anzahl der Parameter in Ihrer Funktion ist > 1.") + zeile
                + QStringLiteral("In dem zweidimensionalen Diagramm können nur Funktionen mit einem Parameter "
                                 "dargestellt werden."));
            return std::nullopt;
        }
        // The first prepared regression sets both columns and the later ones are measured against
        // it, y before x, so a regression differing in both is reported for its result column.
        if (!angenommen) {
            angenommen = true;
            d.X_Spalte = x;
            d.Y_Spalte = y;
        } else if (y != d.Y_Spalte) {
            Analysenhinweis(gemeinsam + QStringLiteral("da die Ergebnisspalten sich unterscheiden."));
            return std::nullopt;
        } else if (x != d.X_Spalte) {
            Analysenhinweis(gemeinsam + QStringLiteral("da die Parameter sich unterscheiden."));
            return std::nullopt;
        }
    }
    if (!angenommen || d.X_Spalte < 0 || d.Y_Spalte < 0) {
        Analysenhinweis(QStringLiteral("Bitte aktivieren Sie mind. eine Funktion, die") + zeile
                        + QStringLiteral("im Diagramm dargestellt werden soll."));
        return std::nullopt;
    }
    if (Ist_Datumsspalte(matrix, d.Y_Spalte)) {
        Analysenhinweis(
            QStringLiteral("Bei von Datumswerten abhängigen Funktionen kann die Datumsspalte nur auf der X-Achse "
                           "dargestellt werden."));
        return std::nullopt;
    }
    long double minimum = 0, maximum = 0;
    {
        // The range is asked for by column alone, so an empty analysis without rows serves to
        // build the object; the curves and bands later run over this one range.
        Analyse_Satz leer;
        std::vector<Koeffizient_Satz> k;
        std::vector<Hypothese_Satz> h;
        if (!TRegressionsanalyse(matrix, leer, k, h).Wertebereich(d.X_Spalte, minimum, maximum)) {
            Analysenhinweis(QStringLiteral("Min-/Maximum konnten nicht ermittelt werden."));
            return std::nullopt;
        }
    }
    d.X_Datum = Ist_Datumsspalte(matrix, d.X_Spalte);
    if (wolke) {
        const Analyse_Satz &w = wolke->Analyse;
        for (bool aktiv : {true, false}) {
            Diagrammreihe p =
                Punktreihe(matrix, d.X_Spalte, d.Y_Spalte, aktiv, aktiv ? w.Symbol_Aktiv : w.Symbol_Passiv,
                           aktiv ? w.Farbe_Aktiv : w.Farbe_Passiv,
                           aktiv ? QStringLiteral("Aktive Verträge") : QStringLiteral("Ausreißer"));
            for (const Kurvenpunkt &pt : p.Punkte) {
                // The first value becomes both ends and later ones widen them: 5, 3, 8 gives 5 to
                // 5, 3 to 5, 3 to 8. Active points and outliers feed the same bounds, which stay
                // unset when there is no point.
                auto erweitern = [](std::optional<std::pair<double, double>> &b, double v) {
                    b = b ? std::pair {std::min(b->first, v), std::max(b->second, v)} : std::pair {v, v};
                };
                erweitern(d.X_Bereich, pt.x);
                erweitern(d.Y_Bereich, pt.y);
            }
            d.Reihen.push_back(std::move(p));
        }
        for (auto *b : {&d.X_Bereich, &d.Y_Bereich})
            if (*b)
                **b = {0.98 * (*b)->first, 1.02 * (*b)->second};
    }
    for (Diagrammanalyse &a : analysen) {
        if (abbruch && abbruch()) {
            d.Abgebrochen = true;
            return d;
        }
        if (a.Analyse.Art != Analyseart::Regression || !a.Analyse.Diagramm)
            continue;
        TRegressionsanalyse r(matrix, a.Analyse, a.Koeffizienten, a.Hypothesen);
        if (!r.Bereite_vor())
            continue;
        const Analyse_Satz &s = a.Analyse;
        d.Reihen.push_back(kurvenreihe(r, s.Formel, s.Farbe_Kurve, true, 0, double(minimum), double(maximum)));
        // Both curves reuse the still prepared regression with opposite factors, 1.1 and 0.9 for p
        // = 10, and carry no legend entry of their own.
        if (s.Prozent_Aktiv) {
            const int p = s.Prozent_Wert;
            d.Reihen.push_back(kurvenreihe(r, s.Formel + QStringLiteral("(+%1%)").arg(p), s.Prozent_Farbe, false, p,
                                           double(minimum), double(maximum)));
            d.Reihen.push_back(kurvenreihe(r, s.Formel + QStringLiteral("(-%1%)").arg(p), s.Prozent_Farbe, false, -p,
                                           double(minimum), double(maximum)));
        }
        // Comes after the last kurvenreihe call, which still needs the preparation, and before the
        // separate preparation for the band.
        r.Listen_Freigeben();
        // When this preparation fails, the curve stays and just its band is missing;
        // Beende_Diagramm is then not called.
        if (s.Sigma_Aktiv && r.Bereite_Diagramm_vor()) {
            const int n = s.Sigma_Wert;
            Diagrammreihe unten, oben;
            unten.Titel = s.Formel + QStringLiteral("(- %1 Sigma)").arg(n);
            oben.Titel = s.Formel + QStringLiteral("(+ %1 Sigma)").arg(n);
            for (Diagrammreihe *b : {&unten, &oben}) {
                b->Farbe = s.Sigma_Farbe;
                b->Legende = false;
            }
            for (int i = 0; i < kPunkte; ++i) {
                const double x = double(minimum) + i * double(maximum - minimum) / kPunkte;
                long double y = 0, sigma = 0;
                // A skipped place is missing from both bounds, so unten and oben have the same
                // number of points at the same x.
                if (Ist_Null(x) || !r.Funktionswert_mit_Sigma(x, y, sigma))
                    continue;
                // With y 50, sigma 4 and n 2 the band runs from 42 to 58 at this place.
                unten.Punkte.push_back({x, double(y - n * sigma), QString()});
                oben.Punkte.push_back({x, double(y + n * sigma), QString()});
            }
            d.Reihen.push_back(std::move(unten));
            d.Reihen.push_back(std::move(oben));
            r.Beende_Diagramm();
        }
    }
    // Counts each series, also those with their own Legende off or without points: one curve with
    // its two percentage curves makes 3, so the chart gets a legend.
    d.Legende = d.Reihen.size() > 1;
    d.X_Titel = Spaltentitel(matrix, d.X_Spalte);
    d.Y_Titel = Spaltentitel(matrix, d.Y_Spalte);
    return d;
}

} // namespace qz::statistics
