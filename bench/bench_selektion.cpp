// The selection grid of the result list paging through 100,000 hits
// against the raw statement of each page read into a vector of rows:
// within 1.2x in time. Pages of 10,000 contracts (each page sorts the
// whole selection on the server, as "rows m to n" does), and once all hits
// in the blocks in which a scrolling grid reads them.
#include "bench/arbeitsplatz.h"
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

constexpr int kTreffer = 100000;
constexpr int kSeite = 10000;

// The catalogue the grid reads: the contract table and five of its
// columns (whole number, decimal, date, text and a lookup).
const char *const kKatalog[] = {
    "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABELLE, TABELLE_AS, TABLE_PREFIX, JOIN_ANWEISUNG, ORDER_ANWEISUNG, "
    "EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (1, 'VERTRAGSDATEN', 'VERTRAGSDATEN', 'VD_', 'vertragsdaten', "
    "'vertragsdaten.reg_jahr, vertragsdaten.reg_nr', 1, 1, 0)",
    "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES "
    "(1, 'Reg.-Nr.', 0, 'REG_NR', 1, 1)",
    "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES "
    "(2, 'Kaufpreis', 1, 'KAUFPREIS', 1, 1)",
    "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, MASKE, AKTIV) "
    "VALUES (3, 'Vertragsdatum', 2, 'VERTRAGSDATUM', 1, 'dd.mm.yyyy', 1)",
    "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, AKTIV) VALUES "
    "(4, 'Ort', 4, 'GR_ORTSNAME', 1, 1)",
    "INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, ID_N_FELDAUSWAHL_TABELLEN, REF_TABELLE, "
    "REF_FELD, REF_ERGEBNIS, AKTIV) VALUES (5, 'Gutachterausschuss', 5, 'GUTACHTERAUSSCHUSSKENNUNG', 1, "
    "'N_GUTACHTERAUSSCHUSSKENNUNG', 'ID', 'BEZ', 1)",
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
        for (const char *sql : kKatalog)
            roh.executeImmediate(QString::fromUtf8(sql));
        TDM_Datenbanken &dm = platz.dm();
        dm.Session_ID = dm.Get_Session_ID();
        grid = std::make_unique<TSelektion_Hilfsklasse>(dm);
        grid->Feldauswahl_Laden(-1, false);
        for (int feld = 1; feld <= 5; ++feld)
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

BENCHMARK(BM_Seiten_Roh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seiten_Raster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Alle_Roh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Alle_Raster)->Unit(benchmark::kMillisecond);
