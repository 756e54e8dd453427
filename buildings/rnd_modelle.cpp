/*
 * Turns a building's total useful life, age and points into a remaining useful life in years.
 * Berechne dispatches to one of the models; each starts from the linear value GND minus age,
 * returns it early when points do not count, and otherwise overwrites R from fixed curves,
 * coefficient rows or a percentage row supplied by the caller. Uebernehme_Ergebnis then rounds R
 * and merges it into the stored values. State outlives a call in two places: the message toggles
 * owned by the caller, which the AGVGA model flips, and the coefficient table parsed once at first
 * use.
 */
#include "buildings/rnd_modelle.h"

#include "core/calcrout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qz::buildings::rnd {

namespace {

// The five curves of each regional table, per GND: c0 + c1 A + ... + c4 A^4.
struct RndModelle_Kurve {
    int GND;
    int Nr;
    double c[5];
};
// RND_Tabelle finds a row by GND and uses Nr as an index into its array of curve values, so Nr
// must stay within 1 to 5. Worked value: GND 50, Nr 1 at age 20 gives 45 - 7.67 - 10 + 2.67, about
// 30 years.
constexpr RndModelle_Kurve kRndModelle_Kurven[] = {
    {100, 1, {104.583333333, -1.50479798, 0.019132576, -0.000298232, 0.000001629}},
    {100, 2, {90.777777778, -0.114718985, -0.027400932, 0.000313857, -0.000000991}},
    {100, 3, {94.027777778, -0.285381378, -0.028306527, 0.000418208, -0.000001707}},
    {100, 4, {109.694444444, -1.76032116, 0.015130828, -0.000043001, -0.00000002}},
    {100, 5, {114.661111111, -2.475983553, 0.044388112, -0.000410679, 0.000001498}},
    {90, 1, {94.642857143, -1.544264069, 0.022272727, -0.000378788, 0.000002273}},
    {90, 2, {79.488095238, 0.068069986, -0.035670455, 0.000450253, -0.000001629}},
    {90, 3, {84.0875, -0.248238636, -0.032141098, 0.000519886, -0.000002339}},
    {90, 4, {100.445298095, -1.898069986, 0.021060606, -0.000108586, 0.000000227}},
    {90, 5, {104.6375, -2.577708333, 0.051908144, -0.000535417, 0.000002169}},
    {80, 1, {84.785714286, -1.596197691, 0.026340909, -0.000490404, 0.000003258}},
    {80, 2, {64.535714286, 0.666792929, -0.060299242, 0.000848737, -0.000003674}},
    {80, 3, {76.392857143, -0.400927128, -0.031526515, 0.000599747, -0.000003068}},
    {80, 4, {95.992857143, -2.531432179, 0.044170455, -0.000411869, 0.000001629}},
    {80, 5, {88.921428571, -2.14008658, 0.043049242, -0.000459848, 0.000002008}},
    {70, 1, {77, -1.89833333, 0.04141667, -0.00081667, 0.00000583}},
    {70, 2, {53.419047619, 0.917354497, -0.075916667, 0.001190741, -0.000005833}},
    {70, 3, {67.461904762, -0.474708995, -0.032583333, 0.000718519, -0.000004167}},
    {70, 4, {92.564285715, -3.35281746, 0.0779375, -0.000923611, 0.000004375}},
    {70, 5, {67.161904762, -1.074589947, 0.011571429, -0.000039815, 0}},
    {60, 1, {66, -1.85, 0.044166667, -0.001, 0.000008333}},
    {60, 2, {31.5, 2.52, -0.152416667, 0.0027, -0.000015833}},
    {60, 3, {66.36, -1.591428571, 0.013142857, 0, 0}},
    {60, 4, {76.8, -2.98, 0.074, -0.00095, 0.000005}},
    {60, 5, {44.7, 0.07, -0.02325, 0.00045, -0.0000025}},
    {50, 1, {45, -0.38333333, -0.025, 0.00033333, 0}},
    {50, 2, {55, -1.31666667, 0, 0.00016667, 0}},
    {50, 3, {55, -1.55, 0.015, 0, 0}},
    {50, 4, {35, 0.11666667, -0.025, 0.00033333, 0}},
    {50, 5, {30, 0.23333333, -0.015, 0.00016667, 0}},
    {40, 1, {32.8, 0.08, -0.052, 0.0008, 0}},
    {40, 2, {41.6, -1.10666667, -0.004, 0.00026667, 0}},
    {40, 3, {45.79899497, -1.72060302, 0.02190955, 0, 0}},
    {40, 4, {40.40201005, -1.25879397, 0.0161809, 0, 0}},
    {40, 5, {31.50251256, -0.49849246, 0.00522613, 0, 0}},
    {30, 1, {32.727272727, -1.400909091, 0.013636364, 0, 0}},
    {30, 2, {35.454545455, -1.801818182, 0.027272727, 0, 0}},
    {30, 3, {33.272727273, -1.599090909, 0.026363636, 0, 0}},
    {30, 4, {30.363636364, -1.265454545, 0.021818182, 0, 0}},
    {30, 5, {26.727272727, -0.800909091, 0.013636364, 0, 0}},
};

// Published rows, compiled in from schema/data (cells as text).
struct RndModelle_Zelle5 {
    const char *z[5];
};
// Cell order as read by RndModelle_Tabelle: points, a, b, c, relative age from which the formula
// applies.
constexpr RndModelle_Zelle5 kRndModelle_Koeffizienten[] = {
#include "rnd_modell_koeffizienten.inc"
};
// Cell order as read by Modernisierungsgrad: source label, grade text, lowest points, highest
// points.
constexpr RndModelle_Zelle5 kRndModelle_Grade[] = {
#include "modernisierungsgrad.inc"
};

double RndModelle_Zahl(const char *text)
{
    return QString::fromUtf8(text).toDouble();
}

// Parses the text cells on the first call and keeps the result for the life of the program, so
// references to its rows stay valid.
const std::vector<Koeffizienten> &RndModelle_Tabelle()
{
    static const std::vector<Koeffizienten> tabelle = [] {
        std::vector<Koeffizienten> t;
        for (const RndModelle_Zelle5 &z : kRndModelle_Koeffizienten) {
            const int punkte = QString::fromUtf8(z.z[0]).toInt();
            // The vector index doubles as the number of points, so the rows must run 0, 1, 2, ...
            // without a gap; otherwise a lookup would silently return another row's coefficients,
            // hence the abort.
            if (punkte != static_cast<int>(t.size()))
                qFatal("rnd_modell_koeffizienten: points out of order");
            t.push_back({RndModelle_Zahl(z.z[1]), RndModelle_Zahl(z.z[2]), RndModelle_Zahl(z.z[3]),
                         QString::fromUtf8(z.z[4]).toInt()});
        }
        return t;
    }();
    return tabelle;
}

double RndModelle_Vorlaeufig(const Eingabe &e)
{
    return std::max(e.GND - e.Alter, 0);
}

// Baseline of every model. Callers that go on computing replace only R, so Vorlaeufig keeps
// showing the linear value next to the modelled one.
Ergebnis RndModelle_Nur_Vorlaeufig(const Eingabe &e, Speicherung art = Speicherung::Posten)
{
    Ergebnis r;
    r.R = RndModelle_Vorlaeufig(e);
    r.Vorlaeufig = Runde(r.R);
    r.Art = art;
    return r;
}

const QString kRndModelle_Zu_Jung =
    QStringLiteral("Das angegebene Gebäudealter ist zu gering, als dass die durchgeführten bzw. \n"
                   "unterstellten Modernisierungsmaßnahmen zu einer Verlängerung der \n"
                   "Restnutzungsdauer führen können. D.h. es erfolgt keine Modifizierung der \nRestnutzungsdauer.");
const QString kRndModelle_GND_Ueber_100 =
    QStringLiteral("Sie haben eine GND von mehr als 100 Jahren eingegeben.\n\n"
                   "Mit Hilfe der Punktrastermethode  kann die modifizierte RND nur bis zu einer GND von \n"
                   "100 Jahren ermittelt werden.\n"
                   "Nachfolgend wird Ihnen ein Vorschlag für eine modifizierte RND auf Basis von 100 Jahren\n"
                   "GND gemacht. Diese können sie gegebenenfalls überschreiten.");
const QString kRndModelle_Alter_Ueber_GND = QStringLiteral(
    "Das angegebene Gebäudealter ist größer als die für dieses Gebäude übliche Gesamtnutzungsdauer. Es wird "
    "deshalb das Gebäudealter für die Berechnung der modernisierten Restnutzungsdauer mit der üblichen "
    "Gesamtnutzungsdauer gleich gesetzt. D.h. es ergibt sich eine vorläufige rechnerische Restnutzungsdauer von 0 "
    "Jahren.");

} // namespace

