// The complete recalculation of every contract of a database of 100,000
// example contracts, one transaction per contract as the result list runs
// it, against the raw writes of the same rows: per contract a transaction
// with the two updates of the contract row and its land row with the values
// the recalculation computes, committed. Bound 2x in time.
// QZ_BENCH_NEUBERECHNUNG_STICHPROBE measures that many contracts spread
// over the 100,000 instead (a quicker run).
#include "bench/arbeitsplatz.h"
#include "bench/verhaeltnis.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qz;

namespace {

constexpr int kVertraege = 100000;

int stichprobe()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_NEUBERECHNUNG_STICHPROBE", &ok);
    return ok && n > 0 && n < kVertraege ? n : kVertraege;
}

const char *const kLand[] = {"SUMME_BESONDERHEITEN", "FLAECHE_ABW_TEILB",      "GRUNDSTUECKSFLAECHE_BEREINIGT",
                             "KAUFPREIS_BEREINIGT",  "KAUFPREIS_BEREINIGT_QM", "BP_ANP_KAUFPREIS_BAFREI",
                             "BODENPREIS_AENDERUNG"};

// The values one recalculation wrote, per contract.
struct Zeile {
    int id;
    QVariant relativ, bonitaet;
    std::vector<QVariant> land;
};

struct Stand {
    bench::Arbeitsplatz platz {kVertraege};
    std::vector<int> ids;
    std::vector<Zeile> zeilen;
    int fehler = 0;

    Stand()
    {
        ids = platz.Stichprobe(stichprobe());
        // one recalculation first, so that both sides write the same values
        Neuberechnen();
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        fb::Statement v(&db, &t);
        v.setSql(QStringLiteral("SELECT BODENWERT_RELATIV, BONITAET FROM VERTRAGSDATEN WHERE ID=:ID"));
        QString spalten;
        for (const char *s : kLand)
            spalten += (spalten.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(s);
        fb::Statement l(&db, &t);
        l.setSql(QStringLiteral("SELECT %1 FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID").arg(spalten));
        for (int id : ids) {
            Zeile z {id, {}, {}, {}};
            v.param(QStringLiteral("ID")).setValue(id);
            v.execute();
            if (!v.eof()) {
                z.relativ = v.value(0);
                z.bonitaet = v.value(1);
            }
            v.close();
            l.param(QStringLiteral("ID")).setValue(id);
            l.execute();
            for (int i = 0; i < static_cast<int>(std::size(kLand)); ++i)
                z.land.push_back(l.eof() ? QVariant() : l.value(i));
            l.close();
            zeilen.push_back(std::move(z));
        }
        t.commit();
    }

    void Neuberechnen()
    {
        fehler = 0;
        recalc::Neuberechnungsoptionen o;
        for (int id : ids) {
            TDM_Vertrag_Komplettberechnung k(nullptr, platz.dm(), id, false, true, false);
            QStringList hinweise;
            if (!k.Neuberechnung_Vertraege(o, 1, false, hinweise))
                ++fehler;
        }
    }

    void Roh_Schreiben()
    {
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        fb::Transaction t(&db, fb::TransactionOptions::editing());
        fb::Statement v(&db, &t);
        v.setSql(QStringLiteral("UPDATE VERTRAGSDATEN SET BODENWERT_RELATIV=:R, BONITAET=:B WHERE ID=:ID"));
        QString setze;
        for (const char *s : kLand)
            setze +=
                (setze.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(s) + QStringLiteral("=?");
        fb::Statement l(&db, &t);
        l.setSql(QStringLiteral("UPDATE UNBEBAURLAND SET %1 WHERE ID_VERTRAGSDATEN=?").arg(setze));
        for (const Zeile &z : zeilen) {
            t.start();
            v.param(QStringLiteral("R")).setValue(z.relativ);
            v.param(QStringLiteral("B")).setValue(z.bonitaet);
            v.param(QStringLiteral("ID")).setValue(z.id);
            v.execute();
            int i = 0;
            for (const QVariant &w : z.land)
                l.param(i++).setValue(w);
            l.param(i).setValue(z.id);
            l.execute();
            t.commit();
        }
    }
};

Stand &stand()
{
    static Stand s;
    MainWindowLink::install(&s.platz);
    DM_Datenbanken = &s.platz.dm();
    return s;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state)
        s.Roh_Schreiben();
    state.counters["Vertraege"] = static_cast<double>(s.ids.size());
}

void BM_Neuberechnung(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        s.Neuberechnen();
        if (s.fehler > 0) {
            state.SkipWithError("a contract failed");
            break;
        }
    }
    state.counters["Vertraege"] = static_cast<double>(s.ids.size());
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Neuberechnung / rohe Schreibvorgaenge", "BM_Neuberechnung", "BM_Roh", 2.0},
    {"Neuberechnung / rohe Schreibvorgaenge, Prozessorzeit", "BM_Neuberechnung", "BM_Roh", 2.0, "cpu"},
};

} // namespace

BENCHMARK(BM_Roh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Neuberechnung)->Unit(benchmark::kMillisecond)->Iterations(1);
