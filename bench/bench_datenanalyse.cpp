// The profile run of the data analysis over the built-up contracts of a
// store of 10,000 (every catalogue field of every group as a column, all
// sub-tables read per contract), against prepared statements reading the
// same rows by the raw layer: within 2x in time.
#include "bench/arbeitskopie.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "dataanalysis/tdatenanalyseexport.h"
#include "dataanalysis/tdm_excel.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "schema/startlisten.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace qz;
using namespace qz::dataanalysis;

namespace {

// This is the size of the store asked for, not the number of contracts measured, since only those
// with ART=2 are picked from it.
const int kVertraege = bench::Umfang(10000, 50);

// The order of members matters: the database opens the copy's file and the profile object is built
// on the database, so destruction in reverse takes down each user before what it uses.
struct Stand {
    bench::Arbeitskopie kopie {bench::Bestand(bench::Bestandsordner(), kVertraege)};
    fb::Database db;
    std::unique_ptr<TDM_Excel> profile;
    int profil = 0;
    QList<Ausgabezeile> zeilen;

    Stand()
    {
        db.setDatabaseName(kopie.datei());
        db.open();
        // The schema is brought up first because the start lists need their tables, and both come
        // before the profile lookup.
        schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply();
        schema::Startlisten_Einspielen(db, schema::DatabaseKind::Main);
        profile = std::make_unique<TDM_Excel>(&db);
        profil = profile->Get_Profil_ID(QStringLiteral("Messung"));
        // An id of -1 means that no profile of this name exists yet; one already present in the
        // copy is used as it stands.
        if (profil == -1) {
            // every catalogue field of every group
            profile->Bearbeitung_Beginnen();
            // The new id is needed at once as the target for the copied catalogue fields, so
            // creating and copying share one edit.
            profil = profile->Profil_Anlegen(QStringLiteral("Messung"), QString());
            profile->Kopiere_Profilfelder(kKatalogProfil, profil);
            profile->Bearbeitung_Uebernehmen();
        }
        fb::Transaction t(&db, fb::TransactionOptions::lists());
        t.start();
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE ART=2 ORDER BY ID"));
        QList<int> ids;
        for (s.execute(); !s.eof(); s.next())
            ids << int(s.asInteger(0));
        s.close();
        t.rollback();
        // Both benchmarks work from this one list, so they read the same contracts in the same
        // order.
        zeilen = TDatenanalyseExport::Ausgabezeilen(&db, ids);
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

// The rows the run reads per contract, by prepared statements: the
// contract's own tables by its key, the parcels by their entry, the remark
// by the contract row's memo key.
size_t roh(fb::Database &db, const QList<Ausgabezeile> &zeilen)
{
    // Positions carry meaning: the loop below takes entry 0 for the memo key and entry 2 for the
    // parcels. Add new tables at the end, or adjust those two indexes.
    const char *const vertrag[] = {
        "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID",
        "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID",
        "SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM GRDST_ABSCHLAG WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM GEBAEUDE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID",
        "SELECT * FROM MIETEINHEITEN WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM SACHWERT WHERE ID_VERTRAGSDATEN=:ID",
        "SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID",
    };
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    t.start();
    // The statements are held by pointer so that the raw pointers handed out by anweisung stay
    // valid while the vector grows.
    std::vector<std::unique_ptr<fb::Statement>> s;
    auto anweisung = [&](const QString &sql) {
        s.push_back(std::make_unique<fb::Statement>(&db, &t));
        s.back()->setSql(sql);
        s.back()->prepare();
        return s.back().get();
    };
    // Each statement is prepared once per call of roh and then executed again for every contract
    // with a new ID.
    std::vector<fb::Statement *> je_vertrag;
    for (const char *sql : vertrag)
        je_vertrag.push_back(anweisung(QString::fromLatin1(sql)));
    fb::Statement *parzellen =
        anweisung(QStringLiteral("SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID"));
    fb::Statement *memo = anweisung(QStringLiteral("SELECT * FROM MEMOFELDER WHERE ID=:ID"));
    std::vector<std::vector<QVariant>> gelesen;
    // Appends the rows found for one key to gelesen and returns the index of the first. With 40
    // rows held and 3 found it returns 40 and the size becomes 43; with none found, the returned
    // index equals the new size.
    auto lesen = [&](fb::Statement *q, const QVariant &id) {
        const size_t vorher = gelesen.size();
        // The id may refer to a value inside gelesen, so it is bound before any row is appended.
        q->param(QStringLiteral("ID")).setValue(id);
        for (q->execute(); !q->eof(); q->next()) {
            std::vector<QVariant> r;
            for (int c = 0; c < q->columnCount(); ++c)
                r.push_back(q->value(c));
            gelesen.push_back(std::move(r));
        }
        // Closing the cursor frees the prepared statement for its next key.
        q->close();
        return vorher;
    };
    for (const Ausgabezeile &z : zeilen)
        for (size_t i = 0; i < je_vertrag.size(); ++i) {
            const size_t von = lesen(je_vertrag[i], z.ID);
            // The end has to be taken before the nested reads, which append to the same list;
            // otherwise the parcel loop would run on into the parcels it has just added.
            const size_t bis = gelesen.size();
            // Without a contract row there is no memo key to read, hence the test for an empty
            // range.
            if (i == 0 && von < bis)
                lesen(memo, gelesen[von][size_t(je_vertrag[0]->columnIndex(QStringLiteral("ID_MEMO")))]);
            // One parcel query runs per GRUNDBUCH row, with the first column of SELECT * taken as
            // its key, so the table's column order matters here.
            if (i == 2)
                for (size_t g = von; g < bis; ++g)
                    lesen(parzellen, gelesen[g][0]);
        }
    // The statements are destroyed while their transaction is still active, and only then is it
    // rolled back; nothing was written.
    s.clear();
    t.rollback();
    return gelesen.size();
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state)
        benchmark::DoNotOptimize(roh(s.db, s.zeilen));
    // Reports how many contracts were really read, which the store size alone does not tell.
    state.counters["Vertraege"] = double(s.zeilen.size());
}

void BM_Export(benchmark::State &state)
{
    Stand &s = stand();
    // Created outside the loop, so making and removing the directory is not timed; each pass
    // writes to the same file name.
    QTemporaryDir dir;
    for (auto _ : state) {
        // A new export object per pass keeps rows collected earlier out of the next one.
        // Collecting and writing the workbook are both timed.
        TDatenanalyseExport e(&s.db, *s.profile, s.profil, {});
        if (!e.Sammeln(s.zeilen))
            state.SkipWithError("cancelled");
        QString fehler;
        if (!e.Schreibe_Excel(dir.filePath(QStringLiteral("m.xlsx")), {}, fehler))
            state.SkipWithError(fehler.toStdString().c_str());
    }
}

// With a limit of 2.0, raw reads of 400 ms allow the export 800 ms.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Datenanalyse / roh, bebaute Verträge aus 10.000", "BM_Export", "BM_Roh", 2.0},
};

} // namespace

// the raw reads and the profile run in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Export", BM_Export}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
