#pragma once

// The conversion curves of the floor-space index ((W)GFZ) and of the plot
// area, shared by the conversion of a sale price (land price index) and
// the adjustment step of the standard land value derivation: the
// coefficient at a value, not rounded, computed in the precision of the
// argument. The conversions of the land price index compute in double,
// the derivation in long double; each rounds the coefficient as its own
// routine requires.

#include <cmath>

namespace qz::umrechnungskurven {

// The floor-space curves: the federal average and the one of WertR.
enum class GFZ_Kurve { Bundesdurchschnitt, WertR };
// The area curves: for prices cleaned of the floor-space index, and for
// prices that are not.
enum class Flaechen_Kurve { GFZ_bereinigt, Nicht_GFZ_bereinigt };

namespace kurvenwerte {
// The constants of the curves, written once; in double they are the
// nearest doubles of the decimal figures (checked below), so a double
// computation gives what the decimal literals in double would.
inline constexpr long double kBund_a = -0.0084L, kBund_b = 0.6079L, kBund_c = 0.4044L;
inline constexpr long double kWertR_a = 0.64L, kWertR_b = 0.18L, kWertR_c = 0.18L;
inline constexpr long double kBereinigt_a = 3.4325L, kBereinigt_e = -0.1879L;
inline constexpr long double kNicht_n = 700.0L, kNicht_e = -0.3079L;
static_assert(static_cast<double>(kBund_a) == -0.0084 && static_cast<double>(kBund_b) == 0.6079
              && static_cast<double>(kBund_c) == 0.4044 && static_cast<double>(kWertR_a) == 0.64
              && static_cast<double>(kWertR_b) == 0.18 && static_cast<double>(kBereinigt_a) == 3.4325
              && static_cast<double>(kBereinigt_e) == -0.1879 && static_cast<double>(kNicht_e) == -0.3079);
} // namespace kurvenwerte

// -0.0084 g² + 0.6079 g + 0.4044, or 0.64 √g + 0.18 g + 0.18.
template <typename T>
T GFZ_Koeffizient(GFZ_Kurve Kurve, T g)
{
    using namespace kurvenwerte;
    if (Kurve == GFZ_Kurve::Bundesdurchschnitt)
        return T(kBund_a) * g * g + T(kBund_b) * g + T(kBund_c);
    return T(kWertR_a) * std::sqrt(g) + T(kWertR_b) * g + T(kWertR_c);
}

// 3.4325 a^-0.1879, or (a / 700)^-0.3079; the area must be above zero.
template <typename T>
T Flaechen_Koeffizient(Flaechen_Kurve Kurve, T a)
{
    using namespace kurvenwerte;
    if (Kurve == Flaechen_Kurve::GFZ_bereinigt)
        return T(kBereinigt_a) * std::pow(a, T(kBereinigt_e));
    return std::pow(a / T(kNicht_n), T(kNicht_e));
}

} // namespace qz::umrechnungskurven