// Step 5 of every model: without points method the provisional value.
bool Ohne_Punkte(const Eingabe &e)
{
    return !e.Punktraster || (e.Nicht_Wesentlich && !e.Modernisierung_Erforderlich);
}

// Berechne_AGVGA repeats these limits because it also has to pick the matching toggle; a change
// here must be made there too. A GND below 30 or above 100 is never too young.
bool Zu_Jung(int G, int A)
{
    return (G == 30 && A < 10) || (G >= 31 && G <= 40 && A < 15) || (G >= 41 && G <= 100 && A < 20);
}

const QStringList &Modellnamen()
{
    static const QStringList namen {QStringLiteral("AGVGA-NRW/Tarnholt"), QStringLiteral("Sachwertrichtlinie"),
                                    QStringLiteral("Tarnholt/Hallmer"), QStringLiteral("ImmoWertV21")};
    return namen;
}

QString Modellname(Modell m)
{
    return Modellnamen().at(static_cast<int>(m));
}

// The cast relies on Modellnamen() listing the names in the order of the enum values.
Modell Modell_aus_Index(int index)
{
    return index >= 0 && index < Modellnamen().size() ? static_cast<Modell>(index) : Modell::AGVGA;
}

// indexOf gives -1 for an unknown name, which Modell_aus_Index turns into the AGVGA model.
Modell Modell_aus_Name(const QString &name)
{
    return Modell_aus_Index(static_cast<int>(Modellnamen().indexOf(name)));
}

