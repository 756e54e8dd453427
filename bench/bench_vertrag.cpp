// A clerk's save as the main program does it: the contract opened for
// editing in the central data module with every data module the program
// attaches, one field changed and the entry window closed with
// "Schließen" (the contract's rows posted with the closing stamp, its
// clean-up and one commit), against the raw statements of the same rows
// (every row of the contract the entry window holds read once, the
// contract row and its land row written, COMMIT), on databases of 10,000,
// 100,000 and 1,000,000 contracts. The contracts are taken in turn from
// 1,000 spread over the table, each opened and saved once before the
// measurement, by the clerk who held them last; the raw path takes their
// neighbours, saved once the same way. As further cases at 100,000
// contracts: the holder changing at every opening, and the explicit save
// the entry window does before form letters, a recalculation or the
// plausibility check (stamped, committed retaining, locked again) followed
// by "Schließen". The cases run size by size, the raw path and the cycles
// of a size in turn (see the registration at the end). The cycle should
// stay within 2.5x the raw path (the explicit save within 3x), and within
// 10 % of that ratio at 10,000 contracts at any size.
// Before its measurements each database's cycle lists its statements with
// the engine's plan of each; the ratios against their bounds come last.
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/db_utils.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/statementtrace.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

using namespace qz;

namespace {

const int kStichprobe = bench::Umfang(1000, 20);
// the sizes of the database (a probe run: one tiny one)
const std::vector<int> kGroessen =
    bench::Probelauf() ? std::vector<int> {200} : std::vector<int> {10000, 100000, 1000000};

// One cycle of the central data module on a contract, closed as the entry
// window's "Schließen" closes it (`speichern`: after the explicit save):
// false when the contract did not open for editing.
bool einZyklus(TDM_Datenbanken &dm, int id, bool speichern = false)
{
    if (!dm.Open_Vertragsdaten(id, false) || dm.Get_Read_Only())
        return false;
    data::Query &v = *dm.IBQuery_Vertragsdaten;
    Edit_DataSet(v);
    data::Field &preis = v.fieldByName(QStringLiteral("KAUFPREIS"));
    preis.setValue(preis.asFloat() + 1);
    if (speichern)
        dm.Save_Vertrag();
    dm.Commit_Vertrag();
    dm.Close_Vertragsdaten();
    return true;
}

struct Stand {
    bench::Arbeitsplatz platz;
    std::vector<int> ids;
    std::vector<int> rohIds; // the raw path's contracts, none of the cycle's
    // the contracts of the case with changing holders: their holder's name
    // never reaches the contracts of the plain cycle
    std::vector<int> wechselIds;
    size_t naechster = 0;
    size_t naechsterRoh = 0;
    size_t naechsterWechsel = 0;
    // the raw path on an attachment of its own, its statements prepared once
    fb::Database roh;
    fb::Transaction t {&roh};
    std::vector<std::unique_ptr<fb::Statement>> lesen;
    fb::Statement schreiben {&roh, &t};
    fb::Statement landSchreiben {&roh, &t};

