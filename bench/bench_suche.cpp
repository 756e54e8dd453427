// Five typical purchase-price enquiries over 1,000,000 contracts: the
// statement the search engine writes from the criteria (as the search
// dialogs hand them on) against the best hand-written statement for the
// same rows over the indexes, each read to its last row with every column.
// The engine's statement should stay within 1.5x. Before the measurement
// both plans and both hit counts of every enquiry are printed.
// QZ_BENCH_SUCHE_VERTRAEGE sets another size.
#include "bench/arbeitskopie.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/tdm_datenbanken.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/engine/trefferliste.h"
#include "search/engine/tsuchehilfslisten.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace qz;

namespace {

int vertraege()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QZ_BENCH_SUCHE_VERTRAEGE", &ok);
    return ok && n > 0 ? n : bench::Umfang(1000000, 300);
}

struct Anfrage {
    const char *name;
    // the criteria as a search dialog states them
    std::function<void(TSucheHilfslisten &)> kriterien;
    // the predicates of the hand-written statement
    const char *handWhere;
};

const QString kV = QStringLiteral("VERTRAGSDATEN");

const Anfrage kAnfragen[] = {
    {"Ort_Zeitraum",
     [](TSucheHilfslisten &l) {
         l.Kriterium_Hinzufuegen_String(kV, QStringLiteral("GR_ORTSNAME"), QStringLiteral("Ort:"),
                                        QStringLiteral("Lindenau"));
         l.Kriterium_Hinzufuegen_Datum(kV, QStringLiteral("VERTRAGSDATUM"), QStringLiteral("Datum:"),
                                       QStringLiteral("01.01.2015:31.03.2015"));
     },
     "UPPER(VERTRAGSDATEN.GR_ORTSNAME COLLATE PXW_INTL) = 'LINDENAU' "
     "AND VERTRAGSDATEN.VERTRAGSDATUM BETWEEN '01.01.2015' AND '31.03.2015'"},
    {"Preisbereich",
     [](TSucheHilfslisten &l) {
         l.Kriterium_Hinzufuegen_Float(kV, QStringLiteral("KAUFPREIS"), QStringLiteral("Kaufpreis:"),
                                       QStringLiteral("200000:201000"));
     },
     "VERTRAGSDATEN.KAUFPREIS BETWEEN 200000 AND 201000"},
    {"Objektart_Zeitraum",
     [](TSucheHilfslisten &l) {
         l.Kriterium_Hinzufuegen_Integer(kV, QStringLiteral("VIEW_OBJEKTART"), QStringLiteral("Objektart:"),
                                         QStringLiteral("2"));
         l.Kriterium_Hinzufuegen_Datum(kV, QStringLiteral("VERTRAGSDATUM"), QStringLiteral("Datum:"),
                                       QStringLiteral("01.03.2015:31.03.2015"));
     },
     "VERTRAGSDATEN.VIEW_OBJEKTART = 2 AND VERTRAGSDATEN.VERTRAGSDATUM BETWEEN '01.03.2015' AND '31.03.2015'"},
    {"Teilmarkt_Flaeche",
     [](TSucheHilfslisten &l) {
         l.Kriterium_Hinzufuegen_Integer(kV, QStringLiteral("VIEW_TEILMARKT"), QStringLiteral("Teilmarkt:"),
                                         QStringLiteral("1"));
         l.Kriterium_Hinzufuegen_Float(kV, QStringLiteral("GR_GESAMTFLAECHE"), QStringLiteral("Fläche:"),
                                       QStringLiteral("500:505"));
     },
     "VERTRAGSDATEN.VIEW_TEILMARKT = 1 AND VERTRAGSDATEN.GR_GESAMTFLAECHE BETWEEN 500 AND 505"},
    {"RegNr_Bereich",
     [](TSucheHilfslisten &l) {
         l.Kriterium_Hinzufuegen_Integer(kV, QStringLiteral("REG_JAHR"), QStringLiteral("Jahr:"),
                                         QStringLiteral("2015"));
         l.Kriterium_Hinzufuegen_Integer(kV, QStringLiteral("REG_NR"), QStringLiteral("Reg.-Nr.:"),
                                         QStringLiteral("100:2000"));
     },
     "VERTRAGSDATEN.REG_JAHR = 2015 AND VERTRAGSDATEN.REG_NR BETWEEN 100 AND 2000"},
};

QString engineSql(const Anfrage &a)
{
    TSucheHilfslisten l;
    l.Setze_Server_Hauptversion(3);
    l.Tabellen << kV;
    a.kriterien(l);
    QStringList sql;
    l.SQL_Erzeugen(sql);
    return sql.join(QLatin1Char('\n'));
}

QString handSql(const Anfrage &a)
{
    return QStringLiteral("SELECT ") + qz::search::Trefferliste::Suche_Felder()
           + QStringLiteral("FROM VERTRAGSDATEN LEFT JOIN N_GUTACHTERAUSSCHUSSKENNUNG ON "
                            "N_GUTACHTERAUSSCHUSSKENNUNG.ID = VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG WHERE ")
           + QString::fromLatin1(a.handWhere)
           + QStringLiteral(" ORDER BY VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR");
}