// nearbyint follows the current floating-point rounding mode; under the default one 2.5 becomes 2
// and 3.5 becomes 4.
int Runde(double wert)
{
    return static_cast<int>(std::nearbyint(wert));
}

double Potenz(int A, int n)
{
    if (n <= 0)
        return 0;
    // Multiplied as 64-bit integers because the fourth power of an age soon exceeds 32 bits: 250
    // to the fourth is already 3906250000.
    long long p = 1;
    for (int i = 0; i < n; ++i)
        p *= A;
    return static_cast<double>(p);
}

double Berechne_Polynom(int A, double c0, double c1, double c2, double c3, double c4)
{
    return c0 + c1 * A + c2 * Potenz(A, 2) + c3 * Potenz(A, 3) + c4 * Potenz(A, 4);
}

double RND_Tabelle(int G, int P, int A)
{
    double K[6] = {};
    bool gefunden = false;
    for (const RndModelle_Kurve &k : kRndModelle_Kurven)
        if (k.GND == G) {
            K[k.Nr] = Berechne_Polynom(A, k.c[0], k.c[1], k.c[2], k.c[3], k.c[4]);
            gefunden = true;
        }
    // Points outside 0 to 20 and a GND without curves both give 0, which a caller cannot tell from
    // a computed 0.
    if (!gefunden || P < 0 || P > 20)
        return 0;
    // Points between two curves take the mean of both neighbours, rounded to whole years, whereas
    // a value read directly from a curve stays unrounded. With P = 5, for example, the result is
    // the rounded mean of curves 2 and 3.
    auto mittel = [&](int i) { return static_cast<double>(Runde((K[i] + K[i + 1]) / 2)); };
    if (P == 0)
        return K[1];
    if (P <= 2)
        return mittel(1);
    if (P <= 4)
        return K[2];
    if (P <= 6)
        return mittel(2);
    if (P <= 9)
        return K[3];
    if (P <= 11)
        return mittel(3);
    if (P <= 14)
        return K[4];
    if (P <= 16)
        return mittel(4);
    return K[5];
}