    explicit Stand(int vertraege)
        : platz(vertraege, true)
        , ids(platz.Stichprobe(kStichprobe))
        , rohIds(platz.Stichprobe(kStichprobe, 1))
        , wechselIds(platz.Stichprobe(kStichprobe, 2))
    {
        roh.setDatabaseName(platz.datei());
        roh.open();
        // the rows the entry window holds of a contract: the contract, its
        // land row, land register and parcels, free definition, buildings
        // with their cost rows, rental units and operating costs, Sachwert
        // summary and condominium row
        const QString gebaeude = QStringLiteral(" FROM GEBAEUDE G JOIN ");
        const QString vonVertrag = QStringLiteral(" WHERE G.ID_VERTRAGSDATEN=:ID");
        for (const QString &sql : {
                 QStringLiteral("SELECT * FROM VERTRAGSDATEN WHERE ID=:ID"),
                 QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID"),
                 QStringLiteral("SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID"),
                 QStringLiteral("SELECT F.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID") + vonVertrag,
                 QStringLiteral("SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID"),
                 QStringLiteral("SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID"),
                 QStringLiteral("SELECT N.*") + gebaeude + QStringLiteral("NHK_2000 N ON N.ID_GEBAEUDE=G.ID")
                     + vonVertrag,
                 QStringLiteral("SELECT N.*") + gebaeude + QStringLiteral("NHK_2010 N ON N.ID_GEBAEUDE=G.ID")
                     + vonVertrag,
                 QStringLiteral("SELECT B.*") + gebaeude + QStringLiteral("BWK B ON B.ID=G.ID_BWK") + vonVertrag,
                 QStringLiteral("SELECT M.*") + gebaeude + QStringLiteral("MIETEINHEITEN M ON M.ID_GEBAEUDE=G.ID")
                     + vonVertrag,
                 QStringLiteral("SELECT B.*") + gebaeude
                     + QStringLiteral("MIETEINHEITEN M ON M.ID_GEBAEUDE=G.ID JOIN BWK B ON B.ID=M.ID_BWK") + vonVertrag,
                 QStringLiteral("SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID"),
                 QStringLiteral("SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"),
             }) {
            lesen.push_back(std::make_unique<fb::Statement>(&roh, &t));
            lesen.back()->setSql(sql);
        }
        schreiben.setSql(QStringLiteral("UPDATE VERTRAGSDATEN SET KAUFPREIS=:KAUFPREIS WHERE ID=:ID"));
        landSchreiben.setSql(
            QStringLiteral("UPDATE UNBEBAURLAND SET KAUFPREIS_BEREINIGT=:KAUFPREIS WHERE ID_VERTRAGSDATEN=:ID"));
        // the clerk of the measurement held the contracts last (the case
        // where another one did is BM_Vertragszyklus_Wechsel)
        t.start();
        t.executeImmediate(QStringLiteral("UPDATE VERTRAG_USER SET USER_GESPERRT = 'Messung'"));
        t.commit();
        // The contracts as the clerk left them: each opened and saved once
        // before, so that the module has written the defaults of a row that
        // came in raw and the stamps of the day (the raw path's as well: it
        // reads rows as the program leaves them). Then the old row versions
        // of all that go, as the server's sweep would take them.
        MainWindowLink::install(&platz);
        DM_Datenbanken = &platz.dm();
        for (const auto *auswahl : {&ids, &wechselIds, &rohIds})
            for (const int id : *auswahl)
                if (!einZyklus(platz.dm(), id))
                    throw std::runtime_error(("a contract of the sample did not open for editing: "
                                              + platz.dm().Fehlerliste.join(QLatin1Char('\n')))
                                                 .toStdString());
        planeZeigen(vertraege);
        bench::Altversionen_Entfernen(roh);
    }

    // The statements a cycle sends and the engine's plan of each, printed
    // once per database (ten cycles traced, each text once, with how often
    // a cycle sends it).
    void planeZeigen(int vertraege)
    {
        constexpr int kZyklen = 10;
        std::vector<QString> texte;
        std::map<QString, int> anzahl;
        {
            fb::StatementTrace spur(platz.dm().IBDatabase_Quendra);
            for (int i = 0; i < kZyklen; ++i)
                einZyklus(platz.dm(), id());
            for (const auto &e : spur.entries())
                if (e.kind == fb::StatementTrace::Kind::Statement || e.kind == fb::StatementTrace::Kind::Immediate)
                    if (anzahl[e.text]++ == 0)
                        texte.push_back(e.text);
        }
        std::printf("\nAnweisungen eines Vertragszyklus und ihre Pläne (%d Verträge, %d verschiedene):\n", vertraege,
                    static_cast<int>(texte.size()));
        t.start();
        for (const QString &sql : texte) {
            QString plan;
            try {
                fb::Statement s(&roh, &t);
                s.setSql(sql);
                plan = s.plan().simplified();
            } catch (const std::exception &) {
                plan = QStringLiteral("(kein Plan)");
            }
            // (long texts shortened: the plan names what they read)
            QString text = sql.simplified();
            if (text.size() > 160)
                text = text.left(157) + QStringLiteral("...");
            std::printf("  %4.1fx %s\n        %s\n", static_cast<double>(anzahl[sql]) / kZyklen, qPrintable(text),
                        qPrintable(plan.isEmpty() ? QStringLiteral("(kein Plan)") : plan));
        }
        t.rollback();
        std::printf("\n");
        std::fflush(stdout);
    }