// A copy of the kept database, read only, with the committee of every contract in
// its list (so that the engine's inner join meets every contract).
struct Stand {
    bench::Arbeitskopie kopie {bench::Bestand(bench::Bestandsordner(), vertraege(), [](int n) {
        std::fprintf(stderr, "Bestand: %d Verträge geschrieben\r", n);
    })};
    fb::Database db;
    fb::Transaction t {&db, fb::TransactionOptions::lists()};
    std::vector<std::unique_ptr<fb::Statement>> engine, hand;

    Stand()
    {
        db.setDatabaseName(kopie.datei());
        db.open();
        db.executeImmediate(QStringLiteral(
            "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) SELECT DISTINCT V.GUTACHTERAUSSCHUSSKENNUNG, "
            "'Ausschuss ' || V.GUTACHTERAUSSCHUSSKENNUNG FROM VERTRAGSDATEN V WHERE V.GUTACHTERAUSSCHUSSKENNUNG IS NOT "
            "NULL AND NOT EXISTS (SELECT 1 FROM N_GUTACHTERAUSSCHUSSKENNUNG N WHERE N.ID = "
            "V.GUTACHTERAUSSCHUSSKENNUNG)"));
        std::printf("Anfragen über %d Verträge:\n", vertraege());
        for (const Anfrage &a : kAnfragen) {
            for (auto *liste : {&engine, &hand}) {
                liste->push_back(std::make_unique<fb::Statement>(&db, &t));
                liste->back()->setSql(liste == &engine ? engineSql(a) : handSql(a));
            }
            const qint64 e = lesen(*engine.back()), h = lesen(*hand.back());
            std::printf("\n%s: %lld Treffer (Suchmaschine), %lld (von Hand)%s\n  Suchmaschine:%s\n  von Hand:    %s\n",
                        a.name, static_cast<long long>(e), static_cast<long long>(h), e == h ? "" : "  UNTERSCHIEDLICH",
                        qPrintable(engine.back()->plan().simplified()), qPrintable(hand.back()->plan().simplified()));
            // (the few contracts of a probe run may hold none an enquiry asks for)
            if (e == 0 && !bench::Probelauf())
                throw std::runtime_error("an enquiry finds no contract");
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Reads every row and column of the statement; the rows.
    static qint64 lesen(fb::Statement &s)
    {
        qint64 zeilen = 0;
        for (s.execute(); !s.eof(); s.next()) {
            for (int c = 0; c < s.columnCount(); ++c)
                benchmark::DoNotOptimize(s.value(c));
            ++zeilen;
        }
        s.close();
        return zeilen;
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

void anfrage(benchmark::State &state, bool vonHand)
{
    Stand &s = stand();
    fb::Statement &q = *(vonHand ? s.hand : s.engine)[static_cast<size_t>(state.range(0))];
    qint64 treffer = 0;
    for (auto _ : state)
        treffer = Stand::lesen(q);
    state.counters["Treffer"] = static_cast<double>(treffer);
}

void BM_Suche_Maschine(benchmark::State &state)
{
    anfrage(state, false);
}

void BM_Suche_Hand(benchmark::State &state)
{
    anfrage(state, true);
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Ort + Zeitraum: Suchmaschine / von Hand", "BM_Suche_Maschine/0", "BM_Suche_Hand/0", 1.5},
    {"Preisbereich: Suchmaschine / von Hand", "BM_Suche_Maschine/1", "BM_Suche_Hand/1", 1.5},
    {"Objektart + Zeitraum: Suchmaschine / von Hand", "BM_Suche_Maschine/2", "BM_Suche_Hand/2", 1.5},
    {"Teilmarkt + Fläche: Suchmaschine / von Hand", "BM_Suche_Maschine/3", "BM_Suche_Hand/3", 1.5},
    {"Reg.-Nr.-Bereich: Suchmaschine / von Hand", "BM_Suche_Maschine/4", "BM_Suche_Hand/4", 1.5},
    // the processor time, which other work on the machine disturbs less
    {"Ort + Zeitraum, Prozessorzeit", "BM_Suche_Maschine/0", "BM_Suche_Hand/0", 1.5, "cpu"},
    {"Preisbereich, Prozessorzeit", "BM_Suche_Maschine/1", "BM_Suche_Hand/1", 1.5, "cpu"},
    {"Objektart + Zeitraum, Prozessorzeit", "BM_Suche_Maschine/2", "BM_Suche_Hand/2", 1.5, "cpu"},
    {"Teilmarkt + Fläche, Prozessorzeit", "BM_Suche_Maschine/3", "BM_Suche_Hand/3", 1.5, "cpu"},
    {"Reg.-Nr.-Bereich, Prozessorzeit", "BM_Suche_Maschine/4", "BM_Suche_Hand/4", 1.5, "cpu"},
};

} // namespace

// Enquiry by enquiry, the hand-written statement and the engine's in turn
// (the argument picks the enquiry: "BM_Suche_Hand/0", ...).
static const bool kAngemeldet = [] {
    for (int anfrage = 0; anfrage < int(std::size(kAnfragen)); ++anfrage)
        qz::bench::Im_Wechsel(
            {{"BM_Suche_Hand", BM_Suche_Hand}, {"BM_Suche_Maschine", BM_Suche_Maschine}},
            [anfrage](benchmark::internal::Benchmark *b) { b->Arg(anfrage)->Unit(benchmark::kMillisecond); });
    return true;
}();