double RND_Zeile_SWRL(int GND, int A, double d, double e, double f, double P)
{
    // The more points, the earlier the curve replaces the straight line: with P = 6 it starts at
    // 20 percent relative age, so at GND 80 from age 16. The formula is a/GND * A² - b * A + c *
    // GND with d = 100c, e = b and f = a/100. GND must not be 0.
    const int theta = P <= 1 ? 60 : P <= 4 ? 40 : P <= 8 ? 20 : P <= 13 ? 15 : 10;
    const double rel = static_cast<double>(A) / GND * 100;
    if (rel >= theta)
        return (100 * f / GND) * A * A - e * A + GND * d / 100;
    return GND - A;
}

// Points outside the table are clamped to its first or last row.
const Koeffizienten &ImmoWertV21_Zeile(int Punkte)
{
    const std::vector<Koeffizienten> &t = RndModelle_Tabelle();
    return t.at(static_cast<size_t>(std::clamp(Punkte, 0, static_cast<int>(t.size()) - 1)));
}

double RND_Zeile_ImmoWertV21(int GND, int A, double c, double b, double a, double Q)
{
    // the band of Q: (k-1, k] takes the relative age of row k
    const int band = std::max(0, static_cast<int>(std::ceil(Q)));
    // Beyond 20 points there is no row to supply a relative age, so the linear value stands.
    if (band > 20)
        return GND - A;
    const double rel = static_cast<double>(A) / GND * 100;
    if (rel >= ImmoWertV21_Zeile(band).Relatives_Alter_Ab)
        return A * (A * a) / GND - A * b + GND * c;
    return GND - A;
}

// The order of the checks matters: no points, then too young, then the cap at 100, then the lower
// limit of 30, and only then the curves.
Ergebnis Berechne_AGVGA(const Eingabe &e, Hinweise &h)
{
    const int P = Runde(e.Punkte);
    if (Ohne_Punkte(e) || P == 0)
        return RndModelle_Nur_Vorlaeufig(e);
    Ergebnis r = RndModelle_Nur_Vorlaeufig(e);
    const int A = e.Alter;
    int G = e.GND;
    bool *band = nullptr;
    if (G == 30 && A < 10)
        band = &h.GND30;
    else if (G >= 31 && G <= 40 && A < 15)
        band = &h.GND40;
    else if (G >= 41 && G <= 100 && A < 20)
        band = &h.GND100;
    if (band) {
        // The flag flips at every evaluation in its band, and the message appears only if it was
        // already set: the first run is silent, the second reports, the third is silent again. The
        // result stays linear either way.
        const bool vorher = *band;
        *band = !*band;
        if (vorher)
            r.Meldungen << kRndModelle_Zu_Jung;
        r.Art = Speicherung::Ohne_Posten;
        return r;
    }
    if (G > 100) {
        // Only the curves use the capped value; the provisional life was already computed from the
        // real GND. The age test below compares with the cap, so GND 120 with age 110 yields both
        // messages.
        r.Meldungen << kRndModelle_GND_Ueber_100;
        G = 100;
    }
    if (G < 30)
        return r;
    const bool zu_alt = A > G;
    if (zu_alt)
        r.Meldungen << kRndModelle_Alter_Ueber_GND;
    if (G % 10 == 0) {
        r.R = RND_Tabelle(G, P, zu_alt ? G : A);
    } else {
        // Interpolates linearly between the neighbouring decades: G = 65 weights the tables for 60
        // and 70 equally. An age above G is cut to each table's own GND, here 60 and 70. Since G
        // lies between 30 and 100, both tables exist.
        const int L = G / 10 * 10;
        const int U = L + 10;
        r.R = ((U - G) * RND_Tabelle(L, P, zu_alt ? L : A) + (G - L) * RND_Tabelle(U, P, zu_alt ? U : A)) / 10;
    }
    return r;
}

