// The purchase-values statistics of building land over 100,000 contracts
// of one quarter (the message written, the file registered with its
// contracts), against the raw statements reading the same rows: the
// selection and, per contract, its land row and its parcels. Within 2x in
// time. Every run records its delivery in the database: it runs on a copy,
// the kept file stays as it was made.
#include "bench/arbeitskopie.h"
#include "bench/datenbankdienst.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/tkaufwerteexport.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace qz;

namespace {

// Fuellen writes contracts that all fall into the second quarter of 2024, and Stand opens a
// working copy of them and lays out the folders, sender settings and key table the export is
// given. The raw side runs the export module's own selection, then two further statements per
// contract, and keeps all rows in memory. The statistics side runs the complete export for the
// same quarter and must report as many contracts written as were filled in. Both cases share one
// connection, and as they run in turn, later raw runs read a copy that already holds recorded
// deliveries.
const int kVertraege = bench::Umfang(100000, 50);

// The database services of the export over one attachment.
using Dienst = bench::Datenbankdienst;

// 100,000 building-land contracts of the second quarter 2024, each with its
// land row, a land-register entry and two parcels.
void Fuellen(fb::Database &db)
{
    fb::Transaction t(&db);
    t.start();
    // Four statements on one transaction, each given its text once and then executed again with
    // new parameter values.
    fb::Statement v(&db, &t), u(&db, &t), g(&db, &t), f(&db, &t);
    v.setSql(
        QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VIEW_OBJEKTART, "
                       "VERTRAGSDATUM, VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS, GEEIGNET, VERKAEUFER_TYP, "
                       "KAEUFER_TYP, GR_POSTLEITZAHL, GR_STRASSE, GR_HAUSNUMMER) VALUES (:ID, :ID, :NR, 2024, 1, 2, "
                       ":DATUM, 1, :FL, :KP, 1, 1, 2, '12345', 'Hauptstraße', '7')"));
    u.setSql(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, GRUNDSTUECKSFLAECHE_BEREINIGT, "
                            "BAUW_ART_NUTZUNG, BAUW_TYP, BAUWEISE, ERSCHL_BEITRAG, KAUFPREIS_BEREINIGT, BRW_WERT) "
                            "VALUES (:ID, :FL, 4, 5, 1, 1, :KP, 250)"));
    // The land-register entry takes the contract's own number as its key, which is why the parcels
    // below can name the contract id as their ID_GRUNDBUCH.
    g.setSql(QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (:ID, :ID)"));
    f.setSql(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, GEMARKUNG, FLUR, "
                            "FLURSTUCK_1, FLURSTUCK_2, FLAECHE, HAUPTFLURSTUECK, GK_R, GK_H) VALUES (:ID, :G, "
                            "'051234', 'Altdorf', '3', :NR, '', :FL, 0, 2512345.6, 5712345.1)"));
    for (int id = 1; id <= kVertraege; ++id) {
        const double flaeche = 300 + id % 900;
        v.param(QStringLiteral("ID")).setAsInteger(id);
        v.param(QStringLiteral("NR")).setAsString(QString::number(id));
        // April to June has 91 days, so the offsets 0 to 90 end on 30 June. A larger divisor would
        // push contracts out of the quarter, and the count of written contracts would no longer
        // match.
        v.param(QStringLiteral("DATUM")).setAsDate(QDate(2024, 4, 1).addDays(id % 91));
        v.param(QStringLiteral("FL")).setAsFloat(flaeche);
        // Contract 5 has 305 square metres, a price of 64,050 and, at 205 per square metre, an
        // adjusted price of 62,525.
        v.param(QStringLiteral("KP")).setAsFloat(flaeche * 210);
        v.execute();
        u.param(QStringLiteral("ID")).setAsInteger(id);
        u.param(QStringLiteral("FL")).setAsFloat(flaeche);
        u.param(QStringLiteral("KP")).setAsFloat(flaeche * 205);
        u.execute();
        g.param(QStringLiteral("ID")).setAsInteger(id);
        g.execute();
        for (int p = 0; p < 2; ++p) {
            // Doubling leaves room for two parcels without a clash: contract 1 gets 2 and 3,
            // contract 2 gets 4 and 5. The first parcel has the full area, the second half of it.
            f.param(QStringLiteral("ID")).setAsInteger(id * 2 + p);
            f.param(QStringLiteral("G")).setAsInteger(id);
            f.param(QStringLiteral("NR")).setAsString(QString::number(100 + p));
            f.param(QStringLiteral("FL")).setAsFloat(flaeche / (p + 1));
            f.execute();
        }
        // Commits in portions but keeps the transaction's context, so the four statements can go
        // on being used without being set up again.
        if (id % 10000 == 0)
            t.commitRetaining();
    }
    t.commit();
}

// The contracts, kept for later runs (made under another name until
// complete).
QString Datenbank()
{
    return bench::Eigener_Bestand(QStringLiteral("kaufwerte_%1.fdb").arg(kVertraege), Fuellen);
}

// The copy is made before db opens it, and the service is built over the open connection. The
// temporary folder takes the export's files and disappears with this object.
struct Stand {
    bench::Arbeitskopie kopie {Datenbank()};
    fb::Database db;
    std::unique_ptr<Dienst> dienst;
    QTemporaryDir ordner;
    TModulspezifische_Einstellungen einstellungen;

