// The national market report figures for a year: 120 defined columns for
// ten committees over 30,000 contracts, against the same column statements
// run raw (each text prepared once, run per committee with its parameters).
// Within 1.3x in time.
#include "bench/arbeitskopie.h"
#include "bench/datenbankdienst.h"
#include "bench/probelauf.h"
#include "bench/verhaeltnis.h"
#include "bench/vertragsbestand.h"
#include "core/dienste.h"
#include "core/tdbeinstellungen.h"
#include "officialstats/reports/timmobilienmarktbericht.h"
#include "platform/data/query.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace qz;

namespace {

// The database is filled with committees, contracts and column definitions whose statements come
// from Spaltenanweisung, and both cases work on one copy of it through the shared Stand. The raw
// side resolves those same texts itself, prepares each column's statement once and binds the
// committee and the dates anew for each run. The report side loads its rows and settings from the
// database, computes the year 2024 and is checked for ten rows without a failed column. Since both
// sides draw on Spaltenanweisung, a change there alters the stored definitions and the raw
// statements alike.
const int kVertraege = bench::Umfang(30000, 100);
constexpr int kAusschuesse = 10;
const int kSpalten = bench::Umfang(120, 8);

using Dienst = bench::Datenbankdienst;

// The column statements: counts, sums, means and shares over the year of a
// committee, by object type.
QString Spaltenanweisung(int nr)
{
    // The number picks the kind of figure by nr mod 4 and the object type by nr mod 5: column 7
    // falls to the default branch, which filters on VERTRAGSTYP 7 mod 3 + 1 = 2 instead, and
    // column 6 is an average for ART 2. @GAA@ and @SELDATUM@ stay in the text until the committee
    // and period are put in.
    const int art = nr % 5 + 1;
    switch (nr % 4) {
    case 0:
        return QStringLiteral("SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=%1 @GAA@ "
                              "@SELDATUM@")
            .arg(art);
    case 1:
        return QStringLiteral("SELECT SUM(KAUFPREIS) / 1000000 AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=%1 @GAA@ "
                              "@SELDATUM@")
            .arg(art);
    case 2:
        return QStringLiteral("SELECT AVG(KAUFPREIS) AS SPALTENWERT FROM VERTRAGSDATEN WHERE ART=%1 @GAA@ @SELDATUM@")
            .arg(art);
    default:
        return QStringLiteral("SELECT SUM(GR_GESAMTFLAECHE) / 10000 AS SPALTENWERT FROM VERTRAGSDATEN WHERE "
                              "VERTRAGSTYP=%1 @GAA@ @SELDATUM@")
            .arg(nr % 3 + 1);
    }
}

QString Datenbank()
{
    // The name carries both counts, as in imbd_10x30000.fdb, so databases of different sizes do
    // not get mixed up.
    return bench::Eigener_Bestand(
        QStringLiteral("imbd_%1x%2.fdb").arg(kAusschuesse).arg(kVertraege), [](fb::Database &db) {
            fb::Transaction t(&db);
            t.start();
            fb::Statement s(&db, &t);
            // the ten committees alone: a new database lists a committee of its own,
            // which the report would compute as an eleventh row
            t.executeImmediate(QStringLiteral("DELETE FROM N_GUTACHTERAUSSCHUSSKENNUNG"));
            // :ID stands twice in this statement, so the one value set below fills both the key
            // and the sort order.
            s.setSql(QStringLiteral(
                "INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ, SORT_ORDER) VALUES (:ID, :BEZ, :ID)"));
            for (int g = 1; g <= kAusschuesse; ++g) {
                s.param(QStringLiteral("ID")).setAsInteger(g);
                s.param(QStringLiteral("BEZ")).setAsString(QStringLiteral("Ausschuss %1").arg(g));
                s.execute();
            }
            s.setSql(QStringLiteral(
                "INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, VERTRAGSTYP, VERTRAGSDATUM, "
                "KAUFPREIS, GR_GESAMTFLAECHE, GUTACHTERAUSSCHUSSKENNUNG) VALUES (:ID, :ID, 2024, :ART, :TYP, "
                ":DATUM, :KP, :FL, :GAA)"));
            for (int id = 1; id <= kVertraege; ++id) {
                s.param(QStringLiteral("ID")).setAsInteger(id);
                s.param(QStringLiteral("ART")).setAsInteger(id % 5 + 1);
                s.param(QStringLiteral("TYP")).setAsInteger(id % 3 + 1);
                // The offsets 0 to 539 run from 1 July 2023 to 21 December 2024. Those below 184
                // fall in 2023, so about a third of the contracts lie outside the year computed
                // and the date condition has something to exclude.
                s.param(QStringLiteral("DATUM")).setAsDate(QDate(2023, 7, 1).addDays(id % 540));
                s.param(QStringLiteral("KP")).setAsFloat(100000 + id % 7919 * 37.5);
                s.param(QStringLiteral("FL")).setAsFloat(300 + id % 1200);
                // Committee and object type both follow from the id: 7, 17 and 27 all get
                // committee 8 and ART 3. A committee thus holds a single ART, and columns for
                // another one find no rows there.
                s.param(QStringLiteral("GAA")).setAsInteger(id % kAusschuesse + 1);
                s.execute();
            }
            s.setSql(QStringLiteral(
                "INSERT INTO STATISTIK_DYN (ID, SPALTENNR, BEZ, SQL, FORMAT) VALUES (:ID, :ID, :BEZ, :SQL, "
                "'0')"));
            for (int nr = 1; nr <= kSpalten; ++nr) {
                s.param(QStringLiteral("ID")).setAsInteger(nr);
                s.param(QStringLiteral("BEZ")).setAsString(QStringLiteral("Spalte %1").arg(nr));
                // Stored with its placeholders, since the same definition serves all committees
                // and periods.
                s.param(QStringLiteral("SQL")).setAsString(Spaltenanweisung(nr));
                s.execute();
            }
            // The number of columns goes into the settings as well and has to agree with the
            // definitions written above.
            s.setSql(
                QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (GEN_ID(G_EINSTELLUNGEN, "
                               "1), 'IMBD', 'GESAMTSPALTEN', '%1')")
                    .arg(kSpalten));
            s.execute();
            t.commit();
        });
}

// The copy comes first because db opens its file; the service is made last, over the open
// connection, and is destroyed before it.
struct Stand {
    bench::Arbeitskopie kopie {Datenbank()};
    fb::Database db;
    std::unique_ptr<Dienst> dienst;
    Stand()
    {
        db.setDatabaseName(kopie.datei());
        db.open();
        dienst = std::make_unique<Dienst>(db);
    }
};

Stand &stand()
{
    static Stand s;
    return s;
}

// The resolved statements, each prepared once and run per committee.
double roh(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    t.start();
    // Keyed by column number, not by text: equal texts under two numbers are still prepared
    // separately, which makes 120 prepared statements for 1,200 executions.
    std::map<int, std::unique_ptr<fb::Statement>> anweisungen;
    const QDate von(2024, 1, 1), bis(2024, 12, 31);
    double summe = 0;
    for (int g = 1; g <= kAusschuesse; ++g)
        for (int nr = 1; nr <= kSpalten; ++nr) {
            auto &s = anweisungen[nr];
            if (!s) {
                // Reached only while g is 1. The text resolved for committee 1 serves the other
                // nine because the committee is a parameter, set again before each execution.
                const auto a = TImmobilienmarktbericht::Setze_SQL_Gutachterausschuss(Spaltenanweisung(nr), true, g,
                                                                                     QString(), von, bis);
                s = std::make_unique<fb::Statement>(&db, &t);
                s->setSql(a.SQL);
                s->prepare();
            }
            s->param(QStringLiteral("IDGAA")).setAsInteger(g);
            s->param(QStringLiteral("StartDatum")).setAsDate(von);
            s->param(QStringLiteral("EndDatum")).setAsDate(bis);
            s->execute();
            if (!s->eof())
                summe += s->value(0).toDouble();
            s->close();
        }
    // The statements were made on this transaction, so they are released before it ends. Nothing
    // was written, hence the rollback.
    anweisungen.clear();
    t.rollback();
    return summe;
}

void BM_Roh(benchmark::State &state)
{
    Stand &s = stand();
    for (auto _ : state)
        benchmark::DoNotOptimize(roh(s.db));
}

void BM_Immobilienmarktbericht(benchmark::State &state)
{
    Stand &s = stand();
    int zeilen = 0, fehler = 0;
    QString erster;
    for (auto _ : state) {
        // A new report in each iteration, so loading its rows and settings is part of the measured
        // time.
        TImmobilienmarktbericht b(*s.dienst, IMBD_Modus::Deutschland, true);
        b.Zeilen_Laden();
        b.Lese_Einstellungen();
        TImmobilienmarktbericht::Auftrag a;
        a.Jahr_Text = QStringLiteral("2024");
        a.XLS = true;
        TZyklus z = b.Erzeuge_Zeitraeume(a);
        // The period is passed on to be filled: the committees' values are read from its Werte
        // afterwards, while the returned columns carry the status.
        const QList<TSpalte> p = b.Berechne_Zeitraum(z.Elemente[0], a);
        zeilen = static_cast<int>(z.Elemente[0].Werte.size());
        fehler = 0;
        for (const TSpalte &sp : p)
            if (sp.Status != 0) {
                // The increment counts each failure, but only the first finds the counter at zero:
                // if columns 3 and 7 fail, the text names 3 and the count ends at 2.
                if (!fehler++)
                    erster = QStringLiteral("column %1, status %2: %3").arg(sp.Nr).arg(sp.Status).arg(sp.Fehler);
            }
    }
    // Checked after the loop, so it judges the last iteration, whose figures replaced the earlier
    // ones.
    if (zeilen != kAusschuesse || fehler) {
        // the first fault names its column, so that a failed run says why
        const std::string grund = QStringLiteral("not every committee or column was computed (%1 rows, %2 columns "
                                                 "failed; %3)")
                                      .arg(zeilen)
                                      .arg(fehler)
                                      .arg(erster)
                                      .toStdString();
        state.SkipWithError(grund.c_str());
    }
    state.counters["Zellen"] = zeilen * kSpalten;
}

const bench::Verhaeltnis kVerhaeltnisse[] = {
    {"Immobilienmarktbericht / roh, 10 Ausschüsse x 120 Spalten", "BM_Immobilienmarktbericht", "BM_Roh", 1.3},
};

} // namespace

// the raw statements and the report in turn
static const bool kAngemeldet =
    qz::bench::Im_Wechsel({{"BM_Roh", BM_Roh}, {"BM_Immobilienmarktbericht", BM_Immobilienmarktbericht}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