Ergebnis Berechne_SWRL(const Eingabe &e)
{
    if (Ohne_Punkte(e) || e.GND <= 0)
        return RndModelle_Nur_Vorlaeufig(e);
    const int P = Runde(e.Punkte);
    Ergebnis r = RndModelle_Nur_Vorlaeufig(e);
    // Without points, 20 or more remaining years are kept as they are. GND 80 at age 50 leaves 30
    // and stops here; at age 65 it leaves 15 and goes on to row 1.
    if (P == 0 && r.R >= 20) {
        r.Art = Speicherung::Ohne_Posten;
        return r;
    }
    const int GND = e.GND;
    const int A = std::min(e.Alter, GND);
    const double rel = static_cast<double>(A) / GND * 100;
    // the rows d = 100 c, e = b, f = a / 100 of the published coefficients
    auto F = [&](int zeile) {
        const Koeffizienten &k = ImmoWertV21_Zeile(zeile);
        return RND_Zeile_SWRL(GND, A, 100 * k.c, k.b, k.a / 100, P);
    };
    if (P <= 1)
        r.R = rel >= 60 ? F(1) : GND - A;
    else if (P <= 4)
        r.R = F(1) + (F(4) - F(1)) / 3 * (P - 1);
    else if (P <= 8)
        r.R = F(4) + (F(8) - F(4)) / 4 * (P - 4);
    else if (P <= 13)
        r.R = F(8) + (F(13) - F(8)) / 5 * (P - 8);
    else if (P <= 18)
        r.R = F(13) + (F(18) - F(13)) / 5 * (P - 13);
    else
        r.R = F(18);
    return r;
}

Ergebnis Berechne_ImmoWertV21(const Eingabe &e)
{
    if (Ohne_Punkte(e) || e.GND <= 0)
        return RndModelle_Nur_Vorlaeufig(e);
    const double P = static_cast<double>(Runden(1, e.Punkte));
    Ergebnis r = RndModelle_Nur_Vorlaeufig(e);
    if (P == 0 && r.R >= 20) {
        r.Art = Speicherung::Ohne_Posten;
        return r;
    }
    const int GND = e.GND;
    const int A = std::min(e.Alter, GND);
    const double rel = static_cast<double>(A) / GND * 100;
    // Row j supplies the coefficients while Q selects the relative age from which they apply; the
    // two can differ, as with P = 19, which uses the coefficients of row 18 and the age limit of
    // row 19.
    auto Zeile = [&](int j, double Q) {
        const Koeffizienten &k = ImmoWertV21_Zeile(j);
        return RND_Zeile_ImmoWertV21(GND, A, k.c, k.b, k.a, Q);
    };
    if (P <= 1) {
        r.R = rel >= 60 ? Zeile(1, P) : GND - A;
    } else if (P < 18) {
        // ceil minus 1 puts P into (k, k+1]: 7.5 gives k = 7 and weight 0.5, while 8 gives k = 7
        // and weight 1, thus row 8. Each row is evaluated at its own limit, unlike in
        // Berechne_SWRL.
        const int k = static_cast<int>(std::ceil(P)) - 1;
        const double Rk = Zeile(k, k);
        r.R = Rk + (Zeile(k + 1, k + 1) - Rk) * (P - k);
    } else {
        r.R = Zeile(18, P);
    }
    return r;
}

