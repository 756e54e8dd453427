// The complete recalculation of every contract of a database of 100,000
// example contracts, one transaction per contract as the result list runs
// it, against the raw writes of the same rows: per contract a transaction
// that reads which rows the contract has in the tables the recalculation
// writes (contract, land row, condominium, Sachwert summary, buildings,
// their NHK rows and operating costs) and updates each of them with the
// columns the recalculation changes, to the values it computes, committed.
// Bound 2x in time. A third case runs the recalculation ten times in one
// process, each run paired with the raw writes made right before it: the
// last three runs' ratio to their raw writes within 1.1x of the first
// three's.
// QZ_BENCH_NEUBERECHNUNG_STICHPROBE measures that many contracts spread
// over the 100,000 instead (a quicker run).
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/transaction.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <memory>
#include <vector>

using namespace qz;

namespace {

const int kVertraege = bench::Umfang(100000, 50);

int stichprobe()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_NEUBERECHNUNG_STICHPROBE", &ok);
    return ok && n > 0 && n < kVertraege ? n : kVertraege;
}

// The tables a recalculation writes, with the statement that reads a
// contract's rows and the key column that names a row.
struct Tabelle {
    const char *name;
    const char *zeilen;
    const char *schluessel;
};
const Tabelle kTabellen[] = {
    {"VERTRAGSDATEN", "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID", "ID"},
    {"UNBEBAURLAND", "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID", "ID_VERTRAGSDATEN"},
    {"TEILEIGENTUM", "SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID", "ID_VERTRAGSDATEN"},
    {"SACHWERT", "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID", "ID_VERTRAGSDATEN"},
    {"GEBAEUDE", "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID", "ID"},
    {"NHK_2010", "SELECT N.* FROM GEBAEUDE G JOIN NHK_2010 N ON N.ID_GEBAEUDE=G.ID WHERE G.ID_VERTRAGSDATEN=:ID", "ID"},
    {"NHK_2000", "SELECT N.* FROM GEBAEUDE G JOIN NHK_2000 N ON N.ID_GEBAEUDE=G.ID WHERE G.ID_VERTRAGSDATEN=:ID", "ID"},
    {"BWK", "SELECT B.* FROM GEBAEUDE G JOIN BWK B ON B.ID=G.ID_BWK WHERE G.ID_VERTRAGSDATEN=:ID", "ID"},
};

// One row as read: its key and its columns by name (blobs left out).
struct Zeile {
    QVariant schluessel;
    QMap<QString, QVariant> werte;
};
// Per table the rows of every contract of the sample, in order.
using Abbild = std::vector<std::vector<Zeile>>;

struct Stand {
    bench::Arbeitsplatz platz {kVertraege};
    std::vector<int> ids;
    // per table: the columns the recalculation changed, the rows with the
    // values it computed, and the update of those columns by key
    std::vector<QStringList> spalten;
    Abbild vorher;
    Abbild zeilen;
    int fehler = 0;

    Stand()
    {
        ids = platz.Stichprobe(stichprobe());
        // the raw side writes what the first recalculation changed, with
        // the values it computed; before each measured run both sides find
        // the rows as they were before it, so that both write the same
        vorher = Lesen();
        Neuberechnen();
        zeilen = Lesen();
        for (size_t t = 0; t < std::size(kTabellen); ++t) {
            QStringList geaendert;
            for (size_t i = 0; i < zeilen[t].size() && i < vorher[t].size(); ++i)
                for (auto it = zeilen[t][i].werte.cbegin(); it != zeilen[t][i].werte.cend(); ++it)
                    if (!geaendert.contains(it.key()) && vorher[t][i].werte.value(it.key()) != it.value())
                        geaendert << it.key();
            spalten.push_back(geaendert);
        }
        if (qEnvironmentVariableIsSet("QZ_BENCH_ANWEISUNGEN"))
            Anweisungen_Auflisten();
    }

    // QZ_BENCH_ANWEISUNGEN=1: the statements of one recalculation of the
    // sample on standard error, per text how often it ran and the
    // microseconds from it to the next entry, summed, the costliest first.
    void Anweisungen_Auflisten()
    {
        Roh_Schreiben(vorher);
        fb::StatementTrace spur(platz.dm().IBDatabase_Quendra);
        Neuberechnen();
        struct Summe {
            int anzahl = 0;
            qint64 us = 0;
        };
        QHash<QString, Summe> summen;
        const auto &e = spur.entries();
        for (size_t i = 0; i < e.size(); ++i) {
            const auto bis = i + 1 < e.size() ? e[i + 1].when : e[i].when;
            const QString art = e[i].kind == fb::StatementTrace::Kind::Prepare       ? QStringLiteral("VORBEREITET ")
                                : e[i].kind == fb::StatementTrace::Kind::Transaction ? QStringLiteral("-- ")
                                                                                     : QString();
            Summe &s = summen[art + e[i].text.simplified().left(140)];
            ++s.anzahl;
            s.us += std::chrono::duration_cast<std::chrono::microseconds>(bis - e[i].when).count();
        }
        std::vector<std::pair<QString, Summe>> liste;
        for (auto it = summen.cbegin(); it != summen.cend(); ++it)
            liste.emplace_back(it.key(), it.value());
        std::sort(liste.begin(), liste.end(), [](const auto &a, const auto &b) { return a.second.us > b.second.us; });
        for (const auto &[text, s] : liste)
            std::fprintf(stderr, "%9lld us %7d x %s\n", static_cast<long long>(s.us), s.anzahl, qPrintable(text));
    }

