// Looking fields up by name in a dataset of 290 columns, the width of the
// land row: the data modules do so about 1,300 times per contract.
#include "platform/data/memorydataset.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace qz;

namespace {

constexpr int kColumns = 290;

struct Breit {
    data::MemoryDataSet dataSet;
    QStringList names; // as the columns are called
    QStringList lowerCase; // as some callers write them

    Breit()
    {
        for (int i = 0; i < kColumns; ++i) {
            names << QStringLiteral("SPALTE_%1_WERT").arg(i, 3, 10, QLatin1Char('0'));
            lowerCase << names.back().toLower();
            dataSet.addFieldDef(names.back(), data::FieldType::Integer);
        }
        dataSet.open();
    }
};

Breit &breit()
{
    static Breit b;
    return b;
}

// every column once per iteration, in the spelling given
void findAll(benchmark::State &state, const QStringList &names)
{
    const data::DataSet &ds = breit().dataSet;
    for (auto _ : state)
        for (const QString &n : names)
            benchmark::DoNotOptimize(ds.findField(n));
    state.SetItemsProcessed(state.iterations() * names.size());
}

void BM_FindFieldAsNamed(benchmark::State &state)
{
    findAll(state, breit().names);
}

void BM_FindFieldOtherCase(benchmark::State &state)
{
    findAll(state, breit().lowerCase);
}

void BM_FindFieldMissing(benchmark::State &state)
{
    findAll(state, {QStringLiteral("GIBT_ES_NICHT")});
}

} // namespace

BENCHMARK(BM_FindFieldAsNamed)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FindFieldOtherCase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FindFieldMissing)->Unit(benchmark::kNanosecond)->Repetitions(5);