std::optional<int> RGA_TL_HM(const Eingabe &e)
{
    if (e.GND == 0)
        return std::nullopt;
    const int rga = static_cast<int>(Runden(0, static_cast<long double>(e.Alter) / e.GND * 100));
    return std::min(rga, 100);
}

Ergebnis Berechne_TL_HM(const Eingabe &e, const TL_HM_Zeile &pkt)
{
    if (Ohne_Punkte(e))
        return RndModelle_Nur_Vorlaeufig(e);
    Ergebnis r = RndModelle_Nur_Vorlaeufig(e);
    // Comes after the points check, so a GND of 0 clears the result only when points count;
    // otherwise the provisional value is stored.
    if (e.GND == 0) {
        r.Art = Speicherung::Leeren_Posten;
        return r;
    }
    const double P = static_cast<double>(Runden(1, e.Punkte));
    constexpr int x[5] = {1, 4, 8, 13, 18};
    double v = 0;
    if (P <= 1) {
        v = pkt[0];
    } else if (P >= 18) {
        v = pkt[4];
    } else {
        // P is below 18 here, so the search stops at i = 3 at the latest. With P = 6 and
        // percentages 40 at 4 points and 48 at 8, v is 44; a GND of 80 then gives 35.2, stored as
        // 35.
        int i = 0;
        while (P > x[i + 1])
            ++i;
        // P in (x_i, x_i+1]; at an anchor itself its own column
        if (P == x[i + 1])
            v = pkt[i + 1];
        else
            v = static_cast<double>(Runden(0, pkt[i] + (P - x[i]) / (x[i + 1] - x[i]) * (pkt[i + 1] - pkt[i])));
    }
    r.R = static_cast<double>(Runden(0, static_cast<long double>(e.GND) * v / 100));
    return r;
}

Ergebnis Berechne(Modell m, const Eingabe &e, Hinweise &h, const std::function<TL_HM_Zeile(int RGA)> &Zeile)
{
    switch (m) {
    case Modell::SWRL: return Berechne_SWRL(e);
    case Modell::ImmoWertV21: return Berechne_ImmoWertV21(e);
    case Modell::TL_HM: {
        const std::optional<int> rga = RGA_TL_HM(e);
        // The row is requested only when it will be used; in the other cases Berechne_TL_HM
        // returns before it looks at the zero row.
        return Berechne_TL_HM(e, rga && !Ohne_Punkte(e) ? Zeile(*rga) : TL_HM_Zeile {});
    }
    case Modell::AGVGA: break;
    }
    return Berechne_AGVGA(e, h);
}

void Uebernehme_Ergebnis(const Ergebnis &r, RND_Werte &w)
{
    // Must be decided before RND_OLD is overwritten. With both at 35, a result of 40 moves both;
    // with a typed RND of 30 only RND_OLD becomes 40. Two empty values count as equal, so a first
    // result fills both.
    const bool folgt = w.RND == w.RND_OLD;
    const std::optional<int> neu = r.Art == Speicherung::Leeren_Posten ? std::nullopt : std::optional<int>(Runde(r.R));
    if (folgt)
        w.RND = neu;
    w.RND_OLD = neu;
}

QString Modernisierungsgrad(double Punkte)
{
    // Points are rounded before the comparison, so fractions cannot fall between two whole-number
    // ranges; the first matching row wins.
    const int p = Runde(Punkte);
    for (const RndModelle_Zelle5 &z : kRndModelle_Grade) {
        if (!QString::fromUtf8(z.z[0]).startsWith(QLatin1String("ImmoWertV")))
            continue;
        if (p >= QString::fromUtf8(z.z[2]).toInt() && p <= QString::fromUtf8(z.z[3]).toInt())
            return QString::fromUtf8(z.z[1]);
    }
    return {};
}

} // namespace qz::buildings::rnd