    Stand()
    {
        db.setDatabaseName(kopie.datei());
        db.open();
        dienst = std::make_unique<Dienst>(db);
        // QTemporaryDir gives its path without a closing slash, so one is added to both folder
        // settings.
        einstellungen.Pfad_Statistiken = ordner.filePath(QStringLiteral("Statistiken")) + QLatin1Char('/');
        einstellungen.Pfad_System = ordner.path() + QLatin1Char('/');
        // the sender of the message as an office keeps it in its settings
        einstellungen.SetCore_Benutzer(QStringLiteral("DEMELD4711"));
        einstellungen.SetCore_Organisation(QStringLiteral("Gutachterausschuss Weilingen"));
        einstellungen.SetCore_Strasse(QStringLiteral("Marktplatz"));
        einstellungen.SetCore_HNr(QStringLiteral("1"));
        einstellungen.SetCore_PLZ(QStringLiteral("12345"));
        einstellungen.SetCore_Ort(QStringLiteral("Weilingen"));
        // Opening a file for writing does not create its folders, so they have to exist first.
        QDir(ordner.path()).mkpath(QStringLiteral("Schluesseltabellen/Haeuserpreisindex"));
        QFile k(ordner.filePath(QStringLiteral("Schluesseltabellen/Haeuserpreisindex/gemarkung_gemeinde.txt")));
        k.open(QIODevice::WriteOnly);
        // The key is the GEMARKUNGSSCHLUESSEL given to every parcel in Fuellen, so this one line
        // covers them all; a new key there needs a line here. The file is closed when k goes out
        // of scope.
        k.write("051234\t05111000\n");
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

size_t roh(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    t.start();
    fb::Statement auswahl(&db, &t), land(&db, &t), parzellen(&db, &t);
    // Taken from the module itself, so the raw side selects with the same text as the export and
    // follows when that text changes.
    auswahl.setSql(
        TdmDBXStatistischeLandesaemter::Anweisung(TdmDBXStatistischeLandesaemter::Auswahl::Kaufwerte_Bauland, {}, false)
            .first()
            .join(QLatin1Char('\n')));
    land.setSql(QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID"));
    // Adding 0 turns the sort keys into expressions, which keeps Firebird from walking an index
    // for the order; it sorts the few rows instead.
    parzellen.setSql(QStringLiteral("SELECT F.* FROM GRUNDBUCH G LEFT JOIN FLURSTUECKE F ON F.ID_GRUNDBUCH=G.ID "
                                    "WHERE G.ID_VERTRAGSDATEN=:ID AND F.ID IS NOT NULL ORDER BY G.ID+0, F.ID+0"));
    std::vector<std::vector<QVariant>> gelesen;
    // Runs a statement to its end and appends its rows to the common list. The cursor is closed
    // afterwards so that the statement can be executed for the next contract.
    auto lesen = [&](fb::Statement &q) {
        for (q.execute(); !q.eof(); q.next()) {
            std::vector<QVariant> r;
            for (int c = 0; c < q.columnCount(); ++c)
                r.push_back(q.value(c));
            gelesen.push_back(std::move(r));
        }
        q.close();
    };
    auswahl.param(QStringLiteral("TagVon")).setAsDate(QDate(2024, 4, 1));
    auswahl.param(QStringLiteral("TagBis")).setAsDate(QDate(2024, 6, 30));
    lesen(auswahl);
    // Noted before the loop because lesen appends to the same list: with gelesen.size() as the
    // limit, land and parcel rows would be taken for contracts.
    const size_t vertraege = gelesen.size();
    for (size_t i = 0; i < vertraege; ++i) {
        // The selection's first column is used as the contract number for both follow-up
        // statements.
        const QVariant id = gelesen[i][0];
        land.param(QStringLiteral("ID")).setValue(id);
        lesen(land);
        parzellen.param(QStringLiteral("ID")).setValue(id);
        lesen(parzellen);
    }
    t.rollback();
    // With one selected row per contract, a land row and two parcels, 100,000 contracts come to
    // 400,000 rows.
    return gelesen.size();
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state)
        benchmark::DoNotOptimize(roh(s.db));
}

void BM_Kaufwerte(benchmark::State &state)
{
    Stand &s = stand();
    int geschrieben = 0;
    for (auto _ : state) {
        TdmDBXStatistischeLandesaemter modul(*s.dienst);
        TKaufwerteExport lauf(modul, *s.dienst, s.einstellungen);
        TKaufwerteExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        // The quarter has to be the one the contracts were dated in, and the same one the raw side
        // sets as TagVon and TagBis.
        e.Quartal = 2;
        e.Empfaenger = QStringLiteral("05");
        e.Berichtseinheit = QStringLiteral("1234567");
        const TKaufwerteExport::Ergebnis r = lauf.Ausfuehren(e);
        geschrieben = r.Geschrieben;
        // Each run leaves a message file behind; it is deleted with the clock stopped, so the
        // removal does not count as export time.
        state.PauseTiming();
        QFile::remove(r.Datei);
        state.ResumeTiming();
    }
    // Holds the figure of the last iteration; a contract the export leaves out makes the case
    // report an error instead of a good time.
    if (geschrieben != kVertraege)
        state.SkipWithError("not every contract was written");
    state.counters["Vertraege"] = geschrieben;
}

// Matched by name with the cases registered below; 180 ms against 100 ms would give 1.80 and keep
// the bound.
const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Kaufwerte Bauland / roh, 100.000 Verträge", "BM_Kaufwerte", "BM_Roh", 2.0},
};

} // namespace

// the raw reads and the statistics in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Kaufwerte", BM_Kaufwerte}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
