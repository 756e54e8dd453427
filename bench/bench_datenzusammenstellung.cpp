// The data compilation of the statistics module reading 100,000 contracts
// with 20 fields into the value matrix, against its own statement read into
// a vector of rows by the raw layer: within 1.2x in time. The session's
// selection is written once before; both sides read it.
#include "bench/arbeitsplatz.h"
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

constexpr int kVertraege = 100000;

// (field name, kind): 20 columns of the contract table of every kind
const std::pair<const char *, int> kFelder[] = {
    {"REG_NR", 0},
    {"VERTRAGSTYP", 0},
    {"VERKAEUFER_TYP", 0},
    {"KAEUFER_TYP", 0},
    {"GEEIGNET", 0},
    {"KAUFPREIS", 1},
    {"KAUFPREIS_QM", 1},
    {"GR_GESAMTTEILFLAECHE", 1},
    {"GR_GESAMTFLAECHE", 1},
    {"BONITAET", 1},
    {"VERTRAGSDATUM", 2},
    {"EINGANGSDATUM", 2},
    {"NOTAR_AMTSGERICHT", 4},
    {"URKUNDENNR", 4},
    {"POSTLEITZAHL", 4},
    {"GR_POSTLEITZAHL", 4},
    {"GR_ORTSNAME", 4},
    {"GR_STRASSE", 4},
    {"GR_HAUSNUMMER", 4},
    {"GUTACHTERAUSSCHUSSKENNUNG", 5},
};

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
        roh.executeImmediate(QStringLiteral(
            "INSERT INTO N_FELDAUSWAHL_TABELLEN (ID, TABELLE, TABELLE_AS, TABLE_PREFIX, JOIN_ANWEISUNG, "
            "ORDER_ANWEISUNG, EIGENE_ID, PFLICHTTABELLE, RELATION) VALUES (1, 'VERTRAGSDATEN', 'VERTRAGSDATEN', "
            "'VD_', 'vertragsdaten', 'vertragsdaten.reg_jahr, vertragsdaten.reg_nr', 1, 1, 0)"));
        int id = 0;
        for (auto [name, art] : kFelder)
            roh.executeImmediate(
                QStringLiteral("INSERT INTO N_FELDAUSWAHL_FELD (ID, BEZEICHNUNG, ART, FELDNAME, "
                               "ID_N_FELDAUSWAHL_TABELLEN, REF_TABELLE, REF_FELD, REF_ERGEBNIS, AKTIV) VALUES "
                               "(%1, '%2', %3, '%2', 1, %4, 1)")
                    .arg(++id)
                    .arg(QString::fromLatin1(name))
                    .arg(art)
                    .arg(art == 5 ? QStringLiteral("'N_GUTACHTERAUSSCHUSSKENNUNG', 'ID', 'BEZ'")
                                  : QStringLiteral("NULL, NULL, NULL")));
        TDM_Datenbanken &dm = platz.dm();
        dm.Session_ID = dm.Get_Session_ID();
        for (int f = 1; f <= id; ++f)
            matrix.Lese_Feldbeschreibung(dm, f);
        zusammenstellung = std::make_unique<TStatistikDatenzusammenstellung>(dm, matrix);
        zusammenstellung->Setze_SQL(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM VERTRAGSDATEN"));
        zusammenstellung->Daten_Abrufen();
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
        if (s.matrix.Zeilenanzahl() != kVertraege)
            state.SkipWithError("wrong row count");
    }
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Zusammenstellung / roh, 100.000 x 20", "BM_Zusammenstellung", "BM_Roh", 1.2},
    {"Zusammenstellung / roh, Prozessorzeit", "BM_Zusammenstellung", "BM_Roh", 1.2, "cpu"},
};

} // namespace

BENCHMARK(BM_Roh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zusammenstellung)->Unit(benchmark::kMillisecond);
