// The selection grid of the result list paging through 100,000 hits
// against the raw statement of each page read into a vector of rows:
// within 1.2x in time. Pages of 10,000 contracts (each page sorts the
// whole selection on the server, as "rows m to n" does), and once all hits
// in the blocks in which a scrolling grid reads them.
#include "bench/arbeitsplatz.h"
#include "bench/feldkatalog.h"
#include "bench/probelauf.h"
#include "bench/rohlesen.h"
#include "bench/verhaeltnis.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "search/fields/tselektion_hilfsklasse.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qz;

namespace {

const int kTreffer = bench::Umfang(100000, 200);
const int kSeite = bench::Umfang(10000, 20);

// The fields the grid shows: five columns of the contract table (whole
// number, decimal, date, text and a lookup).
const std::vector<bench::Katalogfeld> kFelder = {
    {QStringLiteral("REG_NR"), 0, QStringLiteral("Reg.-Nr.")},
    {QStringLiteral("KAUFPREIS"), 1, QStringLiteral("Kaufpreis")},
    {QStringLiteral("VERTRAGSDATUM"), 2, QStringLiteral("Vertragsdatum"), QStringLiteral("dd.mm.yyyy")},
    {QStringLiteral("GR_ORTSNAME"), 4, QStringLiteral("Ort")},
    {QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"),
     5,
     QStringLiteral("Gutachterausschuss"),
     {},
     QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"),
     QStringLiteral("ID"),
     QStringLiteral("BEZ")},
};

struct Stand {
    bench::Arbeitsplatz platz {kTreffer};
    fb::Database roh;
    std::unique_ptr<TSelektion_Hilfsklasse> grid;

    Stand()
    {
        roh.setDatabaseName(platz.datei());
        roh.open();
        // a kept database of an older schema gets the catalogue's tables
        schema::SchemaUpdater(roh, schema::DatabaseKind::Main).apply();
        const std::vector<int> felder = bench::Katalogfelder_Anlegen(roh, kFelder);
        TDM_Datenbanken &dm = platz.dm();
        dm.Session_ID = dm.Get_Session_ID();
        grid = std::make_unique<TSelektion_Hilfsklasse>(dm);
        grid->Feldauswahl_Laden(-1, false);
        for (const int feld : felder)
            grid->Spalte_Hinzufuegen(feld);
        grid->Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN"));
        // the session's contracts are written once, before the first page
        grid->Setze_Einstellungen({false, true, kSeite});
        grid->Daten_Abrufen();
    }

    // The grid's statement of a page (the last line limits the rows).
    QString seite(int nummer, bool paging)
    {
        grid->Setze_Einstellungen({false, paging, kSeite});
        grid->Setze_Seite(nummer);
        grid->Daten_Abrufen();
        return grid->Letzte_Anweisung().join(QLatin1Char('\n'));
    }
};

Stand &stand()
{
    static Stand s;
    MainWindowLink::install(&s.platz);
    DM_Datenbanken = &s.platz.dm();
    return s;
}

using bench::Roh_Lesen;

void BM_Seiten_Roh(benchmark::State &state)
{
    Stand &s = stand();
    // the grid's statement with the rows of each page
    QStringList zeilen = s.seite(1, true).split(QLatin1Char('\n'));
    std::vector<QString> seiten;
    for (int p = 1; p <= kTreffer / kSeite; ++p) {
        zeilen.last() = QStringLiteral("rows %1 to %2").arg((p - 1) * kSeite + 1).arg(p * kSeite);
        seiten.push_back(zeilen.join(QLatin1Char('\n')));
    }
    for (auto _ : state) {
        size_t n = 0;
        for (const QString &sql : seiten)
            n += Roh_Lesen(s.roh, sql, s.platz.dm().Session_ID);
        if (n != size_t(kTreffer))
            state.SkipWithError("wrong row count");
    }
}

void BM_Seiten_Raster(benchmark::State &state)
{
    Stand &s = stand();
    s.grid->Setze_Einstellungen({false, true, kSeite});
    for (auto _ : state) {
        size_t n = 0;
        for (int p = 1; p <= kTreffer / kSeite; ++p) {
            s.grid->Setze_Seite(p);
            s.grid->Daten_Abrufen();
            n += size_t(s.grid->Modell().rowCount());
        }
        if (n != size_t(kTreffer))
            state.SkipWithError("wrong row count");
    }
}

void BM_Alle_Roh(benchmark::State &state)
{
    Stand &s = stand();
    const QString sql = s.seite(1, false);
    for (auto _ : state)
        if (Roh_Lesen(s.roh, sql, s.platz.dm().Session_ID) != size_t(kTreffer))
            state.SkipWithError("wrong row count");
}

void BM_Alle_Raster(benchmark::State &state)
{
    Stand &s = stand();
    s.grid->Setze_Einstellungen({false, false, kSeite});
    for (auto _ : state) {
        s.grid->Daten_Abrufen();
        TStatistikmodulBerechnungBaumklasse &m = s.grid->Modell();
        // as a grid scrolled to the end asks for them
        while (m.canFetchMore({}))
            m.fetchMore({});
        if (m.rowCount() != kTreffer)
            state.SkipWithError("wrong row count");
    }
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Raster / roh, 10 Seiten zu 10.000", "BM_Seiten_Raster", "BM_Seiten_Roh", 1.2},
    {"Raster / roh, alle Treffer in Blöcken", "BM_Alle_Raster", "BM_Alle_Roh", 1.2},
    {"Raster / roh, 10 Seiten, Prozessorzeit", "BM_Seiten_Raster", "BM_Seiten_Roh", 1.2, "cpu"},
    {"Raster / roh, alle Treffer, Prozessorzeit", "BM_Alle_Raster", "BM_Alle_Roh", 1.2, "cpu"},
};

} // namespace

// each raw case and the grid's case it is held against in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Seiten_Roh", BM_Seiten_Roh},
                           {"BM_Seiten_Raster", BM_Seiten_Raster},
                           {"BM_Alle_Roh", BM_Alle_Roh},
                           {"BM_Alle_Raster", BM_Alle_Raster}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
