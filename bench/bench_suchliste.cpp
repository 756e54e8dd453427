// The hit list of a search over 100,000
// contracts against the raw statement read into a vector of rows: within
// 1.2x in time and 1.3x in the memory the rows hold (heap in use while
// the list is open, measured with the C library's allocation count).
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/trefferliste.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

using namespace qz;

namespace {

const int kVertraege = bench::Umfang(100000, 200);

double belegt()
{
    return static_cast<double>(mallinfo2().uordblks);
}

struct Stand {
    bench::Arbeitsplatz platz {kVertraege};
    // the hit list's columns over all contracts
    QStringList sql {QStringLiteral("SELECT ") + search::Trefferliste::Suche_Felder().section(QLatin1Char(','), 1),
                     QStringLiteral("FROM VERTRAGSDATEN"), QStringLiteral("ORDER BY VERTRAGSDATEN.ID")};
    fb::Database roh;
    search::Trefferliste liste {*platz.dm().SQLConnectionQuendra, *platz.dm().IBTransaction_Liste,
                                platz.dm().Auswahllisten(), platz.dm()};

    Stand()
    {
        roh.setDatabaseName(platz.datei());
        roh.open();
    }
};

Stand &stand()
{
    static Stand s;
    MainWindowLink::install(&s.platz);
    DM_Datenbanken = &s.platz.dm();
    return s;
}

void BM_Suchliste_Roh(benchmark::State &state)
{
    Stand &s = stand();
    fb::Transaction t(&s.roh, fb::TransactionOptions::lists());
    fb::Statement q(&s.roh, &t);
    q.setSql(s.sql.join(QLatin1Char('\n')));
    double bytes = 0;
    for (auto _ : state) {
        const double vorher = belegt();
        std::vector<std::vector<QVariant>> zeilen;
        for (q.execute(); !q.eof(); q.next()) {
            std::vector<QVariant> z;
            z.reserve(static_cast<size_t>(q.columnCount()));
            for (int c = 0; c < q.columnCount(); ++c)
                z.push_back(q.value(c));
            zeilen.push_back(std::move(z));
        }
        q.close();
        t.commit();
        bytes = belegt() - vorher;
        if (zeilen.size() != kVertraege)
            state.SkipWithError("wrong row count");
    }
    state.counters["Bytes"] = bytes;
}

void BM_Suchliste(benchmark::State &state)
{
    Stand &s = stand();
    double bytes = 0;
    for (auto _ : state) {
        const double vorher = belegt();
        s.liste.Oeffnen(s.sql);
        bytes = belegt() - vorher;
        if (s.liste.Anzahl() != kVertraege)
            state.SkipWithError("wrong row count");
        s.liste.Schliessen();
    }
    state.counters["Bytes"] = bytes;
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Suchliste / roh, Zeit", "BM_Suchliste", "BM_Suchliste_Roh", 1.2},
    {"Suchliste / roh, Speicher der Zeilen", "BM_Suchliste", "BM_Suchliste_Roh", 1.3, "Bytes"},
    {"Suchliste / roh, Prozessorzeit", "BM_Suchliste", "BM_Suchliste_Roh", 1.2, "cpu"},
};

} // namespace

// the raw statement and the hit list in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Suchliste_Roh", BM_Suchliste_Roh}, {"BM_Suchliste", BM_Suchliste}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
