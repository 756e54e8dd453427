/*
 * Translates between shares of standard levels, the codes of equipment standards and useful lives.
 * The equipment standard is a range of levels held in one table, which serves the list texts, the
 * search for a code and the default shares alike. The remaining functions weight useful lives by
 * share, spread a standard value over two levels and choose the active share edits. They keep no
 * state apart from the list of texts, which is built once.
 */
#include "buildings/gnd_gewichtung.h"

#include "core/calcrout.h"

#include <cmath>

namespace qz::buildings {

namespace {

// The range of each equipment standard code: lowest and highest level.
struct GndGew_Bereich {
    int von;
    int bis;
    const char *text;
};
// The position of an entry is its code and its place in the list, so reordering would change the
// meaning of stored codes.
constexpr GndGew_Bereich kGndGewBereiche[] = {
    {0, 0, "einfach"},
    {1, 1, "mittel"},
    {2, 2, "gehoben"},
    {3, 3, "stark gehoben"},
    {4, 4, "luxus"},
    {0, 4, "einfach bis luxus"},
    {0, 3, "einfach bis stark gehoben"},
    {0, 2, "einfach bis gehoben"},
    {0, 1, "einfach bis mittel"},
    {1, 4, "mittel bis luxus"},
    {1, 3, "mittel bis stark gehoben"},
    {1, 2, "mittel bis gehoben"},
    {2, 4, "gehoben bis luxus"},
    {2, 3, "gehoben bis stark gehoben"},
    {3, 4, "stark gehoben bis luxus"},
};

} // namespace

const QStringList &Ausstattungsstandard_Texte()
{
    static const QStringList texte = [] {
        QStringList t;
        for (const GndGew_Bereich &b : kGndGewBereiche)
            t << QString::fromUtf8(b.text);
        return t;
    }();
    return texte;
}

std::optional<int> Ausstattungsstandard_aus_Anteilen(const Stufenanteile &Anteile)
{
    // Only the outer levels count: shares on levels 1 and 3 give the range 1 to 3 and so code 10,
    // even when level 2 has none.
    int von = -1, bis = -1;
    for (int i = 0; i < 5; ++i)
        if (Anteile[i] > 0.001) {
            if (von < 0)
                von = i;
            bis = i;
        }
    if (von < 0)
        return std::nullopt;
    for (int code = 0; code < static_cast<int>(std::size(kGndGewBereiche)); ++code)
        if (kGndGewBereiche[code].von == von && kGndGewBereiche[code].bis == bis)
            return code;
    return std::nullopt;
}

Stufenanteile Vorgabeanteile(int Ausstattungsstandard)
{
    Stufenanteile a {};
    if (Ausstattungsstandard < 0 || Ausstattungsstandard >= static_cast<int>(std::size(kGndGewBereiche)))
        return a;
    const GndGew_Bereich &b = kGndGewBereiche[Ausstattungsstandard];
    // Each share is rounded by itself, so three levels of 33.33 add up to 99.99.
    const double anteil = static_cast<double>(Runden(2, 100.0L / (b.bis - b.von + 1)));
    for (int i = b.von; i <= b.bis; ++i)
        a[i] = anteil;
    return a;
}

std::optional<int> Gewichtete_GND(const std::vector<GND_Stufe> &Stufen)
{
    // Dividing by the actual sum means the shares need not reach 100: 40 % at 60 years and 40 % at
    // 80 give 5600 / 80 = 70.
    long double s = 0, w = 0;
    for (const GND_Stufe &st : Stufen) {
        s += static_cast<long double>(st.Anteil) * st.GND;
        w += st.Anteil;
    }
    if (std::fabs(static_cast<double>(w)) <= 0.001)
        return std::nullopt;
    const long double q = s / w;
    if (!std::isfinite(static_cast<double>(q)))
        return std::nullopt;
    return static_cast<int>(Runden(0, q));
}

std::optional<Verteilung> Verteile_Standardwert(double Standardwert)
{
    const int n = static_cast<int>(std::floor(Standardwert));
    if (n < 1 || n > 4)
        return std::nullopt;
    // A value of 2.35 gives n = 2 and f = 35, so level 2 gets 65 and level 3 gets 35. The rounding
    // removes the binary remainder of the subtraction.
    const double f = static_cast<double>(Runden(2, (static_cast<long double>(Standardwert) - n) * 100));
    return Verteilung {n, 100 - f, f};
}

Anteilsfelder Setze_Anteilsfelder(bool Gewichtet, std::optional<int> Standard,
                                  const std::array<std::optional<double>, 5> &Anteile)
{
    Anteilsfelder a;
    if (Gewichtet || (Standard && *Standard == -1)) {
        for (int i = 0; i < 5; ++i)
            a.Aktiv[i] = Anteile[i].value_or(0) != 0;
        return a;
    }
    // Levels count from 1 and the array from 0. An empty or other standard leaves every edit
    // inactive and Hundert at 0.
    if (Standard && *Standard >= 1 && *Standard <= 5) {
        a.Aktiv[*Standard - 1] = true;
        a.Hundert = *Standard;
    }
    return a;
}

} // namespace qz::buildings
