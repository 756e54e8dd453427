// Fetching 100,000 rows of 10 columns: through the dataset layer against
// the raw statement loop below it. The dataset should stay within 1.5x.
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

using namespace qz;

namespace {

// The table fill, the row-count checks and the items-processed figures all use this one number, so
// a changed size carries through to each of them.
const int kRows = bench::Umfang(100000, 500);
const QString kSelect = QStringLiteral("SELECT * FROM B ORDER BY ID");

// Members are destroyed in reverse order, so the database object goes before the directory that
// holds its file. Keep dir declared first.
struct Fixture {
    QTemporaryDir dir;
    fb::Database db;

    Fixture()
    {
        db.setDatabaseName(dir.filePath(QStringLiteral("bench.fdb")));
        db.create();
        db.executeImmediate(
            QStringLiteral("CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), ORT VARCHAR(40), "
                           "PREIS DOUBLE PRECISION, FLAECHE NUMERIC(15,2), JAHR SMALLINT, DATUM DATE, NR INTEGER, "
                           "KENNUNG CHAR(8), WERT DOUBLE PRECISION)"));
        db.executeImmediate(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO B VALUES (:I, 'Name ' || :I, 'Köln-Süd', :I * 1.5, :I / 3.0, 2000 + MOD(:I, 25), "
                "CAST('2020-01-01' AS DATE) + MOD(:I, 1000), :I * 7, 'K' || MOD(:I, 1000), :I / 7.0); I = I + 1; END "
                "END")
                .arg(kRows));
    }
};

Fixture &fixture()
{
    // Built on the first call and then shared. The benchmarks call this before their timed loop,
    // so creating and filling the table stays out of the measurement.
    static Fixture f;
    return f;
}

void BM_RawStatementLoop(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Starting and committing the transaction is part of the timed work in all three
        // benchmarks, so the ratios compare like with like.
        fb::Transaction t(&f.db, fb::TransactionOptions::reports());
        fb::Statement s(&f.db, &t);
        s.setSql(kSelect);
        s.execute();
        int rows = 0;
        // After execute the first row is already current, so eof is tested before reading and next
        // comes last.
        while (!s.eof()) {
            for (int c = 0; c < s.columnCount(); ++c)
                benchmark::DoNotOptimize(s.value(c));
            ++rows;
            s.next();
        }
        t.commit();
        // A different count marks the run as failed, so a short read cannot pass as a fast one.
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetFetchAll(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        fb::Transaction t(&f.db, fb::TransactionOptions::reports());
        data::Query q(&f.db, &t);
        q.sql().setText(kSelect);
        q.open();
        // Moving to the last row takes the dataset through the whole result without reading a
        // field here, which is why the count is checked only afterwards.
        q.last();
        if (q.recordCount() != kRows)
            state.SkipWithError("wrong row count");
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetWalkFields(benchmark::State &state)
{
    // walking the rows and reading every field, as a report does
    Fixture &f = fixture();
    for (auto _ : state) {
        fb::Transaction t(&f.db, fb::TransactionOptions::reports());
        data::Query q(&f.db, &t);
        q.sql().setText(kSelect);
        q.open();
        while (!q.eof()) {
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.fieldAt(c).value());
            q.next();
        }
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The benchmark names are plain strings and have to match those registered at the end of the file;
// the compiler does not check this. With a limit of 1.5, a raw loop of 200 ms allows the dataset
// 300 ms.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Datenmenge holt alle Zeilen / rohe Schleife", "BM_DataSetFetchAll", "BM_RawStatementLoop", 1.5},
    {"Datenmenge liest jedes Feld / rohe Schleife", "BM_DataSetWalkFields", "BM_RawStatementLoop", 1.5},
};

} // namespace

// the raw loop and the dataset's two cases in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_RawStatementLoop", BM_RawStatementLoop},
                           {"BM_DataSetFetchAll", BM_DataSetFetchAll},
                           {"BM_DataSetWalkFields", BM_DataSetWalkFields}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