    int id() { return ids[naechster++ % ids.size()]; }
    int rohId() { return rohIds[naechsterRoh++ % rohIds.size()]; }
    int wechselId() { return wechselIds[naechsterWechsel++ % wechselIds.size()]; }
};

std::map<int, std::unique_ptr<Stand>> &alleStaende()
{
    static std::map<int, std::unique_ptr<Stand>> staende;
    return staende;
}

Stand &stand(int vertraege)
{
    auto &staende = alleStaende();
    // the workstations go while the application is still there (their
    // modules are Qt objects)
    if (staende.empty())
        qAddPostRoutine([] { alleStaende().clear(); });
    // The program's modules name themselves in globals: only the
    // workstation of the run has its modules, the others rest.
    for (auto &[anzahl, andere] : staende)
        if (anzahl != vertraege && andere)
            andere->platz.ruhen();
    auto &s = staende[vertraege];
    if (!s) {
        s = std::make_unique<Stand>(vertraege);
    } else {
        s->platz.wecken();
        // the fresh modules prepare their statements at their first cycle
        MainWindowLink::install(&s->platz);
        DM_Datenbanken = &s->platz.dm();
        // (a contract another case left held turns read-only: the next one)
        bool offen = false;
        for (int versuch = 0; versuch < 3 && !offen; ++versuch) {
            const int id = s->id();
            offen = einZyklus(s->platz.dm(), id);
            if (!offen)
                std::fprintf(stderr, "Vertrag %d nicht bearbeitbar (schreibgeschützt: %d) %s\n", id,
                             int(s->platz.dm().Get_Read_Only()),
                             qPrintable(s->platz.dm().Fehlerliste.join(QLatin1Char('\n'))));
        }
        if (!offen)
            throw std::runtime_error("the contracts of the sample did not open for editing");
    }
    // the module in use is the one of the run
    MainWindowLink::install(&s->platz);
    DM_Datenbanken = &s->platz.dm();
    return *s;
}

// The pages written per contract (each waits for the disk), the rows
// written and the pages read from the file (those the engine's page cache
// did not hold: at 1,000,000 contracts most pages of a contract are not in
// it, which is what a cycle there costs more) and the old row versions
// collected on the way, from the attachment's counters before the
// measurement.
struct Zaehlerstaende {
    fb::Database &db;
    qint64 seiten = bench::Seitenschreibvorgaenge(db);
    qint64 zeilen = bench::Zeilenschreibvorgaenge(db);
    qint64 gelesen = bench::Seitenlesevorgaenge(db);
    qint64 bereinigt = bench::Altversionen_Bereinigt(db);

