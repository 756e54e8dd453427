/*
 * Weights entries by age and forms their mean. The weight functions turn dates into factors, with
 * Verkaufstag choosing the day for a sale; the caller puts these into entries,
 * Berechne_Schritt4_Mittel averages them and marks outliers in place, and Vergleiche_Schritt4 sets
 * two such means against each other. The functions share no state, so the Ausreisser flags in the
 * caller's vector are the only lasting trace besides the results.
 */
#include "landvalues/ableitung/brwschritt4rechnung.h"

#include "core/calcrout.h"

#include <cmath>

namespace qz::brw {

QDate Verkaufstag(const QDate &Vertragsdatum, int Reg_Jahr, bool Rueckschau_RegJahr)
{
    return Rueckschau_RegJahr ? QDate(Reg_Jahr, 7, 1) : Vertragsdatum;
}

double Gewicht_Vertrag(const QDate &Stichtag, const QDate &Verkaufstag)
{
    if (!Stichtag.isValid() || !Verkaufstag.isValid())
        return 1.0;
    QDate r = Stichtag;
    if (r.month() == 1 && r.day() == 1)
        r = r.addDays(-1);
    // 364 days give trunc(1.997) = 1 and weight 1.00, 365 days give 2 and 0.50, 800 days give 3
    // and 0.33.
    const double tage = static_cast<double>(Verkaufstag.daysTo(r));
    // a sale on or after the reference day counts as one year old: its
    // weight never turns negative or exceeds that of the newest year
    const auto alter = std::max<qint64>(1, static_cast<qint64>(std::trunc(tage / 365.0 + 1.0)));
    return static_cast<double>(Runden(2, 1.0L / static_cast<long double>(alter)));
}

double Gewicht_BRW(const QDate &Stichtag, const QDate &BRW_Stichtag)
{
    if (!Stichtag.isValid() || !BRW_Stichtag.isValid())
        return 1.0;
    // The distance counts in both directions. Ages are not raised to a full year here, so 183 days
    // give a weight of 2.00.
    const double jahre = std::abs(static_cast<double>(BRW_Stichtag.daysTo(Stichtag))) / 365.25;
    if (Ist_Null(jahre))
        return 1.0;
    return static_cast<double>(Runden(2, 1.0L / jahre));
}

Schritt4Mittel Berechne_Schritt4_Mittel(std::vector<Schritt4Eintrag> &Eintraege, double Grenze)
{
    Schritt4Mittel e;
    double W = 0;
    double S = 0;
    for (Schritt4Eintrag &x : Eintraege) {
        // Flags of an earlier run are cleared, so the result does not depend on the limit used
        // before.
        x.Ausreisser = false;
        if (x.Status == Qt::Unchecked)
            continue;
        W += x.Gewicht;
        S += x.Gewicht * x.Wert;
    }
    if (Ist_Null(W))
        return e;
    double m = S / W;
    if (!Ist_Null(Grenze)) {
        bool neu = true;
        // Ends because each further round needs a newly flagged entry and flags are never
        // withdrawn. With a limit of 20 and equally weighted mixed values 100, 100, 100 and 200,
        // the mean 125 allows 100 to 150 and drops 200; the new mean 100 allows 80 to 120 and
        // drops nothing.
        while (neu) {
            neu = false;
            W = 0;
            S = 0;
            const double unten = m * (100.0 - Grenze) / 100.0;
            const double oben = m * (100.0 + Grenze) / 100.0;
            for (Schritt4Eintrag &x : Eintraege) {
                if (!x.Verwendet())
                    continue;
                if (x.Status == Qt::PartiallyChecked && (x.Wert < unten || x.Wert > oben)) {
                    x.Ausreisser = true;
                    neu = true;
                    continue;
                }
                W += x.Gewicht;
                S += x.Gewicht * x.Wert;
            }
            // When no weight is left the result stays all zero, but the flags set so far remain in
            // the entries.
            if (Ist_Null(W))
                return e;
            m = S / W;
        }
    }
    e.Mittelwert = m;
    double quadrate = 0;
    for (const Schritt4Eintrag &x : Eintraege)
        if (x.Verwendet()) {
            quadrate += (m - x.Wert) * (m - x.Wert);
            ++e.Anzahl;
        }
    // Sample deviation divided by the root of the count: 90 and 110 around a mean of 100 give
    // sqrt(200 / 1) / sqrt(2) = 10.
    if (e.Anzahl >= 2)
        e.Sigma = std::sqrt(quadrate / (e.Anzahl - 1)) / std::sqrt(static_cast<double>(e.Anzahl));
    return e;
}

Schritt4Vergleich Vergleiche_Schritt4(double KP_Mittel, double BRW_Mittel)
{
    if (Ist_Null(KP_Mittel) || Ist_Null(BRW_Mittel))
        return {};
    return {static_cast<double>(Runden(2, KP_Mittel / BRW_Mittel)), KP_Mittel - BRW_Mittel};
}

} // namespace qz::brw
