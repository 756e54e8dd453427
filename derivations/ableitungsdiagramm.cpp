/*
 * Turns the stored data of one derivation group into a list of chart series, and one day's index
 * into a line with a marker. The group's hits come first and fix the x range, which the fix points
 * may widen; that range then carries the function curve. The index reference date and the fix
 * points follow, so list order is drawing order. Both methods work on their arguments alone and
 * keep no state between calls.
 */
#include "derivations/ableitungsdiagramm.h"

#include "core/calcrout.h"
#include "derivations/protokollformat.h"

#include <algorithm>
#include <limits>

namespace qz::derivations {

namespace {

constexpr quint32 kAdLila = 0x800080; // clPurple ($00BBGGRR)

} // namespace

QList<Diagrammreihe> Ableitungsdiagramm::Gruppe_Zeichnen(const Diagrammgruppe &Gruppe, bool Mit_30_Prozent)
{
    // Each later return hands back this list, so a group whose hits all lack a value yields no
    // series, not even its curve or fix points.
    QList<Diagrammreihe> reihen;
    // a contract without a land price change has no point to show
    QList<Indextreffer> treffer;
    for (const Indextreffer &t : Gruppe.Treffer)
        if (!t.Ohne_Wert)
            treffer << t;
    if (treffer.isEmpty())
        return reihen;
    // The infinities let the first hit set both bounds; the early return above guarantees at least
    // one hit, so both are finite afterwards.
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin;
    bool aktive = false, inaktive = false;
    for (const Indextreffer &t : treffer) {
        xmin = std::min(xmin, t.Datum);
        xmax = std::max(xmax, t.Datum);
        (t.Aktiv ? aktive : inaktive) = true;
    }
    // A fix point outside the contract dates widens the range, so the curve is computed out to it:
    // hits from 40000 to 41000 with a fix point at 39000 give 39000 to 41000.
    for (const Fixpunkt *f : {&Gruppe.Fix1, &Gruppe.Fix2})
        if (f->Gegeben()) {
            xmin = std::min(xmin, f->Datum);
            xmax = std::max(xmax, f->Datum);
        }
    Diagrammreihe passiv {
        Gruppe.Name + QStringLiteral(" (inaktiv)"), false, true, false, Gruppe.Farbe_Passiv, Gruppe.Symbol_Passiv, {}};
    Diagrammreihe aktiv {
        Gruppe.Name + QStringLiteral(" (aktiv)"), false, true, false, Gruppe.Farbe_Aktiv, Gruppe.Symbol_Aktiv, {}};
    double ymin = std::numeric_limits<double>::infinity();
    for (const Indextreffer &t : treffer) {
        (t.Aktiv ? aktiv : passiv).Punkte << Diagrammpunkt {t.Datum, t.Wert, t.Beschriftung};
        // Inactive hits count here too, since they are drawn as well; the foot of the reference
        // date line uses this minimum.
        ymin = std::min(ymin, t.Wert);
    }
    // Each point series is added only when it has points, which keeps an empty entry out of the
    // legend.
    if (inaktive)
        reihen << passiv;
    if (aktive)
        reihen << aktiv;

    // One stored parameter is enough for a curve; after a reset of the results all four are empty
    // and the curve is left out.
    const bool mitParameter = std::any_of(Gruppe.Parameter.begin(), Gruppe.Parameter.end(),
                                          [](const std::optional<double> &p) { return p.has_value(); });
    if (mitParameter) {
        Diagrammreihe kurve {Gruppe.Name + QStringLiteral(" (Kurve)"), true, true, false, Gruppe.Farbe_Kurve, 0, {}};
        Diagrammreihe plus {
            Gruppe.Name + QStringLiteral(" (Kurve +30%)"), true, true, false, Gruppe.Farbe_Kurve, 0, {}};
        Diagrammreihe minus {
            Gruppe.Name + QStringLiteral(" (Kurve -30%)"), true, true, false, Gruppe.Farbe_Kurve, 0, {}};
        for (int i = 0; i < Kurvenpunkte; ++i) {
            // The points lie a hundredth of the range apart: from 40000 to 41000 the step is 10
            // days, and i = 50 gives 40500.
            const double x = xmin + i * (xmax - xmin) / Kurvenpunkte;
            double y = 0;
            try {
                // The function takes its date in units of 10000 days, so day 40500 goes in as
                // 4.05; parameters and x must keep the same scale.
                y = Indexschaetzung::Funktionswert(Gruppe.Art, Gruppe.Parameter, x / 10000.0);
            } catch (const std::exception &) {
                continue; // a logarithm without a value leaves the point out
            }
            kurve.Punkte << Diagrammpunkt {x, y, {}};
            // The band scales the value itself: y = 10 gives 13 above and 7 below, and a negative
            // y swaps the two sides.
            plus.Punkte << Diagrammpunkt {x, 1.3 * y, {}};
            minus.Punkte << Diagrammpunkt {x, 0.7 * y, {}};
        }
        reihen << kurve;
        if (Mit_30_Prozent)
            reihen << plus << minus;
    }

    if (Gruppe.Indexstichtag) {
        const double tag = Indexschaetzung::Tageszahl(*Gruppe.Indexstichtag);
        // the line marks the date within the contracts' range of values: it
        // starts at the lowest point, not at 0, which would squeeze them
        const double unten = std::min(ymin, Gruppe.Indexwert);
        reihen << Diagrammreihe {
            QString(), true, false, false, Gruppe.Farbe_Kurve, 0, {{tag, unten, {}}, {tag, Gruppe.Indexwert, {}}}};
        Diagrammreihe punkt {Protokollzeile("%s (BoPÄ: %.2f zum Indexstichtag: %s)",
                                            {Gruppe.Name, Gruppe.Indexwert,
                                             Gruppe.Indexstichtag->toString(QStringLiteral("dd.MM.yyyy"))}),
                             false,
                             true,
                             false,
                             Gruppe.Farbe_Kurve,
                             Gruppe.Symbol_Fix,
                             {}};
        // The series is added even without its point, so the legend still names the index value
        // and its date.
        if (tag > 0 && Gruppe.Indexwert > 0)
            punkt.Punkte << Diagrammpunkt {tag, Gruppe.Indexwert, {}};
        reihen << punkt;
    }

    // Kind 5 is the plain mean, which uses no fix points, so stored ones are not drawn for it.
    if (Gruppe.Art != 5 && (Gruppe.Fix1.Gegeben() || Gruppe.Fix2.Gegeben())) {
        Diagrammreihe fix {
            Gruppe.Name + QStringLiteral(" (Fixpunkt)"), false, true, false, Gruppe.Farbe_Fix, Gruppe.Symbol_Fix, {}};
        for (const Fixpunkt *f : {&Gruppe.Fix1, &Gruppe.Fix2})
            if (f->Gegeben())
                fix.Punkte << Diagrammpunkt {f->Datum, *f->Wert, {}};
        reihen << fix;
    }
    return reihen;
}

QList<Diagrammreihe> Ableitungsdiagramm::Tagesindex_Zeichnen(const QDate &Datum, double Aenderung,
                                                             const QString &Datumstext, const QString &Aenderungstext)
{
    const double tag = Indexschaetzung::Tageszahl(Datum);
    // Only the second series has a legend entry. Both texts go into one arg call, so a percent
    // sign inside the first is not taken for a placeholder of the second.
    return {Diagrammreihe {QString(), true, false, true, kAdLila, 0, {{tag, 0, {}}, {tag, Aenderung, {}}}},
            Diagrammreihe {
                QStringLiteral("BP-Index der aktiven Gruppe (Datum: %1 BoPÄ: %2)").arg(Datumstext, Aenderungstext),
                false,
                true,
                false,
                kAdLila,
                1,
                {{tag, Aenderung, {}}}}};
}

} // namespace qz::derivations