    Abbild Lesen()
    {
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        Abbild abbild(std::size(kTabellen));
        for (size_t n = 0; n < std::size(kTabellen); ++n) {
            fb::Statement l(&db, &t);
            l.setSql(QString::fromLatin1(kTabellen[n].zeilen));
            for (int id : ids) {
                l.param(QStringLiteral("ID")).setValue(id);
                for (l.execute(); !l.eof(); l.next()) {
                    Zeile z;
                    for (int c = 0; c < l.columnCount(); ++c) {
                        if (l.column(c).type == fb::SqlType::Blob)
                            continue;
                        z.werte.insert(l.column(c).name, l.value(c));
                    }
                    z.schluessel = z.werte.value(QString::fromLatin1(kTabellen[n].schluessel));
                    abbild[n].push_back(std::move(z));
                }
                l.close();
            }
        }
        t.commit();
        return abbild;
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

    // Per contract one transaction: each of its rows updated with the
    // changed columns to the values of `abbild`, committed.
    void Roh_Schreiben(const Abbild &abbild)
    {
        fb::Database &db = *platz.dm().IBDatabase_Quendra;
        fb::Transaction t(&db, fb::TransactionOptions::editing());
        std::vector<std::unique_ptr<fb::Statement>> schreiben;
        std::vector<std::unique_ptr<fb::Statement>> lesen;
        for (size_t n = 0; n < std::size(kTabellen); ++n) {
            // the rows of a contract, read again to find them per contract
            lesen.push_back(std::make_unique<fb::Statement>(&db, &t));
            lesen.back()->setSql(QString::fromLatin1(kTabellen[n].zeilen));
            schreiben.push_back(std::make_unique<fb::Statement>(&db, &t));
            if (spalten[n].isEmpty())
                continue;
            QStringList setze;
            for (const QString &c : spalten[n])
                setze << c + QStringLiteral("=?");
            schreiben.back()->setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                         .arg(QString::fromLatin1(kTabellen[n].name), setze.join(QStringLiteral(", ")),
                                              QString::fromLatin1(kTabellen[n].schluessel)));
        }
        std::vector<size_t> naechste(std::size(kTabellen), 0);
        for (int id : ids) {
            t.start();
            for (size_t n = 0; n < std::size(kTabellen); ++n) {
                // as many rows as the contract has in the table
                int anzahl = 0;
                lesen[n]->param(QStringLiteral("ID")).setValue(id);
                for (lesen[n]->execute(); !lesen[n]->eof(); lesen[n]->next())
                    ++anzahl;
                lesen[n]->close();
                for (int r = 0; r < anzahl && naechste[n] < abbild[n].size(); ++r) {
                    const Zeile &z = abbild[n][naechste[n]++];
                    if (spalten[n].isEmpty())
                        continue;
                    int i = 0;
                    for (const QString &c : spalten[n])
                        schreiben[n]->param(i++).setValue(z.werte.value(c));
                    schreiben[n]->param(i).setValue(z.schluessel);
                    schreiben[n]->execute();
                }
            }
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

// The pages a measured run fetched (from the page cache or the file) and
// read from the file, per contract: the engine's share of each side. The
// counters are read outside the time.
struct Seitenstand {
    fb::Database &db;
    qint64 abgerufen = 0, gelesen = 0;
    void Anfang(benchmark::State &state)
    {
        state.PauseTiming();
        abgerufen -= bench::Seitenabrufe(db);
        gelesen -= bench::Seitenlesevorgaenge(db);
        state.ResumeTiming();
    }
    void Ende(benchmark::State &state)
    {
        state.PauseTiming();
        abgerufen += bench::Seitenabrufe(db);
        gelesen += bench::Seitenlesevorgaenge(db);
        state.ResumeTiming();
    }
    void melden(benchmark::State &state, size_t vertraege) const
    {
        const double n = static_cast<double>(std::max<qint64>(state.iterations(), 1)) * static_cast<double>(vertraege);
        state.counters["Abrufe"] = static_cast<double>(abgerufen) / n;
        state.counters["Gelesen"] = static_cast<double>(gelesen) / n;
    }
};

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    Seitenstand seiten {*s.platz.dm().IBDatabase_Quendra};
    for (auto _ : state) {
        state.PauseTiming();
        s.Roh_Schreiben(s.vorher);
        state.ResumeTiming();
        seiten.Anfang(state);
        s.Roh_Schreiben(s.zeilen);
        seiten.Ende(state);
    }
    seiten.melden(state, s.ids.size());
    state.counters["Vertraege"] = static_cast<double>(s.ids.size());
}

void BM_Neuberechnung(benchmark::State &state)
{
    Stand &s = stand();
    Seitenstand seiten {*s.platz.dm().IBDatabase_Quendra};
    for (auto _ : state) {
        state.PauseTiming();
        s.Roh_Schreiben(s.vorher);
        state.ResumeTiming();
        seiten.Anfang(state);
        s.Neuberechnen();
        seiten.Ende(state);
        if (s.fehler > 0) {
            state.SkipWithError("a contract failed");
            break;
        }
    }
    seiten.melden(state, s.ids.size());
    state.counters["Vertraege"] = static_cast<double>(s.ids.size());
}

// The recalculation run again and again in one process: every run finds
// the rows as before the first and must cost what the first cost. Each run
// is paired with a run of the raw writes of the same rows made right before
// it, and what is compared is the recalculation's time over its pair's:
// the speed of a shared virtual machine changes from one minute to the next
// (runs of the same work some 15 to 25 % apart, in no order), and the two
// runs of a pair share it, while what the program gathers from run to run
// raises only the recalculation's side. The median of the last three
// pairs' ratios is held against the median of the first three, to 1.1x.
// Every run's time is printed.
void BM_Neuberechnung_Folge(benchmark::State &state)
{
    const int kLaeufe = bench::Umfang(10, 2);
    constexpr double kGrenze = 1.1;
    Stand &s = stand();
    for (auto _ : state) {
        std::vector<double> ms, rohMs, je;
        for (int lauf = 0; lauf < kLaeufe; ++lauf) {
            state.PauseTiming();
            s.Roh_Schreiben(s.vorher);
            QElapsedTimer rohUhr;
            rohUhr.start();
            s.Roh_Schreiben(s.zeilen);
            rohMs.push_back(static_cast<double>(rohUhr.nsecsElapsed()) / 1e6);
            s.Roh_Schreiben(s.vorher);
            state.ResumeTiming();
            QElapsedTimer uhr;
            uhr.start();
            s.Neuberechnen();
            ms.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
            je.push_back(ms.back() / rohMs.back());
            if (s.fehler > 0) {
                state.SkipWithError("a contract failed");
                return;
            }
        }
        // (the median of the first and of the last k pairs)
        const size_t k = std::max<size_t>(1, std::min<size_t>(3, je.size() / 2));
        const auto n = static_cast<std::ptrdiff_t>(k);
        const double erster = bench::Median(std::vector<double>(je.begin(), je.begin() + n));
        const double letzter = bench::Median(std::vector<double>(je.end() - n, je.end()));
        std::printf("Neuberechnung in einem Prozess, %zu Verträge, je über die rohen Schreibvorgänge davor: Läufe "
                    "1-%zu %.2fx, Läufe %zu-%d %.2fx (je der Median; %.2fx, Grenze %.2fx) %s\n",
                    s.ids.size(), k, erster, je.size() - k + 1, kLaeufe, letzter, letzter / erster, kGrenze,
                    letzter / erster <= kGrenze ? "eingehalten" : "ÜBERSCHRITTEN");
        std::printf("  alle Läufe (ms, Neuberechnung / roh):");
        for (size_t i = 0; i < ms.size(); ++i)
            std::printf(" %.1f/%.1f", ms[i], rohMs[i]);
        std::printf("\n");
        state.counters["erster_je_roh"] = erster;
        state.counters["letzter_je_roh"] = letzter;
        state.counters["letzter_durch_erster"] = letzter / erster;
    }
    state.counters["Vertraege"] = static_cast<double>(s.ids.size());
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Neuberechnung / rohe Schreibvorgaenge", "BM_Neuberechnung", "BM_Roh", 2.0},
    {"Neuberechnung / rohe Schreibvorgaenge, Prozessorzeit", "BM_Neuberechnung", "BM_Roh", 2.0, "cpu"},
};

// The raw writes and the recalculation in turn, each registered once per
// repetition, rather than interleaved at random: a ratio compares runs made
// a second apart (over a minute the machine's speed may change by a third,
// which random order let fall on one side's runs alone).
const bool kAngemeldet = [] {
    bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Neuberechnung", BM_Neuberechnung}},
                      [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    benchmark::RegisterBenchmark("BM_Neuberechnung_Folge", BM_Neuberechnung_Folge)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    return true;
}();

} // namespace
