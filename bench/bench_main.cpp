// The entry of the benchmark programs: a Qt core application around the
// benchmark runner, with a private settings folder. Unless told otherwise
// every case runs five times, the cases interleaved at random, so that no
// case alone pays the growth of the process's heap (a program that
// interleaves its cases itself keeps its order). At the end the ratios
// the programs declared are printed with their bounds. A probe run
// (bench/probelauf.h) runs every case once, keeps no database and ends
// with a failure when a case reported an error.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace qz::bench {

namespace {

std::vector<Verhaeltnis> &verhaeltnisse()
{
    static std::vector<Verhaeltnis> v;
    return v;
}

bool &festeReihenfolge()
{
    static bool fest = false;
    return fest;
}

// Hands every run on to the console and keeps the single runs' times and
// counters by benchmark name.
class Sammler : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::map<std::string, std::vector<double>>> werte; // name → quantity → values
    int fehler = 0; // runs that reported an error

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                ++fehler;
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0)
                continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            auto &w = werte[name];
            w[""].push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
            w["cpu"].push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations));
            for (const auto &[zaehler, c] : r.counters)
                w[zaehler].push_back(c.value);
        }
    }
};

// The lower quartile: the value at a quarter of the sorted values, linear
// between two neighbours.
double unteresQuartil(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const double stelle = static_cast<double>(v.size() - 1) / 4;
    const size_t i = static_cast<size_t>(stelle);
    const double anteil = stelle - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] + anteil * (v[i + 1] - v[i]) : v[i];
}

double kennwert(Kennwert k, const std::vector<double> &v)
{
    return k == Kennwert::UnteresQuartil ? unteresQuartil(v) : Median(v);
}

void melden(const Sammler &s)
{
    if (verhaeltnisse().empty() || Probelauf())
        return;
    std::printf("\nVerhältnisse (Median der Wiederholungen, wo nicht anders genannt):\n");
    // the value of a case (-1: not run, filtered out)
    auto wert = [&s](const std::string &fall, const Verhaeltnis &v) {
        const auto a = s.werte.find(fall);
        if (a == s.werte.end() || !a->second.count(v.zaehler))
            return -1.0;
        return kennwert(v.kennwert, a->second.at(v.zaehler));
    };
    auto quotient = [](double zaehler, double nenner) { return nenner > 0 ? zaehler / nenner : 0; };
    for (const Verhaeltnis &v : verhaeltnisse()) {
        const double zaehler = wert(v.messung, v), nenner = wert(v.bezug, v);
        if (zaehler < 0 || nenner < 0)
            continue;
        double q = quotient(zaehler, nenner);
        if (!v.durchMessung.empty()) {
            const double dz = wert(v.durchMessung, v), dn = wert(v.durchBezug, v);
            if (dz < 0 || dn < 0)
                continue;
            q = quotient(q, quotient(dz, dn));
        }
        if (v.grenze == kOhneGrenze)
            std::printf("  %-58s %6.2fx  (zum Vergleich, ohne Grenze)\n", v.titel.c_str(), q);
        else
            std::printf("  %-58s %6.2fx  (Grenze %.2fx) %s\n", v.titel.c_str(), q, v.grenze,
                        q <= v.grenze ? "eingehalten" : "ÜBERSCHRITTEN");
        std::printf("      %s%s%s / %s%s", v.messung.c_str(), v.zaehler.empty() ? "" : " ", v.zaehler.c_str(),
                    v.bezug.c_str(), v.kennwert == Kennwert::UnteresQuartil ? " (unteres Quartil)" : "");
        if (!v.durchMessung.empty())
            std::printf(", geteilt durch %s%s%s / %s", v.durchMessung.c_str(), v.zaehler.empty() ? "" : " ",
                        v.zaehler.c_str(), v.durchBezug.c_str());
        std::printf("\n");
    }
}

bool gegeben(int argc, char **argv, const char *schalter)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], schalter, std::strlen(schalter)) == 0)
            return true;
    return false;
}

} // namespace

Verhaeltnis::Verhaeltnis(std::string titel_, std::string messung_, std::string bezug_, double grenze_,
                         std::string zaehler_, Kennwert kennwert_)
    : Verhaeltnis(std::move(titel_), std::move(messung_), std::move(bezug_), {}, {}, grenze_, std::move(zaehler_),
                  kennwert_)
{
}

Verhaeltnis::Verhaeltnis(std::string titel_, std::string messung_, std::string bezug_, std::string durchMessung_,
                         std::string durchBezug_, double grenze_, std::string zaehler_, Kennwert kennwert_)
    : titel(std::move(titel_))
    , messung(std::move(messung_))
    , bezug(std::move(bezug_))
    , zaehler(std::move(zaehler_))
    , grenze(grenze_)
    , kennwert(kennwert_)
    , durchMessung(std::move(durchMessung_))
    , durchBezug(std::move(durchBezug_))
{
    verhaeltnisse().push_back(*this);
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

bool Im_Wechsel(std::initializer_list<Fall> faelle,
                const std::function<void(benchmark::internal::Benchmark *)> &einrichten, int wiederholungen)
{
    festeReihenfolge() = true;
    for (int i = 0; i < Umfang(wiederholungen, 1); ++i)
        for (const auto &[name, fall] : faelle) {
            benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, fall)->Repetitions(1);
            if (einrichten)
                einrichten(b);
        }
    return true;
}

Verhaeltnis Verhaeltnis::Je(std::string titel, std::string messung, std::string bezug, std::string durchMessung,
                            std::string durchBezug, double grenze, std::string zaehler)
{
    return Verhaeltnis(std::move(titel), std::move(messung), std::move(bezug), std::move(durchMessung),
                       std::move(durchBezug), grenze, std::move(zaehler), Kennwert::Median);
}

} // namespace qz::bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir configDir;
    if (qEnvironmentVariableIsEmpty("QZ_CONFIG_DIR"))
        qputenv("QZ_CONFIG_DIR", configDir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QZ_KEYRING"))
        qputenv("QZ_KEYRING", "0");
    // a probe run makes its databases afresh and keeps none
    QTemporaryDir probeDir;
    const bool probe = qz::bench::Probelauf();
    if (probe)
        qputenv("QZ_BENCH_ORDNER", probeDir.path().toUtf8());
    std::vector<char *> args(argv, argv + argc);
    char wiederholungen[] = "--benchmark_repetitions=5";
    char einmal[] = "--benchmark_repetitions=1";
    char gemischt[] = "--benchmark_enable_random_interleaving=true";
    char kuerzest[] = "--benchmark_min_time=0";
    if (!qz::bench::gegeben(argc, argv, "--benchmark_repetitions"))
        args.push_back(probe ? einmal : wiederholungen);
    if (!probe && !qz::bench::festeReihenfolge()
        && !qz::bench::gegeben(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(gemischt);
    // (a minimum time of 0: one iteration per case)
    if (probe && !qz::bench::gegeben(argc, argv, "--benchmark_min_time"))
        args.push_back(kuerzest);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    qz::bench::Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    qz::bench::melden(sammler);
    benchmark::Shutdown();
    if (probe && sammler.fehler > 0) {
        std::fprintf(stderr, "Probelauf: %d Fälle mit Fehler\n", sammler.fehler);
        return 1;
    }
    return 0;
}
