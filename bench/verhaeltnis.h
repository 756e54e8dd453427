#pragma once

// Ratios a benchmark program reports at its end: the median of one case
// over the median of another (or, where the ratio names it, their lower
// quartiles), on the time per iteration or on a counter, against the bound
// the case must keep. A ratio without a bound
// (kOhneGrenze) is shown for comparison only: the yardstick's own growth,
// say.

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qz::bench {

inline constexpr double kOhneGrenze = 0;

// Which value of a case's repetitions the ratio compares.
enum class Kennwert {
    Median,
    // the lower quartile: for cases whose single runs fall into a fast
    // level and a slow one that the machine adds (the median then takes
    // whichever level most runs hit), the fast level
    UnteresQuartil,
};

struct Verhaeltnis {
    // `messung` and `bezug`: benchmark names as reported ("BM_Name/arg");
    // `zaehler`: a counter of both (empty: the real time per iteration,
    // "cpu": the processor time of the measuring thread per iteration).
    Verhaeltnis(std::string titel, std::string messung, std::string bezug, double grenze, std::string zaehler = {},
                Kennwert kennwert = Kennwert::Median);

    // The ratio of two ratios: messung / bezug over durchMessung /
    // durchBezug, all of the same quantity (how much more a path grows with
    // the size than its yardstick does, say).
    static Verhaeltnis Je(std::string titel, std::string messung, std::string bezug, std::string durchMessung,
                          std::string durchBezug, double grenze, std::string zaehler = {});

    std::string titel, messung, bezug, zaehler;
    double grenze;
    Kennwert kennwert;
    std::string durchMessung, durchBezug; // empty: a plain ratio

private:
    Verhaeltnis(std::string titel, std::string messung, std::string bezug, std::string durchMessung,
                std::string durchBezug, double grenze, std::string zaehler, Kennwert kennwert);
};

// The median of the values (the middle one, or the mean of the middle two).
double Median(std::vector<double> werte);

// Registers the cases in turn, each once per repetition (`wiederholungen`,
// five unless a program needs fewer of a slow case; one in a probe run),
// and keeps the program's order instead of interleaving its cases at
// random (the single runs of one name are taken together for the ratios):
// a ratio then compares runs made seconds apart, where in random order a
// slow minute of the machine may fall on the runs of one side alone.
// Called before main, from a registration; `einrichten` gives each
// registration its settings (argument, unit, iterations). Returns true,
// for the flag a registration keeps.
using Fall = std::pair<const char *, void (*)(benchmark::State &)>;
bool Im_Wechsel(std::initializer_list<Fall> faelle,
                const std::function<void(benchmark::internal::Benchmark *)> &einrichten = {}, int wiederholungen = 5);

} // namespace qz::bench
