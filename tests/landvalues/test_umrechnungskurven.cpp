// The conversion curves of the floor-space index and of the plot area, in
// both precisions their users compute in.

#include "landvalues/umrechnungskurven.h"

#include <gtest/gtest.h>

using namespace qz::umrechnungskurven;

namespace {

// One point on a curve. Two enums share the field kurve as a plain int, and gfz tells which of
// them it has to be cast back to.
struct Punkt {
    bool gfz;
    int kurve; // GFZ_Kurve or Flaechen_Kurve
    double x;
    double soll; // not rounded
};

// Not every curve is 1 at its round argument: WertR is exactly 1 at 1.0, Bundesdurchschnitt is
// 1.0039 there.
const Punkt kPunkte[] = {
    {true, int(GFZ_Kurve::Bundesdurchschnitt), 1.2, 1.121784},
    {true, int(GFZ_Kurve::Bundesdurchschnitt), 1.0, 1.0039},
    {true, int(GFZ_Kurve::WertR), 1.2, 1.0970848736066126},
    {true, int(GFZ_Kurve::WertR), 1.0, 1.0},
    {false, int(Flaechen_Kurve::GFZ_bereinigt), 800, 0.977507137881402},
    {false, int(Flaechen_Kurve::GFZ_bereinigt), 350, 1.1417740293516112},
    {false, int(Flaechen_Kurve::Nicht_GFZ_bereinigt), 800, 0.9597194125947492},
    {false, int(Flaechen_Kurve::Nicht_GFZ_bereinigt), 700, 1.0},
    {false, int(Flaechen_Kurve::Nicht_GFZ_bereinigt), 350, 1.2379044828633923},
};

// T picks the precision of the computation. x starts as a double in both cases; its rounding error
// is far below the tolerance of 1e-12.
template <typename T>
T Wert(const Punkt &p)
{
    return p.gfz ? GFZ_Koeffizient(GFZ_Kurve(p.kurve), T(p.x)) : Flaechen_Koeffizient(Flaechen_Kurve(p.kurve), T(p.x));
}

} // namespace

TEST(Umrechnungskurven, CoefficientsInBothPrecisions)
{
    for (const Punkt &p : kPunkte) {
        EXPECT_NEAR(Wert<double>(p), p.soll, 1e-12) << p.gfz << " " << p.kurve << " " << p.x;
        EXPECT_NEAR(double(Wert<long double>(p)), p.soll, 1e-12) << p.gfz << " " << p.kurve << " " << p.x;
    }
}
