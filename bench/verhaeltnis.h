#pragma once

// Ratios a benchmark program reports at its end: the median of one case
// over the median of another, on the time per iteration or on a counter,
// against the bound the case must keep.

#include <string>

namespace qz::bench {

inline constexpr double kOhneGrenze = 0;

struct Verhaeltnis {
    // `messung` and `bezug`: benchmark names as reported ("BM_Name/arg");
    // `zaehler`: a counter of both (empty: the real time per iteration,
    // "cpu": the processor time of the measuring thread per iteration);
    // `grenze` kOhneGrenze: a yardstick the other ratios are read against
    // (the raw path's own growth), printed without a verdict.
    Verhaeltnis(std::string titel, std::string messung, std::string bezug, double grenze, std::string zaehler = {});

    std::string titel, messung, bezug, zaehler;
    double grenze;
};

} // namespace qz::bench
