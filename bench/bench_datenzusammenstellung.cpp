// The data compilation of the statistics module reading 100,000 contracts
// with 20 fields into the value matrix, against its own statement read into
// a vector of rows by the raw layer: within 1.2x in time. The session's
// selection is written once before; both sides read it.
#include "bench/arbeitsplatz.h"
#include "bench/feldkatalog.h"
#include "bench/probelauf.h"
#include "bench/rohlesen.h"
#include "bench/verhaeltnis.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "statistics/tstatistikdatenzusammenstellung.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qz;

namespace {

// Both timed cases share one Stand, built on first use: it sets up the workplace, updates the
// schema, adds the catalogue fields, describes them in the matrix and runs the selection once.
// BM_Roh then replays the compilation's last statement through a connection of its own, while
// BM_Zusammenstellung calls Daten_Lesen to refill the shared matrix. The count set here sizes the
// workplace and is what both cases check their rows against.
const int kVertraege = bench::Umfang(100000, 200);

// 20 columns of the contract table of every kind
const std::vector<bench::Katalogfeld> kFelder = {
    {QStringLiteral("REG_NR"), 0},
    {QStringLiteral("VERTRAGSTYP"), 0},
    {QStringLiteral("VERKAEUFER_TYP"), 0},
    {QStringLiteral("KAEUFER_TYP"), 0},
    {QStringLiteral("GEEIGNET"), 0},
    {QStringLiteral("KAUFPREIS"), 1},
    {QStringLiteral("KAUFPREIS_QM"), 1},
    {QStringLiteral("GR_GESAMTTEILFLAECHE"), 1},
    {QStringLiteral("GR_GESAMTFLAECHE"), 1},
    {QStringLiteral("BONITAET"), 1},
    {QStringLiteral("VERTRAGSDATUM"), 2},
    {QStringLiteral("EINGANGSDATUM"), 2},
    {QStringLiteral("NOTAR_AMTSGERICHT"), 4},
    {QStringLiteral("URKUNDENNR"), 4},
    {QStringLiteral("POSTLEITZAHL"), 4},
    {QStringLiteral("GR_POSTLEITZAHL"), 4},
    {QStringLiteral("GR_ORTSNAME"), 4},
    {QStringLiteral("GR_STRASSE"), 4},
    {QStringLiteral("GR_HAUSNUMMER"), 4},
    {QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"),
     5,
     {},
     {},
     QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"),
     QStringLiteral("ID"),
     QStringLiteral("BEZ")},
};

// Members are built in this order and destroyed in reverse: platz must exist before roh can open
// its file, and the compilation, which is handed the matrix and the data module, goes before both.
struct Stand {
    bench::Arbeitsplatz platz {kVertraege};
    fb::Database roh;
    TStatistikmodulBerechnungspalten matrix;
    std::unique_ptr<TStatistikDatenzusammenstellung> zusammenstellung;

    Stand()
    {
        roh.setDatabaseName(platz.datei());
        roh.open();
        schema::SchemaUpdater(roh, schema::DatabaseKind::Main).apply();
        const std::vector<int> felder = bench::Katalogfelder_Anlegen(roh, kFelder);
        TDM_Datenbanken &dm = platz.dm();
        dm.Session_ID = dm.Get_Session_ID();
        for (const int f : felder)
            matrix.Lese_Feldbeschreibung(dm, f);
        zusammenstellung = std::make_unique<TStatistikDatenzusammenstellung>(dm, matrix);
        // There is no condition, so the selection covers all contracts and the row checks can
        // compare with kVertraege.
        zusammenstellung->Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN"));
        zusammenstellung->Daten_Abrufen();
    }
};

Stand &stand()
{
    static Stand s;
    // Set on every call, so both globals point to this Stand again before a case is timed.
    MainWindowLink::install(&s.platz);
    DM_Datenbanken = &s.platz.dm();
    return s;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    const QString sql = s.zusammenstellung->Letzte_Anweisung().join(QLatin1Char('\n'));
    for (auto _ : state)
        if (bench::Roh_Lesen(s.roh, sql, s.platz.dm().Session_ID) != size_t(kVertraege))
            state.SkipWithError("wrong row count");
}

void BM_Zusammenstellung(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state) {
        s.zusammenstellung->Daten_Lesen();
        // Each read has to replace the rows of the one before: if they piled up, the second would
        // end at 200,000 and fail here.
        if (s.matrix.Zeilenanzahl() != kVertraege)
            state.SkipWithError("wrong row count");
    }
}

// Constructing an entry puts it on the list printed at the end. The names must match the
// registered cases, or the ratio is left out; "cpu" picks processor time per iteration.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Zusammenstellung / roh, 100.000 x 20", "BM_Zusammenstellung", "BM_Roh", 1.2},
    {"Zusammenstellung / roh, Prozessorzeit", "BM_Zusammenstellung", "BM_Roh", 1.2, "cpu"},
};

} // namespace

// the raw statement and the compilation in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Zusammenstellung", BM_Zusammenstellung}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