    void melden(benchmark::State &state)
    {
        const double n = static_cast<double>(std::max<qint64>(state.iterations(), 1));
        state.counters["Seiten"] = static_cast<double>(bench::Seitenschreibvorgaenge(db) - seiten) / n;
        state.counters["Zeilen"] = static_cast<double>(bench::Zeilenschreibvorgaenge(db) - zeilen) / n;
        state.counters["Gelesen"] = static_cast<double>(bench::Seitenlesevorgaenge(db) - gelesen) / n;
        state.counters["Bereinigt"] = static_cast<double>(bench::Altversionen_Bereinigt(db) - bereinigt) / n;
    }
};

// The raw path on one contract: every row read, the two rows written, COMMIT.
void rohZyklus(Stand &s, int id)
{
    s.t.start();
    QVariant preis;
    for (const auto &lesen : s.lesen) {
        lesen->param(QStringLiteral("ID")).setValue(id);
        for (lesen->execute(); !lesen->eof(); lesen->next())
            for (int c = 0; c < lesen->columnCount(); ++c) {
                const QVariant v = lesen->value(c);
                if (lesen == s.lesen.front() && lesen->column(c).name == QLatin1String("KAUFPREIS"))
                    preis = v;
            }
        lesen->close();
    }
    s.schreiben.param(QStringLiteral("KAUFPREIS")).setValue(preis.toDouble() + 1);
    s.schreiben.param(QStringLiteral("ID")).setValue(id);
    s.schreiben.execute();
    s.landSchreiben.param(QStringLiteral("KAUFPREIS")).setValue(preis.toDouble() + 1);
    s.landSchreiben.param(QStringLiteral("ID")).setValue(id);
    s.landSchreiben.execute();
    s.t.commit();
}

// The statements a cycle sends to the attachment, counted on ten cycles
// outside the measurement (a count does not depend on the machine's load),
// always on the same ten contracts of the sample: what a cycle sends
// depends on its contract (buildings, condominium), so that contracts
// taken in turn would give each repetition a count of its own.
template <class Zyklus>
void anweisungenZaehlen(benchmark::State &state, fb::Database &db, Zyklus &&zyklus)
{
    constexpr int kZyklen = 10;
    // the ten cycles once before they are counted: a workstation woken for
    // this case, or one whose last cycles went to contracts of another kind,
    // reads lists and prepares statements at the first cycle of each kind,
    // which would count in this repetition and not in the next
    for (int i = 0; i < kZyklen; ++i)
        zyklus(i);
    fb::StatementTrace spur(&db);
    for (int i = 0; i < kZyklen; ++i)
        zyklus(i);
    state.counters["Anweisungen"] = static_cast<double>(spur.statementCount()) / kZyklen;
    state.counters["Vorbereitet"] = static_cast<double>(spur.count(fb::StatementTrace::Kind::Prepare)) / kZyklen;
    // QZ_BENCH_ANWEISUNGEN=1 lists them, each with the microseconds to the
    // next entry (the statement and the work of the program after it);
    // =2 with the statements' whole texts
    const bool ganz = qEnvironmentVariableIntValue("QZ_BENCH_ANWEISUNGEN") > 1;
    if (qEnvironmentVariableIsSet("QZ_BENCH_ANWEISUNGEN"))
        for (size_t i = 0; i < spur.entries().size(); ++i) {
            const auto &e = spur.entries()[i];
            const auto bis = i + 1 < spur.entries().size() ? spur.entries()[i + 1].when : e.when;
            std::fprintf(
                stderr, "%6lld %s %s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(bis - e.when).count()),
                e.kind == fb::StatementTrace::Kind::Prepare       ? "VORBEREITET"
                : e.kind == fb::StatementTrace::Kind::Transaction ? "--"
                                                                  : "AUSGEFUEHRT",
                qPrintable(ganz ? e.text.simplified() : e.text.simplified().left(150)));
        }
}

void BM_Rohzyklus(benchmark::State &state)
{
    Stand &s = stand(static_cast<int>(state.range(0)));
    anweisungenZaehlen(state, s.roh, [&](int i) { rohZyklus(s, s.rohIds[size_t(i) % s.rohIds.size()]); });
    Zaehlerstaende zaehler {s.roh};
    for (auto _ : state)
        rohZyklus(s, s.rohId());
    zaehler.melden(state);
}

// `wechsel`: the holder changes hands at every opening (two clerks take
// turns), so that the holder's name is written every time; `speichern`:
// the explicit save before the close.
void zyklus(benchmark::State &state, bool wechsel, bool speichern = false)
{
    Stand &s = stand(static_cast<int>(state.range(0)));
    TDM_Datenbanken &dm = s.platz.dm();
    int runde = 0;
    const std::vector<int> &gezaehlt = wechsel ? s.wechselIds : s.ids;
    anweisungenZaehlen(state, *dm.IBDatabase_Quendra,
                       [&](int i) { einZyklus(dm, gezaehlt[size_t(i) % gezaehlt.size()], speichern); });
    Zaehlerstaende zaehler {*dm.IBDatabase_Quendra};
    for (auto _ : state) {
        if (wechsel)
            dm.Benutzer_Name = ++runde % 2 ? QStringLiteral("Messung A") : QStringLiteral("Messung B");
        if (!einZyklus(dm, wechsel ? s.wechselId() : s.id(), speichern)) {
            state.SkipWithError("the contract did not open for editing");
            break;
        }
    }
    zaehler.melden(state);
    dm.Benutzer_Name = QStringLiteral("Messung");
}

void BM_Vertragszyklus(benchmark::State &state)
{
    zyklus(state, false);
}

void BM_Vertragszyklus_Wechsel(benchmark::State &state)
{
    zyklus(state, true);
}

void BM_Vertragszyklus_Speichern(benchmark::State &state)
{
    zyklus(state, false, true);
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Vertragszyklus / roh, 10.000 Verträge", "BM_Vertragszyklus/10000", "BM_Rohzyklus/10000", 2.5},
    {"Vertragszyklus / roh, 100.000 Verträge", "BM_Vertragszyklus/100000", "BM_Rohzyklus/100000", 2.5},
    {"Vertragszyklus / roh, 1.000.000 Verträge", "BM_Vertragszyklus/1000000", "BM_Rohzyklus/1000000", 2.5},
    {"Vertragszyklus / roh, Prozessorzeit, 10.000", "BM_Vertragszyklus/10000", "BM_Rohzyklus/10000", 2.5, "cpu"},
    {"Vertragszyklus / roh, Prozessorzeit, 100.000", "BM_Vertragszyklus/100000", "BM_Rohzyklus/100000", 2.5, "cpu"},
    {"Vertragszyklus / roh, Prozessorzeit, 1.000.000", "BM_Vertragszyklus/1000000", "BM_Rohzyklus/1000000", 2.5, "cpu"},
    {"Vertragszyklus, Bearbeiter wechselt / roh, 100.000", "BM_Vertragszyklus_Wechsel/100000", "BM_Rohzyklus/100000",
     2.5},
    {"Vertragszyklus, ausdrücklich gespeichert / roh, 100.000", "BM_Vertragszyklus_Speichern/100000",
     "BM_Rohzyklus/100000", 3.0},
    {"Vertragszyklus / roh, geschriebene Seiten, 100.000", "BM_Vertragszyklus/100000", "BM_Rohzyklus/100000", 3.0,
     "Seiten"},
    {"Vertragszyklus / roh, geschriebene Zeilen, 100.000", "BM_Vertragszyklus/100000", "BM_Rohzyklus/100000", 3.0,
     "Zeilen"},
    {"Vertragszyklus / roh, Anweisungen, 100.000", "BM_Vertragszyklus/100000", "BM_Rohzyklus/100000", 3.0,
     "Anweisungen"},
    // The cycle against the raw path at a size over the same at 10,000:
    // what the program's work adds to a contract must not grow with the
    // size. The raw statements themselves cost more on a larger database
    // (more of its pages are read from the file), and so does the cycle's
    // share of the engine's work.
    bench::Verhaeltnis::Je("Vertragszyklus / roh, 100.000 gegen 10.000 Verträge", "BM_Vertragszyklus/100000",
                           "BM_Rohzyklus/100000", "BM_Vertragszyklus/10000", "BM_Rohzyklus/10000", 1.1),
    bench::Verhaeltnis::Je("Vertragszyklus / roh, 1.000.000 gegen 10.000 Verträge", "BM_Vertragszyklus/1000000",
                           "BM_Rohzyklus/1000000", "BM_Vertragszyklus/10000", "BM_Rohzyklus/10000", 1.1),
    bench::Verhaeltnis::Je("Vertragszyklus / roh, 1.000.000 gegen 10.000, Prozessorzeit", "BM_Vertragszyklus/1000000",
                           "BM_Rohzyklus/1000000", "BM_Vertragszyklus/10000", "BM_Rohzyklus/10000", 1.1, "cpu"),
    // the growth of each path by itself
    {"Vertragszyklus 1.000.000 / 10.000 Verträge", "BM_Vertragszyklus/1000000", "BM_Vertragszyklus/10000",
     bench::kOhneGrenze},
    {"Rohzyklus 1.000.000 / 10.000 Verträge", "BM_Rohzyklus/1000000", "BM_Rohzyklus/10000", bench::kOhneGrenze},
};

// Size by size, and within a size the raw path and the cycles it is held
// against in turn, each case registered once per repetition: a ratio
// compares runs made within seconds of each other (the machine's speed
// changes from one minute to the next), and a workstation, once its size is
// measured, is not needed again (one that rested would make its modules
// anew). Every run takes each contract of its sample once: built-up
// contracts cost more than land, and a run over part of the sample would
// measure a mix of its own.
const bool kAngemeldet = [] {
    const int mittel = bench::Umfang(100000, 200);
    for (const int n : kGroessen) {
        auto einrichten = [n](benchmark::internal::Benchmark *b) {
            b->Arg(n)->Iterations(kStichprobe)->Unit(benchmark::kMillisecond);
        };
        if (n == mittel)
            bench::Im_Wechsel({{"BM_Rohzyklus", BM_Rohzyklus},
                               {"BM_Vertragszyklus", BM_Vertragszyklus},
                               {"BM_Vertragszyklus_Wechsel", BM_Vertragszyklus_Wechsel},
                               {"BM_Vertragszyklus_Speichern", BM_Vertragszyklus_Speichern}},
                              einrichten);
        else
            bench::Im_Wechsel({{"BM_Rohzyklus", BM_Rohzyklus}, {"BM_Vertragszyklus", BM_Vertragszyklus}}, einrichten);
    }
    return true;
}();

} // namespace
