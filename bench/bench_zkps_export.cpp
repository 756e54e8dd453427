// The export to the web edition of 10,000 example contracts (their records
// built and the archive written) against the raw statements reading the
// same rows: per contract its row, land row, condominium, cost and
// comparison values, free fields, hereditary right, circumstances,
// features, part areas, parking spaces, remarks, land register with parcels
// and uses, parties, special-use rights and parts, and per building its
// rental units, NHK 2010 row, equipment standard, remaining life, special
// parts and cost row. Bound 2x in time.
#include "bench/arbeitsplatz.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "core/dienste.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "webexport/tausgabe_zkps.h"
#include "webexport/tdm_zkps_export.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace qz;

namespace {

// The second argument is the size for a probe run. The same number sizes the database and the
// sample drawn from it, so both paths go over the same list of contracts.
const int kVertraege = bench::Umfang(10000, 50);

// Statements run once per contract, with :ID bound to the contract's ID. The order matters: roh()
// takes the building keys from the result at index 3, the GEBAEUDE query, so a statement inserted
// before it means changing that index too. The key is read from column 0, so ID must stay the
// first column there.
const char *const kVertragszeilen[] = {
    "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID",
    "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID",
    "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT M.TEXT FROM VERTRAGSDATEN V JOIN MEMOFELDER M ON M.ID IN (V.ID_MEMO, V.ID_MEMO_HISTORIE, "
    "V.ID_MEMO_ERFASSUNG, V.ID_MEMO_GIS) WHERE V.ID=:ID",
    "SELECT M.TEXT FROM UNBEBAURLAND U JOIN MEMOFELDER M ON M.ID = U.ID_BEMERKUNGEN WHERE U.ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID",
    "SELECT F.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID WHERE G.ID_VERTRAGSDATEN=:ID",
    "SELECT N.* FROM GRUNDBUCH G JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID JOIN NUTZUNGEN N ON N.ID_FLURSTUECKE=F.ID "
    "WHERE G.ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM SONDERNUTZUNG WHERE ID_VERTRAGSDATEN=:ID",
    "SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_VERTRAGSDATEN=:ID",
};
// Statements run once per building, with :ID bound to a key gathered from the GEBAEUDE query. The
// BWK row is keyed by its own ID, so it is reached through the building's ID_BWK.
const char *const kGebaeudezeilen[] = {
    "SELECT * FROM MIETEINHEITEN WHERE ID_GEBAEUDE=:ID ORDER BY ID",
    "SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE=:ID",
    "SELECT * FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE=:ID ORDER BY AUSSTD_NR",
    "SELECT * FROM RND_BESTIMMUNG WHERE ID_GEBAEUDE=:ID",
    "SELECT * FROM BAUTEILEINRICHTUNG WHERE ID_GEBAEUDE=:ID",
    "SELECT B.* FROM GEBAEUDE G JOIN BWK B ON B.ID=G.ID_BWK WHERE G.ID=:ID",
};

// The order of the members counts: ids is drawn from platz, which must therefore be constructed
// first. The temporary folder takes the export's files and is removed with its contents at
// destruction.
struct Stand {
    bench::Arbeitsplatz platz {kVertraege};
    std::vector<int> ids = platz.Stichprobe(kVertraege);
    QTemporaryDir ordner;
};

// Built at the first call and shared by both cases. They call it ahead of their timed loops, so
// setting up the database is not measured.
Stand &stand()
{
    static Stand s;
    return s;
}

// Reads the rows of all given contracts in one transaction and returns the number of non-null
// values. The statements are set up once per call and executed again for each ID: a contract with
// two buildings takes 20 + 2 * 6 = 32 executions.
size_t roh(fb::Database &db, const std::vector<int> &ids)
{
    // Declared before the statements that point to it, so that they are destroyed first.
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    t.start();
    std::vector<std::unique_ptr<fb::Statement>> vertrag, gebaeude;
    for (const char *sql : kVertragszeilen) {
        vertrag.push_back(std::make_unique<fb::Statement>(&db, &t));
        vertrag.back()->setSql(QString::fromLatin1(sql));
    }
    for (const char *sql : kGebaeudezeilen) {
        gebaeude.push_back(std::make_unique<fb::Statement>(&db, &t));
        gebaeude.back()->setSql(QString::fromLatin1(sql));
    }
    size_t werte = 0;
    // Runs one statement for one ID and fetches every column of every row, so that the cost of
    // converting the values is part of the raw path. Column 0 is collected only where a key list
    // is passed; a result without rows adds nothing.
    const auto lesen = [&werte](fb::Statement &s, qint64 id, std::vector<qint64> *schluessel) {
        s.param(QStringLiteral("ID")).setAsInteger(id);
        for (s.execute(); !s.eof(); s.next()) {
            for (int c = 0; c < s.columnCount(); ++c)
                werte += s.value(c).isNull() ? 0 : 1;
            if (schluessel)
                schluessel->push_back(s.value(0).toLongLong());
        }
        // Closes the cursor, as the same statement is executed again with the next ID.
        s.close();
    };
    for (const int id : ids) {
        // Fresh for each contract, so that no building is read again under the next one. The
        // building statements start only after the contract's own results are read and closed.
        std::vector<qint64> gebaeudeIds;
        for (size_t i = 0; i < vertrag.size(); ++i)
            lesen(*vertrag[i], id, i == 3 ? &gebaeudeIds : nullptr);
        for (const qint64 g : gebaeudeIds)
            for (auto &s : gebaeude)
                lesen(*s, g, nullptr);
    }
    // Nothing was written, so there is nothing to commit.
    t.rollback();
    return werte;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    // The returned count is handed to the benchmark library so that the compiler cannot drop the
    // reads as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(roh(*s.platz.dm().IBDatabase_Quendra, s.ids));
}

void BM_Export(benchmark::State &state)
{
    Stand &s = stand();
    size_t vertraege = 0;
    for (auto _ : state) {
        // A new module in every iteration, so that its setup counts towards the export's time and
        // nothing it holds carries over from an earlier run.
        webexport::TDM_ZKPS_Export modul(s.platz.dm().Dienste().Datenbank);
        modul.Exportordner = s.ordner.path() + QLatin1Char('/');
        // The whole list is passed on before the first record is built.
        modul.Vertraege_Ankuendigen(s.ids);
        // All records stay in memory until the file is written, and they are destroyed before the
        // module that made them.
        std::vector<std::unique_ptr<webexport::TVertrag>> saetze;
        saetze.reserve(s.ids.size());
        for (const int id : s.ids)
            saetze.push_back(modul.Erzeuge_Vertrag(id));
        webexport::TAusgabe_ZKPS ausgabe;
        ausgabe.Dateiname = QDir(s.ordner.path()).filePath(QStringLiteral("Export.xml"));
        ausgabe.Erzeuge_Exportdatei(saetze);
        vertraege = saetze.size();
        // With QZ_BENCH_ARCHIV set, the archive is kept at that path after the temporary folder is
        // gone. QFile::copy does not overwrite, hence the removal first. The copy lies inside the
        // timed loop and counts towards the measured time.
        if (const QByteArray ziel = qgetenv("QZ_BENCH_ARCHIV"); !ziel.isEmpty()) {
            QFile::remove(QString::fromLocal8Bit(ziel));
            QFile::copy(QDir(s.ordner.path()).filePath(QStringLiteral("Export.zip")), QString::fromLocal8Bit(ziel));
        }
    }
    state.counters["Vertraege"] = double(vertraege);
}

// The names must match those registered below. An export of 900 ms against raw reads of 500 ms
// gives 1.8 and stays within the bound.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Export QuendraWeb / roh, 10.000 Verträge", "BM_Export", "BM_Roh", 2.0},
};

} // namespace

// the raw reads and the export in turn, three runs each (an export of
// 10,000 contracts takes its time)
static const bool kAngemeldet = qz::bench::Im_Wechsel(
    {{"BM_Roh", BM_Roh}, {"BM_Export", BM_Export}},
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }, 3);
